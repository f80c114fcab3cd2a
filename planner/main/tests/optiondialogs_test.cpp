/*
 * Drives the option dialogs without a user: a test sets the shared records, builds a dialog,
 * changes its widgets directly and calls ok() or cancel(). The outcome is then read from the
 * product and shape records, the path table, the scene properties, the dialog's own result fields
 * or the recorded message boxes. Public fields such as ICalledBy, ShowNonStackable and LoadMax are
 * set after construction but before the dialog is shown or loads its fields, since they decide
 * which controls can be used.
 */
#include "plannerfixture.h"

#include "planner/calculation.h"
#include "planner/inputrecords.h"
#include "planner/optiondialogs.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "platform/screenshot.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace planner;
using loadrecords::ProductRecord;

class OptionDialogTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        setProductCount(1);
        // Sequence 1 is inside the accepted range, so a dialog that loads this record can be
        // confirmed without touching the field.
        productRecord(0).setInteger(ProductRecord::kSequence, 1);
    }
};

TEST_F(OptionDialogTest, LoadingRulesRefuseValuesOutOfRange)
{
    struct Case {
        const char* name;
        const char *sequence, *priority, *stack;
        int phrase; // 0: accepted
    };
    // The rows mark the limits: sequence runs from 1 to 9999, while priority and stack restriction
    // also take 0. Each refused row breaks one limit only, so the phrase shown belongs to that
    // field.
    const Case cases[] = {
        {"sequence 0", "0", "1", "1", 3400},         {"sequence 10000", "10000", "1", "1", 3400},
        {"priority 10000", "5", "10000", "1", 1530}, {"stack 10000", "5", "1", "10000", 1532},
        {"zeros allowed", "1", "0", "0", 0},         {"9999 everywhere", "9999", "9999", "9999", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Installs a fresh message box for each case. Otherwise messages would add up over the
        // loop and the count of one would fail at the second refused case.
        answerWith({});
        frmLoadRules dialog;
        dialog.sequence->setText(c.sequence);
        dialog.priority->setText(c.priority);
        dialog.stackRestriction->setText(c.stack);

        dialog.ok();

        if (c.phrase == 0) {
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(productRecord(0).integer(ProductRecord::kStackRestriction), std::stoi(c.stack));
        } else {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].prompt, common::GetPhrase(c.phrase));
            // A refusal must not accept the dialog, so the user can correct the value.
            EXPECT_NE(dialog.result(), QDialog::Accepted);
        }
    }
}

TEST_F(OptionDialogTest, HiddenNonStackableBoxClearsTheFlag)
{
    shapeRecord(0).NonStackable = -1;
    frmLoadRules box;
    // Has to be set before Loading_Fields(). With the check box hidden, ok() stores 0 even though
    // the record held -1, the value for a set flag.
    box.ShowNonStackable = false;
    box.Loading_Fields();
    box.ok();
    EXPECT_EQ(shapeRecord(0).NonStackable, 0);

    // The first dialog cleared the flag, so it is set again; with the box shown, -1 is loaded as
    // checked and written back as -1.
    shapeRecord(0).NonStackable = -1;
    frmLoadRules pallet;
    pallet.ShowNonStackable = true;
    pallet.Loading_Fields();
    EXPECT_TRUE(pallet.nonStackable->isChecked());
    pallet.show();
    platform::ui::saveScreenshot(pallet, "dialog-loading-rules");
    pallet.ok();
    EXPECT_EQ(shapeRecord(0).NonStackable, -1);
}

TEST_F(OptionDialogTest, UnknownControlFaceOpensAsNoneAndStoresZero)
{
    // None of the options stands for 3, so the dialog falls back to the first one, and ok() then
    // overwrites the 3 with 0.
    productRecord(0).setInteger(ProductRecord::kControlFace, 3);
    frmControlFace dialog;
    EXPECT_TRUE(dialog.options[0]->isChecked());
    dialog.show();
    platform::ui::saveScreenshot(dialog, "dialog-control-face");

    dialog.ok();
    EXPECT_EQ(productRecord(0).integer(ProductRecord::kControlFace), 0);

    frmControlFace end;
    // The option's index is not the stored value: options[3] is stored as 6.
    end.options[3]->setChecked(true);
    end.ok();
    EXPECT_EQ(productRecord(0).integer(ProductRecord::kControlFace), 6);
}

