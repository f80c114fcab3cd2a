/*
 * Tests how a catalogue leaves the publisher, by FTP upload or by copying to a folder, and how its
 * address is visited afterwards. The upload tests run a local FTP server on a folder below the
 * test's root, answer the log-on dialog through the modal runner and compare what arrives with the
 * local page folder. logOn and answers have to be called before ftpUpload; answers also starts a
 * new record of prompts, so later counts cover just what follows it. The outcome is read from the
 * catalogue's register, name.map, which holds the Deployed mark and the addresses.
 */
#include "webpub/deployment.h"
#include "webpub/frmcatalogadd.h"
#include "webpub/frmlogon.h"
#include "webpub/frmwebpageftp.h"
#include "webpub/frmwebpub.h"

#include "windowtest.h"

#include "common/nqdialogs.h"
#include "common/pathtable.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/screenshot.h"
#include "platform/wildcard.h"

#include "testsupport/localftpserver.h"
#include "testsupport/localmailserver.h"

#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
namespace ini = platform::ini;

// An unusual text, so that expectPasswordNowhere can search files and prompts for it without
// chance hits.
constexpr const char* kPassword = "pw-5f3a9c";

TEST(DeploymentNames, RemoteNamesFoldersHostsAndAddressesTakeTheirForms)
{
    // Each replaced character gives its own underscore, so the space and bracket before "big"
    // become two; capitals turn into small letters.
    EXPECT_EQ(webpub::CleanCatalogueName("Spring's (big) order"), "spring_s__big__order");
    // Joined from two literals because the hex escape would otherwise swallow the following "b" as
    // another digit.
    EXPECT_EQ(webpub::CleanCatalogueName(std::string("a\xA3") + "b,c.d"), "a_b_c_d");
    EXPECT_EQ(webpub::CleanFolderName("  web/new folder "), "web/new_folder");
    // The leading slash goes and exactly one closes the path, so remote paths can be joined by
    // simply appending.
    EXPECT_EQ(webpub::NormaliseRemotePath("/a/b"), "a/b/");
    EXPECT_EQ(webpub::NormaliseRemotePath("a/"), "a/");
    EXPECT_EQ(webpub::SplitRemoteFolder("/a/b"), (std::vector<std::string>{"a/", "b/"}));
    // The scheme is recognised in either case and with one or two slashes or backslashes, but only
    // after a colon: "ftpserver" merely begins with the same letters and stays whole.
    for (const auto& [typed, host] : {std::pair{"FTP://host", "host"}, {"ftp:\\\\host", "host"},
                                      {"ftpserver", "ftpserver"}, {" ftp:/host ", "host"}})
        EXPECT_EQ(webpub::HostWithoutScheme(typed), host) << typed;
    EXPECT_EQ(webpub::CatalogueWebAddress("www.host.example/", " bob ", "a/b/", "spring"),
              "http://www.host.example/a/b/spring/catalogue.html");
    EXPECT_EQ(webpub::CatalogueWebAddress("host/", " bob ", "a/b/", "spring"),
              "http://host/bob/a/b/spring/catalogue.html");
}

