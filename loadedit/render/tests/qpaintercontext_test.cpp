// The primitives drawn on an image through the Qt context, as pixels: the three
// shades of a box where its faces are, nothing outside its bounds, the hatch's
// direction, the checker, the lit sides of cylinders, and a PDF page.
#include "loadedit/qpaintercontext.h"

#include "loadedit/loadmodel.h"
#include "loadedit/primitives.h"
#include "loadedit/recalculate.h"
#include "testsupport/scratchfolder.h"

#include <platform/files.h>

#include <QImage>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace loadedit;

// A 3000 x 2000 x 1500 space drawn into a 400 x 300 picture.
struct Scene {
    // Recalculate comes last because it needs the size, projection and rectangle set above it, and
    // at() relies on its result. A test can therefore project points as soon as the scene is
    // built.
    explicit Scene(int projection)
    {
        load.space.length = 3000;
        load.space.width = 2000;
        load.space.height = 1500;
        load.chosenProjection = projection;
        load.rectMode0 = {0, 0, 400, 300};
        Recalculate(load, 0, 1);
        image.fill(Qt::white);
    }
    ScreenPoint at(int32_t x, int32_t y, int32_t z) const { return ProjectToScreen(load, x, y, z); }
    // Reads the picture itself, so a context drawing on it should be closed first. The point must
    // lie inside the 400 x 300 pixels.
    Colour pixel(ScreenPoint p) const
    {
        const QRgb c = image.pixel(p.x, p.y);
        return Rgb(qRed(c), qGreen(c), qBlue(c));
    }
    CLoadModel load;
    QImage image{400, 300, QImage::Format_RGB32};
};

// The mean of a face's corners, which for a convex face lies inside it and clear of the outline.
// The corners (0, 0), (10, 0), (10, 6) and (0, 6) give (5, 3). Fractions are cut off, and the list
// must not be empty, as its size is the divisor.
ScreenPoint centroid(std::initializer_list<ScreenPoint> points)
{
    int64_t x = 0, y = 0;
    for (const ScreenPoint& p : points)
        x += p.x, y += p.y;
    return {int32_t(x / int64_t(points.size())), int32_t(y / int64_t(points.size()))};
}

TEST(QtContext, AShadedBoxShowsItsThreeShadesWithinItsBounds)
{
    Scene s(1);
    {
        QPainterContext dc(s.image);
        // The black outline is why the shades are read at the middle of each face and the bounds
        // below allow a pixel more.
        dc.setPen({PenStyle::Solid, 1, kBlack});
        DrawShadedBox(s.load, dc, {}, Rgb(200, 100, 40), 500, 2500, 400, 1600, 0, 1000, false, false, 1, 0);
    }
    if (const char* folder = std::getenv("SCREENSHOT_DIR"))
        s.image.save(QString::fromUtf8(folder) + "/loadedit-shaded-box.png");

    // The shades are exact fractions of the colour (200, 100, 40): three quarters on this end,
    // half on the y-min side, and the full colour on top.
    EXPECT_EQ(s.pixel(centroid({s.at(500, 400, 0), s.at(500, 1600, 0), s.at(500, 1600, 1000), s.at(500, 400, 1000)})),
              Rgb(150, 75, 30)) << "the x-min end";
    EXPECT_EQ(s.pixel(centroid({s.at(500, 400, 0), s.at(2500, 400, 0), s.at(2500, 400, 1000), s.at(500, 400, 1000)})),
              Rgb(100, 50, 20)) << "the y-min side";
    EXPECT_EQ(s.pixel(centroid({s.at(500, 400, 1000), s.at(2500, 400, 1000), s.at(2500, 1600, 1000),
                                s.at(500, 1600, 1000)})),
              Rgb(200, 100, 40)) << "the top";
    const ScreenRect bounds = ProjectBoxBounds(s.load, 500, 2500, 400, 1600, 0, 1000);
    for (int y = 0; y < s.image.height(); ++y)
        for (int x = 0; x < s.image.width(); ++x)
            if (s.image.pixel(x, y) != qRgb(255, 255, 255)) {
                // ASSERT ends the test at the first stray pixel, where EXPECT could report
                // thousands of them.
                ASSERT_GE(x, bounds.left - 1);
                ASSERT_LE(x, bounds.right + 1);
                ASSERT_GE(y, bounds.top - 1);
                ASSERT_LE(y, bounds.bottom + 1);
            }
}

TEST(QtContext, TheMarkHatchRunsFromBottomLeftToTopRightOverWhite)
{
    Scene s(3);
    {
        QPainterContext dc(s.image);
        // With no outline, each black pixel found below belongs to the hatch.
        dc.setPen({PenStyle::Null, 0, kBlack});
        dc.setBrush(Brush::hatched(3, kBlack));
        DrawFaceAtZ(s.load, dc, {}, 0, 0, 3000, 0, 2000);
    }

    int rising = 0, falling = 0, white = 0;
    // The window keeps away from the picture's borders, so the neighbours at x + 1 and y - 1 or y
    // + 1 can be read without leaving the image.
    for (int y = 60; y < 200; ++y)
        for (int x = 60; x < 300; ++x) {
            if (s.image.pixel(x, y) != qRgb(0, 0, 0)) {
                white += s.image.pixel(x, y) == qRgb(255, 255, 255);
                continue;
            }
            // Rows count downwards, so a line rising to the right goes from (100, 100) to (101,
            // 99). A black pixel at (101, 101) would mean a line running the other way, or one too
            // thick.
            rising += s.image.pixel(x + 1, y - 1) == qRgb(0, 0, 0);
            falling += s.image.pixel(x + 1, y + 1) == qRgb(0, 0, 0);
        }
    EXPECT_GT(rising, 100);
    EXPECT_EQ(falling, 0);
    EXPECT_GT(white, 1000) << "the gaps show the white background";
}

