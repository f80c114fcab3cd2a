#include "draw/hiddenfaces.h"

#include "recordingpainter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gk;

namespace {

// Two separate squares and one nearer over the first, with pens and brushes set again
// for each as the renderer sets them, after a restore the pen set before it again, and
// a pen set in a layer and again after it.
void drawScene(Painter& p)
{
    const std::vector<PointF> left{{10, 10}, {60, 10}, {60, 60}, {10, 60}};
    const std::vector<PointF> right{{200, 10}, {250, 10}, {250, 60}, {200, 60}};
    const std::vector<PointF> over{{0, 0}, {80, 0}, {80, 80}, {0, 80}};
    p.setPen(rgb(40, 40, 40), 1, PenStyle::Solid);
    p.setBrush(rgb(200, 0, 0), BrushStyle::Solid);
    p.polygon(left);
    p.save();
    p.setPen(rgb(0, 0, 200), 2, PenStyle::Dash);
    p.setBrush(rgb(200, 0, 0), BrushStyle::Solid);
    p.polygon(right);
    p.restore();
    p.setPen(rgb(0, 0, 200), 2, PenStyle::Dash);
    p.polygon(right);
    p.text({300, 10, 50, 20}, "A", Font{"Arial", 12, 0, 700}, 0, rgb(0, 0, 0));
    p.setBrush(rgb(200, 0, 0), BrushStyle::Solid);
    p.polygon(right);
    p.setBrush(rgb(0, 200, 0), BrushStyle::Solid);
    p.polygon(over);
    p.beginLayer(0.5);
    p.setPen(rgb(40, 40, 40), 1, PenStyle::Solid);
    p.polygon(right);
    p.endLayer();
    p.setPen(rgb(40, 40, 40), 1, PenStyle::Solid);
    p.polygon(right);
}

std::vector<test::PaintOp> recorded(bool filtered, int frames)
{
    test::RecordingPainter target;
    for (int frame = 0; frame < frames; ++frame) {
        if (!filtered) {
            drawScene(target);
            continue;
        }
        draw::HiddenFaceFilter filter(target);
        drawScene(filter);
    }
    return target.ops();
}

// The first square lies under the nearer one and goes; every other shape comes with
// the pen and brush it was drawn with, picture after picture, though repeated settings
// are handed on once.
TEST(HiddenFaceFilter, HandsOnWhatShowsWithThePenAndBrushItWasDrawnWith)
{
    const std::vector<test::PaintOp> direct = recorded(false, 2);

    const std::vector<test::PaintOp> filtered = recorded(true, 2);

    ASSERT_EQ(filtered.size() + 2, direct.size());
    for (std::size_t frame = 0; frame < 2; ++frame) {
        const std::size_t perFrame = direct.size() / 2;
        for (std::size_t i = 1; i < perFrame; ++i) {
            const test::PaintOp& want = direct[frame * perFrame + i];
            const test::PaintOp& got = filtered[frame * (perFrame - 1) + i - 1];
            SCOPED_TRACE(std::to_string(frame) + " " + std::to_string(i));
            EXPECT_EQ(got.kind, want.kind);
            EXPECT_EQ(got.points.size(), want.points.size());
            EXPECT_EQ(got.pen, want.pen);
            EXPECT_EQ(got.penWidth, want.penWidth);
            EXPECT_EQ(got.penStyle, want.penStyle);
            EXPECT_EQ(got.brush, want.brush);
            EXPECT_EQ(got.brushStyle, want.brushStyle);
        }
    }
}

} // namespace

// A face goes only when a later solid fill covers every pixel it may touch (its box
// widened by half its pen and the smoothing): faces across the 64-pixel words of the
// coverage, behind straight and slanted fills, and fills that fall short by a pixel
// or cut a corner, and at the picture's edges.
TEST(HiddenFaceFilter, LeavesOutAFaceOnlyWhenALaterFillCoversAllItMayTouch)
{
    struct Case {
        const char* what;
        std::vector<PointF> face, nearer;
        long leftOut;
    };
    const std::vector<Case> cases{
        {"across a word, behind a slanted fill",
         {{100, 100}, {140, 100}, {140, 140}, {100, 140}},
         {{80, 90}, {170, 80}, {180, 160}, {90, 170}},
         1},
        {"over three words, behind a wider fill",
         {{60, 100}, {260, 100}, {260, 120}, {60, 120}},
         {{50, 90}, {270, 90}, {270, 130}, {50, 130}},
         1},
        {"over three words, the fill a pixel short on the right",
         {{60, 100}, {260, 100}, {260, 120}, {60, 120}},
         {{50, 90}, {261, 90}, {261, 130}, {50, 130}},
         0},
        {"a slanted edge of the fill cutting a corner",
         {{100, 100}, {140, 100}, {140, 140}, {100, 140}},
         {{95, 90}, {200, 90}, {200, 150}, {110, 150}},
         0},
        {"over the picture's left edge, behind a fill of far-off corners",
         {{-30, 100}, {20, 100}, {20, 140}, {-30, 140}},
         {{-1e9, 50}, {1e9, 50}, {1e9, 200}, {-1e9, 200}},
         1},
        {"over the picture's right edge, the fill stopping two pixels short of it",
         {{780, 100}, {830, 100}, {830, 140}, {780, 140}},
         {{700, 50}, {798, 50}, {798, 200}, {700, 200}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::RecordingPainter target;
        draw::HiddenFaceFilter filter(target);
        filter.setPen(rgb(0, 0, 0), 1, PenStyle::Solid);
        filter.setBrush(rgb(200, 0, 0), BrushStyle::Solid);
        filter.polygon(c.face);
        filter.polygon(c.nearer);
        filter.flush();
        EXPECT_EQ(filter.leftOut(), c.leftOut);
    }
}
