// The secondary packs of the import slot stored as product-database rows: one
// Products row per pack, linked to the Arrangements row of its own arrangement,
// with the product type and the cut texts the rows hold.
#include "importfixture.h"
#include "objectfilefixture.h"
#include "palletfilekit.h"

#include "palletimport/loadfileviewerimport.h"
#include "palletimport/objectfileproduct.h"
#include "palletimport/packdatabaseexport.h"

#include "productdb/location.h"
#include "productdb/productdatabase.h"

#include "calc/vehiclemodel.h"
#include "planner/palletimport.h"

#include "common/propertyids.h"

#include "platform/db/database.h"

#include <filesystem>

using namespace palletimport;
namespace fs = std::filesystem;
using platform::db::asNumber;
using platform::db::asText;
using Rows = std::vector<std::vector<platform::db::Value>>;

// Stores the packs of the slot's object file in a product database created anew for each test,
// then reads the tables back with plain SQL. The slot must be filled before
// StorePacksInProductDatabase runs, either by intoSlot or by an import followed by a reload. That
// call returns the number of packs stored. Each Products row points through ArrangementID to the
// Identifier of an Arrangements row, or holds -1 when its pack has no arrangement. The load type
// and pack count live in the shared import source, so TearDown resets them.
class PackDatabaseExportTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        fs::create_directories(root() / "db");
        productdb::ReloadPasswordSetting();
        path = (root() / "db" / "Packs.MDB").string();
        // The database calls return something that tests true on an error, so success is checked
        // with a FALSE macro here and below.
        ASSERT_FALSE(productdb::CreateProductDatabase(path));
    }
    void TearDown() override
    {
        // The import source outlives the test object; without the reset the next test would start
        // with this load type and count.
        planner::ImportSource().LoadType = 0;
        planner::ImportSource().Count = 0;
        ImportTest::TearDown();
    }
    // The file as the slot's reloaded object file, with the load type and pack count.
    void intoSlot(const ObjectFile& f, int loadType, int packs)
    {
        // The reload takes no path, so the file has to be at TempObjectFilePath() first.
        f.save(TempObjectFilePath());
        ReloadCleanPalletLoadFile();
        planner::ImportSource().LoadType = loadType;
        planner::ImportSource().Count = packs;
    }
    Rows rows(const std::string& sql) const
    {
        platform::db::Database db;
        // The function returns a value, so it cannot use ASSERT; the tests check the number of
        // rows before they index into them.
        EXPECT_FALSE(platform::db::Database::open(path, platform::db::Key::Password, db));
        Rows out;
        EXPECT_FALSE(db.execute(sql, {}, &out));
        return out;
    }
    std::string path;
};

