// The front menu window as it loads: its run mode, the entries it hides, its
// pictures, the user texts it seeds, its captions and folders, its Help menu,
// the run-mode pop-up and its look at two screen modes.

#include "launchersite.h"

#include "launcher/frmfront.h"
#include "launcher/frmzqmdi.h"

#include "common/folders.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/screenmode.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/screenshot.h"

#include "testsupport/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Fixture on a launcher already started as user u01, so a front menu exists before a test begins.
// The tests that change a setting first build a second frmFront(nullptr) afterwards, because the
// settings take effect while the window is being built.
class FrontWindow : public LauncherSite {
protected:
    void SetUp() override
    {
        // The base set-up comes first because start() works on the site it lays out. The settings
        // path is copied only after the start, and a failed start ends the set-up before any test
        // body runs.
        LauncherSite::SetUp();
        ASSERT_TRUE(start({"/useid=u01"}));
        settings = common::pathTable().UserSettingsPath;
    }
    // The cast is unchecked and holds only while the frame's central widget is a frmFront. Call it
    // afresh after setCentralWidget, which deletes the widget it replaces and leaves older
    // references dangling.
    launcher::frmFront& front() { return *static_cast<launcher::frmFront*>(m_frame->centralWidget()); }
    static QImage pictureOf(const QLabel* label) { return label->pixmap().toImage(); }
    static QImage fileImage(const std::string& path)
    {
        QImage image;
        // The format is named because the pictures carry the ending .dib. A failed load leaves the
        // image null.
        image.load(QString::fromStdString(path), "BMP");
        return image;
    }
    std::string settings;
};

TEST_F(FrontWindow, TheRunModeOfTheSettingsFileIsCheckedAndAMissingOneWrittenAsNormal)
{
    struct Case {
        const char* stored; // nullptr: no key
        const char* checked;
        const char* written;
    };
    // The stored number and the entry number run crosswise: 1 checks mnuMode2 and 2 checks
    // mnuMode1. The unknown value 7 is treated like no key at all, so mnuMode1 is checked and 2
    // replaces the 7 in the file.
    for (const Case& c : {Case{nullptr, "mnuMode1", "2"}, Case{"1", "mnuMode2", "1"}, Case{"2", "mnuMode1", "2"},
                          Case{"7", "mnuMode1", "2"}}) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        if (c.stored)
            platform::ini::writeString(settings, "zqFront", "RunMode", c.stored);
        else
            platform::ini::deleteKey(settings, "zqFront", "RunMode");
        launcher::frmFront menu(nullptr);
        EXPECT_TRUE(menu.actions.at(c.checked)->isChecked());
        EXPECT_EQ(platform::ini::getString(settings, "zqFront", "RunMode", ""), c.written);
    }
}

TEST_F(FrontWindow, TheHelpTransferIsOfferedUntilTheHelpFilesHaveAFolder)
{
    // QAction::isVisible reports the action's own flag, so neither the window nor its menu has to
    // be on the screen for these checks.
    EXPECT_TRUE(front().actions.at("mnuTools6")->isVisible());
    EXPECT_TRUE(front().actions.at("mnuTools7")->isVisible());
    platform::ini::writeString(settings, "cargovane_help", "Path", (root() / "help").string() + "/");
    // The folder is read while the window is built, so the change shows in a new window and not in
    // front().
    launcher::frmFront menu(nullptr);
    EXPECT_FALSE(menu.actions.at("mnuTools6")->isVisible());
    EXPECT_FALSE(menu.actions.at("mnuTools7")->isVisible());
}

