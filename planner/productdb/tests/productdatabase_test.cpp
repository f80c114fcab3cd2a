/*
 * Checks the product database file itself: its schema, the rules on its fields, identifier
 * allocation, the code conversions, upgrades from older versions, and refusal of files it can't
 * use. Most tests write a file with one of the fixture's writers or CreateProductDatabase, open it
 * through OpenProductDatabase and read it back through a recordset. Calls that return an Error are
 * wrapped in ASSERT_FALSE, because an Error converts to true on failure, while the open and
 * upgrade calls return true on success. The schema is compared as one literal text, so a change to
 * a field table needs the same change in that text.
 */
#include "productdbfixture.h"

#include "productdb/productcodes.h"
#include "productdb/productdatabase.h"
#include "productdb/schema.h"

#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/process.h"

#include <cstdlib>
#include <filesystem>

namespace productdb::testing {
namespace {

using platform::db::Error;
using platform::db::Value;

// Written from the two field tables: types, sizes, empty-text rules, required
// fields and defaults, in creation order, and the two unique indexes.
constexpr const char* kGoldenSchema = R"(CREATE TABLE "Products" (
  "Name" TEXT CHECK(length("Name") <= 12),
  "ProductDesc" TEXT CHECK(length("ProductDesc") <= 25),
  "Label" TEXT CHECK(length("Label") > 0) CHECK(length("Label") <= 8),
  "SKUCode" TEXT CHECK(length("SKUCode") <= 20),
  "Location" TEXT CHECK(length("Location") <= 24),
  "Colour" INTEGER CHECK("Colour" BETWEEN -2147483648 AND 2147483647),
  "UnitofMeasure" INTEGER NOT NULL CHECK("UnitofMeasure" BETWEEN 0 AND 255),
  "Length" REAL NOT NULL,
  "Width" REAL NOT NULL,
  "Height" REAL NOT NULL,
  "TrayWallHeight" REAL,
  "Weight" REAL NOT NULL,
  "ProductType" INTEGER NOT NULL CHECK("ProductType" BETWEEN -32768 AND 32767),
  "ShapeName" TEXT CHECK(length("ShapeName") <= 128),
  "Sequence" INTEGER DEFAULT 1 CHECK("Sequence" BETWEEN -32768 AND 32767),
  "OrientCode" INTEGER DEFAULT 3 CHECK("OrientCode" BETWEEN -32768 AND 32767),
  "PriorityCode" INTEGER DEFAULT 1 CHECK("PriorityCode" BETWEEN -32768 AND 32767),
  "StackRestriction" INTEGER DEFAULT 9999 CHECK("StackRestriction" BETWEEN -32768 AND 32767),
  "LoadCode" INTEGER DEFAULT 0 CHECK("LoadCode" BETWEEN -32768 AND 32767),
  "ControlFace" INTEGER DEFAULT 0 CHECK("ControlFace" BETWEEN -32768 AND 32767),
  "LayersPerLoad" INTEGER DEFAULT 0 CHECK("LayersPerLoad" BETWEEN -32768 AND 32767),
  "ProductsPerLayer" INTEGER DEFAULT 0 CHECK("ProductsPerLayer" BETWEEN -32768 AND 32767),
  "Identifier" INTEGER NOT NULL CHECK("Identifier" BETWEEN -2147483648 AND 2147483647),
  "Link" TEXT CHECK(length("Link") <= 200),
  "Quantity" INTEGER DEFAULT 0 CHECK("Quantity" BETWEEN -2147483648 AND 2147483647),
  "Pieces" INTEGER CHECK("Pieces" BETWEEN -2147483648 AND 2147483647),
  "ArrangementID" INTEGER DEFAULT -1 CHECK("ArrangementID" BETWEEN -32768 AND 32767)
);
CREATE UNIQUE INDEX "Products_Identifier" ON "Products" ("Identifier");
CREATE TABLE "Arrangements" (
  "Identifier" INTEGER NOT NULL CHECK("Identifier" BETWEEN -2147483648 AND 2147483647),
  "ArrangementX" INTEGER NOT NULL CHECK("ArrangementX" BETWEEN -32768 AND 32767),
  "ArrangementY" INTEGER NOT NULL CHECK("ArrangementY" BETWEEN -32768 AND 32767),
  "ArrangementZ" INTEGER NOT NULL CHECK("ArrangementZ" BETWEEN -32768 AND 32767),
  "NumPPperSP" INTEGER DEFAULT 0 CHECK("NumPPperSP" BETWEEN -32768 AND 32767),
  "ShapePath" TEXT NOT NULL CHECK(length("ShapePath") > 0) CHECK(length("ShapePath") <= 200),
  "TypeShape" INTEGER DEFAULT 0 CHECK("TypeShape" BETWEEN -32768 AND 32767),
  "DivCaliper" REAL DEFAULT 0,
  "DividerType" REAL DEFAULT 0,
  "ArrangeString" TEXT NOT NULL CHECK(length("ArrangeString") > 0) CHECK(length("ArrangeString") <= 50),
  "ShapeName" TEXT NOT NULL CHECK(length("ShapeName") > 0) CHECK(length("ShapeName") <= 200),
  "Level" INTEGER NOT NULL CHECK("Level" BETWEEN -32768 AND 32767),
  "BDimX" REAL NOT NULL,
  "BDimY" REAL NOT NULL,
  "BDimZ" REAL NOT NULL,
  "ODimX" REAL NOT NULL,
  "ODimY" REAL NOT NULL,
  "ODimZ" REAL NOT NULL
);
CREATE UNIQUE INDEX "Arrangements_Identifier" ON "Arrangements" ("Identifier");
)";

