// Editing the plan view on the model alone: presses, drags and releases, the
// handles and cursors, the point text, and the keys on the selected block. The
// editing view maps plan (x, y) to the screen point (x, 500 - y).
#include "modelfixtures.h"

#include <loadedit/blocklists.h>
#include <loadedit/planediting.h>
#include <loadedit/settings.h>

#include <platform/dict.h>

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using namespace loadedit;
using loadedit::testing::makeEditingView;
using loadedit::testing::productRecord;

// Stands in for the window around the editor: it answers with the tier choice a test has set and
// writes down each request, so that a test can check both what was asked and how often.
struct FakeHost : PlanEditHost {
    int tierSelection() const override { return selection; }
    // No block is recorded as 1, the same figure as a block one item high.
    void fillTierCountCombo(const CItemBlock* block) override { filled.push_back(block ? block->countZ : 1); }
    void beep() override { ++beeps; }
    void showRefusal(int phrase) override { refusals.push_back(phrase); }
    void updateAllViews(int hint) override { hints.push_back(hint); }
    void movePointer(ScreenPoint client) override { pointer.push_back(client); }
    // A zero-based choice: 0 means the top item, 1 the top two, and so on. At -1 nothing is
    // chosen.
    int selection = -1;
    int beeps = 0;
    std::vector<int> filled, refusals, hints;
    std::vector<ScreenPoint> pointer;
};

// A copy of a block's six limits. It compares in one step and keeps its numbers when the block
// later moves, which the tests for undone moves need.
struct Box {
    int32_t x1, x2, y1, y2, z1, z2;
    bool operator==(const Box&) const = default;
};
Box boxOf(const CItemBlock& b)
{
    return {b.xMin, b.xMax, b.yMin, b.yMax, b.zMin, b.zMax};
}
// GoogleTest finds this through the namespace of Box, so it has to stay beside the type. Without
// it a failed comparison would not show readable limits.
void PrintTo(const Box& b, std::ostream* os)
{
    *os << "x " << b.x1 << ".." << b.x2 << " y " << b.y1 << ".." << b.y2 << " z " << b.z1 << ".." << b.z2;
}

class PlanEditing : public ::testing::Test {
protected:
    // Product 0 has style 000 and product 1 style 200. A current product is set because a press on
    // empty floor has nothing to place without one.
    PlanEditing()
    {
        makeEditingView(load, {"000", "200"});
        load.currentProduct = load.products[0].get();
        load.currentOrientation = 1;
    }
    // Puts a block straight into the list, without the editor's collision and height checks, so a
    // test can build any starting position. The product argument counts from 0, productNumber from
    // 1. The returned reference outlives later additions, since the list holds pointers, but not a
    // clear().
    CItemBlock& place(int32_t x, int32_t y, int32_t z, int nx = 1, int ny = 1, int nz = 1, int product = 0)
    {
        auto b = std::make_unique<CItemBlock>();
        b->innerType = load.products[std::size_t(product)].get();
        b->productNumber = product + 1;
        b->orientation = 1;
        b->x = x, b->y = y, b->z = z;
        b->countX = nx, b->countY = ny, b->countZ = nz;
        blocks().push_back(std::move(b));
        // The limits follow from position, counts and item size: an item is 100 each way, so 2 by
        // 1 by 1 at the origin gives x 0..200, y 0..100, z 0..100. The tests and the editor read
        // these limits, so they must be set before returning.
        UpdateBlockExtents(load, blocks());
        return *blocks().back();
    }
    // Screen y runs downwards: plan (150, 50) is the screen point (150, 450).
    static ScreenPoint at(int32_t x, int32_t y) { return {x, 500 - y}; }
    CLayer::BlockList& blocks() { return load.layers[1]->blocks; }
    void click(ScreenPoint p, unsigned mods = 0)
    {
        ed.press(p, mods);
        ed.release(p, mods);
    }
    void drag(ScreenPoint from, ScreenPoint to, unsigned mods = 0)
    {
        ed.press(from, mods);
        ed.move(to, mods);
        ed.release(to, mods);
    }

