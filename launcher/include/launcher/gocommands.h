#pragma once
// The Go commands: the planner on the user's own template, into which the run
// mode is written first, and the solution viewer with its way of choosing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace launcher {

enum RunMode : int16_t { kRunStraightToResults = 1, kRunNormal = 2 };

// [zqFront] RunMode of the user's settings file, Normal unless it says 1.
int16_t ReadRunMode();
void WriteRunMode(int16_t mode);

// The user template (the system folder's "cargovane1." and the id), copied
// from the site's cargovane1.npt (found under any letter case) when missing,
// holding one "nqMainMenuLink" outer with the run mode as its start mode.
struct UserTemplate {
    enum class State { Ready, NoSiteTemplate, Unreadable };
    State state = State::Ready;
    std::string path; // when Ready
};
// NoSiteTemplate is told; an Unreadable copy is deleted, so the next Go copies
// the site's template anew.
UserTemplate PrepareUserTemplate(int16_t runMode);

// Go of the planning frame and of the saved-solutions frame.
bool GoPlanner(QWidget* frame, int16_t runMode);
bool GoViewer(QWidget* frame, int16_t dialogChoice);

// The batch file's hand-over (/nif): [General] "Field #2" names a planner file
// to open; without it "Field #1" = 21 asks for the planner as it stands. True
// when a program was started. A named file that is missing or not the planner's
// is told and exit is called (the front menu's Exit), since the batch could not
// be done. Started by the sister pallet program, only "Field #1" counts.
bool StartFromBatchFile(QWidget* frame, const std::function<void()>& exit);
bool StartFromLinkedBatchFile(QWidget* frame);

} // namespace launcher
