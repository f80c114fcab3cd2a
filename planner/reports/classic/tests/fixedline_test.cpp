/*
 * Checks the fixed-width text line that the report tables are built from: cells are written over
 * blanks at one-based columns, and the line keeps its length whatever is put into it.
 */
#include "reports/fixedline.h"

#include <gtest/gtest.h>

namespace {

using reports::FixedLine;

TEST(FixedLine, CellsReplaceTheirOwnWidthAndNeverLengthenTheLine)
{
    FixedLine line(10);

    // Column 9 leaves room for two characters, so "long tail" becomes "lo". Columns 0 and 11 lie
    // outside the line and change nothing.
    line.put(1, "ab").put(4, "XYZ").put(9, "long tail").put(0, "no").put(11, "no");

    EXPECT_EQ(line.text(), "ab XYZ  lo");
    EXPECT_EQ(line.text().size(), 10u);
}

TEST(FixedLine, AlignedCellsArePaddedToTheirWidthBeforeWriting)
{
    FixedLine line(20);

    // Mode 1 aligns right, 2 left and 3 centres, after outer blanks are trimmed. Centring "ab" in
    // 5 leaves 3 blanks, and the odd one goes to the left.
    line.put(1, " 7 ", 4, 1).put(6, "ab", 5, 3).put(12, "left", 6, 2);

    EXPECT_EQ(line.text(), "   7   ab  left     ");
}

TEST(FixedLine, LaterCellsCoverWhatAnOverlongCellSpilled)
{
    // A 20-character name in a 15-wide column keeps its first 17 characters when
    // the next cell, padded to its width, starts two columns after the column end.
    FixedLine line(40);

    line.put(7, "ABCDEFGHIJKLMNOPQRST", 15, 2).put(24, "3", 8, 3);

    EXPECT_EQ(line.text().substr(6, 17), "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(line.text().substr(23, 8), "    3   ");
}

TEST(FixedLine, PhraseFormsMoveTheBlanksButKeepTheLength)
{
    struct Case {
        const char* phrase;
        const char* right;
        const char* left;
    };
    // Inner order and total length stay: "  Name  " has four blanks, which all move to one side.
    const Case cases[] = {
        {"Weight  ", "  Weight", "Weight  "},
        {"  Name  ", "    Name", "Name    "},
        {"Plain", "Plain", "Plain"},
        {"   ", "   ", "   "},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        EXPECT_EQ(reports::RightForm(c.phrase), c.right);
        EXPECT_EQ(reports::LeftForm(c.phrase), c.left);
    }
}

} // namespace
