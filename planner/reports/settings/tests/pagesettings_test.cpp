/*
 * Checks how the settings file becomes the shared page settings, mostly through a table of rows. A
 * row supplies file text, units, style, locale and viewer state; the runner applies them, loads
 * mode 1 from [Printing] or mode 2 from [Export], and hands the result to the row's check. The
 * page settings are one global object that outlives a row, so the runner resets the inputs each
 * time and plants marker values to tell a loaded field from one left alone. Separate tests cover
 * the report height and the user text readers, which use the same global state and file.
 */
#include "reports/pagesettings.h"

#include "common/propertyids.h"
#include "reports/outputrecords.h"
#include "reports/reportenvironment.h"
#include "reports_testkit/reportstest.h"
#include "results/viewerstate.h"

#include <functional>

namespace {

using reports::PageSettings;

// Adds no set-up of its own: a test that needs the load with its products calls buildFixture
// itself.
class PageSettingsTest : public reports_testkit::ReportsTest {};

// Rows fill this by position. The last three members have defaults and can be left out, but a row
// that sets a later one must spell out those before it, as in "false, 0, -1".
struct SettingsCase {
    const char* name;
    bool inch;
    bool newStyle;
    int16_t mode;
    const char* settings; // lines of the settings file; "" for no file
    std::function<void(const PageSettings&)> check;
    bool comma = false;
    int16_t outputState = 0;
    int16_t toSetFile = 0;
};

// Switches are held as -1 for on and 0 for off. Style decides two of the values, whether the logo
// is on and which bitmap it names, and the unit decides the logo width.
void expectPrintingDefaults(const PageSettings& s, bool inch, bool newStyle)
{
    EXPECT_EQ(s.Copies, 1);
    EXPECT_EQ(s.PrintLanguage, 1);
    EXPECT_EQ(s.TopMargin, 0);
    EXPECT_EQ(s.LeftMargin, 0);
    EXPECT_EQ(s.ShowHeader, -1);
    EXPECT_EQ(s.ShowUserText, -1);
    EXPECT_EQ(s.ShowOverhang, 0);
    EXPECT_EQ(s.ShowLogo, newStyle ? -1 : 0);
    // Only part of the path is compared, so the folder in front of it may vary.
    EXPECT_NE(s.LogoFile.find(newStyle ? "pictures/norq_cargovane_24bit.bmp" : "pictures/norq_cargovane_256c.bmp"),
              std::string::npos)
        << s.LogoFile;
    // The same width in both units: 5 x 25.4 = 127.
    EXPECT_EQ(s.LogoWidth, inch ? 5.0f : 127.0f);
    EXPECT_EQ(s.ShowDate, 0);
    EXPECT_EQ(s.ShowDateText, "Saturday, March 14, 2026");
    EXPECT_EQ(s.FastPrint, -1);
    EXPECT_EQ(s.CopiesSkip, 0);
    EXPECT_EQ(s.UpdateExport, -1);
    EXPECT_EQ(s.ShowDescription, -1);
    EXPECT_EQ(s.DrawBorders, -1);
    EXPECT_EQ(s.ShowAxle, -1);
    EXPECT_EQ(s.ShowSKU, 0);
    EXPECT_EQ(s.AdjustBorder, 0);
    EXPECT_EQ(s.RealProdVolume, 0);
}

// The metric sizes are defaults of their own and not converted inches: 10 inches would be 254 mm,
// yet the expected height is 203. A change to one unit therefore does not carry over to the other.
void expectExportDefaults(const PageSettings& s, bool inch)
{
    EXPECT_EQ(s.DecimalPlaces, 1);
    EXPECT_EQ(s.SolnInfo, 0);
    EXPECT_EQ(s.AsciiVersion, 1);
    EXPECT_EQ(s.DrawBorders, -1);
    EXPECT_EQ(s.AdjustBorder, 0);
    EXPECT_FLOAT_EQ(s.ExportWidth, inch ? 6.4f : 162.0f);
    EXPECT_FLOAT_EQ(s.ExportHeight, inch ? 10.0f : 203.0f);
    EXPECT_FLOAT_EQ(s.ExportRptWidth, inch ? 7.48f : 190.0f);
    EXPECT_EQ(s.PrintLanguage, 1);
}

// The fixture has 3 products: new style logo on, no date, description and user
// text on: 940 - 100 + 54 + 142 + 54 + 108 + 112 = 1310.
constexpr float kNaturalInch = 13.10f;
// The same 1310 hundredths of an inch in millimetres: 13.10 x 25.4 = 332.74.
constexpr float kNaturalMetric = 332.74f;

const std::vector<SettingsCase>& cases()
{
    // Built once, on the first call. Rows are independent of their order as long as the runner
    // resets each input they can set.
    static const std::vector<SettingsCase> rows =
        {
            {"printing defaults, metric, classic", false, false, 1, "",
             [](const PageSettings& s) { expectPrintingDefaults(s, false, false); }},
            {"printing defaults, inch, new style", true, true, 1, "",
             [](const PageSettings& s) { expectPrintingDefaults(s, true, true); }},
            {"printing defaults, inch, classic", true, false, 1, "",
             [](const PageSettings& s) { expectPrintingDefaults(s, true, false); }},
            {"export defaults, metric", false, true, 2, "",
             [](const PageSettings& s) {
        expectExportDefaults(s, false);
        // New style turns the logo on, which the natural height above counts on.
        EXPECT_FLOAT_EQ(s.ExportRptHeight, kNaturalMetric);
             }},
            {"export defaults, inch", true, false, 2, "",
             [](const PageSettings& s) {
        expectExportDefaults(s, true);
        EXPECT_EQ(s.ShowLogo, 0);
             }},
                                           {"language 11 reads 1 in inch mode", true, false, 1, "[Printing]\nSLANG=11",
                                            [](const PageSettings& s) { EXPECT_EQ(s.PrintLanguage, 1); }},
                                           {"language 0 reads 2 in metric mode", false, false, 1, "[Printing]\nSLANG=0",
                                            [](const PageSettings& s) { EXPECT_EQ(s.PrintLanguage, 2); }},
                                           {"export language 11 reads 2 in metric mode", false, false, 2,
                                            "[Export]\nSLANG=11",
                                            [](const PageSettings& s) { EXPECT_EQ(s.PrintLanguage, 2); }},
                                           {"switch-one reads -1 as off, switch-nonzero reads 1 as on", false, false, 1,
                                            "[Printing]\nShowAxle=-1\nTOPSPEC=1\nShowSKU=1",
                                            [](const PageSettings& s) {
        // The file says 1 for on and the program holds -1. The axle switch accepts nothing but 1,
        // so a stored -1 turns it off, while the other two take any value except 0 as on.
        EXPECT_EQ(s.ShowAxle, 0);
        EXPECT_EQ(s.ShowHeader, -1);
        EXPECT_EQ(s.ShowSKU, -1);
                                            }},
        {"a dot margin under a comma locale reads 0", true, false, 1, "[Printing]\nTPMAR-IN=0.5000\nLTMAR-IN=0,2500",
         [](const PageSettings& s) {
        // The text has a dot where the locale expects a comma, and the result is 0, neither 0.5
        // nor the default of a failed read in disguise: the comma value beside it reads 0.25.
        EXPECT_EQ(s.TopMargin, 0);
        EXPECT_FLOAT_EQ(s.LeftMargin, 0.25f);
         },
         true},
        {"margins keep to their unit's keys", false, false, 1, "[Printing]\nTPMAR-IN=1.5000\nTPMAR=12.5000",
         [](const PageSettings& s) { EXPECT_FLOAT_EQ(s.TopMargin, 12.5f); }},
        {"decimals and text version out of range read 1", false, false, 2, "[Export]\nDecimal Places=7\nASCIIVersion=3",
         [](const PageSettings& s) {
        // A number out of range goes back to the default 1, not to the nearest allowed value.
        EXPECT_EQ(s.DecimalPlaces, 1);
        EXPECT_EQ(s.AsciiVersion, 1);
         }},
        {"a stored inch height without decimals falls back to 10", true, false, 2,
         "[Export]\nExportHeight-in=9\nExportWidth-in=5.5000",
         [](const PageSettings& s) {
        // 9 is a good number, but the missing decimals make it count as unreadable, so the default
        // of 10 applies. The width of 5.5000 has them and is kept.
        EXPECT_FLOAT_EQ(s.ExportHeight, 10.0f);
        EXPECT_FLOAT_EQ(s.ExportWidth, 5.5f);
         }},
        {"key names differ only in case", true, false, 2, "[EXPORT]\nDESC=0\nexportwidth-IN=4.2500",
         [](const PageSettings& s) {
        // The section heading is in another case too, so both the heading and the keys are matched
        // without regard to case.
        EXPECT_EQ(s.ShowDescription, 0);
        EXPECT_FLOAT_EQ(s.ExportWidth, 4.25f);
         }},
        {"halves round to even", false, false, 1, "[Printing]\nNCOPY=2.5\nPrintQuality=1.5",
         [](const PageSettings& s) {
        // 2.5 goes down to 2 and 1.5 goes up to 2. Rounding halves up would give 3 copies.
        EXPECT_EQ(s.Copies, 2);
        EXPECT_EQ(s.PrintQuality, 2);
         }},
        {"values that do not fit or convert read as the default", false, false, 2,
         "[Export]\nSolnInfo=300\nExportWidth=1.2.3\nLogoWidth=0.0000",
         [](const PageSettings& s) {
        // Three ways to fail: 300 does not fit the field, 1.2.3 is not a number, and a logo width
        // of zero converts but is still replaced by the default.
        EXPECT_EQ(s.SolnInfo, 0);
        EXPECT_FLOAT_EQ(s.ExportWidth, 162.0f);
        EXPECT_FLOAT_EQ(s.LogoWidth, 127.0f);
         }},
        {"values are cut to their read limit", false, false, 1, "[Printing]\nNCOPY=12345\nTPMAR=1,2345678901",
         [](const PageSettings& s) {
        // The number of copies is cut to three characters before it is converted, so 12345 reads
        // 123.
        EXPECT_EQ(s.Copies, 123);
        EXPECT_FLOAT_EQ(s.TopMargin, 1.2345678f);
         },
         true},
        {"the date text is read as stored", false, false, 1, "[Printing]\nShowDate=1\nShowDateText=Week 11",
         [](const PageSettings& s) {
        // The stored 1 is kept as it is, unlike the switches, which turn a 1 into -1.
        EXPECT_EQ(s.ShowDate, 1);
        EXPECT_EQ(s.ShowDateText, "Week 11");
         }},
        {"the previewed-page picture reads only the leading export keys", false, false, 2,
         "[Export]\nDecimal Places=3\nSolnInfo=1\nASCIIVersion=2\nTOPSPEC=0\nSLANG=4\nExportWidth=100.0000",
         [](const PageSettings& s) {
        // The first three values come from the file. Header, language and width still hold the
        // marker 7 although the file says 0, 4 and 100, which proves that those keys were not
        // read.
        EXPECT_EQ(s.DecimalPlaces, 3);
        EXPECT_EQ(s.SolnInfo, 1);
        EXPECT_EQ(s.AsciiVersion, 2);
        EXPECT_EQ(s.DrawBorders, -1);
        EXPECT_EQ(s.ShowHeader, 7);
        EXPECT_EQ(s.PrintLanguage, 7);
        EXPECT_EQ(s.ExportWidth, 7.0f);
         },
         false, results::kOutputPreviewPicture},
        {"web export sizes override the stored ones, inch", true, true, 2,
         "[Export]\nTOPSPEC=0\nUTEXT=0\nExportWidth-in=3.0000\nExportRptHeight(in)=2.0000",
         [](const PageSettings& s) {
        // The file turns header and user text off and gives small sizes, and none of it may come
        // through. The expected width of 6.39 and height of 8 also differ from the ordinary inch
        // defaults of 6.4 and 10.
        EXPECT_EQ(s.ShowHeader, -1);
        EXPECT_EQ(s.ShowUserText, -1);
        EXPECT_FLOAT_EQ(s.ExportWidth, 6.39f);
        EXPECT_FLOAT_EQ(s.ExportHeight, 8.0f);
        EXPECT_FLOAT_EQ(s.ExportRptWidth, 7.48f);
        EXPECT_FLOAT_EQ(s.ExportRptHeight, kNaturalInch);
         },
         false, 0, -1},
        {"web export sizes, metric", false, true, 2, "",
         [](const PageSettings& s) {
        // In metric the web width equals the ordinary default, so this row shows no difference
        // there, unlike the inch row.
        EXPECT_FLOAT_EQ(s.ExportWidth, 162.0f);
        EXPECT_FLOAT_EQ(s.ExportRptHeight, kNaturalMetric);
         },
         false, 0, -1},
        };
    return rows;
}

TEST_F(PageSettingsTest, ReadersFollowTheirKeyTables)
{
    // The natural height depends on the number of products, so the load must exist before the
    // first row is loaded.
    buildFixture();
    for (const SettingsCase& row : cases()) {
        SCOPED_TRACE(row.name);
        // A row with empty text stands for no file at all. Without the removal it would read the
        // file of the row before.
        std::filesystem::remove(settingsFile());
        if (*row.settings)
            writeSettings(row.settings);
        useInch(row.inch);
        useNewStyle(row.newStyle);
        // The regional source stays in force until it is replaced, so a row without a comma has to
        // put the dot back explicitly.
        if (row.comma)
            useCommaLocale();
        else
            reports::setRegionalSource([] { return common::RegionalInput{".", ",", "MM/dd/yyyy"}; });
        // Both values are written for every row, zero included, so the picture and web rows do not
        // affect the rows after them.
        results::viewerState().OutputState = row.outputState;
        reports::webMailExport().ToSetFile = row.toSetFile;
        // Marks what the previewed-page picture must leave alone.
        reports::pageSettings().ShowHeader = 7;
        reports::pageSettings().PrintLanguage = 7;
        reports::pageSettings().ExportWidth = 7;
        // A value other than yellow, so that the check after loading proves the annotation colour
        // was set, even in the row where most fields are left alone.
        reports::pageSettings().AnnoBackColour = 1;

        reports::LoadPageSettings(row.mode);

        row.check(reports::pageSettings());
        EXPECT_EQ(reports::pageSettings().AnnoBackColour, reports::kAnnoYellow);
        EXPECT_EQ(reports::pageSettings().AnnoFontName, "Arial");
        EXPECT_EQ(reports::pageSettings().AnnoFontSize, 16);
    }
}

TEST_F(PageSettingsTest, NaturalHeightCountsProductsAndSwitchedBlocks)
{
    buildFixture();
    // Seven products join the three of the fixture, which makes ten.
    for (int p = 6; p <= 12; ++p) {
        GkHandle outer = GkLoadNewBoxOuter(fixture().load);
        GkSetString(outer, common::PropKey, ("nqProduct" + std::to_string(p)).c_str());
    }
    // CalcReportHeight takes no arguments and reads the shared settings, so changes made through
    // this reference count from the next call on.
    auto& s = reports::pageSettings();
    s.ShowLogo = -1;
    s.ShowDate = -1;
    s.ShowDescription = 0;
    s.ShowUserText = 0;

    // Ten products at 18 each: 940 + 180 + 142 = 1262. Date and logo are both on, so neither 100
    // is taken off.
    EXPECT_EQ(reports::CalcReportHeight(), 1262);
    s.ShowLogo = 0;
    // Switching the logo off takes 100 away.
    EXPECT_EQ(reports::CalcReportHeight(), 1162);
    s.ShowDescription = -1;
    // Descriptions add 18 for each of the ten products and a fixed 108, in all 288.
    EXPECT_EQ(reports::CalcReportHeight(), 1162 + 18 * 10 + 108);
    s.ShowUserText = -1;
    EXPECT_EQ(reports::CalcReportHeight(), 1162 + 18 * 10 + 108 + 112);
}

// The file gives 80 characters for the first line and leaves the second out, so the cut at 70 and
// the handling of a gap show in one reading.
TEST_F(PageSettingsTest, UserTextFontAndLinesAreReadFromTheirSections)
{
    // Set before reading, because the size of 9,5 is a number only with a decimal comma.
    useCommaLocale();
    writeSettings("[UTSettings]\nName=Courier New\nSize=9,5\nBold=-1\n[usertext1]\ntext1=" + std::string(80, 'x') +
                  "\ntext3=Third");

    const auto font = reports::ReadUserTextFont();
    const auto lines = reports::ReadUserTextLines(1);

    EXPECT_EQ(font.Name, "Courier New");
    EXPECT_FLOAT_EQ(font.Size, 9.5f);
    EXPECT_EQ(font.Bold, -1);
    EXPECT_EQ(font.Italic, 0);
    EXPECT_EQ(lines[0], std::string(70, 'x'));
    // A missing key leaves its own line empty; the third text keeps its place and does not move
    // up.
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Third");

    // The new file replaces the first one whole. A size that is not a number falls back to 8, and
    // the section is found although its heading is spelled with a small s.
    writeSettings("[UTsettings]\nSize=big\n[Main-Viewer]\n256Colours=1");
    EXPECT_FLOAT_EQ(reports::ReadUserTextFont().Size, 8.0f);
    EXPECT_EQ(reports::Read256Colours(), 1);
}

} // namespace
