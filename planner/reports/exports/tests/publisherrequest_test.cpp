/*
 * Tests the hand-over of a load to the web publisher, a separate program. WritePublisherRequest
 * leaves the solution, one picture per container and an ini file with the request; RunWebPublisher
 * then starts the program and reads its answer from the returns section of that ini file. The
 * fixture fills the shared publish job and installs a stub program that is steered through
 * environment variables. Most tests write the request first and run the publisher after it, while
 * the two command tests start from the choice of a catalogue.
 */
#include "reports/publisherrequest.h"

#include "reports/cataloguechooser.h"
#include "reports/outputrecords.h"
#include "reports/pictureexport.h"

#include "reports_testkit/reportstest.h"
#include "rootgolden.h"

#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/registers.h"

#include "platform/ini.h"

#include <testsupport/scopedenvironment.h>

#include <QPushButton>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The hand-over in the test's own temporary folder; the publisher is the stub
// program, installed as "webpublisher" in a programs folder of the test's own.
class PublisherRequestTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        auto& paths = common::pathTable();
        paths.UserId = "abc";
        paths.UserName = "Ann";
        paths.TempFolder = (root() / "Temp").string() + "/";
        paths.PrivateWebFolder = (root() / "WebPages/abc").string() + "/";
        paths.ExeFolder = (root() / "programs").string() + "/";
        paths.LoadFilePath = (root() / "loads/Order7.nlf").string();
        fs::create_directories(paths.TempFolder);
        fs::create_directories(paths.ExeFolder);
        // A link and not a copy, so a test can take the publisher away by removing the link. The
        // programs folder has to exist before it is made.
        fs::create_symlink(CV_STUB_PUBLISHER, paths.ExeFolder + "webpublisher");
        m_arguments.set((root() / "arguments.txt").c_str());
        m_request.set(reports::PublisherRequestPath().c_str());
        buildFixture();
        // The job is shared by the whole process and tests change its mode and path, so these
        // fields are set again for every test.
        auto& job = reports::publishJob();
        job.JobMode = 1;
        job.JobVersion = 2;
        job.CatalogueName = "Week1";
    }

    std::string temp(const std::string& name) const { return common::pathTable().TempFolder + name; }
    std::string request(const std::string& key) const
    {
        return platform::ini::getString(reports::PublisherRequestPath(), "newpage", key, "<none>", 512);
    }
    static GkHandle input()
    {
        return GkLoadFindOuterByString(common::currentLoad(), "nqInput", common::PropKey);
    }
    // A third container, a copy of the second.
    void addThirdContainer()
    {
        const GkHandle second = GkLoadFindOuterByString(common::currentLoad(), "nqCargoVane2", common::PropKey);
        const GkHandle third = GkOuterClone(second);
        // The clone starts with the key of the second container, so it needs its own key before it
        // can be looked up. The viewer name and the count must follow, or the export would not
        // reach the third container.
        GkSetString(third, common::PropKey, "nqCargoVane3");
        results::setViewerName(common::ContainerDiagramId(3), "nqCargoVane3");
        results::viewerState().ContainerCount = 3;
    }
    // A folder where the publisher's picture must go: no picture can be saved.
    void blockPictures()
    {
        // Creates a directory under the picture's file name. The entry inside keeps it from being
        // empty, so a simple delete cannot clear it out of the way.
        fs::create_directories(temp("wppmvg.jpg/in the way"));
    }

    // What the stub publisher is told through its environment.
    testsupport::ScopedEnvironment m_arguments{"STUB_WPP_ARGS"};
    testsupport::ScopedEnvironment m_request{"STUB_WPP_REQUEST"};
    testsupport::ScopedEnvironment m_error{"STUB_WPP_ERROR"};
    testsupport::ScopedEnvironment m_holder{"STUB_WPP_HOLDER"};
};

TEST_F(PublisherRequestTest, OrderOfThreeContainersLeavesSolutionPicturesAndRequest)
{
    addThirdContainer();
    // Both values differ from the first container and the usual selection, so it shows if the
    // export fails to put them back.
    results::viewerState().CurrentContainer = 2;
    results::viewerState().iPRNSEL = 4;

    ASSERT_TRUE(reports::WritePublisherRequest(reports::publishJob()));

    for (const char* name : {"wppmvg.nlf", "wppmvg1.jpg", "wppmvg2.jpg", "wppmvg3.jpg"})
        EXPECT_TRUE(fs::is_regular_file(temp(name))) << name;
    // The numbered pictures must be the only ones left; nothing may remain under the name without
    // a number.
    EXPECT_FALSE(fs::exists(temp("wppmvg.jpg")));
    EXPECT_EQ(results::viewerState().CurrentContainer, 2);
    EXPECT_EQ(results::viewerState().iPRNSEL, 4);
    // The job's page mode and the export context serve only while the pictures are made, so both
    // must be gone afterwards.
    EXPECT_EQ(reports::publishJob().PageMode, 0);
    EXPECT_EQ(GkLoadFindContextByString(common::currentLoad(), "nqContextExportWPP", common::PropKey), 0);
    // The solution is updated once for the whole order and not once for each of the three
    // pictures.
    EXPECT_EQ(m_results.nlfUpdates, 1);
    reports_testkit::expectRootGolden(reports::PublisherRequestPath(), root(), "publisher-request.ini");
}

