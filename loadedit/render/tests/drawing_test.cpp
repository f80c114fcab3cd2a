// The pictures' parts drawn on images through the Qt context, as pixels: the
// yellow space, a hatched section floor, a cylinder's lit and dark strips, a
// block pallet's decks, the white tops of a tray of cans, a centred label, a
// tray stamped from its cell sprite against one drawn in place, and golden
// pictures of a small load with every style in each projection.
#include "loadedit/qpaintercontext.h"

#include "imagecompare.h"

#include "loadedit/innertype.h"
#include "loadedit/itemblock.h"
#include "loadedit/itemlabels.h"
#include "loadedit/loadmodel.h"
#include "loadedit/objectdrawing.h"
#include "loadedit/primitives.h"
#include "loadedit/recalculate.h"
#include "loadedit/spacedrawing.h"

#include <loadrecords/records.h>

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace loadedit;
using loadedit::testing::differingShare;
using loadedit::testing::expectLikeGolden;

constexpr Colour kYellow = Rgb(255, 255, 0);

// A 3000 x 2000 x 1500 space drawn into a 400 x 300 picture.
struct Scene {
    explicit Scene(int projection, int side = 1)
    {
        load.space.length = 3000;
        load.space.width = 2000;
        load.space.height = 1500;
        load.space.maxLoadHeight = 1400;
        load.chosenProjection = projection;
        load.chosenViewSide = side;
        load.rectMode0 = {0, 0, 400, 300};
        Recalculate(load, 0, 1);
        image.fill(Qt::white);
    }
    // Adds a product to the load and returns a pointer to it. The load owns it through a
    // unique_ptr, so the pointer stays valid when further products make the vector grow.
    CInnerType* product(const char* style, int32_t colour, int32_t secondColour = 0)
    {
        loadrecords::EditorProductRecord r;
        // Blanks the record, so that fields not set below do not hold leftover bytes.
        r.fill(0, r.kSize, ' ');
        r.setText(EditorProductFields::kStyleCode, 20, style);
        r.setSingle(EditorProductFields::kLength, 100);
        r.setSingle(EditorProductFields::kWidth, 100);
        r.setSingle(EditorProductFields::kHeight, 100);
        r.setInteger(EditorProductFields::kControlFace, 0);
        r.setLong(EditorProductFields::kColour, colour);
        load.products.push_back(
            std::make_unique<CInnerType>(r, load.innerTypeSettings(), int32_t(load.products.size() + 1)));
        CInnerType* t = load.products.back().get();
        // With 0 the product keeps the second colour its constructor gave it.
        if (secondColour)
            t->secondColour = secondColour;
        return t;
    }
    // Makes a block from its lower and upper bounds on each axis. It is not added to the load, and
    // it points to a product of the scene, so the scene must outlive it.
    CItemBlock unit(CInnerType* type, int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t z1, int32_t z2,
                    int orientation = 1)
    {
        CItemBlock b;
        b.xMin = x1, b.xMax = x2, b.yMin = y1, b.yMax = y2, b.zMin = z1, b.zMax = z2;
        b.orientation = orientation;
        b.innerType = type;
        return b;
    }
    // Lets the tests name pixels by positions in the space, through the projection of the load
    // itself.
    ScreenPoint at(int32_t x, int32_t y, int32_t z) const { return ProjectToScreen(load, x, y, z); }
    Colour pixel(ScreenPoint p) const
    {
        const QRgb c = image.pixel(p.x, p.y);
        return Rgb(qRed(c), qGreen(c), qBlue(c));
    }
    void save(const char* name) const
    {
        // Pictures are written only when the environment variable names a folder; otherwise the
        // test leaves no files.
        if (const char* folder = std::getenv("SCREENSHOT_DIR"))
            image.save(QString::fromUtf8(folder) + "/loadedit-" + name + ".png");
    }
    CLoadModel load;
    QImage image{400, 300, QImage::Format_RGB32};
};

// Averages the points in whole pixels, summing in 64 bits: x values 10, 20, 20 and 11 give 61 / 4
// = 15. The list must not be empty, as its size is the divisor.
ScreenPoint centroid(std::initializer_list<ScreenPoint> points)
{
    int64_t x = 0, y = 0;
    for (const ScreenPoint& p : points)
        x += p.x, y += p.y;
    return {int32_t(x / int64_t(points.size())), int32_t(y / int64_t(points.size()))};
}

TEST(DrawingPixels, TheOpenSpaceIsYellowOnItsFarWallsAndFloor)
{
    Scene s(1);
    s.load.loadKind = 1;
    s.load.vehicleType = 2;
    {
        // The inner block destroys the context, and so ends its painter, before the image is saved
        // and read. The other tests do the same.
        QPainterContext dc(s.image);
        DrawRavoZerer(s.load, dc);
    }
    s.save("open-space");

    // The average of a wall's four projected corners falls inside the wall, away from its edges.
    EXPECT_EQ(s.pixel(centroid({s.at(3000, 0, 0), s.at(3000, 2000, 0), s.at(3000, 2000, 1500), s.at(3000, 0, 1500)})),
              kYellow) << "the far x wall";
    EXPECT_EQ(s.pixel(centroid({s.at(0, 2000, 0), s.at(3000, 2000, 0), s.at(3000, 2000, 1500), s.at(0, 2000, 1500)})),
              kYellow) << "the far y wall";
    EXPECT_EQ(s.pixel(centroid({s.at(0, 0, 0), s.at(3000, 0, 0), s.at(3000, 2000, 0), s.at(0, 2000, 0)})), kYellow)
        << "the floor";
}

