// Scene drawing on real pictures: small golden images guard the look (within
// a tolerance, so antialiasing may differ), and pictures of a loaded
// container at every projection are written for review.

#include "scenecore_qt/qtpainter.h"

#include "goldenlook.h"
#include "scenefixtures.h"

#include "scenecore/gk.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace {

QImage render(GkHandle load, GkHandle context, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        gk::QtPainter painter(image);
        GkDevice device = gk::attachDevice(painter);
        GkLoadDraw(load, context, device, 0);
        GkDeviceDetach(device);
    }
    return image;
}

// The share of pixels whose channels differ by more than 48.
double differingShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1;
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 48 || std::abs(qGreen(p) - qGreen(q)) > 48 ||
                std::abs(qBlue(p) - qBlue(q)) > 48)
                ++differing;
        }
    return double(differing) / double(a.width() * a.height());
}

// Set GOLDEN_UPDATE=1 to write the goldens anew after a wanted change of look.
void expectGolden(const QImage& image, const std::string& name)
{
    QString path = QString(SCENE_GOLDEN_DIR) + "/" + QString::fromStdString(name) + ".png";
    if (std::getenv("GOLDEN_UPDATE")) {
        ASSERT_TRUE(image.save(path));
        return;
    }
    QImage golden(path);
    ASSERT_FALSE(golden.isNull()) << path.toStdString();
    EXPECT_LT(differingShare(image.convertToFormat(QImage::Format_RGB32), golden.convertToFormat(QImage::Format_RGB32)),
              0.02)
        << name;
}

class SceneLook : public ::testing::Test {
protected:
    void SetUp() override { load = GkFileNewLoad(file); }
    void TearDown() override { GkDeleteFile(file); }

    GkHandle sized(GkHandle outer, double l, double w, double h)
    {
        GkSetDouble(outer, 1001, l);
        GkSetDouble(outer, 1002, w);
        GkSetDouble(outer, 1003, h);
        return outer;
    }

    GkHandle file = GkNewFile();
    GkHandle load = 0;
};

TEST_F(SceneLook, ColouredBoxMatchesItsGolden)
{
    GkHandle box = sized(GkLoadNewBoxOuter(load), 400, 300, 200);
    const uint32_t colours[] = {0x4080ff, 0x40c040, 0xc04040};
    for (int f = 0; f < 3; ++f)
        GkSetDWord(box, uint16_t(2100 + f), colours[f]);

    expectGolden(render(load, gk::test::contextFor(load, box, 1, 0, 120, 90), 120, 90), "box");
}

TEST_F(SceneLook, ConeMatchesItsGolden)
{
    GkHandle cone = sized(GkLoadNewConeOuter(load), 300, 300, 400);
    GkSetDouble(cone, 1022, 300);
    GkSetDouble(cone, 1021, 150);
    GkSetDWord(cone, 2400, 0x3080e0);

    expectGolden(render(load, gk::test::contextFor(load, cone, 1, 0, 90, 120), 90, 120), "cone");
}

TEST_F(SceneLook, OpenContainerWithContentsMatchesItsGolden)
{
    auto packed = gk::test::packContainer(load, 120, 4, 11);

    expectGolden(render(load, gk::test::contextFor(load, packed.container, 1, 0, 160, 90), 160, 90), "container");
}

// The outer of a shape class as the pictures for review show it.
GkHandle reviewShape(GkHandle load, GkHandle (*make)(GkHandle))
{
    GkHandle outer = make(load);
    GkSetDouble(outer, 1001, 400);
    GkSetDouble(outer, 1002, 300);
    GkSetDouble(outer, 1003, 300);
    GkSetDWord(outer, 2400, 0x60a0e0);
    GkSetDWord(outer, 2101, 0x4070c0);
    GkSetDouble(outer, 1021, 150);
    GkSetDouble(outer, 1038, 250);
    GkSetDouble(outer, 1039, 150);
    GkSetDouble(outer, 1025, 200);
    GkSetDouble(outer, 1027, 120);
    GkSetDouble(outer, 1014, 60);
    GkSetDouble(outer, 3226, 60);
    GkVTrayOuterSetFaceHeight(outer, 1, 100, 60, 30, 30, 60, 100);
    GkCutAwyOuterSetFaceHeight(outer, 1, 20, 20);
    GkCutAwyOuterSetFaceWidth(outer, 1, 20, 20);
    return outer;
}

