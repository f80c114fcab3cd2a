/*
 * Builds the controls and sections that make up a report. Each control's constructor passes its
 * own Kind to the base class, and code that switches on kind() relies on that match when it casts.
 * Positions and sizes are in twips.
 */
#include "platform/reportsection.h"

#include "platform/report.h"

#include <utility>

namespace platform::report {

Control::Control(Kind kind, QString name, QRect twips)
    : m_kind(kind)
    , m_name(std::move(name))
    , m_rect(twips)
{
}

Control::~Control() = default;

Label::Label(QString name, QRect twips, QString caption)
    : TextControl(Kind::Label, std::move(name), twips)
{
    // text belongs to the base class, so it is set here and not in the initializer list.
    text = std::move(caption);
}

TextBox::TextBox(QString name, QRect twips, QString boundField)
    : TextControl(Kind::TextBox, std::move(name), twips)
    , dataField(std::move(boundField))
{
}

// The rectangle is normalized for bounds, while from and to keep the line's direction.
Line::Line(QString name, QPoint fromPoint, QPoint toPoint)
    : Control(Kind::Line, std::move(name), QRect(fromPoint, toPoint).normalized())
    , from(fromPoint)
    , to(toPoint)
{
}

Rect::Rect(QString name, QRect twips)
    : Control(Kind::Rect, std::move(name), twips)
{
}

Image::Image(QString name, QRect twips)
    : Control(Kind::Image, std::move(name), twips)
{
}

SubReport::SubReport(QString name, QRect twips)
    : Control(Kind::SubReport, std::move(name), twips)
{
}

// Defined here because deleting the held Report needs its full type.
SubReport::~SubReport() = default;

void SubReport::setReport(std::unique_ptr<Report> report) { m_report = std::move(report); }

// Ownership passes to the caller, and the control is left without a report.
std::unique_ptr<Report> SubReport::releaseReport() { return std::move(m_report); }

PageBreak::PageBreak(QString name, int top)
    : Control(Kind::PageBreak, std::move(name), QRect(0, top, 0, 0))
{
}

// Without a usable pixel size it is worked out at 15 twips per pixel, so 3000 by 1500 twips gives
// 200 by 100.
Canvas::Canvas(QString name, QRect twips, QSize pixels)
    : Control(Kind::Canvas, std::move(name), twips)
    , m_pixels(pixels.isValid() && !pixels.isEmpty() ? pixels : QSize(twips.width() / 15, twips.height() / 15))
{
}

Section::Section(Kind kind, QString name, int sectionHeight)
    : height(sectionHeight)
    , m_kind(kind)
    , m_name(std::move(name))
{
}

// Ignores case and returns the first match, or null. The section keeps ownership.
Control* Section::find(const QString& name) const
{
    for (const auto& control : m_controls)
        if (control->name().compare(name, Qt::CaseInsensitive) == 0)
            return control.get();
    return nullptr;
}

} // namespace platform::report
