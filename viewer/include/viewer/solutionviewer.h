#pragma once
// The solution viewer solutionviewer: it opens stored container solutions and
// shows them in the shared results window, without calculating, again and again
// until the user chooses nothing. Started by the launcher (mode 201, the user id,
// maybe a file) or by the web publisher on one page's solution (mode 205 and the
// file: no dialog, and the program ends with the window).

#include <cstdint>
#include <string>
#include <vector>

namespace viewer {

// The start: the suite's set-up steps, the single-instance check under the title
// "Open Saved Containers", then the first solution opened. True when a results
// window is up and the program lives on in it; false when nothing was opened
// ([zqFront] Connected = "2" written) or the window closed itself. A set-up
// failure or a second start ends with common::ProgramEnd.
bool Main(const std::vector<std::string>& args);

// The viewer's procedures behind results::viewerHostHooks().
void InstallViewerHooks();
// [Main-Viewer] SolDialog: 1 the standard open dialog, anything else 2 (the list).
int16_t ReadSolutionDialogMode();
// The standard open dialog for "*.nlf" files, starting where its first use
// started; the full path chosen or "".
std::string ChooseStoredSolutionFile();
// The solution-list dialog on the user's private folder (the temporary folder
// when there is none); the path chosen or "".
std::string ChooseSolutionFromList();
// After the results window has gone: the next solution asked for and shown, or
// the end of the program (mode 205 ends without writing [zqFront]).
void OpenNextSolution();

// True once the program has nothing left on screen and has asked to end.
bool programEnded();
// Puts the program-wide values (the remembered dialog start, the session) back.
void resetViewerProgram();

} // namespace viewer
