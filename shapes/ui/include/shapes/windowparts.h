#pragma once
// Parts both wizard windows have: the five-panel status bar (help and errors,
// units, the clock, the two lock keys) and the Help menu's commands.

#include <array>

class QLabel;
class QStatusBar;
class QWidget;

namespace shapes {

// The status bar of the window with its panels; the clock runs in panel 3. Qt
// cannot read the lock keys' state: CAPS and NUM start as for locks that are off
// and turn over at each press of their key that reaches the window.
QStatusBar* MakeStatusBar(QWidget* owner, const char* name, const char* units, std::array<QLabel*, 5>& panels);

// Help items 0 contents, 1 index, 3 the glossary (the help file then set to the
// help topic row backRow), 5 About; the hourglass while they run.
void RunHelpItem(QWidget* owner, int item, int backRow);

} // namespace shapes
