/*
 * Builds wizard previews in a real kernel file and reads back the resulting outers. A test puts a
 * profile into the shared shape, makes the main outer for the kind and then builds the sections,
 * which are placed inside that outer; the order matters because the sections need it to stand in.
 * The handles are left in the shape as MainOuter and SectionOuters, where the checks pick them up.
 * Sizes, positions, names, colours and the effect of repeated builds are covered.
 */
#include "shapes/preview.h"

#include <gtest/gtest.h>

#include <string>

#include "common/propertyids.h"
#include "shapes/defaultprofile.h"
#include "shapes/shape.h"

namespace {

using shapes::shape;

double getDouble(GkHandle h, uint16_t id)
{
    double v = -12345;
    GkGetDouble(h, id, &v);
    return v;
}

// The start value lies above 0xFFFFFF, so it cannot be mistaken for a colour of three bytes.
uint32_t getColour(GkHandle h, uint16_t id)
{
    uint32_t v = 0xDEADBEEF;
    GkGetDWord(h, id, &v);
    return v;
}

// Here the start value is also an expected result: tests compare with -12345 to show that a flag
// was never set on the outer.
int16_t getShort(GkHandle h, uint16_t id)
{
    int16_t v = -12345;
    GkGetShort(h, id, &v);
    return v;
}

// The buffer starts zeroed, so an outer without a name gives an empty string.
std::string nameOf(GkHandle h)
{
    char buffer[64] = {};
    GkGetString(h, common::PropName, buffer, sizeof buffer);
    return buffer;
}

struct Position {
    int32_t x = 0, y = 0, z = 0;
};
// The index counts from 0, so section 2 is found at index 1. Positions come back as whole numbers,
// whereas sizes are read as doubles.
Position innerPosition(GkHandle outer, int index)
{
    Position p;
    GkInnerGetPos(GkOuterGetInner(outer, index), &p.x, &p.y, &p.z);
    return p;
}

// Red is in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r + 256 * g + 65536 * b; }

// Each test gets a new kernel file with one load, and an empty shape before and after, since the
// shape is shared between tests.
class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        shapes::resetShape();
        file = GkNewFile();
        load = GkFileNewLoad(file);
    }
    void TearDown() override
    {
        GkDeleteFile(file);
        shapes::resetShape();
    }
    // Rows (height, X, Y) of a new shape of that kind; DimX/DimY/DimZ from the rows.
    void profile(int16_t kind, std::initializer_list<shapes::ShapeSection> rows)
    {
        auto& m = shape();
        m.ShapeKind = kind;
        // Row 0 is the bottom edge of the first section, so three rows make two sections.
        m.SectionCount = static_cast<int16_t>(rows.size() - 1);
        int i = 0;
        for (const auto& r : rows)
            m.Sections[i++] = r;
        // The box is taken from the rows, so a test need not keep DimX, DimY and DimZ in step with
        // its profile.
        shapes::FitDimensionsToProfile();
    }
    // The outers of the load whose name is text (renamed as they are counted).
    int countOutersNamed(const char* text)
    {
        int n = 0;
        // Renaming the outer just found is what moves the search on; without it the same outer
        // would be found again and the loop would not end. A second count for the same name
        // therefore starts from nothing.
        for (GkHandle o; (o = GkLoadFindOuterByName(load, text)) > 0; ++n)
            GkSetString(o, common::PropName, "counted");
        return n;
    }
    GkHandle file = 0, load = 0;
};

// Row heights are cut before they are subtracted: 10.7 and 20.2 become 10 and 20, so section 2 is
// 10 high. Cutting the difference of 9.5 instead would give 9 and leave a gap below the top at 20.
TEST_F(Preview, SectionsStandOnTheWholeMillimetresOfTheRowsBelow)
{
    profile(1, {{0, 80, 30, shapes::kWhite}, {10.7, 100, 50, shapes::kWhite}, {20.2, 80, 30, shapes::kWhite}});
    shapes::NewBagMainOuter(load);
    shapes::BuildBagSections();
    const auto& m = shape();
    EXPECT_DOUBLE_EQ(getDouble(m.SectionOuters[1], common::PropHeight), 10);
    EXPECT_DOUBLE_EQ(getDouble(m.SectionOuters[2], common::PropHeight), 10);
    EXPECT_EQ(innerPosition(m.MainOuter, 0).z, 0);
    EXPECT_EQ(innerPosition(m.MainOuter, 1).z, 10);
    EXPECT_DOUBLE_EQ(getDouble(m.MainOuter, common::PropHeight), 20);
    EXPECT_EQ(nameOf(m.MainOuter), "Bag");
    // Section 2 tapers from row 1 (bottom) to row 2 (top).
    EXPECT_DOUBLE_EQ(getDouble(m.SectionOuters[2], common::PropTopLength), 80);
    EXPECT_DOUBLE_EQ(getDouble(m.SectionOuters[2], common::PropTopWidth), 30);
    EXPECT_DOUBLE_EQ(getDouble(m.SectionOuters[2], common::PropBottomLength), 100);
    EXPECT_DOUBLE_EQ(getDouble(m.SectionOuters[2], common::PropBottomWidth), 50);
    EXPECT_EQ(getShort(m.SectionOuters[2], common::PropNested), 1);
    EXPECT_EQ(getShort(m.MainOuter, common::PropLevel), 300);
    EXPECT_EQ(getShort(m.MainOuter, common::PropFlag3238), -1);
}

