/*
 * Turns mouse and key input in the plan view into changes to the blocks of the current layer. A
 * mouse edit runs through press, which selects, copies, splits or places a block, then move, which
 * drags, resizes or stretches a band, and release, which settles the result, refreshes the views
 * and merges blocks. The steps share the member state, whose SelectedBlock is a bare pointer into
 * the layer's list; selected() checks it against the list before use. Input handlers set the plan
 * projection first, since the conversions between screen and load depend on it.
 */
#include "loadedit/planediting.h"

#include "loadedit/commandids.h"
#include "loadedit/messages.h"

#include <loadedit/bandgathering.h>
#include <loadedit/blockedits.h>
#include <loadedit/blocklists.h>
#include <loadedit/blockmoves.h>
#include <loadedit/blockqueries.h>
#include <loadedit/editgestures.h>
#include <loadedit/numbers.h>
#include <loadedit/orientation.h>
#include <loadedit/recalculate.h>

#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace loadedit {
namespace {

constexpr int kNewItemNoRoom = 3727, kNewItemTooHigh = 3726, kPhraseQuantity = 2349, kPhraseHeight = 2001;
// Start value and "nothing found" mark of jumpDistance; a distance has to be smaller than this to
// count.
constexpr int32_t kNoJump = 1'200'000'000;

// Height of one tier: a block from 0 to 900 with 3 tiers gives 300. A block without tiers gives 0
// instead of a division by zero.
int32_t tierOf(const CItemBlock& b)
{
    return b.countZ > 0 ? (b.zMax - b.zMin) / b.countZ : 0;
}

// A block that just touches the edge of the area is still inside.
bool outsideFloor(const CLoadModel& load, const CItemBlock& b)
{
    const SpaceValues& s = load.space;
    return b.xMin < s.areaStartX || b.yMin < s.areaStartY || b.xMax > s.areaEndX || b.yMax > s.areaEndY;
}

// The position x, y, z moves together with the box, so the two cannot drift apart.
void shiftBlock(CItemBlock& b, int32_t dx, int32_t dy, int32_t dz)
{
    b.xMin += dx, b.xMax += dx, b.x += dx;
    b.yMin += dy, b.yMax += dy, b.y += dy;
    b.zMin += dz, b.zMax += dz, b.z += dz;
}

} // namespace

int32_t HeightLimitOf(const CLoadModel& load)
{
    return std::max(load.space.height, load.space.maxLoadHeight);
}

// The layer is asked for afresh at each call. After a change of layer the old selection is
// therefore not found in the new list, and selected() drops it.
CLayer::BlockList& PlanEditor::blocks() const
{
    return m_load.GetCurrentLayer()->blocks;
}

void PlanEditor::setPlanProjection() const
{
    Recalculate(m_load, 1, 0);
}

ScreenPoint PlanEditor::planToClient(int32_t x, int32_t y, int32_t z) const
{
    setPlanProjection();
    const ScreenPoint p = ProjectToScreen(m_load, x, y, z);
    // The projected point counts from the corner of rectMode1, while mouse points count from the
    // client area, so the corner is added.
    return {p.x + m_load.rectMode1.left, p.y + m_load.rectMode1.top};
}

