// Editing annotations on a previewed page through the state machine alone: the
// kernel's report model is the only thing it changes.
#include "reports/annotationediting.h"
#include "reports/annotationstate.h"
#include "reports/classicreport.h"
#include "reports/pagesettings.h"
#include "reports/reportpage.h"

#include <reports_testkit/reportstest.h>
#include <results/viewerstate.h>

#include <gtest/gtest.h>

namespace {

using reports::AnnotationBox;
using reports::EditPointer;
using reports::MouseButton;

// Each test gets a freshly built classic report with page 1 open for editing. The helpers read
// results back from the report itself rather than from the state machine.
class AnnotationEditing : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // Margins of 50 and 100 page units.
        writeSettings("[Printing]\nTPMAR=25.4\nLTMAR=12.7\ndesc=0");
        buildFixture();
        results::viewerState().iPRNSEL = 1;
        reports::BuildClassicReport(1, -1);
        m_report = reports::reportPage().CurrentReport;
        // The left margin 50 is 12.7 / 25.4 * 100 and the top margin 100 is 25.4 / 25.4 * 100.
        // Both must match the settings written above.
        m_editing.setPage(m_report, 1, 50, 100);
    }
    AnnotationBox boxOf(GkHandle item) const
    {
        // The null arguments skip what the tests don't compare; the box and its anchor are the
        // last six outputs.
        AnnotationBox box;
        GkRptPageAnnoGetInfo(item, nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, &box.left, &box.top, &box.right, &box.bottom, &box.anchorX, &box.anchorY);
        return box;
    }
    std::string textOf(GkHandle item) const
    {
        char text[256] = {};
        GkRptPageAnnoGetInfo(item, text, sizeof text, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        return text;
    }
    // A placed annotation at (100, 100)-(200, 160) with the margins.
    GkHandle placeOne(const char* text = "note")
    {
        // The text has to be set before the press, since Shift without a text places nothing. The
        // release uses the text up and leaves the new annotation selected, which is how its handle
        // is returned.
        reports::annotationState().AnnoText = text;
        m_editing.press(MouseButton::Left, true, 100, 100);
        m_editing.move(200, 160);
        m_editing.release(MouseButton::Left, 200, 160);
        return m_editing.selected();
    }
    GkHandle item(int32_t page, int index) const { return GkRptPageGetItem(GkRptGetPage(m_report, page), index); }
    // Counts upwards until an index gives handle 0, so it relies on the items being numbered
    // without gaps.
    int itemCount(int32_t page) const
    {
        int n = 0;
        while (item(page, n) != 0)
            ++n;
        return n;
    }

    GkHandle m_report = 0;
    reports::AnnotationEditing m_editing;
};

TEST_F(AnnotationEditing, ShiftDragPlacesTheSameBoxFromEitherCorner)
{
    struct Case {
        const char* name;
        int32_t fromX, fromY, toX, toY;
    };
    // The three drags start at different corners but span the same area, x 200 to 300 and y 300 to
    // 400, so one expected box serves them.
    for (const Case& c : {Case{"left to right", 200, 300, 300, 400}, Case{"right to left", 300, 400, 200, 300},
                          Case{"up the right", 300, 300, 200, 400}}) {
        SCOPED_TRACE(c.name);
        const int before = reports::annotationState().AnnoPoolCount;
        reports::annotationState().AnnoText = "note";

        m_editing.press(MouseButton::Left, true, c.fromX, c.fromY);
        m_editing.move(c.toX, c.toY);
        EXPECT_TRUE(m_editing.placing());
        m_editing.release(MouseButton::Left, c.toX, c.toY);

        const AnnotationBox box = boxOf(m_editing.selected());
        EXPECT_EQ(std::vector<int32_t>({box.left, box.top, box.right, box.bottom}),
                  std::vector<int32_t>({200, 300, 300, 400}));
        // The middle is (200 + 300) / 2 = 250, less the left margin of 50. Below, 400 + 10 less
        // the top margin of 100 gives 310.
        EXPECT_EQ(box.anchorX, 200); // the middle of the box without the margins
        EXPECT_EQ(box.anchorY, 310); // 10 below its bottom edge
        EXPECT_EQ(reports::annotationState().AnnoPoolCount, before + 1);
        EXPECT_TRUE(reports::annotationState().AnnoText.empty());
    }
    // Index 2 on the pool's page 0 is filled once the three drags have each added an entry.
    EXPECT_NE(GkRptPageGetItem(GkRptGetPage(reports::annotationState().AnnoPoolReport, 0), 2), 0);
}

