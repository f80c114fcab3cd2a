#pragma once
// The launcher's file dialog over the common one (LauncherDialogParams in, the
// choice out), its path splitter, and the type of a load file, by which the
// front menu knows which program opens it.

#include <cstdint>
#include <string>

class QWidget;

namespace launcher {

struct LauncherDialogParams {
    std::string Filter; // "description|pattern|..."
    int32_t Flags = 0;
    std::string DialogTitle; // empty keeps the dialog's own
    std::string DefaultExt;
    std::string InitDir; // empty: the user's private folder
    int16_t Mode = 0; // 1 save, other non-zero open, 0 nothing shown; back to 0 after every call
    std::string FullPath; // out
    std::string Folder; // out, with a trailing '/'
    std::string FileTitle; // out
};
LauncherDialogParams& launcherDialogParams();

// True when nothing was chosen (Mode 0, Cancel, an error, which is shown unless it
// is the cancel), false when a file was.
bool LauncherFileDialog(QWidget* owner);

// The folder (with its '/') and the file's name, split at the last '/', '\' or
// ':'. A bare name gives an empty folder and the name.
void SplitFilePath(const std::string& path, std::string& folder, std::string& fileTitle);

// The load type of the file's first load (200 the planner's analysis, 201 a
// stored solution, 12 ...); 0 when it has none. A file the kernel cannot load is
// told (phrase 4376 with the path) and gives 0.
int16_t ReadLoadType(const std::string& kernelFile);

} // namespace launcher
