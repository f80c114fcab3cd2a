/*
 * Writes small setup files into a scratch folder, has ColorTable read them, and checks the
 * reported codes and what the table answers afterwards. colours builds the text; readColors runs
 * it through a fresh table and returns that table together with its codes. The last test goes
 * through the shared colorTable() instead, because EditorColourToRgb takes no table argument.
 */
#include "loadedit/colortable.h"

#include "testsupport/scratchfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace loadedit;
using testsupport::ScratchFolder;

// The two counts are separate so that NumColors can promise more than follows: colours(3, 2, ...)
// leaves Color3 out. Entry i holds i, 2 and 3, so colour 20 reads back as 20 + 2 * 256 + 3 * 65536
// = 197140.
std::string colours(int numColors, int entries, const std::string& indexes)
{
    std::string ini = "[Colors]\r\nNumColors=" + std::to_string(numColors) + "\r\n";
    for (int i = 1; i <= entries; ++i)
        ini += "Color" + std::to_string(i) + "=" + std::to_string(i) + " 2 3\r\n";
    return ini + indexes;
}

const std::string kIndexes = "PalletDeckIndex=16\r\nPalletBoardIndex=6\r\n";

struct Read {
    ColorTable table;
    std::vector<int> errors;
};

Read readColors(const std::string& ini)
{
    ScratchFolder folder;
    folder.write("zqsetup.ini", ini);
    Read r;
    r.table.ReadColors(folder / "zqsetup.ini", [&r](int code) { r.errors.push_back(code); });
    return r;
}

TEST(ColorTable, ProblemsAreReportedAndLeaveTheTableUnusable)
{
    struct Row {
        const char* name;
        std::string ini;
        std::vector<int> errors;
        // A negative NumColors stays as the count, here -2, while the other unusable tables end at
        // 0; hence the test for <= 0 below.
        int count;
    };
    const Row rows[] = {
        {"Full255", colours(255, 255, kIndexes), {}, 255},
        {"TooMany256", colours(256, 256, kIndexes), {2801}, 0},
        {"NumColorsMissing", "[Colors]\r\nColor1=1 2 3\r\n" + kIndexes, {2800}, 0},
        {"NumColorsNegative", colours(-2, 0, kIndexes), {2800}, -2},
        {"EntryMissing", colours(3, 2, kIndexes), {2802}, 0},
        {"NoDeckIndex", colours(3, 3, "PalletBoardIndex=6\r\n"), {}, 0},
        {"BoardIndexZero", colours(3, 3, "PalletDeckIndex=16\r\nPalletBoardIndex=0\r\n"), {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Read r = readColors(row.ini);

        EXPECT_EQ(r.errors, row.errors);
        EXPECT_EQ(r.table.count(), row.count);
        if (row.count <= 0) {
            EXPECT_EQ(r.table.LookupColor(1), kNoColour);
        }
    }
}

TEST(ColorTable, AnEntryOfTwoNumbersGives2803AndNoColourAfterwards)
{
    Read r = readColors("[Colors]\r\nNumColors=3\r\nColor1=1 2 3\r\nColor2=4 5 6\r\nColor3=12 34\r\n" + kIndexes);

    // One short entry voids the whole table: Color1 is well formed, yet it is gone too.
    EXPECT_EQ(r.errors, std::vector<int>{2803});
    EXPECT_EQ(r.table.LookupColor(1), kNoColour);
    EXPECT_EQ(r.table.LookupColor(3), kNoColour);
}

TEST(ColorTable, EntriesAreSplitAtBlanksAndKeepTheLowEightBits)
{
    // 256 keeps only its low byte, 0. The two blanks after it make no empty piece, and text behind
    // the third number is ignored.
    Read r = readColors("[Colors]\r\nNumColors=3\r\nColor1=255 0 0 ; red\r\nColor2=256  1\t2 3\r\n"
                        "Color3=0 0 255\r\n" + kIndexes);

    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(r.table.LookupColor(1), 255u);
    // Only the blank separates: "1\t2" is one piece, read as 1.
    EXPECT_EQ(r.table.LookupColor(2), 0u + 256u * 1u + 65536u * 3u);
    EXPECT_EQ(r.table.LookupColor(3), 0xff0000u);
    EXPECT_EQ(r.table.LookupColor(0), kNoColour);
    EXPECT_EQ(r.table.LookupColor(4), kNoColour);
    EXPECT_EQ(r.table.PalletDeckColorIndex(), 16);
    EXPECT_EQ(r.table.PalletBoardColorIndex(), 6);
}

TEST(ColorTable, EditorColoursAboveTwentyAreRgbValues)
{
    ScratchFolder folder;
    folder.write("zqsetup.ini", colours(20, 20, kIndexes));
    // The shared table outlives a test, so it is reset before and after use.
    resetColorTableForTests();
    colorTable().ReadColors(folder / "zqsetup.ini");

    EXPECT_EQ(EditorColourToRgb(21), 21u);
    EXPECT_EQ(EditorColourToRgb(0), kNoColour);
    EXPECT_EQ(EditorColourToRgb(-5), kNoColour);
    EXPECT_EQ(EditorColourToRgb(20), 20u + 2u * 256u + 3u * 65536u);
    resetColorTableForTests();
    // With the table empty, 20 is still taken as an index and not as an RGB value.
    EXPECT_EQ(EditorColourToRgb(20), kNoColour);
}

} // namespace
