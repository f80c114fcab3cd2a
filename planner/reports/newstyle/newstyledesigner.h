#pragma once
// Small helpers the new-style designers are built with: controls made from the
// designer tables' twips, captions from the print phrases and the dictionary.

#include <common/phrasetext.h>
#include <common/qttext.h>
#include <platform/report.h>

#include <QString>

#include <string>

namespace reports::designer {

using platform::report::Label;
using platform::report::Section;
using platform::report::TextBox;

// Texts of the suite are Windows-1252 bytes; the engine takes Qt strings.
using common::PhraseText;
using common::QtText;
// Print phrase textW-n in the print language.
QString printPhrase(int width, int n);

struct Font {
    double points = 10.0;
    bool bold = false;
    const char* face = "Tahoma";
};

Label& label(Section& section, const QString& name, QRect twips, const QString& caption, Font font,
             Qt::Alignment align = Qt::AlignLeft);
TextBox& box(Section& section, const QString& name, QRect twips, Font font, Qt::Alignment align = Qt::AlignLeft,
             const QString& field = {});

// A caption wider than its control is drawn in a smaller size (down to 6 points)
// on one line, rather than wrapped onto a line the control has no room for.
void fitOnOneLine(platform::report::TextControl& control);

// The value of a parent's property as a 16-bit number.
int16_t parentNumber(const platform::report::Report& report, const QString& name);

// Inch mode of the installation.
bool inchUnits();
// Sizes and weights on the new-style pages: "0.000" in inch mode, else "0.0".
QString lengthText(double value);

} // namespace reports::designer
