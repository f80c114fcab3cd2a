/*
 * Runs the input dialog in its different modes without a user: decimal places, names and codes,
 * and the properties of a report template. The fixture installs a modal runner that hands the
 * dialog to a script set by the test, so the script fills in fields and presses OK or Cancel while
 * the call under test is still waiting. Afterwards the test checks what was returned and what
 * reached the settings file, the kernel properties or the template record. The last test builds
 * the form itself and compares the place of its controls.
 */
#include "results/frmmis.h"

#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "reports/outputrecords.h"

#include "reports_testkit/reportstest.h"

#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/propertyids.h"
#include "common/viewersettings.h"

#include <platform/ini.h>
#include <platform/screenshot.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <string>

namespace {

using namespace results;

// Types the text into the field key by key, so its validator has its say.
void typeInto(QLineEdit* edit, const QString& text)
{
    // Setting text from code passes by the validator, so just the emptying is done that way and
    // each character follows as a key press.
    edit->clear();
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

// Counts the dialogs shown and runs the current script on each. A script stays set until the next
// call of answer, and it often refers to local variables of the test, so it must be replaced
// before those go out of scope and another dialog is shown.
class InputDialog : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        // The name and code prompt is shared state and would otherwise carry over from the test
        // before.
        NameCodePrompt() = {};
        m_previous = common::setModalRunner([this](QDialog& dialog) {
            ++m_shown;
            // The cast to a reference throws for a dialog of any other class, so a wrong dialog
            // cannot pass unnoticed.
            auto& mis = dynamic_cast<frmMIS&>(dialog);
            if (m_answer)
                m_answer(mis);
        });
    }
    void TearDown() override
    {
        common::setModalRunner(std::move(m_previous));
        ReportsTest::TearDown();
    }
    void answer(std::function<void(frmMIS&)> script) { m_answer = std::move(script); }
    std::string settingsValue(const std::string& key) const
    {
        return platform::ini::getString(settingsFile(), "Main-Viewer", key, "<none>");
    }
    static void clickOk(frmMIS& mis) { static_cast<QPushButton*>(mis.control("cmdOK"))->click(); }
    static void clickCancel(frmMIS& mis) { static_cast<QPushButton*>(mis.control("cmdCancel"))->click(); }
    static void screenshot(frmMIS& mis, const std::string& name)
    {
        mis.show();
        platform::ui::saveScreenshot(mis, name);
        mis.hide();
    }

    int m_shown = 0;

private:
    std::function<void(frmMIS&)> m_answer;
    common::ModalRunner m_previous;
};

// Mode 0 ends without a dialog, so the runner is not reached and the counter stays at 0.
TEST_F(InputDialog, ModeZeroShowsNothingAndStaysZero)
{
    EXPECT_EQ(ShowInputDialog(0), 0);

    EXPECT_EQ(m_shown, 0);
    EXPECT_EQ(viewerState().InputDialogMode, 0);
}

