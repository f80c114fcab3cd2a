// The unit factors of an import and the rules that apply them.
#include "importfixture.h"

#include "palletimport/importfactors.h"
#include "palletimport/importslot.h"

#include "planner/inputdatafile.h"
#include "planner/palletimport.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

using importkit::PalletFile;
using namespace palletimport;

// Checks how the import derives its factors from the units and the secondary pack, and how the
// rescale rules apply them. Tests of the pack build a PalletFile, pass it to open(), which opens
// an import copy, and fetch handles from that copy with find(). The unit and rule tests need no
// open file: they set planner::ImportSource() by hand, the state through which the factors reach
// the rules.
class ImportFactorsTest : public ImportTest {
protected:
    // Set every property on f before this call, since the functions under test look at the opened
    // copy.
    void open(const PalletFile& f)
    {
        useFile(f);
        ASSERT_TRUE(OpenImportCopy(true, false));
    }
    GkHandle find(const std::string& key) const
    {
        return GkLoadFindOuterByString(planner::importFileHandles().CurrentLoad, key.c_str(), common::PropKey);
    }
};

// Each factor turns a source value into program units: with program 0 and source 1 a length of 10
// becomes 254. The two directions are separate rounded constants, not exact reciprocals: 25.4 *
// 0.0393701 is 1.00000054.
TEST_F(ImportFactorsTest, LengthAndWeightFactorsByProgramAndSourceUnits)
{
    struct Case {
        int16_t program;
        int16_t source;
        double length;
        double weight;
    };
    for (const Case c : {Case{0, 0, 1, 1}, Case{1, 1, 1, 1}, Case{0, 1, 25.4, 0.453597}, Case{1, 0, 0.0393701, 2.2046}}) {
        SCOPED_TRACE(testing::Message() << c.program << " from " << c.source);
        common::pathTable().Units = c.program;
        planner::ImportSource().Units = c.source;

        EXPECT_DOUBLE_EQ(ImportLengthFactor(), c.length);
        EXPECT_DOUBLE_EQ(ImportWeightFactor(), c.weight);
    }
}

