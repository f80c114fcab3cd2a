#pragma once
// Loads one surface with the columns of one member request: asks the column
// builder for columns axis by axis, pushes each candidate along the length to
// the first x where it fits and across against what stands there, gives it the
// turn that fills the free width best, and hands the placed columns over as
// boxes. Positions are relative to the surface's corner.

#include "collectors.h"
#include "columnfoot.h"
#include "fakeslabs.h"
#include "object.h"
#include "orientation.h"
#include "standingneed.h"
#include "surface.h"

#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace VLoader {

class RequestCluster;
class WhatRequestA;
class WhatSelectorA;

class LoadSurfaceStrategyA : public Object {
public:
    // The selector is not owned and must outlive the strategy.
    LoadSurfaceStrategyA(std::string name, WhatSelectorA& selector);
    // The surface is not owned; it is used only until the attempt ends.
    void setSurface(Surface* surface) { m_surface = surface; }
    Surface* surface() const { return m_surface; }

protected:
    // One (left cursor, right cursor) pair per candidate placed on the surface.
    std::vector<std::pair<int32_t, int32_t>> m_cursorSnapshot;
    Surface* m_surface = nullptr;
    WhatSelectorA& m_selector;
};

class LoadSurfaceStrategy : public LoadSurfaceStrategyA {
public:
    LoadSurfaceStrategy(std::string name, WhatSelectorA& selector);

    std::unique_ptr<Surface> newSurface(WhereA& owner, int32_t length, int32_t width, int32_t freeHeight,
                                        int32_t level) const;
    // Percent of a column's base that may lie over lower regions.
    double overhangAllowance() const { return m_overhangAllowance; }
    void setOverhangAllowance(double percent) { m_overhangAllowance = percent; }
    const OrientationSet& orientationMask() const { return m_orientationMask; }
    void setOrientationMask(const OrientationSet& mask) { m_orientationMask = mask; }
    int32_t lastSelectResult() const { return m_lastSelectResult; }

    // Reshapes the current surface to the bounds (vehicle coordinates),
    // widened on its far sides by the overhang margin of the member's boxes.
    void fitSurfaceToBounds(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const WhatRequestA& member);
    // Loads the member at the position; true when the surface now holds more.
    bool loadSurface(RequestCluster& cluster, size_t member);
    // Every placed column, expanded into its boxes, in vehicle coordinates.
    void handOverPlaced(CollectorA& collector);
    // For which free areas loadSurface would place nothing and write nothing on the
    // current surface, as shaped, once fakes that leave that free area stand on it: no
    // column of the member can stand there in any upright. The column builder's first
    // checks, for each upright axis.
    StandingNeed standingNeed(RequestCluster& cluster, size_t member) const;
    // True only when loadSurface would place nothing and write nothing on a surface of
    // that room: no column the member may offer now has a foot it takes. The sides, the
    // height and the free area are what selectWhats asks of one box; the square holds
    // because a candidate is only placed where the sweep across found its foot clear of
    // higher and lower ground, and where a turn of it keeps to the surface, so a square
    // of its shorter side lies clear on the surface. The rectangles hold because the
    // first candidate placed on a surface stands in a range across that clipRange cleared
    // of every blocking region and cut to the surface, in the turn it is placed: that
    // turn's own range, or where that has none, the range its other turn was cleared to
    // before, which the failed clip only narrowed (the first candidate has no neighbours
    // that could move it further). So its whole foot lies inside the surface off higher
    // ground, sound or not, and without a first candidate there is none. Columns that
    // may hang over lower ground are not told apart.
    bool offersNothingIn(const RequestCluster& cluster, size_t member, const SurfaceRoom& room) const;
    // The feet of the columns the member may offer in each upright, whatever the
    // orientation mask: offered[u] is false where none is; false when that cannot be told.
    bool columnFeet(const RequestCluster& cluster, size_t member, std::array<ColumnFoot, 3>& feet,
                    UprightAxisSet& offered) const;
    UprightAxisSet uprightAxes() const { return uprightAxesOf(m_orientationMask); }
    // Appends what loadSurface reads besides the surface and its fakes and the member
    // with its type and quantity: the settings, the next member with boxes left, and
    // what the selector reads; false when that cannot be told.
    virtual bool describeInputs(const RequestCluster& cluster, size_t member, const WhereA& where,
                                std::vector<int64_t>& inputs) const;

    virtual bool prepareCandidate(WhatToLoad& c, int32_t uprightAxis);
    // Whether c can stand in the band, and how many columns of the best mix
    // stand across it in turn 0 (the width across) and in turn 1 (the length
    // across); where the mix is not a plain row, a 1 marks the turn of the
    // leading column. None across in turn 0 asks for turn 1.
    bool chooseTurn(RequestCluster& cluster, size_t member, WhatToLoad& c, int32_t candidatesLeft, int32_t gap,
                    int32_t surfaceLength, int32_t& acrossInTurn0, int32_t& acrossInTurn1);
    // The best mix of columns across a gap, k with the big side across and j
    // with the small; limit and leftover are read and written; true when the
    // best mix has k > 0. Nothing found leaves both outputs as they were.
    static bool bestWidthMix(int32_t small, int32_t big, int32_t& limit, int32_t gap, int32_t& leftover);
    static bool bestTwoTypeMix(int32_t smallA, int32_t bigA, int32_t& limit, int32_t smallB, int32_t bigB,
                               int32_t countB, int32_t gap);

