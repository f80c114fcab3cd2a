/*
 * Exercises the publisher's entry point in two ways: in process, by calling webpub::Main with a
 * command line, and as the staged executable run in a child process. The fixture gives each test a
 * scratch site with the single user U01, reset globals and a scripted message box, and clears the
 * process-wide settings again afterwards. The child-process tests meet the program only through
 * its exit code and files: the request lies in u01wpp.ini in the temp folder, the answer is looked
 * for in that file's "returns" section, and the pages are searched for under the site. Those tests
 * need CV_STAGE_DIR to name the stage folder.
 */
#include "webpub/publishermain.h"

#include "webpub/records.h"

#include "reports/publisherrequest.h"
#include "reports/resultsservices.h"
#include "reports_testkit/fixtureload.h"
#include "results/storedsolution.h"

#include "common/globalsreset.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/programend.h"
#include "common/singleinstance.h"

#include "platform/dict.h"
#include "platform/files.h"
#include "platform/ini.h"

#include "testsupport/examplesite.h"
#include "testsupport/scratchfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

class Publisher : public ::testing::Test {
protected:
    void SetUp() override
    {
        common::resetGlobalsForTests();
        platform::dict::resetForTests();
        m_box = std::make_shared<common::ScriptedMessageBox>();
        common::setMessageBoxBackend(m_box);
    }
    void TearDown() override
    {
        common::setMessageBoxBackend(nullptr);
        // Needed because the last test calls ActivatePrevInstance itself and does not release the
        // instance, which would otherwise reach into the next test.
        common::releaseInstance();
        reports::setResultsServices(nullptr);
        results::viewerHostHooks() = {};
        common::resetGlobalsForTests();
        platform::dict::resetForTests();
    }
    // A request of user u01 for a new shared catalogue "Spring": the fixture's
    // solution of two containers and their pictures.
    void writeRequest() const
    {
        const std::string temp = m_site.tempFolder();
        reports_testkit::FixtureLoad load = reports_testkit::buildFixtureLoad(reports_testkit::FixtureUnits::Metric);
        // ASSERT macros return without a value, so this helper has to stay void; a failure leaves
        // the helper, not the calling test.
        ASSERT_EQ(GkFileSave(load.file, (temp + "wppmvg.nlf").c_str()), 0);
        reports_testkit::freeFixtureLoad(load);
        // One picture per container, numbered from 1 to match numtrks below. The bytes are only a
        // word, so the tests can check that a picture file arrives but not what it shows.
        for (int i = 1; i <= 2; ++i)
            ASSERT_TRUE(platform::files::writeAtomic(temp + "wppmvg" + std::to_string(i) + ".jpg", "picture"));
        // nlf names the temporary file to read, while nlfname gives the name it is published
        // under: wppmvg.nlf turns up as Order7.NLF in the finished catalogue.
        ASSERT_TRUE(platform::ini::writeSection(temp + "u01wpp.ini", "newpage",
                                                {{"version", "1"},
                                                 {"mode", "2"},
                                                 {"name", "Spring"},
                                                 {"nlf", temp + "wppmvg.nlf"},
                                                 {"nlfname", "Order7.NLF"},
                                                 {"pn", "Fixture Order"},
                                                 {"pc", "FX-100"},
                                                 {"picwidth", "748"},
                                                 {"picheight", "1032"},
                                                 {"numtrks", "2"}}));
    }
    // Searches the whole site so that tests need not know the catalogue's folder. Gives the first
    // exact match in no set order, or an empty string when there is none.
    std::string found(const std::string& name) const
    {
        for (const auto& e : fs::recursive_directory_iterator(m_site.site()))
            if (e.path().filename() == name)
                return e.path().string();
        return {};
    }

    // Must stay above m_site, whose initializer takes this folder's path; members are built in
    // declaration order and destroyed in reverse.
    testsupport::ScratchFolder m_scratch{"cv-webpub"};
    testsupport::ExampleSite m_site{m_scratch.path(), {{"U01", "Uma", "private/u01"}}};
    std::shared_ptr<common::ScriptedMessageBox> m_box;
};