class DatabaseFileTest : public ProductDbTest {
protected:
    // Opens the file through its own Database, which is closed again on return, so the caller
    // needs no open connection. A file without the version property fails the second check.
    std::string version(const std::string& path)
    {
        Database db;
        std::string v;
        EXPECT_TRUE(OpenProductDatabase(db, path));
        EXPECT_FALSE(db.property(kVersionProperty, v));
        return v;
    }
};

TEST_F(DatabaseFileTest, FreshDatabaseHasTheSchemaAndVersion)
{
    const std::string path = userFile("new.MDB");
    ASSERT_FALSE(CreateProductDatabase(path));
    EXPECT_EQ(CreateProductDatabase(path).code, platform::db::kEngineError); // the file must not exist
    Database db;
    ASSERT_TRUE(OpenProductDatabase(db, path));
    // Compares the whole text, so field order, spacing and the index statements count too.
    EXPECT_EQ(db.schemaText(), kGoldenSchema);
    std::string v;
    ASSERT_FALSE(db.property(kVersionProperty, v));
    EXPECT_EQ(v, "v1.07");
    // Table names match regardless of case but only as a whole: the name without its final s is
    // not found.
    EXPECT_TRUE(DatabaseHasTable(db, "ARRANGEMENTS"));
    EXPECT_FALSE(DatabaseHasTable(db, "Arrangement"));
}

