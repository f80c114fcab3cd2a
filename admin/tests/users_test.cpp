// The administration menu, the user list window and its entry forms driven as
// the administrator would: what each check refuses, the ids and folders typed,
// the calling user kept, and the menu's shortcuts and logo rule.

#include "adminsite.h"

#include "admin/frmusers.h"
#include "admin/norqmenb.h"
#include "admin/printuserlist.h"
#include "admin/siteadminstart.h"
#include "admin/userentry.h"

#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/ini.h"
#include "platform/text.h"

#include "testsupport/screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>

namespace fs = std::filesystem;

namespace {

// Keys typed one by one, as the keyboard sends them.
void typeKeys(QWidget* target, const QString& text)
{
    // The key code stays 0 and only the event's text carries the character, so a field has to
    // judge the key by its text. sendEvent delivers at once, which lets a test read the field
    // straight after the call.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

// Fixture for tests that need a running, logged-on administration frame. Its helpers reach the
// windows through m_frame and the data files through m_site.
class AdminUsers : public AdminSite {
protected:
    void SetUp() override
    {
        AdminSite::SetUp();
        startLoggedOn();
        // A fatal assertion inside startLoggedOn ends only that function, so the failure has to be
        // asked for here before any further set-up step may rely on the frame.
        if (HasFatalFailure())
            return;
    }
    // Ends in a slash, so callers append relative names directly.
    std::string site() const { return m_site.string() + "/"; }
    admin::norqmenb& menu() { return *m_frame->menu(); }
    // The user list the menu opened last.
    admin::frmLSTUSR* openList()
    {
        // subWindowList gives creation order by default, so the last entry is the window this
        // click opened. The cast yields null if that window holds some other form.
        menu().Cmd_userlist->click();
        QMdiSubWindow* sub = m_frame->area()->subWindowList().back();
        return dynamic_cast<admin::frmLSTUSR*>(sub->widget());
    }
    void select(admin::frmLSTUSR& list, int row)
    {
        // Rows count from 0. A row outside the list gives a null item, which leaves nothing
        // current.
        list.LST_USR->setCurrentItem(list.LST_USR->topLevelItem(row));
    }
    // The entry form's user types these and presses OK (then Cancel, if still open).
    void typeEntry(std::string id, std::string name, std::string folder)
    {
        // Only stores the handler, so it has to be called before the click that opens the form.
        // The strings are captured by value because the parameters are gone when the handler runs.
        // It stays installed until replaced, and takes the dialog it is given for an entry form
        // without checking.
        m_otherDialog = [=](QDialog& dialog) {
            auto& form = static_cast<admin::frmUserEntry&>(dialog);
            // setText sends no key events and so bypasses the filter on typed characters; that is
            // how a folder with a blank, such as "Cy Dean", gets in.
            form.txtunid->setText(QString::fromStdString(id));
            form.txtuname->setText(QString::fromStdString(name));
            form.txtusdir->setText(QString::fromStdString(folder));
            platform::ui::saveScreenshot(form, form.windowTitle() == "Edit User Info" ? "USEDIT" : "Newuser");
            form.Okay->click();
            // A refused entry leaves the form open, and Cancel then closes it so the click that
            // opened it can return.
            if (form.isVisible())
                form.Cancel->click();
        };
    }
    std::string userKey(int n, const char* key)
    {
        return platform::text::trim(
            platform::ini::getString(site() + "system/zqusers.nul", "User" + std::to_string(n), key, "<none>", 300));
    }
};

TEST_F(AdminUsers, TheEntryChecksRefuseInTheirOrder)
{
    // The cases use this folder as the valid one; without it they would meet the missing-folder
    // refusal 4257 instead of the one they are after.
    fs::create_directories(site() + "private/Cy");
    const admin::UserList list = admin::UserList::ReadUsersFile(site() + "system/zqusers.nul", site());
    struct Case {
        const char* name;
        admin::EntryKind kind;
        std::string id, userName, folder;
        int phrase; // 0 taken
        int buttons;
    };
    const std::string cy = site() + "private/Cy";
    // Reserved ids are matched by exact case ("DAT" is refused, "dat" passes), but listed ids in
    // any case ("u01" meets U01). The edited id "c" is too short as well, yet the answer is 4257,
    // so for an edit the missing folder is reported ahead of any complaint about length.
    const std::vector<Case> cases = {
        {"a reserved id in capitals", admin::EntryKind::NewUser, "DAT", "Cy", cy, 4252, common::MB_OK},
        {"a reserved id in lower case", admin::EntryKind::NewUser, "dat", "Cy", cy, 0, 0},
        {"two characters", admin::EntryKind::NewUser, "cy", "Cy", cy, 4166, common::MB_OK},
        {"no name", admin::EntryKind::NewUser, "cyd", "  ", cy, 4167, common::MB_OK},
        {"no folder", admin::EntryKind::NewUser, "cyd", "Cy", " ", 4165, common::MB_OK},
        {"a new user's missing folder asks", admin::EntryKind::NewUser, "cyd", "Cy", site() + "nowhere", 4257,
         common::MB_YESNO},
        {"an edited user's missing folder is an error first", admin::EntryKind::EditUser, "c", "Cy",
         site() + "nowhere", 4257, common::MB_OK},
        {"a listed id in another case", admin::EntryKind::NewUser, "u01", "Cy", cy, 4168, common::MB_OK},
        {"a listed id edited", admin::EntryKind::EditUser, "U02", "Cy", cy, 0, 0},
        {"a folder without its slash", admin::EntryKind::NewUser, "cyd", "Cy", cy, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refused = admin::CheckUserEntry(c.kind, c.id, c.userName, c.folder, list);
        // Fatal, because the lines below read the refusal and need it to be there.
        ASSERT_EQ(refused.has_value(), c.phrase != 0);
        if (!refused)
            continue;
        // rfind from position 0 tests for a prefix: some prompts go on after the phrase, as 4252
        // does with the id and phrase 4253.
        EXPECT_EQ(refused->prompt.rfind(common::GetPhrase(c.phrase), 0), 0u);
        EXPECT_EQ(refused->buttons, c.buttons);
    }
    EXPECT_EQ(admin::CheckUserEntry(admin::EntryKind::NewUser, "DAT", "Cy", cy, list)->prompt,
              common::GetPhrase(4252) + " DAT " + common::GetPhrase(4253));
    EXPECT_TRUE(admin::CheckUserEntry(admin::EntryKind::NewUser, "u01", "Cy", cy, list)->emptyFields);
}

TEST_F(AdminUsers, AddingAndEditingThroughTheFormsIsWrittenByOK)
{
    fs::create_directories(site() + "private/Cy Dean");
    admin::frmLSTUSR* list = openList();
    ASSERT_NE(list, nullptr);
    // The count also gives the new user's number in the file: with four users listed, the added
    // one becomes User5.
    const int before = list->LST_USR->topLevelItemCount();
    EXPECT_TRUE(fs::exists(site() + "system/nzqu02.ini")); // seeded at opening

    typeEntry("cyd", "Cy Dean", site() + "private/Cy Dean");
    list->Cmd_add->click();
    ASSERT_EQ(list->LST_USR->topLevelItemCount(), before + 1);
    select(*list, 0);
    // Replaces the handler of the add step, so it must come after that click and before the one on
    // Cmd_Edit.
    typeEntry("ONE", "Default User Renamed", site() + "private");
    list->Cmd_Edit->click();
    list->Cmd_ok->click();

    EXPECT_EQ(userKey(before + 1, "ID"), "cyd");
    EXPECT_EQ(userKey(before + 1, "PrivatePath"), site() + "private/Cy Dean");
    EXPECT_EQ(userKey(1, "Name"), "Default User Renamed");
    EXPECT_TRUE(fs::exists(site() + "system/nzqcyd.ini"));
    // The window count is tested first: once the list's window has left the area, the form may be
    // deleted, and the short circuit then keeps the pointer from being used.
    EXPECT_TRUE(m_frame->area()->subWindowList().size() == 1u || !list->isVisible());
}

TEST_F(AdminUsers, TheCallingUserCannotBeDeletedAndOthersAreAskedFirst)
{
    admin::frmLSTUSR* list = openList();
    const int u01 = 2; // the example site: ONE, ABC, U01, U02
    // Fixes the row order that the literal row numbers below depend on; the stored id is trimmed
    // before it is compared.
    ASSERT_EQ(platform::text::trim(list->list().rows()[u01].ID), "U01");
    select(*list, u01);
    list->Cmd_Delete->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, "User U01 " + common::GetPhrase(4251));

    select(*list, 3);
    // Answers are used in order: the first click is cancelled and all 4 rows stay, the second is
    // confirmed and leaves 3. The row remains selected in between.
    answerWith({common::IDCANCEL, common::IDOK});
    list->Cmd_Delete->click();
    EXPECT_EQ(list->LST_USR->topLevelItemCount(), 4);
    list->Cmd_Delete->click();
    EXPECT_EQ(list->LST_USR->topLevelItemCount(), 3);

    // A tree widget keeps its selection and its current item apart, so both are cleared to make
    // sure Edit finds no user.
    list->LST_USR->clearSelection();
    list->LST_USR->setCurrentItem(nullptr);
    list->Cmd_Edit->click();
    EXPECT_EQ(messages().back().prompt, common::GetPhrase(4118));
}

TEST_F(AdminUsers, IdsTakeOnlyLettersAndDigitsAsTyped)
{
    admin::UserList list;
    // Built and shown directly instead of through the list window, so no dialog handler is needed;
    // a new user has no row, hence -1.
    admin::frmUserEntry form(admin::EntryKind::NewUser, list, -1);
    form.show();

    // Seven characters are typed, and the blank, dot, slash and backslash are dropped, leaving
    // "ab1". The folder field loses its blank but keeps the slash.
    typeKeys(form.txtunid, "a ./\\b1");
    typeKeys(form.txtusdir, "/my folder");

    EXPECT_EQ(form.txtunid->text(), "ab1");
    EXPECT_EQ(form.txtusdir->text(), "/myfolder");
    EXPECT_TRUE(form.ChkDefault->isChecked());
}

TEST_F(AdminUsers, TheMenuShortcutsReachTheButtonsAndTheLogoFollowsTheSite)
{
    EXPECT_EQ(menu().actions.at("mnuuser")->shortcut(), QKeySequence("Ctrl+U"));
    EXPECT_EQ(menu().actions.at("mnuexit")->shortcut(), QKeySequence("Ctrl+X"));
    const int before = static_cast<int>(m_frame->area()->subWindowList().size());
    menu().actions.at("mnuuser")->trigger();
    EXPECT_EQ(static_cast<int>(m_frame->area()->subWindowList().size()), before + 1);
    EXPECT_TRUE(menu().cmd_syspa->isEnabled());
    EXPECT_TRUE(menu().Cmd_act->isEnabled());
    EXPECT_EQ(menu().panels[2]->toolTip().toStdString(), common::GetPhrase(5262));
    EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(*m_frame));
    platform::ui::saveScreenshot(*m_frame, "norqmenb");

    menu().showGlossary();
    EXPECT_NE(common::programHelpFile().find("zq19"), std::string::npos);

    // Escape sent to the menu closes the whole frame, so this has to remain the last step.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(m_frame->menu(), &escape);
    EXPECT_FALSE(m_frame->isVisible());
}

TEST_F(AdminUsers, TheLogoAndThePublishersFunctionsFollowTheSitesFiles)
{
    // The example site's logo as the build draws it, beside its packa.txt.
    std::filesystem::copy_file(std::filesystem::path(testsupport::shippedDictionary()).parent_path().parent_path() /
                                   "Mainlogo.BMP",
                               m_site / "Mainlogo.BMP");
    QMdiArea area;
    struct Case {
        const char* removed; // the site file taken away first
        bool logo, publisher;
    };
    // Removals add up, so the order of the cases matters: the wpp.exe pass also runs without
    // packa.txt and therefore still shows no logo. Losing packa.txt costs only the logo, losing
    // wpp.exe also disables the publisher's controls.
    for (const Case& c : {Case{"", true, true}, Case{"packa.txt", false, true}, Case{"wpp.exe", false, false}}) {
        SCOPED_TRACE(c.removed);
        if (*c.removed)
            std::filesystem::remove(m_site / c.removed);
        // A new menu is built after each removal, so it meets the site's files as they are in that
        // pass.
        admin::norqmenb menu(&area, "u01", {});
        EXPECT_EQ(menu.showsSiteLogo(), c.logo);
        EXPECT_EQ(menu.cmd_AWPP->isEnabled(), c.publisher);
        EXPECT_EQ(menu.cmd_ACatalogue->isEnabled(), c.publisher);
        EXPECT_EQ(menu.actions.at("mnuActWPP")->isEnabled(), c.publisher);
        EXPECT_EQ(menu.menus.at("mnuCatalogue")->isEnabled(), c.publisher);
        EXPECT_TRUE(menu.Cmd_act->isEnabled());
        EXPECT_TRUE(menu.actions.at("mnuactive")->isEnabled());
    }
    EXPECT_FALSE(admin::IsDoubleByteSetup());
    // The same call answers differently after this write, so the setting must not be cached
    // between calls.
    platform::ini::writeString(m_site / "setupdefs.nuf", "InstallType", "CharSet", "2");
    EXPECT_TRUE(admin::IsDoubleByteSetup());
}

} // namespace

