// The plan and main views as the editor makes them: their controls, picture
// rectangles, what each hint asks of the pictures, captions, the space line,
// gestures through real mouse and key events, and the printed page.
#include "editorfixture.h"

#include <loadedit/blocklists.h>
#include <loadedit/jwview.h>
#include <loadedit/messages.h>
#include <loadedit/recordingcontext.h>
#include <loadedit/viewlayout.h>
#include <loadedit/viewpictures.h>
#include <loadedit/viewprinting.h>

#include <platform/screenshot.h>
#include <platform/text.h>

#include <QComboBox>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QStatusBar>
#include <QTest>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace loadedit;
using loadedit::testing::columnLoad;
using loadedit::testing::EditorTest;
using loadedit::testing::FileFixture;
using loadedit::testing::FixtureItem;

// Counts what the views ask of the pictures.
struct SpyPictures : ViewPictures {
    // Each entry is the call's name and the picture's number, such as "rect1", so a test can
    // compare order as well as count. Only the last rectangle of each picture is kept.
    void setRect(CLoadModel&, int mode, const ScreenRect& r) override { calls.push_back("rect" + std::to_string(mode)), rects[mode] = r; }
    void render(CLoadModel&, int mode) override { calls.push_back("render" + std::to_string(mode)); }
    void reset(CLoadModel&, int mode) override { calls.push_back("reset" + std::to_string(mode)); }
    const QImage* image(int) const override { return nullptr; }
    void drawMainOverlay(CLoadModel&, DrawContext&, const ScreenRect&) override {}
    std::vector<std::string> calls;
    ScreenRect rects[2];
};

class Views : public EditorTest {
protected:
    bool startWith(const FileFixture& f)
    {
        if (!start(f))
            return false;
        // A fixed frame size with both views tiled gives the gestures and pictures known room to
        // work in.
        frame().resize(1200, 800);
        frame().tileWindows(false);
        return true;
    }
    CJwView& plan() { return *frame().planView(); }
    CJwView& main() { return *frame().mainView(); }
    // The title belongs to the window around the view, not to the view itself.
    std::string caption(CJwView& v) { return v.parentWidget()->windowTitle().toStdString(); }
    std::string status() { return frame().statusBar()->currentMessage().toStdString(); }
};

FileFixture vehicleLoad()
{
    FileFixture f = columnLoad();
    // The file states its kind as text and as a digit, so the two are changed together.
    f.kindText = "LSC";
    f.kindChar = '4';
    return f;
}

TEST_F(Views, ArrowButtonsOnlyForColumnAndLayeredLoads)
{
    const struct {
        const char* text;
        char digit;
        bool arrows;
    } cases[] = {{"DPC", '1', true}, {"DPL", '2', true}, {"LSU", '3', false}, {"LSC", '4', false}};
    for (const auto& c : cases) {
        FileFixture f = columnLoad();
        f.kindText = c.text;
        f.kindChar = c.digit;
        ASSERT_TRUE(startWith(f));
        EXPECT_NE(plan().control(2012), nullptr);
        EXPECT_NE(plan().LayerCountComboOf(), nullptr);
        // A control the view doesn't have comes back as null, so the pointer shows whether it was
        // made.
        EXPECT_EQ(plan().control(2014) != nullptr, c.arrows) << c.text;
        EXPECT_EQ(plan().control(2015) != nullptr, c.arrows) << c.text;
        EXPECT_EQ(main().control(2012), nullptr);
    }
}

TEST(ViewRectangles, ByLoadKindFloorShapeAndWidth)
{
    CLoadModel load;
    // The left edge written as a sum is an offset on that side alone plus the margin both sides
    // share: 125 + 134 = 259 on the left, 1000 - 134 = 866 on the right. Top and bottom margins
    // are equal in each row. Floors of 12000 and 6000 by 2400 have ratios of 5 and 2.5, which is
    // why the same window width gives different rectangles.
    const struct {
        int kind;
        int32_t length, width;
        bool planView;
        int cx;
        ScreenRect rect;
    } cases[] = {
        {1, 1000, 1000, true, 700, {45, 5, 695, 495}},
        {4, 12000, 2400, false, 1000, {105, 3, 978, 497}},
        {4, 12000, 2400, true, 1000, {104, 1, 936, 499}},
        {4, 12000, 2400, false, 800, {88 + 17, 1, 800 - 17, 499}},
        {4, 6000, 2400, true, 1000, {125 + 134, 1, 1000 - 134, 499}},
        {4, 6000, 2400, true, 800, {100 + 140, 1, 800 - 140, 499}},
        {4, 6000, 2400, false, 1000, {100 + 90, 3, 1000 - 90, 497}},
    };
    for (const auto& c : cases) {
        load.loadKind = c.kind;
        load.space.areaEndX = c.length;
        load.space.areaEndY = c.width;
        EXPECT_EQ(PictureRectangle(load, c.planView, c.cx, 500), c.rect) << c.kind << " " << c.length << " " << c.cx;
    }
}

