// Queries on a unit load's structure and the texts the viewer lists it with.
#include "importfixture.h"

#include "palletimport/unitloadqueries.h"

#include "planner/palletimport.h"

#include "common/kernelaccess.h"
#include "common/phrases.h"
#include "common/propertyids.h"

using importkit::PalletFile;
using namespace palletimport;

class UnitLoadQueriesTest : public ImportTest {};

// Covers two ways into a unit load: whether its first placed thing is a pallet base, and which
// outer holds its content. The three loads differ in one respect each: with a base, without one,
// and with a pattern in between.
TEST_F(UnitLoadQueriesTest, PalletBaseFirstAndContentInners)
{
    PalletFile f(1);
    const auto based = f.unitLoad("nqUnitLoadSP1", true);
    const auto bare = f.unitLoad("nqUnitLoadSP2", false);
    const auto pattern = f.patternUnitLoad("nqUnitLoadSP3", 3, 1);
    // The expected content is found by hand here: the outer placed by the inner with sequence 1 in
    // the pattern load, so the two queries are checked against the kernel and not against each
    // other.
    GkHandle content = GkInnerGetOuter(GkOuterGetInnerBySequence(pattern.outer, 1));

    EXPECT_TRUE(HasPalletBaseFirst(based.outer));
    EXPECT_FALSE(HasPalletBaseFirst(bare.outer));
    // A zero handle is answered with false, so callers may pass on the result of a failed lookup.
    EXPECT_FALSE(HasPalletBaseFirst(0));
    EXPECT_EQ(planner::GetContentInnerOuter(pattern.outer), content);
    EXPECT_EQ(planner::GetPatternContentOuter(pattern.outer), content);
    // A load without a pattern counts as its own content, which is why the same handle comes back
    // and not 0.
    EXPECT_EQ(planner::GetPatternContentOuter(bare.outer), bare.outer);
    // The property names the content inner by number. Pointing it at 5, which this load does not
    // have, must give 0 and not some other inner.
    GkSetWord(bare.outer, common::PropContentInner, 5);
    EXPECT_EQ(planner::GetContentInnerOuter(bare.outer), 0) << "no inner 5";
}

TEST_F(UnitLoadQueriesTest, LinkedPatternOuterDecidesTheKind)
{
    PalletFile f(2);
    const GkHandle linked = f.outer("nqPattern4", 350);
    GkSetWord(linked, common::PropPatternKind, 4);
    const GkHandle own = f.outer("nqUnitLoadSP1", 400);
    GkSetWord(own, common::PropPatternKind, 3);
    // The blanks around the key are deliberate: the linked outer is still found, so the lookup has
    // to ignore them.
    GkSetString(own, common::PropLinkKey, " nqPattern4 ");

    // The load's own kind is 3 and the linked outer's is 4; while the link resolves, the linked
    // kind wins.
    EXPECT_TRUE(planner::IsPatternKind4(own));
    EXPECT_FALSE(planner::IsPatternKind3(own));

    // A link that finds no outer falls back to the load's own kind, here 3.
    GkSetString(own, common::PropLinkKey, "nqNoSuchPattern");
    EXPECT_TRUE(planner::IsPatternKind3(own));
    EXPECT_FALSE(planner::IsPatternKind4(own));
}

TEST_F(UnitLoadQueriesTest, LayerInnersOfThePatternContent)
{
    PalletFile f(1);
    const GkHandle empty = f.outer("nqUnitLoadSP1", 400);
    const auto pattern = f.patternUnitLoad("nqUnitLoadSP2", 4, 0);
    const GkHandle content = planner::GetPatternContentOuter(pattern.outer);
    // The layer goes into the content outer, not the unit load itself, so the query must follow
    // the pattern to see it.
    f.layer(content, 1, 1, 3, pattern.packItem);

    EXPECT_TRUE(planner::HasNoLayerInners(empty));
    EXPECT_FALSE(planner::HasNoLayerInners(pattern.outer));
    // The same empty outer is asked about twice with different load types: type 1 reports the
    // missing layers, while type 12 gives false although there are none.
    planner::ImportSource().LoadType = 1;
    EXPECT_TRUE(PalletHasNoLayerInners(empty));
    planner::ImportSource().LoadType = 12;
    EXPECT_FALSE(PalletHasNoLayerInners(empty));
}

