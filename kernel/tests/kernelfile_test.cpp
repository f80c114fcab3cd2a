// Saving and loading kernel files: the round trip, the statuses, and that a
// failed save or load loses nothing it should keep.

#include "fixtures.h"

#include <gtest/gtest.h>

#include "core/kernelfile.h"

#include <filesystem>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using gktest::TempDir;

TEST(KernelFile, EverythingSurvivesSaveAndLoad)
{
    TempDir dir;
    GkHandle original = gktest::buildFullFile();
    ASSERT_EQ(GkFileSave(original, dir.file("full.gkf").c_str()), GK_OK);
    GkHandle loaded = GkNewFile();

    EXPECT_EQ(GkFileLoad(loaded, dir.file("full.gkf").c_str()), GK_OK);

    // The dump gives a readable difference when something is lost; the bytes also catch what the
    // dump might not print.
    EXPECT_EQ(gktest::dumpOf(loaded), gktest::dumpOf(original));
    EXPECT_EQ(gktest::bytesOf(loaded), gktest::bytesOf(original));
    GkDeleteFile(original);
    GkDeleteFile(loaded);
}

// Guards the fixture: if buildFullFile lost one of these, the round trip would still pass while
// covering less.
TEST(KernelFile, TheFullFixtureHoldsWhatTheRoundTripMustCover)
{
    GkHandle file = gktest::buildFullFile();
    std::string dump = gktest::dumpOf(file);

    // Each text may appear anywhere in the dump. "orientation 23" comes from the last of the 24
    // inners and "sequence 40000" from the number set on inner 5.
    for (const char* expected :
         {"CInvertTrapContainerOuter", "CVTrayOuter", "CCutAwyOuter", "CPropertyShort", "CPropertyWord",
          "CPropertyLong", "CPropertyDWord", "CPropertyString", "CPropertyDouble", "orientation 23", "sequence 40000",
          "context 1", "kind 6", "font 1", "face 11 heights"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(dump.find(expected), std::string::npos);
    }
    GkDeleteFile(file);
}

TEST(KernelFile, LoadingReplacesTheLoadsAndFindsWorkInTheLoadedFile)
{
    TempDir dir;
    GkHandle source = gktest::buildSmallFile();
    GkFileSave(source, dir.file("small.gkf").c_str());
    GkHandle target = GkNewFile();
    // Two loads go in and the stored file has one, so a load left at index 1 would mean the old
    // ones were kept.
    GkFileNewLoad(target);
    GkFileNewLoad(target);

    ASSERT_EQ(GkFileLoad(target, dir.file("small.gkf").c_str()), GK_OK);

    EXPECT_EQ(GkFileGetLoad(target, 1), 0);
    GkHandle load = GkFileGetLoad(target, 0);
    GkHandle truck = GkLoadFindOuterByString(load, "nqSpace", 5005);
    ASSERT_GT(truck, 0);
    EXPECT_EQ(GkOuterGetNumInners(truck), 2);
    // Handles are compared, so the inner must refer to the very box found by name in the loaded
    // file, not to a copy. The focus outer below is checked the same way.
    EXPECT_EQ(GkInnerGetOuter(GkOuterGetInner(truck, 1)), GkLoadFindOuterByName(load, "Case A"));
    EXPECT_EQ(GkContextGetFocusOuter(GkLoadFindContextByString(load, "nqContextP1", 5005)), truck);
    GkDeleteFile(source);
    GkDeleteFile(target);
}

TEST(KernelFile, AFileThatCannotBeOpenedGivesTheCauseAndNoLoads)
{
    TempDir dir;
    GkHandle file = GkNewFile();
    GkFileNewLoad(file);

    EXPECT_EQ(GkFileLoad(file, dir.file("missing.gkf").c_str()), GK_FILE_OPEN_ERROR + 2);
    // The load added above is gone although nothing was read: a failed load still empties the
    // file.
    EXPECT_EQ(GkFileGetLoad(file, 0), 0);
    EXPECT_EQ(GkFileLoad(file, dir.path().string().c_str()), GK_FILE_OPEN_ERROR + 5);
    // A null path gives the same status as a missing file.
    EXPECT_EQ(GkFileLoad(file, nullptr), GK_FILE_OPEN_ERROR + 2);
    GkDeleteFile(file);
}

TEST(KernelFile, ASaveThatCannotCreateItsFileLeavesTheOldOneWhole)
{
    TempDir dir;
    // A name near the longest a folder holds leaves no room for the temporary
    // file's longer name beside it, so that cannot be created, even by root.
    std::string target = dir.file(std::string(240, 'n') + ".gkf");
    GkHandle old = gktest::buildSmallFile();
    // Saved under a short name and then renamed, since a save straight to the long name would fail
    // for the very reason this test relies on.
    ASSERT_EQ(GkFileSave(old, dir.file("old.gkf").c_str()), GK_OK);
    std::filesystem::rename(dir.file("old.gkf"), target);
    std::vector<uint8_t> before = gktest::readBytes(target);
    // Different content from the old file, so even a partial overwrite would change the bytes.
    GkHandle changed = gktest::buildFullFile();

    GkStatus s = GkFileSave(changed, target.c_str());

    // Only the range is checked: some open error, below the format errors, without fixing which
    // cause the system reports.
    EXPECT_GT(s, GK_FILE_OPEN_ERROR);
    EXPECT_LT(s, GK_FILE_FORMAT_ERROR);
    EXPECT_EQ(gktest::readBytes(target), before);
    GkDeleteFile(old);
    GkDeleteFile(changed);
}

TEST(KernelFile, ASaveIntoAReadOnlyFolderLeavesTheOldFileWhole)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind root";
    TempDir dir;
    std::string target = dir.file("input.gkf");
    GkHandle file = gktest::buildSmallFile();
    ASSERT_EQ(GkFileSave(file, target.c_str()), GK_OK);
    std::vector<uint8_t> before = gktest::readBytes(target);
    // The folder loses write permission while the file in it stays writable, so the refusal comes
    // from not being able to create a file beside the target.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Makes the new content differ from the old, so a write that went through would be noticed.
    GkSetString(GkFileGetLoad(file, 0), 9, "changed");

    EXPECT_EQ(GkFileSave(file, target.c_str()), GK_FILE_OPEN_ERROR + 5);

    EXPECT_EQ(gktest::readBytes(target), before);
    GkDeleteFile(file);
}

