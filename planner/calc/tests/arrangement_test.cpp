// The arrangement model: cells, packs and dividers placed in a case, worked
// through the examples of whole arrangements, and the entry points' refusals.

#include "calc/arrangement.h"

#include "calcfixture.h"

#include "calc/shapescripts.h"

#include <common/kernelaccess.h>
#include <common/propertyids.h>
#include <loadrecords/records.h>

#include <tuple>
#include <vector>

using calc::nqArrangeWizZQ;

namespace {

// One item found in an arrangement. Equality covers the kind and all three whole-number
// coordinates, so the tests compare exact places.
struct Placed {
    char what; // 'P' pack, '1'-'3' divider
    int32_t x, y, z;
    bool operator==(const Placed&) const = default;
};

// Lets a failed comparison print P(101,1,0) instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Placed& p)
{
    return out << p.what << "(" << p.x << "," << p.y << "," << p.z << ")";
}

} // namespace

// Builds cases and arrangements straight in the load, under the keys the arrangement code searches
// for, and reads the result back from the same load.
class ArrangementTest : public CalcTest {
protected:
    void SetUp() override
    {
        // The base class has to set up first; metric is then the default, and a test in inches
        // calls units itself.
        CalcTest::SetUp();
        units("M");
    }
    static void units(const char* letter)
    {
        loadrecords::loadRecords().input.setText(loadrecords::InputDataRecord::kUnitsLetter, 1, letter);
    }
    // Product n's case of that size in mm (and in the analysis' units).
    GkHandle caseOf(int n, double x, double y, double z, double f = 1)
    {
        const GkHandle c = GkLoadNewBoxOuter(load());
        common::SetStringProp(c, common::PropKey, "nqInputBox" + std::to_string(n));
        // The last three are the same size divided by f: with f at 25.4, a length of 304.8 mm is
        // also stored as 12 in.
        const double size[6] = {x, y, z, x / f, y / f, z / f};
        // Relies on six consecutive property ids starting at PropLength, millimetres first.
        for (int i = 0; i < 6; ++i)
            common::SetDoubleProp(c, static_cast<uint16_t>(common::PropLength + i), size[i]);
        return c;
    }
    // The arrangement settings as the wizard leaves them.
    GkHandle arrangementOf(int n, int16_t type, int16_t nx, int16_t ny, int16_t nz, double caliper,
                           int16_t orientation = 0, int16_t packType = 0)
    {
        const GkHandle a = GkLoadNewBoxOuter(load());
        common::SetStringProp(a, common::PropKey, "nqAZQ" + std::to_string(n));
        common::SetWordProp(a, common::PropDividerType, type);
        common::SetWordProp(a, common::PropArrangementX, nx);
        common::SetWordProp(a, common::PropArrangementY, ny);
        common::SetWordProp(a, common::PropArrangementZ, nz);
        common::SetDoubleProp(a, common::PropDividerCaliper, caliper);
        common::SetWordProp(a, common::PropArrangeType, orientation);
        common::SetWordProp(a, common::PropPackType, packType);
        return a;
    }
    // Lists the arrangement's items in the order they were placed, so a comparison also checks
    // that order.
    static std::vector<Placed> placed(GkHandle arrangement, int n = 1)
    {
        std::vector<Placed> out;
        const GkHandle pack = common::FindOuterByKey("nqPPZQ" + std::to_string(n));
        for (int16_t i = 0; i < GkOuterGetNumInners(arrangement); ++i) {
            const GkHandle inner = GkOuterGetInner(arrangement, i);
            const GkHandle item = GkInnerGetOuter(inner);
            // Stays in place when the item is neither the pack nor a divider of product n, so a
            // stray item fails the comparison.
            char what = '?';
            if (item == pack)
                what = 'P';
            // A divider's key ends in the product number and then its own number, so nqAZQDiv12 is
            // divider 2 of product 1.
            for (int d = 1; d <= 3; ++d)
                if (item == common::FindOuterByKey("nqAZQDiv" + std::to_string(n) + std::to_string(d)))
                    what = static_cast<char>('0' + d);
            Placed p{what, 0, 0, 0};
            GkInnerGetPos(inner, &p.x, &p.y, &p.z);
            out.push_back(p);
        }
        return out;
    }
    static std::tuple<double, double, double> sizeOf(const std::string& key)
    {
        const GkHandle o = common::FindOuterByKey(key);
        return {common::GetDoubleProp(o, common::PropLength), common::GetDoubleProp(o, common::PropWidth),
                common::GetDoubleProp(o, common::PropHeight)};
    }
};