TEST_F(DatabaseFileTest, RowsGetTheDefaultsAndTheRulesRefuseBadValues)
{
    const std::string path = userFile("rules.MDB");
    ASSERT_FALSE(CreateProductDatabase(path));
    Database db;
    ASSERT_TRUE(OpenProductDatabase(db, path));
    Recordset rs;
    ASSERT_FALSE(db.openTable("Products", &kProductsTable, rs));
    ASSERT_FALSE(rs.addNew());
    // These are the fields without a default that may not be null. Filling them first means that
    // update() below can't fail for a missing value.
    for (const char* field : {"UnitofMeasure", "Length", "Width", "Height", "Weight", "ProductType", "Identifier"})
        ASSERT_FALSE(rs.setField(field, int64_t(1)));
    struct Case {
        const char* field;
        Value value;
        bool accepted;
    };
    // Values on both sides of the limits: Name holds 12 characters, so 13 are refused; Sequence
    // ends at 32767 and UnitofMeasure at 255. An empty Label is refused while a null one is
    // accepted, because the rule bans empty text, not absence.
    const Case cases[] = {
        {"Label", std::string(""), false},    {"Label", Value{}, true},
        {"Name", std::string(13, 'n'), false}, {"Name", std::string(12, 'n'), true},
        {"Sequence", int64_t(32768), false},  {"UnitofMeasure", int64_t(256), false},
        {"Width", 0.1, true},
    };
    for (const auto& c : cases) {
        const Error e = rs.setField(c.field, c.value);
        EXPECT_EQ(!e, c.accepted) << c.field;
        if (e) {
            EXPECT_EQ(e.code, platform::db::kFieldValueRefused);
        }
    }
    // Succeeds after the refusals above, so a refused value must not stay in the pending row.
    ASSERT_FALSE(rs.update());
    rs.moveFirst();
    const std::pair<const char*, double> defaults[] = {
        {"Sequence", 1},      {"OrientCode", 3},    {"PriorityCode", 1},     {"StackRestriction", 9999},
        {"LoadCode", 0},      {"ControlFace", 0},   {"LayersPerLoad", 0},    {"ProductsPerLayer", 0},
        {"Quantity", 0},      {"ArrangementID", -1},
    };
    for (const auto& [field, value] : defaults)
        EXPECT_EQ(rs.number(field), value) << field;
    // Pieces has no default, so it stays null where its neighbour Quantity becomes 0.
    EXPECT_TRUE(platform::db::isNull(rs.field("Pieces")));
    EXPECT_TRUE(platform::db::isNull(rs.field("Label")));
    // Width is rounded to single precision on its way in. The value read back is 0.1f widened to
    // double, which differs from the double 0.1.
    EXPECT_EQ(rs.number("Width"), double(0.1f));

    Recordset arrangements;
    ASSERT_FALSE(db.openTable("Arrangements", &kArrangementsTable, arrangements));
    ASSERT_FALSE(arrangements.addNew());
    // ShapePath is refused already when the field is set, without waiting for update().
    EXPECT_EQ(arrangements.setField("ShapePath", std::string()).code, platform::db::kFieldValueRefused);
}

// The result isn't simply the smallest free number: {5, 6} gives 3 although 1 is free. The cases
// fit a start at the row count plus one: two rows give 3. For {1, 2, 4} that would be 4, which is
// taken, and the gap 3 is returned instead. The last case shows that the order of the rows doesn't
// matter.
TEST_F(DatabaseFileTest, NextProductIdentifier)
{
    const struct {
        std::vector<int> taken;
        int next;
    } cases[] = {{{}, 1}, {{1, 2, 3}, 4}, {{1, 2, 4}, 3}, {{5, 6}, 3}, {{3, 1, 2}, 4}};
    int n = 0;
    for (const auto& c : cases) {
        // Each case needs a file of its own, since CreateProductDatabase refuses a path that
        // exists.
        const std::string path = userFile("ids" + std::to_string(++n) + ".MDB");
        writeProductDatabase(path, c.taken);
        Database db;
        ASSERT_TRUE(OpenProductDatabase(db, path));
        Recordset rs;
        ASSERT_FALSE(db.openTable("Products", &kProductsTable, rs));
        EXPECT_EQ(NextProductIdentifier(rs), std::optional<int16_t>(c.next)) << n;
    }
}

TEST_F(DatabaseFileTest, FullIdentifierRangeIsRefused)
{
    const std::string path = userFile("full.MDB");
    ASSERT_FALSE(CreateProductDatabase(path));
    Database db;
    ASSERT_TRUE(OpenProductDatabase(db, path));
    // Fills identifiers 1 to 32767 with a single recursive statement. The column itself would take
    // larger numbers; the limit comes from the int16_t that NextProductIdentifier returns.
    ASSERT_FALSE(db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32767) "
                            "INSERT INTO Products (UnitofMeasure, Length, Width, Height, Weight, ProductType, "
                            "Identifier) SELECT 0, 1, 1, 1, 1, 0, i FROM n"));
    Recordset rs;
    ASSERT_FALSE(db.openTable("Products", &kProductsTable, rs));
    // With the range used up there is no number to give, and the empty optional tells the caller
    // so. The message is a separate call.
    EXPECT_EQ(NextProductIdentifier(rs), std::nullopt);
    ShowProductDatabaseFull();
    ASSERT_EQ(m_boxes->shown().size(), 1u);
    EXPECT_EQ(m_boxes->shown()[0].prompt, "The product database holds 32,767 products; no more can be added.");
}

