/*
 * Writes and reads binary records field by field, with numbers in little-endian order. The writer
 * appends to a growing byte buffer. The reader's get methods and skip go through take, which
 * checks the bounds and moves the offset; the first read or seek past the end sets a lasting
 * failure, after which reads give zero or an empty string. A caller can therefore read a whole
 * record and test for failure once.
 */
#include "platform/records.h"

#include "platform/littleendian.h"
#include "platform/text.h"

#include <bit>

namespace platform {
void RecordWriter::putByte(uint8_t v)
{
    m_bytes.push_back(v);
}

void RecordWriter::putInteger(int16_t v)
{
    putLittleEndian(m_bytes, static_cast<uint16_t>(v));
}

void RecordWriter::putLong(int32_t v)
{
    putLittleEndian(m_bytes, static_cast<uint32_t>(v));
}

void RecordWriter::putSingle(float v)
{
    putLittleEndian(m_bytes, std::bit_cast<uint32_t>(v));
}

void RecordWriter::putDouble(double v)
{
    putLittleEndian(m_bytes, std::bit_cast<uint64_t>(v));
}

void RecordWriter::putBoolean(bool v)
{
    // True is stored as -1, the two bytes FF FF; getBoolean accepts any non-zero value.
    putInteger(v ? -1 : 0);
}

void RecordWriter::putFixedString(std::string_view s, std::size_t n)
{
    const std::string padded = text::padFixed(s, n);
    m_bytes.insert(m_bytes.end(), padded.begin(), padded.end());
}

void RecordWriter::putBytes(std::span<const uint8_t> bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

bool RecordReader::take(std::size_t n, const uint8_t*& p)
{
    // Subtracting from the size avoids the overflow that offset + n could have. It relies on the
    // offset never passing the size, which take and seek both keep.
    if (m_failed || n > m_bytes.size() - m_offset) {
        m_failed = true;
        return false;
    }
    p = m_bytes.data() + m_offset;
    m_offset += n;
    return true;
}

uint8_t RecordReader::getByte()
{
    const uint8_t* p = nullptr;
    return take(1, p) ? *p : 0;
}

int16_t RecordReader::getInteger()
{
    const uint8_t* p = nullptr;
    return take(2, p) ? static_cast<int16_t>(fromLittleEndian<uint16_t>(p)) : 0;
}

int32_t RecordReader::getLong()
{
    const uint8_t* p = nullptr;
    return take(4, p) ? static_cast<int32_t>(fromLittleEndian<uint32_t>(p)) : 0;
}

float RecordReader::getSingle()
{
    const uint8_t* p = nullptr;
    return take(4, p) ? std::bit_cast<float>(fromLittleEndian<uint32_t>(p)) : 0.0f;
}

double RecordReader::getDouble()
{
    const uint8_t* p = nullptr;
    return take(8, p) ? std::bit_cast<double>(fromLittleEndian<uint64_t>(p)) : 0.0;
}

bool RecordReader::getBoolean()
{
    return getInteger() != 0;
}

std::string RecordReader::getFixedString(std::size_t n)
{
    const uint8_t* p = nullptr;
    // The string has exactly n bytes, with any padding still on it.
    return take(n, p) ? std::string(reinterpret_cast<const char*>(p), n) : std::string();
}

bool RecordReader::skip(std::size_t n)
{
    const uint8_t* p = nullptr;
    return take(n, p);
}

bool RecordReader::seek(std::size_t offset)
{
    // An offset equal to the size is allowed and leaves nothing to read.
    if (m_failed || offset > m_bytes.size()) {
        m_failed = true;
        return false;
    }
    m_offset = offset;
    return true;
}

} // namespace platform
