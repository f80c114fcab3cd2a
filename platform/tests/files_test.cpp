/*
 * Exercises atomic saving, copying, size-limited reading and batched saving against a real file
 * system. Saves that should succeed go into a scratch folder, and the checks look at both the file
 * contents and the number of directory entries, because a leftover temporary shows only in the
 * count. Failures are forced through a process-wide hook that is asked at the Create, Write, Sync
 * and Rename steps and answers with an errno value, or 0 to go on. Crashes are played out in a
 * forked child that kills itself inside that hook, after which the parent inspects what is left on
 * disk. Batch tests also depend on when saves become visible: at a commit, at an early flush or
 * when the batch is destroyed.
 */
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

// The second save meets an existing target, so this covers replacement and not just creation. The
// count of one entry shows that neither save left a helper file beside a.bin.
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

// Counts the direct entries whatever their names, hidden ones included, so a leftover temporary is
// noticed without the tests knowing how temporaries are named.
std::size_t entryCount(const fs::path& dir)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

} // namespace

// Runs a save over an existing file once per fault and demands the same outcome each time: false
// is returned, the message names place and cause, the old bytes are intact and no second entry
// remains.
TEST(Files, FailedSaveAtAnyStepLeavesOldFileWholeAndNoTemporary)
{
    using platform::files::SaveStep;
    struct Case {
        const char* name;
        SaveStep step;
        int code;
        const char* reason;
    };
    // The first two rows fail the same step with different codes, which shows that the system's
    // reason is passed on and not replaced by one fixed text. Write and Sync faults share the
    // wording "cannot write".
    const Case cases[] = {
        {"read-only folder", SaveStep::Create, EROFS, "cannot create a file in"},
        {"folder not writable", SaveStep::Create, EACCES, "cannot create a file in"},
        {"full disk mid-write", SaveStep::Write, ENOSPC, "cannot write"},
        {"failing sync", SaveStep::Sync, EIO, "cannot write"},
        {"failing rename", SaveStep::Rename, EXDEV, "cannot replace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per row keeps a temporary left by one fault from spoiling the entry count
        // of the next.
        const ScratchFolder scratch("cv-files-fault");
        const fs::path target = scratch.path() / "CargoVan.C001";
        // This save has to come before the guard, or the fault would hit it too. Old and new
        // contents differ in both length and letter (5000 times o, 9000 times n), so a cut or
        // mixed file cannot pass for the old one.
        ASSERT_TRUE(platform::files::writeAtomic(target, std::string(5000, 'o')));
        // The fault holds for as long as the guard lives, here to the end of the loop pass. Steps
        // other than the row's own get 0 and proceed normally.
        platform::files::ScopedSaveFault guard([&c](SaveStep step) { return step == c.step ? c.code : 0; });

        std::string error;
        const bool written = platform::files::writeAtomic(target, std::string(9000, 'n'), &error);

        EXPECT_FALSE(written);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // When no file can be created the folder is at fault, so the message must hold the
        // folder's path; at the later steps it must hold the full path of the target.
        EXPECT_NE(error.find(c.step == SaveStep::Create ? scratch.path().string() : target.string()),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find(std::strerror(c.code)), std::string::npos) << error;
        EXPECT_EQ(platform::files::readText(target).value(), std::string(5000, 'o'));
        EXPECT_EQ(entryCount(scratch.path()), 1u);
    }
}

// Shows that a process dying just before the rename costs only the new contents, and that the
// temporary it leaves is removed by the next save of the same target.
TEST(Files, SaveKilledBeforeRenameKeepsOldFileAndNextSaveClearsItsTemporary)
{
    const ScratchFolder scratch("cv-files-killed");
    const fs::path target = scratch.path() / "order.NLF";
    ASSERT_TRUE(platform::files::writeAtomic(target, std::string_view("old order")));

    // The child works on its own copy of the process memory, so the hook it sets does not affect
    // the parent's later saves. It has to end by signal or _exit, or it would go on to run the
    // remaining tests as a second test process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGKILL cannot be caught, so no destructor or clean-up code runs in the child and its
        // finished temporary stays on disk.
        platform::files::setSaveFaultHook([](platform::files::SaveStep step) {
            if (step == platform::files::SaveStep::Rename)
                ::kill(::getpid(), SIGKILL);
            return 0;
        });
        (void)platform::files::writeAtomic(target, std::string_view("new order, never renamed"));
        ::_exit(0);
    }
    int status = 0;
    // Waiting comes before the checks, since until the child has ended the folder may still
    // change.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Had the Rename step never been reached, the child would have left through _exit(0) and this
    // would fail, so the test cannot pass without the kill having happened.
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(platform::files::readText(target).value(), "old order");
    // The two entries are order.NLF and the orphaned temporary; after the next save only order.NLF
    // remains.
    EXPECT_EQ(entryCount(scratch.path()), 2u);
    ASSERT_TRUE(platform::files::writeAtomic(target, std::string_view("saved again")));
    EXPECT_EQ(platform::files::readText(target).value(), "saved again");
    EXPECT_EQ(entryCount(scratch.path()), 1u);
}

