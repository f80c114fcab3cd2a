/*
 * Checks the change lock from two sides: two child processes adding to one counter file, and two
 * locks on one path inside this process. The adding is done by the "count" mode of the child
 * program.
 */
#include "platform/changelock.h"

#include "platform/files.h"
#include "platform/process.h"

#include "childprogram.h"

#include "testsupport/scratchfolder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(ChangeLock, TwoProgramsChangingOneFileLoseNoChange)
{
    testsupport::ScratchFolder folder("cv-changelock");
    const fs::path counter = folder.path() / "zqconnect.nul";
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    constexpr int kTimes = 50;
    platform::ChildProcess first, second;

    ASSERT_TRUE(first.start(self, {kChildSwitch, "count", counter.string(), std::to_string(kTimes)}));
    ASSERT_TRUE(second.start(self, {kChildSwitch, "count", counter.string(), std::to_string(kTimes)}));
    first.waitForExit(-1);
    second.waitForExit(-1);

    // Each child adds 50 under the lock, so 100 shows that no update was lost; without it both
    // could read 7 and both write 8.
    EXPECT_EQ(platform::files::readText(counter).value_or(""), std::to_string(2 * kTimes));
    // The lock file sits beside the counter and must be gone after the last release.
    EXPECT_FALSE(fs::exists(counter.string() + ".lock"));
}

TEST(ChangeLock, AHeldLockMakesTheNextWaitAndGoAheadWithoutIt)
{
    testsupport::ScratchFolder folder("cv-changelock");
    const fs::path file = folder.path() / "conwpp.nul";

    platform::ChangeLock held(file);
    const auto before = std::chrono::steady_clock::now();
    // Waits out its 200 ms while held keeps the lock, then comes back unlocked instead of blocking
    // for good.
    platform::ChangeLock next(file, 200ms);

    EXPECT_TRUE(held.locked());
    EXPECT_FALSE(next.locked());
    EXPECT_GE(std::chrono::steady_clock::now() - before, 200ms);
}
