/*
 * Runs one attempt to fill a surface with the columns of one cluster member, then turns what was
 * placed into boxes. The caller sets the surface and shapes it before loadSurface, which reads the
 * fakes, takes candidates from the selector one upright axis at a time, tries them in turn,
 * settles them across and withdraws the unsound ones; handOverPlaced comes after that. The reading
 * of the fakes comes first because the later loops use its size as the index of the first item
 * that is not a starting fake. Readings and slabs are kept between attempts, so that surfaces lent
 * the same fakes need no new reading. The query methods answer from the same turns and axes
 * whether an attempt could place anything, without touching the surface.
 */
#include "loadsurfacestrategy.h"

#include "columnbuilder.h"
#include "loadcalc/placementtrace.h"
#include "loadcore.h"
#include "requestcluster.h"
#include "units.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ostream>

namespace VLoader {
namespace {

// Dots on the current output line, from 0 to 39 between calls; shared by every strategy in the
// process.
int32_t progressDots = 0;
// The running total, which goes on counting when the line count starts again.
int64_t dotsWritten = 0;
constexpr int32_t kDotsPerLine = 40;

} // namespace

LoadSurfaceStrategyA::LoadSurfaceStrategyA(std::string name, WhatSelectorA& selector)
    : Object(std::move(name)), m_selector(selector)
{
}

LoadSurfaceStrategy::LoadSurfaceStrategy(std::string name, WhatSelectorA& selector)
    : LoadSurfaceStrategyA(std::move(name), selector)
{
}

std::unique_ptr<Surface> LoadSurfaceStrategy::newSurface(WhereA& owner, int32_t length, int32_t width,
                                                         int32_t freeHeight, int32_t level) const
{
    return std::make_unique<Surface>(owner, length, width, freeHeight, level, 0.0, "Surface");
}

// Without an allowance or a type the bounds are used as they come. Otherwise only the far sides
// move: with a largest side of 1200 and an allowance of 25, the margin is 300, so x1 = 2000
// becomes 2300, or the owner's length if that is less.
void LoadSurfaceStrategy::fitSurfaceToBounds(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const WhatRequestA& member)
{
    if (m_overhangAllowance > 0.0 && member.whatType()) {
        const WhatTypeA& type = *member.whatType();
        const int32_t largest = std::max({type.length(), type.width(), type.height()});
        const int32_t margin = CustomCode::truncated(largest * (m_overhangAllowance / 100));
        // In 64 bits: an absurd allowance makes the margin as large as an int32 holds.
        x1 = static_cast<int32_t>(std::min<int64_t>(int64_t{x1} + margin, m_surface->owner().length()));
        y1 = static_cast<int32_t>(std::min<int64_t>(int64_t{y1} + margin, m_surface->owner().width()));
    }
    m_surface->reshape(x0, y0, x1 - x0, y1 - y0);
}

// The item count is taken before anything is placed, so the soundness check looks only at what
// this attempt added. Settling must come before that check, since it changes the y that is judged.
// A member past the end of the cluster loads nothing and gives false.
bool LoadSurfaceStrategy::loadSurface(RequestCluster& cluster, size_t member)
{
    CandidateList list;
    const size_t startCount = m_surface->itemCount();
    m_cursorSnapshot.clear();
    readFakes();
    if (member < cluster.size())
        loadRequest(list, cluster, member);
    settleCandidates(list);
    return keepSoundPlacements(startCount);
}

// Surfaces lent the same fakes start with the same items: what was read of them
// holds but for the verdicts on types, which may not outlive the last surface.
void LoadSurfaceStrategy::readFakes()
{
    // The list along the length holds pointers into the reading used before, so it has to be made
    // afresh for this one.
    m_alongFrom = 0;
    const std::shared_ptr<const Surface::FakeList>& lent = m_surface->lentFakes();
    // A kept reading fits only a surface that holds exactly the lent fakes; with further items on
    // it, the surface is read into m_ownFakes instead.
    if (!lent || m_surface->itemCount() != lent->size()) {
        m_read = &m_ownFakes;
        readInto(m_ownFakes);
        return;
    }
    m_read = &keptReadOf(lent);
    for (FakeRegion& f : m_read->fakes)
        f.judged = nullptr;
}

LoadSurfaceStrategy::ReadFakes& LoadSurfaceStrategy::keptReadOf(const std::shared_ptr<const Surface::FakeList>& lent)
{
    std::unique_ptr<ReadFakes>& kept = m_keptReads[lent.get()];
    // The weak pointer shares the list's owner: a new list at the address of one gone has another.
    if (kept && !kept->from.owner_before(lent) && !lent.owner_before(kept->from))
        return *kept;
    kept = std::make_unique<ReadFakes>();
    kept->from = lent;
    readInto(*kept);
    ReadFakes& read = *kept;
    // The limit grows with what survived the last purge, so purges stay rare: if 100 were left,
    // the next comes at 201 entries. The entry just made survives, because the caller's pointer
    // keeps its list alive.
    if (m_keptReads.size() > std::max<size_t>(64, 2 * m_keptReadsPurgedAt)) {
        std::erase_if(m_keptReads, [](const auto& entry) { return entry.second->from.expired(); });
        m_keptReadsPurgedAt = m_keptReads.size();
    }
    return read;
}

// Fills the reading from the surface's leading fakes and drops slabs made from earlier contents.
// Entry i stands for surface item i, which is why other loops can start at fakes.size() to pass
// over them.
void LoadSurfaceStrategy::readInto(ReadFakes& read) const
{
    read.fakes.clear();
    read.slabs[0].reset();
    read.slabs[1].reset();
    read.fakes.reserve(m_surface->itemCount());
    const std::shared_ptr<const Surface::FakeList>& lent = m_surface->lentFakes();
    const std::vector<Surface::FakeList::Made>* made = lent ? lent->made() : nullptr;
    // The lent fakes stand first, in their order; those made for floor regions answer
    // as they were made: never turned, and higher, level or lower by their height.
    const size_t known = made ? made->size() : 0;
    for (size_t i = 0; i < known; ++i) {
        const Surface::FakeList::Made& m = (*made)[i];
        read.fakes.push_back(
            {m.x, m.y, m.length, m.width, true, m.height > 0, m.height == 0, m.height < 0, &m_surface->item(i)});
    }
    for (size_t i = known; i < m_surface->itemCount(); ++i) {
        const SurfaceWhatA& o = m_surface->item(i);
        // Only the unbroken run of fakes at the front is read; a fake standing behind a placed
        // item is not part of it.
        if (!o.isFake())
            break;
        read.fakes.push_back({o.x(), o.y(), o.length(), o.width(), o.orientation() >= 0, o.isHigherRegion(),
                              o.isLevelRegion(), o.isLowerRegion(), &o});
    }
    read.ends.clear();
    read.ends.reserve(read.fakes.size());
    for (const FakeRegion& f : read.fakes)
        read.ends.push_back(f.x + f.length);
    std::sort(read.ends.begin(), read.ends.end());
    // The areas of the floor come column by column.
    read.byX = std::is_sorted(read.fakes.begin(), read.fakes.end(),
                              [](const FakeRegion& a, const FakeRegion& b) { return a.x < b.x; });
}

// The fakes that block a footprint whatever its type, as the sweeps across judge them:
// higher ground always, lower ground where no share of a column may hang over it.
// Making them costs about what a walk over every fake does; they are made at once, since
// the walks of the attempts that can only fail (many on a vehicle filling with many
// types) are where they save most.
const FakeSlabs* LoadSurfaceStrategy::slabsNow()
{
    // The allowance decides which of the two slots is used, so a changed allowance finds its own
    // slabs and not those made under the other rule.
    const bool lowerBlocks = m_overhangAllowance == 0.0;
    std::shared_ptr<const FakeSlabs>& slabs = m_read->slabs[lowerBlocks ? 1 : 0];
    if (!slabs) {
        std::vector<FakeSlabs::Block> blocks;
        blocks.reserve(m_read->fakes.size());
        for (const FakeRegion& f : m_read->fakes) {
            if (f.counted && (f.higher || (lowerBlocks && f.lower)))
                blocks.push_back({f.x, f.y, f.length, f.width});
        }
        const Position& corner = m_surface->position();
        // The new slabs are built with the help of the last ones at the same corner and of the
        // same kind, if there are any. The reading and this map share ownership, so the returned
        // pointer stays good even when the map lets its entry go.
        LastSlabs& last = m_lastSlabs[{corner.x, corner.y, corner.z, lowerBlocks ? 1 : 0}];
        slabs = last.slabs ? std::make_shared<const FakeSlabs>(blocks, *last.slabs)
                           : std::make_shared<const FakeSlabs>(blocks);
        last = {slabs, ++m_slabsMade};
        keepLastSlabsFew();
    }
    return slabs.get();
}

// A vehicle filling with many types has hundreds of levels, each visited while it lies
// open; the half made longest ago go.
void LoadSurfaceStrategy::keepLastSlabsFew()
{
    constexpr size_t kMost = 512;
    if (m_lastSlabs.size() <= kMost)
        return;
    std::vector<uint64_t> made;
    made.reserve(m_lastSlabs.size());
    for (const auto& entry : m_lastSlabs)
        made.push_back(entry.second.madeAt);
    // The numbers are distinct, so the middle one splits the entries cleanly: of 513, the 256
    // oldest go and 257 stay. The slabs just made carry the highest number and so are kept.
    const auto middle = made.begin() + static_cast<std::ptrdiff_t>(made.size() / 2);
    std::nth_element(made.begin(), middle, made.end());
    const uint64_t keptFrom = *middle;
    std::erase_if(m_lastSlabs, [keptFrom](const auto& entry) { return entry.second.madeAt < keptFrom; });
}

// A candidate's steps along the length only move it on, so while its length stays the
// same the last list is cut to the fakes still reaching past x and extended by those
// now starting before its end: in x order, the later ones come after it.
void LoadSurfaceStrategy::fakesAlong(int32_t x, int32_t length)
{
    // Without x order a later fake may start earlier, so the list can't be extended and every fake
    // is looked at again.
    if (!m_read->byX) {
        m_fakesAlong.clear();
        for (FakeRegion& f : m_read->fakes) {
            // Both ends are open: a fake from 100 to 300 does not overlap a footprint that starts
            // at 300, nor one that ends at 100.
            if (f.counted && x < f.x + f.length && f.x < x + length)
                m_fakesAlong.push_back(&f);
        }
        return;
    }
    // A new length or a step back could bring in fakes that were dropped or passed over, so the
    // list starts again from the first fake.
    if (m_alongFrom == 0 || length != m_alongLength || x < m_alongX) {
        m_fakesAlong.clear();
        m_alongFrom = 0;
    } else {
        std::erase_if(m_fakesAlong, [x](const FakeRegion* f) { return f->x + f->length <= x; });
    }
    // Going from x 0 to 200 with length 500, the fakes starting before 500 have been looked at
    // already, and only those starting from 500 up to 699 are added. One that ends at or before x
    // is passed for good, as x only grows until the list is made afresh.
    for (; m_alongFrom < m_read->fakes.size() && m_read->fakes[m_alongFrom].x < x + length; ++m_alongFrom) {
        FakeRegion& f = m_read->fakes[m_alongFrom];
        if (f.counted && x < f.x + f.length)
            m_fakesAlong.push_back(&f);
    }
    m_alongX = x;
    m_alongLength = length;
}

// Goes in placing order, since each candidate is judged against the kept ones before it. A
// withdrawn candidate stays among the surface's items, so indices don't shift, and handOverPlaced
// leaves it out.
bool LoadSurfaceStrategy::keepSoundPlacements(size_t startCount)
{
    bool kept = false;
    for (size_t i = startCount; i < m_surface->itemCount(); ++i) {
        SurfaceWhatA& item = m_surface->item(i);
        if (item.isFake())
            continue;
        if (standsSoundly(i)) {
            kept = true;
            continue;
        }
        auto& c = static_cast<WhatToLoad&>(item);
        c.withdraw();
        if (std::ostream* trace = loadcalc::placementTrace())
            *trace << "withdrawn at (" << c.x() << ", " << c.y() << "): its settled place is not sound\n";
    }
    return kept;
}

// Tries the upright axes in order and stops after the first that placed a column with a nonzero
// select result; an axis that placed nothing lets the next one try.
void LoadSurfaceStrategy::loadRequest(CandidateList& list, RequestCluster& cluster, size_t member)
{
    const size_t startCount = m_surface->itemCount();
    const double areaFactor = this->areaFactor();
    const UprightAxisSet axes = uprightAxesOf(m_orientationMask);
    for (int32_t u = 0; u < 3; ++u) {
        if (!axes[static_cast<size_t>(u)])
            continue;
        offerColumns(list, cluster, member, u, areaFactor);
        bool placedAny = false;
        // Ends because each call takes at least one candidate off the list, and a rejected one
        // empties it.
        while (!list.empty()) {
            if (placeNextCandidate(cluster, member, list, u))
                placedAny = true;
        }
        if (placedAny && m_lastSelectResult != 0)
            break;
    }
    surfaceGrew(startCount, list);
    list.clear();
}

// With no boxes left, the list and the last select result stay as they were.
bool LoadSurfaceStrategy::offerColumns(CandidateList& list, RequestCluster& cluster, size_t member, int32_t uprightAxis,
                                       double areaFactor)
{
    WhatRequestA& request = cluster.member(member);
    if (request.remainingQty() < 1)
        return false;
    const TurnSet turns = turnsFor(request, uprightAxis);
    SimpleInputCollector collector(*m_surface, list);
    m_lastSelectResult =
        m_selector.selectWhats(&cluster, request, *m_surface, collector, areaFactor, uprightAxis, turns);
    return m_lastSelectResult != 0;
}

// The share of the free area the columns may take while they may hang over.
double LoadSurfaceStrategy::areaFactor() const
{
    if (m_overhangAllowance == 0)
        return 1.0;
    // The allowance is taken off both ends of each side: 10 percent leaves 0.8 of a side and so
    // 0.64 of the area.
    const double side = 1 - m_overhangAllowance / 100 * 2;
    return side * side;
}

// A turn must be allowed by the request, by this strategy's mask and, where the request has a
// type, by the type too.
TurnSet LoadSurfaceStrategy::turnsFor(const WhatRequestA& request, int32_t uprightAxis) const
{
    OrientationSet orientations = request.allowedOrientations() & m_orientationMask;
    if (request.whatType())
        orientations &= request.whatType()->allowedOrientations();
    return turnsOf(orientations, uprightAxis);
}

StandingNeed LoadSurfaceStrategy::standingNeed(RequestCluster& cluster, size_t member) const
{
    StandingNeed need{false, false, 0.0, areaFactor()};
    if (member >= cluster.size())
        return need;
    WhatRequestA& request = cluster.member(member);
    if (request.remainingQty() < 1)
        return need;
    const UprightAxisSet axes = uprightAxesOf(m_orientationMask);
    for (int32_t u = 0; u < 3; ++u) {
        if (!axes[static_cast<size_t>(u)])
            continue;
        const OfferNeed offer = m_selector.offerNeed(request, *m_surface, u, turnsFor(request, u));
        if (offer.kind == OfferNeed::AnyArea) {
            need.anyArea = true;
        } else if (offer.kind == OfferNeed::FromArea) {
            // The first area is taken as it is, because the initial 0.0 would win every minimum.
            // After that the smallest counts: 1.2 and then 0.8 gives 0.8.
            need.leastArea = need.someArea ? std::min(need.leastArea, offer.area) : offer.area;
            need.someArea = true;
        }
    }
    return need;
}

// False is the cautious answer: it is given when columns may hang over, and when the selector
// can't tell the foot for an upright that has turns. Only a member with no boxes left, or one
// whose every possible foot is refused by the room, gives true.
bool LoadSurfaceStrategy::offersNothingIn(const RequestCluster& cluster, size_t member, const SurfaceRoom& room) const
{
    if (m_overhangAllowance != 0.0)
        return false;
    if (member >= cluster.size())
        return true;
    const WhatRequestA& request = cluster.member(member);
    if (request.remainingQty() < 1)
        return true;
    const UprightAxisSet axes = uprightAxesOf(m_orientationMask);
    for (int32_t u = 0; u < 3; ++u) {
        ColumnFoot foot;
        if (axes[static_cast<size_t>(u)] && turnsFor(request, u).any() &&
            (!m_selector.columnFoot(request, u, foot) || room.takes(foot)))
            return false;
    }
    return true;
}

// Leaves out the mask that turnsFor applies. On false, feet and offered may be filled only in
// part, and where offered is false the foot is not written.
bool LoadSurfaceStrategy::columnFeet(const RequestCluster& cluster, size_t member, std::array<ColumnFoot, 3>& feet,
                                     UprightAxisSet& offered) const
{
    if (member >= cluster.size())
        return false;
    const WhatRequestA& request = cluster.member(member);
    if (!request.whatType())
        return false;
    const OrientationSet allowed = request.allowedOrientations() & request.whatType()->allowedOrientations();
    for (int32_t u = 0; u < 3; ++u) {
        const auto at = static_cast<size_t>(u);
        if (!turnsOf(allowed, u).any()) {
            offered[at] = false;
            continue;
        }
        if (!m_selector.columnFoot(request, u, feet[at]))
            return false;
        offered[at] = true;
    }
    return true;
}

// Takes the front candidate through its steps until it is placed or has run out of places. The
// count passed on includes this candidate, as it is read before the list is shortened.
bool LoadSurfaceStrategy::placeNextCandidate(RequestCluster& cluster, size_t member, CandidateList& list,
                                             int32_t uprightAxis)
{
    if (list.empty())
        return false;
    const auto candidatesLeft = static_cast<int32_t>(list.size());
    m_current = std::move(list.front());
    list.pop_front();
    // The reference outlasts m_current: placing moves the pointer to the surface, but the object
    // stays where it is.
    WhatToLoad& c = *m_current;
    if (!prepareCandidate(c, uprightAxis)) {
        rejectCandidate(list);
        return false;
    }
    bool placed = false;
    while (!placementStep(cluster, member, c, candidatesLeft, placed)) {
    }
    // Placed ones moved onto the surface; the others may still be linked from
    // placed neighbours, so they live as long as the surface.
    if (m_current) {
        if (std::ostream* trace = loadcalc::placementTrace())
            *trace << "given up at x " << c.cursorX() << " beyond " << c.maxX() << '\n';
        m_surface->setAside(std::move(m_current));
    }
    return placed;
}

// Sets the range the cursors start from, and returns false when there is no x to try. The bounds
// use the shorter side because the turn is not chosen yet.
bool LoadSurfaceStrategy::prepareCandidate(WhatToLoad& c, int32_t)
{
    const WhatTypeA& type = *c.whatType();
    const OrientationSet allowed = type.allowedOrientations();
    c.forbiddenTurns().clear();
    for (int32_t t = 0; t < 3; ++t) {
        if (!allowed[static_cast<size_t>(t)])
            c.forbiddenTurns().push_back(t);
    }
    // Starts no nearer than the farthest column of the same type object already placed, so the
    // places before it are not tried again.
    int32_t start = 0;
    // Past the fakes read for the surface being loaded.
    for (size_t i = m_read->fakes.size(); i < m_surface->itemCount(); ++i) {
        const SurfaceWhatA& item = m_surface->item(i);
        if (!item.isFake() && item.whatType() == &type)
            start = std::max(start, item.x());
    }
    const int32_t m = std::min(type.length(), type.width());
    // The last x at which the shorter side still fits: a surface 1200 long and a base of 800 by
    // 600 give 600. On a surface only 500 long the limit is -100, below the start of 0, so the
    // candidate is refused.
    const int32_t limit = m_surface->length() - m;
    if (start > limit)
        return false;
    c.setMaxX(limit);
    c.setCursorX(start);
    c.setRightStart(m_surface->width() - m);
    c.setLeftStart(0);
    return true;
}

// Drops the rest of the list along with the candidate. The nonzero result makes loadRequest stop
// at this axis if something was placed on it. The candidate can be destroyed here and not set
// aside, because it never reached a placement step where a neighbour could link to it.
void LoadSurfaceStrategy::rejectCandidate(CandidateList& list)
{
    m_lastSelectResult = 1;
    m_current.reset();
    list.clear();
}

bool LoadSurfaceStrategy::surfaceGrew(size_t startCount, CandidateList& list)
{
    if (m_surface->itemCount() == startCount)
        return false;
    settleCandidates(list);
    return true;
}

// Moves each placed candidate to its left cursor across the surface and leaves x and z alone. The
// starting fakes are passed over, and candidates still in the list are dropped.
void LoadSurfaceStrategy::settleCandidates(CandidateList& list)
{
    for (size_t i = m_read->fakes.size(); i < m_surface->itemCount(); ++i) {
        SurfaceWhatA& item = m_surface->item(i);
        if (item.isFake())
            continue;
        auto& c = static_cast<WhatToLoad&>(item);
        c.setPlannedY(c.leftY());
        c.setPosition(Position{c.x(), c.leftY(), c.z()});
    }
    list.clear();
}

void LoadSurfaceStrategy::handOverPlaced(CollectorA& collector)
{
    SimpleOutputCollector output(collector, *m_surface);
    for (size_t i = 0; i < m_surface->itemCount(); ++i) {
        const SurfaceWhatA& item = m_surface->item(i);
        // The fake test must come first, as the cast holds only for items that are not fakes.
        if (item.isFake() || static_cast<const WhatToLoad&>(item).isWithdrawn())
            continue;
        m_selector.expandWhat(item.whatType(), item.request(), item.position(), item.orientation(), output);
    }
}

// The values describe an attempt so that two can be compared; the order of the entries is part of
// that. When the selector gives false, the entries added before it remain in inputs.
bool LoadSurfaceStrategy::describeInputs(const RequestCluster& cluster, size_t member, const WhereA& where,
                                         std::vector<int64_t>& inputs) const
{
    if (member >= cluster.size())
        return false;
    // The bits are stored and not a rounded number, so allowances that differ slightly stay apart.
    inputs.push_back(std::bit_cast<int64_t>(m_overhangAllowance));
    inputs.push_back(static_cast<int64_t>(m_orientationMask.to_ulong()));
    // The turn choice looks at the next member with boxes left.
    const WhatRequestA* next = cluster.nextWithBoxesLeft(member);
    // The address only tells which request comes next, so it means something only while that
    // request lives; 0 stands for none.
    inputs.push_back(static_cast<int64_t>(reinterpret_cast<std::uintptr_t>(next)));
    inputs.push_back(next ? next->remainingQty() : 0);
    return m_selector.describeInputs(cluster.member(member), where, inputs);
}

// Counts the dot even when there is no current core to log to. The 40th dot on a line also writes
// the line break and sets the line count back to 0.
void LoadSurfaceStrategy::writeProgressDot()
{
    ++dotsWritten;
    auto* core = currentCore;
    if (core)
        core->log(1) << "." << std::flush;
    if (++progressDots < kDotsPerLine)
        return;
    if (core)
        core->log(1) << '\n';
    progressDots = 0;
}

void LoadSurfaceStrategy::resetProgressDots()
{
    // The total is left alone, so differences taken from progressDotsWritten still hold.
    progressDots = 0;
}

int64_t LoadSurfaceStrategy::progressDotsWritten()
{
    return dotsWritten;
}

// Goes dot by dot so that line breaks fall where real placements would have put them; a count of 0
// or less writes nothing.
void LoadSurfaceStrategy::writeProgressDots(int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
        writeProgressDot();
}

} // namespace VLoader
