/*
 * Tests the database layer on real files in a scratch folder. The fixture sets the password source
 * first, makeFile then creates a keyed file with one table, and the tests reach it through SQL,
 * recordsets or further opens. An Error reads as true when something failed, so ASSERT_FALSE
 * around a call means that it must succeed.
 */
#include "platform/db/database.h"

#include "testsupport/scratchfolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>

using namespace platform::db;

namespace {

// The fields differ so that each rule has a case: Name holds at most 4 characters, Label takes
// null but no empty text, Size refuses null, and Code falls back to 7 when it is not set.
constexpr FieldDef kFields[] = {
    {"Name", FieldType::Text, 4, true, false, std::nullopt},
    {"Label", FieldType::Text, 8, false, false, std::nullopt},
    {"Code", FieldType::Integer, 0, true, false, 7},
    {"Small", FieldType::Byte, 0, true, false, std::nullopt},
    {"Size", FieldType::Single, 0, true, true, std::nullopt},
    {"Identifier", FieldType::Long, 0, true, true, std::nullopt},
};
// Identifier carries a unique index, which the duplicate-key tests and the recordset's seek rely
// on.
constexpr TableDef kTable{"Items", kFields, "Items_Identifier", "Identifier"};

class DbTest : public ::testing::Test {
protected:
    // The source is shared by the whole process, so it is set before a keyed file is made and
    // cleared afterwards, leaving nothing for the next test.
    void SetUp() override { setPasswordSource([] { return std::string("secret"); }); }
    void TearDown() override { setPasswordSource(nullptr); }

    // A keyed file holding kTable with the given identifiers, in that stored order.
    Database makeFile(const std::string& name, std::vector<int> identifiers = {})
    {
        Database db;
        EXPECT_FALSE(Database::create(m_folder.file(name), Key::Password, db));
        EXPECT_FALSE(db.createTable(kTable));
        // Size gets a value because the table demands one; the other fields can be left out.
        for (int id : identifiers)
            EXPECT_FALSE(db.execute("INSERT INTO Items (Size, Identifier) VALUES (1, ?)", {int64_t(id)}));
        return db;
    }

