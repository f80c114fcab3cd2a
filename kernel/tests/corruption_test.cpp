// The kernel-file reader against damaged and crafted files: every refusal is
// status 200 with no loads left, and nothing crashes or over-allocates.

#include "fixtures.h"

#include "core/bytes.h"
#include "core/kernelfile.h"
#include "core/model.h"

#include <gmock/gmock.h>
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
    // Left unset, each count matches the data that follows. Setting one changes just the number
    // written, so it then disagrees with the content: loadCount 2 still has one load behind it,
    // and the reader runs out of bytes.
    std::optional<uint32_t> loadCount, propertyCount, stringLength, outerCount, innerCount;
    uint8_t propertyClass = 2;
    // The first property has id 5 and ids must rise, so 9 is sound, 5 is a repeat and 4 runs
    // backwards. With 1001 the order is fine, but the value -1 written after it is refused as a
    // length.
    uint16_t secondPropertyId = 9;
    uint16_t outerClass = 1;
    std::optional<uint16_t> faceCount;
    double faceValue = 50.0;
    // An index into the outers: 1 is the V-tray, 0 would be the box placing itself, and 2 is past
    // the end.
    uint32_t innerItem = 1;
    // The highest orientation accepted; 24 is refused.
    uint8_t orientation = 23;
    std::optional<uint32_t> backReference; // an inner of outer 1 placing this outer
    // Indexes of outers, where -1 means unset; -2 and 2 are both refused.
    int32_t focus = 0, coord = -1;
    // Unlike the optional counts above, this many pages really are written, so 10001 is refused
    // for exceeding the limit and not for lack of data.
    uint32_t pageCount = 1;
    int32_t currentPage = 0;
    // The kind must agree with itemContext: kind 6 may refer to context 0, while kind 1, a text
    // item, may not refer to one.
    uint8_t itemKind = 6;
    int32_t itemContext = 0;
    bool trailing = false;
};

// Writes the 25 bytes of one inner. Just the item index and the orientation vary.
void writeInner(ByteWriter& w, uint32_t item, uint8_t orientation)
{
    w.u32(item);
    w.i32(-100);
    w.i32(0);
    w.i32(5);
    w.u8(orientation);
    w.i32(0);
    w.u32(0);
}

// Outer 0, a box with two properties placing outer 1; outer 1, a V-tray.
void writeOuters(ByteWriter& w, const Knobs& k)
{
    // The classes of both outers come first and their bodies after, so a reader can tell how much
    // data the bodies need before it reads them.
    w.u32(k.outerCount.value_or(2));
    w.u16(k.outerClass);
    w.u16(10);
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
    writeInner(w, k.innerItem, k.orientation);

    // Outer 1 follows the same order as outer 0: property count, face value count, face values,
    // inner count, inners.
    w.u32(0);
    w.u16(132);
    // One of the 132 face values carries the knob; the others stay at a valid 20, so a refusal
    // points to that value.
    for (int i = 0; i < 132; ++i)
        w.f64(i == 7 ? k.faceValue : 20.0);
    // With backReference 0 the V-tray places the box that already places it, making a loop of two;
    // with 1 it places itself.
    w.u32(k.backReference ? 1 : 0);
    if (k.backReference)
        writeInner(w, *k.backReference, 0);
}

