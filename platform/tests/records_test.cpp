/*
 * Fixes the byte layout of binary records and the way reading fails. The writer appends values
 * without tags, lengths or padding between them, so a reader gets them back only by asking for the
 * same types in the same order. A read that lacks bytes yields an empty value and leaves the
 * reader failed for good, so a caller can read a whole record and ask ok() once at the end.
 */
#include "platform/records.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using platform::RecordReader;
using platform::RecordWriter;

namespace {

// Gives each case a fresh writer, so the result holds that case's bytes and nothing else.
std::vector<uint8_t> bytesOf(const std::function<void(RecordWriter&)>& write)
{
    RecordWriter w;
    write(w);
    return w.bytes();
}

} // namespace

TEST(Records, EachTypeIsWrittenLittleEndianWithoutGaps)
{
    struct Row {
        const char* name;
        std::function<void(RecordWriter&)> write;
        std::vector<uint8_t> expected;
    };
    // Examples of the layout: -2 is 0xFFFE, so the low byte FE comes first; 1.0f is 0x3F800000;
    // -2.5 is 0xC004000000000000, which puts 04 C0 last. True is stored as 16 set bits, not as 1.
    // Strings carry no length: they are filled with spaces or cut to the width asked.
    const Row rows[] =
        {
            {"byte", [](RecordWriter& w) { w.putByte(0xA5); }, {0xA5}},
            {"integer", [](RecordWriter& w) { w.putInteger(0x1234); }, {0x34, 0x12}},
            {"negative integer", [](RecordWriter& w) { w.putInteger(-2); }, {0xFE, 0xFF}},
            {"long", [](RecordWriter& w) { w.putLong(0x12345678); }, {0x78, 0x56, 0x34, 0x12}},
            {"single", [](RecordWriter& w) { w.putSingle(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
            {"double", [](RecordWriter& w) { w.putDouble(-2.5); }, {0, 0, 0, 0, 0, 0, 0x04, 0xC0}},
            {"boolean true", [](RecordWriter& w) { w.putBoolean(true); }, {0xFF, 0xFF}},
            {"boolean false", [](RecordWriter& w) { w.putBoolean(false); }, {0x00, 0x00}},
            {"short string padded", [](RecordWriter& w) { w.putFixedString("ab", 4); }, {'a', 'b', ' ', ' '}},
            {"long string cut", [](RecordWriter& w) { w.putFixedString("abcdef", 3); }, {'a', 'b', 'c'}},
            {"mixed record",
             [](RecordWriter& w) {
        // 1 + 4 + 2 = 7 bytes: the long starts at offset 1, with no alignment gap before it.
        w.putFixedString("X", 1);
        w.putLong(1);
        w.putInteger(2);
             },
             {'X', 1, 0, 0, 0, 2, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(bytesOf(row.write), row.expected);
    }
}

TEST(Records, EveryTypeRoundTrips)
{
    RecordWriter w;
    const int16_t integers[] = {0, 1, -1, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()};
    const int32_t longs[] = {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    const float singles[] = {0.0f, -0.5f, 3.25e-7f, std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::infinity()};
    // The smallest denormal would become 0 if the value passed through a float on its way.
    const double doubles[] = {0.0, 12192.5, -1e300, std::numeric_limits<double>::denorm_min()};
    for (int16_t v : integers)
        w.putInteger(v);
    for (int32_t v : longs)
        w.putLong(v);
    for (float v : singles)
        w.putSingle(v);
    for (double v : doubles)
        w.putDouble(v);
    // Kept out of the list above because NaN is unequal even to itself; it is checked with isnan
    // instead.
    w.putSingle(std::numeric_limits<float>::quiet_NaN());
    w.putBoolean(true);
    w.putBoolean(false);
    // Six bytes in a field of eight. The byte 0x80 must come back as it is, with no change of
    // character set.
    w.putFixedString("Euro \x80", 8);
    const uint8_t raw[] = {9, 8, 7};
    w.putBytes(raw);

    // No type is stored in the bytes, so the reads below must follow the order of the writes
    // exactly.
    RecordReader r(w.bytes());

    for (int16_t v : integers)
        EXPECT_EQ(r.getInteger(), v);
    for (int32_t v : longs)
        EXPECT_EQ(r.getLong(), v);
    for (float v : singles)
        EXPECT_EQ(r.getSingle(), v);
    for (double v : doubles)
        EXPECT_EQ(r.getDouble(), v);
    EXPECT_TRUE(std::isnan(r.getSingle()));
    EXPECT_TRUE(r.getBoolean());
    EXPECT_FALSE(r.getBoolean());
    // The two filling spaces are still there: trimming is left to the caller.
    EXPECT_EQ(r.getFixedString(8), "Euro \x80  ");
    // Raw bytes carry no length or mark, so they can be read as a string of the same size.
    EXPECT_EQ(r.getFixedString(3), "\x09\x08\x07");
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(Records, AnyNonZeroBooleanReadsTrue)
{
    // Read as 0x0001 and 0x8000; the second has its only set bit in the high byte, so a reader
    // that looked at the low byte alone would call it false.
    const uint8_t bytes[] = {0x01, 0x00, 0x00, 0x80};
    RecordReader r(bytes);

    EXPECT_TRUE(r.getBoolean());
    EXPECT_TRUE(r.getBoolean());
}

TEST(Records, ExactFitPassesAndOneByteShortFails)
{
    struct Row {
        const char* name;
        // The number of bytes the read takes; it must be at least 1, since the short buffer is one
        // byte smaller.
        std::size_t size;
        std::function<void(RecordReader&)> read;
    };
    const Row rows[] = {
        {"byte", 1, [](RecordReader& r) { r.getByte(); }},
        {"integer", 2, [](RecordReader& r) { r.getInteger(); }},
        {"long", 4, [](RecordReader& r) { r.getLong(); }},
        {"single", 4, [](RecordReader& r) { r.getSingle(); }},
        {"double", 8, [](RecordReader& r) { r.getDouble(); }},
        {"boolean", 2, [](RecordReader& r) { r.getBoolean(); }},
        {"fixed string", 5, [](RecordReader& r) { r.getFixedString(5); }},
        {"skip", 3, [](RecordReader& r) { r.skip(3); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> exact(row.size, 0x11);
        std::vector<uint8_t> shorter(row.size - 1, 0x11);
        RecordReader fits(exact);
        RecordReader cut(shorter);

        row.read(fits);
        row.read(cut);

        EXPECT_TRUE(fits.ok());
        EXPECT_EQ(fits.remaining(), 0u);
        EXPECT_FALSE(cut.ok());
        // A failed read leaves nothing to take: a long with three bytes present reports 0
        // remaining, not 3.
        EXPECT_EQ(cut.remaining(), 0u);
    }
}

TEST(Records, ReaderStaysFailedAfterAShortRead)
{
    const uint8_t bytes[] = {1, 0, 2, 0, 0};
    RecordReader r(bytes);

    EXPECT_EQ(r.getInteger(), 1);
    // The integer took two of the five bytes, and the three left are too few for a long.
    EXPECT_EQ(r.getLong(), 0);
    // Two bytes would have been enough here, but the earlier failure makes this read give 0 as
    // well.
    EXPECT_EQ(r.getInteger(), 0);
    EXPECT_EQ(r.getFixedString(1), "");
    // Going back to the start does not clear the failure.
    EXPECT_FALSE(r.seek(0));
    EXPECT_FALSE(r.ok());
}

TEST(Records, SeekReachesTheEndButNotBeyond)
{
    const uint8_t bytes[] = {1, 0, 2, 0};
    RecordReader r(bytes);

    ASSERT_TRUE(r.seek(2));
    EXPECT_EQ(r.getInteger(), 2);
    // 4 is the size of the data: standing right behind the last byte is allowed, and only reading
    // from there fails.
    EXPECT_TRUE(r.seek(4));
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_TRUE(r.ok());
    // Comes last because a seek too far fails the reader for good.
    EXPECT_FALSE(r.seek(5));
    EXPECT_FALSE(r.ok());
}
