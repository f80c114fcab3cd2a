/*
 * Runs the mail layer from client settings to delivered message without a user at the dialog. A
 * client is written into a registry file in a scratch folder, a compose runner plays the user, and
 * the result is judged by the outcome and, where a test starts a local server, by what that server
 * received. Some tests go through the dialog with composeAndSend, others hand a password straight
 * to send. The client has to be registered before it is looked up, and the runner set before
 * composeAndSend.
 */
#include "platform/mail.h"
#include "platform/mailcompose.h"
#include "platform/registry.h"

#include <testsupport/localmailserver.h>
#include <testsupport/scopedenvironment.h>
#include <testsupport/scratchfolder.h>

#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace mail = platform::mail;

std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The mail tests, with the registry layer in a file of their own.
class MailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registry = std::make_unique<testsupport::ScopedEnvironment>("CARGOVANE_REGISTRY",
                                                                    (scratch.path() / "registry.ini").c_str());
        // Passwords are remembered outside the fixture, so one left by an earlier test could keep
        // the dialog from asking.
        mail::forgetPasswords();
    }
    // Runners may capture locals of the test body by reference, and the setter is a free function
    // that outlives the fixture. Clearing it keeps a later test from calling into a dead frame.
    void TearDown() override { mail::setComposeRunner({}); }

    // The "@" value of the clients key names the default client, and a subkey of that name holds
    // its settings. Registering the same name again overwrites the server and sender but leaves
    // other values, such as Login, in place.
    void registerClient(const std::string& name, const std::string& url)
    {
        platform::registry::writeValue(mail::kClientsKey, "@", name);
        const std::string key = std::string(mail::kClientsKey) + "\\" + name;
        platform::registry::writeValue(key, "SmtpServer", url);
        platform::registry::writeValue(key, "Sender", "planner@example.test");
    }

    // Declared before the registry member so that it is destroyed after it: the environment
    // variable points into this folder.
    testsupport::ScratchFolder scratch{"cv-mail"};
    std::unique_ptr<testsupport::ScopedEnvironment> registry;
};

TEST_F(MailTest, ClientStates)
{
    struct Case {
        const char* name;
        const char* url;
        int state;
    };
    // State 1 is no client at all, 2 a client whose URL cannot be used, 0 a usable one. The URL of
    // the first row is not written, since its empty name skips the registration. The last two rows
    // show that the port is optional and the scheme may be in capitals.
    const Case cases[] = {
        {"", "smtp://localhost", 1},
        {"Office Mail", "", 2},
        {"Office Mail", "http://mail.example.test", 2},
        {"Office Mail", "smtp://", 2},
        {"Office Mail", "smtp://mail.example.test:25", 0},
        {"Office Mail", "SMTPS://mail.example.test", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.url);
        platform::registry::deleteKey(mail::kClientsKey);
        if (*c.name)
            registerClient(c.name, c.url);
        EXPECT_EQ(mail::clientState(mail::defaultClient()), c.state);
    }
}

TEST_F(MailTest, MessageWithAttachmentsReachesTheServer)
{
    testsupport::LocalMailServer server(scratch.path() / "maildir");
    CV_NEED_MAIL_SERVER(server);
    registerClient("Office Mail", server.url());
    const fs::path a = scratch.path() / "zqweb1.jpg", b = scratch.path() / "zqweb2.jpg";
    // Four bytes above 0x7F and then "one" make the seven. The temporary stream closes at the end
    // of the statement, so the file is complete before it is attached.
    std::ofstream(a, std::ios::binary) << std::string("\xff\xd8\xff\xe0one", 7);
    std::ofstream(b, std::ios::binary) << "two";

    std::string seenTo;
    // Stands in for the user: it notes the recipient the dialog opened with, which must be empty
    // as in the message, then types the one the server has to see.
    mail::setComposeRunner([&](mail::MailComposeDialog& d) {
        seenTo = d.txtTo->text().toStdString();
        d.txtTo->setText("desk@example.test");
        d.accept();
    });
    const mail::Outcome sent =
        mail::composeAndSend(nullptr, {"", "Load plan \xe9t\xe9", "Pictures    ", {a.string(), b.string()}});
    // Stops the test here on failure, because the first message is read next.
    ASSERT_EQ(sent.error, 0) << sent.text;
    ASSERT_EQ(server.messages().size(), 1u);
    const std::string got = server.messages()[0];
    EXPECT_NE(got.find("To: <desk@example.test>"), std::string::npos) << got;
    EXPECT_NE(got.find("Subject: =?UTF-8?B?"), std::string::npos);
    const std::size_t first = got.find("filename=\"zqweb1.jpg\""), second = got.find("filename=\"zqweb2.jpg\"");
    EXPECT_NE(first, std::string::npos);
    EXPECT_LT(first, second);
    // Quoted-printable keeps the trailing blanks, the last one encoded.
    EXPECT_NE(got.find("Pictures   =20"), std::string::npos) << got;
    EXPECT_EQ(seenTo, "");
}

