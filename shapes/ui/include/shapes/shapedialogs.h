#pragma once
// The Open and Save As dialogs of the shape templates: each kind has its folder;
// the dialog itself is the common library's replaceable file-dialog backend.

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace shapes {

// Filled by the caller before ShowShapeFileDialog and read after it.
struct ShapeDialogParamsRecord {
    std::string Filter; // "description|pattern"
    int32_t Flags = 0;
    std::string DialogTitle;
    std::string DefaultExt;
    std::string InitDir;
    int16_t Mode = 0; // 1 save, any other non-zero open, 0 none; 0 after every call
    std::string FullPath; // out
    std::string Folder;   // out, with a trailing '/'
    std::string FileTitle; // out
};
ShapeDialogParamsRecord& ShapeDialogParams();

constexpr int kPhraseReplaceInKindFolder = 7898; // a same-named template in the kind's folder

// The shape folder of a type code (602-607, 610); nothing for any other code.
std::optional<std::string> ShapeFolderOfCode(int16_t typeCode);

// True when the user chose a file (its path in FullPath). A code without a folder
// says "No Shape Type Specified !" and gives false; a cancel gives false silently.
bool SaveShapeDialog(int16_t typeCode, QWidget* editor);
bool OpenShapeDialog(int16_t typeCode, QWidget* editor);

// The dialog ShapeDialogParams asks for: false when a file was chosen (the
// opposite sense to the two above). An error other than cancel is shown under
// "Dialog Error".
bool ShowShapeFileDialog(QWidget* form);

// Folder (with its trailing '/') and file name of a path.
void SplitShapePath(const std::string& path, std::string& folder, std::string& fileName);

// Save As: the name the user chose, always in the kind's folder. When the user
// browsed to another folder and the kind's folder already holds a template of
// that name, the user is asked first; nothing on No or on cancel.
std::optional<std::string> ChooseSaveAsFile(int16_t typeCode, QWidget* editor);

} // namespace shapes