TEST_F(Views, TheWindowSizeSetsThePictureRectangles)
{
    ASSERT_TRUE(startWith(vehicleLoad()));
    // The document owns the pictures once they are set. The plain pointer serves to read the log
    // and holds only while the document keeps them.
    auto* spy = new SpyPictures;
    doc().setPictures(std::unique_ptr<ViewPictures>(spy));
    // The floor is changed before the resizing, because the rectangles are worked out when a
    // view's size changes. The results are the table's rows for 12000 and width 1000, with the
    // bottom edge following the new heights.
    doc().load.space.areaEndX = 12000;
    doc().load.space.areaEndY = 2400;
    main().resize(1000, 400);
    plan().resize(1000, 300);
    EXPECT_EQ(spy->rects[kMainPicture], (ScreenRect{105, 3, 978, 397}));
    EXPECT_EQ(spy->rects[kPlanPicture], (ScreenRect{104, 1, 936, 299}));
}

TEST_F(Views, EveryHintAsksThePicturesForItsRow)
{
    ASSERT_TRUE(startWith(columnLoad()));
    auto* spy = new SpyPictures;
    doc().setPictures(std::unique_ptr<ViewPictures>(spy));
    using V = std::vector<std::string>;
    // Where a hint asks for a reset, it has to come before the render. Hints 1, 7, 11 and 12
    // concern the main picture alone, and the last three numbers must ask for nothing.
    const struct {
        int hint;
        V plan, main;
    } cases[] = {
        {1, {}, {"reset0", "render0"}},
        {2, {"reset1", "render1"}, {"reset0", "render0"}},
        {5, {"reset1", "render1"}, {"reset0", "render0"}},
        {6, {"render1"}, {"render0"}},
        {7, {}, {"reset0", "render0"}},
        {8, {"render1"}, {"render0"}},
        {10, {"render1"}, {"render0"}},
        {11, {}, {"render0"}},
        {12, {}, {"render0"}},
        {13, {"render1"}, {"render0"}},
        {14, {"render1"}, {"render0"}},
        {0, {}, {}},
        {99, {}, {}},
        {3000, {}, {}},
    };
    for (const auto& c : cases) {
        // Both views share one spy, so the log is emptied before each call to keep their requests
        // apart.
        spy->calls.clear();
        plan().OnUpdate(c.hint);
        EXPECT_EQ(spy->calls, c.plan) << "plan view, hint " << c.hint;
        spy->calls.clear();
        main().OnUpdate(c.hint);
        EXPECT_EQ(spy->calls, c.main) << "main view, hint " << c.hint;
    }
    // Switched off only after the table, whose row for hint 6 expects the main picture to be
    // drawn.
    doc().AutoUpdate = 0;
    spy->calls.clear();
    main().OnUpdate(6);
    EXPECT_TRUE(spy->calls.empty()) << "hint 6 leaves the main picture while AutoUpdate is off";
}

