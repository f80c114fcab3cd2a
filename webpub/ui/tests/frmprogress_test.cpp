/*
 * Drives the progress window through a start and three steps, reading back its bar, titles and
 * labels along the way.
 */
#include "webpub/frmprogress.h"

#include "reports_testkit/reportstest.h"

#include "platform/screenshot.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

class ProgressWindow : public reports_testkit::ReportsTest {};

TEST_F(ProgressWindow, ThreeStepsShowTheirPercentagesAndComeUpAtTheFirstAndTheLast)
{
    webpub::FrmProgress window;
    EXPECT_EQ(window.windowTitle().toStdString(), "P6702");
    EXPECT_EQ(window.frameSource()->title().toStdString(), "P6701");
    window.start(6944);
    EXPECT_EQ(window.pbgtProgress()->value(), 1);
    EXPECT_FALSE(window.lblcStatus()->isVisibleTo(&window));

    // Percentages are cut, not rounded: step 2 of 3 is 66.67 and shows 66. The second list expects
    // 1, 1, 2, so the middle step must not raise the window again.
    const int percents[] = {33, 66, 100};
    const int broughtUp[] = {1, 1, 2};
    for (long j = 1; j <= 3; ++j) {
        SCOPED_TRACE(j);

        window.step(j, 3, "Order " + std::to_string(j));

        EXPECT_EQ(window.pbgtProgress()->value(), percents[j - 1]);
        EXPECT_EQ(window.pbgtProgress()->text().toStdString(), std::to_string(percents[j - 1]) + "%");
        EXPECT_EQ(window.timesBroughtUp(), broughtUp[j - 1]);
        EXPECT_EQ(window.fra3Progress()->title().toStdString(), std::to_string(j) + " P1024 3");
    }
    // The number given to start picks this title: 6944 replaces P6702.
    EXPECT_EQ(window.windowTitle().toStdString(), "P6944");
    EXPECT_EQ(window.lblcSource()->text().toStdString(), "Order 3");
    platform::ui::saveScreenshot(window, "web-progress");
}

} // namespace
