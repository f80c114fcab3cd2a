/*
 * Checks how orientation boxes become a stored code and back, whether a product fits a vehicle,
 * and which dialog controls a type family shows. The functions get plain values and a caller's
 * OrientChecks or ControlStates, so no load or window is needed. Three tests walk tables and name
 * the failing row through SCOPED_TRACE. GetOrientCode and SetOrientChecks are also run against
 * each other, so a change to the codes has to be made in both. The last two tests cover controls
 * that depend on the arguments or on an earlier column.
 */
#include "products/producttypes.h"

#include <gtest/gtest.h>

using namespace products;

namespace {

// The five checks stand in the order length up, width up, height up, then width up and height up
// for a cylinder.
struct OrientCase {
    const char* name;
    int type;
    OrientChecks checks;
    int16_t code;
};

// One upright gives 3 for height, 4 for length and 5 for width; pairs give 6 for width and height,
// 7 for length and width, 8 for length and height; all three give 9 and none gives 0. Some rows
// also tick boxes of the other group to show that they are ignored: LengthAlone has both cylinder
// boxes on and stays 4, CylinderNone has the first three on and stays 0.
const OrientCase kOrientCases[] = {
    {"AllThreeAny", 0, {true, true, true, false, false}, 9},
    {"LengthAndWidth", 0, {true, true, false, false, false}, 7},
    {"LengthAndHeight", 1, {true, false, true, false, false}, 8},
    {"WidthAndHeight", 2, {false, true, true, false, false}, 6},
    {"LengthAlone", 3, {true, false, false, true, true}, 4},
    {"WidthAlone", 0, {false, true, false, false, false}, 5},
    {"HeightAlone", 0, {false, false, true, false, false}, 3},
    {"NoneRefused", 0, {false, false, false, true, true}, 0},
    {"CylinderBoth", kCylinderType, {false, false, false, true, true}, 9},
    {"CylinderWidthUp", kCylinderType, {true, true, true, true, false}, 5},
    {"CylinderHeightUp", kCylinderType, {false, false, false, false, true}, 3},
    {"CylinderNone", kCylinderType, {true, true, true, false, false}, 0},
};

} // namespace

TEST(ProductTypesTest, OrientCodeFollowsTheBoxesOfTheType)
{
    for (const auto& row : kOrientCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetOrientCode(row.type, row.checks), row.code);
    }
}

TEST(ProductTypesTest, StoredCodesShowAgainAsTheSameCode)
{
    for (int16_t code = 3; code <= 9; ++code) {
        SCOPED_TRACE(code);
        // The boxes start clear, so whatever is ticked afterwards comes from the code.
        OrientChecks checks{};

        SetOrientChecks(code, checks);

        EXPECT_EQ(GetOrientCode(0, checks), code);
        // The same boxes are read as a cylinder's, which has only two uprights. A result of 0
        // would mean that a code had left both cylinder boxes clear.
        const int16_t cylinder = GetOrientCode(kCylinderType, checks);
        EXPECT_TRUE(cylinder == 3 || cylinder == 5 || cylinder == 9);
    }
}

TEST(ProductTypesTest, CodeZeroKeepsTheBoxes)
{
    // The mixed pattern would show up a call that clears every box as well as one that ticks every
    // box.
    OrientChecks checks = {true, false, true, false, true};

    SetOrientChecks(0, checks);

    EXPECT_EQ(checks, (OrientChecks{true, false, true, false, true}));
}

TEST(ProductTypesTest, FitTestTriesEveryAllowedUprightAndBothFloorTurns)
{
    struct Case {
        const char* name;
        float l, w, h, vl, vw, vh;
        int16_t code;
        bool fits;
    };
    // Product sizes come first, then the vehicle's. Equal sizes fit. In LengthUpFits the length of
    // 400 becomes the height, and the 500 x 1000 floor goes into 1000 x 500 once turned; under
    // code 3 the same box stands 1000 high and is refused. FloorTooSmall fails in both turns
    // because 1000 exceeds 999.
    const Case cases[] = {
        {"ExactFit", 1000, 500, 400, 1000, 500, 400, 3, true},
        {"TurnedOnTheFloor", 1000, 500, 400, 500, 1000, 400, 3, true},
        {"FloorTooSmall", 1000, 500, 400, 999, 999, 400, 3, false},
        {"TooHighUpright", 1000, 500, 401, 1000, 500, 400, 3, false},
        {"LengthUpFits", 400, 500, 1000, 1000, 500, 400, 4, true},
        {"LengthUpNotAllowed", 400, 500, 1000, 1000, 500, 400, 3, false},
        {"AnyUpright", 400, 1000, 500, 1000, 500, 400, 9, true},
        {"UnknownCodeFitsNowhere", 1, 1, 1, 10, 10, 10, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProductFitsVehicle(c.l, c.w, c.h, c.vl, c.vw, c.vh, c.code), c.fits);
    }
}

