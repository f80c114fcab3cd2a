/*
 * Checks that help requests open the right HTML page, that a missing page or a file that can't be
 * opened is told to the user, and that the help files are copied to the user's data folder.
 * Instead of a browser, a recorder is set as Qt's handler for file addresses, so the tests can
 * read which pages would have opened. Two tests go through the site's real help folder and check
 * the topic table and the links between its pages.
 */
#include "common/help.h"
#include "common/openfile.h"
#include "common/phrases.h"

#include "platform/ini.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/pathtable.h"
#include "sitefixture.h"

namespace fs = std::filesystem;

namespace {

// Stands in for the desktop's browser: records the pages it is asked to open.
class PageRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

class Help : public SiteTest {
protected:
    void SetUp() override
    {
        SiteTest::SetUp();
        // Qt calls the handler by the name given here, so open() must stay a slot that takes a
        // QUrl. Only addresses with the "file" scheme are caught.
        QDesktopServices::setUrlHandler("file", &m_recorder, "open");
        // The name ends in .chm, but the page opened is the .html file of the same name beside it.
        common::programHelpFile() = site() + "zq3.chm";
    }
    void TearDown() override
    {
        // The handler is removed while the recorder still exists, as Qt would otherwise keep a
        // pointer to a destroyed object.
        QDesktopServices::unsetUrlHandler("file");
        SiteTest::TearDown();
    }
    PageRecorder m_recorder;
};

TEST_F(Help, ChmNameOpensHtmlPage)
{
    writeFile(site() + "zq3.html", "<html></html>");

    common::ShowHtmlHelp(1);

    ASSERT_EQ(m_recorder.opened.size(), 1u);
    EXPECT_EQ(m_recorder.opened[0].toLocalFile().toStdString(), site() + "zq3.html");
    EXPECT_TRUE(messages().empty());
}

TEST_F(Help, DialogHelpOpensPageExceptOnQuit)
{
    writeFile(site() + "zq3.html", "<html></html>");

    common::ShowDialogHelp(2);
    // Two calls but one page: command 2 opens the help, 261 does nothing.
    common::ShowDialogHelp(261);

    EXPECT_EQ(m_recorder.opened.size(), 1u);
}

TEST_F(Help, MissingPageGivesMessageAndUnknownKindNothing)
{
    common::programHelpFile() = site() + "zq99.chm"; // no page of that name is shipped
    // Kind 4 is not known, so it is ignored before the page is looked for; kind 3 does look, and
    // the missing page gives the message.
    common::ShowHtmlHelp(4);
    EXPECT_TRUE(messages().empty());

    common::ShowHtmlHelp(3);

    EXPECT_TRUE(m_recorder.opened.empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, common::MB_ICONINFORMATION);
}

TEST_F(Help, EveryTopicOfTheTableHasItsPageInTheSitesHelpFolder)
{
    loadSite();
    const std::string folder = common::pathTable().HelpFolder;
    // Without a folder the checks below would test bare file names, so the test stops here.
    ASSERT_FALSE(folder.empty());

    for (std::size_t row = 0; row < common::helpTopicTable().size(); ++row) {
        const common::HelpTopic& topic = common::helpTopicTable()[row];
        SCOPED_TRACE(topic.topic);
        // The table holds file names as the program knows them; helpPagePath turns each into the
        // page that is really opened.
        const std::string page = common::helpPagePath(folder + topic.file);
        EXPECT_TRUE(fs::is_regular_file(page)) << page;
        // The list is emptied for each row, so that the count of one below belongs to this topic
        // alone.
        m_recorder.opened.clear();
        // A topic is asked for by its row in the table, so changing the order of the rows changes
        // what a number opens.
        common::ShowHelpTopic(static_cast<int>(row), 1);
        ASSERT_EQ(m_recorder.opened.size(), 1u);
        EXPECT_EQ(m_recorder.opened[0].toLocalFile().toStdString(), page);
    }
    EXPECT_TRUE(messages().empty());
    for (const char* linked : {"help.css", "reports.html", "loadedit32.html"})
        EXPECT_TRUE(fs::is_regular_file(folder + linked)) << linked;
}

// The files a page links to: its href values without a scheme, each cut at
// its fragment; a bare "#fragment" stays on the page and is left out.
std::vector<std::string> linkedFiles(const std::string& page)
{
    std::vector<std::string> files;
    constexpr std::string_view kOpen = "href=\"";
    // Each turn starts at the next opening text and moves "at" past it to the first character of
    // the target.
    for (std::size_t at = page.find(kOpen); at != std::string::npos; at = page.find(kOpen, at)) {
        at += kOpen.size();
        const std::size_t end = page.find('"', at);
        // A quote that is never closed ends the search, and the files found so far are returned.
        if (end == std::string::npos)
            break;
        // The target ends at the closing quote or at an earlier "#". When no "#" follows, find
        // gives the largest possible number and the quote wins. So "a.html#top" gives "a.html",
        // and "#top" gives an empty text.
        const std::string target = page.substr(at, std::min(end, page.find('#', at)) - at);
        // A colon marks a target with a scheme, such as a web or mail address, which is no file of
        // the folder.
        if (!target.empty() && target.find(':') == std::string::npos)
            files.push_back(target);
        at = end + 1;
    }
    return files;
}

// Every link between the help pages leads to a page (or style sheet) that is
// shipped beside them.
TEST_F(Help, EveryLinkOfTheHelpPagesLeadsToAShippedFile)
{
    loadSite();
    const fs::path folder = common::pathTable().HelpFolder;
    int links = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Style sheets and other files are not searched for links, though a page may link to them.
        if (entry.path().extension() != ".html")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string page = text.str();
        for (const std::string& file : linkedFiles(page)) {
            ++links;
            EXPECT_TRUE(fs::is_regular_file(folder / file)) << entry.path().filename() << " links to " << file;
        }
    }
    // Guards against an empty pass: if no page were found or the links were written in another
    // form, the loop would check nothing and still succeed.
    EXPECT_GT(links, 100);
}

