#pragma once
// A window's size, place and maximised state kept in the user's settings file
// (UserSettingsPath of the path table) from one start to the next.

#include <string>

class QWidget;

namespace common {

// Writes Left, Top, Width, Height (pixels, of the normal, not maximised, frame)
// and Maximized (0 or 1) to the section.
void SaveWindowState(const QWidget& window, const std::string& section);
// Puts the window where the section says, when it holds a size and the place lies
// on one of the screens; a maximised window is shown maximised. False (the window
// untouched) when nothing usable is kept.
bool RestoreWindowState(QWidget& window, const std::string& section);

} // namespace common
