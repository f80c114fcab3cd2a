/*
 * Turns mouse and key events on a report page into placing, selecting, moving, resizing, editing
 * and deleting annotations. Press decides which action begins and records it in flags, move
 * carries it out step by step, and release finishes it and resets the flags. Hovering over a
 * selected annotation's handles sets the pointer, and the next press reads that pointer to tell a
 * resize from a move. Text and style for drawing come from annotationState() and pageSettings(),
 * so these must be filled before AddAnnotation runs. setPage has to supply the report, page and
 * margins before events arrive.
 */
#include "reports/annotationediting.h"

#include "reports/annotationstate.h"
#include "reports/pagesettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace reports {

namespace {

constexpr uint32_t kPaleYellow = 255 + 255 * 256 + 250 * 65536;
// In both directions, so a handle is hit within a square of 9 by 9 units around its point.
constexpr int32_t kHandleTolerance = 4;
constexpr int kDeleteKey = 46;

struct HandlePoint {
    int number;
    int32_t x, y;
    EditPointer pointer;
};

// Handles 1-8 in the order they are tested.
std::array<HandlePoint, 8> handlePoints(const AnnotationBox& b)
{
    const auto cx = static_cast<int32_t>(std::lround((b.left + b.right) / 2.0));
    const auto cy = static_cast<int32_t>(std::lround((b.top + b.bottom) / 2.0));
    // The first hit wins in hoverHandles. On a box so small that handles overlap, the middles of
    // the edges therefore go before the corners.
    return {{{1, cx, b.top, EditPointer::NorthSouth},
             {2, cx, b.bottom, EditPointer::NorthSouth},
             {3, b.left, cy, EditPointer::WestEast},
             {4, b.right, cy, EditPointer::WestEast},
             {5, b.left, b.top, EditPointer::NorthWestSouthEast},
             {6, b.right, b.top, EditPointer::NorthEastSouthWest},
             {7, b.left, b.bottom, EditPointer::NorthEastSouthWest},
             {8, b.right, b.bottom, EditPointer::NorthWestSouthEast}}};
}

bool isSizingPointer(EditPointer p)
{
    return p == EditPointer::NorthSouth || p == EditPointer::WestEast || p == EditPointer::NorthWestSouthEast ||
           p == EditPointer::NorthEastSouthWest;
}

// A handle that crossed the opposite edge turns into its mirror.
int mirroredAcross(int handle, bool horizontally)
{
    // Indexed by handle number, with 0 standing for no handle. The top right handle 6 dragged past
    // the left edge becomes 5, the top left one; handles 1 and 2 lie on no side edge and stay.
    static constexpr int acrossX[9] = {0, 1, 2, 4, 3, 6, 5, 8, 7};
    static constexpr int acrossY[9] = {0, 2, 1, 3, 4, 7, 8, 5, 6};
    return horizontally ? acrossX[handle] : acrossY[handle];
}

} // namespace

// Reads an item's text and style into the shared state and its position into box, overwriting what
// was there. AddAnnotation can then draw a copy without further input. The returned length is
// capped at the text limit.
int16_t ReadAnnotationInfo(GkHandle item, AnnotationBox& box)
{
    AnnotationState& anno = annotationState();
    PageSettings& s = pageSettings();
    // One byte more than the limit, for the terminating zero.
    char text[kAnnoTextLimit + 1] = {};
    char face[80] = {};
    int32_t height = 12;
    int16_t bold = 0;
    uint32_t back = kPaleYellow, textColour = 0, line = 0;
    const int32_t length = GkRptPageAnnoGetInfo(item, text, sizeof text, nullptr, face, sizeof face, nullptr, &height,
                                                &bold, &back, &textColour, &line, &box.left, &box.top, &box.right,
                                                &box.bottom, &box.anchorX, &box.anchorY);
    anno.AnnoText = text;
    s.AnnoFontName = face;
    s.AnnoFontSize = static_cast<int16_t>(height);
    s.AnnoFontBold = bold != 0 ? -1 : 0;
    s.AnnoBackColour = static_cast<int32_t>(back);
    s.AnnoTextColour = static_cast<int32_t>(textColour);
    s.AnnoLineColour = static_cast<int32_t>(line);
    return static_cast<int16_t>(std::min(length, kAnnoTextLimit));
}

// Takes text and style from the shared state, so callers clear AnnoText only after the last copy
// is drawn. The page must already be set on the report. Size is passed as width and height, not as
// right and bottom edges.
GkHandle AddAnnotation(GkHandle report, int32_t left, int32_t top, int32_t width, int32_t height, int32_t anchorX,
                       int32_t anchorY)
{
    const PageSettings& s = pageSettings();
    const std::string text = annotationState().AnnoText.substr(0, kAnnoTextLimit);
    return GkRptDrawAnno(report, text.c_str(), 16, s.AnnoFontName.c_str(), s.AnnoFontSize, s.AnnoFontBold != 0, left,
                         top, width, height, static_cast<uint32_t>(s.AnnoBackColour),
                         static_cast<uint32_t>(s.AnnoTextColour), static_cast<uint32_t>(s.AnnoLineColour), anchorX,
                         anchorY);
}

