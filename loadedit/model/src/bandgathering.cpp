/*
 * Turns the items under a band in the editing view into one block around the item at the band's
 * first corner. Blocks like the seed are broken up where the band meets them, and the single hit
 * by that corner becomes the anchor. The anchor takes its counts from its neighbours, which are
 * cut until nothing collides and then to the cells the singles cover. Singles are used up to pay
 * for the block's cells, level by level downwards, and leftovers return to the list. While
 * gathered they are held outside the list, so the collision tests do not see them.
 */
#include "loadedit/bandgathering.h"

#include "loadedit/blocklists.h"
#include "loadedit/blockqueries.h"
#include "loadedit/collision.h"
#include "loadedit/projection.h"
#include "loadedit/saturate.h"

#include <algorithm>
#include <array>

namespace loadedit {
namespace {

using BlockList = CLayer::BlockList;
constexpr int32_t kGridCells = 32;

// Relative to the editing view's rectangle, with left <= right and top <= bottom; 64 bits, so
// taking off the origin cannot overflow.
struct Band {
    int64_t left, top, right, bottom;
};

bool faceMeetsBand(const CLoadModel& load, const CItemBlock& b, const Band& band)
{
    const ScreenPoint upperLeft = ProjectToScreen(load, b.xMin, b.yMax, b.zMax);
    const ScreenPoint lowerRight = ProjectToScreen(load, b.xMax, b.yMin, b.zMax);
    // Touching edges count as meeting, so a band without width or height still meets the face it
    // lies on.
    return lowerRight.x >= band.left && lowerRight.y >= band.top && upperLeft.x <= band.right &&
           upperLeft.y <= band.bottom;
}

struct Units {
    int64_t x, y, z;
};

Units unitsOf(const CItemBlock& b)
{
    // Counts below 1 divide as 1. The division truncates: 1000 over 3 items gives 333, so pieces
    // laid at that pitch end at 999.
    return {(int64_t(b.xMax) - b.xMin) / std::max(1, b.countX), (int64_t(b.yMax) - b.yMin) / std::max(1, b.countY),
            (int64_t(b.zMax) - b.zMin) / std::max(1, b.countZ)};
}

std::unique_ptr<CItemBlock> piece(const CItemBlock& b, int64_t x, int64_t y, int64_t z, const Units& u,
                                  int32_t levels)
{
    // The copy carries over the other fields of b; levels 1 makes a single, b's own countZ a whole
    // column.
    auto p = std::make_unique<CItemBlock>(b);
    p->countX = p->countY = 1;
    p->countZ = levels;
    p->x = p->xMin = Saturate(x);
    p->y = p->yMin = Saturate(y);
    p->z = p->zMin = Saturate(z);
    p->xMax = Saturate(x + u.x);
    p->yMax = Saturate(y + u.y);
    p->zMax = Saturate(z + u.z * levels);
    return p;
}

void moveAll(BlockList& from, BlockList& to)
{
    for (std::unique_ptr<CItemBlock>& b : from)
        to.push_back(std::move(b));
    from.clear();
}

// Step 2: the like blocks the band meets give their columns under the band as
// singles; their other columns stay in the list.
BlockList gather(const CLoadModel& load, BlockList& blocks, const CItemBlock& seed, const Band& band)
{
    BlockList gathered, kept, columns;
    // Blocks that are split stay owned by the old list until it is replaced after the loop, so a
    // seed among them can be read here to the end. After that its pointer is dead.
    for (std::unique_ptr<CItemBlock>& b : blocks) {
        if (b->innerType != seed.innerType || b->orientation != seed.orientation || !faceMeetsBand(load, *b, band)) {
            kept.push_back(std::move(b));
            continue;
        }
        const Units u = unitsOf(*b);
        for (int32_t i = 0; i < b->countX; ++i)
            for (int32_t j = 0; j < b->countY; ++j) {
                auto column = piece(*b, b->x + i * u.x, b->y + j * u.y, b->z, u, b->countZ);
                if (!faceMeetsBand(load, *column, band)) {
                    columns.push_back(std::move(column));
                    continue;
                }
                // A 4 x 3 x 2 block with 2 columns under the band gives 4 singles here and 10
                // columns of 2 above.
                for (int32_t k = 0; k < b->countZ; ++k)
                    gathered.push_back(piece(*b, column->x, column->y, b->z + k * u.z, u, 1));
            }
    }
    // Columns left whole go to the tail, after the blocks the band did not meet.
    moveAll(columns, kept);
    blocks = std::move(kept);
    return gathered;
}

std::unique_ptr<CItemBlock> takeOut(BlockList& list, const CItemBlock* b)
{
    // The block must be in the list, as the search result is used unchecked. Only its owner
    // changes, so pointers to it stay good.
    auto at = std::find_if(list.begin(), list.end(), [b](const std::unique_ptr<CItemBlock>& p) { return p.get() == b; });
    std::unique_ptr<CItemBlock> taken = std::move(*at);
    list.erase(at);
    return taken;
}

struct Counts {
    int32_t nx = 0, ny = 0;
    bool keepXMin = true, keepYMin = true;
};

// Step 6: the anchor's row and column at its level.
Counts countRowAndColumn(const BlockList& g, const CItemBlock& anchor)
{
    const Units u = unitsOf(anchor);
    // A neighbour belongs to the row or column when it spans the anchor's centre, so small offsets
    // do no harm. With the anchor at x 600 and singles at 0, 600 and 1200 in its row, nx is 3 and
    // keepXMin false, because one starts before the anchor.
    const int64_t cx = anchor.xMin + u.x / 2, cy = anchor.yMin + u.y / 2;
    Counts c;
    for (const std::unique_ptr<CItemBlock>& s : g) {
        if (s->zMin != anchor.zMin)
            continue;
        if (s->xMin <= cx && cx <= s->xMax) {
            ++c.ny;
            c.keepYMin = c.keepYMin && s->yMin >= anchor.yMin;
        }
        if (s->yMin <= cy && cy <= s->yMax) {
            ++c.nx;
            c.keepXMin = c.keepXMin && s->xMin >= anchor.xMin;
        }
    }
    // The cover test keeps one 32-bit word per row and 32 rows, so larger counts would run past
    // it.
    c.nx = std::clamp(c.nx, 1, kGridCells);
    c.ny = std::clamp(c.ny, 1, kGridCells);
    return c;
}

void applyCounts(CItemBlock& anchor, const Counts& c)
{
    anchor.SetBlockCounts(c.nx, c.ny, c.keepXMin, c.keepYMin);
}

// Step 8: one count less at a time, the row count first, until nothing collides.
void shrinkUntilFree(const BlockList& blocks, CItemBlock& anchor, Counts& c)
{
    // From 3 x 2 the steps are 2 x 2, 2 x 1, 1 x 1. When the first count is already 1 the loop
    // condition guarantees that the second is above 1, so neither drops to 0. A 1 x 1 anchor ends
    // the loop even if something still collides.
    for (int round = 1; AnyBlocksCollide(blocks) && (c.nx > 1 || c.ny > 1); ++round) {
        int32_t& first = round % 2 == 1 ? c.nx : c.ny;
        int32_t& second = round % 2 == 1 ? c.ny : c.nx;
        if (first > 1)
            --first;
        else
            --second;
        applyCounts(anchor, c);
    }
}

// Steps 9 and 10: the counts cut to the cells the gathered singles cover from the
// first; an axis fitted to 0 keeps its count.
void fitToCoveredCells(const BlockList& g, CItemBlock& anchor, Counts& c)
{
    const Units u = unitsOf(anchor);
    std::array<uint32_t, kGridCells> rows{};
    // The anchor has left the gathered list, so no single covers its own cell and it is marked
    // here: at the first index when the min side is kept, else at the last.
    rows[std::size_t(c.keepYMin ? 0 : c.ny - 1)] |= 1u << (c.keepXMin ? 0 : c.nx - 1);
    for (int32_t j = 0; j < c.ny; ++j)
        for (int32_t i = 0; i < c.nx; ++i) {
            CItemBlock cell;
            cell.xMin = Saturate(anchor.xMin + i * u.x), cell.xMax = Saturate(cell.xMin + u.x);
            cell.yMin = Saturate(anchor.yMin + j * u.y), cell.yMax = Saturate(cell.yMin + u.y);
            const bool covered = std::any_of(g.begin(), g.end(), [&](const std::unique_ptr<CItemBlock>& s) {
                return FootprintsOverlap(*s, cell);
            });
            if (covered)
                rows[std::size_t(j)] |= 1u << i;
        }
    const Counts before = c;
    // The first empty row ends ny, and the first gap in a row before it limits nx. Of 3 x 2 cells
    // with the last one of the second row uncovered, 2 x 2 remain.
    for (int32_t j = 0; j < before.ny; ++j) {
        if (rows[std::size_t(j)] == 0) {
            c.ny = j;
            break;
        }
        for (int32_t i = 0; i < before.nx; ++i)
            if (!(rows[std::size_t(j)] >> i & 1u)) {
                c.nx = std::min(c.nx, i);
                break;
            }
    }
    if (c.nx == 0)
        c.nx = before.nx;
    if (c.ny == 0)
        c.ny = before.ny;
    applyCounts(anchor, c);
}

// Steps 11 and 13: the singles over the block's floor pay for its cells; false
// (the singles back in the list) when more of them lie there than the level needs.
bool payForLevel(BlockList& g, BlockList& blocks, const CItemBlock& anchor, int64_t need)
{
    BlockList absorbed;
    for (auto it = g.begin(); it != g.end();) {
        if (!FootprintsOverlap(**it, anchor)) {
            ++it;
            continue;
        }
        absorbed.push_back(std::move(*it));
        it = g.erase(it);
        if (--need < 0) {
            moveAll(absorbed, blocks);
            return false;
        }
    }
    // Cells with no single above them are paid from the front of the remaining singles, so items
    // lying elsewhere in the band move into the block. With 3 needed and 2 overlapping, 1 more is
    // taken. The minimum keeps the erase inside the list.
    const auto paid = std::min<int64_t>(need, int64_t(g.size()));
    g.erase(g.begin(), g.begin() + paid);
    return true;
}

// Step 12: what is left at the level goes back; the level below comes up.
void nextLevelDown(BlockList& g, BlockList& under, BlockList& blocks, const CItemBlock& anchor)
{
    moveAll(g, blocks);
    for (auto it = under.begin(); it != under.end();) {
        // Only an exact touch counts as the level below; singles at other heights wait in under.
        if ((*it)->zMax == anchor.zMin) {
            g.push_back(std::move(*it));
            it = under.erase(it);
        } else {
            ++it;
        }
    }
}

void growDown(BlockList& g, BlockList& under, BlockList& blocks, CItemBlock& anchor, int64_t cells)
{
    const int32_t uz = Saturate(unitsOf(anchor).z);
    auto takeBack = [&] {
        anchor.zMin = anchor.z = Saturate(int64_t(anchor.zMin) + uz);
        --anchor.countZ;
    };
    nextLevelDown(g, under, blocks, anchor);
    // A level is added only if enough singles lie there to fill it. The block is enlarged first
    // because both tests need its new extent; if either fails, the level is taken back and growth
    // stops. With 4 cells and 5 singles, 4 are used and 1 goes back to the list.
    while (int64_t(g.size()) >= cells) {
        anchor.zMin = anchor.z = Saturate(int64_t(anchor.zMin) - uz);
        ++anchor.countZ;
        if (AnyBlocksCollide(blocks) || !payForLevel(g, blocks, anchor, cells)) {
            takeBack();
            return;
        }
        nextLevelDown(g, under, blocks, anchor);
    }
}

} // namespace

CItemBlock* GatherBand(const CLoadModel& load, BlockList& blocks, CItemBlock* seed, const ScreenRect& band)
{
    if (load.viewMode == 0 || !seed)
        return seed;
    const int64_t ox = load.rectMode1.left, oy = load.rectMode1.top;
    const Band relative{std::min(band.left, band.right) - ox, std::min(band.top, band.bottom) - oy,
                        std::max(band.left, band.right) - ox, std::max(band.top, band.bottom) - oy};
    BlockList g = gather(load, blocks, *seed, relative);
    // Uses the band's corner as given, not the ordered one, so a band running from right to left
    // anchors at its right end.
    CItemBlock* anchor = HitTestBlock(load, g, band.left, band.top);
    if (!anchor) {
        moveAll(g, blocks);
        MergeBlocks(blocks);
        return nullptr;
    }
    BlockList under;
    for (auto it = g.begin(); it != g.end();) {
        // Singles above the anchor go straight back, those below wait for growDown, and its own
        // level stays in g. Moving the owners leaves the anchor pointer valid.
        if ((*it)->zMin >= anchor->zMax) {
            blocks.push_back(std::move(*it));
            it = g.erase(it);
        } else if ((*it)->zMax <= anchor->zMin) {
            under.push_back(std::move(*it));
            it = g.erase(it);
        } else {
            ++it;
        }
    }
    MergeBlocks(blocks, anchor);
    Counts counts = countRowAndColumn(g, *anchor);
    blocks.push_back(takeOut(g, anchor));
    applyCounts(*anchor, counts);
    shrinkUntilFree(blocks, *anchor, counts);
    fitToCoveredCells(g, *anchor, counts);
    const int64_t cells = int64_t(counts.nx) * counts.ny;
    // The anchor is itself one of the cells, so its level needs one single fewer.
    payForLevel(g, blocks, *anchor, cells - 1);
    growDown(g, under, blocks, *anchor, cells);
    moveAll(g, blocks);
    moveAll(under, blocks);
    MergeBlocks(blocks, anchor);
    // Callers must go on with this pointer, as the seed may have been split and destroyed.
    return anchor;
}

} // namespace loadedit