TEST_F(ImportFactorsTest, PackScaleFromTheSecondaryPack)
{
    struct Case {
        const char* name;
        int16_t loadType;
        int16_t units;
        double stated; // 1004 of the level-300 pack
        double modelled; // its 1001
        double scale;
    };
    // The scale is the stated length in millimetres over the modelled one: 400 / 4000 = 0.1, and
    // for source units 1, 16 * 25.4 / 1600 = 0.254. Load type 12 stays at 1 with the same lengths,
    // and a zero on either side gives 1 rather than a scale of zero or a division by it.
    const Case cases[] = {
        {"MetricPack", 1, 0, 400, 4000, 0.1},
        {"EnglishPack", 1, 1, 16, 1600, 0.254},
        {"OrderFulfilment", 12, 0, 400, 4000, 1},
        {"NoModelledLength", 1, 0, 400, 0, 1},
        {"NoStatedLength", 1, 0, 0, 4000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PalletFile f(c.loadType, c.units);
        const GkHandle pack = f.secondaryPack(0.5, 10);
        GkSetDouble(pack, common::PropNominalLength, c.stated);
        GkSetDouble(pack, common::PropLength, c.modelled);
        open(f);

        EXPECT_NEAR(ImportPackScale(0), c.scale, 1e-12);
    }
}

TEST_F(ImportFactorsTest, PackScaleFallsBackToTheUnitLoadsPackOrOne)
{
    PalletFile f(2);
    const auto u = f.unitLoad("nqUnitLoadSP1");
    // The key alone is not enough to find this pack: with handle 0 the scale below is 1, and only
    // through the unit load is it 300 / 600.
    GkSetString(u.packCase, common::PropKey, "nqSecondaryPackSP1");
    GkSetDouble(u.packCase, common::PropNominalLength, 300);
    GkSetDouble(u.packCase, common::PropLength, 600);
    open(f);

    EXPECT_DOUBLE_EQ(ImportPackScale(find("nqUnitLoadSP1")), 0.5);
    EXPECT_DOUBLE_EQ(ImportPackScale(0), 1) << "no pack: no scaling";
}

TEST_F(ImportFactorsTest, SecondaryPackOfTheUnitLoadByLoadType)
{
    PalletFile f(1);
    const auto based = f.unitLoad("nqUnitLoadSP1");
    GkSetString(based.packCase, common::PropKey, "nqSecondaryPackSP1");
    f.unitLoad("nqUnitLoadSP2", false);
    f.orderLine(2, 1);
    f.outer("nqSecondaryPackMP2", 300);
    open(f);
    const GkHandle unitLoad1 = find("nqUnitLoadSP1");
    const GkHandle unitLoad2 = find("nqUnitLoadSP2");

    EXPECT_EQ(common::GetStringProp(FindImportSecondaryPack(unitLoad1, 0), common::PropKey), "nqSecondaryPackSP1");
    EXPECT_EQ(common::GetStringProp(FindImportSecondaryPack(unitLoad2, 0), common::PropKey), "nqUnitLoadSP2Item")
        << "below an item not keyed as the pack, its first inner's item";
    planner::ImportSource().LoadType = 12;
    EXPECT_EQ(common::GetStringProp(FindImportSecondaryPack(0, 2), common::PropKey), "nqSecondaryPackMP2");
    EXPECT_EQ(FindImportSecondaryPack(0, 3), 0);
    planner::ImportSource().LoadType = 40;
    EXPECT_EQ(FindImportSecondaryPack(unitLoad1, 0), 0);
}

TEST_F(ImportFactorsTest, RulesScaleModelledAndStatedLengthsApart)
{
    PalletFile f(1);
    const GkHandle a = f.outer("nqA");
    const GkHandle b = f.outer("nqB");
    GkSetDouble(b, common::PropNominalLength, 10);
    GkSetDouble(b, common::PropRecess, 6);
    const GkHandle item = f.outer("nqItem");
    GkOuterNewInner(b, 5, 7, 3, 0, item);
    // The factors differ widely so that a mix-up shows: the modelled length 100 must become 50,
    // not 2540.
    planner::ImportSource().MillimetreFactor = 0.5;
    planner::ImportSource().LengthFactor = 25.4;

    FullRescale(b);
    // Reads b after its own rescale and writes a, so a is scaled twice: 100 to 50 to 25. Swapping
    // the two calls would leave 50 in a.
    CopyRescale(a, b);
    PositionRescale(b);
    RescaleIfSet(b, common::PropRecess);
    RescaleIfSet(b, common::PropWallHeight);

    EXPECT_DOUBLE_EQ(common::GetDoubleProp(b, common::PropLength), 50);
    EXPECT_DOUBLE_EQ(common::GetDoubleProp(b, common::PropNominalLength), 254);
    EXPECT_DOUBLE_EQ(common::GetDoubleProp(a, common::PropLength), 25);
    EXPECT_DOUBLE_EQ(common::GetDoubleProp(a, common::PropNominalLength), 254 * 25.4);
    // Halves go to the even neighbour: rounding them up would make x 3, and cutting them off would
    // make y 3 and z 1.
    int32_t x = 0, y = 0, z = 0;
    GkInnerGetPos(GkOuterGetInner(b, 0), &x, &y, &z);
    EXPECT_EQ(x, 2) << "2.5 to the even 2";
    EXPECT_EQ(y, 4) << "3.5 to the even 4";
    EXPECT_EQ(z, 2) << "1.5 to the even 2";
    // Scaled once, by MillimetreFactor; had FullRescale touched the recess too, it would be 1.5.
    EXPECT_DOUBLE_EQ(common::GetDoubleProp(b, common::PropRecess), 3);
    double wall = 0;
    EXPECT_EQ(GkGetDouble(b, common::PropWallHeight, &wall), 0) << "an unset length stays unset";
}
