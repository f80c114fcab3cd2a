#pragma once
// The printing and export options every output reads: one record, loaded afresh
// from the user's settings file before each output, from [Printing] for printed
// output or [Export] for exported output; it holds whichever was loaded last.
// Booleans are 16-bit, -1 on and 0 off. Lengths are in the unit of the key they
// came from: inches in inch mode, millimetres in metric mode.

#include <cstdint>
#include <string>

namespace reports {

struct PageSettings {
    int32_t AnnoTextColour = 0;
    int32_t AnnoBackColour = 0;
    int32_t AnnoLineColour = 0;
    std::string AnnoFontName;
    int16_t AnnoFontSize = 0;
    int16_t AnnoFontBold = 0;
    int16_t ShowOverhang = 0;
    int16_t Copies = 0;
    float LeftMargin = 0;
    float TopMargin = 0;
    int16_t PrintLanguage = 0; // 1..10
    int16_t ShowHeader = 0;
    int16_t ShowUserText = 0;
    std::string LogoFile;
    int16_t ShowLogo = 0;
    int16_t DriverFix = 0;
    int16_t PrintQuality = 0; // 0, 1 or 2
    int16_t ShowDate = 0; // 0 none, -1 today's long date, 1 ShowDateText
    std::string ShowDateText;
    float LogoWidth = 0;
    float ExportWidth = 0;
    float ExportHeight = 0;
    float ExportRptWidth = 0;
    float ExportRptHeight = 0;
    uint8_t SolnInfo = 0; // 1 the line form, else the list form
    int16_t FastPrint = 0;
    int16_t DecimalPlaces = 0; // 1..5
    int16_t CopiesSkip = 0;
    int16_t UpdateExport = 0;
    int16_t ShowDescription = 0;
    int16_t AdjustBorder = 0;
    int16_t UseReportHgt = 0;
    int16_t RealProdVolume = 0;
    int16_t DrawBorders = 0;
    int16_t ShowAxle = 0;
    int16_t ShowSKU = 0;
    int16_t AsciiVersion = 0; // 1 or 2
};
PageSettings& pageSettings();
void resetPageSettings();

constexpr int32_t kAnnoYellow = 65535; // RGB(255, 255, 0), red in the low byte

} // namespace reports
