/*
 * Tests what the option boxes, the build-up and the layout changes do to a picture. The state sits
 * in two places: properties on the kernel's outers, which belong to the object, and cells of the
 * diagram table, which belong to one picture's row. The tests fill rows with show(), call a
 * function with a picture number, a diagram id or an outer, and read back whichever of the two it
 * should have changed.
 */
#include "results/pictureoptions.h"

#include "results/buildupviews.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewertables.h"

#include "reports_testkit/fixtureload.h"
#include "reports_testkit/reportstest.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using results::DiagramTable;

// Without a window: the option boxes' changes on the fixture's objects (products
// 1 and 2 cartons, 5 a pallet load; containers 1 and 2) and on the table's rows.
class PictureOptionsTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        reports_testkit::loadFixtureInRows(fixture());
        // The table is reached through a global function, so its rows are emptied to keep ticks
        // and modes of an earlier test out of this one.
        results::diagramTable().clear();
        results::viewerState().PictureCount = 4;
        results::viewerState().CurrentProduct = 2;
        // Container 1 is what a picture falls back to when no layout choice was saved, as the last
        // test expects.
        results::viewerState().CurrentContainer = 1;
    }
    static void show(int16_t n, int32_t diagramId, int32_t viewMode = 1)
    {
        results::diagramTable().setCell(n, DiagramTable::DiagramId, diagramId);
        results::diagramTable().setCell(n, DiagramTable::ViewMode, viewMode);
    }
    static int32_t cell(int16_t n, int c) { return results::diagramTable().cell(n, c); }
    static GkHandle outerOf(int32_t id) { return results::FindDiagramOuter(id); }
};

