/*
 * Drives the wizard options dialog through its own controls and compares two shared values: the
 * 12-digit option string in the load records and WizardType in the program mode flags. The dialog
 * tests set both with start(), then build the form, which reads them into its controls. OK writes
 * back according to the chosen radio button, while Cancel leaves both values alone.
 */
#include "calc/frmwizoptions.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "calc/wizardoptions.h"
#include "common/phrases.h"
#include "loadrecords/records.h"
#include "platform/screenshot.h"
#include "testsupport/screenshot.h"

namespace {

using namespace calc;

std::string options()
{
    return loadrecords::loadRecords().input.wizardOptions();
}

class WizOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both objects are shared, so values from one test would otherwise reach the next.
        loadrecords::loadRecords() = {};
        programModeFlags() = {};
    }
    // Call this before the form is built, because the constructor takes the shown choice and
    // options from these values.
    static void start(int16_t type, const std::string& o)
    {
        programModeFlags().WizardType = type;
        loadrecords::loadRecords().input.setWizardOptions(o);
    }
    static void ok(frmWizOptions& form) { form.cmdOk->click(); }
};

TEST_F(WizOptionsTest, DefaultsSetTypeZeroUnlessTheEditorRouteIsChosen)
{
    programModeFlags().WizardType = FixedOptionsWizard;
    SetDefaultWizardOptions();
    EXPECT_EQ(options(), "111130115010");
    EXPECT_EQ(programModeFlags().WizardType, LoadingComponentWizard);

    // With EditTruckWizard set, the call touches neither the string nor the type; from
    // FixedOptionsWizard it has just reset both.
    start(EditTruckWizard, "010101010101");
    SetDefaultWizardOptions();
    EXPECT_EQ(options(), "010101010101");
    EXPECT_EQ(programModeFlags().WizardType, EditTruckWizard);
}

