#pragma once
// Stored solutions: the kernel file of a calculated load with the viewer's own
// settings outer "nqViewerZQ" in it. Opening one (the entry of the solution
// viewer and the web publisher), the settings outer written before a save, the
// stored view angle used once, the user's viewer settings written at close, and
// the four procedures each program that carries the results window supplies.

#include <cstdint>
#include <functional>
#include <string>

#include <scenecore/gk.h>

namespace results {

inline constexpr const char* kViewerSettingsKey = "nqViewerZQ";

struct ViewerHostHooks {
    // 1: the standard solution-file dialog; anything else the solution list.
    std::function<int16_t()> solutionDialogMode;
    std::function<std::string()> solutionFileDialog; // a full path or ""
    std::function<std::string()> solutionListDialog;
    std::function<void()> afterResultsClosed;
};
ViewerHostHooks& viewerHostHooks();

// The two-line progress window, shown and hidden by whoever carries the window;
// without one installed nothing shows.
struct SecondaryActionDisplay {
    std::function<void(const std::string& line1, const std::string& line2)> show;
    std::function<void()> hide;
};
SecondaryActionDisplay& secondaryActionDisplay();

// -1 with the solution's load current and the viewer's state read from it; 0
// with a message shown (unless nothing was chosen) and nothing of the file kept.
int16_t OpenStoredSolution();
// -1 when the file loads as a kernel file whose first load holds "nqViewerZQ".
int16_t IsViewerSolutionFile(const std::string& path);

// "-1-1-1-1" with the orientation of every corner-view picture 1-4 in its two
// characters; every corner-view picture of the layout also gets it in cell 18.
std::string BuildViewSettingsText(int pictureCount);
// Writes "nqViewerZQ" anew and the load's units.
void mvUpdateNLF(int pictureCount);
// -1 with the stored orientation of picture 1-4, which is then used up; 0 else.
int16_t TakeStoredViewAngle(int16_t picture, int16_t& orientation);

// What the window knows of itself when it writes the user's settings.
struct ViewerSettingsSnapshot {
    bool panelLabelVisible = false;
    bool panelLabelChecked = false;
};
void SaveViewerSettings(const ViewerSettingsSnapshot& window);

// The kernel file of the input data, when one is held, goes with its handles.
void FreeInputKernelFile();
// [zqFront] programLoaded = "0": the start hand-shake with the front program.
void WriteProgramLoaded(const std::string& value);

// The solution viewer's cache of its last solution list: the temporary folder,
// the user id and "solnListZQ.txt". Written by the list dialog, deleted when a
// choice ends with no solution or the window is left for the input.
std::string SolutionListCachePath();
void RemoveSolutionListCache();

} // namespace results
