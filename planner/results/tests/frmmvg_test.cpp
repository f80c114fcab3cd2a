/*
 * Opens the results window over a prepared load and checks what a user would see and what stays
 * behind: picture geometry, diagram table cells, messages shown, settings written and solution
 * files saved. The fixture resets the shared paths, hooks and settings, then a test calls open(),
 * drives the window through its own spinners, lists and menu handlers, and reads the outcome from
 * viewerState(), diagramTable() or the settings file. Anything that must differ at opening has to
 * be changed before open(). Dialogs are answered by a modal runner, and closing is detected by the
 * guarded window pointer turning null. The last test needs no load and checks the small progress
 * window alone.
 */
#include "results/frmmvg.h"

#include "results/frmsecondaryaction.h"
#include "results/picturebox.h"
#include "results/storedsolution.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "reports_testkit/reportstest.h"

#include "calc/calculationdriver.h"
#include "calc/resultfiles.h"

#include "common/colours.h"
#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include <platform/ini.h>
#include <platform/screenshot.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

using namespace results;

// True when the image holds anything but white.
bool drawn(const QImage& image)
{
    // The scan stops at the first pixel that differs from opaque white, so a transparent pixel
    // counts as drawn too.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    // A null or zero-sized image skips both loops and ends here, so a picture that was never given
    // an image fails the drawn checks.
    return false;
}

// Shared state for the window tests: start mode, temp folder, pending commands, host hooks and
// alert settings live outside the window, so they are set before a test and the hooks are cleared
// again after it.
class ResultsWindow : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        // With 200 the window stays open after loading; with 205 it closes itself again, as a test
        // below shows.
        common::pathTable().StartMode = 200;
        common::pathTable().TempFolder = root().string() + "/";
        pendingCommands().clear();
        viewerHostHooks() = {};
        // The lambda captures this fixture, so TearDown has to replace the hooks before the
        // fixture object goes away.
        viewerHostHooks().afterResultsClosed = [this] { ++m_closedHooks; };
        // Here -1 silences an alert and 0 turns it on. Tests that want a question write the
        // settings again with a 0.
        writeSettings("[Main-Viewer]\nCloseAlert=-1\nSaveAlert=-1\n");
    }
    void TearDown() override
    {
        // The pointer turns null when closing destroys the window, and the delete that follows
        // then does nothing.
        if (m_window)
            m_window->close();
        delete m_window.data(); // one that refused to close
        QApplication::processEvents();
        if (common::inputFileHandles().KernelFile != fixture().file)
            FreeInputKernelFile(); // a stored solution the test opened
        viewerHostHooks() = {};
        // Runners may capture locals of the test body by reference, so none may stay installed
        // once the test has returned.
        common::setModalRunner({});
        ReportsTest::TearDown();
    }
    // Keeps the window in the guarded pointer as well as returning it, so a test can go on asking
    // whether it still exists. The result is null when the window closes itself while opening.
    frmMVG* open()
    {
        m_window = OpenResultsWindow();
        return m_window;
    }
    static int32_t cell(int picture, int c) { return diagramTable().cell(picture, c); }

    // Becomes null by itself when the widget is destroyed; a plain pointer would dangle after a
    // close.
    QPointer<frmMVG> m_window;
    int m_closedHooks = 0;
};

