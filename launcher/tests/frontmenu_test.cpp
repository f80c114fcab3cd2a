// The front menu's Go commands end to end against the fake planner: the
// planner gets the user's template as its last piece, the template holds one
// link outer with the run mode, and the planner's answers end the launcher
// cleanly; the automatic start of /autostart= takes the same road.

#include "launchersite.h"

#include "launcher/frmfront.h"
#include "launcher/frmzqmdi.h"
#include "launcher/launchprogram.h"

#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/registers.h"

#include "platform/files.h"
#include "platform/ini.h"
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
    std::vector<int> modes;
    const GkHandle file = GkNewFile();
    if (GkFileLoad(file, path.c_str()) == 0) {
        const GkHandle load = GkFileGetLoad(file, 0);
        for (GkHandle outer; (outer = GkLoadFindOuterByString(load, "nqMainMenuLink", common::PropKey)) > 0;) {
            uint16_t mode = 0;
            GkGetWord(outer, common::PropStartMode, &mode);
            modes.push_back(mode);
            GkLoadDeleteOuter(outer);
        }
    }
    GkDeleteFile(file);
    return modes;
}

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
        launcher::handshakeWatch().reset();
        launcher::launchTimes() = {};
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
        common::pathTable().ExeFolder = (root() / "bin").string() + "/";
        return true;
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
    EXPECT_TRUE(m_frame->isVisible());
    front().actions.at("mnuMode2")->trigger();
    front().CmdLaunch1->click();
    ASSERT_TRUE(watchUntilDone());

    const std::vector<testsupport::FakeStart> starts = testsupport::readFakeLog(root() / "fake.log");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].arguments, std::vector<std::string>{"200\"u01\"" + user});
    EXPECT_EQ(linkOuters(user), std::vector<int>{1});
    EXPECT_EQ(platform::ini::getString(common::pathTable().UserSettingsPath, "zqFront", "RunMode", ""), "1");
}

TEST_F(FrontMenu, AutostartGoesStraightToThePlannerAndConnectedZeroEndsTheSession)
{
    ASSERT_TRUE(startWith({"/autostart=u01"}, "loaded,sleep:200,connected:0"));

    QApplication::processEvents();
    ASSERT_TRUE(watchUntilDone());

    EXPECT_FALSE(m_frame->isVisible());
    EXPECT_EQ(linkOuters(site() + "system/cargovane1.u01"), std::vector<int>{2});
    EXPECT_FALSE(common::IsUserConnected());
    EXPECT_EQ(platform::ini::getString(site() + "system/nzqu01.ini", "zqFront", "Connected", "<none>"), "<none>");
}

} // namespace
