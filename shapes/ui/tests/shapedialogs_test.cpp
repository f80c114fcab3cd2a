/*
 * Drives the shape open, save and save-as functions with scripted file dialogs and message boxes,
 * so nobody has to answer a window. A test queues the dialog's answer first, calls the function,
 * then checks the recorded requests and messages and the shared record that ShapeDialogParams()
 * returns. Requests and messages pile up within a test, so the counts and positions checked depend
 * on the calls made before them.
 */
#include "shapes/shapedialogs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/filedialog.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "platform/files.h"
#include "wizardsite.h"

namespace {

namespace fs = std::filesystem;

class ShapeDialogs : public WizardSite {
protected:
    void SetUp() override
    {
        WizardSite::SetUp();
        // The base SetUp resets the globals, so the kinds' folders that the tests read have to be
        // loaded after it.
        loadSite();
    }
    // Queues one successful answer: error 0 and no error text. One answer serves one dialog; with
    // none queued the dialog acts as cancelled, which the save-as test relies on at its end.
    void choose(const std::string& path) { files().answer({0, "", path, 1}); }
};

TEST_F(ShapeDialogs, EachCodeOpensItsKindsFolderWithTheKindsFilter)
{
    const common::PathTable& t = common::pathTable();
    struct Case {
        int16_t code;
        std::string folder;
    };
    for (const Case& c : {Case{602, t.BottleShapesFolder}, Case{603, t.BagShapesFolder}, Case{604, t.GableShapesFolder},
                          Case{605, t.RectBottleShapesFolder}, Case{606, t.TrayShapesFolder},
                          Case{607, t.CaseShapesFolder}, Case{610, t.OvalShapesFolder}}) {
        SCOPED_TRACE(c.code);
        ASSERT_FALSE(c.folder.empty());
        choose(c.folder + "a.nsf");
        EXPECT_TRUE(shapes::SaveShapeDialog(c.code, nullptr));
        choose(c.folder + "a.nsf");
        EXPECT_TRUE(shapes::OpenShapeDialog(c.code, nullptr));
        // Both dialogs have run by now, so the save request is the last but one and the open
        // request the last.
        const auto& save = files().requests()[files().requests().size() - 2];
        const auto& open = files().requests().back();
        EXPECT_TRUE(save.save);
        EXPECT_EQ(save.filter, "Shape Wizard|*.nsf");
        EXPECT_EQ(save.flags, 6);
        EXPECT_EQ(save.defaultExt, ".nsf");
        EXPECT_EQ(save.initDir, c.folder);
        EXPECT_FALSE(open.save);
        EXPECT_EQ(open.filter, "Shape Templates|*.NSF");
        EXPECT_EQ(open.flags, 4);
        EXPECT_EQ(open.defaultExt, ".NSF");
        EXPECT_EQ(open.initDir, c.folder);
        EXPECT_EQ(shapes::ShapeDialogParams().FullPath, c.folder + "a.nsf");
        EXPECT_EQ(shapes::ShapeDialogParams().Folder, c.folder);
        EXPECT_EQ(shapes::ShapeDialogParams().FileTitle, "a.nsf");
        // Mode is back at 0 after a dialog, so it has to be set again before ShowShapeFileDialog
        // shows anything.
        EXPECT_EQ(shapes::ShapeDialogParams().Mode, 0);
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(ShapeDialogs, UnknownCodesCancelsAndErrors)
{
    // A code without a folder: a box, no dialog.
    EXPECT_FALSE(shapes::SaveShapeDialog(608, nullptr));
    EXPECT_FALSE(shapes::OpenShapeDialog(0, nullptr));
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].prompt, "No Shape Type Specified !");
    EXPECT_EQ(messages()[0].title, "Report to Quendra Customer Support");
    EXPECT_EQ(messages()[0].icon, common::MB_ICONCRITICAL);
    EXPECT_TRUE(files().requests().empty());

    // Cancel is silent; any other error is shown under "Dialog Error".
    files().answer({common::kDialogCancelError, "Cancel", "", 1});
    EXPECT_FALSE(shapes::OpenShapeDialog(606, nullptr));
    EXPECT_EQ(messages().size(), 2u);
    files().answer({20, "The folder cannot be read", "", 1});
    EXPECT_FALSE(shapes::OpenShapeDialog(606, nullptr));
    ASSERT_EQ(messages().size(), 3u);
    // The prompt is built from the code, a dash, the error text and an added full stop.
    EXPECT_EQ(messages()[2].prompt, "20 - The folder cannot be read.");
    EXPECT_EQ(messages()[2].title, "Dialog Error");
    EXPECT_TRUE(shapes::ShapeDialogParams().FullPath.empty());
    EXPECT_TRUE(shapes::ShapeDialogParams().Folder.empty());

    // Mode 0 shows nothing and counts as no choice.
    shapes::ShapeDialogParams().Mode = 0;
    // The stale path proves that the call clears FullPath. It still returns true, so the result
    // alone does not tell whether a file was chosen.
    shapes::ShapeDialogParams().FullPath = "x";
    EXPECT_TRUE(shapes::ShowShapeFileDialog(nullptr));
    EXPECT_TRUE(shapes::ShapeDialogParams().FullPath.empty());
    // An empty folder opens the dialog in the temporary folder.
    shapes::ShapeDialogParams().Mode = 2;
    shapes::ShapeDialogParams().InitDir.clear();
    EXPECT_TRUE(shapes::ShowShapeFileDialog(nullptr));
    EXPECT_EQ(files().requests().back().initDir, common::pathTable().TempFolder);
}

TEST_F(ShapeDialogs, SaveAsLandsInTheKindsFolderAndAsksBeforeReplacingThere)
{
    const std::string trays = common::pathTable().TrayShapesFolder;
    const std::string elsewhere = (root() / "elsewhere/").string();
    fs::create_directories(elsewhere);
    ASSERT_TRUE(platform::files::writeAtomic(trays + "Kept.nsf", "old"));

    // From the kind's folder: no second question (the dialog asked already).
    choose(trays + "Kept.nsf");
    EXPECT_EQ(shapes::ChooseSaveAsFile(606, nullptr), trays + "Kept.nsf");
    EXPECT_TRUE(messages().empty());
    // A new name from elsewhere lands in the kind's folder without a question.
    choose(elsewhere + "New.nsf");
    EXPECT_EQ(shapes::ChooseSaveAsFile(606, nullptr), trays + "New.nsf");
    EXPECT_TRUE(messages().empty());
    // A name the kind's folder holds (under another case): asked, No keeps it.
    answerBoxesWith({common::IDNO, common::IDYES});
    choose(elsewhere + "kept.NSF");
    EXPECT_EQ(shapes::ChooseSaveAsFile(606, nullptr), std::nullopt);
    // answerBoxesWith put in a new box, so the count began again at 0 and this one question makes
    // it 1.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].buttons, common::MB_YESNO);
    EXPECT_TRUE(messages()[0].secondIsDefault);
    EXPECT_NE(messages()[0].prompt.find(trays + "Kept.nsf"), std::string::npos);
    choose(elsewhere + "kept.NSF");
    // Yes returns the name as the folder spells it, Kept.nsf for kept.NSF, so a save replaces that
    // file instead of adding one that differs only in case.
    EXPECT_EQ(shapes::ChooseSaveAsFile(606, nullptr), trays + "Kept.nsf");
    // Cancel: nothing.
    EXPECT_EQ(shapes::ChooseSaveAsFile(606, nullptr), std::nullopt);
}

} // namespace
