#pragma once
// The five-panel status bar of the suite's main windows: 1 the status text (it
// takes the room left), 2 the units, 3 the time (h:mm, kept current), 4 Caps
// Lock and 5 Num Lock. Qt cannot read the lock keys' state: their panels start
// as for locks that are off (greyed) and turn over at each press of their key
// that reaches the owner.

#include <QString>

#include <array>

class QLabel;
class QStatusBar;
class QWidget;

namespace common {

QStatusBar* MakeFivePanelStatusBar(QWidget* owner, const char* name, const std::array<QString, 5>& texts,
                                   std::array<QLabel*, 5>& panels);

} // namespace common
