#pragma once
// Little-endian byte writing and checked reading, byte by byte with shifts.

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
    void u8(uint8_t v) { m_bytes.push_back(v); }
    void u16(uint16_t v);
    void u32(uint32_t v);
    void u64(uint64_t v);
    void i16(int16_t v) { u16(uint16_t(v)); }
    void i32(int32_t v) { u32(uint32_t(v)); }
    void f64(double v);
    // u32 length, then the bytes.
    void string(std::string_view s);

    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    std::vector<uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

// Thrown by ByteReader on any read past the end, and by the kernel-file reader
// on any content it refuses.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    uint64_t u64();
    int16_t i16() { return int16_t(u16()); }
    int32_t i32() { return int32_t(u32()); }
    double f64();
    std::string string();

    // A count of elements that each take at least minBytes; refused when the
    // bytes left cannot hold them, so nothing is ever allocated beyond the input.
    uint32_t count(std::size_t minBytes);

    std::size_t left() const { return m_bytes.size() - m_pos; }
    std::size_t offset() const { return m_pos; }

private:
    const uint8_t* take(std::size_t n);

    std::span<const uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

} // namespace gk
