#pragma once
// A picture of the results window: a widget that shows the image the kernel last
// drew into it and keeps it until the next drawing. Drawing goes through a device
// context over the image, attached for the one drawing only.

#include <functional>

#include <QFrame>
#include <QImage>

#include <scenecore/gk.h>

namespace results {

class PictureBox : public QFrame {
    Q_OBJECT
public:
    PictureBox(int index, QWidget* parent = nullptr);

    int index() const { return m_index; }
    // Clears the image to white at the widget's size and hands draw the device
    // context of the image; the widget shows the result.
    void drawWith(const std::function<void(GkDevice)>& draw);
    const QImage& image() const { return m_image; }
    void setBordered(bool on);
    bool bordered() const { return m_bordered; }

signals:
    void clicked(int index);
    // Any button going down: 1 left, 2 right, 4 middle.
    void mouseDown(int index, int button);
    void focused(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int m_index;
    bool m_bordered = false;
    QImage m_image;
};

} // namespace results
