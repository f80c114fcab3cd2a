#pragma once
// What stands on a surface: candidate columns being placed (WhatToLoad) and
// fakes for the regions around and under the surface, lower than, level with
// or higher than it. Positions are relative to the surface's corner.

#include "what.h"
#include "whattype.h"

#include <utility>
#include <vector>

namespace VLoader {

// The box types stacked in one floor cell, lowest first.
using TypeStack = std::vector<const WhatTypeA*>;

class SurfaceWhatA : public What {
public:
    using What::What;
    // The area the item takes from the surface.
    virtual double usedArea() const { return baseArea(); }
    virtual bool isHigherRegion() const { return false; }
    virtual bool isLevelRegion() const { return false; }
    virtual bool isLowerRegion() const { return !isHigherRegion() && !isLevelRegion(); }
};

// A candidate column with the range of places still open to it: x from
// cursorX up to maxX, y between leftY and rightY. Its neighbours are the
// candidates beside it in a row; the links are not owning.
class WhatToLoad : public SurfaceWhatA {
public:
    enum Side { RightSide = 0, LeftSide = 1 };

    WhatToLoad(WhatTypeA* columnType, WhatRequestA* request, std::string name);

    // Candidates are never copied: throws "illegal call to WhatToLoad::clone()".
    std::unique_ptr<WhatA> clone() const override;
    void setOrientation(BoxOrientation turn) override;
    int32_t settledY() const override { return m_plannedY; }
    int32_t settledX() const override { return m_plannedX; }

    int32_t plannedX() const { return m_plannedX; }
    int32_t plannedY() const { return m_plannedY; }
    void setPlannedX(int32_t x) { m_plannedX = x; }
    void setPlannedY(int32_t y) { m_plannedY = y; }
    int32_t turn() const { return m_turn; }
    std::vector<int32_t>& forbiddenTurns() { return m_forbiddenTurns; }
    bool isForbidden(int32_t turn) const;
    int32_t cursorX() const { return m_cursorX; }
    void setCursorX(int32_t x) { m_cursorX = x; }
    int32_t maxX() const { return m_maxX; }
    void setMaxX(int32_t x) { m_maxX = x; }
    int32_t leftY() const { return m_leftY; }
    int32_t rightY() const { return m_rightY; }
    int32_t leftStart() const { return m_leftStart; }
    int32_t rightStart() const { return m_rightStart; }
    // The cursor setters spread the change to the neighbours; false when a
    // pair of neighbours cannot both hold.
    bool setLeftY(int32_t y);
    bool setRightY(int32_t y);
    bool setLeftStart(int32_t y);
    bool setRightStart(int32_t y);
    // Sets both cursors without touching the neighbours.
    void restoreCursors(int32_t leftY, int32_t rightY);

    // The footprint across: the width once turned, else the type's smaller side.
    int32_t footprintWidth() const;
    // The extent along x: the length once turned, else the type's smaller side.
    int32_t footprintLength() const;

    void linkNeighbour(WhatToLoad& other, Side side);
    bool applyNeighbour(WhatToLoad& other, Side side);
    bool propagateNeighbours();
    const std::vector<std::pair<Side, WhatToLoad*>>& neighbours() const { return m_neighbours; }

    // A placed candidate whose settled place turned out unsound stays on the
    // surface (others may still link to it) but is not handed over.
    void withdraw() { m_withdrawn = true; }
    bool isWithdrawn() const { return m_withdrawn; }

private:
    int32_t m_plannedX = -1;
    int32_t m_plannedY = -1;
    int32_t m_turn = -1;
    std::vector<int32_t> m_forbiddenTurns;
    int32_t m_cursorX = -1;
    int32_t m_leftY = -1;
    int32_t m_leftStart = -1;
    int32_t m_maxX = -1;
    int32_t m_rightY = -1;
    int32_t m_rightStart = -1;
    std::vector<std::pair<Side, WhatToLoad*>> m_neighbours;
    bool m_propagating = false;
    bool m_withdrawn = false;
};

// A region around a surface: no type, no request, z = -1, extents given. Its
// height is the region's top minus the surface's level.
class FakeWhatA : public SurfaceWhatA {
public:
    FakeWhatA(int32_t length, int32_t width, int32_t height, int32_t x, int32_t y, std::string name);
    // A fake is never turned: throws "illigal call of FakeWhatA::orientation".
    void setOrientation(BoxOrientation orientation) override;
    double maxLoadOnTop() const override { return kNoLoadLimit; }
    bool isFake() const override { return true; }
    int32_t weight() const final { return 0; } // surfaces borrow fakes without weighing them
    std::ostream& dump(std::ostream& out) const override;
};

class HigherFake : public FakeWhatA {
public:
    using FakeWhatA::FakeWhatA;
    std::unique_ptr<WhatA> clone() const override;
    bool isHigherRegion() const override { return true; }
};

// A region whose top bears a load: the capacity of the floor cell and the
// types stacked there (the stack must outlive the fake).
class SupportingFake : public FakeWhatA {
public:
    SupportingFake(int32_t length, int32_t width, int32_t height, int32_t x, int32_t y, double bearablePressure,
                   const TypeStack& supportTypes, std::string name);
    double maxLoadOnTop() const override { return m_bearablePressure; }
    const TypeStack& supportTypes() const { return m_supportTypes; }

private:
    double m_bearablePressure;
    const TypeStack& m_supportTypes;
};

class LowerFake : public SupportingFake {
public:
    using SupportingFake::SupportingFake;
    std::unique_ptr<WhatA> clone() const override;
};

class LevelFake : public SupportingFake {
public:
    using SupportingFake::SupportingFake;
    std::unique_ptr<WhatA> clone() const override;
    bool isLevelRegion() const override { return true; }
    // Level ground takes nothing from the surface's free area.
    double usedArea() const override { return 0.0; }
    // Whether a column of the type may stand here: its pressure within the
    // capacity, and the type allowed on every type of the stack.
    bool mayCarry(const WhatTypeA& type) const;
};

} // namespace VLoader