TEST_F(MailTest, CancelAndRefusal)
{
    registerClient("Office Mail", "smtp://127.0.0.1:" + std::to_string(testsupport::LocalMailServer::freePort()));
    mail::setComposeRunner([](mail::MailComposeDialog& d) { d.reject(); });
    EXPECT_EQ(mail::composeAndSend(nullptr, {"a@example.test", "s", "t", {}}).error, mail::kUserCancelled);

    // Nothing listens on the port: the send fails with libcurl's text.
    mail::setComposeRunner([](mail::MailComposeDialog& d) { d.accept(); });
    const mail::Outcome refused = mail::composeAndSend(nullptr, {"a@example.test", "s", "t", {}});
    EXPECT_EQ(refused.error, mail::kSendFailed);
    EXPECT_FALSE(refused.text.empty());

    // A missing attachment is refused before anything is sent.
    const mail::Outcome missing =
        mail::composeAndSend(nullptr, {"a@example.test", "s", "t", {(scratch.path() / "gone.pdf").string()}});
    // The code is the same as for the refused connection above, so the file name in the text is
    // what tells the two apart.
    EXPECT_EQ(missing.error, mail::kSendFailed);
    EXPECT_NE(missing.text.find("gone.pdf"), std::string::npos);
}

TEST_F(MailTest, PasswordIsAskedOncePerRunAndNeverStored)
{
    registerClient("Office Mail", "smtp://127.0.0.1:" + std::to_string(testsupport::LocalMailServer::freePort()));
    platform::registry::writeValue(std::string(mail::kClientsKey) + "\\Office Mail", "Login", "planner");
    std::vector<bool> asked;
    mail::setComposeRunner([&](mail::MailComposeDialog& d) {
        // A null password field means the dialog is not asking, so each entry records whether that
        // run asked.
        asked.push_back(d.txtPassword != nullptr);
        if (d.txtPassword)
            d.txtPassword->setText("s3cret");
        d.accept();
    });
    mail::composeAndSend(nullptr, {"a@example.test", "s", "t", {}});
    // The send failed, so the password is asked again.
    mail::composeAndSend(nullptr, {"a@example.test", "s", "t", {}});
    EXPECT_EQ(asked, (std::vector<bool>{true, true}));
    // Searches the whole file as raw bytes, so the password would be found under whatever key it
    // had been written.
    EXPECT_EQ(readAll(scratch.path() / "registry.ini").find("s3cret"), std::string::npos);
}

// The local server offers no TLS: a login's password is refused there unless
// the mail settings allow plain text, and then the message goes through.
TEST_F(MailTest, APasswordGoesOutOnlyOverTlsUnlessPlainTextIsAllowed)
{
    testsupport::LocalMailServer server(scratch.path() / "maildir");
    CV_NEED_MAIL_SERVER(server);
    struct Case {
        const char* name;
        const char* plainTextLogin;
        bool sent;
    };
    for (const Case& c : {Case{"by default", "", false}, Case{"plain text allowed", "1", true}}) {
        SCOPED_TRACE(c.name);
        registerClient("Office Mail", server.url());
        const std::string key = std::string(mail::kClientsKey) + "\\Office Mail";
        platform::registry::writeValue(key, "Login", "planner");
        platform::registry::writeValue(key, "PlainTextLogin", c.plainTextLogin);
        // Both rows share one server, so deliveries are counted from here: the first row stays at
        // its starting count, the second must add exactly one.
        const std::size_t before = server.messages().size();

        const mail::SendResult result =
            mail::send(mail::defaultClient().server, {"desk@example.test", "Load plan", "text", {}}, "s3cret");

        EXPECT_EQ(result.sent, c.sent) << result.error;
        EXPECT_EQ(server.messages().size(), before + (c.sent ? 1 : 0));
        if (!c.sent) {
            EXPECT_NE(result.error.find("offers no TLS: the password is not sent without it"), std::string::npos)
                << result.error;
        }
    }
}

// A server that offers a log-in and refuses it: the failure says so, apart
// from an unreachable server, and nothing is delivered.
TEST_F(MailTest, ARefusedLoginIsToldApart)
{
    testsupport::LocalMailServer server(scratch.path() / "maildir", testsupport::LocalMailServer::Login::RefuseAll);
    CV_NEED_MAIL_SERVER(server);
    registerClient("Office Mail", server.url());
    const std::string key = std::string(mail::kClientsKey) + "\\Office Mail";
    platform::registry::writeValue(key, "Login", "planner");
    // Without this the client would hold the password back for lack of TLS, as in the test above,
    // and the server would have no log-in to refuse.
    platform::registry::writeValue(key, "PlainTextLogin", "1");

    const mail::SendResult result =
        mail::send(mail::defaultClient().server, {"desk@example.test", "Load plan", "text", {}}, "wrong");

    EXPECT_FALSE(result.sent);
    EXPECT_EQ(result.failure, mail::Failure::LoginRefused) << result.error;
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(server.messages().empty());
}

} // namespace
