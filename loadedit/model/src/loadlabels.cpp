/*
 * Draws the size and weight captions around the picture of a load. DrawLoadLabels sets up the
 * font, works out the figures and hands over to one of three helpers by load.projection. The
 * helpers hang their text rectangles on projected corners of the load space and draw through put.
 * The extents come from load.totals, so ComputeLoadTotals has to run after a change to the blocks
 * and before the labels are drawn, while the weight is summed afresh.
 */
#include "loadedit/loadlabels.h"

#include "loadedit/drawcontext.h"
#include "loadedit/loadmodel.h"
#include "loadedit/loadtotals.h"
#include "loadedit/numbers.h"
#include "loadedit/primitives.h"
#include "loadedit/projection.h"

#include <platform/dict.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace loadedit {
namespace {

constexpr double kInchesPerMm = 0.0393701, kPoundsPerKg = 2.20462;
constexpr unsigned kLine = text::SingleLine | text::VCentre | text::NoClip;

enum class Units { English, Centimetres, Millimetres };

struct Figures {
    double Lt = 0, Wt = 0, Ht = 0, G = 0, Lo = 0, Wo = 0;
};

// The English flag wins when both flags are set; with neither set the unit is millimetres.
Units unitsOf(const CLoadModel& load)
{
    if (load.englishFlag)
        return Units::English;
    return load.centimetreFlag ? Units::Centimetres : Units::Millimetres;
}

// The precision each unit case prints its lengths with.
const char* lengthFormat(Units u)
{
    return u == Units::English ? "%2.2lf" : u == Units::Centimetres ? "%2.1lf" : "%2.0lf";
}

// Brings internal lengths to millimetres by dividing by the scale, then converts them to the
// display unit in the switch at the end.
Figures figuresOf(const CLoadModel& load)
{
    // A scale of zero or less would spoil the divisions below, so internal units then count as
    // millimetres.
    const double s = load.lengthScale > 0 ? load.lengthScale : 1;
    Figures f;
    // Length, width and height come from the last layer alone; without layers they stay 0.
    if (const CLayer* top = load.GetLastLayer()) {
        f.Lt = (double(top->xMax) - top->xMin) / s;
        f.Wt = (double(top->yMax) - top->yMin) / s;
        f.Ht = (double(top->LayerBaseHeight) + top->LayerHeight) / s;
    }
    // padThickness is already in millimetres, so it is added after the division by s.
    if (load.topCapShown)
        f.Ht += load.padThickness;
    f.G = GetLoadWeight(load);
    const CLayer* current = load.GetCurrentLayer();
    // With no blocks in the current layer the size of the load space stands in for the extents.
    const bool empty = !current || current->blocks.empty();
    f.Lo = (empty ? load.Lv : load.totals.extentX) / s;
    f.Wo = (empty ? load.Wv : load.totals.extentY) / s;
    switch (unitsOf(load)) {
    case Units::English:
        f.G *= kPoundsPerKg;
        // For example 1000 mm is 39.3701 inches, which becomes 630 sixteenths, or 39.375.
        f.Ht = RoundToSixteenths(f.Ht * kInchesPerMm);
        f.Lt = RoundToSixteenths(f.Lt * kInchesPerMm);
        f.Wt = RoundToSixteenths(f.Wt * kInchesPerMm);
        f.Lo = MmToSixteenths(std::trunc(f.Lo));
        f.Wo = MmToSixteenths(std::trunc(f.Wo));
        break;
    case Units::Centimetres:
        // The weight G stays in kilograms here, as it does for millimetres.
        f.Ht *= 0.1, f.Lt *= 0.1, f.Wt *= 0.1, f.Lo *= 0.1, f.Wo *= 0.1;
        break;
    case Units::Millimetres: break;
    }
    return f;
}

// Takes the text by value because LocalizeDecimal edits it in place.
void put(DrawContext& dc, std::string text, const ScreenRect& r, unsigned align)
{
    LocalizeDecimal(text);
    dc.drawText(r, text, kLine | align);
}

ScreenPoint mid(ScreenPoint a, ScreenPoint b)
{
    // The sum is taken in 64 bits: two coordinates of 2000000000 would overflow int32_t.
    return {int32_t((int64_t(a.x) + b.x) / 2), int32_t((int64_t(a.y) + b.y) / 2)};
}

// Puts the length, width and height at the midpoints of three edges of the load space; the height
// belongs to the upright edge at x = Lv, y = 0.
void label3D(const CLoadModel& load, DrawContext& dc, const Figures& f, int h)
{
    const char* fmt = lengthFormat(unitsOf(load));
    const int32_t SL = load.Lv, SW = load.Wv, SH = load.space.height;
    const ScreenPoint O = ProjectToScreen(load, 0, 0, 0), A = ProjectToScreen(load, SL, 0, 0);
    const ScreenPoint B = ProjectToScreen(load, 0, SW, 0), C = ProjectToScreen(load, SL, 0, SH);
    const ScreenPoint oa = mid(O, A), ob = mid(O, B), ac = mid(A, C);
    put(dc, FormatText(fmt, f.Lt), {oa.x, oa.y, oa.x + 100, oa.y + h}, text::Left);
    // Right aligned, so the text ends 4 units left of the edge's midpoint however long it is.
    put(dc, FormatText(fmt, f.Wt), {ob.x - 4 - 100, ob.y - 3, ob.x - 4, ob.y - 3 + h - 3}, text::Right);
    put(dc, FormatText(fmt, f.Ht), {ac.x + 3, ac.y, ac.x + 3 + 100, ac.y + h}, text::Left);
}

// The plan's figures come from the vehicle record: the height limit, the weight
// limit (kilograms, or pounds in English units) and the base length.
void labelPlan(const CLoadModel& load, DrawContext& dc, int h)
{
    const auto& v = load.vehicle;
    const Units u = unitsOf(load);
    const double k = u == Units::Centimetres ? 0.1 : 1;
    // English figures are read 80 bytes further on in the record (159 becomes 239), so they need
    // no conversion here.
    const std::size_t at = u == Units::English ? 80 : 0;
    const char* heightFormat = u == Units::English ? "%2.2f" : u == Units::Centimetres ? "%2.1f" : "%2.0f";
    const char* baseFormat = u == Units::English ? "%s(%2.2f)" : u == Units::Centimetres ? "%s(%2.1f)" : "%s(%2.0f)";
    const std::string a = FormatGrouped(heightFormat, v.single(159 + at) * k);
    const std::string b = FormatGrouped("%2.2f", v.single(163 + at));
    const ScreenPoint Q = ProjectToScreen(load, 0, load.Wv, 0), R = ProjectToScreen(load, load.Lv, 0, 0);
    put(dc,
        FormatText("%s = %s  %s = %s", platform::dict::phraseText(2026).c_str(), a.c_str(),
                   platform::dict::phraseText(2027).c_str(), b.c_str()),
        {Q.x, Q.y - h, R.x, Q.y}, text::Centre);
    put(dc, FormatText(baseFormat, platform::dict::phraseText(2047).c_str(), double(v.single(123 + at)) * k),
        {Q.x, R.y, R.x, R.y + h}, text::Centre);
}

void labelSide(const CLoadModel& load, DrawContext& dc, const Figures& f, int h)
{
    const Units u = unitsOf(load);
    const int n = GetViewerFacingFace(load);
    // Faces 1 and 3 are captioned with the extent along y, the others with the extent along x.
    const double S = n == 1 || n == 3 ? f.Wo : f.Lo;
    const ScreenPoint U = ProjectToScreen(load, load.Lv, load.Wv, load.space.height);
    const ScreenPoint V = ProjectToScreen(load, 0, 0, 0);
    const char* lineA = u == Units::English       ? "%s = %2.2lf  %s = %2.2lf"
                        : u == Units::Centimetres ? "%s = %2.1lf  %s = %2.2lf"
                                                  : "%s = %2.0lf  %s = %2.2lf";
    const char* lineB = u == Units::English ? "%s %d (%2.2lf)" : u == Units::Centimetres ? "%s %d (%2.1lf)" : "%s %d (%2.0lf)";
    put(dc,
        FormatText(lineA, platform::dict::phraseText(2028).c_str(), f.Ht, platform::dict::phraseText(2027).c_str(),
                   f.G),
        {V.x, U.y - h, U.x, U.y}, text::Centre);
    put(dc, FormatText(lineB, platform::dict::phraseText(2048).c_str(), n, S), {V.x, V.y, U.x, V.y + h},
        text::Centre);
}

} // namespace

