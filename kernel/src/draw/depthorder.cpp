/*
 * Orders boxes so that painting them one after another lets nearer ones cover farther ones.
 * farToNear takes each box's flat rectangle and centre depth, behindGraph uses a grid to find the
 * pairs that may overlap and asks sightOrder which is in front, and paintingOrder sorts the
 * resulting graph. keptFarToNear wraps this with a small store per thread, so it needs no lock,
 * but its result is a reference that a later call on the thread may overwrite or move.
 */
#include "draw/depthorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <queue>
#include <type_traits>

namespace gk::draw {
namespace {

constexpr double kEps = 1e-6;

struct Grid {
    double x0, y0, cell;
    int columns, rows;
    std::vector<std::vector<uint32_t>> cells;

    // The clamp keeps a coordinate on the far border inside the last column even if rounding
    // carries it past.
    int column(double x) const { return std::clamp(int((x - x0) / cell), 0, columns - 1); }
    int row(double y) const { return std::clamp(int((y - y0) / cell), 0, rows - 1); }
};

// A cell about the size of a typical picture of a box, so that most boxes
// fall into a few cells and most pairs in a cell really overlap.
Grid makeGrid(const std::vector<RectF>& rects)
{
    // Reads the first rectangle unchecked, so the list must not be empty; farToNear returns early
    // for fewer than two boxes.
    double x0 = rects[0].x, y0 = rects[0].y, x1 = x0, y1 = y0;
    std::vector<double> sizes;
    sizes.reserve(rects.size());
    for (const RectF& r : rects) {
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width);
        y1 = std::max(y1, r.y + r.height);
        sizes.push_back(std::max(r.width, r.height));
    }
    // The median of the larger sides sets the cell, so a few huge boxes do not coarsen the grid
    // for the rest.
    auto mid = sizes.begin() + std::ptrdiff_t(sizes.size() / 2);
    std::nth_element(sizes.begin(), mid, sizes.end());
    double cell = std::max(*mid, 1e-9);
    // Never more cells than four per box.
    double area = std::max(x1 - x0, 1e-9) * std::max(y1 - y0, 1e-9);
    cell = std::max(cell, std::sqrt(area / (4.0 * double(rects.size()))));
    Grid g{x0, y0, cell, int((x1 - x0) / cell) + 1, int((y1 - y0) / cell) + 1, {}};
    g.cells.resize(std::size_t(g.columns) * std::size_t(g.rows));
    for (uint32_t i = 0; i < rects.size(); ++i) {
        const RectF& r = rects[i];
        for (int cy = g.row(r.y); cy <= g.row(r.y + r.height); ++cy)
            for (int cx = g.column(r.x); cx <= g.column(r.x + r.width); ++cx)
                g.cells[std::size_t(cy) * std::size_t(g.columns) + std::size_t(cx)].push_back(i);
    }
    return g;
}

bool rectsOverlap(const RectF& a, const RectF& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Edges from the box behind to the box in front, each pair settled once: in
// the cell that holds the corner where their rectangles begin to overlap.
std::vector<std::vector<uint32_t>> behindGraph(const std::vector<Box3>& boxes, const std::vector<RectF>& rects,
                                               const Camera& camera, std::size_t& overlaps)
{
    std::vector<std::vector<uint32_t>> inFront(boxes.size());
    Grid g = makeGrid(rects);
    overlaps = 0;
    for (int cy = 0; cy < g.rows; ++cy) {
        for (int cx = 0; cx < g.columns; ++cx) {
            const auto& here = g.cells[std::size_t(cy) * std::size_t(g.columns) + std::size_t(cx)];
            for (std::size_t m = 0; m < here.size(); ++m) {
                for (std::size_t n = m + 1; n < here.size(); ++n) {
                    uint32_t i = here[m], j = here[n];
                    const RectF &a = rects[i], &b = rects[j];
                    // Two rectangles can share several cells, but the corner made of their larger
                    // x and larger y lies in just one. With cells of 10 from 0, spans 0 to 30 and
                    // 10 to 40 share columns 1, 2 and 3, and only column 1 settles the pair.
                    // Without this test edges and the overlap count would be doubled.
                    if (g.column(std::max(a.x, b.x)) != cx || g.row(std::max(a.y, b.y)) != cy)
                        continue;
                    if (!rectsOverlap(a, b))
                        continue;
                    int order = sightOrder(boxes[i], boxes[j], camera.toViewer);
                    if (order == 0)
                        continue;
                    ++overlaps;
                    if (order > 0)
                        inFront[j].push_back(i);
                    else
                        inFront[i].push_back(j);
                }
            }
        }
    }
    return inFront;
}

} // namespace

// Looks for the shifts t along c that carry a point of b onto a point of a. Each axis limits t to
// an interval, and the pictures overlap when the common interval is longer than kEps; its middle
// tells the side. Looking straight down with a at z 10 to 20 over b at z 0 to 10, t runs from 0 to
// 20, the sum is positive and a is in front.
int sightOrder(const Box3& a, const Box3& b, const Vec3& c)
{
    double t0 = -std::numeric_limits<double>::infinity(), t1 = std::numeric_limits<double>::infinity();
    for (int k = 0; k < 3; ++k) {
        double lo = a.lo[k] - b.hi[k], hi = a.hi[k] - b.lo[k];
        // Moving along the sight line does not change this axis, so the boxes must already overlap
        // on it; touching faces give 0.
        if (std::abs(c[k]) < 1e-12) {
            if (!(lo < -kEps && hi > kEps))
                return 0;
            continue;
        }
        double p = lo / c[k], q = hi / c[k];
        if (p > q)
            std::swap(p, q);
        t0 = std::max(t0, p);
        t1 = std::min(t1, q);
    }
    if (!(t1 - t0 > kEps))
        return 0;
    // Still infinite only if no axis set a limit, that is, for a view vector of practically zero
    // length.
    if (std::isinf(t0) || std::isinf(t1))
        return 0;
    return t0 + t1 > 0 ? 1 : -1;
}

namespace {

// Kahn's sort over the behind graph: among the boxes nothing is waiting for,
// the farthest centre goes first; on a cycle the farthest box left goes anyway.
std::vector<uint32_t> paintingOrder(const std::vector<std::vector<uint32_t>>& inFront, const std::vector<double>& depth)
{
    const std::size_t n = inFront.size();
    // For each box, how many boxes behind it are still unpainted; it becomes free at 0.
    std::vector<uint32_t> pending(n, 0);
    for (const auto& fronts : inFront)
        for (uint32_t j : fronts)
            ++pending[j];
    // Ties by index keep the order stable.
    auto farther = [&](uint32_t a, uint32_t b) { return depth[a] != depth[b] ? depth[a] > depth[b] : a > b; };
    // The queue's top is the element its comparison ranks last, so farther brings up the smallest
    // depth and, on a tie, the lowest index.
    std::priority_queue<uint32_t, std::vector<uint32_t>, decltype(farther)> free(farther);
    for (uint32_t i = 0; i < n; ++i)
        if (pending[i] == 0)
            free.push(i);
    std::vector<uint32_t> byDepth(n);
    for (uint32_t i = 0; i < n; ++i)
        byDepth[i] = i;
    std::sort(byDepth.begin(), byDepth.end(), [&](uint32_t a, uint32_t b) { return farther(b, a); });
    std::size_t cursor = 0;

    std::vector<char> done(n, 0);
    std::vector<uint32_t> order;
    order.reserve(n);
    while (order.size() < n) {
        uint32_t next;
        if (!free.empty()) {
            next = free.top();
            free.pop();
        } else {
            // Painted boxes stay painted, so the cursor never has to go back and all these scans
            // together pass over the list once.
            while (done[byDepth[cursor]])
                ++cursor;
            next = byDepth[cursor];
        }
        done[next] = 1;
        order.push_back(next);
        // A box taken early to break a cycle still has a count above 0; the done test keeps it
        // from being queued and painted a second time.
        for (uint32_t j : inFront[next])
            if (!done[j] && --pending[j] == 0)
                free.push(j);
    }
    return order;
}

} // namespace

DepthOrder farToNear(const std::vector<Box3>& boxes, const Camera& camera)
{
    const std::size_t n = boxes.size();
    DepthOrder result;
    if (n < 2) {
        if (n)
            result.order = {0};
        return result;
    }
    std::vector<RectF> rects(n);
    std::vector<double> depth(n);
    for (std::size_t i = 0; i < n; ++i) {
        rects[i] = flatBounds(camera, boxes[i]);
        depth[i] = camera.depth(boxes[i].centre());
    }
    result.order = paintingOrder(behindGraph(boxes, rects, camera, result.overlaps), depth);
    return result;
}

namespace {

// Fewer boxes are ordered in less time than they are compared.
constexpr std::size_t kWorthKeeping = 64;
constexpr std::size_t kKept = 4;

struct KeptOrder {
    std::vector<Box3> boxes;
    Camera camera;
    DepthOrder order;
    std::uint64_t lastUse = 0;
};

// Equal to the bit: the same input gives the same order.
template <class T>
bool sameBits(const T* a, const T* b, std::size_t count)
{
    // The count is tested first so that memcmp is not handed the null pointer an empty vector may
    // give.
    return count == 0 || std::memcmp(a, b, count * sizeof(T)) == 0;
}

} // namespace

const DepthOrder& keptFarToNear(const std::vector<Box3>& boxes, const Camera& camera)
{
    // These sizes leave no room for padding, whose undefined bytes would make equal values compare
    // as different in sameBits.
    static_assert(std::is_trivially_copyable_v<Box3> && sizeof(Box3) == 6 * sizeof(double));
    static_assert(std::is_trivially_copyable_v<Camera> && sizeof(Camera) == 9 * sizeof(double));
    thread_local std::vector<KeptOrder> kept;
    thread_local DepthOrder fresh;
    thread_local std::uint64_t uses = 0;
    // Short lists go through fresh and leave the kept orders and their use counter untouched.
    if (boxes.size() < kWorthKeeping) {
        fresh = farToNear(boxes, camera);
        return fresh;
    }
    ++uses;
    for (KeptOrder& k : kept) {
        // The cheap size test comes first and also guards the comparison, which reads boxes.size()
        // elements from both lists.
        if (k.boxes.size() == boxes.size() && sameBits(&k.camera, &camera, 1) &&
            sameBits(k.boxes.data(), boxes.data(), boxes.size())) {
            k.lastUse = uses;
            return k.order;
        }
    }
    if (kept.size() < kKept) {
        kept.emplace_back();
    } else {
        // With the latest use first, the order unused for longest ends up at the back, where it is
        // overwritten; a newly added slot is at the back too.
        std::sort(kept.begin(), kept.end(),
                  [](const KeptOrder& a, const KeptOrder& b) { return a.lastUse > b.lastUse; });
    }
    KeptOrder& slot = kept.back();
    slot.boxes = boxes;
    slot.camera = camera;
    slot.order = farToNear(boxes, camera);
    slot.lastUse = uses;
    return slot.order;
}

} // namespace gk::draw