TEST_F(DatabaseFileTest, SeekProductByIdentifierWalksTheTable)
{
    const std::string path = userFile("seek.MDB");
    // The identifiers are out of order, so a search that relied on sorted rows would miss some.
    writeProductDatabase(path, {4, 9, 2});
    Database db;
    ASSERT_TRUE(OpenProductDatabase(db, path));
    Recordset rs;
    ASSERT_FALSE(db.openTable("Products", &kProductsTable, rs));
    SeekProductByIdentifier(rs, 9);
    EXPECT_EQ(rs.number("Identifier"), 9);
    // A missing identifier leaves the recordset at its end, so callers have to test eof() before
    // reading a field.
    SeekProductByIdentifier(rs, 5);
    EXPECT_TRUE(rs.eof());
}

// Plain TEST without the fixture, as these conversions need neither files nor dialogs.
TEST(ProductCodes, ColoursStylesControlFaces)
{
    // Codes 0 and 20 give a palette colour and raise the argument by one, so 20 comes back as 21.
    // Codes 21 and 255 are returned as the colour itself and leave the argument alone. The
    // negative code gives 255 but is still raised, from -5 to -4.
    const struct {
        int32_t code, rgb, argument;
    } colours[] = {{0, 255, 1}, {20, 11119017, 21}, {21, 21, 21}, {255, 255, 255}, {-5, 255, -4}, {3, 16776960, 4}};
    for (auto c : colours) {
        // The function changes its argument, so it gets a copy and c.code stays usable in the
        // messages.
        int32_t argument = c.code;
        EXPECT_EQ(ColourCodeToRgb(argument), c.rgb) << c.code;
        EXPECT_EQ(argument, c.argument) << c.code;
    }
    EXPECT_EQ(PaletteColourByIndex(59), 16445670);
    // Index 59 still has an entry of its own. Indexes outside the palette, above or below, fall
    // back to 255 instead of reading past the table.
    EXPECT_EQ(PaletteColourByIndex(60), 255);
    EXPECT_EQ(PaletteColourByIndex(15), 33023);
    EXPECT_EQ(PaletteColourByIndex(-3), 255);

    // Styles 100 and 102 share type 3, while 300 to 303 each have their own type, 5 to 8. Unlisted
    // styles such as 103 or 7 become 0.
    const std::pair<int32_t, int16_t> styles[] = {{0, 0}, {1, 1},  {2, 2},   {100, 3}, {102, 3}, {103, 0},
                                                  {200, 4}, {300, 5}, {301, 6}, {302, 7}, {303, 8}, {7, 0}};
    for (auto [style, type] : styles)
        EXPECT_EQ(StyleCodeToProductType(style), type) << style;

    // Case is ignored, C maps to 6 rather than 3, and other text gives 0, including an empty one
    // or one that merely begins with a valid letter.
    const std::pair<const char*, int16_t> letters[] = {{"A", 1}, {"b", 2}, {"c", 6}, {"D", 0}, {"", 0}, {"AB", 0}};
    for (auto [letter, code] : letters)
        EXPECT_EQ(ControlFaceLetterToCode(letter), code) << letter;
    // The way back: 6 becomes C, while 3 has no letter and yields empty text.
    const std::pair<int32_t, const char*> codes[] = {{1, "A"}, {2, "B"}, {6, "C"}, {0, ""}, {3, ""}};
    for (auto [code, letter] : codes)
        EXPECT_EQ(ControlFaceCodeToLetter(code), letter) << code;
}

