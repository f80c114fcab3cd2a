/*
 * Checks the text exports of a load from the call to the written file: the line and list forms,
 * the INI form of an order, and the commands that ask for a file name first. A test builds the
 * fixture load, writes export settings where the result depends on them, calls an exporter and
 * reads the files back from the test's root folder. The file dialog is scripted, so a queued
 * answer serves one dialog and a dialog without an answer counts as a cancel. Path table, viewer
 * state and remembered export names live outside the fixture, so the order of steps inside a test
 * matters.
 */
#include "reports/solutiontext.h"

#include "reports/classicreport.h"
#include "reports/mailexports.h"
#include "reports/solutionexport.h"

#include "reports/orderdata.h"
#include "reports/pagesettings.h"
#include "reports_testkit/reportstest.h"

#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include "platform/ini.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <filesystem>

namespace {

class SolutionTextTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        common::pathTable().LoadFilePath = "/loads/Order7.NLF";
        // The writers take their target from ExportFile, so the default points into the test's
        // root; tests about proposed names overwrite it.
        common::pathTable().ExportFile = (root() / "solution.txt").string();
    }

    // Form 0 selects the list with one value per line, form 1 the single line with semicolons. The
    // commands that write text beside a picture choose by this setting, while
    // WriteSolutionTextList and WriteSolutionTextLine fix the form by their name.
    void exportSettings(int decimals, int version, int form)
    {
        writeSettings("[Export]\nDecimal Places=" + std::to_string(decimals) +
                      "\nASCIIVersion=" + std::to_string(version) + "\nSolnInfo=" + std::to_string(form) + "\n");
    }
    static GkHandle outer(const std::string& key)
    {
        return GkLoadFindOuterByString(common::currentLoad(), key.c_str(), common::PropKey);
    }
};

TEST_F(SolutionTextTest, LineAndListFormsInBothVersions)
{
    struct Case {
        const char* golden;
        bool inch;
        int decimals, version;
        bool list;
        std::size_t count;
    };
    // The last number is a count of separators: 33 + 3 * 12 = 69 semicolons for the line form and
    // 33 + 3 * 17 = 84 newlines for the list form. It catches a lost or added field even when a
    // golden file is regenerated.
    const Case cases[] = {
        {"solution-line-v1-metric.txt", false, 1, 1, false, 33 + 3 * 12},
        {"solution-list-v2-inch.txt", true, 3, 2, true, 33 + 3 * 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        useInch(c.inch);
        buildFixture();
        exportSettings(c.decimals, c.version, c.list ? 0 : 1);
        // Collecting comes after units, fixture and settings, because the collected data has to
        // describe the load just rebuilt for this case.
        reports::CollectLoadData();

        ASSERT_TRUE(c.list ? reports::WriteSolutionTextList() : reports::WriteSolutionTextLine());

        const std::string text = readFile(common::pathTable().ExportFile);
        if (c.list) {
            EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), c.count);
        } else {
            EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), ';')), c.count);
            // The last value is closed by a semicolon too, so the count equals the number of
            // values and not one less.
            EXPECT_EQ(text.substr(text.size() - 3), ";\r\n");
        }
        expectFileGolden(common::pathTable().ExportFile, c.golden);
    }
}

TEST_F(SolutionTextTest, IniFormOfAThreeContainerOrder)
{
    buildFixture();
    // A third container is added by hand: its outer needs the numbered key, a placed product, a
    // viewer name and a raised ContainerCount to take part in the order.
    const GkHandle third = GkLoadNewBoxOuter(common::currentLoad());
    GkSetString(third, common::PropKey, "nqCargoVane3");
    GkSetString(third, common::PropLoadDescription, "REF-3");
    GkOuterNewInner(third, 0, 0, 0, 0, outer("nqProduct1"));
    results::setViewerName(common::ContainerDiagramId(3), "nqCargoVane3");
    results::viewerState().ContainerCount = 3;
    // The current container is set to the middle one so that the check after the export can tell
    // whether the writer put it back.
    results::viewerState().CurrentContainer = 2;
    GkSetLong(outer("nqProduct1"), common::PropItemCount, 4);
    const std::string path = (root() / "order.ini").string();
    const std::string answer = (root() / "answer.ini").string();

    // The picture names are indexed by container number, so entry 0 is a blank filler and
    // Container#2 takes "order #2.jpg" from entry 2.
    ASSERT_TRUE(reports::WriteSolutionInfoIni(path, {"", "order #1.jpg", "order #2.jpg", "order #3.jpg"}, false));
    ASSERT_TRUE(reports::WriteSolutionInfoIni(answer, {}, true));

    expectFileGolden(path, "solution-order.ini");
    EXPECT_EQ(platform::ini::getString(path, "General", "NumOfTrucks", ""), "3");
    EXPECT_EQ(platform::ini::getString(path, "Container#1", "Product_1_ItemPerLoad", ""), "12");
    EXPECT_EQ(platform::ini::getString(path, "Container#2", "JPEG", ""), "order #2.jpg");
    EXPECT_EQ(results::viewerState().CurrentContainer, 2);
    // findValue tells a missing key from an empty one; without picture names the JPEG key must be
    // absent, not blank.
    for (const char* section : {"Container#1", "Container#2", "Container#3"})
        EXPECT_FALSE(platform::ini::findValue(answer, section, "JPEG").has_value()) << section;
}

