/*
 * Builds a whole file in memory from a FileFixture, whose defaults give a version 4 file with one
 * product and no items. buildFile lays the blocks out one after another, making each from a
 * RecordBytes that starts as a pattern and then has its fields set. FileLayout tells a test where
 * the parts that move with the product and item counts begin. twoThousandItems fills the same
 * fixture with a large load.
 */
#pragma once
// Interchange files made byte by byte from the file's layout, not by the editor's
// writer: every carried range holds a pattern of its own, the fields the editor
// reads hold sane values, and a test can say which bytes a save may change.

#include <platform/records.h>

#include <cstdint>
#include <string>
#include <vector>

namespace loadedit::testing {

// Positions are in the file's units, not mm: at scale 10 an item 300 mm long takes 3000 of them.
struct FixtureItem {
    int16_t product = 1;
    int16_t group = 0;
    int16_t orientation = 1;
    int32_t x = 0, y = 0, z = 0;
};

struct FixtureProduct {
    std::string code = "BOX";
    std::string style = "000";
    float length = 100, width = 100, height = 100; // mm
    float weight = 10;
    int16_t quantity = 100;
    int16_t controlFace = 1;
    std::string childFile;
    std::string label = "BX";
};

struct FileFixture {
    int16_t version = 4;
    int16_t scale = 10;
    std::string kindText = "DPC";
    char kindChar = '1';
    char unitsLetter = 'M';
    int16_t loadNumber = 3;
    int16_t vehicleType = 2; // no base
    float baseLength = 12000, baseWidth = 2400, baseHeight = 150;
    float overhangLength = 0, overhangWidth = 0;
    float maxHeight = 2000;
    float insideLength = 12000, insideWidth = 2400, insideHeight = 2600;
    std::string palletFile;
    std::vector<FixtureProduct> products{FixtureProduct{}};
    std::vector<FixtureItem> items;
    // The stored counts can be made to disagree with the records. Only the number in the file
    // changes; the records written still follow the vectors, so the offsets stay right.
    int16_t productCount = -32768; // the stored N; -32768: products.size()
    int16_t itemCount = -32768; // the stored M; -32768: items.size()
    uint8_t padByte7 = 0x01;
};

// Offsets of the blocks in a built file.
struct FileLayout {
    // The four blocks before the products have fixed sizes: 32 + 328 + 1130 + 283 = 1773.
    std::size_t products = 1773;
    std::size_t items = 0;
    std::size_t state = 0; // 0: none
    std::size_t end = 0;
};

// The salt shifts the start, so that blocks differ at the same offset: salt 1 begins with 42, salt
// 2 with 73. Within one record the values repeat after 256 bytes, because 7 is odd.
inline uint8_t pattern(std::size_t salt, std::size_t offset)
{
    return uint8_t((offset * 7 + salt * 31 + 11) & 0xff);
}

// A record of n bytes of its own pattern, then fields laid over it.
class RecordBytes {
public:
    RecordBytes(std::size_t n, std::size_t salt) : m_bytes(n)
    {
        for (std::size_t i = 0; i < n; ++i)
            m_bytes[i] = pattern(salt, i);
    }
    // Going through uint16_t keeps the two bytes of a negative number as they are: -2 is stored as
    // fe ff.
    void int16(std::size_t at, int16_t v) { put(at, uint32_t(uint16_t(v)), 2); }
    void int32(std::size_t at, int32_t v) { put(at, uint32_t(v), 4); }
    void single(std::size_t at, float v)
    {
        // The bits of the float are copied, not its value converted, so 1.0f goes in as 00 00 80
        // 3f.
        uint32_t bits;
        static_assert(sizeof bits == sizeof v);
        __builtin_memcpy(&bits, &v, sizeof v);
        put(at, bits, 4);
    }
    void text(std::size_t at, std::size_t n, const std::string& s)
    {
        // Text longer than the field is cut and shorter text is filled with blanks, so an empty
        // string blanks the field instead of leaving the pattern there.
        for (std::size_t i = 0; i < n; ++i)
            m_bytes[at + i] = i < s.size() ? uint8_t(s[i]) : uint8_t(' ');
    }
    void zero(std::size_t at, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i)
            m_bytes[at + i] = 0;
    }
    const std::vector<uint8_t>& bytes() const { return m_bytes; }

private:
    // Writes the low byte first whatever the machine's own order: 0x204060 in four bytes becomes
    // 60 40 20 00. The caller must keep at + n within the record, since the index is not checked.
    void put(std::size_t at, uint32_t v, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i)
            m_bytes[at + i] = uint8_t(v >> (8 * i));
    }
    std::vector<uint8_t> m_bytes;
};

