/*
 * Runs the commands that act on published pages: delete, move, edit, sort and view. The fixture
 * publishes a catalogue named spring from generated orders, selects rows, calls the command and
 * compares the window's list, the name.map register and the files on disk, which must agree. A
 * test that changes page data in the register by hand must call FillPageList and then
 * showPageEntries, or set the page entry too, since the entries are also held in memory. Dialog
 * replies have to be ready before the command that uses them.
 */
#include "webpub/frmedit.h"
#include "webpub/frmwebpub.h"

#include "windowtest.h"

#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/zqfront.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/wildcard.h"

#include "testsupport/fakeprogram.h"
#include "testsupport/scopedenvironment.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
namespace ini = platform::ini;

class PageCommands : public webpubtest::WindowTest {
protected:
    // A private catalogue "spring" of orders with those captions (two containers each).
    void catalogue(webpub::FrmWebPub& window, const std::vector<std::string>& captions)
    {
        const std::vector<std::string> files = orders("order", captions);
        newPrivate(window, "spring", files);
        // A failed ASSERT ends this helper, not the test that called it.
        ASSERT_EQ(window.lstgweb()->topLevelItemCount(), static_cast<int>(captions.size()));
    }
    // The solutions saved before any is published (publishing lets the fixture's file go).
    std::vector<std::string> orders(const std::string& stem, const std::vector<std::string>& captions)
    {
        std::vector<std::string> files;
        for (std::size_t i = 0; i < captions.size(); ++i) {
            files.push_back(stem + std::to_string(i + 1) + ".nlf");
            withCaption(files.back(), captions[i]);
        }
        return files;
    }
    std::string reg() const { return folder("spring") + "name.map"; }
    std::string pages() const { return folder("spring") + "catalogue/"; }
    static void select(webpub::FrmWebPub& window, const std::vector<int>& rows)
    {
        window.lstgweb()->clearSelection();
        for (int r : rows) {
            window.lstgweb()->topLevelItem(r)->setSelected(true);
            // NoUpdate moves the current row without touching the selection, so the rows selected
            // so far stay selected. The last row passed ends up current.
            window.lstgweb()->setCurrentItem(window.lstgweb()->topLevelItem(r), 0, QItemSelectionModel::NoUpdate);
        }
    }
    std::string bytes(const std::string& file) const { return readFile(pages() + file); }
};

TEST_F(PageCommands, DeletingPagesTakesTheirFilesAndGivesTheirNumbersToTheReserve)
{
    webpub::FrmWebPub window;
    catalogue(window, {"a", "b", "c", "d", "e"});
    writeFile(folder("spring") + "outside.nlf", "kept");
    // The name is changed in the register and in the page entry so that both agree. The path leads
    // back to a file in the catalogue folder, but it holds separators, and a delete must not
    // follow such a name.
    ini::writeString(reg(), "page#4", "nlf", "../spring/outside.nlf");
    webpub::pageEntries()[3].nlf = "../spring/outside.nlf";
    select(window, {1, 3});

    window.cmdDeleteClick();

    EXPECT_EQ(column(window, 0), (std::vector<std::string>{"1", "3", "5"}));
    EXPECT_EQ(column(window, 1), (std::vector<std::string>{"a", "c", "e"}));
    EXPECT_EQ(ini::getString(reg(), "general", "Number", ""), "3");
    // Rows 1 and 3 are pages 2 and 4. The higher one is freed first, so the reserve reads 4a2a,
    // while pages 1, 3 and 5 keep their numbers.
    EXPECT_EQ(ini::getString(reg(), "genNum", "Reserve", ""), "4a2a");
    for (const char* gone : {"u012_1.jpg", "u012_2.html", "u014_1.jpg", "u014_2.html"})
        EXPECT_FALSE(fs::exists(pages() + gone)) << gone;
    EXPECT_FALSE(fs::exists(folder("spring") + "order2.nlf"));
    EXPECT_TRUE(fs::exists(folder("spring") + "outside.nlf")) << "a register name that is no plain name";
    EXPECT_EQ(webpub::pageEntries().size(), 3u);
    EXPECT_EQ(window.lblcWebName(1)->text().toStdString(), "spring/3");
}