TEST(DrawingPixels, AHatchedSectionFloorShowsItsLinesInTheSectionColourOverWhite)
{
    Scene s(3);
    s.load.loadKind = 4;
    s.load.vehicleType = 3;
    s.load.sectionSwitch = 1;
    s.load.sectionCount = 1;
    s.load.sectionValues = {0x0000c8, 0, 0, 0, 0, 0}; // red 200, horizontal hatch
    {
        QPainterContext dc(s.image);
        DrawRavoZerer(s.load, dc);
    }
    s.save("section-hatch");

    // Opposite corners of an area 300 and 200 units inside the floor's edges, which keeps the
    // border lines out. The loops need the first to be the upper left one on the screen.
    const ScreenPoint a = s.at(300, 1800, 0), b = s.at(2700, 200, 0);
    int red = 0, white = 0, other = 0;
    for (int y = a.y; y < b.y; ++y)
        for (int x = a.x; x < b.x; ++x) {
            const Colour c = s.pixel({x, y});
            red += c == Rgb(200, 0, 0);
            white += c == kWhite;
            other += c != Rgb(200, 0, 0) && c != kWhite;
        }
    EXPECT_GT(red, 200);
    // Hatch lines are thinner than the gaps between them, so white must prevail.
    EXPECT_GT(white, red);
    // A single blended pixel would count here, so this also proves that nothing is antialiased.
    EXPECT_EQ(other, 0);
}

TEST(DrawingPixels, ALyingCylinderIsLitAlongItsTopAndDarkAlongItsBottom)
{
    Scene s(2);
    const CItemBlock b = s.unit(s.product("200", 0x00c800), 500, 2500, 500, 1500, 0, 1000, 6);
    {
        QPainterContext dc(s.image);
        DrawObject(s.load, b, dc, {}, false, false);
    }
    s.save("lying-cylinder");

    // The unit is 1000 high; the samples lie 20 below its top and 80 above its bottom.
    const Colour top = s.pixel(s.at(1500, 0, 980)), bottom = s.pixel(s.at(1500, 0, 80));
    // The product's green is 200: the lit strip must keep more than 150 of it, the dark one less
    // than 50.
    EXPECT_GT(GreenOf(top), 150);
    EXPECT_LT(GreenOf(bottom), 50);
    EXPECT_EQ(RedOf(top), 0);
}

TEST(DrawingPixels, ABlockPalletShowsItsDecksInTheSecondColourUnderTheProduct)
{
    Scene s(2);
    s.load.lengthScaleInt = 4;
    const CItemBlock b =
        s.unit(s.product("3000000010000001", 0x00c800, 255), 500, 2500, 0, 1000, 0, 1300); // base colour red
    {
        QPainterContext dc(s.image);
        DrawObject(s.load, b, dc, {}, false, false);
    }
    s.save("block-pallet");

    // Near sides appear at half brightness: red 255 becomes 127 in whole numbers, and the
    // product's green 200 becomes 100.
    EXPECT_EQ(s.pixel(s.at(1500, 0, 50)), Rgb(127, 0, 0)) << "the bottom deck's near side";
    EXPECT_EQ(s.pixel(s.at(1500, 0, 458)), Rgb(127, 0, 0)) << "the top deck's near side";
    EXPECT_EQ(s.pixel(s.at(1500, 0, 900)), Rgb(0, 100, 0)) << "the product's near side";
}

TEST(DrawingPixels, ATrayOfCansShowsTheirWhiteTops)
{
    Scene s(3);
    s.load.detailedSwitch = 1;
    const CItemBlock b = s.unit(s.product("1010202010000200", 0x808080, 50), 1000, 2000, 500, 1500, 0, 500);
    {
        QPainterContext dc(s.image);
        DrawObject(s.load, b, dc, {}, false, false);
    }
    s.save("can-tray");

    // The middles of the tray's four quarters: x from 1000 to 2000 gives 1250 and 1750, y from 500
    // to 1500 gives 750 and 1250.
    for (int32_t x : {1250, 1750})
        for (int32_t y : {750, 1250})
            EXPECT_EQ(s.pixel(s.at(x, y, 500)), kWhite) << x << ", " << y;
    // The middle of the tray, where the four round cans leave a gap. The second colour 50 has only
    // a red part, as red is the low byte.
    EXPECT_EQ(s.pixel(s.at(1500, 1000, 0)), Rgb(50, 0, 0)) << "the tray floor between the cans";
}

