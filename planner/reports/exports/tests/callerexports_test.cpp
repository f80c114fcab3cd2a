/*
 * Checks what reports::ExportForCaller answers to a calling program. A test writes an exchange ini
 * file, puts the wanted mode into common::linkState(), runs the export and reads the [returns]
 * section of the same ini file back, together with the text and pictures in the temporary folder.
 * Link state, viewer state, path table and picture writer are shared globals, so they have to be
 * set before the export runs. Pictures come either from the report engine or from a writer
 * function that the test puts in its place.
 */
#include "reports/callerexports.h"

#include "reports/pagesettingsrecord.h"

#include "reports_testkit/reportstest.h"
#include "rootgolden.h"

#include "results/viewerstate.h"

#include "common/pathtable.h"

#include "platform/ini.h"

#include <testsupport/scopedenvironment.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The exchange file lives in the link folder (application data "norq pack/") or
// in the Windows folder; both are folders of the test's own.
class CallerExportsTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // XDG_DATA_HOME gets root()/data, while linkFolder() spells out root()/data/norq pack/ on
        // its own. Change the two together, or the tests write an exchange file where the export
        // does not look.
        m_data.set((root() / "data").c_str());
        m_windows.set((root() / "windows").c_str());
        fs::create_directories(linkFolder());
        fs::create_directories(windowsFolder());
        common::pathTable().TempFolder = tempFolder();
        fs::create_directories(tempFolder());
        buildFixture();
    }
    void TearDown() override
    {
        // One test installs a writer that holds a reference to a local variable, so the writer
        // must not outlive its test. The last test also counts on no writer being set.
        reports::setCallerPictureWriter({});
        ReportsTest::TearDown();
    }

    std::string linkFolder() const { return (root() / "data/norq pack").string() + "/"; }
    std::string windowsFolder() const { return (root() / "windows").string() + "/"; }
    // Capitals in the temporary folder: only the answer's own name is lower-cased.
    std::string tempFolder() const { return (root() / "Temp Files").string() + "/"; }

    // Takes plain \n and writes \r\n, so "[returns]\n" ends up as "[returns]\r\n". Text that
    // already holds \r\n would get a second \r.
    void writeLines(const std::string& path, const std::string& lines) const
    {
        std::string bytes;
        for (char c : lines)
            bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
        writeFile(path, bytes);
    }

    std::string returned(const std::string& file, const std::string& key) const
    {
        return platform::ini::getString(file, "returns", key, "<none>", 512);
    }

    // Both variables belong to the fixture object, which gtest builds anew for each test, so they
    // last through TearDown.
    testsupport::ScopedEnvironment m_data{"XDG_DATA_HOME"};
    testsupport::ScopedEnvironment m_windows{"CARGOVANE_WINDOWS_DIR"};
};

