// The launcher's start on a site of its own: the roads to a logged-in user, what
// the set-up leaves on disk, and the end of the session.

#include "launchersite.h"

#include "launcher/frmuserid.h"
#include "launcher/frmzqmdi.h"
#include "launcher/session.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/programend.h"
#include "common/registers.h"
#include "common/singleinstance.h"

#include "platform/files.h"
#include "platform/ini.h"

#include "testsupport/fakeprogram.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <cerrno>

namespace fs = std::filesystem;

namespace {

// The log-in dialog's user types an id and presses OK.
std::function<void(QDialog&)> typeId(const std::string& id)
{
    // The id is captured by value because the dialog runs long after typeId() has returned. The
    // cast is unchecked, so this handler fits a start whose dialog is the log-in dialog.
    return [id](QDialog& dialog) {
        auto& login = static_cast<launcher::frmUserID&>(dialog);
        login.txtID->setText(QString::fromStdString(id));
        login.cmdOK->click();
    };
}

std::string fileText(const std::string& path)
{
    // A missing file gives "<missing>", so it cannot pass for an empty one.
    const auto bytes = platform::files::readAll(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
}

std::string setting(const std::string& file, const char* section, const char* key)
{
    return platform::ini::getString(file, section, key, "<none>", 255);
}

} // namespace

TEST_F(LauncherSite, ASingleUserSiteLogsInWithoutTheDialogAndSetsUpTheUser)
{
    // One user in the list is what makes the dialog needless. The list spells the id U01, while
    // the session and the settings file name below use u01.
    writeUsers({"U01,Uma,private/u01"});
    ASSERT_TRUE(platform::files::writeAtomic(site() + "zqdef.nuf", std::string_view("[misc]\r\ncleanUp=7\r\n")));

    ASSERT_TRUE(start({}));

    const common::PathTable& p = common::pathTable();
    EXPECT_EQ(m_dialogs, 0);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(p.UserId, "u01");
    EXPECT_EQ(connections(), 1);
    EXPECT_EQ(p.UserSettingsPath, site() + "system/nzqu01.ini");
    // The defaults written above say cleanUp=7, yet the value in force after the start is 1.
    EXPECT_EQ(launcher::cleanUp(), 1);
    for (const std::string& folder :
         {p.PrivateWebFolder, p.PrivateWebFolder + "u01", site() + "wppshared", site() + "globalWPP"})
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
    EXPECT_EQ(setting((root() / "windows/depthshot32.ini").string(), "misc", "DSH Directory"), p.ImagesFolder);
    EXPECT_TRUE(fs::exists(root() / "data/norq pack/nqXchange.ini"));
    EXPECT_TRUE(m_frame->isVisible());

    platform::ini::writeString(p.UserSettingsPath, "zqFront", "Connected", "1");
    m_frame->close();
    EXPECT_EQ(connections(), 0);
    EXPECT_EQ(setting(p.UserSettingsPath, "zqFront", "Connected"), "<none>");
}

TEST_F(LauncherSite, AUserSettingsFileThatCannotBeMadeIsToldAndNoPartOfItIsLeft)
{
    ASSERT_TRUE(start({"/useid=u01"}));
    const common::PathTable& p = common::pathTable();
    const std::string defaults = fileText(site() + "zqdef.nuf");
    EXPECT_EQ(fileText(p.UserSettingsPath).rfind(defaults, 0), 0u); // the start adds its keys after the copy
    // The start has made the file already. It is taken away so that PrepareUserFiles() must make
    // it again, this time on a full disk.
    fs::remove(p.UserSettingsPath);
    const std::size_t shown = messages().size();

    {
        // The callback is asked at each step of a save and answers with an errno value, where 0
        // lets the step pass. The enclosing block ends the fault before the second
        // PrepareUserFiles() below.
        platform::files::ScopedSaveFault full([](platform::files::SaveStep step) {
            return step == platform::files::SaveStep::Write ? ENOSPC : 0;
        });
        launcher::PrepareUserFiles();
    }

    EXPECT_FALSE(fs::exists(p.UserSettingsPath));
    ASSERT_EQ(messages().size(), shown + 1);
    EXPECT_EQ(messages().back().prompt.rfind(common::GetPhrase(9976) + "\n" + p.UserSettingsPath + "\n", 0), 0u);
    EXPECT_EQ(messages().back().icon, common::MB_ICONCRITICAL);

    // The next start makes it.
    launcher::PrepareUserFiles();
    // Equal to the defaults, not just starting with them, because PrepareUserFiles() alone adds no
    // keys.
    EXPECT_EQ(fileText(p.UserSettingsPath), defaults);
    EXPECT_EQ(messages().size(), shown + 1);
}

TEST_F(LauncherSite, TheLogInDialogTakesAListedIdInCapitals)
{
    // The field holds three characters: blanks around an id cannot be typed.
    m_dialog = typeId("u02");

    ASSERT_TRUE(start({}));

    EXPECT_EQ(m_dialogs, 1);
    // The dialog turns the typed u02 into capitals, while an id from the command line keeps its
    // small letters, as a later test shows.
    EXPECT_EQ(common::pathTable().UserId, "U02");
    EXPECT_EQ(common::pathTable().UserName, "Bea");
    EXPECT_EQ(connections(), 1);
    EXPECT_TRUE(common::IsUserConnected());
}

TEST_F(LauncherSite, TheLogInDialogBeepsAtAShortIdAndCancelAtAnUnknownOneEnds)
{
    // A dialog of its own, outside any start: two characters are too few, so OK neither accepts
    // the dialog nor shows a message.
    launcher::frmUserID login;
    login.txtID->setText("u0");
    login.cmdOK_Click();
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(login.result() == QDialog::Accepted);

    // The answer has to be scripted before the start, because the box is asked while start() is
    // still running.
    answerWith({common::IDCANCEL});
    m_dialog = typeId("zzz");
    EXPECT_FALSE(start({}));

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].buttons, common::MB_RETRYCANCEL);
    EXPECT_EQ(messages()[0].prompt.rfind(common::GetPhrase(6197) + " ZZZ " + common::GetPhrase(6198), 0), 0u);
    EXPECT_EQ(connections(), 0);
}

