/*
 * Holds a place's contents and measures them as one box. Owned things come in through addWhat and
 * borrowed ones through addBorrowed, yet both sit in the same list of unique_ptr, so a lender has
 * to release its things before the list is destroyed. LoadedSpace walks the list at each call,
 * while contentWeight reads a sum kept up as things are added.
 */
#include "where.h"

#include "what.h"

#include <algorithm>

namespace VLoader {
namespace {

// The largest of 0 and position + extent along one axis.
int32_t reach(const WhereA& where, int32_t (WhatA::*position)() const, int32_t (ShapeA::*extent)() const)
{
    // Starting at 0 makes an empty place measure 0. Things at 0 and 1200 with extents 1200 and 800
    // give 2000.
    int32_t far = 0;
    for (const auto& what : where.contents())
        far = std::max(far, ((*what).*position)() + ((*what).*extent)());
    return far;
}

} // namespace

int32_t LoadedSpace::length() const
{
    return reach(m_where, &WhatA::x, &WhatA::length);
}

int32_t LoadedSpace::width() const
{
    return reach(m_where, &WhatA::y, &WhatA::width);
}

int32_t LoadedSpace::height() const
{
    return reach(m_where, &WhatA::z, &WhatA::height);
}

double LoadedSpace::volume() const
{
    double sum = 0.0;
    for (const auto& what : m_where.contents())
        sum += what->volume();
    return sum;
}

int32_t LoadedSpace::weight() const
{
    int32_t sum = 0;
    for (const auto& what : m_where.contents())
        sum += what->weight();
    return sum;
}

double LoadedSpace::fillRatio() const
{
    return volume() / m_where.volume();
}

int32_t LoadedSpace::typeCount() const
{
    const auto& contents = m_where.contents();
    int32_t count = 0;
    for (size_t i = 0; i < contents.size(); ++i) {
        // Types are compared by address, so things without a type share the null pointer and count
        // together as one type.
        const WhatTypeA* type = contents[i]->whatType();
        bool seen = std::any_of(contents.begin(), contents.begin() + static_cast<std::ptrdiff_t>(i),
                                [type](const auto& earlier) { return earlier->whatType() == type; });
        if (!seen)
            ++count;
    }
    return count;
}

// Defined here because destroying the contents needs the complete WhatA from what.h.
WhereA::~WhereA() = default;

std::unique_ptr<WhatA> WhereA::newWhatLike(const WhatA& what)
{
    return newWhat(what.whatType(), what.request(), what.position(), what.orientation());
}

WhatA& WhereA::addWhat(std::unique_ptr<WhatA> what)
{
    // Read before the move below empties the pointer. The sum is unsigned because signed overflow
    // would be undefined.
    m_addedWeight += static_cast<uint32_t>(what->weight());
    m_contents.push_back(std::move(what));
    return *m_contents.back();
}

void WhereA::addBorrowed(WhatA& what)
{
    m_addedWeight += static_cast<uint32_t>(what.weight());
    m_contents.emplace_back(&what);
}

void WhereA::reserveContents(size_t count)
{
    m_contents.reserve(count);
}

void WhereA::returnBorrowed(size_t count)
{
    // Counts from the front, so borrowed things must come before owned ones. Released entries stay
    // in the list as null pointers, so the contents must not be walked afterwards.
    for (size_t i = 0; i < count && i < m_contents.size(); ++i)
        static_cast<void>(m_contents[i].release());
}

Where::Where(WhereTypeA* type, std::string name) : WhereA(std::move(name)), m_type(type) {}

std::unique_ptr<WhatA> Where::newWhat(WhatTypeA* type, WhatRequestA* request, const Position& position,
                                      BoxOrientation orientation)
{
    return std::make_unique<What>(type, request, position, orientation, "What");
}

} // namespace VLoader