void AnnotationEditing::setPage(GkHandle report, int32_t page, int32_t marginLeft, int32_t marginTop)
{
    m_report = report;
    m_page = page;
    m_marginLeft = marginLeft;
    m_marginTop = marginTop;
}

GkHandle AnnotationEditing::annotationAt(int32_t x, int32_t y, int16_t* onAnchor) const
{
    int16_t anchor = 0;
    const GkHandle item = GkRptPageGetAnnotation(pageHandle(), x - m_marginLeft, y - m_marginTop, &anchor);
    if (onAnchor)
        *onAnchor = anchor;
    return item;
}

// Drops the selection and whatever action is under way, but does not repaint; the callers do that
// afterwards.
void AnnotationEditing::clear()
{
    m_held = 0;
    m_moving = m_resizing = m_placing = m_moved = m_showHandles = false;
    m_handle = 0;
    m_pointer = EditPointer::Default;
}

// Reads the rectangle afresh and shows the handles, or hides them when the item is 0.
void AnnotationEditing::select(GkHandle item)
{
    m_held = item;
    GkRptPageAnnoGetRect(item, &m_box.left, &m_box.top, &m_box.right, &m_box.bottom);
    m_showHandles = item != 0;
}

void AnnotationEditing::press(MouseButton button, bool shift, int32_t x, int32_t y)
{
    m_pressX = m_lastX = x;
    m_pressY = m_lastY = y;
    m_moved = false;
    const bool left = button != MouseButton::Right;
    if (left && shift) {
        // Shift starts a new annotation only if a text is waiting. Without one the press does
        // nothing more.
        m_placing = !annotationState().AnnoText.empty();
        return;
    }
    // Tested before the search for an annotation, because a handle also lies on the annotation's
    // edge and the press would otherwise start a move.
    if (left && m_pointer != EditPointer::Default) {
        if (isSizingPointer(m_pointer) && m_held != 0)
            m_resizing = true;
        return;
    }
    // Handles disappear while the button is down; release brings them back if an annotation is
    // still held.
    if (m_showHandles && !m_resizing) {
        m_showHandles = false;
        repaint();
    }
    if (!left)
        return;
    // A press beside every annotation lets go of the one held, so the Delete
    // key cannot remove an annotation the user no longer sees selected.
    m_held = annotationAt(x, y, &m_onAnchor);
    if (m_held != 0) {
        m_pointer = EditPointer::Move;
        m_moving = true;
    }
}

void AnnotationEditing::move(int32_t x, int32_t y, bool rightButton)
{
    if (rightButton)
        return;
    if (m_placing) {
        m_lastX = x;
        m_lastY = y;
        repaint();
        return;
    }
    if (m_held == 0)
        return;
    // Compared before the last position is updated below. The flag tells release whether a drag
    // took place or only a click.
    if (x != m_lastX || y != m_lastY)
        m_moved = true;
    if (m_moving) {
        // The kernel gets the distance since the previous event, not since the press, so the last
        // position must be updated after each step.
        GkRptPageAnnoMove(m_held, x - m_lastX, y - m_lastY, m_onAnchor == 1 ? 1 : 0, 0, 0);
        m_lastX = x;
        m_lastY = y;
        repaint();
    } else if (m_resizing) {
        resizeTo(x, y);
        m_lastX = x;
        m_lastY = y;
    } else if (m_showHandles) {
        hoverHandles(x, y);
    }
}

void AnnotationEditing::resizeTo(int32_t x, int32_t y)
{
    AnnotationBox& b = m_box;
    // A corner handle belongs to two edges, so the tests are independent: handle 5 moves both top
    // and left.
    const bool top = m_handle == 1 || m_handle == 5 || m_handle == 6;
    const bool bottom = m_handle == 2 || m_handle == 7 || m_handle == 8;
    const bool left = m_handle == 3 || m_handle == 5 || m_handle == 7;
    const bool right = m_handle == 4 || m_handle == 6 || m_handle == 8;
    if (top)
        b.top = y;
    if (bottom)
        b.bottom = y;
    if (left)
        b.left = x;
    if (right)
        b.right = x;
    // Keeps left at or below right when a handle crosses over. With edges 100 and 200, handle 4
    // dragged to 80 gives right 80, the swap makes it 80 and 100, and handle 4 becomes 3, so the
    // next event moves the left edge.
    if (b.right < b.left) {
        std::swap(b.left, b.right);
        m_handle = mirroredAcross(m_handle, true);
    }
    if (b.bottom < b.top) {
        std::swap(b.top, b.bottom);
        m_handle = mirroredAcross(m_handle, false);
    }
    GkRptPageAnnoResize(m_held, b.left, b.top, b.right, b.bottom, 0, 0, -1);
    repaint();
}