TEST_F(CallerExportsTest, AnswerTextIsNamedAfterTheBatchFileUpToItsFirstDot)
{
    // Only this batch file exists on disk. Gone.nif is never made, which separates the first case
    // from the third: a path to a missing file falls back to test.txt just as an empty path does.
    writeFile((root() / "Run.Week1.nif").string(), "[General]\r\n");
    struct Case {
        const char* name;
        std::string batch;
        std::string expected;
    };
    const Case cases[] = {
        {"existing batch file", (root() / "Run.Week1.nif").string(), tempFolder() + "run.txt"},
        {"no batch file", "", tempFolder() + "test.txt"},
        {"batch file missing", (root() / "Gone.nif").string(), tempFolder() + "test.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        common::pathTable().NifPath = c.batch;

        EXPECT_EQ(reports::CallerAnswerTextPath(), c.expected);
    }
}

TEST_F(CallerExportsTest, CurrentLoadWritesTextAndPictureInTheVersionTheCallerAsks)
{
    // The settings ask for version 1 and the exchange file for version 2, so the line count shows
    // which one won: 33 + 3 * 17 = 84 lines against 33 + 3 * 12 = 69.
    writeSettings("[Export]\nASCIIVersion=1\n");
    const std::string ext = linkFolder() + "nqExt.ini";
    writeLines(ext, "[general]\nActiveConnectionZQ=1\nASCIIVersion=2\n[returns]\njpeg1=kept from before\n");

    reports::ExportForCaller();

    // One value a line: 33 of the order, and 17 for each of the three products in
    // version 2 (12 in version 1).
    const std::string text = readFile(tempFolder() + "test.txt");
    // Line ends are counted, so the last value needs one too.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 33 + 3 * 17);
    EXPECT_TRUE(fs::is_regular_file(tempFolder() + "test.jpg"));
    // The caller's version holds for this export alone. Afterwards the setting reads 1 again, the
    // output state is none and the window is enabled.
    EXPECT_EQ(reports::pageSettings().AsciiVersion, 1);
    EXPECT_EQ(results::viewerState().OutputState, results::kOutputNone);
    EXPECT_TRUE(m_results.windowEnabled);
    reports_testkit::expectRootGolden(ext, root(), "caller-current-load.ini");
}

TEST_F(CallerExportsTest, FullOrderNamesEveryContainersPictureAndReplacesAnOldText)
{
    common::linkState().ReturnType = 1;
    const std::string ext = linkFolder() + "nqExt.ini";
    writeLines(ext, "[general]\nActiveConnectionZQ=1\nreturnType=1\n");
    writeFile(tempFolder() + "test.txt", "old answer");

    reports::ExportForCaller();

    EXPECT_EQ(returned(ext, "trucks"), "2");
    EXPECT_EQ(returned(ext, "jpeg2"), tempFolder() + "test #2.jpg");
    EXPECT_TRUE(fs::is_regular_file(tempFolder() + "test #1.jpg"));
    EXPECT_TRUE(fs::is_regular_file(tempFolder() + "test #2.jpg"));
    // Text appended to the old answer would still contain these words, so this proves that the
    // content was replaced.
    EXPECT_EQ(readFile(tempFolder() + "test.txt").find("old answer"), std::string::npos);
    EXPECT_EQ(readFile(tempFolder() + "test.txt").find("JPEG"), std::string::npos);
    reports_testkit::expectRootGolden(ext, root(), "caller-full-order.ini");
}

TEST_F(CallerExportsTest, PicturesOfTheCurrentContainerListEachPageWithItsContainer)
{
    common::linkState().ReportOutType = 1;
    results::viewerState().CurrentContainer = 2;
    const std::string ext = linkFolder() + "NQEXT.INI";
    // The name is in capitals on purpose: the exchange file is found whatever its case. The later
    // check that no nqExt.ini exists needs a file system that tells case apart.
    writeLines(ext, "[general]\nActiveConnectionZQ=1\nReportOutType=1\n[returns]\njpeg=kept from before\n");
    // A start value that differs from the expected 0, so a writer that was never called cannot
    // pass.
    int16_t askedMode = -9;
    reports::setCallerPictureWriter([&](int16_t all, const std::string& textPath) {
        askedMode = all;
        // Cuts the four characters of ".txt", so test.txt gives test_1.jpg to test_3.jpg. The
        // writer only names the pictures and creates none.
        const std::string base = textPath.substr(0, textPath.size() - 4);
        return std::vector<reports::CallerAnswerPicture>{
            {base + "_1.jpg", 1, 0}, {base + "_2.jpg", 1, 0}, {base + "_3.jpg", 1, -1}};
    });

    reports::ExportForCaller();

    EXPECT_EQ(askedMode, 0);
    EXPECT_FALSE(fs::exists(linkFolder() + "nqExt.ini"));
    EXPECT_TRUE(fs::is_regular_file(tempFolder() + "test.txt"));
    reports_testkit::expectRootGolden(ext, root(), "caller-pictures-current.ini");
}

TEST_F(CallerExportsTest, WithoutExchangeFileInTheLinkFolderTheWindowsFolderAnswers)
{
    common::linkState().ReportOutType = 2;
    common::linkState().ReturnType = 1;
    const std::string ext = windowsFolder() + "nqExt.ini";
    writeLines(ext, "[general]\nActiveConnectionZQ=1\n");
    reports::setCallerPictureWriter([](int16_t, const std::string&) {
        return std::vector<reports::CallerAnswerPicture>{{"/a_1.jpg", 1, -1}, {"/a_2.jpg", 2, -1}};
    });

    reports::ExportForCaller();

    EXPECT_EQ(returned(ext, "TotalPics"), "2");
    EXPECT_EQ(returned(ext, "trucks"), "2");
    EXPECT_EQ(returned(ext, "CurrentLoad"), "<none>");
    EXPECT_EQ(returned(ext, "TruckKey2"), "2");
    // The default here is an empty string, so "0" must really stand in the file, though the test
    // wrote no returnType.
    EXPECT_EQ(platform::ini::getString(ext, "general", "returnType", ""), "0");
    // The answer goes to the file that asked, and nothing may be created in the link folder on the
    // way.
    EXPECT_TRUE(fs::is_empty(linkFolder()));
}

TEST_F(CallerExportsTest, ReportPagesOfEveryContainerAreAnsweredAsTheReportEngineWroteThem)
{
    common::linkState().ReportOutType = 1;
    common::linkState().ReturnType = 1;
    const std::string ext = linkFolder() + "nqExt.ini";
    writeLines(ext, "[general]\nActiveConnectionZQ=1\n");

    reports::ExportForCaller();

    const long total = platform::ini::getInt(ext, "returns", "TotalPics", 0);
    // The keys below are built from total, and fewer than two pages could not cover both
    // containers, so the test stops here.
    ASSERT_GE(total, 2);
    EXPECT_EQ(returned(ext, "trucks"), "2");
    EXPECT_EQ(returned(ext, "TruckKey1"), "1");
    EXPECT_EQ(returned(ext, "TruckKey" + std::to_string(total)), "2");
    EXPECT_EQ(returned(ext, "LastTruck" + std::to_string(total)), "-1");
    // Page numbers run on across the containers instead of starting again at 1 for the second.
    for (long n = 1; n <= total; ++n)
        EXPECT_EQ(returned(ext, "jpeg" + std::to_string(n)), tempFolder() + "test_" + std::to_string(n) + ".jpg");
    EXPECT_TRUE(fs::is_regular_file(tempFolder() + "test_" + std::to_string(total) + ".jpg"));
}

} // namespace