TEST(KernelFile, ATargetThatCannotTakeTheFileGivesTheCauseAndStaysAsItWas)
{
    // The target function prepares the folder and returns the path to save to. bindsRootToo is
    // false where root would get past the permission, and that row is then skipped.
    struct Row {
        const char* name;
        std::function<std::string(const TempDir&)> target;
        GkStatus expected;
        bool bindsRootToo;
    };
    const Row rows[] =
        {
            {"empty path", [](const TempDir&) { return std::string(); }, GK_FILE_OPEN_ERROR + 3, true},
            {"a folder",
             [](const TempDir& d) {
        std::filesystem::create_directory(d.file("folder.gkf"));
        return d.file("folder.gkf");
             },
             GK_FILE_OPEN_ERROR + 5, true},
            {"a read-only file",
             [](const TempDir& d) {
        gktest::writeBytes(d.file("locked.gkf"), {1, 2, 3});
        // The folder itself stays writable, so renaming a new file over this one would succeed;
        // the save has to respect the target's own permission.
        std::filesystem::permissions(d.file("locked.gkf"), std::filesystem::perms::owner_read);
        return d.file("locked.gkf");
             },
             GK_FILE_OPEN_ERROR + 5, false},
              {"inside a folder that is not there", [](const TempDir& d) { return d.file("missing/load.gkf"); },
               GK_FILE_OPEN_ERROR + 2, true},
              };
    // A folder stays a folder; a file keeps its bytes.
    auto stateOf = [](const std::string& path) {
        // A folder is marked by one byte. A path that does not exist reads as empty, so it
        // compares equal before and after unless the save creates it.
        if (std::filesystem::is_directory(path))
            return std::vector<uint8_t>{'/'};
        return gktest::readBytes(path);
    };
    GkHandle file = gktest::buildSmallFile();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.bindsRootToo && ::geteuid() == 0)
            continue;
        TempDir dir;
        std::string target = row.target(dir);
        std::vector<uint8_t> before = stateOf(target);
        // Counted after the row has set up its target, so only what the save adds can change the
        // number.
        auto entriesBefore = std::distance(std::filesystem::directory_iterator(dir.path()), {});

        EXPECT_EQ(GkFileSave(file, target.c_str()), row.expected);

        EXPECT_EQ(stateOf(target), before);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), entriesBefore)
            << "no temporary file is left";
    }
    GkDeleteFile(file);
}

