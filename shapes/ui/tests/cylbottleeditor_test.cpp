/*
 * Drives the shape wizard from its start line through the parameter and face dialogs, the File
 * menu states and the lock-key panels, and checks separately where the frame is placed on the
 * screen. Dialogs sent to the modal runner do not wait for a user: the fixture hands them to
 * queued callbacks. A test therefore queues its callbacks in the order the dialogs will open,
 * before the call that opens them. The wizard's results land in the shared shape() and path table
 * as well as in the window, so the tests compare both.
 */
#include "shapes/cylbottleeditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>

#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/screenmode.h"
#include "platform/screenshot.h"
#include "shapes/frmwizardmdi.h"
#include "shapes/initialparameters.h"
#include "shapes/shape.h"
#include "shapes/shapesmain.h"
#include "shapes/vtraycutaway.h"
#include "wizardsite.h"

namespace {

namespace fs = std::filesystem;
using shapes::shape;
using Items = std::vector<std::string>;

// The File menu items visible after a start for a tray or a case. The comparison is exact, so
// order and separators count as well.
const Items kStart = {"FileNew", "FileOpen", "sep2", "mnuCaseWiz", "mnuTray", "mnuSep3", "FileExit"};

// Owns the frame and the script of dialog callbacks. An unused callback stays in the queue and
// would be given to the next dialog, whatever its type.
class ProfileEditor : public WizardSite {
protected:
    void SetUp() override
    {
        WizardSite::SetUp();
        common::setModalRunner([this](QDialog& dialog) {
            // Counted before the queue is looked at, so dialogs that are rejected for want of a
            // callback are counted too.
            ++shown;
            if (dialogs.empty()) {
                dialog.reject();
                return;
            }
            // The callback leaves the queue before it runs, so a dialog opened from inside it
            // would take the following entry and not the same one again.
            auto next = std::move(dialogs.front());
            dialogs.pop_front();
            next(dialog);
        });
    }
    void TearDown() override
    {
        // The frame goes first, while the modal runner and the site it was built on are still in
        // place.
        frame.reset();
        common::setModalRunner(nullptr);
        WizardSite::TearDown();
    }
    // The wizard as the main program starts it, up to its frame's load.
    void start(const std::string& line)
    {
        shapes::StartShapes({line});
        frame = std::make_unique<shapes::frmWizardMDI>();
        frame->load();
    }
    // The cast is unchecked, so this may only be queued where the next dialog really is the
    // parameters dialog.
    static void okParameters(QDialog& d) { static_cast<shapes::InitialParameters&>(d).ok(); }
    std::deque<std::function<void(QDialog&)>> dialogs;
    int shown = 0;
    std::unique_ptr<shapes::frmWizardMDI> frame;
};

TEST_F(ProfileEditor, StartedForATrayOrACaseItGoesThroughTheParametersToTheFaceEditor)
{
    struct Road {
        const char* line;
        int faceButtons; // shown
        const char* screenshot;
    };
    for (const Road& r : {Road{"606\"abc", 4, "shapes-start-tray"}, Road{"607\"abc", 6, "shapes-start-case"}}) {
        SCOPED_TRACE(r.line);
        // The test framework has already run SetUp once, so each pass closes that site and opens a
        // new one. The framework's own TearDown then matches the last SetUp. Neither call empties
        // the dialog queue; each pass relies on both of its callbacks having been used.
        TearDown();
        SetUp();
        bool sawEditor = false;
        dialogs.push_back([](QDialog& d) {
            auto& p = static_cast<shapes::InitialParameters&>(d);
            EXPECT_FALSE(p.box(0)->isVisibleTo(&p));
            okParameters(d);
        });
        // Captures r and sawEditor by reference, which holds because the callback runs inside
        // start() below, within the same pass of the loop.
        dialogs.push_back([&](QDialog& d) {
            auto& e = static_cast<shapes::VTrayCutAway&>(d);
            int visible = 0;
            for (int k = 0; k < 6; ++k)
                visible += e.faceButton(k)->isVisibleTo(&e) ? 1 : 0;
            EXPECT_EQ(visible, r.faceButtons);
            EXPECT_TRUE(e.faceButton(1)->isChecked());
            // The expected width depends on the kind: 40 for kind 5, 100 for the other road, both
            // shown with three decimals.
            EXPECT_EQ(e.widthBox(0)->text(), shape().ShapeKind == 5 ? "40.000" : "100.000");
            platform::ui::saveScreenshot(e, r.screenshot);
            sawEditor = true;
            e.close();
        });
        start(r.line);
        // Without this flag the checks inside the callback would be skipped silently if the face
        // editor never opened.
        EXPECT_TRUE(sawEditor);
        EXPECT_EQ(frame->windowTitle().toStdString(), common::GetPhrase(7800));
        shapes::CylBottleEditor* editor = frame->editor();
        EXPECT_EQ(editor->visibleFileItems(), kStart);
        EXPECT_EQ(editor->statusPanel(1)->text().toStdString(), common::GetPhrase(7837));
        EXPECT_TRUE(editor->windowTitle().isEmpty());
        EXPECT_EQ(shape().MainOuter, 0);
        platform::ui::saveScreenshot(*frame, std::string(r.screenshot) + "-frame");
    }
}

TEST_F(ProfileEditor, TheFileMenuThroughItsStates)
{
    // Nothing is queued here, so any dialog the start opens is rejected and the wizard stays in
    // its start state.
    start("606\"abc");
    shapes::CylBottleEditor* editor = frame->editor();
    // Kept to prove below that Cancel leaves the same kernel handle in place and that only Exit
    // sets it to 0.
    const GkHandle file = shape().PreviewFile;
    ASSERT_GT(file, 0);
    // A profile shape by its kind item: the editing state, no Save without a file.
    dialogs.push_back(okParameters);
    editor->action("mnuBag")->trigger();
    EXPECT_EQ(editor->visibleFileItems(), (Items{"FileSaveAs", "FileCancel"}));
    EXPECT_TRUE(editor->action("mnuBag")->isChecked());
    // The start line carried 606; picking the bag item moves the start mode to 603.
    EXPECT_EQ(common::pathTable().StartMode, 603);
    EXPECT_EQ(shape().SectionCount, 9);
    // Save As lands in the kind's folder; Save is then offered.
    files().answer({0, "", (root() / "MyBag.nsf").string(), 1});
    editor->fileSaveAs();
    // The answered path lies directly under root(), yet the file is expected in the bag folder:
    // the name is taken from the answer, the folder from the kind.
    EXPECT_TRUE(fs::exists(common::pathTable().BagShapesFolder + "MyBag.nsf"));
    EXPECT_EQ(editor->visibleFileItems(), (Items{"FileSave", "FileSaveAs", "FileCancel"}));
    EXPECT_EQ(editor->windowTitle().toStdString(),
              common::GetPhrase(7809) + " - " + common::pathTable().BagShapesFolder + "MyBag.nsf");
    // Cancel: every kind item; the kernel objects stay.
    editor->fileCancel();
    EXPECT_EQ(editor->visibleFileItems(), (Items{"FileNew", "FileOpen", "sep2", "mnuCaseWiz", "mnuTray", "mnuCyl",
                                                 "mnuBag", "mnuGable", "mnuRectBot", "mnuEllipBot", "mnuSep3",
                                                 "FileExit"}));
    EXPECT_EQ(shape().PreviewFile, file);

    // A tray opened by Open: New, Open, the kind items shown before, Exit.
    fs::copy_file(fs::path(std::getenv("CV_SOURCE_DIR")) / "shapes/model/tests/golden/tray.nsf",
                  common::pathTable().TrayShapesFolder + "Golden.nsf");
    editor->SelectShapeKind(5);
    files().answer({0, "", common::pathTable().TrayShapesFolder + "Golden.nsf", 1});
    dialogs.push_back(okParameters);
    dialogs.push_back([](QDialog& d) { d.close(); });
    // Opening a tray must show exactly two dialogs, the parameters and then the face editor,
    // matching the two callbacks just queued.
    const int before = shown;
    editor->fileOpen();
    EXPECT_EQ(shown, before + 2);
    EXPECT_EQ(editor->visibleFileItems(), (Items{"FileNew", "FileOpen", "sep2", "mnuCaseWiz", "mnuTray", "mnuCyl",
                                                 "mnuBag", "mnuGable", "mnuRectBot", "mnuEllipBot", "mnuSep3",
                                                 "FileExit"}));
    EXPECT_EQ(shape().ThickLength, 2);
    // Open cancelled in the parameters: only Open and the kind items.
    files().answer({0, "", common::pathTable().TrayShapesFolder + "Golden.nsf", 1});
    // Both callbacks are used up by now, so the runner rejects the parameters dialog, and that
    // rejection is the cancel being tested.
    editor->fileOpen();
    EXPECT_EQ(editor->visibleFileItems(), (Items{"FileOpen", "mnuCaseWiz", "mnuTray", "mnuCyl", "mnuBag", "mnuGable",
                                                 "mnuRectBot", "mnuEllipBot"}));
    // Exit frees the kernel objects.
    bool ended = false;
    // Replaces the program's end with a flag, so that Exit can be checked from inside the test
    // process. The lambda refers to a local variable, so it has to be removed before the test
    // returns.
    shapes::setProgramEnder([&ended] { ended = true; });
    editor->fileExit();
    EXPECT_TRUE(ended);
    EXPECT_EQ(shape().PreviewFile, 0);
    EXPECT_EQ(shape().PreviewLoad, 0);
    EXPECT_EQ(shape().MainOuter, 0);
    shapes::setProgramEnder(nullptr);
}

TEST_F(ProfileEditor, TheLockPanelsFollowTheLockKeys)
{
    start("606\"abc");
    shapes::CylBottleEditor* editor = frame->editor();
    EXPECT_FALSE(editor->statusPanel(4)->isEnabled());
    QKeyEvent caps(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier);
    // The event goes straight to the editor, without a real keyboard. Each press flips panel 4, so
    // the second one switches it off again, while panel 5 is unaffected by this key.
    QApplication::sendEvent(editor, &caps);
    EXPECT_TRUE(editor->statusPanel(4)->isEnabled());
    EXPECT_FALSE(editor->statusPanel(5)->isEnabled());
    QApplication::sendEvent(editor, &caps);
    EXPECT_FALSE(editor->statusPanel(4)->isEnabled());
}

TEST(FramePlacement, ClearOfTheTaskbarWhenTheModeFillsTheScreen)
{
    // An 800 x 600 mode on an 800 x 600 screen with a 40-pixel taskbar.
    common::ScreenLayout layout;
    layout.ScreenMode = 2;
    layout.LayoutWidth = 800;
    layout.LayoutHeight = 600;
    layout.TwipsPerPixelX = layout.TwipsPerPixelY = 15;
    const common::ScreenRect screen{0, 0, 800, 600};
    struct Case {
        const char* edge;
        common::ScreenRect available;
        std::pair<int, int> origin;
    };
    // Origins are in twips, at 15 to the pixel: a 40-pixel taskbar at the top gives 40 * 15 = 600
    // for y, and one at the left gives 600 for x. At the bottom or right the free area still
    // begins at 0, so the origin is 0,0.
    for (const Case& c : {Case{"bottom", {0, 0, 800, 560}, {0, 0}}, Case{"top", {0, 40, 800, 560}, {0, 600}},
                          Case{"left", {40, 0, 760, 600}, {600, 0}}, Case{"right", {0, 0, 760, 600}, {0, 0}},
                          Case{"none", {0, 0, 800, 600}, {0, 0}}}) {
        const auto origin = shapes::FrameOriginTwips(layout, {screen, c.available, 1.0});
        // An empty result means no fixed origin, so it must be ruled out before the value is read.
        ASSERT_TRUE(origin) << c.edge;
        EXPECT_EQ(*origin, c.origin) << c.edge;
    }
    // A mode that leaves room: the frame stays centred.
    layout.ScreenMode = 1;
    layout.LayoutWidth = 640;
    layout.LayoutHeight = 480;
    EXPECT_FALSE(shapes::FrameOriginTwips(layout, {{0, 0, 1600, 1000}, {0, 0, 1600, 960}, 1.0}));
}

} // namespace
