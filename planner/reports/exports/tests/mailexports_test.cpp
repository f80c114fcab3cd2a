/*
 * Runs the mail and web page exports from end to end and looks at what reaches the disk, the mail
 * server and the user. The fixture puts the registry, the temporary folder and the private folder
 * under the test's own root, so a mail client exists once registerClient has written it. A
 * scripted compose runner accepts or rejects the mail, and a local server keeps what was sent for
 * reading back. File dialogs and message boxes are scripted too, so a failure told to the user
 * shows as a count of boxes.
 */
#include "reports/mailexports.h"

#include "common/kernelaccess.h"
#include "common/filedialog.h"
#include "common/pathtable.h"
#include "reports/outputrecords.h"
#include "reports/reportpage.h"
#include "reports_testkit/reportstest.h"
#include "testsupport/shippeddictionary.h"

#include <platform/dict.h>
#include <platform/files.h>
#include <platform/mail.h>
#include <platform/mailcompose.h>
#include <platform/registry.h>

#include <testsupport/localmailserver.h>
#include <testsupport/scopedenvironment.h>

#include <results/viewerstate.h>

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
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
        ReportsTest::SetUp();
        // The fixture holds the variable in a member, so that it lasts for the whole test body and
        // not just for SetUp.
        registry =
            std::make_unique<testsupport::ScopedEnvironment>("CARGOVANE_REGISTRY", (root() / "registry.ini").c_str());
        fs::create_directories(root() / "tmp");
        // The closing slash is needed because file names are appended directly, as in TempFolder +
        // "zqOrder.pdf".
        common::pathTable().TempFolder = (root() / "tmp").string() + "/";
        // Clears what the mail code remembers in the process, so that one test does not lean on a
        // password from another.
        mail::forgetPasswords();
        common::pathTable().PrivateFolder = (root() / "private").string() + "/";
        fs::create_directories(root() / "private");
        // A known starting value; the mailed pictures test expects to find 1 again after its
        // exports.
        results::viewerState().iPRNSEL = 1;
    }
    void TearDown() override
    {
        // The tests install lambdas that capture their own locals by reference. The runner
        // outlives the test body, so it is emptied here before a later test could call into
        // variables that are gone.
        mail::setComposeRunner({});
        ReportsTest::TearDown();
    }

    // Writes the client's name as the default value of the clients key and its details in a subkey
    // of that name. A second call with the same name overwrites the server address, which is how
    // tests switch from a working server to a dead one.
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
    // A null log means that the check must leave no log file at all.
    struct Case {
        const char* name;
        const char* url;
        int16_t state;
        const char* log;
    };
    // State 1 stands for no client, 2 for a client whose server address is empty, and 0 for one
    // that can be used. The two failing states also log the key that was looked up, with the
    // client's name once there is one.
    const Case cases[] = {
        {"", "", 1, "Email Client does not exist\r\nSOFTWARE\\Clients\\Mail ----> Local_Machine\r\n"},
        {"Office Mail", "", 2,
         "Email Client is not Simple MAPI enabled\r\nSOFTWARE\\Clients\\Mail Office Mail ----> Local_Machine\r\n"},
        {"Office Mail", "smtp://mail.example.test", 0, nullptr},
    };
    const std::string log = systemFolder() + "DMail.log";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Key and log go before every round. Otherwise the log written for the second case would
        // still be there when the third expects none.
        platform::registry::deleteKey(mail::kClientsKey);
        fs::remove(log);
        // An empty name leaves the key deleted, which is the case of no client.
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
    // Phrases are expected by number, such as P2689, so the test fixes their order and the blank
    // lines between them but not their wording.
    EXPECT_EQ(reports::HelpDeskText(1), "P2689\nP2688\nP2687\n\nP2684\n\n");

    common::pathTable().InstallType = 0;
    const std::string central = reports::HelpDeskText(2);
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // that the text starts with the program path.
    EXPECT_EQ(central.rfind("Program Path=" + common::appFolder() + "\n", 0), 0u);
    EXPECT_NE(central.find("\nSetup Type = Central Location Installation\n"), std::string::npos);
    // The central installation has a single program location, so the lines for bin and client
    // paths must be left out; the client/server text below has them.
    EXPECT_EQ(central.find("Bin Path="), std::string::npos);
    EXPECT_EQ(central.find("Client1 Path="), std::string::npos);
    EXPECT_NE(central.find("\n\nP2691\nP2690\n\nP2684\n\n"), std::string::npos);

    common::pathTable().InstallType = 1;
    common::pathTable().BinFolder = "/srv/Bin/";
    // The blanks around the value and its capitals are deliberate: the text must show it trimmed
    // and in lower case as /srv/bin/. BinFolder from the path table keeps its capitals in the
    // Client1 line.
    platform::registry::writeValue("HKLM\\SOFTWARE\\cargovane\\paths", "BinPath", " /SRV/Bin/ ");
    platform::registry::writeValue("HKLM\\SOFTWARE\\cargovane\\paths", "AppPath", "/SRV/App/");
    const std::string clientServer = reports::HelpDeskText(2);
    // The searched text runs across line ends, so it proves the order of the lines and that
    // nothing stands between them.
    EXPECT_NE(clientServer.find("\nBin Path=/srv/bin/\nApp (Reg) Path=/srv/app/\nClient Program Release="),
              std::string::npos);
    EXPECT_NE(clientServer.find("\nClient1 Path=/srv/Bin/\nClient2 Path=" + common::appFolder() + "\n"),
              std::string::npos);
    EXPECT_NE(clientServer.find("\nSetup Type = Client/Server Installation\n"), std::string::npos);
}

