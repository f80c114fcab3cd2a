#pragma once
// One fixed record of the load record files, kept as the bytes it has in the file:
// a reader loads it in place and a writer dumps it as it stands, so every field the
// program never touches (texts never assigned hold NULs) comes back byte for byte.
// Fields are read and written at their offsets, little-endian: Int16, Long, Single,
// and Text(n) of one byte a character, padded with blanks when assigned.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <platform/littleendian.h>

namespace loadrecords {

template <std::size_t N>
class FixedRecord {
public:
    static constexpr std::size_t kSize = N;

    int16_t integer(std::size_t at) const { return static_cast<int16_t>(unsignedAt<uint16_t>(at)); }
    int32_t longAt(std::size_t at) const { return static_cast<int32_t>(unsignedAt<uint32_t>(at)); }
    float single(std::size_t at) const { return std::bit_cast<float>(unsignedAt<uint32_t>(at)); }
    // The n bytes as stored, NULs and blanks included.
    std::string text(std::size_t at, std::size_t n) const
    {
        check(at, n);
        return std::string(reinterpret_cast<const char*>(m_bytes.data() + at), n);
    }

    void setInteger(std::size_t at, int16_t v) { setUnsigned(at, static_cast<uint16_t>(v)); }
    void setLong(std::size_t at, int32_t v) { setUnsigned(at, static_cast<uint32_t>(v)); }
    void setSingle(std::size_t at, float v) { setUnsigned(at, std::bit_cast<uint32_t>(v)); }
    // Exactly n bytes: cut when longer, padded with blanks when shorter.
    void setText(std::size_t at, std::size_t n, std::string_view s)
    {
        check(at, n);
        for (std::size_t i = 0; i < n; ++i)
            m_bytes[at + i] = i < s.size() ? static_cast<uint8_t>(s[i]) : uint8_t(' ');
    }
    // Blanks in the texts and zeros in the numbers, as a writer clears a record.
    void fill(std::size_t at, std::size_t n, uint8_t byte)
    {
        check(at, n);
        for (std::size_t i = 0; i < n; ++i)
            m_bytes[at + i] = byte;
    }

    const std::array<uint8_t, N>& bytes() const { return m_bytes; }
    std::array<uint8_t, N>& bytes() { return m_bytes; }
    bool operator==(const FixedRecord&) const = default;

private:
    static void check(std::size_t at, std::size_t n)
    {
        if (at > N || n > N - at)
            __builtin_trap(); // a field outside its record is a programming error
    }
    template <class U>
    U unsignedAt(std::size_t at) const
    {
        check(at, sizeof(U));
        return platform::fromLittleEndian<U>(m_bytes.data() + at);
    }
    template <class U>
    void setUnsigned(std::size_t at, U v)
    {
        check(at, sizeof(U));
        platform::toLittleEndian(m_bytes.data() + at, v);
    }

    std::array<uint8_t, N> m_bytes{};
};

} // namespace loadrecords