    // The order matters: ed is built from load and host, so both must exist before it. The
    // constructor body fills load only afterwards, and ed works on that same object.
    CLoadModel load;
    FakeHost host;
    PlanEditor ed{load, host};
};

TEST_F(PlanEditing, APressOnEmptyFloorFirstDeselectsThenPlacesAnItemCentredThere)
{
    place(600, 0, 0);
    click(at(650, 50));
    ASSERT_NE(ed.state.SelectedBlock, nullptr);
    // The click above has sent a hint of its own; clearing the list lets the check below show that
    // deselecting sends none.
    host.hints.clear();

    ed.press(at(300, 250), 0);
    EXPECT_EQ(ed.state.SelectedBlock, nullptr);
    EXPECT_EQ(blocks().size(), 1u);
    ed.release(at(300, 250), 0);
    EXPECT_TRUE(host.hints.empty());

    // Nothing is selected now, so this press places. An item 100 wide centred on (300, 250) covers
    // 250..350 by 200..300.
    click(at(300, 250));
    ASSERT_EQ(blocks().size(), 2u);
    EXPECT_EQ(boxOf(*ed.state.SelectedBlock), (Box{250, 350, 200, 300, 0, 100}));
    EXPECT_EQ(host.hints, std::vector<int>{6});
}

TEST_F(PlanEditing, ANewItemOnAnotherGoesOneUpOrIsRefused)
{
    // Overlapping on the floor only: one item up.
    place(250, 200, 0);
    // Centred on x 360 the item covers 310..410 and shares 310..350 with the block on the floor,
    // so it goes to z 100. The press point itself lies beside that block, which makes this a
    // placing and not a selection.
    ed.press(at(360, 250), 0);
    ASSERT_NE(ed.state.SelectedBlock, nullptr);
    EXPECT_EQ(boxOf(*ed.state.SelectedBlock), (Box{310, 410, 200, 300, 100, 200}));
    ed.release(at(360, 250), 0);
    // With a block still selected, the next press on empty floor would only deselect.
    ed.deselect();

    // Overlapping on the floor and one up: nothing, no message.
    const std::size_t before = blocks().size();
    // The item would cover 250..350 by 260..360. That meets the first block on the floor and the
    // second one at z 100..200, so neither level is free.
    ed.press(at(300, 310), 0);
    EXPECT_EQ(blocks().size(), before);
    EXPECT_TRUE(host.refusals.empty());
    ed.release(at(300, 310), 0);

    // Shifted inside the floor onto an item: refused with the message.
    place(900, 0, 0);
    ed.deselect();
    // Centred on (990, 140) the item would reach x 1040, so it is shifted back to 900..1000. Its y
    // range 90..190 then overlaps the new block by 10. The one block more in the count below is
    // that placed by the test itself.
    ed.press(at(990, 140), 0);
    EXPECT_EQ(host.refusals, std::vector<int>{3727});
    EXPECT_EQ(blocks().size(), before + 1);
}

TEST_F(PlanEditing, WithoutACurrentProductAPressOnEmptyFloorOnlyBeeps)
{
    load.currentProduct = nullptr;
    click(at(300, 250));
    EXPECT_TRUE(blocks().empty());
    EXPECT_EQ(host.beeps, 1);
}

TEST_F(PlanEditing, TheFirstClickOnAStackTakesItsTopItemAndTheNextTakesTheTopN)
{
    place(100, 100, 0, 1, 1, 3);
    // The stack of three splits into two below and one on top, and the top one becomes the
    // selection. The item count stays 3 because nothing is added.
    ed.press(at(150, 150), 0);
    CItemBlock* top = ed.state.SelectedBlock;
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(boxOf(*top), (Box{100, 200, 100, 200, 200, 300}));
    EXPECT_EQ(CountBlockItems(blocks()), 3);
    ed.release(at(150, 150), 0);

    // A selected block four high: with "2" chosen the top two come apart.
    CItemBlock& high = place(500, 100, 0, 1, 1, 4);
    // Selected directly and not by a click, since a first click would already take the top item
    // off.
    ed.state.SelectedBlock = &high;
    host.selection = 1;
    ed.press(at(550, 150), 0);
    // The selected object itself becomes the upper part, with two items from z 200; the lower two
    // go to another block. Together with the first stack that makes 3 + 4 = 7 items.
    EXPECT_EQ(ed.state.SelectedBlock, &high);
    EXPECT_EQ(high.countZ, 2);
    EXPECT_EQ(high.zMin, 200);
    EXPECT_EQ(host.filled.back(), 2);
    EXPECT_EQ(CountBlockItems(blocks()), 7);
}

