/*
 * Checks that the settings writers turn a filled SettingsControls into the expected file text, and
 * that LoadPageSettings reads the same values back. The golden test starts each writer from the
 * same hand-made file, so row order, key spelling and untouched lines all show in the result. The
 * round-trip test uses millimetres and a decimal comma. The remaining tests cover the logo width
 * and decimal place checks, which return a phrase number or 0, and the four-decimal text form.
 */
#include "reports/settingswriter.h"

#include "reports/pagesettings.h"
#include "reports_testkit/reportstest.h"
#include "results/viewerstate.h"

#include <cstdlib>

namespace {

using reports::SettingsControls;

class SettingsWriterTest : public reports_testkit::ReportsTest {
protected:
    // Odd spellings the writer must keep, a line it must not touch, another
    // section spelt its own way.
    void writeStart()
    {
        writeSettings("[Printing]\n"
                      "NCOPY=3\n"
                      "desc=0\n"
                      "TPMAR-IN=1.2500\n"
                      "Kept=as it was\n"
                      "\n"
                      "[Export]\n"
                      "ExportWidth-in=5.0000\n"
                      "useReportHgt=0\n"
                      "LogoFile=/export/logo.bmp\n"
                      "LogoWidth-IN=2.0000\n"
                      "\n"
                      "[UTSettings]\n"
                      "Name=Arial\n");
    }

