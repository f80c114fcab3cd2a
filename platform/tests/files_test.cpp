#include "platform/files.h"

#include "testsupport/scratchfolder.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

namespace {

std::size_t entryCount(const fs::path& dir)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

} // namespace

TEST(Files, FailedSaveAtAnyStepLeavesOldFileWholeAndNoTemporary)
{
    using platform::files::SaveStep;
    struct Case {
        const char* name;
        SaveStep step;
        int code;
        const char* reason;
    };
    const Case cases[] = {
        {"read-only folder", SaveStep::Create, EROFS, "cannot create a file in"},
        {"folder not writable", SaveStep::Create, EACCES, "cannot create a file in"},
        {"full disk mid-write", SaveStep::Write, ENOSPC, "cannot write"},
        {"failing sync", SaveStep::Sync, EIO, "cannot write"},
        {"failing rename", SaveStep::Rename, EXDEV, "cannot replace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder scratch("cv-files-fault");
        const fs::path target = scratch.path() / "CargoVan.C001";
        ASSERT_TRUE(platform::files::writeAtomic(target, std::string(5000, 'o')));
        platform::files::ScopedSaveFault guard([&c](SaveStep step) { return step == c.step ? c.code : 0; });

        std::string error;
        const bool written = platform::files::writeAtomic(target, std::string(9000, 'n'), &error);

        EXPECT_FALSE(written);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(c.step == SaveStep::Create ? scratch.path().string() : target.string()),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find(std::strerror(c.code)), std::string::npos) << error;
        EXPECT_EQ(platform::files::readText(target).value(), std::string(5000, 'o'));
        EXPECT_EQ(entryCount(scratch.path()), 1u);
    }
}

TEST(Files, SaveKilledBeforeRenameKeepsOldFileAndNextSaveClearsItsTemporary)
{
    const ScratchFolder scratch("cv-files-killed");
    const fs::path target = scratch.path() / "order.NLF";
    ASSERT_TRUE(platform::files::writeAtomic(target, std::string_view("old order")));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::files::setSaveFaultHook([](platform::files::SaveStep step) {
            if (step == platform::files::SaveStep::Rename)
                ::kill(::getpid(), SIGKILL);
            return 0;
        });
        (void)platform::files::writeAtomic(target, std::string_view("new order, never renamed"));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(platform::files::readText(target).value(), "old order");
    EXPECT_EQ(entryCount(scratch.path()), 2u);
    ASSERT_TRUE(platform::files::writeAtomic(target, std::string_view("saved again")));
    EXPECT_EQ(platform::files::readText(target).value(), "saved again");
    EXPECT_EQ(entryCount(scratch.path()), 1u);
}

TEST(Files, SaveIntoReadOnlyFolderFailsAndNamesTheFolder)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders; the fault table covers the refusal";
    const ScratchFolder scratch("cv-files-readonly");
    const fs::path target = scratch.path() / "a.NIF";
    ASSERT_TRUE(platform::files::writeAtomic(target, std::string_view("old")));
    fs::permissions(scratch.path(), fs::perms::owner_read | fs::perms::owner_exec);

    std::string error;
    const bool written = platform::files::writeAtomic(target, std::string_view("new"), &error);
    fs::permissions(scratch.path(), fs::perms::owner_all);

    EXPECT_FALSE(written);
    EXPECT_NE(error.find(scratch.path().string()), std::string::npos) << error;
    EXPECT_EQ(platform::files::readText(target).value(), "old");
}

TEST(Files, CopyReplacesTargetOrLeavesItWhenSourceIsMissing)
{
    const ScratchFolder scratch("cv-files-copy");
    const fs::path from = scratch.path() / "work.nlf", to = scratch.path() / "order.NLF";
    ASSERT_TRUE(platform::files::writeAtomic(from, std::string_view("working")));
    ASSERT_TRUE(platform::files::writeAtomic(to, std::string_view("old")));

    ASSERT_TRUE(platform::files::copyAtomic(from, to));
    EXPECT_EQ(platform::files::readText(to).value(), "working");

    std::string error;
    EXPECT_FALSE(platform::files::copyAtomic(scratch.path() / "missing", to, &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_EQ(platform::files::readText(to).value(), "working");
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