    testsupport::ScratchFolder m_folder{"db"};
};

TEST_F(DbTest, FieldRulesAreCheckedWhenAssigned)
{
    struct Case {
        const char* field;
        Value value;
        bool accepted;
    };
    // Numbers sit on both sides of each limit: 32767 and 32768 for a signed 16-bit Integer, 255
    // and 256 for a Byte. Text is taken for a number field if it reads as one, so "12" passes and
    // "x" does not.
    const Case cases[] = {
        {"Name", std::string("abcd"), true},
        {"Name", std::string("abcde"), false},
        {"Label", std::string(""), false},
        {"Label", Value{}, true},
        {"Code", int64_t(32767), true},
        {"Code", int64_t(32768), false},
        {"Code", std::string("12"), true},
        {"Code", std::string("x"), false},
        {"Small", int64_t(255), true},
        {"Small", int64_t(256), false},
        {"Small", -1.0, false},
        {"Size", Value{}, false},
    };
    Database db = makeFile("rules.db");
    Recordset rs;
    // The table is opened as "items" though it was created as "Items": names are found without
    // regard to case.
    ASSERT_FALSE(db.openTable("items", &kTable, rs));
    // The cases share one pending new row that is never stored, so a refused value must leave the
    // row open for the next assignment.
    ASSERT_FALSE(rs.addNew());
    for (const auto& c : cases) {
        const Error e = rs.setField(c.field, c.value);
        EXPECT_EQ(!e, c.accepted) << c.field << " " << asText(c.value);
        if (!c.accepted) {
            EXPECT_EQ(e.code, kFieldValueRefused);
        }
    }
}

TEST_F(DbTest, StoredFormsAndDefaults)
{
    Database db = makeFile("forms.db");
    Recordset rs;
    ASSERT_FALSE(db.openTable("Items", &kTable, rs));
    ASSERT_FALSE(rs.addNew());
    ASSERT_FALSE(rs.setField("size", 0.1));
    ASSERT_FALSE(rs.setField("Identifier", 2.5)); // halves go to the even neighbour
    ASSERT_FALSE(rs.setField("Name", std::string("\xe9t\xe9")));
    ASSERT_FALSE(rs.update());
    rs.moveFirst();
    // A Single keeps float precision, so 0.1 comes back as 0.1f widened to double and not as the
    // double 0.1.
    EXPECT_EQ(rs.number("Size"), double(0.1f));
    EXPECT_EQ(rs.number("Identifier"), 2);
    EXPECT_EQ(rs.number("Code"), 7);
    // A field with no value and no default is stored as null, not as 0.
    EXPECT_TRUE(isNull(rs.field("Small")));
    EXPECT_EQ(rs.text("Name"), "\xe9t\xe9");
    // Stored as UTF-8, as an SQLite tool reads it.
    std::vector<std::vector<Value>> rows;
    // In memory the name is three single-byte characters, E9 74 E9; on disk each E9 becomes C3 A9,
    // giving five bytes. That is more than the field's length of 4, so the limit does not count
    // stored bytes.
    ASSERT_FALSE(db.execute("SELECT hex(Name) FROM Items", {}, &rows));
    EXPECT_EQ(asText(rows[0][0]), "C3A974C3A9");
}

TEST_F(DbTest, RecordsetMovesEditsDeletesAndSeeks)
{
    Database db = makeFile("moves.db", {5, 1, 3});
    Recordset rs;
    ASSERT_FALSE(db.openTable("Items", &kTable, rs));
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.number("Identifier"), 5); // stored order
    // Sets the order to 1, 3, 5; the moves and seeks below follow the index instead of the stored
    // order.
    ASSERT_FALSE(rs.setIndex("Identifier"));
    rs.moveFirst();
    EXPECT_EQ(rs.number("Identifier"), 1);
    // 4 lies between the stored 3 and 5, so a seek that settled for a neighbour would fail here.
    rs.seek(int64_t(4));
    EXPECT_TRUE(rs.noMatch());
    rs.seek(int64_t(3));
    ASSERT_FALSE(rs.noMatch());
    ASSERT_FALSE(rs.edit());
    ASSERT_FALSE(rs.setField("Name", std::string("x")));
    ASSERT_FALSE(rs.update());
    EXPECT_EQ(rs.text("Name"), "x");
    ASSERT_FALSE(rs.deleteCurrent());
    // With 3 deleted, the next record in index order is 5, and the one after that is the end.
    rs.moveNext();
    EXPECT_EQ(rs.number("Identifier"), 5);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());

    // A duplicate key is refused by the unique index and changes nothing.
    ASSERT_FALSE(rs.addNew());
    ASSERT_FALSE(rs.setField("Size", 1.0));
    ASSERT_FALSE(rs.setField("Identifier", int64_t(5)));
    EXPECT_EQ(rs.update().code, kDuplicateKey);
    // The refused row is still pending after the failed update and has to be dropped explicitly.
    rs.cancelUpdate();
    Recordset again;
    ASSERT_FALSE(db.openTable("Items", &kTable, again));
    // Three records less the deleted one; a second recordset reads what is really stored. It has
    // no index set, so 5 comes first again.
    EXPECT_EQ(again.recordCount(), 2);
    again.moveFirst();
    EXPECT_EQ(again.number("Identifier"), 5);
}

