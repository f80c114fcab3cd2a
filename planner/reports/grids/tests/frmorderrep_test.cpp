// The order report window driven in code over the fixture load.
#include "reports/frmorderrep.h"

#include "reports/frmsoldetails.h"

#include <common/kernelaccess.h>
#include <platform/dict.h>
#include <platform/screenshot.h>
#include <reports_testkit/reportstest.h>
#include <results/viewerstate.h>

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QGuiApplication>
#include <QPushButton>
#include <QTableWidget>

#include "inputboxes.h"
#include "testsupport/shippeddictionary.h"

#include <testsupport/screenshot.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// Declared at global scope, where QString lives, so that GoogleTest finds it by argument lookup
// when a comparison of strings fails.
void PrintTo(const QString& text, std::ostream* out);

namespace {

// Starts each test with two containers, the first one current, and the order report marked as
// open. The fixture load is built before its order data is copied to the input boxes.
class OrderReportWindow : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        reports_tests::copyOrderDataToInputBoxes();
        results::viewerState().ContainerCount = 2;
        results::viewerState().CurrentContainer = 1;
        results::viewerState().OrderReportOpen = -1;
    }
    // Row and column count from 0. The item must exist, so tests check the row count before they
    // read cells by a fixed row.
    static QString cell(const QTableWidget* table, int row, int column) { return table->item(row, column)->text(); }
};

// The title, the menu items, the buttons and the grid cells and headings.
QStringList textsOf(const QWidget& window)
{
    QStringList texts{window.windowTitle()};
    // findChildren walks the whole tree and includes hidden widgets, so texts of a view that is
    // not on screen are gathered as well.
    for (const QMenu* menu : window.findChildren<QMenu*>()) {
        texts << menu->title();
        for (const QAction* item : menu->actions())
            texts << item->text();
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        texts << button->text();
    for (const QTableWidget* table : window.findChildren<QTableWidget*>()) {
        // Headings and cells without an item come back null and are skipped.
        for (int c = 0; c < table->columnCount(); ++c)
            if (const QTableWidgetItem* heading = table->horizontalHeaderItem(c))
                texts << heading->text();
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem* item = table->item(r, c))
                    texts << item->text();
    }
    return texts;
}

