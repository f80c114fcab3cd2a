#pragma once
// Collectors carry what a selector of whats produces: offered columns become
// candidates on a surface; boxes expanded from placed columns move from
// surface to vehicle coordinates and become whats in the vehicle. Collectors
// own nothing they receive or pass on.

#include "object.h"
#include "orientation.h"

#include <list>
#include <memory>

namespace VLoader {

class Surface;
class SurfaceA;
class WhatA;
class WhatToLoad;
class WhatTypeA;
class WhatRequestA;
class WhereA;

using CandidateList = std::list<std::unique_ptr<WhatToLoad>>;

class InputCollectorA {
public:
    virtual ~InputCollectorA() = default;
    virtual void add(WhatTypeA* columnType, WhatRequestA* request, int32_t count) = 0;
};

class OutputCollectorA {
public:
    virtual ~OutputCollectorA() = default;
    virtual void add(WhatTypeA* boxType, WhatRequestA* request, const Position& position,
                     BoxOrientation orientation) = 0;
};

// Receives the boxes a surface strategy hands over, in vehicle coordinates.
class CollectorA {
public:
    virtual ~CollectorA() = default;
    virtual void add(WhatTypeA* boxType, WhatRequestA* request, const Position& position,
                     BoxOrientation orientation) = 0;
};

// Makes count candidates "WhatObject" of the column type at the end of the list.
class SimpleInputCollector : public InputCollectorA {
public:
    SimpleInputCollector(const Surface& surface, CandidateList& candidates)
        : m_surface(surface), m_candidates(candidates)
    {
    }
    void add(WhatTypeA* columnType, WhatRequestA* request, int32_t count) override;

private:
    const Surface& m_surface;
    CandidateList& m_candidates;
};

// Adds the surface's position to each box before passing it on.
class SimpleOutputCollector : public OutputCollectorA {
public:
    SimpleOutputCollector(CollectorA& target, const SurfaceA& surface) : m_target(target), m_surface(surface) {}
    void add(WhatTypeA* boxType, WhatRequestA* request, const Position& position, BoxOrientation orientation) override;

private:
    CollectorA& m_target;
    const SurfaceA& m_surface;
};

// What records a box once it stands in the vehicle (the floor grid).
class PlacedWhatRecorder {
public:
    virtual ~PlacedWhatRecorder() = default;
    virtual void addPlacedWhat(WhatA& what) = 0;
};

// Each box becomes a What in the vehicle, is recorded, and takes one from its request.
class SurfaceStrategyCollector : public CollectorA {
public:
    SurfaceStrategyCollector(WhereA& where, PlacedWhatRecorder& recorder) : m_where(where), m_recorder(recorder) {}
    void add(WhatTypeA* boxType, WhatRequestA* request, const Position& position, BoxOrientation orientation) override;

private:
    WhereA& m_where;
    PlacedWhatRecorder& m_recorder;
};

} // namespace VLoader