TEST_F(ResultsWindow, AfterACalculationItOpensInTheStandardLayoutWithBothPicturesDrawn)
{
    frmMVG* window = open();
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(viewerState().DiagramType, 4);
    EXPECT_EQ(common::SecondaryPackKind(), 1); // the colour schemes' case kind
    EXPECT_EQ(viewerState().PictureCount, 2);
    EXPECT_EQ(viewerState().iPRNSEL, 10);
    EXPECT_EQ(cell(1, DiagramTable::DiagramId), 101);
    EXPECT_EQ(cell(2, DiagramTable::DiagramId), 1);
    EXPECT_EQ(cell(1, DiagramTable::ViewMode), 1);
    // Picture 1 covers rows 1 to 190 and picture 2 starts at row 205, which leaves 14 rows between
    // them. Changing either rectangle changes the design layout that resizing returns to.
    EXPECT_EQ(window->picture(1)->geometry(), QRect(7, 1, 287, 190));
    EXPECT_EQ(window->picture(2)->geometry(), QRect(7, 205, 612, 175));
    EXPECT_TRUE(drawn(window->picture(1)->image()));
    EXPECT_TRUE(drawn(window->picture(2)->image()));
    EXPECT_TRUE(drawn(window->picture(5)->image())); // the quick-info panel
    EXPECT_EQ(window->currentPicture(), 1);
    // A freshly opened result already counts as changed, so closing it untouched still raises the
    // question when the close alert is on.
    EXPECT_TRUE(window->viewChanged());
    EXPECT_EQ(window->productList().size(), 3u);
    // The list counts from 0 while the spinner counts from 1: entry 2 is product 3, the one that
    // brings diagram 105 into picture 1.
    EXPECT_EQ(window->productList()[2].diagramId, 105);
    EXPECT_EQ(window->viewList()->count(), 5);
    EXPECT_FALSE(window->toolButton(11)->isVisible());
    EXPECT_TRUE(window->quickInfoPanel()->isVisible());
    EXPECT_EQ(window->menuItem("mnuFile", 17)->text().toStdString(), common::GetPhrase(8));
    EXPECT_FALSE(window->menuItem("mnuFile", 18)->isVisible());
    platform::ui::saveScreenshot(*window, "results-window-after-calculation");
}

TEST_F(ResultsWindow, AGrownWindowGivesItsRoomToThePicturesAndDrawsThemAgain)
{
    frmMVG* window = open();
    ASSERT_NE(window, nullptr);
    const QSize design = window->size();
    const QRect first = window->picture(1)->geometry(), second = window->picture(2)->geometry();

    window->resize(design * 2);
    QApplication::processEvents();

    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        PictureBox* box = window->picture(n);
        const QRect was = n == 1 ? first : second;
        // The check allows for margins that do not grow: a picture 287 wide must exceed 287 * 19 /
        // 10 = 545, where an exact doubling would give 574.
        EXPECT_GT(box->width(), was.width() * 19 / 10);
        EXPECT_GT(box->height(), was.height() * 19 / 10);
        // The image must fill the area inside the frame pixel for pixel, so an old image kept at
        // its former size fails here.
        EXPECT_EQ(box->image().size(), box->contentsRect().size());
        EXPECT_TRUE(drawn(box->image()));
    }
    EXPECT_FALSE(window->picture(1)->geometry().intersects(window->quickInfoPanel()->geometry()));
    platform::ui::saveScreenshot(*window, "results-window-grown");

    // Going back to the design size must restore the exact rectangles, so rounding during growth
    // may not leave a shift behind.
    window->resize(design);
    QApplication::processEvents();
    EXPECT_EQ(window->picture(1)->geometry(), first);
    EXPECT_EQ(window->picture(2)->geometry(), second);
}

TEST_F(ResultsWindow, SpinnersRedrawTheirPictureWithTheNextProductOrContainer)
{
    frmMVG* window = open();
    ASSERT_NE(window, nullptr);
    // Taken while picture 1 is current, so picture 2 has no border yet; the comparison further
    // down relies on that.
    const QImage before = window->picture(2)->image();

    window->containerSpinner()->setValue(2);
    EXPECT_EQ(cell(2, DiagramTable::DiagramId), 2);
    EXPECT_EQ(viewerState().CurrentContainer, 2);
    EXPECT_EQ(window->currentPicture(), 2);
    EXPECT_TRUE(drawn(window->picture(2)->image()));

    // stepBy is needed for the wrap, because setValue with a number past the maximum is clamped to
    // the last container instead.
    window->containerSpinner()->stepBy(1); // past the last: wraps to 1
    EXPECT_EQ(viewerState().CurrentContainer, 1);
    EXPECT_EQ(cell(2, DiagramTable::DiagramId), 1);
    EXPECT_NE(window->picture(2)->image(), before); // drawn again, inside its border now

    // The product spinner belongs to picture 1, so using it also moves the current picture back
    // from 2 to 1.
    window->productSpinner()->setValue(3);
    EXPECT_EQ(cell(1, DiagramTable::DiagramId), 105);
    EXPECT_EQ(window->currentPicture(), 1);
}

