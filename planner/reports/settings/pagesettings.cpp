/*
 * Fills the shared PageSettings object from the user's settings file. Tables of rows pair a key
 * with its default, a conversion and the member it fills; they are built anew at each load, since
 * keys and defaults depend on the unit, the report style, the date and the decimal sign.
 * LoadPageSettings chooses the Printing or the Export section, and as both write to the same
 * object, the latest load decides the members they share. The user text font and lines are
 * returned to the caller and not stored there.
 */
#include "reports/pagesettings.h"

#include "reports/outputrecords.h"
#include "reports/reportenvironment.h"
#include "settingsreader.h"

#include "results/loadcounts.h"
#include "results/viewerstate.h"

#include "common/pathtable.h"

#include "platform/ini.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

using PS = PageSettings;
constexpr auto kNumber = Conversion::Number;
constexpr auto kNonzero = Conversion::SwitchNonzero;
constexpr auto kOne = Conversion::SwitchOne;
constexpr auto kLength = Conversion::Length;
constexpr auto kText = Conversion::Text;

std::filesystem::path settingsFile()
{
    return common::pathTable().UserSettingsPath;
}
bool inchMode()
{
    return common::pathTable().Units == 1;
}
bool newStyle()
{
    return results::viewerState().ReportStyle == 1;
}
std::string decimalSign()
{
    return common::regionalSymbols().DecimalSign;
}

// The shipped logo bitmap of the report style, found as the installation ships it.
std::string defaultLogoFile()
{
    const std::string folder = platform::paths::join(common::pathTable().ImagesFolder, "pictures/");
    const char* name = newStyle() ? "norq_cargovane_24bit.bmp" : "norq_cargovane_256c.bmp";
    if (auto found = platform::paths::findShipped(folder, name))
        return found->string();
    // When the shipped file is not found, the plain path is returned all the same, so the LogoFile
    // row still gets a default.
    return folder + name;
}

// The order of the rows matters: printingRows takes the first two, switch and file, as a pair and
// places the third, the width, further down by its index.
std::vector<KeyRow> logoRows()
{
    std::vector<KeyRow> rows;
    if (newStyle())
        rows.push_back({"LogoNew", 3, "-1", kNonzero, &PS::ShowLogo});
    else
        rows.push_back({"Logo", 3, "0", kNonzero, &PS::ShowLogo});
    rows.push_back({"LogoFile", 254, defaultLogoFile(), kText, &PS::LogoFile});
    // Each unit has its own key, so a width stored in millimetres is not read as inches. Both
    // defaults are the same size: 5 * 25.4 = 127.
    if (inchMode())
        rows.push_back({"LogoWidth-IN", 254, "5", kLength, &PS::LogoWidth, 5.0f});
    else
        rows.push_back({"LogoWidth", 254, "127", kLength, &PS::LogoWidth, 127.0f});
    return rows;
}

std::vector<KeyRow> dateRows()
{
    // The default text is worked out at each load, so without a stored text the date follows the
    // current day.
    return {{"ShowDate", 3, "0", kNumber, &PS::ShowDate},
            {"ShowDateText", 254, todayLongDate(), kText, &PS::ShowDateText}};
}

void append(std::vector<KeyRow>& rows, std::vector<KeyRow> more)
{
    rows.insert(rows.end(), more.begin(), more.end());
}

std::vector<KeyRow> printingRows()
{
    std::vector<KeyRow> rows = {
        {"NCOPY", 3, "1", kNumber, &PS::Copies},
        {"SLANG", 3, "1", kNumber, &PS::PrintLanguage},
        {inchMode() ? "TPMAR-IN" : "TPMAR", 10, "0", kLength, &PS::TopMargin},
        {inchMode() ? "LTMAR-IN" : "LTMAR", 10, "0", kLength, &PS::LeftMargin},
        {"TOPSPEC", 3, "-1", kNonzero, &PS::ShowHeader},
        {"UTEXT", 3, "-1", kNonzero, &PS::ShowUserText},
        {"OVHANG", 3, "0", kNonzero, &PS::ShowOverhang},
    };
    std::vector<KeyRow> logo = logoRows();
    rows.insert(rows.end(), logo.begin(), logo.begin() + 2);
    append(rows,
           {{"Driverfix", 3, "0", kNonzero, &PS::DriverFix}, {"PrintQuality", 3, "0", kNumber, &PS::PrintQuality}});
    rows.push_back(logo[2]);
    append(rows, dateRows());
    append(rows,
           {{"FastPrint", 254, "-1", kNonzero, &PS::FastPrint},
            {"CopiesSkip", 254, "0", kNonzero, &PS::CopiesSkip},
            {"UpdateExport", 254, "1", kOne, &PS::UpdateExport},
            {"desc", 254, "1", kOne, &PS::ShowDescription},
            {"AdjustBorder", 254, "0", kOne, &PS::AdjustBorder},
            {"RealProdVolume", 254, "0", kOne, &PS::RealProdVolume},
            {"DrawBorders", 254, "1", kOne, &PS::DrawBorders},
            {"ShowAxle", 254, "1", kOne, &PS::ShowAxle},
            {"ShowSKU", 254, "0", kOne, &PS::ShowSKU}});
    return rows;
}

