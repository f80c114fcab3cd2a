// What report pages draw, through a recording painter: where the preview and
// printing put items, the annotation's frame, leader and handles, and the
// redrawing of an annotation while it is moved or resized.

#include "recordingpainter.h"
#include "scenefixtures.h"

#include "scenecore/gk.h"
#include "scenecore/painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using gk::test::OpKind;
using gk::test::PaintOp;
using gk::test::RecordingPainter;

// Gives each test a report with font 0, page 1 current, margins of 50 and 30 and a display
// rectangle at the origin. The kernel reaches the recording painter through a device handle, and
// drawing calls only add items; nothing reaches the painter until a preview, print, move or resize
// call.
class ReportDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = GkNewFile();
        m_load = GkFileNewLoad(m_file);
        m_report = GkLoadNewReport(m_load);
        GkRptAddFont(m_report, 8, 16, 400, "Courier New");
        GkRptSetPageNo(m_report, 1);
        GkRptSetPageSize(m_report, 750, 900);
        GkRptSetMargins(m_report, 50, 30);
        GkRptSetDisplayRect(m_report, 0, 0, 750, 900);
        m_device = gk::attachDevice(m_painter);
    }
    void TearDown() override
    {
        // Detached here because m_painter is destroyed after TearDown, and the device refers to
        // it.
        GkDeviceDetach(m_device);
        GkDeleteFile(m_file);
    }

    // With the fixture's margins the box spans (150, 130) to (350, 180) on the preview and the
    // anchor lies at (250, 280); the tests below use these numbers.
    GkHandle anno()
    {
        return GkRptDrawAnno(m_report, "note", 16, "Arial", 14, 0, 100, 100, 200, 50, 0xFAFFFF, 0x10, 0xFF, 200, 250);
    }

    // Picks filled rectangles by exact colour, which is how the tests tell a box, an erased area
    // and the black handles apart.
    std::vector<PaintOp> rectsWithBrush(gk::Rgb brush) const
    {
        std::vector<PaintOp> out;
        for (const PaintOp& op : m_painter.opsOf(OpKind::Rect))
            if (op.brush == brush && op.brushStyle == gk::BrushStyle::Solid)
                out.push_back(op);
        return out;
    }

    GkHandle m_file = 0, m_load = 0, m_report = 0;
    RecordingPainter m_painter{{750, 900}, 96};
    GkDevice m_device = 0;
};

TEST_F(ReportDrawing, PreviewPutsATextAtItsPagePositionPlusTheMarginsScaledByTheZoom)
{
    GkRptDrawText(m_report, "Total", 0, 0, 100, 200, 300, 16);
    struct Case {
        int32_t zoom;
        gk::RectF box;
        double fontHeight, fontWidth;
    };
    // Zoom is an offset from 100 percent, so -40 means 60 percent. The margins are added before
    // scaling: (100 + 50) * 0.6 = 90 and (200 + 30) * 0.6 = 138, and the font shrinks from 16 by 8
    // to 9.6 by 4.8.
    const Case cases[] = {{0, {150, 230, 300, 16}, 16, 8}, {-40, {90, 138, 180, 9.6}, 9.6, 4.8}};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        // Without this the second round would also count the text of the first.
        m_painter.clear();
        GkRptSetZoom(m_report, c.zoom);

        ASSERT_EQ(GkRptOnPreview(m_report, m_device, 1), GK_OK);

        auto texts = m_painter.opsOf(OpKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_DOUBLE_EQ(texts[0].rect.x, c.box.x);
        EXPECT_DOUBLE_EQ(texts[0].rect.y, c.box.y);
        EXPECT_DOUBLE_EQ(texts[0].rect.width, c.box.width);
        EXPECT_DOUBLE_EQ(texts[0].rect.height, c.box.height);
        EXPECT_DOUBLE_EQ(texts[0].font.height, c.fontHeight);
        EXPECT_DOUBLE_EQ(texts[0].font.width, c.fontWidth);
        EXPECT_EQ(texts[0].font.face, "Courier New");
        EXPECT_EQ(texts[0].tag.part, gk::PaintPart::Report);
    }
}