class Deployment : public webpubtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Set after the base set-up, so the log-on details go to the settings file that the tests
        // read back.
        common::pathTable().UserSettingsPath = settingsFile();
        m_home = root() / "ftphome";
        fs::create_directories(m_home);
    }
    // The log-on dialog answered with these details.
    void logOn(const std::string& host, const std::string& password = kPassword,
               const std::string& folder = "/a/b")
    {
        // The arguments are captured by copy, because the runner is called long after this
        // function has returned.
        common::setModalRunner([=](QDialog& d) {
            auto& form = dynamic_cast<webpub::frmLogOn&>(d);
            form.txtWeb()->setText(QString::fromStdString(host));
            // The blanks are deliberate: the server knows the user as "tester", so logging on also
            // shows that the name is trimmed.
            form.txtUserName()->setText(" tester ");
            form.txtPassword()->setText(QString::fromStdString(password));
            form.txtcsiteAddr()->setText(QString::fromStdString(folder));
            platform::ui::saveScreenshot(form, "frmLogOn");
            form.okClick();
        });
    }
    void answers(std::vector<int> a)
    {
        // The new box replaces both the fixture's and the program's, so earlier prompts are
        // forgotten and shown() starts empty.
        m_box = std::make_shared<common::ScriptedMessageBox>(std::move(a));
        common::setMessageBoxBackend(m_box);
    }
    std::string reg() const { return folder("spring") + "name.map"; }
    // The parts come from the default folder "/a/b" and the cleaned form of the name "Spring".
    std::string remote(const std::string& file = {}) const { return (m_home / "a/b/spring").string() + "/" + file; }
    // Every file of the catalogue's page folder arrived with its bytes.
    void expectSent() const
    {
        const std::string local = folder("spring") + "catalogue/";
        const std::vector<std::string> files = platform::wildcard::list(local, "*");
        // Without this minimum an empty page folder would let the loop below pass with nothing
        // compared.
        ASSERT_GE(files.size(), 6u);
        for (const std::string& f : files) {
            EXPECT_EQ(readFile(remote(f)), readFile(local + f)) << f;
        }
    }
    // No file below the test's folder holds the password.
    void expectPasswordNowhere() const
    {
        // Covers the settings, the registers and the server's folder alike, since they are all
        // searched as plain bytes. Of the prompts, only those since the last call of answers are
        // seen.
        for (const auto& e : fs::recursive_directory_iterator(root())) {
            if (e.is_regular_file()) {
                EXPECT_EQ(readFile(e.path().string()).find(kPassword), std::string::npos) << e.path();
            }
        }
        for (const auto& m : m_box->shown()) {
            EXPECT_EQ(m.prompt.find(kPassword), std::string::npos);
        }
    }

    fs::path m_home;
};

TEST_F(Deployment, TheLogOnDialogChecksInOrderAndStoresNoPassword)
{
    struct Case {
        const char* host;
        const char* user;
        const char* password;
        const char* folder;
        std::string refusal; // "" accepted
        const char* stored;
    };
    // Each refused row spoils a single field, so the prompt shows which check caught it. A folder
    // of " / " is not blank, but nothing is left of it without its slash, and it gets P6599
    // instead of P6549.
    const Case cases[] = {
        {"", "u", "p", "f", "P6546", nullptr},
        {"user@host", "u", "p", "f", "P6546", nullptr},
        {"host/x", "u", "p", "f", "P6546", nullptr},
        {"host", " ", "p", "f", "P6547", nullptr},
        {"host", "u", " ", "f", "P6548", nullptr},
        {"host", "u", "p", " ", "P6549", nullptr},
        {"host", "u", "p", " / ", "P6599", nullptr},
        {"FTP://host", "u", "p", "/Web/Spring List", "", "host"},
        {"ftp:\\\\host", "u", "p", "f", "", "host"},
        {"ftpserver", "u", "p", "f", "", "ftpserver"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host + std::string(" ") + c.folder);
        // A new box for each row, so that the count of one prompt belongs to this row alone.
        answers({});
        webpub::frmLogOn form;
        form.txtWeb()->setText(c.host);
        form.txtUserName()->setText(c.user);
        form.txtPassword()->setText(c.password);
        form.txtcsiteAddr()->setText(c.folder);

        form.okClick();

        EXPECT_EQ(form.Use, c.refusal.empty());
        if (!c.refusal.empty()) {
            ASSERT_EQ(m_box->shown().size(), 1u);
            EXPECT_EQ(m_box->shown()[0].prompt, c.refusal);
            continue;
        }
        // The settings keep the bare host, while the details in memory carry a closing slash. The
        // password is found in memory only.
        EXPECT_EQ(ini::getString(settingsFile(), "FTP details for WPP", "HostName", ""), c.stored);
        EXPECT_EQ(webpub::FtpSiteDetails().hostName, std::string(c.stored) + "/");
        EXPECT_EQ(webpub::FtpSiteDetails().password, "p");
    }
    // The last accepted row wins, so its folder "f" has replaced the earlier one.
    EXPECT_EQ(ini::getString(settingsFile(), "FTP details for WPP", "TargetFolder", ""), "f");
    // Comparing the full list of keys would show a password stored under whatever name.
    EXPECT_EQ(ini::keyNames(settingsFile(), "FTP details for WPP"),
              (std::vector<std::string>{"HostName", "Username", "TargetFolder"}));
    // A second form fills in the stored host but leaves the password empty, although the details
    // in memory still hold one.
    webpub::frmLogOn again;
    EXPECT_EQ(again.txtWeb()->text().toStdString(), "ftpserver");
    EXPECT_TRUE(again.txtPassword()->text().isEmpty());
    EXPECT_EQ(again.txtPassword()->echoMode(), QLineEdit::Password);
}

