// The front menu's settings and outside commands: the site's language switch,
// the screen modes, the desktop shortcuts (and the launcher started from
// them), the help transfer, the site administrator's start and the support mail.

#include "launchersite.h"

#include "launcher/frmfront.h"
#include "launcher/frmzqmdi.h"
#include "launcher/frontsettings.h"
#include "launcher/launchprogram.h"

#include "common/folders.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/registers.h"
#include "common/screenmode.h"
#include "common/singleinstance.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/mailcompose.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/screenshot.h"

#include "testsupport/fakeprogram.h"
#include "testsupport/localmailserver.h"
#include "testsupport/scopedenvironment.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <signal.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string readText(const fs::path& path)
{
    // Opened as binary so that CRLF line ends count in comparisons. A file that cannot be opened
    // gives an empty text, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A quoted-printable body as a reader sees it: soft line breaks joined, =XX decoded.
std::string decodedQuotedPrintable(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An equals sign as the very last character has nothing to decode and is copied as it
        // stands.
        if (text[i] != '=' || i + 1 >= text.size()) {
            out += text[i];
        } else if (text[i + 1] == '\r' || text[i + 1] == '\n') {
            // A soft break is = with CRLF or with a lone CR or LF. For CRLF i moves on by 2 and
            // the loop's own step takes it past the line feed; for a single character it moves by
            // 1.
            i += text[i + 1] == '\r' && i + 2 < text.size() && text[i + 2] == '\n' ? 2 : 1;
        } else if (i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            // For =3D the two digits are read as hexadecimal, 61, which is the equals sign. Codes
            // above 127, such as =C3, become single bytes of a UTF-8 character.
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            // An equals sign that starts neither a break nor two hexadecimal digits is kept as
            // plain text.
            out += text[i];
        }
    }
    return out;
}

// Starts the launcher for u01 with home, desktop and configuration folders in the scratch folder,
// then drives the front menu's entries directly. The tests read the results from the site's set-up
// file, the user's settings file, the message record and the fake programs' log.
class FrontSettings : public LauncherSite {
protected:
    void SetUp() override
    {
        LauncherSite::SetUp();
        // The environment is set before the start, so that the launcher does not meet the real
        // home folder of whoever runs the tests.
        m_home = std::make_unique<testsupport::ScopedEnvironment>("HOME", (root() / "home").c_str());
        m_config = std::make_unique<testsupport::ScopedEnvironment>("XDG_CONFIG_HOME", (root() / "config").c_str());
        m_log = std::make_unique<testsupport::ScopedEnvironment>("CV_FAKE_LOG", (root() / "fake.log").c_str());
        m_fakeSettings = std::make_unique<testsupport::ScopedEnvironment>("CV_FAKE_SETTINGS",
                                                                          (site() + "system/nzqu01.ini").c_str());
        fs::create_directories(root() / "home/Desktop");
        // A failed start ends SetUp() here, and the test framework then skips the test body, which
        // would have no frame to work on.
        ASSERT_TRUE(start({"/useid=u01"}));
        common::pathTable().ExeFolder = (root() / "bin").string() + "/";
        // Kept as a copy, because tests go on reading the file after the frame is closed.
        settings = common::pathTable().UserSettingsPath;
        launcher::launchTimes() = {5000ms, 200ms};
    }
    void TearDown() override
    {
        launcher::launchTimes() = {};
        // The catch-up hook and the compose runner can hold references to a test's local
        // variables, so they must not outlive the test.
        launcher::catchUpTurn() = {};
        launcher::launchState() = launcher::kLaunchNothing;
        platform::mail::setComposeRunner({});
        LauncherSite::TearDown();
    }
    // Looked up afresh on every call: a change of screen mode replaces the central widget, and a
    // reference kept from before would dangle.
    launcher::frmFront& front() { return *static_cast<launcher::frmFront*>(m_frame->centralWidget()); }
    std::string setupFile() const { return site() + "zqsetup.ini"; }
    void installFrench() const
    {
        // The dictionary is given the name that belongs to language 3. Without overwrite_existing
        // the copy would throw if the file were there already.
        fs::copy_file(CV_FRENCH_DICTIONARY, common::pathTable().DictionaryFolder + "zqlang3.lan",
                      fs::copy_options::overwrite_existing);
    }
    std::vector<testsupport::FakeStart> starts() const { return testsupport::readFakeLog(root() / "fake.log"); }