TEST_F(Publisher, AnyModeButTheBatchOpensTheInteractiveRoadOnThePrivateCatalogues)
{
    // A command line is the mode number, a double quote and the user's id.
    for (const char* line : {"203\"u01", "200\"u01"}) {
        SCOPED_TRACE(line);

        webpub::PublisherStart start = webpub::Main({line});

        EXPECT_EQ(start.exitCode, -1);
        ASSERT_NE(start.window, nullptr);
        EXPECT_EQ(start.window->objectName().toStdString(), "frmWebPub");
        EXPECT_EQ(common::programTitle(), webpub::kPublisherTitle);
        EXPECT_FALSE(webpub::CurrentCatalogue().open());
        EXPECT_EQ(webpub::CurrentCatalogue().rootFolder, common::pathTable().PrivateWebFolder);
        EXPECT_EQ(webpub::GraphicsExport(3), 0);
        EXPECT_NE(reports::resultsServices(), nullptr);
        // Gives up the instance between the passes, so that the second call of Main starts from
        // the same state as the first.
        common::releaseInstance();
    }
    EXPECT_TRUE(m_box->shown().empty());
}

TEST_F(Publisher, TheDialogModeIsOneOnlyWhenSetToOne)
{
    // Main runs first because it fills in the path table from which the settings path is taken.
    ASSERT_EQ(webpub::Main({"203\"u01"}).exitCode, -1);
    const std::string settings = common::pathTable().UserSettingsPath;
    // Only the first element spells out std::pair, as the list's type is deduced from it. Zero, a
    // number out of range and plain text all fall back to 2. The file is rewritten in each pass
    // without another call of Main, so the mode has to be read afresh each time.
    for (const auto& [value, mode] : {std::pair{"1", 1}, {"2", 2}, {"0", 2}, {"3", 2}, {"text", 2}}) {
        ASSERT_TRUE(platform::ini::writeString(settings, "Main-Viewer", "SolDialog", value));
        EXPECT_EQ(webpub::ReadPublisherSolutionDialogMode(), mode) << value;
    }
    EXPECT_EQ(results::viewerHostHooks().solutionListDialog(), "");
}

TEST_F(Publisher, TheInstalledProgramPublishesARequestAndAnswersNothing)
{
    writeRequest();
    const char* stage = std::getenv("CV_STAGE_DIR");
    // Checked before use, since building a std::string from a null pointer is undefined.
    ASSERT_NE(stage, nullptr);
    QProcess publisher;
    publisher.setProgram(QString::fromStdString(std::string(stage) + "/bin/webpublisher"));
    publisher.setArguments({"204\"u01"});

    publisher.start();
    // Also false when the program could not be started, so a wrong stage folder ends the test
    // here.
    ASSERT_TRUE(publisher.waitForFinished(60000));

    EXPECT_EQ(publisher.exitCode(), 0) << publisher.readAllStandardError().toStdString();
    // Success leaves no "error" key at all; findValue can tell a missing key from an empty value,
    // which getString with a default cannot.
    EXPECT_FALSE(platform::ini::findValue(m_site.tempFolder() + "u01wpp.ini", "returns", "error").has_value());
    const std::string page = found("share1_2.html");
    ASSERT_FALSE(page.empty());
    // The pages share one folder, and the stored solution lies one level above it.
    const fs::path catalogue = fs::path(page).parent_path();
    for (const char* file : {"catalogue.html", "sitemap.xml", "webpages.xml", "share1_1.jpg", "nwpplogo.gif"})
        EXPECT_TRUE(fs::exists(catalogue / file)) << file;
    EXPECT_TRUE(fs::exists(catalogue.parent_path() / "Order7.NLF"));
}

TEST_F(Publisher, TheBatchRoadAnswersEvenWhileTheUsersInteractivePublisherRuns)
{
    // Takes the publisher's instance for this site in the test process, which plays the part of
    // the running interactive publisher.
    common::ActivatePrevInstance("webpublisher", m_site.site());
    const char* stage = std::getenv("CV_STAGE_DIR");
    ASSERT_NE(stage, nullptr);
    QProcess publisher;
    publisher.setProgram(QString::fromStdString(std::string(stage) + "/bin/webpublisher"));
    publisher.setArguments({"204\"u01"}); // no request file: answer 1

    publisher.start();
    QElapsedTimer clock;
    clock.start();
    // Polls instead of blocking in waitForFinished, so that this process keeps handling events
    // while it holds the instance. The loop gives up after 30 seconds.
    while (publisher.state() != QProcess::NotRunning && clock.elapsed() < 30000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }

    EXPECT_EQ(publisher.exitCode(), 1);
    // No request was written, so this file and its answer come from the publisher; the value
    // matches the exit code.
    EXPECT_EQ(platform::ini::getString(m_site.tempFolder() + "u01wpp.ini", "returns", "error", ""), "1");
}

} // namespace