TEST_F(PageCommands, DeletingEveryPageKeepsWhatBelongsToTheCatalogue)
{
    webpub::FrmWebPub window;
    catalogue(window, {"a", "b"});
    writeFile(folder("spring") + "failed.log", "x\r\n");
    // These values belong to the catalogue, not to a page, and have to outlive the last page.
    ini::writeString(reg(), "general", "lastAddress", "http://www.host/spring/catalogue.html");
    ini::writeString(reg(), "connected", "user", "Uma");
    ini::writeString(reg(), "general", "comHeader", "3");
    // The fallback text makes a missing key differ from an empty one in the comparison after the
    // delete.
    const std::string nlfNumber = ini::getString(reg(), "genNum", "NLFNum", "<none>");
    select(window, {0, 1});

    window.cmdDeleteClick();

    EXPECT_EQ(window.lstgweb()->topLevelItemCount(), 0);
    EXPECT_EQ(window.lblcWebName(1)->text().toStdString(), "spring/0");
    for (const char* f : {"catalogue/catalogue.html", "catalogue/webpages.xml", "failed.log"})
        EXPECT_FALSE(fs::exists(folder("spring") + f)) << f;
    for (const auto& [section, key] : {std::pair{"general", "Number"}, {"genNum", "Next"}, {"genNum", "Reserve"}})
        EXPECT_FALSE(ini::findValue(reg(), section, key).has_value()) << key;
    EXPECT_EQ(ini::getString(reg(), "general", "lastAddress", ""), "http://www.host/spring/catalogue.html");
    EXPECT_EQ(ini::getString(reg(), "connected", "user", ""), "Uma");
    EXPECT_EQ(ini::getString(reg(), "general", "comHeader", ""), "3");
    EXPECT_EQ(ini::getString(reg(), "genNum", "NLFNum", "<none>"), nlfNumber);
    for (const std::string& s : ini::sectionNames(reg()))
        EXPECT_NE(s.rfind("page#", 0), 0u) << s;
}