    // For tests: the process-wide count of progress dots back to 0.
    static void resetProgressDots();
    // Every progress dot written so far, and `count` more written as placements write
    // them (for a repeat of an attempt that is skipped).
    static int64_t progressDotsWritten();
    static void writeProgressDots(int64_t count);

protected:
    // Placing the candidates (the fitting on the surface).
    bool placementStep(RequestCluster& cluster, size_t member, WhatToLoad& c, int32_t candidatesLeft, bool& placed);
    bool fitAcross(WhatToLoad& c);
    bool advanceAlong(WhatToLoad& c);
    bool clipRange(WhatToLoad& c);
    void placeCandidate(WhatToLoad& c);
    void saveCursors(WhatToLoad& c);
    void restoreCursors();
    bool tryTurns(RequestCluster& cluster, size_t member, WhatToLoad& c, int32_t candidatesLeft);

private:
    struct TurnTrial;
    // Checks turn t of c from the cursors the trial started with; true when
    // c is to stand in the turn the trial's count asks for.
    bool tryTurn(RequestCluster& cluster, size_t member, WhatToLoad& c, int32_t candidatesLeft, int32_t t,
                 TurnTrial& trial);
    void loadRequest(CandidateList& list, RequestCluster& cluster, size_t member);
    double areaFactor() const;
    TurnSet turnsFor(const WhatRequestA& request, int32_t uprightAxis) const;
    bool offerColumns(CandidateList& list, RequestCluster& cluster, size_t member, int32_t uprightAxis,
                      double areaFactor);
    bool placeNextCandidate(RequestCluster& cluster, size_t member, CandidateList& list, int32_t uprightAxis);
    void rejectCandidate(CandidateList& list);
    bool surfaceGrew(size_t startCount, CandidateList& list);
    void settleCandidates(CandidateList& list);
    bool isBlocking(const SurfaceWhatA& fake, const WhatToLoad& c) const;
    // Whether the settled candidate at index lies inside the surface, clear of
    // blocking regions and of the kept candidates before it, and over lower
    // regions within the allowance.
    bool standsSoundly(size_t index) const;
    // Withdraws every candidate added since startCount that does not stand
    // soundly; true when one of them is kept.
    bool keepSoundPlacements(size_t startCount);
    int32_t leftSweep(WhatToLoad& c, WhatToLoad*& leftBlocker);
    bool rightSweep(WhatToLoad& c, WhatToLoad*& rightBlocker);
    static void writeProgressDot();

    // The fakes the surface starts with, read once for the loops that visit every item
    // at every step: they never move while the surface is loaded.
    struct FakeRegion {
        int32_t x, y, length, width;
        bool counted; // orientation 0 or above
        bool higher;
        bool level;
        bool lower;
        const SurfaceWhatA* item;
        // Whether level ground blocks columns of the type last asked about: it depends
        // on the type alone, and every candidate's type outlives the surface.
        const WhatTypeA* judged = nullptr;
        bool blocks = false;
    };
    // What was read of the fakes of a surface. Read of a lent list, it is kept while the
    // list lives: the attempts of every member at a level go to the surfaces it is lent
    // to, one level after another.
    struct ReadFakes {
        std::weak_ptr<const Surface::FakeList> from; // none for fakes of the surface's own
        std::vector<FakeRegion> fakes; // the surface's first items, in order
        std::vector<int32_t> ends; // where each fake ends along the length, in increasing order
        bool byX = false; // whether the fakes come in the order of their x
        // The slabs of the fakes that block every column, made at the first step of a
        // walk over the fakes: [0] the higher ones, [1] with the lower ones too (no
        // overhang allowed).
        std::shared_ptr<const FakeSlabs> slabs[2];
    };
    void readFakes();
    void readInto(ReadFakes& read) const;
    ReadFakes& keptReadOf(const std::shared_ptr<const Surface::FakeList>& lent);
    // Made when first asked for, for the allowance set now.
    const FakeSlabs* slabsNow();
    // The first step of the walk from `step` on that the candidate is to try: the steps
    // before it end in slabs without room for it (see placementStep), before its last x
    // and before the end of the surface turns it (see advanceAlong). Only while nothing
    // but the fakes stands on the surface.
    std::vector<int32_t>::const_iterator pastStepsWithoutRoom(const WhatToLoad& c,
                                                              std::vector<int32_t>::const_iterator step);
    // isBlocking for one of them, asked once a fake and type.
    bool blocks(FakeRegion& fake, const WhatToLoad& c) const;
    // The fakes a footprint at that x and length can overlap, in their order.
    void fakesAlong(int32_t x, int32_t length);

    double m_overhangAllowance = 0.0;
    int32_t m_lastSelectResult = 0;
    // What loadSurface read of the current surface's fakes: one of the kept lists or
    // m_ownFakes.
    ReadFakes* m_read = &m_ownFakes;
    ReadFakes m_ownFakes;
    std::unordered_map<const Surface::FakeList*, std::unique_ptr<ReadFakes>> m_keptReads;
    size_t m_keptReadsPurgedAt = 0; // how many were kept after expired ones were last let go
    // The slabs made last on a surface at each corner, of each kind (see ReadFakes): the
    // fakes of the next surface there mostly differ only around what was placed since.
    // Those of the corners least lately made slabs at are let go when there are too many.
    struct LastSlabs {
        std::shared_ptr<const FakeSlabs> slabs;
        uint64_t madeAt = 0; // m_slabsMade then
    };
    void keepLastSlabsFew();
    std::map<std::array<int32_t, 4>, LastSlabs> m_lastSlabs;
    uint64_t m_slabsMade = 0;
    std::vector<FakeRegion*> m_fakesAlong; // see fakesAlong
    // What m_fakesAlong was made for, and the first fake it has not looked at (0: none
    // looked at, so it is made afresh).
    int32_t m_alongX = 0, m_alongLength = 0;
    size_t m_alongFrom = 0;
    OrientationSet m_orientationMask;
    // The candidate being placed; placing it moves it onto the surface.
    std::unique_ptr<WhatToLoad> m_current;
};

} // namespace VLoader
