#pragma once
// The Go commands: the planner on the user's own template, into which the run
// mode is written first, and the solution viewer with its way of choosing.

#include <cstdint>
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

} // namespace launcher
