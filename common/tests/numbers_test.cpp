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
    const Case cases[] = {
        {"CutToFormatLength", ".", 1234.5, "0.00", "1234"},  {"RightAligned", ".", 2.5, "#####.00", "    2.50"},
        {"CommaBecomesDot", ",", 2.5, "0000.00", "0002.50"}, {"NoDecimals", ".", 7.6, "000", "008"},
        {"Negative", ".", -1.26, "##0.0", " -1.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool comma = std::string_view(c.decimal) == ",";
        useSigns(c.decimal, comma ? "." : ",");
        EXPECT_EQ(common::FormatDot(c.value, c.format), c.out);
    }
}

TEST_F(Numbers, ShortenLoadFilePathKeepsTheNameEnd)
{
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    };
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