TEST(ProductTypesTest, EachFamilySetsTheControlsOfItsColumn)
{
    struct Case {
        const char* name;
        TypeFamily family;
        bool length, trayWall, layers, fillWiz, orient2Visible, orient4Visible, pieces;
        int widthCaption, dimsCaption;
    };
    // The cylinder row is the one that swaps Orient2 for Orient4 and hides the length and the
    // pieces. CaseScript repeats the Box values and TrayScript the Tray values, so those pairs
    // have to be changed together.
    const Case cases[] = {
        {"Box", TypeFamily::Box, true, false, false, true, true, false, true, 555, 3418},
        {"Tray", TypeFamily::Tray, true, true, false, true, true, false, true, 555, 3418},
        {"Cylinder", TypeFamily::Cylinder, false, false, false, false, false, true, false, 4451, 3418},
        {"Layered", TypeFamily::Layered, true, false, true, false, true, false, true, 555, 3456},
        {"CaseScript", TypeFamily::CaseScript, true, false, false, true, true, false, true, 555, 3418},
        {"TrayScript", TypeFamily::TrayScript, true, true, false, true, true, false, true, 555, 3418},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The states are made anew for each row, since a column may leave controls as an earlier
        // one set them.
        ControlStates states{};

        applyTypeColumn(states, c.family, false, false);

        EXPECT_EQ(stateOf(states, Control::LengthField).visible, c.length);
        EXPECT_EQ(stateOf(states, Control::TrayWallRow).visible, c.trayWall);
        EXPECT_EQ(stateOf(states, Control::LayerRows).visible, c.layers);
        EXPECT_EQ(stateOf(states, Control::FillWizButton).enabled, c.fillWiz);
        EXPECT_EQ(stateOf(states, Control::Orient2).visible, c.orient2Visible);
        EXPECT_EQ(stateOf(states, Control::Orient4).visible, c.orient4Visible);
        EXPECT_EQ(stateOf(states, Control::Pieces).visible, c.pieces);
        EXPECT_EQ(stateOf(states, Control::WidthCaption).caption, c.widthCaption);
        EXPECT_EQ(stateOf(states, Control::DimsCaption).caption, c.dimsCaption);
    }
}

TEST(ProductTypesTest, PalletLoadObjectKeepsWhatItDoesNotOwn)
{
    ControlStates states{};
    // The tray column runs first to show the tray wall row. It must still be visible after the
    // second call, which shows that the pallet load column does not write to it.
    applyTypeColumn(states, TypeFamily::Tray, true, false);

    applyTypeColumn(states, TypeFamily::PalletLoadObject, true, false);

    EXPECT_TRUE(stateOf(states, Control::TrayWallRow).visible);
    EXPECT_FALSE(stateOf(states, Control::Orient0).enabled);
    EXPECT_FALSE(stateOf(states, Control::Orient0).checked);
    EXPECT_TRUE(stateOf(states, Control::Orient2).checked);
    EXPECT_FALSE(stateOf(states, Control::Pieces).enabled);
}

TEST(ProductTypesTest, ArrangedProductLocksItsPieces)
{
    ControlStates states{};

    // The third argument is true here and false in the table above; Pieces stays visible as in the
    // Box row but can no longer be edited.
    applyTypeColumn(states, TypeFamily::Box, true, false);

    EXPECT_TRUE(stateOf(states, Control::Pieces).visible);
    EXPECT_FALSE(stateOf(states, Control::Pieces).enabled);
}
