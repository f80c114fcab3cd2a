/*
 * Prepares kernel contexts for drawing: orientation, projection, focus, shown faces and dimension
 * labels. ApplyViewMode chooses by mode number and hands two modes to the stack builders, which
 * make a new keyed outer and move the context's focus onto it. The side view functions make four
 * contexts for one outer, replacing older ones of the same key. Face flags are stored on the
 * outer, not on the context, so a drawing depends on the flags at that moment.
 */
#include "results/viewsetup.h"

#include "results/facestyles.h"
#include "results/outertree.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewertables.h"

#include "common/cqueryobject.h"
#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/viewersettings.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace results {

using common::LastKernelStatus;

namespace {

constexpr int16_t kLevelDivider = 550;
constexpr uint16_t kNominalLength = common::PropNominalLength, kNominalWidth = common::PropNominalWidth,
                   kNominalHeight = common::PropNominalHeight;
// The load's extent, of the same type as the nominal sizes it stands in for.
constexpr uint16_t kLoadLength = common::PropVehicleLoadLength, kLoadWidth = common::PropVehicleLoadWidth,
                   kLoadHeight = common::PropVehicleLoadHeight;

// A negative orientation keeps the one the context already has.
void setView(GkHandle context, int16_t orientation, int16_t projection)
{
    if (orientation >= 0)
        common::SetWordProp(context, common::PropViewOrientation, orientation);
    common::SetWordProp(context, common::PropProjection, projection);
}

void focusOn(GkHandle context, GkHandle outer)
{
    LastKernelStatus() = GkContextSetFocusOuter(context, outer);
    LastKernelStatus() = GkContextSetCoordOuter(context, outer);
}

int32_t cell(int16_t picture, int c)
{
    return diagramTable().cell(picture, c);
}

// The three sizes a container's labels show, by the label mode.
std::array<uint16_t, 3> containerLabelSizes()
{
    switch (common::viewerSettings().LoadProductChoice) {
    case 1: return {kNominalLength, kNominalWidth, kNominalHeight};
    case 2: return {kLoadLength, kLoadWidth, kNominalHeight};
    default: return {kLoadLength, kLoadWidth, kLoadHeight};
    }
}

// A text that is too short, or a character other than 0 to 9, counts as 0, so callers need not
// check the length: "10" gives 1, 0, 0 for i = 0, 1, 2.
int switchDigit(const std::string& text, std::size_t i)
{
    return i < text.size() && text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : 0;
}

int labelDecimals()
{
    return common::viewerSettings().LabelDecimals;
}

std::string labelText(GkHandle outer, uint16_t id, int decimals)
{
    return FormatLabel(common::GetDoubleProp(outer, id), decimals);
}

// Labels A, B, C of sizes X, Y, Z by the orientation's group and parity.
std::array<uint16_t, 3> byOrientation(const std::array<uint16_t, 3>& xyz, int16_t orientation)
{
    // Orientation 9 is odd and in the group 8 to 15, so A, B, C show Z, X, Y; orientation 8 gives
    // X, Z, Y. Values outside 8 to 23 use the last pair.
    const uint16_t x = xyz[0], y = xyz[1], z = xyz[2];
    // Compared with 0 rather than 1, because the remainder of a negative odd number is -1.
    const bool odd = orientation % 2 != 0;
    if (orientation >= 8 && orientation <= 15)
        return odd ? std::array<uint16_t, 3>{z, x, y} : std::array<uint16_t, 3>{x, z, y};
    if (orientation >= 16 && orientation <= 23)
        return odd ? std::array<uint16_t, 3>{y, z, x} : std::array<uint16_t, 3>{z, y, x};
    return odd ? std::array<uint16_t, 3>{y, x, z} : std::array<uint16_t, 3>{x, y, z};
}

GkHandle newKeyedClone(GkHandle outer, const std::string& key)
{
    const GkHandle clone = GkOuterClone(outer);
    if (clone > 0)
        common::SetStringProp(clone, common::PropKey, key);
    return clone;
}

} // namespace

