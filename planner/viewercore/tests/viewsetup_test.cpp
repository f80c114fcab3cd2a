/*
 * Checks how a diagram context is prepared for drawing: projection and orientation from the view
 * mode, dimension labels, and the temporary outers for inverted, stacked and build-up views. A
 * test typically makes an outer, puts a context on it, runs one step and reads back the properties
 * or the focus outer. Views that need changed content draw it from an outer keyed with the picture
 * number, and the context's focus is moved there. Several tests therefore look at both the focus
 * and the original. Searching for the next product, counting item outers and the side face flags
 * are covered as well.
 */
#include "results/viewsetup.h"

#include "viewerfixture.h"

#include "results/loadcounts.h"
#include "results/outertree.h"
#include "results/viewerstate.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/viewersettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace results;
using common::GetStringProp;
using common::GetWordProp;

class ViewSetup : public viewertest::ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        common::regionalSymbols().DecimalSign = ".";
    }
    GkHandle context(GkHandle outer, int16_t picture = 1)
    {
        return common::NewDiagramContext(outer, "nqContextP" + std::to_string(picture), 300, 200, 3, 3);
    }
    static std::vector<int16_t> orientations(GkHandle outer)
    {
        std::vector<int16_t> codes;
        for (int16_t s = 0; s < GkOuterGetNumInners(outer); ++s) {
            // Starts at -1, which is no orientation code, so an inner whose code was not filled in
            // shows up in the comparison.
            int16_t code = -1;
            GkInnerGetOrientation(GkOuterGetInnerBySequence(outer, s), &code);
            codes.push_back(code);
        }
        return codes;
    }
};

TEST(BuildUpCaption, JoinsPercentShownAndTotalEachWithALeadingSpace)
{
    EXPECT_EQ(BuildUpCaption(50, 20, 40), " 50% ( 20/ 40 )");
}