TEST_F(FrontWindow, ThePicturesComeFromTheSystemFolderByTheSiteAndAMissingOneIsTold)
{
    const std::string system = common::pathTable().SystemFolder;
    // This check has to precede the comparisons: a picture that is not found is told in a message,
    // and two null images would compare as equal.
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(pictureOf(front().imgProducts), fileImage(system + "products.dib"));
    EXPECT_EQ(pictureOf(front().ImgTruck), fileImage(system + "truck213_s1.dib"));
    // The two truck pictures must differ, or the later check that site 2 gets the s2 picture would
    // prove nothing.
    EXPECT_NE(fileImage(system + "truck213_s1.dib"), fileImage(system + "truck213_s2.dib"));

    platform::ini::writeString(common::appFolder() + "setupdefs.nuf", "InstallType", "Site", "2");
    fs::remove(system + "products.dib");
    launcher::frmFront menu(nullptr);
    // Exactly one message is expected: products.dib is gone, while the truck picture for site 2 is
    // still found. The message shortens the path to its last folder and writes it with
    // backslashes.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(644) + " ...\\system\\products.dib");
    EXPECT_TRUE(menu.imgProducts->pixmap().isNull());
    EXPECT_EQ(pictureOf(menu.ImgTruck), fileImage(system + "truck213_s2.dib"));
    // The empty picture keeps its place and size.
    EXPECT_EQ(menu.imgProducts->geometry(), front().imgProducts->geometry());
}

// A section is filled from zqsetup.ini only if the user's settings lack it and the character set
// calls for it. Set 1 fills sections 1, 3, 4 and 5, and set 2 fills only section 6.
TEST_F(FrontWindow, UserTextsAreSeededFromTheSiteOnlyWhereMissingAndByCharacterSet)
{
    const std::string setup = common::appFolder() + "zqsetup.ini";
    for (int s = 1; s <= 6; ++s)
        platform::ini::writeString(setup, "usertext" + std::to_string(s), "text1", "site " + std::to_string(s));
    struct Case {
        const char* charSet;
        std::vector<int> seeded;
    };
    for (const Case& c : {Case{"1", {1, 3, 4, 5}}, Case{"2", {6}}}) {
        SCOPED_TRACE(c.charSet);
        platform::ini::writeString(common::appFolder() + "setupdefs.nuf", "InstallType", "CharSet", c.charSet);
        for (int s = 1; s <= 6; ++s)
            platform::ini::deleteSection(settings, "usertext" + std::to_string(s));
        // This must follow the deletions, which also remove section 2. The user's own text has to
        // survive the seeding in both cases.
        platform::ini::writeString(settings, "usertext2", "text1", "mine");
        launcher::frmFront menu(nullptr);
        for (int s = 1; s <= 6; ++s) {
            const std::string section = "usertext" + std::to_string(s);
            const bool seeded = std::find(c.seeded.begin(), c.seeded.end(), s) != c.seeded.end();
            EXPECT_EQ(platform::ini::getString(settings, section, "text1", "<none>"),
                      s == 2 ? "mine" : seeded ? "site " + std::to_string(s) : "<none>")
                << section;
        }
    }
    // No settings file: nothing is made.
    fs::remove(settings);
    launcher::SeedUserTexts(settings);
    EXPECT_FALSE(fs::exists(settings));
}

TEST_F(FrontWindow, CaptionsComeFromTheDictionaryAndTheReportFoldersAreMadeOnlyForASiteWithout)
{
    // Expected captions are looked up by phrase number and not spelled out, so the test holds for
    // whatever wording the dictionary has. The resolution entry is the exception, with its text
    // fixed here.
    EXPECT_EQ(m_frame->windowTitle().toStdString(),
              common::GetPhrase(6971) + " " + common::GetPhrase(48) + " " + common::GetPhrase(1245));
    EXPECT_EQ(front().menus.at("mnubar3")->title().toStdString(), common::GetPhrase(6236));
    EXPECT_EQ(front().actions.at("mnuLang3")->text().toStdString(), common::GetPhrase(1654));
    EXPECT_EQ(front().actions.at("mnuResolution3")->text().toStdString(), "&2. 1024 x 768");
    EXPECT_FALSE(front().actions.at("mnuResolution1")->isVisible());
    EXPECT_FALSE(front().menus.at("mnubar2")->menuAction()->isVisible());
    EXPECT_FALSE(front().actions.at("mnuLang6")->isVisible());
    EXPECT_FALSE(front().actions.at("mnuHelp2")->isVisible());
    EXPECT_EQ(front().panels[1]->text().toStdString(), common::GetPhrase(36));
    EXPECT_EQ(front().panels[3]->toolTip().toStdString(), common::GetPhrase(5263));
    EXPECT_EQ(front().FraModule2->title().toStdString(), common::GetPhrase(1668));

    const std::string reports = common::appFolder() + "CusRpt/";
    // The whole CusRpt folder has to go, since its absence is what makes ApplyFrontCaptions create
    // the Word and Reports folders inside it.
    fs::remove_all(reports);
    front().ApplyFrontCaptions();
    EXPECT_TRUE(fs::is_directory(reports + "Word"));
    EXPECT_TRUE(fs::is_directory(reports + "Reports"));
    // Now CusRpt still exists and only Word is gone. The second call must not bring it back, so a
    // folder the user removed stays removed.
    fs::remove(reports + "Word");
    front().ApplyFrontCaptions();
    EXPECT_FALSE(fs::exists(reports + "Word"));

    // The unit is taken from the shared path table when a window is built. Setting it to 1 turns
    // the caption of panel 1 from phrase 36 into phrase 37.
    common::pathTable().Units = 1;
    launcher::frmFront inches(nullptr);
    EXPECT_EQ(inches.panels[1]->text().toStdString(), common::GetPhrase(37));
}

