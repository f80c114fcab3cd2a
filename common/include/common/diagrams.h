#pragma once
// Pictures of the current load: the view context that draws one, its drawing
// area, and the numbering of the results window's pictures (DiagramId):
//   1-100 containers 1-100, 101-200 products 1-100, 201-204 the open flaps,
//   205-304 products 101-200, 305-504 containers 101-300.

#include <cstdint>
#include <string>

#include <scenecore/gk.h>

namespace common {

// A new context of the current load showing outer in its own axes, keyed key,
// drawing into the given pixel area; the caller deletes it with its picture.
GkHandle NewDiagramContext(GkHandle outer, const std::string& key, int16_t width, int16_t height, int16_t left,
                           int16_t top);
void SetContextMargins(GkHandle context, int16_t left, int16_t top, int16_t width, int16_t height);

struct PictureArea {
    int16_t left = 0, top = 0, width = 0, height = 0;
};
// The drawing area inside a picture of the given size: style 1 leaves 20 pixels
// left and right, any other style 3; always 3 above and below.
PictureArea PictureMargins(int16_t scaleWidth, int16_t scaleHeight, int style);

int32_t ContainerDiagramId(int32_t container);
int32_t ProductDiagramId(int32_t product);

} // namespace common
