/*
 * Checks the conversions between Windows-1252, UTF-8 and UTF-16, and the small string helpers,
 * against fixed expected values. The table tests run each row through the conversion, and
 * SCOPED_TRACE puts the row's name into a failure message. Text that Windows-1252 can hold is
 * checked in both directions; text it cannot hold is checked only on the way there, since a
 * question mark cannot be turned back. The tests share no state.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

using namespace platform::text;

TEST(Text, Cp1252BytesBecomeUtf8AndBack)
{
    struct Row {
        const char* name;
        std::string cp1252;
        std::string utf8;
    };
    // The nul row passes its length of 3, since a std::string built from the bare literal would
    // end after "a". An undefined byte maps to the code point of the same number, so 81 becomes
    // U+0081, in UTF-8 C2 81.
    const Row rows[] = {
        {"ascii", "Load 40'", "Load 40'"},
        {"latin1 letters", "\xC4\xF6\xFC\xDF", "\xC3\x84\xC3\xB6\xC3\xBC\xC3\x9F"},
        {"euro sign", "\x80", "\xE2\x82\xAC"},
        {"quotes and dash", "\x93x\x94\x96", "\xE2\x80\x9Cx\xE2\x80\x9D\xE2\x80\x93"},
        {"trade mark and y diaeresis", "\x99\x9F", "\xE2\x84\xA2\xC5\xB8"},
        {"undefined byte kept as its control", "\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"nul byte", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(cp1252ToUtf8(row.cp1252), row.utf8);
        EXPECT_EQ(utf8ToCp1252(row.utf8), row.cp1252);
    }
}

TEST(Text, EveryByteSurvivesRoundTrip)
{
    std::string all;
    // The counter is an int: an unsigned char could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);

    // Holds only if all 256 bytes map to different characters, the undefined ones included.
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Text, CharactersWindows1252CannotHoldBecomeQuestionMarks)
{
    struct Row {
        const char* name;
        std::string utf8;
        std::string cp1252;
    };
    const Row rows[] = {
        {"greek", "\xCE\xA9", "?"},
        {"cjk", "a\xE6\x97\xA5z", "a?z"},
        {"emoji", "\xF0\x9F\x98\x80", "?"},
        {"stray continuation byte", "a\x80z", "a?z"},
        {"cut sequence at end", "a\xE2\x82", "a??"},
        {"invalid lead byte", "\xFF", "?"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(utf8ToCp1252(row.utf8), row.cp1252);
    }
}

TEST(Text, Cp1252BytesBecomeUtf16AndBack)
{
    struct Row {
        const char* name;
        std::string cp1252;
        std::u16string utf16;
    };
    const Row rows[] = {
        {"ascii", "Load 40'", u"Load 40'"},
        {"latin1 letters", "\xC4\xF6\xFC\xDF\xFF", u"\u00C4\u00F6\u00FC\u00DF\u00FF"},
        {"euro sign and quotes", "\x80\x93x\x94", u"\u20AC\u201Cx\u201D"},
        {"trade mark and y diaeresis", "\x99\x9F", u"\u2122\u0178"},
        {"undefined byte kept as its control", "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},
        {"nul byte", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(cp1252ToUtf16(row.cp1252), row.utf16);
        EXPECT_EQ(utf16ToCp1252(row.utf16), row.cp1252);
    }
}

TEST(Text, EveryByteSurvivesRoundTripThroughUtf16)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);

    EXPECT_EQ(utf16ToCp1252(cp1252ToUtf16(all)), all);
}

TEST(Text, Utf16CharactersWindows1252CannotHoldBecomeOneQuestionMarkEach)
{
    struct Row {
        const char* name;
        std::u16string utf16;
        std::string cp1252;
    };
    // U+1F600 is two units, D83D DE00, yet gives one mark. A lone D83D also gives one and must not
    // swallow the "z" after it.
    const Row rows[] = {
        {"greek", u"\u03A9", "?"},
        {"cjk", u"a\u65E5z", "a?z"},
        {"surrogate pair", u"a\U0001F600z", "a?z"},
        {"lone high surrogate", std::u16string{u'a', char16_t(0xD83D), u'z'}, "a?z"},
        {"lone low surrogate at end", std::u16string{u'a', char16_t(0xDE00)}, "a?"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(utf16ToCp1252(row.utf16), row.cp1252);
    }
}

TEST(Text, FixedStringsArePaddedWithBlanksOrCut)
{
    EXPECT_EQ(padFixed("abc", 5), "abc  ");
    EXPECT_EQ(padFixed("abcdef", 4), "abcd");
    EXPECT_EQ(padFixed("", 2), "  ");
    EXPECT_EQ(padFixed("abc", 0), "");
}

TEST(Text, TrimRemovesBlanksTabsLineEndsAndNuls)
{
    // The length 10 takes in the closing nul; the blank between a and b stays.
    EXPECT_EQ(trim(std::string(" \t a b \r\n\0", 10)), "a b");
    EXPECT_EQ(trimRight("  a  "), "  a");
    EXPECT_EQ(trim(" \t "), "");
    EXPECT_EQ(trim("x"), "x");
}

TEST(Text, CaseIsFoldedForAsciiLettersOnly)
{
    EXPECT_TRUE(equalsNoCase("AppPath", "APPPATH"));
    EXPECT_FALSE(equalsNoCase("AppPath", "AppPat"));
    // C4 and E4 are the two cases of one Windows-1252 letter, yet count as different.
    EXPECT_FALSE(equalsNoCase("\xC4", "\xE4"));
    EXPECT_EQ(toLowerAscii("Zq\xC4X1"), "zq\xC4x1");
    EXPECT_EQ(toUpperAscii("zq\xE4x1"), "ZQ\xE4X1");
}
