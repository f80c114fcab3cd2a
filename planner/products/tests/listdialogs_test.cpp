// The caliper and product-name dialogs: sorting with the include flags, Add and
// Delete at their limits, the regional decimal sign, OK and Cancel.

#include "products/listdialogs.h"

#include "plannerfixture.h"

#include "common/dialogflag.h"
#include "common/pathtable.h"

#include "platform/ini.h"
#include "platform/screenshot.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

using namespace products;

// The lists are written to the settings before a dialog is built, since the dialogs read them when
// constructed. What OK or Cancel did is then read back from the settings file.
class ListDialogsTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        // With units 0 the calipers are kept in the section Calipers-Metric, which the tests read.
        common::pathTable().Units = 0;
        // Shared by the whole process, so TearDown has to put it back after the test that sets a
        // comma.
        m_regional = common::regionalSymbols();
        common::regionalSymbols().DecimalSign = ".";
    }
    void TearDown() override
    {
        common::regionalSymbols() = m_regional;
        PlannerTest::TearDown();
    }
    common::RegionalSymbols m_regional;
    static std::string text(QTableWidget* grid, int row, int column)
    {
        return grid->item(row, column)->text().toStdString();
    }
    static bool ticked(QTableWidget* grid, int row)
    {
        // The include box sits in the last column, inside a widget that fills the cell, so it is
        // found as a child and not as an item.
        return grid->cellWidget(row, grid->columnCount() - 1)->findChild<QCheckBox*>()->isChecked();
    }
    static std::string stored(const std::string& section, const std::string& key)
    {
        // The fallback tells a missing entry from one with an empty value.
        return platform::ini::getString(common::pathTable().UserSettingsPath, section, key, "<none>");
    }
};

TEST_F(ListDialogsTest, RowsAreSortedByNameAndTheIncludeFlagsMoveWithThem)
{
    // Written in reverse order with different flags, so a sort that moved only the names would
    // leave the ticks on the wrong rows.
    calc::WriteCalipers({{"Zeta", 12.5f, 0, 0}, {"Alpha", 3, 0.5f, 1}});

    frmCaliper dialog;

    EXPECT_EQ(text(dialog.Spread1, 0, 0), "Alpha");
    EXPECT_TRUE(ticked(dialog.Spread1, 0));
    EXPECT_EQ(text(dialog.Spread1, 0, 1), "3.0000");
    EXPECT_EQ(text(dialog.Spread1, 1, 0), "Zeta");
    EXPECT_FALSE(ticked(dialog.Spread1, 1));
    EXPECT_EQ(text(dialog.Spread1, 1, 1), "12.5000");
    platform::ui::saveScreenshot(dialog, "frmCaliper");
}

TEST_F(ListDialogsTest, WithACommaTheGridShowsCommasAndTheFileKeepsPoints)
{
    common::regionalSymbols().DecimalSign = ",";
    calc::WriteCalipers({{"C-Flute", 4, 0.55f, 1}});
    frmCaliper dialog;
    ASSERT_EQ(text(dialog.Spread1, 0, 1), "4,0000");

    dialog.Spread1->item(0, 1)->setText("4,25");
    dialog.cmdOK->click();

    EXPECT_EQ(common::DialogFlag(), 0);
    // One line of fixed widths: the name padded to 20, the two numbers with 10 places each,
    // 00004.2500 and 00000.5500, then the include flag 1. The typed 4,25 is stored with a point.
    EXPECT_EQ(stored("Calipers-Metric", "1Pack"), "C-Flute             00004.250000000.55001");
}

TEST_F(ListDialogsTest, TheTwoHundredAndFirstAddBeepsAndAddsNothing)
{
    frmPackName dialog;
    for (int i = 0; i < 200; ++i)
        dialog.cmdAdd->click();
    ASSERT_EQ(dialog.count(), 200);

    dialog.cmdAdd->click();

    EXPECT_EQ(dialog.count(), 200);
    // The refused row brings up no message box, so nothing waits for an answer.
    EXPECT_TRUE(messages().empty());
}

TEST_F(ListDialogsTest, DeleteAsksAndDoesNothingOnAnEmptyList)
{
    calc::WriteCalipers({{"Board", 1, 0, 1}});
    // No names have been stored, so this list is empty and Delete must not even ask.
    frmPackName names;

    names.cmdDelete->click();

    EXPECT_TRUE(messages().empty());
    frmCaliper calipers;
    // Answers are used in turn: 2 keeps the row, 1 deletes it.
    answerWith({2, 1});
    calipers.cmdDelete->click();
    EXPECT_EQ(calipers.count(), 1);
    calipers.cmdDelete->click();
    EXPECT_EQ(calipers.count(), 0);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].prompt, "Delete the selected row?"); // not one of the axle form's messages
    EXPECT_EQ(messages()[0].title, "Delete");
}

TEST_F(ListDialogsTest, OkWritesTheGridInItsOrderUnsorted)
{
    calc::WritePackNames({{"One", 1}, {"Two", 1}, {"Three", 0}});
    frmPackName dialog;
    // Loading has sorted the rows to One, Three, Two. Row 0 is deleted with the answer 1, which
    // leaves Three and Two, and the added row becomes #3.
    answerWith({1});
    dialog.Spread1->setCurrentCell(0, 0);
    dialog.cmdDelete->click();
    dialog.cmdAdd->click();

    dialog.cmdOK->click();

    EXPECT_EQ(stored("PackInfo", "Quantity"), "3");
    EXPECT_EQ(stored("PackInfo", "1Name"), "Three          0");
    EXPECT_EQ(stored("PackInfo", "2Name"), "Two            1");
    // Still last, although a sort would put # before the letters. The name is padded to 15, and a
    // new row starts with its include flag set.
    EXPECT_EQ(stored("PackInfo", "3Name"), "#3             1");
    // OK also brings the list in memory up to date, not only the file.
    EXPECT_EQ(calc::Calipers().packNames.size(), 3u);
}

TEST_F(ListDialogsTest, CancelWritesNothingAndAnswersMinusOne)
{
    calc::WritePackNames({{"One", 1}});
    frmPackName dialog;
    dialog.cmdAdd->click();

    dialog.cmdCancel->click();

    EXPECT_EQ(common::DialogFlag(), -1);
    // The grid had two rows when it was cancelled; the file still counts the one stored before.
    EXPECT_EQ(stored("PackInfo", "Quantity"), "1");
    platform::ui::saveScreenshot(dialog, "frmPackName");
}
