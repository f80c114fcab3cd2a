// The pictures built from the whole load: the product picture leaving the view
// as it was, the layer numbers, a child load's view side and frame in its
// carrier, and the scene and editing-view images stamped from cached sprites.
#include "loadedit/productpicture.h"

#include "picturesfixture.h"

#include "loadedit/layernumbers.h"
#include "loadedit/loaddump.h"
#include "loadedit/objectdrawing.h"
#include "loadedit/sceneimage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace loadedit;
using namespace loadedit::testing;
using Kind = RecordedPrimitive::Kind;

// A pallet-load product 1200 x 800 x 1000 whose child load holds one 2 x 2 block
// of 400 x 300 x 500 boxes on its base; the child's space is the product less
// the margins.
CInnerType* addPalletLoad(Pictures& f, std::array<int32_t, 3> margins = {0, 0, 0})
{
    CInnerType* carrier = f.product("400", 0, 1200, 800);
    carrier->height = 1000;
    auto child = std::make_unique<CLoadModel>();
    child->childFlag = 1;
    // The child keeps a plain pointer back to the fixture's load, so it must not outlive f; being
    // owned by f.load.childLoads, it does not.
    child->topLevel = &f.load;
    // With margins {100, 60, 0} the child's space becomes 1100 x 740 x 1000, which still holds the
    // 800 x 600 the block of boxes covers.
    child->space.length = 1200 - margins[0];
    child->space.width = 800 - margins[1];
    child->space.height = 1000 - margins[2];
    child->space.margins = margins;
    child->products.push_back(std::make_unique<CInnerType>(productRecord("000", 400, 300, 500),
                                                           child->innerTypeSettings(), 1));
    auto b = std::make_unique<CItemBlock>();
    // The product has to be in the list before the block can point at it. The list holds
    // unique_ptrs, so the address stays good if the list grows.
    b->innerType = child->products.back().get();
    b->productNumber = 1;
    b->orientation = 1;
    b->countX = 2, b->countY = 2;
    // A fresh load already has layer 1, so no layer is added here; layer 0 is the base.
    child->layers[1]->blocks.push_back(std::move(b));
    // The plain pointer is taken before the move below, which leaves child empty. The load object
    // itself stays where it is, so the carrier's pointer remains valid, and f.load becomes the
    // owner.
    carrier->childLoad = child.get();
    f.load.childLoads.push_back(std::move(child));
    return carrier;
}

TEST(DrawProductPicture, TheLoadsViewIsLeftAsItWasFound)
{
    for (const char* style : {"000", "400"}) {
        SCOPED_TRACE(style);
        // Projection 2 from side 3 differs from the fixture's defaults of 1 and 1, so a view that
        // was changed for the picture and reset to defaults would show up in the dump.
        Pictures f(2, 3);
        f.load.embedded = 0;
        f.load.detailedSwitch = 1;
        CInnerType* type = std::string(style) == "400" ? addPalletLoad(f) : f.product(style);
        f.put(type, 0, 0, 0, 1, 1, 1);
        // This comes after put because it counts the items of the load, and before the dump so
        // that its own recalculation is not taken for a change made by the picture.
        f.ready(2, 3);
        const std::string before = DumpLoad(f.load);

        DrawProductPicture(f.load, f.dc, {10, 20, 110, 100}, *type, 5, false, false);

        EXPECT_EQ(DumpLoad(f.load), before);
        std::size_t inside = 0, polygons = 0;
        for (const RecordedPrimitive& p : f.dc.log) {
            if (p.kind != Kind::Polygon)
                continue;
            ++polygons;
            bool in = true;
            for (ScreenPoint q : p.points)
                in = in && q.x >= 10 && q.x <= 110 && q.y >= 20 && q.y <= 100;
            // Adds 1 only when all points of the polygon lie in the rectangle, edges included, so
            // inside equals polygons just when none sticks out.
            inside += in;
        }
        // Without this an empty log would pass the next check as 0 == 0.
        EXPECT_GT(polygons, 0u);
        EXPECT_EQ(inside, polygons);
    }
}

