#pragma once
// The one little-endian coding of the suite's binary files: an unsigned value
// written and read byte by byte with shifts, lowest byte first. The records
// writer and reader build on it, and so do the other binary readers.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform {

template <class U>
void putLittleEndian(std::vector<uint8_t>& out, U value)
{
    static_assert(std::is_unsigned_v<U>);
    for (std::size_t i = 0; i < sizeof(U); ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// In place: p holds at least sizeof(U) bytes; the caller has checked.
template <class U>
void toLittleEndian(uint8_t* p, U value)
{
    static_assert(std::is_unsigned_v<U>);
    for (std::size_t i = 0; i < sizeof(U); ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// p holds at least sizeof(U) bytes; the caller has checked.
template <class U>
U fromLittleEndian(const uint8_t* p)
{
    static_assert(std::is_unsigned_v<U>);
    U value = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i)
        value = static_cast<U>(value | static_cast<U>(static_cast<U>(p[i]) << (8 * i)));
    return value;
}

} // namespace platform
