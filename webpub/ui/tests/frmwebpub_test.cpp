/*
 * Drives the catalogue window through its click handlers, menu actions and close, with message
 * boxes and file dialogs answered from scripts. A typical test saves solutions, publishes them
 * with newPrivate or cmdAddClick, then compares the list columns with the name.map register and
 * the files in the catalogue folder. The current catalogue and its page entries live outside the
 * window, so they can outlast one window and need a reset before the next. Replies must be queued
 * before the call that asks for them.
 */
#include "webpub/frmwebpub.h"

#include "webpub/frmedit.h"
#include "webpub/frmprogress.h"
#include "webpub/shell.h"

#include "windowtest.h"

#include "results/storedsolution.h"

#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/registers.h"
#include "common/viewersettings.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/screenshot.h"

#include "testsupport/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
namespace ini = platform::ini;

class WebPubWindow : public webpubtest::WindowTest {};

TEST_F(WebPubWindow, AMultipleSelectionAddsTheGoodOrdersQuietlyAndLogsTheRefusedOne)
{
    solution("first.nlf");
    // The order with 21 containers is the one refused, and it stands between two good ones so that
    // the run has to go on after a failure.
    withContainers("second.nlf", 21);
    solution("third.nlf");
    webpub::FrmWebPub window;

    newPrivate(window, "Spring", {"first.nlf", "second.nlf", "third.nlf"});

    const std::string cat = folder("spring");
    EXPECT_EQ(column(window, 4), (std::vector<std::string>{"first.nlf", "third.nlf"}));
    EXPECT_EQ(column(window, 0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(window.lblcWebName(1)->text().toStdString(), "spring/2");
    EXPECT_EQ(m_box->shown().size(), 1u) << "only the explanation of a new catalogue";
    ASSERT_NE(window.lastProgress(), nullptr);
    EXPECT_EQ(window.lastProgress()->fra3Progress()->title().toStdString(), "3 P1024 3     (P67352, P67361)");
    EXPECT_EQ(readFile(cat + "failed.log"), "03/14/2026 10:20:30 Couldn't Create Web Page, No Solution found in "
                                           "Load file. Load File=" +
                                               common::pathTable().PrivateFolder + "second.nlf\r\n");
    EXPECT_FALSE(fs::exists(cat + "second.nlf"));
    EXPECT_TRUE(fs::exists(cat + "third.nlf"));
    EXPECT_EQ(window.lstgweb()->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 2) << "the refused number is free";
    // File names join the prefix u01, the page number, an underscore and the container number, so
    // u012_1 is the first container of page 2. That page is third.nlf, since second.nlf gave its
    // number back.
    for (const char* file : {"u011_1.jpg", "u011_2.html", "u012_2.jpg", "u012_1.html"})
        EXPECT_TRUE(fs::exists(cat + "catalogue/" + file)) << file;
    expectGolden(readFile(cat + "catalogue/catalogue.html"), "window-catalogue.html");
    expectGolden(readFile(cat + "catalogue/sitemap.xml"), "window-sitemap.xml");
    expectGolden(readFile(cat + "catalogue/webpages.xml"), "window-webpages.xml");
    EXPECT_EQ(platform::ini::getString(cat + "name.map", "page#2", "pagename", ""), "u012");
    EXPECT_EQ(webpub::pageEntries().size(), 2u);
    EXPECT_FALSE(window.cataloguePageOutOfDate());
    platform::ui::saveScreenshot(window, "frmWebPub-orders");
}

TEST_F(WebPubWindow, SingleAddsNameTheirCopiesAndCaptionsAsTheCatalogueHasThem)
{
    solution("order.nlf");
    const std::string unnamed = withoutProductName("unnamed.nlf");
    webpub::FrmWebPub window;
    newPrivate(window, "My.Catalog", {"order.nlf"});
    // The dot and the capitals of the typed name do not survive: My.Catalog is kept as my catalog.
    ASSERT_EQ(webpub::CurrentCatalogue().name, "my catalog");
    const std::string cat = folder("my catalog");

    answerFile(common::pathTable().PrivateFolder + "order.nlf");
    window.cmdAddClick();
    for (int i = 0; i < 2; ++i) {
        // A new box in each pass makes the count below cover that add alone. IDNO turns the
        // question down, which leaves the caption to the window.
        m_box = std::make_shared<common::ScriptedMessageBox>(std::vector<int>{common::IDNO});
        common::setMessageBoxBackend(m_box);
        answerFile(unnamed);
        window.cmdAddClick();
        EXPECT_EQ(m_box->shown().size(), 1u) << "the description question";
    }

    const std::vector<std::string> files = column(window, 4);
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[1], "p1354 order.nlf");
    EXPECT_TRUE(fs::exists(cat + files[1]));
    const std::vector<std::string> captions = column(window, 1);
    // A solution without a product name gets a stock caption with a counter, and adding the same
    // file again counts on to (2).
    EXPECT_EQ(captions[2], "P6879(1)");
    EXPECT_EQ(captions[3], "P6879(2)");
    EXPECT_EQ(ini::getString(cat + "name.map", "page#3", "caption", ""), "P6879(1)");
}

TEST_F(WebPubWindow, TheNewCatalogueDialogRefusesTakenNamesAndItsCancelMakesNothing)
{
    webpub::FrmWebPub window;
    window.cmdAddClick(); // no catalogue: the name dialog, cancelled
    EXPECT_FALSE(webpub::CurrentCatalogue().open());
    EXPECT_EQ(m_fileDialog->requests().size(), 1u) << "no file dialog after the cancel";
    EXPECT_TRUE(fs::is_empty(common::pathTable().PrivateWebFolder));

    fs::create_directories(folder("Taken"));
    // Two answers are queued for one click: the first names an existing folder and is refused, so
    // the dialog must come again and take the second.
    answerFile(common::pathTable().PrivateWebFolder + "taken.txt");
    answerFile(common::pathTable().PrivateWebFolder + "fresh.txt");
    window.cmdAddClick();

    EXPECT_EQ(webpub::CurrentCatalogue().name, "fresh");
    ASSERT_EQ(m_box->shown().size(), 3u);
    EXPECT_EQ(m_box->shown()[2].prompt, "(TAKEN) P6868\nP6867");
    // Requests count from the cancelled dialog: 0 was cancelled, 1 gave taken and 2 gave fresh.
    // Index 2 thus shows which name is proposed after a refusal.
    EXPECT_EQ(m_fileDialog->requests()[2].fileName, "MyCatalog");
    EXPECT_TRUE(fs::is_directory(folder("fresh") + "catalogue"));
    EXPECT_EQ(ini::getString(webpub::CurrentCatalogue().listFile, "Catalogues", "1", ""), "fresh");
}

TEST_F(WebPubWindow, RefusedFilesGiveTheirNumberBackAndEmptySolutionsStillBecomeOrders)
{
    webpub::FrmWebPub window;
    newPrivate(window, "Spring", {});
    const std::string cat = folder("spring");
    // Reserve holds freed numbers, each closed by an a, so 4a means that 4 is free. An add takes
    // it before Next, so the orders below try for 4 rather than 6.
    ini::writeString(cat + "name.map", "genNum", "Reserve", "4a");
    ini::writeString(cat + "name.map", "genNum", "Next", "6");
    writeFile(common::pathTable().PrivateFolder + "text.nlf", "not a kernel file");
    const std::string empty = withContainers("empty.nlf", 0);
    // Order matters: empty.nlf is saved while the nqViewerZQ outer is still in the kernel,
    // plain.nlf after it is deleted. That makes plain.nlf a saved solution that is refused all the
    // same.
    GkLoadDeleteOuter(outer("nqViewerZQ"));
    const std::string plain = solution("plain.nlf");

    answerFile(common::pathTable().PrivateFolder + "text.nlf");
    window.cmdAddClick();
    EXPECT_EQ(ini::getString(cat + "name.map", "genNum", "Reserve", ""), "4a");
    EXPECT_TRUE(m_box->shown().size() == 1) << "an unreadable file is refused without a message";

    answerFile(plain);
    window.cmdAddClick();
    ASSERT_EQ(m_box->shown().size(), 2u);
    EXPECT_EQ(m_box->shown()[1].prompt, " (PLAIN.NLF) is not a valid CARGOVANE Load File\nP6877");
    EXPECT_EQ(ini::getString(cat + "name.map", "genNum", "Reserve", ""), "4a");

    answerFile(empty);
    window.cmdAddClick();
    // Zero containers is no failure: the order takes the reserved 4, stores trucks as 0 and has no
    // picture u014_1.jpg.
    EXPECT_EQ(column(window, 3), (std::vector<std::string>{"0"}));
    EXPECT_EQ(ini::getString(cat + "name.map", "page#4", "trucks", ""), "0");
    EXPECT_TRUE(fs::exists(cat + "catalogue/webpages.xml"));
    EXPECT_FALSE(fs::exists(cat + "catalogue/u014_1.jpg"));
    const std::string log = readFile(cat + "failed.log");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
    EXPECT_TRUE(fs::is_empty(common::pathTable().TempFolder));
    for (const char* f : {"text.nlf", "plain.nlf"})
        EXPECT_FALSE(fs::exists(cat + f)) << f;
}

TEST_F(WebPubWindow, ClosingAsksWhileThePageIsOutOfDateAndLetsTheCatalogueGo)
{
    solution("order.nlf");
    for (const int answer : {common::IDNO, common::IDYES}) {
        SCOPED_TRACE(answer);
        webpub::ResetCurrentCatalogue();
        auto window = std::make_unique<webpub::FrmWebPub>();
        const std::string name = answer == common::IDNO ? "first" : "second";
        newPrivate(*window, name, {"order.nlf"});
        const std::string pages = folder(name) + "catalogue/";
        // The three files are removed by hand, so finding them after the close proves a rebuild:
        // IDYES writes them again, IDNO leaves them missing.
        for (const char* f : {"catalogue.html", "sitemap.xml", "webpages.xml"})
            fs::remove(pages + f);
        window->setCataloguePageOutOfDate(true);
        m_box = std::make_shared<common::ScriptedMessageBox>(std::vector<int>{answer});
        common::setMessageBoxBackend(m_box);

        window->close();

        ASSERT_EQ(m_box->shown().size(), 1u);
        EXPECT_EQ(m_box->shown()[0].prompt, "P6880 \nP6881\nP6882\nP6941");
        for (const char* f : {"catalogue.html", "sitemap.xml", "webpages.xml"})
            EXPECT_EQ(fs::exists(pages + f), answer == common::IDYES) << f;
    }

    for (const int kind : {webpub::kSharedCatalogue, webpub::kGlobalCatalogue}) {
        SCOPED_TRACE(kind);
        webpub::ResetCurrentCatalogue();
        webpub::FrmWebPub window;
        answerFile((kind == webpub::kSharedCatalogue ? common::pathTable().SharedWebFolder
                                                     : common::pathTable().GlobalWebFolder) +
                   "held.txt");
        window.newCatalogue(kind);
        const std::string folderName = webpub::CurrentCatalogue().folder;
        std::string holder;
        // The two kinds are held by different means. While open, the shared one is found as a
        // connection and passes the lock check (true, true); the global one has no connection and
        // fails the check (false, false). After the close both give false and true, so neither
        // hold is left.
        ASSERT_EQ(common::FindCatalogueConnection("held", holder), kind == webpub::kSharedCatalogue);
        ASSERT_EQ(common::CheckCatalogueLock(folderName, holder), kind == webpub::kSharedCatalogue);

        window.close();

        EXPECT_FALSE(common::FindCatalogueConnection("held", holder));
        EXPECT_TRUE(common::CheckCatalogueLock(folderName, holder));
    }
}

TEST_F(WebPubWindow, MenusRenumberSelectSetTheColumnAndOpenOnlyWithACurrentRow)
{
    solution("order.nlf");
    webpub::FrmWebPub window;
    platform::ui::saveScreenshot(window, "frmWebPub-empty");
    EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(window));
    EXPECT_EQ(window.windowTitle().toStdString(), "P6875");
    EXPECT_TRUE(window.button("cmdvPage")->isHidden());
    EXPECT_FALSE(window.action("mnuOptions(8)")->isVisible());
    EXPECT_EQ(window.action("mnuHelp(4)")->text().toStdString(), "P6744");
    EXPECT_EQ(window.action("tool:add")->toolTip().toStdString(), "P6901");
    EXPECT_EQ(window.button("cmdMove(2)")->toolTip().toStdString(), "P6936");
    EXPECT_EQ(webpub::CurrentCatalogue().prefix, "u01");

    window.viewCatalogueFile("webpages.xml");
    EXPECT_TRUE(m_opened.empty()) << "no rows";

    newPrivate(window, "Spring", {"order.nlf", "order.nlf", "order.nlf"});
    ASSERT_EQ(window.lstgweb()->topLevelItemCount(), 3);
    window.lstgweb()->setCurrentItem(nullptr);
    window.viewCatalogueFile("webpages.xml");
    EXPECT_TRUE(m_opened.empty()) << "no current row";
    // Gives the list the gaps 1, 3, 5 for the renumbering to close.
    window.lstgweb()->topLevelItem(1)->setText(0, "3");
    window.lstgweb()->topLevelItem(2)->setText(0, "5");

    window.RenumberPageList();

    EXPECT_EQ(column(window, 0), (std::vector<std::string>{"1", "2", "3"}));
    // Renumbering also makes the first row current. The sitemap action below depends on that,
    // since without a current row nothing would open.
    EXPECT_EQ(window.lstgweb()->currentItem(), window.lstgweb()->topLevelItem(0));
    window.action("mnuOptions(11)")->trigger();
    EXPECT_EQ(m_opened, (std::vector<std::string>{"file://" + folder("spring") + "catalogue/sitemap.xml"}));
    window.action("mnuOptions(4)")->trigger();
    EXPECT_EQ(window.lstgweb()->selectedItems().size(), 3);
    window.action("mnuOptions(5)")->trigger();
    EXPECT_TRUE(window.lstgweb()->selectedItems().isEmpty());

    // Choosing a column stores it and moves the check mark, yet captions already in the list stay
    // as they are.
    const std::vector<std::string> before = column(window, 1);
    window.action("mnuDesc(2)")->trigger();
    EXPECT_EQ(common::ReadDescColumn(), 2);
    EXPECT_TRUE(window.action("mnuDesc(2)")->isChecked());
    EXPECT_FALSE(window.action("mnuDesc(1)")->isChecked());
    EXPECT_EQ(column(window, 1), before);

    window.button("cmdAdd")->setFocus();
    QApplication::processEvents();
    // A platform may refuse focus to the button, so the help text is checked only where focus
    // really arrived.
    if (window.button("cmdAdd")->hasFocus()) {
        EXPECT_EQ(window.statusHelp(), "P6931");
    }
}

