#pragma once
// Pictures of windows for reviewing the user interface: when SCREENSHOT_DIR is
// set, a widget's grab() is written there as <name>.png; otherwise nothing happens.

#include <string>

class QWidget;

namespace platform::ui {

// The file written, or empty when SCREENSHOT_DIR is unset, name is not one plain
// file-name component, or the picture cannot be written.
std::string saveScreenshot(QWidget& widget, const std::string& name);

} // namespace platform::ui