TEST_F(MailExportsTest, HelpDeskMailCarriesTheAnalysis)
{
    testsupport::LocalMailServer server(root() / "maildir");
    CV_NEED_MAIL_SERVER(server);
    // The address is known only once the server object exists, so the client is registered after
    // it.
    registerClient("Office Mail", server.url());
    writeSettings("[Printing]\nNCOPY=1\n");
    std::string recipient;
    mail::setComposeRunner([&](mail::MailComposeDialog& d) {
        recipient = d.message().recipient;
        d.accept();
    });

    // No analysis open: a stale input-data file is not attached.
    writeFile(common::pathTable().TempFolder + "zqinputdata.nlf", "stale");
    reports::MailHelpDesk(1, nullptr, false);
    // From here an analysis is open, so the second mail has to carry the input data that the first
    // had to leave out.
    buildFixture();
    reports::MailHelpDesk(2, nullptr, false);
    EXPECT_EQ(recipient, "P2694");
    const auto messages = server.messages();
    // An assertion and not an expectation, because the lines below index both messages.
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
    // Registers the same client again with a port that no server of this test listens on, so the
    // accepted mail cannot be delivered. The boxes were still empty after the cancel, so the
    // single box counted at the end belongs to this failure.
    registerClient("Office Mail", "smtp://127.0.0.1:" + std::to_string(testsupport::LocalMailServer::freePort()));
    mail::setComposeRunner([](mail::MailComposeDialog& d) { d.accept(); });
    reports::MailHelpDesk(1, nullptr, false);
    EXPECT_EQ(m_box->shown().size(), 1u);
}

// The attachment of a received message named fileName, decoded.
QByteArray attachment(std::string message, const std::string& fileName)
{
    // With carriage returns gone, the blank line between a part's headers and its body is exactly
    // two newlines.
    std::erase(message, '\r');
    const std::size_t header = message.find("filename=\"" + fileName + "\"");
    if (header == std::string::npos)
        return {};
    // The body starts after the first blank line that follows the file name and ends before the
    // next line starting with two dashes, the MIME boundary. The line breaks inside the encoded
    // text do no harm, because fromBase64 skips characters outside its alphabet. An unknown file
    // name has already returned an empty array.
    const std::size_t body = message.find("\n\n", header) + 2;
    const std::string encoded = message.substr(body, message.find("\n--", body) - body);
    return QByteArray::fromBase64(QByteArray::fromStdString(encoded));
}

