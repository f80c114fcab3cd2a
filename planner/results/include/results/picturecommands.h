#pragma once
// What a choice in the results window's view list or in the right-click menu of
// its pictures runs on the current picture, as data: a view drawn in the one
// picture or in all, the build-up stepper, an option box flipped as a click
// would, a menu item's command or a page of the settings.

#include <cstdint>

namespace results {

struct PictureCommand {
    enum class Kind { None, Draw, DrawAll, BuildUp, Flip, Trigger, Settings };
    Kind kind = Kind::None;
    int16_t viewMode = 0; // Draw, DrawAll and BuildUp
    const char* box = nullptr; // Flip: the option box's name
    const char* menu = nullptr; // Trigger: the menu item
    int index = 0; // Trigger: the item's index; Settings: the page
    bool chooseAgain = false; // the picture is chosen again afterwards
};

// The view list's entries by their view code.
PictureCommand ViewListCommand(int16_t viewCode);
// The right-click menu's items 1-37; None for the items that open a submenu or
// do nothing.
PictureCommand RightClickCommand(int item);

} // namespace results
