// The load details window driven in code over the fixture load.
#include "reports/frmsoldetails.h"

#include <common/kernelaccess.h>
#include <platform/screenshot.h>
#include <reports_testkit/reportstest.h>
#include <results/viewerstate.h>

#include <QAction>
#include <QTableWidget>

#include "inputboxes.h"

#include <gtest/gtest.h>

namespace {

// Starts with container 2 current, unlike the order report tests, so products that are not carried
// can be seen without further setup.
class LoadDetailsWindow : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        reports_tests::copyOrderDataToInputBoxes();
        results::viewerState().ContainerCount = 2;
        results::viewerState().CurrentContainer = 2;
    }
    void TearDown() override
    {
        // Windows opened through OpenLoadDetailsWindow outlive the test body, so they are closed
        // before the base class takes down what they were opened on.
        reports::CloseGridWindows();
        ReportsTest::TearDown();
    }
    static QString cell(const QTableWidget* table, int row, int column) { return table->item(row, column)->text(); }
};

TEST_F(LoadDetailsWindow, MissingInputBoxLeavesItsRowOutAndTheTotalsFollow)
{
    // Has to happen before the window is built, which is when the rows are read.
    GkLoadDeleteOuter(common::FindOuterByKey("nqInputBox2"));

    reports::frmSolDetails window;

    const QTableWidget* table = window.SpreadSolProducts;
    ASSERT_EQ(table->rowCount(), 3); // products 1 and 5, then the totals
    // Numbers run on without a gap: product 5 becomes number 2 once product 2 has lost its input
    // box. The total of 46 covers the remaining rows.
    EXPECT_EQ(cell(table, 1, 0), "2");
    EXPECT_EQ(cell(table, 1, 1), "Pallet C");
    EXPECT_EQ(cell(table, 2, 1), "P2514 / P6662");
    EXPECT_EQ(cell(table, 2, 2), "46");
}

TEST_F(LoadDetailsWindow, AGrownWindowWidensTheSummaryAndGivesTheRestToTheProducts)
{
    reports::frmSolDetails window;
    window.show();
    const QSize design = window.size();
    const QRect summary = window.SpreadSolDetails->geometry();
    const QRect products = window.SpreadSolProducts->geometry();

    window.resize(design + QSize(240, 160));

    // The summary grid takes the added width but keeps its height; the product table takes the
    // width and all of the added height.
    EXPECT_EQ(window.SpreadSolDetails->geometry(), summary.adjusted(0, 0, 240, 0));
    EXPECT_EQ(window.SpreadSolProducts->geometry(), products.adjusted(0, 0, 240, 160));
    // A size below the minimum is held at the design size, so the pieces must return to exactly
    // where they started.
    window.resize(design - QSize(100, 100));
    EXPECT_EQ(window.size(), design); // its least size
    EXPECT_EQ(window.SpreadSolProducts->geometry(), products);
}

// Columns 3, 4 and 5 hold the loaded count, the items per unit load and the item total, each one
// place to the left of its column in the order report.
TEST_F(LoadDetailsWindow, PlainAndNotCarriedProducts)
{
    reports::frmSolDetails window;

    const QTableWidget* table = window.SpreadSolProducts;
    ASSERT_EQ(table->rowCount(), 4);
    EXPECT_EQ(cell(table, 0, 4), "  -  ");
    EXPECT_EQ(cell(table, 0, 5), cell(table, 0, 3));
    for (int column : { 3, 5, 7 })
        EXPECT_EQ(cell(table, 2, column), "0") << column; // the pallet load is not in container 2
    EXPECT_EQ(cell(table, 3, 6), "-");
    EXPECT_EQ(window.windowTitle(), "P3546 #2");
    EXPECT_EQ(results::viewerState().LoadDetailsOpen, 1);
}

TEST_F(LoadDetailsWindow, SecondOpenDoesNotReloadAndAReopenShowsTheNewContainer)
{
    reports::frmSolDetails* first = reports::OpenLoadDetailsWindow(nullptr);
    // The changed text works as a marker: if the second open filled the table again, the product
    // name would be back.
    first->SpreadSolProducts->item(0, 1)->setText("marked");

    reports::frmSolDetails* again = reports::OpenLoadDetailsWindow(nullptr);
    const QString kept = again->SpreadSolProducts->item(0, 1)->text();
    reports::CloseLoadDetailsWindow();
    // Changed while no window is open, so the title after reopening shows that the new window
    // reads the container afresh.
    results::viewerState().CurrentContainer = 1;
    reports::frmSolDetails* reopened = reports::OpenLoadDetailsWindow(nullptr);

    EXPECT_EQ(again, first);
    EXPECT_EQ(kept, "marked");
    EXPECT_EQ(reopened->windowTitle(), "P3546 #1");
    // Counted from 0, this is the fifth row and second column of the summary grid.
    EXPECT_EQ(reopened->SpreadSolDetails->item(4, 1)->text(), "Vehicle 1");
    platform::ui::saveScreenshot(*reopened, "load-details");
}

TEST_F(LoadDetailsWindow, SwitchingContainerUnloadsTheWindow)
{
    reports::OpenLoadDetailsWindow(nullptr);

    ASSERT_TRUE(reports::SwitchToContainer(1));

    // Closing resets this flag, so it stands for the closed window without touching a pointer to
    // it.
    EXPECT_EQ(results::viewerState().LoadDetailsOpen, 0);
}

TEST_F(LoadDetailsWindow, PreviewStaysOpenBesideTheWindow)
{
    reports::frmSolDetails window;

    // A preview run modally would keep this call from returning. The checks below need it open
    // while the window still accepts input.
    window.mnuPreview->trigger();

    ASSERT_NE(window.preview(), nullptr);
    EXPECT_TRUE(window.preview()->isVisible());
    EXPECT_TRUE(window.isEnabled());
    platform::ui::saveScreenshot(*window.preview(), "load-details-preview");
}

} // namespace
