// The roads of a KCF file through the windows: the main window's Database item
// opens it as the analysis, and the Product Database window's two KCF items store
// its products, each driven through its menu with scripted dialogs.

#include "windowfixture.h"

#include "kcffixture.h"

#include "palletimport/kcfproductimport.h"

#include "planner/frmzqtab.h"
#include "planner/inputrecords.h"
#include "planner/mainmenus.h"
#include "planner/palletimport.h"
#include "planner/zqmdi.h"

#include "loadrecords/records.h"

#include "common/messagebox.h"
#include "common/phrases.h"

#include "platform/screenshot.h"
#include "platform/spreadgrid.h"
#include "platform/text.h"

#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

#include <fstream>

using namespace productdb;
using namespace productdb::testing;
namespace fs = std::filesystem;

namespace {

// Each test queues its dialog and message answers before it triggers a menu item, because the item
// runs through to its end inside trigger() and takes the answers in the order they were queued.
class KcfWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The import state is global to the process, so it is reset here; otherwise what one test
        // left in it would reach the next.
        productdb::kcfImportState() = {};
        palletimport::InstallKcfImport();
        fs::create_directories(root() / "Loads");
    }
    void TearDown() override
    {
        // The hook and the pallet commands are global too and would outlive the fixture, so both
        // are emptied before the base class takes the window set-up down.
        productdb::productDbWindowHooks().importKcf = nullptr;
        planner::setPalletImportCommands({});
        WindowTest::TearDown();
    }
    // Writes the file and answers the next file dialog with it.
    std::string kcfFile(const std::string& text, const std::string& name = "ORDER7.KCF")
    {
        const std::string path = (root() / "Loads" / name).string();
        // Binary mode keeps the line ends exactly as given on every platform. The unnamed stream
        // closes at the end of the statement, so the whole text is on disk before the import opens
        // it.
        std::ofstream(path, std::ios::binary) << text;
        m_dialogs->answer({0, {}, path, 1});
        return path;
    }
    // Queues the answer to the name dialog, so it must follow kcfFile(), whose answer goes to the
    // file dialog that opens first.
    void answerName(const std::string& name) { m_dialogs->answer({0, {}, userFile(name), 1}); }
    std::string userFile(const std::string& name) const { return common::pathTable().UserDatabaseFolder + name; }
    static void runKcfItem(frmProdDB& window, bool asNewDatabase)
    {
        // File item 7 carries a submenu: its first action stores into a new database, its second
        // into the current one.
        window.fileItem(7)->menu()->actions()[asNewDatabase ? 0 : 1]->trigger();
    }
    static std::size_t rowCount(const std::string& path)
    {
        // Opens the file by its path, so a test can count the rows of a database that the window
        // does not have open.
        Database db;
        EXPECT_TRUE(OpenProductDatabase(db, path));
        std::vector<std::vector<Value>> rows;
        db.execute("SELECT count(*) FROM Products", {}, &rows);
        return static_cast<std::size_t>(platform::db::asNumber(rows.at(0).at(0)));
    }
};

} // namespace

TEST_F(KcfWindowTest, AsNewDatabaseAsksAgainForAnExistingNameThenOffersTheNewOne)
{
    frmProdDB& window = open();
    kcfFile(kcftest::kcfText());
    answerName("Cat.MDB"); // exists
    answerName("Orders.MDB");
    // OK closes the refusal of Cat.MDB, and Yes then accepts the offer to open Orders.MDB.
    answerWith({common::IDOK, common::IDYES});

    runKcfItem(window, true);

    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(3291));
    EXPECT_EQ(messages()[0].icon, common::MB_ICONCRITICAL);
    EXPECT_EQ(messages()[0].title, common::GetPhrase(1618));
    EXPECT_EQ(messages()[1].prompt, common::GetPhrase(3277) + " Orders.MDB " + common::GetPhrase(3278));
    EXPECT_EQ(messages()[1].buttons, common::MB_YESNO);
    EXPECT_EQ(CurrentProductDatabasePath(), userFile("Orders.MDB"));
    EXPECT_EQ(rowCount(userFile("Orders.MDB")), 1u);
    EXPECT_EQ(rowCount(userFile("Cat.MDB")), 0u);
    EXPECT_EQ(window.grid().rows(), 1);
    platform::ui::saveScreenshot(window, "kcf-new-database");
}