TEST_F(PlanEditing, AControlPressCopiesTheColumnUpwardsOrBeepsOnNothing)
{
    place(100, 100, 0);
    ed.press(at(150, 150), ModControl);
    ASSERT_EQ(blocks().size(), 2u);
    EXPECT_EQ(boxOf(*ed.state.SelectedBlock), (Box{100, 200, 100, 200, 100, 200}));
    // The copy is made at the press, and this mark holds it still until the button is released.
    EXPECT_EQ(ed.state.JustPlaced, 1);
    ed.move(at(400, 400), ModControl); // ignored until the release
    EXPECT_EQ(ed.state.SelectedBlock->xMin, 100);
    ed.release(at(400, 400), ModControl);

    ed.press(at(700, 300), ModControl);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(blocks().size(), 2u);
    ed.release(at(700, 300), ModControl);

    // A copy that would pass the height limit (800) is not made.
    CItemBlock& tall = place(500, 100, 0, 1, 1, 5);
    ed.state.SelectedBlock = &tall;
    // Five items copied onto five would reach 1000, so the count stays at 2 + 5 = 7.
    ed.press(at(550, 150), ModControl);
    EXPECT_EQ(CountBlockItems(blocks()), 7);
}

TEST_F(PlanEditing, ALiftedDragLandsOnTheHighestBlockUnderItAPlainOneStopsAtTheFirst)
{
    place(100, 0, 0);
    place(300, 0, 0);
    // The drag asks for 150 to the right, which would put the block at 250..350 and into its
    // neighbour at 300. It stops against it at 200..300.
    drag(at(150, 50), at(300, 50));
    ASSERT_NE(ed.state.SelectedBlock, nullptr);
    EXPECT_EQ(boxOf(*ed.state.SelectedBlock), (Box{200, 300, 0, 100, 0, 100}));

    ed.deselect();
    // The right button lifts the block. Moved by 100 it lies fully over the neighbour at 300..400
    // and comes down on top of it, at z 100.
    ed.press(at(250, 50), ModRightButton);
    EXPECT_EQ(ed.state.GrabMode, 1);
    ed.move(at(350, 50), ModRightButton);
    EXPECT_EQ(ed.cursor(), EditCursor::ClosedHand);
    ed.release(at(350, 50), 0);
    ASSERT_NE(ed.state.SelectedBlock, nullptr);
    EXPECT_EQ(boxOf(*ed.state.SelectedBlock), (Box{300, 400, 0, 100, 100, 200}));
}

