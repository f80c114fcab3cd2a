#include "platform/files.h"

#include "testsupport/scratchfolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::ScratchFolder;

TEST(Files, AtomicWriteReplacesAndLeavesNoTemporary)
{
    const ScratchFolder scratch("cv-files");
    const fs::path& dir = scratch.path();
    fs::path target = dir / "a.bin";
    ASSERT_TRUE(platform::files::writeAtomic(target, std::string_view("old")));

    ASSERT_TRUE(platform::files::writeAtomic(target, std::string_view("new contents")));

    EXPECT_EQ(platform::files::readText(target).value(), "new contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(Files, FailedWriteLeavesOldFileWhole)
{
    const ScratchFolder scratch("cv-files-fail");
    const fs::path& dir = scratch.path();
    fs::path target = dir / "a.bin";
    ASSERT_TRUE(platform::files::writeAtomic(target, std::string_view("old")));
    // A folder in the temporary file's place makes the save fail, even for root.
    fs::create_directory(target.string() + ".tmp" + std::to_string(::getpid()));

    std::string error;
    bool written = platform::files::writeAtomic(target, std::string_view("new"), &error);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(platform::files::readText(target).value(), "old");
}

TEST(Files, FailedWriteIntoMissingFolderReportsError)
{
    std::string error;

    EXPECT_FALSE(platform::files::writeAtomic("/nonexistent-folder-cv/x.bin", std::string_view("x"), &error));
    EXPECT_FALSE(error.empty());
}

TEST(Files, ReadRefusesFileOverLimit)
{
    const ScratchFolder scratch("cv-files-limit");
    const fs::path& dir = scratch.path();
    ASSERT_TRUE(platform::files::writeAtomic(dir / "big", std::string(100, 'x')));

    EXPECT_FALSE(platform::files::readAll(dir / "big", 99).has_value());
    EXPECT_TRUE(platform::files::readAll(dir / "big", 100).has_value());
    EXPECT_FALSE(platform::files::readAll(dir / "missing").has_value());
}

TEST(Files, ReadRefusesWhatIsNoRegularFileWithoutBlocking)
{
    const ScratchFolder scratch("cv-files-special");
    const fs::path& dir = scratch.path();
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);

    // A pipe with no writer would block a plain open for ever.
    EXPECT_FALSE(platform::files::readAll(dir / "pipe").has_value());
    EXPECT_FALSE(platform::files::readAll(dir).has_value());
    EXPECT_FALSE(platform::files::readText("/dev/zero").has_value());
}

TEST(Files, ReplacedFileKeepsItsMode)
{
    const ScratchFolder scratch("cv-files-mode");
    const fs::path& dir = scratch.path();
    fs::path target = dir / "settings.ini";
    ASSERT_TRUE(platform::files::writeAtomic(target, std::string_view("a")));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(platform::files::writeAtomic(target, std::string_view("b")));

    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}
