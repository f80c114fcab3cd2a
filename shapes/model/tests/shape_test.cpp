#include "shapes/shape.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/colours.h"
#include "common/messagebox.h"

namespace {

using shapes::shape;

// A shape of the kind with rows (Height, X, Y) from row 0 up.
void makeShape(int16_t kind, std::vector<shapes::ShapeSection> rows, double dimX, double dimY, double dimZ)
{
    shapes::resetShape();
    auto& m = shape();
    m.ShapeKind = kind;
    m.SectionCount = static_cast<int16_t>(rows.size() - 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
        m.Sections[i] = rows[i];
    // The box is given apart from the rows, because the limits on edits are measured against the
    // box and a test may want the two to differ.
    m.DimX = dimX;
    m.DimY = dimY;
    m.DimZ = dimZ;
}

void makeBag() { makeShape(1, {{0, 80, 30}, {100, 100, 50}, {200, 80, 30}}, 100, 50, 200); }

// Rectangular bottle of 7 sections: row 5 below the shoulder row 6, neck row 7.
void makeRectBottle(double shoulderX = 0, double shoulderY = 0)
{
    // The sizes leave an exact fit: a shoulder 40 long with an offset of 10 needs 40 + 2 x 10 =
    // 60, just the length of row 5. In width, 30 with an offset of 5 needs 40 of row 5's 50.
    makeShape(3,
              {{0, 100, 50}, {30, 100, 50}, {60, 100, 50}, {90, 100, 50}, {120, 100, 50}, {150, 60, 50},
               {180, 40, 30}, {190, 20, 20}},
              100, 50, 200);
    shape().ShoulderX = shoulderX;
    shape().ShoulderY = shoulderY;
}

TEST(ShapeKinds, TypeCodesFoldersAndNewSectionCounts)
{
    struct Row {
        int16_t kind, code;
        const char* key;
        int16_t sections;
    };
    const Row rows[] = {{1, 603, "BagShapes", 9},     {2, 602, "BottleShapes", 12}, {3, 605, "RectBotShapes", 7},
                        {4, 604, "GableShapes", 7},   {5, 606, "VTrayShapes", 7},   {6, 607, "DCaseShapes", 7},
                        {7, 610, "OvalShapes", 7}};
    for (const Row& r : rows) {
        auto byCode = shapes::kindForTypeCode(r.code);
        ASSERT_TRUE(byCode) << r.code;
        EXPECT_EQ(byCode->kind, r.kind);
        EXPECT_STREQ(byCode->folderKey, r.key);
        EXPECT_EQ(byCode->newSections, r.sections);
    }
    // Unknown codes and kinds give an empty result, which callers must test before they use it.
    EXPECT_FALSE(shapes::kindForTypeCode(601));
    EXPECT_FALSE(shapes::kindInfo(0));
}

// A row must stay strictly between its neighbours: row 1 takes 199.9 but not 200, where row 2
// stands. The top row is bounded only from below. Row 0 cannot be moved, and row 3 lies outside
// the bag's profile.
TEST(SetSectionHeight, RowsAndNeighboursBoundTheHeight)
{
    struct Case {
        int16_t row;
        double h, result;
    };
    const Case cases[] = {{0, 50, 0},     {3, 250, 0},   {1, 150, 150}, {1, 0, 0},
                          {1, 200, 0},    {1, 199.9, 199.9}, {2, 100, 0}, {2, 250, 250}};
    for (const Case& c : cases) {
        makeBag();
        EXPECT_EQ(shapes::SetSectionHeight(c.row, c.h), c.result) << c.row << " " << c.h;
        if (c.result != 0) {
            EXPECT_EQ(shape().Sections[c.row].Height, c.h);
        } else if (c.row >= 0 && c.row <= 2) {
            // A refused height leaves the row where makeBag put it, at 0, 100 or 200.
            EXPECT_EQ(shape().Sections[c.row].Height, c.row * 100.0);
        }
    }
}

// Lowering the top row takes the box down at once, but raising it leaves DimZ at 200 until
// FitDimensionsToProfile is called.
TEST(SetSectionHeight, TheTopRowLowersButNeverRaisesDimZ)
{
    makeBag();
    EXPECT_EQ(shapes::SetSectionHeight(2, 150), 150);
    EXPECT_EQ(shape().DimZ, 150);
    makeBag();
    EXPECT_EQ(shapes::SetSectionHeight(2, 250), 250);
    EXPECT_EQ(shape().DimZ, 200);
    shapes::FitDimensionsToProfile();
    EXPECT_EQ(shape().DimZ, 250);
}

// The result and the stored value are kept apart because a negative result does not always mean a
// refusal: an edit may be stored and still report a bad fit.
struct EditCase {
    int16_t row;
    double value;
    double result;
    std::optional<double> stored; // the row's value afterwards, when it changes
};

// The limit is twice DimX, here 200, and the limit itself is allowed; beyond it the result is -1.
// A length below the row's own width gives 0, so row 1 takes 50 but not 40.
TEST(SetSectionX, BagAndGable)
{
    const EditCase cases[] = {
        {1, 200, 200, 200}, {1, 200.5, -1, {}}, {1, 40, 0, {}}, {1, 50, 50, 50}, {-1, 90, 0, {}}, {3, 90, 0, {}},
        {0, 90, 90, 90},
    };
    for (int16_t kind : {1, 4})
        for (const EditCase& c : cases) {
            makeBag();
            shape().ShapeKind = kind;
            // Rows -1 and 3 are outside the profile, so their values must not be read.
            const double before = c.row >= 0 && c.row <= 2 ? shape().Sections[c.row].X : 0;
            EXPECT_EQ(shapes::SetSectionX(c.row, c.value), c.result) << kind << " " << c.row << " " << c.value;
            if (c.row >= 0 && c.row <= 2) {
                EXPECT_EQ(shape().Sections[c.row].X, c.stored.value_or(before));
            }
            // An accepted length above 100 widens the box with it; a refused or smaller one leaves
            // DimX alone.
            EXPECT_EQ(shape().DimX, c.result > 100 ? c.result : 100);
        }
}

TEST(SetSectionX, CylinderSetsBothExtentsAndTheBox)
{
    makeShape(2, {{0, 100, 100}, {100, 100, 100}, {200, 80, 80}}, 100, 100, 200);
    EXPECT_EQ(shapes::SetSectionX(1, 150), 150);
    EXPECT_EQ(shape().Sections[1].X, 150);
    EXPECT_EQ(shape().Sections[1].Y, 150);
    EXPECT_EQ(shape().DimX, 150);
    EXPECT_EQ(shape().DimY, 150);
    makeShape(2, {{0, 100, 100}, {100, 100, 100}, {200, 80, 80}}, 100, 100, 200);
    // Over the limit of 2 x 100 the cylinder answers 0, where the other kinds answer -1.
    EXPECT_EQ(shapes::SetSectionX(1, 250), 0);
    EXPECT_EQ(shape().Sections[1].X, 100);
    EXPECT_EQ(shapes::SetSectionY(1, 50), 0); // the cylinder has no Y edit
}

// The codes tell what failed: -1 over the limit, -4 longer than the row below, -6 sticking out
// once the offset is counted on both sides. With -6 the new length is kept, so a user can go on to
// adjust the other row.
TEST(SetSectionX, BottleShoulderAndTheRowBelowIt)
{
    const EditCase cases[] = {
        {6, 45, -6, 45},   // stored: 45 + 2 x 10 sticks out of row 5's 60
        {6, 40, 40, 40},   // 40 + 20 fits
        {6, 61, -4, {}},   // longer than the row below
        {6, 25, 0, {}},    // shorter than its own Y of 30
        {5, 50, -6, 50},   // the row below: 50 < 40 + 20
        {5, 70, 70, 70},
        {5, 201, -1, {}},  // over 2 x DimX: nothing stored
        {4, 201, -1, {}},
        {4, 40, 0, {}},    // below its Y of 50
    };
    for (int16_t kind : {3, 7})
        for (const EditCase& c : cases) {
            makeRectBottle(10);
            shape().ShapeKind = kind;
            const double before = shape().Sections[c.row].X;
            EXPECT_EQ(shapes::SetSectionX(c.row, c.value), c.result) << kind << " " << c.row << " " << c.value;
            EXPECT_EQ(shape().Sections[c.row].X, c.stored.value_or(before)) << c.row << " " << c.value;
        }
    // The fit test of the row below the shoulder runs after the limit too, on the
    // row's unchanged value.
    makeRectBottle(10);
    // A length of 55 is already too short for the 40 + 20 the shoulder needs, so -6 replaces the
    // -1 for exceeding the limit. With row 5 at its usual 60 the fit holds and -1 remains.
    shape().Sections[5].X = 55;
    EXPECT_EQ(shapes::SetSectionX(5, 201), -6);
    EXPECT_EQ(shape().Sections[5].X, 55);
}

// A width may not exceed the row's own length, except at the neck. On the bottle the shoulder is
// also checked against the neck above it and the row below, with -2 for the first and -3 for the
// second.
TEST(SetSectionY, BagAndBottles)
{
    const EditCase bag[] = {{1, 100, 100, 100}, {1, 101, 0, {}}, {2, 80, 80, 80}, {0, 20, 20, 20}};
    for (const EditCase& c : bag) {
        makeBag();
        const double before = shape().Sections[c.row].Y;
        EXPECT_EQ(shapes::SetSectionY(c.row, c.value), c.result) << c.row << " " << c.value;
        EXPECT_EQ(shape().Sections[c.row].Y, c.stored.value_or(before));
    }
    // The rows are 300 long so that 201 passes the test against the length and meets the limit of
    // 4 x 50 = 200.
    makeShape(1, {{0, 300, 30}, {100, 300, 50}}, 300, 50, 100);
    EXPECT_EQ(shapes::SetSectionY(1, 201), -1); // over 4 x DimY

    const EditCase bottle[] = {
        {7, 35, -2, {}},   // neck wider than the shoulder top
        {7, 25, 25, 25},   // the neck may be wider than its own X
        {6, 51, -3, {}},   // shoulder wider than the row below
        {6, 15, -2, {}},   // shoulder narrower than the neck
        {6, 45, -3, 45},   // stored, but 45 + 2 x 5 > 50
        {6, 40, 40, 40},
        {5, 35, -3, 35},   // the row below the shoulder: stored, but 35 < 30 + 10
        {5, 45, 45, 45},
        {5, 201, -3, {}},  // over the limit (nothing stored), then tested on its 35
        {4, 101, 0, {}},   // wider than its X
    };
    for (const EditCase& c : bottle) {
        makeRectBottle(0, 5);
        // The row is made 250 long so that 201 is not refused for being wider than its length. Its
        // width of 35 then fails the fit, as the shoulder needs 30 + 2 x 5 = 40.
        if (c.row == 5 && c.value == 201)
            shape().Sections[5] = {150, 250, 35, 0};
        const double before = shape().Sections[c.row].Y;
        EXPECT_EQ(shapes::SetSectionY(c.row, c.value), c.result) << c.row << " " << c.value;
        EXPECT_EQ(shape().Sections[c.row].Y, c.stored.value_or(before)) << c.row << " " << c.value;
    }
}

// Kinds 5 and 6 are not built from a profile, and 0 and 8 are no known kinds; both sorts must
// refuse without touching the row.
TEST(SetSection, TraysAndCasesTakeNoProfileEdits)
{
    for (int16_t kind : {5, 6, 0, 8}) {
        makeBag();
        shape().ShapeKind = kind;
        EXPECT_EQ(shapes::SetSectionX(1, 90), 0);
        EXPECT_EQ(shapes::SetSectionY(1, 40), 0);
        EXPECT_EQ(shape().Sections[1].X, 100);
        EXPECT_EQ(shape().Sections[1].Y, 50);
    }
}

// A section takes its colour from the row at its top, so row 0 has none to set, and row 3 lies
// above the bag's top.
TEST(SetSectionColor, OnlyRowsOneToTheTop)
{
    makeBag();
    for (int16_t row : {0, 1, 2, 3})
        shapes::SetSectionColor(row, 255);
    EXPECT_EQ(shape().Sections[0].Color, 0u);
    EXPECT_EQ(shape().Sections[1].Color, 255u);
    EXPECT_EQ(shape().Sections[2].Color, 255u);
    EXPECT_EQ(shape().Sections[3].Color, 0u);
}

// The box can shrink as well as grow: the 500 is dropped for the longest row's 100.
TEST(FitDimensionsToProfile, TheBoxStartsFromRowZeroAndEnclosesTheProfile)
{
    makeBag();
    shape().DimX = 500;
    shape().Sections[3] = {900, 900, 900, 0}; // above the top row: not read
    shapes::FitDimensionsToProfile();
    EXPECT_EQ(shape().DimX, 100);
    EXPECT_EQ(shape().DimY, 50);
    EXPECT_EQ(shape().DimZ, 200);
}

// Replaces the message box and collects each text sent to the status line, so the tests can count
// what was shown.
class StatusPhrases : public ::testing::Test {
protected:
    void SetUp() override
    {
        shapes::resetShape();
        boxes = std::make_shared<common::ScriptedMessageBox>();
        previous = common::setMessageBoxBackend(boxes);
        shapes::setStatusSink([this](const std::string& text) { shown.push_back(text); });
    }
    void TearDown() override
    {
        // The sink holds a pointer to this fixture, so it must be removed before the fixture is
        // destroyed.
        shapes::setStatusSink(nullptr);
        common::setMessageBoxBackend(previous);
    }
    std::shared_ptr<common::ScriptedMessageBox> boxes;
    std::shared_ptr<common::MessageBoxBackend> previous;
    std::vector<std::string> shown;
};

// After 7837 and 7835, -1 goes back to 7837. The four calls give four texts, the last two equal to
// the first.
TEST_F(StatusPhrases, APhraseKeepsThePreviousOneForMinusOne)
{
    shapes::ShowStatusPhrase(7837);
    shapes::ShowStatusPhrase(7835);
    EXPECT_EQ(shape().StatusPhrase, 7835);
    EXPECT_EQ(shape().PrevStatusPhrase, 7837);
    shapes::ShowStatusPhrase(-1);
    EXPECT_EQ(shape().StatusPhrase, 7837);
    shapes::ShowStatusPhrase(-5); // changes nothing, shows the current one again
    EXPECT_EQ(shape().StatusPhrase, 7837);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[2], shown[0]);
    EXPECT_EQ(shown[3], shown[0]);
}

TEST_F(StatusPhrases, AnErrorLocksTheTextUntilTheLockIsCleared)
{
    shapes::ShowStatusPhrase(7835);
    shapes::ShowStatusError(7852);
    EXPECT_TRUE(shape().StatusLocked);
    EXPECT_EQ(boxes->beeps(), 1);
    // Counted after the error, so that its own text is included and later growth can only come
    // from the calls below.
    const std::size_t count = shown.size();
    shapes::ShowStatusPhrase(7837);
    shapes::RefreshStatusPhrase();
    EXPECT_EQ(shown.size(), count);
    // The error locks the line without becoming the current phrase, and the 7837 requested
    // meanwhile is not remembered either.
    EXPECT_EQ(shape().StatusPhrase, 7835);
    shape().StatusLocked = false;
    shapes::RefreshStatusPhrase();
    EXPECT_EQ(shown.size(), count + 1);
}

// Answers with a fixed colour without opening a window; an empty answer stands for Cancel. The
// parent and the starting colour are ignored.
class ScriptedColour : public common::ColourDialogBackend {
public:
    explicit ScriptedColour(std::optional<uint32_t> answer) : m_answer(answer) {}
    std::optional<uint32_t> chooseColour(QWidget*, uint32_t) override { return m_answer; }

private:
    std::optional<uint32_t> m_answer;
};

// Black is 0 as well, so the returned colour cannot tell it from Cancel; a caller has to look at
// ColorCancelled.
TEST(PickColor, CancelAndBlackBothGiveZeroButOnlyCancelSaysSo)
{
    struct Case {
        std::optional<uint32_t> answer;
        uint32_t result;
        bool cancelled;
    };
    for (const Case& c : {Case{std::nullopt, 0, true}, Case{0u, 0, false}, Case{0x0000FFu, 0x0000FF, false}}) {
        auto previous = common::setColourDialogBackend(std::make_shared<ScriptedColour>(c.answer));
        // The flag starts at the opposite of what is expected, so the test passes only if
        // PickColor sets it in both directions.
        shape().ColorCancelled = !c.cancelled;
        EXPECT_EQ(shapes::PickColor(nullptr), c.result);
        EXPECT_EQ(shape().ColorCancelled, c.cancelled);
        common::setColourDialogBackend(previous);
    }
}

} // namespace