TEST_F(MailExportsTest, WebPagesAsWritten)
{
    struct Case {
        const char* golden;
        int16_t kind;
        int16_t style;
    };
    // The export record is filled by hand instead of by an export, so the page text rests on the
    // values set here and on the report style.
    reports::WebMailExport& web = reports::webMailExport();
    web.PicturePath = "/Out/Folder/Order.JPG";
    reports::reportPage().ReportPageWidth = 640;
    reports::reportPage().ReportPageHeight = 800;
    web.PageCount = 3;
    // Entry 0 is a blank filler in both lists, so pages 1 to 3 sit at their own index. The last
    // name holds a quote, an ampersand and angle brackets, which all have a meaning in HTML.
    web.PageNames = {"", "plan_1.jpg", "plan_2.jpg", "a\"b&c<3>.jpg"};
    web.PageSizes = {{}, {1056, 816}, {1056, 816}, {816, 1056}};
    for (const Case& c : {Case{"webpage-diagram.html", 2, 1}, Case{"webpage-report-pages.html", 1, 1},
                          Case{"webpage-report.html", 1, 0}}) {
        SCOPED_TRACE(c.golden);
        // Two of the cases share kind 1 and differ only in this style, which decides between the
        // page for several report pages and the one for a single report.
        results::viewerState().ReportStyle = c.style;
        const std::string text = reports::WebPageText(c.kind);
        const auto golden = reports_testkit::sourceDir() / "planner/reports/tests/golden" / c.golden;
        // Writing comes before the comparison, so an updating run passes against its own text.
        if (std::getenv("CV_UPDATE_GOLDEN"))
            writeFile(golden.string(), text);
        EXPECT_EQ(text, readFile(golden.string()));
    }
}

TEST_F(MailExportsTest, WebPageWritesItsPictureBesideIt)
{
    buildFixture();
    // The folder's name has a capital and a dot on purpose: neither the lower-casing nor the cut
    // at a dot may reach into the folder part.
    fs::create_directories(root() / "Web.Out");
    const std::string folder = (root() / "Web.Out").string() + "/";
    common::FileDialogAnswer a;
    // The page keeps the whole name in lower case, order.plan.htm, while the base name is cut at
    // the first dot. That gives order, and so order.jpg for the picture.
    a.fileName = folder + "Order.Plan.HTM";
    m_fileDialog->answer(a);

    EXPECT_EQ(reports::ExportWebPage(2), -1);

    const common::FileDialogRequest& request = m_fileDialog->requests().back();
    EXPECT_EQ(request.filter, "P1745|*.HTML");
    EXPECT_EQ(request.title, "P1297");
    // Only the names made here are lower case; the chosen folder stays as it is.
    EXPECT_EQ(reports::webMailExport().HtmlPath, folder + "order.plan.htm");
    EXPECT_EQ(reports::lastExportNames().WebPage.FileName, "order");
    // The flag must be back at 0, or the next picture export would go to a preset file instead of
    // asking.
    EXPECT_EQ(reports::webMailExport().ToSetFile, 0);
    const QImage picture(QString::fromStdString(folder + "order.jpg"));
    ASSERT_FALSE(picture.isNull());
    const std::string page = readFile(folder + "order.plan.htm");
    // The page names the picture without its folder, since both lie side by side, and the sizes
    // must be those of the file really written.
    EXPECT_NE(page.find("<p><img src=\"order.jpg\" width=\"" + std::to_string(picture.width()) + "\" height=\"" +
                        std::to_string(picture.height()) + "\"></p>\r\n"),
              std::string::npos);

    // Cancelled: nothing written, and a later picture export asks for its file.
    fs::remove(folder + "order.jpg");
    // No answer is left in the scripted dialog, so both exports below are cancelled. The web page
    // asks once and the picture export once more, which makes asked + 2.
    const std::size_t asked = m_fileDialog->requests().size();
    EXPECT_EQ(reports::ExportWebPage(2), 0);
    EXPECT_EQ(reports::webMailExport().ToSetFile, 0);
    EXPECT_FALSE(fs::exists(folder + "order.jpg"));
    reports::ExportPicture(2, 8);
    EXPECT_EQ(m_fileDialog->requests().size(), asked + 2);
}

TEST_F(MailExportsTest, WebPageDialogReadsItsTextsFromTheShippedDictionary)
{
    buildFixture();
    // The language file must be set before the export, because the dialog's filter and title are
    // looked up in it.
    ASSERT_NE(platform::dict::SetLangFile(testsupport::shippedDictionary().c_str()), 0);

    EXPECT_EQ(reports::ExportWebPage(2), 0); // the scripted dialog cancels

    ASSERT_FALSE(m_fileDialog->requests().empty());
    const common::FileDialogRequest& request = m_fileDialog->requests().back();
    // The shipped wording is left open. The test demands the HTML pattern, a title that is not
    // empty, and no run of three asterisks in either text.
    EXPECT_EQ(request.filter.find("***"), std::string::npos) << request.filter;
    EXPECT_NE(request.filter.find("|*.HTML"), std::string::npos);
    EXPECT_FALSE(request.title.empty());
    EXPECT_EQ(request.title.find("***"), std::string::npos) << request.title;
}