TEST(QtContext, ACheckeredFaceBlackensEverySecondPixelAndKeepsTheOthers)
{
    Scene s(3);
    // Green in place of white tells pixels that were left alone from pixels painted white.
    s.image.fill(qRgb(0, 200, 0));
    {
        QPainterContext dc(s.image);
        DrawCheckeredFaceAtZ(s.load, dc, {}, 0, 0, 3000, 0, 2000);
    }

    for (int y = 100; y < 110; ++y)
        for (int x = 100; x < 110; ++x)
            EXPECT_EQ(s.image.pixel(x, y), (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(0, 200, 0)) << x << ", " << y;
}

TEST(QtContext, CylindersAreBrightAndDarkWhereTheirShadesPutThem)
{
    // The barrel's axis is at height 700 and its radius is 600, so it reaches from 100 to 1300.
    // The two heights read below, 1250 and 150, lie 50 inside its top and bottom.
    Scene lying(2);
    {
        QPainterContext dc(lying.image);
        dc.setPen({PenStyle::Null, 0, kBlack});
        DrawBarrelAlongX(lying.load, dc, {}, Rgb(200, 200, 200), 600, 1000, 700, 300, 2700);
    }
    // Bright along the top line, dark towards the bottom.
    EXPECT_GT(RedOf(lying.pixel(lying.at(1500, 1000, 1250))), 150);
    EXPECT_LT(RedOf(lying.pixel(lying.at(1500, 1000, 150))), 60);

    Scene upright(2);
    {
        QPainterContext dc(upright.image);
        dc.setPen({PenStyle::Null, 0, kBlack});
        DrawBarrelAlongZ(upright.load, dc, {}, Rgb(200, 200, 200), 600, 1500, 1000, 0, 1200);
    }
    // Lit at the middle of the seen side, towards a fifth of the colour at its left edge.
    EXPECT_EQ(RedOf(upright.pixel(upright.at(1500 + 100, 1000, 600))), 200);
    // The left edge is at 1500 - 600 = 900, so this point is 30 inside it. A fifth of 200 is 40,
    // and the limit of 80 leaves room for the shade already rising there.
    EXPECT_LT(RedOf(upright.pixel(upright.at(1500 - 570, 1000, 600))), 80);
}

TEST(QtContext, TheSamePicturesMakeAOnePagePdf)
{
    testsupport::ScratchFolder folder;
    const std::string path = folder.file("picture.pdf");
    {
        QPdfWriter pdf(QString::fromStdString(path));
        Scene s(1);
        // Declared after the writer and the scene, so it is destroyed first and ends the painting
        // before the writer closes the file.
        QPainterContext dc(pdf);
        EXPECT_GT(dc.dpiY(), 0);
        DrawShadedBox(s.load, dc, {}, Rgb(200, 100, 40), 500, 2500, 400, 1600, 0, 1000, false, true, 1, 1);
        DrawCheckeredFaceAtZ(s.load, dc, {}, 0, 0, 3000, 0, 2000);
    }

    const auto bytes = platform::files::readAll(path);
    // Stops here if the file could not be read, because the next line dereferences the result.
    ASSERT_TRUE(bytes);
    const std::string text(bytes->begin(), bytes->end());
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the file begins with the PDF signature.
    EXPECT_EQ(text.rfind("%PDF", 0), 0u);
    EXPECT_NE(text.find("/Count 1"), std::string::npos);
}

TEST(QtContext, ASpriteIsStampedWithItsTransparentPixelsLeavingWhatIsBelow)
{
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    {
        QPainterContext dc(image);
        std::unique_ptr<Sprite> sprite = dc.makeSprite(20, 20);
        // Fills a quarter of the 20 x 20 sprite and leaves the rest as makeSprite delivered it,
        // which the last check expects to be transparent.
        sprite->context().fillRect({0, 0, 10, 10}, kWhite);

        dc.stampSprite(*sprite, 5, 5, 20, 20);
        // The second stamp shows that a sprite can be used again after it has been drawn.
        dc.stampSprite(*sprite, 30, 30, 20, 20);
    }

    EXPECT_EQ(image.pixel(7, 7), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(32, 32), qRgb(255, 255, 255));
    // Inside the first stamp, which covers 5 to 24, but beyond its white part, which ends at 14.
    EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 255));
}

TEST(QtContext, TextFitsItsCellAndAnEscapementTurnsIt)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainterContext dc(image);
        dc.setFont({"Arial", 20, 400, 0});
        // Measured with the upright font, before the turned one is chosen.
        const ScreenPoint size = dc.measureText("LOAD 1234");
        EXPECT_GT(size.x, 40);
        EXPECT_GT(size.y, 10);
        EXPECT_LE(size.y, 20) << "the largest size whose line fits the cell";
        dc.setOpaqueBackground(false);
        // The escapement counts tenths of a degree, so 900 is a quarter turn.
        dc.setFont({"Arial", 20, 700, 900});
        // The cell runs from 50 to 150 both ways, which puts the centre of the text at 100, as the
        // last two checks expect within three pixels.
        dc.drawText({50, 50, 150, 150}, "LOAD 1234", text::Centre | text::VCentre | text::SingleLine | text::NoClip);
    }

    // The limits start reversed, so that the first inked pixel sets all four of them.
    int left = 200, right = 0, top = 200, bottom = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    EXPECT_GT(bottom - top, 2 * (right - left)) << "a quarter turn stands the line upright";
    EXPECT_NEAR((left + right) / 2, 100, 3);
    EXPECT_NEAR((top + bottom) / 2, 100, 3);
}

} // namespace