TEST_F(AnnotationEditing, WithoutATextOrWithoutShiftNothingIsPlaced)
{
    const int before = itemCount(1);

    // Shift is held here but no text has been set.
    m_editing.press(MouseButton::Left, true, 100, 100);
    m_editing.release(MouseButton::Left, 200, 160);
    // Now there is a text but no Shift. Besides placing nothing, this has to use the text up, or a
    // later Shift drag would place it.
    reports::annotationState().AnnoText = "dropped";
    m_editing.setPointer(EditPointer::Crosshair);
    m_editing.press(MouseButton::Left, false, 100, 100);
    m_editing.release(MouseButton::Left, 200, 160);

    EXPECT_EQ(itemCount(1), before);
    EXPECT_TRUE(reports::annotationState().AnnoText.empty());
}

TEST_F(AnnotationEditing, DraggingTheBoxMovesItAndLeavesItSelected)
{
    const GkHandle anno = placeOne();

    m_editing.press(MouseButton::Left, false, 150, 130);
    EXPECT_EQ(m_editing.pointer(), EditPointer::Move);
    // The move is split in two to show that the steps add up: 20 and 10, then 10 and 10, shift the
    // box by 30 and 20 in total. That takes (100, 100)-(200, 160) to (130, 120)-(230, 180).
    m_editing.move(170, 140);
    m_editing.move(180, 150);
    m_editing.release(MouseButton::Left, 180, 150);

    const AnnotationBox box = boxOf(anno);
    EXPECT_EQ(std::vector<int32_t>({box.left, box.top, box.right, box.bottom}),
              std::vector<int32_t>({130, 120, 230, 180}));
    EXPECT_EQ(m_editing.selected(), anno);
    EXPECT_EQ(m_editing.pointer(), EditPointer::Default);
}

