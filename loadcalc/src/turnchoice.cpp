// Choosing a candidate's turn: the turn whose mix of columns, some turned one
// way and some the other, fills the free width of the band best.

#include "loadsurfacestrategy.h"

#include "loadcalc/placementtrace.h"
#include "requestcluster.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace VLoader {
namespace {

// Caps the columns counted in a width mix, and with them the steps of its search.
constexpr int32_t kMixCountLimit = 1000;

} // namespace

// Where trying the two turns of a candidate stands.
struct LoadSurfaceStrategy::TurnTrial {
    int32_t x0; // the candidate's cursors before the first turn was tried
    int32_t r0;
    int32_t l0;
    // Once set, a turn is not tried again for this candidate.
    std::array<bool, 2> failed{false, false};
    // Names the turn to take at the end: 0 means turn 1, any other count means turn 0.
    int32_t acrossInTurn0 = 1;
    int32_t lastChecked = 0; // the last turn that had a band
};

bool LoadSurfaceStrategy::tryTurn(RequestCluster& cluster, size_t member, WhatToLoad& c, int32_t candidatesLeft,
                                  int32_t t, TurnTrial& trial)
{
    if (trial.failed[size_t(t)])
        return false;
    // A single forbidden turn can never be taken: it counts as failed.
    if (c.isForbidden(t)) {
        trial.failed[size_t(t)] = true;
        return false;
    }
    c.setOrientation(t);
    // Trying the other turn may have narrowed the range, so each try starts again from the saved
    // cursors.
    c.setCursorX(trial.x0);
    if (!c.setRightY(trial.r0) || !c.setLeftY(trial.l0) || !clipRange(c)) {
        trial.failed[size_t(t)] = true;
        return false;
    }
    trial.lastChecked = t;
    c.setPlannedX(c.cursorX());
    // The cursors bound the corner, so the free width is their distance plus the column's own
    // width: 0 to 1600 with a width of 800 gives 2400.
    const int32_t gap = (c.rightY() - c.leftY()) + c.width();
    trial.acrossInTurn0 = 1 - t;
    int32_t acrossInTurn1 = t;
    // With the other turn ruled out there is nothing to weigh, and this turn is taken without
    // looking at mixes.
    if (trial.failed[size_t(1 - t)])
        return true;
    if (!chooseTurn(cluster, member, c, candidatesLeft, gap, m_surface->length(), trial.acrossInTurn0, acrossInTurn1)) {
        trial.failed[size_t(t)] = true;
        return false;
    }
    // Turn 0 is declined, but not marked failed, when the mix has no column in it; it can still be
    // taken if turn 1 fails.
    return t == 1 || trial.acrossInTurn0 != 0;
}

bool LoadSurfaceStrategy::tryTurns(RequestCluster& cluster, size_t member, WhatToLoad& c, int32_t candidatesLeft)
{
    TurnTrial trial{c.cursorX(), c.rightY(), c.leftY()};
    bool accepted = false;
    // Ends within two passes: turn 1 is either accepted or marked failed, and after that turn 0 is
    // accepted or marked failed too.
    while (!accepted && !(trial.failed[0] && trial.failed[1])) {
        for (int32_t t = 0; t < 2 && !accepted; ++t)
            accepted = tryTurn(cluster, member, c, candidatesLeft, t, trial);
    }
    if (!accepted)
        return false;
    // Even when turn 1 was the one accepted, its mix may call for turn 0, so the orientation is
    // set anew and the range clipped again.
    c.setOrientation(trial.acrossInTurn0 == 0 ? 1 : 0);
    if (!clipRange(c)) {
        // The chosen turn has no checked band here; take the turn that had one. The
        // failed clip only narrowed that turn's cleared band (offersNothingIn relies on it).
        if (std::ostream* trace = loadcalc::placementTrace())
            *trace << "turn " << c.turn() << " has no band at x " << c.cursorX() << ", keeping turn "
                   << trial.lastChecked << '\n';
        c.setOrientation(trial.lastChecked);
        clipRange(c);
    }
    c.setPlannedX(c.cursorX());
    placeCandidate(c);
    return true;
}

