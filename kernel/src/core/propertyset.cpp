/*
 * Keeps properties in one vector sorted by id, with at most one entry per id, so lookups and edits
 * find their place by binary search. The typed getters go through find and then test which
 * alternative the value holds, so a wrong class reads like an absent id. Edits that alter the
 * entries end in noteModelChange, which tells the rest of the kernel that the model moved on. Code
 * that adds entries must keep the order, since the searches depend on it.
 */
#include "core/propertyset.h"

#include "core/changes.h"

#include <algorithm>
#include <array>

namespace gk {
namespace {

bool idLess(const CPropertySet::Entry& e, uint32_t id)
{
    return e.first < id;
}

// The unsigned class of a width, or its signed twin with the same bits.
template <class Unsigned, class Signed>
std::optional<Unsigned> sameWidth(const PropertyValue* v)
{
    if (!v)
        return std::nullopt;
    if (auto* u = std::get_if<Unsigned>(v))
        return *u;
    // The conversion keeps the bits: an int16_t of -1 reads as 65535.
    if (auto* s = std::get_if<Signed>(v))
        return Unsigned(*s);
    return std::nullopt;
}

} // namespace

std::optional<double> numericValue(const PropertyValue& v)
{
    if (std::holds_alternative<std::string>(v))
        return std::nullopt;
    return std::visit(
        [](const auto& x) -> double {
            // Strings have already returned above; this branch is here because visit must compile
            // for all alternatives.
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
                return 0.0;
            else
                return double(x);
        },
        v);
}

std::string_view className(PropertyClass c)
{
    static constexpr std::array<std::string_view, 6> names = {"CPropertyDouble", "CPropertyString", "CPropertyDWord",
                                                              "CPropertyLong",   "CPropertyWord",   "CPropertyShort"};
    // Classes count from 1, so Double takes index 0. A code outside 1-6 makes at() throw.
    return names.at(std::size_t(c) - 1);
}

CPropertySet::CPropertySet(const CPropertySet& other) = default;
CPropertySet::CPropertySet(CPropertySet&& other) noexcept = default;

// Assignment notes a change even when both sets are equal; it makes no comparison as set does.
CPropertySet& CPropertySet::operator=(const CPropertySet& other)
{
    m_entries = other.m_entries;
    noteModelChange();
    return *this;
}

CPropertySet& CPropertySet::operator=(CPropertySet&& other) noexcept
{
    m_entries = std::move(other.m_entries);
    noteModelChange();
    return *this;
}

// Setting the value an id already has changes nothing: callers set what a view shows
// before every picture.
void CPropertySet::set(uint16_t id, PropertyValue value)
{
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), uint32_t(id), idLess);
    if (it != m_entries.end() && it->first == id) {
        // Values of different classes are unequal, so replacing a uint32_t 5 by an int32_t 5 is a
        // change.
        if (it->second == value)
            return;
        it->second = std::move(value);
    } else {
        m_entries.insert(it, Entry{id, std::move(value)});
    }
    noteModelChange();
}

// The pointer leads into the vector, so it must not be kept across an edit of the set.
const PropertyValue* CPropertySet::find(uint16_t id) const
{
    const Entry* e = firstFrom(id);
    return e && e->first == id ? &e->second : nullptr;
}

bool CPropertySet::remove(uint16_t id)
{
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), uint32_t(id), idLess);
    if (it == m_entries.end() || it->first != id)
        return false;
    m_entries.erase(it);
    noteModelChange();
    return true;
}

std::optional<uint32_t> CPropertySet::get32(uint16_t id) const
{
    return sameWidth<uint32_t, int32_t>(find(id));
}

std::optional<uint16_t> CPropertySet::get16(uint16_t id) const
{
    return sameWidth<uint16_t, int16_t>(find(id));
}

std::optional<double> CPropertySet::getDouble(uint16_t id) const
{
    const PropertyValue* v = find(id);
    if (auto* d = v ? std::get_if<double>(v) : nullptr)
        return *d;
    return std::nullopt;
}

const std::string* CPropertySet::getString(uint16_t id) const
{
    const PropertyValue* v = find(id);
    return v ? std::get_if<std::string>(v) : nullptr;
}

std::optional<double> CPropertySet::numeric(uint16_t id) const
{
    const PropertyValue* v = find(id);
    return v ? numericValue(*v) : std::nullopt;
}

// The id is 32 bits wide so that a walk can ask for the last id plus one: after 65535 it asks for
// 65536 and gets null instead of wrapping to 0.
const CPropertySet::Entry* CPropertySet::firstFrom(uint32_t from) const
{
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), from, idLess);
    return it == m_entries.end() ? nullptr : &*it;
}

bool CPropertySet::appendAscending(uint16_t id, PropertyValue value)
{
    // Comparing with the last entry is enough because the vector is sorted; an equal id is refused
    // too.
    if (!m_entries.empty() && m_entries.back().first >= id)
        return false;
    m_entries.emplace_back(id, std::move(value));
    noteModelChange();
    return true;
}

} // namespace gk