std::string BuildUpCaption(int32_t percent, int32_t shown, int32_t total)
{
    // A non-negative number gets a blank where the minus sign would stand, so 25, 10 and 40 give "
    // 25% ( 10/ 40 )".
    auto number = [](int32_t n) { return std::string(n < 0 ? "" : " ").append(std::to_string(n)); };
    return number(percent) + "% (" + number(shown) + "/" + number(total) + " )";
}

std::string FormatLabel(double value, int decimals)
{
    // snprintf treats a negative precision as none given and would print six decimals, hence the
    // lower bound.
    decimals = std::clamp(decimals, 0, 10);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    const std::string& sign = common::regionalSymbols().DecimalSign;
    // With a comma as the regional sign 12.5 becomes "12,5"; an empty sign leaves the point in
    // place.
    if (const std::size_t point = text.find('.'); point != std::string::npos && !sign.empty())
        text.replace(point, 1, sign);
    // With no decimals a value such as -0.4 prints as "-0" and is shown as "0".
    return text == "-0" ? "0" : text;
}

// Modes 14 and 19 switch the indicators without using the context, modes 9 and 21 do nothing here,
// and an unknown mode gets projection 1 with its orientation kept.
void ApplyViewMode(int16_t mode, GkHandle context, int16_t picture)
{
    switch (mode) {
    case 1: setView(context, -1, 1); break;
    case 2: setView(context, 0, 1); break;
    case 3: BuildSingleStack(context, picture); break;
    case 4:
    case 5:
    case 7: setView(context, 0, 0); break;
    case 6: setView(context, 0, 3); break;
    case 9: break;
    case 11:
        // The projection has to be set here: BuildMultiStack, unlike BuildSingleStack, changes
        // only the context's focus and coordinate outer.
        setView(context, -1, 1);
        BuildMultiStack(context, picture);
        break;
    case 13: setView(context, static_cast<int16_t>(cell(picture, 18)), 1); break;
    case 14: SetIndicators(1); break;
    case 19: SetIndicators(0); break;
    case 21: break; // the content is turned over elsewhere
    case 20: common::SetWordProp(context, common::PropViewOrientation, ContentViewOrientation(context)); break;
    case 22:
    case 23:
    case 24:
    case 25: setView(context, static_cast<int16_t>(mode - 22), 2); break;
    default: setView(context, -1, 1); break;
    }
}

// Puts the sequence stop on a clone, so the outer that had the focus keeps its own. If cloning
// fails, the context stays as it was, projection included.
void BuildSingleStack(GkHandle context, int16_t picture)
{
    const GkHandle clone = newKeyedClone(GkContextGetFocusOuter(context), "nqSSTL" + std::to_string(picture));
    if (clone <= 0)
        return;
    common::SetLongProp(clone, common::PropSequenceStop, cell(picture, DiagramTable::SequenceStop));
    focusOn(context, clone);
    common::SetWordProp(context, common::PropProjection, 1);
}

