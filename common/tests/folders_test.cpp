/*
 * Checks the clean-up of folder paths and the lookup of the program's folders in the registry. The
 * disk tests use the fixture's temporary site, whose registry starts with an AppPath for the
 * suite, so the order of writes and reads within a test matters.
 */
#include "common/folders.h"

#include "sitefixture.h"

#include "common/registryaccess.h"

#include "platform/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(Folders, BackslashRoutinesWorkOnSlashes)
{
    EXPECT_EQ(common::AddBackslash("  /a/b  "), "/a/b/");
    EXPECT_EQ(common::AddBackslash("/a/b/"), "/a/b/");
    // Blanks alone must stay empty: a slash added to them would name the root folder.
    EXPECT_EQ(common::AddBackslash("   "), "");
    EXPECT_EQ(common::StripBackslash("/a/b/"), "/a/b");
    EXPECT_EQ(common::StripBackslash("/a/b"), "/a/b");
    std::string path = "c:\\x\\";
    common::StripBackslashInPlace(path);
    EXPECT_EQ(path, "c:\\x");
}

using FoldersOnDisk = SiteTest;

TEST_F(FoldersOnDisk, ShortPathKeepsCaseAndMakesExistingFoldersAbsolute)
{
    fs::create_directories(site() + "Mixed/Case");
    // The relative path is resolved against the current folder, so this has to be set before the
    // call. Only a folder that exists becomes absolute; "Not/There" merely loses its blanks and
    // gains a slash.
    fs::current_path(site());

    EXPECT_EQ(common::GetShortPath("Mixed/Case"), site() + "Mixed/Case/");
    EXPECT_EQ(common::GetShortPath(" Not/There "), "Not/There/");
    EXPECT_EQ(common::GetShortPath(""), "");
}

TEST_F(FoldersOnDisk, ProgramFolderComesFromRegistryElseTheProgramItself)
{
    EXPECT_EQ(common::GetProgramFolder(), site());
    EXPECT_TRUE(common::RegistryKeyExists(common::kSuiteKey));
    EXPECT_EQ(common::GetBinPath(), "");

    // A value of blanks counts as not set, so the program's own folder is used instead.
    ASSERT_EQ(common::WriteRegistryString(common::kSuiteKey, "AppPath", "  "), 0);
    ASSERT_EQ(common::WriteRegistryString(common::kSuiteKey, "BinPath", "/opt/cargovane/bin"), 0);

    EXPECT_EQ(common::GetProgramFolder(), platform::paths::programFolder());
    EXPECT_EQ(common::GetBinPath(), "/opt/cargovane/bin/");
}

TEST_F(FoldersOnDisk, MissingRegistryValueReadsEmpty)
{
    // The old text shows that a failed read empties the variable as well as returning false.
    std::string text = "stale";

    EXPECT_FALSE(common::ReadRegistryValue(common::kSuiteKey, "Nothing", text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(common::RegistryKeyExists("HKLM\\SOFTWARE\\other"));
    EXPECT_EQ(common::CreateRegistryKey("HKLM\\SOFTWARE\\other"), 0);
}

} // namespace
