/*
 * Works out how the views present a load: where the picture sits in the window, what a view does
 * on a hint, and the text of captions and dimensions. The functions only read the load and return
 * their result, so they can be called in any order.
 */
#include "loadedit/viewlayout.h"

#include "loadedit/commandids.h"
#include "loadedit/messages.h"

#include <loadedit/numbers.h>

#include <array>
#include <cstdio>

namespace loadedit {

// For load kind 4 the margins grow with the window's width and depend on the proportions of the
// loading area; other kinds have fixed margins. All divisions are on integers and round towards
// zero.
ScreenRect PictureRectangle(const CLoadModel& load, bool planView, int cx, int cy)
{
    if (load.loadKind != 4)
        return {45, 5, cx - 5, cy - 5};
    // Widened to 64 bits before subtracting, so that extreme coordinates cannot overflow. A depth
    // of zero gives ratio 0 and so counts as not long.
    const int64_t depth = int64_t(load.space.areaEndY) - load.space.areaStartY;
    const int64_t r = depth != 0 ? (int64_t(load.space.areaEndX) - load.space.areaStartX) / depth : 0;
    const bool long_ = double(r) > 2.5;
    if (planView) {
        if (long_) {
            const int d = (cx - 40) / 15;
            return {40 + d, 1, cx - d, cy - 1};
        }
        // With cx = 800, a is 100 and d is 2 * 700 / 10 = 140, so the picture runs from 240 to
        // 660.
        const int a = cx / 8, d = 2 * (cx - a) / (cx > 900 ? 13 : 10);
        return {a + d, 1, cx - d, cy - 1};
    }
    if (long_ && cx > 900) {
        const int a = cx / 12, d = (cx - a) / 40;
        return {a + d, 3, cx - d, cy - 3};
    }
    if (long_) {
        const int a = cx / 9, d = (cx - a) / 40;
        return {a + d, 1, cx - d, cy - 1};
    }
    // With cx = 800, a is 80 and d is 72, so the picture runs from 152 to 728.
    const int a = cx / 10, d = (cx - a) / 10;
    return {a + d, 3, cx - d, cy - 3};
}

unsigned HintActions(int hint, bool planView)
{
    constexpr unsigned kRedraw = ActRender | ActInvalidate;
    struct Row {
        int first, last;
        unsigned plan, main;
    };
    // The first row whose inclusive range holds the hint decides. The ranges depend on the numeric
    // order of the hint constants, so renumbering one can move it into another row.
    static constexpr std::array<Row, 8> kRows{{
        {HintViewDirection, HintViewDirection, 0, ActReset | kRedraw | ActPointInfo},
        {HintWhite, HintDetailed, ActReset | kRedraw, ActReset | kRedraw},
        {HintAllLayersStacked, HintAllLayersStacked, kRedraw, kRedraw | ActOnlyWithAutoUpdate},
        {HintRefresh, HintRefresh, 0, ActReset | kRedraw},
        {HintCurrentLayer, HintColumns, ActDeselect | kRedraw, kRedraw},
        {HintCornerPosts, HintTopCap, 0, kRedraw},
        {13, HintVehicleOption, kRedraw, kRedraw},
        {HintIdle, HintIdle, 0, 0},
    }};
    for (const Row& row : kRows)
        if (hint >= row.first && hint <= row.last)
            return planView ? row.plan : row.main;
    // A hint without a row still invalidates the view, unlike HintIdle, whose row asks for
    // nothing.
    return ActInvalidate;
}

std::string PlanViewCaption(const CLoadModel& load)
{
    static constexpr std::array<int, 5> kKindPhrases{2021, 2022, 2023, 2172, 2024};
    // Kinds 1 to 4 use entries 0 to 3; any other value takes the last entry, phrase 2024.
    const int kind = load.loadKind >= 1 && load.loadKind <= 4 ? load.loadKind - 1 : 4;
    std::string text = PhraseText(kKindPhrases[std::size_t(kind)]) + " " + PhraseText(2231) + " ";
    if (load.loadKind == 2)
        text += "(" + std::to_string(load.currentLayer) + ") ";
    return text;
}

// Projection 1 with side 2 gives "90". Combinations without a name give an empty string, which
// leaves empty brackets in the main caption.
std::string ViewName(int projection, int side)
{
    static constexpr std::array<const char*, 4> k3d{"0", "90", "180", "270"};
    switch (projection) {
    case 1: return side >= 1 && side <= 4 ? k3d[std::size_t(side - 1)] : "";
    case 2: return side == 1 ? "2" : side == 3 ? "4" : "";
    case 3: return "Top";
    case 4: return side == 1 ? "1" : side == 3 ? "3" : "";
    default: return "";
    }
}

std::string MainViewCaption(const CLoadModel& load)
{
    return PhraseText(2158) + " (" + ViewName(load.chosenProjection, load.chosenViewSide) + ")";
}

std::string SpaceDimensionText(const CLoadModel& load)
{
    // A scale of zero or less is replaced by 1, which keeps the divisions below from failing.
    const double scale = load.lengthScale > 0 ? load.lengthScale : 1;
    // Dividing by the scale gives millimetres. A length of 12000 is then shown as 472.44 in
    // inches, 1200.0 in centimetres or 12000; the English flag wins if both flags are set.
    const double l = load.space.length / scale, w = load.space.width / scale, h = load.space.height / scale;
    char text[128];
    if (load.englishFlag)
        std::snprintf(text, sizeof text, "%2.2lf x %2.2lf x %2.2lf", l * 0.0393701, w * 0.0393701, h * 0.0393701);
    else if (load.centimetreFlag)
        std::snprintf(text, sizeof text, "%2.1lf x %2.1lf x %2.1lf", l * 0.1, w * 0.1, h * 0.1);
    else
        std::snprintf(text, sizeof text, "%2.0lf x %2.0lf x %2.0lf", l, w, h);
    std::string s = text;
    LocalizeDecimal(s);
    return s;
}

} // namespace loadedit
