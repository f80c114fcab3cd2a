// The move of the shared web catalogues (and of the product databases) on a
// fixture shared web folder: a list, catalogue folders with their subfolder,
// and a new folder beside it.

#include "admin/movecatalogues.h"

#include "common/globalsreset.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/dict.h"

#include "testsupport/scratchfolder.h"
#include "testsupport/shippeddictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the catalogue and database moves on real files in a scratch folder and judges them by what
// lies in the old and new folders afterwards. A test first writes the list and the catalogue
// folders it names, then calls the move, then checks the return value, both folders and the
// messages caught by the scripted box. Moves that must succeed are checked by moved(), those that
// must halt by expectStopped(). The last test uses the same folders for the databases and the
// register of catalogues.
class MoveCataloguesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals and the dictionary outlive a single test, so both are reset before the
        // shipped dictionary is loaded; the phrase checks depend on it.
        common::resetGlobalsForTests();
        platform::dict::resetForTests();
        ASSERT_NE(platform::dict::SetLangFile(testsupport::shippedDictionary().c_str()), 0);
        m_box = std::make_shared<common::ScriptedMessageBox>();
        common::setMessageBoxBackend(m_box);
        fs::create_directories(m_scratch.path() / "old");
        fs::create_directories(m_scratch.path() / "new");
    }
    // The backend is global: without this the scripted box would stay installed after the test.
    void TearDown() override { common::setMessageBoxBackend(nullptr); }

    std::string oldFolder() const { return m_scratch.file("old") + "/"; }
    std::string newFolder() const { return m_scratch.file("new") + "/"; }
    // The entries go below the section header as they are, so the caller supplies the line ends.
    void list(const std::string& entries) const
    {
        m_scratch.write("old/List.nwp", "[Shared-Catalogues]\r\n" + entries);
    }
    // A catalogue with a page in its folder and one in its subfolder, spelled as given.
    void catalogue(const std::string& name, const std::string& sub = "Catalogue") const
    {
        fs::create_directories(m_scratch.path() / "old" / name / sub);
        m_scratch.write("old/" + name + "/index.htm", name + " index");
        m_scratch.write("old/" + name + "/" + sub + "/page1.htm", name + " page");
    }
    // True only if both pages arrived with their text and the old folder is gone. The subfolder is
    // looked for as "catalogue", so one spelled "CATALOGUE" must have been lowered on the way.
    bool moved(const std::string& name) const
    {
        return m_scratch.read("new/" + name + "/index.htm") == name + " index" &&
            m_scratch.read("new/" + name + "/catalogue/page1.htm") == name + " page" &&
            !m_scratch.exists("old/" + name);
    }
    void expectStopped() const
    {
        // A fatal failure leaves only this helper, not the calling test; it is needed here because
        // the next lines index the first message.
        ASSERT_EQ(m_box->shown().size(), 1u);
        EXPECT_EQ(m_box->shown()[0].prompt, common::GetPhrase(3582));
        // The expected text comes from GetPhrase too, so a placeholder on both sides would match;
        // this check rules that out.
        EXPECT_NE(m_box->shown()[0].prompt, "***");
        EXPECT_EQ(m_box->shown()[0].title, "Network Admin");
        EXPECT_EQ(m_box->shown()[0].icon, common::MB_ICONCRITICAL);
    }

    testsupport::ScratchFolder m_scratch{"movecat"};
    std::shared_ptr<common::ScriptedMessageBox> m_box;
};

TEST_F(MoveCataloguesTest, EveryCatalogueTheListAndTheFolderMove)
{
    // Entry 2 is empty and entry 3 points outside the folder, yet entry 4 must still move: a
    // skipped entry does not end the walk through the list.
    list("NumCatalog=4\r\n1=Spring\r\n2=\r\n3=../x\r\n4=autumn\r\n");
    catalogue("Spring");
    catalogue("autumn", "CATALOGUE");
    fs::create_directories(m_scratch.path() / "x");
    m_scratch.write("x/index.htm", "outside");
    // A loose file that no list entry names goes along as well, which is what allows the old
    // folder to be removed.
    m_scratch.write("old/logo.gif", "logo");

    // "../x" is no catalogue of this folder: it stays where it is (and, being
    // outside the old folder, keeps nothing from being removed).
    EXPECT_TRUE(admin::MoveCatalogues(oldFolder(), newFolder()));
    EXPECT_TRUE(m_box->shown().empty());
    EXPECT_TRUE(moved("Spring"));
    EXPECT_TRUE(moved("autumn"));
    EXPECT_EQ(m_scratch.read("new/logo.gif"), "logo");
    EXPECT_TRUE(m_scratch.exists("new/List.nwp"));
    EXPECT_FALSE(m_scratch.exists("old"));
    EXPECT_EQ(m_scratch.read("x/index.htm"), "outside");
    EXPECT_FALSE(m_scratch.exists("new/x"));
}

