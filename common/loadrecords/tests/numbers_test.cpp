/*
 * Pins down how the number, text and date helpers parse, round and format, using values whose
 * results can be checked by hand.
 */
#include "loadrecords/numbers.h"

#include <gtest/gtest.h>

namespace {

using namespace loadrecords;

TEST(Numbers, HalvesRoundToEven)
{
    // A half goes to the even neighbour, so 12345.5 goes up and 12344.5 down; 2.4999 is no half
    // and rounds as usual.
    const double cases[][2] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {12345.5, 12346}, {12344.5, 12344}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c[0]), c[1]) << c[0];
}

TEST(Numbers, ValReadsTheLeadingNumberOnly)
{
    EXPECT_EQ(Val("020304"), 20304);
    EXPECT_EQ(Val("  -12.5kg"), -12.5);
    EXPECT_EQ(Val("1.2.3"), 1.2);
    EXPECT_EQ(Val("abc"), 0);
    EXPECT_EQ(Val(""), 0);
}

TEST(Numbers, FormatPatternsOfTheFiles)
{
    EXPECT_EQ(FormatNumber(1, "000"), "001");
    EXPECT_EQ(FormatNumber(24, "000"), "024");
    EXPECT_EQ(FormatNumber(1234, "000"), "1234");
    EXPECT_EQ(FormatNumber(7, "00"), "07");
    EXPECT_EQ(FormatNumber(39.37007874, "0.0000"), "39.3701");
    // 0.25 is exact in binary and lies halfway between 0.2 and 0.3, so the even digit wins.
    EXPECT_EQ(FormatNumber(0.25, "##0.0"), "0.2");
    EXPECT_EQ(FormatNumber(106.7, "##0.0"), "106.7");
    EXPECT_EQ(FormatText("5", "@@"), " 5");
    EXPECT_EQ(FormatText("123", "@@"), "123");
    std::tm afternoon{};
    // tm_year counts from 1900 and tm_mon from 0, so this is 2 January 2027.
    afternoon.tm_year = 127;
    afternoon.tm_mon = 0;
    afternoon.tm_mday = 2;
    afternoon.tm_hour = 13;
    afternoon.tm_min = 5;
    afternoon.tm_sec = 9;
    EXPECT_EQ(FormatDate(afternoon, "m/dd/yy h:mm:ss AM/PM"), "1/02/27 1:05:09 PM");
    EXPECT_EQ(FormatDate(afternoon, "m/dd/yy"), "1/02/27");
    EXPECT_EQ(FormatDate(afternoon, "m.dd.yy"), "1.02.27");
    // Hour 0 has to print as 12 AM.
    afternoon.tm_hour = 0;
    EXPECT_EQ(FormatDate(afternoon, "m/dd/yy h:mm:ss AM/PM"), "1/02/27 12:05:09 AM");
}

TEST(Numbers, TrimRemovesBlanksButNotNuls)
{
    EXPECT_EQ(TrimBlanks("  Box  "), "Box");
    // The explicit length 5 keeps the NULs in the string; a bare literal would end at the first.
    EXPECT_EQ(TrimBlanks(std::string("Box\0\0", 5)), std::string("Box\0\0", 5));
    EXPECT_EQ(CutAtNul(std::string("Box\0x", 5)), "Box");
    EXPECT_EQ(TrimBlanks("   "), "");
}

} // namespace