TEST_F(WebPubWindow, EnterAndEscPressTheCloseButton)
{
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        webpub::FrmWebPub window;
        window.show();
        // sendEvent delivers at once and leaves ownership with the caller, so the key event can
        // live on the stack and the window can be checked on the next line.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&window, &press);
        EXPECT_FALSE(window.isVisible()) << key;
    }
}

TEST_F(WebPubWindow, ThePageThatCannotBeOpenedIsLeftOutOfTheRebuiltOrderData)
{
    solution("order.nlf");
    webpub::FrmWebPub window;
    newPrivate(window, "Spring", {"order.nlf", "order.nlf"});
    const std::string cat = folder("spring");
    // Spoils the catalogue's own copy of the first page, not the source in the private folder,
    // because the rebuild reads the copies.
    writeFile(cat + webpub::pageEntries()[0].nlf, "no longer a solution");

    window.RefreshCatalogue();

    const std::string xml = readFile(cat + "catalogue/webpages.xml");
    // Ids count the orders written, not the pages: the second page is the one left, and it gets id
    // 1.
    EXPECT_NE(xml.find("id=\"1\""), std::string::npos) << xml.substr(0, 400);
    EXPECT_EQ(xml.find("id=\"2\""), std::string::npos);
}

TEST_F(WebPubWindow, TheDescriptionDialogTrimsOnOkAndKeepsNothingOnCancel)
{
    for (const bool ok : {true, false}) {
        // The runner takes the place of the modal loop: it fills in the dialog and clicks while
        // AskDescription waits. The cast to a reference throws if another dialog comes up.
        common::setModalRunner([ok](QDialog& d) {
            auto& edit = dynamic_cast<webpub::frmEdit&>(d);
            EXPECT_EQ(edit.lblcOLD()->text().toStdString(), "old");
            EXPECT_EQ(edit.txtcEdit()->text().toStdString(), "start");
            edit.txtcEdit()->setText("  typed text ");
            platform::ui::saveScreenshot(edit, "frmEdit");
            (ok ? edit.cmdOK() : edit.cmdCancel())->click();
        });
        // The preset text shows that Cancel leaves the caller's string alone; OK stores the typed
        // text without its outer blanks.
        std::string accepted = "unchanged";
        EXPECT_EQ(webpub::AskDescription("old", "start", accepted), ok);
        EXPECT_EQ(accepted, ok ? "typed text" : "unchanged");
        EXPECT_EQ(webpub::DescriptionEdit().accepted, ok);
    }
}

} // namespace
