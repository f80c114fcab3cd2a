// The viewer's imports on kit files: the name test, an order line rebuilt and
// written with the file's line count, the object file read back into the slot,
// and the primary packs an order-fulfilment unit load counts.
#include "importfixture.h"

#include "palletimport/importslot.h"
#include "palletimport/loadfileviewerimport.h"
#include "palletimport/loadfileviewerrows.h"
#include "palletimport/objectfileproduct.h"

#include "planner/inputdatafile.h"
#include "planner/palletimport.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <filesystem>
#include <utility>

using importkit::PalletFile;
using namespace palletimport;

// Takes kit files through the viewer's imports, out to the object file on disk and back into the
// import slot. An import rebuilds one unit load and writes the object file, and
// ReloadCleanPalletLoadFile then fills the slot from it, so tests of the written result reload
// before they look. slotOuter asks the slot for its current load at each call and so follows a
// reload, and it gives 0 for a key that is not there.
class LoadFileViewerImportTest : public ImportTest {
protected:
    static GkHandle slotOuter(const std::string& key)
    {
        const GkHandle outer =
            GkLoadFindOuterByString(planner::importFileHandles().CurrentLoad, key.c_str(), common::PropKey);
        return outer > 0 ? outer : 0;
    }
};

TEST_F(LoadFileViewerImportTest, OnlyLoadFileNamesAreImported)
{
    PalletFile f(1);
    f.viewerData("nqUnitLoadSP1");
    f.unitLoad("nqUnitLoadSP1");

    // Case does not matter to the name test. M7A passes and MA0 does not, so the test looks
    // further than the M.
    for (const auto& [name, imported] : {std::pair{"Pal1.nlf", true}, {"PAL1.M7A", true},
                                         {"PAL1.TXT", false}, {"PAL1.MA0", false}}) {
        SCOPED_TRACE(name);
        useFile(f, name);
        // Set to 0 for each name, so a handle from the name before cannot pass for a result of
        // this one.
        GkHandle unitLoad = 0;

        EXPECT_EQ(ImportPalletLoad(unitLoad), imported);
        EXPECT_EQ(unitLoad != 0, imported);
    }
}

TEST_F(LoadFileViewerImportTest, GridRowsComeFromTheReloadedObjectFile)
{
    PalletFile f(2);
    f.viewerData("nqUnitLoadSP1");
    f.unitLoad("nqUnitLoadSP1");
    useFile(f, "Pal1.nlf");
    GkHandle unitLoad = 0;
    ASSERT_TRUE(ImportPalletLoad(unitLoad));
    ReloadCleanPalletLoadFile();
    // The rows are read from the slot's load, so these values are set after the reload; set
    // earlier, they would go with the load it replaces.
    GkSetDouble(slotOuter("nqBuild1SP1"), common::PropWeight, 12.3);
    GkSetString(slotOuter("nqBuild1SP1"), common::PropName, "  Case A ");

    const auto rows = ViewerGridRows(ViewerMode::PalletLoad);
    const auto packRows = ViewerGridRows(ViewerMode::SecondaryPack);

    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].cells.size(), ViewerGridColumns(ViewerMode::PalletLoad, 2, false).size());
    EXPECT_EQ(rows[0].cells[0], "1");
    // The blanks around the name are trimmed, and the weight 12.3 is shown with two decimals
    // below.
    EXPECT_EQ(rows[0].cells[1], "Case A");
    EXPECT_EQ(rows[0].cells[2], "");
    EXPECT_EQ(rows[0].labelBackground, 33023);
    EXPECT_EQ(rows[0].cells[7], "12.30");
    EXPECT_EQ(rows[0].cells.back(), "0");
    ASSERT_EQ(packRows.size(), 1u);
    EXPECT_EQ(packRows[0].cells.size(), rows[0].cells.size() - 1);
    // A pack's row has no count cell at index 4, so what follows moves down by one and the pallet
    // load's cell 5 is cell 4 here.
    EXPECT_EQ(packRows[0].cells[4], rows[0].cells[5]);
}