TEST_F(Views, CaptionsFollowTheViewAndTheLayerAndTheIdleHintTouchesNone)
{
    FileFixture f = columnLoad();
    f.kindText = "DPL";
    f.kindChar = '2';
    ASSERT_TRUE(startWith(f));
    doc().load.chosenProjection = 1;
    doc().load.chosenViewSide = 3;
    main().OnUpdate(7);
    EXPECT_TRUE(caption(main()).ends_with("(180)")) << caption(main());
    doc().load.currentLayer = 2;
    // The current layer was just set to 2, so the load needs enough layers for that number before
    // the caption is made.
    while (doc().load.layers.size() < 3)
        doc().load.layers.push_back(std::make_unique<CLayer>());
    // A marker the program would not write itself: if it is still there after the idle hint, the
    // title was left alone, and hint 8 must then replace it.
    plan().parentWidget()->setWindowTitle("untouched");
    plan().OnUpdate(HintIdle);
    EXPECT_EQ(caption(plan()), "untouched");
    plan().OnUpdate(8);
    EXPECT_NE(caption(plan()).find("(2)"), std::string::npos) << caption(plan());

    // With projection 1 the sides are quarter turns: 0, 90, 180 (seen in the caption above) and
    // 270. Projections 2 and 4 have names here for sides 1 and 3, and a pair without a name gives
    // an empty text.
    const struct {
        int projection, side;
        const char* name;
    } names[] = {{1, 1, "0"}, {1, 2, "90"}, {1, 4, "270"}, {2, 1, "2"}, {2, 3, "4"}, {3, 1, "Top"},
                 {4, 1, "1"}, {4, 3, "3"}, {2, 2, ""}, {5, 1, ""}};
    for (const auto& n : names)
        EXPECT_EQ(ViewName(n.projection, n.side), n.name);
}

TEST_F(Views, ClearingAnEmptyLayerStillDropsTheSelectionAndUpdates)
{
    ASSERT_TRUE(startWith(columnLoad()));
    loadedit::testing::HintRecorder recorder;
    doc().addView(&recorder);
    doc().load.GetCurrentLayer()->blocks.clear();
    CItemBlock stray;
    // This block is in no layer, so clearing the blocks can't be what resets the pointer; the
    // command has to drop the selection itself.
    plan().editor().state.SelectedBlock = &stray;
    frame().runCommand(cmd::ClearLayer);
    EXPECT_EQ(plan().editor().state.SelectedBlock, nullptr);
    EXPECT_EQ(recorder.hints, std::vector<int>{6});
    // The recorder lives on the stack, so the document must let go of it before the test returns.
    doc().removeView(&recorder);
}

