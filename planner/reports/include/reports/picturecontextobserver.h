#pragma once
// Told each report picture's temporary context just before the kernel draws it
// (the new-style pictures and the custom report pictures), for checks of what
// the context was given.

#include <scenecore/gk.h>

#include <functional>

namespace reports {

using PictureContextObserver = std::function<void(GkHandle context)>;
// Returns the observer it replaces; an empty one observes nothing.
PictureContextObserver setPictureContextObserver(PictureContextObserver observer);
void TellPictureContextObserver(GkHandle context);

} // namespace reports