// Formats twice: the first pass measures the text, the second fills a buffer of that size. An
// empty result or a formatting error gives an empty string.
std::string FormatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so the second pass needs its own copy.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (n > 0) {
        std::vector<char> buffer(std::size_t(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, again);
        out.assign(buffer.data(), std::size_t(n));
    }
    va_end(again);
    return out;
}

int LabelFontHeight(int dpiY)
{
    // Integer arithmetic: 96 dpi gives 480 / 32 = 15.
    return dpiY * 5 / 32;
}

void DrawLoadLabels(CLoadModel& load, DrawContext& dc)
{
    // Leaves before dc.save, so save and restore stay paired. Projections 2 and 4 both end in
    // labelSide.
    if (load.projection < 1 || load.projection > 4)
        return;
    dc.save();
    Font font;
    font.cellHeight = LabelFontHeight(dc.dpiY());
    dc.setFont(font);
    dc.setOpaqueBackground(false);
    dc.setTextColour(kBlack);
    // Measured after setFont, since the line height depends on the selected font.
    const int h = dc.measureText("0").y + 3;
    const Figures f = figuresOf(load);
    if (load.projection == 1)
        label3D(load, dc, f, h);
    else if (load.projection == 3)
        labelPlan(load, dc, h);
    else
        labelSide(load, dc, f, h);
    dc.restore();
}

} // namespace loadedit
