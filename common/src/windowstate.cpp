/*
 * Keeps a window's place, size and maximized state in a section of the user's settings file and
 * puts them back later. Saving and restoring must use the same section name. Without a settings
 * path neither does anything, and a restore that returns false has left the window untouched.
 */
#include "common/windowstate.h"

#include "common/pathtable.h"

#include "platform/ini.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace common {
namespace {

const std::string& settingsFile()
{
    return pathTable().UserSettingsPath;
}

// The centre decides, so a window partly off the screen still counts, but one left on a screen
// since removed does not.
bool onSomeScreen(const QRect& frame)
{
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(frame.center()))
            return true;
    return false;
}

} // namespace

void SaveWindowState(const QWidget& window, const std::string& section)
{
    if (settingsFile().empty())
        return;
    // A maximized or minimized window is saved with its normal geometry, so that it can later
    // return to that size.
    const QRect normal = window.isMaximized() || window.isMinimized() ? window.normalGeometry() : window.geometry();
    const auto put = [&](const char* key, int value) {
        platform::ini::writeString(settingsFile(), section, key, std::to_string(value));
    };
    put("Left", normal.x());
    put("Top", normal.y());
    put("Width", normal.width());
    put("Height", normal.height());
    put("Maximized", window.isMaximized() ? 1 : 0);
}

bool RestoreWindowState(QWidget& window, const std::string& section)
{
    if (settingsFile().empty())
        return false;
    const auto get = [&](const char* key) {
        // A missing key reads as -1, so a section without a width or height is refused below.
        return static_cast<int>(platform::ini::getInt(settingsFile(), section, key, -1));
    };
    const QRect kept(get("Left"), get("Top"), get("Width"), get("Height"));
    if (kept.width() <= 0 || kept.height() <= 0 || !onSomeScreen(kept))
        return false;
    window.setGeometry(kept);
    // Set after the geometry, so that leaving the maximized state has the kept frame to return to.
    if (get("Maximized") == 1)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    return true;
}

} // namespace common
