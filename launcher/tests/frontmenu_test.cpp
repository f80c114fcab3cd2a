// The front menu's Go commands end to end against the fake planner: the
// planner gets the user's template as its last piece, the template holds one
// link outer with the run mode, and the planner's answers end the launcher
// cleanly; the automatic start of /autostart= takes the same road.

#include "launchersite.h"

#include "launcher/frmfront.h"
#include "launcher/frmzqmdi.h"
#include "launcher/gocommands.h"
#include "launcher/launchercommandline.h"
#include "launcher/launchprogram.h"
#include "launcher/session.h"

#include "common/folders.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/registers.h"
#include "common/screenmode.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/process.h"
#include "platform/screenshot.h"

#include "testsupport/fakeprogram.h"
#include "testsupport/scopedenvironment.h"
#include "testsupport/screenshot.h"

#include <scenecore/gk.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <chrono>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The start modes of the template's link outers, in load order.
std::vector<int> linkOuters(const std::string& path)
{
    // Stays empty when the file cannot be loaded, so a missing template fails a comparison with an
    // expected mode.
    std::vector<int> modes;
    const GkHandle file = GkNewFile();
    if (GkFileLoad(file, path.c_str()) == 0) {
        const GkHandle load = GkFileGetLoad(file, 0);
        // The search gives the first matching outer, so each one is deleted after its mode is read
        // and the next search finds the one behind it. This changes the loaded copy alone; nothing
        // is saved back to the file.
        for (GkHandle outer; (outer = GkLoadFindOuterByString(load, "nqMainMenuLink", common::PropKey)) > 0;) {
            // Set to 0 beforehand, so an outer without the property counts as mode 0 instead of
            // taking the value of the one before.
            uint16_t mode = 0;
            GkGetWord(outer, common::PropStartMode, &mode);
            modes.push_back(mode);
            GkLoadDeleteOuter(outer);
        }
    }
    GkDeleteFile(file);
    return modes;
}

// Runs a real launcher frame against a fake planner. The scenario text tells the fake what to do
// step by step, the fake log records how it was started, and the hand-shake goes through the
// user's own settings file.
class FrontMenu : public LauncherSite {
protected:
    void SetUp() override
    {
        LauncherSite::SetUp();
        testsupport::installFakeProgram(root() / "bin", "loadplanner");
        m_log = std::make_unique<testsupport::ScopedEnvironment>("CV_FAKE_LOG", (root() / "fake.log").c_str());
        launcher::launchTimes() = {5000ms, 200ms};
    }
    void TearDown() override
    {
        // The watch and the settings below are process-wide, so whatever a test replaced would
        // reach the next one. They go back before the base class takes the site away.
        launcher::handshakeWatch().reset();
        launcher::launchTimes() = {};
        launcher::launcherFiles() = {};
        launcher::launcherOpenMode() = 0;
        launcher::frontColourCount() = common::GetNumColors;
        launcher::frontOpenAddress() = platform::openDocument;
        launcher::fileToOpen().clear();
        LauncherSite::TearDown();
    }
    // Starts the launcher with its programs in the scratch bin folder.
    bool startWith(const std::vector<std::string>& args, const char* plannerScenario)
    {
        // The settings file's name is known before the start: the id is on the command line.
        m_settings = std::make_unique<testsupport::ScopedEnvironment>("CV_FAKE_SETTINGS",
                                                                      (site() + "system/nzqu01.ini").c_str());
        m_scenario = std::make_unique<testsupport::ScopedEnvironment>("CV_FAKE_SCENARIO_LOADPLANNER", plannerScenario);
        if (!start(args))
            return false;
        // Set after the start has filled the path table. It is still in time for an automatic
        // start, which waits for the event loop and runs at the test's first processEvents().
        common::pathTable().ExeFolder = (root() / "bin").string() + "/";
        return true;
    }
    std::string batchFile(const std::string& field1, const std::string& field2) const
    {
        // The same file name every time, so a later call replaces the earlier job.
        const std::string path = (root() / "job.nif").string();
        writeFileText(path, "[General]\r\nField #1=" + field1 + "\r\nField #2=" + field2 + "\r\n");
        return path;
    }
    launcher::frmFront& front() { return *static_cast<launcher::frmFront*>(m_frame->centralWidget()); }

    std::unique_ptr<testsupport::ScopedEnvironment> m_log, m_settings, m_scenario;
};

