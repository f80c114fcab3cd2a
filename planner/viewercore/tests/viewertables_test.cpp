/*
 * Checks the lookup tables behind the results window: picture slots and layouts, the mapping from
 * diagram ids to outer keys, the start table, view choices by object kind, and the orientation
 * tables. Most tables count from 1 and answer 0 for something they do not hold, and many tests
 * probe that edge. Tests that need outers or the diagram table use the kernel fixture, while pure
 * lookups are plain tests. The expected numbers are written out by hand, so a change to a table
 * has to be repeated here.
 */
#include "results/viewertables.h"

#include "viewerfixture.h"

#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace results;
using viewertest::ViewerFixture;

TEST(PictureLayoutTable, AtTheDesignModeTheTwipsStandAndAt800x600EveryValueGrowsByAQuarter)
{
    // Without factors the slots keep their design values, which makes this table the reference for
    // the scaled one.
    const PictureLayoutTable design;
    const PictureLayoutTable large(1.25, 1.25);

    const PictureSlot top = design.slot(9), bottom = design.slot(10);
    EXPECT_EQ(top.left, 105);
    EXPECT_EQ(top.top, 10);
    EXPECT_EQ(top.width, 4300);
    EXPECT_EQ(top.height, 2850);
    EXPECT_EQ(bottom.top, 3080);
    EXPECT_EQ(bottom.width, 9180);
    EXPECT_EQ(bottom.height, 2621);
    EXPECT_EQ(design.sizeClass(4).height, 5675);
    for (int s = 1; s <= PictureLayoutTable::kSlots; ++s) {
        SCOPED_TRACE(s);
        const PictureSlot a = design.slot(s), b = large.slot(s);
        // Rounding to a whole number moves a value by at most 0.5, hence the tolerance.
        EXPECT_NEAR(b.left, a.left * 1.25, 0.5);
        EXPECT_NEAR(b.top, a.top * 1.25, 0.5);
        EXPECT_NEAR(b.width, a.width * 1.25, 0.5);
        EXPECT_NEAR(b.height, a.height * 1.25, 0.5);
    }
    EXPECT_EQ(large.slot(9).top, 12); // 12.5 to the even neighbour
    EXPECT_EQ(large.slot(10).height, 3276); // 3276.25
    // Slots run from 1 to 19; a number on either side gives an empty slot and not an error.
    EXPECT_EQ(design.slot(0).width, 0);
    EXPECT_EQ(design.slot(20).width, 0);
}

TEST(PictureLayoutTable, EachLayoutTakesTheNextSlotsInOrder)
{
    const int counts[] = {0, 5, 1, 2, 2, 3, 4, 1, 1};
    // A running sum of the counts: layout 1 has five pictures in slots 1 to 5, layout 2 takes slot
    // 6, layout 3 slots 7 and 8, and so on up to slot 19. Index 0 is padding. One picture past the
    // count must give 0 and not the first slot of the next layout.
    const int firstSlots[] = {0, 1, 6, 7, 9, 11, 14, 18, 19};
    for (int layout = 1; layout <= 8; ++layout) {
        SCOPED_TRACE(layout);
        EXPECT_EQ(PictureLayoutTable::pictureCount(layout), counts[layout]);
        for (int p = 1; p <= counts[layout]; ++p)
            EXPECT_EQ(PictureLayoutTable::slotOf(layout, p), firstSlots[layout] + p - 1);
        EXPECT_EQ(PictureLayoutTable::slotOf(layout, counts[layout] + 1), 0);
    }
    EXPECT_EQ(PictureLayoutTable::pictureCount(9), 0);
}

TEST(DiagramKeys, EveryRangeNamesItsOuterAndIdZeroNamesNone)
{
    // The rows are the ends of each range. Vehicles and products continue in a second range after
    // the flaps, so the offset changes: 205 - 104 is product 101, and 305 - 204 is vehicle 101.
    const struct {
        int32_t id;
        const char* key;
    } rows[] = {{1, "nqCargoVane1"},     {100, "nqCargoVane100"}, {101, "nqProduct1"},   {200, "nqProduct100"},
                {201, "nqOpenFlapsZQ1"}, {204, "nqOpenFlapsZQ4"}, {205, "nqProduct101"}, {304, "nqProduct200"},
                {305, "nqCargoVane101"}, {504, "nqCargoVane300"}};
    for (const auto& row : rows)
        EXPECT_EQ(DiagramKey(row.id), row.key) << row.id;
    EXPECT_EQ(DiagramKey(0), "*** Not A Valid cargovane Object - 123ZYXCABDEF ***");
}

