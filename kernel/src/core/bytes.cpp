#include "core/bytes.h"

#include <bit>

namespace gk {

void ByteWriter::u16(uint16_t v)
{
    u8(uint8_t(v));
    u8(uint8_t(v >> 8));
}

void ByteWriter::u32(uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        u8(uint8_t(v >> shift));
}

void ByteWriter::u64(uint64_t v)
{
    for (int shift = 0; shift < 64; shift += 8)
        u8(uint8_t(v >> shift));
}

void ByteWriter::f64(double v)
{
    u64(std::bit_cast<uint64_t>(v));
}

void ByteWriter::string(std::string_view s)
{
    u32(uint32_t(s.size()));
    m_bytes.insert(m_bytes.end(), s.begin(), s.end());
}

const uint8_t* ByteReader::take(std::size_t n)
{
    if (n > left())
        throw FormatError("unexpected end of data at byte " + std::to_string(m_pos));
    const uint8_t* p = m_bytes.data() + m_pos;
    m_pos += n;
    return p;
}

uint8_t ByteReader::u8()
{
    return *take(1);
}

uint16_t ByteReader::u16()
{
    const uint8_t* p = take(2);
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t ByteReader::u32()
{
    const uint8_t* p = take(4);
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint64_t ByteReader::u64()
{
    const uint8_t* p = take(8);
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

double ByteReader::f64()
{
    return std::bit_cast<double>(u64());
}

std::string ByteReader::string()
{
    uint32_t n = u32();
    const uint8_t* p = take(n);
    return std::string(reinterpret_cast<const char*>(p), n);
}

uint32_t ByteReader::count(std::size_t minBytes)
{
    std::size_t at = m_pos;
    uint32_t n = u32();
    if (minBytes > 0 && n > left() / minBytes)
        throw FormatError("count " + std::to_string(n) + " at byte " + std::to_string(at) +
                          " exceeds the " + std::to_string(left()) + " bytes left");
    return n;
}

} // namespace gk