// The boxes a picture's object allows, and the ticks its row holds: a box that
// does not apply loses its tick in the row.
TEST_F(PictureOptionsTest, TheOptionBoxesFollowThePicturesObjectAndRow)
{
    struct Row {
        const char* name;
        int32_t diagramId;
        bool flapsEnabled, contentEnabled, wrapEnabled, contentKept;
    };
    // The container keeps its content tick although its content box is disabled; the open-flap
    // diagram loses the tick together with the box.
    const Row rows[] = {
        {"a carton", common::ProductDiagramId(1), true, true, true, true},
        {"a container", common::ContainerDiagramId(1), false, false, false, true},
        {"an open-flap diagram", 201, true, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        show(1, row.diagramId);
        // Both ticks are set before the call, so that one taken away can be told from one that was
        // never there.
        results::diagramTable().setCell(1, DiagramTable::ContentShown, 1);
        results::diagramTable().setCell(1, DiagramTable::OpenFlapsShown, 1);

        const results::ContentOptionBoxes boxes = results::ContentOptionsOf(1);

        EXPECT_EQ(boxes.flapsEnabled, row.flapsEnabled);
        EXPECT_EQ(boxes.contentEnabled, row.contentEnabled);
        EXPECT_EQ(boxes.wrapEnabled, row.wrapEnabled);
        EXPECT_FALSE(boxes.layersEnabled);
        EXPECT_EQ(boxes.content, row.contentKept);
        EXPECT_EQ(boxes.flaps, row.flapsEnabled);
        // Asking for the boxes also writes: a flaps tick that does not apply is cleared in the
        // table, not just left out of the answer.
        EXPECT_EQ(cell(1, DiagramTable::OpenFlapsShown), row.flapsEnabled ? 1 : 0);
    }
    // Each pair is the orientation stored in the row and the rotation option it should select; 5
    // selects option 0. Row 1 still holds the open-flap diagram from the loop's last pass.
    const std::pair<int32_t, int> turns[] = {{2, 3}, {13, 2}, {17, 4}, {5, 0}};
    for (const auto& [turn, option] : turns) {
        results::diagramTable().setCell(1, DiagramTable::ViewOrientation, turn);
        EXPECT_EQ(results::ContentOptionsOf(1).rotation, option) << "turn " << turn;
    }
}

TEST_F(PictureOptionsTest, WrappingMarksPalletLoadsAsSuchAndUnwrappingClearsBoth)
{
    const int32_t carton = common::ProductDiagramId(1), pallet = common::ProductDiagramId(5);

    // Wrapping goes by diagram id and is stored on the outer, so no picture has to show the
    // product.
    results::SetPackageWrap(carton, true);
    results::SetPackageWrap(pallet, true);
    results::SetPackageWrap(common::ProductDiagramId(3), true); // not in the order: nothing

    EXPECT_EQ(common::GetWordProp(outerOf(carton), common::PropWrap), 1);
    EXPECT_EQ(common::GetWordProp(outerOf(carton), common::PropWrapPalletLoad), 0);
    // For the pallet load any wrap value above 0 will do, while the carton's has to be exactly 1.
    EXPECT_GT(common::GetWordProp(outerOf(pallet), common::PropWrap), 0);
    EXPECT_EQ(common::GetWordProp(outerOf(pallet), common::PropWrapPalletLoad), 1);
    results::SetPackageWrap(pallet, false);
    EXPECT_EQ(common::GetWordProp(outerOf(pallet), common::PropWrap), 0);
    EXPECT_EQ(common::GetWordProp(outerOf(pallet), common::PropWrapPalletLoad), 0);
}

TEST_F(PictureOptionsTest, ContentsShowInEveryPictureOfTheSameDiagram)
{
    const int32_t carton = common::ProductDiagramId(1);
    show(1, carton);
    show(2, common::ContainerDiagramId(1));
    show(3, carton);

    // The tick is given to picture 1 only. Picture 3 gets it too because its row has the same
    // diagram id, and picture 2, showing a container, does not.
    results::SetContentShown(1, true);

    EXPECT_EQ(common::GetWordProp(outerOf(carton), common::PropShowContent), 1);
    EXPECT_EQ(cell(1, DiagramTable::ContentShown), 1);
    EXPECT_EQ(cell(2, DiagramTable::ContentShown), 0);
    EXPECT_EQ(cell(3, DiagramTable::ContentShown), 1);
    EXPECT_TRUE(results::DrawsContents(carton));
    // The container counts as drawing contents although its own row has no tick; the pallet load,
    // which was not ticked, does not.
    EXPECT_TRUE(results::DrawsContents(common::ContainerDiagramId(1)));
    EXPECT_FALSE(results::DrawsContents(common::ProductDiagramId(5)));
}

TEST_F(PictureOptionsTest, OnlyALayeredPalletLoadTakesTheLayersBox)
{
    show(1, common::ProductDiagramId(1));

    // The false result says that the box was refused, and the row's tick stays at 0.
    EXPECT_FALSE(results::SetLayersShown(1, true));

    EXPECT_EQ(cell(1, DiagramTable::LayersShown), 0);
}

TEST_F(PictureOptionsTest, AxlesAndContentActOnTheContainerOfPictureTwoOnly)
{
    show(2, common::ProductDiagramId(1));
    // A product in picture 2 gives the handle 0, which means that there is no container to act on.
    EXPECT_EQ(results::SecondPictureContainer(), 0);
    show(2, common::ContainerDiagramId(2));
    const GkHandle container = results::SecondPictureContainer();
    // The calls below write through this handle, so the test stops here if it is the wrong one.
    ASSERT_EQ(container, outerOf(common::ContainerDiagramId(2)));

    results::SetAxlesShown(container, true);
    results::SetContainerContentShown(container, false);

    EXPECT_EQ(common::GetWordProp(container, common::PropShowAxles), 1);
    // The property is stored the other way round from the argument: content shown = false sets it
    // to 1, and true sets it back to 0.
    EXPECT_EQ(common::GetWordProp(container, common::PropHideContent), 1);
    results::SetAxlesShown(container, false);
    results::SetContainerContentShown(container, true);
    EXPECT_EQ(common::GetWordProp(container, common::PropShowAxles), 0);
    EXPECT_EQ(common::GetWordProp(container, common::PropHideContent), 0);
}

TEST_F(PictureOptionsTest, OpenFlapsTakeThePicturesRowAndGiveTheCaseBack)
{
    const int32_t carton = common::ProductDiagramId(1);
    // View mode 4 and a content tick are set first, so that the change to mode 1 and the loss of
    // the tick can be seen.
    show(2, carton, 4);
    results::diagramTable().setCell(2, DiagramTable::ContentShown, 1);

    results::ShowOpenFlapsInRow(2, carton);

    EXPECT_EQ(cell(2, DiagramTable::DiagramId), 202);
    EXPECT_EQ(cell(2, DiagramTable::ViewMode), 1);
    EXPECT_EQ(cell(2, DiagramTable::OpenFlapsShown), 1);
    EXPECT_EQ(cell(2, DiagramTable::ContentShown), 0);
    // A turn given to the open flaps must not carry over to the case, whose orientation comes back
    // as 0.
    results::diagramTable().setCell(2, DiagramTable::ViewOrientation, 3);
    // This call gets only the picture's number. The carton is product 1 while the current product
    // is 2, so it has to come from what ShowOpenFlapsInRow kept, not from the current product.
    results::ShowCaseAgainInRow(2);
    EXPECT_EQ(cell(2, DiagramTable::DiagramId), carton);
    EXPECT_EQ(cell(2, DiagramTable::OpenFlapsShown), 0);
    EXPECT_EQ(cell(2, DiagramTable::ViewOrientation), 0);
}

TEST_F(PictureOptionsTest, BuildUpRowsShowTheirShareAndStepWithinTheTotal)
{
    show(1, common::ContainerDiagramId(1));

    // A quarter of 40 items is 10, which becomes both the stop and the number of items shown; the
    // share is stored as the whole percentage 25.
    results::SetBuildUpViewRow(1, 40, 0.25);

    EXPECT_EQ(cell(1, DiagramTable::ViewMode), 3);
    EXPECT_EQ(cell(1, DiagramTable::SequenceStop), 10);
    EXPECT_EQ(cell(1, DiagramTable::ItemsShown), 10);
    EXPECT_EQ(cell(1, DiagramTable::Percent), 25);
    EXPECT_EQ(cell(1, DiagramTable::BuildupCaption), 1);
    // Step 4 goes from stop 10 straight to the end, 40 of 40.
    const results::BuildUpStep all = results::StepPictureBuildUp(1, 4);
    EXPECT_EQ(all.total, 40);
    EXPECT_EQ(all.stop, 40);
    EXPECT_EQ(cell(1, DiagramTable::SequenceStop), 40);
    EXPECT_EQ(results::BuildUpStepCaption(all), "P3863     (40 P1024 40)");
    // An empty total is allowed: half of 0 items shows 0.
    results::SetBuildUpViewRow(2, 0, 0.5);
    EXPECT_EQ(cell(2, DiagramTable::ItemsShown), 0);
}

TEST_F(PictureOptionsTest, TheStandardLayoutsChoicesComeBackOrGiveWayToTheCurrentObjects)
{
    results::viewerState().DiagramType = 4;
    show(1, common::ProductDiagramId(5), 2);
    show(2, common::ContainerDiagramId(2), 9);
    const results::StandardPictureChoices saved = results::SaveStandardPictureChoices();
    // Under this diagram type there is nothing to save, so the answer equals a default-made set of
    // choices.
    results::viewerState().DiagramType = 6;
    EXPECT_EQ(results::SaveStandardPictureChoices(), results::StandardPictureChoices{});

    // Row 1 is overwritten first, so the values checked below can only come from the saved
    // choices.
    show(1, 1, 3);
    results::RestoreStandardPictureRow(1, saved);
    // With empty choices picture 2 gives up container 2 and mode 9 for the current container, 1,
    // and mode 0.
    results::RestoreStandardPictureRow(2, results::StandardPictureChoices{});

    EXPECT_EQ(cell(1, DiagramTable::DiagramId), common::ProductDiagramId(5));
    EXPECT_EQ(cell(1, DiagramTable::ViewMode), 2);
    EXPECT_EQ(cell(2, DiagramTable::DiagramId), common::ContainerDiagramId(1));
    EXPECT_EQ(cell(2, DiagramTable::ViewMode), 0);
}

} // namespace
