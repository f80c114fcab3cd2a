/*
 * Checks how a stored screen mode and the facts about the screen become a layout, and how controls
 * are scaled. Most tests build ScreenFacts by hand and pass them to functions that return their
 * result, so no real screen matters. The ScreenModeSettings tests go through InitScreenMode
 * instead, which reads the settings path from the shared path table and leaves its result in
 * screenLayout(). That path must therefore be set before the call.
 */
#include "common/screenmode.h"

#include "sitefixture.h"

#include "common/pathtable.h"

#include "platform/ini.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

using common::ScreenFacts;
using common::ScreenRect;

// The rectangles are left, top, width and height. available is the part of the screen a taskbar
// leaves over: a 30-pixel bar at the top of 800 by 600 gives {0, 30, 800, 570}.
ScreenFacts screen(int width, int height, ScreenRect available)
{
    return ScreenFacts{ScreenRect{0, 0, width, height}, available, 1.0};
}

ScreenFacts fullScreen(int width, int height)
{
    return screen(width, height, ScreenRect{0, 0, width, height});
}

// Without a stored mode the screen width decides: 1024 gives mode 2, 640 gives mode 1. An unknown
// mode such as 9 falls back to 1.
TEST(ScreenMode, LayoutFollowsModeScreenAndTaskbar)
{
    struct Case {
        const char* name;
        int stored;
        ScreenFacts facts;
        int mode, width, height;
        float scaleY;
    };
    // A taskbar shortens the layout when the mode fills the screen: 600 - 30 = 570 high, or 1366 -
    // 60 = 1306 wide in mode 7. On a 1024 by 768 screen, mode 2 needs 800 by 600 and the bar takes
    // nothing from it.
    const Case cases[] = {
        {"NoModeWideScreenIsTwo", 0, fullScreen(1024, 768), 2, 800, 600, 1.25f},
        {"NoModeNarrowScreenIsOne", 0, fullScreen(640, 480), 1, 640, 480, 1.0f},
        {"NineIsOne", 9, fullScreen(1024, 768), 1, 640, 480, 1.0f},
        {"BottomBarShortensHeight", 2, screen(800, 600, ScreenRect{0, 0, 800, 570}), 2, 800, 570, 1.1875f},
        {"TopBarShortensHeight", 2, screen(800, 600, ScreenRect{0, 30, 800, 570}), 2, 800, 570, 1.1875f},
        {"LeftBarOnModeSevenNarrows", 7, screen(1366, 768, ScreenRect{60, 0, 1306, 768}), 7, 1306, 768, 1.6f},
        {"RightBarOnModeSevenNarrows", 7, screen(1366, 768, ScreenRect{0, 0, 1306, 768}), 7, 1306, 768, 1.6f},
        {"BarOnLargerScreenIsIgnored", 2, screen(1024, 768, ScreenRect{0, 0, 1024, 738}), 2, 800, 600, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        common::ScreenLayout layout = common::computeScreenLayout(c.stored, c.facts);

        EXPECT_EQ(layout.ScreenMode, c.mode);
        EXPECT_EQ(layout.LayoutWidth, c.width);
        EXPECT_EQ(layout.LayoutHeight, c.height);
        // Scales are relative to 640 by 480, so a height of 570 gives 570 / 480 = 1.1875. The
        // frame size follows from the shortened layout, not from the full mode.
        EXPECT_FLOAT_EQ(layout.ScaleX, c.width / 640.0f);
        EXPECT_FLOAT_EQ(layout.ScaleY, c.scaleY);
        EXPECT_EQ(layout.FrameWidth, c.width * 15);
        EXPECT_EQ(layout.FrameHeight, c.height * 15);
    }
}

TEST(ScreenMode, TaskbarEdgeByItsRectangle)
{
    common::ScreenLayout layout = common::computeScreenLayout(2, fullScreen(800, 600));

    // The edges are numbered 1 bottom, 2 top, 3 left and 4 right. The bar is judged against the
    // layout: 740 + 60 reaches the right side at 800.
    EXPECT_EQ(common::GetTaskbarEdge(layout, ScreenRect{0, 570, 800, 30}), 1);
    EXPECT_EQ(common::GetTaskbarEdge(layout, ScreenRect{0, 0, 800, 30}), 2);
    EXPECT_EQ(common::GetTaskbarEdge(layout, ScreenRect{0, 0, 60, 600}), 3);
    EXPECT_EQ(common::GetTaskbarEdge(layout, ScreenRect{740, 0, 60, 600}), 4);
    // An empty layout has no edges to compare with, so the bar that counted as left above now
    // gives 0.
    EXPECT_EQ(common::GetTaskbarEdge(common::ScreenLayout{}, ScreenRect{0, 0, 60, 600}), 0);
}

TEST(ScreenMode, LargeDialogsMoveClearOfTheTaskbarOnlyWhenTheModeFillsTheScreen)
{
    struct Case {
        const char* name;
        ScreenFacts facts;
        bool moved;
        int left, top;
    };
    // The origin is the left and top of the available area. Bars at the bottom or right thus still
    // give an origin, but it is 0, 0; no value at all means that the dialog stays where it is.
    const Case cases[] = {
        {"BottomBar", screen(800, 600, ScreenRect{0, 0, 800, 570}), true, 0, 0},
        {"TopBar", screen(800, 600, ScreenRect{0, 30, 800, 570}), true, 0, 30},
        {"LeftBar", screen(800, 600, ScreenRect{60, 0, 740, 600}), true, 60, 0},
        {"RightBar", screen(800, 600, ScreenRect{0, 0, 740, 600}), true, 0, 0},
        {"LargerScreenLeavesRoom", screen(1024, 768, ScreenRect{0, 30, 1024, 738}), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const common::ScreenLayout layout = common::computeScreenLayout(2, c.facts);

        const auto origin = common::OriginClearOfTaskbar(layout, c.facts);

        ASSERT_EQ(origin.has_value(), c.moved);
        // Rows that expect no move pass the ASSERT with an empty origin, which must not be
        // dereferenced.
        if (origin) {
            EXPECT_EQ(origin->left, c.left);
            EXPECT_EQ(origin->top, c.top);
        }
    }
}

class ScreenModeSettings : public SiteTest {};

TEST_F(ScreenModeSettings, OffscreenPicksModeTwoAndStoresIt)
{
    std::string settings = site() + "system/nzqabc.ini";
    // Takes the stored mode away, so the "2" read back at the end must have been written by
    // InitScreenMode.
    platform::ini::deleteKey(settings, "Resolution", "ScreenMode");
    common::pathTable().UserSettingsPath = settings;

    common::InitScreenMode();

    EXPECT_EQ(common::screenLayout().ScreenMode, 2);
    EXPECT_EQ(platform::ini::getString(settings, "Resolution", "ScreenMode", ""), "2");
}

TEST_F(ScreenModeSettings, NoSettingsFileWritesNothing)
{
    // No such file exists. The mode is still worked out, but the settings file must not come into
    // being because of it.
    common::pathTable().UserSettingsPath = site() + "system/nzqnew.ini";

    common::InitScreenMode();

    EXPECT_EQ(common::screenLayout().ScreenMode, 2);
    EXPECT_FALSE(std::filesystem::exists(common::pathTable().UserSettingsPath));
}

TEST(ScaleFormControls, CombosKeepHeightPicturesKeepSizeLayoutsAreLeftAlone)
{
    QWidget window;
    // The window owns the controls created below and deletes them when it goes out of scope.
    window.resize(400, 300);
    auto* combo = new QComboBox(&window);
    combo->setGeometry(10, 20, 100, 22);
    auto* button = new QPushButton(&window);
    button->setGeometry(10, 50, 80, 30);
    auto* picture = new QLabel(&window);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    picture->setPixmap(pixmap);
    picture->setGeometry(100, 100, 16, 16);
    auto* panel = new QWidget(&window);
    panel->setGeometry(200, 200, 100, 50);
    auto* layout = new QVBoxLayout(panel);
    auto* laidOut = new QPushButton(panel);
    layout->addWidget(laidOut);
    // A fixed size of 8 points makes the expected 10 independent of the system's default font.
    QFont font = button->font();
    font.setPointSizeF(8.0);
    button->setFont(font);
    // Remembered because a control inside a layout gets its place from that layout; scaling it as
    // well must not happen.
    QRect laidOutBefore = laidOut->geometry();

    common::ScaleFormControls(1.25, 1.25, &window);

    // Halves round up: 10 * 1.25 = 12.5 becomes 13, and the button's height of 37.5 becomes 38.
    // The combo box is moved and widened but keeps its height of 22; the picture is moved but
    // keeps both dimensions.
    EXPECT_EQ(combo->geometry(), QRect(13, 25, 125, 22));
    EXPECT_EQ(button->geometry(), QRect(13, 63, 100, 38));
    EXPECT_EQ(picture->geometry(), QRect(125, 125, 16, 16));
    EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 10.0);
    EXPECT_EQ(laidOut->geometry(), laidOutBefore);
    EXPECT_EQ(window.size(), QSize(500, 375));
}

} // namespace