TEST(FillLayerNumbers, TheItemLayersHighestFirst)
{
    Pictures f;
    // The load now has layers 0, 1 and 2. The base layer 0 gets no number, which leaves "2" and
    // "1".
    f.load.layers.push_back(std::make_unique<CLayer>());
    // An entry already in the list shows that the numbers are appended and the list is not cleared
    // first.
    std::vector<std::string> list{"kept"};

    FillLayerNumbers(f.load, list);

    EXPECT_EQ(list, (std::vector<std::string>{"kept", "2", "1"}));
}

TEST(ChildLoadItem, TheChildsViewSideFollowsTheUnitAndTheParent)
{
    struct Row {
        const char* name;
        int viewMode, projection, side, orientation, childSide;
    };
    // In 3-D the quarter turns add up as (side - 1 + orientation - 1) mod 4 + 1: side 2 with
    // orientation 3 gives 4, and side 4 with orientation 4 gives 6 mod 4 + 1 = 3. The editing view
    // ignores the parent's side, so side 3 with orientation 4 gives 4.
    const Row rows[] = {
        {"ThreeDQuarterTurnsAdd", 0, 1, 2, 3, 4},
        {"ThreeDWrapsRound", 0, 1, 4, 4, 3},
        {"SideFromSideThreeTurnsHalf", 0, 2, 3, 1, 3},
        {"SideFromSideTwoKeeps", 0, 2, 2, 2, 2},
        {"EndFromSideFourKeeps", 0, 4, 4, 3, 3},
        {"PlanKeeps", 0, 3, 3, 2, 2},
        {"OrientationFiveCountsAsOne", 0, 1, 2, 5, 2},
        {"EditingViewTakesTheUnits", 1, 3, 3, 4, 4},
        {"EditingViewUprightAsOne", 1, 3, 1, 17, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ChildViewSide(row.viewMode, row.projection, row.side, row.orientation), row.childSide);
    }
}

TEST(ChildLoadItem, TheFrameTakesTheProductsSizeAndTheMarginsHalved)
{
    Pictures f(3);
    f.load.zoom = {3, 1, 2}; // the points are projected at the smaller numerator
    CInnerType* carrier = addPalletLoad(f, {100, 60, 0});
    CItemBlock unit = block(0, 1200, 0, 800, 0, 1000, carrier, 1);

    // 1200 x 1/2 = 600 and 800 x 1/2 = 400; the larger numerator 3 would have given 1800 and 1200.
    EXPECT_EQ(ChildFrameOf(f.load, unit, {}).w, 600);
    EXPECT_EQ(ChildFrameOf(f.load, unit, {}).h, 400);
    // The margin 100 is 50 at this zoom and half of it lies on each side, hence 25; the margin 60
    // gives 15 in the same way.
    EXPECT_EQ(ChildFrameOf(f.load, unit, {}).mx, 25);
    EXPECT_EQ(ChildFrameOf(f.load, unit, {}).my, 15);
    // A quarter turn swaps the two directions: the width of the frame now comes from the product's
    // 800 and its margin from the 60.
    unit.orientation = 2;
    EXPECT_EQ(ChildFrameOf(f.load, unit, {}).w, 400);
    EXPECT_EQ(ChildFrameOf(f.load, unit, {}).mx, 15);
    // An orientation above 4 gets an empty frame, with both sizes 0.
    unit.orientation = 5;
    EXPECT_EQ(ChildFrameOf(f.load, unit, {}).w, 0);
    EXPECT_EQ(ChildFrameOf(f.load, unit, {}).h, 0);
    CItemBlock whole = block(0, 1200, 0, 800, 0, 1000, addPalletLoad(f), 1);
    EXPECT_EQ(ChildFrameOf(f.load, whole, {}).mx, 0); // no margins: the child's picture copied whole
    EXPECT_EQ(ChildFrameOf(f.load, whole, {}).my, 0);
}