void AnnotationEditing::hoverHandles(int32_t x, int32_t y)
{
    // The annotation may have been moved since it was selected, so its rectangle is read again
    // before the handles are worked out.
    GkRptPageAnnoGetRect(m_held, &m_box.left, &m_box.top, &m_box.right, &m_box.bottom);
    for (const HandlePoint& h : handlePoints(m_box)) {
        if (std::abs(x - h.x) <= kHandleTolerance && std::abs(y - h.y) <= kHandleTolerance) {
            m_handle = h.number;
            m_pointer = h.pointer;
            return;
        }
    }
    // Resets the pointer only. The old handle number may stay, as it is used solely during a
    // resize, which needs a sizing pointer to begin.
    m_pointer = EditPointer::Default;
}

void AnnotationEditing::placeNew()
{
    AnnotationState& anno = annotationState();
    // Sorting the corners lets the user drag in either direction. From (200,150) to (100,50) with
    // margins 20 and 10, the box starts at 80, 40 and is 100 wide and high; the anchor lies at
    // 130, 150, centred and 10 below the lower edge.
    const int32_t left = std::min(m_pressX, m_lastX), right = std::max(m_pressX, m_lastX);
    const int32_t top = std::min(m_pressY, m_lastY), bottom = std::max(m_pressY, m_lastY);
    const int32_t boxLeft = left - m_marginLeft, boxTop = top - m_marginTop;
    const int32_t width = right - left, height = bottom - top;
    const auto anchorX = static_cast<int32_t>(std::lround(boxLeft + width / 2.0));
    const int32_t anchorY = bottom - m_marginTop + 10;
    GkRptSetPageNo(m_report, m_page);
    const GkHandle item = AddAnnotation(m_report, boxLeft, boxTop, width, height, anchorX, anchorY);
    ++anno.AnnoPoolCount;
    // A second copy goes into the pool and is counted, which makes it available for browsing. The
    // text is cleared after both calls because both read it.
    AddAnnotation(anno.AnnoPoolReport, boxLeft, boxTop, width, height, anchorX, anchorY);
    anno.AnnoText.clear();
    // Held so that release selects the new annotation and shows its handles.
    m_held = item;
}

void AnnotationEditing::release(MouseButton button, int32_t x, int32_t y)
{
    AnnotationState& anno = annotationState();
    if (button == MouseButton::Right) {
        m_moving = m_resizing = m_placing = m_moved = false;
        anno.AnnoText.clear();
        m_pointer = EditPointer::Default;
        // editExisting looks for the annotation at the last position, so that must be set first.
        m_lastX = x;
        m_lastY = y;
        editExisting();
        return;
    }
    const bool placed = m_placing;
    if (m_placing) {
        m_lastX = x;
        m_lastY = y;
        placeNew();
    }
    if (m_moved)
        repaint();
    // A plain click counts too: press has hidden the handles, so the annotation found there is
    // selected now. A click on a handle without a drag leaves the selection unchanged.
    if ((placed || m_moved || !m_showHandles) && m_held != 0) {
        select(m_held);
        repaint();
    }
    m_pointer = EditPointer::Default;
    m_moving = m_resizing = m_placing = m_moved = false;
    // A waiting text serves for one mouse action; after this, Shift places nothing until a new
    // text is entered.
    anno.AnnoText.clear();
}

void AnnotationEditing::editExisting()
{
    AnnotationState& anno = annotationState();
    const GkHandle item = annotationAt(m_lastX, m_lastY, nullptr);
    if (item == 0)
        return;
    AnnotationBox box;
    // Must come before the editor runs, because the form shows the text and style that this puts
    // into the shared state.
    ReadAnnotationInfo(item, box);
    anno.AnnoNewMode = 0;
    // The editor answers through these flags. Cleared first, they stay zero when it is cancelled
    // or not set, and the annotation is left untouched.
    anno.AnnoPlaceNew = anno.AnnoDeleteChosen = 0;
    if (m_editor)
        m_editor();
    if (anno.AnnoPlaceNew == 0 && anno.AnnoDeleteChosen == 0)
        return;
    // Replacing also deletes the old item, since the new text and style are drawn as a fresh
    // annotation at the old position.
    GkRptPageDeleteItem(pageHandle(), item);
    // The held handle would otherwise refer to a deleted item in the next move or key press.
    if (item == m_held)
        clear();
    if (anno.AnnoPlaceNew != 0) {
        const int32_t left = box.left - m_marginLeft, top = box.top - m_marginTop;
        const int32_t width = box.right - box.left, height = box.bottom - box.top;
        GkRptSetPageNo(m_report, m_page);
        AddAnnotation(m_report, left, top, width, height, box.anchorX, box.anchorY);
        // The pool copy counts, so every pool item stays within the editor's reach.
        ++anno.AnnoPoolCount;
        AddAnnotation(anno.AnnoPoolReport, left, top, width, height, box.anchorX, box.anchorY);
        anno.AnnoText.clear();
    }
    repaint();
}

// Returns true only if the key was used. Visible handles are required, so a held annotation that
// does not appear selected is not deleted.
bool AnnotationEditing::key(int keyCode)
{
    if (keyCode != kDeleteKey || m_held == 0 || !m_showHandles)
        return false;
    GkRptPageDeleteItem(pageHandle(), m_held);
    annotationState().AnnoText.clear();
    clear();
    repaint();
    return true;
}

} // namespace reports
