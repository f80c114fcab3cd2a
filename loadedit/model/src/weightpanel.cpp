/*
 * Writes a load's weight figures as lines of text on a white strip at the left of the view: load
 * weight, gross weight and, if the axle switch is on, axle and section weights. The values are
 * scaled by one factor chosen from englishFlag, and the gross line turns red above the vehicle's
 * limit. The font has to be set before the line height is measured, since that height places both
 * the strip and its lines.
 */
#include "loadedit/weightpanel.h"

#include "loadedit/drawcontext.h"
#include "loadedit/loadlabels.h"
#include "loadedit/loadmodel.h"
#include "loadedit/loadtotals.h"
#include "loadedit/numbers.h"

#include <platform/dict.h>

#include <string>

namespace loadedit {
namespace {

constexpr double kPoundsPerKg = 2.20462;
constexpr Colour kBlue = Rgb(0, 0, 255), kRed = Rgb(255, 0, 0);
constexpr int kPanelRight = 150;
constexpr unsigned kLine = text::SingleLine | text::VCentre | text::NoClip;

const char* weightFormat(const CLoadModel& load)
{
    if (load.englishFlag)
        return "%2.2lf";
    return load.centimetreFlag ? "%2.1lf" : "%2.0lf";
}

// The vehicle's gross weight limit in the unit the gross weight is shown in:
// pounds in English units, else kilograms whatever lengths are shown in.
double grossLimit(const CLoadModel& load)
{
    return load.vehicle.single(load.englishFlag ? 243 : 163);
}

struct Lines {
    DrawContext& dc;
    int left, y, height;
    // Moves y down one line height after drawing, so the order of the calls is the order on the
    // panel.
    void add(const std::string& text, Colour colour)
    {
        dc.setTextColour(colour);
        dc.drawText({left, y, kPanelRight, y + height}, text, kLine);
        y += height;
    }
};

} // namespace

void DrawWeightPanel(const CLoadModel& load, DrawContext& dc, int left, int top, int right, int bottom)
{
    (void)right;
    dc.save();
    Font font;
    font.cellHeight = LabelFontHeight(dc.dpiY());
    dc.setFont(font);
    dc.setOpaqueBackground(false);
    const int L = dc.measureText("0").y + 3, H = bottom - top;
    // The strip is seven lines high and starts four lines above the middle: with H 400 and L 20 it
    // runs from 120 to 260.
    dc.fillRect({left, H / 2 - 4 * L, kPanelRight, H / 2 + 3 * L}, kWhite);
    const double k = load.englishFlag ? kPoundsPerKg : 1;
    const double weight = GetLoadWeight(load) * k;
    const double gross = weight + double(load.vehicle.single(135)) * k;
    const char* fmt = weightFormat(load);
    Lines lines{dc, left, H / 2 - 4 * L, L};
    lines.add(platform::dict::phraseText(4461) + " = " + FormatGrouped(fmt, weight), kBlue);
    // A gross weight exactly at the limit is still blue.
    lines.add(platform::dict::phraseText(3289) + " = " + FormatGrouped(fmt, gross),
              gross > grossLimit(load) ? kRed : kBlue);
    if (load.axleSwitch) {
        // Bounded by the count and by the stored weights, so a count of 3 with two weights prints
        // two lines instead of reading past the end.
        for (int i = 0; i < load.axleCount && i < int(load.axleWeights.size()); ++i)
            lines.add(platform::dict::phraseText(4802) + " " + std::to_string(i + 1) +
                          "= " + FormatGrouped("%.4f", load.axleWeights[std::size_t(i)] * k),
                      kBlue);
        for (int i = 0; i < load.sectionCount && i < int(load.sectionWeights.size()); ++i)
            lines.add(platform::dict::phraseText(7820) + " " + std::to_string(i + 1) +
                          "= " + FormatGrouped("%.4f", load.sectionWeights[std::size_t(i)] * k),
                      kBlue);
    }
    dc.restore();
}

} // namespace loadedit
