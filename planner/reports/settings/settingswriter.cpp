/*
 * Writes the settings page to the user's settings file and checks some of its fields. Each Write
 * function picks a table of rows, and writeRows turns every row's control into text through
 * writtenForm and stores it under the row's key. Printing settings go to the "Printing" section;
 * the full export settings, the export copy and the picture size share "Export", so they overwrite
 * each other's common keys. The unit in use and the report style choose between alternative keys.
 */
#include "reports/settingswriter.h"

#include "reports/reportenvironment.h"
#include "settingsreader.h"

#include "results/viewerstate.h"

#include "common/pathtable.h"
#include "common/val.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <charconv>
#include <cmath>
#include <variant>
#include <vector>

namespace reports {

namespace {

using SC = SettingsControls;

enum class Form {
    Trimmed, // the field's text without blanks at either end
    Text, // the field's text as it stands
    Position1, // a list position, 1-based; "1" when nothing is chosen
    Position0, // a list position as it stands
    Fixed4, // "0.0000"; an empty field counts as "0"
    Bare4, // "#.0000": no leading zero below 1
    MinusOne, // "-1" / "0"
    One, // "1" / "0"
    Date, // "-1" today's date, "1" the text, "0" none
    DateText, // the date text, written only when the text is chosen
};

using Control = std::variant<std::string SC::*, int SC::*, bool SC::*>;

// The form and the control type have to agree: text forms need a string, positions and Date an
// int, MinusOne and One a bool. With a mismatch std::get throws when the row is written.
struct WriteRow {
    std::string key;
    Form form;
    Control control;
};

bool inchMode()
{
    return common::pathTable().Units == 1;
}
bool newStyle()
{
    return results::viewerState().ReportStyle == 1;
}
// Each report style has its own logo switch, so changing one leaves the other as it was.
const char* logoKey()
{
    return newStyle() ? "LogoNew" : "Logo";
}

std::string writtenForm(const WriteRow& row, const SC& page)
{
    switch (row.form) {
    case Form::Trimmed: return platform::text::trim(page.*std::get<std::string SC::*>(row.control));
    case Form::Text:
    case Form::DateText: return page.*std::get<std::string SC::*>(row.control);
    case Form::Position1: {
        const int at = page.*std::get<int SC::*>(row.control);
        // Nothing chosen (-1) and the first entry (0) both give "1"; the third entry (2) gives
        // "3".
        return std::to_string(at < 0 ? 1 : at + 1);
    }
    case Form::Position0: return std::to_string(page.*std::get<int SC::*>(row.control));
    case Form::Fixed4:
    case Form::Bare4: return FourDecimals(page.*std::get<std::string SC::*>(row.control), row.form == Form::Fixed4);
    case Form::MinusOne: return page.*std::get<bool SC::*>(row.control) ? "-1" : "0";
    case Form::One: return page.*std::get<bool SC::*>(row.control) ? "1" : "0";
    case Form::Date: {
        const int choice = page.*std::get<int SC::*>(row.control);
        // Choice 1 is today's date, 2 is the typed text, and any other choice writes "0".
        return choice == 1 ? "-1" : choice == 2 ? "1" : "0";
    }
    }
    return {};
}

// Tries every row even after a failure and returns true only if all writes succeeded.
bool writeRows(std::string_view section, const std::vector<WriteRow>& rows, const SC& page)
{
    const auto file = common::pathTable().UserSettingsPath;
    bool ok = true;
    for (const WriteRow& row : rows) {
        // Skipping the row leaves the text already in the file, so it is still there when the user
        // picks the text again.
        if (row.form == Form::DateText && page.DateChoice != 2)
            continue;
        // The write stands before "&& ok"; the other way round, one failure would skip all later
        // rows.
        ok = platform::ini::writeString(file, section, row.key, writtenForm(row, page)) && ok;
    }
    return ok;
}

std::vector<WriteRow> dateRows()
{
    return {{"ShowDate", Form::Date, &SC::DateChoice}, {"ShowDateText", Form::DateText, &SC::DateText}};
}

// Copies the rows, so temporary lists can be passed. The two arguments must not be the same
// vector, which insert does not allow.
void append(std::vector<WriteRow>& rows, const std::vector<WriteRow>& more)
{
    rows.insert(rows.end(), more.begin(), more.end());
}

// Margins and logo width have separate keys for inches, so values entered in one unit are not read
// as the other. Mode 1 alone adds UpdateExport and Desc.
std::vector<WriteRow> printingRows(int mode)
{
    const bool inch = inchMode();
    std::vector<WriteRow> rows = {
        {"NCOPY", Form::Trimmed, &SC::Copies},
        {"SLANG", Form::Position1, &SC::Language},
        {inch ? "TPMAR-IN" : "TPMAR", Form::Fixed4, &SC::TopMargin},
        {inch ? "LTMAR-IN" : "LTMAR", Form::Fixed4, &SC::LeftMargin},
        {"TOPSPEC", Form::MinusOne, &SC::Header},
        {"OVHANG", Form::MinusOne, &SC::Overhang},
    };
    append(rows, dateRows());
    append(rows,
           {{logoKey(), Form::MinusOne, &SC::Logo},
            {"Driverfix", Form::MinusOne, &SC::DriverFix},
            {"LogoFile", Form::Trimmed, &SC::LogoFile},
            {"PrintQuality", Form::Position0, &SC::Quality},
            {inch ? "LogoWidth-IN" : "LogoWidth", Form::Bare4, &SC::LogoWidth},
            {"FastPrint", Form::MinusOne, &SC::FastPrint},
            {"CopiesSkip", Form::MinusOne, &SC::CopiesSkip}});
    if (mode == 1)
        append(rows, {{"UpdateExport", Form::One, &SC::UpdateExport}, {"Desc", Form::One, &SC::Description}});
    append(rows,
           {{"UTEXT", Form::MinusOne, &SC::UserText},
            {"AdjustBorder", Form::One, &SC::Adjust},
            {"RealProdVolume", Form::One, &SC::RealVolume},
            {"ShowAxle", Form::One, &SC::Axle},
            {"DrawBorders", Form::One, &SC::Borders},
            {"ShowSKU", Form::One, &SC::SKU}});
    return rows;
}

// The part of the export settings that carries no sizes, logo or number format; those keys in
// "Export" stay as they are.
std::vector<WriteRow> exportCopyRows()
{
    std::vector<WriteRow> rows = {
        {"SLANG", Form::Position1, &SC::Language},
        {"TOPSPEC", Form::MinusOne, &SC::Header},
        {"OVHANG", Form::MinusOne, &SC::Overhang},
    };
    append(rows, dateRows());
    append(rows,
           {{"Desc", Form::One, &SC::Description},
            {"uTEXT", Form::MinusOne, &SC::UserText},
            {"RealProdVolume", Form::One, &SC::RealVolume},
            {"ShowAxle", Form::One, &SC::Axle},
            {"ShowSKU", Form::One, &SC::SKU}});
    return rows;
}

// All sizes are kept under separate keys for inches, as in printingRows.
std::vector<WriteRow> exportRows()
{
    const bool inch = inchMode();
    std::vector<WriteRow> rows = {
        {"Decimal Places", Form::Text, &SC::DecimalPlaces},
        {"SLANG", Form::Position1, &SC::Language},
        {inch ? "ExportWidth-IN" : "ExportWidth", Form::Bare4, &SC::ExportWidth},
        {inch ? "ExportHeight-IN" : "ExportHeight", Form::Bare4, &SC::ExportHeight},
        {inch ? "ExportRptWidth(in)" : "ExportRptWidth", Form::Bare4, &SC::ExportRptWidth},
        {inch ? "ExportRptHeight(in)" : "ExportRptHeight", Form::Bare4, &SC::ExportRptHeight},
        {"TOPSPEC", Form::MinusOne, &SC::Header},
        {"OVHANG", Form::MinusOne, &SC::Overhang},
    };
    append(rows, dateRows());
    append(rows,
           {{logoKey(), Form::MinusOne, &SC::Logo},
            {"LogoFile", Form::Trimmed, &SC::LogoFile},
            {inch ? "LogoWidth-IN" : "LogoWidth", Form::Bare4, &SC::LogoWidth},
            {"SolnInfo", Form::Position0, &SC::SolnInfo},
            {"Desc", Form::One, &SC::Description},
            {"UTEXT", Form::MinusOne, &SC::UserText},
            {"UseReportHgt", Form::MinusOne, &SC::UseReportHeight},
            {"RealProdVolume", Form::One, &SC::RealVolume},
            {"ShowAxle", Form::One, &SC::Axle},
            {"ShowSKU", Form::One, &SC::SKU},
            {"ASCIIVersion", Form::Position1, &SC::AsciiVersion}});
    return rows;
}

// Just the two picture sizes, so the other export settings stay untouched.
std::vector<WriteRow> pictureSizeRows()
{
    const bool inch = inchMode();
    return {{inch ? "ExportWidth-in" : "ExportWidth", Form::Bare4, &SC::ExportWidth},
            {inch ? "ExportHeight-in" : "ExportHeight", Form::Bare4, &SC::ExportHeight}};
}

} // namespace

// Shared by reference: ShowSettingsCommand stores the mode here before it opens the dialog.
uint8_t& SettingsDialogMode()
{
    static uint8_t mode = 0;
    return mode;
}

// Returns 0 when the width is accepted and otherwise a number for the refusal. An empty field
// counts as 0 and is refused. The upper limit itself still passes: 7 is accepted in inches, 7.5 is
// not, and without inches the limit is 178.
int CheckLogoWidth(std::string_view field, bool inch)
{
    const double number = common::Val(field);
    if (number == 0)
        return 4056;
    if (!inch && number > 178)
        return 4057;
    if (inch && number > 7)
        return 4058;
    return 0;
}

// Accepts 1 to 5, both ends included, and returns 0 for them. An empty field reads as 0 and is
// refused.
int CheckDecimalPlaces(std::string_view field)
{
    const double number = common::Val(field);
    return number < 1 || number > 5 ? 3655 : 0;
}

// Brings a field into the fixed four-decimal form. Where the sign is a comma, "0,5" becomes
// "0,5000", or ",5000" without the leading zero. A field that is empty or not a number counts as
// zero.
std::string FourDecimals(std::string_view field, bool leadingZero)
{
    // Has to come first, as both the reading below and regionalFixed use the decimal sign it
    // refreshes.
    refreshRegionalSymbols();
    std::string digits = platform::text::trim(field);
    const std::string& sign = common::regionalSymbols().DecimalSign;
    // Only the first sign is replaced. A second comma stops the conversion early, and the field
    // then counts as zero.
    if (std::size_t at = sign.empty() ? std::string::npos : digits.find(sign); at != std::string::npos)
        digits.replace(at, sign.size(), ".");
    double value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        value = 0;
    std::string text = regionalFixed(value, 4);
    // Only a zero at the very front is dropped, so 10.5 stays whole and a negative value keeps its
    // zero after the minus sign.
    if (!leadingZero && text.front() == '0')
        text.erase(0, 1);
    return text;
}

bool WritePrintingSettings(const SettingsControls& page, int mode)
{
    // The viewer's switch follows the page at once, whether or not the file can be written.
    results::viewerState().FastPrintSwitch = page.FastPrint ? -1 : 0;
    return writeRows("Printing", printingRows(mode), page);
}

bool WriteExportCopy(const SettingsControls& page)
{
    return writeRows("Export", exportCopyRows(), page);
}

bool WriteExportSettings(const SettingsControls& page)
{
    return writeRows("Export", exportRows(), page);
}

bool WritePictureSize(const SettingsControls& page)
{
    return writeRows("Export", pictureSizeRows(), page);
}

} // namespace reports
