// Property sets through the flat API: classes, same-width reads, bounded
// string copies, class names and the walk over every id.

#include "scenecore/gk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Each test starts with a fresh file, a load in it and a box outer in that load. TearDown deletes
// only the file, so the objects a test makes inside it are not deleted one by one.
class Properties : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = GkNewFile();
        m_load = GkFileNewLoad(m_file);
        m_outer = GkLoadNewBoxOuter(m_load);
    }
    void TearDown() override { GkDeleteFile(m_file); }

    GkHandle m_file = 0, m_load = 0, m_outer = 0;
};

TEST_F(Properties, EveryObjectKindCarriesAPropertySet)
{
    GkHandle inner = GkOuterNewInner(GkLoadNewBoxOuter(m_load), 0, 0, 0, 0, m_outer);
    for (GkHandle h : {m_file, m_load, m_outer, inner, GkLoadNewContext(m_load), GkLoadNewReport(m_load)}) {
        // The trace prints the raw handle, so a failure is matched to an object kind by its place
        // in the list above.
        SCOPED_TRACE(h);
        double v = 0;

        EXPECT_EQ(GkSetDouble(h, 9, 2.5), GK_OK);

        EXPECT_EQ(GkGetDouble(h, 9, &v), GK_FOUND);
        EXPECT_EQ(v, 2.5);
    }
}

// An id holds one value whatever its class: the second setter turns id 5 from a string into a
// double. The string getter must then answer 0 and leave the buffer alone, and the word getter
// must do the same with its out value.
TEST_F(Properties, ASetterReplacesAValueOfAnyClass)
{
    GkSetString(m_outer, 5, "text");
    GkSetDouble(m_outer, 5, 3.0);
    char buffer[8] = "keep";
    uint16_t w = 9;

    EXPECT_EQ(GkGetString(m_outer, 5, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "keep");
    EXPECT_EQ(GkGetWord(m_outer, 5, &w), GK_ABSENT);
    EXPECT_EQ(w, 9);
    char type[32];
    // The returned 15 is the length of "CPropertyDouble" without its terminator.
    EXPECT_EQ(GkGetType(m_outer, 5, type, sizeof type), 15);
    EXPECT_STREQ(type, "CPropertyDouble");
}

// A getter matches on width and ignores the sign. -2 stored as a long reads back as 0xFFFFFFFE
// through the DWord getter, and 0xFFFE stored as a word reads back as -2 through the short getter.
TEST_F(Properties, GettersAnswerBothClassesOfTheirWidthWithTheSameBits)
{
    GkSetLong(m_outer, 1, -2);
    GkSetDWord(m_outer, 2, 0xFFFFFFFEu);
    GkSetShort(m_outer, 3, -2);
    GkSetWord(m_outer, 4, 0xFFFE);
    uint32_t d = 0;
    int32_t l = 0;
    uint16_t w = 0;
    int16_t s = 0;

    EXPECT_EQ(GkGetDWord(m_outer, 1, &d), GK_FOUND);
    EXPECT_EQ(d, 0xFFFFFFFEu);
    EXPECT_EQ(GkGetLong(m_outer, 2, &l), GK_FOUND);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(GkGetWord(m_outer, 3, &w), GK_FOUND);
    EXPECT_EQ(w, 0xFFFE);
    EXPECT_EQ(GkGetShort(m_outer, 4, &s), GK_FOUND);
    EXPECT_EQ(s, -2);
    // Across widths nothing is converted: a 32-bit value is absent to a 16-bit getter and the
    // other way round, even where the number would fit.
    EXPECT_EQ(GkGetWord(m_outer, 1, &w), GK_ABSENT);
    EXPECT_EQ(GkGetLong(m_outer, 3, &l), GK_ABSENT);
}

TEST_F(Properties, AbsentPropertiesLeaveTheOutValueUntouched)
{
    // The 7s are sentinels; a getter that cleared its out value before looking up the id would
    // fail the checks below.
    double d = 7;
    uint32_t u = 7;

    EXPECT_EQ(GkGetDouble(m_outer, 77, &d), GK_ABSENT);
    EXPECT_EQ(GkGetDWord(m_outer, 77, &u), GK_ABSENT);
    EXPECT_EQ(GkRemoveProp(m_outer, 77), 0);

    EXPECT_EQ(d, 7);
    EXPECT_EQ(u, 7u);
}

TEST_F(Properties, RemovePropReportsWhetherItRemoved)
{
    GkSetShort(m_outer, 450, 300);

    EXPECT_EQ(GkRemoveProp(m_outer, 450), 1);
    EXPECT_EQ(GkRemoveProp(m_outer, 450), 0);
}

TEST_F(Properties, GetStringCopiesAtMostTheBufferAndReturnsTheFullLength)
{
    struct Case {
        const char* name;
        int32_t size;
        const char* expected;
    };
    // The size counts the terminator. Ten characters need 11 bytes, so size 10 keeps nine of them
    // and size 1 leaves room for the terminator alone.
    const Case cases[] = {
        {"fits", 16, "abcdefghij"},
        {"exact", 11, "abcdefghij"},
        {"one short", 10, "abcdefghi"},
        {"single byte", 1, ""},
    };
    GkSetString(m_outer, 0, "abcdefghij");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[32];
        // The fill makes an overrun visible: the byte at index size must still be 'X'. The largest
        // size is 16, so that index stays inside the 32-byte array.
        std::memset(buffer, 'X', sizeof buffer);

        int32_t n = GkGetString(m_outer, 0, buffer, c.size);

        // The full length comes back even when the copy was cut, which lets a caller notice the
        // cut and size a second call.
        EXPECT_EQ(n, 10);
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(buffer[c.size], 'X') << "wrote past the buffer";
    }
}

