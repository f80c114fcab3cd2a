#pragma once
// The route from the results window to the load editor and back: the current
// container is written to the editor's file in the temporary folder, the editor
// runs while the results window is hidden, and the file it leaves is applied to
// the kernel in place of the container's placements and figures.

#include <cstdint>
#include <functional>
#include <string>

#include <scenecore/gk.h>

namespace results {

// What the route asks of the window that runs it. Unset members are skipped.
struct LoadEditorWindow {
    std::function<void()> showCornerView; // the current picture in view mode 1, redrawn
    std::function<void(int16_t)> setHidden; // SetViewerWindowsHidden
    std::function<void()> hideSequenceItems; // the View and right-click loading-sequence items
    std::function<void()> refreshPictures; // quick-info panel refilled, every picture redrawn
    std::function<void()> markChanged; // closing the window asks to save
};

// "<temporary folder>edtruck.c01", the name the editor is given and the one the
// file is written under.
std::string EditorFilePath();
// The editor's file in the temporary folder whatever the letter case of its name;
// "" when there is none.
std::string FindEditorFile();

// The whole route for the current container. False when it stopped before the
// edited load was applied (the editor could not be started, or it left no file);
// the kernel is then as it was.
bool RunLoadEditorRoute(const LoadEditorWindow& window);

// Writes the editor's file of the current container; false (and why) when it
// cannot be saved. Reads the report summary texts, so CollectReportSummary of
// the current container comes first.
bool WriteEditorFile(std::string* error = nullptr);

// Starts the load editor on "edtruck.c" + the two digits of n and returns when it
// has ended, the program's events running meanwhile. False, told to the user with
// the program's path, when it cannot be started.
bool StartLoadEditorAndWait(int16_t n);

struct AppliedLoad {
    bool applied = false;
    std::string error; // why the file was refused
    int skipped = 0; // items naming no product
};
// Reads the editor's file and rebuilds the current container's placements and
// figures from it. A file that is not of version 4, whose product count is not
// the load's, or that is shorter than its counts is refused with the kernel as it
// was; an item naming no product is skipped and counted.
AppliedLoad ApplyEditedLoad(const std::string& path);

} // namespace results
