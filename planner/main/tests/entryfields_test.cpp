/*
 * Runs the helpers for typed entries on plain texts and bare Qt widgets, without a planner window.
 */
#include "plannerfixture.h"

#include "planner/entryfields.h"

#include <QComboBox>
#include <QLineEdit>

using namespace planner;

TEST(EntryFieldTest, CleanNumericEntryTable)
{
    struct Case {
        const char* given;
        const char* expected;
    };
    // Text from a second point on is dropped, so 1.5.2 gives 1.5. A point with no digits becomes
    // 0, but an empty entry stays empty.
    const Case cases[] = {{".", "0"},   {" . ", "0"}, {"1.5", "1.5"}, {"..5", "0"}, {"1.5.2", "1.5"},
                          {"5.", "5."}, {"7", "7"},   {"", ""},       {"12", "12"}};
    for (const Case& c : cases)
        EXPECT_EQ(CleanNumericEntry(c.given), c.expected) << c.given;
}

TEST(EntryFieldTest, SelectFieldTextLeavesTheLastDigitOfAPositiveDecimal)
{
    struct Case {
        const char* text;
        const char* selected;
    };
    const Case cases[] = {{"12.50", "12.5"}, {"-1.5", "-1.5"}, {"abc.d", "abc.d"}, {"42", "42"}};
    for (const Case& c : cases) {
        QLineEdit field(QString::fromLatin1(c.text));
        SelectFieldText(field);
        EXPECT_EQ(field.selectedText().toStdString(), c.selected) << c.text;
    }
}

TEST(EntryFieldTest, TypedCharacterBeyondTheNameLimitIsRemoved)
{
    QComboBox box;
    box.setEditable(true);
    box.setEditText("ABCDEFGHIJKLZM");

    RemoveTypedCharacter(box, 'Z');
    EXPECT_EQ(box.currentText().toStdString(), "ABCDEFGHIJKLM");

    // A character that is not in the text clears the whole entry, unlike the Z above, which was
    // removed from within it.
    RemoveTypedCharacter(box, 'q');
    EXPECT_TRUE(box.currentText().isEmpty());
}

TEST(EntryFieldTest, SmallTexts)
{
    // The explicit length keeps the nulls, at which a plain literal would end.
    EXPECT_EQ(TrimNulls(std::string("ab\0\0", 4)), "ab");
    EXPECT_EQ(TrimNulls(std::string("\0", 1)), "");
    EXPECT_EQ(ControlFaceLetter(1), "A");
    EXPECT_EQ(ControlFaceLetter(2), "B");
    EXPECT_EQ(ControlFaceLetter(6), "C");
    EXPECT_EQ(ControlFaceLetter(3), "None");
}
