/*
 * Checks reading, appending to and rewriting catalogue lists by comparing real files in a scratch
 * folder, byte for byte where the layout matters. Types 1 and 2 keep numbered names under one
 * section, and their folders come from the root passed in; type 3 keeps a count in [general] and
 * one section with name and path per catalogue. The tests write or build a list, call the common
 * functions on it and read the result back. The last one starts two child processes on the same
 * list to check that additions made at the same time are all kept.
 */
#include "common/cataloguelist.h"

#include "common/pathtable.h"

#include "platform/files.h"
#include "platform/process.h"

#include "testsupport/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

class CatalogueList : public ::testing::Test {
protected:
    // The result ends in a slash because callers append a file name or compare it with entry
    // folders directly. Asking twice for the same name is harmless, since create_directories
    // accepts an existing folder.
    std::string folder(const std::string& name) const
    {
        fs::create_directories(m_dir / name);
        return (m_dir / name).string() + "/";
    }
    // A missing file yields a visible marker, so a failed comparison can be told from one with an
    // empty file.
    std::string read(const std::string& file) const { return platform::files::readText(file).value_or("<missing>"); }
    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper, not the
    // calling test.
    void write(const std::string& file, const std::string& text) const
    {
        ASSERT_TRUE(platform::files::writeAtomic(file, text));
    }

    testsupport::ScratchFolder m_dir{"cv-cataloguelist"};
};

TEST_F(CatalogueList, EntriesAreReadInOrderAndANameThatIsNoPlainFileNameIsMarkedUnusable)
{
    const std::string root = folder("shared");
    // Key 2 is left out although the count is 5, so the reader must still give five entries, with
    // an empty, unusable one in second place.
    write(root + "LIST.NWP", "[Shared-Catalogues]\r\nNumCatalog=5\r\n1=Week1\r\n3=../x\r\n4=a/b\r\n5=Week 5\r\n");
    const std::string list = common::CatalogueListFile(root);
    EXPECT_EQ(list, root + "LIST.NWP"); // found in any letter case

    const auto entries = common::ReadCatalogueList(2, root, list);

    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].folder, root + "Week1/");
    EXPECT_TRUE(entries[0].usable);
    EXPECT_EQ(entries[1].name, ""); // an index without an entry
    EXPECT_FALSE(entries[1].usable);
    // Positions 2 and 3 hold keys 3 and 4, "../x" and "a/b". Their folder stays empty, so that no
    // path outside the root, or deeper in it, is built from such a name.
    for (int i : {2, 3}) {
        EXPECT_FALSE(entries[static_cast<std::size_t>(i)].usable) << entries[static_cast<std::size_t>(i)].name;
        EXPECT_EQ(entries[static_cast<std::size_t>(i)].folder, "");
    }
    EXPECT_EQ(entries[2].name, "../x"); // shown as it is
    EXPECT_EQ(entries[4].folder, root + "Week 5/");
    // With no list in the folder the default spelling List.nwp is returned, which is the file a
    // first addition would create.
    EXPECT_EQ(common::CatalogueListFile(folder("empty")), m_dir.path().string() + "/empty/List.nwp");
}

TEST_F(CatalogueList, GlobalEntriesTakeTheirFolderFromThePath)
{
    const std::string list = folder("global") + "List.nwp";
    // A negative count reads as an empty list.
    write(list, "[general]\r\nNumCatalog=-3\r\n");
    EXPECT_TRUE(common::ReadCatalogueList(3, "", list).empty());
    // The second entry has a path of its own, yet the name ".." alone makes it unusable and its
    // folder is dropped.
    write(list, "[general]\r\nNumCatalog=2\r\n[catalogue#1]\r\nname=plans\r\npath=/data/Plans\r\n"
                "[catalogue#2]\r\nname=..\r\npath=/etc/\r\n");

    const auto entries = common::ReadCatalogueList(3, "", list);

    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].folder, "/data/Plans/");
    EXPECT_FALSE(entries[1].usable);
    EXPECT_EQ(entries[1].folder, "");
}