TEST_F(Deployment, AnUploadSendsEveryFileIntoTheCleanedFolderAndRecordsTheAddress)
{
    testsupport::LocalFtpServer server(m_home, "tester", kPassword);
    CV_NEED_FTP_SERVER(server);
    solution("order.nlf");
    webpub::FrmWebPub window;
    newPrivate(window, "Spring", {"order.nlf"});

    // A failed log-on comes first, while the server's folder is still empty: it must send nothing,
    // record no address and leave the window usable.
    logOn(server.host(), "wrong");
    answers({});
    window.ftpUpload();
    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P1768");
    EXPECT_TRUE(fs::is_empty(m_home)) << "nothing sent";
    EXPECT_FALSE(ini::findValue(reg(), "general", "lastAddress").has_value());
    EXPECT_TRUE(window.isEnabled());

    // The second round finds the remote folders and files already there, and must succeed just the
    // same.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        logOn(server.host());
        answers({});
        window.ftpUpload();

        expectSent();
        ASSERT_EQ(m_box->shown().size(), 1u);
        EXPECT_EQ(m_box->shown()[0].prompt, "P6922");
        EXPECT_EQ(ini::getString(reg(), "general", "Deployed", ""), "1");
        ASSERT_NE(window.transferDialog(), nullptr);
        // Called by hand, so the buttons are up to date before their state is read.
        window.transferDialog()->tick();
        EXPECT_TRUE(window.transferDialog()->cmdOK()->isEnabled());
        EXPECT_FALSE(window.transferDialog()->cmdAbort()->isEnabled());
        platform::ui::saveScreenshot(*window.transferDialog(), "frmWebPageFTP-done");
        window.transferDialog()->cmdOK()->click();
        EXPECT_TRUE(window.isEnabled());
    }
    EXPECT_EQ(ini::getString(reg(), "general", "lastAddress", ""),
              "http://" + server.host() + "/tester/a/b/spring/catalogue.html");
    expectPasswordNowhere();
}

TEST_F(Deployment, AnAbortAfterTheFirstFileStopsWithoutDeployed)
{
    testsupport::LocalFtpServer server(m_home, "tester", kPassword);
    CV_NEED_FTP_SERVER(server);
    solution("order.nlf");
    webpub::FrmWebPub window;
    newPrivate(window, "Spring", {"order.nlf"});
    logOn(server.host());
    // The single answer confirms the question asked by abortClick.
    answers({common::IDYES});
    QTimer watch;
    bool screenshot = false;
    // The timer can fire only if ftpUpload lets Qt handle events while it sends, so the test
    // depends on that too. The lambda uses locals by reference, and the timer is stopped before
    // they go.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        webpub::frmWebPageFTP* dialog = window.transferDialog();
        // There may be no dialog yet on the first ticks. Testing Abort keeps a later tick from
        // asking again, as just one answer is scripted.
        if (dialog && dialog->progress()->value() >= 2 && !dialog->Abort) {
            if (!screenshot)
                platform::ui::saveScreenshot(*dialog, "frmWebPageFTP-running");
            screenshot = true;
            dialog->abortClick();
        }
    });
    watch.start(1);

    window.ftpUpload();

    watch.stop();
    ASSERT_NE(window.transferDialog(), nullptr);
    EXPECT_TRUE(window.transferDialog()->Abort);
    EXPECT_TRUE(window.transferDialog()->cmdOK()->isEnabled());
    EXPECT_FALSE(ini::findValue(reg(), "general", "Deployed").has_value());
    const std::size_t sent = platform::wildcard::count(remote(), "*");
    // Compared with the local count instead of a fixed number, since how many files get through
    // before the abort depends on timing.
    EXPECT_LT(sent, platform::wildcard::count(folder("spring") + "catalogue/", "*"));
    EXPECT_EQ(m_box->shown().back().prompt, "P6922");
}