TEST_F(WizOptionsTest, LoadingTheDefaultsShowsThemAndOkStoresThemUnchanged)
{
    start(LoadingComponentWizard, kDefaultWizardOptions);
    frmWizOptions form;

    EXPECT_TRUE(form.OptLoadWiz[1]->isChecked());
    EXPECT_TRUE(form.chkSeqCodes->isChecked());
    EXPECT_TRUE(form.chkStackRest->isChecked());
    EXPECT_TRUE(form.optStackRest[0]->isChecked());
    EXPECT_TRUE(form.optLoadDir[0]->isChecked());
    EXPECT_TRUE(form.optCmplxNumLoads[0]->isChecked());
    EXPECT_TRUE(form.optCmplxPriority[0]->isChecked());
    EXPECT_EQ(form.txtOverhang->text(), "15");
    EXPECT_EQ(form.windowTitle().toStdString(), common::GetPhrase(2644));
    EXPECT_EQ(form.OptLoadWiz[3]->text().toStdString(), common::GetPhrase(4807));

    ok(form);
    EXPECT_EQ(options(), "111130115010");
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(WizOptionsTest, OkStoresByTheChosenWizard)
{
    struct Row {
        const char* name;
        int choice;
        const char* overhang; // null: left as shown
        const char* expected;
        int16_t type;
    };
    // Buttons 0 to 3 choose the built-in, component, editor and fixed wizards. The overhang fills
    // the eighth and ninth digits, so 7 is stored as 07. Button 3 stores a string of its own in
    // place of the user's; buttons 0 and 2 leave the string as it was.
    const Row rows[] = {
        {"FixedOptionsDiscardTheUsers", 3, nullptr, "010131100010", FixedOptionsWizard},
        {"OverhangOfSevenIsTwoDigits", 1, "7", "111130107010", LoadingComponentWizard},
        {"EmptyOverhangIsZero", 1, "", "111130100010", LoadingComponentWizard},
        {"BuiltInKeepsTheComponentsOptions", 0, nullptr, "111130115010", BuiltInContainerWizard},
        {"EditorRouteKeepsTheString", 2, nullptr, "111130115010", EditTruckWizard},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start(LoadingComponentWizard, kDefaultWizardOptions);
        frmWizOptions form;

        form.OptLoadWiz[static_cast<std::size_t>(row.choice)]->click();
        // Null skips the field, while an empty text really clears it and is stored as 00.
        if (row.overhang)
            form.txtOverhang->setText(row.overhang);
        ok(form);

        EXPECT_EQ(options(), row.expected);
        EXPECT_EQ(programModeFlags().WizardType, row.type);
    }
}

TEST_F(WizOptionsTest, ChoicesEnableTheirOptions)
{
    start(LoadingComponentWizard, kDefaultWizardOptions);
    frmWizOptions form;

    form.OptLoadWiz[0]->click();
    EXPECT_TRUE(form.chkSeqCodes->isEnabled());
    EXPECT_TRUE(form.optCmplxNumLoads[1]->isEnabled());
    EXPECT_FALSE(form.chkStackRest->isEnabled());
    EXPECT_FALSE(form.optLoadDir[0]->isEnabled());
    // The overhang is blanked on screen only: OK with this choice still stores the 15, as the
    // BuiltIn row of the table above shows.
    EXPECT_TRUE(form.txtOverhang->text().isEmpty());

    form.OptLoadWiz[1]->click();
    EXPECT_TRUE(form.chkStackRest->isEnabled());
    EXPECT_TRUE(form.optCmplxPriority[3]->isEnabled());
    EXPECT_FALSE(form.chkOrientCodes->isEnabled());
    EXPECT_EQ(form.txtOverhang->text(), "15");

    form.OptLoadWiz[2]->click();
    EXPECT_FALSE(form.chkSeqCodes->isEnabled());
    EXPECT_FALSE(form.optCmplxNumLoads[0]->isEnabled());
}

TEST_F(WizOptionsTest, CancelKeepsStringAndType)
{
    start(FixedOptionsWizard, "101040215011");
    frmWizOptions form;

    form.OptLoadWiz[1]->click();
    form.cmdCancel->click();

    EXPECT_EQ(options(), "101040215011");
    EXPECT_EQ(programModeFlags().WizardType, FixedOptionsWizard);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(WizOptionsTest, OverhangStaysWithinItsTwoDigits)
{
    start(LoadingComponentWizard, "111130198010");
    frmWizOptions form;

    // From 98 the first click reaches 99 and the second has no effect, since 100 would not fit the
    // two digits.
    form.UpDownUp->click();
    form.UpDownUp->click();
    EXPECT_EQ(form.txtOverhang->text(), "99");
    form.txtOverhang->clear();
    // insert() obeys the field's validator and length limit as typing does: x is refused, and so
    // is 3 as a third character.
    for (const char* key : {"1", "x", "2", "3"})
        form.txtOverhang->insert(key);
    EXPECT_EQ(form.txtOverhang->text(), "12");
    form.txtOverhang->setText("1");
    // The down button stops at 1, although an emptied field is stored as 0.
    form.UpDownDown->click();
    EXPECT_EQ(form.txtOverhang->text(), "1");

    form.txtOverhang->setText("99");
    ok(form);
    EXPECT_EQ(options(), "111130199010");
}

TEST_F(WizOptionsTest, TimerPutsTheWizardChoiceBack)
{
    start(BuiltInContainerWizard, kDefaultWizardOptions);
    frmWizOptions form;
    // setChecked() does not emit clicked(), so the button changes without the signal a user's
    // click would send, and the timer has something to put back.
    form.OptLoadWiz[3]->setChecked(true);

    QElapsedTimer clock;
    clock.start();
    // Timers fire only while events are processed, so the loop keeps the queue running for 30 ms.
    while (clock.elapsed() < 30)
        QCoreApplication::processEvents();

    EXPECT_TRUE(form.OptLoadWiz[0]->isChecked());
}

TEST_F(WizOptionsTest, ScreenshotPerWizardChoice)
{
    start(LoadingComponentWizard, kDefaultWizardOptions);
    frmWizOptions form;
    form.show();
    for (int i = 0; i < 4; ++i) {
        form.OptLoadWiz[static_cast<std::size_t>(i)]->click();
        QCoreApplication::processEvents();
        platform::ui::saveScreenshot(form, "frmWizOptions-" + std::to_string(i));
        EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(form)) << i;
    }
}

} // namespace