// One context, then one report whose first page holds one item.
void writeContextAndReport(ByteWriter& w, const Knobs& k)
{
    w.u32(1);
    w.u32(0);
    w.i32(k.focus);
    w.i32(k.coord);
    w.u32(1);
    w.u32(0);
    w.u32(0);
    for (int i = 0; i < 11; ++i)
        w.i32(0);
    w.i32(k.currentPage);
    w.u32(k.pageCount);
    for (uint32_t p = 0; p < k.pageCount; ++p) {
        w.u32(0);
        w.u32(p == 0 ? 1 : 0);
        // Pages after the first are left empty, which keeps a file of 10001 pages small.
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
}

// Writes header, load, outers, context and report in the order the reader expects. The trailing
// byte goes last, after an otherwise complete file.
std::vector<uint8_t> makeFile(const Knobs& k)
{
    ByteWriter w;
    for (char c : k.magic)
        w.u8(uint8_t(c));
    w.u16(k.version);
    w.u16(k.flags);
    w.u32(0);
    w.u32(k.loadCount.value_or(1));
    w.u32(0);
    writeOuters(w, k);
    writeContextAndReport(w, k);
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
        // Gives the file a load before reading. Without it, hasLoads would be false after a
        // refusal even if the reader had left old content in place.
        GkFileNewLoad(m_file);
        return GkFileLoad(m_file, m_dir.file("case.gkf").c_str());
    }

    // The reader's own words for what it refused.
    std::string reasonFor(const std::vector<uint8_t>& bytes)
    {
        // Reads into a separate CKernelFile, so asking for the reason does not disturb m_file.
        gktest::writeBytes(m_dir.file("reason.gkf"), bytes);
        gk::CKernelFile file;
        std::string reason;
        gk::loadKernelFile(file, m_dir.file("reason.gkf"), &reason);
        return reason;
    }

    bool hasLoads() const { return GkFileGetLoad(m_file, 0) != 0; }

    TempDir m_dir;
    GkHandle m_file = 0;
};

// Guards the cases below: if the undamaged file were refused, their refusals would prove nothing
// about the damage.
TEST_F(Corruption, TheBaselineFileIsSound)
{
    EXPECT_EQ(load(makeFile({})), GK_OK);

    EXPECT_TRUE(hasLoads());
}

struct Case {
    const char* name;
    std::function<void(Knobs&)> damage;
    const char* reason;
};