TEST_F(LauncherSite, AnIdOnTheCommandLineLogsInWithoutTheDialog)
{
    ASSERT_TRUE(start({"/useid=u01"}));

    EXPECT_EQ(m_dialogs, 0);
    EXPECT_EQ(common::pathTable().UserId, "u01");
    EXPECT_EQ(common::pathTable().UserName, "Uma");
    EXPECT_EQ(connections(), 1);
}

// Both roads ask the same question but differ in what Yes does to the register. An entry for u01
// stands there beforehand; afterwards the command line has 2 entries and the dialog 1.
TEST_F(LauncherSite, AUserConnectedAlreadyIsAskedAndYesRegistersAgain)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int16_t entries; // the command line keeps the old entry, the dialog removes it
    };
    for (const Case& c : {Case{"command line", {"/useid=U01"}, 2}, Case{"dialog", {}, 1}}) {
        SCOPED_TRACE(c.name);
        // Without this the entries of the round before would be counted again.
        fs::remove(site() + "system/zqconnect.nul");
        // AddConnection() takes no arguments, so the id and the register's folder must be in the
        // path table first. The id is registered in small letters and given in capitals on the
        // command line, so the match ignores case.
        common::pathTable().UserId = "u01";
        common::pathTable().SystemFolder = site() + "system/";
        common::AddConnection();
        answerWith({common::IDYES});
        m_dialog = typeId("u01");

        ASSERT_TRUE(start(c.args));

        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].buttons, common::MB_YESNO);
        EXPECT_EQ(connections(), c.entries);
        // Both rounds start a launcher in this one process, so the frame and the single-instance
        // hold must be gone before the next start.
        m_frame->close();
        m_frame.reset();
        common::releaseInstance();
    }
}

TEST_F(LauncherSite, AnUnknownOrMalformedCommandLineIdEndsWithTheMessage)
{
    // An id not in the list, one of blanks and one with a slash in it end the same way.
    for (const char* line : {"/useid=zzz", "/useid=   ", "/useid=u/1"}) {
        SCOPED_TRACE(line);
        answerWith({});

        EXPECT_FALSE(start({line}));

        ASSERT_EQ(messages().size(), 1u);
        // The phrase is looked for anywhere in the prompt, because the id stands in front of it.
        EXPECT_NE(messages()[0].prompt.find(common::GetPhrase(6198)), std::string::npos);
        EXPECT_EQ(connections(), 0);
        common::releaseInstance();
    }
}

TEST_F(LauncherSite, AMissingPrivateFolderIsToldAndStartsTheSiteAdministrator)
{
    fs::remove_all(site() + "private/u01");
    const fs::path bin = root() / "bin";
    testsupport::installFakeProgram(bin, "siteadmin");
    const fs::path log = root() / "siteadmin.log", marks = root() / "marks.ini";
    testsupport::ScopedEnvironment logFile("CV_FAKE_LOG", log.c_str());
    testsupport::ScopedEnvironment markFile("CV_FAKE_SETTINGS", marks.c_str());
    // Its last step shows the launcher waited for it to end.
    testsupport::ScopedEnvironment scenario("CV_FAKE_SCENARIO", "sleep:200,connected:5");
    // No start has run here, so the path table is filled by hand with what
    // ReportPrivateFolderMissing() puts in its message and with the folder of the fake program.
    common::pathTable().UserId = "U01";
    common::pathTable().PrivateFolder = site() + "private/u01/";
    common::pathTable().ExeFolder = bin.string() + "/";

    // The end of the program comes as an exception, which lets the test go on and look at the
    // traces left behind.
    EXPECT_THROW(launcher::ReportPrivateFolderMissing(), common::ProgramEnd);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].prompt.find("\"U01\""), std::string::npos);
    EXPECT_NE(messages()[0].prompt.find("(" + site() + "private/u01/)"), std::string::npos);
    const std::vector<testsupport::FakeStart> starts = testsupport::readFakeLog(log);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, "siteadmin");
    // No id is handed over on this road, whereas the front menu's command passes the user's id to
    // the same program.
    EXPECT_TRUE(starts[0].arguments.empty());
    EXPECT_EQ(setting(marks.string(), "zqFront", "Connected"), "5");

    answerWith({});
    // The same fault met within a whole start: it comes back as false instead of an exception, and
    // the user is not left in the register.
    EXPECT_FALSE(start({"/useid=u01"}));
    EXPECT_EQ(connections(), 0);
}
