// The launcher's small windows and routines around the log-in: the user-details
// form and the users file it writes, the file dialog, the path splitter, the load
// type of a kernel file and the help-copy progress window; each photographed.

#include "launchersite.h"

#include "launcher/frmfilecopy.h"
#include "launcher/frmppath.h"
#include "launcher/frmuserid.h"
#include "launcher/frmzqmdi.h"
#include "launcher/launcherfiledialog.h"
#include "launcher/session.h"

#include "common/filedialog.h"
#include "common/frmpathdial.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/screenshot.h"

#include "testsupport/screenshot.h"

#include <scenecore/gk.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace fs = std::filesystem;

namespace {

// Each test runs in a site already started as user u02, with a scripted file dialog in place of
// the real one. Requests are recorded there, and answers are queued by the test.
class LauncherDialogs : public LauncherSite {
protected:
    void SetUp() override
    {
        LauncherSite::SetUp();
        ASSERT_TRUE(start({"/useid=u02"}));
        m_files = std::make_shared<common::ScriptedFileDialog>();
        common::setFileDialogBackend(m_files);
    }
    void TearDown() override
    {
        // The backend is global, so it is taken out again before the site goes down; otherwise the
        // next test would inherit it.
        common::setFileDialogBackend(nullptr);
        LauncherSite::TearDown();
    }
    std::string users() const { return site() + "system/zqusers.nul"; }
    std::shared_ptr<common::ScriptedFileDialog> m_files;
};

std::string setting(const std::string& file, const std::string& section, const char* key)
{
    return platform::ini::getString(file, section, key, "<none>", 300);
}

// Runs bad input first and good input last. Each refusal must show one message, keep the form open
// and leave the users file byte for byte as it was; the good case must write the second user's
// section alone.
TEST_F(LauncherDialogs, UserDetailsRefuseAMissingFolderOrNameAndWriteTheUsersOwnSection)
{
    fs::create_directories(site() + "Private/Bea Work");
    // A plain file with this name proves that the check asks for a folder and not merely for
    // something that exists.
    writeFileText(site() + "not a folder", "x");
    struct Case {
        const char* name;
        std::string folder, userName;
        int phrase; // 0: written
    };
    const std::vector<Case> cases = {
        {"a file in place of a folder", site() + "not a folder", "Bea", 1937},
        {"a missing folder", site() + "missing", "Bea", 1937},
        {"a blank folder", "   ", "Bea", 1937},
        {"a blank name", site() + "Private/Bea Work", "  ", 4167},
        {"good", "  " + site() + "Private/Bea Work  ", " Bea Smith ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, so a refusal is compared with the state just before it.
        const std::string before = platform::files::readText(users()).value_or("");
        answerWith({});
        launcher::frmPpath form;
        form.show();
        form.txtusdir->setText(QString::fromStdString(c.folder));
        form.txtuname->setText(QString::fromStdString(c.userName));

        form.cmdOK->click();

        if (c.phrase) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].prompt, common::GetPhrase(c.phrase));
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(platform::files::readText(users()).value_or(""), before);
            continue;
        }
        EXPECT_TRUE(messages().empty());
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(setting(users(), "User2", "Name"), "Bea Smith");
        // The blanks around the typed folder are gone and a slash has been added; the blank inside
        // "Bea Work" has to survive.
        EXPECT_EQ(setting(users(), "User2", "PrivatePath"), site() + "Private/Bea Work/");
        // The first user's section shows that the write did not reach beyond the logged-in user.
        EXPECT_EQ(setting(users(), "User1", "Name"), "Uma");
        EXPECT_EQ(common::pathTable().PrivateFolder, site() + "Private/Bea Work/");
        // A lock file left behind would show that the write had not finished tidily.
        EXPECT_FALSE(fs::exists(users() + ".lock"));
    }
}

TEST_F(LauncherDialogs, UserDetailsOfAUserNoLongerListedAreToldAndNotWritten)
{
    // The site was started as u02; rewriting the list with U01 alone takes that user away while
    // the session is still running.
    writeUsers({"U01,Uma,private/u01"});
    const std::string before = platform::files::readText(users()).value_or("");
    launcher::frmPpath form;
    form.txtusdir->setText(QString::fromStdString(site() + "private/u01"));

    form.cmdOK->click();

    ASSERT_EQ(messages().size(), 1u);
    // Compares the start of the message only, as other text may follow the phrase.
    EXPECT_EQ(messages()[0].prompt.rfind(common::GetPhrase(9960), 0), 0u);
    EXPECT_EQ(platform::files::readText(users()).value_or(""), before);
}

// The dialog hook notes where the chooser opened, picks another folder and closes it, so the modal
// window needs no hand.
TEST_F(LauncherDialogs, BrowseStartsInTheSavedFolderForABlankFieldAndTakesTheChoice)
{
    fs::create_directories(site() + "Chosen");
    std::string startedAt;
    m_dialog = [&](QDialog& dialog) {
        auto& chooser = static_cast<common::frmPATHDIAL&>(dialog);
        startedAt = chooser.currentFolder();
        chooser.setFolder(site() + "Chosen");
        chooser.cmdClose->click();
    };
    launcher::frmPpath form;
    form.txtusdir->clear();

    form.cmdBrowse->click();

    // The chooser reports its folder without the closing slash that the saved one has.
    EXPECT_EQ(startedAt + "/", launcher::savedPrivateFolder());
    EXPECT_EQ(form.txtusdir->text().toStdString(), site() + "Chosen/");
    EXPECT_EQ(common::folderChoice().Caption, common::GetPhrase(5253));
}