// Makes an outer with the item's length and width and count times its height, then places the same
// item count times, one above the other. The inners share that one outer; nothing is cloned. A
// count of 0 gives a stack without inners.
void BuildMultiStack(GkHandle context, int16_t picture)
{
    const GkHandle item = FindDiagramOuter(cell(picture, DiagramTable::DiagramId));
    const int32_t count = cell(picture, 12);
    const GkHandle stack = GkLoadNewBoxOuter(common::currentLoad());
    if (stack <= 0)
        return;
    const bool loadSizes = common::viewerSettings().LoadProductChoice != 1;
    const uint16_t length = loadSizes ? kLoadLength : kNominalLength;
    const uint16_t width = loadSizes ? kLoadWidth : kNominalWidth;
    const uint16_t height = common::viewerSettings().LoadProductChoice == 0 ? kLoadHeight : kNominalHeight;
    common::SetDoubleProp(stack, common::PropLength, common::GetDoubleProp(item, common::PropLength));
    common::SetDoubleProp(stack, common::PropWidth, common::GetDoubleProp(item, common::PropWidth));
    common::SetDoubleProp(stack, length, common::GetDoubleProp(item, length));
    common::SetDoubleProp(stack, width, common::GetDoubleProp(item, width));
    // Rounding to four decimals removes the binary noise of the multiplication: 0.1 times 3 is
    // stored as 0.3.
    common::SetDoubleProp(stack, height, std::round(common::GetDoubleProp(item, height) * count * 1e4) / 1e4);
    // The step between items is the height without its fraction, while the stack's height loses
    // its fraction only after multiplying. With 150.7 and a count of 3 the items stand at 0, 150
    // and 300 and the stack is 452 high.
    const double itemHeight = std::trunc(common::GetDoubleProp(item, common::PropHeight));
    common::SetDoubleProp(stack, common::PropHeight, std::trunc(common::GetDoubleProp(item, common::PropHeight) * count));
    common::SetStringProp(stack, common::PropKey, "nqMSLoad" + std::to_string(picture));
    common::SetWordProp(stack, common::PropShowFaces, 0);
    if (!IsStackedSolution(item))
        common::SetWordProp(stack, common::PropHideContent, 1);
    for (int32_t k = 1; k <= count && item > 0; ++k)
        LastKernelStatus() =
            static_cast<int16_t>(GkOuterNewInner(stack, 0, 0, static_cast<int32_t>(itemHeight) * (k - 1), 0, item) > 0);
    focusOn(context, stack);
}

// Turns the content over on copies: the focus and the item of its first inner are cloned, the
// product clone is pointed at the item clone, and only that clone's inners get new orientations.
// Returns false, with the focus unchanged, when the focus is no box type, has no inners or its
// first inner leads to no item.
bool InvertContent(GkHandle context, int16_t picture, GkDevice scratch)
{
    // The scratch drawing is made at orientation 0, so the angle is saved and put back for the
    // real view.
    const int16_t angle = common::GetWordProp(context, common::PropViewOrientation);
    common::SetWordProp(context, common::PropViewOrientation, 0);
    if (scratch > 0)
        LastKernelStatus() = GkLoadDraw(common::currentLoad(), context, scratch, 0);
    common::SetWordProp(context, common::PropViewOrientation, angle);

    const GkHandle focus = GkContextGetFocusOuter(context);
    if (!common::cQueryObject::IsBoxTypeByHnd(focus) || GkOuterGetNumInners(focus) < 1)
        return false;
    const GkHandle first = GkOuterGetInnerBySequence(focus, 0);
    const GkHandle item = first > 0 ? GkInnerGetOuter(first) : 0;
    if (item <= 0)
        return false;
    const std::string n = std::to_string(picture);
    const GkHandle product = newKeyedClone(focus, "nqInvertP" + n);
    const GkHandle content = newKeyedClone(item, "nqInvertItemP" + n);
    // Without this link the product clone would go on showing the original item with its old
    // orientations.
    LastKernelStatus() = GkInnerSetOuter(GkOuterGetInnerBySequence(product, 0), content);
    const int16_t count = GkOuterGetNumInners(content);
    for (int16_t s = 0; s < count; ++s) {
        const GkHandle inner = GkOuterGetInnerBySequence(content, s);
        if (common::GetWordProp(GkInnerGetOuter(inner), common::PropLevel) == kLevelDivider)
            continue;
        int16_t code = 0;
        GkInnerGetOrientation(inner, &code);
        LastKernelStatus() = GkInnerSetOrientation(inner, InvertContentTable(code));
    }
    focusOn(context, product);
    return true;
}

