/*
 * Builds loaded vehicles in a kernel load and checks what BuildLoadedVehicle leaves there: an
 * outer for the vehicle, an inner for each item it can place, product outers shared between
 * vehicles, and their properties. SetUp lays down the input, placeItems fills the load records,
 * and the build joins the two by product number and outer key. The tests find the results again by
 * keys such as nqCargoVane1 and nqProduct1. ClearResultOuters takes the results away and leaves
 * the input. The object record texts are checked at the end without a kernel.
 */
#include "calc/loadedvehicle.h"

#include <gtest/gtest.h>

#include "calc/shapescripts.h"
#include "calc/wizardoptions.h"
#include "calcrecords.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "platform/files.h"

#include <filesystem>

namespace {

using namespace calc;
using loadrecords::loadRecords;
using loadrecords::PlacedItem;
using loadrecords::PlacedItemRecord;

class LoadedVehicleTest : public CalcRecordsTest {
protected:
    void SetUp() override
    {
        CalcRecordsTest::SetUp();
        // The outers below are made in the current load, so it has to be open before the first
        // keyedBox.
        openMetricKernelLoad();
        m_space = keyedBox("nqSpace", 12000, 2400, 2400, 0);
        common::SetStringProp(m_space, common::PropTitle, "40 ft");
        for (int n = 1; n <= 2; ++n) {
            addProduct({"P", 1200, 800, 1000, 10, 10});
            // The number in the key ties the input model to its product; without nqInputBox2,
            // items of product 2 are skipped.
            keyedBox("nqInputBox" + std::to_string(n), 1200, 800, 1000, 10);
        }
    }
    // Product and orientation count from 1. Positions are in tenths of a millimetre, so y = 8000
    // means 800 mm.
    struct Item {
        int product, orientation;
        int32_t x, y, z;
        int sequence = 1, stop = 0;
    };
    static void placeItems(const std::vector<Item>& items)
    {
        auto& r = loadRecords();
        r.sequenced.clear();
        for (std::size_t k = 0; k < items.size(); ++k) {
            PlacedItemRecord rec;
            rec.setInteger(0, static_cast<int16_t>(k));
            rec.setInteger(PlacedItem::kProduct, static_cast<int16_t>(items[k].product));
            rec.setInteger(PlacedItem::kOrientation, static_cast<int16_t>(items[k].orientation));
            rec.setLong(PlacedItem::kX, items[k].x);
            rec.setLong(PlacedItem::kY, items[k].y);
            rec.setLong(PlacedItem::kZ, items[k].z);
            rec.setInteger(PlacedItemRecord::kSequence, static_cast<int16_t>(items[k].sequence));
            rec.setInteger(PlacedItemRecord::kStop, static_cast<int16_t>(items[k].stop));
            r.sequenced.push_back(rec);
        }
        // The count is held apart from the rows, so both are set together and agree.
        r.summary.setInteger(loadrecords::LoadSummary::kItemCount, static_cast<int16_t>(items.size()));
        r.summary.setSingle(72, 1200);
        r.summary.setSingle(76, 800);
    }
    static std::array<int32_t, 3> innerAt(GkHandle vehicle, int16_t k)
    {
        std::array<int32_t, 3> at{};
        GkInnerGetPos(GkOuterGetInnerBySequence(vehicle, k), &at[0], &at[1], &at[2]);
        return at;
    }
    // Asks for the type alone, without a buffer, so an absent property can be told from one stored
    // as empty or 0.
    static bool hasProp(GkHandle h, uint16_t id) { return GkGetType(h, id, nullptr, 0) > 0; }
    static int outerCount()
    {
        int n = 0;
        for (const char* key :
             {"nqSpace", "nqInputBox1", "nqInputBox2", "nqProduct1", "nqProduct2", "nqCargoVane1", "nqCargoVane2"})
            n += common::FindOuterByKey(key) > 0;
        return n;
    }