    std::string settings;
    std::unique_ptr<testsupport::ScopedEnvironment> m_home, m_config, m_log, m_fakeSettings;
};

TEST_F(FrontSettings, FrenchWithItsDictionaryIsWrittenForTheSiteAndTheMenuSpeaksIt)
{
    installFrench();
    front().actions.at("mnuLang3")->trigger();

    // The choice is written in several places: number and file name in the site's set-up file, and
    // the number again in two sections of the user's settings.
    EXPECT_EQ(platform::ini::getString(setupFile(), "Dictionary", "Language", ""), "3");
    EXPECT_EQ(platform::ini::getString(setupFile(), "Dictionary", "langfile", ""), "zqlang3.lan");
    EXPECT_EQ(platform::ini::getString(settings, "printing", "slang", ""), "3");
    EXPECT_EQ(platform::ini::getString(settings, "Export", "slang", ""), "3");
    EXPECT_EQ(common::pathTable().Language, 3);
    EXPECT_EQ(common::pathTable().DictionaryPath, common::pathTable().DictionaryFolder + "zqlang3.lan");
    EXPECT_EQ(front().menus.at("mnubar1")->title(), QString::fromUtf8("&Fichier"));
    EXPECT_EQ(front().FraModule2->title(), QString::fromUtf8("Ouvrir/revoir les camions et conteneurs enregistrés"));
    EXPECT_TRUE(front().actions.at("mnuLang3")->isChecked());
    EXPECT_FALSE(front().actions.at("mnuLang1")->isChecked());
    EXPECT_TRUE(messages().empty());
    m_frame->show();
    platform::ui::saveScreenshot(*m_frame, "frmFront-french");

    // The image editor of the new language, when it is installed, else the plain one;
    // nothing is copied over the plain one.
    for (const char* installed : {"depthshotF32", ""}) {
        SCOPED_TRACE(installed);
        // Clears the programs of the round before; otherwise the French editor would still be
        // there in the second round, which tests the fallback.
        fs::remove_all(root() / "bin");
        testsupport::installFakeProgram(root() / "bin", "depthshot32");
        if (*installed)
            testsupport::installFakeProgram(root() / "bin", installed);
        // A fresh log makes the count of one start below hold for this round alone.
        fs::remove(root() / "fake.log");
        // The state tells LaunchProgram() which program to start, hence it is set before each
        // call.
        launcher::launchState() = launcher::kLaunchImageEditor;
        ASSERT_TRUE(launcher::LaunchProgram(m_frame.get(), "", "", ""));
        ASSERT_EQ(starts().size(), 1u);
        EXPECT_EQ(starts()[0].program, *installed ? installed : "depthshot32");
        // The fake stands in the folder as a symbolic link; a regular file put in its place would
        // fail here.
        EXPECT_TRUE(fs::is_symlink(root() / "bin/depthshot32"));
    }
    // Language 2 has no editor of its own and shares that of language 1.
    EXPECT_EQ(launcher::ImageEditorProgram(2), launcher::ImageEditorProgram(1));
}

