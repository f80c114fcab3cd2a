// The pallet outer from a pallet style file written by our own writer, plain
// and scrambled: its part outers, boards, orientations and sizes; and the
// files it refuses, with a log line and the load left as it was.

#include "fixtures.h"

#include "core/model.h"

#include "platform/palletpattern.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using platform::pallet::PalletPattern;

// Three bottom boards, two blocks on their side (one turned), three deck boards
// of which the last turned: 8 boards of 3 types, 144 high.
PalletPattern euroPallet()
{
    PalletPattern p;
    // Each layer has a number of parts and a kind, and the parts are used up in layer order: 3 + 2
    // + 3 = 8.
    p.layers = {{3, 0}, {2, platform::pallet::kKindOnSide}, {3, platform::pallet::kKindDeck}};
    // One entry more than there are layers: layer i reaches from entry i to entry i + 1, so the
    // blocks stand at 22 and end at 122.
    p.heights = {0, 22, 122, 144};
    // A part is a code, x and y. The code is twice the board type, counted from 1, plus 1 if
    // turned: 4 is type 2 as it lies, 5 is type 2 turned, 7 is type 3 turned.
    p.parts = {{2, 0, 0}, {2, 0, 450}, {2, 0, 900}, {4, 0, 0}, {5, 1100, 0}, {6, 0, 0}, {6, 0, 500}, {7, 0, 1000}};
    p.types = {{1200, 100, 22}, {100, 1000, 100}, {1200, 145, 22}};
    return p;
}

class Pallet : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = GkNewFile();
        m_load = GkFileNewLoad(m_file);
        // The log path outlives a test, so the old one is kept for TearDown to restore. Until then
        // the log goes to the test's own folder, where log() can read it.
        char buffer[4096];
        GkLogGetPath(buffer, sizeof buffer);
        m_savedLog = buffer;
        GkLogSetPath(m_dir.file("kernel.log").c_str());
    }
    void TearDown() override
    {
        GkLogSetPath(m_savedLog.c_str());
        GkDeleteFile(m_file);
    }

    // Returns the full path, ready to be passed to the kernel. Lines must already end as the
    // format wants, since the text is written byte for byte.
    std::string write(const std::string& name, const std::string& text)
    {
        gktest::writeBytes(m_dir.file(name), std::vector<uint8_t>(text.begin(), text.end()));
        return m_dir.file(name);
    }

    std::size_t outerCount() const { return gk::lookup<gk::CLoad>(m_load)->outers().size(); }

    std::string log() const
    {
        auto bytes = gktest::readBytes(m_dir.file("kernel.log"));
        return std::string(bytes.begin(), bytes.end());
    }

    static double get(GkHandle h, uint16_t id)
    {
        double v = -1;
        GkGetDouble(h, id, &v);
        return v;
    }

    gktest::TempDir m_dir;
    GkHandle m_file = 0, m_load = 0;
    std::string m_savedLog;
};

