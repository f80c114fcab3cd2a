#pragma once
// The number of wall thicknesses of a tray or case along its length, width and
// height: OK stores the three counts (rounded, no range test; above 32767 held at
// 32767), Cancel keeps them.

#include <array>

#include <QDialog>

class QLabel;
class QLineEdit;

namespace shapes {

class Thickness : public QDialog {
public:
    explicit Thickness(QWidget* parent = nullptr);
    QLineEdit* box(int row) const { return m_boxes[row]; } // 0 length, 1 width, 2 height
    QLabel* label(int row) const { return m_labels[row]; }
    void ok();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLabel*, 3> m_labels{};
    std::array<QLineEdit*, 3> m_boxes{};
};

void ShowThickness(QWidget* parent);

} // namespace shapes
