/*
 * Pins how numbers become text under the chosen decimal sign and how lengths become whole internal
 * units or sixteenths of an inch; the text tests set the sign in the shared editor settings and
 * reset them before they end.
 */
#include "loadedit/numbers.h"

#include "loadedit/settings.h"
#include "loadedit/units.h"

#include <gtest/gtest.h>

namespace {

using namespace loadedit;

TEST(Numbers, GroupedFormatsGroupOnlyTheDigitsBeforeTheDecimalSign)
{
    struct Row {
        const char* format;
        double value;
        char sign;
        const char* text;
    };
    const Row rows[] = {
        {"%.1lf", 1234.5, '.', "1,234.5"},
        {"%.2lf", 1234567.25, '.', "1,234,567.25"},
        {"%2.0lf", 12345, '.', "12345"}, // no decimal sign: unchanged
        {"%.1lf", -1234.5, '.', "-1,234.5"},
        {"%.1lf", -123.5, '.', "-123.5"},
        {"%.1lf", 1234.5, ',', "1234.5"}, // the text holds no "," sign
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        editorSettings().DecimalSign = row.sign;
        EXPECT_EQ(FormatGrouped(row.format, row.value), row.text);
    }
    // The sign outlives the loop, so without this reset the last row's comma would carry over into
    // later tests.
    resetEditorSettingsForTests();
}

TEST(Numbers, OnlyAPointBeforeADigitTakesTheDecimalSign)
{
    editorSettings().DecimalSign = ',';
    std::string a = "12.5", b = "1.", c = "a.b.3";

    LocalizeDecimal(a);
    LocalizeDecimal(b);
    LocalizeDecimal(c);

    EXPECT_EQ(a, "12,5");
    EXPECT_EQ(b, "1.");
    EXPECT_EQ(c, "a.b,3");
    resetEditorSettingsForTests();
}

TEST(Numbers, LengthsTakeTheScaleAndInchesTheirSixteenths)
{
    EXPECT_EQ(ToInternalLength(12.3f, 10), 123);
    // The exact product is -500, but a negative length is expected one unit nearer zero.
    EXPECT_EQ(ToInternalLength(-50.0f, 10), -499);
    EXPECT_EQ((LengthConversion{10, 20})(12.3f), 246);
    EXPECT_EQ(ToInternalLength(1e30f, 10), 2147483647);
    // 39.3701 inches is 629.92 sixteenths, which rounds to 630, or 39.375.
    EXPECT_DOUBLE_EQ(RoundToSixteenths(1000 * 0.0393701), 39.375);
    EXPECT_DOUBLE_EQ(MmToSixteenths(25.4), 1.0);
}

} // namespace