TEST_F(Corruption, DamagedFilesAreRefusedWithNoLoadsLeft)
{
    const uint32_t huge = 0xFFFFFFFFu;
    const std::vector<Case> cases = {
        {"wrong magic", [](Knobs& k) { k.magic = "GKF2"; }, "not a kernel file"},
        {"foreign magic", [](Knobs& k) { k.magic = "PK\x03\x04"; }, "not a kernel file"},
        {"newer version", [](Knobs& k) { k.version = 2; }, "version"},
        {"unknown flags", [](Knobs& k) { k.flags = 1; }, "flags"},
        {"load count too large", [&](Knobs& k) { k.loadCount = huge; }, "exceeds"},
        {"one load too many", [](Knobs& k) { k.loadCount = 2; }, "unexpected end"},
        {"property count too large", [&](Knobs& k) { k.propertyCount = huge; }, "exceeds"},
        {"string longer than the file", [&](Knobs& k) { k.stringLength = huge; }, "unexpected end"},
        {"unknown property class", [](Knobs& k) { k.propertyClass = 7; }, "property class"},
        {"property class zero", [](Knobs& k) { k.propertyClass = 0; }, "property class"},
        {"repeated property id", [](Knobs& k) { k.secondPropertyId = 5; }, "out of order"},
        {"descending property ids", [](Knobs& k) { k.secondPropertyId = 4; }, "out of order"},
        {"outer count too large", [&](Knobs& k) { k.outerCount = huge; }, "exceeds"},
        {"outer class zero", [](Knobs& k) { k.outerClass = 0; }, "outer class"},
        {"outer class beyond the last", [](Knobs& k) { k.outerClass = 13; }, "outer class"},
        {"face values on a box", [](Knobs& k) { k.faceCount = 4; }, "face value count"},
        {"V-tray class for a box body", [](Knobs& k) { k.outerClass = 10; }, "bodies need"},
        {"negative length", [](Knobs& k) { k.secondPropertyId = 1001; }, "negative or not a number"},
        {"face value above the range", [](Knobs& k) { k.faceValue = 150.0; }, "face value out of range"},
        {"negative face value", [](Knobs& k) { k.faceValue = -1.0; }, "face value out of range"},
        {"NaN face value", [](Knobs& k) { k.faceValue = std::nan(""); }, "face value out of range"},
        {"inner count too large", [&](Knobs& k) { k.innerCount = huge; }, "exceeds"},
        {"inner item out of range", [](Knobs& k) { k.innerItem = 2; }, "inner item"},
        {"inner item far out of range", [&](Knobs& k) { k.innerItem = huge; }, "inner item"},
        {"orientation 24", [](Knobs& k) { k.orientation = 24; }, "orientation"},
        {"orientation 255", [](Knobs& k) { k.orientation = 255; }, "orientation"},
        {"outer placing itself", [](Knobs& k) { k.innerItem = 0; }, "places itself"},
        {"two outers placing each other", [](Knobs& k) { k.backReference = 0; }, "places itself"},
        {"V-tray placing itself", [](Knobs& k) { k.backReference = 1; }, "places itself"},
        {"focus out of range", [](Knobs& k) { k.focus = 2; }, "outer reference"},
        {"negative coord other than unset", [](Knobs& k) { k.coord = -2; }, "outer reference"},
        {"more pages than a report may have", [](Knobs& k) { k.pageCount = 10001; }, "report pages"},
        {"current page beyond the pages", [](Knobs& k) { k.currentPage = 1; }, "report pages"},
        {"pages without a current page", [](Knobs& k) { k.currentPage = -1; }, "no current page"},
        {"unknown item kind", [](Knobs& k) { k.itemKind = 7; }, "item kind"},
        {"item kind zero", [](Knobs& k) { k.itemKind = 0; }, "item kind"},
        {"context on a text item", [](Knobs& k) { k.itemKind = 1; }, "context reference"},
        {"item context out of range", [](Knobs& k) { k.itemContext = 1; }, "context reference"},
        {"trailing byte", [](Knobs& k) { k.trailing = true; }, "trailing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from sound defaults each time, so a case carries its own damage and no other.
        Knobs k;
        c.damage(k);

        std::vector<uint8_t> bytes = makeFile(k);

        EXPECT_EQ(load(bytes), GK_FILE_FORMAT_ERROR);

        EXPECT_FALSE(hasLoads());
        // Each refusal gives the same status, so the reason text is what shows that the intended
        // check caught the damage and not an earlier one.
        EXPECT_THAT(reasonFor(bytes), ::testing::HasSubstr(c.reason));
    }
}

TEST_F(Corruption, OuterCountIsCheckedAgainstTheBodiesItsClassesNeed)
{
    // A thousand V-tray classes and twelve bytes an outer: enough for the
    // smallest bodies, far too few for the face tables of V-trays.
    const uint32_t outers = 1000;
    // The header and class list are valid, but 10 bytes remain for each body, 10,000 in all. One
    // V-tray needs 132 face values of 8 bytes, or 1056 bytes, so a thousand need over a million.
    ByteWriter w;
    for (char c : std::string("GKF1"))
        w.u8(uint8_t(c));
    w.u16(1);
    w.u16(0);
    w.u32(0);
    w.u32(1);
    w.u32(0);
    w.u32(outers);
    for (uint32_t i = 0; i < outers; ++i)
        w.u16(10);
    for (uint32_t i = 0; i < outers * 10; ++i)
        w.u8(0);
    std::vector<uint8_t> bytes = w.take();

    EXPECT_EQ(load(bytes), GK_FILE_FORMAT_ERROR);

    EXPECT_FALSE(hasLoads());
    EXPECT_THAT(reasonFor(bytes), ::testing::HasSubstr("bodies need"));
}

TEST_F(Corruption, EveryTruncationIsRefused)
{
    GkHandle small = gktest::buildSmallFile();
    std::vector<uint8_t> sound = gktest::bytesOf(small);
    GkDeleteFile(small);
    // The whole file must load first, or the refusals below could have another cause.
    ASSERT_EQ(load(sound), GK_OK);

    // Runs from the empty file up to one byte short of the whole.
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
        // Flips the lowest bit, the highest bit or all eight: 0x05 becomes 0x04, 0x85 or 0xFA.
        for (uint8_t flip : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)}) {
            SCOPED_TRACE(std::to_string(i) + " ^ " + std::to_string(flip));
            std::vector<uint8_t> changed = sound;
            changed[i] ^= flip;

            GkStatus s = load(changed);

            // Some changes still leave a valid file, so success is allowed; a crash or any other
            // status is not.
            ASSERT_TRUE(s == GK_OK || s == GK_FILE_FORMAT_ERROR) << s;
            // Loads must be present exactly when the read succeeded, so a refusal may not leave
            // part of a model behind.
            ASSERT_EQ(hasLoads(), s == GK_OK);
        }
    }
}

} // namespace