TEST_F(ReportDrawing, PreviewStartsAtTheDisplayRectangleScrolledByThePageOriginAndClipsNothing)
{
    GkRptDrawText(m_report, "x", 0, 0, 100, 200, 10, 16);
    GkRptSetDisplayRect(m_report, 10, 20, 600, 600);
    GkRptSetPageOrg(m_report, -40, 100);

    GkRptOnPreview(m_report, m_device, 1);

    EXPECT_TRUE(m_painter.opsOf(OpKind::Clip).empty()) << "an export draws past the preview's rectangle";
    // The two origin axes have opposite signs: the horizontal origin is added and the vertical one
    // subtracted, which gives 120 here and 150 below.
    EXPECT_EQ(m_painter.opsOf(OpKind::Text)[0].rect.x, 10 + 100 + 50 - 40);
    EXPECT_EQ(m_painter.opsOf(OpKind::Text)[0].rect.y, 20 + 200 + 30 - 100);
}

TEST_F(ReportDrawing, AMissingPageOrDeviceDrawsNothing)
{
    GkRptDrawText(m_report, "x", 0, 0, 0, 0, 10, 16);

    // Only pages 0 and 1 exist. A bad page, a bad device and a null report each have their own
    // status, and none of the calls may leave an operation behind.
    EXPECT_EQ(GkRptOnPreview(m_report, m_device, 2), GK_OUT_OF_RANGE);
    EXPECT_EQ(GkRptOnPrint(m_report, m_device, -1, 0), GK_OUT_OF_RANGE);
    EXPECT_EQ(GkRptOnPreview(m_report, 0, 1), GK_BAD_CONTEXT);
    EXPECT_EQ(GkRptOnPrint(m_report, m_device + 1000, 1, 0), GK_BAD_CONTEXT);
    EXPECT_EQ(GkRptOnPreview(0, m_device, 1), GK_BAD_LOAD);

    EXPECT_TRUE(m_painter.ops().empty());
}

TEST_F(ReportDrawing, PrintingMapsHundredthsOfAnInchAtThePrintersResolution)
{
    RecordingPainter printer({4800, 6600}, 600);
    GkDevice device = gk::attachDevice(printer);
    GkRptDrawText(m_report, "Total", 0, 0, 100, 200, 300, 16);
    // Zoom and page origin belong to the preview. They are set here so that a print which applied
    // them would fail; the zoom alone would move x from 900 to 540.
    GkRptSetZoom(m_report, -40);
    GkRptSetPageOrg(m_report, -40, 100);

    ASSERT_EQ(GkRptOnPrint(m_report, device, 1, 0), GK_OK);

    auto texts = printer.opsOf(OpKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    // At 600 dpi a hundredth of an inch is 6 pixels: (100 + 50) * 6 = 900, (200 + 30) * 6 = 1380,
    // 300 * 6 = 1800 and 16 * 6 = 96.
    EXPECT_EQ(texts[0].rect, (gk::RectF{900, 1380, 1800, 96}));
    EXPECT_DOUBLE_EQ(texts[0].font.height, 96);
    EXPECT_DOUBLE_EQ(texts[0].font.width, 48);
    EXPECT_TRUE(printer.opsOf(OpKind::MadeImage).empty());
    GkDeviceDetach(device);
}

TEST_F(ReportDrawing, FastPrintingGoesThroughAHalfResolutionImage)
{
    RecordingPainter printer({4800, 6600}, 600);
    GkDevice device = gk::attachDevice(printer);
    GkRptDrawText(m_report, "Total", 0, 0, 100, 200, 300, 16);

    ASSERT_EQ(GkRptOnPrint(m_report, device, 1, 2), GK_OK);

    // The image is a separate recording painter, so the printer's own list shows only the finished
    // image being placed over the full page.
    EXPECT_TRUE(printer.opsOf(OpKind::Text).empty()) << "the text went into the image";
    auto made = printer.opsOf(OpKind::MadeImage);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].rect, (gk::RectF{0, 0, 4800, 6600}));
    GkDeviceDetach(device);
}

