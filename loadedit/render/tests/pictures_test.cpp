// The whole pictures as pixels: the scene image stamped from sprites against the
// load drawn directly, a sprite's background letting the scene show through, a
// child load in its red-edged yellow frame, the load printed onto a 600-dpi page
// and into a PDF, golden scene pictures, and screenshots of the container load.
#include "loadedit/qpaintercontext.h"

#include "containerload.h"
#include "imagecompare.h"
#include "modelfixtures.h"

#include "loadedit/loaddrawing.h"
#include "loadedit/loadlabels.h"
#include "loadedit/loadmodel.h"
#include "loadedit/objectdrawing.h"
#include "loadedit/primitives.h"
#include "loadedit/productpicture.h"
#include "loadedit/projection.h"
#include "loadedit/recordingcontext.h"
#include "loadedit/sceneimage.h"

#include <testsupport/scratchfolder.h>

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace loadedit;
using loadedit::testing::ContainerLoad;
using loadedit::testing::differingShare;
using loadedit::testing::expectLikeGolden;

constexpr Colour kRed = Rgb(255, 0, 0), kYellow = Rgb(255, 255, 0);

// Goes channel by channel from Qt's pixel value to the model's Colour, dropping alpha, so that the
// tests can compare with colours built by Rgb().
Colour pixelOf(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return Rgb(qRed(c), qGreen(c), qBlue(c));
}

// Writes nothing unless SCREENSHOT_DIR is set. The folder must exist already, since QImage::save
// does not create it, and a failed save does not fail the test.
void saveScreenshot(const QImage& image, const std::string& name)
{
    if (const char* folder = std::getenv("SCREENSHOT_DIR"))
        image.save(QString::fromUtf8(folder) + "/loadedit-" + QString::fromStdString(name) + ".png");
}

