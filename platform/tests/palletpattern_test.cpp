// Pallet style files: the layout read back from our own writer, plain and
// scrambled, the scrambling constants frozen by one stored line, fields read
// as atoi reads them, and the files the reader refuses.

#include "platform/palletpattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform::pallet;

// One layer of a turned and a plain board of one type: 17 numbers, two data lines.
PalletPattern twoBoards()
{
    PalletPattern p;
    p.layers = {{2, 0}};
    p.heights = {0, 22};
    p.parts = {{3, 0, 0}, {2, 100, 0}};
    p.types = {{1200, 100, 22}};
    return p;
}

std::string header(const std::string& flag, const std::string& counts)
{
    std::string t = " " + flag + "\n";
    for (int k = 2; k <= 11; ++k)
        t += "free text\n";
    return t + " " + counts + "\n";
}

TEST(PalletPattern, APlainFileGivesItsLayersPartsAndTypes)
{
    std::string text = header("        -1", "    1    2    1") +
        "     0    2    0    0   22    3    2    0    0  100    0 1200  100   22\n"
        "     0    0    0    0    0    0    0    0    0    0    0    0    0    0\n"
        "this third data line is never read\n";

    auto p = parsePalletPattern(text);

    ASSERT_TRUE(p);
    EXPECT_EQ(*p, twoBoards());
    EXPECT_EQ(p->parts[0].type(), 1);
    EXPECT_TRUE(p->parts[0].turned()); // reference 3 is type 1 turned
    EXPECT_FALSE(p->parts[1].turned());
    EXPECT_EQ(p->layerOfParts(), (std::vector<std::size_t>{0, 0}));
}

TEST(PalletPattern, OurWriterReadsBackPlainAndScrambled)
{
    PalletPattern p;
    p.layers = {{3, 0}, {2, kKindOnSide}, {3, kKindDeck}};
    p.heights = {0, 22, 122, 144};
    p.parts = {{2, 0, 0}, {2, 0, 450}, {2, 0, 900}, {5, 0, 0}, {5, 1100, 0}, {6, 0, 0}, {6, 0, 500}, {7, 0, 1000}};
    p.types = {{1200, 100, 22}, {1200, 100, 100}, {1200, 145, 22}};

    for (bool scrambled : {false, true}) {
        SCOPED_TRACE(scrambled);
        auto text = formatPalletPattern(p, scrambled);
        ASSERT_TRUE(text);

        EXPECT_EQ(parsePalletPattern(*text), p);
    }
    EXPECT_NE(formatPalletPattern(p, true), formatPalletPattern(p, false));
}

TEST(PalletPattern, ScramblingKeepsItsConstants)
{
    // The load editor and the kernel read files scrambled by earlier builds:
    // this line must never change.
    auto text = formatPalletPattern(twoBoards(), true);
    ASSERT_TRUE(text);

    std::size_t at = 0;
    for (int line = 0; line < 12; ++line)
        at = text->find("\r\n", at) + 2;
    std::string firstDataLine = text->substr(at, text->find("\r\n", at) - at);
    EXPECT_EQ(firstDataLine, "  6455 5960 67051188011041 7757116711228412623 5874 7033 6736 637511784");
}

TEST(PalletPattern, FieldsReadAsAtoiReadsThem)
{
    // "-1zz" is -1 (plain numbers); digits end at the first other character; a
    // line that ends early reads as 0 beyond its end.
    std::string text =
        header("      -1zz", "    1    1    1") + "     0  1xy    0   -0    7    2   12  +30  400  300\n";

    auto p = parsePalletPattern(text);

    ASSERT_TRUE(p);
    EXPECT_EQ(p->layers, (std::vector<PatternLayer>{{1, 0}}));
    EXPECT_EQ(p->heights, (std::vector<int32_t>{0, 7}));
    EXPECT_EQ(p->parts, (std::vector<PatternPart>{{2, 12, 30}}));
    EXPECT_EQ(p->types, (std::vector<PatternType>{{400, 300, 0}}));

    // Ten digits of flag go past 32 bits: still a flag of 0 or more.
    text.replace(1, 10, "9999999999");
    auto scrambled = parsePalletPattern(text);
    EXPECT_NE(scrambled, p);
}

TEST(PalletPattern, DamagedFilesAreRefusedWithAReason)
{
    const std::string fine = "     0    2    0    0   22    3    2    0    0  100    0 1200  100   22\n"
                             "     0    0    0    0    0    0    0    0    0    0    0    0    0    0\n";
    struct Row {
        const char* name;
        std::string text;
    };
    const Row rows[] = {
        {"empty", ""},
        {"no counts line", header("        -1", "").substr(0, 30)},
        {"a data line missing", header("        -1", "    1    2    1") + fine.substr(0, 72)},
        {"eleven layers", header("        -1", "   11    2    1") + fine},
        {"fifty-one parts", header("        -1", "    1   51    1") + fine},
        {"twenty-one types", header("        -1", "    1    2   21") + fine},
        {"a negative count", header("        -1", "   -1    2    1") + fine},
        {"layers holding other than B parts",
         header("        -1", "    1    2    1") +
             "     0    3    0    0   22    3    2    0    0  100    0 1200  100   22\n" + fine.substr(72)},
        {"a reference to type 0",
         header("        -1", "    1    2    1") +
             "     0    2    0    0   22    1    2    0    0  100    0 1200  100   22\n" + fine.substr(72)},
        {"a reference past the last type",
         header("        -1", "    1    2    1") +
             "     0    2    0    0   22    4    2    0    0  100    0 1200  100   22\n" + fine.substr(72)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string error;

        EXPECT_FALSE(parsePalletPattern(row.text, &error));

        EXPECT_FALSE(error.empty());
    }
}

TEST(PalletPattern, TheWriterRefusesWhatTheReaderWould)
{
    PalletPattern p = twoBoards();
    p.parts[0].x = 100000; // six characters
    EXPECT_FALSE(formatPalletPattern(p, false));

    p = twoBoards();
    p.layers[0].partCount = 3;
    EXPECT_FALSE(formatPalletPattern(p, false));
}

} // namespace
