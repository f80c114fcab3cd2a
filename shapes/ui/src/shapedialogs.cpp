/*
 * Lets the user choose a shape file to open or save, starting in the folder that belongs to the
 * shape's type code. Requests and answers travel through one shared record: showForCode fills it,
 * and ShowShapeFileDialog runs the dialog and writes the chosen path back. ChooseSaveAsFile builds
 * on this to find the final target, which is placed in the folder of the type whatever folder was
 * browsed to.
 */
#include "shapes/shapedialogs.h"

#include <QCoreApplication>

#include <filesystem>
#include <system_error>

#include "common/filedialog.h"
#include "common/folders.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "platform/paths.h"

namespace shapes {

namespace {

namespace fs = std::filesystem;

constexpr int32_t kHideReadOnly = 0x4;

// The file system comparison fails if a folder does not exist, so the texts are compared as a
// fallback, both ending in a backslash so that a missing one does not matter.
bool sameFolder(const std::string& a, const std::string& b)
{
    std::error_code error;
    if (fs::equivalent(a, b, error))
        return true;
    return common::AddBackslash(a) == common::AddBackslash(b);
}

bool showForCode(int16_t typeCode, QWidget* editor, bool save)
{
    const std::optional<std::string> folder = ShapeFolderOfCode(typeCode);
    if (!folder) {
        common::BeepMsgBox("No Shape Type Specified !", common::MB_OK, common::MB_ICONCRITICAL,
                           "Report to Quendra Customer Support");
        return false;
    }
    ShapeDialogParamsRecord& p = ShapeDialogParams();
    p.Filter = common::GetPhrase(save ? 7800 : 7801) + (save ? "|*.nsf" : "|*.NSF");
    p.Flags = save ? common::OFN_OVERWRITEPROMPT | kHideReadOnly : kHideReadOnly;
    p.DialogTitle.clear();
    p.DefaultExt = save ? ".nsf" : ".NSF";
    p.InitDir = *folder;
    p.Mode = save ? 1 : 2;
    const bool nothingChosen = ShowShapeFileDialog(editor);
    QCoreApplication::processEvents();
    // ShowShapeFileDialog returns true when nothing was chosen; the sense is turned round here, so
    // callers get true for a choice.
    return !nothingChosen;
}

} // namespace

ShapeDialogParamsRecord& ShapeDialogParams()
{
    static ShapeDialogParamsRecord params;
    return params;
}

// Codes outside the list, such as 608, give no folder, and showForCode then reports an error
// instead of opening a dialog.
std::optional<std::string> ShapeFolderOfCode(int16_t typeCode)
{
    const common::PathTable& t = common::pathTable();
    switch (typeCode) {
    case 602: return t.BottleShapesFolder;
    case 603: return t.BagShapesFolder;
    case 604: return t.GableShapesFolder;
    case 605: return t.RectBottleShapesFolder;
    case 606: return t.TrayShapesFolder;
    case 607: return t.CaseShapesFolder;
    case 610: return t.OvalShapesFolder;
    default: return std::nullopt;
    }
}

bool SaveShapeDialog(int16_t typeCode, QWidget* editor) { return showForCode(typeCode, editor, true); }
bool OpenShapeDialog(int16_t typeCode, QWidget* editor) { return showForCode(typeCode, editor, false); }

// Mode 1 saves, 2 opens, and 0 shows no dialog and counts as nothing chosen. Cancelling is not
// reported as an error. Without a choice the path and folder are emptied, but FileTitle keeps its
// old value, so test the result before using it.
bool ShowShapeFileDialog(QWidget* form)
{
    ShapeDialogParamsRecord& p = ShapeDialogParams();
    bool nothingChosen = true;
    if (p.Mode != 0) {
        common::FileDialogRequest request;
        request.save = p.Mode == 1;
        request.filter = p.Filter;
        request.flags = p.Flags;
        request.title = p.DialogTitle;
        request.defaultExt = p.DefaultExt;
        request.initDir = p.InitDir.empty() ? common::pathTable().TempFolder : p.InitDir;
        const common::FileDialogAnswer answer = common::fileDialogBackend().showFileDialog(form, request);
        if (answer.error != 0 && answer.error != common::kDialogCancelError)
            common::BeepMsgBox(std::to_string(answer.error) + " - " + answer.errorText + ".", common::MB_OK,
                               common::MB_ICONCRITICAL, "Dialog Error");
        if (answer.error == 0 && !answer.fileName.empty()) {
            p.FullPath = answer.fileName;
            SplitShapePath(p.FullPath, p.Folder, p.FileTitle);
            nothingChosen = false;
        }
    }
    if (nothingChosen) {
        p.FullPath.clear();
        p.Folder.clear();
    }
    // The request is used up, so the mode must be set again before the next dialog.
    p.Mode = 0;
    common::SetCurrentDirToApp();
    return nothingChosen;
}

void SplitShapePath(const std::string& path, std::string& folder, std::string& fileName)
{
    common::SplitPath(path, folder, fileName);
}

std::optional<std::string> ChooseSaveAsFile(int16_t typeCode, QWidget* editor)
{
    if (!SaveShapeDialog(typeCode, editor))
        return std::nullopt;
    const ShapeDialogParamsRecord& p = ShapeDialogParams();
    // The optional surely holds a value here, because SaveShapeDialog returns false for a code
    // without a folder.
    const std::string folder = *ShapeFolderOfCode(typeCode);
    std::string target = common::AddBackslash(folder) + p.FileTitle;
    const std::optional<fs::path> existing = platform::paths::findShipped(folder, p.FileTitle);
    if (existing) {
        target = existing->string();
        // If the user browsed elsewhere, the dialog's overwrite prompt was about a file in that
        // other folder. The file that would really be replaced is the one here, so it needs its
        // own question, with No as the default.
        if (!sameFolder(p.Folder, folder)) {
            const int answer = common::BeepMsgBox(common::GetPhrase(kPhraseReplaceInKindFolder) + "\n" + target,
                                                  common::MB_YESNO | common::MB_DEFBUTTON2, common::MB_ICONQUESTION,
                                                  common::GetPhrase(7800));
            if (answer != common::IDYES)
                return std::nullopt;
        }
    }
    return target;
}

} // namespace shapes
