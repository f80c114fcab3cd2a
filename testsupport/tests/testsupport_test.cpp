// The shared test helpers put back what they change: variables as they were,
// unset included, and no folder left behind, read-only parts included.

#include "testsupport/fakeprogram.h"
#include "testsupport/localmailserver.h"
#include "testsupport/scopedenvironment.h"
#include "testsupport/scratchfolder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace fs = std::filesystem;
using testsupport::ScopedEnvironment;
using testsupport::ScratchFolder;

namespace {

constexpr const char* kVariable = "CV_TESTSUPPORT_PROBE";

// Tells an unset variable (nullopt) from one set to an empty text.
std::optional<std::string> variable()
{
    const char* value = std::getenv(kVariable);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(ScopedEnvironment, PutsTheVariableBackAsItWas)
{
    // A null before or during stands for an unset variable.
    struct Row {
        const char* name;
        const char* before;
        const char* during;
    };
    const Row rows[] = {
        {"unset, then set", nullptr, "new"},
        {"set, then unset", "old", nullptr},
        {"set, then changed", "old", "new"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.before ? ::setenv(kVariable, row.before, 1) : ::unsetenv(kVariable);

        {
            // The inner block ends the object's life, so the check after it sees what the
            // destructor put back.
            ScopedEnvironment scoped(kVariable, row.during);
            EXPECT_EQ(variable(), row.during ? std::optional<std::string>(row.during) : std::nullopt);
        }

        EXPECT_EQ(variable(), row.before ? std::optional<std::string>(row.before) : std::nullopt);
    }
    ::unsetenv(kVariable);
}

TEST(ScratchFolder, IsPrivateAndGoesWithEverythingInIt)
{
    // Copied out of the block, because the path is needed after the folder object has gone.
    fs::path kept;
    {
        ScratchFolder folder("cv-testsupport");
        kept = folder.path();
        fs::create_directories(folder / "locked/inner");
        folder.write("locked/inner/file", "bytes");
        // Without the write right on "locked" an ordinary user cannot remove "inner" from it, so
        // the destructor has to give the right back first.
        fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);

        // Equality, not just a test for the owner's bits: group and others must have no rights at
        // all.
        EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_EQ(folder.read("locked/inner/file"), "bytes");
    }

    EXPECT_FALSE(fs::exists(kept));
}

TEST(Headless, TestProgramsGetTheOffscreenPlatformUnlessOneIsChosen)
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");

    // Only its presence is checked, since a platform chosen by the caller is kept and need not be
    // "offscreen".
    ASSERT_NE(platform, nullptr);
}

// CV_NEED_MAIL_SERVER asks its argument for running() and nothing else, so this small type can
// take the server's place.
struct DownServer {
    bool running() const { return false; }
};

// A function of its own, because FAIL and GTEST_SKIP return from where they stand, and the
// statement in EXPECT_FATAL_FAILURE cannot use local variables of the test.
void needDownServer()
{
    CV_NEED_MAIL_SERVER(DownServer{});
}

TEST(LocalMailServer, AMissingServerFailsUnderCiAndSkipsElsewhere)
{
    {
        ScopedEnvironment ci("CI", "true");
        EXPECT_FATAL_FAILURE(needDownServer(), "tools/setup installs it");
    }
    ScopedEnvironment ci("CI", nullptr);
    // The macro itself is not run here: its GTEST_SKIP would mark this very test as skipped.
    EXPECT_FALSE(testsupport::LocalMailServer::required());
}

} // namespace

namespace {

// Runs the installed fake with one argument and its environment, as a program of
// the suite would start it (no shell); its exit status, or 128 + the signal.
int runFake(const fs::path& program, const std::string& argument)
{
    // posix_spawn wants pointers to non-const char; both strings belong to the caller and outlive
    // the call.
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    pid_t child = 0;
    // Passing environ hands the child the variables that the test has set through
    // ScopedEnvironment.
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by SIGKILL, signal 9, gives 128 + 9 = 137, which no exit status used in the
    // test below equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

TEST(FakeProgram, LogsItsStartAndFollowsTheScenarioOfItsName)
{
    // Declared first and so destroyed last, after the variables that point into it have been put
    // back.
    ScratchFolder scratch("cv-fake");
    const fs::path settings = scratch.path() / "nzqu01.ini";
    const fs::path log = scratch.path() / "fake.log";
    const fs::path planner = testsupport::installFakeProgram(scratch.path() / "bin", "loadplanner");
    const fs::path admin = testsupport::installFakeProgram(scratch.path() / "bin", "siteadmin");
    // RunMode is left out on purpose of the check below: a key without a value gets no line in the
    // log.
    std::ofstream(settings, std::ios::binary) << "[zqFront]\r\nProgramLoaded=1\r\nConnected=1\r\n";
    ScopedEnvironment settingsFile("CV_FAKE_SETTINGS", settings.c_str());
    ScopedEnvironment logFile("CV_FAKE_LOG", log.c_str());
    ScopedEnvironment anyProgram("CV_FAKE_SCENARIO", "crash");
    // The scenario of a program's own name goes before the general one, so the planner follows
    // this and siteadmin, which has none, crashes.
    ScopedEnvironment thePlanner("CV_FAKE_SCENARIO_LOADPLANNER", "sleep:10,loaded,connected:2,exit:3");

    // The planner waits 10 ms, sets ProgramLoaded to 0 and Connected to 2, then ends with 3. The
    // quotes in the argument must arrive unchanged, as no shell reads them.
    EXPECT_EQ(runFake(planner, "200\"u01\"/site/system/cargovane1.u01"), 3);
    // runFake waits for its child, so this start comes second in the log and finds the settings
    // the planner left.
    EXPECT_EQ(runFake(admin, "u01"), 128 + SIGKILL);

    const std::vector<testsupport::FakeStart> starts = testsupport::readFakeLog(log);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].program, "loadplanner");
    EXPECT_EQ(starts[0].arguments, std::vector<std::string>{"200\"u01\"/site/system/cargovane1.u01"});
    // The log is written before the scenario runs, so the first start shows the values from the
    // file above, not the planner's own changes.
    EXPECT_EQ(starts[0].zqFront, (std::map<std::string, std::string>{{"Connected", "1"}, {"ProgramLoaded", "1"}}));
    EXPECT_EQ(starts[1].program, "siteadmin");
    // What the planner wrote before it ended, as the next program finds it.
    EXPECT_EQ(starts[1].zqFront, (std::map<std::string, std::string>{{"Connected", "2"}, {"ProgramLoaded", "0"}}));
}
