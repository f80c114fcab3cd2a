#pragma once
// The results window's 3D Image menu: the outside image editor started on a copy
// of the current solution, and an image wrap put on the package of the current
// picture or taken off it again.

#include <cstdint>
#include <functional>
#include <string>

#include <scenecore/gk.h>

namespace results {

// What the menu asks of the window that runs it. Unset members are skipped.
struct ImageMenuWindow {
    std::function<void(int16_t)> setHidden; // SetViewerWindowsHidden
    std::function<void()> redrawPictures; // every picture of the layout redrawn
    std::function<void()> takeFocus;
};

// The working copy the image editor is given: the temporary folder, "DSH", the
// user id and ".nlf".
std::string ImageEditorCopyPath();

// Saves the current kernel file as the working copy, runs "depthshot32" of the
// program folder on it and waits until it ends, the results window hidden
// meanwhile; the copy is deleted afterwards. False, told to the user, when the
// program cannot be started.
bool StartImageEditor(const ImageMenuWindow& window);

// Item 1 starts the image editor, item 2 opens the image chooser for the package
// outer, item 3 takes its image off (colour faces). Other items do nothing.
void mnuImageClick(int16_t index, GkHandle package, const ImageMenuWindow& window);

} // namespace results
