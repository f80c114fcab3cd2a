/*
 * Places, sizes and draws the packaging around a load: corner posts, a top cap and layer pads.
 * LocateCornerPosts has to run before SizeTopCap and the drawing of posts, because the cap starts
 * from the rectangle the posts span. Results are kept in the load model, where the drawing
 * functions read them. Back and front faces are separate calls, so that a caller can draw the
 * blocks between them.
 */
#include "loadedit/cornerposts.h"

#include "loadedit/drawcontext.h"
#include "loadedit/loadmodel.h"
#include "loadedit/primitives.h"
#include "loadedit/projection.h"
#include "loadedit/saturate.h"

#include <algorithm>
#include <cstdlib>

namespace loadedit {
namespace {

constexpr Colour kYellow = Rgb(255, 255, 0);

// Cap and posts share these conditions and differ only in their own setting, so the two can be
// shown independently.
bool packagingShown(const CLoadModel& load, int32_t setting)
{
    return load.viewMode == 0 && load.loadKind != 4 && load.chosenProjection != 3 &&
           load.vehicle.single(131) != 0 && setting != 0;
}

int64_t squared(int64_t v)
{
    return v * v;
}

struct Rect {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Relies on the post order set by LocateCornerPosts: 0 and 1 are at low x, 2 and 3 at high x; 0
// and 2 are at low y, 1 and 3 at high y.
Rect postsRectangle(const CLoadModel& load)
{
    const auto& p = load.cornerPosts;
    return {std::min(p[0].x, p[1].x), std::min(p[0].y, p[2].y), std::max(p[2].x, p[3].x), std::max(p[1].y, p[3].y)};
}

} // namespace

bool HasTopCap(const CLoadModel& load)
{
    return packagingShown(load, load.topCapShown);
}

bool HasCornerPosts(const CLoadModel& load)
{
    return packagingShown(load, load.cornerPostsShown);
}

// For each corner of the load's extent, finds the matching block corner nearest to it in plan and
// puts the post there. Without blocks the posts stay at zero.
void LocateCornerPosts(CLoadModel& load)
{
    if (!HasTopCap(load) && !HasCornerPosts(load))
        return;
    const LoadTotals& t = load.totals;
    const int32_t targetX[4] = {t.minX, t.minX, t.maxX, t.maxX};
    const int32_t targetY[4] = {t.minY, t.maxY, t.minY, t.maxY};
    const int64_t tolerance = load.cornerPostTolerance;
    int32_t highest = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        Point3D& post = load.cornerPosts[k];
        post = {};
        bool first = true;
        int64_t best = 0;
        // Layers are counted from 1; entry 0 is skipped here and in DrawLayerPad.
        for (std::size_t l = 1; l < load.layers.size(); ++l) {
            const CLayer& layer = *load.layers[l];
            for (const std::unique_ptr<CItemBlock>& b : layer.blocks) {
                const int32_t bx = k < 2 ? b->xMin : b->xMax;
                const int32_t by = k % 2 == 0 ? b->yMin : b->yMax;
                // Block heights are relative to their layer, so the layer's base is added to
                // compare tops across layers.
                const int32_t top = Saturate(int64_t(layer.LayerBaseHeight) + b->zMax);
                const int64_t d2 = squared(int64_t(bx) - targetX[k]) + squared(int64_t(by) - targetY[k]);
                // A nearer corner replaces the post along with its height, while an equally near
                // one leaves the position alone.
                if (first || d2 < best) {
                    best = d2;
                    post = {bx, by, top};
                    // Corners stacked at nearly the same place only raise the post. The limit is
                    // strict: with a tolerance of 10, a corner 9 away counts and one 10 away does
                    // not.
                    first = false;
                } else if (std::llabs(int64_t(post.x) - bx) < tolerance &&
                           std::llabs(int64_t(post.y) - by) < tolerance) {
                    post.z = std::max(post.z, top);
                }
            }
        }
        highest = k == 0 ? post.z : std::max(highest, post.z);
    }
    // All four posts end at the same height, that of the tallest.
    for (Point3D& post : load.cornerPosts)
        post.z = highest;
}

void SizeTopCap(CLoadModel& load)
{
    if (!HasTopCap(load))
        return;
    const Rect r = postsRectangle(load);
    TopCapBox& cap = load.topCap;
    cap.x1 = r.x1, cap.y1 = r.y1, cap.x2 = r.x2, cap.y2 = r.y2;
    const CLayer& top = *load.GetLastLayer();
    const int64_t base = top.LayerBaseHeight;
    const int64_t thickness = SaturateTruncated(load.padThickness * load.lengthScale);
    // The cap lies on the top layer plus the pad and reaches down over its sides. With base 100,
    // layer height 50, thickness 2 and dimension 10 it runs from 140 to 152.
    int64_t capTop = base + top.LayerHeight + thickness;
    int64_t capBottom = capTop - load.topCapDimension - thickness;
    // A cap deeper than the top layer would reach into the layer below, so it is stood on the
    // layer's base instead: in the example above, dimension 80 gives 100 to 180.
    if (capBottom < base) {
        capBottom = base;
        capTop = base + load.topCapDimension;
    }
    cap.top = Saturate(capTop);
    cap.bottom = Saturate(capBottom);
    for (const std::unique_ptr<CItemBlock>& b : top.blocks) {
        // Blocks that end at or below the cap's lower edge are not enclosed by it and must not
        // widen it.
        if (b->zMax <= capBottom - base)
            continue;
        cap.x1 = std::min(cap.x1, b->xMin), cap.x2 = std::max(cap.x2, b->xMax);
        cap.y1 = std::min(cap.y1, b->yMin), cap.y2 = std::max(cap.y2, b->yMax);
    }
}

// Draws an upright face running along x at ya when xa and xb differ, otherwise along y at xa. The
// points go round the outline; another order would cross its edges.
void DrawPostFace(const CLoadModel& load, DrawContext& dc, int xa, int xb, int ya, int yb, int zb, int zt)
{
    if (zt < zb)
        return;
    std::array<ScreenPoint, 4> p;
    if (xa != xb)
        p = {ProjectToScreen(load, xa, ya, zb), ProjectToScreen(load, xb, ya, zb), ProjectToScreen(load, xb, ya, zt),
             ProjectToScreen(load, xa, ya, zt)};
    else
        p = {ProjectToScreen(load, xa, ya, zb), ProjectToScreen(load, xa, yb, zb), ProjectToScreen(load, xa, yb, zt),
             ProjectToScreen(load, xa, ya, zt)};
    // Seen edge-on, the face has no width on screen. This also drops flanges of thickness 0.
    if (p[0].x == p[1].x)
        return;
    dc.polygon(p, FillRule::Alternate);
}

namespace {

struct Flange {
    std::size_t post;
    bool alongX;
    int sign; // the flange runs from the corner + sign x T to the corner
};

void drawFlanges(const CLoadModel& load, DrawContext& dc, std::initializer_list<Flange> flanges)
{
    dc.save();
    dc.setBrush(Brush::solid(kYellow));
    const int32_t T = load.cornerPostThickness;
    const int32_t zb = load.layers.size() > 1 ? load.layers[1]->LayerBaseHeight : 0;
    for (const Flange& f : flanges) {
        const Point3D& p = load.cornerPosts[f.post];
        // The sign leads from the corner towards the load: a post at x 100 with sign -1 and
        // thickness 5 covers 95 to 100.
        if (f.alongX)
            DrawPostFace(load, dc, Saturate(p.x + int64_t(f.sign) * T), p.x, p.y, p.y, zb, p.z);
        else
            DrawPostFace(load, dc, p.x, p.x, Saturate(p.y + int64_t(f.sign) * T), p.y, zb, p.z);
    }
    dc.restore();
}

} // namespace

// These flanges lie on the high x and high y sides, the front ones on the low sides; the two lists
// together hold both flanges of each post once.
void DrawCornerPostsBack(const CLoadModel& load, DrawContext& dc)
{
    drawFlanges(load, dc, {{3, true, -1}, {3, false, -1}, {2, false, 1}, {1, true, 1}});
}

void DrawCornerPostsFront(const CLoadModel& load, DrawContext& dc)
{
    drawFlanges(load, dc, {{0, true, 1}, {0, false, 1}, {1, false, -1}, {2, true, -1}});
}

namespace {

// Cap and pad faces: yellow, projected absolute (the origin, the space's bounds,
// then plays no part).
template <class Draw>
void drawPackaging(CLoadModel& load, DrawContext& dc, Draw draw)
{
    // Must stay alive until draw returns, since the faces are projected while it is in scope; the
    // origin is computed under it as well.
    AbsoluteProjection absolute(load);
    const ScreenRect origin = ProjectBoxBounds(load, 0, load.space.length, 0, load.space.width, 0, load.space.height);
    dc.save();
    dc.setBrush(Brush::solid(kYellow));
    draw(origin);
    dc.restore();
}

} // namespace

void DrawTopCapBack(CLoadModel& load, DrawContext& dc)
{
    const TopCapBox& c = load.topCap;
    drawPackaging(load, dc, [&](const ScreenRect& origin) {
        DrawFaceAtY(load, dc, origin, c.y2, c.x1, c.x2, c.bottom, c.top);
        DrawFaceAtX(load, dc, origin, c.x2, c.y1, c.y2, c.bottom, c.top);
    });
}

void DrawTopCapFront(CLoadModel& load, DrawContext& dc)
{
    const TopCapBox& c = load.topCap;
    drawPackaging(load, dc, [&](const ScreenRect& origin) {
        DrawFaceAtY(load, dc, origin, c.y1, c.x1, c.x2, c.bottom, c.top);
        DrawFaceAtX(load, dc, origin, c.x1, c.y1, c.y2, c.bottom, c.top);
        DrawFaceAtZ(load, dc, origin, c.top, c.x1, c.x2, c.y1, c.y2);
    });
}

void DrawLayerPad(CLoadModel& load, const CLayer& layer, DrawContext& dc)
{
    Rect r;
    if (HasCornerPosts(load)) {
        r = postsRectangle(load);
    } else {
        // The first block seeds the rectangle, so that its initial zeros do not enter the minimum
        // and maximum. Blocks of all layers from 1 on count, not just those of the given layer.
        bool any = false;
        for (std::size_t l = 1; l < load.layers.size(); ++l)
            for (const std::unique_ptr<CItemBlock>& b : load.layers[l]->blocks) {
                r = any ? Rect{std::min(r.x1, b->xMin), std::min(r.y1, b->yMin), std::max(r.x2, b->xMax),
                               std::max(r.y2, b->yMax)}
                        : Rect{b->xMin, b->yMin, b->xMax, b->yMax};
                any = true;
            }
        if (!any)
            return;
    }
    // A pad without thickness is widened by 10 on each side.
    if (load.padThickness == 0) {
        r = {Saturate(int64_t(r.x1) - 10), Saturate(int64_t(r.y1) - 10), Saturate(int64_t(r.x2) + 10),
             Saturate(int64_t(r.y2) + 10)};
    }
    drawPackaging(load, dc, [&](const ScreenRect& origin) {
        DrawFaceAtZ(load, dc, origin, layer.LayerBaseHeight, r.x1, r.x2, r.y1, r.y2);
    });
}

} // namespace loadedit