TEST_F(SolutionTextTest, LineBreaksInAValueBecomeBlanks)
{
    buildFixture();
    // Both target formats are line based, so a break inside a value would split it. CR and LF each
    // become one blank, which is why the expected text has two blanks between the words.
    GkSetString(outer("nqProduct1"), common::PropName, "two\r\nlines");
    exportSettings(1, 1, 0);
    reports::CollectLoadData();

    ASSERT_TRUE(reports::WriteSolutionTextList());
    ASSERT_TRUE(reports::WriteSolutionInfoIni((root() / "order.ini").string(), {}, true));

    const std::string text = readFile(common::pathTable().ExportFile);
    EXPECT_NE(text.find("\r\ntwo  lines\r\n"), std::string::npos);
    EXPECT_EQ(platform::ini::getString((root() / "order.ini").string(), "Product#1", "Name", ""), "two  lines");
}

TEST_F(SolutionTextTest, TextCommandProposesThePictureExportThenItsOwnLastFile)
{
    buildFixture();
    std::filesystem::create_directories(root() / "out");
    common::pathTable().ExportFile = (root() / "out/load7.jpg").string();
    const std::string chosen = (root() / "out/load7.txt").string();
    // Two answers for three calls: the third dialog finds none and has to return false.
    m_fileDialog->answer({0, "", chosen});
    m_fileDialog->answer({0, "", chosen});

    ASSERT_TRUE(reports::ExportSolutionInfoText());
    ASSERT_TRUE(reports::ExportSolutionInfoText());
    EXPECT_FALSE(reports::ExportSolutionInfoText());

    const auto& requests = m_fileDialog->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].initDir, (root() / "out").string() + "/");
    // The first proposal strips the extension of the last picture, load7.jpg to load7; the second
    // repeats the text file's full name, because a text export has now been made.
    EXPECT_EQ(requests[0].fileName, "load7");
    EXPECT_EQ(requests[1].fileName, "load7.txt");
    EXPECT_TRUE(requests[1].save);
    EXPECT_EQ(common::pathTable().ExportFile, chosen);
    EXPECT_NE(readFile(chosen).find("Fixture Order\r\n"), std::string::npos);
}

// Before anything was exported the dialog proposes the private folder and the
// analysis' name; an analysis never saved has no name to propose.
TEST_F(SolutionTextTest, TheFirstTextExportProposesTheAnalysisName)
{
    buildFixture();
    common::pathTable().ExportFile.clear();
    common::pathTable().PrivateFolder = (root() / "private").string() + "/";
    common::pathTable().LoadFilePath = (root() / "site/Walk.NLF").string();

    EXPECT_FALSE(reports::ExportSolutionInfoText());
    // Forgetting the remembered names puts the second call back in the state before any export, so
    // its empty proposal comes from the cleared load path alone.
    reports::lastExportNames() = reports::LastExportNames{};
    common::pathTable().LoadFilePath.clear();
    EXPECT_FALSE(reports::ExportSolutionInfoText());

    const auto& requests = m_fileDialog->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].initDir, (root() / "private").string() + "/");
    // The name comes from site/Walk.NLF without folder and extension, while the folder is the
    // private one and not the load's own.
    EXPECT_EQ(requests[0].fileName, "Walk");
    EXPECT_EQ(requests[1].fileName, "");
}