class ViewerTables : public ViewerFixture {};

TEST_F(ViewerTables, DiagramIdZeroIsNeverFoundEvenByAnOuterWithItsKey)
{
    // Carries the very text DiagramKey gives for id 0, so a search by key alone would find it.
    // FindDiagramOuter must turn id 0 away all the same.
    const GkHandle odd = GkLoadNewBoxOuter(common::currentLoad());
    common::SetStringProp(odd, common::PropKey, DiagramKey(0));
    const GkHandle product = addProduct(7);

    EXPECT_EQ(FindDiagramOuter(0), 0);
    EXPECT_EQ(FindDiagramOuter(107), product);
}

TEST_F(ViewerTables, StartTableShowsTheFirstProductAndContainerOne)
{
    addProduct(1);
    addVehicle(1);

    const auto start = FillStartTable();

    EXPECT_EQ(start[1].diagramId, 101);
    EXPECT_EQ(start[1].viewMode, 1);
    EXPECT_EQ(start[2].diagramId, 1);
    EXPECT_EQ(start[2].viewMode, 1);
    EXPECT_EQ(start[3].diagramId, 101); // no product 2: product 1 in four sides
    EXPECT_EQ(start[3].viewMode, 9);
    EXPECT_EQ(start[4].viewMode, 4);
}

TEST_F(ViewerTables, StartTableWithoutProductsGivesPictureOneNoDiagram)
{
    addVehicle(1);

    // Product ids start at 101, so 0 here means no diagram and not a fallback to the container.
    EXPECT_EQ(FillStartTable()[1].diagramId, 0);
}

TEST_F(ViewerTables, CellsComeFromTheFiveCharactersOfEachNumberOfTheObjectRecord)
{
    const std::string record = viewertest::objectRecord({{1, 12}, {3, 40}, {8, 101}, {9, 7}, {12, 5}, {15, 9}});
    // Cells 8, 9 and 15 get values that differ from the record, which shows whether the call
    // overwrites them.
    diagramTable().setCell(1, 8, 2);
    diagramTable().setCell(1, 9, 4);
    diagramTable().setCell(1, 15, 33);

    SetCellsFromObjectRecord(1, record, 15, true);

    EXPECT_EQ(diagramTable().cell(1, 1), 12);
    EXPECT_EQ(diagramTable().cell(1, 3), 40);
    EXPECT_EQ(diagramTable().cell(1, 12), 5);
    EXPECT_EQ(diagramTable().cell(1, 8), 2); // DiagramId and view stay
    EXPECT_EQ(diagramTable().cell(1, 9), 4);
    EXPECT_EQ(diagramTable().cell(1, 15), 33); // its characters run past the 75

    // A string too short for even one field clears the cells: the 12 and 5 of the first call
    // become 0 and do not linger.
    SetCellsFromObjectRecord(1, "    3", 12, false);
    EXPECT_EQ(diagramTable().cell(1, 1), 0); // four characters only
    EXPECT_EQ(diagramTable().cell(1, 12), 0);
}

