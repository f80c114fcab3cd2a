#pragma once
// The white panel at the editing view's left edge: the load weight and the gross
// weight (red above the vehicle's limit), and while axles are shown the weight on
// each axle and in each section, in kilograms or (English units) pounds.

namespace loadedit {

class CLoadModel;
class DrawContext;

// Over the view's rectangle; the panel runs from left to x 150 over seven lines
// about the middle of the height; axle and section lines run on below it.
void DrawWeightPanel(const CLoadModel& load, DrawContext& dc, int left, int top, int right, int bottom);

} // namespace loadedit