namespace {

std::string pdfText(const std::string& pdf)
{
    QProcess convert;
    // "-" sends the text to standard output, and -layout keeps the column blanks that the searches
    // rely on. If the tool cannot start, the result is empty and those searches fail.
    convert.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    convert.waitForFinished(20000);
    return convert.readAllStandardOutput().toStdString();
}

TEST_F(AdminUsers, ThePrintedListHasItsTitleDateHeadingAndOneLineAUser)
{
    const admin::UserList list = admin::UserList::ReadUsersFile(site() + "system/zqusers.nul", site());
    const std::vector<std::string> lines = admin::UserListLines(list, "12/28/2026");
    // Three heading lines come before the users, so lines[5] is the third user, U01. The check is
    // fatal because the lines are indexed below.
    ASSERT_EQ(lines.size(), 3u + list.rows().size());
    EXPECT_EQ(lines[0], std::string(16, ' ') + common::GetPhrase(4141) + std::string(11, ' '));
    EXPECT_EQ(lines[1], common::GetPhrase(4142) + std::string(10, ' ') + "12/28/2026");
    // "Name" is 4 characters: 18 blanks fill its column up to 22.
    EXPECT_EQ(lines[2], "ID  Name" + std::string(18, ' ') + common::GetPhrase(4145) + std::string(8, ' '));
    // The id with its blanks takes 6 characters and the name 9 + 21 = 30; the folder is printed
    // without the site's path.
    EXPECT_EQ(lines[5], "U01   Uma Olsen" + std::string(21, ' ') + "private/u01");

    const std::string pdf = (m_site.parent_path() / "users.pdf").string();
    QPrinter printer(QPrinter::HighResolution);
    // PDF output needs no installed printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    ASSERT_TRUE(admin::PrintUserList(printer, list, "12/28/2026"));

    const std::string text = pdfText(pdf);
    for (const char* wanted : {"User List", "Date:", "12/28/2026", "Private Folder", "U01   Uma Olsen", "private/u02"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
}

} // namespace