// The same refusal as in the fault table, but coming from real folder permissions instead of the
// hook.
TEST(Files, SaveIntoReadOnlyFolderFailsAndNamesTheFolder)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders; the fault table covers the refusal";
    const ScratchFolder scratch("cv-files-readonly");
    const fs::path target = scratch.path() / "a.NIF";
    ASSERT_TRUE(platform::files::writeAtomic(target, std::string_view("old")));
    // Read and execute still allow listing the folder and opening files in it, but without write
    // permission no temporary can be created there.
    fs::permissions(scratch.path(), fs::perms::owner_read | fs::perms::owner_exec);

    std::string error;
    const bool written = platform::files::writeAtomic(target, std::string_view("new"), &error);
    // Write permission returns before the checks, because without it the entries of the folder
    // could not be removed afterwards.
    fs::permissions(scratch.path(), fs::perms::owner_all);

    EXPECT_FALSE(written);
    EXPECT_NE(error.find(scratch.path().string()), std::string::npos) << error;
    EXPECT_EQ(platform::files::readText(target).value(), "old");
}

// Covers a copy over an existing target, then a copy whose source does not exist: the second must
// name the source and leave the result of the first untouched.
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

// The folder is not created on the way: saving into a missing one is an error with a text.
TEST(Files, FailedWriteIntoMissingFolderReportsError)
{
    std::string error;

    EXPECT_FALSE(platform::files::writeAtomic("/nonexistent-folder-cv/x.bin", std::string_view("x"), &error));
    EXPECT_FALSE(error.empty());
}

// The limit is inclusive and a larger file is refused, not cut: 100 bytes fail with a limit of 99
// and are read with a limit of 100.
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
    // A folder, and below it a device that never reaches an end of file, must give no value
    // instead of an error later on or an endless read.
    EXPECT_FALSE(platform::files::readAll(dir).has_value());
    EXPECT_FALSE(platform::files::readText("/dev/zero").has_value());
}

// A rename puts a new file in the target's place, so the mode has to be carried over from the old
// one; otherwise a settings file restricted to its owner could become readable by others after a
// save.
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

namespace {

// A file that cannot be read yields a marker text, so a comparison fails with a readable message
// where value() would throw.
std::string text(const fs::path& file)
{
    return platform::files::readText(file).value_or("<missing>");
}

} // namespace

