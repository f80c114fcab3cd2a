/*
 * Exercises the line reader on small files written to a scratch folder. ReadLine() fetches a line
 * or a piece of a long one, and ReadNumberField() then takes numbers out of it by start column and
 * length. The tests pin the 253-character pieces, the column limits, and the zero that comes back
 * when a field or a line cannot be read.
 */
#include "loadedit/textlinereader.h"

#include "testsupport/scratchfolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using loadedit::TextLineReader;
using testsupport::ScratchFolder;

TEST(TextLineReader, FieldsAreReadAsAtoiReadsWithinTheLimits)
{
    ScratchFolder folder;
    folder.write("p.txt", "  123 4567\n12a3\n    \nab\n" + std::string(249, ' ') + "12345678\n");
    TextLineReader reader(folder / "p.txt");
    ASSERT_TRUE(reader.isOpen());

    ASSERT_TRUE(reader.ReadLine());
    EXPECT_EQ(reader.ReadNumberField(0, 5), 123);
    EXPECT_EQ(reader.ReadNumberField(5, 5), 4567);
    EXPECT_EQ(reader.ReadNumberField(-1, 5), 0);
    ASSERT_TRUE(reader.ReadLine());
    EXPECT_EQ(reader.ReadNumberField(0, 4), 12);
    ASSERT_TRUE(reader.ReadLine());
    EXPECT_EQ(reader.ReadNumberField(0, 4), 0);
    ASSERT_TRUE(reader.ReadLine());
    EXPECT_EQ(reader.ReadNumberField(10, 5), 0); // behind the end of a short line
    ASSERT_TRUE(reader.ReadLine());
    // After 249 spaces only 1234 of the eight digits fits into the 253 characters of this piece.
    EXPECT_EQ(reader.ReadNumberField(249, 5), 1234); // the rest of the line comes next time
    EXPECT_EQ(reader.ReadNumberField(250, 5), 234); // start + length = 255 is allowed; the line held 253
    // Columns 251 and 252 do hold digits, but 251 + 5 = 256 exceeds 255, so the field is refused
    // as a whole.
    EXPECT_EQ(reader.ReadNumberField(251, 5), 0);
    EXPECT_EQ(reader.ReadNumberField(249, 31), 0);
}

TEST(TextLineReader, ALongLineComesIn253CharacterPieces)
{
    ScratchFolder folder;
    folder.write("long.txt", std::string(300, '7') + "\nnext\n");
    TextLineReader reader(folder / "long.txt");

    ASSERT_TRUE(reader.ReadLine());
    EXPECT_EQ(std::string(reader.line()), std::string(253, '7'));
    ASSERT_TRUE(reader.ReadLine());
    // 300 - 253 leaves 47 characters, and the line break stays in the piece.
    EXPECT_EQ(std::string(reader.line()), std::string(47, '7') + "\n");
    ASSERT_TRUE(reader.ReadLine());
    EXPECT_EQ(std::string(reader.line()), "next\n");
    EXPECT_FALSE(reader.ReadLine());
    EXPECT_EQ(reader.ReadNumberField(0, 4), 0);
}

TEST(TextLineReader, AMissingFileReadsNoLineAndZeroFields)
{
    ScratchFolder folder;
    TextLineReader missing(folder / "none.txt");
    TextLineReader folderItself(folder.path());

    EXPECT_FALSE(missing.isOpen());
    EXPECT_FALSE(missing.ReadLine());
    EXPECT_EQ(missing.ReadNumberField(0, 5), 0);
    EXPECT_FALSE(folderItself.ReadLine());
}

TEST(TextLineReader, ClosingEndsTheReading)
{
    ScratchFolder folder;
    folder.write("p.txt", "1\n2\n");
    TextLineReader reader(folder / "p.txt");
    ASSERT_TRUE(reader.ReadLine());

    reader.Close();

    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.ReadLine());
    // The line holding 1 had been read before, yet closing discards its fields too.
    EXPECT_EQ(reader.ReadNumberField(0, 1), 0);
}

} // namespace
