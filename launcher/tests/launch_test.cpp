// The launcher starts the suite's programs (played by the test support's fake
// program) and follows them through the [zqFront] hand-shake: the argument each
// gets, the keys it finds at its start, and what the frame does on each answer,
// a crash and a program that is not there included.

#include "launchersite.h"

#include "launcher/frmzqmdi.h"
#include "launcher/launchprogram.h"
#include "launcher/session.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/registers.h"
#include "common/zqfront.h"

#include "testsupport/fakeprogram.h"
#include "testsupport/scopedenvironment.h"

#include <QApplication>
#include <QElapsedTimer>

#include <chrono>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Fixture that puts fake programs where the launcher looks for the real ones. The fakes learn the
// settings file and the log from environment variables, act out a scenario and record each start,
// which starts() reads back.
class Launching : public LauncherSite {
protected:
    void SetUp() override
    {
        LauncherSite::SetUp();
        ASSERT_TRUE(start({"/useid=u01"}));
        m_bin = root() / "bin";
        // These are the program names PlanLaunch gives for the states 200, 201, 203 and 601.
        for (const char* name : {"loadplanner", "solutionviewer", "webpublisher", "depthshot32"})
            testsupport::installFakeProgram(m_bin, name);
        // The closing slash is needed because the program name is appended to the folder as plain
        // text.
        common::pathTable().ExeFolder = m_bin.string() + "/";
        m_settings = std::make_unique<testsupport::ScopedEnvironment>("CV_FAKE_SETTINGS",
                                                                      common::pathTable().UserSettingsPath.c_str());
        m_log = std::make_unique<testsupport::ScopedEnvironment>("CV_FAKE_LOG", (root() / "fake.log").c_str());
        launcher::launchTimes() = {5000ms, 200ms};
    }
    void TearDown() override
    {
        // The launch state lives in globals that outlast the fixture, so it is put back here;
        // otherwise an open file or a running watch would leak into the next test. The base is
        // torn down last.
        launcher::fileToOpen().clear();
        launcher::launcherFiles() = {};
        launcher::launcherOpenMode() = 0;
        launcher::handshakeWatch().reset();
        launcher::launchState() = 0;
        launcher::launchTimes() = {};
        LauncherSite::TearDown();
    }
    std::vector<testsupport::FakeStart> starts() const { return testsupport::readFakeLog(root() / "fake.log"); }

    fs::path m_bin;
    std::unique_ptr<testsupport::ScopedEnvironment> m_settings, m_log;
};