TEST_F(ViewSetup, ViewModesSetProjectionAndOrientation)
{
    const GkHandle vehicle = addVehicle(1);
    diagramTable().setCell(1, DiagramTable::ViewOrientation, 7);
    // Each context starts with projection 9 and orientation 5, so these numbers in a row mean the
    // mode left the property alone: mode 1 keeps the orientation and mode 21 keeps both. Mode 13
    // takes the 7 from the diagram table. Modes 22 to 25 give orientation mode - 22, so 24 gives
    // 2.
    const struct {
        int16_t mode, projection, orientation;
    } rows[] = {{1, 1, 5}, {2, 1, 0}, {4, 0, 0}, {5, 0, 0}, {6, 3, 0}, {7, 0, 0}, {8, 1, 5},
                {13, 1, 7}, {22, 2, 0}, {23, 2, 1}, {24, 2, 2}, {25, 2, 3}, {21, 9, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        const GkHandle c = context(vehicle);
        common::SetWordProp(c, common::PropProjection, 9);
        common::SetWordProp(c, common::PropViewOrientation, 5);

        ApplyViewMode(row.mode, c, 1);

        EXPECT_EQ(GetWordProp(c, common::PropProjection), row.projection);
        EXPECT_EQ(GetWordProp(c, common::PropViewOrientation), row.orientation);
        // The next row makes a context with the same key, so this one is removed first.
        GkLoadDeleteContext(c);
    }
}

TEST_F(ViewSetup, ContainerInTopViewWithProductSizesPutsTheLoadHeightIntoLabelFive)
{
    const GkHandle vehicle = addVehicle(1);
    const GkHandle c = context(vehicle);
    common::viewerSettings().LoadProductChoice = 0;
    common::viewerSettings().LabelDecimals = 0;
    // Comes before the labels because their places depend on the view: seen from the top the
    // height has no edge to stand at, so it moves from label 3 to label 5.
    ApplyViewMode(4, c, 1);

    SetDiagramDimensionLabels(c, vehicle, 1, 0, "11111");

    EXPECT_EQ(GetStringProp(c, common::PropLabel1Text), "6000");
    EXPECT_EQ(GetStringProp(c, common::PropLabel1Text + 1), "2350");
    EXPECT_EQ(GetStringProp(c, common::PropLabel5Text), "1800");
    EXPECT_EQ(GetWordProp(c, common::PropLabel5Place), 1);
    // A result of 0 means there was nothing left to remove, so the place of label 3 is already
    // gone.
    EXPECT_EQ(GkRemoveProp(c, common::PropLabel1Place + 2), 0); // removed again
    EXPECT_EQ(GetWordProp(c, common::PropLabelFontSize), 14);
}

TEST_F(ViewSetup, ThreeLabelDecimalsGiveAContainerOneAndAProductThree)
{
    const GkHandle vehicle = addVehicle(1);
    const GkHandle product = addProduct(1, 1, 400, 300, 200);
    common::viewerSettings().LoadProductChoice = 0;
    // The same setting acts differently on the two objects: the container is held to one decimal,
    // 6000.4, while the product uses all three, 300.000.
    common::viewerSettings().LabelDecimals = 3;
    const GkHandle onVehicle = context(vehicle, 1), onProduct = context(product, 2);

    SetDiagramDimensionLabels(onVehicle, vehicle, 1, 0, "11111");
    SetDiagramDimensionLabels(onProduct, product, 101, 1, "11111");

    EXPECT_EQ(GetStringProp(onVehicle, common::PropLabel1Text), "6000.4");
    EXPECT_EQ(GetStringProp(onProduct, common::PropLabel1Text), "300.000"); // turned: width first
    EXPECT_EQ(GetStringProp(onProduct, common::PropLabel1Text + 1), "400.000");
    EXPECT_EQ(GetStringProp(onProduct, common::PropLabel1Text + 2), "200.000");
}

TEST_F(ViewSetup, InvertedContentIsDrawnFromCopiesAndTheLoadStaysAsItWas)
{
    const GkHandle caseOuter = addProduct(1, 1, 600, 400, 300);
    // Three levels: the case holds the arrangement, and the arrangement holds the pack twice, with
    // orientations 0 and 9. Turning the content over has to change the codes on the middle level,
    // so copying the case alone would not protect the load.
    const GkHandle arrangement = GkLoadNewBoxOuter(common::currentLoad());
    const GkHandle pack = GkLoadNewBoxOuter(common::currentLoad());
    common::SetDoubleProp(pack, common::PropLength, 100);
    place(arrangement, pack, 0, 0);
    place(arrangement, pack, 100, 9);
    place(caseOuter, arrangement);
    const std::vector<int16_t> before = orientations(arrangement);

    // Draws twice to prove that nothing was changed in place. Inversion undoes itself, so a second
    // pass over altered data would give 0 and 9 again and not 4 and 13.
    for (int drawing = 0; drawing < 2; ++drawing) {
        ClearDiagramTempOuters(1);
        const GkHandle c = context(caseOuter);
        ASSERT_TRUE(InvertContent(c, 1, 0));

        const GkHandle shown = GkContextGetFocusOuter(c);
        EXPECT_NE(shown, caseOuter);
        EXPECT_EQ(orientations(GkInnerGetOuter(GkOuterGetInnerBySequence(shown, 0))), (std::vector<int16_t>{4, 13}));
        EXPECT_EQ(orientations(arrangement), before);
    }
    ClearDiagramTempOuters(1);
    // Both temporary levels must go, the copied case and the copied arrangement, while the case
    // still points to its own arrangement.
    EXPECT_EQ(common::FindOuterByKey("nqInvertP1"), 0);
    EXPECT_EQ(common::FindOuterByKey("nqInvertItemP1"), 0);
    EXPECT_EQ(GkInnerGetOuter(GkOuterGetInnerBySequence(caseOuter, 0)), arrangement);
}

TEST_F(ViewSetup, InvertingAnEmptyProductDoesNothing)
{
    const GkHandle empty = addProduct(1);
    const GkHandle c = context(empty);

    // With no inner to turn over it returns false and leaves the focus on the product, so no copy
    // is drawn.
    EXPECT_FALSE(InvertContent(c, 1, 0));
    EXPECT_EQ(GkContextGetFocusOuter(c), empty);
}

TEST_F(ViewSetup, MultiStackOfCountZeroIsAnEmptyOuterOfHeightZero)
{
    const GkHandle product = addProduct(1, 1, 400, 300, 250.5);
    diagramTable().setCell(1, DiagramTable::DiagramId, 101);
    diagramTable().setCell(1, DiagramTable::StackCount, 0);
    const GkHandle c = context(product);

    BuildMultiStack(c, 1);

    const GkHandle stack = common::FindOuterByKey("nqMSLoad1");
    // A count of 0 still makes an outer and moves the focus to it; it is simply empty.
    ASSERT_GT(stack, 0);
    EXPECT_EQ(GkContextGetFocusOuter(c), stack);
    EXPECT_EQ(GkOuterGetNumInners(stack), 0);
    EXPECT_EQ(common::GetDoubleProp(stack, common::PropHeight), 0.0);

    diagramTable().setCell(1, DiagramTable::StackCount, 3);
    // Runs on the same context, whose focus is by now the empty stack, and must still stack the
    // product three times.
    BuildMultiStack(c, 1);
    const GkHandle three = GkContextGetFocusOuter(c);
    EXPECT_EQ(GkOuterGetNumInners(three), 3);
    EXPECT_EQ(common::GetDoubleProp(three, common::PropHeight), 751.0);
    int32_t z = 0;
    GkInnerGetPos(GkOuterGetInnerBySequence(three, 2), nullptr, nullptr, &z);
    // The third item stands two steps up, and the steps are whole numbers: 2 * 250 is 500,
    // although the product is 250.5 high.
    EXPECT_EQ(z, 500);
}

TEST_F(ViewSetup, BuildUpDrawsAClonedFocusUpToTheStoredStop)
{
    const GkHandle vehicle = addVehicle(1);
    // Stored for picture 2, the same number that goes to ApplyViewMode and appears in the key of
    // the clone.
    diagramTable().setCell(2, DiagramTable::SequenceStop, 11);
    const GkHandle c = context(vehicle, 2);

    ApplyViewMode(3, c, 2);

    // The stop is written to the clone and the clone becomes the focus, so the build-up does not
    // draw the vehicle outer itself.
    const GkHandle clone = common::FindOuterByKey("nqSSTL2");
    EXPECT_EQ(GkContextGetFocusOuter(c), clone);
    EXPECT_EQ(common::GetLongProp(clone, common::PropSequenceStop), 11);
}

TEST_F(ViewSetup, SideFaceFlagsShowTheSidesOfTheChosenView)
{
    const GkHandle vehicle = addVehicle(1);
    auto faces = [&] {
        std::string shown;
        for (uint16_t f = 0; f < 6; ++f)
            shown += std::to_string(GetWordProp(vehicle, static_cast<uint16_t>(common::PropShowFaceA + f)));
        return shown;
    };

    // The calls build on each other. View 1 must also clear the faces view 2 had switched on,
    // turning 011001 into 000111. Switching view 3 on and off again must leave the flags as view 1
    // set them.
    SetSideFaceFlags(vehicle, 2, true);
    EXPECT_EQ(faces(), "011001");
    SetSideFaceFlags(vehicle, 1, true);
    EXPECT_EQ(faces(), "000111");
    SetSideFaceFlags(vehicle, 3, true);
    SetSideFaceFlags(vehicle, 3, false);
    EXPECT_EQ(faces(), "000111");
}

TEST_F(ViewSetup, FindNextProductStopsAtTwoHundred)
{
    addProduct(5);

    // Product 5 is the only one. The search from 2 finds it, while the search from 6 runs to the
    // limit, so a result of 200 does not prove that product 200 exists. Start 0 returns 0 without
    // looking for product 5.
    EXPECT_EQ(FindNextProduct(200), 200);
    EXPECT_EQ(FindNextProduct(2), 5);
    EXPECT_EQ(FindNextProduct(6), 200);
    EXPECT_EQ(FindNextProduct(0), 0);
}

TEST_F(ViewSetup, DistinctItemOutersAreCountedOnce)
{
    const GkHandle vehicle = addVehicle(1);
    const GkHandle a = addProduct(1), b = addProduct(2);
    place(vehicle, a);
    place(vehicle, b, 400);
    // The second item of product 1 makes three inners but still two different outers.
    place(vehicle, a, 800);

    EXPECT_EQ(CountDistinctItemOuters(vehicle), 2);
}

} // namespace
