// The Qt painter puts the kernel's primitives on real pictures, printers' and
// PDF devices: colours, affine images, clipped and aligned text, layers.

#include "scenecore_qt/qtpainter.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <span>
#include <vector>

namespace {

// Fonts and text need a QGuiApplication, so one is made before the first test and destroyed after
// the last.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QGuiApplication keeps referring to argc and argv, so they must outlive this call.
        static int argc = 1;
        static char name[] = "scenecore_qt_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QGuiApplication> m_app;
};

// Runs while globals are initialised, before the tests start. GoogleTest owns the environment and
// deletes it.
const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

using gk::PointF;
using gk::rgb;

QImage whitePicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Both ends count: QRect(0, 0, 100, 30) covers columns 0 to 99 and rows 0 to 29. The area must lie
// within the image.
bool inked(const QImage& image, QRect area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

TEST(QtPainter, PolygonFillsWithTheBrushColourGivenAsStoredRgb)
{
    QImage picture = whitePicture(40, 40);
    {
        // The block ends the painter before the pixels are read, here and in the tests below.
        gk::QtPainter painter(picture);
        painter.setPen(0, 1, gk::PenStyle::None);
        // Red and blue differ, so swapped channels would show.
        painter.setBrush(rgb(200, 10, 30), gk::BrushStyle::Solid);
        std::array<PointF, 4> square{{{5, 5}, {35, 5}, {35, 35}, {5, 35}}};
        painter.polygon(square);
    }

    EXPECT_EQ(picture.pixel(20, 20), qRgb(200, 10, 30));
    EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 255, 255));
}

// How far the point lies from the polygon's outline.
double distanceToOutline(QPointF p, std::span<const PointF> polygon)
{
    double best = 1e9;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const QPointF a(polygon[i].x, polygon[i].y),
            b(polygon[(i + 1) % polygon.size()].x, polygon[(i + 1) % polygon.size()].y);
        const QPointF ab = b - a;
        const double length2 = QPointF::dotProduct(ab, ab);
        // Where the point's foot falls along the edge, held to its ends: for an edge from (0, 0)
        // to (10, 0) and the point (12, 0), 1.2 becomes 1 and the distance is 2. Two equal corners
        // give 0 rather than a division by zero.
        const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
        const QPointF d = p - (a + t * ab);
        best = std::min(best, std::hypot(d.x(), d.y()));
    }
    return best;
}

