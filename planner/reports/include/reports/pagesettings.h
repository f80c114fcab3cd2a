#pragma once
// Loading the printing and export options before each output, and the other
// reads of the user's settings file that the report pages need.

#include "reports/pagesettingsrecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace reports {

// Resets the annotation defaults, then reads [Export] for mode 2 and [Printing]
// for any other mode. A missing file or key gives the key's default; a stored
// value that does not convert or does not fit its member reads as the default.
void LoadPageSettings(int16_t mode);
void ReadPrintingSettings();
void ReadExportSettings();

// [Main-Viewer] 256Colours: 0 when missing or not a number.
int16_t Read256Colours();

// The natural height, in 1/100 inch, of the one-page export report of the
// current load under the switches now in the record.
int16_t CalcReportHeight();

// [UTsettings]: the font of the six user-text lines.
struct UserTextFont {
    std::string Name;
    float Size = 8;
    int16_t Bold = 0;
    int16_t Italic = 0;
};
UserTextFont ReadUserTextFont();

constexpr std::size_t kUserTextWidth = 70;
// [usertext<language>] text1..text6, each cut to 70 characters.
std::array<std::string, 6> ReadUserTextLines(int language);

} // namespace reports
