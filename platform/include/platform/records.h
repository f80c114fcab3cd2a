#pragma once
// Fixed binary records as the suite's files hold them: little-endian, no alignment
// gaps. Byte = uint8, Integer = int16, Long = int32, Single = float32, Double = float64,
// Boolean = int16 (-1 true, 0 false), fixed strings of N bytes padded with blanks.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class RecordWriter {
public:
    void putByte(uint8_t v);
    void putInteger(int16_t v);
    void putLong(int32_t v);
    void putSingle(float v);
    void putDouble(double v);
    void putBoolean(bool v);
    // Exactly n bytes: cut when longer, padded with blanks when shorter.
    void putFixedString(std::string_view s, std::size_t n);
    void putBytes(std::span<const uint8_t> bytes);

    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    std::vector<uint8_t> take() { return std::move(m_bytes); }
    std::size_t size() const { return m_bytes.size(); }

private:
    std::vector<uint8_t> m_bytes;
};

// Every read checks the bytes left. The first short read marks the reader failed;
// from then on every read returns zero or empty and ok() stays false, so a caller
// reads a whole record and checks once.
class RecordReader {
public:
    explicit RecordReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    uint8_t getByte();
    int16_t getInteger();
    int32_t getLong();
    float getSingle();
    double getDouble();
    bool getBoolean(); // any non-zero value reads true
    std::string getFixedString(std::size_t n); // the n bytes as stored, blanks included
    bool skip(std::size_t n);
    bool seek(std::size_t offset);

    bool ok() const { return !m_failed; }
    std::size_t offset() const { return m_offset; }
    std::size_t remaining() const { return m_failed ? 0 : m_bytes.size() - m_offset; }

private:
    bool take(std::size_t n, const uint8_t*& p);

    std::span<const uint8_t> m_bytes;
    std::size_t m_offset = 0;
    bool m_failed = false;
};

} // namespace platform