TEST_F(CatalogueList, AddingAlwaysAppendsAndCreatesAMissingList)
{
    struct Case {
        int16_t type;
        const char* bytes;
    };
    // Expected bytes after adding the same name twice: duplicates are kept as numbers 1 and 2.
    // Only type 3 stores the folder passed in; types 1 and 2 write the name alone.
    const Case cases[] = {
        {1, "[Catalogues]\r\nNumCatalog=2\r\n1=Spring\r\n2=Spring\r\n"},
        {2, "[Shared-Catalogues]\r\nNumCatalog=2\r\n1=Spring\r\n2=Spring\r\n"},
        {3, "[general]\r\nNumCatalog=2\r\n[catalogue#1]\r\nname=Spring\r\npath=/data/Spring Plans/\r\n"
            "[catalogue#2]\r\nname=Spring\r\npath=/data/Spring Plans/\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string list = folder("type" + std::to_string(c.type)) + "List.nwp";

        ASSERT_TRUE(common::AddCatalogueToList(c.type, list, "Spring", "/data/Spring Plans/"));
        EXPECT_EQ(common::CatalogueListCount(c.type, list), 1);
        ASSERT_TRUE(common::AddCatalogueToList(c.type, list, "Spring", "/data/Spring Plans/"));

        EXPECT_EQ(read(list), c.bytes);
    }
    // A missing list is created, but a missing folder is not, so the addition reports failure.
    EXPECT_FALSE(common::AddCatalogueToList(2, (m_dir.path() / "gone/List.nwp").string(), "x", ""));
}

TEST_F(CatalogueList, DeletingRewritesTheSectionOrRenumbersTheGlobalEntries)
{
    const std::string shared = folder("shared") + "List.nwp";
    write(shared, "[Shared-Catalogues]\r\nNumCatalog=3\r\n1=A\r\n2=B\r\n3=C\r\n[other]\r\nkept=1\r\n");
    auto entries = common::ReadCatalogueList(2, folder("shared"), shared);
    // Removing B leaves A and C. C was number 3 and is written as 2, because numbers follow the
    // position in the vector.
    entries.erase(entries.begin() + 1);

    ASSERT_TRUE(common::RewriteCatalogueList(2, shared, entries));

    // The rewritten section ends up behind [other], whose own content must survive.
    EXPECT_EQ(read(shared), "[other]\r\nkept=1\r\n[Shared-Catalogues]\r\nNumCatalog=2\r\n1=A\r\n2=C\r\n");

    const std::string global = folder("global") + "List.nwp";
    write(global, "[general]\r\nNumCatalog=3\r\n[catalogue#1]\r\nname=a\r\npath=/a/\r\n[catalogue#2]\r\nname=b\r\n"
                  "path=/b/\r\n[catalogue#3]\r\nname=c\r\npath=/c/\r\n");
    entries = common::ReadCatalogueList(3, "", global);
    entries.erase(entries.begin());

    ASSERT_TRUE(common::RewriteCatalogueList(3, global, entries));

    // The old sections 2 and 3 become 1 and 2, and no [catalogue#3] may be left behind.
    EXPECT_EQ(read(global), "[general]\r\nNumCatalog=2\r\n[catalogue#1]\r\nname=b\r\npath=/b/\r\n[catalogue#2]\r\n"
                            "name=c\r\npath=/c/\r\n");
}

TEST_F(CatalogueList, ThePrivateAndTheSharedListNeverShareAFile)
{
    // The path table is global to the process, hence the reset at the end of the test.
    common::pathTable().PrivateWebFolder = folder("webpages/abc");
    common::pathTable().SharedWebFolder = folder("shared");

    const std::string privateList = common::CatalogueListFile(common::CatalogueRootFolder(1));
    const std::string sharedList = common::CatalogueListFile(common::CatalogueRootFolder(2));
    ASSERT_TRUE(common::AddCatalogueToList(1, privateList, "Mine", ""));
    ASSERT_TRUE(common::AddCatalogueToList(2, sharedList, "Ours", ""));

    EXPECT_NE(privateList, sharedList);
    EXPECT_EQ(read(privateList), "[Catalogues]\r\nNumCatalog=1\r\n1=Mine\r\n");
    EXPECT_EQ(read(sharedList), "[Shared-Catalogues]\r\nNumCatalog=1\r\n1=Ours\r\n");
    common::resetPathTableGlobals();
}

TEST_F(CatalogueList, TwoProgramsAddingAtOnceLeaveEveryEntryNumberedFromOne)
{
    constexpr int kTimes = 50;
    const std::string list = folder("shared") + "List.nwp";
    platform::ChildProcess first, second;

    // Each child adds 50 names, counting down from first50 or second50 to 1. How the two
    // interleave is open, so only the numbering and the set of names can be checked.
    ASSERT_TRUE(first.start(CV_CATALOGUE_ADDER, {list, "first", std::to_string(kTimes)}));
    ASSERT_TRUE(second.start(CV_CATALOGUE_ADDER, {list, "second", std::to_string(kTimes)}));
    first.waitForExit(-1);
    second.waitForExit(-1);

    const auto entries = common::ReadCatalogueList(2, folder("shared"), list);
    ASSERT_EQ(entries.size(), 2u * kTimes);
    std::set<std::string> names;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].index, static_cast<long>(i + 1));
        names.insert(entries[i].name);
    }
    // Two times 50 distinct names must be there; an addition overwritten by the other process
    // would make the count fall short of 100.
    EXPECT_EQ(names.size(), 2u * kTimes);
}

} // namespace