// Read before the early stop of the previewed-page picture.
std::vector<KeyRow> exportNumberRows()
{
    return {{"Decimal Places", 254, "1", kNumber, &PS::DecimalPlaces}, {"SolnInfo", 3, "0", kNumber, &PS::SolnInfo}};
}

std::vector<KeyRow> exportSwitchRows()
{
    std::vector<KeyRow> rows = {
        {"SLANG", 3, "1", kNumber, &PS::PrintLanguage},  {"TOPSPEC", 3, "-1", kNonzero, &PS::ShowHeader},
        {"UTEXT", 3, "-1", kNonzero, &PS::ShowUserText}, {"Desc", 254, "1", kOne, &PS::ShowDescription},
        {"OVHANG", 3, "0", kNonzero, &PS::ShowOverhang},
    };
    append(rows, logoRows());
    append(rows, dateRows());
    append(rows,
           {{"useReportHgt", 254, "0", kNonzero, &PS::UseReportHgt},
            {"RealProdVolume", 254, "0", kOne, &PS::RealProdVolume},
            {"ShowAxle", 254, "1", kOne, &PS::ShowAxle},
            {"ShowSKU", 254, "0", kOne, &PS::ShowSKU}});
    return rows;
}

// The default report height is the natural height, so these rows are made after
// the switches are read.
std::vector<KeyRow> exportSizeRows()
{
    // CalcReportHeight counts in hundredths of an inch, so 1662 becomes 16.62 inches, or 422.15 mm
    // after conversion and rounding. The number in the height row is parsed back from the default
    // text so that the two agree, which relies on regionalNumber accepting what
    // regionalTwoDecimals writes.
    const double natural = CalcReportHeight() / 100.0;
    if (inchMode()) {
        const std::string height = regionalTwoDecimals(natural);
        return {{"ExportWidth-in", 254, "6" + decimalSign() + "4", kLength, &PS::ExportWidth, 7.0f},
                {"ExportHeight-in", 254, "8", kLength, &PS::ExportHeight, 10.0f},
                {"ExportRptWidth(in)", 254, "7" + decimalSign() + "48", kLength, &PS::ExportRptWidth, 7.0f},
                {"ExportRptHeight(in)", 254, height, kLength, &PS::ExportRptHeight, *regionalNumber(height)}};
    }
    const std::string height = regionalTwoDecimals(natural * 25.4);
    return {{"ExportWidth", 254, "162", kLength, &PS::ExportWidth, 162.0f},
            {"ExportHeight", 254, "203", kLength, &PS::ExportHeight, 203.0f},
            {"ExportRptWidth", 254, "190", kLength, &PS::ExportRptWidth, 190.0f},
            {"ExportRptHeight", 254, height, kLength, &PS::ExportRptHeight, *regionalNumber(height)}};
}

void keepPrintLanguageInRange(PageSettings& s)
{
    // A value such as 0 or 11 is replaced by 1 in inch mode and by 2 otherwise; 1 to 10 are kept.
    if (s.PrintLanguage < 1 || s.PrintLanguage > 10)
        s.PrintLanguage = inchMode() ? 1 : 2;
}

// While a web page or an e-mail composes its pictures, they take fixed sizes.
void applyWebExportSizes(PageSettings& s)
{
    s.ShowHeader = -1;
    s.ShowUserText = -1;
    // The height is calculated after ShowUserText is switched on, because the user text block adds
    // 112 to it. Moving this line up could give a height without that block.
    const double natural = CalcReportHeight() / 100.0;
    const double height = inchMode() ? natural : natural * 25.4;
    s.ExportWidth = inchMode() ? 6.39f : 162.0f;
    s.ExportHeight = inchMode() ? 8.0f : 203.0f;
    s.ExportRptWidth = inchMode() ? 7.48f : 190.0f;
    s.ExportRptHeight = static_cast<float>(std::round(height * 100.0) / 100.0);
}

} // namespace