TEST(ChildLoadItem, ParentSwitchesReachTheChildAndItsViewFollowsTheUnit)
{
    Pictures f(1, 2);
    f.load.detailedSwitch = 1;
    CInnerType* carrier = addPalletLoad(f);
    // Orientation 3 seen from the parent's side 2 is what gives the child view side 4 below: (1 +
    // 2) mod 4 + 1.
    CItemBlock unit = block(0, 1200, 0, 800, 0, 1000, carrier, 3);

    DrawChildLoadItem(f.load, unit, f.dc, {}, true, true);

    const CLoadModel& child = *carrier->childLoad;
    EXPECT_EQ(child.viewSide, 4);
    EXPECT_EQ(child.projection, 1);
    EXPECT_EQ(child.whiteSwitch, 1);
    EXPECT_EQ(child.controlFaceSwitch, 1);
    EXPECT_EQ(child.embedded, 1);
    EXPECT_EQ(child.zoom, f.load.zoom);
    // The colour loop below proves nothing unless at least one polygon was drawn.
    EXPECT_GT(f.count(Kind::Polygon), 0u);
    for (const RecordedPrimitive& p : f.dc.log) {
        if (p.kind == Kind::Polygon) {
            EXPECT_EQ(p.state.brush.colour, kWhite);
        }
    }
}

// The scene and editing-view images on the recording context: each image is a
// recording sprite whose log holds the stamps.
struct Scene : Pictures {
    explicit Scene(int projection = 1) : Pictures(projection)
    {
        load.embedded = 0;
        load.chosenProjection = projection;
    }
    RecordingContext& image(bool edit = false)
    {
        // Call this only after the matching Prepare function has made the image. The cast to a
        // reference throws std::bad_cast if the image is not on a recording context.
        return dynamic_cast<RecordingContext&>((edit ? EditViewImageOf(load) : SceneImageOf(load))->context());
    }
    std::size_t stamps(bool edit = false)
    {
        std::size_t n = 0;
        for (const RecordedPrimitive& p : image(edit).log)
            n += p.kind == Kind::Stamp;
        return n;
    }
    std::size_t sprites(const CInnerType& t, bool edit = false)
    {
        std::size_t n = 0;
        // Counts the filled slots in entry 0 of the cache, planImages for the editing view and
        // mainImages for the scene; a slot stays null until its sprite is rendered.
        for (const auto& s : (edit ? t.planImages : t.mainImages)[0])
            n += s != nullptr;
        return n;
    }
};

TEST(SceneImage, TheOuterUnitsAreStampedUnlessDetailed)
{
    // The block has 4 x 3 x 2 = 24 units. From a corner three faces are seen, which hides (4 - 1)
    // x (3 - 1) x (2 - 1) = 6 units, so 18 are stamped; with the detailed switch on all 24 are.
    for (const auto& [detailed, stamps] : {std::pair{0, 18u}, std::pair{1, 24u}}) {
        Scene f;
        f.load.detailedSwitch = detailed;
        CInnerType* box = f.product("000");
        f.put(box, 0, 0, 0, 4, 3, 2);

        PrepareSceneBitmap(f.load, f.dc, {0, 0, 402, 302});

        ASSERT_TRUE(f.load.sceneImage);
        EXPECT_EQ(SceneImageOf(f.load)->width(), 402);
        EXPECT_EQ(f.stamps(), stamps);
        // One sprite serves all the stamps, as the units share product and orientation.
        EXPECT_EQ(f.sprites(*box), 1u);
    }
}

TEST(SceneImage, OneSpritePerProductAndOrientationReused)
{
    Scene f;
    CInnerType* box = f.product("000", 0, 100, 200);
    f.put(box, 0, 0, 0, 1, 1, 1, 1, 1);
    // Orientation 5 between two blocks of orientation 1: three stamps but only two sprites.
    f.put(box, 1000, 0, 0, 1, 1, 1, 1, 5);
    f.put(box, 2000, 0, 0, 1, 1, 1, 1, 1);

    PrepareSceneBitmap(f.load, f.dc, {0, 0, 402, 302});

    EXPECT_EQ(f.stamps(), 3u);
    EXPECT_EQ(f.sprites(*box), 2u);
    // The slot is the orientation less one, so orientations 1 and 5 fill slots 0 and 4.
    EXPECT_TRUE(box->mainImages[0][0]);
    EXPECT_TRUE(box->mainImages[0][4]);
}

