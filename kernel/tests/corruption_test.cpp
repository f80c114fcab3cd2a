// The kernel-file reader against damaged and crafted files: every refusal is
// status 200 with no loads left, and nothing crashes or over-allocates.

#include "fixtures.h"

#include "core/bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using gk::ByteWriter;
using gktest::TempDir;

// A small valid file, with a knob for every field a case damages.
struct Knobs {
    std::string magic = "GKF1";
    uint16_t version = 1, flags = 0;
    std::optional<uint32_t> loadCount, propertyCount, stringLength, outerCount, innerCount;
    uint8_t propertyClass = 2;
    uint16_t secondPropertyId = 9;
    uint16_t outerClass = 1;
    std::optional<uint16_t> faceCount;
    double faceValue = 50.0;
    uint32_t innerItem = 1;
    uint8_t orientation = 23;
    std::optional<uint32_t> backReference;   // an inner of outer 1 placing this outer
    int32_t focus = 0, coord = -1;
    uint32_t pageCount = 1;
    int32_t currentPage = 0;
    uint8_t itemKind = 6;
    int32_t itemContext = 0;
    bool trailing = false;
};

std::vector<uint8_t> makeFile(const Knobs& k)
{
    ByteWriter w;
    for (char c : k.magic)
        w.u8(uint8_t(c));
    w.u16(k.version);
    w.u16(k.flags);
    w.u32(0);
    w.u32(k.loadCount.value_or(1));
    w.u32(0);                                   // load properties
    w.u32(k.outerCount.value_or(2));
    w.u16(k.outerClass);
    w.u16(10);                                  // V-tray
    // outer 0: two properties, no faces, one inner
    w.u32(k.propertyCount.value_or(2));
    w.u16(5);
    w.u8(k.propertyClass);
    w.u32(k.stringLength.value_or(3));
    for (char c : std::string("abc"))
        w.u8(uint8_t(c));
    w.u16(k.secondPropertyId);
    w.u8(6);
    w.i16(-1);
    w.u16(k.faceCount.value_or(0));
    w.u32(k.innerCount.value_or(1));
    w.u32(k.innerItem);
    w.i32(-100);
    w.i32(0);
    w.i32(5);
    w.u8(k.orientation);
    w.i32(0);
    w.u32(0);
    // outer 1: the V-tray with its 132 face values
    w.u32(0);
    w.u16(132);
    for (int i = 0; i < 132; ++i)
        w.f64(i == 7 ? k.faceValue : 20.0);
    w.u32(k.backReference ? 1 : 0);
    if (k.backReference) {
        w.u32(*k.backReference);
        w.i32(0);
        w.i32(0);
        w.i32(0);
        w.u8(0);
        w.i32(0);
        w.u32(0);
    }
    w.u32(1);                                   // contexts
    w.u32(0);
    w.i32(k.focus);
    w.i32(k.coord);
    w.u32(1);                                   // reports
    w.u32(0);
    w.u32(0);                                   // fonts
    for (int i = 0; i < 11; ++i)
        w.i32(0);
    w.i32(k.currentPage);
    w.u32(k.pageCount);
    for (uint32_t p = 0; p < k.pageCount; ++p) {
        w.u32(0);
        w.u32(p == 0 ? 1 : 0);
        if (p != 0)
            continue;
        w.u8(k.itemKind);
        w.u32(0);
        for (int i = 0; i < 8; ++i)
            w.i32(0);
        for (int i = 0; i < 3; ++i)
            w.u32(0);
        w.i32(-1);
        w.i32(-1);
        w.string("");
        w.string("");
        w.i32(k.itemContext);
    }
    if (k.trailing)
        w.u8(0);
    return w.take();
}

class Corruption : public ::testing::Test {
protected:
    void SetUp() override { m_file = GkNewFile(); }
    void TearDown() override { GkDeleteFile(m_file); }

    GkStatus load(const std::vector<uint8_t>& bytes)
    {
        gktest::writeBytes(m_dir.file("case.gkf"), bytes);
        GkFileNewLoad(m_file);
        return GkFileLoad(m_file, m_dir.file("case.gkf").c_str());
    }

    bool hasLoads() const { return GkFileGetLoad(m_file, 0) != 0; }

    TempDir m_dir;
    GkHandle m_file = 0;
};

TEST_F(Corruption, TheBaselineFileIsSound)
{
    EXPECT_EQ(load(makeFile({})), GK_OK);

    EXPECT_TRUE(hasLoads());
}

struct Case {
    const char* name;
    std::function<void(Knobs&)> damage;
};