TEST_F(MailExportsTest, MailedPicturesAndPdfGoAndAreDeleted)
{
    testsupport::LocalMailServer server(root() / "maildir");
    CV_NEED_MAIL_SERVER(server);
    registerClient("Office Mail", server.url());
    buildFixture();
    const int16_t count = results::viewerState().ContainerCount;
    // At least two containers are needed for the order of the attachments to mean anything.
    ASSERT_GE(count, 2);
    results::viewerState().CurrentContainer = 1;
    mail::Message composed;
    // The message is copied before it is accepted, and every mail overwrites the copy, so the
    // checks on composed have to follow their own mail directly.
    mail::setComposeRunner([&](mail::MailComposeDialog& d) {
        composed = d.message();
        d.accept();
    });
    const std::string priv = common::pathTable().PrivateFolder;

    reports::EmailPictures(1, nullptr);

    EXPECT_EQ(composed.subject, "P1291");
    // The text is padded with one blank more than there are pictures: two containers give three
    // blanks after the phrase.
    EXPECT_EQ(composed.text, "P1292" + std::string(count + 1, ' '));
    std::vector<std::string> expected;
    // The pictures are made in the private folder, whereas the PDF further down is made in the
    // temporary folder.
    for (int16_t i = 1; i <= count; ++i)
        expected.push_back(priv + "zqweb" + std::to_string(i) + ".jpg");
    EXPECT_EQ(composed.attachments, expected);
    auto messages = server.messages();
    ASSERT_EQ(messages.size(), 1u);
    std::size_t last = 0;
    for (int16_t i = 1; i <= count; ++i) {
        const std::string name = "zqweb" + std::to_string(i) + ".jpg";
        SCOPED_TRACE(name);
        // Each file name has to stand further into the message than the one before, which fixes
        // the order. A name that is missing gives empty data below and so a picture of width 0.
        const std::size_t at = messages[0].find("filename=\"" + name + "\"");
        EXPECT_GT(at, last);
        last = at;
        const QImage picture = QImage::fromData(attachment(messages[0], name));
        EXPECT_EQ(picture.width(), reports::reportPage().ReportPageWidth);
        // The picture was just read out of the received mail, while its file on disk must already
        // be deleted.
        EXPECT_FALSE(fs::exists(priv + name));
    }
    // The export goes through all containers, so the selection the user had must be put back
    // afterwards.
    EXPECT_EQ(results::viewerState().CurrentContainer, 1);
    EXPECT_EQ(results::viewerState().iPRNSEL, 1);
    EXPECT_EQ(reports::webMailExport().ToSetFile, 0);

    reports::EmailPictures(2, nullptr);
    EXPECT_EQ(composed.subject, "P1293");
    reports::EmailReportPdf(nullptr);
    EXPECT_EQ(composed.attachments, std::vector<std::string>{common::pathTable().TempFolder + "zqOrder.pdf"});
    messages = server.messages();
    // Two picture mails and one PDF mail have been sent by now, so the PDF is in messages[2].
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_TRUE(attachment(messages[2], "zqOrder.pdf").startsWith("%PDF-"));
    EXPECT_FALSE(fs::exists(common::pathTable().TempFolder + "zqOrder.pdf"));
    EXPECT_TRUE(m_box->shown().empty());

    // Cancel is silent, a refused mail is told; the files go either way.
    mail::setComposeRunner([](mail::MailComposeDialog& d) { d.reject(); });
    reports::EmailPictures(1, nullptr);
    reports::EmailReportPdf(nullptr);
    EXPECT_TRUE(m_box->shown().empty());
    registerClient("Office Mail", "smtp://127.0.0.1:" + std::to_string(testsupport::LocalMailServer::freePort()));
    mail::setComposeRunner([](mail::MailComposeDialog& d) { d.accept(); });
    reports::EmailPictures(1, nullptr);
    reports::EmailReportPdf(nullptr);
    // The cancelled mails showed nothing, so these two boxes come from the two mails that could
    // not be delivered, one for each.
    EXPECT_EQ(m_box->shown().size(), 2u);
    EXPECT_FALSE(fs::exists(priv + "zqweb1.jpg"));
    EXPECT_FALSE(fs::exists(common::pathTable().TempFolder + "zqOrder.pdf"));
}

} // namespace