TEST_F(KcfWindowTest, AsNewDatabaseAnsweredNoKeepsTheCurrentOneAndTheNewFile)
{
    frmProdDB& window = open();
    kcfFile(kcftest::kcfText());
    answerName("Orders.MDB");
    answerWith({common::IDNO});

    runKcfItem(window, true);

    EXPECT_EQ(CurrentProductDatabasePath(), userFile("Cat.MDB"));
    // The product is stored before the question is put, so No leaves a filled Orders.MDB behind
    // and only the switch to it is dropped.
    EXPECT_EQ(rowCount(userFile("Orders.MDB")), 1u);
    EXPECT_EQ(window.grid().rows(), 0);
}

TEST_F(KcfWindowTest, GivingUpTheNewNameOrARefusedFileChangesNothing)
{
    frmProdDB& window = open();
    kcfFile(kcftest::kcfText());
    // The KCF file is chosen, then the name dialog is cancelled: the import ends without a
    // message.
    m_dialogs->answer({common::kDialogCancelError, {}, {}, 1});
    runKcfItem(window, true);
    EXPECT_EQ(CurrentProductDatabasePath(), userFile("Cat.MDB"));
    EXPECT_TRUE(messages().empty());

    kcfFile(kcftest::kcfText({{"30000", ""}}));
    runKcfItem(window, false);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, "Import KCF");
    EXPECT_EQ(rowCount(userFile("Cat.MDB")), 0u);
    // Two dialogs for the first run (file and name) and one for the second, since saving to the
    // current database asks for no name.
    EXPECT_EQ(m_dialogs->requests().size(), 3u);
}

TEST_F(KcfWindowTest, SaveToCurrentAddsTheRowsAndListsThem)
{
    addRows({{"Kept"}});
    frmProdDB& window = open();
    kcfFile(kcftest::kcfText());

    runKcfItem(window, false);

    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(rowCount(userFile("Cat.MDB")), 2u);
    EXPECT_EQ(window.grid().rows(), 2);
    const auto ids = stored("Identifier");
    // The row added first holds identifier 1, so the imported one continues with 2.
    EXPECT_EQ(platform::db::asNumber(ids.at(1).at(0)), 2);
}

TEST_F(KcfWindowTest, DatabaseMenuItemOpensTheFileAsTheAnalysis)
{
    common::pathTable().UserSettingsPath = (root() / "private/nzqabc.ini").string();
    // Rejects every modal dialog at once, since nobody is there to close one and the test would
    // hang.
    common::setModalRunner([](QDialog& dialog) { dialog.reject(); });
    planner::ZQMDI frame;
    frame.MDIForm_Load();
    planner::frmZQtab& window = frame.mainWindow();
    window.Form_Load();
    kcfFile(kcftest::kcfText());
    QAction* item = nullptr;
    // The item is found by its caption in all the menus, so the test does not depend on its
    // position; item stays null when no caption matches.
    for (QAction* bar : window.menuBar()->actions())
        if (bar->menu())
            for (QAction* a : bar->menu()->actions())
                if (a->text().toStdString() == common::GetPhrase(4349))
                    item = a;
    ASSERT_NE(item, nullptr);

    item->trigger();

    EXPECT_TRUE(messages().empty()) << messages().front().prompt;
    const auto& records = loadrecords::loadRecords();
    EXPECT_EQ(records.input.productCount(), 1);
    EXPECT_EQ(platform::text::trim(records.products.at(0).text(loadrecords::ProductRecord::kName, 12)), "Drum");
    EXPECT_EQ(records.vehicle.value(0), 12000.0f);
    // The analysis takes the source's name and folder with the extension NLF, while the window
    // title keeps the KCF name.
    EXPECT_EQ(common::pathTable().LoadFileName, "ORDER7.NLF");
    EXPECT_EQ(common::pathTable().LoadFilePath, (root() / "Loads" / "ORDER7.NLF").string());
    EXPECT_EQ(window.windowTitle().toStdString(), "ORDER7.KCF");
    EXPECT_EQ(fs::file_size(common::pathTable().TempFolder + "impKCF.KCF"), 2653u);
    ASSERT_NE(window.productList().item(0, 1), nullptr);
    EXPECT_EQ(window.productList().item(0, 1)->text().toLower().toStdString(), "drum");
    EXPECT_EQ(window.productList().item(0, 4)->text().toStdString(), "1200.0000");
    platform::ui::saveScreenshot(window, "kcf-analysis");
}
