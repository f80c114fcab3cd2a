// The system parameters on the example installation after a log-on: the folders
// written back, the shared web catalogues moved, the folder chooser's answers
// and the administrator password.

#include "adminsite.h"

#include "admin/adminpasswordstore.h"
#include "admin/norqmenb.h"
#include "admin/syspa.h"

#include "common/frmpathdial.h"
#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTreeWidget>

namespace fs = std::filesystem;

namespace {

// Opens the system parameters form from the menu of a logged-on administrator and checks what OK
// and Cancel do to the setup file, the path table, the shared web folder and the password store.
// SetUp must log on first, then take the texts of the setup file and the store, then open the
// form, so that later comparisons show only the form's own work. Tests change rows or password
// boxes, press a button and read the files again. After OK or Cancel has closed the form, a
// further change needs a newly opened one.
class AdminSystemParameters : public AdminSite {
protected:
    void SetUp() override
    {
        AdminSite::SetUp();
        startLoggedOn();
        // A fatal failure inside startLoggedOn returns only from that function, so it has to be
        // asked for here before m_frame is used.
        if (HasFatalFailure())
            return;
        m_setupBefore = setupText();
        m_storeBefore = storeText();
        m_frame->menu()->actions.at("mnuparams")->trigger();
        // Subwindows are listed in order of creation by default, so the last one is the form just
        // opened.
        m_window = m_frame->area()->subWindowList().back();
        m_form = dynamic_cast<admin::SYSPA*>(m_window->widget());
        ASSERT_NE(m_form, nullptr);
    }
    std::string setupText() const { return platform::files::readText(m_site / "zqsetup.ini").value_or(""); }
    std::string storeText() const { return platform::files::readText(storeFile()).value_or(""); }
    // Writes the folder column directly, past the chooser and its check that the folder exists.
    void setRow(int row, const std::string& folder)
    {
        m_form->LST_PATH->topLevelItem(row)->setText(1, QString::fromStdString(folder));
    }
    // A closed window goes at the next turn of the event loop; until then it is hidden.
    bool formOpen() const { return m_window && m_window->isVisible(); }
    // Sends real key presses, so the box's key handling runs, which setText would bypass. The same
    // key code goes with every character of the text; 0 serves for ordinary characters.
    void type(QLineEdit* box, const QString& text, int key = 0)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    // The shared web folder holding a list of one catalogue, "Spring".
    std::string sharedWithCatalogue()
    {
        const std::string shared = common::pathTable().SharedWebFolder;
        fs::create_directories(shared + "Spring/Catalogue");
        // The checks in this helper are not fatal ones, because googletest allows ASSERT only in
        // functions that return nothing.
        EXPECT_TRUE(
            platform::files::writeAtomic(shared + "List.nwp", "[Shared-Catalogues]\r\nNumCatalog=1\r\n1=Spring\r\n"));
        EXPECT_TRUE(platform::files::writeAtomic(shared + "Spring/Catalogue/page1.htm", "page"));
        return shared;
    }