TEST_F(DatabaseFileTest, ProductTypeTexts)
{
    const std::string path = userFile("types.MDB");
    ASSERT_FALSE(CreateProductDatabase(path));
    Database db;
    ASSERT_TRUE(OpenProductDatabase(db, path));
    // Type 100 shows the shape's name, trimmed and in capitals: " tray1 " becomes TRAY1. With type
    // 101 and a name of blanks nothing is left after trimming, so the text is the one used for
    // type 0.
    const struct {
        int type;
        const char* shape;
        std::string text;
    } cases[] = {{0, "", common::GetPhrase(787)},  {3, "", common::GetPhrase(1650)}, {9, "", common::GetPhrase(257)},
                 {10, "", common::GetPhrase(3573)}, {100, " tray1 ", "TRAY1"},       {101, "  ", common::GetPhrase(787)}};
    int id = 0;
    for (const auto& c : cases)
        ASSERT_FALSE(db.execute("INSERT INTO Products (UnitofMeasure, Length, Width, Height, Weight, ProductType, "
                                "ShapeName, Identifier) VALUES (0, 1, 1, 1, 1, ?, ?, ?)",
                                {int64_t(c.type), std::string(c.shape), int64_t(++id)}));
    Recordset rs;
    ASSERT_FALSE(db.openTable("Products", &kProductsTable, rs));
    // Reading starts at the first row without a moveFirst(). The rows are expected in the order
    // they were inserted, so row and case advance together.
    for (const auto& c : cases) {
        EXPECT_EQ(ProductTypeTextOfRecord(rs), c.text) << c.type;
        rs.moveNext();
    }
}

TEST_F(DatabaseFileTest, UpgradesBringOlderVersionsToTheCurrentOne)
{
    // The cases cross the starting version with the presence of the Arrangements table, the
    // ArrangementID field and rows. The upgrades count says how many calls are needed to arrive at
    // v1.07.
    const struct {
        const char* name;
        VersionedFile file;
        int upgrades;
    } cases[] = {
        {"empty105", {"v1.05", false, false, 0}, 1},
        {"rows105", {"v1.05", false, false, 3}, 1},
        {"arr106", {"v1.06", true, true, 2}, 1},
        {"plain106", {"v1.06", false, false, 2}, 1},
        {"arr105", {"v1.05", true, false, 2}, 2}, // stays at v1.06 after the first
    };
    for (const auto& c : cases) {
        const std::string path = userFile(std::string(c.name) + ".MDB");
        writeVersionedDatabase(path, c.file);
        for (int i = 0; i < c.upgrades; ++i)
            ASSERT_TRUE(UpgradeProductDatabase(path)) << c.name;
        EXPECT_EQ(version(path), "v1.07") << c.name;
        Database db;
        ASSERT_TRUE(OpenProductDatabase(db, path));
        EXPECT_TRUE(DatabaseHasTable(db, "Arrangements")) << c.name;
        Recordset rs;
        ASSERT_FALSE(db.openTable("Products", &kProductsTable, rs));
        // The upgrade may add fields and tables but must not lose a product.
        EXPECT_EQ(rs.recordCount(), c.file.rows);
        for (const char* field : {"Quantity", "Pieces", "ArrangementID"})
            EXPECT_TRUE(rs.hasField(field)) << c.name << " " << field;
        // Checks the existing rows, not just the new columns. The writer's INSERT doesn't name
        // Pieces and the schema gives it no default, so a value found here has to come from the
        // upgrade.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            EXPECT_EQ(rs.number("Quantity"), 0) << c.name;
            EXPECT_FALSE(platform::db::isNull(rs.field("Pieces"))) << c.name;
            EXPECT_EQ(rs.number("ArrangementID"), -1) << c.name;
        }
    }
    EXPECT_TRUE(m_boxes->shown().empty());
}

TEST_F(DatabaseFileTest, UpgradeOfV106WithArrangementsChangesOnlyItsVersion)
{
    const std::string path = userFile("only.MDB");
    writeVersionedDatabase(path, {"v1.06", true, true, 1});
    std::string before;
    {
        Database db;
        ASSERT_TRUE(OpenProductDatabase(db, path));
        before = db.schemaText();
    }
    ASSERT_TRUE(UpgradeProductDatabase(path));
    Database db;
    ASSERT_TRUE(OpenProductDatabase(db, path));
    // The version is a database property and not part of the schema text, so equal texts are right
    // even though the version has moved on.
    EXPECT_EQ(db.schemaText(), before);
}

