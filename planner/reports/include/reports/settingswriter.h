#pragma once
// What the settings dialog writes back to the user's settings file: the checks
// made before a page is saved and the writes of [Printing] and [Export], each a
// table of rows (key, written form, control) written in table order.

#include <cstdint>
#include <string>
#include <string_view>

namespace reports {

// The opening mode of the settings dialog, set by its caller; 0 while the dialog
// is not open.
uint8_t& SettingsDialogMode();

// What the controls of one page of the dialog hold. The lengths are the fields'
// texts in the regional form; the lists hold 0-based positions (-1 none).
struct SettingsControls {
    std::string Copies;
    std::string LeftMargin;
    std::string TopMargin;
    std::string LogoWidth;
    std::string LogoFile;
    std::string DateText;
    std::string DecimalPlaces;
    std::string ExportWidth;
    std::string ExportHeight;
    std::string ExportRptWidth;
    std::string ExportRptHeight;
    int Language = -1;
    int Quality = 0;
    int SolnInfo = 0;
    int AsciiVersion = 0;
    int DateChoice = 0; // 0 none, 1 today's date, 2 the text
    bool Header = false;
    bool UserText = false;
    bool Overhang = false;
    bool Logo = false;
    bool DriverFix = false;
    bool Description = false;
    bool CopiesSkip = false;
    bool FastPrint = false;
    bool Axle = false;
    bool UpdateExport = false;
    bool RealVolume = false;
    bool Borders = false;
    bool SKU = false;
    bool Adjust = false;
    bool UseReportHeight = false;
};

// The logo width check: 0 when it passes, else the message phrase (4056 no width,
// 4057 too wide in millimetres, 4058 too wide in inches). The number is the
// field's leading number read with "." as the decimal point.
int CheckLogoWidth(std::string_view field, bool inch);
// The decimal places check: 0, or 3655 outside 1 to 5.
int CheckDecimalPlaces(std::string_view field);

// A length in "0.0000" (leading zero) or "#.0000" (none below 1), with the
// regional decimal sign; a field that holds no number counts as 0.
std::string FourDecimals(std::string_view field, bool leadingZero);

// The writes, in the units and report style of the run. mode 3 leaves out
// "UpdateExport" and "Desc". FastPrint also sets the program's speed-print switch.
// False when a write fails (the rest are still tried).
bool WritePrintingSettings(const SettingsControls& page, int mode);
// The Page Setup values copied to [Export] (mode 1, "Update Export Settings").
bool WriteExportCopy(const SettingsControls& page);
bool WriteExportSettings(const SettingsControls& page);
// Mode 4: the picture width and height only.
bool WritePictureSize(const SettingsControls& page);

} // namespace reports