TEST_F(Corruption, DamagedFilesAreRefusedWithNoLoadsLeft)
{
    const uint32_t huge = 0xFFFFFFFFu;
    const std::vector<Case> cases = {
        {"wrong magic", [](Knobs& k) { k.magic = "GKF2"; }},
        {"foreign magic", [](Knobs& k) { k.magic = "PK\x03\x04"; }},
        {"newer version", [](Knobs& k) { k.version = 2; }},
        {"unknown flags", [](Knobs& k) { k.flags = 1; }},
        {"load count too large", [&](Knobs& k) { k.loadCount = huge; }},
        {"one load too many", [](Knobs& k) { k.loadCount = 2; }},
        {"property count too large", [&](Knobs& k) { k.propertyCount = huge; }},
        {"string longer than the file", [&](Knobs& k) { k.stringLength = huge; }},
        {"unknown property class", [](Knobs& k) { k.propertyClass = 7; }},
        {"property class zero", [](Knobs& k) { k.propertyClass = 0; }},
        {"repeated property id", [](Knobs& k) { k.secondPropertyId = 5; }},
        {"descending property ids", [](Knobs& k) { k.secondPropertyId = 4; }},
        {"outer count too large", [&](Knobs& k) { k.outerCount = huge; }},
        {"outer class zero", [](Knobs& k) { k.outerClass = 0; }},
        {"outer class beyond the last", [](Knobs& k) { k.outerClass = 13; }},
        {"face values on a box", [](Knobs& k) { k.faceCount = 4; }},
        {"V-tray class for a box body", [](Knobs& k) { k.outerClass = 10; }},
        {"face value above the range", [](Knobs& k) { k.faceValue = 150.0; }},
        {"negative face value", [](Knobs& k) { k.faceValue = -1.0; }},
        {"NaN face value", [](Knobs& k) { k.faceValue = std::nan(""); }},
        {"inner count too large", [&](Knobs& k) { k.innerCount = huge; }},
        {"inner item out of range", [](Knobs& k) { k.innerItem = 2; }},
        {"inner item far out of range", [&](Knobs& k) { k.innerItem = huge; }},
        {"orientation 24", [](Knobs& k) { k.orientation = 24; }},
        {"orientation 255", [](Knobs& k) { k.orientation = 255; }},
        {"outer placing itself", [](Knobs& k) { k.innerItem = 0; }},
        {"two outers placing each other", [](Knobs& k) { k.backReference = 0; }},
        {"V-tray placing itself", [](Knobs& k) { k.backReference = 1; }},
        {"focus out of range", [](Knobs& k) { k.focus = 2; }},
        {"negative coord other than unset", [](Knobs& k) { k.coord = -2; }},
        {"more pages than a report may have", [](Knobs& k) { k.pageCount = 10001; }},
        {"current page beyond the pages", [](Knobs& k) { k.currentPage = 1; }},
        {"pages without a current page", [](Knobs& k) { k.currentPage = -1; }},
        {"unknown item kind", [](Knobs& k) { k.itemKind = 7; }},
        {"item kind zero", [](Knobs& k) { k.itemKind = 0; }},
        {"context on a text item", [](Knobs& k) { k.itemKind = 1; }},
        {"item context out of range", [](Knobs& k) { k.itemContext = 1; }},
        {"trailing byte", [](Knobs& k) { k.trailing = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Knobs k;
        c.damage(k);

        EXPECT_EQ(load(makeFile(k)), GK_FILE_FORMAT_ERROR);

        EXPECT_FALSE(hasLoads());
    }
}

TEST_F(Corruption, EveryTruncationIsRefused)
{
    GkHandle small = gktest::buildSmallFile();
    std::vector<uint8_t> sound = gktest::bytesOf(small);
    GkDeleteFile(small);
    ASSERT_EQ(load(sound), GK_OK);

    for (std::size_t n = 0; n < sound.size(); ++n) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> cut(sound.begin(), sound.begin() + std::ptrdiff_t(n));

        ASSERT_EQ(load(cut), GK_FILE_FORMAT_ERROR);
        ASSERT_FALSE(hasLoads());
    }
}

TEST_F(Corruption, AnyChangedByteIsReadOrRefusedWithoutHarm)
{
    GkHandle small = gktest::buildSmallFile();
    std::vector<uint8_t> sound = gktest::bytesOf(small);
    GkDeleteFile(small);

    for (std::size_t i = 0; i < sound.size(); ++i) {
        for (uint8_t flip : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)}) {
            SCOPED_TRACE(std::to_string(i) + " ^ " + std::to_string(flip));
            std::vector<uint8_t> changed = sound;
            changed[i] ^= flip;

            GkStatus s = load(changed);

            ASSERT_TRUE(s == GK_OK || s == GK_FILE_FORMAT_ERROR) << s;
            ASSERT_EQ(hasLoads(), s == GK_OK);
        }
    }
}

} // namespace