TEST_F(DbTest, RowSavepointLosesOnlyItsRow)
{
    Database db = makeFile("batch.db");
    ASSERT_FALSE(db.begin());
    // The second 1 breaks the unique index. Its savepoint is rolled back while the outer
    // transaction goes on, so 1 and 2 are both there after the commit.
    for (int id : {1, 1, 2}) {
        ASSERT_FALSE(db.savepoint());
        if (db.execute("INSERT INTO Items (Size, Identifier) VALUES (1, ?)", {int64_t(id)}))
            ASSERT_FALSE(db.rollbackToSavepoint());
        else
            ASSERT_FALSE(db.release());
    }
    ASSERT_FALSE(db.commit());
    std::vector<std::vector<Value>> rows;
    ASSERT_FALSE(db.execute("SELECT Identifier FROM Items ORDER BY rowid", {}, &rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(asNumber(rows[1][0]), 2);
}

TEST_F(DbTest, TheGateRefusesOtherFilesAndPasswords)
{
    // The returned Database is dropped at once, so the opens below start from the file and not
    // from a handle this test still holds.
    makeFile("keyed.db");
    {
        Database plain;
        ASSERT_FALSE(Database::create(m_folder.file("plain.db"), Key::None, plain));
        ASSERT_FALSE(plain.execute("CREATE TABLE Products (ProductID TEXT)"));
    }
    m_folder.write("text.db", "not a database at all\n");
    struct Case {
        const char* file;
        Key key;
        int code;
    };
    // Code 0 means opened. A missing key, a needless key and a file that is no database give the
    // same code, so a caller cannot tell them apart by it.
    const Case cases[] = {
        {"keyed.db", Key::Password, 0},     {"keyed.db", Key::None, kNotProductDatabase},
        {"plain.db", Key::None, 0},         {"plain.db", Key::Password, kNotProductDatabase},
        {"text.db", Key::Password, kNotProductDatabase},
    };
    for (const auto& c : cases) {
        Database db;
        EXPECT_EQ(Database::open(m_folder.file(c.file), c.key, db).code, c.code) << c.file;
    }
    setPasswordSource([] { return std::string("other"); });
    Database db;
    const Error e = Database::open(m_folder.file("keyed.db"), Key::Password, db);
    EXPECT_EQ(e.code, kNotProductDatabase);
    // The message must not give away the password the file was made with.
    EXPECT_EQ(e.text.find("secret"), std::string::npos);
}

TEST_F(DbTest, PropertiesAndTables)
{
    Database db = makeFile("props.db");
    std::string value;
    EXPECT_EQ(db.property("Version", value).code, kPropertyNotFound);
    ASSERT_FALSE(db.setProperty("Version", "v1"));
    // Setting a property again replaces its value instead of adding a second one.
    ASSERT_FALSE(db.setProperty("Version", "v2"));
    ASSERT_FALSE(db.property("Version", value));
    EXPECT_EQ(value, "v2");
    // Properties have been stored by now, yet the table list names the product table alone.
    EXPECT_EQ(db.tableNames(), std::vector<std::string>{"Items"});
    ASSERT_FALSE(db.addField("Items", {"Extra", FieldType::Long, 0, true, false, 0}));
    EXPECT_EQ(db.fieldNames("Items").back(), "Extra");
}

TEST_F(DbTest, OpensInOneProcessShareTheConnectionUntilTheLastClose)
{
    const std::string path = m_folder.file("shared.db");
    Database first = makeFile("shared.db", {1});
    Database second;
    ASSERT_FALSE(Database::open(path, Key::Password, second));
    // Equal handles show that the second open joined the existing connection.
    EXPECT_EQ(first.handle(), second.handle());
    first.close();
    // Still held: a connection of its own (as another process has) is refused at once.
    auto lockedOut = [&] {
        sqlite3* other = nullptr;
        sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr);
        // Only SQLITE_BUSY counts as locked out. This connection gives no key, so any other
        // result, success or error, means that the file is not held.
        const int rc = sqlite3_exec(other, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close_v2(other);
        return rc == SQLITE_BUSY;
    };
    // Closing one of the two users must not release the file; the last close does.
    EXPECT_TRUE(lockedOut());
    second.close();
    EXPECT_FALSE(lockedOut());
}

} // namespace