// Faces are filled on a picture's pixels by the kernel's painter itself where it can
// (convex, solid, one unit a pixel, clipped to whole pixels), else by Qt: either way a
// pixel comes out as Qt's own fill without smoothing paints it, but for pixels whose
// centre lies on the outline, which the two may settle apart.
TEST(QtPainter, SolidFillsPaintThePixelsQtsOwnFillPaints)
{
    struct Row {
        const char* name;
        std::vector<PointF> corners;
        QRectF clip; // none when empty
        QPoint origin; // of the caller's painter
        QImage::Format format = QImage::Format_RGB32;
        double opacity = 1;
    };
    const std::vector<PointF> slanted{{10.3, 4.7}, {52.6, 12.2}, {47.1, 41.9}, {6.2, 33.4}};
    // The star, the concave shape, the clip between pixels and the layer are left to Qt; the other
    // rows are filled by the kernel. The star turns one way all round, but its edges change
    // between up and down four times, more than the two a convex polygon has.
    const std::vector<Row> rows{
        {"square off the pixel grid", {{5.5, 5.25}, {35.75, 5.25}, {35.75, 35.5}, {5.5, 35.5}}, {}, {}},
        {"slanted", slanted, {}, {}},
        {"sliver", {{2, 2}, {58, 3.1}, {58, 3.4}, {2, 2.2}}, {}, {}},
        {"triangle", {{30, 1.5}, {58.5, 44}, {1.5, 30}}, {}, {}},
        {"hexagon", {{20, 5}, {40, 5}, {50, 25}, {40, 45}, {20, 45}, {10, 25}}, {}, {}},
        {"over the picture's edges", {{-20, -7.5}, {80, 10}, {70, 70}, {-9, 55}}, {}, {}},
        {"whole-pixel clip", slanted, QRectF(12, 8, 30, 20), {}},
        {"clip between pixels", slanted, QRectF(12.5, 8.25, 30, 20), {}},
        {"star", {{30, 2}, {40, 45}, {5, 17}, {55, 17}, {20, 45}}, {}, {}},
        {"concave", {{5, 5}, {55, 5}, {30, 20}, {55, 45}, {5, 45}}, {}, {}},
        {"moved painter", slanted, QRectF(0, 0, 40, 30), QPoint(7, -3)},
        {"premultiplied picture", slanted, {}, {}, QImage::Format_ARGB32_Premultiplied},
        {"layer", slanted, {}, {}, QImage::Format_RGB32, 0.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QImage ours(60, 50, row.format), qts(60, 50, row.format);
        ours.fill(Qt::white);
        qts.fill(Qt::white);
        {
            QPainter direct(&ours);
            // The shift must be set before the QtPainter is made, as its constructor reads the
            // origin. Destroyed in reverse order, the QtPainter restores this painter while it is
            // still active.
            direct.translate(row.origin);
            gk::QtPainter painter(direct);
            if (!row.clip.isEmpty())
                painter.setClip({row.clip.x(), row.clip.y(), row.clip.width(), row.clip.height()});
            // An opacity of 1 changes nothing, so all rows can go through a layer.
            painter.beginLayer(row.opacity);
            painter.setPen(0, 1, gk::PenStyle::None);
            painter.setBrush(rgb(30, 120, 200), gk::BrushStyle::Solid);
            painter.polygon(row.corners);
            painter.endLayer();
        }
        {
            // Smoothing is off by default in a QPainter, so this is Qt's plain fill.
            QPainter reference(&qts);
            reference.translate(row.origin);
            if (!row.clip.isEmpty())
                reference.setClipRect(row.clip);
            reference.setOpacity(row.opacity);
            reference.setPen(Qt::NoPen);
            reference.setBrush(QColor(30, 120, 200));
            QPolygonF polygon;
            for (const PointF& p : row.corners)
                polygon << QPointF(p.x, p.y);
            reference.drawPolygon(polygon);
        }

        long painted = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x) {
                painted += qts.pixel(x, y) != qRgb(255, 255, 255);
                if (ours.pixel(x, y) == qts.pixel(x, y))
                    continue;
                // The centre is moved back into the units of the corners: with an origin of (7,
                // -3), pixel (20, 10) is measured at (13.5, 13.5).
                EXPECT_LT(distanceToOutline(QPointF(x + 0.5, y + 0.5) - row.origin, row.corners), 0.05)
                    << x << "," << y;
            }
        // Two blank pictures would agree as well. The sliver comes nearest the bound: its lower
        // edge passes y = 2.5 at x = 16 and its upper edge at about 27.45, so it covers some 11
        // centres, columns 16 to 26 of row 2.
        EXPECT_GT(painted, 10);
    }
}

TEST(QtPainter, ImageIsMappedOntoTheThreeCornersGiven)
{
    QTemporaryDir dir;
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 0, 255));
    // PNG is lossless, so the two colours come back exactly.
    std::string path = (dir.path() + "/face.png").toStdString();
    ASSERT_TRUE(source.save(QString::fromStdString(path)));
    QImage picture = whitePicture(40, 20);

    bool drawn = false;
    gk::SizeF size;
    {
        gk::QtPainter painter(picture);
        size = painter.imageSize(path);
        // Mirrored: the image's left edge lands on the picture's right.
        drawn = painter.image(path, {40, 0}, {0, 0}, {40, 20});
    }

    ASSERT_TRUE(drawn);
    EXPECT_EQ(size, (gk::SizeF{2, 1}));
    // Image x = 0 lands on picture x = 40 and x = 2 on 0, so red covers columns 20 to 39 and blue
    // 0 to 19. Both samples lie far from the middle, where smoothing mixes the two.
    EXPECT_EQ(qRed(picture.pixel(35, 10)), 255);
    EXPECT_EQ(qBlue(picture.pixel(5, 10)), 255);
}

TEST(QtPainter, UnreadableImageDrawsNothingAndHasNoSize)
{
    QImage picture = whitePicture(10, 10);
    gk::QtPainter painter(picture);

    // The failed read is cached as a null image, which the second call then finds.
    EXPECT_EQ(painter.imageSize("/nonexistent/face.png"), (gk::SizeF{}));
    EXPECT_FALSE(painter.image("/nonexistent/face.png", {0, 0}, {10, 0}, {0, 10}));
}