// Converts the way from LastPoint to p into load units. Screen y grows downwards and load y
// upwards, hence the swapped difference. With Lv 12000 on a rectangle 600 wide, 3 pixels right and
// 2 down give dx 60 and dy -40. The products are formed in 64 bits and clamped before narrowing.
// If the rectangle has no width, the result is false and the steps stay in pixels.
bool PlanEditor::convertStep(ScreenPoint p, int32_t& dx, int32_t& dy) const
{
    int64_t x = int64_t(p.x) - state.LastPoint.x, y = int64_t(state.LastPoint.y) - p.y;
    const int64_t w = int64_t(m_load.rectMode1.right) - m_load.rectMode1.left;
    const bool converted = w > 0;
    if (converted) {
        x = x * m_load.Lv / w;
        y = y * m_load.Lv / w;
    }
    dx = int32_t(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
    dy = int32_t(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
    return converted;
}

// Compares addresses without following the stored pointer, because merging, deleting or binding
// may have destroyed the block. A pointer no longer in the list is cleared, so later calls do not
// meet it again.
CItemBlock* PlanEditor::selected()
{
    CItemBlock* s = state.SelectedBlock;
    if (!s)
        return nullptr;
    for (const auto& b : blocks())
        if (b.get() == s)
            return s;
    state.SelectedBlock = nullptr;
    return nullptr;
}

void PlanEditor::deselect()
{
    state.SelectedBlock = nullptr;
    state.PreviousBlock = nullptr;
}

// The list owns its blocks, so this destroys the block; the caller must not use the pointer
// afterwards.
void PlanEditor::removeBlock(CItemBlock* block)
{
    CLayer::BlockList& list = blocks();
    list.erase(std::remove_if(list.begin(), list.end(), [block](const auto& b) { return b.get() == block; }),
               list.end());
}

// Adds a single item of the current product to the layer, centred on the point, with its underside
// at z. A point off the floor gives null silently, a missing product gives null with a beep. The
// item may still stick out over the edge or overlap others: callers follow up with shiftInside and
// a collision test, and remove it if it does not fit.
CItemBlock* PlanEditor::makeNewItem(ScreenPoint p, int32_t z)
{
    const ScreenPoint f = ScreenToPlan(m_load, p.x, p.y);
    const SpaceValues& s = m_load.space;
    if (f.x < s.areaStartX || f.y < s.areaStartY || f.x > s.areaEndX || f.y > s.areaEndY)
        return nullptr;
    const CInnerType* type = m_load.currentProduct;
    if (!type) {
        m_host.beep();
        return nullptr;
    }
    auto made = std::make_unique<CItemBlock>();
    made->itemNumber = 1;
    made->group = 1;
    made->productNumber = type->productNumber;
    made->orientation = m_load.currentOrientation;
    CItemBlock* b = made.get();
    CLayer::BlockList& list = blocks();
    // The block has to be in the list before it is bound, since BindInnerTypes works on the list
    // and may drop it again. The raw pointer is kept to find out whether it is still the last one.
    list.push_back(std::move(made));
    BindInnerTypes(m_load.products, list);
    if (list.empty() || list.back().get() != b)
        return nullptr; // the product is not the load's: dropped by the binding
    UpdateBlockExtents(m_load, list);
    const OrientedSize size = GetOrientedSize(*b, m_load.currentOrientation, 1);
    // A size of 800 around x = 1000 gives 600 to 1400.
    b->xMin = f.x - size.sizeU / 2;
    b->yMin = f.y - size.sizeV / 2;
    b->xMax = b->xMin + size.sizeU;
    b->yMax = b->yMin + size.sizeV;
    b->x = b->xMin;
    b->y = b->yMin;
    b->z = b->zMin = z;
    b->zMax = z + size.sizeZ;
    return b;
}

// Returns whether the block had to be moved, which the callers use to choose their collision test.
// The upper edges are corrected last, so a block larger than the area ends flush with the far
// edge.
bool PlanEditor::shiftInside(CItemBlock& b) const
{
    const SpaceValues& s = m_load.space;
    if (!outsideFloor(m_load, b))
        return false;
    if (b.xMin < s.areaStartX)
        shiftBlock(b, s.areaStartX - b.xMin, 0, 0);
    if (b.xMax > s.areaEndX)
        shiftBlock(b, s.areaEndX - b.xMax, 0, 0);
    if (b.yMin < s.areaStartY)
        shiftBlock(b, 0, s.areaStartY - b.yMin, 0);
    if (b.yMax > s.areaEndY)
        shiftBlock(b, 0, s.areaEndY - b.yMax, 0);
    return true;
}

void PlanEditor::pressPlace(ScreenPoint p)
{
    CItemBlock* b = makeNewItem(p, 0);
    if (!b)
        return;
    // An item that lies inside but overlaps is tried once more, raised by its own height; if that
    // fails too, it goes without a message. An item that had to be pushed in from the edge gets no
    // second try, but the refusal is shown.
    if (!shiftInside(*b)) {
        if (AnyBlocksCollide(blocks())) {
            shiftBlock(*b, 0, 0, b->zMax - b->zMin);
            if (AnyBlocksCollide(blocks())) {
                removeBlock(b);
                return;
            }
        }
    } else if (AnyBlocksCollide(blocks())) {
        removeBlock(b);
        m_host.showRefusal(kNewItemNoRoom);
        return;
    }
    state.ChangedFlag = 1;
    state.SelectedBlock = b;
    // Keeps move from dragging the new item while the button is still down; release clears it.
    state.JustPlaced = 1;
}

// Splits the block's top n items from the rest: the lower part becomes a copy,
// inserted before the block or appended.
void PlanEditor::splitTop(CItemBlock& block, int n, bool before)
{
    // Needs 0 < n < countZ. With 5 tiers of 200 from z = 0 and n = 2, the copy keeps 3 tiers from
    // 0 to 600 and the block itself becomes 600 to 1000. The block object stays the upper part, so
    // a selection pointing at it remains valid and moves the top.
    const int32_t tier = tierOf(block);
    const int32_t lower = block.countZ - n;
    auto copy = std::make_unique<CItemBlock>(block);
    copy->countZ = lower;
    copy->zMax = copy->zMin + lower * tier;
    block.countZ = n;
    block.zMin += lower * tier;
    block.z += lower * tier;
    CLayer::BlockList& list = blocks();
    if (before) {
        auto at = std::find_if(list.begin(), list.end(), [&block](const auto& b) { return b.get() == &block; });
        list.insert(at, std::move(copy));
    } else {
        list.push_back(std::move(copy));
    }
}

// Chooses what the drag will do. Control stacks a copy on the block, Shift starts a band, and a
// plain press selects, or places an item on empty floor. ResizeHandle is already known here,
// because move sets it while the pointer hovers over the selection.
void PlanEditor::press(ScreenPoint p, unsigned modifiers)
{
    state.LastPoint = p;
    setPlanProjection();
    // Has to be taken before SelectedBlock is overwritten: pressing the block that was selected
    // before acts on it as a whole, while pressing another one first goes through PickItem.
    state.PreviousBlock = selected();
    CLayer::BlockList& list = blocks();
    CItemBlock* hit = HitTestBlock(m_load, list, p.x, p.y);
    state.SelectedBlock = hit;
    state.RubberRect = {};
    state.GrabMode = 0;
    if ((modifiers & ModControl) && state.ResizeHandle == 0) {
        if (!hit) {
            m_host.beep();
        } else {
            CItemBlock* b = hit == state.PreviousBlock ? hit : PickItem(m_load, list, hit, p.x, p.y);
            state.SelectedBlock = b;
            const int32_t h = b->zMax - b->zMin;
            // The copy needs its full height above the block: a top at 1000 and a height of 400 do
            // not fit under a limit of 1300. Then the press ends without starting a drag.
            if (int64_t(b->zMax) + h > HeightLimitOf(m_load))
                return;
            auto copy = std::make_unique<CItemBlock>(*b);
            shiftBlock(*copy, 0, 0, h);
            state.SelectedBlock = copy.get();
            list.push_back(std::move(copy));
            state.ChangedFlag = 1;
            state.JustPlaced = 1;
        }
    } else if ((modifiers & ModShift) && RoundAxisKind(hit) < 2) {
        if (hit) {
            // The band starts 5 pixels wide, so Shift with a press and no movement stays under the
            // 6 that release tests and counts as a click.
            state.RubberRect = {p.x, p.y, p.x + 5, p.y + 5};
            state.RubberMode = 1;
        } else {
            state.RubberMode = 0;
            m_host.beep();
        }
    } else {
        state.RubberMode = 0;
        if (hit) {
            if (hit == state.PreviousBlock) {
                const int choice = m_host.tierSelection();
                // The choice counts from 0, so 1 means the top two tiers. The block is split only
                // if something remains below; choosing all its tiers moves it whole.
                if (choice >= 0 && hit->countZ - (choice + 1) > 0) {
                    splitTop(*hit, choice + 1, true);
                    m_host.fillTierCountCombo(hit);
                }
                // Taken after the split, so the template describes just the part being resized.
                // move and releaseResize measure against this unchanged copy.
                if (state.ResizeHandle != 0)
                    state.TemplateBlock = *hit;
            } else {
                state.SelectedBlock = PickItem(m_load, list, hit, p.x, p.y);
            }
            if (modifiers & ModRightButton) {
                // A block with another one on top cannot be lifted, so it is dragged without
                // GrabMode.
                if (HasBlockAbove(list, *state.SelectedBlock))
                    m_host.beep();
                else
                    state.GrabMode = 1;
            }
        } else if (!state.PreviousBlock) {
            // Reached only if nothing was selected before. A click on empty floor thus first drops
            // the selection, and the next one places an item.
            pressPlace(p);
        }
    }
    if (state.SelectedBlock)
        state.Dragging = 1;
}

// Without a drag this just notes which edge of the selection the pointer is on. During a drag the
// step since LastPoint is applied, so LastPoint must be brought up to date at the end.
void PlanEditor::move(ScreenPoint p, unsigned modifiers)
{
    if (state.IgnoreMoves)
        return;
    setPlanProjection();
    CItemBlock* sel = selected();
    if (!state.Dragging) {
        if (sel)
            state.ResizeHandle = handleAt(p);
        return;
    }
    if (state.JustPlaced)
        return;
    state.GrabMode = 0;
    if (state.RubberMode) {
        state.RubberRect.right = p.x;
        state.RubberRect.bottom = p.y;
    } else if (!sel) {
        state.Dragging = 0;
    } else if (state.ResizeHandle != 0) {
        int32_t dx = 0, dy = 0;
        convertStep(p, dx, dy);
        state.ChangedFlag = 1;
        const CItemBlock& t = state.TemplateBlock;
        // The size of one item comes from the template, because the block's own box changes while
        // its edge is dragged.
        const int32_t unitX = t.countX > 0 ? (t.xMax - t.xMin) / t.countX : 0;
        const int32_t unitY = t.countY > 0 ? (t.yMax - t.yMin) / t.countY : 0;
        DragBlockEdge(m_load, blocks(), *sel, dx, dy, state.ResizeHandle, unitX, unitY);
    } else {
        if (modifiers & ModRightButton) {
            if (HasBlockAbove(blocks(), *sel))
                m_host.beep();
            else
                state.GrabMode = 1;
        }
        int32_t dx = 0, dy = 0;
        // The step limit is meant for load units, so unconverted pixel steps skip it.
        if (convertStep(p, dx, dy)) {
            dx = ClampMoveStep(dx);
            dy = ClampMoveStep(dy);
        }
        state.ChangedFlag = 1;
        MoveBlock(m_load, blocks(), *sel, dx, dy, state.GrabMode);
        const ScreenPoint c = planToClient((sel->xMin + sel->xMax) / 2, (sel->yMin + sel->yMax) / 2, 0);
        // The pointer is put back on the block's centre, since MoveBlock may not have gone the
        // whole way. That can raise another move event at once; IgnoreMoves keeps it from shifting
        // the block again. The next step then counts from c and not from p.
        state.IgnoreMoves = 1;
        m_host.movePointer(c);
        state.IgnoreMoves = 0;
        state.LastPoint = c;
        return;
    }
    state.LastPoint = p;
}

// Places a new item on the selected block, starting at that block's top. One that is too high or
// finds no room is removed again with a message, and the old selection stays.
void PlanEditor::releasePlaceOnTop(ScreenPoint p)
{
    CItemBlock* base = state.SelectedBlock;
    if (!base)
        return;
    CItemBlock* b = makeNewItem(p, base->zMax);
    if (!b)
        return;
    if (b->zMax > HeightLimitOf(m_load)) {
        removeBlock(b);
        m_host.showRefusal(kNewItemTooHigh);
        return;
    }
    const bool shifted = shiftInside(*b);
    // If the item stayed where it was put, testing it alone against the others is enough; after a
    // shift the whole layer is tested.
    if (shifted ? AnyBlocksCollide(blocks()) : FindCollidingBlock(blocks(), *b) != nullptr) {
        removeBlock(b);
        m_host.showRefusal(kNewItemNoRoom);
        return;
    }
    state.SelectedBlock = b;
}

void PlanEditor::releaseResize(unsigned modifiers)
{
    CItemBlock* b = selected();
    if (!b) {
        state.ResizeHandle = 0;
        return;
    }
    const CItemBlock& t = state.TemplateBlock;
    // The dragged size must be noted before the box is changed below.
    const int32_t W = b->xMax - b->xMin, D = b->yMax - b->yMin;
    if (modifiers & ModControl) {
        // With Control the new size is filled with items. A template of 2 items from 0 to 800 has
        // a unit of 400; dragged to a width of 1300 it holds 3 items, 1200 wide. The lower limit
        // of 1 keeps the divisions valid and leaves at least one item.
        const int32_t ux = std::max(1, t.countX > 0 ? (t.xMax - t.xMin) / t.countX : 1);
        const int32_t uy = std::max(1, t.countY > 0 ? (t.yMax - t.yMin) / t.countY : 1);
        const int32_t nx = std::max(1, W / ux), ny = std::max(1, D / uy);
        const int32_t w = nx * ux, d = ny * uy;
        // Keeps the edge that was not dragged in place. With the right edge pulled to 1300, 0 +
        // 1200 fits and the block starts at 0. With the left edge pulled to -500, 1200 would pass
        // 800, so it starts at 800 - 1200 = -400.
        const int32_t x1 = int64_t(t.xMin) + w <= b->xMax ? t.xMin : t.xMax - w;
        const int32_t y1 = int64_t(t.yMin) + d <= b->yMax ? t.yMin : t.yMax - d;
        b->xMin = b->x = x1;
        b->xMax = x1 + w;
        b->yMin = b->y = y1;
        b->yMax = y1 + d;
        b->countX = nx;
        b->countY = ny;
    } else {
        b->x = b->xMin;
        // Without Control the number of items stays: the box returns to its old size at the new
        // corner, and SpreadBlock gets the dragged width and depth to work with.
        b->xMax = b->xMin + (t.xMax - t.xMin);
        b->y = b->yMin;
        b->yMax = b->yMin + (t.yMax - t.yMin);
        SpreadBlock(blocks(), b, W, D);
    }
    state.SelectedBlock = nullptr;
    state.ResizeHandle = 0;
}

// Finishes the drag begun by press. The views are refreshed only if something set ChangedFlag, but
// the merging and the tier list follow after each drag.
void PlanEditor::release(ScreenPoint p, unsigned modifiers)
{
    setPlanProjection();
    state.LastPoint = p;
    if (!state.Dragging)
        return;
    state.Dragging = 0;
    state.JustPlaced = 0;
    if (state.RubberMode) {
        state.SelectedBlock = GatherBand(m_load, blocks(), selected(), state.RubberRect);
        // A band less than 6 pixels wide either way is a click: a new item on top.
        if ((modifiers & ModShift) && std::abs(state.RubberRect.right - state.RubberRect.left) < 6)
            releasePlaceOnTop(p);
        state.ChangedFlag = 1;
        state.RubberMode = 0;
    } else if (state.ResizeHandle != 0) {
        releaseResize(modifiers);
    } else if (CItemBlock* b = selected()) {
        SlideOffWeakSupport(m_load, blocks(), *b);
        state.ChangedFlag = 1;
    }
    if (state.ChangedFlag) {
        state.ChangedFlag = 0;
        m_host.updateAllViews(HintAllLayersStacked);
    }
    setPlanProjection();
    // Merging waits until now because press may have split a block for the drag. selected() is
    // asked again afterwards, so a block that merging removed is not passed to the tier list.
    MergeBlocks(blocks(), selected());
    m_host.fillTierCountCombo(selected());
    state.PreviousBlock = nullptr;
}

// Finds the edge or corner under the pointer: 1 top, 2 bottom, 3 left, 4 right, then 5 and 6 for
// the upper corners and 7 and 8 for the lower ones. The pointer must be inside the block and less
// than 5 pixels from the edge; for a left edge at 100 that is 101 to 104. On a very narrow block
// left wins over right and top over bottom. It uses SelectedBlock unchecked, so move calls
// selected() first.
int PlanEditor::handleAt(ScreenPoint p) const
{
    const CItemBlock* b = state.SelectedBlock;
    if (!b)
        return 0;
    const ScreenPoint t = planToClient(b->xMin, b->yMax, b->zMin);
    const ScreenPoint bl = planToClient(b->xMin, b->yMin, b->zMin);
    const ScreenPoint r = planToClient(b->xMax, b->yMin, b->zMin);
    bool left = false, right = false, top = false, bottom = false;
    if (t.y < p.y && p.y < bl.y) {
        left = std::abs(bl.x - p.x) < 5 && p.x > bl.x;
        right = !left && std::abs(r.x - p.x) < 5 && p.x < r.x;
    }
    if (bl.x < p.x && p.x < r.x) {
        top = std::abs(t.y - p.y) < 5 && p.y > t.y;
        bottom = !top && std::abs(bl.y - p.y) < 5 && p.y < bl.y;
    }
    if (left && top)
        return 5;
    if (right && top)
        return 6;
    if (left && bottom)
        return 7;
    if (right && bottom)
        return 8;
    return left ? 3 : right ? 4 : top ? 1 : bottom ? 2 : 0;
}

// A band or a lifted block comes before a handle, so the pointer keeps its shape during the drag
// even if a handle is still noted.
EditCursor PlanEditor::cursor() const
{
    if (state.RubberMode)
        return EditCursor::Cross;
    if (state.GrabMode)
        return EditCursor::ClosedHand;
    switch (state.ResizeHandle) {
    case 1:
    case 2: return EditCursor::SizeNS;
    case 3:
    case 4: return EditCursor::SizeWE;
    case 5:
    case 8: return EditCursor::SizeNWSE;
    case 6:
    case 7: return EditCursor::SizeNESW;
    default: break;
    }
    return state.SelectedBlock ? EditCursor::OpenHand : EditCursor::Arrow;
}

// Text for the height under the pointer, with the product's name and quantity when it is over a
// block. No value means that nothing changed since the last call and the display can stay; an
// empty text means that it should be cleared.
std::optional<std::string> PlanEditor::pointInfo(ScreenPoint p)
{
    setPlanProjection();
    const CLayer& layer = *m_load.GetCurrentLayer();
    const CItemBlock* b = HitTestBlock(m_load, layer.blocks, p.x, p.y);
    // Stays -1 off the floor, which the comparison keeps apart from a real height of 0, although
    // both are printed as 0.
    int64_t h = -1;
    std::string first;
    if (b) {
        h = int64_t(layer.LayerBaseHeight) + b->zMax;
        // A plain base that is no layer of its own lifts the load by its height.
        if (m_load.vehicleType == 1 && m_load.layers[0]->blocks.empty())
            h += m_load.baseHeight;
        if (b->innerType) {
            char text[512];
            std::snprintf(text, sizeof text, "%s, %s %ld, ", b->innerType->name.c_str(),
                          PhraseText(kPhraseQuantity).c_str(), long(CountLoadItemsOfType(m_load, b->innerType)));
            first = text;
        }
    } else if (PointInFloor(m_load, p.x, p.y)) {
        h = layer.LayerBaseHeight;
    }
    if (h >= 0 && m_load.lengthScaleInt > 0)
        h /= m_load.lengthScaleInt;
    if (m_infoShown && h == m_lastHeight && b == m_lastInfoBlock)
        return std::nullopt;
    m_infoShown = true;
    m_lastHeight = h;
    m_lastInfoBlock = b;
    if (m_load.loadKind == 4 && m_load.axleCount >= 1 && first.empty())
        return std::string();
    const double v = double(std::max<int64_t>(h, 0));
    char number[64];
    // The height is in millimetres at this point: 1234 is shown as 123.4 in centimetres, and the
    // other factor gives inches.
    if (m_load.englishFlag)
        std::snprintf(number, sizeof number, "%2.2f", RoundToSixteenths(v * 0.0393701));
    else if (m_load.centimetreFlag)
        std::snprintf(number, sizeof number, "%2.1f", v * 0.1);
    else
        std::snprintf(number, sizeof number, "%5ld", long(std::max<int64_t>(h, 0)));
    std::string n = number;
    // Only the number is localised, before it is joined to the name, so a point in a product name
    // is left as it is.
    LocalizeDecimal(n);
    return first + PhraseText(kPhraseHeight) + " " + n;
}

std::vector<std::vector<ScreenPoint>> PlanEditor::feedbackLines() const
{
    if (state.RubberMode) {
        const ScreenRect& r = state.RubberRect;
        // The band may be pulled to the left or upwards, so its corners are put in order first.
        // The first point is repeated to close the line.
        const int l = std::min(r.left, r.right), rt = std::max(r.left, r.right);
        const int t = std::min(r.top, r.bottom), bt = std::max(r.top, r.bottom);
        return {{{l, t}, {rt, t}, {rt, bt}, {l, bt}, {l, t}}};
    }
    const CItemBlock* b = state.SelectedBlock;
    if (!b)
        return {};
    const ScreenPoint p1 = planToClient(b->xMin, b->yMax, b->zMax), p2 = planToClient(b->xMin, b->yMin, b->zMax);
    const ScreenPoint p3 = planToClient(b->xMax, b->yMin, b->zMax), p4 = planToClient(b->xMax, b->yMax, b->zMax);
    // Two diagonals and the closed outline of the block's top face.
    return {{p1, p3}, {p2, p4}, {p1, p2, p3, p4, p1}};
}

std::vector<ScreenPoint> PlanEditor::floorOutline() const
{
    const SpaceValues& s = m_load.space;
    const ScreenPoint a = planToClient(s.areaStartX, s.areaEndY, 0), b = planToClient(s.areaEndX, s.areaEndY, 0);
    const ScreenPoint c = planToClient(s.areaEndX, s.areaStartY, 0), d = planToClient(s.areaStartX, s.areaStartY, 0);
    return {a, b, c, d, a};
}

// Returns true when the key was used, even if it led to nothing but a beep; without a selection
// the key is left to the caller.
bool PlanEditor::keyDown(int key)
{
    setPlanProjection();
    CItemBlock* b = selected();
    if (!b)
        return false;
    CLayer& layer = *m_load.GetCurrentLayer();
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_PageUp: {
        const bool added = key == Qt::Key_PageUp ? AddStackLevels(m_load, layer, *b) > 0
                                                 : AddStackLevel(m_load, layer, *b);
        if (!added) {
            m_host.beep();
            if (key == Qt::Key_PageUp)
                return true;
        }
        // If the block was broken up, b may no longer exist, so the selection is given up and the
        // tier list gets null.
        if (ExplodeRoundBlock(layer, b))
            state.SelectedBlock = nullptr;
        m_host.updateAllViews(HintAllLayersStacked);
        m_host.fillTierCountCombo(state.SelectedBlock);
        return true;
    }
    case Qt::Key_Down:
    case Qt::Key_PageDown: {
        if (b->countZ <= 1) {
            m_host.beep();
            return true;
        }
        // The tier height must be worked out before countZ changes. Of 4 tiers from 0 to 1200,
        // Down leaves 3 with the top at 900, and PageDown leaves 1 with the top at 300.
        const int32_t tier = tierOf(*b);
        b->countZ = key == Qt::Key_Down ? b->countZ - 1 : 1;
        b->zMax = b->zMin + b->countZ * tier;
        m_host.updateAllViews(HintAllLayersStacked);
        m_host.fillTierCountCombo(b);
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (TurnSelectedBlock(m_load, layer, *b, key == Qt::Key_Right ? 1 : 0))
            m_host.updateAllViews(HintAllLayersStacked);
        else
            m_host.beep();
        return true;
    }
    case Qt::Key_Delete: {
        const int choice = m_host.tierSelection();
        // The chosen number of tiers is removed. With no choice nothing is deleted, but the
        // selection is still dropped.
        if (choice >= 0)
            DeleteLevels(layer, *b, choice + 1);
        state.SelectedBlock = nullptr;
        m_host.updateAllViews(HintAllLayersStacked);
        m_host.fillTierCountCombo(nullptr);
        return true;
    }
    default: return false;
    }
}

// The least distance to an edge ahead in the key's direction (kNoJump when
// none): the near edges of the blocks ahead, the far edges of those beside,
// the floor's and the base's edge with its overhang. A distance of 0 is no jump.
int32_t PlanEditor::jumpDistance(int key, const CItemBlock& s) const
{
    const CLayer& layer = *m_load.GetCurrentLayer();
    const SpaceValues& sp = m_load.space;
    const bool alongY = key == Qt::Key_Up || key == Qt::Key_Down;
    const bool forward = key == Qt::Key_Up || key == Qt::Key_Right;
    int64_t best = kNoJump;
    auto offer = [&best](int64_t d) {
        // An edge already reached gives 0 and one behind gives a negative value; both are passed
        // over, so the next press goes on to the following edge.
        if (d > 0 && d < best)
            best = d;
    };
    // Across: the other axis. "Ahead" side blocks are checked for a free line.
    const int32_t e = alongY ? (forward ? s.yMax : s.yMin) : (forward ? s.xMax : s.xMin);
    const int32_t sLo = alongY ? s.xMin : s.yMin, sHi = alongY ? s.xMax : s.yMax;
    auto freeBetween = [&](int32_t oLo, int32_t oHi, int32_t at) {
        // The line runs through the gap between the two blocks at the height of the edge: for a
        // block from 0 to 400 and another from 700 to 900 it spans 400 to 700.
        const int32_t from = oLo >= sHi ? sHi : oHi, to = oLo >= sHi ? oLo : sLo;
        return alongY ? layer.LineFreeAlongX(s.zMin, from, to, at) : layer.LineFreeAlongY(s.zMin, from, to, at);
    };
    for (const auto& ob : layer.blocks) {
        const CItemBlock& o = *ob;
        // Only blocks standing at the same height count as neighbours.
        if (&o == &s || o.zMin != s.zMin)
            continue;
        const int32_t oLo = alongY ? o.xMin : o.yMin, oHi = alongY ? o.xMax : o.yMax;
        const int32_t near = alongY ? (forward ? o.yMin : o.yMax) : (forward ? o.xMin : o.xMax);
        const int32_t far = alongY ? (forward ? o.yMax : o.yMin) : (forward ? o.xMax : o.xMin);
        const bool beyond = oLo >= sHi; // wholly right of (or above) the block
        const bool before = oHi <= sLo; // wholly left of (or below) it
        if (forward ? near >= e : near <= e) {
            if (!beyond || freeBetween(oLo, oHi, near))
                offer(forward ? int64_t(near) - e : int64_t(e) - near);
        }
        const bool beside = forward ? (before || beyond) : before;
        if (beside && (forward ? far >= e : far <= e) && freeBetween(oLo, oHi, far))
            offer(forward ? int64_t(far) - e : int64_t(e) - far);
    }
    const int64_t over = alongY ? sp.overhangWidth : sp.overhangLength;
    const int64_t floorSize = alongY ? m_load.Wv : m_load.Lv;
    const int64_t base = alongY ? sp.baseWidth : sp.baseLength;
    if (forward) {
        // With a leading edge at 1000, a floor and base of 1200 and an overhang of 50, the offers
        // are 200 and 250, so the floor's edge comes first. With an overhang of -50 only 1200 - 50
        // - 1000 = 150 is offered, short of the floor's edge.
        if (over >= 0)
            offer(floorSize - e);
        if (over != 0)
            offer(base + over - e);
    } else {
        if (over >= 0)
            offer(e);
        if (over > 0)
            offer(e - over);
        if (over < 0)
            offer(e + over);
    }
    return int32_t(best);
}

// Moves the selection in one jump to the next edge. If only some tiers are chosen, the lower ones
// are split off first and stay behind.
bool PlanEditor::sysKeyDown(int key)
{
    setPlanProjection();
    CItemBlock* b = selected();
    if (!b || (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right))
        return false;
    const int choice = m_host.tierSelection();
    if (choice >= 0 && choice + 1 < b->countZ)
        splitTop(*b, choice + 1, false);
    const int32_t d = jumpDistance(key, *b);
    if (d == kNoJump) {
        m_host.beep();
        // The split may already have changed the layer, so the views are refreshed even though
        // nothing moved.
        m_host.updateAllViews(HintAllLayersStacked);
        return true;
    }
    const int32_t dx = key == Qt::Key_Right ? d : key == Qt::Key_Left ? -d : 0;
    const int32_t dy = key == Qt::Key_Up ? d : key == Qt::Key_Down ? -d : 0;
    shiftBlock(*b, dx, dy, 0);
    // The jump is made first and then tested; on a collision the opposite shift restores the exact
    // old position.
    if (AnyBlocksCollide(blocks())) {
        shiftBlock(*b, -dx, -dy, 0);
        m_host.beep();
        return true;
    }
    m_host.updateAllViews(HintAllLayersStacked);
    m_host.fillTierCountCombo(b);
    return true;
}

} // namespace loadedit
