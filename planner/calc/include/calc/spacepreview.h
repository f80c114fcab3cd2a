#pragma once
// Draws the open analysis's load, focused on one outer, into a picture of the
// vehicle windows: a context of its own with projection 1 and view orientation 0,
// deleted afterwards. The picture is cleared to the window colour first.

#include <QImage>
#include <QSize>

#include <scenecore/gk.h>

namespace calc {

struct PreviewArea {
    int left = 0, top = 0, width = 0, height = 0;
};

QImage DrawSpacePreview(QSize size, GkHandle outer, const PreviewArea& area);
// The whole picture as the drawing area.
inline QImage DrawSpacePreview(QSize size, GkHandle outer)
{
    return DrawSpacePreview(size, outer, {0, 0, size.width(), size.height()});
}

} // namespace calc