TEST_F(PublisherRequestTest, OnlyAGlobalCatalogueNamesItsPath)
{
    struct Case {
        uint8_t mode;
        std::string expected;
    };
    // The job has the same path in all three rounds, so its absence for modes 1 and 2 comes from
    // the mode alone.
    const Case cases[] = {{1, "<none>"}, {2, "<none>"}, {3, "/web/global/Plans/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        reports::publishJob().JobMode = c.mode;
        reports::publishJob().CataloguePath = "/web/global/Plans/";

        ASSERT_TRUE(reports::WritePublisherRequest(reports::publishJob()));

        EXPECT_EQ(request("path"), c.expected);
        EXPECT_EQ(request("mode"), std::to_string(c.mode));
    }
}

TEST_F(PublisherRequestTest, MissingCodeOfACodeCatalogueIsAskedForFirst)
{
    writeSettings("[WPPSettings]\ndesc-column=2\n");
    // Two blanks count as a missing code, just as an empty string would.
    GkSetString(input(), common::PropProductCode, "  ");
    // The answers are used in turn: No for the first request, Yes for the second. The box must be
    // in place before either request is written.
    m_box = std::make_shared<common::ScriptedMessageBox>(std::vector<int>{common::IDNO, common::IDYES});
    common::setMessageBoxBackend(m_box);
    m_results.nameAnswers = {"C-9\nX"};

    ASSERT_TRUE(reports::WritePublisherRequest(reports::publishJob()));
    EXPECT_EQ(request("pc"), "");
    // After No, the code stays empty and the dialog for entering it is not opened, but the request
    // is still written.
    EXPECT_TRUE(m_results.askedColumns.empty());
    EXPECT_EQ(m_box->shown().front().prompt, "P1897\nP1891");

    ASSERT_TRUE(reports::WritePublisherRequest(reports::publishJob()));
    // The line break in the entered code becomes a blank, since an ini value has to fit on one
    // line. The column asked for is the 2 from desc-column.
    EXPECT_EQ(request("pc"), "C-9 X");
    EXPECT_EQ(m_results.askedColumns, std::vector<int16_t>{2});
}

TEST_F(PublisherRequestTest, UnsavedInputDataGivesNoFileName)
{
    EXPECT_TRUE(reports::WritePublisherRequest(reports::publishJob()));
    // Only the file name is passed on, without the folder of LoadFilePath.
    EXPECT_EQ(request("nlfname"), "Order7.nlf");

    common::pathTable().LoadFilePath.clear();

    EXPECT_TRUE(reports::WritePublisherRequest(reports::publishJob()));
    EXPECT_EQ(request("nlfname"), "");
}

TEST_F(PublisherRequestTest, PictureExportAfterAHandOverGoesToTheUsersFile)
{
    // The hand-over comes first because it sends pictures to a file of its own. The ordinary
    // export after it must use ExportFile again.
    ASSERT_TRUE(reports::WritePublisherRequest(reports::publishJob()));
    const std::string mine = (root() / "mine.jpg").string();
    common::pathTable().ExportFile = mine;
    results::viewerState().OutputState = results::kOutputReportWithText;

    reports::graphicsExport(8);

    EXPECT_TRUE(fs::is_regular_file(mine));
    EXPECT_FALSE(fs::exists(temp("wppmvg.jpg")));
}

TEST_F(PublisherRequestTest, FailedPictureStopsThisHandOverOnly)
{
    blockPictures();

    EXPECT_FALSE(reports::WritePublisherRequest(reports::publishJob()));

    // No request may be left behind when a picture fails, since the publisher would otherwise be
    // pointed at pictures that are not there.
    EXPECT_FALSE(fs::exists(reports::PublisherRequestPath()));
    ASSERT_FALSE(m_box->shown().empty());
    EXPECT_EQ(m_box->shown().back().title, "LeadTools Export Error");
    EXPECT_EQ(reports::publishJob().PageMode, 0);

    // remove_all is needed because the blocking directory is not empty.
    fs::remove_all(temp("wppmvg.jpg"));

    EXPECT_TRUE(reports::WritePublisherRequest(reports::publishJob()));
    // The fixture has two containers, and a full request after the failure shows that the error
    // does not stick.
    EXPECT_EQ(request("numtrks"), "2");
}

TEST_F(PublisherRequestTest, BatchPublisherGetsOneArgumentAndAnswersWithoutError)
{
    ASSERT_TRUE(reports::WritePublisherRequest(reports::publishJob()));
    // Counted before the run, so that only messages from the publisher's run matter to the
    // comparison below.
    const std::size_t messages = m_box->shown().size();

    reports::RunWebPublisher(1);

    // The stub writes down what it received: one argument in which a quote mark parts the number
    // 204 from the user id.
    EXPECT_EQ(readFile((root() / "arguments.txt").string()), "204\"abc\n");
    EXPECT_EQ(platform::ini::getString(reports::PublisherRequestPath(), "returns", "error", ""), "0");
    EXPECT_EQ(m_box->shown().size(), messages);
    // The windows are hidden with -1 before the publisher starts and brought back with 0 once it
    // has ended.
    EXPECT_EQ(m_results.hiddenCalls, (std::vector<int16_t>{-1, 0}));
}

TEST_F(PublisherRequestTest, EachPublisherErrorIsToldWithItsPhrases)
{
    ASSERT_TRUE(reports::WritePublisherRequest(reports::publishJob()));
    struct Case {
        int error;
        const char* holder;
        std::string expected;
    };
    // Error 4 names the catalogue and its holder, with phrase P4674 in place of a holder who is
    // not given. Error 5 has a phrase of its own without the usual P4675. Errors 6 to 8 have no
    // phrase of their own and end after P4675 and its blank, even when a holder is given.
    const Case cases[] = {
        {1, nullptr, "P4675 P4676"},
        {2, nullptr, "P4675 P4677"},
        {3, nullptr, "P4675 P4678"},
        {4, "Dan", "P4675 \nP4679; Week1\nP4680 Dan"},
        {4, nullptr, "P4675 \nP4679; Week1\nP4680 P4674"},
        {5, nullptr, "P4681"},
        {6, nullptr, "P4675 "},
        {7, "Dan", "P4675 "},
        {8, nullptr, "P4675 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        m_error.set(std::to_string(c.error).c_str());
        m_holder.set(c.holder);
        // The old answer is deleted, so that the result of the previous round cannot be taken for
        // this one's.
        platform::ini::deleteSection(reports::PublisherRequestPath(), "returns");

        reports::RunWebPublisher(1);

        ASSERT_FALSE(m_box->shown().empty());
        EXPECT_EQ(m_box->shown().back().prompt, c.expected);
        EXPECT_EQ(m_box->shown().back().icon, common::MB_ICONCRITICAL);
    }
}

TEST_F(PublisherRequestTest, PublisherThatCannotStartIsToldAndTheWindowsComeBack)
{
    // Removes the link the fixture made, so the request can be written but the program cannot be
    // started.
    fs::remove(common::pathTable().ExeFolder + "webpublisher");
    ASSERT_TRUE(reports::WritePublisherRequest(reports::publishJob()));

    reports::RunWebPublisher(1);

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown().back().prompt, "P785 P4673");
    // The hiding call is missing here because the program did not start, but the call that shows
    // the windows must come all the same.
    EXPECT_EQ(m_results.hiddenCalls, std::vector<int16_t>{0});
}

TEST_F(PublisherRequestTest, NewCatalogueCommandPublishesAndReleasesTheUser)
{
    const std::string folder = common::pathTable().PrivateWebFolder;
    // The folder must exist before the command runs, because the new catalogue is created inside
    // it.
    fs::create_directories(folder);
    // The extension is dropped from the chosen name, so Spring.txt gives the catalogue Spring and
    // a folder of that name.
    m_fileDialog->answer({0, "", folder + "Spring.txt", 1});

    reports::NewCatalogueCommand(1, nullptr);

    EXPECT_TRUE(fs::is_directory(folder + "Spring/catalogue"));
    // A new catalogue starts at version 1; the fixture's job held 2, so the command must have set
    // it.
    EXPECT_EQ(request("version"), "1");
    EXPECT_EQ(request("name"), "Spring");
    EXPECT_EQ(readFile((root() / "arguments.txt").string()), "204\"abc\n");
    // The command registers the user as connected while it works and must release the name at its
    // end, or the user would stay blocked.
    EXPECT_FALSE(common::IsPublisherUserConnected("abc"));
}

TEST_F(PublisherRequestTest, CancelledChooserHandsNothingOver)
{
    // The runner takes the place of showing the dialog and presses its close button. The cast
    // holds only as long as this command opens frmOpenPage.
    common::setModalRunner([](QDialog& dialog) { static_cast<reports::frmOpenPage&>(dialog).closeButton()->click(); });

    reports::AddToCatalogueCommand(2, nullptr);

    // Reset before the checks, since the runner is shared and would otherwise act on the dialogs
    // of later tests.
    common::setModalRunner(nullptr);
    // The fixture had set Week1, so an empty name shows that the cancelled choice cleared the job.
    EXPECT_EQ(reports::publishJob().CatalogueName, "");
    EXPECT_FALSE(fs::exists(reports::PublisherRequestPath()));
    EXPECT_FALSE(fs::exists(root() / "arguments.txt"));
    EXPECT_FALSE(common::IsPublisherUserConnected("abc"));
}

} // namespace
