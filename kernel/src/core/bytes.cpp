/*
 * Each read notes the offset, lets the record reader try, then tests that reader's state before
 * handing the value out.
 */
#include "core/bytes.h"

namespace gk {

void ByteWriter::string(std::string_view s)
{
    u32(uint32_t(s.size()));
    m_out.putBytes({reinterpret_cast<const uint8_t*>(s.data()), s.size()});
}

template <class T>
T ByteReader::checked(std::size_t at, T value) const
{
    if (!m_in.ok())
        throw FormatError("unexpected end of data at byte " + std::to_string(at));
    return value;
}

uint8_t ByteReader::u8()
{
    const std::size_t at = offset();
    return checked(at, m_in.getByte());
}

int16_t ByteReader::i16()
{
    const std::size_t at = offset();
    return checked(at, m_in.getInteger());
}

int32_t ByteReader::i32()
{
    const std::size_t at = offset();
    return checked(at, m_in.getLong());
}

double ByteReader::f64()
{
    const std::size_t at = offset();
    return checked(at, m_in.getDouble());
}

std::string ByteReader::string()
{
    const uint32_t n = u32();
    // Taken after the length, so an error names the byte where the text began.
    const std::size_t at = offset();
    return checked(at, m_in.getFixedString(n));
}

uint32_t ByteReader::count(std::size_t minBytes)
{
    const std::size_t at = offset();
    const uint32_t n = u32();
    // Dividing avoids the overflow that n * minBytes could meet: with 10 bytes left after the
    // count and minBytes 4, the limit is 2, so 3 is refused.
    if (minBytes > 0 && n > left() / minBytes)
        throw FormatError("count " + std::to_string(n) + " at byte " + std::to_string(at) + " exceeds the " +
                          std::to_string(left()) + " bytes left");
    return n;
}

} // namespace gk
