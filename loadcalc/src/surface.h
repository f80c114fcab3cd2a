#pragma once
// A horizontal rectangle inside a vehicle on which columns are stood: the
// floor or the level top of what is already loaded. It owns what stands on it
// (fakes first, then the placed candidates), and keeps candidates that were
// tried and given up alive as long as itself, since placed ones may still
// link to them.

#include "surfacewhat.h"
#include "where.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace VLoader {

class SurfaceA : public WhereA {
public:
    using WhereA::WhereA;
    virtual WhereA& owner() const = 0;
    virtual const Position& position() const = 0;
    virtual Position& position() = 0;
    virtual void reshape(int32_t x, int32_t y, int32_t length, int32_t width) = 0;
    virtual double freeArea() const = 0;
    bool isEmpty() const { return freeArea() == baseArea(); }
    int32_t startX() const { return position().x; }
    int32_t startY() const { return position().y; }
    int32_t endX() const { return position().x + length(); }
    int32_t endY() const { return position().y + width(); }
};

class SimpleSurfaceA : public SurfaceA {
public:
    SimpleSurfaceA(WhereA& owner, int32_t length, int32_t width, int32_t height, int32_t z, std::string name);

    int32_t length() const override { return m_length; }
    int32_t width() const override { return m_width; }
    // The free height above the surface.
    int32_t height() const override { return m_height; }
    // A surface sets no weight limit of its own.
    int32_t weight() const override { return 2147483647; }
    const BoxA* shell() const override { return this; }
    int32_t usableHeight() const override { return m_height; }
    const ShapeA* innerShape() const override { return this; }
    WhereA& owner() const override { return m_owner; }
    const Position& position() const override { return m_position; }
    Position& position() override { return m_position; }
    void reshape(int32_t x, int32_t y, int32_t length, int32_t width) override;

private:
    WhereA& m_owner;
    int32_t m_length;
    int32_t m_width;
    int32_t m_height;
    Position m_position;
};

class Surface : public SimpleSurfaceA {
public:
    // How a fake list holds a fake: made in the list's own storage (see FakeList::make)
    // or on its own.
    struct FakeOwner {
        bool inList = false;
        FakeOwner() = default;
        explicit FakeOwner(bool madeInList) : inList(madeInList) {}
        // Implicit, so that a fake made on its own converts as it goes into a list.
        template <class Fake>
        FakeOwner(std::default_delete<Fake>)
        {
        }
        void operator()(FakeWhatA* fake) const;
    };
    // Fakes to lend to surfaces, with what the surfaces lent them ask of them at every
    // offer, worked out the first time it is asked: once lent, a list is only read.
    class FakeList : public std::vector<std::unique_ptr<FakeWhatA, FakeOwner>> {
        friend class Surface;

    public:
        FakeList() = default;
        ~FakeList();
        FakeList(const FakeList&) = delete;
        FakeList& operator=(const FakeList&) = delete;

        // Room for `count` more fakes made by make without a further allocation.
        void reserveMade(size_t count);
        // Appends a fake made in the list's own storage: a list of many fakes takes one
        // allocation for them all.
        template <class Fake, class... Args>
        Fake& make(Args&&... args)
        {
            static_assert(sizeof(Fake) <= sizeof(Slot) && alignof(Fake) <= alignof(Slot));
            Fake* made = ::new (nextSlot()) Fake(std::forward<Args>(args)...);
            try {
                emplace_back(made, FakeOwner(true));
            } catch (...) {
                made->~Fake();
                throw;
            }
            return *made;
        }
        // Where a fake made by addNeighbourFake lies and its height over the surface
        // (above 0 higher ground, 0 level, below lower), as it answers them.
        struct Made {
            int32_t x, y, length, width, height;
        };
        // Those of every fake in the list, in their order, when addNeighbourFake made them
        // all; none otherwise.
        const std::vector<Made>* made() const { return m_made.size() == size() ? &m_made : nullptr; }
        // The area the fakes take from the free area, added up in their order.
        double usedArea() const;
        // The bearable pressures of the fakes that support (height 0 or less),
        // ascending; a pressure that bears nothing (not a number) is left out.
        const std::vector<double>& supportPressures() const;

    private:
        struct alignas(std::max({alignof(HigherFake), alignof(LowerFake), alignof(LevelFake)})) Slot {
            std::byte bytes[std::max({sizeof(HigherFake), sizeof(LowerFake), sizeof(LevelFake)})];
        };
        void* nextSlot();

        // The storage of the fakes made here, filled block after block; the list's
        // elements are destroyed before it goes.
        std::vector<std::unique_ptr<Slot[]>> m_blocks;
        size_t m_blockSize = 0;
        size_t m_blockUsed = 0;
        std::vector<Made> m_made;
        mutable bool m_usedKnown = false;
        mutable double m_used = 0.0;
        mutable bool m_pressuresKnown = false;
        mutable std::vector<double> m_pressures;
    };

    Surface(WhereA& owner, int32_t length, int32_t width, int32_t height, int32_t z, double levelTolerance,
            std::string name);
    ~Surface() override;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    double levelTolerance() const { return m_levelTolerance; }
    // Puts the fakes on the empty surface, first and in their order, as addWhat would:
    // fakes are only ever read, so several surfaces may share them. The surface keeps
    // the list alive while it stands and never changes it.
    void lendFakes(std::shared_ptr<const FakeList> fakes);
    // The fakes lent to the surface; none when it was not lent any.
    const std::shared_ptr<const FakeList>& lentFakes() const { return m_lentFakes; }

    // Throws "Surface's newWhat called": a surface makes candidates and fakes only.
    std::unique_ptr<WhatA> newWhat(WhatTypeA* type, WhatRequestA* request, const Position& position,
                                   BoxOrientation orientation) override;
    // The height of a floor region's top over the surface: 0 for level ground.
    int32_t heightOver(int32_t top) const;
    // The area a fake for the region would take from the free area (usedArea).
    double usedAreaOf(int32_t length, int32_t width, int32_t top) const;
    // Appends to the list a fake for a floor region with its corner (x, y) relative to
    // the surface, made in the list's own storage: higher, lower or level by its top
    // against the surface's level.
    void addNeighbourFake(FakeList& list, int32_t length, int32_t width, int32_t top, double capacity,
                          const TypeStack& stack, int32_t x, int32_t y, std::string name) const;
    std::unique_ptr<WhatToLoad> newWhatToLoad(WhatTypeA* type, WhatRequestA* request, std::string name) const;
    double freeArea() const override;
    bool isUneven() const { return m_uneven; }
    void markUneven() { m_uneven = true; }
    // The smallest and largest pressure borne by the supports (items of height
    // 0 or less) that can carry the column's own pressure.
    void bearableLoad(double& minimum, double& maximum, const BoxA& column) const;

    // What stands on the surface, as surface items.
    size_t itemCount() const { return contents().size(); }
    SurfaceWhatA& item(size_t index) const;
    // Keeps a candidate that was tried and not placed until the surface goes.
    void setAside(std::unique_ptr<WhatToLoad> candidate);

private:
    double m_levelTolerance;
    bool m_uneven = false;
    std::shared_ptr<const FakeList> m_lentFakes;
    std::vector<std::unique_ptr<WhatToLoad>> m_setAside;
};

} // namespace VLoader
