/*
 * Lets the user edit images in a separate program and handles the image menu of a package.
 * StartImageEditor saves the kernel data to a temporary copy, hides the window while the editor
 * runs, waits for it and deletes the copy. mnuImageClick starts that editor, or changes the
 * package's image and has the pictures redrawn.
 */
#include "results/imageeditor.h"

#include <filesystem>
#include <system_error>

#include <QCoreApplication>
#include <QEventLoop>

#include "common/dialogflag.h"
#include "common/folders.h"
#include "common/imagechooser.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include <platform/process.h>

namespace results {
namespace {

constexpr int kPhraseCannotStart = 647;
constexpr int kPhraseSystemInformation = 3845;

// The messages that arrived while the editor came up, run once with a bound.
void letPendingEventsRun()
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

} // namespace

// The user id is part of the name, so users sharing a temp folder get separate copies: id AB gives
// DSHAB.nlf.
std::string ImageEditorCopyPath()
{
    const auto& paths = common::pathTable();
    return common::AddBackslash(common::GetShortPath(paths.TempFolder)) + "DSH" + paths.UserId + ".nlf";
}

bool StartImageEditor(const ImageMenuWindow& window)
{
    const auto& paths = common::pathTable();
    const std::string copy = ImageEditorCopyPath();
    // Saved before the start because the editor is given this path as its first argument.
    GkFileSave(common::inputFileHandles().KernelFile, copy.c_str());

    platform::ChildProcess editor;
    const bool started =
        editor.start(paths.ExeFolder + "depthshot32", {copy, "-DSH:" + paths.ImagesFolder, "-NoOpen", "-NoSave"});
    if (started) {
        letPendingEventsRun();
        // The window is hidden only once the editor has started; the call with 0 below runs in
        // both cases. Callbacks may be left unset.
        if (window.setHidden)
            window.setHidden(-1);
        editor.waitForExit();
    } else {
        common::BeepMsgBox(common::GetPhrase(kPhraseCannotStart) + "\n" + paths.ExeFolder + "depthshot32",
                           common::MB_OK, common::MB_ICONINFORMATION, common::GetPhrase(kPhraseSystemInformation));
    }
    if (window.setHidden)
        window.setHidden(0);
    std::error_code ec;
    // With the error code, a copy that cannot be deleted raises no exception and the window still
    // gets its focus back.
    std::filesystem::remove(copy, ec);
    if (window.takeFocus)
        window.takeFocus();
    letPendingEventsRun();
    return started;
}

void mnuImageClick(int16_t index, GkHandle package, const ImageMenuWindow& window)
{
    switch (index) {
    case 1: StartImageEditor(window); return;
    case 2:
        common::ShowImageWrapChooser(package);
        letPendingEventsRun();
        // A flag of -1 after the chooser ends the command without a redraw.
        if (common::DialogFlag() == -1)
            return;
        break;
    case 3:
        // Taking the image off means resetting the face style as well as removing the file and its
        // mode; the redraw below then shows the change.
        common::SetWordProp(package, common::PropFaceStyle, 0);
        common::RemoveProp(package, common::PropImageFile);
        common::RemoveProp(package, common::PropImageMode);
        break;
    default: return;
    }
    if (window.redrawPictures)
        window.redrawPictures();
}

} // namespace results