// The same four rows go through each profile kind, so what differs in the results comes from the
// kind: which properties its sections carry and how its top section is shaped.
TEST_F(Preview, EveryKindBuildsItsOuterNameAndSectionProperties)
{
    struct Kind {
        int16_t kind;
        void (*mainOuter)(GkHandle);
        void (*build)();
        const char* name;
        int16_t showFaces; // 1069 of the main outer; -12345 when not set
    };
    const Kind kinds[] = {
        {1, shapes::NewBagMainOuter, shapes::BuildBagSections, "Bag", -12345},
        {2, shapes::NewBottleMainOuter, shapes::BuildBottleSections, "Bottle", -12345},
        {3, shapes::NewOffTrapMainOuter, shapes::BuildRectBottleSections, "Bag", 0},
        {4, shapes::NewBagMainOuter, shapes::BuildGableSections, "Bag", -12345},
        {7, shapes::NewOffEllipticMainOuter, shapes::BuildOvalBottleSections, "OvalBottle", 0},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.kind);
        shapes::resetShape();
        // A body up to 100, a shoulder up to 180 and a neck up to 200. The four colours differ, so
        // a section coloured from the wrong row would show.
        profile(k.kind, {{0, 90, 40, 0x0000FF}, {100, 100, 50, 0x00FF00}, {180, 60, 30, 0xFF0000}, {200, 20, 16, 0xFFFFFF}});
        shape().ShoulderX = 3;
        shape().ShoulderY = 2;
        k.mainOuter(load);
        k.build();
        const auto& m = shape();
        EXPECT_EQ(nameOf(m.MainOuter), k.name);
        EXPECT_EQ(getShort(m.MainOuter, common::PropShowFaces), k.showFaces);
        EXPECT_EQ(GkOuterGetNumInners(m.MainOuter), 3);
        EXPECT_EQ(getColour(m.MainOuter, 2111), rgb(128, 255, 225));
        // A section takes the colour of the row at its top: section 3 has the white of row 3, not
        // the blue of row 2.
        EXPECT_EQ(getColour(m.SectionOuters[3], 2102), 0xFFFFFFu);
        // Section 2 spans rows 1 to 2 and section 3 spans rows 2 to 3, so the neck's height is 200
        // - 180 = 20.
        const GkHandle neck = m.SectionOuters[3], shoulder = m.SectionOuters[2];
        EXPECT_DOUBLE_EQ(getDouble(neck, common::PropHeight), 20);
        switch (k.kind) {
        case 2:
            EXPECT_DOUBLE_EQ(getDouble(shoulder, common::PropTopDiameter), 60);
            EXPECT_DOUBLE_EQ(getDouble(shoulder, common::PropBottomDiameter), 100);
            EXPECT_DOUBLE_EQ(getDouble(m.MainOuter, common::PropTopDiameter), m.DimX);
            break;
        case 3:
            // A round neck of the top row's Y; the shoulder carries the offsets.
            EXPECT_DOUBLE_EQ(getDouble(neck, common::PropTopDiameter), 16);
            EXPECT_DOUBLE_EQ(getDouble(neck, common::PropBottomDiameter), 16);
            EXPECT_DOUBLE_EQ(getDouble(shoulder, common::PropShoulderOffsetX), 3);
            EXPECT_DOUBLE_EQ(getDouble(shoulder, common::PropShoulderOffsetY), 2);
            EXPECT_DOUBLE_EQ(getDouble(m.MainOuter, common::PropHeight), 200);
            break;
        // The oval neck is straight like the round one, with the top row's X and Y at both ends,
        // while the shoulder still tapers from row 1 to row 2.
        case 7:
            EXPECT_DOUBLE_EQ(getDouble(neck, common::PropTopDiameterX), 20);
            EXPECT_DOUBLE_EQ(getDouble(neck, common::PropBottomDiameterX), 20);
            EXPECT_DOUBLE_EQ(getDouble(neck, common::PropTopDiameterY), 16);
            EXPECT_DOUBLE_EQ(getDouble(neck, common::PropBottomDiameterY), 16);
            EXPECT_DOUBLE_EQ(getDouble(shoulder, common::PropTopOffsetX), 3);
            EXPECT_DOUBLE_EQ(getDouble(shoulder, common::PropBottomDiameterX), 100);
            EXPECT_DOUBLE_EQ(getDouble(shoulder, common::PropTopDiameterY), 30);
            break;
        // Bags and gables have no special neck: the top section tapers from 60 to 20 like the
        // others.
        default:
            EXPECT_DOUBLE_EQ(getDouble(neck, common::PropTopLength), 20);
            EXPECT_DOUBLE_EQ(getDouble(neck, common::PropBottomLength), 60);
            EXPECT_DOUBLE_EQ(getDouble(m.MainOuter, common::PropHeight), 200);
        }
    }
}

