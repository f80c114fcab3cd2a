/*
 * Counts products, input boxes and placements by asking the kernel, through key lookups for
 * numbered outers and walks over a container's inners. A key count costs one lookup for each
 * possible number, so an OuterCountsHeld object lets the results be kept while it lives.
 * ProductPositions and FindNextProduct together step over gaps in the product numbers.
 * RebuildCapsAndPosts, unlike the counts, changes the load.
 */
#include "results/loadcounts.h"

#include "results/outertree.h"
#include "results/viewernames.h"

#include "common/cqueryobject.h"
#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace results {

namespace {

bool outerExists(const std::string& stem, int p)
{
    const std::string key = stem + std::to_string(p);
    return GkLoadFindOuterByString(common::currentLoad(), key.c_str(), common::PropKey) > 0;
}

// Counts are kept only while holders is above 0; a product added or deleted in that time does not
// show in a count already taken.
struct HeldCounts {
    int holders = 0;
    std::map<std::string, int16_t> counts; // by key stem
};
HeldCounts& heldCounts()
{
    static HeldCounts held;
    return held;
}

int16_t countOuters(const char* stem)
{
    HeldCounts& held = heldCounts();
    if (held.holders > 0)
        if (const auto found = held.counts.find(stem); found != held.counts.end())
            return found->second;
    int16_t count = 0;
    for (int p = 1; p <= kMaxProducts; ++p)
        count = static_cast<int16_t>(count + (outerExists(stem, p) ? 1 : 0));
    if (held.holders > 0)
        held.counts[stem] = count;
    return count;
}

// The container's inners by sequence number 0 to count - 1, as the window takes
// them; kernel parts (caps, posts, boards) are not among them.
template <typename Visit>
void forEachInnerBySequence(GkHandle container, Visit visit)
{
    // The count is read once, so a visit must not add or delete inners of the container.
    const int16_t count = GkOuterGetNumInners(container);
    for (int16_t sequence = 0; sequence < count; ++sequence) {
        GkHandle inner = GkOuterGetInnerBySequence(container, sequence);
        if (inner > 0)
            visit(inner);
    }
}

// The same in list order.
template <typename Visit>
void forEachInnerInList(GkHandle container, Visit visit)
{
    const int16_t count = GkOuterGetNumInners(container);
    for (int32_t index = 0; index < count; ++index) {
        GkHandle inner = GkOuterGetInner(container, index);
        if (inner > 0)
            visit(inner);
    }
}

} // namespace

OuterCountsHeld::OuterCountsHeld()
{
    ++heldCounts().holders;
}

// Holders may be nested; the counts go with the last one, so the next holder starts afresh.
OuterCountsHeld::~OuterCountsHeld()
{
    if (--heldCounts().holders == 0)
        heldCounts().counts.clear();
}

int16_t CountProductOuters()
{
    return countOuters("nqProduct");
}
// The count fixes how many entries are returned, and next is the number tried. With products 1, 2
// and 5 the third round finds nothing at 3, jumps to 5 through FindNextProduct and so completes
// the list 1, 2, 5.
std::vector<ProductPosition> ProductPositions()
{
    std::vector<ProductPosition> positions;
    const int16_t count = CountProductOuters();
    int16_t next = 1;
    for (int16_t p = 0; p < count; ++p) {
        GkHandle outer = FindDiagramOuter(common::ProductDiagramId(next));
        if (outer == 0) {
            next = FindNextProduct(next);
            outer = FindDiagramOuter(common::ProductDiagramId(next));
        }
        positions.push_back({next, outer});
        ++next;
    }
    return positions;
}

int16_t CountInputBoxes()
{
    return countOuters("nqInputBox");
}

// The search includes n itself. The highest number is returned without a lookup, so a caller has
// to test that outer.
int16_t FindNextProduct(int16_t n)
{
    if (n <= 0)
        return 0;
    for (int p = n; p < kMaxProducts; ++p) {
        if (outerExists("nqProduct", p))
            return static_cast<int16_t>(p);
    }
    return kMaxProducts;
}

int32_t CountProductPlacements(GkHandle product, GkHandle container)
{
    if (product == 0 || container == 0)
        return 0;
    int32_t count = 0;
    forEachInnerBySequence(container, [&](GkHandle inner) { count += GkInnerGetOuter(inner) == product ? 1 : 0; });
    return count;
}

// The stop is exclusive: stop 5 counts sequence numbers 0 to 4, whatever the list order.
int32_t CountProductPlacementsBeforeStop(GkHandle product, GkHandle container, int32_t stop)
{
    if (product == 0 || container == 0)
        return 0;
    int32_t count = 0;
    forEachInnerInList(container, [&](GkHandle inner) {
        if (GkInnerGetOuter(inner) == product && GkInnerGetSequenceNo(inner) < stop)
            ++count;
    });
    return count;
}

int32_t GetNumInnersIfContainer(GkHandle outer)
{
    common::cQueryObject query(FindDiagramOuter);
    return query.IsContainerByHnd(outer) ? GkOuterGetNumInners(outer) : 0;
}

int32_t GetNumInnersDrawnIfContainer(GkHandle outer)
{
    common::cQueryObject query(FindDiagramOuter);
    return query.IsContainerByHnd(outer) ? GkOuterGetNumInnersDrawn(outer) : 0;
}

int16_t CountDistinctItemOuters(GkHandle outer)
{
    std::vector<GkHandle> seen;
    forEachInnerBySequence(outer, [&seen](GkHandle inner) {
        const GkHandle item = GkInnerGetOuter(inner);
        if (item > 0 && seen.size() < kMaxProducts && std::find(seen.begin(), seen.end(), item) == seen.end())
            seen.push_back(item);
    });
    return static_cast<int16_t>(seen.size());
}

void RebuildCapsAndPosts(GkHandle outer)
{
    // Caps and posts belong to the load unit, which in a stacked load is an outer placed inside
    // the given one.
    const GkHandle unit = LoadUnitOuter(outer);
    const GkHandle load = common::currentLoad();
    // Old caps go first in either case, so a unit with its caps switched off ends up without them.
    common::LastKernelStatus() = GkLoadDeleteCaps(load, unit);
    if (common::GetWordProp(unit, common::PropCapOn) == 1)
        common::LastKernelStatus() = GkLoadSetupCaps(load, unit);
    if (common::GetDWordProp(unit, common::PropCornerPostsOn) == 1)
        common::LastKernelStatus() = GkLoadSetupCornerPosts(load, unit);
    else
        common::LastKernelStatus() = GkLoadRemoveCornerPosts(load, unit);
}

double SumInnerVolumes(int32_t diagramId)
{
    GkHandle outer = FindDiagramOuter(diagramId);
    if (outer == 0)
        return 0;
    double sum = 0;
    // The sum runs over placements, not items: an item of 2 by 3 by 4 placed 10 times adds 240.
    forEachInnerBySequence(outer, [&](GkHandle inner) {
        GkHandle item = GkInnerGetOuter(inner);
        sum += common::GetDoubleProp(item, common::PropNominalLength) *
            common::GetDoubleProp(item, common::PropNominalWidth) *
            common::GetDoubleProp(item, common::PropNominalHeight);
    });
    return sum;
}

} // namespace results