// Either a null pointer or a size of 0 turns the call into a pure measurement, so the 100 passed
// with the null pointer must not lead to a write.
TEST_F(Properties, GetStringWithoutABufferOnlyMeasures)
{
    GkSetString(m_outer, 0, std::string(5000, 'a').c_str());

    EXPECT_EQ(GkGetString(m_outer, 0, nullptr, 100), 5000);
    char one = 'X';
    EXPECT_EQ(GkGetString(m_outer, 0, &one, 0), 5000);
    EXPECT_EQ(one, 'X');
}

TEST_F(Properties, StringsAreBytesIncludingHighOnes)
{
    // The literal is split because a hex escape takes in as many hex digits as follow, and 'e' is
    // one; unsplit, \xDF would swallow it. The five bytes are G, r, F6, DF and e.
    GkSetString(m_outer, 0,
                "Gr\xF6\xDF"
                "e");
    char buffer[16];

    EXPECT_EQ(GkGetString(m_outer, 0, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer,
                 "Gr\xF6\xDF"
                 "e");
}

TEST_F(Properties, GetTypeNamesEveryClass)
{
    GkSetDouble(m_outer, 1, 1);
    GkSetString(m_outer, 2, "s");
    GkSetDWord(m_outer, 3, 1);
    GkSetLong(m_outer, 4, 1);
    GkSetWord(m_outer, 5, 1);
    GkSetShort(m_outer, 6, 1);
    // The order must follow the setters above, since the name for an id is looked up at id - 1.
    const char* names[] = {"CPropertyDouble", "CPropertyString", "CPropertyDWord",
                           "CPropertyLong",   "CPropertyWord",   "CPropertyShort"};
    for (uint16_t id = 1; id <= 6; ++id) {
        char buffer[32];

        int32_t n = GkGetType(m_outer, id, buffer, sizeof buffer);

        EXPECT_EQ(n, int32_t(std::strlen(names[id - 1])));
        EXPECT_STREQ(buffer, names[id - 1]);
    }
    char buffer[32];
    EXPECT_EQ(GkGetType(m_outer, 99, buffer, sizeof buffer), 0);
}

// Collects the ids in walk order. GkGetNextPosition writes the id at the given position and
// returns the following position, with 0 as the end. The size limit lies above the 65536 possible
// ids, so a walk that never ended would stop here and fail the comparison instead of hanging.
std::vector<uint16_t> walk(GkHandle h)
{
    std::vector<uint16_t> ids;
    for (int32_t pos = GkGetStartPosition(h); pos != 0 && ids.size() < 70000;) {
        uint16_t id = 0;
        pos = GkGetNextPosition(h, pos, &id);
        ids.push_back(id);
    }
    return ids;
}

// The ids are set out of order and include both ends of the 16-bit range. Id 0 is a real property,
// while position 0 means the end, so a position cannot simply be the id.
TEST_F(Properties, TheWalkVisitsEveryIdOnceInAscendingOrder)
{
    for (uint16_t id : {5005, 0, 65535, 450, 1001})
        GkSetShort(m_outer, id, 1);

    EXPECT_EQ(walk(m_outer), (std::vector<uint16_t>{0, 450, 1001, 5005, 65535}));
    EXPECT_EQ(GkGetStartPosition(GkLoadNewBoxOuter(m_load)), 0);
}

TEST_F(Properties, TheWalkSurvivesRemovingTheIdJustVisited)
{
    for (uint16_t id : {1, 2, 3, 4})
        GkSetShort(m_outer, id, 1);
    std::vector<uint16_t> seen;

    for (int32_t pos = GkGetStartPosition(m_outer); pos != 0;) {
        uint16_t id = 0;
        pos = GkGetNextPosition(m_outer, pos, &id);
        seen.push_back(id);
        // The position of the next id was fetched before this removal, so the walk only needs
        // removal of the id just visited to leave later positions valid.
        GkRemoveProp(m_outer, id);
    }

    EXPECT_EQ(seen, (std::vector<uint16_t>{1, 2, 3, 4}));
    EXPECT_EQ(GkGetStartPosition(m_outer), 0);
}

// Copies every property of one object onto another by its class name, the way
// the one-product object import does: texts trimmed, 32-bit signed values
// through the unsigned getter.
void copyByClassName(GkHandle from, GkHandle to)
{
    for (int32_t pos = GkGetStartPosition(from); pos != 0;) {
        uint16_t id = 0;
        pos = GkGetNextPosition(from, pos, &id);
        char type[32];
        GkGetType(from, id, type, sizeof type);
        std::string t = type;
        if (t == "CPropertyString") {
            char text[512];
            GkGetString(from, id, text, sizeof text);
            std::string s = text;
            // For a text of blanks only, the search gives npos and this erase empties the string;
            // the next line then computes npos + 1, which wraps to 0, and erases nothing more.
            s.erase(0, s.find_first_not_of(' '));
            s.erase(s.find_last_not_of(' ') + 1);
            GkSetString(to, id, s.c_str());
        } else if (t == "CPropertyDouble") {
            double d = 0;
            GkGetDouble(from, id, &d);
            GkSetDouble(to, id, d);
        } else if (t == "CPropertyDWord" || t == "CPropertyLong") {
            uint32_t u = 0;
            // The copy of a long becomes a DWord, so its class changes but its bits do not: -7
            // travels as 0xFFFFFFF9 and the long getter reads it as -7 again.
            GkGetDWord(from, id, &u);
            GkSetDWord(to, id, u);
        } else {
            // Words and shorts share this branch for the same reason as the 32-bit pair; a class
            // not named above would also end up here.
            uint16_t w = 0;
            GkGetWord(from, id, &w);
            GkSetWord(to, id, w);
        }
    }
}

TEST_F(Properties, CopyByClassNameKeepsEveryValueAndItsBits)
{
    GkSetString(m_outer, 0, "  Case A  ");
    GkSetLong(m_outer, 3000, -7);
    GkSetDouble(m_outer, 1001, 600.25);
    GkSetShort(m_outer, 450, -300);
    GkHandle copy = GkLoadNewBoxOuter(m_load);

    copyByClassName(m_outer, copy);

    char name[32];
    // The stored text has ten bytes; trimming two blanks at each end leaves six.
    EXPECT_EQ(GkGetString(copy, 0, name, sizeof name), 6);
    EXPECT_STREQ(name, "Case A");
    int32_t l = 0;
    EXPECT_EQ(GkGetLong(copy, 3000, &l), GK_FOUND);
    EXPECT_EQ(l, -7);
    double d = 0;
    EXPECT_EQ(GkGetDouble(copy, 1001, &d), GK_FOUND);
    EXPECT_EQ(d, 600.25);
    int16_t s = 0;
    EXPECT_EQ(GkGetShort(copy, 450, &s), GK_FOUND);
    EXPECT_EQ(s, -300);
    EXPECT_EQ(walk(copy), walk(m_outer));
}

} // namespace