    // Every switch on where the defaults have it off, so each written form shows.
    static SettingsControls page()
    {
        SettingsControls c;
        // Surrounding blanks here and in LogoFile, and the empty LeftMargin, put untidy field
        // input through the writers.
        c.Copies = " 2 ";
        c.LeftMargin = "";
        c.TopMargin = "0.25";
        c.LogoWidth = "0.5";
        c.LogoFile = " /img/logo.bmp ";
        c.DateText = "Week 11";
        c.DecimalPlaces = "3";
        c.ExportWidth = "6.4";
        c.ExportHeight = "0.75";
        c.ExportRptWidth = "7.48";
        c.ExportRptHeight = "10";
        // Counted from 0: the round-trip test reads this 1 back as PrintLanguage 2, whereas
        // Quality keeps its number.
        c.Language = 1;
        c.Quality = 2;
        c.SolnInfo = 1;
        c.AsciiVersion = 1;
        c.DateChoice = 2;
        c.Header = true;
        c.Overhang = true;
        c.Logo = true;
        c.Description = true;
        c.FastPrint = false;
        c.UpdateExport = true;
        c.Axle = false;
        c.SKU = true;
        c.Borders = true;
        c.UseReportHeight = true;
        return c;
    }
};

TEST_F(SettingsWriterTest, EachModeWritesItsRowsInOrderAndKeepsTheFile)
{
    struct Case {
        const char* golden;
        void (*write)(const SettingsControls&);
    };
    const Case cases[] =
        {
            {"settings-mode1.ini",
             [](const SettingsControls& c) {
        // This case needs two writers on the same file, and the golden text holds the result of
        // both.
        EXPECT_TRUE(reports::WritePrintingSettings(c, 1));
        EXPECT_TRUE(reports::WriteExportCopy(c));
             }},
            {"settings-mode2.ini", [](const SettingsControls& c) { EXPECT_TRUE(reports::WriteExportSettings(c)); }},
            {"settings-mode3.ini",
             [](const SettingsControls& c) { EXPECT_TRUE(reports::WritePrintingSettings(c, 3)); }},
            {"settings-mode4.ini", [](const SettingsControls& c) { EXPECT_TRUE(reports::WritePictureSize(c)); }},
    };
    useInch(true);
    for (const Case& c : cases) {
        // The start file is written afresh for each case, so no mode sees the rows of the one
        // before.
        writeStart();
        c.write(page());
        expectSettingsGolden(c.golden);
    }
}

TEST_F(SettingsWriterTest, WrittenValuesReadBackAsTheyWereSet)
{
    useInch(false);
    useNewStyle(true);
    useCommaLocale();
    SettingsControls c = page();
    // page() fills its fields with decimal points, so those read back below are set again with the
    // comma of this locale.
    c.LogoWidth = "127,5";
    c.LeftMargin = "12,5";
    c.TopMargin = "0,25";
    // page() still carries the text "Week 11", but with this choice no ShowDateText key may reach
    // the file, as the last check confirms.
    c.DateChoice = 1;
    c.FastPrint = true;
    ASSERT_TRUE(reports::WritePrintingSettings(c, 1));
    // The writer also updates the shared viewer state at once, before any reload. Switches use -1
    // for on and 0 for off.
    EXPECT_EQ(results::viewerState().FastPrintSwitch, -1);
    reports::LoadPageSettings(1);
    const auto& s = reports::pageSettings();
    EXPECT_FLOAT_EQ(s.LogoWidth, 127.5f);
    EXPECT_FLOAT_EQ(s.LeftMargin, 12.5f);
    EXPECT_FLOAT_EQ(s.TopMargin, 0.25f);
    EXPECT_EQ(s.ShowDate, -1);
    EXPECT_EQ(s.ShowLogo, -1);
    EXPECT_EQ(s.PrintLanguage, 2);
    EXPECT_EQ(s.PrintQuality, 2);
    EXPECT_EQ(s.ShowSKU, -1);
    EXPECT_EQ(s.ShowAxle, 0);
    EXPECT_EQ(s.FastPrint, -1);
    EXPECT_EQ(readFile(settingsFile()).find("ShowDateText"), std::string::npos);
}

TEST_F(SettingsWriterTest, ChecksOfLogoWidthAndDecimalPlaces)
{
    struct Case {
        const char* field;
        bool inch;
        int phrase;
    };
    // A width of zero gives 4056 in both units, and one too large gives 4057 in millimetres or
    // 4058 in inches; 178 mm and 7 inches still pass. With no comma locale set, "7,5" counts as 7
    // and passes, while "0,5" counts as 0 and fails.
    const Case logo[] = {
        {"0", false, 4056}, {"", true, 4056}, {"180", false, 4057}, {"178", false, 0},    {"7.5", true, 4058},
        {"7", true, 0},     {"7,5", true, 0}, {"0,5", true, 4056},  {"abc", false, 4056}, {"200", true, 4058},
    };
    for (const Case& c : logo)
        EXPECT_EQ(reports::CheckLogoWidth(c.field, c.inch), c.phrase) << c.field;
    // Only 1 to 5 are accepted; 0 and 6 test both edges, and empty or non-numeric text fails the
    // same way.
    for (const char* bad : {"0", "6", "", "x"})
        EXPECT_EQ(reports::CheckDecimalPlaces(bad), 3655) << bad;
    for (const char* good : {"1", "5"})
        EXPECT_EQ(reports::CheckDecimalPlaces(good), 0) << good;
}

TEST_F(SettingsWriterTest, FourDecimalFormsWithAndWithoutTheLeadingZero)
{
    // The flag decides whether a zero stands before the decimal sign, so it matters only for
    // values below 1. Empty text counts as zero, and longer fractions are rounded: 12.34567 gives
    // 12.3457.
    EXPECT_EQ(reports::FourDecimals("0.5", false), ".5000");
    EXPECT_EQ(reports::FourDecimals("0.5", true), "0.5000");
    EXPECT_EQ(reports::FourDecimals("", true), "0.0000");
    EXPECT_EQ(reports::FourDecimals("", false), ".0000");
    EXPECT_EQ(reports::FourDecimals("7.3", false), "7.3000");
    EXPECT_EQ(reports::FourDecimals("12.34567", true), "12.3457");
    useCommaLocale();
    // The comma now applies to both reading and writing, so "0,25" is read as a quarter and
    // written as ",2500".
    EXPECT_EQ(reports::FourDecimals("0,25", false), ",2500");
    EXPECT_EQ(reports::FourDecimals("6", true), "6,0000");
}

} // namespace
