// The folder chooser driven in code: where it opens, what it gives back, and
// what keeps it open.

#include "common/frmlaunch.h"
#include "common/frmpathdial.h"

#include "common/nqdialogs.h"
#include "common/startup.h"
#include "sitefixture.h"

#include "platform/screenshot.h"
#include "testsupport/screenshot.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class FolderChooser : public SiteTest {
protected:
    void TearDown() override
    {
        // The modal runner is global, so it is taken away before another test can open a dialog
        // with it.
        common::setModalRunner(nullptr);
        SiteTest::TearDown();
    }
    // The user of the next chooser does this to it.
    void drive(std::function<void(common::frmPATHDIAL&)> act)
    {
        // The runner stands in for the dialog's own event loop: it shows the dialog, acts on it
        // and returns, so ChooseFolder goes on without waiting. act is copied because the runner
        // is called after drive() has ended. The cast holds only while the next modal dialog is a
        // frmPATHDIAL.
        common::setModalRunner([act](QDialog& dialog) {
            dialog.show();
            act(static_cast<common::frmPATHDIAL&>(dialog));
        });
    }
};

TEST_F(FolderChooser, OKGivesTheFolderWithOneSlashAndItsCaseAndCancelGivesNothing)
{
    const fs::path folder = root() / "Loads" / "MixedCase";
    fs::create_directories(folder);
    struct Case {
        const char* name;
        std::string start;
        bool ok;
        std::string want;
    };
    // Blanks around the start are dropped. The result ends in exactly one slash, whether or not
    // the start had one, and the root stays "/".
    const std::vector<Case> cases = {
        {"a sub-folder", "  " + folder.string() + "  ", true, folder.string() + "/"},
        {"a folder given with its slash", folder.string() + "/", true, folder.string() + "/"},
        {"the root", "/", true, "/"},
        {"cancel", folder.string(), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier choice is planted in the shared record, so that the cancel case shows it is
        // not handed back as the new one.
        common::folderChoice().ChosenFolder = "kept";
        drive([&](common::frmPATHDIAL& dialog) { (c.ok ? dialog.cmdClose : dialog.cmdCancel)->click(); });

        EXPECT_EQ(common::ChooseFolder(nullptr, "Private folder", c.start), c.want);
    }
}

TEST_F(FolderChooser, AStartThatIsNoFolderOpensAtTheHomeFolder)
{
    const fs::path file = root() / "file.txt";
    writeFile(file.string(), "x");
    // Three ways of being no folder: a path that does not exist, a plain file, and an empty text.
    for (const std::string& start : {(root() / "missing").string(), file.string(), std::string()}) {
        SCOPED_TRACE(start);
        common::FolderChoice request{"Folder", start, ""};

        common::frmPATHDIAL dialog(request);

        EXPECT_EQ(dialog.currentFolder(), QDir::homePath().toStdString());
        EXPECT_EQ(dialog.lblcDirectory->text(), QDir::homePath());
    }
}

TEST_F(FolderChooser, AFolderGoneBeforeOKKeepsTheDialogOpen)
{
    const fs::path folder = root() / "soon gone";
    fs::create_directories(folder);
    common::FolderChoice request{"Folder", folder.string(), ""};
    common::frmPATHDIAL dialog(request);
    // The dialog has to be shown first, as being visible is how the test tells that it stayed
    // open.
    dialog.show();
    // The folder goes only after the dialog has opened on it, so the check made at OK is tested
    // and not the one made at the start.
    fs::remove(folder);

    dialog.cmdClose->click();

    EXPECT_TRUE(dialog.isVisible());
    // The dialog writes its result into the caller's request, so an empty ChosenFolder shows that
    // the refused folder was not handed over.
    EXPECT_EQ(request.ChosenFolder, "");
}

TEST_F(FolderChooser, AFileSystemThatCannotBeOpenedGivesThePreviousOneBack)
{
    common::FolderChoice request{"Folder", root().string(), ""};
    common::frmPATHDIAL dialog(request);
    const int before = dialog.drv1->currentIndex();
    // The entry is added at the end, so count() - 1 below is its index. The path does not exist,
    // which makes opening it fail.
    dialog.drv1->addItem("/no such mount", "/no such mount");

    // The handler is called directly with the index, without the box itself being changed by a
    // user.
    dialog.drv1_Change(dialog.drv1->count() - 1);

    EXPECT_EQ(dialog.drv1->currentIndex(), before);
    // The dialog's own folder has no closing slash here, unlike the text that ChooseFolder
    // returns.
    EXPECT_EQ(dialog.currentFolder(), root().string());
}

TEST(LaunchNotice, TakesTheCaptionOfItsCallerAndIsPhotographed)
{
    common::frmLaunch notice("Launching Load Planner");
    notice.lblMessage->setText("Please wait while the program starts");
    notice.lblLaunch->setText("Load Planner");
    notice.show();

    EXPECT_EQ(notice.windowTitle(), "Launching Load Planner");
    EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(notice));
    platform::ui::saveScreenshot(notice, "frmLaunch");
}

TEST_F(FolderChooser, IsPhotographed)
{
    // The site and the language are loaded before the dialog is built, so the picture is taken
    // with them in place.
    loadSite();
    common::InitLanguage();
    common::FolderChoice request{"Choose the private folder", site(), ""};
    common::frmPATHDIAL dialog(request);
    dialog.show();
    EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(dialog));
    platform::ui::saveScreenshot(dialog, "frmPATHDIAL");
}

} // namespace