TEST_F(FrontMenu, GoStartsThePlannerOnTheTemplateAndItsEndEndsTheLauncher)
{
    ASSERT_TRUE(startWith({"/useid=u01"}, "loaded,sleep:200,connected:2"));
    const std::string user = site() + "system/cargovane1.u01";
    EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(*m_frame));
    platform::ui::saveScreenshot(*m_frame, "frmFront");

    front().CmdLaunch1->click();
    ASSERT_TRUE(watchUntilDone());
    // The planner's answer 2 keeps the menu on the screen for another go; the next test shows that
    // 0 ends the session.
    EXPECT_TRUE(m_frame->isVisible());
    front().actions.at("mnuMode2")->trigger();
    front().CmdLaunch1->click();
    ASSERT_TRUE(watchUntilDone());

    const std::vector<testsupport::FakeStart> starts = testsupport::readFakeLog(root() / "fake.log");
    ASSERT_EQ(starts.size(), 2u);
    // The planner gets one single argument: 200, the id in quotes and then the path, with nothing
    // between the closing quote and the path.
    EXPECT_EQ(starts[0].arguments, std::vector<std::string>{"200\"u01\"" + user});
    // Two starts leave one outer, so the second start replaced the link of the first. Its mode 1
    // is what the entry mnuMode2 stands for, the same number that is stored as RunMode.
    EXPECT_EQ(linkOuters(user), std::vector<int>{1});
    EXPECT_EQ(platform::ini::getString(common::pathTable().UserSettingsPath, "zqFront", "RunMode", ""), "1");
}

TEST_F(FrontMenu, AutostartGoesStraightToThePlannerAndConnectedZeroEndsTheSession)
{
    ASSERT_TRUE(startWith({"/autostart=u01"}, "loaded,sleep:200,connected:0"));

    // Lets the queued automatic start run. Until then no planner has been started that
    // watchUntilDone() could follow.
    QApplication::processEvents();
    ASSERT_TRUE(watchUntilDone());

    EXPECT_FALSE(m_frame->isVisible());
    // An automatic start has a run mode of its own, 2, where the wizard entry in the test above
    // gives 1.
    EXPECT_EQ(linkOuters(site() + "system/cargovane1.u01"), std::vector<int>{2});
    EXPECT_FALSE(common::IsUserConnected());
    EXPECT_EQ(platform::ini::getString(site() + "system/nzqu01.ini", "zqFront", "Connected", "<none>"), "<none>");
}

TEST_F(FrontMenu, AScreenOf256ColoursOrFewerIsWarnedOfWhenTheMenuLoads)
{
    ASSERT_TRUE(startWith({"/useid=u01"}, ""));
    EXPECT_TRUE(messages().empty());
    // The limit itself counts as too few: 256 and 16 bring one message each, 65536 none.
    for (float colours : {256.0f, 16.0f, 65536.0f}) {
        SCOPED_TRACE(colours);
        const std::size_t shown = messages().size();
        // The number is captured by value because the hook is process-wide and outlives this round
        // of the loop.
        launcher::frontColourCount() = [colours](const QWidget*) { return colours; };
        // The check is made while a menu is being built, so a menu without a frame is enough to
        // bring the message.
        launcher::frmFront menu(nullptr);
        ASSERT_EQ(messages().size(), shown + (colours <= 256.0f ? 1 : 0));
        if (colours <= 256.0f) {
            // The count is a float; the cast makes the text read 256 and not 256.000000.
            EXPECT_EQ(messages().back().prompt.rfind(common::GetPhrase(1584) + " " +
                                                         std::to_string(static_cast<int>(colours)) + " " +
                                                         common::GetPhrase(935) + "\n\n",
                                                     0),
                      0u);
            EXPECT_EQ(messages().back().icon, common::MB_ICONINFORMATION);
        }
    }
}

