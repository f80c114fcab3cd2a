#pragma once
// The view set-up of a picture's kernel context by its ViewMode, shared by the
// results window, the report pages and the web publisher: projection and view
// orientation, the build-up and multi-stack outers, the turned-over content, the
// side views and the dimension labels. Everything works on the current load.

#include <cstdint>
#include <string>

#include <scenecore/gk.h>

namespace results {

// The views of ViewMode 1-25 as the context takes them; build-up and multi-stack
// replace its focus outer, 13 gives back the picture's stored angle (cell 18).
void ApplyViewMode(int16_t viewMode, GkHandle context, int16_t picture);

// "nqSSTL" & n: a clone of the focus outer drawn up to cell 25's sequence stop.
void BuildSingleStack(GkHandle context, int16_t picture);
// "nqMSLoad" & n: cell 12 copies of the picture's object stacked in a new box.
void BuildMultiStack(GkHandle context, int16_t picture);

// The focus outer shown upside down. The load itself is never changed: the
// product and the item its first inner places are cloned for the picture
// ("nqInvertP" & n and "nqInvertItemP" & n, deleted with its other temporary
// outers) and the clone's items turned over. scratch is a device the content is
// laid out on first (0: none). False when the focus is no box-type product with
// content, the context then as it was.
bool InvertContent(GkHandle context, int16_t picture, GkDevice scratch);

// Face switches 1063-1068 for side view 0-3, or all back with on false.
void SetSideFaceFlags(GkHandle outer, int16_t side, bool on);

// The four side views of view 9 into the picture's device: contexts key & "a" to
// "d" in the four quarters of width x height pixels.
void DrawFourSideViews(GkHandle outer, const std::string& key, int16_t picture, int width, int height,
                       GkDevice device);

// The four side views of a container for the report pages: contexts key & "a"
// to "d", each 100 by 100 pixels in the quarters of a 206 by 220 area, faces A-E
// open and F closed. Nothing is drawn.
void PrepareSideViewContexts(GkHandle outer, const std::string& key);

// The length, width and height labels by the label mode and the view's
// orientation; switchText's first three digits place labels 1-3.
void SetDiagramDimensionLabels(GkHandle context, GkHandle outer, int32_t diagramId, int16_t orientation,
                               const std::string& switchText);
void SetSideDimensionLabel(GkHandle context, GkHandle outer, int32_t diagramId, int16_t side,
                           const std::string& switchText);

// The build-up caption: the percentage, "% (", the placements shown, "/", the
// total and " )", each number with one leading space.
std::string BuildUpCaption(int32_t percent, int32_t shown, int32_t total);

// A label's number in the format of LabelFormat (0 or "0." and that many zeros),
// with the regional decimal sign.
std::string FormatLabel(double value, int decimals);

} // namespace results
