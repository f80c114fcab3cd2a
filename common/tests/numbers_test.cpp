/*
 * Checks how numbers are read and written under different regional signs, and how load file paths
 * are shortened for display. The signs are global state, so each test starts from a reset and sets
 * the pair it needs before calling the functions.
 */
#include "common/numbers.h"

#include "common/globalsreset.h"
#include "common/pathtable.h"

#include <gtest/gtest.h>

namespace {

class Numbers : public ::testing::Test {
protected:
    void SetUp() override { common::resetGlobalsForTests(); }
    void useSigns(const std::string& decimal, const std::string& thousands)
    {
        common::regionalSymbols().DecimalSign = decimal;
        common::regionalSymbols().ThousandsSign = thousands;
    }
};

TEST_F(Numbers, ValLocaleReadsDotWithEitherRegionalSign)
{
    // Here the dot is the thousands sign, yet "2.5" must still read as 2.5, just like "2,5".
    useSigns(",", ".");
    EXPECT_FLOAT_EQ(common::ValLocale("2.5"), 2.5f);
    EXPECT_FLOAT_EQ(common::ValLocale("2,5"), 2.5f);
    EXPECT_FLOAT_EQ(common::ValLocale("   "), 0.0f);

    useSigns(".", ",");
    EXPECT_FLOAT_EQ(common::ValLocale("1,234.5", "0000000000"), 1234.5f);
    EXPECT_FLOAT_EQ(common::ValLocale(""), 0.0f);
}

TEST_F(Numbers, FormatDotWritesDotAndFitsTheField)
{
    struct Case {
        const char* name;
        const char* decimal;
        double value;
        const char* format;
        const char* out;
    };
    // The format's length is the field width. "0.00" has four characters, so 1234.50 is cut to
    // "1234", while "#####.00" has eight and pads 2.50 with four spaces.
    const Case cases[] = {
        {"CutToFormatLength", ".", 1234.5, "0.00", "1234"},  {"RightAligned", ".", 2.5, "#####.00", "    2.50"},
        {"CommaBecomesDot", ",", 2.5, "0000.00", "0002.50"}, {"NoDecimals", ".", 7.6, "000", "008"},
        {"Negative", ".", -1.26, "##0.0", " -1.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The thousands sign is always the other one of the pair, so the two never coincide.
        bool comma = std::string_view(c.decimal) == ",";
        useSigns(c.decimal, comma ? "." : ",");
        EXPECT_EQ(common::FormatDot(c.value, c.format), c.out);
    }
}

TEST_F(Numbers, FormatHashDecimalsDropsTheLeadingZeroBelowOne)
{
    struct Case {
        double value;
        int decimals;
        const char* out;
    };
    useSigns(",", ".");
    // The leading zero is dropped after rounding: 0.0015 becomes ".002", but 0.00025 rounds to
    // nothing and keeps "0.000", as does -0.0001, without its sign. With no decimals, halves go to
    // the even neighbour, so 2.5 gives "2" and 3.5 gives "4".
    for (const Case& c : {Case{0.5, 4, ".5000"}, Case{-0.5, 4, "-.5000"}, Case{0, 3, "0.000"}, Case{-0.0001, 3, "0.000"},
                          Case{200, 4, "200.0000"}, Case{1234567.5, 3, "1234567.500"}, Case{0.00025, 3, "0.000"},
                          Case{0.0015, 3, ".002"}, Case{2.5, 0, "2"}, Case{3.5, 0, "4"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(common::FormatHashDecimals(c.value, c.decimals), c.out);
    }
}

TEST_F(Numbers, ShortenLoadFilePathKeepsTheNameEnd)
{
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    };
    // A name without a load file extension gives an empty text. In a long path the folders shrink
    // to "/.../", and a long name also loses its start: the 31-character one keeps its last 18
    // characters after "...".
    const Case cases[] = {
        {"NotALoadFile", "/home/ann/loads/a-long-name-here.txt", ""},
        {"ShortStaysWhole", "/home/ann/short.nlf", "/home/ann/short.nlf"},
        {"LongPathShortName", "/home/ann/some/deep/folder/tree/one.NL2", "/.../one.NL2"},
        {"LongName", "/home/a/abcdefghijklmnopqrstuvwxyz0.nlf", "/.../...nopqrstuvwxyz0.nlf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(common::ShortenLoadFilePath(c.in), c.out);
    }
}

} // namespace