    GkHandle m_space = 0;
};

TEST_F(LoadedVehicleTest, ItemsBecomeInnersInWholeMillimetres)
{
    placeItems({{1, 1, 12345, 0, 0, 1, 0}, {2, 21, 0, 8000, 0, 2, 1}});

    const VehicleBuild build = BuildLoadedVehicle(1);

    const GkHandle c = build.vehicle;
    ASSERT_GT(c, 0);
    EXPECT_EQ(common::GetStringProp(c, common::PropKey), "nqCargoVane1");
    EXPECT_EQ(GkOuterGetNumInners(c), 2);
    // 12345 tenths are cut, not rounded, to 1234.
    EXPECT_EQ(innerAt(c, 0), (std::array<int32_t, 3>{1234, 0, 0}));
    int16_t orientation = -1;
    GkInnerGetOrientation(GkOuterGetInnerBySequence(c, 1), &orientation);
    // The records count orientations from 1 and the kernel from 0, so 21 becomes 20.
    EXPECT_EQ(orientation, 20);
    // The item on its long side stands 1200 high.
    EXPECT_DOUBLE_EQ(common::GetDoubleValue(c, common::PropVehicleLoadHeight), 1200);
    EXPECT_EQ(common::GetStringProp(c, common::PropTitle), "40 ft");
    EXPECT_EQ(common::GetStringProp(c, common::PropStopList), "@2");
    EXPECT_EQ(common::GetStringProp(c, common::PropItemList), "@1@2");
    EXPECT_EQ(common::GetStringProp(c, common::PropSequenceList), "@0@1");
    EXPECT_EQ(common::GetWordProp(c, common::PropSequenceViews), 1);
    // Two items of 0.96e9 in a space of 69.12e9 cubic millimetres, about 2.78 percent.
    EXPECT_DOUBLE_EQ(common::GetDoubleValue(c, common::PropVehicleEfficiency), 2 * 1200.0 * 800 * 1000 / (12000.0 * 2400 * 2400) * 100);
    EXPECT_EQ(build.skippedItems, 0);
}

TEST_F(LoadedVehicleTest, SecondVehicleReusesTheProductOuters)
{
    placeItems({{1, 1, 0, 0, 0}});
    BuildLoadedVehicle(1);
    const GkHandle product = common::FindOuterByKey("nqProduct1");

    BuildLoadedVehicle(2);

    EXPECT_EQ(common::FindOuterByKey("nqProduct1"), product);
    // Each vehicle holds one item: the count on the shared product outer adds up over the builds.
    EXPECT_EQ(common::GetLongProp(product, common::PropProductPlacedCount), 2);
    EXPECT_EQ(common::GetWordProp(product, common::PropLevel), 650);
    EXPECT_EQ(common::GetStringProp(product, common::PropObjectRecord), ProductObjectRecord(1));
}

TEST_F(LoadedVehicleTest, TallLoadMakesTheVehicleAsTallAndNoStopsWriteNoStopList)
{
    programModeFlags().WizardType = FixedOptionsWizard;
    // The item starts at 2000 mm and is 1000 high. Its top at 3000 exceeds the 2400 of the space
    // and so sets the vehicle's height.
    placeItems({{1, 1, 0, 0, 20000}});

    const GkHandle c = BuildLoadedVehicle(1).vehicle;

    EXPECT_DOUBLE_EQ(common::GetDoubleValue(c, common::PropNominalHeight), 3000);
    // With a single item at stop 0 under FixedOptionsWizard these properties are left out
    // altogether, not written as empty texts.
    EXPECT_FALSE(hasProp(c, common::PropStopList));
    EXPECT_FALSE(hasProp(c, common::PropItemList));
    EXPECT_FALSE(hasProp(c, common::PropSequenceViews));
}

TEST_F(LoadedVehicleTest, ItemsWithoutAProductAreSkippedAndCounted)
{
    GkLoadDeleteOuter(common::FindOuterByKey("nqInputBox2"));
    // Products 0 and 3 do not exist and product 2 has lost its input model, so just the last item
    // can be built. A skipped item does not stop the build.
    placeItems({{0, 1, 0, 0, 0}, {3, 1, 0, 0, 0}, {2, 1, 0, 0, 0}, {1, 1, 0, 0, 0}});

    const VehicleBuild build = BuildLoadedVehicle(1);

    EXPECT_EQ(build.skippedItems, 3);
    EXPECT_EQ(GkOuterGetNumInners(build.vehicle), 1);
    // Number 301 has no object record either, as the ObjectRecords test shows, and no vehicle is
    // made for it.
    EXPECT_EQ(BuildLoadedVehicle(301).vehicle, 0);
}

TEST_F(LoadedVehicleTest, TrayProductsAreShapedByTheirScriptAtTheirWholeSize)
{
    const std::string trays = temp() + "Trays/";
    std::filesystem::create_directories(trays);
    common::pathTable().TrayShapesFolder = trays;
    std::string script = "[Object]\r\nType=5\r\nName=Tray\r\n";
    for (int face = 1; face <= 4; ++face)
        script += "[Face" + std::to_string(face) + "]\r\nH0=90\r\nH1=60\r\nW0=15\r\nColor=255\r\n";
    ASSERT_TRUE(platform::files::writeAtomic(trays + "Tray.nsf", script));
    // The script has to be on disk and the folder set before this call, which gathers the scripts
    // for the build.
    ListShapeScripts();
    // The input model as it was first built: no faces from the script, its own colours.
    common::SetStringProp(common::FindOuterByKey("nqInputBox1"), common::PropKey, "replaced");
    // The box outer has just given up its key, so nqInputBox1 can now lead to this tray.
    const GkHandle input = GkLoadNewVTrayOuter(common::currentLoad());
    common::SetStringProp(input, common::PropKey, "nqInputBox1");
    // The case differs from Tray.nsf on disk, yet the script is found.
    common::SetStringProp(input, common::PropDescription, "TRAY.nsf");
    // The fractions are cut in the clone: 600.7 becomes 600 and 150.9 becomes 150.
    for (auto [id, size] : {std::pair<uint16_t, double>{1004, 600.7}, {1005, 400.2}, {1006, 150.9}})
        common::SetDoubleProp(input, id, size);
    common::SetLongProp(input, common::PropFaceColorB, 0x00ff00);
    common::SetLongProp(input, common::PropInsideFaceColorA + 1, 0x0000ff);
    placeItems({{1, 1, 0, 0, 0}});

    BuildLoadedVehicle(1);

    const GkHandle clone = common::FindOuterByKey("nqProduct1");
    double h[6] = {};
    GkVTrayOuterGetFaceHeight(clone, 3, &h[0], &h[1], &h[2], &h[3], &h[4], &h[5]);
    EXPECT_EQ(h[0], 90);
    EXPECT_EQ(h[1], 60);
    EXPECT_EQ(common::GetDoubleProp(clone, common::PropLength), 600);
    EXPECT_EQ(common::GetDoubleProp(clone, common::PropHeight), 150);
    EXPECT_EQ(common::GetLongProp(clone, common::PropFaceColorB), 0x00ff00); // the input's, not the script's
    EXPECT_EQ(common::GetLongProp(clone, common::PropInsideFaceColorA + 1), 0x0000ff);
}

TEST_F(LoadedVehicleTest, ClearingTheResultsLeavesTheInputAsItWas)
{
    placeItems({{1, 1, 0, 0, 0}, {2, 1, 0, 0, 0}});
    const int before = outerCount();
    BuildLoadedVehicle(1);
    BuildLoadedVehicle(2);
    // Two vehicle outers plus two product outers, which both builds share.
    ASSERT_EQ(outerCount(), before + 4);

    ClearResultOuters();

    EXPECT_EQ(outerCount(), before);
    EXPECT_EQ(GkOuterGetNumInners(m_space), 0);
}

TEST(ObjectRecords, CodesFollowThePictureNumbers)
{
    struct Row {
        int n;
        const char* product;
        const char* vehicle;
    };
    // Product codes are n + 100 up to picture 100 and n + 104 from 101 on; vehicle codes are n and
    // then n + 204. So picture 101 gives 205 and 305. At 300 the products have run out while the
    // vehicles still have a code.
    const Row rows[] = {{1, "  101", "    1"},   {100, "  200", "  100"}, {101, "  205", "  305"},
                        {200, "  304", "  404"}, {300, "", "  504"},      {301, "", ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.n);
        const std::string p = ProductObjectRecord(row.n), v = VehicleObjectRecord(row.n);
        // The code stands right-aligned in five columns from offset 35. substr throws when its
        // start lies past the end, so an empty record is handled first.
        EXPECT_EQ(p.empty() ? "" : p.substr(35, 5), row.product);
        EXPECT_EQ(v.empty() ? "" : v.substr(35, 5), row.vehicle);
        if (!v.empty()) {
            EXPECT_EQ(v.size(), 75u);
            EXPECT_EQ(v.substr(40, 5), "    1");
        }
    }
}

} // namespace