// The drawing as it is now, kept off the edges: the faces, their colours and shades and
// the far-to-near order must stay as they are when the drawing is made faster.
TEST_F(SceneLook, DrawingKeepsItsLookOffTheEdges)
{
    struct Row {
        const char* name;
        GkHandle (*make)(GkHandle); // a shape class; none for the loaded container
        int32_t stepStop = 0; // the step-by-step view: inners numbered below it only
    };
    const Row rows[] = {
        {"look-container-2000", nullptr},       {"look-container-step-700", nullptr, 700},
        {"look-cutaway", GkLoadNewCutAwyOuter}, {"look-bottle", GkLoadNewBottleOuter},
        {"look-vtray", GkLoadNewVTrayOuter},    {"look-offellipticbottle", GkLoadNewOffEllipticBottleOuter},
        {"look-unitload", gk::test::unitLoad},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GkHandle rowFile = GkNewFile();
        GkHandle rowLoad = GkFileNewLoad(rowFile);
        QImage image;
        if (row.make == gk::test::unitLoad) {
            GkHandle unit = gk::test::unitLoad(rowLoad);
            image = render(rowLoad, gk::test::contextFor(rowLoad, unit, 1, 0, 240, 240), 240, 240);
        } else if (row.make) {
            GkHandle outer = reviewShape(rowLoad, row.make);
            image = render(rowLoad, gk::test::contextFor(rowLoad, outer, 1, 0, 200, 160), 200, 160);
        } else {
            auto packed = gk::test::packContainer(rowLoad, 2000, 20, 5);
            if (row.stepStop > 0)
                GkSetLong(packed.container, 3234, row.stepStop);
            image = render(rowLoad, gk::test::contextFor(rowLoad, packed.container, 1, 0, 800, 600), 800, 600);
        }

        expectLookOffEdges(image, row.name);
        GkDeleteFile(rowFile);
    }
}

// Counts the shapes the kernel hands on; draws every one of them when told to.
class CountingPainter final : public gk::QtPainter {
public:
    CountingPainter(QImage& image, bool everyShape) : gk::QtPainter(image), m_everyShape(everyShape) {}
    bool fillsCoverWhatLiesBelow() const override { return !m_everyShape && gk::QtPainter::fillsCoverWhatLiesBelow(); }
    void polygon(std::span<const gk::PointF> points) override
    {
        ++polygons;
        gk::QtPainter::polygon(points);
    }
    long polygons = 0;

private:
    bool m_everyShape;
};

// The context drawn into a white picture of the size through a counting painter.
QImage drawCounted(GkHandle load, GkHandle context, QSize size, bool everyShape, long* polygons = nullptr)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CountingPainter painter(image, everyShape);
        GkDevice device = gk::attachDevice(painter);
        GkLoadDraw(load, context, device, 0);
        GkDeviceDetach(device);
        if (polygons)
            *polygons = painter.polygons;
    }
    return image;
}

// Leaving out the faces nearer ones hide wholly changes no pixel of the picture.
TEST_F(SceneLook, FacesHiddenByNearerOnesAreLeftOutWithoutChangingAPixel)
{
    const struct {
        const char* name;
        int projection, view;
        int32_t stepStop; // 0: the whole load
        double drawnAtMost; // the share of the shapes that may still be drawn
    } rows[] = {{"pictorial", 1, 0, 0, 0.5},
                {"plan", 0, 0, 0, 0.5},
                {"side", 2, 0, 0, 1.0},
                {"pictorial-back", 1, 2, 0, 0.5},
                {"pictorial-step", 1, 0, 900, 0.8}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GkHandle rowFile = GkNewFile();
        GkHandle rowLoad = GkFileNewLoad(rowFile);
        auto packed = gk::test::packContainer(rowLoad, 2000, 20, 5);
        if (row.stepStop > 0)
            GkSetLong(packed.container, 3234, row.stepStop);
        GkHandle context = gk::test::contextFor(rowLoad, packed.container, row.projection, row.view, 800, 600);
        long shown = 0, all = 0;

        const QImage culled = drawCounted(rowLoad, context, {800, 600}, false, &shown);
        const QImage whole = drawCounted(rowLoad, context, {800, 600}, true, &all);

        EXPECT_TRUE(culled == whole);
        EXPECT_LE(double(shown), row.drawnAtMost * double(all)) << shown << " of " << all;
        GkDeleteFile(rowFile);
    }
}

// A picture drawn again from an unchanged load is given back as it was kept; after any
// change it is drawn anew: it matches the drawing of every shape, which keeps nothing.
TEST_F(SceneLook, APictureDrawnAgainShowsEveryChangeOfTheLoad)
{
    auto packed = gk::test::packContainer(load, 600, 6, 3);
    GkHandle context = gk::test::contextFor(load, packed.container, 1, 0, 400, 300);
    GkHandle first = GkOuterGetInner(packed.container, 0);
    const auto draw = [&](bool everyShape) { return drawCounted(load, context, {400, 300}, everyShape); };
    const struct {
        const char* name;
        std::function<void()> change;
        bool shows; // the picture differs from the one before
    } rows[] = {
        {"nothing", [] {}, false},
        {"a colour", [&] { GkSetDWord(packed.types[0], 2400, 0x2020c0); }, true},
        {"the same colour again", [&] { GkSetDWord(packed.types[0], 2400, 0x2020c0); }, false},
        {"a box moved", [&] { GkInnerSetPos(first, 0, 0, 2000); }, true},
        {"a box taken out", [&] { GkOuterDeleteInner(GkOuterGetInner(packed.container, 1)); }, true},
        {"steps shown", [&] { GkSetLong(packed.container, 3234, 300); }, true},
        {"the view turned", [&] { GkSetShort(context, 201, 2); }, true},
        {"the picture's area", [&] { GkSetShort(context, 212, 300); }, true},
    };
    QImage before = draw(false);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);

        row.change();
        const QImage again = draw(false);
        const QImage kept = draw(false);

        EXPECT_TRUE(again == draw(true));
        EXPECT_TRUE(kept == again);
        EXPECT_EQ(again != before, row.shows);
        before = again;
    }
}

