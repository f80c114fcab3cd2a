/*
 * Tests the arithmetic that enlarges pictures and moves panels when the window outgrows its design
 * size. fit() takes the window's sizes and says whether anything changed; place(), panelPlace()
 * and panelShift() then answer from the last fit that was accepted.
 */
#include "results/picturegrowth.h"

#include "results/viewertables.h"

#include <platform/placement.h>

#include <gtest/gtest.h>

namespace {

using platform::ui::twipsToPixels;

// A window of design size 960 x 720 whose menus and bars take 60 pixels of its
// height, so its pictures' area is 960 x 660 at the design size.
constexpr QSize kDesign(960, 720);
constexpr int kBars = 60;

QSize areaOf(QSize window)
{
    return {window.width(), window.height() - kBars};
}

TEST(PictureGrowth, PicturesGrowWithTheRoomAndPanelsMoveRightByIt)
{
    const results::PictureSlot slot{1500, 3000, 3000, 1500};
    const QRect design(twipsToPixels(1500), twipsToPixels(3000), twipsToPixels(3000), twipsToPixels(1500));
    struct Row {
        const char* name;
        QSize window;
        bool changed;
        double grow;
        int shift;
    };
    // At 1440 x 1050 the area is 1440 x 990, so 1440 / 960 and 990 / 660 both give 1.5, and the
    // panels move by 1440 - 960 = 480.
    const Row rows[] = {
        {"at the design size nothing changes", kDesign, false, 1.0, 0},
        {"half as large again both ways", QSize(1440, 1050), true, 1.5, 480},
        {"the same size again changes nothing", QSize(1440, 1050), false, 1.5, 480},
        {"smaller than the design keeps the design's places", QSize(800, 600), true, 1.0, 0},
    };

    // One object goes through all rows, so their order matters: the third changes nothing only
    // because the second had the same size.
    results::PictureGrowth growth;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(growth.fit(kDesign, row.window, areaOf(row.window)), row.changed);
        // Both edges are rounded and the size is their difference, so adjoining pictures still
        // meet. QRect's right() is x + width - 1, hence the + 1.
        const QRect expected(qRound(design.x() * row.grow), qRound(design.y() * row.grow),
                             qRound((design.right() + 1) * row.grow) - qRound(design.x() * row.grow),
                             qRound((design.bottom() + 1) * row.grow) - qRound(design.y() * row.grow));
        EXPECT_EQ(growth.place(slot), expected);
        EXPECT_EQ(growth.panelShift(), row.shift);
        EXPECT_EQ(growth.panelPlace(slot), design.translated(row.shift, 0));
    }
}

TEST(PictureGrowth, AWindowNoLargerThanItsBarsIsLeftAsItWas)
{
    results::PictureGrowth growth;
    ASSERT_TRUE(growth.fit(kDesign, QSize(1440, 1050), areaOf(QSize(1440, 1050))));

    // Bars of 800 pixels are more than the whole design height of 720, so this fit is refused and
    // the shift of 480 stays.
    EXPECT_FALSE(growth.fit(kDesign, QSize(2000, 2000), QSize(2000, 2000 - 800)));

    EXPECT_EQ(growth.panelShift(), 480);
}

} // namespace