// The order of the appends is the file layout. With the defaults the product ends at 1773 + 248 =
// 2021, where items and state both begin; the state, axle, section and version 4 blocks take the
// end to 2655.
inline std::vector<uint8_t> buildFile(const FileFixture& f, FileLayout* layout = nullptr)
{
    std::vector<uint8_t> out;
    auto append = [&out](const RecordBytes& r) { out.insert(out.end(), r.bytes().begin(), r.bytes().end()); };
    RecordBytes header(32, 1);
    header.int16(6, f.version);
    append(header);
    RecordBytes summary(328, 2);
    summary.int16(2, f.loadNumber);
    summary.text(12, 3, f.kindText);
    summary.text(17, 1, std::string(1, f.kindChar));
    summary.int16(20, f.itemCount == -32768 ? int16_t(f.items.size()) : f.itemCount);
    summary.single(80, 1000);
    summary.int16(62, 0);
    append(summary);
    RecordBytes input(1130, 3);
    input.text(103, 1, std::string(1, f.unitsLetter));
    input.int16(104, f.scale);
    input.int16(1026, f.productCount == -32768 ? int16_t(f.products.size()) : f.productCount);
    append(input);
    RecordBytes vehicle(283, 4);
    vehicle.int16(20, f.vehicleType);
    vehicle.text(22, 12, f.palletFile);
    // Consecutive four-byte singles, at 123, 127 and 131; bytes 135 to 138 are left with their
    // pattern.
    const float values[] = {f.baseLength, f.baseWidth, f.baseHeight};
    for (std::size_t i = 0; i < 3; ++i)
        vehicle.single(123 + 4 * i, values[i]);
    vehicle.single(139, f.overhangLength);
    vehicle.single(143, f.overhangWidth);
    vehicle.single(159, f.maxHeight);
    const float inside[] = {f.insideLength, f.insideWidth, f.insideHeight, 10, 20, 30};
    for (std::size_t i = 0; i < 6; ++i)
        vehicle.single(179 + 4 * i, inside[i]);
    append(vehicle);
    for (std::size_t p = 0; p < f.products.size(); ++p) {
        const FixtureProduct& fp = f.products[p];
        RecordBytes r(248, 10 + p);
        r.text(2, 12, fp.code);
        // The field holds two characters: product 1 is stored as "1" and a blank, and a number of
        // three digits would lose its last.
        r.text(14, 2, std::to_string(p + 1));
        // Adding p gives the products different values here, so mixed-up records show.
        r.int32(16, int32_t(0x204060 + p));
        r.text(20, 20, fp.style);
        r.text(40, 12, fp.childFile);
        r.text(77, 50, fp.label);
        const float sizes[] = {fp.length, fp.width, fp.height, fp.weight};
        for (std::size_t i = 0; i < 4; ++i)
            r.single(137 + 4 * i, sizes[i]);
        r.int16(171, fp.quantity);
        r.int16(177, fp.controlFace);
        append(r);
    }
    const std::size_t items = out.size();
    for (const FixtureItem& it : f.items) {
        // The fields cover bytes 2 to 19; the first two bytes keep the pattern, which is the same
        // for all items.
        RecordBytes r(20, 5);
        r.int16(2, it.product);
        r.int16(4, it.group);
        r.int16(6, it.orientation);
        r.int32(8, it.x);
        r.int32(12, it.y);
        r.int32(16, it.z);
        append(r);
    }
    // 0 can stand for no state block because a real one never begins before 1773.
    const std::size_t state = f.version >= 2 ? out.size() : 0;
    if (f.version >= 2) {
        RecordBytes r(38, 6);
        r.int16(0, 1);
        r.int16(2, 0);
        r.int16(4, 0);
        r.zero(7, 31);
        r.bytes(); // byte 6 keeps its pattern
        append(r);
        // Set in the finished output, after the zeroing of bytes 7 to 37 that would otherwise wipe
        // it.
        out[state + 7] = f.padByte7;
    }
    // The later blocks build on the earlier ones: version 3 adds these two behind the state block,
    // and version 4 adds its own behind them.
    if (f.version >= 3) {
        RecordBytes axles(138, 7);
        axles.int16(0, 2);
        const float positions[] = {1000, 9000, 0, 0};
        for (std::size_t i = 0; i < 4; ++i)
            axles.single(2 + 4 * i, positions[i]);
        append(axles);
        RecordBytes sections(54, 8);
        sections.int16(0, 3);
        sections.single(14, 4000);
        sections.single(18, 8000);
        append(sections);
    }
    if (f.version >= 4) {
        append(RecordBytes(280, 9));
        // One record for each product actually written, whatever count is stored.
        for (std::size_t p = 0; p < f.products.size(); ++p)
            append(RecordBytes(124, 40 + p));
    }
    if (layout) {
        layout->items = items;
        layout->state = state;
        layout->end = out.size();
    }
    return out;
}

// 2,000 items of 20 products in a 13.6 m space (a trailer with two axles and
// three sections when vehicle is set).
inline std::vector<uint8_t> twoThousandItems(bool vehicle = false)
{
    FileFixture f;
    if (vehicle) {
        // A 13.6 m trailer: two axles and three sections (the fixture's records).
        f.kindText = "LSC";
        f.kindChar = '4';
        f.insideLength = 13600;
    }
    f.baseLength = 13600, f.baseWidth = 2400, f.maxHeight = 2700;
    f.products.clear();
    // The wall spacing below follows from these sizes at scale 10: 300 x 200 x 100 mm are 3000 x
    // 2000 x 1000 units, so neighbours touch without overlapping. Changing one means changing the
    // other.
    for (int p = 0; p < 20; ++p)
        f.products.push_back(FixtureProduct{"P" + std::to_string(p), "000", 300, 200, 100, 5, 200, 1, "", "P"});
    // Each product a wall of 10 x 10 items, the walls side by side along x.
    for (int p = 0; p < 20; ++p)
        for (int j = 0; j < 10; ++j)
            for (int k = 0; k < 10; ++k)
                f.items.push_back({int16_t(p + 1), 0, 1, p * 3000 + 10, j * 2000, k * 1000});
    return loadedit::testing::buildFile(f);
}

} // namespace loadedit::testing