// The comparison off the edges sees a face drawn in another shade, and lets edges
// drawn another way pass.
TEST_F(SceneLook, ComparisonOffTheEdgesSeesAnotherShadeAndLetsEdgesPass)
{
    auto packed = gk::test::packContainer(load, 2000, 20, 5);
    GkHandle context = gk::test::contextFor(load, packed.container, 1, 0, 800, 600);
    const QImage golden = render(load, context, 800, 600).convertToFormat(QImage::Format_RGB32);
    QImage blurred = golden.copy();
    for (int y = 1; y + 1 < golden.height(); ++y)
        for (int x = 1; x + 1 < golden.width(); ++x)
            blurred.setPixel(x, y, golden.pixel(x - 1, y));
    GkSetDWord(packed.types[3], 2400, 0x102030);
    const QImage shaded = render(load, context, 800, 600).convertToFormat(QImage::Format_RGB32);

    const EdgeTolerantDifference moved = differenceOffEdges(blurred, golden);
    const EdgeTolerantDifference recoloured = differenceOffEdges(shaded, golden);

    EXPECT_EQ(moved.offEdge, 0);
    EXPECT_GT(moved.onEdge, 1000);
    EXPECT_GT(recoloured.offEdge, 100);
}

// Pictures for looking at go to the test output, or to SCREENSHOT_DIR when set.
QString shotsFolder()
{
    const char* env = std::getenv("SCREENSHOT_DIR");
    QString folder = env && *env ? QString(env) : QString(SCENE_SHOTS_DIR);
    QDir().mkpath(folder);
    return folder;
}

TEST_F(SceneLook, EveryShapeClassIsWrittenForReview)
{
    using Maker = GkHandle (*)(GkHandle);
    const struct {
        const char* name;
        Maker make;
    } shapes[] = {{"box", GkLoadNewBoxOuter},
                  {"cone", GkLoadNewConeOuter},
                  {"bottle", GkLoadNewBottleOuter},
                  {"trap", GkLoadNewTrapOuter},
                  {"offtrap", GkLoadNewOffTrapOuter},
                  {"ellipticcone", GkLoadNewEllipticConeOuter},
                  {"offellipticbottle", GkLoadNewOffEllipticBottleOuter},
                  {"vtray", GkLoadNewVTrayOuter},
                  {"cutaway", GkLoadNewCutAwyOuter},
                  {"inverttrap", GkLoadNewInvertTrapContainerOuter}};
    QString folder = shotsFolder();
    for (const auto& shape : shapes) {
        GkHandle outer = reviewShape(load, shape.make);

        QImage image = render(load, gk::test::contextFor(load, outer, 1, 0, 200, 160), 200, 160);

        EXPECT_TRUE(image.save(folder + "/shape-" + shape.name + ".png")) << shape.name;
    }
}

TEST_F(SceneLook, LoadedContainerAtEveryProjectionIsWrittenForReview)
{
    auto packed = gk::test::packContainer(load, 2000, 20, 5);
    QString folder = shotsFolder();
    const struct {
        int projection, view;
        const char* name;
    } shots[] = {{0, 0, "plan"}, {1, 0, "pictorial"}, {2, 0, "side"}, {3, 0, "below"}, {1, 2, "pictorial-back"}};
    for (const auto& shot : shots) {
        GkHandle context = gk::test::contextFor(load, packed.container, shot.projection, shot.view, 800, 600);
        GkSetShort(context, 1101, 1);
        GkSetShort(context, 1102, 1);
        GkSetShort(context, 1133, 1);
        GkSetString(context, 1104, "12032");
        GkSetString(context, 1105, "2352");
        GkSetString(context, 1135, "2393");
        GkSetString(context, 3225, " 1");
        GkSetString(context, 1136, "Container 1");
        GkSetShort(context, 1137, 1);

        QImage image = render(load, context, 800, 600);

        QString path = folder + "/container-" + shot.name + ".png";
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        EXPECT_EQ(GkOuterGetNumInnersDrawn(packed.container), packed.placed);
    }
}

} // namespace
