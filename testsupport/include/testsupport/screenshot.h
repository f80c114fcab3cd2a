#pragma once
// A window's picture for a person to look at: written as NAME.png into the folder
// SCREENSHOT_DIR names, and nothing when it is not set. Header only, for test
// programs that link Qt Widgets.

#include <QString>
#include <QWidget>

#include <cstdlib>
#include <string>

namespace testsupport {

inline void saveScreenshot(QWidget& widget, const std::string& name)
{
    const char* dir = std::getenv("SCREENSHOT_DIR");
    if (!dir || !*dir)
        return;
    widget.show();
    widget.grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}

} // namespace testsupport