TEST_F(SolutionTextTest, PictureTextLiesBesideThePictureInTheChosenForm)
{
    buildFixture();
    exportSettings(1, 1, 1);
    std::filesystem::create_directories(root() / "exp");
    const std::string picture = (root() / "exp/truck1.jpg").string();

    // The picture itself does not exist; its path alone is enough to derive truck1.txt from
    // truck1.jpg, and ExportFile ends up naming the text.
    ASSERT_TRUE(reports::WriteTextBesidePicture(picture));

    const std::string text = (root() / "exp/truck1.txt").string();
    EXPECT_EQ(common::pathTable().ExportFile, text);
    // rfind with position 0 looks at the start of the text only, so a result of 0 means "begins
    // with".
    EXPECT_EQ(readFile(text).rfind("Fixture Order;FX-100;", 0), 0u);
}

TEST_F(SolutionTextTest, DiagramWithTextWritesThePictureAndItsText)
{
    buildFixture();
    exportSettings(1, 1, 0);
    std::filesystem::create_directories(root() / "exp");
    m_fileDialog->answer({0, "", (root() / "exp/truck1.jpg").string(), 8});

    ASSERT_TRUE(reports::ExportPictureWithText(1));
    EXPECT_FALSE(reports::ExportPictureWithText(1));

    EXPECT_TRUE(std::filesystem::exists(root() / "exp/truck1.jpg"));
    EXPECT_EQ(readFile((root() / "exp/truck1.txt").string()).rfind("Fixture Order\r\n", 0), 0u);
    EXPECT_EQ(results::viewerState().OutputState, 0);
    // Two calls, two dialogs: picture and text share one question, and the text name follows from
    // the picture's.
    EXPECT_EQ(m_fileDialog->requests().size(), 2u);
}

TEST_F(SolutionTextTest, SingleAndAsciiGivesEveryLaterDiagramItsTextUntilCleared)
{
    buildFixture();
    exportSettings(1, 1, 0);
    std::filesystem::create_directories(root() / "exp");
    struct Step {
        bool withText;
        const char* picture;
    };
    // The plain step has to run first, because the switch turned on by the second step stays on
    // for later pictures.
    for (const Step& step : {Step{false, "plain.jpg"}, Step{true, "single.jpg"}}) {
        SCOPED_TRACE(step.picture);
        if (step.withText)
            reports::ExportEachDiagramWithText();
        m_fileDialog->answer({0, "", (root() / "exp" / step.picture).string(), 8});

        reports::ExportPicture(2, 8);

        const std::filesystem::path picture = root() / "exp" / step.picture;
        EXPECT_TRUE(std::filesystem::exists(picture));
        EXPECT_EQ(std::filesystem::exists(std::filesystem::path(picture).replace_extension(".txt")), step.withText);
    }
    // The switch is reached through a free function and outlives this test object, so it is turned
    // off by hand.
    reports::ExportWithText() = false;
}

TEST_F(SolutionTextTest, FullOrderWritesAPicturePerContainerAndTheOrderNamingThem)
{
    buildFixture();
    std::filesystem::create_directories(root() / "exp");
    const std::string chosen = (root() / "exp/order.txt").string();
    // An existing file under the chosen name must be replaced as a whole; leftover lines would
    // otherwise mix with the new sections.
    writeFile(chosen, "old contents\r\n");
    m_fileDialog->answer({0, "", chosen});

    ASSERT_TRUE(reports::ExportFullOrderWithText());
    EXPECT_FALSE(reports::ExportFullOrderWithText());

    for (int i = 1; i <= 2; ++i)
        EXPECT_TRUE(std::filesystem::exists(root() / ("exp/order #" + std::to_string(i) + ".jpg"))) << i;
    EXPECT_EQ(platform::ini::getString(chosen, "Container#2", "JPEG", ""), "order #2.jpg");
    EXPECT_EQ(readFile(chosen).find("old contents"), std::string::npos);
    EXPECT_EQ(m_fileDialog->requests()[1].fileName, "order.txt");
}

TEST_F(SolutionTextTest, PreviewPageExportGivesTheWindowBackWhenDone)
{
    buildFixture();
    results::viewerState().OutputState = results::kOutputPrint;
    reports::BuildClassicReport(1, -1);
    const std::string picture = (root() / "page.jpg").string();
    m_fileDialog->answer({0, "", picture, 8});
    QWidget preview;
    // The label is declared after its parent so that it is destroyed first; the other way round
    // the parent would delete an object on the stack.
    QLabel status(&preview);

    reports::ExportPreviewPicture(&preview, &status);

    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_TRUE(preview.isEnabled());
    EXPECT_TRUE(status.isHidden());
    EXPECT_EQ(status.text().toStdString(), "P3659");
    // Qt keeps override cursors on a stack, so a null result proves that each one set during the
    // export was taken off again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
