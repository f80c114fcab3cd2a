/*
 * Small helpers that the calculation forms share for formatting numbers, limiting what can be
 * typed, colouring captions, sizing windows and redrawing pictures. They keep no state of their
 * own apart from the redraw filter, which belongs to the label it watches and is deleted with it.
 */
#include "calc/formcontrols.h"

#include <common/pathtable.h>
#include <common/screenmode.h>
#include <loadrecords/numbers.h>

#include <QEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QWidget>

namespace calc {
namespace {

class DrawOnResize : public QObject {
public:
    DrawOnResize(QLabel* picture, std::function<void()> draw) : QObject(picture), m_picture(picture), m_draw(std::move(draw)) {}

    // A label without a pixmap is left alone, so the form makes the first drawing itself.
    // Comparing sizes avoids redrawing a picture that already fits, and returning false lets the
    // label handle the event too.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_picture && event->type() == QEvent::Resize && !m_picture->pixmap().isNull() &&
            m_picture->pixmap().size() != m_picture->size().expandedTo(m_picture->minimumSize()))
            m_draw();
        return false;
    }

private:
    QLabel* m_picture;
    std::function<void()> m_draw;
};

} // namespace

QString Format4(double value)
{
    return QString::fromStdString(loadrecords::FormatNumber(value, "0.0000"));
}

void SetFocusColours(QLabel* caption, bool focused)
{
    caption->setAutoFillBackground(true);
    caption->setStyleSheet(focused ? "background-color: #000080; color: white;"
                                   : "background-color: #C0C0C0; color: black;");
}

// With a comma as decimal sign, "1,5" and an empty box pass, but a minus sign does not.
QValidator* NumericValidator(QObject* parent)
{
    const std::string& sign = common::regionalSymbols().DecimalSign;
    const QString escaped = QRegularExpression::escape(QString::fromStdString(sign.empty() ? "." : sign));
    return new QRegularExpressionValidator(QRegularExpression("[0-9" + escaped + "]*"), parent);
}

// Fifteen twips make one pixel before scaling: 9600 by 7200 gives 640 by 480, or 800 wide when
// ScaleX is 1.25.
void SizeInTwips(QWidget* window, int width, int height)
{
    const auto& layout = common::screenLayout();
    const double x = layout.ScaleX > 0 ? layout.ScaleX : 1.0, y = layout.ScaleY > 0 ? layout.ScaleY : 1.0;
    window->resize(static_cast<int>(width / 15.0 * x), static_cast<int>(height / 15.0 * y));
}

void DrawAgainWhenResized(QLabel* picture, std::function<void()> draw)
{
    // Ignoring the size hint stops the pixmap from dictating the label's size, so the layout can
    // shrink it again.
    picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    picture->installEventFilter(new DrawOnResize(picture, std::move(draw)));
}

} // namespace calc