TEST_F(Views, TheTierCountBoxListsOneToTheCountWithTheLastChosen)
{
    ASSERT_TRUE(startWith(columnLoad()));
    CItemBlock b;
    b.countZ = 4;
    plan().FillTierCountCombo(&b);
    QComboBox* box = plan().LayerCountComboOf();
    ASSERT_EQ(box->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(box->itemText(i), QString::number(i + 1));
    EXPECT_EQ(box->currentText(), "4");
    // Without a block the box is left with a single entry, not empty.
    plan().FillTierCountCombo(nullptr);
    EXPECT_EQ(box->count(), 1);
}

TEST(SpaceLine, MillimetresCentimetresAndInchesWithTheRegionalSign)
{
    CLoadModel load;
    // With a scale of 10 the stored figures are tenths of a millimetre. A width of 24005 is 2400.5
    // mm and reads 2400; in centimetres it is 240.05 and reads 240,1.
    load.lengthScale = 10;
    load.space.length = 120000;
    load.space.width = 24005;
    load.space.height = 26000;
    editorSettings().DecimalSign = ',';
    EXPECT_EQ(SpaceDimensionText(load), "12000 x 2400 x 2600");
    load.centimetreFlag = 1;
    EXPECT_EQ(SpaceDimensionText(load), "1200,0 x 240,1 x 260,0");
    // The centimetre flag is still set, so this also shows that English units win over it: 12000 /
    // 25.4 = 472,44.
    load.englishFlag = 1;
    EXPECT_EQ(SpaceDimensionText(load), "472,44 x 94,51 x 102,36");
    resetEditorSettingsForTests();
}

// Gestures through events.

FileFixture looseItems()
{
    FileFixture f = columnLoad();
    // Positions are ten times finer than product sizes, so the items cover 0 to 10000 and 30000 to
    // 40000 along x. The gap between them leaves room to drag and stretch.
    f.products[0].length = f.products[0].width = 1000;
    f.items = {{1, 0, 1, 0, 0, 0}, {1, 0, 1, 30000, 0, 0}};
    return f;
}

QPoint clientOf(CJwView& view, int32_t x, int32_t y, int32_t z = 0)
{
    // The view's own conversion is used, so the gestures find their spot at whatever scale the
    // picture is drawn.
    const ScreenPoint p = view.editor().planToClient(x, y, z);
    return {p.x, p.y};
}

TEST_F(Views, AMouseDragMovesABlockAndAClickOnEmptyFloorPlacesOne)
{
    ASSERT_TRUE(startWith(looseItems()));
    CJwView& v = plan();
    // This is the product that a click on empty floor places.
    doc().load.currentProduct = doc().load.products[0].get();
    loadedit::testing::HintRecorder recorder;
    doc().addView(&recorder);
    const QPoint from = clientOf(v, 500, 500);
    QTest::mousePress(&v, Qt::LeftButton, {}, from);
    ASSERT_NE(v.editor().state.SelectedBlock, nullptr);
    EXPECT_EQ(v.cursor().shape(), Qt::OpenHandCursor);
    // Built by hand to carry the held button: a move has no button of its own, and the view has to
    // learn from the button state that this is a drag.
    QMouseEvent move(QEvent::MouseMove, from + QPoint(40, 0), v.mapToGlobal(from + QPoint(40, 0)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&v, &move);
    QTest::mouseRelease(&v, Qt::LeftButton, {}, from + QPoint(40, 0));
    // Read again because letting go settles the block and may merge it, so the earlier selection
    // need not be the same object.
    CItemBlock* moved = v.editor().state.SelectedBlock;
    ASSERT_NE(moved, nullptr);
    EXPECT_GT(moved->xMin, 0);
    // The whole gesture sends one hint, at its end; pressing and moving send none.
    EXPECT_EQ(recorder.hints, std::vector<int>{6});
    platform::ui::saveScreenshot(v, "loadedit-plan-view-selected");

    // Empty floor: the first click drops the selection, the second places an item.
    const QPoint empty = clientOf(v, 60000, 12000);
    QTest::mouseClick(&v, Qt::LeftButton, {}, empty);
    EXPECT_EQ(v.editor().state.SelectedBlock, nullptr);
    QTest::mouseClick(&v, Qt::LeftButton, {}, empty);
    // The two items of the file and the one just placed. The click that dropped the selection
    // added nothing.
    EXPECT_EQ(CountBlockItems(doc().load.GetCurrentLayer()->blocks), 3);
    doc().removeView(&recorder);
}

TEST_F(Views, ARubberBandShowsMidDragAndKeysWorkOnTheSelection)
{
    ASSERT_TRUE(startWith(looseItems()));
    CJwView& v = plan();
    const QPoint at = clientOf(v, 500, 500);
    // SHIFT at the press turns the gesture into a rubber band, even though the point lies on an
    // item.
    QTest::mousePress(&v, Qt::LeftButton, Qt::ShiftModifier, at);
    EXPECT_EQ(v.editor().state.RubberMode, 1);
    QMouseEvent move(QEvent::MouseMove, at + QPoint(60, 30), v.mapToGlobal(at + QPoint(60, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&v, &move);
    EXPECT_EQ(v.cursor().shape(), Qt::CrossCursor);
    platform::ui::saveScreenshot(v, "loadedit-plan-view-rubber-band");
    QTest::mouseRelease(&v, Qt::LeftButton, Qt::ShiftModifier, at + QPoint(60, 30));
    EXPECT_EQ(v.editor().state.RubberMode, 0);

    QTest::mouseClick(&v, Qt::LeftButton, {}, at);
    CItemBlock* b = v.editor().state.SelectedBlock;
    ASSERT_NE(b, nullptr);
    QTest::keyClick(&v, Qt::Key_Up);
    EXPECT_EQ(b->countZ, 2);
    // The tier box has to follow the new height at once, since a later click reads its choice.
    EXPECT_EQ(v.LayerCountComboOf()->count(), 2);
    QTest::keyClick(&v, Qt::Key_Right, Qt::AltModifier);
    // The block slides until its far edge meets the start of the other item, from 0..10000 to
    // 20000..30000.
    EXPECT_EQ(b->xMax, 30000) << "against the next item ahead";
}

// A click on the selected stack with n chosen in the tier box takes its top n
// items off as the selection; the rest stays below as a block of its own.
TEST_F(Views, ClickingTheSelectedStackAgainTakesTheTopNChosenInTheTierBox)
{
    ASSERT_TRUE(startWith(looseItems()));
    CJwView& v = plan();
    const QPoint at = clientOf(v, 500, 500);
    QTest::mouseClick(&v, Qt::LeftButton, {}, at);
    CItemBlock* stack = v.editor().state.SelectedBlock;
    ASSERT_NE(stack, nullptr);
    // The height of one tier is taken while the stack has only one, as the measure for the checks
    // below.
    const int32_t tier = stack->zMax - stack->zMin;
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&v, Qt::Key_Up);
    ASSERT_EQ(stack->countZ, 4);
    QComboBox* box = v.LayerCountComboOf();
    ASSERT_EQ(box->count(), 4);
    box->setCurrentIndex(1); // "2"

    QTest::mouseClick(&v, Qt::LeftButton, {}, at);
    const CLayer::BlockList& blocks = doc().load.GetCurrentLayer()->blocks;
    // The block that was selected becomes the upper part, so pointers to it stay good; the lower
    // part is the new object.
    EXPECT_EQ(v.editor().state.SelectedBlock, stack);
    EXPECT_EQ(stack->countZ, 2);
    // Four tiers less the two taken leave the selection spanning tiers 2 to 4, with its count and
    // both heights in step.
    EXPECT_EQ(stack->zMin, 2 * tier);
    EXPECT_EQ(stack->zMax, 4 * tier);
    EXPECT_EQ(box->count(), 2) << "the tier box lists the selection's own tiers";
    // The stack's four and the loose item at 30000.
    EXPECT_EQ(CountBlockItems(blocks), 5) << "no item lost or added";
    const CItemBlock* below = nullptr;
    // The rest is found by its corner, which it shares with the stack. The loose item stands
    // elsewhere and can't be taken for it.
    for (const auto& b : blocks)
        if (b.get() != stack && b->xMin == stack->xMin && b->yMin == stack->yMin)
            below = b.get();
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->countZ, 2);
    EXPECT_EQ(below->zMin, 0);
    EXPECT_EQ(below->zMax, 2 * tier);
}

// The buttons are passed in because a move without any is a hover, which picks a resize handle,
// while one with the left button is a drag. The event is handled before the call returns.
void moveTo(QWidget& w, QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    QMouseEvent move(QEvent::MouseMove, p, w.mapToGlobal(p), Qt::NoButton, buttons, keys);
    QApplication::sendEvent(&w, &move);
}

TEST_F(Views, AStretchByTheRightEdgeReleasedWithControlGivesWholeItems)
{
    ASSERT_TRUE(startWith(looseItems()));
    CJwView& v = plan();
    const QPoint middle = clientOf(v, 35000, 5000);
    QTest::mouseClick(&v, Qt::LeftButton, {}, middle);
    CItemBlock* b = v.editor().state.SelectedBlock;
    ASSERT_NE(b, nullptr);
    // Two pixels inside the edge, near enough to take hold of it.
    const QPoint edge = clientOf(v, b->xMax, 5000) - QPoint(2, 0);
    // The hover has to come before the press: it sets the handle, and that makes the press a
    // stretch and not a move.
    moveTo(v, edge, Qt::NoButton);
    ASSERT_EQ(v.editor().state.ResizeHandle, 4);
    EXPECT_EQ(v.cursor().shape(), Qt::SizeHorCursor);
    QTest::mousePress(&v, Qt::LeftButton, {}, edge);
    const QPoint further = clientOf(v, b->xMax + 15000, 5000);
    for (int x = edge.x() + 10; x <= further.x(); x += 10) {
        moveTo(v, {x, edge.y()}, Qt::LeftButton);
        v.repaint(); // a session paints the feedback between moves
    }
    // The edge is let go 15000 further on, so the block is 25000 long. With CTRL at the release
    // this becomes two whole items of 10000, and the remaining 5000 is dropped.
    QTest::mouseRelease(&v, Qt::LeftButton, Qt::ControlModifier, further);
    const CLayer::BlockList& blocks = doc().load.GetCurrentLayer()->blocks;
    int64_t widest = 0;
    for (const auto& block : blocks)
        widest = std::max<int64_t>(widest, block->countX);
    EXPECT_EQ(widest, 2);
    // The stretched block now counts two items, and the other one is untouched.
    EXPECT_EQ(CountBlockItems(blocks), 3);
}

TEST_F(Views, ControlCopiesUpwardsShiftClickPlacesOnTopAndTheRightButtonLifts)
{
    FileFixture f = looseItems();
    f.items.push_back({1, 0, 1, 60000, 0, 0});
    ASSERT_TRUE(startWith(f));
    CJwView& v = plan();
    doc().load.currentProduct = doc().load.products[0].get();
    // A reference to the layer's own list, so the counts and heights below follow each gesture.
    const CLayer::BlockList& blocks = doc().load.GetCurrentLayer()->blocks;
    auto highest = [&blocks] {
        int32_t top = 0;
        for (const auto& b : blocks)
            top = std::max(top, b->zMax);
        return top;
    };
    // CTRL: a copy of the item on top of it.
    QTest::mouseClick(&v, Qt::LeftButton, Qt::ControlModifier, clientOf(v, 5000, 5000));
    EXPECT_EQ(CountBlockItems(blocks), 4);
    // Each item is 1000 high, so a top at 2000 means the copy stands on the original.
    EXPECT_EQ(highest(), 2000);
    // SHIFT click on the other item: a new one on top of it.
    QTest::mouseClick(&v, Qt::LeftButton, Qt::ShiftModifier, clientOf(v, 35000, 5000));
    EXPECT_EQ(CountBlockItems(blocks), 5);
    // The right button held: the third item is carried onto the second.
    const QPoint from = clientOf(v, 65000, 5000), to = clientOf(v, 35000, 5000);
    QTest::mousePress(&v, Qt::LeftButton, {}, from);
    // The way is cut into 40 short moves with both buttons down, as a hand would make them.
    // Multiplying before dividing makes the last step land exactly on the target.
    for (int step = 1; step <= 40; ++step) {
        const QPoint at = from + (to - from) * step / 40;
        QMouseEvent move(QEvent::MouseMove, at, v.mapToGlobal(at), Qt::NoButton, Qt::LeftButton | Qt::RightButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&v, &move);
    }
    QTest::mouseRelease(&v, Qt::LeftButton, {}, to);
    ASSERT_NE(v.editor().state.SelectedBlock, nullptr);
    // The second item and the one placed on it reach 2000, so the carried item must rest there and
    // not on the floor.
    EXPECT_EQ(v.editor().state.SelectedBlock->zMin, 2000) << "on the two items there";
}

// Printing.

TEST_F(Views, ThePageHoldsTheTitleTheMainPictureAndThePlanInTheirBands)
{
    ASSERT_TRUE(startWith(columnLoad()));
    RecordingContext dc(96);
    std::vector<ScreenRect> drawnIn;
    std::vector<std::string> progress;
    // Printing works with rectangles of its own. The windows' two are kept here to check that they
    // come back, or the views would go on drawing at page size.
    const ScreenRect before0 = doc().load.rectMode0, before1 = doc().load.rectMode1;
    PrintLoadPage(
        doc().load, dc, {0, 0, 2400, 3000}, "/tmp/edtruck.c01",
        [&](CLoadModel& l, DrawContext&, const DrawProgress& p) {
            // Called once for the main picture and once for the plan, with the band to fill in the
            // load's rectangle.
            drawnIn.push_back(l.rect);
            EXPECT_EQ(l.directDrawing, 1);
            EXPECT_EQ(l.shownItemCount, 2);
            for (int percent : {0, 50, 100})
                p(percent);
        },
        [&](const std::string& s) { progress.push_back(s); });
    ASSERT_FALSE(dc.log.empty());
    const RecordedPrimitive& title = dc.log.front();
    EXPECT_EQ(title.kind, RecordedPrimitive::Kind::Text);
    EXPECT_EQ(title.points.front(), (ScreenPoint{375, 0}));
    EXPECT_EQ(title.points.back().y, 600);
    EXPECT_EQ(title.state.font.cellHeight, 96 * 5 / 32);
    EXPECT_NE(title.text.find("/tmp/edtruck.c01"), std::string::npos);
    ASSERT_EQ(drawnIn.size(), 2u);
    // Bands are parts of the page: the main picture runs from 25% to 55% of 3000, the plan from
    // 65% to 95%. Both leave 375 free at either side of the 2400.
    EXPECT_EQ(drawnIn[0], (ScreenRect{375, 750, 2025, 1650}));
    EXPECT_EQ(drawnIn[1], (ScreenRect{375, 1950, 2025, 2850}));
    EXPECT_EQ(doc().load.rectMode0, before0);
    EXPECT_EQ(doc().load.rectMode1, before1);
    // Each picture counts for half of the work. The main one's 0, 50 and 100 become 0, 25 and 50,
    // the plan's become 50, 75 and 100, so 50 comes twice.
    const std::vector<int> percents{0, 25, 50, 50, 75, 100};
    // One text more than the percentages: the empty one at the end, which clears the line.
    ASSERT_EQ(progress.size(), percents.size() + 1);
    for (std::size_t i = 0; i < percents.size(); ++i)
        EXPECT_EQ(progress[i], PhraseText(2508) + " " + std::to_string(percents[i]) + "% " + PhraseText(2509));
    EXPECT_EQ(progress.back(), "");
}

TEST_F(Views, APageToPdfShowsTitleAndBothPictures)
{
    ASSERT_TRUE(startWith(columnLoad()));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string pdf = m_folder.file("page.pdf");
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setResolution(150);
    plan().OnBeginPrinting();
    plan().OnPrint(printer);
    plan().OnEndPrinting();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string png = m_folder.file("page");
    // The page is turned into an image by the pdftoppm program, which must be installed. The
    // single file option keeps a page number out of the name, so the image is simply the name with
    // ".png".
    ASSERT_EQ(std::system(("pdftoppm -r 50 -png -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
    QImage page(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(page.isNull());
    // Something drawn in each band: the title, the main picture, the plan.
    auto inked = [&page](double from, double to) {
        int n = 0;
        for (int y = int(page.height() * from); y < int(page.height() * to); ++y)
            for (int x = 0; x < page.width(); ++x)
                n += qGray(page.pixel(x, y)) < 200;
        return n;
    };
    EXPECT_GT(inked(0.05, 0.2), 0) << "title";
    EXPECT_GT(inked(0.25, 0.55), 0) << "main picture";
    EXPECT_GT(inked(0.65, 0.95), 0) << "plan";
    EXPECT_EQ(status(), "");
    // The image is kept only when a folder is named in the environment; no check depends on it.
    if (const char* dir = std::getenv("SCREENSHOT_DIR"))
        page.save(QString::fromStdString(std::string(dir) + "/loadedit-printed-page.png"));
}

TEST_F(Views, LeavingThePreviewRedrawsAndDropsTheSelection)
{
    ASSERT_TRUE(startWith(columnLoad()));
    auto* spy = new SpyPictures;
    doc().setPictures(std::unique_ptr<ViewPictures>(spy));
    CItemBlock stray;
    // A block outside the load, so the selection becomes null only if leaving the preview drops
    // it.
    plan().editor().state.SelectedBlock = &stray;
    plan().OnBeginPrinting();
    EXPECT_TRUE(m_app->printing);
    plan().OnEndPrintPreview();
    EXPECT_FALSE(m_app->printing);
    EXPECT_EQ(plan().editor().state.SelectedBlock, nullptr);
    // The plan is drawn before the main picture, and neither is reset first.
    EXPECT_EQ(spy->calls, (std::vector<std::string>{"render1", "render0"}));
}

TEST_F(Views, MainViewInThreeDAndInAnElevation)
{
    FileFixture f = looseItems();
    // One item set off along y and one along z, so that the pictures show depth and height besides
    // length.
    f.items.push_back({1, 0, 1, 0, 1000, 0});
    f.items.push_back({1, 0, 1, 0, 0, 1000});
    ASSERT_TRUE(startWith(f));
    frame().runCommand(2000);
    platform::ui::saveScreenshot(main(), "loadedit-main-view-3d");
    frame().runCommand(2005);
    platform::ui::saveScreenshot(main(), "loadedit-main-view-elevation");
    // The pictures are saved, not compared; the caption is what shows that the command changed the
    // view. Name "2" belongs to projection 2 seen from side 1.
    EXPECT_TRUE(caption(main()).ends_with("(2)")) << caption(main());
}

} // namespace
