// The order report and load details windows with the shipped dictionary: every
// caption, menu item, button and heading they show has its text there.
#include "reports/frmorderrep.h"
#include "reports/frmsoldetails.h"

#include <reports_testkit/reportstest.h>
#include <results/viewerstate.h>

#include "platform/dict.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

#include "inputboxes.h"
#include "testsupport/shippeddictionary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Each test builds a real window on the fixture load, gathers its texts through the Qt object tree
// and searches them for the missing-phrase mark. No expected wording is listed, so rewording the
// dictionary does not break these tests.
class GridWindowTexts : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        reports_tests::copyOrderDataToInputBoxes();
        results::viewerState().ContainerCount = 2;
        results::viewerState().CurrentContainer = 1;
        // The dictionary is chosen before a test constructs its window, so captions set in the
        // constructor already come from it.
        platform::dict::SetLangFile(testsupport::shippedDictionary().c_str());
    }
    void TearDown() override
    {
        // The grid windows are closed before the base class tears its own part down.
        reports::CloseGridWindows();
        ReportsTest::TearDown();
    }
    // The texts a user reads on the window; a phrase missing from the
    // dictionary shows as "***".
    static QStringList shownTexts(const QWidget& window)
    {
        QStringList texts{window.windowTitle()};
        // findChildren searches the whole tree below the window, hidden children included, so
        // texts that are not visible at the moment are checked as well. A text gathered twice does
        // no harm.
        for (const QAction* action : window.findChildren<QAction*>())
            texts << action->text();
        for (const QMenu* menu : window.findChildren<QMenu*>())
            texts << menu->title();
        for (const QPushButton* button : window.findChildren<QPushButton*>())
            texts << button->text();
        for (const QTableWidget* table : window.findChildren<QTableWidget*>())
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c) {
                    // A cell that never received an item gives a null pointer and is passed over.
                    if (const QTableWidgetItem* item = table->item(r, c))
                        texts << item->text();
                    // Headings are taken during the first row only, so a table of 3 rows and 7
                    // columns adds 7 headings instead of 21.
                    if (const QTableWidgetItem* heading = table->horizontalHeaderItem(c); heading && r == 0)
                        texts << heading->text();
                }
        return texts;
    }
    static void expectEveryTextFound(const QWidget& window)
    {
        // The mark is looked for anywhere in the text, which also catches a missing phrase joined
        // to a number or another phrase. EXPECT lets one run report every bad text.
        for (const QString& text : shownTexts(window))
            EXPECT_FALSE(text.contains("***")) << text.toStdString() << " on " << window.windowTitle().toStdString();
    }
};

} // namespace

TEST_F(GridWindowTexts, LoadDetailsShowEveryText)
{
    reports::frmSolDetails window;

    expectEveryTextFound(window);
}

TEST_F(GridWindowTexts, OrderReportShowsEveryTextInBothViews)
{
    // Set ahead of the constructor, so the window finds the flag while it is being built.
    results::viewerState().OrderReportOpen = -1;
    reports::frmOrderRep window;
    expectEveryTextFound(window);

    // click() runs the connected slots before it returns, so the second check reads the window
    // after the switch.
    window.cmdOrderSum->click();

    expectEveryTextFound(window);
}