TEST(KernelFile, InputsThatAreNoPlainFileOfSoundSizeAreRefusedAtOnce)
{
    TempDir dir;
    const std::string pipe = dir.file("pipe.gkf");
    // Opening a pipe for reading normally waits for a writer, and there is none here. A load that
    // did so would hang the test rather than fail it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = dir.file("huge.gkf");
    GkHandle file = gktest::buildSmallFile();
    // The bytes are taken before the loop, while the file still has its content; the first refused
    // load empties it.
    gktest::writeBytes(huge, gktest::bytesOf(file));
    // Grows a well-formed file to one byte over the limit.
    std::filesystem::resize_file(huge, gk::kMaxKernelFileBytes + 1);
    for (const std::string& path : {pipe, huge}) {
        SCOPED_TRACE(path);
        // Adds a load before each attempt, because the previous refusal left none and the check
        // below would prove nothing.
        GkFileNewLoad(file);

        EXPECT_EQ(GkFileLoad(file, path.c_str()), GK_FILE_FORMAT_ERROR);

        EXPECT_EQ(GkFileGetLoad(file, 0), 0);
    }
    GkDeleteFile(file);
}

TEST(KernelFile, SavingIntoAMissingFolderGivesNotFound)
{
    TempDir dir;
    GkHandle file = gktest::buildSmallFile();

    EXPECT_EQ(GkFileSave(file, dir.file("no/such/folder.gkf").c_str()), GK_FILE_OPEN_ERROR + 2);

    // The save must not create the missing parent folders on its way to failing.
    EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
    GkDeleteFile(file);
}

// Measures the cost of one placement and expects a thousand to cost exactly that many times as
// much. With a base of 200 bytes and a step of 30, 1000 inners must give 30200.
TEST(KernelFile, TheFileSizeIsLinearInItsObjects)
{
    auto sizeWith = [](int inners) {
        GkHandle file = GkNewFile();
        GkHandle load = GkFileNewLoad(file);
        GkHandle vehicle = GkLoadNewTruckOuter(load);
        GkHandle item = GkLoadNewBoxOuter(load);
        for (int i = 0; i < inners; ++i)
            GkOuterNewInner(vehicle, i, 0, 0, 0, item);
        std::size_t n = gktest::bytesOf(file).size();
        GkDeleteFile(file);
        return n;
    };

    std::size_t base = sizeWith(0);
    std::size_t step = sizeWith(1) - base;

    EXPECT_EQ(sizeWith(1000), base + 1000 * step);
    // The equality alone would accept a large record; this also limits one placement to 32 bytes.
    EXPECT_LE(step, 32u);
}

// Each box holds the next, 49999 placements deep. Following them by recursion could exhaust the
// stack, and a loop check that walks the whole chain for every placement would take very long.
TEST(KernelFile, ALongChainOfPlacementsLoadsAndStillRefusesClosingIt)
{
    gktest::TempDir dir;
    GkHandle file = GkNewFile();
    GkHandle load = GkFileNewLoad(file);
    const int length = 50000;
    GkHandle first = GkLoadNewBoxOuter(load);
    GkHandle previous = first;
    for (int i = 1; i < length; ++i) {
        GkHandle next = GkLoadNewBoxOuter(load);
        GkOuterNewInner(previous, 0, 0, 0, 0, next);
        previous = next;
    }
    ASSERT_EQ(GkFileSave(file, dir.file("chain.gkf").c_str()), GK_OK);

    ASSERT_EQ(GkFileLoad(file, dir.file("chain.gkf").c_str()), GK_OK);

    // Loading into the same file replaced its loads, so the handles from before are no use and the
    // chain is looked up again.
    load = GkFileGetLoad(file, 0);
    GkHandle head = GkLoadFindOuterByString(load, "", 5005); // the first outer: none has a key
    ASSERT_NE(head, 0);
    GkHandle tail = head;
    // Walks down to the box that holds nothing, where GkOuterGetInner gives 0.
    while (GkOuterGetInner(tail, 0))
        tail = GkInnerGetOuter(GkOuterGetInner(tail, 0));
    // Putting the first box into the last would make the chain contain itself; the refusal is a
    // zero handle.
    EXPECT_EQ(GkOuterNewInner(tail, 0, 0, 0, 0, head), 0);
    GkDeleteFile(file);
}

} // namespace