TEST_F(FrontSettings, AMissingDictionaryIsToldAndThePreviousLanguageWrittenBackOnce)
{
    front().actions.at("mnuLang1")->trigger(); // the site's keys of language 1
    // Whole texts are kept, so the comparison below also catches a stray key or a changed order,
    // not just a wrong language number.
    const std::string setupBefore = readText(setupFile()), settingsBefore = readText(settings);
    const std::size_t shown = messages().size();

    // The first number is the language wanted, the second the one to fall back on. Dictionary 4 is
    // missing and 1 is there, so the call fails but leaves a working language.
    EXPECT_FALSE(front().SwitchLanguage(4, 1));
    ASSERT_EQ(messages().size(), shown + 2);
    EXPECT_EQ(messages()[shown].prompt,
              "Dictionary not found.\n Dictionary=" + common::pathTable().DictionaryFolder + "zqlang4.lan");
    EXPECT_EQ(messages()[shown + 1].prompt, "Switching back to last Dictionary");
    EXPECT_EQ(readText(setupFile()), setupBefore);
    EXPECT_EQ(readText(settings), settingsBefore);
    EXPECT_EQ(common::pathTable().Language, 1);
    EXPECT_TRUE(front().actions.at("mnuLang1")->isChecked());

    // Neither dictionary there: one switch back, then the site keeps the previous keys.
    EXPECT_FALSE(front().SwitchLanguage(5, 4));
    // Three messages on top of the two before. The failed switch to 5 tells as much as the failed
    // switch to 4 did, and the missing dictionary 4 adds one more; a fall-back that fell back
    // again would add others.
    EXPECT_EQ(messages().size(), shown + 5);
    EXPECT_EQ(platform::ini::getString(setupFile(), "Dictionary", "Language", ""), "4");
    EXPECT_EQ(platform::ini::getString(settings, "Export", "slang", ""), "4");
}

TEST_F(FrontSettings, ASetUpFileThatCannotBeWrittenIsToldAndNothingSwitches)
{
    installFrench();
    const std::string before = readText(settings);
    fs::remove(setupFile());
    fs::create_directory(setupFile()); // a folder in its place: no save can replace it
    // The dictionary is there this time, so the failure can come only from saving the set-up file.
    EXPECT_FALSE(front().SwitchLanguage(3, 1));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt.rfind(common::GetPhrase(9972), 0), 0u);
    // The user's settings must not say 3 while the site's file could not be changed, so the
    // failure leaves them untouched.
    EXPECT_EQ(readText(settings), before);
    EXPECT_NE(common::pathTable().Language, 3);
    EXPECT_NE(front().menus.at("mnubar1")->title(), QString::fromUtf8("&Fichier"));
}

TEST_F(FrontSettings, TheScreenModesThatFitAreOfferedAndAnotherRebuildsTheFrame)
{
    struct Case {
        int width;
        int lastEnabled; // 0: none
    };
    // The widths go up and down on purpose: after 1600 has enabled modes up to 8, 640 must switch
    // every one of them off again.
    for (const Case& c : {Case{1280, 6}, Case{1600, 8}, Case{640, 0}, Case{1024, 3}}) {
        SCOPED_TRACE(c.width);
        front().EnableScreenModes(c.width);
        // Mode 1's entry is never shown (a hidden entry is never enabled).
        for (int mode = 2; mode <= 8; ++mode)
            EXPECT_EQ(front().actions.at("mnuResolution" + std::to_string(mode))->isEnabled(), mode <= c.lastEnabled)
                << mode;
    }
    EXPECT_FALSE(front().actions.at("mnuResolution1")->isVisible());

    const int current = common::screenLayout().ScreenMode;
    // Any mode but the current one: 3, or 2 when 3 is already in use. Choosing the current mode is
    // refused, so a fixed number could miss the change.
    const int other = current == 3 ? 2 : 3;
    const std::string stored = platform::ini::getString(settings, "Resolution", "ScreenMode", "<none>");
    EXPECT_FALSE(front().ChooseScreenMode(current));
    m_frame->showMaximized();
    // A maximised frame cannot change its mode. The checks below show that a refusal leaves both
    // the stored and the running mode as they were.
    EXPECT_FALSE(front().ChooseScreenMode(other));
    EXPECT_EQ(platform::ini::getString(settings, "Resolution", "ScreenMode", "<none>"), stored);
    EXPECT_EQ(common::screenLayout().ScreenMode, current);
    m_frame->showNormal();

    // Kept for its address alone. The old widget may be gone after the rebuild, so the pointer is
    // compared and not used.
    QWidget* before = m_frame->centralWidget();
    ASSERT_TRUE(front().ChooseScreenMode(other));
    // Runs what the change has left waiting in the event queue, so the checks see the finished
    // frame.
    QApplication::processEvents();
    EXPECT_EQ(platform::ini::getString(settings, "Resolution", "ScreenMode", ""), std::to_string(other));
    // Shows that the value checked above was written by this change and was not there before.
    EXPECT_NE(stored, std::to_string(other));
    EXPECT_TRUE(m_frame->isVisible());
    EXPECT_NE(m_frame->centralWidget(), before);
    EXPECT_EQ(common::screenLayout().ScreenMode, other);
    EXPECT_TRUE(front().actions.at("mnuResolution" + std::to_string(other))->isChecked());
}

