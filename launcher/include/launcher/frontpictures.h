#pragma once
// The front menu's own small pictures, drawn here: the decorations of its two
// frames, the tool-bar icons and the launcher's window icon. The products and
// vehicle pictures are the site's (its system folder).

#include <QIcon>
#include <QPixmap>

#include <string>

namespace launcher {

enum class Decoration {
    Arrow, // between the products and the vehicle: goods go in
    SavedFiles, // a stack of stored solutions
    Viewer, // a loaded container opened for review
};
QPixmap DecorationPicture(Decoration kind);

// "Open", "WPP" and "wizard"; an empty icon for any other key.
QIcon ToolBarIcon(const std::string& key);

QIcon LauncherIcon();

} // namespace launcher
