#pragma once
// The texts beside a drawn load space: in 3-D the top layer's length and width
// and the load's height along the space's edges; in plan the vehicle's height
// and weight limits and its base length; in the side and end views the load's
// height and weight and the length of the side the viewer faces. Lengths in
// millimetres, centimetres or inches to the sixteenth (English units, weights
// then in pounds); weights otherwise always in kilograms.

#include <string>

namespace loadedit {

class CLoadModel;
class DrawContext;

// In the load's current projection, after its items; the font's cell height is
// the context's vertical dots per inch x 5 / 32.
void DrawLoadLabels(CLoadModel& load, DrawContext& dc);

// The cell height of the labels' and the weight panel's font on a device.
int LabelFontHeight(int dpiY);

// printf of one or more values into a string (the editor's own formats).
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace loadedit
