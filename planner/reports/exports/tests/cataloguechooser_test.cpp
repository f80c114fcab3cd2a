/*
 * Drives the catalogue chooser frmOpenPage and the functions around it against real folders in the
 * test's root. The form takes its type, folder and list file from the shared publish job and puts
 * the chosen name and path back there, so the job has to be filled before the form is built. Types
 * 1 and 2 list their catalogues by name below the type's folder, while type 3 lists a name and a
 * path for each. Message boxes are recorded and file dialogs get their answers queued beforehand,
 * so no test waits for a user; the expected texts are P numbers.
 */
#include "reports/cataloguechooser.h"

#include "reports/outputrecords.h"

#include "reports_testkit/reportstest.h"
#include "rootgolden.h"

#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/registers.h"

#include "platform/ini.h"
#include "platform/screenshot.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Catalogue folders of all three types in the test's own folder; the user "abc".
class CatalogueChooserTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // The path table is filled before the loop asks CatalogueTypeFolder for the folders, so
        // that they lie in the test's root.
        auto& paths = common::pathTable();
        paths.UserId = "abc";
        paths.UserName = "Ann";
        paths.PrivateWebFolder = (root() / "webpages/abc").string() + "/";
        paths.SharedWebFolder = (root() / "shared").string() + "/";
        paths.GlobalWebFolder = (root() / "global").string() + "/";
        for (int16_t type = 1; type <= 3; ++type)
            fs::create_directories(reports::CatalogueTypeFolder(type));
    }
    void TearDown() override
    {
        // Modal runner and inode test are global switches that single tests change. Without this
        // reset, a later test would inherit a chooser that closes itself or the marker file
        // method.
        common::setModalRunner(nullptr);
        reports::setCatalogueInodeTest(true);
        ReportsTest::TearDown();
    }

    // A catalogue folder with its map file; type 0 leaves [general] type out.
    std::string catalogue(const std::string& folder, int number, int type = 1) const
    {
        // The folder comes without a trailing slash, since "/name.map" is added below, and goes
        // back unchanged for use in a list entry.
        fs::create_directories(folder);
        std::string map = "[general]\r\nnumber=" + std::to_string(number) + "\r\n";
        if (type != 0)
            map += "type=" + std::to_string(type) + "\r\n";
        writeFile(folder + "/name.map", map);
        return folder;
    }
    // The type's job set up as the chooser does it, and the form loaded.
    std::unique_ptr<reports::frmOpenPage> openForm(int16_t type)
    {
        auto& job = reports::publishJob();
        job.CatalogueFolder = reports::CatalogueTypeFolder(type);
        // The file name is joined straight on to the folder, so the type folder has to end in a
        // slash.
        job.CatalogueListFile = job.CatalogueFolder + "List.nwp";
        job.JobMode = static_cast<uint8_t>(type);
        return std::make_unique<reports::frmOpenPage>();
    }
    // Two shared catalogues, Week1 with 4 pages and Week2 with 7. The section name depends on the
    // type: type 1 uses [catalogues], and type 3 has a section [catalogue#1] for its first entry.
    void writeSharedList()
    {
        const std::string folder = reports::CatalogueTypeFolder(2);
        writeFile(folder + "List.nwp", "[Shared-Catalogues]\r\nNumCatalog=2\r\n1=Week1\r\n2=Week2\r\n");
        catalogue(folder + "Week1", 4);
        catalogue(folder + "Week2", 7);
    }
    // Rows count from 0, so row 1 is the second entry. The row must exist, because topLevelItem
    // gives a null pointer beyond the end.
    void select(reports::frmOpenPage& form, int row) { form.list()->topLevelItem(row)->setSelected(true); }
    // An empty string stands for no message yet, since back() on an empty list is undefined.
    std::string lastMessage() const { return m_box->shown().empty() ? "" : m_box->shown().back().prompt; }
};

TEST_F(CatalogueChooserTest, ListShowsEveryIndexWithTheCataloguesPageCount)
{
    const std::string folder = reports::CatalogueTypeFolder(1);
    // Index 2 has no entry and Spare has no folder. The gap still takes a row, with an empty name,
    // so row and index stay in step, and Spare shows 0 pages.
    writeFile(folder + "List.nwp", "[catalogues]\r\nNumCatalog=3\r\n1=Week1\r\n3=Spare\r\n");
    catalogue(folder + "Week1", 12);

    const reports::CatalogueListing listing = reports::FillCatalogueList(1, folder, folder + "List.nwp");

    EXPECT_EQ(listing.TypeLabel, "P6681");
    EXPECT_EQ(listing.ColumnTitle, "P6685");
    EXPECT_EQ(listing.Caption, "P6688     (P66893)");
    ASSERT_EQ(listing.Rows.size(), 3u);
    EXPECT_EQ(listing.Rows[0].Name, "Week1");
    EXPECT_EQ(listing.Rows[0].Number, 12);
    EXPECT_EQ(listing.Rows[1].Name, "");
    EXPECT_EQ(listing.Rows[2].Number, 0);
    // A list file that does not exist gives an empty list, not an error.
    EXPECT_EQ(reports::FillCatalogueList(2, "/none/", "/none/List.nwp").Rows.size(), 0u);
}