// Follows one batch through queued saves, a commit, an early flush and reuse, with a second batch
// that is destroyed without a commit.
TEST(FilesBatch, SavesShowFromTheFlushOnWholeWithModeAndNoTemporary)
{
    using platform::files::AtomicBatch;
    const ScratchFolder scratch("cv-files-batch");
    const fs::path a = scratch.path() / "a", b = scratch.path() / "b";
    fs::create_directories(a);
    fs::create_directories(b);
    ASSERT_TRUE(platform::files::writeAtomic(a / "kept.ini", std::string_view("old")));
    fs::permissions(a / "kept.ini", fs::perms::owner_read | fs::perms::owner_write);

    AtomicBatch batch;
    ASSERT_TRUE(batch.write(a / "kept.ini", std::string_view("first")));
    ASSERT_TRUE(batch.write(b / "new.html", std::string_view("page")));
    // The same target is queued twice; after the commit the later contents, "second", must be the
    // ones in place.
    ASSERT_TRUE(batch.write(a / "kept.ini", std::string_view("second")));
    ASSERT_TRUE(batch.copy(b / "../a/kept.ini", b / "copy.ini")); // the old contents: nothing placed yet
    EXPECT_EQ(text(a / "kept.ini"), "old");
    EXPECT_FALSE(fs::exists(b / "new.html"));

    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(text(a / "kept.ini"), "second");
    EXPECT_EQ(fs::status(a / "kept.ini").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(text(b / "new.html"), "page");
    EXPECT_EQ(text(b / "copy.ini"), "old");
    EXPECT_EQ(entryCount(a), 1u);
    EXPECT_EQ(entryCount(b), 2u);

    // More waiting saves than the batch holds open: the first ones are placed on the way.
    for (std::size_t i = 0; i <= AtomicBatch::kFlushEvery; ++i)
        ASSERT_TRUE(batch.write(b / ("p" + std::to_string(i)), std::to_string(i)));
    // The loop queued kFlushEvery + 1 saves, p0 up to p followed by kFlushEvery. The first has
    // been placed without a commit, while the last one is still waiting.
    EXPECT_EQ(text(b / "p0"), "0");
    EXPECT_FALSE(fs::exists(b / ("p" + std::to_string(AtomicBatch::kFlushEvery))));
    {
        // No commit is called here: leaving the block destroys the batch, and that alone must
        // place its waiting save.
        AtomicBatch dropped;
        ASSERT_TRUE(dropped.write(b / "late", std::string_view("late")));
    }
    EXPECT_EQ(text(b / "late"), "late");
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(text(b / ("p" + std::to_string(AtomicBatch::kFlushEvery))), std::to_string(AtomicBatch::kFlushEvery));
    // Folder b holds the kFlushEvery + 1 numbered files plus new.html, copy.ini and late, which
    // makes kFlushEvery + 4, with no temporaries among them.
    EXPECT_EQ(entryCount(b), AtomicBatch::kFlushEvery + 4);
}

// One failing save out of three must not stop its neighbours. Create and Write faults are reported
// by write itself and again by commit; Sync and Rename faults appear only at commit.
TEST(FilesBatch, AFailedSaveLeavesItsTargetAndIsToldByCommit)
{
    using platform::files::SaveStep;
    struct Case {
        const char* name;
        SaveStep step;
        int code;
        bool writeFails; // told at once, not only by commit
        const char* reason;
    };
    const Case cases[] = {
        {"no file can be made", SaveStep::Create, EACCES, true, "cannot create a file in"},
        {"full disk mid-write", SaveStep::Write, ENOSPC, true, "cannot write"},
        {"failing sync", SaveStep::Sync, EIO, false, "cannot write"},
        {"failing rename", SaveStep::Rename, EXDEV, false, "cannot replace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder scratch("cv-files-batch-fault");
        const fs::path& dir = scratch.path();
        for (const char* name : {"1.html", "2.html", "3.html"})
            ASSERT_TRUE(platform::files::writeAtomic(dir / name, std::string_view("old")));
        platform::files::AtomicBatch batch;
        ASSERT_TRUE(batch.write(dir / "1.html", std::string_view("new")));
        {
            // The second save's step fails: a Create or Write step while it is
            // written (the first save's were taken before), a Sync or Rename
            // step at the flush, where the first save's come first.
            int seen = 0;
            // The counter moves only when the step matches, because && stops early, so just one
            // call fails. For Sync the first match belongs to 1.html and gets 0, the second
            // belongs to 2.html and gets EIO, and the third passes.
            platform::files::ScopedSaveFault guard([&](SaveStep step) {
                return step == c.step && ++seen == (c.writeFails ? 1 : 2) ? c.code : 0;
            });
            std::string error;
            EXPECT_EQ(batch.write(dir / "2.html", std::string(9000, 'n'), &error), !c.writeFails);
            ASSERT_TRUE(batch.write(dir / "3.html", std::string_view("new")));
            if (c.writeFails) {
                EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            }
            // Emptied so that the text checked below can only have come from commit.
            error.clear();
            EXPECT_FALSE(batch.commit(&error));
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            EXPECT_NE(error.find(std::strerror(c.code)), std::string::npos) << error;
        }
        EXPECT_EQ(text(dir / "1.html"), "new");
        EXPECT_EQ(text(dir / "2.html"), "old");
        EXPECT_EQ(text(dir / "3.html"), "new");
        EXPECT_EQ(entryCount(dir), 3u);
        EXPECT_TRUE(batch.commit()) << "a commit tells the failures since the last one only";
    }
}

// Kills a batch of six saves in the middle of its renames, then checks which targets are new,
// which are old, and who clears what remains.
TEST(FilesBatch, KilledBatchLeavesEachTargetOldOrWholeAndTheNextClearsItsTemporaries)
{
    const ScratchFolder scratch("cv-files-batch-killed");
    const fs::path& dir = scratch.path();
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(platform::files::writeAtomic(dir / std::to_string(i), std::string_view("old")));
    ASSERT_TRUE(platform::files::writeAtomic(dir / "other", std::string_view("other")));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int renames = 0;
        // The kill comes at the fourth Rename step, before that rename is done: targets 0, 1 and 2
        // are new, while 3, 4 and 5 keep "old" and leave one temporary each.
        platform::files::setSaveFaultHook([&renames](platform::files::SaveStep step) {
            if (step == platform::files::SaveStep::Rename && ++renames == 4)
                ::kill(::getpid(), SIGKILL);
            return 0;
        });
        platform::files::AtomicBatch batch;
        for (int i = 0; i < 6; ++i)
            (void)batch.write(dir / std::to_string(i), std::string(5000, static_cast<char>('a' + i)));
        (void)batch.commit();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(text(dir / std::to_string(i)), i < 3 ? std::string(5000, static_cast<char>('a' + i)) : "old") << i;
    // Seven real files, 0 to 5 and "other", plus the three temporaries.
    EXPECT_EQ(entryCount(dir), 7u + 3u);
    // A temporary of a target the batch does not save is left to that target's next save.
    platform::files::AtomicBatch next;
    ASSERT_TRUE(next.write(dir / "3", std::string_view("again")));
    ASSERT_TRUE(next.write(dir / "4", std::string_view("again")));
    ASSERT_TRUE(next.commit());
    EXPECT_EQ(entryCount(dir), 7u + 1u);
    // A single save clears the temporary that a batch left for the same target, so the two ways of
    // saving can follow one another on one file.
    ASSERT_TRUE(platform::files::writeAtomic(dir / "5", std::string_view("again")));
    EXPECT_EQ(entryCount(dir), 7u);
}