TEST_F(Launching, ThePlannersAnswersShowTheFrontMenuOrEndTheLauncher)
{
    struct Case {
        const char* name;
        const char* scenario;
        bool hiddenWhileItRuns; // the hand-shake ended with the program running
        bool frameStays; // shown again; otherwise closed, which ends the launcher
    };
    // A scenario is a list of steps played in order. In the first, the program reports itself
    // loaded, which ends the hand-shake and hides the frame; 300 ms later it sets Connected to 2
    // and the frame returns. Only the answer 0 closes the frame: 2, 7 and a crash bring it back.
    const std::vector<Case> cases = {
        {"back to the front menu", "loaded,sleep:300,connected:2,sleep:300", true, true},
        {"end the launcher", "loaded,sleep:300,connected:0", true, false},
        {"an answer the menu does not know, then gone", "loaded,sleep:300,connected:7", true, true},
        {"a crash after its window came up", "loaded,sleep:300,crash", true, true},
        {"a crash before its window came up", "crash", false, true},
        {"ended at once, telling the launcher to end", "connected:0,exit:0", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedEnvironment scenario("CV_FAKE_SCENARIO_LOADPLANNER", c.scenario);
        m_frame->show();
        launcher::launchState() = launcher::kLaunchPlanner;

        // The start counts as a success even if the program crashes or ends at once; what became
        // of it shows in the watch and the frame.
        ASSERT_TRUE(launcher::LaunchProgram(m_frame.get(), "Load Planner", "", ""));

        // A watch exists only while the program runs on after the hand-shake. If it ended earlier,
        // LaunchProgram has already settled the frame before returning.
        EXPECT_EQ(launcher::handshakeWatch() != nullptr, c.hiddenWhileItRuns);
        if (c.hiddenWhileItRuns) {
            EXPECT_FALSE(m_frame->isVisible());
            // The frame's final state is known only once the watch has seen the program's answer
            // or its end.
            ASSERT_TRUE(watchUntilDone());
        }
        EXPECT_EQ(m_frame->isVisible(), c.frameStays);
        EXPECT_TRUE(m_frame->isEnabled());
        // The finished watch is dropped, so it cannot be taken for one made by the next case.
        launcher::handshakeWatch().reset();
    }
    // The log gathers the starts of all cases in order, so entry 0 belongs to the first. Its
    // zqFront values are what the program found when it started.
    const std::vector<testsupport::FakeStart> all = starts();
    ASSERT_EQ(all.size(), cases.size());
    // Both keys are 1 before the program starts, so its "0" can never be overwritten.
    EXPECT_EQ(all[0].zqFront.at("ProgramLoaded"), "1");
    EXPECT_EQ(all[0].zqFront.at("Connected"), "1");
    EXPECT_EQ(all[0].arguments, std::vector<std::string>{"200\"u01"});
}

TEST_F(Launching, EachStateGetsItsProgramAndArgument)
{
    common::PathTable& p = common::pathTable();
    // The blank at the end of the id is deliberate: it must reach the program's argument
    // untrimmed.
    p.UserId = "u1 ";
    launcher::launcherFiles() = {"/loads/job.NIF", "/loads/list.kpf"};
    struct Case {
        const char* name;
        int16_t state, openMode;
        std::string file, extra;
        const char* program;
        std::string argument;
    };
    // An argument is the state number followed by parts that each begin with a double quote. State
    // 200 with open mode 3 gives 200, then the id, the batch file, /NIF and the extra file. The
    // image editor differs: it gets only /DSH: and the images folder, with no id.
    const std::vector<Case> cases = {
        {"the planner with a batch file", 200, 3, "", "/site/system/cargovane1.u1", "loadplanner",
         "200\"u1 \"/loads/job.NIF\"/NIF\"/site/system/cargovane1.u1"},
        {"the planner with a product list", 200, 5, "", "", "loadplanner", "200\"u1 \"/loads/list.kpf\"/ImportKPF"},
        {"the viewer ignores the product list", 201, 5, "", "", "solutionviewer", "201\"u1 "},
        {"a load file to open", 201, 0, "/loads/one.nlf", "", "solutionviewer", "201\"u1 \"/loads/one.nlf"},
        {"the publisher", 203, 0, "", "", "webpublisher", "203\"u1 "},
        {"the image editor", 601, 0, "", "", "depthshot32", "/DSH:" + p.ImagesFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launcher::launcherOpenMode() = c.openMode;
        launcher::fileToOpen() = c.file;

        const auto plan = launcher::PlanLaunch(c.state, c.extra);

        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(plan->program, p.ExeFolder + c.program);
        EXPECT_EQ(plan->arguments, std::vector<std::string>{c.argument});
    }
    launcher::launcherOpenMode() = 0;
    // The double quote separates the parts, so a file name containing one could not be split
    // correctly. A plan is still made but marked as not passable, whereas state 606 yields no plan
    // at all.
    launcher::fileToOpen() = "/loads/a \"quoted\" name.nlf";
    EXPECT_FALSE(launcher::PlanLaunch(200, "")->passable);
    EXPECT_FALSE(launcher::PlanLaunch(606, "").has_value());
}

TEST_F(Launching, AProgramThatIsNotThereIsToldAndAWizardStateOnlyBeeps)
{
    fs::remove(m_bin / "loadplanner");
    launcher::launchState() = launcher::kLaunchPlanner;

    EXPECT_FALSE(launcher::LaunchProgram(m_frame.get(), "Load Planner", "", ""));

    ASSERT_EQ(messages().size(), 1u);
    // The message shows the full program path, a blank and the argument, so the user sees what was
    // tried.
    EXPECT_EQ(messages()[0].prompt, "Problem Launching (" + (m_bin / "loadplanner").string() +  " 200\"u01)");
    // The frame must be usable again after a failed start, or the user could not go on.
    EXPECT_TRUE(m_frame->isEnabled());

    launcher::launchState() = 606;
    EXPECT_FALSE(launcher::LaunchProgram(m_frame.get(), "Shapes", "", ""));
    // The count stays at 1 from the failed start above: a state without a plan adds no message.
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(Launching, ThePublisherIsWaitedForAndItsConnectionGoesAfter)
{
    // The scenario never reports the program as loaded. The publisher is followed by waiting for
    // its end, not by the hand-shake, which is why no watch is left at the end.
    testsupport::ScopedEnvironment scenario("CV_FAKE_SCENARIO_WEBPUBLISHER", "sleep:400");
    m_frame->show();

    ASSERT_TRUE(launcher::LaunchWebPublisher(m_frame.get(), "Web Publisher", ""));

    // Unlike with the planner, the frame is not hidden, and the user's publisher connection must
    // be gone once the call returns.
    EXPECT_TRUE(m_frame->isVisible());
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_EQ(starts()[0].arguments, std::vector<std::string>{"203\"u01"});
    EXPECT_FALSE(common::IsPublisherUserConnected(common::pathTable().UserId));
    EXPECT_EQ(launcher::handshakeWatch(), nullptr);
}

} // namespace