TEST_F(CatalogueChooserTest, OpenWithoutSelectionKeepsTheFormAndThenTakesTheChosenRow)
{
    writeSharedList();
    auto form = openForm(2);

    form->cmdOpenClick();

    EXPECT_EQ(lastMessage(), "P1750");
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // The form is never shown here, so isVisible would be false for every button. isVisibleTo
    // tells whether the button would appear along with the form, and for type 2 it would not.
    EXPECT_FALSE(form->addButton()->isVisibleTo(form.get()));

    select(*form, 1);
    form->cmdOpenClick();

    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(reports::publishJob().CatalogueName, "Week2");
    EXPECT_EQ(reports::publishJob().CataloguePath, reports::CatalogueTypeFolder(2) + "Week2/");
}

TEST_F(CatalogueChooserTest, CatalogueInUseByAnotherUserCannotBeOpened)
{
    writeSharedList();
    // The connection is entered under the user of the moment, Ann. Only then does the user become
    // Bob; the other way round, Bob would meet his own connection.
    common::AddCatalogueConnection("Week1");
    common::pathTable().UserName = "Bob";
    auto form = openForm(2);
    select(*form, 0);

    form->cmdOpenClick();

    EXPECT_EQ(lastMessage(), "Ann P1751 Week1 P1752");
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(reports::publishJob().CatalogueName, "");
}