// Hides face A and shows F, and gives B and C the opposite of D and E. Side 2 sets A to F to 0, 1,
// 1, 0, 0, 1; side 0 sets them to 0, 0, 0, 1, 1, 1. With on false the pattern of side 0 is written
// for any side.
void SetSideFaceFlags(GkHandle outer, int16_t side, bool on)
{
    common::SetWordProp(outer, common::PropShowFaceA, 0);
    common::SetWordProp(outer, common::PropShowFaceA + 5, 1);
    int16_t sides = -1; // faces B, C shown (1) or not (0); -1 writes nothing
    if (!on || side == 0 || side == 1)
        sides = 0;
    else if (side == 2 || side == 3)
        sides = 1;
    // Reached only with a side outside 0 to 3 while on is set; B to E then keep their flags.
    if (sides < 0)
        return;
    common::SetWordProp(outer, common::PropShowFaceA + 1, sides);
    common::SetWordProp(outer, common::PropShowFaceA + 2, sides);
    common::SetWordProp(outer, common::PropShowFaceA + 3, static_cast<int16_t>(1 - sides));
    common::SetWordProp(outer, common::PropShowFaceA + 4, static_cast<int16_t>(1 - sides));
}

namespace {

// Side view side (0-3) of outer as the context key & "a" to "d", any older one
// of that key deleted first, in the area given in pixels.
GkHandle newSideContext(GkHandle outer, const std::string& key, int16_t side, int left, int top, int width,
                        int height, int32_t diagramId)
{
    // Side 2 of key "K" becomes "Kc". Deleting the older context first lets a later search by key
    // find the new one.
    const std::string sideKey = key + static_cast<char>('a' + side);
    if (const GkHandle old = GkLoadFindContextByString(common::currentLoad(), sideKey.c_str(), common::PropKey);
        old > 0)
        LastKernelStatus() = GkLoadDeleteContext(old);
    const GkHandle context = GkLoadNewContext(common::currentLoad());
    common::SetStringProp(context, common::PropKey, sideKey);
    common::SetContextMargins(context, static_cast<int16_t>(left), static_cast<int16_t>(top),
                              static_cast<int16_t>(width), static_cast<int16_t>(height));
    setView(context, side, 2);
    SetSideDimensionLabel(context, outer, diagramId, side, "10000");
    focusOn(context, outer);
    return context;
}

} // namespace

// Leaves only face F shown and lays out areas of 100 by 100: sides 0 and 1 in the upper row, 2 and
// 3 below them. The contexts are made but not drawn.
void PrepareSideViewContexts(GkHandle outer, const std::string& key)
{
    for (uint16_t face = 0; face < 6; ++face)
        common::SetWordProp(outer, static_cast<uint16_t>(common::PropShowFaceA + face), face < 5 ? 0 : 1);
    for (int16_t side = 0; side < 4; ++side)
        newSideContext(outer, key, side, side % 2 == 0 ? 3 : 103, side < 2 ? 5 : 115, 100, 100, 1);
}

// Draws each side as soon as it is set up. A container needs that order: the four contexts share
// one outer, so drawing after the loop would show each side with the face flags of side 3. Without
// a device the contexts are still made.
void DrawFourSideViews(GkHandle outer, const std::string& key, int16_t picture, int width, int height,
                       GkDevice device)
{
    const int32_t id = cell(picture, DiagramTable::DiagramId);
    const bool container = common::cQueryObject::IsContainerType(id);
    // A picture of 406 by 320 leaves 400 by 300, so t is 200 and o is 150. The columns start at 3
    // and 203 and the rows at 5 and 165, with 10 pixels between the rows.
    const int w = width - 6, h = height - 20;
    const int t = static_cast<int>(std::lround(w / 2.0)), o = static_cast<int>(std::lround(h / 2.0));
    const int lefts[4] = {3, 3 + t, 3, 3 + t}, tops[4] = {5, 5, 15 + o, 15 + o};
    for (int16_t side = 0; side < 4; ++side) {
        if (container)
            SetSideFaceFlags(outer, side, true);
        const GkHandle context = newSideContext(outer, key, side, lefts[side], tops[side], t, o, id);
        if (side == 0 && viewerState().ShowPanelLabel)
            common::SetStringProp(context, common::PropPanelNumber, std::string(" ").append(std::to_string(picture)));
        common::SetWordProp(context, common::PropWrap, cell(picture, 14) == 1 ? 1 : 0);
        if (device > 0)
            LastKernelStatus() = GkLoadDraw(common::currentLoad(), context, device, 0);
    }
    if (!container)
        return;
    // Replaces the flags left by side 3 with A to C hidden and D to F shown, the pattern that side
    // 0 uses.
    for (uint16_t face = 0; face < 6; ++face)
        common::SetWordProp(outer, static_cast<uint16_t>(common::PropShowFaceA + face), face < 3 ? 0 : 1);
}