TEST_F(PageCommands, MovingAPageExchangesItsContentWithItsNeighbour)
{
    webpub::FrmWebPub window;
    catalogue(window, {"A", "B"});
    // Page B gets a third container.
    writeFile(pages() + "u012_3.jpg", "picture B3");
    // The picture and the count are added by hand, but no third html page. Finding u011_3.html
    // after the move therefore shows that pages are written anew from the count.
    ini::writeString(reg(), "page#2", "trucks", "3");
    ini::writeString(reg(), "page#2", "height", "900");
    // Reads the changed register back into the entries and then into the list, so that the move
    // knows of the third container.
    ASSERT_TRUE(webpub::FillPageList());
    window.showPageEntries();
    const std::string a1 = bytes("u011_1.jpg"), b1 = bytes("u012_1.jpg");
    // An unchanged write time shows that moves off either end did not touch the register.
    const auto before = fs::last_write_time(reg());

    select(window, {0});
    window.moveClick(1); // up on the first row
    select(window, {1});
    window.moveClick(2); // down on the last row
    EXPECT_EQ(fs::last_write_time(reg()), before);
    // A move takes one page; two selected rows bring a message instead. The first of the two boxes
    // came from newPrivate.
    select(window, {0, 1});
    window.moveClick(2);
    ASSERT_EQ(m_box->shown().size(), 2u);
    EXPECT_EQ(m_box->shown().back().prompt, "P6871\n P6872");

    select(window, {0});
    window.moveClick(2);

    // Contents change places while the numbers stay: B now fills page 1 with three pictures and A
    // page 2 with two, so the old u012_3.jpg has to go.
    EXPECT_EQ(column(window, 1), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(column(window, 3), (std::vector<std::string>{"3", "2"}));
    EXPECT_EQ(bytes("u011_1.jpg"), b1);
    EXPECT_EQ(bytes("u011_3.jpg"), "picture B3");
    EXPECT_EQ(bytes("u012_1.jpg"), a1);
    EXPECT_FALSE(fs::exists(pages() + "u012_3.jpg"));
    EXPECT_TRUE(fs::exists(pages() + "u011_3.html"));
    EXPECT_FALSE(fs::exists(pages() + "u012_3.html"));
    EXPECT_EQ(platform::wildcard::count(pages(), "~*"), 0u);
    EXPECT_EQ(ini::getString(reg(), "page#1", "caption", ""), "B");
    EXPECT_EQ(ini::getString(reg(), "page#1", "trucks", ""), "3");
    EXPECT_EQ(ini::getString(reg(), "page#1", "height", ""), "900");
    // The solution copy keeps its name order1.nlf; it is the register entry that moves.
    EXPECT_EQ(ini::getString(reg(), "page#2", "nlf", ""), "order1.nlf");
    // The selection follows the moved page, so a repeated click would go on with the same page.
    EXPECT_EQ(window.lstgweb()->currentItem(), window.lstgweb()->topLevelItem(1));
    EXPECT_TRUE(window.lstgweb()->topLevelItem(1)->isSelected());
    EXPECT_FALSE(window.lstgweb()->topLevelItem(0)->isSelected());
    EXPECT_TRUE(window.cataloguePageOutOfDate());
}

TEST_F(PageCommands, EditingDescriptionsAsksForEachSelectedPage)
{
    webpub::FrmWebPub window;
    catalogue(window, {"one", "two", "three"});
    const std::string page = bytes("u012_1.html");
    int asked = 0;
    common::setModalRunner([&asked](QDialog& d) {
        auto& edit = dynamic_cast<webpub::frmEdit&>(d);
        // The second dialog is cancelled, yet the count must still reach 3: a cancel skips one
        // page and does not end the round.
        ++asked;
        edit.txtcEdit()->setText(QString("new %1").arg(asked));
        (asked == 2 ? edit.cmdCancel() : edit.cmdOK())->click();
    });
    select(window, {0, 1, 2});

    window.cmdEditClick();

    EXPECT_EQ(asked, 3);
    EXPECT_EQ(column(window, 1), (std::vector<std::string>{"new 1", "two", "new 3"}));
    EXPECT_EQ(ini::getString(reg(), "page#3", "caption", ""), "new 3");
    EXPECT_NE(readFile(pages() + "catalogue.html").find("new 3"), std::string::npos);
    EXPECT_NE(readFile(pages() + "sitemap.xml").find("new 1"), std::string::npos);
    EXPECT_EQ(bytes("u012_1.html"), page);
}

TEST_F(PageCommands, SortingNumbersTheCatalogueAnewInTheOrderOfItsKeys)
{
    struct Case {
        const char* name;
        std::vector<std::string> captions;
        int key, order;
        std::vector<std::string> expected;
    };
    // Key 1 sorts by caption; order 1 ascends and 2 descends. Letter case does not count: Beta and
    // beta are equal keys and may swap, while alpha still comes before both.
    const Case cases[] = {
        {"captions ascending", {"beta", "Alpha", "gamma"}, 1, 1, {"Alpha", "beta", "gamma"}},
        {"equal keys may change places", {"beta", "Beta", "alpha"}, 1, 1, {"alpha", "Beta", "beta"}},
        {"captions descending", {"beta", "Alpha", "gamma"}, 1, 2, {"gamma", "beta", "Alpha"}},
    };
    std::vector<std::vector<std::string>> files;
    for (const Case& c : cases)
        files.push_back(orders("case" + std::to_string(files.size() + 1) + "_", c.captions));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses the name spring again, so the folder, the current catalogue and the
        // entries must be cleared before the window is made.
        fs::remove_all(folder("spring"));
        webpub::ResetCurrentCatalogue();
        webpub::pageEntries().clear();
        webpub::FrmWebPub window;
        newPrivate(window, "spring", {});
        // The pages numbered 2, 5 and 9.
        for (std::size_t i = 0; i < c.captions.size(); ++i) {
            // Setting Next before each add forces the gaps. In the first case Alpha is page 5 and
            // must become page 1, beta stays page 2 and gamma goes from 9 to 3.
            ini::writeString(reg(), "genNum", "Next", std::to_string(std::vector<int>{2, 5, 9}[i]));
            answerFile(common::pathTable().PrivateFolder + files[static_cast<std::size_t>(&c - cases)][i]);
            window.cmdAddClick();
        }
        ASSERT_EQ(column(window, 1), c.captions);
        fs::remove(pages() + "u015_2.jpg"); // a missing picture is passed over

        window.SortPages(c.key, c.order);

        EXPECT_EQ(column(window, 1), c.expected);
        EXPECT_EQ(ini::getString(reg(), "general", "Number", ""), "3");
        std::vector<std::string> sections;
        for (const std::string& s : ini::sectionNames(reg()))
            if (s.rfind("page#", 0) == 0)
                sections.push_back(s);
        EXPECT_EQ(sections, (std::vector<std::string>{"page#1", "page#2", "page#3"}));
        EXPECT_EQ(platform::wildcard::list(pages(), "*.html"),
                  (std::vector<std::string>{"catalogue.html", "u011_1.html", "u011_2.html", "u012_1.html", "u012_2.html", "u013_1.html",
                                            "u013_2.html"}));
        // Six pictures less the one removed above make five. Pictures wait in the catalogue's main
        // folder during the sort, so none may remain there.
        EXPECT_EQ(platform::wildcard::count(pages(), "*.jpg"), 5u);
        EXPECT_EQ(platform::wildcard::count(folder("spring"), "*.jpg"), 0u) << "no picture left parked";
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(ini::getString(reg(), "page#" + std::to_string(n), "caption", ""),
                      c.expected[static_cast<std::size_t>(n - 1)]);
        EXPECT_FALSE(ini::findValue(reg(), "genNum", "Reserve").has_value());
        EXPECT_TRUE(window.isEnabled());
    }
}