TEST_F(CatalogueChooserTest, LockedGlobalCatalogueNamesItsHolder)
{
    const std::string folder = catalogue((root() / "anywhere/Plans").string(), 3);
    // Replaces the map that catalogue() wrote with one that has a [connected] section. The
    // holder's name in the message comes from the catalogue's own folder.
    writeFile(folder + "/name.map", "[general]\r\nnumber=3\r\ntype=1\r\n[connected]\r\nname=Carl\r\n");
    const std::string global = reports::CatalogueTypeFolder(3);
    writeFile(global + "List.nwp",
              "[general]\r\nNumCatalog=1\r\n[catalogue#1]\r\nname=plans\r\npath=" + folder + "/\r\n");
    auto form = openForm(3);
    select(*form, 0);

    form->cmdOpenClick();

    // The message uses the name from the list, "plans", and not the folder's "Plans".
    EXPECT_EQ(lastMessage(), "Carl P1751 plans P1752");
    EXPECT_EQ(m_box->shown().back().title, common::programTitle());
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

TEST_F(CatalogueChooserTest, AddRefusesFoldersThatAreNoCatalogueOrAreListedAlready)
{
    const std::string global = reports::CatalogueTypeFolder(3);
    // Type 0 leaves the type out of the map, and that alone makes the folder no catalogue,
    // although name.map is there.
    const std::string plain = catalogue((root() / "anywhere/Plain").string(), 1, 0);
    const std::string plans = catalogue((root() / "anywhere/Plans").string(), 5);
    // A second path to the same folder. Comparing path texts would miss the duplicate, so it must
    // be recognised by the folder itself.
    fs::create_directory_symlink(plans, root() / "Other Mount");
    auto form = openForm(3);
    ASSERT_TRUE(form->addButton()->isVisibleTo(form.get()));

    m_fileDialog->answerFolder(plain);
    form->cmdAddClick();
    EXPECT_EQ(lastMessage(), "(plain) P6298");

    m_fileDialog->answerFolder(plans);
    form->cmdAddClick();
    EXPECT_EQ(form->list()->topLevelItemCount(), 1);
    reports_testkit::expectRootGolden(global + "List.nwp", root(), "catalogue-list-added.nwp");

    // Both ways of recognising the folder must refuse it with the same message and leave the list
    // at one entry.
    for (bool inodeTest : {true, false}) {
        SCOPED_TRACE(inodeTest ? "inode test" : "marker file");
        reports::setCatalogueInodeTest(inodeTest);
        m_fileDialog->answerFolder((root() / "Other Mount").string());
        form->cmdAddClick();

        EXPECT_EQ(lastMessage(), "(other mount) P1749");
        EXPECT_EQ(form->list()->topLevelItemCount(), 1);
        // The folder holds just name.map, so one entry means that the marker file was removed
        // again.
        EXPECT_EQ(std::distance(fs::directory_iterator(plans), fs::directory_iterator()), 1) << "marker left";
    }
    EXPECT_EQ(m_fileDialog->folderTitles().front(), "P6297");
}

TEST_F(CatalogueChooserTest, NewCatalogueTurnsTheChosenFileIntoItsFolder)
{
    const std::string folder = reports::CatalogueTypeFolder(1);
    // My Catalog collides with the first answer and forces a second question. MyCatalog collides
    // with the proposed name, which therefore becomes MyCatalog(1).
    fs::create_directories(folder + "My Catalog");
    fs::create_directories(folder + "MyCatalog");
    // Answers are used in order. Dots in the name turn into spaces and the extension goes, so
    // My.Catalog.txt means My Catalog, which is taken, and Fresh.Start.TXT means Fresh Start.
    m_fileDialog->answer({0, "", folder + "My.Catalog.txt", 1});
    m_fileDialog->answer({0, "", folder + "Fresh.Start.TXT", 1});

    const std::string name = reports::NewCatalogue(1);

    EXPECT_EQ(name, "Fresh Start");
    EXPECT_TRUE(fs::is_directory(folder + "Fresh Start/catalogue"));
    // One box is the hint before the dialog, the other the refusal of the name already taken. The
    // hint does not come again for the second question.
    ASSERT_EQ(m_box->shown().size(), 2u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P2604\nP2605\nP2606\n\nP2607\nP2608");
    EXPECT_EQ(m_box->shown()[1].prompt, "(MY CATALOG) P6868\nP6867");
    ASSERT_EQ(m_fileDialog->requests().size(), 2u);
    EXPECT_EQ(m_fileDialog->requests()[0].fileName, "MyCatalog(1)");
    EXPECT_EQ(m_fileDialog->requests()[0].title, "P6747");
    EXPECT_EQ(m_fileDialog->requests()[0].filter, "P6707|*.txt");
}

TEST_F(CatalogueChooserTest, NewGlobalCatalogueLiesWhereTheDialogChoseAndCancelGivesNoName)
{
    const std::string elsewhere = (root() / "Elsewhere").string() + "/";
    fs::create_directories(elsewhere);
    m_fileDialog->answer({0, "", elsewhere + "My.Catalog.txt", 1});

    EXPECT_EQ(reports::NewCatalogue(3), "My Catalog");
    EXPECT_TRUE(fs::is_directory(elsewhere + "My Catalog/catalogue"));
    EXPECT_EQ(reports::publishJob().CataloguePath, elsewhere + "My Catalog/");

    // No further answer is queued, which counts as a cancelled dialog.
    EXPECT_EQ(reports::NewCatalogue(2), "");
}

TEST_F(CatalogueChooserTest, CancelledChooserLeavesNoCatalogue)
{
    writeSharedList();
    reports::publishJob().CatalogueName = "from before";
    // Runs in place of the modal loop and presses Close. The cast holds only while the chooser
    // opens nothing but frmOpenPage.
    common::setModalRunner([](QDialog& dialog) {
        auto& form = static_cast<reports::frmOpenPage&>(dialog);
        form.closeButton()->click();
    });

    reports::ShowCatalogueChooser(2);

    // The old name must be gone, or a caller would take it for a choice just made. Mode and list
    // file stay set even after a cancel.
    EXPECT_EQ(reports::publishJob().CatalogueName, "");
    EXPECT_EQ(reports::publishJob().JobMode, 2);
    EXPECT_EQ(reports::publishJob().CatalogueListFile, reports::CatalogueTypeFolder(2) + "List.nwp");
}

TEST_F(CatalogueChooserTest, EachTypeOfTheChooserLooksRight)
{
    writeSharedList();
    const std::string folder = reports::CatalogueTypeFolder(1);
    writeFile(folder + "List.nwp", "[catalogues]\r\nNumCatalog=1\r\n1=Week1\r\n");
    catalogue(folder + "Week1", 12);
    // No list is written for type 3, so its form appears with an empty list. Only the path label
    // is asserted; the look is left to the saved screenshots.
    for (int16_t type = 1; type <= 3; ++type) {
        auto form = openForm(type);
        form->show();

        EXPECT_EQ(form->pathLabel(1)->text().toStdString(), reports::CatalogueTypeFolder(type));
        platform::ui::saveScreenshot(*form, "frmOpenPage-type" + std::to_string(type));
    }
}

} // namespace