// Without dividers the packs share the case evenly: 300 / 3 and 200 / 2 give 100 each. Places
// start at 1 along x and y but at 0 along z, and x advances before y.
TEST_F(ArrangementTest, ThreeByTwoBoxesWithoutDividers)
{
    caseOf(1, 300, 200, 100);
    arrangementOf(1, 0, 3, 2, 1, 0);

    const GkHandle a = nqArrangeWizZQ().refreshArrangement(1);

    ASSERT_GT(a, 0);
    EXPECT_EQ(placed(a), (std::vector<Placed>{{'P', 1, 1, 0}, {'P', 101, 1, 0}, {'P', 201, 1, 0},
                                              {'P', 1, 101, 0}, {'P', 101, 101, 0}, {'P', 201, 101, 0}}));
    EXPECT_EQ(sizeOf("nqPPZQ1"), std::make_tuple(100.0, 100.0, 100.0));
    // Type 0 doesn't even make the first divider's outer.
    EXPECT_EQ(common::FindOuterByKey("nqAZQDiv11"), 0);
}

// One 3 mm divider comes off each direction, so (203 - 3) / 2 gives packs of 100. Divider 1 stands
// at 1 + 100 = 101 and the next pack at 104. Divider 1 is repeated in each row, while divider 2 is
// placed once between the rows.
TEST_F(ArrangementTest, PartitionsBetweenPacksAndRows)
{
    caseOf(1, 203, 203, 100);
    arrangementOf(1, 2, 2, 2, 1, 3);

    const GkHandle a = nqArrangeWizZQ().refreshArrangement(1);

    EXPECT_EQ(placed(a), (std::vector<Placed>{{'P', 1, 1, 0}, {'1', 101, 1, 0}, {'P', 104, 1, 0}, {'2', 1, 101, 0},
                                              {'P', 1, 104, 0}, {'1', 101, 104, 0}, {'P', 104, 104, 0}}));
    EXPECT_EQ(sizeOf("nqPPZQ1"), std::make_tuple(100.0, 100.0, 100.0));
}

// The pad takes 5 mm of the height, leaving (205 - 5) / 2 = 100 for each layer. It lies at z 100
// over the whole 200 by 100 base, and the second layer starts at 105.
TEST_F(ArrangementTest, ALayerPadBetweenLayersAndTheOtherDividersMadeButNotPlaced)
{
    caseOf(1, 200, 100, 205);
    arrangementOf(1, 1, 2, 1, 2, 5);

    const GkHandle a = nqArrangeWizZQ().refreshArrangement(1);

    EXPECT_EQ(placed(a), (std::vector<Placed>{{'P', 1, 1, 0}, {'P', 101, 1, 0}, {'3', 1, 1, 100}, {'P', 1, 1, 105},
                                              {'P', 101, 1, 105}}));
    EXPECT_EQ(sizeOf("nqAZQDiv13"), std::make_tuple(200.0, 100.0, 5.0));
    EXPECT_GT(common::FindOuterByKey("nqAZQDiv11"), 0);
    EXPECT_GT(common::FindOuterByKey("nqAZQDiv12"), 0);
}