TEST_F(FrontSettings, TheDesktopShortcutsStartTheLauncherForTheUser)
{
    const std::string desktop = (root() / "home/Desktop").string();
    ASSERT_EQ(launcher::DesktopFolder(), desktop);
    // Shortcut 4 logs the user in and stays at the menu; 5 goes straight on to the planner. Their
    // Exec lines differ in /useid= and /autostart=.
    const std::string fast = launcher::MakeDesktopShortcut(4), wizard = launcher::MakeDesktopShortcut(5);
    ASSERT_EQ(fast, desktop + "/" + common::GetPhrase(683) + ".desktop");
    ASSERT_EQ(wizard, desktop + "/" + common::GetPhrase(683) + " " + common::GetPhrase(270) + ".desktop");
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].prompt,
              "'" + common::GetPhrase(683) + "' " + common::GetPhrase(686) + "\n" + common::GetPhrase(687));
    EXPECT_EQ(messages()[1].prompt.substr(messages()[1].prompt.size() - common::GetPhrase(688).size()),
              common::GetPhrase(688));

    // This session ends, so the launcher started below is the user's only one.
    m_frame->close();
    m_frame.reset();
    common::releaseInstance();
    ASSERT_FALSE(common::IsUserConnected());
    // The launcher beside the fake programs, as an installation lays it out.
    const fs::path bin = root() / "bin", stage = fs::path(std::getenv("CV_STAGE_DIR"));
    fs::create_directories(bin);
    // With a hard link the program's own path lies in the scratch bin folder, beside the fakes,
    // where a symbolic link would lead back to the stage folder. Both folders must be on one file
    // system for this.
    fs::create_hard_link(stage / "bin/launchgate", bin / "launchgate");
    fs::create_directory_symlink(stage / "lib", root() / "lib");
    testsupport::installFakeProgram(bin, "loadplanner");
    testsupport::ScopedEnvironment planner("CV_FAKE_SCENARIO_LOADPLANNER", "loaded,sleep:100,connected:0");
    struct Case {
        std::string file;
        std::string tail;
        std::size_t plannerStarts;
    };
    for (const Case& c : {Case{fast, "/useid=u01", 0}, Case{wizard, "/autostart=u01", 1}}) {
        SCOPED_TRACE(c.tail);
        const std::string text = readText(c.file);
        // The file has to carry the owner's execute bit besides having the right text.
        EXPECT_EQ(fs::status(c.file).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
        platform::ChildProcess validate;
        ASSERT_TRUE(validate.start("/usr/bin/desktop-file-validate", {c.file}));
        EXPECT_TRUE(validate.waitForExit(10000));
        EXPECT_EQ(validate.exitCode(), 0);
        // The program's path is in quotes and the argument is not. The same tail is used to start
        // the launcher below, so what runs is what the shortcut says.
        const std::string exec = "Exec=\"" + (bin / "launchgate").string() + "\" " + c.tail + "\n";
        ASSERT_NE(text.find(exec), std::string::npos) << text;

        // Started as its Exec line says: the user is in without a dialog; the
        // second goes on to the planner, whose 0 ends the launcher.
        fs::remove(root() / "fake.log");
        platform::ChildProcess launcher;
        ASSERT_TRUE(launcher.start((bin / "launchgate").string(), {c.tail}));
        QElapsedTimer clock;
        clock.start();
        // The launcher is another process, and the test sees its log-in through the register they
        // share on disk. The planner case does not wait here, because its user may come and go
        // between two looks.
        while (c.plannerStarts == 0 && clock.elapsed() < 20000 && !common::IsUserConnected())
            std::this_thread::sleep_for(50ms);
        // The plain launcher would stay open at its menu for good, so it is stopped by a signal
        // once the log-in is seen or the 20 seconds are over.
        if (c.plannerStarts == 0) {
            EXPECT_TRUE(common::IsUserConnected());
            ::kill(static_cast<pid_t>(launcher.pid()), SIGTERM);
        }
        EXPECT_TRUE(launcher.waitForExit(30000));
        // An exit code of 0 is asked only of the launcher that ends by itself; the other one was
        // stopped from outside.
        if (c.plannerStarts > 0) {
            EXPECT_EQ(launcher.exitCode(), 0);
        }
        EXPECT_EQ(starts().size(), c.plannerStarts);
        if (c.plannerStarts > 0) {
            // The planner's 0 ended the session: the user gone from the register, no hand-shake keys left.
            EXPECT_EQ(starts()[0].arguments, std::vector<std::string>{"200\"u01\"" + site() + "system/cargovane1.u01"});
            EXPECT_FALSE(common::IsUserConnected());
            EXPECT_TRUE(platform::ini::keyNames(settings, "zqFront").empty());
        }
        common::RemoveConnection(2, "u01"); // what a stopped launcher left
    }
}