TEST_F(PackDatabaseExportTest, EachOrderPackGetsTheArrangementOfItsOwnNumber)
{
    ObjectFile f(12);
    for (int i : {1, 2, 3}) {
        const std::string n = std::to_string(i);
        // Lengths 401, 402 and 403 tell the packs apart in the rows.
        const GkHandle pack = f.box("nqBuild1SP" + n, 400 + i, 300, 200, 300);
        // The name is stored with 12 characters, so "Case number 1 long" ends after the blank that
        // follows "number". The description has 26 characters and loses its last one.
        GkSetString(pack, common::PropName, ("Case number " + n + " long").c_str());
        GkSetString(pack, common::PropDescription, "Twenty-six characters long");
        GkSetDouble(pack, common::PropNominalLength, 400 + i);
        GkSetShort(pack, common::PropObjectType, 1);
        // The gap at pack 2 separates matching by number from matching by position: by position,
        // pack 3 would find no third arrangement.
        if (i == 2)
            continue; // no arrangement
        const GkHandle arrangement = f.box("nqBuild1A" + n, 400, 300, 200);
        // ArrangementX carries the pack number, so a row shows which arrangement it came from.
        GkSetShort(arrangement, common::PropArrangementX, static_cast<int16_t>(i));
        GkSetShort(arrangement, common::PropPacksPerSecondaryPack, static_cast<int16_t>(6 * i));
        GkSetString(arrangement, common::PropShapePath, std::string(300, 'a' + i).c_str());
        const GkHandle primary = f.box("nqPrimaryPack" + n, 100, 100, 200, 100);
        GkSetString(primary, common::PropDescription, ("Primary " + n).c_str());
        // The divider goes in ahead of the primary pack, so ShapeName shows that the primary pack
        // is not simply the first item.
        f.place(arrangement, f.box("nqDivider" + n, 400, 2, 200));
        f.place(arrangement, primary);
        f.place(pack, arrangement);
    }
    intoSlot(f, 12, 3);

    EXPECT_EQ(StorePacksInProductDatabase(path), 3);

    const Rows products = rows("SELECT Name, ProductDesc, Length, ProductType, OrientCode, ArrangementID, Identifier, "
                               "Label FROM Products ORDER BY Identifier");
    const Rows arrangements = rows("SELECT Identifier, ArrangementX, ShapePath, ShapeName, NumPPperSP FROM Arrangements "
                                   "ORDER BY Identifier");
    ASSERT_EQ(products.size(), 3u);
    ASSERT_EQ(arrangements.size(), 2u);
    EXPECT_EQ(asText(products[0][0]), "Case number ");
    EXPECT_EQ(asText(products[0][1]), "Twenty-six characters lon");
    // Row 2 is pack 3, hence 400 + 3.
    EXPECT_EQ(asNumber(products[2][2]), 403);
    EXPECT_EQ(asNumber(products[0][3]), 1);
    EXPECT_EQ(asNumber(products[0][4]), 9);
    EXPECT_EQ(asText(products[0][7]), " ");
    EXPECT_EQ(asNumber(products[1][5]), -1) << "a pack without an arrangement links none";
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        // Arrangement row 0 belongs to product row 0 and arrangement row 1 to product row 2. For k
        // = 1 the expected values are therefore ArrangementX 3, a path of 200 letters 'd' and 6 *
        // 3 = 18 packs.
        const int pack = k == 0 ? 0 : 2;
        EXPECT_EQ(asNumber(products[pack][5]), asNumber(arrangements[k][0]));
        EXPECT_EQ(asNumber(arrangements[k][1]), pack + 1) << "pack i takes arrangement i";
        EXPECT_EQ(asText(arrangements[k][2]), std::string(200, 'a' + pack + 1)) << "the path is cut to 200";
        EXPECT_EQ(asText(arrangements[k][3]), "Primary " + std::to_string(pack + 1));
        EXPECT_EQ(asNumber(arrangements[k][4]), 6 * (pack + 1));
    }
}

// The same through the import of an order-fulfilment file: its numbered packs,
// rebuilt and written by the import, stored with the arrangements of their own
// lines; line 2's pack holds no arrangement. Line 4 has no pack, so line 5's
// pack is the fourth stored.
TEST_F(PackDatabaseExportTest, PacksOfAnImportedOrderFileKeepTheirOwnArrangements)
{
    importkit::PalletFile f(12);
    f.viewerData("");
    // The arguments are the number of lines, the lines whose pack has no arrangement, and the
    // lines without a pack.
    f.orderPacks(5, {2}, {4});
    useFile(f, "Order1.nlf");
    ASSERT_TRUE(ImportSecondaryPack());
    // The rows must come from the file the import wrote, so it is read back before the export. The
    // test body sets neither load type nor count here.
    ReloadCleanPalletLoadFile();

    EXPECT_EQ(StorePacksInProductDatabase(path), 4);

    const Rows products = rows("SELECT Name, Length, ArrangementID FROM Products ORDER BY Identifier");
    const Rows arrangements = rows("SELECT Identifier, ArrangementX, NumPPperSP FROM Arrangements ORDER BY Identifier");
    ASSERT_EQ(products.size(), 4u);
    ASSERT_EQ(arrangements.size(), 3u);
    const int lines[4] = {1, 2, 3, 5};
    for (int k = 0, a = 0; k < 4; ++k) {
        SCOPED_TRACE(lines[k]);
        EXPECT_EQ(asText(products[k][0]), "Pack " + std::to_string(lines[k]));
        EXPECT_EQ(asNumber(products[k][1]), 400 + lines[k]);
        if (lines[k] == 2) {
            EXPECT_EQ(asNumber(products[k][2]), -1);
            continue;
        }
        EXPECT_EQ(asNumber(products[k][2]), asNumber(arrangements[a][0]));
        EXPECT_EQ(asNumber(arrangements[a][1]), lines[k]) << "pack i takes arrangement i";
        EXPECT_EQ(asNumber(arrangements[a][2]), 2 * lines[k]);
        ++a;
    }
}