// Mode 2 reads the export settings, and any other value the printing settings. The annotation
// members go back to fixed values at each load, as none of the rows covers them.
void LoadPageSettings(int16_t mode)
{
    PageSettings& s = pageSettings();
    s.AnnoTextColour = 0;
    s.AnnoBackColour = kAnnoYellow;
    s.AnnoLineColour = 0;
    s.AnnoFontName = "Arial";
    s.AnnoFontSize = 16;
    s.AnnoFontBold = 0;
    if (mode == 2)
        ReadExportSettings();
    else
        ReadPrintingSettings();
}

void ReadPrintingSettings()
{
    refreshRegionalSymbols();
    PageSettings& s = pageSettings();
    readRows(settingsFile(), "Printing", printingRows(), s);
    keepPrintLanguageInRange(s);
}

void ReadExportSettings()
{
    // The symbols must be current before the rows are built, because exportSizeRows puts the
    // decimal sign into its defaults: with a comma, the width in inches starts as 6,4.
    refreshRegionalSymbols();
    PageSettings& s = pageSettings();
    // No export row covers these two members, so without the assignments they would keep what an
    // earlier printing load left in the shared object.
    s.AdjustBorder = 0;
    s.DrawBorders = -1;
    readRows(settingsFile(), "Export", exportNumberRows(), s);
    // This check stands before the early return, so a previewed picture also gets 1 to 5 decimals;
    // 0 or 7 becomes 1.
    if (s.DecimalPlaces < 1 || s.DecimalPlaces > 5)
        s.DecimalPlaces = 1;
    const long version = platform::ini::getInt(settingsFile(), "Export", "ASCIIVersion", 1);
    s.AsciiVersion = version == 2 ? 2 : 1;
    // For a previewed picture the switches, sizes and print language are not read, so the values
    // already in the shared object stay in force.
    if (results::viewerState().OutputState == results::kOutputPreviewPicture)
        return;
    readRows(settingsFile(), "Export", exportSwitchRows(), s);
    readRows(settingsFile(), "Export", exportSizeRows(), s);
    keepPrintLanguageInRange(s);
    if (webMailExport().ToSetFile == -1)
        applyWebExportSizes(s);
}

int16_t Read256Colours()
{
    const long value = platform::ini::getInt(settingsFile(), "Main-Viewer", "256Colours", 0);
    // A number that does not fit 16 bits counts as 0 instead of wrapping round: 40000 gives 0, not
    // -25536.
    return value >= INT16_MIN && value <= INT16_MAX ? static_cast<int16_t>(value) : 0;
}

// Adds up the height of the report's blocks from the current switches, so these must be read
// first. With 10 outers and everything shown it is 940 + 180 + 142, then 180 + 108 for the
// description and 112 for the user text: 1662. A hidden logo or date takes off 100 each.
int16_t CalcReportHeight()
{
    const PageSettings& s = pageSettings();
    const int n = results::CountProductOuters();
    int height = 940 - 100 * ((s.ShowLogo == 0) + (s.ShowDate == 0)) + 18 * n + 142;
    if (s.ShowDescription != 0)
        height += 18 * n + 108;
    if (s.ShowUserText != 0)
        height += 112;
    return static_cast<int16_t>(height);
}

UserTextFont ReadUserTextFont()
{
    refreshRegionalSymbols();
    // The file is read once and the four values are looked up in that one copy.
    const auto profile = platform::ini::Profile::read(settingsFile());
    UserTextFont font;
    font.Name = profile.getString("UTsettings", "Name", "", 30);
    // A size that cannot be read as a number in the regional format becomes 8.
    font.Size = regionalNumber(profile.getString("UTsettings", "Size", "8", 20)).value_or(8.0f);
    // Unlike Read256Colours, a value out of range is brought to the nearest limit here, so 40000
    // becomes 32767.
    font.Bold = static_cast<int16_t>(std::clamp<long>(profile.getInt("UTsettings", "Bold", 0), INT16_MIN, INT16_MAX));
    font.Italic =
        static_cast<int16_t>(std::clamp<long>(profile.getInt("UTsettings", "Italic", 0), INT16_MIN, INT16_MAX));
    return font;
}

std::array<std::string, 6> ReadUserTextLines(int language)
{
    const auto profile = platform::ini::Profile::read(settingsFile());
    // Each language has its own section, and the keys count from 1: for language 2 the first line
    // is text1 in usertext2. A missing key leaves its line empty, so the array always has six
    // entries.
    const std::string section = "usertext" + std::to_string(language);
    std::array<std::string, 6> lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string text = profile.getString(section, "text" + std::to_string(i + 1), "", 256);
        // Longer text is cut to kUserTextWidth, counted in bytes of the std::string; shorter text
        // is not padded.
        lines[i] = text.substr(0, kUserTextWidth);
    }
    return lines;
}

} // namespace reports
