#pragma once
// Places: vehicle types (WhereTypeA) and loaded places (WhereA), with the
// view of a place's contents as one box (LoadedSpace).

#include "object.h"
#include "orientation.h"

#include <memory>
#include <vector>

namespace VLoader {

class WhatA;
class WhatTypeA;
class WhatRequestA;
class WhereA;

class WhereBase : public BoxA {
public:
    // The outer shell up to the height limit, with the empty weight as its weight.
    virtual const BoxA* shell() const = 0;
    virtual int32_t usableHeight() const { return height(); }
    // The load space up to the inside height.
    virtual const ShapeA* innerShape() const = 0;
};

class WhereTypeA : public WhereBase, public Object {
public:
    explicit WhereTypeA(std::string name = "WhereTypeA") : Object(std::move(name)) {}
    virtual std::unique_ptr<WhereA> newWhere() = 0;
    // A vehicle type narrows and restores its usable length with these.
    virtual int32_t setLength(int32_t /*value*/) { return 0; }
    virtual int32_t restoreLength() { return 0; }
};

// A read-only view of a place's contents seen as one box. It reads the list
// each time it is asked and must not outlive its place.
class LoadedSpace : public BoxA {
public:
    explicit LoadedSpace(const WhereA& where) : m_where(where) {}
    // Reach from the place's origin: the largest of 0 and position + extent.
    int32_t length() const override;
    int32_t width() const override;
    int32_t height() const override;
    double volume() const override;
    int32_t weight() const override;
    double fillRatio() const;
    // Distinct what types, each counted at its first appearance.
    int32_t typeCount() const;

private:
    const WhereA& m_where;
};

class WhereA : public WhereBase, public Object {
public:
    using Contents = std::vector<std::unique_ptr<WhatA>>;

    using Object::Object;
    ~WhereA() override;

    virtual WhereTypeA* whereType() const { return nullptr; }
    LoadedSpace loadedSpace() const { return LoadedSpace(*this); }
    std::unique_ptr<WhatA> newWhatLike(const WhatA& what);
    virtual std::unique_ptr<WhatA> newWhat(WhatTypeA* type, WhatRequestA* request, const Position& position,
                                           BoxOrientation orientation) = 0;
    // The place owns what it holds, in the order added.
    WhatA& addWhat(std::unique_ptr<WhatA> what);
    const Contents& contents() const { return m_contents; }

protected:
    // Adds a thing the place holds without owning it: a class that lends things must
    // give them all back with returnBorrowed before the place goes.
    void addBorrowed(WhatA& what);
    // As addBorrowed for each, for things that weigh nothing.
    template <class Owners>
    void addBorrowedWeightless(const Owners& owners)
    {
        reserveContents(m_contents.size() + owners.size());
        for (const auto& owner : owners)
            m_contents.emplace_back(owner.get());
    }
    void reserveContents(size_t count);
    // Gives back the first `count` things, which were borrowed, without deleting them.
    void returnBorrowed(size_t count);

public:
    // The weights of the contents summed as each was added (wrapping as 32 bits do),
    // without a walk: the same as loadedSpace().weight() while no content changes its
    // weight, as no box of a vehicle does.
    int32_t contentWeight() const { return static_cast<int32_t>(m_addedWeight); }

private:
    Contents m_contents;
    uint32_t m_addedWeight = 0;
};

class Where : public WhereA {
public:
    Where(WhereTypeA* type, std::string name);

    // Sizes and shapes are the type's at the moment of asking, so they follow
    // a narrowed vehicle length.
    int32_t length() const override { return m_type->length(); }
    int32_t width() const override { return m_type->width(); }
    int32_t height() const override { return m_type->height(); }
    int32_t weight() const override { return m_type->weight(); }
    const BoxA* shell() const override { return m_type->shell(); }
    int32_t usableHeight() const override { return m_type->usableHeight(); }
    const ShapeA* innerShape() const override { return m_type->innerShape(); }
    WhereTypeA* whereType() const override { return m_type; }
    std::unique_ptr<WhatA> newWhat(WhatTypeA* type, WhatRequestA* request, const Position& position,
                                   BoxOrientation orientation) override;

private:
    WhereTypeA* m_type;
};

} // namespace VLoader