TEST_F(Help, SearchOpensTheIndexOfThePage)
{
    writeFile(site() + "zq3.html", "<html></html>");

    // Kind 2 opens the same page as kind 1, but at its "index" fragment.
    common::ShowHtmlHelp(2);

    ASSERT_EQ(m_recorder.opened.size(), 1u);
    EXPECT_EQ(m_recorder.opened[0].fragment(), "index");
}

TEST_F(Help, AFileNoProgramCanOpenIsToldWithItsPath)
{
    const std::string path = site() + "export.pdf";
    writeFile(path, "%PDF");
    // The recorder still takes file addresses here, so opening succeeds and no message appears.
    EXPECT_TRUE(common::OpenFileOrTell(path, "Export"));
    EXPECT_TRUE(messages().empty());

    QDesktopServices::unsetUrlHandler("file"); // the offscreen desktop opens nothing

    EXPECT_FALSE(common::OpenFileOrTell(path, "Export"));
    ASSERT_EQ(messages().size(), 1u);
    // The message is the phrase, a line break and then the full path, so the user can find the
    // file by hand.
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(9615) + "\r\n" + path);
    EXPECT_EQ(messages()[0].icon, common::MB_ICONEXCLAMATION);
}

TEST_F(Help, CopyHelpFilesCopiesPagesClampsBarAndStoresFolder)
{
    // The app folder is where the pages are copied from, so it is pointed at the help folder
    // filled below.
    common::appFolder() = site() + "help/";
    common::pathTable().UserSettingsPath = site() + "system/nzqabc.ini";
    for (int i = 1; i <= 30; ++i)
        writeFile(site() + "help/zq" + std::to_string(i) + ".html", "page");
    writeFile(site() + "help/readme.txt", "not help");
    // Both callbacks write into vectors of this test, which live longer than the copying. They
    // record each step of the bar and its caption in order.
    std::vector<int> values;
    common::HelpCopyProgress progress;
    progress.setValue = [&](int v) { values.push_back(v); };
    std::vector<std::string> captions;
    progress.setBarCaption = [&](const std::string& c) { captions.push_back(c); };

    ASSERT_TRUE(common::CopyHelpFiles(progress));

    // The target lies in the data folder under the test's root, not in the site the pages come
    // from.
    std::string target = (root() / "data/zqhelp/").string();
    EXPECT_TRUE(fs::exists(target + "zq30.html"));
    EXPECT_FALSE(fs::exists(target + "readme.txt"));
    EXPECT_EQ(values.back(), 100);
    // Each bar value must come with its own caption. The check stops the test if the counts
    // differ, before captions are read by index.
    ASSERT_EQ(captions.size(), values.size());
    EXPECT_EQ(captions[1], "4");
    EXPECT_EQ(captions.back(), "100");
    // The steps are rounded, so their sum could pass the end of the bar; no value may go over 100.
    EXPECT_LE(*std::max_element(values.begin(), values.end()), 100);
    // The folder is stored with its closing slash, so a file name can be added to it directly.
    EXPECT_EQ(platform::ini::getString(common::pathTable().UserSettingsPath, "cargovane_help", "Path", ""), target);
}

} // namespace

#include "help_test.moc"
