/*
 * Tests the check for a mail client, the help desk texts and the sending of help desk mails. Each
 * test gets a registry file in its scratch folder through an environment variable, and
 * registerClient writes there the client that the code under test looks up. The compose dialog is
 * answered by a runner function and the mails go to a local server, so no user or outside mail
 * account is needed.
 */
#include "reports/mailexports.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "reports_testkit/reportstest.h"

#include <platform/files.h>
#include <platform/mail.h>
#include <platform/mailcompose.h>
#include <platform/registry.h>

#include <testsupport/localmailserver.h>
#include <testsupport/scopedenvironment.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace mail = platform::mail;

class MailExportsTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        // The base must run first, since root() is empty until it has made the scratch folder.
        ReportsTest::SetUp();
        registry =
            std::make_unique<testsupport::ScopedEnvironment>("CARGOVANE_REGISTRY", (root() / "registry.ini").c_str());
        fs::create_directories(root() / "tmp");
        common::pathTable().TempFolder = (root() / "tmp").string() + "/";
        // Passwords are remembered beyond a single test, so those of an earlier one are dropped
        // here.
        mail::forgetPasswords();
    }
    void TearDown() override
    {
        // The runner may hold references to a test's local variables, which are gone by now, so it
        // must not stay set.
        mail::setComposeRunner({});
        ReportsTest::TearDown();
    }

    // The default value of the clients key names the client in use, and a subkey of that name
    // holds its server and sender. Registering the same name again replaces the server's address.
    void registerClient(const std::string& name, const std::string& url)
    {
        platform::registry::writeValue(mail::kClientsKey, "@", name);
        const std::string key = std::string(mail::kClientsKey) + "\\" + name;
        platform::registry::writeValue(key, "SmtpServer", url);
        platform::registry::writeValue(key, "Sender", "planner@example.test");
    }

    std::unique_ptr<testsupport::ScopedEnvironment> registry;
};

TEST_F(MailExportsTest, MailClientCheck)
{
    // Three steps of a mail setup: no client gives 1, a client without a server gives 2, and one
    // with a server gives 0. An empty name registers nothing, and a null log means that no log
    // file may be written.
    struct Case {
        const char* name;
        const char* url;
        int16_t state;
        const char* log;
    };
    const Case cases[] = {
        {"", "", 1, "Email Client does not exist\r\nSOFTWARE\\Clients\\Mail ----> Local_Machine\r\n"},
        {"Office Mail", "", 2,
         "Email Client is not Simple MAPI enabled\r\nSOFTWARE\\Clients\\Mail Office Mail ----> Local_Machine\r\n"},
        {"Office Mail", "smtp://mail.example.test", 0, nullptr},
    };
    const std::string log = systemFolder() + "DMail.log";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Key and log are removed before each case, so neither a client nor a log from the case
        // before can decide the result.
        platform::registry::deleteKey(mail::kClientsKey);
        fs::remove(log);
        if (*c.name)
            registerClient(c.name, c.url);
        EXPECT_EQ(reports::CheckMailClient(), c.state);
        if (c.log)
            EXPECT_EQ(readFile(log), c.log);
        else
            EXPECT_FALSE(fs::exists(log));
    }
}

TEST_F(MailExportsTest, HelpDeskTexts)
{
    EXPECT_EQ(reports::HelpDeskText(1), "P2689\nP2688\nP2687\n\nP2684\n\n");

    common::pathTable().InstallType = 0;
    const std::string central = reports::HelpDeskText(2);
    // rfind with position 0 tests for a prefix: the program path has to be the very first line.
    EXPECT_EQ(central.rfind("Program Path=" + common::appFolder() + "\n", 0), 0u);
    EXPECT_NE(central.find("\nSetup Type = Central Location Installation\n"), std::string::npos);
    EXPECT_EQ(central.find("Bin Path="), std::string::npos);
    EXPECT_EQ(central.find("Client1 Path="), std::string::npos);
    EXPECT_NE(central.find("\n\nP2691\nP2690\n\nP2684\n\n"), std::string::npos);

    // The registry paths are written with blanks and capitals on purpose: " /SRV/Bin/ " has to
    // come back as "/srv/bin/", whereas BinFolder keeps its case in the Client1 line. Searching
    // for several lines as one string also checks their order.
    common::pathTable().InstallType = 1;
    common::pathTable().BinFolder = "/srv/Bin/";
    platform::registry::writeValue("HKLM\\SOFTWARE\\cargovane\\paths", "BinPath", " /SRV/Bin/ ");
    platform::registry::writeValue("HKLM\\SOFTWARE\\cargovane\\paths", "AppPath", "/SRV/App/");
    const std::string clientServer = reports::HelpDeskText(2);
    EXPECT_NE(clientServer.find("\nBin Path=/srv/bin/\nApp (Reg) Path=/srv/app/\nClient Program Release="),
              std::string::npos);
    EXPECT_NE(clientServer.find("\nClient1 Path=/srv/Bin/\nClient2 Path=" + common::appFolder() + "\n"),
              std::string::npos);
    EXPECT_NE(clientServer.find("\nSetup Type = Client/Server Installation\n"), std::string::npos);
}

TEST_F(MailExportsTest, HelpDeskMailCarriesTheAnalysis)
{
    testsupport::LocalMailServer server(root() / "maildir");
    if (!server.running())
        GTEST_SKIP() << "aiosmtpd is not installed";
    registerClient("Office Mail", server.url());
    writeSettings("[Printing]\nNCOPY=1\n");
    std::string recipient;
    // Stands in for the user: it notes the recipient and accepts at once. Each mail overwrites
    // recipient, so the value checked below is that of the second one.
    mail::setComposeRunner([&](mail::MailComposeDialog& d) {
        recipient = d.message().recipient;
        d.accept();
    });

    // No analysis open: a stale input-data file is not attached.
    writeFile(common::pathTable().TempFolder + "zqinputdata.nlf", "stale");
    reports::MailHelpDesk(1, nullptr, false);
    // From here on an analysis is open, so the second mail carries the input data that the first
    // had to leave out.
    buildFixture();
    reports::MailHelpDesk(2, nullptr, false);
    EXPECT_EQ(recipient, "P2694");
    const auto messages = server.messages();
    // An ASSERT, because the lines below index both messages.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].find("zqinputdata.nlf"), std::string::npos);
    EXPECT_NE(messages[0].find("Subject: P2695"), std::string::npos);
    EXPECT_NE(messages[1].find("Subject: P2692"), std::string::npos);
    const std::size_t input = messages[1].find("filename=\"zqinputdata.nlf\"");
    EXPECT_NE(input, std::string::npos);
    EXPECT_GT(messages[1].find("filename=\"settings.ini\""), input);
    EXPECT_TRUE(m_box->shown().empty());

    // Cancel is silent; a server that is gone is told.
    mail::setComposeRunner([](mail::MailComposeDialog& d) { d.reject(); });
    reports::MailHelpDesk(1, nullptr, false);
    EXPECT_TRUE(m_box->shown().empty());
    // The port was free when asked for, so no server is expected to answer there and the sending
    // fails. As no box has been shown up to here, the count of 1 below belongs to this failure
    // alone.
    registerClient("Office Mail", "smtp://127.0.0.1:" + std::to_string(testsupport::LocalMailServer::freePort()));
    mail::setComposeRunner([](mail::MailComposeDialog& d) { d.accept(); });
    reports::MailHelpDesk(1, nullptr, false);
    EXPECT_EQ(m_box->shown().size(), 1u);
}

} // namespace
