#pragma once
// Counters and finders over the outers of the current load, keyed as the results
// window keys them: products "nqProduct" & p and input boxes "nqInputBox" & p,
// p from 1 to 200.

#include <cstdint>
#include <vector>

#include <scenecore/gk.h>

namespace results {

constexpr int kMaxProducts = 200;

int16_t CountProductOuters();

// While one lives, CountProductOuters and CountInputBoxes count once and give
// that answer again: for runs over every container of the order, which add and
// delete no product or input outer (each count asks the load 200 times).
class OuterCountsHeld {
public:
    OuterCountsHeld();
    ~OuterCountsHeld();
    OuterCountsHeld(const OuterCountsHeld&) = delete;
    OuterCountsHeld& operator=(const OuterCountsHeld&) = delete;
};
// The product positions of the load: position p (from 0) holds the next product
// number whose product outer exists, CountProductOuters positions in all.
struct ProductPosition {
    int16_t number = 0;
    GkHandle outer = 0;
};
std::vector<ProductPosition> ProductPositions();
// The first product number from n up to 200 whose product outer exists; 0 for n
// of 0 or less; 200 for n of 200 or more, or when none is found.
int16_t FindNextProduct(int16_t n);
int16_t CountInputBoxes();
// Inners of the container that place the product outer; 0 when either is 0.
int32_t CountProductPlacements(GkHandle product, GkHandle container);
// The same over the inners whose sequence number is below stop.
int32_t CountProductPlacementsBeforeStop(GkHandle product, GkHandle container, int32_t stop);
// The outer's inners when it is a container (by its object record), else 0.
int32_t GetNumInnersIfContainer(GkHandle outer);
// The same with the inners its last drawing drew.
int32_t GetNumInnersDrawnIfContainer(GkHandle outer);
// The different outers the outer's inners place, at most 200.
int16_t CountDistinctItemOuters(GkHandle outer);
// The caps and corner posts of the load unit the outer shows, built again as its
// properties 3001 and 3101 ask.
void RebuildCapsAndPosts(GkHandle outer);
// Sum of length x width x height (1004-1006) of the items placed in the
// diagram's outer; 0 when the outer is absent.
double SumInnerVolumes(int32_t diagramId);

} // namespace results
