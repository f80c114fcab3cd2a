#pragma once
// CPropertySet: the store every kernel object carries, a map from a 16-bit id
// to one value of six classes. Setting an id replaces its value whatever the
// old class was. Entries stay sorted by id, so walks and files see ascending ids.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace gk {

// The alternatives' order is the class code minus one, used by the kernel file.
using PropertyValue = std::variant<double, std::string, uint32_t, int32_t, uint16_t, int16_t>;

enum class PropertyClass : uint8_t { Double = 1, String, DWord, Long, Word, Short };

inline PropertyClass classOf(const PropertyValue& v)
{
    return PropertyClass(v.index() + 1);
}

// Any numeric class as a double; nothing for a string.
std::optional<double> numericValue(const PropertyValue& v);

// "CPropertyDouble" ... "CPropertyShort": the names callers copy properties by.
std::string_view className(PropertyClass c);

class CPropertySet {
public:
    using Entry = std::pair<uint16_t, PropertyValue>;

    CPropertySet() = default;
    CPropertySet(const CPropertySet& other);
    CPropertySet(CPropertySet&& other) noexcept;
    // Replacing a set counts as a change (see core/changes.h), as do set, remove and
    // appendAscending.
    CPropertySet& operator=(const CPropertySet& other);
    CPropertySet& operator=(CPropertySet&& other) noexcept;

    void set(uint16_t id, PropertyValue value);
    const PropertyValue* find(uint16_t id) const;
    bool remove(uint16_t id);

    // Same-width answers: a 32-bit getter reads DWord and Long, a 16-bit getter
    // Word and Short; the bits are kept. Nothing for other classes.
    std::optional<uint32_t> get32(uint16_t id) const;
    std::optional<uint16_t> get16(uint16_t id) const;
    std::optional<double> getDouble(uint16_t id) const;
    const std::string* getString(uint16_t id) const;

    // Any numeric class as a double: for the sizes and levels the kernel itself reads.
    std::optional<double> numeric(uint16_t id) const;

    // The first entry whose id is at least `from`, for walks that survive edits.
    const Entry* firstFrom(uint32_t from) const;

    const std::vector<Entry>& entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }

    bool operator==(const CPropertySet&) const = default;

    // For readers that append ids in ascending order; false when out of order.
    bool appendAscending(uint16_t id, PropertyValue value);

private:
    std::vector<Entry> m_entries;
};

} // namespace gk