TEST_F(Pallet, PlainAndScrambledFilesGiveTheSamePallet)
{
    for (bool scrambled : {false, true}) {
        SCOPED_TRACE(scrambled);
        std::string path = write("EURO.PA4", *platform::pallet::formatPalletPattern(euroPallet(), scrambled));
        // Both passes use the same load, so the second starts with the outers of the first; only
        // the difference can be checked.
        std::size_t before = outerCount();

        // A multiplier of 0 leaves the sizes of the file unscaled, as the height of 144 below
        // shows.
        GkHandle pallet = GkLoadNewPalletOuter(m_load, path.c_str(), 0);

        ASSERT_GT(pallet, 0);
        EXPECT_EQ(outerCount(), before + 4); // the pallet and one outer per board type
        EXPECT_EQ(GkOuterGetNumInners(pallet), 8);
        std::vector<int16_t> orientations;
        std::vector<std::array<int32_t, 3>> positions;
        std::vector<GkHandle> items;
        for (int32_t i = 0; i < 8; ++i) {
            GkHandle inner = GkOuterGetInnerBySequence(pallet, int16_t(i));
            int16_t o = -1;
            GkInnerGetOrientation(inner, &o);
            orientations.push_back(o);
            std::array<int32_t, 3> p{};
            GkInnerGetPos(inner, &p[0], &p[1], &p[2]);
            positions.push_back(p);
            items.push_back(GkInnerGetOuter(inner));
        }
        EXPECT_EQ(orientations, (std::vector<int16_t>{0, 0, 0, 12, 12, 0, 0, 1})); // on their side, turned or not
        // The z of a board is the lower height of its layer: 22 for the blocks, 122 for the deck.
        EXPECT_EQ(positions[4], (std::array<int32_t, 3>{1100, 0, 22}));
        EXPECT_EQ(positions[7], (std::array<int32_t, 3>{0, 1000, 122}));
        // Boards of one type share one outer and differ only in their inners, turned boards
        // included.
        EXPECT_EQ(items[0], items[2]);
        EXPECT_EQ(items[3], items[4]);
        EXPECT_EQ(items[5], items[7]);
        EXPECT_EQ((std::array<double, 3>{get(items[3], 1001), get(items[3], 1002), get(items[3], 1003)}),
                  (std::array<double, 3>{100, 1000, 100}));
        uint32_t deck = 0, board = 0;
        GkGetDWord(items[5], 2400, &deck);
        GkGetDWord(items[0], 2400, &board);
        EXPECT_NE(deck, board);
        // Footprint: the deck's last board turned is 145 x 1200 at y 1000;
        // the on-side block at x 1100 is 100 x 100 (its height along y).
        EXPECT_EQ((std::array<double, 3>{get(pallet, 1001), get(pallet, 1002), get(pallet, 1003)}),
                  (std::array<double, 3>{1200, 2200, 144}));
        int16_t faces = -1;
        GkGetShort(pallet, 1069, &faces);
        EXPECT_EQ(faces, 0);
    }
}

TEST_F(Pallet, TheMultiplierScalesSizesAndPositions)
{
    std::string path = write("EURO.PA4", *platform::pallet::formatPalletPattern(euroPallet(), true));

    GkHandle pallet = GkLoadNewPalletOuter(m_load, path.c_str(), 2.0);

    ASSERT_GT(pallet, 0);
    std::array<int32_t, 3> p{};
    GkInnerGetPos(GkOuterGetInnerBySequence(pallet, 4), &p[0], &p[1], &p[2]);
    // The block at 1100, 0, 22 ends up at twice each coordinate, and the height of 144 becomes
    // 288.
    EXPECT_EQ(p, (std::array<int32_t, 3>{2200, 0, 44}));
    EXPECT_EQ(get(pallet, 1003), 288.0);
    EXPECT_EQ(get(GkInnerGetOuter(GkOuterGetInner(pallet, 0)), 1001), 2400.0);
}

TEST_F(Pallet, RefusedFilesGiveZeroALogLineAndNoOuters)
{
    std::string valid = *platform::pallet::formatPalletPattern(euroPallet(), true);
    std::string beyond = valid;
    // Both strings are 15 characters long, so the columns keep their places and only the layer
    // count changes. The search works on the scrambled text too, so this line is stored readable.
    beyond.replace(beyond.find("    3    8    3"), 15, "   11    8    3"); // eleven layers
    struct Row {
        const char* name;
        std::string path;
        double multiplier;
    };
    // The cut for "short.PA4" starts its backward search before the final line break, finds the
    // one before it and keeps that, so exactly the last line is missing. A multiplier of 1e7 would
    // put the block at x 1100 at 11000000000, beyond 32 bits.
    const Row rows[] = {
        {"missing file", m_dir.file("none.PA4"), 0},
        {"beyond the layer limit", write("big.PA4", beyond), 0},
        {"last data line missing", write("short.PA4", valid.substr(0, valid.rfind("\r\n", valid.size() - 3) + 2)), 0},
        {"negative multiplier", write("fine.PA4", valid), -1},
        {"positions beyond range", write("fine.PA4", valid), 1e7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::size_t before = outerCount();
        // Remembers where the log ends, so that the message of an earlier row cannot satisfy the
        // search below.
        std::size_t logged = log().size();

        EXPECT_EQ(GkLoadNewPalletOuter(m_load, row.path.c_str(), row.multiplier), 0);

        // A refusal may come after the file has been read, so the load must not be left with some
        // of the board outers.
        EXPECT_EQ(outerCount(), before);
        EXPECT_NE(log().find("pallet style file", logged), std::string::npos);
    }
}

} // namespace