TEST_F(FrontWindow, TheHelpEntriesSwitchTheHelpFileAndSetItBackToTheFrontMenus)
{
    const common::HelpTopicTable& topics = common::helpTopicTable();
    const std::string folder = common::pathTable().HelpFolder;
    for (int entry : {0, 1, 3, 4}) {
        SCOPED_TRACE(entry);
        // A wrong name is put in before each click. Without it, the value left by the previous
        // entry would let an entry that does nothing pass.
        common::programHelpFile() = "elsewhere.chm";
        front().mnuHelp_Click(entry);
        EXPECT_EQ(common::programHelpFile(), folder + topics[0].file);
    }
    // The count is compared with the one just before the click, so messages from the earlier
    // entries do not matter.
    const std::size_t shown = messages().size();
    front().mnuHelp_Click(9); // no such entry: a beep only
    EXPECT_EQ(messages().size(), shown);
}

TEST_F(FrontWindow, TheRightButtonOnAGoButtonOffersTheRunMode)
{
    m_frame->show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), front().CmdLaunch1->mapToGlobal(QPointF(5, 5)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    // sendEvent delivers the press at once and returns when it is handled. The pop-up therefore
    // has to open without waiting for a choice, or the test would hang here.
    QApplication::sendEvent(front().CmdLaunch1, &press);
    QMenu* mode = front().menus.at("mnuTools2");
    EXPECT_TRUE(mode->isVisible());
    // The menu is closed first, so that finding it hidden after the left press shows that this
    // press did not open it.
    mode->hide();
    QMouseEvent left(QEvent::MouseButtonPress, QPointF(5, 5), front().CmdLaunch2->mapToGlobal(QPointF(5, 5)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(front().CmdLaunch2, &left);
    EXPECT_FALSE(mode->isVisible());
}

TEST_F(FrontWindow, TheMenuIsScaledToTheScreenModeAndPhotographed)
{
    int goWidth = 0;
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        common::ScreenFacts screen;
        screen.geometry = screen.available = {0, 0, 1600, 1200};
        // The layout is shared state that the window is scaled by, so it has to be set before the
        // new menu is built. The fixed screen facts keep the result independent of the machine's
        // real screen.
        common::screenLayout() = common::computeScreenLayout(mode, screen);
        auto* menu = new launcher::frmFront(m_frame.get());
        // The frame takes ownership of the new menu and deletes the one from the pass before.
        m_frame->setCentralWidget(menu);
        m_frame->resize(common::modeSize(mode).width, common::modeSize(mode).height);
        m_frame->show();
        // Pending show and resize events are handled here, so the drawing and the widths below
        // belong to the new size.
        QApplication::processEvents();
        EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(*m_frame));
        platform::ui::saveScreenshot(*m_frame, "frmFront-mode" + std::to_string(mode));
        // Starting from 0, the first pass only asks for a positive width; the second asks for a
        // button wider than in mode 2.
        EXPECT_GT(menu->CmdLaunch1->width(), goWidth);
        // Only the number is kept for the next pass, because the menu itself is deleted when it is
        // replaced.
        goWidth = menu->CmdLaunch1->width();
        // Both frames fill the width of the window at every mode.
        EXPECT_NEAR(menu->FraModule2->width(), menu->width(), menu->width() / 20);
    }
}

} // namespace