TEST_F(InputDialog, DecimalPlacesAreReadTypedAndStoredWithTheirLabelFormat)
{
    struct Case {
        const char* name;
        const char* typed;
        const char* kept; // what the field holds after typing
        const char* format;
    };
    // In the last row the 9 is refused at the key press and the 2 is taken, so the field holds 2
    // and the format becomes 0.00.
    const Case cases[] = {{"None", "0", "0", "0"}, {"Three", "3", "3", "0.000"}, {"NineCannotBeTyped", "92", "2", "0.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An older LabelDP beside the places the pictures were labelled with at the start.
        writeSettings("[Main-Viewer]\nLabelZQ=0\nLabelDP=1\n");
        // Loads the settings just written, so that the dialog starts from LabelZQ, which is 0, and
        // not from the LabelDP of 1.
        common::ReadViewerLabelSettings();
        QString shownFirst;
        QString kept;
        answer([&](frmMIS& mis) {
            shownFirst = mis.field("txtc3Decimal")->text();
            typeInto(mis.field("txtc3Decimal"), c.typed);
            kept = mis.field("txtc3Decimal")->text();
            clickOk(mis);
        });

        const int16_t mode = ShowInputDialog(2);

        EXPECT_EQ(shownFirst, "0"); // what the pictures show
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(mode, 2);
        EXPECT_EQ(common::viewerSettings().LabelFormat, c.format);
        EXPECT_EQ(settingsValue("LabelDP"), c.kept);
        // Emptied first, so that the format checked next must come from the settings file and not
        // from memory.
        common::viewerSettings().LabelFormat.clear();
        common::ReadViewerLabelSettings(); // the next start labels with the chosen places
        EXPECT_EQ(common::viewerSettings().LabelFormat, c.format);
    }
}

TEST_F(InputDialog, TooManyDecimalPlacesAreRefusedAndCancelStoresNothing)
{
    writeSettings("[Main-Viewer]\nLabelZQ=2\n");
    common::ReadViewerLabelSettings();
    // Starts at -1, which is no dialog result, so the check below also proves that the script ran.
    int resultAfterOk = -1;
    answer([&](frmMIS& mis) {
        EXPECT_EQ(mis.field("txtc3Decimal")->text(), "2");
        // The field takes this text, as a 5 is allowed where a 9 is not, and the refusal comes
        // with OK.
        typeInto(mis.field("txtc3Decimal"), "55");
        clickOk(mis);
        resultAfterOk = mis.result();
        screenshot(mis, "input-dialog-decimal-places");
        clickCancel(mis);
    });

    const int16_t mode = ShowInputDialog(2);

    EXPECT_EQ(resultAfterOk, QDialog::Rejected); // still open
    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P3655");
    EXPECT_EQ(m_box->shown()[0].icon, common::MB_ICONCRITICAL);
    EXPECT_EQ(m_box->shown()[0].title, "P48");
    // A cancelled dialog answers 0 in place of its mode.
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(settingsValue("LabelDP"), "<none>");
    EXPECT_EQ(settingsValue("LabelZQ"), "2");
    EXPECT_EQ(common::viewerSettings().LabelDecimals, 2);
    EXPECT_EQ(common::viewerSettings().LabelFormat, "0.00");
}

TEST_F(InputDialog, NameAndCodeModesWriteTheProductAndOnlyModeThreeThePackage)
{
    struct Case {
        const char* name;
        int16_t mode;
        uint8_t kind;
        bool packageShown;
        const char* prompt; // NameCodePrompt's text afterwards
    };
    // Kind 1 asks for the name and kind 2 for the code, and the matching text ends up in
    // NameCodePrompt. Kind 0 asks for neither and leaves that text empty.
    const Case cases[] = {{"Mode3", 3, 0, true, ""},
                          {"Mode4", 4, 0, false, ""},
                          {"Mode9Name", 9, 1, false, "New name"},
                          {"Mode9Code", 9, 2, false, "C-7"}};
    const GkHandle input = common::FindOuterByKey("nqInput");
    const GkHandle package = FindDiagramOuter(101);
    ASSERT_NE(package, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Old values are written again for each case, because the case before has stored its new
        // ones.
        common::SetStringProp(input, common::PropProductName, "Old name");
        common::SetStringProp(input, common::PropProductCode, "");
        common::SetStringProp(package, common::PropName, "Box");
        NameCodePrompt() = {c.kind, ""};
        answer([&](frmMIS& mis) {
            EXPECT_EQ(mis.windowTitle(), "P630");
            EXPECT_EQ(mis.field("txtcProductName")->text(), "Old name");
            // The dialog is not on screen at this point, so the question is whether the field
            // would show with it.
            EXPECT_EQ(mis.field("txtcPackName")->isVisibleTo(&mis), c.packageShown);
            EXPECT_EQ(mis.field("txtcProductName")->maxLength(), 50);
            EXPECT_EQ(mis.field("txtcProductCode")->maxLength(), 25);
            if (c.packageShown) {
                EXPECT_EQ(mis.field("txtcPackName")->text(), "Box");
                EXPECT_EQ(mis.field("txtcPackName")->maxLength(), 15);
            }
            mis.field("txtcProductName")->setText("New name");
            mis.field("txtcProductCode")->setText("C-7");
            // The field is filled even where it is hidden; in modes 4 and 9 the package must still
            // be called Box afterwards.
            mis.field("txtcPackName")->setText("Crate");
            screenshot(mis, std::string("input-dialog-mode-") + std::to_string(c.mode));
            clickOk(mis);
        });

        EXPECT_EQ(ShowInputDialog(c.mode, package), c.mode);

        EXPECT_EQ(common::GetStringProp(input, common::PropProductName), "New name");
        EXPECT_EQ(common::GetStringProp(input, common::PropProductCode), "C-7");
        EXPECT_EQ(common::GetStringProp(package, common::PropName), c.packageShown ? "Crate" : "Box");
        EXPECT_EQ(NameCodePrompt().Text, c.prompt);
    }
}

TEST_F(InputDialog, AskingForTheNameOrCodeAnswersOnlyOnOk)
{
    std::string text = "kept";
    // OK with an empty code: success is told by the return value alone, since the text comes back
    // empty.
    answer([](frmMIS& mis) {
        mis.field("txtcProductCode")->setText("");
        clickOk(mis);
    });
    EXPECT_TRUE(AskNameOrCode(2, text));
    EXPECT_EQ(text, ""); // empty texts are stored as typed

    text = "kept";
    answer([](frmMIS& mis) { clickCancel(mis); });
    // On cancel the caller's text is left untouched and the mode returns to 0.
    EXPECT_FALSE(AskNameOrCode(1, text));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(viewerState().InputDialogMode, 0);
}

class TemplateDialog : public InputDialog {
protected:
    // The sizes and kinds are chosen to be recognised again afterwards. ViewKind2 is 9, which is
    // no valid kind, so it shows whether a value was kept as it was or replaced by a list choice.
    reports::TemplateRecord record() const
    {
        reports::TemplateRecord r;
        r.Name = "pallets.docx";
        r.EditKind = 1;
        r.Width = 120.5;
        r.Height = 80;
        r.ReportType = 2;
        r.PictureType = 1;
        r.VersionStamp = 2;
        r.ViewKind1 = 3;
        r.ViewKind2 = 9;
        return r;
    }
};

TEST_F(TemplateDialog, ANewTemplateStartsAtTheSizeOfItsUnits)
{
    struct Case {
        const char* name;
        uint8_t units;
        const char* size;
        const char* panel;
    };
    const Case cases[] = {{"Inches", 1, "4.0000", "P1276 P37"}, {"Millimetres", 0, "100.0000", "P1276 P36"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports::TemplateRecord r = record();
        // Edit kind 2 makes the dialog ignore the record's 120.5 by 80 and offer a starting size
        // instead, 4 in inches or 100 in millimetres, with four decimals.
        r.EditKind = 2;
        r.Units = c.units;
        answer([&](frmMIS& mis) {
            EXPECT_EQ(mis.windowTitle(), "P1315");
            EXPECT_EQ(mis.field("txtcProductName")->text(), c.size);
            EXPECT_EQ(mis.field("txtcProductCode")->text(), c.size);
            EXPECT_EQ(static_cast<QLabel*>(mis.control("pan3ProductName"))->text(), c.panel);
            clickCancel(mis);
        });

        EXPECT_FALSE(EditTemplateProperties(r));
        // Cancel is reported twice, by the return value and by Accepted staying 0; OK sets it to
        // -1.
        EXPECT_EQ(r.Accepted, 0);
        EXPECT_EQ(viewerState().InputDialogMode, 0);
    }
}

TEST_F(TemplateDialog, TheSplitListsComeWithTheTwoPictureTypeAndAreStoredOnlyWithIt)
{
    reports::TemplateRecord r = record();
    answer([&](frmMIS& mis) {
        QComboBox* type = mis.list("cbogList");
        // The selection is compared by item data and not by position, and the data equals the
        // record's ReportType.
        EXPECT_EQ(type->currentData().toInt(), 2);
        EXPECT_FALSE(mis.list("cbogDSplit", 1)->isVisibleTo(&mis));
        // Kept so that switching to two pictures and back can be checked for leaving the dialog at
        // its first height.
        const int shortHeight = mis.height();

        type->setCurrentIndex(1); // item data 1: two pictures
        EXPECT_TRUE(mis.list("cbogDSplit", 2)->isVisibleTo(&mis));
        EXPECT_GT(mis.height(), shortHeight);
        // The split lists need room, so the button moves down by 50, from 294 to 344, and returns
        // when they are hidden.
        EXPECT_EQ(mis.control("cmdOK")->y(), 344);
        // The list position is the kind less one, so kind 3 stands at index 2.
        EXPECT_EQ(mis.list("cbogDSplit", 1)->currentIndex(), 2); // kind 3
        EXPECT_EQ(mis.list("cbogDSplit", 2)->currentIndex(), 1); // 9 is no kind: the second entry
        EXPECT_EQ(mis.list("cbogDSplit", 1)->itemText(3), "P2469");
        screenshot(mis, "input-dialog-mode-6-two-pictures");

        type->setCurrentIndex(0);
        EXPECT_FALSE(mis.list("cbogDSplit", 1)->isVisibleTo(&mis));
        EXPECT_EQ(mis.height(), shortHeight);
        EXPECT_EQ(mis.control("cmdOK")->y(), 294);
        screenshot(mis, "input-dialog-mode-6");
        // Only the unit is switched; the width of 120.5 and the height of 80 must come out with
        // the same numbers.
        static_cast<QRadioButton*>(mis.control("OptUnits", 1))->click();
        clickOk(mis);
    });

    EXPECT_TRUE(EditTemplateProperties(r));

    EXPECT_EQ(r.Accepted, -1);
    EXPECT_DOUBLE_EQ(r.Width, 120.5);
    EXPECT_DOUBLE_EQ(r.Height, 80);
    EXPECT_EQ(r.Units, 1); // not converted
    EXPECT_EQ(r.ReportType, 2);
    EXPECT_EQ(r.PictureType, 1);
    EXPECT_EQ(r.VersionStamp, 2);
    EXPECT_EQ(r.ViewKind1, 3);
    // The second list stood at index 1, which would have given kind 2. The 9 is still there
    // because the split kinds are written just for the two-picture type.
    EXPECT_EQ(r.ViewKind2, 9);
}

TEST_F(TemplateDialog, AZeroSizeIsRefusedAndTheTwoPictureChoicesAreStored)
{
    reports::TemplateRecord r = record();
    r.ReportType = 1;
    answer([&](frmMIS& mis) {
        EXPECT_EQ(mis.list("cbogList")->currentData().toInt(), 1);
        // An empty width counts as zero and is refused with the first message. The script can go
        // on because a refused OK leaves the dialog open.
        mis.field("txtcProductName")->setText("");
        clickOk(mis);
        mis.field("txtcProductName")->setText("50");
        // Now the width is good and the height is zero, which brings the second message.
        mis.field("txtcProductCode")->setText("0.000");
        clickOk(mis);
        EXPECT_EQ(mis.result(), QDialog::Rejected);
        mis.field("txtcProductCode")->setText("2.5.1");
        // Index 3 gives kind 4. The version list also counts from one, so its index 0 is stored as
        // 1, while the picture type is stored as the index itself.
        mis.list("cbogDSplit", 2)->setCurrentIndex(3);
        mis.list("cbogPicType")->setCurrentIndex(0);
        mis.list("cbogVer")->setCurrentIndex(0);
        clickOk(mis);
    });

    EXPECT_TRUE(EditTemplateProperties(r));

    ASSERT_EQ(m_box->shown().size(), 2u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P1273");
    EXPECT_EQ(m_box->shown()[1].prompt, "P1274");
    EXPECT_EQ(m_box->shown()[1].icon, common::MB_ICONINFORMATION);
    EXPECT_EQ(m_box->shown()[1].title, "P3845");
    EXPECT_DOUBLE_EQ(r.Width, 50);
    EXPECT_DOUBLE_EQ(r.Height, 2.5); // the leading number
    EXPECT_EQ(r.ReportType, 1);
    EXPECT_EQ(r.ViewKind1, 3);
    EXPECT_EQ(r.ViewKind2, 4);
    EXPECT_EQ(r.PictureType, 0);
    EXPECT_EQ(r.VersionStamp, 1);
}

// Each control at its place and size, in the dialog's units of 15 twips.
TEST_F(InputDialog, EveryControlSitsWhereItsModePutsIt)
{
    struct Place {
        int16_t mode;
        const char* control;
        int index;
        QRect rect;
    };
    // The split lists of mode 6 lie across the buttons: they start at 302, while OK reaches from
    // 294 to 325. That is their place in the one-picture form, where they are hidden; with two
    // pictures the buttons move down.
    const Place places[] = {
        {2, "Pan3Decimal", 0, {46, 10, 126, 40}},      {2, "txtc3Decimal", 0, {46, 50, 126, 33}},
        {2, "cmdOK", 0, {17, 105, 74, 32}},            {2, "cmdCancel", 0, {126, 105, 74, 32}},
        {3, "cmdOK", 0, {321, 22, 74, 31}},            {3, "cmdCancel", 0, {321, 65, 74, 31}},
        {3, "pan3ProductName", 0, {23, 23, 273, 17}},  {3, "txtcProductName", 0, {23, 40, 273, 17}},
        {3, "pan3ProductCode", 0, {23, 72, 273, 17}},  {3, "txtcProductCode", 0, {23, 89, 273, 17}},
        {3, "Pan3PackName", 0, {23, 120, 273, 17}},    {3, "txtcPackName", 0, {23, 137, 273, 17}},
        {6, "lblcBBL", 0, {8, 24, 417, 26}},           {6, "Fraum", 0, {8, 64, 417, 57}},
        {6, "cmdOK", 0, {128, 294, 74, 31}},           {6, "cmdCancel", 0, {224, 294, 74, 31}},
        {6, "pan3ProductName", 0, {8, 128, 193, 16}},  {6, "txtcProductCode", 0, {232, 144, 193, 21}},
        {6, "cbogList", 0, {8, 188, 193, 21}},         {6, "cbogPicType", 0, {232, 188, 193, 21}},
        {6, "cbogVer", 0, {8, 241, 193, 21}},          {6, "pan3Split", 1, {232, 280, 193, 16}},
        {6, "cbogDSplit", 1, {8, 302, 193, 21}},       {6, "cbogDSplit", 2, {232, 302, 193, 21}},
    };
    const QSize sizes[] = {{226, 193}, {424, 196}, {444, 367}}; // modes 2, 3 and 6
    for (const Place& p : places) {
        SCOPED_TRACE(std::string(p.control) + " in mode " + std::to_string(p.mode));
        // The mode must be set before the form loads, because no ShowInputDialog call is there to
        // set it and the layout depends on it.
        viewerState().InputDialogMode = p.mode;
        frmMIS mis;
        ASSERT_TRUE(mis.Form_Load());

        // Stops the test on an unknown control name or index before the pointer is used below.
        ASSERT_NE(mis.control(p.control, p.index), nullptr);
        EXPECT_EQ(mis.control(p.control, p.index)->geometry(), p.rect);
        // Picks the size by mode: 2 takes the first entry, 3 the second and 6 the last.
        EXPECT_EQ(mis.size(), sizes[p.mode == 2 ? 0 : p.mode == 3 ? 1 : 2]);
    }
}

} // namespace