TEST_F(Deployment, AFolderTheServerRefusesIsCountedAndNoDeployedWritten)
{
    // Folder "a" is there beforehand, so the upload gets that far and fails at making "b" inside
    // it.
    fs::create_directories(m_home / "a");
    testsupport::LocalFtpServer server(m_home, "tester", kPassword, "a");
    CV_NEED_FTP_SERVER(server);
    solution("order.nlf");
    webpub::FrmWebPub window;
    newPrivate(window, "Spring", {"order.nlf"});
    logOn(server.host());
    answers({});

    window.ftpUpload();

    ASSERT_FALSE(m_box->shown().empty());
    // The closing prompt still begins with P6922, but a line break and further text with P6975
    // follow; a full success shows P6922 alone.
    EXPECT_EQ(m_box->shown().back().prompt.rfind("P6922\n", 0), 0u) << m_box->shown().back().prompt;
    EXPECT_NE(m_box->shown().back().prompt.find("P6975"), std::string::npos);
    EXPECT_FALSE(ini::findValue(reg(), "general", "Deployed").has_value());
    EXPECT_FALSE(fs::exists(m_home / "a/b"));
}

TEST_F(Deployment, ACatalogueWithoutOrdersSendsNothingAndShowsNoTransfer)
{
    testsupport::LocalFtpServer server(m_home, "tester", kPassword);
    CV_NEED_FTP_SERVER(server);
    webpub::FrmWebPub window;
    newPrivate(window, "Spring", {});
    logOn(server.host());
    answers({});

    window.ftpUpload();

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P6922");
    // With no orders the transfer dialog is never created, yet the closing prompt is the same as
    // after a success.
    EXPECT_EQ(window.transferDialog(), nullptr);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(fs::exists(m_home / "a/b/spring"));
}

TEST_F(Deployment, TheFolderCopyHoldsEveryFileAndItsAddressIsVisited)
{
    solution("order.nlf");
    webpub::FrmWebPub window;
    window.visitAddress(2);
    EXPECT_EQ(m_box->shown().back().prompt, "P6883") << "no catalogue open";
    newPrivate(window, "Spring", {"order.nlf"});
    const std::string target = root().string() + "/intranet/";
    fs::create_directories(target);
    fs::create_directories(root() / "own");
    // A folder that directly holds a catalogue.html is refused as a target, and no "spring" folder
    // may be made in it.
    writeFile(root().string() + "/own/catalogue.html", "<html></html>");
    // One answer for each of the three copies: the refused folder, the first copy and the repeat.
    for (const std::string& f : {root().string() + "/own/", target, target})
        m_fileDialog->answerFolder(f);

    window.copyToFolder();
    EXPECT_EQ(m_box->shown().back().prompt, "(" + root().string() + "/own/)\nP1779");
    EXPECT_FALSE(fs::exists(root() / "own/spring"));
    window.copyToFolder();
    // Spoils one copied file, so the comparison below passes only if the repeated copy overwrites
    // what is there.
    writeFile(target + "spring/catalogue.html", "old");
    window.copyToFolder();

    const std::string local = folder("spring") + "catalogue/";
    for (const std::string& f : platform::wildcard::list(local, "*"))
        EXPECT_EQ(readFile(target + "spring/" + f), readFile(local + f)) << f;
    EXPECT_EQ(ini::getString(reg(), "general", "IntranetAddress", ""), target + "spring/catalogue.html");

    // Written by hand because no upload has run here. Kind 1 visits this address, kind 2 the
    // IntranetAddress that the copy recorded.
    ini::writeString(reg(), "general", "lastAddress", "http://www.host/spring/catalogue.html");
    for (const int kind : {1, 2}) {
        window.visitAddress(kind);
        ASSERT_NE(window.addressWindow(), nullptr);
        window.addressWindow()->launchClick();
        window.addressWindow()->close();
    }
    EXPECT_EQ(m_opened, (std::vector<std::string>{"http://www.host/spring/catalogue.html",
                                                  "file://" + target + "spring/catalogue.html"}));
}

} // namespace
