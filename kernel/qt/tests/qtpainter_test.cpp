// The Qt painter puts the kernel's primitives on real pictures, printers' and
// PDF devices: colours, affine images, clipped and aligned text, layers.

#include "scenecore_qt/qtpainter.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <fstream>

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "scenecore_qt_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QGuiApplication> m_app;
};

const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

using gk::PointF;
using gk::rgb;

QImage whitePicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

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
        gk::QtPainter painter(picture);
        painter.setPen(0, 1, gk::PenStyle::None);
        painter.setBrush(rgb(200, 10, 30), gk::BrushStyle::Solid);
        std::array<PointF, 4> square{{{5, 5}, {35, 5}, {35, 35}, {5, 35}}};
        painter.polygon(square);
    }

    EXPECT_EQ(picture.pixel(20, 20), qRgb(200, 10, 30));
    EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 255, 255));
}

TEST(QtPainter, ImageIsMappedOntoTheThreeCornersGiven)
{
    QTemporaryDir dir;
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 0, 255));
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
    EXPECT_EQ(qRed(picture.pixel(35, 10)), 255);
    EXPECT_EQ(qBlue(picture.pixel(5, 10)), 255);
}

TEST(QtPainter, UnreadableImageDrawsNothingAndHasNoSize)
{
    QImage picture = whitePicture(10, 10);
    gk::QtPainter painter(picture);

    EXPECT_EQ(painter.imageSize("/nonexistent/face.png"), (gk::SizeF{}));
    EXPECT_FALSE(painter.image("/nonexistent/face.png", {0, 0}, {10, 0}, {0, 10}));
}

TEST(QtPainter, TextIsPlacedByItsFlagsAndCutAtItsBox)
{
    QImage picture = whitePicture(200, 60);
    gk::Font font{"Arial", 16, 0, 400};
    {
        gk::QtPainter painter(picture);
        painter.text({0, 0, 200, 30}, "Ab\xe9", font, gk::textflag::Right, rgb(0, 0, 0));
        painter.text({0, 30, 200, 8}, "Clipped", font, gk::textflag::Left, rgb(0, 0, 0));
    }

    EXPECT_TRUE(inked(picture, QRect(150, 0, 50, 30)));
    EXPECT_FALSE(inked(picture, QRect(0, 0, 100, 30)));
    EXPECT_TRUE(inked(picture, QRect(0, 30, 100, 8)));
    EXPECT_FALSE(inked(picture, QRect(0, 39, 100, 21)));
}

TEST(QtPainter, FontWidthStretchesTheAverageCharacter)
{
    QImage picture = whitePicture(10, 10);
    gk::QtPainter painter(picture);

    double narrow = painter.textExtent({"Arial", 20, 6, 400}, "xxxxxxxxxx").width;
    double wide = painter.textExtent({"Arial", 20, 18, 400}, "xxxxxxxxxx").width;

    EXPECT_GT(wide, 2 * narrow);
}

TEST(QtPainter, LayerOpacityBlendsWithWhatLiesBelow)
{
    QImage picture = whitePicture(20, 20);
    {
        gk::QtPainter painter(picture);
        painter.setPen(0, 1, gk::PenStyle::None);
        painter.setBrush(rgb(0, 0, 0), gk::BrushStyle::Solid);
        painter.beginLayer(0.5);
        painter.rect({0, 0, 20, 20});
        painter.endLayer();
    }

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
        EXPECT_EQ(GkDeviceDetach(device), GK_OK);
    }

    std::ifstream in(path.toStdString(), std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
}

} // namespace