// The previous button needs a container before the current one and the next button one after it,
// so a single container disables both.
TEST_F(OrderReportWindow, NavigationButtonsFollowTheContainer)
{
    struct Case {
        const char* name;
        int16_t containers, current;
        bool previous, next;
    };
    const Case cases[] = {
        { "one container", 1, 1, false, false },
        { "first of two", 2, 1, false, true },
        { "last of two", 2, 2, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results::viewerState().ContainerCount = c.containers;
        results::viewerState().CurrentContainer = c.current;

        // Built after the viewer state is set, because the buttons are checked straight after
        // construction.
        reports::frmOrderRep window;

        EXPECT_EQ(window.cmdPrev->isEnabled(), c.previous);
        EXPECT_EQ(window.cmdNext->isEnabled(), c.next);
    }
}

// Without a loaded dictionary a phrase reads as P and its number, so P3530 is phrase 3530. A plain
// product shows a dash for items per unit load, and its item total equals its loaded count. The
// pallet product is not in container 2, yet it keeps its row with zeros.
TEST_F(OrderReportWindow, ContainerTableShowsUnitLoadsAndProductsNotCarried)
{
    results::viewerState().CurrentContainer = 2;

    reports::frmOrderRep window;

    const QTableWidget* table = window.SpreadOrderRep;
    ASSERT_EQ(table->rowCount(), 4); // three products and the totals
    EXPECT_EQ(cell(table, 0, 0), "1");
    EXPECT_EQ(cell(table, 0, 5), "  -  ");
    EXPECT_EQ(cell(table, 0, 6), cell(table, 0, 4));
    EXPECT_EQ(cell(table, 2, 0), "3"); // product 5 in row 3
    EXPECT_EQ(cell(table, 2, 4), "0");
    EXPECT_EQ(cell(table, 2, 6), "0");
    EXPECT_EQ(cell(table, 2, 8), "0");
    EXPECT_EQ(cell(table, 3, 2), "P2514 / P6662");
    // The totals row leaves these columns blank; the streamed number names the column that fails.
    for (int empty : { 0, 1, 5, 7 })
        EXPECT_TRUE(cell(table, 3, empty).isEmpty()) << empty;
    EXPECT_EQ(window.windowTitle(), "P3530 - (P3486 2)");
}

// The two placements added here join the one of the fixture. Three unit loads of 40 items make
// 120.
TEST_F(OrderReportWindow, UnitLoadOfFortyPlacedThreeTimesShowsFortyAndOneHundredTwenty)
{
    const GkHandle container = common::FindOuterByKey("nqCargoVane1");
    const GkHandle pallet = common::FindOuterByKey("nqProduct5");
    GkOuterNewInner(container, 0, 0, 0, 0, pallet);
    GkOuterNewInner(container, 0, 0, 0, 0, pallet);

    // The rows are asked for by container number, so no window is needed. Index 2 is product 5,
    // the third one listed.
    const std::vector<reports::OrderTableRow> rows = reports::ContainerTableRows(1);

    EXPECT_EQ(rows[2].loaded, "3");
    EXPECT_EQ(rows[2].perUnit, "40");
    EXPECT_EQ(rows[2].items, "120");
}

TEST_F(OrderReportWindow, OrderSummaryAndBackKeepsTheContainer)
{
    results::viewerState().CurrentContainer = 2;
    reports::frmOrderRep window;

    window.cmdOrderSum->click();
    // The window is never shown, so isVisible would be false in either view. isVisibleTo tells
    // whether the grid itself was hidden. These values are read before the click back, which
    // changes them again.
    const bool summaryHidesDetails = !window.SpreadSolDetails->isVisibleTo(&window);
    const QString summaryItem = window.mnuPrintCurrent->text();
    const QString backCaption = window.cmdPrev->text();
    // In the summary this button leads back to the container view instead of to the previous
    // container, so container 2 stays current.
    window.cmdPrev->click();

    EXPECT_TRUE(summaryHidesDetails);
    EXPECT_EQ(summaryItem, "P3528");
    EXPECT_EQ(backCaption, "P3486 # 2 P2592");
    EXPECT_EQ(results::viewerState().CurrentContainer, 2);
    EXPECT_EQ(window.cmdPrev->text(), "<");
    EXPECT_DOUBLE_EQ(window.cmdPrev->font().pointSizeF(), 13.5);
    EXPECT_TRUE(window.cmdPrev->font().bold());
    EXPECT_TRUE(window.containerView());
}

// Grown by the user, the product table takes the room and the buttons stay
// centred below it; the order summary keeps the added room; the window never
// gets smaller than its design.
TEST_F(OrderReportWindow, AGrownWindowGivesItsRoomToTheProductTable)
{
    reports::frmOrderRep window;
    window.show();
    // The design geometry is recorded before growing, as the expectations below are offsets from
    // it.
    const QSize design = window.size();
    const QRect table = window.SpreadOrderRep->geometry();
    const QRect next = window.cmdNext->geometry();
    EXPECT_EQ(window.minimumSize(), design);

    window.resize(design + QSize(300, 200));

    // The table's left and top stay put while its right and bottom edges move by the full 300 and
    // 200.
    EXPECT_EQ(window.SpreadOrderRep->geometry(), table.adjusted(0, 0, 300, 200));
    EXPECT_EQ(window.SpreadSolDetails->width(), table.width() + 300);
    // Staying centred means moving by half the added width, 300 / 2 = 150, and by the whole added
    // height.
    EXPECT_EQ(window.cmdNext->geometry(), next.translated(150, 200));

    window.cmdOrderSum->click();
    const QSize summaryDesign = window.minimumSize();
    EXPECT_LT(summaryDesign.height(), design.height());
    // The summary has its own, lower design size, and the 300 by 200 added earlier is put on top
    // of it.
    EXPECT_EQ(window.size(), summaryDesign + QSize(300, 200));
    EXPECT_EQ(window.SpreadOrderRep->width(), table.width() + 300);
}

// The window is built for container 1, then the viewer state moves to container 2 behind its back.
// Activation brings the title up to date, while the print item keeps the number it was built with.
TEST_F(OrderReportWindow, GridsFollowTheResultsWindowAtActivationWhileMenuItemsKeepTheirNumber)
{
    reports::frmOrderRep window;
    results::viewerState().CurrentContainer = 2;

    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers at once, so the test does not depend on the window system to activate the
    // window.
    QCoreApplication::sendEvent(&window, &activate);

    EXPECT_EQ(window.windowTitle(), "P3530 - (P3486 2)");
    EXPECT_EQ(window.mnuPrintCurrent->text(), "P3486 #1");
    window.cmdPrev->click();
    EXPECT_EQ(window.mnuPrintCurrent->text(), "P3486 #1");
    EXPECT_EQ(results::viewerState().CurrentContainer, 1);
}

// The order has two containers, so 3 and 0 lie just outside the range. Each refused switch shows
// one message and leaves the current container alone.
TEST_F(OrderReportWindow, SwitchOutsideTheOrderTellsAndChangesNothing)
{
    EXPECT_FALSE(reports::SwitchToContainer(3));
    EXPECT_FALSE(reports::SwitchToContainer(0));

    ASSERT_EQ(m_box->shown().size(), 2u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P17613)");
    EXPECT_EQ(results::viewerState().CurrentContainer, 1);
    EXPECT_TRUE(reports::SwitchToContainer(2));
    // Holds a single entry, which shows that the refused switches never reached the diagram.
    EXPECT_EQ(m_results.diagramSwitches, (std::vector<int16_t> { 2 }));
}

TEST_F(OrderReportWindow, HiddenCopyPutsTheTableOnTheClipboardAsTabSeparatedText)
{
    reports::frmOrderRep window;

    // The Edit menu is not visible, so the action is triggered directly. The text begins with the
    // first product row, because headings are not copied.
    window.mnuCopy->trigger();

    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith("1\tL1\tCarton A\t")) << text.toStdString();
    EXPECT_FALSE(window.mnuEdit->menuAction()->isVisible());
}