TEST_F(ReportDrawing, AnAnnotationIsAFilledFrameWithALeaderAndArrowToItsAnchor)
{
    anno();

    GkRptOnPreview(m_report, m_device, 1);

    auto boxes = rectsWithBrush(0xFAFFFF);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rect, (gk::RectF{150, 130, 200, 50}));
    EXPECT_EQ(boxes[0].pen, 0xFFu) << "framed in the line colour";
    auto lines = m_painter.opsOf(OpKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The anchor is straight below the box, so the leader leaves the bottom edge at its middle: x
    // = 150 + 200 / 2 and y = 130 + 50.
    EXPECT_EQ(lines[0].points[0], (gk::PointF{250, 180})) << "from the middle of the nearest edge";
    EXPECT_EQ(lines[0].points[1], (gk::PointF{250, 280}));
    auto heads = m_painter.opsOf(OpKind::Polygon);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0].points[0], (gk::PointF{250, 280}));
    // The head's tip sits on the anchor and its sides are 6 long, opened 0.4 radians from the
    // leader, which puts this corner at about y = 274.47.
    EXPECT_NEAR(heads[0].points[1].y, 280 - 6 * std::cos(0.4), 1e-9);
    auto texts = m_painter.opsOf(OpKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].textColour, 0x10u);
    EXPECT_EQ(texts[0].flags, 16);
    EXPECT_EQ(texts[0].font.face, "Arial");
}

TEST_F(ReportDrawing, ATableBoxHasNoLeader)
{
    GkRptDrawRect(m_report, " 1 ", 0, 0, 7, 40, 34, 18, 0x00FF00, 0, 0);

    GkRptOnPreview(m_report, m_device, 1);

    EXPECT_EQ(rectsWithBrush(0x00FF00).size(), 1u);
    EXPECT_TRUE(m_painter.opsOf(OpKind::Line).empty());
    EXPECT_TRUE(m_painter.opsOf(OpKind::Polygon).empty());
}

TEST_F(ReportDrawing, MovingPaintsOverTheOldPlaceThenDrawsTheNew)
{
    GkHandle item = anno();
    // One off the box colour, so that rectsWithBrush can separate the erasing fill from the box
    // drawn after it.
    const gk::Rgb pen = 0xFAFFFF - 1;

    ASSERT_EQ(GkRptPageAnnoMove(item, 10, -5, 0, m_device, pen), GK_OK);

    auto erased = rectsWithBrush(pen);
    ASSERT_FALSE(erased.empty());
    // Bounds rather than an exact rectangle, because the erased area may be larger than the old
    // box; it must at least cover x from 150 to 350.
    EXPECT_LE(erased[0].rect.x, 150);
    EXPECT_GE(erased[0].rect.x + erased[0].rect.width, 350);
    auto boxes = rectsWithBrush(0xFAFFFF);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rect, (gk::RectF{160, 125, 200, 50}));
}

TEST_F(ReportDrawing, MovingTheAnchorOrNothingAndABadDevice)
{
    GkHandle item = anno();
    int32_t l = 0, t = 0, r = 0, b = 0, ax = 0, ay = 0;
    // Reads the geometry back through the info call. The rectangle includes the margins, the
    // anchor does not, hence 150 and 130 beside an anchor near 200 and 250.
    auto read = [&] {
        GkRptPageAnnoGetInfo(item, nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, &l, &t, &r, &b, &ax, &ay);
        return std::vector<int32_t>{l, t, r, b, ax, ay};
    };

    // Part 1 moves only the anchor, from (200, 250) to (205, 256). A device of 0 is accepted and
    // means no drawing.
    EXPECT_EQ(GkRptPageAnnoMove(item, 5, 6, 1, 0, 0), GK_OK);
    EXPECT_EQ(read(), (std::vector<int32_t>{150, 130, 350, 180, 205, 256}));
    EXPECT_EQ(GkRptPageAnnoMove(item, 5, 6, 4, m_device, 0), GK_OK) << "part 4 only draws";
    EXPECT_EQ(read(), (std::vector<int32_t>{150, 130, 350, 180, 205, 256}));
    EXPECT_FALSE(rectsWithBrush(0xFAFFFF).empty());
    // A device handle that is not 0 but unknown is refused before the item changes, as the
    // unchanged geometry shows.
    EXPECT_EQ(GkRptPageAnnoMove(item, 5, 6, 0, m_device + 1000, 0), GK_BAD_CONTEXT);
    EXPECT_EQ(read(), (std::vector<int32_t>{150, 130, 350, 180, 205, 256}));
}

