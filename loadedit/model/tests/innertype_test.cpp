/*
 * Checks how a product record becomes a CInnerType: its label and name, the numbers packed into
 * the style code, the sizes in internal units, and what a copy takes along. Most tests start from
 * productRecord, overwrite a few fields and construct the type with its settings and product
 * number. The last test covers the fixed-width text and number helpers by themselves.
 */
#include "loadedit/innertype.h"

#include "loadedit/fixedfield.h"
#include "loadedit/itemblock.h"
#include "modelfixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace loadedit;
using Fields = EditorProductFields;
using loadedit::testing::productRecord;

TEST(InnerType, LabelIsTheFirstWordWithinTheLabelLengthElseTheNumberText)
{
    struct Row {
        const char* name;
        const char* labelText; // at 77
        const char* numberText; // at 14, two characters
        int labelLength;
        const char* label;
    };
    // The text is cut to the label length before its leading blanks are dropped: four characters
    // of "  ABCD XYZ" are "  AB", which leaves "AB". A length above 8 still gives at most 8
    // characters.
    const Row rows[] = {
        {"WordWithinEight", "  ABCD XYZ", "12", 8, "ABCD"},
        {"WordCutAtFour", "  ABCD XYZ", "12", 4, "AB"},
        {"LongerThanEightIsCut", "ABCDEFGHIJKL", "12", 12, "ABCDEFGH"},
        {"BlankTextOneDigit", "", "7 ", 8, "7"},
        {"BlankTextTwoDigits", "", "42", 8, "42"},
        {"LengthZeroTakesTheNumber", "ABCD", "5 ", 0, "5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        loadrecords::EditorProductRecord r = productRecord();
        r.setText(Fields::kLabel, 50, row.labelText);
        r.setText(Fields::kNumberText, 2, row.numberText);

        CInnerType type(r, {row.labelLength, {}}, 1);

        EXPECT_EQ(type.label, row.label);
    }
}

TEST(InnerType, NameIsTheTrimmedCodeInLowerCase)
{
    loadrecords::EditorProductRecord r = productRecord();
    r.setText(Fields::kCode, 12, "Box-A1");

    EXPECT_EQ(CInnerType(r, {}, 3).name, "box-a1");
}

TEST(InnerType, StyleCodeGroupsDependOnTheStyle)
{
    //                                            0123456789012345
    CInnerType tray(productRecord("10003040512034567"), {}, 1);
    // Under style 100 the digits read 100, 03, 04, 05, 120, 345, 6. Style 300 takes the 405 at
    // positions 6 to 8 as one number and leaves the counts and the wall percentage at 0; the
    // second colour sits at the same place in both.
    CInnerType layered(productRecord("30003040512034567"), {}, 1);

    EXPECT_EQ(tray.style, 100);
    EXPECT_EQ((std::array{tray.count1, tray.count2, tray.count3}), (std::array{3, 4, 5}));
    EXPECT_EQ(tray.secondColour, 120);
    EXPECT_EQ(tray.wallPercent, 345);
    EXPECT_EQ(tray.baseCode, 6);
    EXPECT_EQ(tray.layersPerLoad, 0);
    EXPECT_EQ(layered.style, 300);
    EXPECT_EQ((std::array{layered.count1, layered.count2, layered.count3, layered.wallPercent}),
              (std::array{0, 0, 0, 0}));
    EXPECT_EQ(layered.layersPerLoad, 405);
    EXPECT_EQ(layered.secondColour, 120);
}

TEST(InnerType, ACylinderStandsInTheFirstFourOrientations)
{
    CInnerType cylinder(productRecord("200"), {}, 1);
    CItemBlock b;
    b.innerType = &cylinder;
    b.orientation = 2;

    EXPECT_EQ(RoundAxisKind(&b), 1);
    // A null block is allowed and gives 0, the answer for no round axis.
    EXPECT_EQ(RoundAxisKind(nullptr), 0);
}

TEST(InnerType, SizesAreTakenToInternalUnitsByTheLengthScale)
{
    loadrecords::EditorProductRecord r = productRecord("000", 1000.0f, 12.3f, -50.0f);
    r.setSingle(Fields::kWeight, 12.5f);
    r.setInteger(Fields::kControlFace, 5);
    r.setLong(Fields::kColour, 0x00ff00);

    // The second factor replaces the first when it is not zero: 12.3 gives 123 with {10, 0} but
    // 246 with {10, 20}. The height of -50 comes to -499 because a half is added and the result
    // cut towards zero: -500 + 0.5 = -499.5.
    CInnerType scaled(r, {4, {10, 0}}, 1);
    CInnerType fine(r, {4, {0.1, 0}}, 1);
    CInnerType child(r, {4, {10, 20}}, 1);

    EXPECT_EQ((std::array{scaled.length, scaled.width, scaled.height}), (std::array{10000, 123, -499}));
    EXPECT_EQ(fine.length, 100);
    EXPECT_EQ(child.width, 246);
    EXPECT_EQ(scaled.weight, 12.5);
    EXPECT_EQ(scaled.controlFace, 5);
    EXPECT_EQ(scaled.colour, 0x00ff00);
}

// Counts the pictures in existence through a reference, so the counter must be declared before
// whatever owns them.
struct CountedPicture : CachedPicture {
    explicit CountedPicture(int& alive) : m_alive(alive) { ++m_alive; }
    ~CountedPicture() override { --m_alive; }
    int& m_alive;
};

TEST(InnerType, ACopyKeepsItsValuesAndStartsWithoutPictures)
{
    int alive = 0;
    loadrecords::EditorProductRecord r = productRecord();
    r.setText(Fields::kCode, 12, "CODE");
    auto type = std::make_unique<CInnerType>(r, InnerTypeSettings{4, {10, 0}}, 4);
    type->planImages[0][3] = std::make_unique<CountedPicture>(alive);
    type->mainImages[1][23] = std::make_unique<CountedPicture>(alive);
    type->copiedCounts = {3, 2, 4};
    type->pictureState = 9;

    // Copied before the plan images are freed, so the empty slot checked below comes from the
    // copying and not from the freeing.
    CInnerType copy(*type);
    type->FreePlanImages();

    EXPECT_EQ(copy.name, "code");
    EXPECT_EQ(copy.productNumber, 4);
    EXPECT_EQ(copy.length, type->length);
    EXPECT_EQ(copy.pictureState, 9);
    EXPECT_EQ(copy.copiedCounts, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(copy.planImages[0][3], nullptr);
    // FreePlanImages released the plan picture only; the main picture lives until the type itself
    // is destroyed.
    EXPECT_EQ(alive, 1);
    type.reset();
    EXPECT_EQ(alive, 0);
}

TEST(FixedField, TextStopsAtAZeroByteAndLosesTrailingBlanks)
{
    EXPECT_EQ(FixedFieldText("ab  \0cd", 7), "ab");
    EXPECT_EQ(FixedFieldText("  ab  ", 6), "  ab");
    EXPECT_EQ(FixedFieldNumber(" -12x3", 6), -12);
    // The literal is split because "\05" would be read as a single octal escape; in two parts it
    // is 4, a zero byte and 5.
    EXPECT_EQ(FixedFieldNumber("4\0" "5", 3), 4);
    EXPECT_EQ(AtoiRules("99999999999"), 2147483647);
    // Numbers out of range stop at the limits of int. The lowest one is written as a subtraction
    // because 2147483648 does not fit an int literal.
    EXPECT_EQ(AtoiRules("-99999999999"), -2147483647 - 1);
    EXPECT_EQ(AtoiRules("+"), 0);
}

} // namespace
