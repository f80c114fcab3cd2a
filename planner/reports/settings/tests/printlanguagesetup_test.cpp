/*
 * Covers the phrase editor for print languages, the grid that names and switches the languages,
 * and the command that opens the editor. They share prompts.cmf in the system folder and the
 * phrase table loaded from it. SetUp writes a fresh file with seven language slots for each test,
 * and the outcome is mostly judged by the whole file, either against a golden copy or as unchanged
 * bytes. Dialogs opened from code would wait for a user, so a modal runner is installed beforehand
 * and acts in the user's place; message box answers are likewise scripted before the step that
 * asks.
 */
#include "reports/frmlangsel.h"
#include "reports/frmsetupprnlang.h"

#include "reports/pagesettings.h"
#include "reports/printphrases.h"
#include "reports/settingscommands.h"
#include "reports_testkit/reportstest.h"

#include "common/messagebox.h"
#include "common/nqdialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <cstdlib>

namespace {

using reports::FrmLangSel;
using reports::FrmSetupPRNLang;

// Every phrase of a section is its prefix and its key's number part ("E20-5"),
// short enough for the narrowest class.
std::string phraseSection(const std::string& name, const std::string& prefix)
{
    std::string lines = "[" + name + "]\n";
    // Counts and widths belong together by index. The width goes into the key as well as the text,
    // giving lines such as "text20-5=E20-5".
    for (int c = 0; c < 4; ++c) {
        for (int n = 1; n <= reports::kPhraseCounts[c]; ++n) {
            const std::string width = std::to_string(reports::kPhraseWidths[c]);
            lines += "text" + width + "-" + std::to_string(n) + "=" + prefix + width + "-" + std::to_string(n) + "\n";
        }
    }
    return lines;
}

// Seven descriptors: English, Deutsch and Svenska (7) installed, Francais named
// but off and without phrases, 4 to 6 empty. The keys keep the spellings the
// loader reads ("switch", "PrnSwitch"), so every write shows which key it hit.
std::string sevenLanguages()
{
    std::string file = "[General]\nLanguages=7\nVersion=7\n";
    // The empty slots before Svenska make the slot number and the list position differ: it is
    // third among the installed languages but has number 7. A mix-up of the two would show.
    const char* names[7] = {"English", "Deutsch", "Francais", "", "", "", "Svenska"};
    const char* switches[7] = {"1", "1", "0", "0", "0", "0", "1"};
    for (int j = 1; j <= 7; ++j) {
        file += "[LangDesc" + std::to_string(j) + "]\nswitch=" + switches[j - 1] +
            "\nPrnSwitch=1\nName=" + names[j - 1] + "\n";
    }
    file += phraseSection("default", "R") + phraseSection("English", "E") + phraseSection("Deutsch", "D") +
        phraseSection("Svenska", "S");
    // The text is built with plain line feeds and turned into Windows line ends here, in one
    // place, because the tests compare the file byte by byte.
    std::string crlf;
    for (char c : file)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

// Key events pass through the line edit's own input handling, so its maximum length and its
// signals for user edits apply. setText would bypass the signal for user edits.
void typeText(QLineEdit* edit, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

class PrintLanguageSetupTest : public reports_testkit::ReportsTest {
protected:
    // The file is in place before a dialog is built, and language 2 makes the editor open on
    // Deutsch.
    void SetUp() override
    {
        ReportsTest::SetUp();
        writeFile(cmf(), sevenLanguages());
        reports::pageSettings().PrintLanguage = 2;
    }
    // The runner is global and one test's lambda holds references to its local variables, so it
    // must not outlive the test.
    void TearDown() override
    {
        common::setModalRunner(nullptr);
        ReportsTest::TearDown();
    }

    std::string cmf() const { return systemFolder() + "prompts.cmf"; }

    // A new box brings the given answers and an empty record, so messages count from 0 after this
    // call.
    void script(std::vector<int> answers)
    {
        m_box = std::make_shared<common::ScriptedMessageBox>(std::move(answers));
        common::setMessageBoxBackend(m_box);
    }

    // The edit box works on the current item, so moving it is what chooses the phrase to type
    // into.
    static void selectRow(FrmSetupPRNLang& dialog, int row)
    {
        dialog.phraseList()->setCurrentItem(dialog.phraseList()->topLevelItem(row));
    }

    // The check box sits inside a container widget in the second column, hence the search below
    // the cell widget.
    static void setBox(FrmLangSel& grid, int row, bool on)
    {
        grid.grid()->cellWidget(row, 1)->findChild<QCheckBox*>()->setChecked(on);
    }

    static void screenshot(QWidget& widget, const std::string& name)
    {
        if (const char* dir = std::getenv("SCREENSHOT_DIR"))
            widget.grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }
};

TEST_F(PrintLanguageSetupTest, OpensOnThePrintLanguageWithItsPhrasesBesideTheReference)
{
    FrmSetupPRNLang dialog;

    ASSERT_TRUE(dialog.isLoaded());
    QComboBox* combo = dialog.languages();
    // English, Deutsch and Svenska. Francais has a name but is switched off, and the empty slots
    // are left out.
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2).toStdString(), "Svenska");
    // The slot number travels as item data, because position 2 says nothing about slot 7.
    EXPECT_EQ(combo->itemData(2).toInt(), 7);
    EXPECT_EQ(combo->currentText().toStdString(), "Deutsch");
    QTreeWidget* list = dialog.phraseList();
    // The four width classes follow one another in a single list, 71 phrases in all. Row 35 is the
    // first of those 20 wide.
    ASSERT_EQ(list->topLevelItemCount(), 71);
    EXPECT_EQ(list->headerItem()->text(1).toStdString(), "Deutsch");
    const QTreeWidgetItem* row = list->topLevelItem(35);
    // The first column is the reference text from the default section, the second the phrase of
    // the chosen language, and the third starts with the width.
    EXPECT_EQ(row->text(0).toStdString(), "R20-1");
    EXPECT_EQ(row->text(1).toStdString(), "D20-1");
    EXPECT_EQ(row->text(2).toStdString(), "20 P4790");
    EXPECT_EQ(row->data(0, Qt::UserRole).toInt(), 120);
    EXPECT_EQ(dialog.phraseEdit()->text().toStdString(), "D6-1");
    EXPECT_FALSE(dialog.saveButton()->isEnabled());

    // 9 is more than the seven slots, and the editor then falls back to the last installed
    // language.
    reports::pageSettings().PrintLanguage = 9;
    FrmSetupPRNLang fewer;
    EXPECT_EQ(fewer.languages()->currentText().toStdString(), "Svenska");
    dialog.show();
    screenshot(dialog, "print-language-setup");
}

TEST_F(PrintLanguageSetupTest, EditBoxTakesNoMoreThanTheRowsWidth)
{
    FrmSetupPRNLang dialog;
    struct Case {
        int row;
        int width;
    };
    // One row from each width class, so all four limits are tried.
    for (const Case& c : {Case{0, 6}, Case{12, 8}, Case{35, 20}, Case{61, 40}}) {
        SCOPED_TRACE(c.row);
        selectRow(dialog, c.row);
        // Emptied first, or the old phrase would take up part of the allowed width.
        dialog.phraseEdit()->clear();

        // 50 characters is more than the widest class of 40 takes, so every row has to cut.
        typeText(dialog.phraseEdit(), QString(50, 'x'));

        // Read from the list, not the edit box: the list must follow each keystroke.
        EXPECT_EQ(dialog.phraseList()->topLevelItem(c.row)->text(1), QString(c.width, 'x'));
    }
}

TEST_F(PrintLanguageSetupTest, TypingLocksTheLanguageAndSaveWritesThePhrases)
{
    FrmSetupPRNLang dialog;
    selectRow(dialog, 2);
    dialog.phraseEdit()->clear();

    typeText(dialog.phraseEdit(), "Hoehe");

    EXPECT_TRUE(dialog.changed());
    // Until the edits are saved, neither the language nor the grid can be reached. Save releases
    // both.
    EXPECT_FALSE(dialog.languages()->isEnabled());
    EXPECT_FALSE(dialog.languageButton()->isEnabled());
    EXPECT_TRUE(dialog.saveButton()->isEnabled());

    dialog.cmdSave_Click();

    EXPECT_FALSE(dialog.changed());
    EXPECT_TRUE(dialog.languages()->isEnabled());
    EXPECT_TRUE(dialog.languageButton()->isEnabled());
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    // Saving also puts the selection back on the first row, so code that runs after a save cannot
    // count on the old row.
    EXPECT_EQ(dialog.phraseList()->currentItem(), dialog.phraseList()->topLevelItem(0));
    EXPECT_TRUE(m_box->shown().empty());
    expectFileGolden(cmf(), "setup-phrase-saved.cmf");
}

TEST_F(PrintLanguageSetupTest, BlankPhraseIsRefusedAndNothingWritten)
{
    FrmSetupPRNLang dialog;
    selectRow(dialog, 40);
    // The typed letter marks the dialog as changed; the whole text is then replaced by blanks.
    // Three spaces are refused just as an empty phrase would be.
    typeText(dialog.phraseEdit(), "x");
    dialog.phraseEdit()->setText("   ");

    dialog.cmdSave_Click();

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P4390");
    EXPECT_EQ(m_box->shown()[0].title, "P4787");
    EXPECT_EQ(m_box->shown()[0].icon, common::MB_ICONCRITICAL);
    // The refusal must come before any writing, so that no part of the phrases is saved.
    EXPECT_EQ(readFile(cmf()), sevenLanguages());
    EXPECT_TRUE(dialog.changed());
}

TEST_F(PrintLanguageSetupTest, ClosingWithUnsavedEditsAsksFirst)
{
    FrmSetupPRNLang dialog;
    dialog.show();
    typeText(dialog.phraseEdit(), "x");
    // No comes first and keeps the dialog open; Yes then closes it and drops the edits, leaving
    // the file as it was.
    script({common::IDNO, common::IDYES});

    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();

    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(m_box->shown().size(), 2u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P4351");
    EXPECT_EQ(m_box->shown()[0].buttons, common::MB_YESNO);
    EXPECT_EQ(readFile(cmf()), sevenLanguages());
}

TEST_F(PrintLanguageSetupTest, EditBoxPanelShowsTheFocus)
{
    FrmSetupPRNLang dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);

    // The focus event is sent by hand, so the colours do not depend on real keyboard focus.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(dialog.phraseEdit(), &in);
    EXPECT_EQ(dialog.phrasePanel()->palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(dialog.phrasePanel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(dialog.phraseEdit(), &out);

    EXPECT_EQ(dialog.phrasePanel()->palette().color(QPalette::Window), QColor(192, 192, 192));
}

TEST_F(PrintLanguageSetupTest, GridRenameMovesThePhrasesAndWritesEveryDescriptor)
{
    // The grid takes its rows from the phrase table, so the table is loaded first, with -1, the
    // numbering that the command also uses while its dialog is open.
    reports::LoadPrintPhrases(-1);
    FrmLangSel grid;
    ASSERT_EQ(grid.grid()->rowCount(), 7);
    // The grid shows all seven slots, including those switched off or empty, unlike the editor's
    // list of three.
    EXPECT_EQ(grid.grid()->item(2, 0)->text().toStdString(), "Francais");
    // Two kinds of renaming: a new name, and a change of case only. The second matches the
    // language's own old name and must not count as a clash.
    grid.grid()->item(0, 0)->setText("Engels");
    grid.grid()->item(1, 0)->setText("DEUTSCH");
    setBox(grid, 1, false);
    setBox(grid, 5, false);
    setBox(grid, 6, false);
    grid.show();
    screenshot(grid, "print-language-grid");

    grid.accept();

    // The flag tells the caller that the grid was accepted and its contents hold.
    EXPECT_TRUE(grid.UseModelData);
    EXPECT_TRUE(m_box->shown().empty());
    expectFileGolden(cmf(), "setup-grid-saved.cmf");
    // The table in memory is renamed along with the file. With the numbering of -1 the first grid
    // row is found at index 2.
    EXPECT_EQ(reports::printPhraseTable().Names[2], "Engels");
}

// Captions are the dictionary's Windows-1252 bytes: a phrase of another
// language shows with its accents, in the title and in the column headings.
TEST_F(PrintLanguageSetupTest, GridCaptionsShowAPhraseWithAccentsWhole)
{
    // \xE4 and \xE7 are the Windows-1252 bytes for the two accented letters. The second literal is
    // split because the a after \xE7 is a hex digit and would be taken into the escape; the h
    // after \xE4 is not.
    usePhrases({{4785, "Sprachen w\xE4hlen"}, {939, "Langue fran\xE7" "aise"}});

    FrmLangSel grid;

    EXPECT_EQ(grid.windowTitle(), QString::fromUtf8("Sprachen w\u00e4hlen"));
    EXPECT_EQ(grid.grid()->horizontalHeaderItem(0)->text(), QString::fromUtf8("Langue fran\u00e7aise"));
}

TEST_F(PrintLanguageSetupTest, GridRefusesWhatWouldLoseOrHidePhrases)
{
    // tickAll and clearAll set all boxes one way before the grid is accepted; with neither, they
    // stay as loaded.
    struct Case {
        const char* name;
        int row;
        const char* text;
        bool tickAll;
        bool clearAll;
        const char* message;
        int activeRow;
    };
    // Reserved names and clashes are matched without regard to case: "general" hits the file's
    // [General] section and "english" hits English. Row 3 is an empty slot, so ticking it asks for
    // a name.
    const Case cases[] = {
        {"ticked without a name", 3, "", true, false, "Please enter a Name, for this selected lanuage ", 3},
        {"nothing ticked", 0, "English", false, true, "P4352", 0},
        {"reserved default", 0, "Default", false, false,
         "Please enter another Name, this one belongs to another language or to the file itself ", 0},
        {"reserved general", 1, "general", false, false,
         "Please enter another Name, this one belongs to another language or to the file itself ", 1},
        {"another's name", 1, "english", false, false,
         "Please enter another Name, this one belongs to another language or to the file itself ", 1},
        {"another's old name", 2, "svenska", false, false,
         "Please enter another Name, this one belongs to another language or to the file itself ", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh box for each row keeps the count of one message per case true.
        script({});
        reports::LoadPrintPhrases(-1);
        FrmLangSel grid;
        grid.grid()->item(c.row, 0)->setText(c.text);
        // Svenska is renamed to Svea in the same go, so no row carries the old name any more. It
        // is still refused for another row, because the phrases on file are still stored under it.
        if (std::string(c.name) == "another's old name")
            grid.grid()->item(6, 0)->setText("Svea");
        for (int r = 0; r < 7; ++r) {
            // The value passed is tickAll, so it is true for the first kind of row and false for
            // the clearAll kind.
            if (c.tickAll || c.clearAll)
                setBox(grid, r, c.tickAll);
        }

        grid.accept();

        EXPECT_FALSE(grid.UseModelData);
        ASSERT_EQ(m_box->shown().size(), 1u);
        EXPECT_EQ(m_box->shown()[0].prompt, c.message);
        EXPECT_EQ(m_box->shown()[0].title, "Print Lanuage(s)");
        // The cursor moves to the row that has to be corrected.
        EXPECT_EQ(grid.grid()->currentRow(), c.activeRow);
        EXPECT_EQ(readFile(cmf()), sevenLanguages());
    }
}

TEST_F(PrintLanguageSetupTest, NewlySwitchedOnLanguageMustHaveEveryPhraseBeforeItSaves)
{
    FrmSetupPRNLang dialog;
    // Installed before the button is pressed, since the grid opens and closes within that call.
    // The cast relies on FrmLangSel being the dialog that the button opens.
    common::setModalRunner([](QDialog& shown) {
        auto& grid = static_cast<FrmLangSel&>(shown);
        grid.grid()->cellWidget(2, 1)->findChild<QCheckBox*>()->setChecked(true);
        grid.accept();
    });

    dialog.cmdLanguage_Click();

    // Francais joins the three installed languages and, in slot order, stands at position 2 before
    // Svenska.
    ASSERT_EQ(dialog.languages()->count(), 4);
    EXPECT_EQ(dialog.languages()->currentIndex(), 0);
    dialog.languages()->setCurrentIndex(2);
    // Setting the index from code does not emit activated, so the signal is raised by hand as a
    // user's choice would do.
    dialog.languages()->activated(2);
    EXPECT_EQ(dialog.phraseList()->headerItem()->text(1).toStdString(), "Francais");
    EXPECT_EQ(dialog.messagePanel()->text().toStdString(), "P4793 Francais");
    // One phrase is filled and the other 70 are blank, so the save is refused.
    typeText(dialog.phraseEdit(), "Long");
    dialog.cmdSave_Click();
    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P4390");

    // A single letter in each row is enough, as the check asks only that no phrase is blank.
    for (int row = 0; row < 71; ++row) {
        selectRow(dialog, row);
        typeText(dialog.phraseEdit(), "F");
    }
    dialog.cmdSave_Click();

    // Still the one message from the refused save: the second save went through in silence.
    EXPECT_EQ(m_box->shown().size(), 1u);
    expectFileGolden(cmf(), "setup-new-language.cmf");
}

TEST_F(PrintLanguageSetupTest, CommandLeavesTheStartUpNumberingBehind)
{
    bool shown = false;
    // The table's mode is read while the dialog is open, as the command resets it afterwards.
    // Rejecting ends the dialog with nothing changed.
    common::setModalRunner([&](QDialog& dialog) {
        shown = dialog.objectName() == "frmSetupPRNLang";
        EXPECT_EQ(reports::printPhraseTable().Mode, -1);
        dialog.reject();
    });

    reports::SetupPrintLanguageCommand(nullptr);

    EXPECT_TRUE(shown);
    EXPECT_EQ(reports::printPhraseTable().Mode, 0);
    // After the command, slot 1 means English, which is the numbering that printing code relies on
    // once the mode is 0.
    EXPECT_EQ(reports::printPhraseTable().sectionOfSlot(1), "English");
}

} // namespace
