/*
 * Checks how the user's settings file decides the report style, the fast print switch and the
 * panel label. Each case writes an ini text, calls the reader under test and then looks at
 * viewerState(), the shared state that the readers fill.
 */
#include "results/resultssettings.h"

#include "results/viewerstate.h"

#include "reports_testkit/reportstest.h"

#include "reports/solutionexport.h"

#include <gtest/gtest.h>

namespace {

class ResultsSettingsTest : public reports_testkit::ReportsTest {};

TEST_F(ResultsSettingsTest, TheReportStyleAndFastPrintComeFromTheUsersSettings)
{
    struct Row {
        const char* name;
        const char* settings;
        int16_t style, fastPrint;
    };
    const Row rows[] = {
        {"nothing set: new style, fast print", "", 1, -1},
        {"the classic report, fast print off", "[Main-Viewer]\nReport-Style=2\n[Printing]\nFastPrint=0\n", 2, 0},
        {"any other style is the classic one", "[Main-Viewer]\nReport-Style=x\n", 2, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeSettings(row.settings);
        // Set beforehand, so that the check below proves the read itself turns the flag off.
        reports::ExportWithText() = true;

        results::ReadReportSettings();

        EXPECT_EQ(results::viewerState().ReportStyle, row.style);
        EXPECT_EQ(results::viewerState().FastPrintSwitch, row.fastPrint);
        EXPECT_FALSE(reports::ExportWithText());
    }
}

TEST_F(ResultsSettingsTest, ThePanelLabelIsOfferedOnlyWhenTheSettingsSaySo)
{
    // 7 is neither of the values the reader stores here (0 and -1), so finding it again shows that
    // an unoffered label leaves the state alone, even with Panel Label=0 in the file.
    results::viewerState().ShowPanelLabel = 7;
    writeSettings("[Main-Viewer]\nPanel Label=0\n");
    EXPECT_FALSE(results::ReadPanelLabelSetting().offered);
    EXPECT_EQ(results::viewerState().ShowPanelLabel, 7);

    writeSettings("[Main-Viewer]\nShow Panel Label=-1\nPanel Label=0\n");
    const results::PanelLabelSetting off = results::ReadPanelLabelSetting();
    EXPECT_TRUE(off.offered);
    EXPECT_FALSE(off.on);
    EXPECT_EQ(results::viewerState().ShowPanelLabel, 0);

    // Without a Panel Label entry an offered label counts as on, stored as -1.
    writeSettings("[Main-Viewer]\nShow Panel Label=-1\n");
    EXPECT_TRUE(results::ReadPanelLabelSetting().on);
    EXPECT_EQ(results::viewerState().ShowPanelLabel, -1);
}

} // namespace