TEST_F(ViewerTables, ViewChoicesFollowTheObjectKind)
{
    addVehicle(1);
    addProduct(1, 1); // a box
    addProduct(2, 201); // a schematic pallet load
    addProduct(3, 100); // a cylinder
    // For products the kind comes from the product type: 1, 201 and 100 give three different
    // kinds. Id 201 is an open flap by its range, although this test adds no outer for it; it has
    // nothing to do with product type 201.
    const struct {
        int32_t id;
        ObjectKind kind;
        int count;
    } rows[] = {{1, ObjectKind::Container, 8},      {101, ObjectKind::BoxTypeProduct, 5},
                {102, ObjectKind::PalletLoadProduct, 7}, {103, ObjectKind::Product, 3},
                {201, ObjectKind::OpenFlap, 1},     {0, ObjectKind::None, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(ObjectKindOf(row.id), row.kind);
        EXPECT_EQ(ViewChoicesOf(row.kind).count, row.count);
    }

    // The same view mode stands at a different place in each kind's list: 19 is fourth for a
    // container and third for a pallet load. An index is therefore valid only together with its
    // kind.
    EXPECT_EQ(ViewChoiceIndex(19, ObjectKind::Container), 4);
    EXPECT_EQ(ViewChoiceIndex(19, ObjectKind::PalletLoadProduct), 3);
    EXPECT_EQ(ViewChoiceIndex(15, ObjectKind::BoxTypeProduct), 4);
    EXPECT_EQ(ViewChoiceIndex(15, ObjectKind::Product), 0); // the list lacks it
    EXPECT_EQ(ViewChoiceIndex(8, ObjectKind::Product), 2);
}

TEST(ViewChoiceTable, PositionsAreTheInverseOfTheChoices)
{
    // Entry 0 of the table is not a choice, so positions start at 1 and 0 is free to mean not
    // found. Mode 15 has no position here even though the box type list above offers it.
    for (int p = 1; p <= kViewChoices; ++p)
        EXPECT_EQ(ViewChoicePosition(ViewChoiceTable[static_cast<std::size_t>(p)].viewMode), p) << p;
    for (int16_t mode : {13, 15, 16, 0, 26})
        EXPECT_EQ(ViewChoicePosition(mode), 0) << mode;
}

TEST(ViewTypeTable, SevenRowsOfThirtySevenMenuSwitches)
{
    // A plain test runs no fixture set-up, so the table is filled here before it is read.
    FillViewTypeTable();

    EXPECT_STREQ(ViewTypeTable()[1].name, "Truck");
    EXPECT_STREQ(ViewTypeTable()[7].name, "Product/Imported Pallet Load");
    for (int row = 1; row <= 7; ++row)
        EXPECT_EQ(ViewTypeTable()[static_cast<std::size_t>(row)].mask.size(), 37u) << row;
    // Menu items count from 1 and mask characters from 0, so item 4 is mask[3].
    EXPECT_EQ(ViewTypeTable()[4].mask[3], '1'); // a box type offers item 4
    EXPECT_EQ(ViewTypeTable()[2].mask[3], '0');
}

TEST_F(ViewerTables, APictureIsFoundByTheDiagramItShows)
{
    // The search ends at the picture count, so diagram 7 in row 3 gives 0, as if it were not in
    // the table.
    viewerState().PictureCount = 2;
    diagramTable().setCell(1, DiagramTable::DiagramId, 101);
    diagramTable().setCell(2, DiagramTable::DiagramId, 1);
    diagramTable().setCell(3, DiagramTable::DiagramId, 7); // beyond the layout's pictures

    EXPECT_EQ(mvFindDiaginView(1), 2);
    EXPECT_EQ(mvFindDiaginView(101), 1);
    EXPECT_EQ(mvFindDiaginView(7), 0);
}

TEST(InvertContentTable, TurnsEachItemUpsideDownAndBack)
{
    EXPECT_EQ(InvertContentTable(0), 4);
    EXPECT_EQ(InvertContentTable(11), 15);
    EXPECT_EQ(InvertContentTable(22), 18);
    // Each of the 24 codes must come back after two turns: 0 goes to 4 and 4 to 0, 11 to 15 and
    // back, 22 to 18 and back.
    for (int16_t k = 0; k < 24; ++k)
        EXPECT_EQ(InvertContentTable(InvertContentTable(k)), k);
}

TEST(ViewOrientations, QuarterTurnsFollowTheBaseOrientation)
{
    struct Case {
        int16_t base, quarter, expected;
    };
    // In these rows the base picks a group and the quarter the place in it. Bases 0 and 3 return
    // the quarter itself, and 8 and 15 return 12 plus the quarter, so 15/2 is 14. Bases 16 to 19
    // run backwards from 16: quarter 1 gives 19, 2 gives 18 and 3 gives 17. Bases 4, 7, 20 and -1,
    // and quarter 4, give 0.
    const Case cases[] = {
        {0, 0, 0}, {0, 1, 1}, {3, 3, 3}, // the rotation commands pass base 0
        {8, 0, 12}, {15, 2, 14},
        {16, 0, 16}, {17, 1, 19}, {18, 2, 18}, {19, 3, 17}, {16, 4, 0},
        {4, 1, 0}, {7, 2, 0}, {20, 1, 0}, {-1, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuarterTurnOrientation(c.base, c.quarter), c.expected) << c.base << "/" << c.quarter;
}

} // namespace