TEST_F(ResultsWindow, ClicksOnTheQuickInfoZoomAndScratchPicturesChangeNothing)
{
    frmMVG* window = open();
    ASSERT_NE(window, nullptr);
    // Starts from picture 2 because picture 1 is current at opening, and a click that wrongly fell
    // back to 1 would otherwise go unnoticed.
    window->pictureClick(2);

    for (int index : {5, 6, 7})
        window->pictureClick(index);

    EXPECT_EQ(window->currentPicture(), 2);
    EXPECT_TRUE(window->picture(2)->bordered());
    EXPECT_FALSE(window->picture(1)->bordered());
}

TEST_F(ResultsWindow, ViewListRedrawsTheCurrentPictureInTheChosenView)
{
    frmMVG* window = open();
    ASSERT_NE(window, nullptr);
    window->pictureClick(2);
    // The list had five views at opening; for picture 2 with this switch it has eight, and the
    // rows chosen below are positions in that longer list.
    window->setSwitch(1);
    ASSERT_EQ(window->viewList()->count(), 8);

    // A row number is not a view mode: row 2 stores mode 4 in the table and row 3 stores mode 9.
    window->viewList()->setCurrentRow(2); // top view
    EXPECT_EQ(cell(2, DiagramTable::ViewMode), 4);
    EXPECT_EQ(window->lastDrawnViewMode(), 4);

    window->viewList()->setCurrentRow(3); // all four sides
    EXPECT_EQ(cell(2, DiagramTable::ViewMode), 9);
    EXPECT_TRUE(drawn(window->picture(2)->image()));
    // A handle above zero shows that the load itself now holds the context of this name.
    EXPECT_GT(GkLoadFindContextByString(common::currentLoad(), "nqContextP2d", common::PropKey), 0);
}

TEST_F(ResultsWindow, APictureInTheStoredAngleModeKeepsItsDrawing)
{
    frmMVG* window = open();
    ASSERT_NE(window, nullptr);
    const QImage before = window->picture(1)->image();
    const int16_t lastMode = window->lastDrawnViewMode();
    // Writes the mode straight into the table, past the view list, so nothing is redrawn until the
    // explicit call below.
    diagramTable().setCell(1, DiagramTable::ViewMode, 13);

    window->DrawPicture(1);

    EXPECT_EQ(window->picture(1)->image(), before);
    EXPECT_EQ(window->lastDrawnViewMode(), lastMode);
}

TEST_F(ResultsWindow, AMissingContainerLeavesAnEmptyEntryAndItsPictureSaysSo)
{
    // The container has to go before the window opens, since the window builds its container list
    // while opening.
    GkLoadDeleteOuter(common::FindOuterByKey("nqCargoVane2"));
    frmMVG* window = open();
    ASSERT_NE(window, nullptr);
    m_box->shown();
    // Counted after opening, so a message raised during opening cannot pass for the one the
    // spinner should cause.
    const std::size_t before = m_box->shown().size();

    window->containerSpinner()->setValue(2);

    // Container 2 keeps its place in the list with diagram 0, so the spinner value still matches
    // the list position plus one.
    EXPECT_EQ(window->containerList()[1].diagramId, 0);
    EXPECT_EQ(cell(2, DiagramTable::DiagramId), 0);
    ASSERT_GT(m_box->shown().size(), before);
    EXPECT_NE(m_box->shown().back().prompt.find(common::GetPhrase(3955)), std::string::npos);
}