TEST_F(UnitLoadQueriesTest, GroupDescriptionAndSizeByLoadType)
{
    PalletFile f(1);
    const GkHandle u = f.outer("nqUnitLoadSP1", 400);
    GkSetString(u, common::PropDescription, "Euro pallet of cartons");
    GkSetDouble(u, common::PropNominalLength, 1200);
    GkSetDouble(u, common::PropNominalWidth, 800);
    GkSetDouble(u, common::PropNominalHeight, 1450.5);
    // These two sizes differ from the nominal ones so that the table shows which load type reads
    // them: only type 14 does, and its height still comes from the nominal 1450.5. The width
    // 850.04 also shows the rounding to one decimal, 850.0.
    GkSetDouble(u, common::PropLoadLength14, 1250);
    GkSetDouble(u, common::PropLoadWidth14, 850.04);
    GkSetWord(u, common::PropObjectType, 9);
    struct Case {
        int16_t loadType;
        const char* group;
        std::string description;
        const char* size;
    };
    // The three texts vary independently. Type 31 has a group and a description but no size, type
    // 16 only a size, type 29 only a group, and type 40 nothing. Type 12 takes a phrase in place
    // of the stored description, because object type 9 has no text of its own.
    const Case cases[] = {
        {1, "Pallet Group", "Euro pallet of cartons", "1200.0 x 800.0 x 1450.5"},
        {14, "Pallet Group", "Euro pallet of cartons", "1250.0 x 850.0 x 1450.5"},
        {22, "Arrange Group", "Euro pallet of cartons", "1200.0 x 800.0 x 1450.5"},
        {31, "Design Group", "Euro pallet of cartons", ""},
        {12, "Display Pallet", common::GetPhrase(787), "1200.0 x 800.0 x 1450.5"},
        {16, "", "", "1200.0 x 800.0 x 1450.5"},
        {18, "Global Footprint Group", "Euro pallet of cartons", "1200.0 x 800.0 x 1450.5"},
        {28, "KDF Group", "Euro pallet of cartons", "1200.0 x 800.0 x 1450.5"},
        {29, "FCA Group", "", ""},
        {40, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadType);
        // The queries read the load type from the shared import source, so it has to be set before
        // each row is checked.
        planner::ImportSource().LoadType = c.loadType;

        EXPECT_EQ(LoadGroupName(), c.group);
        EXPECT_EQ(OuterDescriptionText(u), c.description);
        EXPECT_EQ(OuterSizeText(u), c.size);
    }
}

TEST_F(UnitLoadQueriesTest, OrderLinesAreDescribedByTheirObjectType)
{
    PalletFile f(12);
    const GkHandle u = f.outer("nqUnitLoadMP1", 400);
    GkSetString(u, common::PropDescription, "Display of 24");
    planner::ImportSource().LoadType = 12;
    struct Case {
        int16_t objectType;
        std::string text;
    };
    // Under load type 12 the object types 1 to 3 each have a fixed phrase, 4 and 5 show the stored
    // description, and other values such as 0 and 9 fall back to phrase 787.
    for (const Case& c : {Case{1, common::GetPhrase(788)}, Case{2, common::GetPhrase(789)},
                          Case{3, common::GetPhrase(1323)}, Case{4, "Display of 24"}, Case{5, "Display of 24"},
                          Case{0, common::GetPhrase(787)}, Case{9, common::GetPhrase(787)}}) {
        SCOPED_TRACE(c.objectType);
        GkSetWord(u, common::PropObjectType, static_cast<uint16_t>(c.objectType));
        EXPECT_EQ(OuterDescriptionText(u), c.text);
    }
}
