// Finding a place on the current surface for one candidate column: the steps
// along the length, the sweep across the width, support over lower regions,
// and putting an accepted candidate on the surface.

#include "loadsurfacestrategy.h"

#include "loadcalc/placementtrace.h"

#include <algorithm>
#include <limits>
#include <ostream>

namespace VLoader {
namespace {

struct Rect {
    int32_t x, y, length, width;
};

bool strictlyOverlap(const Rect& a, const Rect& b)
{
    return a.x < b.x + b.length && b.x < a.x + a.length && a.y < b.y + b.width && b.y < a.y + a.width;
}

// The area two overlapping rectangles share.
double sharedArea(const Rect& a, const Rect& b)
{
    const int32_t across = std::min(a.y + a.width, b.y + b.width) - std::max(a.y, b.y);
    const int32_t along = std::min(a.x + a.length, b.x + b.length) - std::max(a.x, b.x);
    return static_cast<double>(across) * along;
}

Rect rectOf(const SurfaceWhatA& fake)
{
    return {fake.x(), fake.y(), fake.length(), fake.width()};
}

// The band over which c may still move at its x.
Rect bandOf(const WhatToLoad& c)
{
    return {c.cursorX(), c.leftY(), c.length(), (c.rightY() - c.leftY()) + c.width()};
}

// Whether the footprint overlaps the item; area gets the overlap with a fake.
bool overlapsAt(const Rect& foot, const SurfaceWhatA& o, double& area)
{
    area = 0.0;
    if (o.orientation() < 0)
        return false;
    if (!o.isFake()) {
        const auto& other = static_cast<const WhatToLoad&>(o);
        return strictlyOverlap(foot, Rect{other.cursorX(), other.leftY(), other.length(), other.width()});
    }
    const Rect f = rectOf(o);
    if (!strictlyOverlap(foot, f))
        return false;
    area = sharedArea(foot, f);
    return true;
}

// A candidate counts by the part of the width it covers wherever it stands in
// its range; a fake by its own rectangle.
bool touchesRange(const Rect& r, const SurfaceWhatA& o)
{
    if (o.orientation() < 0)
        return false;
    if (o.isFake())
        return strictlyOverlap(r, rectOf(o));
    const auto& other = static_cast<const WhatToLoad&>(o);
    return other.cursorX() < r.x + r.length && r.x < other.cursorX() + other.length() &&
        other.rightY() < r.y + r.width && r.y < other.leftY() + other.width();
}

} // namespace

bool LoadSurfaceStrategy::isBlocking(const SurfaceWhatA& fake, const WhatToLoad& c) const
{
    if (fake.isHigherRegion())
        return true;
    if (fake.isLevelRegion())
        return !static_cast<const LevelFake&>(fake).mayCarry(*c.whatType());
    return false;
}

bool LoadSurfaceStrategy::blocks(FakeRegion& fake, const WhatToLoad& c) const
{
    if (fake.higher)
        return true;
    if (!fake.level)
        return false;
    if (fake.judged != c.whatType()) {
        fake.judged = c.whatType();
        fake.blocks = isBlocking(*fake.item, c);
    }
    return fake.blocks;
}

bool LoadSurfaceStrategy::standsSoundly(size_t index) const
{
    const auto& c = static_cast<const WhatToLoad&>(m_surface->item(index));
    const Rect foot{c.x(), c.y(), c.length(), c.width()};
    if (foot.x < 0 || foot.y < 0 || foot.x + foot.length > m_surface->length() ||
        foot.y + foot.width > m_surface->width())
        return false;
    const double allowedOver = c.length() * (m_overhangAllowance / 100) * c.width();
    double lowerArea = 0.0;
    for (size_t i = 0; i < m_surface->itemCount(); ++i) {
        const SurfaceWhatA& o = m_surface->item(i);
        if (!o.isFake()) {
            const auto& other = static_cast<const WhatToLoad&>(o);
            if (i < index && !other.isWithdrawn() &&
                strictlyOverlap(foot, Rect{other.x(), other.y(), other.length(), other.width()}))
                return false;
            continue;
        }
        const Rect f = rectOf(o);
        if (!strictlyOverlap(foot, f))
            continue;
        if (isBlocking(o, c))
            return false;
        if (!o.isLowerRegion())
            continue;
        lowerArea += sharedArea(foot, f);
    }
    return !(lowerArea > allowedOver);
}

bool LoadSurfaceStrategy::placementStep(RequestCluster& cluster, size_t member, WhatToLoad& c, int32_t candidatesLeft,
                                        bool& placed)
{
    placed = true;
    // A footprint over a slab without room for it finds no place across: the sweeps
    // would step past every block there and fail.
    const FakeSlabs* slabs = slabsNow();
    if ((!slabs || slabs->mayStand(c.cursorX(), c.length(), c.footprintWidth(), c.rightY())) && fitAcross(c) &&
        tryTurns(cluster, member, c, candidatesLeft)) {
        saveCursors(c);
        return true;
    }
    placed = false;
    return !advanceAlong(c);
}

int32_t LoadSurfaceStrategy::leftSweep(WhatToLoad& c, WhatToLoad*& leftBlocker)
{
    const int32_t w = c.footprintWidth();
    const double allowedOver = c.length() * (m_overhangAllowance / 100) * c.width();
    int32_t y = 0;
    bool changed = true;
    // c stays where it is along the length while its footprint sweeps across.
    Rect foot{c.cursorX(), 0, c.length(), w};
    // The fakes the surface started with, as the loop below would see them: the others
    // never overlap a footprint at that x, wherever it stands across.
    fakesAlong(foot.x, foot.length);
    // y only grows, so the sweep ends; past the right cursor the answer is known.
    while (changed && y <= c.rightY()) {
        changed = false;
        double lowerArea = 0.0;
        foot.y = y;
        for (FakeRegion* along : m_fakesAlong) {
            FakeRegion& f = *along;
            // Along the length they all overlap the footprint.
            if (!(y < f.y + f.width && f.y < y + w))
                continue;
            const Rect r{f.x, f.y, f.length, f.width};
            bool inTheWay = blocks(f, c);
            if (!inTheWay && f.lower) {
                lowerArea += sharedArea(foot, r);
                inTheWay = lowerArea > allowedOver;
            }
            if (inTheWay) {
                y = f.y + f.width;
                foot.y = y;
                changed = true;
            }
        }
        for (size_t i = m_read->fakes.size(); i < m_surface->itemCount(); ++i) {
            SurfaceWhatA& o = m_surface->item(i);
            double area = 0.0;
            foot.y = y;
            if (!overlapsAt(foot, o, area))
                continue;
            if (!o.isFake()) {
                auto& other = static_cast<WhatToLoad&>(o);
                if (c.leftY() < other.leftY() && c.leftY() + w <= other.rightY() && y < other.leftY() &&
                    y + w <= other.rightY())
                    continue;
                y = other.leftY() + other.width();
                leftBlocker = &other;
                changed = true;
                continue;
            }
            bool inTheWay = isBlocking(o, c);
            if (!inTheWay && o.isLowerRegion()) {
                lowerArea += area;
                inTheWay = lowerArea > allowedOver;
            }
            if (inTheWay) {
                y = o.y() + o.width();
                changed = true;
            }
        }
    }
    return y;
}

bool LoadSurfaceStrategy::rightSweep(WhatToLoad& c, WhatToLoad*& rightBlocker)
{
    const int32_t w = c.footprintWidth();
    int32_t r = c.rightY();
    bool changed = true;
    // The band keeps its place along the length.
    fakesAlong(c.cursorX(), c.length());
    // r only shrinks; once the band is empty the answer is known.
    while (changed && c.rightY() >= c.leftY()) {
        changed = false;
        // The surface's first items, its fakes, as the loop below would see them.
        for (FakeRegion* along : m_fakesAlong) {
            FakeRegion& f = *along;
            if (!strictlyOverlap(bandOf(c), Rect{f.x, f.y, f.length, f.width}) || !blocks(f, c))
                continue;
            if (r > f.y - w) {
                r = f.y - w;
                changed = true;
            }
            if (r < c.rightY()) {
                c.setRightY(r);
                changed = true;
            }
        }
        for (size_t i = m_read->fakes.size(); i < m_surface->itemCount(); ++i) {
            SurfaceWhatA& o = m_surface->item(i);
            if (!touchesRange(bandOf(c), o))
                continue;
            if (!o.isFake()) {
                auto& other = static_cast<WhatToLoad&>(o);
                rightBlocker = &other;
                if (r > other.rightY() - w) {
                    r = other.rightY() - w;
                    changed = true;
                }
            } else if (isBlocking(o, c)) {
                if (r > o.y() - w) {
                    r = o.y() - w;
                    changed = true;
                }
            } else {
                continue;
            }
            if (r < c.rightY()) {
                c.setRightY(r);
                changed = true;
            }
        }
    }
    return c.rightY() >= c.leftY();
}

bool LoadSurfaceStrategy::fitAcross(WhatToLoad& c)
{
    WhatToLoad* leftBlocker = nullptr;
    const int32_t y = leftSweep(c, leftBlocker);
    if (y > c.rightY())
        return false;
    if (leftBlocker) {
        c.linkNeighbour(*leftBlocker, WhatToLoad::LeftSide);
        leftBlocker->linkNeighbour(c, WhatToLoad::RightSide);
    }
    if (y > c.leftY())
        c.setLeftY(y);
    if (c.leftY() > c.rightY())
        return false;
    WhatToLoad* rightBlocker = nullptr;
    if (!rightSweep(c, rightBlocker))
        return false;
    if (rightBlocker) {
        c.linkNeighbour(*rightBlocker, WhatToLoad::RightSide);
        rightBlocker->linkNeighbour(c, WhatToLoad::LeftSide);
    }
    return true;
}

bool LoadSurfaceStrategy::clipRange(WhatToLoad& c)
{
    // The surface's first items, its fakes, as the loop below would see them.
    fakesAlong(c.cursorX(), c.length());
    for (FakeRegion* along : m_fakesAlong) {
        FakeRegion& f = *along;
        const Rect fake{f.x, f.y, f.length, f.width};
        if (!strictlyOverlap(bandOf(c), fake) || !blocks(f, c))
            continue;
        const Rect atLeft{c.cursorX(), c.leftY(), c.length(), c.width()};
        const Rect atRight{c.cursorX(), c.rightY(), c.length(), c.width()};
        if (!strictlyOverlap(atLeft, fake))
            c.setRightY(f.y - c.width());
        else if (strictlyOverlap(atRight, fake))
            return false;
        else
            c.setLeftY(f.y + f.width);
    }
    for (size_t i = m_read->fakes.size(); i < m_surface->itemCount(); ++i) {
        const SurfaceWhatA& o = m_surface->item(i);
        if (!o.isFake() || !touchesRange(bandOf(c), o) || !isBlocking(o, c))
            continue;
        const Rect atLeft{c.cursorX(), c.leftY(), c.length(), c.width()};
        const Rect atRight{c.cursorX(), c.rightY(), c.length(), c.width()};
        if (!strictlyOverlap(atLeft, rectOf(o)))
            c.setRightY(o.y() - c.width());
        else if (strictlyOverlap(atRight, rectOf(o)))
            return false;
        else
            c.setLeftY(o.y() + o.width());
    }
    const int32_t m = c.maxX();
    const int32_t r = c.rightY();
    c.setMaxX(std::min(c.maxX(), m_surface->length() - c.length()));
    if (m_surface->width() - c.width() < c.rightY())
        c.setRightY(m_surface->width() - c.width());
    if (c.cursorX() > c.maxX() || c.leftY() > c.rightY()) {
        c.setMaxX(m);
        c.setRightY(r);
        return false;
    }
    return true;
}

bool LoadSurfaceStrategy::advanceAlong(WhatToLoad& c)
{
    const int32_t surfaceLength = m_surface->length();
    const int32_t x = c.cursorX();
    // The first end of a fake beyond x.
    auto end = std::upper_bound(m_read->ends.cbegin(), m_read->ends.cend(), x);
    if (end != m_read->ends.cend() && m_surface->itemCount() == m_read->fakes.size())
        end = pastStepsWithoutRoom(c, end);
    int32_t next = end == m_read->ends.end() ? std::numeric_limits<int32_t>::max() : *end;
    for (size_t i = m_read->fakes.size(); i < m_surface->itemCount(); ++i) {
        const SurfaceWhatA& o = m_surface->item(i);
        const int32_t extent = o.isFake() ? o.length() : static_cast<const WhatToLoad&>(o).footprintLength();
        const int32_t farEdge = o.x() + extent;
        if (farEdge > x)
            next = std::min(next, farEdge);
    }
    c.setCursorX(next == std::numeric_limits<int32_t>::max() ? surfaceLength : next);
    restoreCursors();
    if (c.cursorX() > c.maxX())
        return false;
    c.setLeftY(c.leftStart());
    c.setRightY(c.rightStart());
    const WhatTypeA& type = *c.whatType();
    if (c.cursorX() + type.length() > surfaceLength)
        c.setOrientation(1);
    else if (c.cursorX() + type.width() > surfaceLength)
        c.setOrientation(0);
    return true;
}

// Each step skipped would end as the check in placementStep ends it, leaving the
// candidate and the surface as they are: the slab at the step has no room for the
// footprint as it stands now, since nothing but a step near the end of the surface turns
// it, and its cursors start where the step puts them.
std::vector<int32_t>::const_iterator LoadSurfaceStrategy::pastStepsWithoutRoom(const WhatToLoad& c,
                                                                               std::vector<int32_t>::const_iterator step)
{
    const WhatTypeA& type = *c.whatType();
    const int64_t turnsPast = int64_t{m_surface->length()} - std::max(type.length(), type.width());
    const int64_t lastSkipped = std::min<int64_t>(c.maxX(), turnsPast);
    const FakeSlabs* slabs = slabsNow();
    if (!slabs || *step > lastSkipped)
        return step;
    const int32_t room = slabs->firstRoomFrom(*step, c.footprintWidth(), c.rightStart());
    const auto ends = m_read->ends.cend();
    return std::min(std::lower_bound(step, ends, room), std::upper_bound(step, ends, lastSkipped));
}

void LoadSurfaceStrategy::saveCursors(WhatToLoad& c)
{
    m_cursorSnapshot.emplace_back(c.leftY(), c.rightY());
    size_t pair = 0;
    // The surface's first items are the fakes read for it.
    for (size_t i = m_read->fakes.size(); i < m_surface->itemCount() && pair < m_cursorSnapshot.size(); ++i) {
        const SurfaceWhatA& o = m_surface->item(i);
        if (o.isFake())
            continue;
        const auto& placed = static_cast<const WhatToLoad&>(o);
        m_cursorSnapshot[pair++] = {placed.leftY(), placed.rightY()};
    }
}

void LoadSurfaceStrategy::restoreCursors()
{
    size_t pair = 0;
    for (size_t i = m_read->fakes.size(); i < m_surface->itemCount() && pair < m_cursorSnapshot.size(); ++i) {
        SurfaceWhatA& o = m_surface->item(i);
        if (o.isFake())
            continue;
        static_cast<WhatToLoad&>(o).restoreCursors(m_cursorSnapshot[pair].first, m_cursorSnapshot[pair].second);
        ++pair;
    }
}

void LoadSurfaceStrategy::placeCandidate(WhatToLoad& c)
{
    c.setPosition(Position{c.plannedX(), c.leftY(), 0});
    c.setOrientation(c.turn());
    if (std::ostream* trace = loadcalc::placementTrace())
        *trace << "placed at (" << c.plannedX() << ", " << c.leftY() << ") band " << c.leftY() << ".." << c.rightY()
               << " turn " << c.turn() << " on surface at (" << m_surface->startX() << ", " << m_surface->startY()
               << ", " << m_surface->position().z << ")\n";
    m_surface->addWhat(std::move(m_current));
    writeProgressDot();
}

} // namespace VLoader