TEST_F(FrontMenu, TheInternetEntriesOpenTheInstallationsAddressesAndStayOffWithoutOne)
{
    ASSERT_TRUE(startWith({"/useid=u01"}, ""));
    std::vector<std::string> opened;
    // Notes the address instead of opening it. Returning true tells the menu that the opening went
    // well.
    launcher::frontOpenAddress() = [&opened](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    EXPECT_FALSE(front().actions.at("mnuInternet0")->isEnabled());
    EXPECT_FALSE(front().actions.at("mnuInternet1")->isEnabled());

    platform::ini::writeString(common::appFolder() + "zqsetup.ini", "Internet", "UpdatesPage",
                               "https://loads.example/updates");
    // The first menu was built before the key existed, so a second one is built to read it. Only
    // UpdatesPage is set, hence the other entry stays off.
    launcher::frmFront menu(nullptr);
    EXPECT_FALSE(menu.actions.at("mnuInternet0")->isEnabled());
    ASSERT_TRUE(menu.actions.at("mnuInternet1")->isEnabled());
    menu.actions.at("mnuInternet1")->trigger();
    EXPECT_EQ(opened, std::vector<std::string>{"https://loads.example/updates"});
}

TEST_F(FrontMenu, TheToolBarsWizardKeyChoosesTheRunModeAndStartsNothing)
{
    ASSERT_TRUE(startWith({"/useid=u01"}, ""));
    front().toolButtonClick("wizard");
    // A key the menu does not know must pass without a message and without changing the mode set
    // by the line before.
    front().toolButtonClick("unknown");

    EXPECT_TRUE(front().actions.at("mnuMode2")->isChecked());
    EXPECT_EQ(platform::ini::getString(common::pathTable().UserSettingsPath, "zqFront", "RunMode", ""), "1");
    // The wizard key chooses the mode and leaves the launching to the Go button, so the fake has
    // written nothing.
    EXPECT_TRUE(testsupport::readFakeLog(root() / "fake.log").empty());
    EXPECT_TRUE(messages().empty());
}

TEST_F(FrontMenu, ABatchFileOnTheCommandLineStartsThePlannerOnItsFile)
{
    const std::string job = batchFile("0", loadFile("input.nlf", 200));
    ASSERT_TRUE(startWith({"/nif", "u01\"" + job}, "loaded,sleep:200,connected:2"));

    QApplication::processEvents();
    ASSERT_TRUE(watchUntilDone());

    const std::vector<testsupport::FakeStart> starts = testsupport::readFakeLog(root() / "fake.log");
    ASSERT_EQ(starts.size(), 1u);
    // The planner is handed the batch file itself, closed by a quote and /NIF, not the load file
    // named in the job's second field.
    EXPECT_EQ(starts[0].arguments, std::vector<std::string>{"200\"u01\"" + job + "\"/NIF"});
    EXPECT_TRUE(m_frame->isVisible());
    // The open mode is back at 0 once the job is handed over, so a later start from the menu does
    // not take the batch road again.
    EXPECT_EQ(launcher::launcherOpenMode(), 0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(FrontMenu, TheBatchHandOverStartsThePlannerOrTellsWhyNotAndExits)
{
    ASSERT_TRUE(startWith({"/useid=u01"}, "loaded,sleep:300,connected:2"));
    m_frame->show();
    QApplication::processEvents(); // the menu's own automatic start, with no open mode
    const std::string input = loadFile("input.nlf", 200), solution = loadFile("stored.nlf", 201);
    const std::string missing = (root() / "gone.nlf").string();
    struct Case {
        const char* name;
        std::string field1, field2;
        bool started;
        std::string message; // empty: none
        bool exits;
    };
    // The leading blank in " 21" does not keep it from counting as 21. With a file named, a type
    // 200 file starts the planner, while a type 201 file or a missing one gives a message and
    // exits.
    const std::vector<Case> cases = {
        {"nothing asked", "5", "", false, "", false},
        {"the planner asked for", " 21", "", true, "", false},
        {"a planner file", "0", input, true, "", false},
        {"a stored solution", "21", solution, false, "(" + solution + ")\nIs an invalid CargoVane Load File !", true},
        {"a file gone", "21", missing, false,
         "Data Import file (" + missing + ")  does not exist.\n Program will abort", true},
    };
    std::size_t started = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are set anew for each case, because a hand-over uses them up.
        launcher::launcherFiles().nif = batchFile(c.field1, c.field2);
        launcher::launcherOpenMode() = launcher::kOpenNifUserFile;
        const std::size_t shown = messages().size();
        // Counts calls of the exit callback, which here does not end anything. It alone tells
        // "nothing asked" from a failure, as the function returns false for both.
        int exits = 0;

        EXPECT_EQ(launcher::StartFromBatchFile(m_frame.get(), [&exits] { ++exits; }), c.started);

        if (c.started) {
            // The launch is seen through to its end before the next case, which would otherwise
            // meet a planner still running.
            ASSERT_TRUE(finishLaunch());
            ++started;
        }
        // The log grows over the cases, so the number of starts is a running total.
        EXPECT_EQ(testsupport::readFakeLog(root() / "fake.log").size(), started);
        ASSERT_EQ(messages().size(), shown + (c.message.empty() ? 0 : 1));
        if (!c.message.empty()) {
            EXPECT_EQ(messages().back().prompt, c.message);
        }
        EXPECT_EQ(exits, c.exits ? 1 : 0);
        // Holds for each outcome: a name left behind here would slip into the next launch.
        EXPECT_EQ(launcher::fileToOpen(), "");
        EXPECT_TRUE(m_frame->isVisible());
    }
}

} // namespace
