/*
 * Keeps a picture as an off-screen image. drawWith renders into that image through a device and
 * asks for a repaint; paintEvent just copies the image, so uncovering the widget never reruns the
 * drawing callback. Mouse and focus events go out as signals carrying the index given at
 * construction.
 */
#include "results/picturebox.h"

#include <scenecore_qt/qtpainter.h>

#include <QMouseEvent>
#include <QPainter>

namespace results {

PictureBox::PictureBox(int index, QWidget* parent) : QFrame(parent), m_index(index)
{
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(false);
}

void PictureBox::drawWith(const std::function<void(GkDevice)>& draw)
{
    // A box with no room still gets a 1 by 1 image, so the painter has a real surface to open on.
    const QSize size = contentsRect().size().expandedTo(QSize(1, 1));
    m_image = QImage(size, QImage::Format_RGB32);
    m_image.fill(Qt::white);
    {
        // The scope closes the painter before update; the device is detached while its painter
        // still exists.
        gk::QtPainter painter(m_image);
        const GkDevice device = gk::attachDevice(painter);
        draw(device);
        GkDeviceDetach(device);
    }
    update();
}

void PictureBox::setBordered(bool on)
{
    m_bordered = on;
    setFrameStyle(on ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    setLineWidth(on ? 2 : 0);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.fillRect(contentsRect(), Qt::white);
        if (!m_image.isNull())
            painter.drawImage(contentsRect().topLeft(), m_image);
    }
    QFrame::paintEvent(event);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    QFrame::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked(m_index);
    // A left press emits clicked and then mouseDown with 1; buttons mapped to 0 emit neither.
    const int button = event->button() == Qt::LeftButton    ? 1
                       : event->button() == Qt::RightButton ? 2
                       : event->button() == Qt::MiddleButton ? 4
                                                             : 0;
    if (button != 0)
        emit mouseDown(m_index, button);
}

void PictureBox::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    emit focused(m_index);
}

} // namespace results
