#pragma once
// The front menu's commands that reach beyond the launcher's own windows: the
// two desktop shortcuts that start the launcher for the user and the support
// mail with a help request or a fault report (the language, screen-mode and
// help-transfer commands are the front menu's own, frmfront.h).

#include <string>

class QWidget;

namespace launcher {

// The logical width of the primary screen, in pixels.
int CurrentScreenWidth();

// The desktop entries of the Settings menu: 4 logs the user in ("/useid="),
// 5 also starts the planner ("/autostart="). The file goes into the desktop
// folder, written atomically and marked executable; the closing message says
// where, and a missing folder or a failed write is told with its path. The
// path written, empty when none was.
std::string MakeDesktopShortcut(int entry);
// The desktop folder the shortcuts go to.
std::string DesktopFolder();

// The support mail: 1 a help request, 2 a fault report describing the
// installation with the user's settings file attached. Cancel in the compose
// window is silent; a server that cannot be reached or refuses the log-in is
// told as a log-on failure; any other failure with the run-time error box.
void SendSupportMail(QWidget* owner, int kind);
// The mail's text, each line ending in a line feed, without the three closing blanks.
std::string SupportMailText(int kind);

} // namespace launcher