TEST_F(AnnotationEditing, HandlesFollowTheMouseAndTurnIntoTheirMirrors)
{
    struct Case {
        const char* name;
        int32_t handleX, handleY;
        int handle;
        EditPointer pointer;
        int32_t toX, toY;
        std::vector<int32_t> box;
        int finalHandle;
    };
    // Handles 1 to 4 are the top, bottom, left and right edges, 5 to 8 the top-left, top-right,
    // bottom-left and bottom-right corners. An edge dragged past its opposite swaps with it: in
    // the fourth case the top goes to 200, past the bottom at 160, so the box spans 160 to 200 and
    // handle 6 becomes 8. Two cases grab 2 or 3 units outside the edge.
    const Case cases[] = {
        {"bottom-right past the top-left", 200, 160, 8, EditPointer::NorthWestSouthEast, 50, 40, {50, 40, 100, 100}, 5},
        {"right past the left", 202, 131, 4, EditPointer::WestEast, 80, 131, {80, 100, 100, 160}, 3},
        {"top past the bottom", 150, 97, 1, EditPointer::NorthSouth, 150, 190, {100, 160, 200, 190}, 2},
        {"top-right past the bottom", 200, 100, 6, EditPointer::NorthEastSouthWest, 250, 200, {100, 160, 250, 200}, 8},
        {"bottom-left inwards", 100, 160, 7, EditPointer::NorthEastSouthWest, 120, 150, {120, 100, 200, 150}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GkHandle anno = placeOne();

        // Moving without a button held is what picks the handle and its pointer; the press then
        // starts the resize with it.
        m_editing.move(c.handleX, c.handleY);
        EXPECT_EQ(m_editing.handle(), c.handle);
        EXPECT_EQ(m_editing.pointer(), c.pointer);
        m_editing.press(MouseButton::Left, false, c.handleX, c.handleY);
        m_editing.move(c.toX, c.toY);
        m_editing.release(MouseButton::Left, c.toX, c.toY);

        const AnnotationBox box = boxOf(anno);
        EXPECT_EQ(std::vector<int32_t>({box.left, box.top, box.right, box.bottom}), c.box);
        EXPECT_EQ(m_editing.handle(), c.finalHandle);
        // Key 46 deletes the annotation, so the next case does not find it under the mouse.
        m_editing.key(46);
    }
}

TEST_F(AnnotationEditing, RightClickEditsAnExistingAnnotation)
{
    struct Case {
        const char* name;
        bool remove;
    };
    for (const Case& c : {Case{"delete", true}, Case{"replace", false}}) {
        SCOPED_TRACE(c.name);
        const int before = itemCount(1);
        placeOne("old text");
        reports::AnnotationState& anno = reports::annotationState();
        const int pool = anno.AnnoPoolCount;
        std::string seen;
        // Stands in for the edit dialog: it finds the old text in the shared state and answers
        // through that state, with -1 in one of the two flags. It captures variables of this turn
        // by reference, so it must not run after the turn ends; the next turn installs its own.
        m_editing.setEditor([&] {
            seen = anno.AnnoText;
            EXPECT_EQ(anno.AnnoNewMode, 0);
            if (c.remove) {
                anno.AnnoDeleteChosen = -1;
            } else {
                anno.AnnoText = "new text";
                anno.AnnoPlaceNew = -1;
            }
        });

        m_editing.press(MouseButton::Right, false, 150, 130);
        m_editing.release(MouseButton::Right, 150, 130);

        EXPECT_EQ(seen, "old text");
        // Deleting brings the count back to where it was before placeOne(). Replacing leaves one
        // annotation, found at index before because the count started there.
        EXPECT_EQ(itemCount(1), c.remove ? before : before + 1);
        if (!c.remove) {
            EXPECT_EQ(textOf(item(1, before)), "new text");
            EXPECT_EQ(anno.AnnoPoolCount, pool + 1);
            // The new text has to take over the old box, although no drag was made for it.
            const AnnotationBox box = boxOf(item(1, before));
            EXPECT_EQ(std::vector<int32_t>({box.left, box.top, box.right, box.bottom}),
                      std::vector<int32_t>({100, 100, 200, 160}));
        }
        // Removes what this turn added, so that the next one starts from the same count.
        while (itemCount(1) > before)
            GkRptPageDeleteItem(GkRptGetPage(m_report, 1), item(1, before));
    }
}

TEST_F(AnnotationEditing, DeleteKeyRemovesTheSelectedAnnotationOnly)
{
    const int before = itemCount(1);
    placeOne();

    EXPECT_FALSE(m_editing.key(45));
    EXPECT_TRUE(m_editing.key(46));

    EXPECT_EQ(itemCount(1), before);
    EXPECT_EQ(m_editing.selected(), 0);
    // The first delete cleared the selection, so the same key now has nothing to act on and
    // reports it as unhandled.
    EXPECT_FALSE(m_editing.key(46));
}

TEST_F(AnnotationEditing, NumberBoxesOfTheTablesMoveLikeAnnotations)
{
    // Page 3 is the load table; its number boxes are the items the hit test finds.
    m_editing.setPage(m_report, 3, 50, 100);
    const GkHandle page = GkRptGetPage(m_report, 3);
    GkHandle box = 0;
    AnnotationBox before;
    int32_t x = 0, y = 0;
    // Looks for the first item that the hit test returns at its own centre. The assertion ends the
    // search when the items run out.
    for (int i = 0; box == 0; ++i) {
        const GkHandle candidate = item(3, i);
        ASSERT_NE(candidate, 0);
        before = boxOf(candidate);
        x = (before.left + before.right) / 2;
        y = (before.top + before.bottom) / 2;
        int16_t onAnchor = 0;
        // The hit test takes positions without the margins, hence the subtraction, while the mouse
        // positions used below include them.
        if (GkRptPageGetAnnotation(page, x - 50, y - 100, &onAnchor) == candidate)
            box = candidate;
    }
    EXPECT_LT(before.right - before.left, 40); // a number box, not a table line

    m_editing.press(MouseButton::Left, false, x, y);
    m_editing.move(x + 40, y + 4);
    m_editing.release(MouseButton::Left, x + 40, y + 4);

    EXPECT_EQ(m_editing.selected(), box);
    // The whole drag of 40 and 4 has to reach the box, just as it does for an annotation.
    EXPECT_EQ(boxOf(box).left, before.left + 40);
    EXPECT_EQ(boxOf(box).top, before.top + 4);
}

} // namespace