TEST_F(OptionDialogTest, InputOptionsFromTheProductDialogKeepTheUnits)
{
    common::pathTable().Units = 0;
    frmInputOptions fromProduct;
    fromProduct.ICalledBy = 1;
    fromProduct.show();
    EXPECT_FALSE(fromProduct.unitsFrame->isEnabled());
    EXPECT_FALSE(fromProduct.problemButton->isEnabled());
    // setChecked works on a disabled button too, so english really is selected here. ok() must
    // still leave Units at 0 while taking over the description setting from the same dialog.
    fromProduct.english->setChecked(true);
    fromProduct.showDescription->setChecked(true);
    fromProduct.ok();
    EXPECT_EQ(common::pathTable().Units, 0);
    EXPECT_TRUE(programModeFlags().ShowDescriptions);
    EXPECT_TRUE(fromProduct.DialogResult);

    // ICalledBy keeps its default here, and the same choice of english now changes Units from 0 to
    // 1.
    frmInputOptions fromMain;
    fromMain.show();
    platform::ui::saveScreenshot(fromMain, "dialog-input-options");
    fromMain.english->setChecked(true);
    fromMain.ok();
    EXPECT_EQ(common::pathTable().Units, 1);

    frmInputOptions cancelled;
    cancelled.cancel();
    EXPECT_FALSE(cancelled.DialogResult);
}

TEST_F(OptionDialogTest, ProblemDefinitionWritesTheInputOuterOnOk)
{
    // Set before the dialog is built, in the fixture's month-first format; the text must come back
    // from ok() unchanged.
    problemTexts().Date = "03/04/2025";
    frmprobdef dialog;
    dialog.show();
    dialog.name->setText("North route");
    dialog.code->setText("NR-7");
    platform::ui::saveScreenshot(dialog, "dialog-problem-definition");

    dialog.ok();

    // Names are padded to a fixed width: "North route" has 11 characters and is stored as 50. The
    // property checks below therefore compare only the leading part.
    EXPECT_EQ(problemTexts().Name.size(), 50u);
    EXPECT_EQ(common::GetStringProp(outer("nqInput"), common::PropProductName).substr(0, 11), "North route");
    EXPECT_EQ(common::GetStringProp(outer("nqInput"), common::PropProductCode).substr(0, 4), "NR-7");
    EXPECT_EQ(problemTexts().Date, "03/04/2025");
}

TEST_F(OptionDialogTest, PalletLoadChoiceWithoutExtraLoadsAllowsOnlyNormal)
{
    frmChooseLoad dialog;
    dialog.LoadMDA = false;
    dialog.LoadMax = false;
    dialog.show();
    platform::ui::saveScreenshot(dialog, "dialog-choose-load");
    EXPECT_FALSE(dialog.options[1]->isEnabled());
    EXPECT_FALSE(dialog.options[2]->isEnabled());

    dialog.ok();
    // LoadToUse counts from 1 while the options count from 0, so the first option gives 1.
    EXPECT_EQ(dialog.LoadToUse, 1);
    EXPECT_FALSE(dialog.Cancelled());

    frmChooseLoad cancelled;
    cancelled.LoadToUse = 1;
    cancelled.cancel();
    // cancel() overwrites the 1 set above with 3.
    EXPECT_EQ(cancelled.LoadToUse, 3);
    EXPECT_TRUE(cancelled.Cancelled());
}

TEST_F(OptionDialogTest, FailedProductsListShowsEachNameTwice)
{
    FailedExportList() = {{17, "CRATE", "CRATE"}, {42, "DRUM 200L", ""}};
    frmFailedProducts dialog;
    dialog.show();
    platform::ui::saveScreenshot(dialog, "dialog-failed-products");

    ASSERT_EQ(dialog.list->count(), 2);
    // Number and names are separated by tabs, and each name is padded to 12 characters: "CRATE"
    // gets seven blanks.
    EXPECT_EQ(dialog.list->item(0)->text().toStdString(), "17\tCRATE       \tCRATE       ");
    // The list is shared state that outlives the dialog, so it is emptied again.
    FailedExportList().clear();
}