TEST_F(MoveCataloguesTest, AListWithoutCataloguesMovesNothing)
{
    // A count of zero, a missing count and a negative one all mean no catalogues, even where an
    // entry or a folder named Spring exists. The result is still true, as having nothing to move
    // is no failure.
    for (const std::string entries : {"NumCatalog=0\r\n1=Spring\r\n", "1=Spring\r\n", "NumCatalog=-1\r\n"}) {
        list(entries);
        catalogue("Spring");
        EXPECT_TRUE(admin::MoveCatalogues(oldFolder(), newFolder())) << entries;
        EXPECT_TRUE(m_scratch.exists("old/List.nwp")) << entries;
        EXPECT_TRUE(m_scratch.exists("old/Spring/index.htm")) << entries;
        EXPECT_TRUE(fs::is_empty(m_scratch.path() / "new")) << entries;
    }
    // The Spring folder from the last round is still there, so this shows that folders are not
    // moved without a list.
    fs::remove(m_scratch.path() / "old/List.nwp");
    EXPECT_TRUE(admin::MoveCatalogues(oldFolder(), newFolder())) << "no list";
    EXPECT_TRUE(fs::is_empty(m_scratch.path() / "new"));
    EXPECT_TRUE(m_box->shown().empty());
}

TEST_F(MoveCataloguesTest, AFolderOfTheSameNameInTheNewFolderStopsAtThatCatalogue)
{
    list("NumCatalog=3\r\n1=One\r\n2=Two\r\n3=Three\r\n");
    catalogue("One");
    catalogue("Two");
    catalogue("Three");
    // Even an empty folder of that name blocks the catalogue. The walk follows the list, so One
    // has moved by then and is not brought back, while Two, Three and the list stay.
    fs::create_directories(m_scratch.path() / "new/Two");

    EXPECT_FALSE(admin::MoveCatalogues(oldFolder(), newFolder()));
    expectStopped();
    EXPECT_TRUE(moved("One"));
    EXPECT_TRUE(m_scratch.exists("old/Two/index.htm"));
    EXPECT_TRUE(m_scratch.exists("old/Three/index.htm"));
    EXPECT_FALSE(m_scratch.exists("new/Three"));
    EXPECT_TRUE(m_scratch.exists("old/List.nwp"));
}

TEST_F(MoveCataloguesTest, AHiddenFileKeepsItsCatalogueFolderAndStopsTheMove)
{
    list("NumCatalog=2\r\n1=One\r\n2=Two\r\n");
    catalogue("One");
    catalogue("Two");
    // The hidden file is not moved, so the old folder of One cannot go away. Its pages have
    // already reached the new folder when the move stops, and its emptied subfolder is removed;
    // Two is not begun.
    m_scratch.write("old/One/.hidden", "h");

    EXPECT_FALSE(admin::MoveCatalogues(oldFolder(), newFolder()));
    expectStopped();
    EXPECT_EQ(m_scratch.read("new/One/index.htm"), "One index");
    EXPECT_EQ(m_scratch.read("new/One/catalogue/page1.htm"), "One page");
    EXPECT_EQ(m_scratch.read("old/One/.hidden"), "h");
    EXPECT_FALSE(m_scratch.exists("old/One/Catalogue"));
    EXPECT_TRUE(m_scratch.exists("old/Two/index.htm"));
}

TEST_F(MoveCataloguesTest, DatabasesMoveInAnyLetterCaseAndTheCatalogueCountIsRead)
{
    // The ending is matched in any letter case but the file keeps its own spelling; files with
    // other endings stay.
    m_scratch.write("old/products.mdb", "a");
    m_scratch.write("old/Pallets.MDB", "b");
    m_scratch.write("old/notes.txt", "c");
    EXPECT_TRUE(admin::MoveDatabases(oldFolder(), newFolder()));
    EXPECT_EQ(m_scratch.read("new/products.mdb"), "a");
    EXPECT_EQ(m_scratch.read("new/Pallets.MDB"), "b");
    EXPECT_TRUE(m_scratch.exists("old/notes.txt"));
    EXPECT_FALSE(m_scratch.exists("new/notes.txt"));

    // The register is looked for in the system folder of the path table, and a missing file counts
    // as 0.
    common::pathTable().SystemFolder = oldFolder();
    EXPECT_EQ(admin::numLoggedCatalog(), 0) << "no register";
    // Two records of 307 bytes, 614 in all, filled with blanks. The first two bytes give 2 + 0 *
    // 256 = 2; read in the other order they would give 512.
    std::string reg(2 * 307, ' ');
    reg[0] = 2; // the count, little-endian, in record 1
    reg[1] = 0;
    m_scratch.write("old/conwppcat.nul", reg);
    EXPECT_EQ(admin::numLoggedCatalog(), 2);
}

} // namespace
