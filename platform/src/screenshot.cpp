/*
 * Saves a picture of a widget as name.png in the folder named by SCREENSHOT_DIR and returns its
 * path. An unset folder, a refused name or a failed step gives an empty string.
 */
#include "platform/screenshot.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <QBuffer>
#include <QByteArray>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform::ui {

std::string saveScreenshot(QWidget& widget, const std::string& name)
{
    const char* folder = std::getenv("SCREENSHOT_DIR");
    if (!folder || !*folder || !paths::isPlainComponent(name))
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!widget.grab().save(&buffer, "PNG"))
        return {};
    std::error_code ec;
    // The error is not checked here; a missing folder shows up when the write fails.
    std::filesystem::create_directories(folder, ec);
    std::string file = paths::join(folder, name + ".png");
    if (!files::writeAtomic(file, std::string_view(png.constData(), static_cast<std::size_t>(png.size()))))
        return {};
    return file;
}

} // namespace platform::ui