TEST(DrawingPixels, ALabelIsCentredOnItsFace)
{
    Scene s(3);
    s.load.whiteSwitch = 1;
    const CItemBlock b = s.unit(s.product("000", 0x808080), 600, 2400, 400, 1600, 0, 500);
    // Two equal, symmetrical letters, so the middle of the blackened area is also the middle of
    // the text.
    b.innerType->label = "WW";
    {
        QPainterContext dc(s.image);
        DrawObject(s.load, b, dc, {}, true, false);
        DrawItemLabelText(s.load, b, dc, {});
    }
    s.save("label");

    const ScreenPoint a = s.at(600, 1600, 500), c = s.at(2400, 400, 500);
    // Starts with the bounds reversed, so the first black pixel sets all four. If none is found,
    // right stays at -1 and the assertion below fails.
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    // Three pixels are left out on each side to keep the outline of the face out of the search.
    for (int y = a.y + 3; y < c.y - 3; ++y)
        for (int x = a.x + 3; x < c.x - 3; ++x)
            if (s.pixel({x, y}) == kBlack) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left);
    // Two pixels of tolerance allow for rounding and for the blank margins of the letters.
    EXPECT_NEAR((left + right) / 2.0, (a.x + c.x) / 2.0, 2.0);
    EXPECT_NEAR((top + bottom) / 2.0, (a.y + c.y) / 2.0, 2.0);
}

TEST(DrawingPixels, ATrayStampedFromItsCellSpriteLooksAsOneDrawnInPlace)
{
    // Each call builds a scene of its own, so the pictures differ only by directDrawing. The
    // returned QImage stays valid after the scene is gone.
    auto draw = [](int direct) {
        Scene s(1);
        s.load.detailedSwitch = 1;
        s.load.directDrawing = direct;
        const CItemBlock b = s.unit(s.product("1010604010000200", 0x808080, 50), 500, 2500, 300, 1700, 0, 600);
        {
            QPainterContext dc(s.image);
            DrawObject(s.load, b, dc, {}, false, false);
        }
        s.save(direct ? "can-tray-direct" : "can-tray-sprites");
        return s.image;
    };

    // The two ways need not agree pixel for pixel; a differing share below 0.02 passes.
    EXPECT_LT(differingShare(draw(0), draw(1)), 0.02);
}

// A small load with one unit of every style on a vehicle space with its
// sections and axles, as each projection shows it (no texts).
QImage fixtureLoad(int projection)
{
    Scene s(projection);
    CLoadModel& l = s.load;
    l.loadKind = 4;
    l.vehicleType = 3;
    l.sectionSwitch = l.axleSwitch = l.gridSwitch = 1;
    l.detailedSwitch = 1;
    l.lengthScaleInt = 1;
    l.gridIncrement = 500;
    l.sectionCount = 3;
    // Two boundaries divide the length of 3000 into three sections of 1000.
    l.sectionBoundaries = {1000, 2000};
    l.sectionValues = {0x60c0ff, 0xa0ffa0, 0xffc0c0, -1, 3, 4};
    l.axleCount = 2;
    l.axlePositions = {600, 2400};
    struct Item {
        const char* style;
        int32_t colour, second, x, y;
        int orientation;
    };
    // Three columns at x 2500, 1800 and 1100, each with units at y 1500, 800 and 100. At 500 x 400
    // a unit they leave gaps and do not overlap. The farthest column comes first, because the
    // units are drawn in this order and later ones cover earlier ones.
    const Item items[] = {
        {"000", 0x2864c8, 0, 2500, 1500, 1},          {"001", 0x1, 0, 2500, 800, 1},
        {"002", 0xc86428, 0, 2500, 100, 1},           {"1000302010000250", 0x40a0a0, 0x80, 1800, 1500, 1},
        {"1010302010000200", 0x808080, 0x50, 1800, 800, 1},
        {"1020302010000200", 0x808080, 0x50, 1800, 100, 1}, {"200", 0x3060a0, 0x2040, 1100, 1500, 1},
        {"3000000030000001", 0x90b0d0, 0x507090, 1100, 800, 1}, {"200", 0x3060a0, 0x2040, 1100, 100, 6},
    };
    std::vector<CItemBlock> blocks;
    for (const Item& it : items)
        blocks.push_back(s.unit(s.product(it.style, it.colour, it.second), it.x, it.x + 500, it.y, it.y + 400, 0, 500,
                                it.orientation));
    {
        QPainterContext dc(s.image);
        // The space has to come first, as it would paint over the units; the height limit line
        // goes on top of everything.
        DrawRavoZerer(l, dc);
        for (const CItemBlock& b : blocks)
            DrawObject(l, b, dc, {}, false, false);
        DrawHeightLimitLine(l, dc);
    }
    return s.image;
}

TEST(DrawingPixels, ASmallLoadOfEveryStyleLooksAsItsGoldenInEachProjection)
{
    for (int projection = 1; projection <= 4; ++projection) {
        // Names the projection in a failure message, since all four run through the same check.
        SCOPED_TRACE(projection);
        // Each projection has a golden picture of its own, from styles-projection-1 to
        // styles-projection-4.
        expectLikeGolden(fixtureLoad(projection), "styles-projection-" + std::to_string(projection));
    }
}

} // namespace