// A 3000 x 2000 x 1500 vehicle space with its floor, and blocks of boxes and
// cylinders in two layers, in a 400 x 300 scene.
struct SmallScene {
    explicit SmallScene(int projection)
    {
        load.loadKind = 4;
        load.vehicleType = 2;
        load.space.length = load.space.areaEndX = 3000;
        load.space.width = load.space.areaEndY = 2000;
        load.space.height = load.space.maxLoadHeight = 1500;
        load.chosenProjection = projection;
        load.currentLayer = 2;
        // Makes index 2 valid, which place() needs for the upper layer. Index 1 comes with a new
        // model, as the child load in the chooser test also relies on.
        load.layers.push_back(std::make_unique<CLayer>());
        CInnerType* box = product("000", 0x2864c8, 500, 400, 300);
        CInnerType* drum = product("200", 0x3060a0, 300, 300, 400);
        // The three blocks of layer 1 stand side by side along x: 3 x 500 reaches 1500, the drums
        // run from 1600 to 2200 and the cubes from 2400 to 2800, so none cuts into another.
        place(box, 1, 0, 0, 0, 3, 2, 2);
        place(drum, 1, 1600, 200, 0, 2, 3, 1);
        place(product("000", 0xc86428, 400, 400, 400), 1, 2400, 1000, 0, 1, 2, 3);
        place(box, 2, 0, 0, 0, 2, 2, 1);
    }
    // Adds a product type to the load, which owns it, and hands out a plain pointer for place().
    // The pointer stays good when more products are added, because the list holds owning pointers
    // and the objects do not move.
    CInnerType* product(const char* style, int32_t colour, float l, float w, float h)
    {
        loadrecords::EditorProductRecord r = loadedit::testing::productRecord(style, l, w, h);
        r.setLong(EditorProductFields::kColour, colour);
        // The number is taken before the list grows, so the first product gets 1 and numbers
        // follow the order of the calls.
        load.products.push_back(
            std::make_unique<CInnerType>(r, load.innerTypeSettings(), int32_t(load.products.size() + 1)));
        return load.products.back().get();
    }
    // Adds a block of nx x ny x nz units to an existing layer. The block borrows its type, which
    // has to outlive it. Just the position and counts are set here; tests that read xMin and its
    // fellows do so after a render.
    void place(CInnerType* type, std::size_t layer, int32_t x, int32_t y, int32_t z, int32_t nx, int32_t ny,
               int32_t nz)
    {
        auto b = std::make_unique<CItemBlock>();
        b->innerType = type;
        b->productNumber = type->productNumber;
        b->orientation = 1;
        b->x = x, b->y = y, b->z = z;
        b->countX = nx, b->countY = ny, b->countZ = nz;
        load.layers[layer]->blocks.push_back(std::move(b));
    }
    // Renders through the sprites and returns a reference to the image kept with the load, not a
    // copy. A test that changes the load and renders again must copy the picture first.
    const QImage& scene()
    {
        // The bitmap is two pixels larger each way than the 400 x 300 rectangle direct() draws
        // into, and direct() makes its image 402 x 302 to match; pictures of unequal size would
        // count as wholly different.
        PrepareSceneBitmap(load, screen, {0, 0, 402, 302});
        return *SpriteImage(SceneImageOf(load));
    }
    // The same load drawn directly into an image of the scene's size.
    QImage direct()
    {
        // The rectangle has to be in place before Recalculate, and the items are counted after it,
        // so that the drawing takes in the whole load.
        load.rectMode0 = {0, 0, 400, 300};
        Recalculate(load, 0, 1);
        load.shownItemCount = int32_t(CountAllItems(load));
        load.itemRequest = 0;
        QImage image(402, 302, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so the background must be painted before anything is
        // drawn.
        image.fill(Qt::white);
        {
            // The inner scope ends the painting before the image is handed back.
            QPainterContext dc(image);
            DrawLoad(load, dc);
        }
        return image;
    }
    CLoadModel load;
    // Declared ahead of the context that draws on it, because members are built in this order. One
    // pixel is enough, as the tests read the load's own images and not this one.
    QImage screenImage{1, 1, QImage::Format_ARGB32_Premultiplied};
    QPainterContext screen{screenImage};
};

// The picture with the boxes of the load's labels painted white, so that a
// golden does not hang on how a font's glyphs fall.
QImage textsMasked(CLoadModel& load, const QImage& image)
{
    // Replays the labels into a log at the picture's own resolution, so that their boxes match
    // those in the picture. The load must still have the projection the picture was made with.
    RecordingContext labels(image.logicalDpiY());
    DrawLoadLabels(load, labels);
    // A deep copy leaves the caller's picture as it was.
    QImage masked = image.copy();
    QPainter painter(&masked);
    // Normalising puts the corners in order whichever way the text was given, and four pixels are
    // added on each side for glyphs that overhang. A text from (60, 20) to (100, 40) blanks x 56
    // to 104 and y 16 to 44.
    for (const RecordedPrimitive& p : labels.log)
        if (p.kind == RecordedPrimitive::Kind::Text)
            painter.fillRect(QRect(QPoint(p.points[0].x, p.points[0].y), QPoint(p.points[1].x, p.points[1].y))
                                 .normalized()
                                 .adjusted(-4, -4, 4, 4),
                             Qt::white);
    return masked;
}

TEST(ScenePixels, TheSceneStampedFromSpritesLooksAsTheLoadDrawnDirectly)
{
    for (int projection = 1; projection <= 4; ++projection) {
        SCOPED_TRACE(projection);
        // Each way of drawing gets a load of its own, so that neither picture profits from what
        // the other left in the model.
        SmallScene s(projection);
        // Both pictures, like the golden, are brought to RGB32, so that a difference in alpha does
        // not count as a differing pixel.
        const QImage scene = s.scene().convertToFormat(QImage::Format_RGB32);
        SmallScene d(projection);
        const QImage direct = d.direct().convertToFormat(QImage::Format_RGB32);
        saveScreenshot(scene, "scene-sprites-" + std::to_string(projection));
        saveScreenshot(direct, "scene-direct-" + std::to_string(projection));

        // Of 402 x 302 = 121,404 pixels up to 2,428 may differ. The golden below is held tighter,
        // at 607, since the same way of drawing made it.
        EXPECT_LT(differingShare(scene, direct), 0.02);
        expectLikeGolden(textsMasked(s.load, scene), "scene-projection-" + std::to_string(projection), 0.005);
    }
}

TEST(ScenePixels, WhereASpriteIsTransparentTheSceneShowsThrough)
{
    SmallScene s(1);
    // Cuts the scene down to a single 500 x 400 x 300 box on the floor, so that nothing else can
    // cover the pixel tested.
    s.load.layers[2]->blocks.clear();
    s.load.layers[1]->blocks.resize(1);
    CItemBlock& unit = *s.load.layers[1]->blocks.front();
    unit.countX = unit.countY = unit.countZ = 1;
    // The copy is needed because the second render below works on the load's own scene image.
    const QImage with = s.scene().copy();
    // The unit's bounding box reaches past its faces at its top left corner.
    const CItemBlock& b = *s.load.layers[1]->blocks.front();
    // Must be worked out before the blocks are cleared, as b refers to a block that the clearing
    // destroys.
    const ScreenRect R = ProjectBoxBounds(s.load, b.xMin, b.xMin + 500, b.yMin, b.yMin + 400, 0, 300);
    s.load.layers[1]->blocks.clear();
    s.load.FreeSceneSprites();
    RenderSceneImage(s.load, s.screen);
    const QImage without = *SpriteImage(SceneImageOf(s.load));

    EXPECT_EQ(pixelOf(with, R.left + 1, R.top + 1), pixelOf(without, R.left + 1, R.top + 1));
    // Equality alone would also hold if both pixels were blank, so the floor's colour is checked
    // as well.
    EXPECT_EQ(pixelOf(with, R.left + 1, R.top + 1), kYellow); // the floor
}

TEST(ScenePixels, AChildLoadSitsInARedEdgedYellowFrameInTheFlatViews)
{
    SmallScene s(3);
    s.load.detailedSwitch = 1;
    for (auto& layer : s.load.layers)
        layer->blocks.clear();
    CInnerType* carrier = s.product("400", 0x808080, 1200, 1000, 1000);
    auto child = std::make_unique<CLoadModel>();
    child->childFlag = 1;
    child->topLevel = &s.load;
    child->space.length = 1000;
    child->space.width = 800;
    child->space.height = 1000;
    // Space and margins add up to the carrier's size: 1000 + 200 = 1200, 800 + 200 = 1000 and 1000
    // + 0 = 1000.
    child->space.margins = {200, 200, 0};
    // The plain pointer is taken before the move, which leaves child empty. The load's list owns
    // the child and the carrier merely refers to it.
    carrier->childLoad = child.get();
    s.load.childLoads.push_back(std::move(child));
    s.place(carrier, 1, 1000, 500, 0, 1, 1, 1);

    const QImage& scene = s.scene();
    saveScreenshot(scene, "child-frame");

    // Opposite corners of the unit, which stands at (1000, 500) and measures 1200 x 1000. The mean
    // of their rows gives a height well away from the frame's corners.
    const ScreenPoint a = ProjectToScreen(s.load, 1000, 1500, 0), b = ProjectToScreen(s.load, 2200, 500, 0);
    EXPECT_EQ(pixelOf(scene, a.x, (a.y + b.y) / 2), kRed) << "the left edge";
    EXPECT_EQ(pixelOf(scene, a.x + 2, (a.y + b.y) / 2), kYellow) << "inside the margin";
    const CItemBlock& unit = *s.load.layers[1]->blocks.front();
    const ScreenRect R = ProjectBoxBounds(s.load, unit.xMin, unit.xMax, unit.yMin, unit.yMax, 0, 1000);
    // The frame is the product's size at the view's zoom: its far edges within a
    // pixel or two of the unit's.
    auto redNear = [&](int x0, int y0, int dx, int dy) {
        // Looks at five pixels in a line across the expected edge, from two before it to two
        // after.
        for (int i = -2; i <= 2; ++i)
            if (pixelOf(scene, x0 + i * dx, y0 + i * dy) == kRed)
                return true;
        return false;
    };
    EXPECT_TRUE(redNear(R.right - 1, (R.top + R.bottom) / 2, 1, 0)) << "the right edge";
    EXPECT_TRUE(redNear((R.left + R.right) / 2, R.bottom - 1, 0, 1)) << "the bottom edge";
}

TEST(PrintedLoad, A600DpiPageAndAOnePagePdfHoldTheLoad)
{
    SmallScene s(1);
    s.load.rectMode0 = {100, 100, 1900, 1400};
    QImage page(2000, 1500, QImage::Format_RGB32);
    // 600 dots per inch divided by 0.0254 metres per inch gives 23,622 dots per metre.
    page.setDotsPerMeterX(23622);
    page.setDotsPerMeterY(23622);
    page.fill(Qt::white);
    {
        QPainterContext dc(page);
        Recalculate(s.load, 0, 1);
        s.load.shownItemCount = int32_t(CountAllItems(s.load));
        DrawLoad(s.load, dc);
    }
    saveScreenshot(page.scaled(500, 375), "printed-600dpi");
    int drawn = 0;
    // Samples each fourth pixel both ways, 500 x 375 = 187,500 in all, which is quick and still
    // far more than the 1,000 coloured ones asked for.
    for (int y = 0; y < page.height(); y += 4)
        for (int x = 0; x < page.width(); x += 4)
            drawn += page.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(drawn, 1000);
    // The load's rectangle starts at (100, 100), so (50, 50) lies outside it.
    EXPECT_EQ(pixelOf(page, 50, 50), kWhite) << "the page offset keeps the corner free";

    testsupport::ScratchFolder folder("printedload");
    const QString pdf = QString::fromStdString(folder.file("load.pdf"));
    {
        // The context goes before the writer, and both before the file is read, since the PDF is
        // complete only once painting has ended.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(600);
        QPainterContext dc(writer);
        s.load.rectMode0 = {0, 0, 4000, 3000};
        Recalculate(s.load, 0, 1);
        DrawLoad(s.load, dc);
    }
    const std::string bytes = folder.read("load.pdf");
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    EXPECT_NE(bytes.find("/Count 1"), std::string::npos);
}

// Counts the pixels that are not white, alpha left aside; a fully transparent pixel reads as black
// and so counts. Without an area the whole image is taken, and a given area must lie inside the
// image.
int coloured(const QImage& image, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += (image.pixel(x, y) & 0xffffff) != 0xffffff;
    return n;
}

TEST(ProductPictures, EachProductFillsItsRowOfTheChooserAndNothingElse)
{
    SmallScene s(1);
    s.load.detailedSwitch = 1;
    s.load.childContentsSwitch = 1;
    CInnerType* carrier = s.product("400", 0x808080, 1200, 1000, 1000);
    auto child = std::make_unique<CLoadModel>();
    child->childFlag = 1;
    child->topLevel = &s.load;
    child->space.length = 1200;
    child->space.width = 1000;
    child->space.height = 900;
    // Eight of these boxes, 2 x 2 x 2 of 600 x 500 x 450, fill the child's 1200 x 1000 x 900 space
    // exactly.
    child->products.push_back(std::make_unique<CInnerType>(
        loadedit::testing::productRecord("000", 600, 500, 450), child->innerTypeSettings(), 1));
    auto b = std::make_unique<CItemBlock>();
    b->innerType = child->products.back().get();
    b->productNumber = 1;
    b->orientation = 1;
    b->countX = b->countY = b->countZ = 2;
    child->layers[1]->blocks.push_back(std::move(b));
    carrier->childLoad = child.get();
    s.load.childLoads.push_back(std::move(child));
    // Four rows of 60 pixels: the three products SmallScene makes and the carrier. Another product
    // in the fixture needs another row here and in the loop below.
    QImage list(140, 4 * 60, QImage::Format_RGB32);
    list.fill(Qt::white);
    {
        QPainterContext dc(list);
        int row = 0;
        for (const auto& type : s.load.products) {
            DrawProductPicture(s.load, dc, {10, 60 * row + 5, 130, 60 * row + 55}, *type, 1, false, false);
            ++row;
        }
    }
    saveScreenshot(list, "product-pictures");

    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // In row 0 this is x 10 to 130 and y 5 to 55, the cell given to the drawing with its far
        // edges included. The two checks after it want the strip above the cell and the one to its
        // right untouched.
        EXPECT_GT(coloured(list, QRect(10, 60 * row + 5, 121, 51)), 300);
        EXPECT_EQ(coloured(list, QRect(0, 60 * row, 140, 4)), 0);
        EXPECT_EQ(coloured(list, QRect(132, 60 * row, 8, 60)), 0);
    }
}

TEST(ContainerPictures, TheSceneInEachProjectionAndTheEditingView)
{
    ContainerLoad c;
    QImage screenImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainterContext screen(screenImage);
    for (int projection = 1; projection <= 4; ++projection) {
        SCOPED_TRACE(projection);
        c.load.chosenProjection = projection;
        // Each projection starts from an empty rectangle instead of the one left by the projection
        // before.
        c.load.rectMode0 = {};
        PrepareSceneBitmap(c.load, screen, {0, 0, 802, 602});
        // Asked for again after each preparation, since the pointer from the last round may no
        // longer be the current image.
        const QImage* scene = SpriteImage(SceneImageOf(c.load));
        ASSERT_NE(scene, nullptr);
        saveScreenshot(*scene, "container-scene-" + std::to_string(projection));
        EXPECT_GT(coloured(*scene), 10000);
    }
    PrepareEditBitmap(c.load, screen, {0, 0, 802, 602});
    const QImage* edit = SpriteImage(EditViewImageOf(c.load));
    ASSERT_NE(edit, nullptr);
    saveScreenshot(*edit, "container-edit");
    EXPECT_GT(coloured(*edit), 10000);
}

} // namespace