TEST(QtPainter, TextIsPlacedByItsFlagsAndCutAtItsBox)
{
    QImage picture = whitePicture(200, 60);
    gk::Font font{"Arial", 16, 0, 400};
    {
        gk::QtPainter painter(picture);
        // The byte 0xE9 is é in Windows-1252; on its own it would not be valid UTF-8.
        painter.text({0, 0, 200, 30}, "Ab\xe9", font, gk::textflag::Right, rgb(0, 0, 0));
        painter.text({0, 30, 200, 8}, "Clipped", font, gk::textflag::Left, rgb(0, 0, 0));
    }

    EXPECT_TRUE(inked(picture, QRect(150, 0, 50, 30)));
    EXPECT_FALSE(inked(picture, QRect(0, 0, 100, 30)));
    EXPECT_TRUE(inked(picture, QRect(0, 30, 100, 8)));
    // The second box covers rows 30 to 37, too few for a font of 16 pixels, so without the cut ink
    // would reach further down. Row 38 is left unjudged.
    EXPECT_FALSE(inked(picture, QRect(0, 39, 100, 21)));
}

TEST(QtPainter, FontWidthStretchesTheAverageCharacter)
{
    QImage picture = whitePicture(10, 10);
    gk::QtPainter painter(picture);

    double narrow = painter.textExtent({"Arial", 20, 6, 400}, "xxxxxxxxxx").width;
    double wide = painter.textExtent({"Arial", 20, 18, 400}, "xxxxxxxxxx").width;

    // The widths asked for are in the ratio 3 to 1; a bound of 2 leaves room for rounding.
    EXPECT_GT(wide, 2 * narrow);
}

TEST(QtPainter, LayerOpacityBlendsWithWhatLiesBelow)
{
    QImage picture = whitePicture(20, 20);
    {
        gk::QtPainter painter(picture);
        painter.setPen(0, 1, gk::PenStyle::None);
        painter.setBrush(rgb(0, 0, 0), gk::BrushStyle::Solid);
        // Pen and brush set before the layer still hold within it.
        painter.beginLayer(0.5);
        painter.rect({0, 0, 20, 20});
        painter.endLayer();
    }

    // Black at half opacity over white gives 255 * 0.5 = 127.5.
    EXPECT_NEAR(qRed(picture.pixel(10, 10)), 128, 2);
}

TEST(QtPainter, MadeImageIsDrawnScaledIntoItsTarget)
{
    QImage picture = whitePicture(40, 40);
    {
        gk::QtPainter painter(picture);
        std::unique_ptr<gk::Painter> half = painter.makeImage(10, 10);
        ASSERT_TRUE(half);
        EXPECT_EQ(half->size(), (gk::SizeF{10, 10}));
        half->setPen(0, 1, gk::PenStyle::None);
        half->setBrush(rgb(0, 128, 0), gk::BrushStyle::Solid);
        // Scaled by 4, the green half covers columns 0 to 19 of the target. The rest shows the
        // white a made image starts with, and both samples keep clear of the blended border at 20.
        half->rect({0, 0, 5, 10});
        painter.drawImage({0, 0, 40, 40}, *half);
    }

    EXPECT_EQ(qGreen(picture.pixel(5, 20)), 128);
    EXPECT_EQ(picture.pixel(35, 20), qRgb(255, 255, 255));
}

TEST(QtPainter, PaintsOnPdfWriterAndAttachesAsDevice)
{
    QTemporaryDir dir;
    QString path = dir.path() + "/page.pdf";
    {
        QPdfWriter pdf(path);
        pdf.setResolution(300);
        gk::QtPainter painter(pdf);
        GkDevice device = gk::attachDevice(painter);
        ASSERT_GT(device, 0);
        EXPECT_EQ(painter.dpi(), 300);
        painter.line({0, 0}, {300, 300});
        // Detached while the painter still lives. At the end of the block the painter goes before
        // the writer, so the file is complete when it is read.
        EXPECT_EQ(GkDeviceDetach(device), GK_OK);
    }

    std::ifstream in(path.toStdString(), std::ios::binary);
    // Filled with zero bytes, so a missing or short file fails the comparison with the signature
    // that opens a PDF.
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
}

} // namespace