// With the English dictionary no text of this window or of the load details
// window is missing ("***").
TEST_F(OrderReportWindow, EveryTextOfItAndOfTheLoadDetailsIsInTheEnglishDictionary)
{
    // Stops here on failure, since without the dictionary the texts checked below would not be the
    // English ones.
    ASSERT_NE(platform::dict::SetLangFile(testsupport::shippedDictionary().c_str()), 0);

    reports::frmOrderRep order;
    QStringList texts = textsOf(order);
    // The summary changes captions and title, so the texts are gathered a second time. The window
    // stays in that view, which the title checked at the end reflects.
    order.cmdOrderSum->click();
    texts << textsOf(order);
    reports::frmSolDetails details;
    texts << textsOf(details);

    for (const QString& text : texts)
        EXPECT_FALSE(text.contains("***")) << text.toStdString();
    EXPECT_EQ(order.windowTitle().toStdString(), "Order Report Summary - (Order Summary)");
    EXPECT_EQ(order.cmdPrev->text().toStdString(), "Container # 1 View");
    EXPECT_EQ(details.windowTitle().toStdString(), "Load Details #1");
}

TEST_F(OrderReportWindow, Screenshots)
{
    reports::frmOrderRep window;
    window.show();
    platform::ui::saveScreenshot(window, "order-report-container");
    // The pictures are not compared with stored ones; this check catches a window that came out
    // blank.
    EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(window));
    window.cmdOrderSum->click();
    platform::ui::saveScreenshot(window, "order-report-summary");
    EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(window));
    window.cmdPrev->click();
    window.resize(window.size() + QSize(400, 250));
    platform::ui::saveScreenshot(window, "order-report-grown");
    EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(window));
}

} // namespace