TEST_F(PackDatabaseExportTest, AnOlderDatabaseGetsTheArrangementsTable)
{
    {
        // The inner block ends this connection's lifetime before the export is given the same
        // path.
        platform::db::Database db;
        ASSERT_FALSE(platform::db::Database::open(path, platform::db::Key::Password, db));
        ASSERT_FALSE(db.execute("DROP TABLE Arrangements"));
    }
    ObjectFile f(2);
    f.packWithArrangement();
    intoSlot(f, 2, 1);

    EXPECT_EQ(StorePacksInProductDatabase(path), 1);

    const Rows products = rows("SELECT ArrangementID FROM Products");
    ASSERT_EQ(products.size(), 1u);
    // One row proves that the dropped table was created again and then filled.
    EXPECT_EQ(rows("SELECT Identifier FROM Arrangements").size(), 1u);
}

TEST_F(PackDatabaseExportTest, ProductTypeAndPrimaryPack)
{
    ObjectFile f;
    const GkHandle pack = f.box("p", 1, 1, 1);
    struct Case {
        int16_t objectType, shape, wall, type;
    };
    // Object types 1, 6, 7, 100 and 101 decide the result alone, and 5 gives 0. For 300 the shape
    // comes first: 5 gives 100, and 6 gives 101 even with a wall of 9. With shape 0 the wall
    // decides: 9 gives 100 and 0 gives 101.
    for (const Case& c : {Case{1, 0, 0, 1}, {6, 0, 0, 3}, {7, 0, 0, 2}, {100, 0, 0, 4}, {101, 0, 0, 4},
                          {300, 5, 0, 100}, {300, 6, 9, 101}, {300, 0, 9, 100}, {300, 0, 0, 101}, {5, 0, 0, 0}}) {
        // Packs the case into one number for the failure text: 300, 6, 9 shows as 300069.
        SCOPED_TRACE(c.objectType * 1000 + c.shape * 10 + c.wall);
        // One pack serves all the cases, so all three properties are set each time and nothing is
        // left over from the case before.
        GkSetShort(pack, common::PropObjectType, c.objectType);
        GkSetShort(pack, common::PropShapeType, c.shape);
        GkSetDouble(pack, common::PropWallHeight, c.wall);
        EXPECT_EQ(GetSecondaryProductType(pack), c.type);
    }

    const GkHandle arrangement = f.box("a", 1, 1, 1);
    // An arrangement with nothing placed in it gives 0.
    EXPECT_EQ(GetPrimary(arrangement), 0);
    const GkHandle first = f.box("pp1", 1, 1, 1, 100), second = f.box("pp2", 1, 1, 1, 100);
    f.place(arrangement, first);
    f.place(arrangement, second);
    // The divider is placed last, so the expected result is the last primary pack and not the last
    // item.
    f.place(arrangement, f.box("div", 1, 1, 1));
    EXPECT_EQ(GetPrimary(arrangement), second) << "the last primary pack";
}