TEST_F(DatabaseFileTest, RefusedFilesStayByteForByte)
{
    // The first two files are written before the password is switched, so they open normally and
    // are refused for their version alone.
    writeVersionedDatabase(userFile("unknown.MDB"), {"v2.00", true, true, 1});
    writeVersionedDatabase(userFile("noversion.MDB"), {"", true, true, 1});
    // Makes a file with a different password: the setting is changed and reloaded,
    // otherpassword.MDB is written under it, and the setting is then emptied and reloaded. Without
    // the second reload the file would open with the password it was created with.
    m_folder.write("zqsetup.ini", "[ProductDatabase]\r\nPassword=SomethingElse\r\n");
    ReloadPasswordSetting();
    writeVersionedDatabase(userFile("otherpassword.MDB"), {"v1.07", true, true, 1});
    m_folder.write("zqsetup.ini", "");
    ReloadPasswordSetting();
    writeOldDatabase(userFile("foreign.MDB"), {{"A", "E", 1, 1, 1, 1, ""}});
    m_folder.write("db/text.MDB", "Name,Length\r\nbox,100\r\n");
    // A version that can be read but isn't known has a message of its own, 4276. A missing
    // version, a wrong password, the old format and plain text share 4275.
    const std::pair<const char*, int> cases[] = {{"unknown.MDB", 4276},       {"noversion.MDB", 4275},
                                                 {"otherpassword.MDB", 4275}, {"foreign.MDB", 4275},
                                                 {"text.MDB", 4275}};
    for (const auto& [name, phrase] : cases) {
        const std::string before = fileBytes(userFile(name));
        // Installs a new message box recorder, so that the count of one below holds for each file
        // separately.
        scriptAnswers({});
        EXPECT_FALSE(UpgradeProductDatabase(userFile(name))) << name;
        ASSERT_EQ(m_boxes->shown().size(), 1u) << name;
        EXPECT_EQ(m_boxes->shown()[0].prompt, common::GetPhrase(phrase)) << name;
        EXPECT_EQ(fileBytes(userFile(name)), before) << name;
    }
}

TEST_F(DatabaseFileTest, ASecondProcessIsRefusedWhileTheFileIsHeld)
{
    const std::string path = userFile("held.MDB");
    ASSERT_FALSE(CreateProductDatabase(path));
    // Hands the child its three arguments in the order it expects and returns what it wrote. The
    // child loads the same dictionary as this program, so a box title can be compared with a
    // phrase from here. It truncates its output file on opening, so the second run leaves nothing
    // of the first.
    auto runChild = [&] {
        platform::ChildProcess child;
        const std::string out = m_folder.file("child.txt");
        EXPECT_TRUE(child.start(CV_OPEN_CHILD, {path, common::appFolder(), out}));
        EXPECT_TRUE(child.waitForExit(20000));
        return fileBytes(out);
    };
    {
        Database first, second;
        ASSERT_TRUE(OpenProductDatabase(first, path));
        ASSERT_TRUE(OpenProductDatabase(second, path)); // shared inside this process
        EXPECT_EQ(first.handle(), second.handle());
        // Closing one of the two must not release the file: the second Database still holds the
        // shared handle, and the child has to be refused.
        first.close();
        EXPECT_EQ(runChild(), common::GetPhrase(3325));
    }
    // Both connections ended with the block, so the same child now gets in.
    EXPECT_EQ(runChild(), "opened");
}

// The fuzz target's seeds come from these writers: run with CV_PRODUCTDB_SEEDS
// naming the seed folder to write them again.
TEST_F(DatabaseFileTest, WritesFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("CV_PRODUCTDB_SEEDS");
    // An empty variable counts as unset, which keeps the files from being written to the root
    // folder.
    if (!folder || !*folder)
        GTEST_SKIP() << "CV_PRODUCTDB_SEEDS is not set";
    const std::string out = std::string(folder) + "/";
    // The target must not hold current.MDB yet, as creating over an existing file fails.
    writeProductDatabase(out + "current.MDB", {1, 2, 4});
    writeVersionedDatabase(out + "v105.MDB", {"v1.05", false, false, 2});
    writeVersionedDatabase(out + "v105-arrangements.MDB", {"v1.05", true, false, 1});
    writeVersionedDatabase(out + "v106.MDB", {"v1.06", false, false, 1});
    writeVersionedDatabase(out + "unknown-version.MDB", {"v9.99", true, true, 1});
    writeVersionedDatabase(out + "no-version.MDB", {"", true, true, 0});
    writeOldDatabase(out + "old16bit.MDB", {{"BOX", "c", 12.5, 10, 5, 3, "A1"}});
}

} // namespace
} // namespace productdb::testing
