/*
 * Drives choosing, remembering, converting and creating product databases against real files in
 * the fixture's folder, with scripted dialogs and message boxes in place of a user. A test writes
 * its files, queues the answers, makes one of the Choose calls and then looks at what is left: the
 * current path, the settings file, the folder's contents and the recorded prompts. Answers have to
 * be queued before the call, since a dialog that finds none counts as cancelled. The current
 * database lives in the process-wide path table, so consecutive calls in one test see each other's
 * result.
 */
#include "productdbfixture.h"

#include "productdb/location.h"
#include "productdb/olddatabase.h"
#include "productdb/schema.h"

#include "calc/vehiclemodel.h"

#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/ini.h"

#include <filesystem>

namespace productdb::testing {
namespace {

namespace fs = std::filesystem;

class LocationTest : public ProductDbTest {
protected:
    std::string settings() const { return common::pathTable().UserSettingsPath; }
    // Creates the folder on demand, and a repeated call does no harm because create_directories
    // accepts an existing one. The closing slash lets callers append a file name, and it is also
    // the form the Path setting is compared with.
    std::string otherFolder() const
    {
        fs::create_directories(m_folder.path() / "Loads");
        return m_folder.file("Loads") + "/";
    }
    std::vector<std::string> userFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(userFolder()))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before tests compare
        // them with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The caller supplies the database, so it stays open while the returned recordset is read. The
    // checks are EXPECT rather than ASSERT because an ASSERT can't return from a function that has
    // a result.
    Recordset products(Database& db, const std::string& path)
    {
        Recordset rs;
        EXPECT_TRUE(OpenProductDatabase(db, path));
        EXPECT_FALSE(db.openTable("Products", &kProductsTable, rs));
        return rs;
    }
};

TEST_F(LocationTest, RememberedDatabaseComesBackAndAGoneFolderIsDropped)
{
    const std::string db = userFile("Mine.MDB");
    writeProductDatabase(db, {});
    SetCurrentProductDatabase(userFolder(), "Mine.MDB");
    WriteProductDbPath();
    // Empties the current choice in memory, so the path checked below can only come from the
    // settings file.
    SetCurrentProductDatabase("", "");
    ReadProductDbPath();
    EXPECT_EQ(CurrentProductDatabasePath(), db);

    // This folder is not created anywhere. Reading must then remove the Path entry but keep
    // Filename, and the current path must still be the one in the user folder.
    platform::ini::writeString(settings(), "ZQProductDB", "Path", m_folder.file("gone") + "/");
    ReadProductDbPath();
    EXPECT_EQ(CurrentProductDatabasePath(), db);
    EXPECT_FALSE(platform::ini::findValue(settings(), "ZQProductDB", "Path"));
    EXPECT_TRUE(platform::ini::findValue(settings(), "ZQProductDB", "Filename"));
}

TEST_F(LocationTest, ChosenDatabaseKeepsTheCaseOfItsPath)
{
    const std::string path = otherFolder() + "Cat.MDB";
    writeProductDatabase(path, {1});
    answerDialog(path);
    ASSERT_TRUE(ChooseProductDatabase(nullptr));
    EXPECT_EQ(CurrentProductDatabasePath(), path);
    WriteProductDbPath();
    // Folder and file name are stored as two entries: the folder with its closing slash, the name
    // with its capitals.
    EXPECT_EQ(platform::ini::getString(settings(), "ZQProductDB", "Path", "", 999), otherFolder());
    EXPECT_EQ(platform::ini::getString(settings(), "ZQProductDB", "Filename", "", 99), "Cat.MDB");
    const auto& request = m_dialogs->requests().at(0);
    EXPECT_EQ(request.title, common::GetPhrase(3334));
    EXPECT_EQ(request.filter, common::GetPhrase(3443) + " (*.mdb)|*.mdb");
    EXPECT_EQ(request.initDir, userFolder());
}

TEST_F(LocationTest, AnUnusableChoiceShowsTheDialogAgainAndCancelLeavesNoDatabase)
{
    // The extension is right but the content is no database, so the choice gets past the dialog
    // and fails on opening.
    m_folder.write("db/notes.MDB", "just text");
    answerDialog(userFile("notes.MDB"));
    EXPECT_FALSE(ChooseProductDatabase(nullptr));
    // Only one answer was queued: the first request takes it, the second finds none and ends the
    // loop as a cancel.
    EXPECT_EQ(m_dialogs->requests().size(), 2u);
    ASSERT_EQ(m_boxes->shown().size(), 1u);
    EXPECT_EQ(m_boxes->shown()[0].prompt, common::GetPhrase(4275));
    EXPECT_TRUE(common::pathTable().ProductDatabaseFile.empty());
}

TEST_F(LocationTest, OldDatabaseInAnotherFolderIsConvertedUnderItsName)
{
    const std::string old = otherFolder() + "Cat.MDB";
    // The row in "c" is scaled by ten, so 12.5 becomes 125 and 10 becomes 100. The row in "E"
    // keeps its numbers and gets unit 1. The 30 letters exceed the 24 that Location holds and must
    // arrive cut, not refused.
    writeOldDatabase(old, {{"BOX", "c", 12.5, 10, 5, 3, std::string(30, 'L')}, {"CAN", "E", 10, 5, 2, 1, " shelf 7 "}});
    const std::string before = fileBytes(old);
    answerDialog(old);
    ASSERT_TRUE(ChooseProductDatabase(nullptr));
    ASSERT_EQ(m_boxes->shown().size(), 1u);
    EXPECT_EQ(m_boxes->shown()[0].prompt, common::GetPhrase(4277) + "\r\n" + common::GetPhrase(4278));
    EXPECT_EQ(m_boxes->shown()[0].buttons, 0);
    EXPECT_EQ(m_boxes->shown()[0].icon, 64);
    // The converted file goes to the user folder, where the name Cat.MDB is still free, so no
    // question is asked and the source can stay untouched.
    EXPECT_EQ(CurrentProductDatabasePath(), userFile("Cat.MDB"));
    EXPECT_EQ(fileBytes(old), before);

    Database db;
    Recordset rs = products(db, userFile("Cat.MDB"));
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveFirst();
    EXPECT_EQ(rs.text("Name"), "BOX");
    EXPECT_EQ(rs.number("Length"), 125);
    EXPECT_EQ(rs.number("Width"), 100);
    EXPECT_EQ(rs.number("UnitofMeasure"), 0);
    EXPECT_EQ(rs.number("TrayWallHeight"), 10); // 50 mm × 20 %
    EXPECT_EQ(rs.number("Weight"), 3);
    EXPECT_EQ(rs.text("Location"), std::string(24, 'L'));
    // Type, colour and control face come from the fixed 100, 3 and 'b' that writeOldDatabase puts
    // in each row, so a change there must be matched here.
    EXPECT_EQ(rs.number("ProductType"), 3);
    EXPECT_EQ(rs.number("Colour"), 16776960);
    EXPECT_EQ(rs.number("ControlFace"), 2);
    EXPECT_EQ(rs.number("LayersPerLoad"), 4);
    EXPECT_EQ(rs.number("ProductsPerLayer"), 5);
    EXPECT_EQ(rs.number("Identifier"), 1);
    rs.moveNext();
    EXPECT_EQ(rs.number("Length"), 10);
    EXPECT_EQ(rs.number("UnitofMeasure"), 1);
    EXPECT_EQ(rs.text("Location"), " shelf 7 ");
    EXPECT_EQ(rs.number("Identifier"), 2);
}

TEST_F(LocationTest, OldDatabaseInTheUserFolderAnsweredYesLeavesOnlyTheConvertedOne)
{
    writeOldDatabase(userFile("Old.MDB"), {{"A", "M", 1, 2, 3, 4, ""}});
    scriptAnswers({common::IDYES});
    answerDialog(userFile("Old.MDB"));
    ASSERT_TRUE(ChooseProductDatabase(nullptr));
    EXPECT_EQ(m_boxes->shown().at(0).buttons, 3);
    // The new database takes over the old name. With each row converted, no numbered copy of the
    // old file may remain beside it.
    EXPECT_EQ(userFiles(), std::vector<std::string>{"Old.MDB"});
    EXPECT_FALSE(IsOldFormatDatabase(userFile("Old.MDB")));
    Database db;
    EXPECT_EQ(products(db, userFile("Old.MDB")).recordCount(), 1);
}

TEST_F(LocationTest, AnsweredNoConvertsUnderTheChosenName)
{
    writeOldDatabase(userFile("Old.MDB"), {{"A", "M", 1, 2, 3, 4, ""}});
    scriptAnswers({common::IDNO});
    // The queue is used in order: the first path picks the old database, the second names the new
    // one after the No.
    answerDialog(userFile("Old.MDB"));
    answerDialog(userFile("Fresh.MDB"));
    ASSERT_TRUE(ChooseProductDatabase(nullptr));
    EXPECT_EQ(m_dialogs->requests().at(1).title, "New Product Database");
    EXPECT_EQ(CurrentProductDatabasePath(), userFile("Fresh.MDB"));
    EXPECT_TRUE(IsOldFormatDatabase(userFile("Old.MDB")));
}

TEST_F(LocationTest, CancelInTheQuestionTouchesNothing)
{
    writeOldDatabase(userFile("Old.MDB"), {{"A", "M", 1, 2, 3, 4, ""}});
    const std::string before = fileBytes(userFile("Old.MDB"));
    scriptAnswers({common::IDCANCEL});
    answerDialog(userFile("Old.MDB"));
    EXPECT_FALSE(ChooseProductDatabase(nullptr));
    EXPECT_TRUE(common::pathTable().ProductDatabaseFile.empty());
    // The listing would reveal a leftover copy, the byte comparison a change inside the old file.
    EXPECT_EQ(userFiles(), std::vector<std::string>{"Old.MDB"});
    EXPECT_EQ(fileBytes(userFile("Old.MDB")), before);
}

TEST_F(LocationTest, ARowThatFailsKeepsTheNumberedCopy)
{
    writeOldDatabase(userFile("Old.MDB"), {{"A", "M", 1, 2, 3, 4, ""}});
    {
        Database old;
        ASSERT_FALSE(Database::open(userFile("Old.MDB"), platform::db::Key::None, old));
        // Dim1 is left out, so this row has no length to give to the required Length field and
        // can't be converted.
        ASSERT_FALSE(old.execute("INSERT INTO Products (ProductID, Dim2, Dim3, Weight) VALUES ('NOLEN', 1, 1, 1)"));
    }
    scriptAnswers({common::IDYES});
    answerDialog(userFile("Old.MDB"));
    ASSERT_TRUE(ChooseProductDatabase(nullptr));
    // Old.MDB sorts first because '.' comes before '_' in ASCII.
    EXPECT_EQ(userFiles(), (std::vector<std::string>{"Old.MDB", "Old_(1).MDB"}));
    EXPECT_TRUE(IsOldFormatDatabase(userFile("Old_(1).MDB")));
    // The first box is the question answered with Yes, the second names the copy that still holds
    // the unconverted row.
    ASSERT_EQ(m_boxes->shown().size(), 2u);
    EXPECT_EQ(m_boxes->shown()[1].prompt, common::GetPhrase(9840) + "\r\n" + userFile("Old_(1).MDB"));
    Database db;
    EXPECT_EQ(products(db, userFile("Old.MDB")).recordCount(), 1);
}

TEST_F(LocationTest, FreeNumberedNames)
{
    // The number is added even though Stock.mdb itself doesn't exist here, and the extension comes
    // back in capitals. An empty file is enough to make a number count as taken.
    EXPECT_EQ(FreeNumberedDatabaseName("Stock.mdb", userFolder()), "Stock_(1).MDB");
    m_folder.write("db/Stock_(1).MDB", "");
    EXPECT_EQ(FreeNumberedDatabaseName("Stock.mdb", userFolder()), "Stock_(2).MDB");
}

TEST_F(LocationTest, NewDatabasesAndKcfFiles)
{
    m_folder.write("db/Over.MDB", "old bytes");
    answerDialog(userFile("Over.MDB"));
    ASSERT_TRUE(ChooseNewProductDatabase(nullptr));
    EXPECT_EQ(m_dialogs->requests().at(0).title, common::GetPhrase(5157));
    EXPECT_TRUE(m_dialogs->requests().at(0).save);
    // A successful upgrade call shows that the old bytes were replaced by a real database.
    EXPECT_TRUE(UpgradeProductDatabase(userFile("Over.MDB")));
    EXPECT_EQ(CurrentProductDatabasePath(), userFile("Over.MDB"));

    EXPECT_FALSE(ChooseNewDatabaseFile(nullptr)); // cancelled
    // Over.MDB was current until here, so cancelling clears an earlier choice as well.
    EXPECT_TRUE(common::pathTable().ProductDatabaseFile.empty());

    m_folder.write("Orders.KCF", "");
    answerDialog(m_folder.file("Orders.KCF"));
    ASSERT_TRUE(ChooseKcfFile(nullptr));
    EXPECT_EQ(m_dialogs->requests().back().initDir, common::pathTable().PrivateFolder);
    EXPECT_EQ(kcfImportState().Path, m_folder.file("Orders.KCF"));
    EXPECT_EQ(kcfImportState().FileNameLower, "orders.kcf");
}

} // namespace
} // namespace productdb::testing
