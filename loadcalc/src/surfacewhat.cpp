/*
 * Keeps the open y ranges of candidates in a row consistent with each other and builds the fakes
 * for regions around a surface. Moving a cursor writes it and then walks the links: a neighbour
 * whose range now clashes has its own cursor moved, which walks its links in turn. The chain ends
 * where nothing has to move or where a candidate is already spreading. Fakes carry given extents
 * instead of a type, and level ones also judge which types may stand on them.
 */
#include "surfacewhat.h"

#include <algorithm>
#include <ostream>

namespace VLoader {

WhatToLoad::WhatToLoad(WhatTypeA* columnType, WhatRequestA* request, std::string name)
    : SurfaceWhatA(columnType, request, 0, std::move(name))
{
}

std::unique_ptr<WhatA> WhatToLoad::clone() const
{
    // A string literal is thrown, so a handler for std::exception does not catch it.
    throw "illegal call to WhatToLoad::clone()";
}

void WhatToLoad::setOrientation(BoxOrientation turn)
{
    What::setOrientation(turn);
    m_turn = turn;
}

bool WhatToLoad::isForbidden(int32_t turn) const
{
    return std::find(m_forbiddenTurns.begin(), m_forbiddenTurns.end(), turn) != m_forbiddenTurns.end();
}

bool WhatToLoad::setLeftY(int32_t y)
{
    // Written before the neighbours are visited, because applyNeighbour reads it; it is not put
    // back when the result is false.
    m_leftY = y;
    return propagateNeighbours();
}

bool WhatToLoad::setRightY(int32_t y)
{
    m_rightY = y;
    return propagateNeighbours();
}

bool WhatToLoad::setLeftStart(int32_t y)
{
    // The start is stored apart from the cursor: later calls of setLeftY move the cursor and leave
    // the start alone.
    m_leftStart = y;
    return setLeftY(y);
}

bool WhatToLoad::setRightStart(int32_t y)
{
    m_rightStart = y;
    return setRightY(y);
}

void WhatToLoad::restoreCursors(int32_t leftY, int32_t rightY)
{
    m_leftY = leftY;
    m_rightY = rightY;
}

int32_t WhatToLoad::footprintWidth() const
{
    // Until a turn is set, the smaller side is the least the column can take up either way, so
    // neighbours are not narrowed too much: 1200 by 800 counts as 800.
    if (m_turn != -1)
        return width();
    return std::min(whatType()->length(), whatType()->width());
}

int32_t WhatToLoad::footprintLength() const
{
    if (m_turn != -1)
        return length();
    return std::min(whatType()->length(), whatType()->width());
}

void WhatToLoad::linkNeighbour(WhatToLoad& other, Side side)
{
    // The link is one-way: the other candidate spreads its changes back only if it is linked to
    // this one as well.
    m_neighbours.emplace_back(side, &other);
    applyNeighbour(other, side);
}

// Cursors bound the column's corner, so the right one of a pair starts at least the left one's
// footprint further on. With a left neighbour 800 wide at leftY 0 and this range 0 to 1600, leftY
// rises to 800 and the neighbour's rightY falls to at most 800. A pair that cannot fit returns
// false before either cursor changes.
bool WhatToLoad::applyNeighbour(WhatToLoad& other, Side side)
{
    const int32_t wo = other.footprintWidth();
    const int32_t wc = footprintWidth();
    if (side == LeftSide) {
        if (other.m_leftY + wo > m_rightY)
            return false;
        m_leftY = std::max(m_leftY, other.m_leftY + wo);
        if (m_rightY - wo < other.m_rightY)
            other.setRightY(m_rightY - wo);
        return true;
    }
    if (m_leftY + wc > other.m_rightY)
        return false;
    m_rightY = std::min(m_rightY, other.m_rightY - wc);
    if (m_leftY + wc > other.m_leftY)
        other.setLeftY(m_leftY + wc);
    return true;
}

bool WhatToLoad::propagateNeighbours()
{
    // Links can lead back here, since moving a neighbour's cursor spreads to its own links. The
    // guard ends that recursion; the inner call has still set its cursor.
    if (m_propagating)
        return true;
    m_propagating = true;
    bool result = true;
    for (auto& [side, other] : m_neighbours)
        result = applyNeighbour(*other, side);
    m_propagating = false;
    return result;
}

FakeWhatA::FakeWhatA(int32_t length, int32_t width, int32_t height, int32_t x, int32_t y, std::string name)
    : SurfaceWhatA(nullptr, nullptr, Position{x, y, -1}, 0, std::move(name))
{
    setExtents(length, width, height);
}

void FakeWhatA::setOrientation(BoxOrientation)
{
    throw "illigal call of FakeWhatA::orientation";
}

std::ostream& FakeWhatA::dump(std::ostream& out) const
{
    return out << name() << ": x= " << x() << ", y= " << y() << ", l = " << length() << ", w= " << width();
}

std::unique_ptr<WhatA> HigherFake::clone() const
{
    return std::make_unique<HigherFake>(length(), width(), height(), x(), y(), name());
}

SupportingFake::SupportingFake(int32_t length, int32_t width, int32_t height, int32_t x, int32_t y,
                               double bearablePressure, const TypeStack& supportTypes, std::string name)
    : FakeWhatA(length, width, height, x, y, std::move(name)), m_bearablePressure(bearablePressure),
      m_supportTypes(supportTypes)
{
}

std::unique_ptr<WhatA> LowerFake::clone() const
{
    // The copy refers to the same type stack, which must therefore outlive the copy too.
    return std::make_unique<LowerFake>(length(), width(), height(), x(), y(), maxLoadOnTop(), supportTypes(), name());
}

std::unique_ptr<WhatA> LevelFake::clone() const
{
    return std::make_unique<LevelFake>(length(), width(), height(), x(), y(), maxLoadOnTop(), supportTypes(), name());
}

bool LevelFake::mayCarry(const WhatTypeA& type) const
{
    const double pressure = type.weight() / type.baseArea();
    if (pressure > maxLoadOnTop())
        return false;
    // With an empty stack this is true, so the pressure alone decides.
    return std::all_of(supportTypes().begin(), supportTypes().end(),
                       [&type](const WhatTypeA* below) { return type.mayStackOn(*below); });
}

} // namespace VLoader