TEST_F(LoadFileViewerImportTest, OrderLinesAreRebuiltWrittenAndReadBack)
{
    PalletFile f(12);
    f.viewerData("");
    for (int n = 1; n <= 2; ++n)
        GkSetWord(f.orderLine(n, static_cast<int16_t>(n == 1 ? 2 : 7)).packItem, common::PropShapeType, 7);
    GkSetString(f.outer("nqInput"), common::PropProductCode, "ORDER-7");
    useFile(f, "Order1.nlf");
    int count = 0;
    GkHandle unitLoad = 0;

    ASSERT_TRUE(ImportOrderFulfillmentPalletLoad(unitLoad, 1, count));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(std::filesystem::exists(TempObjectFilePath()));
    ASSERT_TRUE(ImportOrderFulfillmentPalletLoad(unitLoad, 2, count));
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(ImportOrderFulfillmentPalletLoad(unitLoad, 3, count));
    ReloadCleanPalletLoadFile();

    EXPECT_GT(slotOuter("nqBuild1"), 0);
    EXPECT_EQ(common::GetWordProp(slotOuter("nqBuild1"), common::PropOrderQuantity), 7);
}

TEST_F(LoadFileViewerImportTest, UnreadableObjectFileLeavesAnEmptyLoad)
{
    // With the file gone the reload has nothing to read. The slot must still get a valid load,
    // only an empty one, so that lookups by key keep working.
    std::filesystem::remove(TempObjectFilePath());

    ReloadCleanPalletLoadFile();

    ASSERT_GT(planner::importFileHandles().CurrentLoad, 0);
    EXPECT_EQ(slotOuter("nqBuild1"), 0);
}

// Packs keyed ...3 and ...12 find arrangements 3 and 12; a pack whose arrangement
// is missing and an inner that is no pack count nothing.
TEST_F(LoadFileViewerImportTest, PrimaryPacksOfAnOrderLoadAreSummedFromArrangements)
{
    PalletFile f(12);
    const GkHandle build = f.outer("nqBuild1", 400);
    const auto arrangement = [&](const std::string& key, int l, int w, int h) {
        const GkHandle a = f.outer(key, 200);
        GkSetWord(a, common::PropArrangementX, static_cast<uint16_t>(l));
        GkSetWord(a, common::PropArrangementY, static_cast<uint16_t>(w));
        GkSetWord(a, common::PropArrangementZ, static_cast<uint16_t>(h));
    };
    arrangement("nqBuild1A3", 2, 3, 4);
    // A number of two digits shows that the whole number after "SP" is used; its last digit alone
    // would look for arrangement 2, which does not exist.
    arrangement("nqBuild1A12", 1, 2, 5);
    for (const char* key : {"nqBuild1SP3", "nqBuild1SP12", "nqBuild1SP5"})
        f.place(build, f.outer(key, 300));
    f.place(build, f.outer("nqBuild1Pb", 50));
    useFile(f);
    ASSERT_TRUE(OpenImportCopy(true, false));

    const int32_t sum = GetNumPPperULDP(slotOuter("nqBuild1"));

    // Pack 3 holds 2 x 3 x 4 = 24 and pack 12 holds 1 x 2 x 5 = 10. The call also stores the sum
    // on the build and each count on its pack.
    EXPECT_EQ(sum, 34);
    EXPECT_EQ(common::GetLongProp(slotOuter("nqBuild1"), common::PropPrimaryPacksPerUnitLoad), 34);
    EXPECT_EQ(common::GetWordProp(slotOuter("nqBuild1SP3"), common::PropPacksPerSecondaryPack), 24);
    EXPECT_EQ(common::GetWordProp(slotOuter("nqBuild1SP12"), common::PropPacksPerSecondaryPack), 10);
}