    // Becomes null by itself when Qt deletes the closed window, so formOpen() can be asked at any
    // time.
    QPointer<QMdiSubWindow> m_window;
    // A plain pointer into the window's widget: it must not be used once the closed window has
    // been deleted.
    admin::SYSPA* m_form = nullptr;
    std::string m_setupBefore;
    std::string m_storeBefore;
};

TEST_F(AdminSystemParameters, OkWithoutChangeWritesTheSixteenFoldersAsThePathTableHoldsThem)
{
    platform::ui::saveScreenshot(*m_frame, "SYSPA");
    // Fatal, because the rows are indexed below.
    ASSERT_EQ(m_form->LST_PATH->topLevelItemCount(), admin::kSystemFolderRows);
    EXPECT_EQ(m_form->lblcCPATH->text().toStdString(), common::appFolder());
    // Choosing a row fills the heading and the folder shown beside the button; row 4 is the shared
    // web folder.
    m_form->LST_PATH->setCurrentItem(m_form->LST_PATH->topLevelItem(4));
    EXPECT_EQ(m_form->pnlChangeDir->text().toStdString(), "Change " + common::GetPhrase(3585) + " Directory");
    EXPECT_EQ(m_form->lblcChangeDir->text().toStdString(), common::pathTable().SharedWebFolder);

    // What the file must hold: every row's key set to its folder, every other byte as it was.
    ASSERT_TRUE(platform::files::writeAtomic(m_site / "expected.ini", m_setupBefore));
    auto expected = platform::ini::Editor::open(m_site / "expected.ini").value();
    for (int row = 0; row < admin::kSystemFolderRows; ++row) {
        // Each row pairs a key in the Paths section with a member of the path table, so the loop
        // checks the form and builds the expected file from the same pairs.
        const admin::SystemFolderRow& r = admin::systemFolderRow(row);
        EXPECT_EQ(m_form->rowFolder(row), common::pathTable().*r.folder) << r.key;
        expected.writeString("Paths", r.key, common::pathTable().*r.folder);
    }
    // Made before OK so that an unwanted move would be seen: List.nwp would be gone from the old
    // folder.
    const std::string shared = sharedWithCatalogue();
    m_form->cmdOk->click();
    EXPECT_FALSE(formOpen());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(setupText(), expected.text());
    // Searched in the raw text with the line break before it, so the key has to start a line in
    // exactly this letter case.
    EXPECT_NE(setupText().find("\nprivateWPP="), std::string::npos);
    EXPECT_NE(setupText().find("\nloadspace=" + common::pathTable().RavoZererFolder + "\r\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(shared + "List.nwp")) << "nothing moved";
    EXPECT_EQ(storeText(), m_storeBefore);
}

TEST_F(AdminSystemParameters, TheSharedWebFolderMovesItsCataloguesOnlyWhenItReallyChanged)
{
    const std::string shared = sharedWithCatalogue();
    // Letter case and blanks around it are no change.
    setRow(4, "  " + platform::text::toUpperAscii(shared) + " ");
    m_form->cmdOk->click();
    EXPECT_TRUE(fs::exists(shared + "Spring/Catalogue/page1.htm"));
    // The row is saved without its blanks but with the new letter case, although nothing was
    // moved.
    EXPECT_EQ(platform::ini::getString(m_site / "zqsetup.ini", "Paths", "SharedWPP", ""),
              platform::text::toUpperAscii(shared));

    // Puts back the spelling that the folder has on disk, so that the second change starts from a
    // folder that can be found where letter case counts.
    common::pathTable().SharedWebFolder = shared;
    m_frame->menu()->cmd_syspa->click();
    // The first form was closed by OK, so the new one is fetched here; setRow would still write to
    // the old one.
    auto* form = dynamic_cast<admin::SYSPA*>(m_frame->area()->subWindowList().back()->widget());
    const std::string moved = m_site.string() + "/newshared/";
    fs::create_directories(moved);
    form->LST_PATH->topLevelItem(4)->setText(1, QString::fromStdString(moved));
    form->cmdOk->click();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(platform::files::readText(moved + "Spring/catalogue/page1.htm").value_or(""), "page");
    EXPECT_TRUE(fs::exists(moved + "List.nwp"));
    // The old folder itself is gone, and both the path table and the setup file name the new one.
    EXPECT_FALSE(fs::exists(shared));
    EXPECT_EQ(common::pathTable().SharedWebFolder, moved);
    EXPECT_EQ(platform::ini::getString(m_site / "zqsetup.ini", "Paths", "SharedWPP", ""), moved);
}

TEST_F(AdminSystemParameters, TheChooserTakesOnlyAFolderThatExistsAndCancelWritesNothing)
{
    std::string answer;
    std::string caption;
    // The answer is captured by reference, so each click below gets the value set just before it.
    // The dialog is rejected even when a folder is given: the form goes by ChosenFolder, not by
    // the dialog's result.
    m_otherDialog = [&](QDialog& dialog) {
        caption = common::folderChoice().Caption;
        common::folderChoice().ChosenFolder = answer;
        dialog.reject();
    };
    m_form->cmdchange->click(); // no row chosen: nothing
    // Still empty, so no chooser was opened.
    EXPECT_TRUE(caption.empty());

    m_form->LST_PATH->setCurrentItem(m_form->LST_PATH->topLevelItem(2));
    const std::string before = m_form->rowFolder(2);
    // A folder that does not exist brings the message and leaves the row as it was.
    answer = m_site.string() + "/missing/";
    m_form->cmdchange->click();
    EXPECT_EQ(caption, common::GetPhrase(1310) + " " + common::GetPhrase(3596));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, "Incorrect Path");
    EXPECT_EQ(m_form->rowFolder(2), before);

    // An empty answer counts as cancelled: the row stays and no second message appears, as the
    // count further down confirms.
    answer = "";
    m_form->cmdchange->click();
    EXPECT_EQ(m_form->rowFolder(2), before) << "Cancel in the chooser";

    answer = m_site.string() + "/images/";
    m_form->cmdchange->click();
    EXPECT_EQ(m_form->rowFolder(2), answer);
    EXPECT_EQ(m_form->lblcChangeDir->text().toStdString(), answer);
    EXPECT_EQ(messages().size(), 1u);

    // Taken after the row was changed, so the comparison below covers just the click on Cancel.
    const std::string table = common::pathTable().PalletLoadsFolder;
    m_form->cmdCancel->click();
    EXPECT_FALSE(formOpen());
    EXPECT_EQ(setupText(), m_setupBefore);
    EXPECT_EQ(common::pathTable().PalletLoadsFolder, table);
}

TEST_F(AdminSystemParameters, APasswordTypedTwiceAlikeReplacesTheOldOne)
{
    EXPECT_TRUE(m_form->txtpword->text().isEmpty());
    EXPECT_EQ(m_form->txtpword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(m_form->txtConfirm->echoMode(), QLineEdit::Password);

    // Letters are taken; a digit is dropped with a beep, a blank and Enter silently.
    m_form->txtpword->setFocus();
    type(m_form->txtpword, "Ab1");
    type(m_form->txtpword, " ", Qt::Key_Space);
    type(m_form->txtpword, "\r", Qt::Key_Return);
    // A letter after the dropped keys shows that typing simply continues: "Ab" and "c" give "Abc",
    // and the digit accounts for the single beep.
    type(m_form->txtpword, "c");
    EXPECT_EQ(m_form->txtpword->text(), "Abc");
    EXPECT_EQ(beeps(), 1);

    // Two entries that differ are refused, and nothing is written.
    m_form->txtpword->setText("Newer");
    m_form->txtConfirm->setText("Newr");
    m_form->cmdOk->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(9965));
    EXPECT_TRUE(formOpen());
    // The refusal empties the password box and keeps the form open for another try. The setup file
    // is unchanged too, so the passwords are compared before any folder is written.
    EXPECT_TRUE(m_form->txtpword->text().isEmpty());
    EXPECT_EQ(storeText(), m_storeBefore);
    EXPECT_EQ(setupText(), m_setupBefore);

    // A change of letter case alone is a new password too.
    m_form->txtpword->setText("SECRET");
    m_form->txtConfirm->setText("SECRET");
    m_form->cmdOk->click();
    EXPECT_FALSE(formOpen());
    // Read back from the file, so this tests what was stored and not what the form holds.
    const admin::PasswordStore store = admin::ReadAdminPassword(storeFile());
    EXPECT_TRUE(admin::MatchesAdminPassword(store, "SECRET"));
    EXPECT_FALSE(admin::MatchesAdminPassword(store, "Secret"));
    EXPECT_EQ(storeText().find("SECRET"), std::string::npos);

    // The next log-on takes the new password and refuses the old one.
    EXPECT_FALSE(start({"Secret", "END"}));
    EXPECT_TRUE(start({"SECRET"}));
}

} // namespace