TEST_F(PlanEditing, AMoveStepIsAtMost2000UnitsAndEndsWithThePointerOnTheBlock)
{
    // A floor of 10,000 x 5,000 in the same 1000 x 500 picture: ten units a pixel.
    load.space.length = load.space.areaEndX = 10000;
    load.space.width = load.space.areaEndY = 5000;
    // The scale between plan and screen has to be worked out again after the floor has changed, or
    // the pixels below would still count as one unit.
    Recalculate(load, 1, 1);
    place(0, 0, 0);
    ed.press({5, 495}, 0);
    // 300 pixels right and 100 up ask for 3000 by 1000 units. The x part is cut to 2000, the y
    // part is within the limit and kept.
    ed.move({305, 395}, 0);
    const CItemBlock& b = *ed.state.SelectedBlock;
    EXPECT_EQ(b.xMin, 2000);
    EXPECT_EQ(b.yMin, 1000);
    // The block has fallen behind the pointer, so the pointer is put on its centre. Plan (2050,
    // 1050) is about the pixel (205, 395), and LastPoint has to agree with it.
    const ScreenPoint centre = ed.planToClient((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, 0);
    EXPECT_EQ(ed.state.LastPoint, centre);
    ASSERT_EQ(host.pointer.size(), 1u);
    EXPECT_EQ(host.pointer[0], centre);
}

TEST_F(PlanEditing, AShiftClickPlacesAnItemOnTopUnlessAboveTheLimitALeftwardBandPlacesNothing)
{
    place(100, 100, 0);
    click(at(150, 150), ModShift);
    ASSERT_NE(ed.state.SelectedBlock, nullptr);
    EXPECT_EQ(boxOf(*ed.state.SelectedBlock), (Box{100, 200, 100, 200, 100, 200}));
    EXPECT_EQ(CountBlockItems(blocks()), 2);

    // Eight items already reach the limit of 800, and a ninth would end at 900. The count below is
    // the 2 items of the first stack and these 8.
    CItemBlock& tall = place(500, 100, 0, 1, 1, 8);
    (void)tall;
    click(at(550, 150), ModShift);
    EXPECT_EQ(host.refusals, std::vector<int>{3726});
    EXPECT_EQ(CountBlockItems(blocks()), 10);

    // A band dragged 10 pixels to the left gathers and places nothing.
    ed.press(at(150, 150), ModShift);
    EXPECT_EQ(ed.cursor(), EditCursor::Cross);
    ed.move({140, 350}, ModShift);
    ed.release({140, 350}, ModShift);
    EXPECT_EQ(CountBlockItems(blocks()), 10);
}

TEST_F(PlanEditing, AResizeWithControlGivesWholeItemsWithoutItSpreadsTheStacks)
{
    for (bool whole : {true, false}) {
        blocks().clear();
        ed.deselect();
        CItemBlock& b = place(0, 0, 0, 2, 1, 1);
        ed.state.SelectedBlock = &b;
        // The move without a button sets ResizeHandle, which the following press relies on. The
        // block is the screen area 0..200 by 400..500, so (199, 450) is the middle of its right
        // edge.
        ed.move({199, 450}, 0); // hover on the right edge
        ASSERT_EQ(ed.state.ResizeHandle, 4);
        EXPECT_EQ(ed.cursor(), EditCursor::SizeWE);
        // Only the move and the release carry Control; the press is the same in both passes.
        const unsigned mods = whole ? unsigned(ModControl) : 0u;
        ed.press({199, 450}, 0);
        // 150 pixels to the right bring the edge to 350. With Control three whole items fit,
        // giving 0..300. Without it the two stacks stay two and spread out, the second starting at
        // 350 - 100 = 250.
        ed.move({349, 450}, mods);
        ed.release({349, 450}, mods);
        // A resize ends without a selection, so the outcome is read from the list and no longer
        // through b.
        EXPECT_EQ(ed.state.SelectedBlock, nullptr);
        EXPECT_EQ(host.hints.back(), 6);
        if (whole) {
            ASSERT_EQ(blocks().size(), 1u);
            EXPECT_EQ(blocks()[0]->countX, 3);
            EXPECT_EQ(boxOf(*blocks()[0]), (Box{0, 300, 0, 100, 0, 100}));
        } else {
            ASSERT_EQ(blocks().size(), 2u);
            std::vector<int32_t> xs;
            for (const auto& s : blocks())
                xs.push_back(s->xMin);
            // Sorted so that the check does not depend on the order of the stacks in the list.
            std::sort(xs.begin(), xs.end());
            EXPECT_EQ(xs, (std::vector<int32_t>{0, 250}));
        }
    }
}

TEST_F(PlanEditing, APlainClickOnABlockSendsHint6)
{
    place(100, 100, 0);
    click(at(150, 150));
    EXPECT_EQ(host.hints, std::vector<int>{6});
    EXPECT_EQ(ed.state.PreviousBlock, nullptr);
}

TEST_F(PlanEditing, HandlesLieFourPixelsInsideTheOutline)
{
    // The block 100..300 x 100..300 is the screen square 100..300 x 200..400.
    CItemBlock& b = place(100, 100, 0, 2, 2, 1);
    ed.state.SelectedBlock = &b;
    // Handles 1 to 4 are the top, bottom, left and right middles as seen on screen, 5 to 8 the
    // corners. On the left side x 101 and 104 hit, while 100 and 105 miss, which fixes both ends
    // of the range.
    const struct {
        ScreenPoint p;
        int handle;
    } cases[] = {{{200, 201}, 1}, {{200, 399}, 2}, {{101, 300}, 3}, {{299, 300}, 4}, {{101, 201}, 5},
                 {{299, 201}, 6}, {{101, 399}, 7}, {{299, 399}, 8}, {{200, 300}, 0}, {{104, 300}, 3},
                 {{105, 300}, 0}, {{100, 300}, 0}, {{200, 196}, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ed.handleAt(c.p), c.handle) << c.p.x << "," << c.p.y;
}

TEST_F(PlanEditing, TheCursorFollowsTheState)
{
    CItemBlock& b = place(100, 100, 0);
    // The first rows set several states at once to fix their rank: the rubber band wins over the
    // grab, the grab over a handle, and a handle over the open hand. Opposite corners share a
    // cursor.
    const struct {
        int rubber, grab, handle;
        bool selected;
        EditCursor cursor;
    } cases[] = {
        {1, 1, 1, true, EditCursor::Cross}, {0, 1, 1, true, EditCursor::ClosedHand},
        {0, 0, 1, true, EditCursor::SizeNS}, {0, 0, 2, true, EditCursor::SizeNS},
        {0, 0, 3, true, EditCursor::SizeWE}, {0, 0, 4, true, EditCursor::SizeWE},
        {0, 0, 5, true, EditCursor::SizeNWSE}, {0, 0, 8, true, EditCursor::SizeNWSE},
        {0, 0, 6, true, EditCursor::SizeNESW}, {0, 0, 7, true, EditCursor::SizeNESW},
        {0, 0, 0, true, EditCursor::OpenHand}, {0, 0, 0, false, EditCursor::Arrow},
    };
    for (const auto& c : cases) {
        ed.state.RubberMode = c.rubber, ed.state.GrabMode = c.grab, ed.state.ResizeHandle = c.handle;
        ed.state.SelectedBlock = c.selected ? &b : nullptr;
        EXPECT_EQ(ed.cursor(), c.cursor) << c.rubber << c.grab << c.handle << c.selected;
    }
}

TEST_F(PlanEditing, ThePointTextGivesNameCountAndHeightInEachUnit)
{
    platform::dict::resetForTests();
    load.lengthScale = 1, load.lengthScaleInt = 1;
    place(100, 100, 0, 1, 1, 3);
    load.products[0]->name = "box";
    // The setting is shared by the whole program, so it is reset after the loop.
    editorSettings().DecimalSign = ',';
    // The same 300 units in three forms: as they stand, divided by 10, and divided by 25.4 for
    // inches, which gives 11.81.
    const struct {
        int english, centimetres;
        const char* height;
    } cases[] = {{0, 0, "  300"}, {0, 1, "30,0"}, {1, 0, "11,81"}};
    for (const auto& c : cases) {
        load.englishFlag = c.english, load.centimetreFlag = c.centimetres;
        // An editor remembers the text it gave last and returns nothing while it stays the same,
        // so each unit needs a new one. The point (160, 160) is on the same stack and yields the
        // same text.
        PlanEditor fresh(load, host);
        const std::optional<std::string> text = fresh.pointInfo(at(150, 150));
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, std::string("box, *** 3, *** ") + c.height);
        EXPECT_FALSE(fresh.pointInfo(at(160, 160))) << "unchanged: not shown again";
    }
    resetEditorSettingsForTests();

    // A vehicle load with axles: a point on no item clears the text.
    load.loadKind = 4;
    load.axleCount = 2;
    load.englishFlag = load.centimetreFlag = 0;
    PlanEditor vehicle(load, host);
    // An empty string differs from no value: it tells the caller to clear the text, while no value
    // leaves it as it is.
    EXPECT_EQ(vehicle.pointInfo(at(600, 300)), std::string());
    EXPECT_EQ(vehicle.pointInfo(at(150, 150)), std::string("box, *** 3, ***   300"));
}

// Keys.

TEST_F(PlanEditing, PageUpGrowsToTheLastLevelThatFitsOrOnlyBeeps)
{
    CItemBlock& b = place(100, 100, 0, 1, 1, 2);
    ed.state.SelectedBlock = &b;
    EXPECT_TRUE(ed.keyDown(Qt::Key_PageUp));
    // Two levels grow to eight in one key press, as 8 times 100 is the limit of 800. The second
    // press finds no room, so it beeps and sends no further hint.
    EXPECT_EQ(b.countZ, 8);
    EXPECT_EQ(host.hints, std::vector<int>{6});
    EXPECT_TRUE(ed.keyDown(Qt::Key_PageUp));
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(host.hints.size(), 1u);
}

TEST_F(PlanEditing, UpOnCylindersAddsALevelAndLeavesSingleItems)
{
    // The last argument picks the second product, of style 200. Two items and a new level of two
    // end as four blocks of one item each, with nothing selected.
    CItemBlock& b = place(100, 100, 0, 2, 1, 1, 1);
    ed.state.SelectedBlock = &b;
    EXPECT_TRUE(ed.keyDown(Qt::Key_Up));
    EXPECT_EQ(ed.state.SelectedBlock, nullptr);
    EXPECT_EQ(blocks().size(), 4u);
    EXPECT_EQ(CountBlockItems(blocks()), 4);
}

TEST_F(PlanEditing, DownAndPageDownBeepOnOneLevelAndPageDownLeavesOne)
{
    // The low block stays in the list while the high one is tried; at x 500 it is clear of it.
    for (int key : {Qt::Key_Down, Qt::Key_PageDown}) {
        blocks().clear();
        CItemBlock& low = place(100, 100, 0);
        ed.state.SelectedBlock = &low;
        host.beeps = 0;
        ed.keyDown(key);
        EXPECT_EQ(host.beeps, 1);
        CItemBlock& high = place(500, 100, 0, 1, 1, 4);
        ed.state.SelectedBlock = &high;
        ed.keyDown(key);
        // Down takes one level off and leaves three, Page Down leaves just the lowest. The top
        // limit has to follow the count.
        EXPECT_EQ(high.countZ, key == Qt::Key_Down ? 3 : 1);
        EXPECT_EQ(high.zMax, high.countZ * 100);
    }
}

TEST_F(PlanEditing, ATurnThatCollidesAboutTheCentreKeepsTheCornerThatFits)
{
    CItemBlock& b = place(0, 0, 0, 3, 1, 1);
    ed.state.SelectedBlock = &b;
    // A turn about the centre (150, 50) would cover y -100..200 and leave the floor. Keeping the
    // corner at the origin fits, with 0..100 by 0..300.
    EXPECT_TRUE(ed.keyDown(Qt::Key_Right));
    EXPECT_EQ(boxOf(b), (Box{0, 100, 0, 300, 0, 100}));
    EXPECT_EQ(host.hints, std::vector<int>{6});

    // Walled in by a row along its far side: no turn fits.
    blocks().clear();
    CItemBlock& s = place(400, 0, 0, 3, 1, 1);
    // The row fills y 100..200 over the whole length. Turned, the block is 300 deep, so it would
    // either cross the row or leave the floor at y 0.
    place(0, 100, 0, 10, 1, 1);
    // clear() has destroyed the block selected before, so the selection must be set anew before
    // the next key.
    ed.state.SelectedBlock = &s;
    const Box before = boxOf(s);
    const int orientation = s.orientation;
    ed.keyDown(Qt::Key_Left);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(boxOf(s), before);
    EXPECT_EQ(s.orientation, orientation);
}

TEST_F(PlanEditing, DeleteTakesTheChosenTopItemsAndDropsTheSelection)
{
    for (int n : {4, 3}) {
        blocks().clear();
        CItemBlock& b = place(100, 100, 0, 1, 1, 4);
        ed.state.SelectedBlock = &b;
        // The choice counts from 0, so n items are n - 1. Four of four remove the block; three of
        // four leave one item on the floor.
        host.selection = n - 1;
        EXPECT_TRUE(ed.keyDown(Qt::Key_Delete));
        EXPECT_EQ(ed.state.SelectedBlock, nullptr);
        EXPECT_EQ(host.filled.back(), 1);
        EXPECT_EQ(CountBlockItems(blocks()), 4 - n);
        if (n < 4) {
            EXPECT_EQ(boxOf(*blocks()[0]), (Box{100, 200, 100, 200, 0, 100}));
        }
    }
}

TEST_F(PlanEditing, AltRightJumpsToTheFarSideOrTheBaseEdgeWithItsOverhang)
{
    // The right edge goes to base length plus overhang, but not past the floor's end at 1000. 800
    // + 50 less the item's 100 gives 750; 1000 + 200 is cut to 1000 and gives 900.
    const struct {
        int32_t baseLength, overhang, x1;
    } cases[] = {{1000, 0, 900}, {800, 50, 750}, {800, -50, 650}, {1000, 200, 900}};
    for (const auto& c : cases) {
        blocks().clear();
        load.space.baseLength = c.baseLength;
        load.space.overhangLength = c.overhang;
        CItemBlock& b = place(450, 200, 0);
        ed.state.SelectedBlock = &b;
        EXPECT_TRUE(ed.sysKeyDown(Qt::Key_Right));
        EXPECT_EQ(b.xMin, c.x1) << c.baseLength << " " << c.overhang;
    }
}

TEST_F(PlanEditing, AltMovesOnlyTheTopNAndStopsAtTheNextEdge)
{
    CItemBlock& b = place(0, 0, 0, 1, 1, 3);
    place(300, 0, 0);
    ed.state.SelectedBlock = &b;
    // Only the top item moves, at z 200..300, and so it passes over the neighbour, which ends at z
    // 100. The two left behind become a new block at the end of the list.
    host.selection = 0;
    ed.sysKeyDown(Qt::Key_Right);
    EXPECT_EQ(boxOf(b), (Box{900, 1000, 0, 100, 200, 300})) << "the top item runs on above the others";
    ASSERT_EQ(blocks().size(), 3u);
    EXPECT_EQ(boxOf(*blocks()[2]), (Box{0, 100, 0, 100, 0, 200}));

    // A neighbour whose edge is level with the moving edge: on to the next edge.
    blocks().clear();
    host.selection = -1;
    CItemBlock& s = place(0, 0, 0);
    place(200, 100, 0);
    ed.state.SelectedBlock = &s;
    // The moving edge is at y 100, level with the neighbour's near edge, which therefore does not
    // stop it. The next edge is the far one at 200, so the block ends at 100..200.
    ed.sysKeyDown(Qt::Key_Up);
    EXPECT_EQ(boxOf(s), (Box{0, 100, 100, 200, 0, 100}));
}

TEST_F(PlanEditing, AnAltJumpIntoABlockIsUndoneWithABeep)
{
    // Ahead but wholly to the right without a free line: still counted as an
    // edge; a jump that overlaps is refused.
    CItemBlock& s = place(0, 0, 0, 1, 1, 2);
    place(100, 150, 0); // wholly right, its near edge 50 ahead along a free line
    place(0, 120, 100); // at another level: no edge, but in the way
    ed.state.SelectedBlock = &s;
    host.hints.clear();
    // The edge at 150 is the target, which would put the block at y 50..150. There it meets the
    // raised block from y 120 at z 100..200, so it goes back and no hint is sent.
    ed.sysKeyDown(Qt::Key_Up);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(boxOf(s), (Box{0, 100, 0, 100, 0, 200}));
    EXPECT_TRUE(host.hints.empty());
}

} // namespace