// Along x two thicknesses come off, (204 - 4) / 2 = 100, and along y one, (102 - 2) / 2 = 50. The
// first row has its end piece at the left, x 1, and the second at the right, x 3 + 200 = 203.
// Packs start at x 3 in both rows, and divider 2 runs the full 204 between them.
TEST_F(ArrangementTest, TypeThirteenSleevesTheRows)
{
    caseOf(1, 204, 102, 50);
    arrangementOf(1, 13, 2, 2, 1, 2);

    const GkHandle a = nqArrangeWizZQ().refreshArrangement(1);

    EXPECT_EQ(placed(a), (std::vector<Placed>{{'1', 1, 1, 0}, {'P', 3, 1, 0}, {'P', 103, 1, 0}, {'2', 1, 51, 0},
                                              {'3', 203, 53, 0}, {'P', 3, 53, 0}, {'P', 103, 53, 0}}));
    EXPECT_EQ(sizeOf("nqAZQDiv11"), std::make_tuple(2.0, 50.0, 50.0));
    EXPECT_EQ(sizeOf("nqAZQDiv12"), std::make_tuple(204.0, 2.0, 50.0));
    EXPECT_EQ(sizeOf("nqAZQDiv13"), std::make_tuple(2.0, 50.0, 50.0));
}

// The allowance of 0.15 in is 3.81 mm. It isn't taken off the cells, yet the pack after a divider
// starts 3 mm further on, at 105 instead of 102.
TEST_F(ArrangementTest, AnInchAllowanceIsRoundedWhileEachDividerStillTakesItsMillimetres)
{
    units("E");
    caseOf(1, 304.8, 101.6, 101.6, 25.4);
    arrangementOf(1, 2, 3, 1, 1, 0.15);

    const GkHandle a = nqArrangeWizZQ().refreshArrangement(1);

    const auto packs = placed(a);
    // Three packs and two dividers. It is an ASSERT because the lines below index into the list.
    ASSERT_EQ(packs.size(), 5u);
    EXPECT_EQ(packs[1], (Placed{'1', 102, 1, 0})); // cells take the whole 305 mm: 101.67 each
    EXPECT_EQ(packs[2], (Placed{'P', 105, 1, 0}));
    EXPECT_DOUBLE_EQ(std::get<0>(sizeOf("nqPPZQ1")), 305.0 / 3);
}