// Containers and product ids 101 to 304 get their sizes as label texts, in the order byOrientation
// gives; for any other id only the font size is set. Each of the first three switch digits is the
// place of one label.
void SetDiagramDimensionLabels(GkHandle context, GkHandle outer, int32_t id, int16_t orientation,
                               const std::string& switchText)
{
    const bool container = common::cQueryObject::IsContainerType(id);
    const bool product = id >= 101 && id <= 304;
    if (container || product) {
        const std::array<uint16_t, 3> xyz = container
            ? containerLabelSizes()
            : std::array<uint16_t, 3>{kNominalLength, kNominalWidth, kNominalHeight};
        for (uint16_t i = 0; i < 3; ++i)
            common::SetWordProp(context, static_cast<uint16_t>(common::PropLabel1Place + i),
                                static_cast<int16_t>(switchDigit(switchText, i)));
        const std::array<uint16_t, 3> abc = byOrientation(xyz, orientation);
        if (container) {
            // Containers show one decimal at most: a setting of 3 becomes 1, a setting of 0 stays
            // 0.
            const int decimals = labelDecimals() < 2 ? labelDecimals() : 1;
            common::SetStringProp(context, common::PropLabel1Text, labelText(outer, abc[0], decimals));
            common::SetStringProp(context, common::PropLabel1Text + 1, labelText(outer, abc[1], decimals));
            // A container's third size goes to label 5, so the place the loop above wrote for
            // label 3 is taken away again.
            common::RemoveProp(context, common::PropLabel1Place + 2);
            common::SetWordProp(context, common::PropLabel5Place, 1);
            common::SetStringProp(context, common::PropLabel5Text, labelText(outer, abc[2], decimals));
        } else if (common::cQueryObject::IsPrdCylByHnd(outer)) {
            // For a cylinder it is the second size that moves to label 5, while label 3 keeps the
            // third.
            common::SetStringProp(context, common::PropLabel1Text, labelText(outer, abc[0], labelDecimals()));
            common::SetStringProp(context, common::PropLabel5Text, labelText(outer, abc[1], labelDecimals()));
            common::SetStringProp(context, common::PropLabel1Text + 2, labelText(outer, abc[2], labelDecimals()));
            common::SetWordProp(context, common::PropLabel5Place, 1);
        } else {
            for (uint16_t i = 0; i < 3; ++i)
                common::SetStringProp(context, static_cast<uint16_t>(common::PropLabel1Text + i),
                                      labelText(outer, abc[i], labelDecimals()));
        }
    }
    common::SetWordProp(context, common::PropLabelFontSize, 14);
}

// Even sides show the length, odd sides the width. The load's extent is used only for a container
// id with a choice other than 1, so a product shows its nominal size whatever the setting.
void SetSideDimensionLabel(GkHandle context, GkHandle outer, int32_t id, int16_t side, const std::string& switchText)
{
    const bool loadSizes = common::cQueryObject::IsContainerType(id) && common::viewerSettings().LoadProductChoice != 1;
    const uint16_t length = loadSizes ? kLoadLength : kNominalLength;
    const uint16_t width = loadSizes ? kLoadWidth : kNominalWidth;
    common::SetWordProp(context, common::PropLabel1Place, static_cast<int16_t>(switchDigit(switchText, 0)));
    common::SetStringProp(context, common::PropLabel1Text, labelText(outer, side % 2 == 0 ? length : width, labelDecimals()));
    common::SetWordProp(context, common::PropLabelFontSize, 14);
}

} // namespace results
