/*
 * Checks how widgets are placed and resized from twips and design sizes, and how a widget is saved
 * as a picture. The widgets need a QApplication, which the test program's main creates before it
 * runs the tests. The screenshot test steers the code through an environment variable and writes
 * below a scratch folder; both are put back or removed when their objects go.
 */
#include "platform/placement.h"
#include "platform/screenshot.h"

#include "testsupport/scopedenvironment.h"
#include "testsupport/scratchfolder.h"

#include <QImage>
#include <QLabel>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace platform::ui;

using testsupport::ScopedEnvironment;
using testsupport::ScratchFolder;

TEST(Placement, TwipsBecomePixelsByFifteenTimesTheScale)
{
    struct Row {
        int twips;
        double scale;
        int pixels;
    };
    // Results go to the nearest pixel: 7 / 15 = 0.47 gives 0, 8 / 15 = 0.53 gives 1, 1425 x 1.25 /
    // 15 = 118.75 gives 119.
    const Row rows[] = {
        {0, 1.0, 0}, {15, 1.0, 1}, {1440, 1.0, 96},  {1425, 1.25, 119},
        {7, 1.0, 0}, {8, 1.0, 1},  {-150, 1.0, -10}, {6690, 1.6, 714},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.twips) + " at " + std::to_string(row.scale));
        EXPECT_EQ(twipsToPixels(row.twips, row.scale), row.pixels);
    }
}

TEST(Placement, WidgetIsPlacedWithTheHorizontalAndVerticalScale)
{
    QWidget form;
    QLabel label(&form);

    // Left and width take the first scale, top and height the second: 5055 x 1.6 / 15 = 539.2, 850
    // x 1.25 / 15 = 70.8.
    placeInTwips(label, 1080, 240, 5055, 850, ScreenScale{1.6, 1.25});

    EXPECT_EQ(label.geometry(), QRect(115, 20, 539, 71));
}

// Two grids stacked above a button: the upper grid widens, the lower one takes
// the extra height too, the button goes down and stays centred; a window at or
// below its design size leaves everything at home.
TEST(Placement, GrowthGivesTheExtraRoomToThePiecesThatTakeIt)
{
    QWidget form;
    QLabel top(&form), bottom(&form), button(&form);
    top.setGeometry(5, 10, 600, 150);
    bottom.setGeometry(5, 170, 600, 150);
    button.setGeometry(250, 330, 100, 30);
    Growth growth(QSize(610, 370));
    growth.add(top, GrowWidth);
    growth.add(bottom, GrowWidth | GrowHeight);
    growth.add(button, MoveDown | CentreAcross);

    // The window is 200 wider and 100 higher than its design size, so the button goes down 100 and
    // right by half of 200.
    growth.apply(QSize(810, 470));
    EXPECT_EQ(top.geometry(), QRect(5, 10, 800, 150));
    EXPECT_EQ(bottom.geometry(), QRect(5, 170, 800, 250));
    EXPECT_EQ(button.geometry(), QRect(350, 430, 100, 30));

    growth.setHome(button, QPoint(20, 330)); // the window moved it
    // Growth is added to the home position, not to the current one: 20 + 100 = 120.
    growth.apply(QSize(810, 470));
    EXPECT_EQ(button.geometry(), QRect(120, 430, 100, 30));

    growth.setHome(button, QPoint(250, 330));
    growth.apply(QSize(400, 300));
    EXPECT_EQ(top.geometry(), QRect(5, 10, 600, 150));
    EXPECT_EQ(bottom.geometry(), QRect(5, 170, 600, 150));
    EXPECT_EQ(button.geometry(), QRect(250, 330, 100, 30));
}

TEST(Screenshot, GrabIsWrittenAsPngOnlyWhenAFolderIsSet)
{
    ScratchFolder folder("cv-screenshot");
    QLabel label("Load 1");
    label.resize(120, 40);
    // Nothing here creates "shots", so saveScreenshot has to.
    std::string target = (folder / "shots").string();

    {
        ScopedEnvironment unset("SCREENSHOT_DIR", nullptr);
        EXPECT_EQ(saveScreenshot(label, "label"), "");
    }
    ScopedEnvironment set("SCREENSHOT_DIR", target.c_str());
    std::string written = saveScreenshot(label, "label");

    EXPECT_EQ(written, target + "/label.png");
    QImage image(QString::fromStdString(written));
    EXPECT_EQ(image.size(), QSize(120, 40));
    // A name that would lead out of the folder is refused with an empty path.
    EXPECT_EQ(saveScreenshot(label, "../escape"), "");
}