bool LoadSurfaceStrategy::chooseTurn(RequestCluster& cluster, size_t member, WhatToLoad& c, int32_t candidatesLeft,
                                     int32_t gap, int32_t surfaceLength, int32_t& acrossInTurn0, int32_t& acrossInTurn1)
{
    if (candidatesLeft < 1)
        return false;
    // A local copy, because the mix searches overwrite it with the number of columns they chose.
    int32_t limit = kMixCountLimit;
    acrossInTurn0 = 1;
    acrossInTurn1 = 0;
    WhatTypeA& type = *c.whatType();
    const int32_t d1 = type.length();
    const int32_t d2 = type.width();
    const int32_t free = surfaceLength - c.cursorX();
    if ((gap < d1 && gap < d2) || (free < d2 && free < d1))
        return false;
    const int32_t big = std::max(d1, d2);
    // The rule is kept on the type between calls, so it is restored before being judged against
    // this surface. Where the surface is narrower than the longer side, that side cannot lie
    // across and the rule is lifted.
    type.restoreLongSideRule();
    if (m_surface->width() < big && type.longSideRule())
        type.setLongSideRule(false, false);
    const int32_t small = std::min(d1, d2);
    const bool longSideRule = type.longSideRule();
    if (longSideRule && big > gap)
        return false;
    // Turn 0 lays the width across and the length along x, turn 1 the reverse. Here turn 1 does
    // not fit, so turn 0 takes the whole gap; the next test is the mirror case.
    if (gap < d1 || free < d2) {
        acrossInTurn1 = 0;
        acrossInTurn0 = gap / d2;
        return true;
    }
    if (gap < d2 || free < d1) {
        acrossInTurn0 = 0;
        acrossInTurn1 = gap / d1;
        return true;
    }
    int32_t nBig = 0;
    if (longSideRule) {
        nBig = std::min(gap / big, kMixCountLimit);
    } else {
        bool bigAcross = false;
        if (WhatRequestA* next = cluster.nextWithBoxesLeft(member); next && next->whatType()) {
            const WhatTypeA& n = *next->whatType();
            bigAcross = bestTwoTypeMix(small, big, limit, std::min(n.length(), n.width()),
                                       std::max(n.length(), n.width()), next->remainingQty(), gap);
        } else {
            int32_t leftover = gap;
            bigAcross = bestWidthMix(small, big, limit, gap, leftover);
        }
        // Without the rule the counts are only 1 or 0 and serve to name the turn, not to tell how
        // many columns fit.
        nBig = bigAcross ? 1 : 0;
    }
    const int32_t nSmall = longSideRule ? 0 : 1 - nBig;
    // The longer side lies across in turn 0 only if it is the type's width. For 1200 by 800 under
    // the rule and a gap of 2400, turn 1 gets 2 and turn 0 gets 0.
    acrossInTurn0 = big == d2 ? nBig : nSmall;
    acrossInTurn1 = big == d2 ? nSmall : nBig;
    return true;
}

// Tries k columns with the big side across and fills the rest with small ones, stopping at the
// first exact fill. For sides 800 and 1200 in a gap of 2800, k = 0 leaves 400, while k = 1 leaves
// 1600, filled by two small ones: limit becomes 3 and the result is true. On equal remainders the
// fewer big ones win.
bool LoadSurfaceStrategy::bestWidthMix(int32_t small, int32_t big, int32_t& limit, int32_t gap, int32_t& leftover)
{
    // Sides of 0 or below never fill anything (and would divide by zero).
    if (small <= 0 || big <= 0)
        return false;
    const int32_t kMax = std::min(gap / big, limit);
    bool found = false;
    int32_t bestK = 0;
    int32_t bestJ = 0;
    for (int32_t k = 0; k <= kMax; ++k) {
        const int32_t r = gap - k * big;
        const int32_t j = std::min(r / small, limit - k);
        if (r == 0 || r == small * j) {
            found = true;
            bestK = k;
            bestJ = r == 0 ? 0 : j;
            break;
        }
        if (r - small * j < leftover) {
            found = true;
            bestK = k;
            bestJ = j;
            leftover = r - small * j;
        }
    }
    if (!found)
        return false;
    // Hands back the number of columns in the mix; when nothing was found, limit keeps the value
    // passed in.
    limit = bestK + bestJ;
    return bestK > 0;
}

bool LoadSurfaceStrategy::bestTwoTypeMix(int32_t smallA, int32_t bigA, int32_t& limit, int32_t smallB, int32_t bigB,
                                         int32_t countB, int32_t gap)
{
    int32_t leftoverA = gap;
    const bool first = bestWidthMix(smallA, bigA, limit, gap, leftoverA);
    const int32_t nA = limit;
    // Even with all smaller sides across, no column of the second type would fit beside them, so
    // the first type's own mix decides.
    if (smallB <= 0 || gap - nA * smallA < smallB)
        return first;
    int32_t best = leftoverA;
    int32_t bestK = 0;
    // Keeps the number of columns but varies how many lie with the longer side across, filling the
    // rest with the second type. For sides 800 and 1200 in a gap of 1500, the first type alone
    // leaves 300 with the longer side across. With a second type of 600 by 1000, 800 plus 600
    // leaves 100, so k = 0 wins and the result is false.
    for (int32_t k = 0; k <= nA; ++k) {
        const int32_t left = gap - (k * bigA + (nA - k) * smallA);
        int32_t m = std::min(left / smallB, countB);
        int32_t r2 = left;
        bestWidthMix(smallB, bigB, m, left, r2);
        if (r2 < best) {
            best = r2;
            bestK = k;
        }
    }
    return bestK > 0;
}

} // namespace VLoader