TEST_F(FrontSettings, AShortcutWithoutADesktopFolderIsTold)
{
    fs::remove_all(root() / "home/Desktop");
    // An empty path is the sign of failure, and the message names the folder that was looked for.
    EXPECT_EQ(launcher::MakeDesktopShortcut(4), "");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt.rfind(common::GetPhrase(9973) + "\n" + (root() / "home/Desktop").string(), 0), 0u);
}

TEST_F(FrontSettings, TheHelpTransferHidesItsEntriesForGoodAndUsesTheNewFolder)
{
    front().actions.at("mnuTools7")->trigger();
    EXPECT_FALSE(front().actions.at("mnuTools6")->isVisible());
    EXPECT_FALSE(front().actions.at("mnuTools7")->isVisible());
    // The new folder is stored in the user's settings with its closing slash, as the file name is
    // added to it below without one.
    const std::string folder = platform::ini::getString(settings, "cargovane_help", "Path", "");
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(common::pathTable().HelpFolder, folder);
    EXPECT_TRUE(fs::exists(folder + "zq1.html"));
    // A second menu knows nothing of the click and has to learn from the stored settings that the
    // transfer is done.
    launcher::frmFront again(nullptr);
    EXPECT_FALSE(again.actions.at("mnuTools7")->isVisible());
}

TEST_F(FrontSettings, TheSiteAdministratorGetsTheIdAndTheFrameWaitsHiddenForIt)
{
    testsupport::installFakeProgram(root() / "bin", "siteadmin");
    // The administrator runs for 400 ms, which gives the 20 ms timer below plenty of chances to
    // find the frame hidden.
    testsupport::ScopedEnvironment admin("CV_FAKE_SCENARIO_SITEADMIN", "sleep:400");
    const std::string norqpack = common::pathTable().SystemFolder + "NORQPACK.INI";
    struct Case {
        const char* catchup; // nullptr: no key
        long turns;
    };
    m_frame->show();
    // The hook is called once more than the number in force. "7x" is read as 7 and gives 8 turns;
    // a missing key or a negative one falls back to 120000 and gives 120001.
    for (const Case& c : {Case{nullptr, 120001}, Case{"-5", 120001}, Case{"7x", 8}}) {
        SCOPED_TRACE(c.catchup ? c.catchup : "none");
        if (c.catchup)
            platform::ini::writeString(norqpack, "Other", "CatchupTime", c.catchup);
        long turns = 0;
        bool hiddenWhileRunning = false;
        launcher::catchUpTurn() = [&] { ++turns; };
        QTimer watch;
        // The timer fires only if events are handled during the wait, so this also shows that the
        // launcher does not block while the administrator runs. Once seen hidden, the mark stays
        // set.
        QObject::connect(&watch, &QTimer::timeout, [&] { hiddenWhileRunning = hiddenWhileRunning || !m_frame->isVisible(); });
        watch.start(20);
        fs::remove(root() / "fake.log");
        front().RunSiteAdministrator();
        EXPECT_EQ(turns, c.turns);
        EXPECT_TRUE(hiddenWhileRunning);
        EXPECT_TRUE(m_frame->isVisible());
        ASSERT_EQ(starts().size(), 1u);
        EXPECT_EQ(starts()[0].arguments, std::vector<std::string>{"u01"});
    }
    // Without the program the start fails: the user is told its name, and the frame must come back
    // although there was nothing to wait for.
    fs::remove(root() / "bin/siteadmin");
    front().RunSiteAdministrator();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(785) + " siteadmin");
    EXPECT_TRUE(m_frame->isVisible());
}