// The neck's offset is limited to half the spare length, (60 - 20) / 2 = 20, either side of the
// shoulder's own offset. With a shoulder offset of 5 the range is -15 to 25, so 40 becomes 25;
// with 10 it is -10 to 30, so -30 becomes -10.
TEST_F(Preview, TheNeckIsHeldInsideTheShouldersTop)
{
    struct Case {
        int16_t kind;
        double shoulderX, neckX;
        double heldNeckX;
        int32_t placedX;
    };
    // Shoulder top 60 long, neck 20 across: the neck may stand 20 either side.
    for (const Case& c : {Case{3, 5, 40, 25, 25}, Case{3, 0, -2.5, -2.5, -3}, Case{3, 10, -30, -10, -10},
                          Case{7, 5, 40, 25, 25}}) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.neckX);
        shapes::resetShape();
        // The rectangular bottle's neck is round of its Y; the oval's is X by Y.
        const double neckAcross = 20;
        // For kind 3 the top row's X is 10 and its Y 20. Measuring the neck by X would widen the
        // range to 25 either side and miss the expected 25 in the first case.
        profile(c.kind, {{0, 80, 50}, {100, 80, 50}, {180, 60, 40}, {200, c.kind == 7 ? neckAcross : 10, neckAcross}});
        shape().ShoulderX = c.shoulderX;
        shape().NeckX = c.neckX;
        if (c.kind == 3) {
            shapes::NewOffTrapMainOuter(load);
            shapes::BuildRectBottleSections();
        } else {
            shapes::NewOffEllipticMainOuter(load);
            shapes::BuildOvalBottleSections();
        }
        // The held offset is written back to the shape. It keeps its fraction there, while the
        // placed position is whole: -2.5 stays in NeckX and the neck stands at -3.
        EXPECT_DOUBLE_EQ(shape().NeckX, c.heldNeckX);
        const Position neck = innerPosition(shape().MainOuter, 2);
        EXPECT_EQ(neck.x, c.placedX);
        EXPECT_EQ(neck.z, 180);
    }
}

// Half of 5 is 2.5 and gives 2, while half of 3 is 1.5 and also gives 2; rounding halves up would
// make the first 3. Three quarters of 5 is 3.75 and gives 4.
TEST_F(Preview, ShadesRoundHalvesToEven)
{
    const GkHandle outer = GkLoadNewConeOuter(load);
    struct Case {
        uint32_t colour, half, threeQuarter;
    };
    for (const Case& c : {Case{rgb(255, 255, 255), rgb(128, 128, 128), rgb(191, 191, 191)},
                          Case{rgb(3, 5, 7), rgb(2, 2, 4), rgb(2, 4, 5)}}) {
        shapes::SetShadedColors(outer, c.colour);
        // The twelve colour properties fall into three groups of four: half shade, three-quarter
        // shade and the full colour.
        for (uint16_t id : {2100, 2105, 2107, 2109})
            EXPECT_EQ(getColour(outer, id), c.half) << id;
        for (uint16_t id : {2101, 2103, 2108, 2110})
            EXPECT_EQ(getColour(outer, id), c.threeQuarter) << id;
        for (uint16_t id : {2102, 2104, 2106, 2111})
            EXPECT_EQ(getColour(outer, id), c.colour) << id;
    }
}

TEST_F(Preview, TheTraysFaceAIsOpenAndItsFacesWhite)
{
    shapes::NewVTrayMainOuter(load);
    EXPECT_EQ(getShort(shape().MainOuter, common::PropShowFaceA), 0);
    for (uint32_t c : shape().FaceColors)
        EXPECT_EQ(c, shapes::kWhite);
    // The cut-away outer leaves the flag unset, which is not the same as setting it to 0.
    shapes::NewCutAwayMainOuter(load);
    EXPECT_EQ(getShort(shape().MainOuter, common::PropShowFaceA), -12345);
}

// A preview is rebuilt again and again in the same load, so a build has to remove the outers of
// the one before or they would pile up.
TEST_F(Preview, RebuildsLeaveOneMainOuterAndOneSetOfSections)
{
    profile(1, {{0, 80, 30}, {100, 100, 50}, {200, 80, 30}});
    for (int i = 0; i < 10; ++i) {
        shapes::NewBagMainOuter(load);
        shapes::BuildBagSections();
    }
    // Only the main outer is named; the sections have no name.
    EXPECT_EQ(countOutersNamed("Bag"), 1);
    // The two unnamed outers are the bag's two sections; ten builds without removal would leave
    // twenty.
    EXPECT_EQ(countOutersNamed(""), 2);
    // A kind change replaces the old build too.
    shapes::resetShape();
    profile(7, {{0, 80, 50}, {100, 80, 50}, {180, 60, 40}, {200, 20, 20}});
    shapes::NewOffEllipticMainOuter(load);
    shapes::BuildOvalBottleSections();
    EXPECT_EQ(countOutersNamed("OvalBottle"), 1);
}

} // namespace