TEST_F(ReportDrawing, ResizingPutsTheRectangleInOrderAndDrawsEightHandles)
{
    GkHandle item = anno();
    int32_t l = 0, t = 0, r = 0, b = 0;

    // The corners are passed in reverse, as when an edge is dragged past the opposite one; the
    // stored rectangle must have left below right and top below bottom. The last argument, -1,
    // asks for the handles.
    ASSERT_EQ(GkRptPageAnnoResize(item, 400, 300, 150, 130, m_device, 0xFAFFFE, -1), GK_OK);

    GkRptPageAnnoGetRect(item, &l, &t, &r, &b);
    EXPECT_EQ((std::vector<int32_t>{l, t, r, b}), (std::vector<int32_t>{150, 130, 400, 300}));
    auto handles = rectsWithBrush(0);
    ASSERT_EQ(handles.size(), 8u);
    // Handles are 4 by 4 and centred on their point, so the one at (150, 130) starts 2 units
    // before it on both axes.
    EXPECT_EQ(handles[4].rect, (gk::RectF{148, 128, 4, 4})) << "top-left";
    m_painter.clear();
    GkRptPageAnnoResize(item, l, t, r, b, m_device, 0xFAFFFE, 0);
    EXPECT_TRUE(rectsWithBrush(0).empty()) << "handles only for -1";
}

TEST_F(ReportDrawing, LinesAndBitmapsFollowTheMapping)
{
    GkRptDrawLine(m_report, 4, 16, 700, 0);
    GkRptDrawBitmap(m_report, "logo.png", 0, 0, 150, 100);
    GkRptDrawBitmap(m_report, "missing.png", 0, 0, 150, 100);
    // The image is registered after the items were added, since the painter is asked for it only
    // at drawing time. The other path stays unknown and so yields no operation.
    m_painter.addImage("logo.png", {300, 200});

    GkRptOnPreview(m_report, m_device, 1);

    auto lines = m_painter.opsOf(OpKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The last two arguments of the line are extents: x runs from 4 + 50 = 54 to 54 + 700 = 754.
    EXPECT_EQ(lines[0].points, (std::vector<gk::PointF>{{54, 46}, {754, 46}}));
    auto images = m_painter.opsOf(OpKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].points, (std::vector<gk::PointF>{{50, 30}, {200, 30}, {50, 130}}));
}

TEST_F(ReportDrawing, ALoadPictureFitsTheContextsViewIntoItsRectangle)
{
    GkHandle box = GkLoadNewBoxOuter(m_load);
    GkSetDouble(box, 1001, 1200), GkSetDouble(box, 1002, 800), GkSetDouble(box, 1003, 1000);
    GkHandle context = gk::test::contextFor(m_load, box, 1, 0, 200, 100);
    GkRptDrawLoad(m_report, context, 5, 2, 700, 400);
    // A null context is accepted as an item that draws nothing.
    GkRptDrawLoad(m_report, 0, 5, 2, 700, 400);

    ASSERT_EQ(GkRptOnPreview(m_report, m_device, 1), GK_OK);

    auto faces = m_painter.opsOf(OpKind::Polygon);
    ASSERT_FALSE(faces.empty());
    // The rectangle with margins runs from (55, 32) to (755, 432); the small tolerance absorbs
    // rounding in the projection.
    for (const PaintOp& op : faces)
        for (const gk::PointF& p : op.points) {
            EXPECT_GE(p.x, 55 - 1e-6);
            EXPECT_LE(p.x, 755 + 1e-6);
            EXPECT_GE(p.y, 32 - 1e-6);
            EXPECT_LE(p.y, 432 + 1e-6);
        }
    RecordingPainter printer({9600, 13200}, 1200);
    GkDevice device = gk::attachDevice(printer);
    GkRptOnPrint(m_report, device, 1, 0);
    GkDeviceDetach(device);
    ASSERT_FALSE(printer.opsOf(OpKind::Polygon).empty());
    // 1200 dpi against 96 is a factor of 12.5, so the pen must be that much wider in pixels to
    // look the same on paper.
    EXPECT_DOUBLE_EQ(printer.opsOf(OpKind::Polygon)[0].penWidth, faces[0].penWidth * 1200 / 96)
        << "printed edges keep the weight they have on screen";
    m_painter.clear();
    // The report still holds the picture item, so the preview must cope with a context that no
    // longer exists.
    GkLoadDeleteContext(context);
    GkRptOnPreview(m_report, m_device, 1);
    EXPECT_TRUE(m_painter.opsOf(OpKind::Polygon).empty()) << "the picture went with its context";
}

} // namespace