TEST_F(ResultsWindow, AnyModeButTheCalculationsClosesTheWindowWithItsMode)
{
    common::pathTable().StartMode = 205;

    // The window closes itself during opening, and the host's hook must still run exactly once so
    // the host learns that nothing is on screen.
    EXPECT_EQ(open(), nullptr);

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_NE(m_box->shown()[0].prompt.find("iProg=205"), std::string::npos);
    EXPECT_EQ(m_closedHooks, 1);
}

TEST_F(ResultsWindow, AVehicleWithoutItsObjectRecordClosesOnlyTheWindow)
{
    // Removes one property and leaves the container itself in place, so opening gets as far as
    // reading the record and then stops with a message naming the container.
    GkRemoveProp(common::FindOuterByKey("nqCargoVane1"), common::PropObjectRecord);

    EXPECT_EQ(open(), nullptr);

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "gkStackVariables for nqCargoVane1 is missing.");
    EXPECT_GT(common::inputFileHandles().KernelFile, 0); // the analysis stays
    EXPECT_EQ(m_closedHooks, 1);
}

TEST_F(ResultsWindow, ClosingWithTheCloseAlertOffAsksNothingAndRunsTheHostsHook)
{
    frmMVG* window = open();
    ASSERT_NE(window, nullptr);
    const std::size_t before = m_box->shown().size();

    window->mnuFileClick(1);
    // Lets the events queued by the close run, so the pointer and the hook count are read once the
    // window is really gone.
    QApplication::processEvents();

    EXPECT_TRUE(m_window.isNull());
    EXPECT_EQ(m_box->shown().size(), before);
    EXPECT_EQ(m_closedHooks, 1);
    // Read from the file after the window was destroyed, so the values must have been written by
    // then and not just held in memory.
    EXPECT_EQ(platform::ini::getString(settingsFile(), "ZQT", "p2D", ""), "1");
    EXPECT_EQ(platform::ini::getString(settingsFile(), "Main-Viewer", "ZQT", ""), "4");
}

TEST_F(ResultsWindow, ASaveAlertAnsweredCancelSavesNothing)
{
    writeSettings("[Main-Viewer]\nCloseAlert=-1\nSaveAlert=0\n");
    common::pathTable().LoadFilePath = root().string() + "/solution.nlf";
    // Button 2 is Cancel. The cast is unchecked, so no dialog other than the save question may
    // appear while this runner is installed.
    common::setModalRunner([](QDialog& dialog) { static_cast<common::FrmCheckSolns&>(dialog).CmdOpn(2)->click(); });
    frmMVG* window = open();
    ASSERT_NE(window, nullptr);

    window->mnuFileClick(4);

    EXPECT_FALSE(std::filesystem::exists(common::pathTable().LoadFilePath));
    // Cancelling must leave the alert switched on, so the next save asks again.
    EXPECT_EQ(platform::ini::getString(settingsFile(), "Main-Viewer", "SaveAlert", ""), "0");
}

TEST_F(ResultsWindow, AFailedSaveIsToldWithItsPathAndClosingStillAsks)
{
    // A folder the user cannot write; the superuser writes anywhere but /proc.
    const bool superuser = geteuid() == 0;
    const std::filesystem::path folder = superuser ? std::filesystem::path("/proc") : root() / "locked";
    const std::string path = (folder / "cv-solution.nlf").string();
    if (!superuser) {
        std::filesystem::create_directories(folder);
        std::ofstream(path) << "old solution";
        // Without write permission on the folder, entries in it cannot be created, renamed or
        // removed. The file's own permissions are untouched, so the later look at its text also
        // catches a save that overwrites it in place.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    common::pathTable().LoadFilePath = path;
    frmMVG* window = open();
    ASSERT_NE(window, nullptr);
    const std::size_t before = m_box->shown().size();

    window->mnuFileClick(4);

    ASSERT_EQ(m_box->shown().size(), before + 1);
    EXPECT_NE(m_box->shown().back().prompt.find(path), std::string::npos);
    // A failed save may not clear the changed mark, because that mark is what makes closing ask
    // again.
    EXPECT_TRUE(window->viewChanged());
    if (!superuser) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "old solution");
        // Gives the folder its write permission back, without which the file in it could not be
        // deleted afterwards.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }

    // The alert is switched on with the window already open, so the close must read the setting at
    // that moment and not keep the value from opening.
    writeSettings("[Main-Viewer]\nCloseAlert=0\nSaveAlert=-1\n");
    common::setModalRunner([](QDialog& dialog) { static_cast<common::FrmCheckSolns&>(dialog).CmdOpn(2)->click(); });
    window->close(); // the close alert asks again; Cancel keeps the window
    EXPECT_FALSE(m_window.isNull());
    common::setModalRunner([](QDialog& dialog) { static_cast<common::FrmCheckSolns&>(dialog).CmdOpn(0)->click(); }); // No: closes without saving
}

