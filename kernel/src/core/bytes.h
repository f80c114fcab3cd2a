#pragma once
// The kernel file's byte writing and checked reading, on the platform's
// little-endian records: every read past the end throws, and a count is
// refused before anything is allocated for it.

#include "platform/records.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gk {

class ByteWriter {
public:
    void u8(uint8_t v) { m_out.putByte(v); }
    void u16(uint16_t v) { m_out.putInteger(int16_t(v)); }
    void u32(uint32_t v) { m_out.putLong(int32_t(v)); }
    void i16(int16_t v) { m_out.putInteger(v); }
    void i32(int32_t v) { m_out.putLong(v); }
    void f64(double v) { m_out.putDouble(v); }
    // u32 length, then the bytes.
    void string(std::string_view s);

    const std::vector<uint8_t>& bytes() const { return m_out.bytes(); }
    std::vector<uint8_t> take() { return m_out.take(); }

private:
    platform::RecordWriter m_out;
};

// Thrown by ByteReader on any read past the end, and by the kernel-file reader
// on any content it refuses.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : m_in(bytes) {}

    uint8_t u8();
    uint16_t u16() { return uint16_t(i16()); }
    uint32_t u32() { return uint32_t(i32()); }
    int16_t i16();
    int32_t i32();
    double f64();
    std::string string();

    // A count of elements that each take at least minBytes; refused when the
    // bytes left cannot hold them, so nothing is ever allocated beyond the input.
    uint32_t count(std::size_t minBytes);

    std::size_t left() const { return m_in.remaining(); }
    std::size_t offset() const { return m_in.offset(); }

private:
    // The value a read gave, or a FormatError naming the byte where it began
    // when the bytes ran out.
    template <class T>
    T checked(std::size_t at, T value) const;

    platform::RecordReader m_in;
};

} // namespace gk
