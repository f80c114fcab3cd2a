/*
 * Creates the text controls of the new-style pages and holds the conversions that filling them
 * needs. label and box add a control to a section and style it through applyFont, and lengthText
 * takes its pattern from inchUnits.
 */
#include "newstyledesigner.h"

#include "reports/printphrases.h"
#include "reports/reportnumber.h"

#include "common/pathtable.h"
#include "common/phrases.h"

#include <platform/reportfonts.h>
#include <platform/text.h>

#include <QFontMetricsF>

namespace reports::designer {

QString printPhrase(int width, int n) { return QtText(PrintPhrase(width, n)); }

namespace {

void applyFont(platform::report::TextControl& control, Font font, Qt::Alignment align)
{
    control.style.face = font.face;
    control.style.points = font.points;
    control.style.bold = font.bold;
    control.align = align;
}

} // namespace

Label& label(Section& section, const QString& name, QRect twips, const QString& caption, Font font,
             Qt::Alignment align)
{
    Label& l = section.add<Label>(name, twips, caption);
    applyFont(l, font, align);
    return l;
}

TextBox& box(Section& section, const QString& name, QRect twips, Font font, Qt::Alignment align,
             const QString& field)
{
    TextBox& b = section.add<TextBox>(name, twips, field);
    applyFont(b, font, align);
    return b;
}

// Lowers the control's own size in half-point steps, testing the width before each one: from 11
// points, ten steps lead to 6. The size is not raised again, so a caller that reuses a control
// sets it back first, as rptAxle::reportStart does.
void fitOnOneLine(platform::report::TextControl& control)
{
    const double room = control.rect().width();
    while (control.style.points > 6
           && QFontMetricsF(platform::report::twipsFont(control.style)).horizontalAdvance(control.text) > room)
        control.style.points -= 0.5;
}

int16_t parentNumber(const platform::report::Report& report, const QString& name)
{
    // A value that is not a number reads as 0.
    return static_cast<int16_t>(report.parentValue(name).toInt());
}

bool inchUnits() { return common::pathTable().Units == 1; }

QString lengthText(double value) { return QtText(FormatReportNumber(value, inchUnits() ? "0.000" : "0.0")); }

} // namespace reports::designer