TEST_F(ResultsWindow, TheCloseQuestionSavesOnYesDiscardsOnNoAndStaysOnCancel)
{
    struct Case {
        const char* name;
        int button; // 0 No, 1 Yes, 2 Cancel
        bool saved, closed;
    } cases[] = {{"Yes", 1, true, true}, {"No", 0, false, true}, {"Cancel", 2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings("[Main-Viewer]\nCloseAlert=0\nSaveAlert=-1\n");
        // A path of its own for each case keeps the file saved under Yes from satisfying the
        // existence check of No or Cancel.
        const std::string path = root().string() + "/close-" + c.name + ".nlf";
        m_fileDialog->answer({0, {}, path, 1});
        bool yesIsDefault = false;
        // Captures by reference, so it may not outlive this round; it is replaced below before the
        // round's variables disappear. The default button is noted before the click, while the
        // dialog is still up.
        common::setModalRunner([&](QDialog& dialog) {
            auto& alert = static_cast<common::FrmCheckSolns&>(dialog);
            yesIsDefault = alert.CmdOpn(1)->isDefault();
            alert.CmdOpn(c.button)->click();
        });
        frmMVG* window = open();
        ASSERT_NE(window, nullptr);

        window->close();
        QApplication::processEvents();

        EXPECT_TRUE(yesIsDefault);
        // No and Cancel both leave no file behind; what tells them apart is whether the window is
        // gone on the next line.
        EXPECT_EQ(std::filesystem::exists(path), c.saved);
        EXPECT_EQ(m_window.isNull(), c.closed);
        // After Cancel the window is still open, and its second close raises the same question,
        // which is now answered No so the next round starts without it.
        common::setModalRunner([](QDialog& dialog) { static_cast<common::FrmCheckSolns&>(dialog).CmdOpn(0)->click(); });
        if (m_window)
            m_window->close();
        QApplication::processEvents();
        if (common::inputFileHandles().KernelFile != fixture().file)
            FreeInputKernelFile();
    }
}

TEST_F(ResultsWindow, ASavedSolutionReopensWithHooksOfItsOwnAndItsStoredAngle)
{
    frmMVG* window = open();
    ASSERT_NE(window, nullptr);
    const std::string path = root().string() + "/stored.nlf";
    common::pathTable().LoadFilePath = path;
    const GkHandle context = GkLoadFindContextByString(common::currentLoad(), "nqContextP1", common::PropKey);
    // Set before saving, so finding 3 after reopening proves that the angle travelled through the
    // file.
    common::SetWordProp(context, common::PropViewOrientation, 3);
    // Success is reported as -1 here, as it is by OpenStoredSolution() below.
    ASSERT_EQ(window->SaveSolution(1), -1);
    ASSERT_TRUE(std::filesystem::exists(path));
    window->mnuFileClick(1);
    QApplication::processEvents();
    ASSERT_TRUE(m_window.isNull());

    int asked = 0;
    viewerHostHooks().solutionDialogMode = [] { return int16_t{1}; };
    viewerHostHooks().solutionFileDialog = [&] {
        ++asked;
        return path;
    };
    // With the remembered path cleared, the file can be found only through the dialog hook, and
    // the counter shows it was asked once.
    common::pathTable().LoadFilePath.clear();
    common::pathTable().StartMode = 205;
    ASSERT_EQ(OpenStoredSolution(), -1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(viewerState().ViewerOnly, -1);
    // Opening the stored solution ran under 205, but the window closes itself in that mode, so 200
    // is put back before open().
    common::pathTable().StartMode = 200;
    frmMVG* viewer = open();
    ASSERT_NE(viewer, nullptr);

    EXPECT_EQ(viewer->windowTitle().toStdString(), common::GetPhrase(3845));
    // The context is looked up anew, because a handle taken before the save belonged to the load
    // that was open then.
    EXPECT_EQ(common::GetWordProp(GkLoadFindContextByString(common::currentLoad(), "nqContextP1", common::PropKey),
                                  common::PropViewOrientation),
              3);
    EXPECT_EQ(common::GetStringProp(common::FindOuterByKey(kViewerSettingsKey), common::PropViewSettings).substr(0, 2), "-1");
    EXPECT_TRUE(drawn(viewer->picture(1)->image()));
    EXPECT_EQ(viewer->menuItem("mnuFile", 17)->text().toStdString(), common::GetPhrase(4682));
    EXPECT_FALSE(viewer->menuItem("mnuFile", 1)->isVisible()); // viewer only: no Close, no WPP, no Back
    EXPECT_FALSE(viewer->toolButton(16)->isVisible());
    EXPECT_FALSE(viewer->toolButton(1)->isVisible());
    EXPECT_FALSE(viewer->menuItem("mnuHelp", 5)->isVisible());
    EXPECT_TRUE(viewer->quickInfoPanel()->isVisible());
    EXPECT_EQ(platform::ini::getString(settingsFile(), "zqFront", "programLoaded", ""), "0");
    platform::ui::saveScreenshot(*viewer, "results-window-stored-solution");
}

TEST_F(ResultsWindow, InThePlannerClosingClearsTheResultsAndHandsBackToTheInput)
{
    InstallPlannerResultsWindow();
    calc::ResultsShown() = true;

    // The three required overrides do nothing, since there is no main frame here to disable, hide
    // or close.
    struct Frame : calc::CalculationHost {
        void setFrameEnabled(bool) override {}
        void setFrameVisible(bool) override {}
        void closeMainWindow() override {}
    } frame;
    frame.openResultsWindow();
    ASSERT_TRUE(calc::ResultsShown());
    // The window was opened through the host, which returns no pointer, so it is searched among
    // the top-level widgets. The visibility test skips one that is closed but not yet destroyed.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<frmMVG*>(top); window && window->isVisible())
            m_window = window;
    ASSERT_FALSE(m_window.isNull());

    m_window->mnuFileClick(1);
    QApplication::processEvents();

    EXPECT_FALSE(calc::ResultsShown());
    // A lookup result of 0 means not found: container, product and viewer objects must have left
    // the load along with the window.
    EXPECT_EQ(common::FindOuterByKey("nqCargoVane1"), 0);
    EXPECT_EQ(common::FindOuterByKey("nqProduct1"), 0);
    EXPECT_EQ(common::FindOuterByKey("nqViewerZQ"), 0);
    // The opener outlives this test, so it is taken out again to keep later tests from opening a
    // results window through it.
    calc::setResultsWindowOpener(nullptr);
}

TEST(SecondaryAction, TwoBlueLinesInAFixedWindow)
{
    // The window is created on demand by this call and removed by the hide call, after which the
    // accessor gives null again.
    ShowSecondaryAction("Saving the solution . . .", "c:/data/a.nlf");
    frmSecondaryAction* window = secondaryActionWindow();
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(window->size(), QSize(403, 131));
    EXPECT_EQ(window->lblAction(1)->text(), "Saving the solution . . .");
    EXPECT_EQ(window->lblAction(2)->alignment(), Qt::AlignCenter);
    platform::ui::saveScreenshot(*window, "secondary-action");
    HideSecondaryAction();
    EXPECT_EQ(secondaryActionWindow(), nullptr);
}

} // namespace