// Walks through three calls on the same shared parameters: mode 0, an answered choice and a
// cancelled one.
TEST_F(LauncherDialogs, TheFileDialogShowsNothingInModeZeroAndSplitsAChoice)
{
    launcher::LauncherDialogParams& p = launcher::launcherDialogParams();
    p = {};
    // A leftover path shows that a call without a choice clears it.
    p.FullPath = "old";
    EXPECT_TRUE(launcher::LauncherFileDialog(nullptr));
    EXPECT_TRUE(m_files->requests().empty());
    EXPECT_EQ(p.FullPath, "");

    common::FileDialogAnswer answer;
    answer.fileName = site() + "private/u02/Load One.nlf";
    m_files->answer(answer);
    p.Mode = 2;
    p.Filter = "Loads|*.nlf";

    EXPECT_FALSE(launcher::LauncherFileDialog(nullptr));

    ASSERT_EQ(m_files->requests().size(), 1u);
    // InitDir was left empty, so the dialog must have started in the private folder.
    EXPECT_EQ(m_files->requests()[0].initDir, common::pathTable().PrivateFolder);
    EXPECT_FALSE(m_files->requests()[0].save);
    EXPECT_EQ(p.Folder, site() + "private/u02/");
    EXPECT_EQ(p.FileTitle, "Load One.nlf");
    // Shows that the call used up the mode, which is why it is set again below.
    EXPECT_EQ(p.Mode, 0);

    p.Mode = 1; // cancelled: silent
    EXPECT_TRUE(launcher::LauncherFileDialog(nullptr));
    EXPECT_EQ(p.FullPath, "");
    EXPECT_TRUE(messages().empty());
}

// The folder always ends in a forward slash unless it is empty, even where the path was split at a
// backslash, and the title keeps its extension.
TEST(SplitFilePath, GivesTheFolderWithItsSlashAndTheBareName)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* title;
    };
    const Case cases[] = {
        {"/site/private/u01/Load.nlf", "/site/private/u01/", "Load.nlf"},
        {"c:\\loads\\a.nlf", "c:\\loads/", "a.nlf"},
        {"Load.nlf", "", "Load.nlf"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Filled beforehand, so that the cases with an empty result prove the outputs are
        // overwritten and not just left alone.
        std::string folder = "x", title = "x";
        launcher::SplitFilePath(c.path, folder, title);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(title, c.title);
    }
}

// Writes real kernel files and reads them back. The type comes back as stored, also for 12, so
// judging it is left to the callers.
TEST_F(LauncherDialogs, TheLoadTypeOfAKernelFileTellsItsProgram)
{
    for (int type : {200, 201, 12}) {
        SCOPED_TRACE(type);
        const std::string path = (root() / ("type" + std::to_string(type) + ".nlf")).string();
        const GkHandle file = GkNewFile();
        GkSetWord(GkFileNewLoad(file), common::PropLoadType, static_cast<uint16_t>(type));
        ASSERT_EQ(GkFileSave(file, path.c_str()), 0);
        // Released before the reading, so the type can only come from the saved file.
        GkDeleteFile(file);

        EXPECT_EQ(launcher::ReadLoadType(path), type);
    }
    EXPECT_TRUE(messages().empty());

    // Has the right extension but no kernel content: the load fails, gives type 0 and tells the
    // path in one message.
    const std::string text = (root() / "notes.nlf").string();
    writeFileText(text, "just some text\n");
    EXPECT_EQ(launcher::ReadLoadType(text), 0);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(4376) + " (" + text + ")");
}

// Hands the window's progress callback to the copy and checks what it left in the bar and labels.
TEST_F(LauncherDialogs, TheHelpCopyShowsItsProgressInTheCopyWindow)
{
    launcher::FrmFileCopy window;

    ASSERT_TRUE(common::CopyHelpFiles(window.progress()));

    EXPECT_EQ(window.pbgtFileCopy->value(), 100);
    EXPECT_EQ(window.windowTitle().toStdString(), common::GetPhrase(1806));
    EXPECT_NE(window.lblcFrom->text().toStdString().find(common::appFolder()), std::string::npos);
    // The copy updates the window without showing it; showing is up to the caller, as the next
    // line does for the picture.
    EXPECT_FALSE(window.isVisible());
    window.show();
    EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(window));
    platform::ui::saveScreenshot(window, "FrmFileCopy");
}

TEST_F(LauncherDialogs, TheLogInAndDetailsWindowsArePhotographed)
{
    launcher::frmUserID login;
    launcher::frmPpath details;
    // The array is of base-class pointers so that both forms go through the same steps; they live
    // in the test body and outlast the loop.
    for (auto [window, name] : {std::pair<QDialog*, const char*>{&login, "frmUserID"}, {&details, "frmPpath"}}) {
        window->show();
        EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(*window)) << name;
        platform::ui::saveScreenshot(*window, name);
    }
}

} // namespace