TEST(SceneImage, LayersAboveTheCurrentOneAreNotShown)
{
    Scene f;
    CInnerType* box = f.product("000");
    f.put(box, 0, 0, 0, 1, 1, 1, 1);
    // Both blocks stand at z = 0, so the layer index alone decides what is shown. If layer 2 were
    // drawn there would be 1 + 2 = 3 stamps.
    f.put(box, 0, 0, 0, 2, 1, 1, 2);
    f.load.currentLayer = 1;

    PrepareSceneBitmap(f.load, f.dc, {0, 0, 402, 302});

    EXPECT_EQ(f.stamps(), 1u);
}

TEST(SceneImage, TheBaseGetsNeitherLabelsNorArrows)
{
    Scene f(3);
    f.load.labelTextSwitch = 1;
    f.load.controlFaceSwitch = 1;
    CInnerType* pallet = f.product("000", 3);
    pallet->label = "PAL";
    CInnerType* box = f.product("000", 3);
    box->label = "BOX";
    // Layer 0 is what makes this product the base; otherwise it is set up like the box, with a
    // label of its own.
    f.put(pallet, 0, 0, 0, 1, 1, 1, 0);
    f.put(box, 1000, 0, 0, 1, 1, 1, 1);

    PrepareSceneBitmap(f.load, f.dc, {0, 0, 402, 302});

    // Looks in the sprite's own log, because the scene image records only a stamp for the unit and
    // not the texts inside it.
    auto texts = [](const CInnerType& t) {
        const auto& log = dynamic_cast<RecordingContext&>(static_cast<Sprite&>(*t.mainImages[0][0]).context()).log;
        std::size_t n = 0;
        for (const RecordedPrimitive& p : log)
            n += p.kind == Kind::Text;
        return n;
    };
    EXPECT_EQ(texts(*pallet), 0u);
    EXPECT_GT(texts(*box), 0u);
}

TEST(SceneImage, TheSameRectangleAgainRendersNothingAndAnotherRendersAfresh)
{
    Scene f;
    CInnerType* box = f.product("000");
    f.put(box, 0, 0, 0, 2, 1, 1);
    PrepareSceneBitmap(f.load, f.dc, {0, 0, 402, 302});
    const Sprite* first = SceneImageOf(f.load);
    // The same image pointer together with an unchanged log length shows that the second call
    // neither replaced the image nor drew into it again.
    const std::size_t drawn = f.image().log.size();

    PrepareSceneBitmap(f.load, f.dc, {0, 0, 402, 302});

    EXPECT_EQ(SceneImageOf(f.load), first);
    EXPECT_EQ(f.image().log.size(), drawn);
    // The rectangle kept is 2 smaller each way than the one asked for, 402 x 302 becoming 400 x
    // 300.
    EXPECT_EQ(f.load.rectMode0, (ScreenRect{0, 0, 400, 300}));

    // Less the same 2 each way nothing is left of this rectangle, so no image is made, and the old
    // image and the sprites are dropped as well.
    PrepareSceneBitmap(f.load, f.dc, {0, 0, 2, 2});

    EXPECT_FALSE(f.load.sceneImage);
    EXPECT_EQ(f.sprites(*box), 0u);
}

TEST(EditViewImage, OneLevelOfEveryBlockAndTheLoadLeftInTheEditingView)
{
    Scene f;
    CInnerType* box = f.product("000");
    f.put(box, 0, 0, 0, 4, 3, 2);

    PrepareEditBitmap(f.load, f.dc, {0, 0, 802, 602});

    ASSERT_TRUE(f.load.editImage);
    // Here the image is 2 wider than the rectangle, 802 + 2, while the scene image has exactly the
    // width asked for.
    EXPECT_EQ(EditViewImageOf(f.load)->width(), 804);
    // 4 x 3 units of one level; the second level of the block is not stamped.
    EXPECT_EQ(f.stamps(true), 12u);
    EXPECT_EQ(f.sprites(*box, true), 1u);
    // The editing view fills only its own cache and leaves the scene's sprites alone.
    EXPECT_EQ(f.sprites(*box), 0u);
    // The call does not put the view mode back, so a caller that needs the scene again has to
    // change it.
    EXPECT_EQ(f.load.viewMode, 1);
}

} // namespace