TEST_F(PageCommands, DatesSortAsTextAndAnEmptyCatalogueStaysAsItIs)
{
    webpub::FrmWebPub window;
    window.SortPages(2, 1);
    EXPECT_EQ(window.lstgweb()->topLevelItemCount(), 0);

    catalogue(window, {"x", "y"});
    // Text order and time order differ here: 15 January comes before 2 March, but 02/03/2004 sorts
    // first since 0 comes before 1.
    ini::writeString(reg(), "page#1", "date", "15/01/2004");
    ini::writeString(reg(), "page#2", "date", "02/03/2004");
    ASSERT_TRUE(webpub::FillPageList());
    window.showPageEntries();

    window.SortPages(2, 1);

    EXPECT_EQ(column(window, 2), (std::vector<std::string>{"02/03/2004", "15/01/2004"}));
    EXPECT_EQ(column(window, 1), (std::vector<std::string>{"y", "x"}));
}

TEST_F(PageCommands, TheViewerShowsAPagesSolutionWhileTheWindowWaitsHidden)
{
    webpub::FrmWebPub window;
    catalogue(window, {"one"});
    const fs::path bin = root() / "bin";
    common::pathTable().BinFolder = bin.string() + "/";
    // The window and the fake viewer are pointed at the same settings file, so the fake can log
    // the zqFront values that the window wrote.
    common::pathTable().UserSettingsPath = settingsFile();
    const std::string log = (root() / "fake.log").string();
    testsupport::ScopedEnvironment logFile("CV_FAKE_LOG", log.c_str());
    testsupport::ScopedEnvironment settings("CV_FAKE_SETTINGS", settingsFile().c_str());
    const std::string copy = common::pathTable().TempFolder + "nqSoln.nlf";
    select(window, {0});

    const std::size_t boxes = m_box->shown().size();
    // The missing program is reported in one box, and no copy may stay in the temp folder.
    window.ShowPageLoadFile(); // no viewer installed
    ASSERT_EQ(m_box->shown().size(), boxes + 1);
    EXPECT_EQ(m_box->shown().back().prompt, "P647");
    EXPECT_EQ(m_box->shown().back().title, "P3845");
    EXPECT_FALSE(fs::exists(copy));

    testsupport::installFakeProgram(bin, "solutionviewer");
    // One viewer reports itself loaded and closes after a while, the other ends at once without
    // loading. Both must end the wait, well inside the time limit, and leave the copy removed and
    // the window visible.
    for (const char* scenario : {"loaded,sleep:300", "exit:0"}) {
        SCOPED_TRACE(scenario);
        testsupport::ScopedEnvironment steps("CV_FAKE_SCENARIO", scenario);
        QElapsedTimer clock;
        clock.start();
        window.ShowPageLoadFile();
        EXPECT_LT(clock.elapsed(), 20000);
        EXPECT_FALSE(fs::exists(copy));
        EXPECT_TRUE(window.isVisible());
    }
    const std::vector<testsupport::FakeStart> starts = testsupport::readFakeLog(log);
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_EQ(starts[0].arguments.size(), 1u);
    // Everything goes over as one argument: a number, the prefix in quotes and the path of the
    // copy, with nothing between them.
    EXPECT_EQ(starts[0].arguments[0], "205\"u01\"" + copy);
    EXPECT_EQ(starts[0].zqFront.at("ProgramLoaded"), "1");
    EXPECT_EQ(starts[0].zqFront.count("Connected"), 0u);
    EXPECT_FALSE(ini::findValue(settingsFile(), "zqFront", "Connected").has_value());

    window.cmdCatalogClick();
    EXPECT_EQ(m_opened, (std::vector<std::string>{"file://" + pages() + "catalogue.html"}));
}

} // namespace

namespace {

TEST_F(PageCommands, ASortThatCannotMoveAPictureLeavesTheCatalogueAsItWas)
{
    webpub::FrmWebPub window;
    catalogue(window, {"b", "a"});
    ini::writeString(reg(), "general", "lastAddress", "http://www.host/spring/catalogue.html");
    // Where the second page's first picture would wait stands a folder.
    fs::create_directories(folder("spring") + "u012_1.jpg/held");
    const std::string registerBefore = readFile(reg());
    const auto picturesBefore = platform::wildcard::list(pages(), "*");

    window.SortPages(1, 1);

    ASSERT_FALSE(m_box->shown().empty());
    EXPECT_EQ(m_box->shown().back().prompt, "P6973\n" + pages() + "u012_1.jpg");
    // A failed sort must be undone completely: the register keeps its old text and the pictures
    // are back under their old names, so files and numbers still match.
    EXPECT_EQ(readFile(reg()), registerBefore);
    EXPECT_EQ(platform::wildcard::list(pages(), "*"), picturesBefore);
    EXPECT_EQ(column(window, 1), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(window.isEnabled());
}

} // namespace