// Adds a mail client to the registry the launcher reads, so that the support entries have a server
// to send to. The tests look at the texts first, then at sending and its failures.
class SupportMail : public FrontSettings {
protected:
    void registerServer(const std::string& url)
    {
        // The value "@" of the clients key names the client in use; the server and the sender
        // stand in the subkey of that name.
        platform::registry::writeValue(platform::mail::kClientsKey, "@", "Office Mail");
        const std::string key = std::string(platform::mail::kClientsKey) + "\\Office Mail";
        platform::registry::writeValue(key, "SmtpServer", url);
        platform::registry::writeValue(key, "Sender", "planner@example.test");
    }
    // Lines of the text, without their line feeds.
    static std::vector<std::string> linesOf(const std::string& text)
    {
        // Each line must end in a line feed: what follows the last one is dropped, so "a\nb" gives
        // just "a". The line counts below thus also show that the last line is closed.
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
};

TEST_F(SupportMail, TheTextsDescribeTheInstallationByItsSetUpType)
{
    const std::vector<std::string> help = linesOf(launcher::SupportMailText(1));
    EXPECT_EQ(help, (std::vector<std::string>{common::GetPhrase(2688), common::GetPhrase(2687), "",
                                              common::GetPhrase(2684), ""}));

    common::PathTable& p = common::pathTable();
    // The blank is there to be trimmed: the text below says U0's, in capitals and without a gap.
    p.UserId = "u0 ";
    const std::vector<std::string> central = linesOf(launcher::SupportMailText(2));
    // Asserted before the indexing, which would otherwise read past the end of a shorter text.
    ASSERT_EQ(central.size(), 20u);
    EXPECT_EQ(central[11], "U0's Private Path=" + p.PrivateFolder);
    EXPECT_EQ(central[12], "version = " + common::GetPhrase(1245));
    EXPECT_EQ(central[13], "Setup Type = Central Location Installation");
    for (const std::string& line : central)
        for (const char* clientOnly : {"Bin Path=", "App (Reg) Path=", "Client Program Release=", "Client1 Path=",
                                       "Client2 Path="})
            EXPECT_NE(line.rfind(clientOnly, 0), 0u) << line;

    p.InstallType = 1;
    // Blanks around the value and capitals within it: the text shows the path trimmed and in small
    // letters.
    platform::registry::writeValue("HKLM\\SOFTWARE\\cargovane\\paths", "BinPath", "  /Opt/CargoVane/Bin/ ");
    const std::vector<std::string> client = linesOf(launcher::SupportMailText(2));
    // The 20 lines of the central installation and the five client lines. These stand at 13 to 17
    // and push the set-up type from 13 to 18.
    ASSERT_EQ(client.size(), 25u);
    EXPECT_EQ(client[13], "Bin Path=/opt/cargovane/bin/");
    EXPECT_EQ(client[14].rfind("App (Reg) Path=", 0), 0u);
    EXPECT_EQ(client[18], "Setup Type = Client/Server Installation");
}

TEST_F(SupportMail, AFaultReportReachesTheServerWithTheSettingsAndCancelSendsNothing)
{
    testsupport::LocalMailServer server(root() / "maildir");
    if (!server.running()) {
        // Where the server is required, its absence is a failure; elsewhere the test is skipped,
        // since nothing can be received without it.
        if (testsupport::LocalMailServer::required())
            FAIL() << "the local mail server did not start";
        GTEST_SKIP() << "python3-aiosmtpd is not installed";
    }
    registerServer(server.url());
    int composed = 0;
    // The runner takes the place of showing the dialog. The first dialog is cancelled, the second
    // is the fault report and the third the plain mail, both sent.
    platform::mail::setComposeRunner([&](platform::mail::MailComposeDialog& dialog) {
        if (++composed == 1) {
            dialog.reject();
            return;
        }
        if (composed == 2) {
            dialog.resize(700, 500);
            platform::ui::saveScreenshot(dialog, "supportmail-fault");
        }
        dialog.accept();
    });
    front().actions.at("mnuemail2")->trigger(); // cancelled
    EXPECT_TRUE(server.messages().empty());
    front().actions.at("mnuemail2")->trigger();
    front().actions.at("mnuemail1")->trigger();
    EXPECT_TRUE(messages().empty());
    std::vector<std::string> received = server.messages();
    ASSERT_EQ(received.size(), 2u);
    // The texts contain equals signs and long lines, which arrive as =3D and with soft breaks, so
    // they are decoded before anything is searched for.
    for (std::string& message : received)
        message = decodedQuotedPrintable(message);
    // The fault report first, whatever order the server keeps them in.
    if (received[0].find("Subject: " + common::GetPhrase(2692)) == std::string::npos)
        std::swap(received[0], received[1]);
    EXPECT_NE(received[0].find("Subject: " + common::GetPhrase(2692)), std::string::npos);
    // Searched as one piece, so it also shows that the two lines follow each other without one in
    // between.
    EXPECT_NE(received[0].find("\nSetup Type = Central Location Installation\nInstallation Language = "),
              std::string::npos)
        << received[0];
    // The fault report carries the user's settings file as an attachment; the last check shows
    // that the plain mail carries none.
    EXPECT_NE(received[0].find("filename=\"nzqu01.ini\""), std::string::npos);
    EXPECT_NE(received[1].find("Subject: " + common::GetPhrase(2695)), std::string::npos);
    EXPECT_EQ(received[1].find("filename="), std::string::npos);
}

// A server that cannot be reached and one that refuses the log-in are both a
// log-on failure, not a run-time error.
TEST_F(SupportMail, AnUnreachableServerOrARefusedLoginIsALogOnFailure)
{
    platform::mail::setComposeRunner([](platform::mail::MailComposeDialog& dialog) {
        // The password field is not there in every dialog, so the pointer is tested before use.
        if (dialog.txtPassword)
            dialog.txtPassword->setText("wrong");
        dialog.accept();
    });
    {
        SCOPED_TRACE("unreachable");
        // A port that is free at this moment has nobody listening on it. This part needs no mail
        // server and therefore runs before the test can be skipped.
        registerServer("smtp://127.0.0.1:" + std::to_string(testsupport::LocalMailServer::freePort()));
        front().actions.at("mnuemail1")->trigger();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].prompt.rfind("Logon Failure: ", 0), 0u);
        EXPECT_EQ(messages()[0].title, common::GetPhrase(3845));
    }
    // This server answers but turns every log-in down, so the failure comes at a later point than
    // in the part above.
    testsupport::LocalMailServer server(root() / "maildir", testsupport::LocalMailServer::Login::RefuseAll);
    if (!server.running()) {
        if (testsupport::LocalMailServer::required())
            FAIL() << "the local mail server did not start";
        GTEST_SKIP() << "python3-aiosmtpd is not installed";
    }
    SCOPED_TRACE("login refused");
    registerServer(server.url());
    const std::string key = std::string(platform::mail::kClientsKey) + "\\Office Mail";
    // The client gets a log-in name for this part only; the first part had to fail before any
    // log-in.
    platform::registry::writeValue(key, "Login", "planner");
    platform::registry::writeValue(key, "PlainTextLogin", "1");
    front().actions.at("mnuemail1")->trigger();
    // The message of the unreachable server still counts, so this is the second one.
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].prompt.rfind("Logon Failure: ", 0), 0u) << messages()[1].prompt;
    EXPECT_EQ(messages()[1].title, common::GetPhrase(3845));
    EXPECT_TRUE(server.messages().empty());
}

} // namespace