// Orientation 16 swaps the first and third sides, and PackExtents undoes what PackSides did.
// Orientation 18 gives the same extents as 16, and 4 gives zeros.
TEST_F(ArrangementTest, OrientationDecidesThePackSidesAndTheLetters)
{
    EXPECT_EQ(calc::PackSides(100, 50, 30, 16), (std::array<double, 3>{30, 50, 100}));
    EXPECT_EQ(calc::PackExtents(30, 50, 100, 16), (std::array<double, 3>{100, 50, 30}));
    EXPECT_EQ(calc::PackExtents(30, 50, 100, 18), calc::PackExtents(30, 50, 100, 16));
    EXPECT_EQ(calc::PackExtents(30, 50, 100, 4), (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(calc::PackSideAlong(0, 16), 2);
    EXPECT_EQ(calc::PackSideAlong(2, 16), 0);
}

// Product 1 has a case and an arrangement, product 2 only a case. Moving onto product 2,
// refreshing a product without an arrangement and refreshing product 0 all return 0.
TEST_F(ArrangementTest, EntryPointsRefuseWithoutChangingAnything)
{
    caseOf(1, 300, 200, 100);
    arrangementOf(1, 0, 2, 2, 2, 0);
    caseOf(2, 300, 200, 100);

    EXPECT_EQ(nqArrangeWizZQ().moveArrangement(1, 2), 0);
    EXPECT_EQ(nqArrangeWizZQ().refreshArrangement(2), 0);
    EXPECT_EQ(nqArrangeWizZQ().refreshArrangement(0), 0);

    // The refused move must leave the arrangement under its old key and create nothing for product
    // 2.
    EXPECT_GT(common::FindOuterByKey("nqAZQ1"), 0);
    EXPECT_EQ(common::FindOuterByKey("nqAZQ2"), 0);
    EXPECT_EQ(common::FindOuterByKey("nqPPZQ2"), 0);
}

// The target has no case here, unlike in the refused move above. The same outer is kept and only
// its key changes, while the pack is found under the new number and no longer under the old. All 3
// x 2 x 1 = 6 packs are still placed.
TEST_F(ArrangementTest, MovingTakesTheArrangementToTheNewNumber)
{
    caseOf(1, 300, 200, 100);
    const GkHandle a = arrangementOf(1, 0, 3, 2, 1, 0);

    EXPECT_EQ(nqArrangeWizZQ().moveArrangement(1, 3), a);

    EXPECT_EQ(common::GetStringProp(a, common::PropKey), "nqAZQ3");
    EXPECT_GT(common::FindOuterByKey("nqPPZQ3"), 0);
    EXPECT_EQ(common::FindOuterByKey("nqPPZQ1"), 0);
    EXPECT_EQ(placed(a, 3).size(), 6u);
}

// Product 151 gets code 256, written right-aligned in a field of five characters. The second half
// has a count of 0 along x, which works as 1: two packs, each 300 long and 200 / 2 = 100 wide.
TEST_F(ArrangementTest, ObjectCodesStayApartAboveProduct150AndZeroCountsCountAsOne)
{
    EXPECT_EQ(calc::ArrangementObjectRecord(151).substr(36, 5), "  256");
    nqArrangeWizZQ high;
    high.setProduct(151);
    EXPECT_EQ(high.getAbyObjID(), 256);
    caseOf(1, 300, 200, 100);
    arrangementOf(1, 0, 0, 2, 1, 0);

    const GkHandle a = nqArrangeWizZQ().refreshArrangement(1);

    EXPECT_EQ(placed(a).size(), 2u);
    EXPECT_EQ(sizeOf("nqPPZQ1"), std::make_tuple(300.0, 100.0, 100.0));
}

// The first clearing finds no arrangement and must pass quietly. The second removes the
// arrangement, its pack and all three dividers but leaves the product's case.
TEST_F(ArrangementTest, ClearingWithoutAnArrangementDoesNothingAndWithOneRemovesItsOuters)
{
    caseOf(1, 300, 200, 100);
    calc::ClearProductArrangement(1);
    arrangementOf(1, 2, 2, 2, 1, 3);
    nqArrangeWizZQ().refreshArrangement(1);

    calc::ClearProductArrangement(1);

    for (const char* key : {"nqAZQ1", "nqPPZQ1", "nqAZQDiv11", "nqAZQDiv12", "nqAZQDiv13"})
        EXPECT_EQ(common::FindOuterByKey(key), 0) << key;
    EXPECT_GT(common::FindOuterByKey("nqInputBox1"), 0);
}

TEST_F(ArrangementTest, AStoredDatabaseArrangementFindsItsScriptByNameAndAnUnknownOneGivesABox)
{
    // The script has to be copied before the pack types are loaded and the arrangement refreshed.
    copyShipped("Bags/Sack.nsf", "Bags/Sack.nsf");
    calc::LoadPrimaryPackTypes();
    caseOf(1, 200, 100, 100);
    const GkHandle a = arrangementOf(1, 0, 2, 1, 1, 0, 0, 52);
    common::SetStringProp(a, common::PropArrangeName, "SACK.NSF");

    ASSERT_GT(nqArrangeWizZQ().refreshArrangement(1), 0);

    const GkHandle pack = common::FindOuterByKey("nqPPZQ1");
    // SACK.NSF in the arrangement finds Sack.nsf, so the search ignores letter case and the
    // description takes the file's own spelling.
    EXPECT_EQ(common::GetStringProp(pack, common::PropDescription), "Sack.nsf");
    EXPECT_GT(GkOuterGetNumInners(pack), 0); // the bag's sections
    EXPECT_EQ(placed(a).size(), 2u);
    // An unknown script name doesn't make the refresh fail. The pack ends up with no sections, a
    // plain box of 200 / 2 = 100 on each side, and the sections from the first refresh are gone.
    common::SetStringProp(a, common::PropArrangeName, "GONE.NSF");
    ASSERT_GT(nqArrangeWizZQ().refreshArrangement(1), 0);
    EXPECT_EQ(GkOuterGetNumInners(common::FindOuterByKey("nqPPZQ1")), 0);
    EXPECT_EQ(sizeOf("nqPPZQ1"), std::make_tuple(100.0, 100.0, 100.0));
}
