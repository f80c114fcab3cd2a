/*
 * Follows the chain from an outer through its inners to the outers they place, in order to find,
 * describe or delete parts of a load. Since placed outers are reached through the outer that holds
 * them, deletions take the inside before the outer itself. ClearDiagramTempOuters builds on these
 * steps to remove what was made for a picture, found by key. Small text, path and number helpers
 * follow at the end.
 */
#include "results/outertree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <strings.h>

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"

namespace results {

using common::LastKernelStatus;

namespace {

// The content view for ViewMode 20, by the first content item's orientation code.
constexpr std::array<int16_t, 24> RotateContentViewTable = {0,  3,  0,  3,  0,  3,  0,  3,  14, 15, 12, 13,
                                                            12, 13, 14, 15, 16, 19, 16, 19, 20, 23, 20, 23};

GkHandle placedBy(GkHandle outer, int16_t sequence)
{
    const GkHandle inner = GkOuterGetInnerBySequence(outer, sequence);
    return inner > 0 ? GkInnerGetOuter(inner) : 0;
}

void deleteOuter(GkHandle outer)
{
    if (outer > 0)
        LastKernelStatus() = GkLoadDeleteOuter(outer);
}

void deleteByKey(const std::string& key)
{
    deleteOuter(common::FindOuterByKey(key));
}

// The lowest sequence number reached is first: 0 takes in the whole content, 1 spares the first
// placement. The placed outers themselves are deleted, not just their placements.
void deleteInnerOutersDownTo(GkHandle outer, int16_t first)
{
    for (int16_t i = static_cast<int16_t>(GkOuterGetNumInners(outer) - 1); i >= first; --i)
        deleteOuter(placedBy(outer, i));
}

std::string productKey(int i)
{
    return "nqProduct" + std::to_string(i);
}

// A load-unit picture's outer: a stacked load goes with its unit's tree, a layered
// one with its layer outers.
void deleteUnitPicture(const std::string& key, const std::string& layerKey, const std::string& n)
{
    const GkHandle outer = common::FindOuterByKey(key + n);
    if (outer <= 0)
        return;
    // The load unit is found through the stacked outer's own inners, so its tree must go before
    // the rest of them.
    if (IsStackedSolution(outer)) {
        DeleteOuterTree(LoadUnitOuter(outer));
        DeleteInnerOuters(outer);
    } else {
        const int16_t layers = GkOuterGetNumInners(outer);
        // Layer keys join picture and layer number: layer 3 of picture 2 ends in 23.
        for (int i = 1; i <= layers; ++i)
            deleteByKey(layerKey + n + std::to_string(i));
    }
    deleteOuter(outer);
}

} // namespace

// Picture 1 starts at 0 and picture 3 at 100, a row being 50 entries long.
int32_t DiagramRow(int16_t picture)
{
    return (picture - 1) * 50;
}

void DeleteAllInners(GkHandle outer)
{
    // Counting down keeps the removal of one inner from shifting the sequence numbers still to be
    // visited.
    for (int16_t i = static_cast<int16_t>(GkOuterGetNumInners(outer) - 1); i >= 0; --i)
        if (const GkHandle inner = GkOuterGetInnerBySequence(outer, i); inner > 0)
            LastKernelStatus() = GkOuterDeleteInner(inner);
}

void DeleteInnerOuters(GkHandle outer)
{
    deleteInnerOutersDownTo(outer, 0);
}

void DeleteInnerOutersKeepFirst(GkHandle outer)
{
    deleteInnerOutersDownTo(outer, 1);
}

void DeleteOuterTree(GkHandle outer)
{
    DeleteInnerOuters(outer);
    deleteOuter(outer);
}

void ClearDiagramTempOuters(int16_t picture)
{
    const std::string n = std::to_string(picture);
    for (const char* key : {"nqMSLoad", "nqPopBox", "nqSSTL", "nqInvertP", "nqInvertItemP"})
        deleteByKey(key + n);
    deleteUnitPicture("nqSSUL", "nqLayerSSUL", n);
    deleteUnitPicture("nqBL", "nqLayerBL", n);
    deleteUnitPicture("nqMB", "nqLayerMB", n);
    deleteByKey("nqTT1" + n);
    deleteByKey("nqTT2" + n);
    // These two keys carry no picture number, so clearing one picture removes them for all.
    deleteByKey("nqTT1Z");
    deleteByKey("nqTT2Z");
    for (char c = 'a'; c <= 'd'; ++c) {
        const std::string key = "nqContextP" + n + c;
        const GkHandle context = GkLoadFindContextByString(common::currentLoad(), key.c_str(), common::PropKey);
        if (context > 0)
            LastKernelStatus() = GkLoadDeleteContext(context);
    }
}

// Yes is -1 here and in HasPalletBase, so test for non-zero and not for 1.
int16_t IsStackedSolution(GkHandle outer)
{
    const int16_t kind = common::GetWordProp(outer, common::PropStackKind);
    return kind == 2 || kind == 3 ? -1 : 0;
}

GkHandle LoadUnitOuter(GkHandle outer)
{
    if (outer <= 0)
        return 0;
    if (!IsStackedSolution(outer))
        return outer;
    // The property holds the sequence number of the inner that places the unit.
    return placedBy(outer, common::GetWordProp(outer, common::PropContentInner));
}

int16_t HasPalletBase(GkHandle outer)
{
    if (GkOuterGetNumInners(outer) <= 0)
        return 0;
    return common::GetWordProp(placedBy(outer, 0), common::PropLevel) == 50 ? -1 : 0;
}

// Looks through two levels: the product's first inner gives the load, and the load's last inner
// gives the box.
int32_t PalletLoadBoxColour(GkHandle productOuter)
{
    const GkHandle load = placedBy(productOuter, 0);
    const GkHandle box = placedBy(load, static_cast<int16_t>(GkOuterGetNumInners(load) - 1));
    return common::GetLongProp(box, common::PropOutsideFaceColor);
}

// Counts only products that exist: with 1, 3 and 4 present, nqProduct4 is number 3. An outer
// without a product key gives 0.
int16_t ProductOrdinal(GkHandle outer)
{
    const std::string key = common::GetStringProp(outer, common::PropKey);
    int16_t count = 0;
    for (int i = 1; i <= 200; ++i) {
        if (common::FindOuterByKey(productKey(i)) <= 0)
            continue;
        ++count;
        if (strcasecmp(key.c_str(), productKey(i).c_str()) == 0)
            return count;
    }
    return 0;
}

int32_t FirstExistingProductDiagram(int16_t start)
{
    for (int i = std::max<int>(start, 1); i <= 200; ++i)
        if (common::FindOuterByKey(productKey(i)) > 0)
            return common::ProductDiagramId(i);
    return 0;
}

// Follows the first placement down three times from the focus outer and reads how the first item
// there is turned. Code 9 gives view 15; a code outside 0 to 23 gives 0.
int16_t ContentViewOrientation(GkHandle context)
{
    GkHandle outer = GkContextGetFocusOuter(context);
    for (int step = 0; step < 3; ++step)
        outer = placedBy(outer, 0);
    int16_t code = 0;
    LastKernelStatus() = GkInnerGetOrientation(GkOuterGetInnerBySequence(outer, 0), &code);
    return code >= 0 && code < 24 ? RotateContentViewTable[static_cast<std::size_t>(code)] : 0;
}

int32_t FindDiagramIndex(int32_t diagramId, std::span<const int32_t> diagramIds)
{
    const auto at = std::find(diagramIds.begin(), diagramIds.end(), diagramId);
    return at == diagramIds.end() ? -1 : static_cast<int32_t>(at - diagramIds.begin());
}

// Both results keep the length of the input: five characters with ab after two blanks become ab
// with three blanks after it in text and before it in padded.
void AlignTrimmedText(std::string& text, std::string& padded)
{
    const std::size_t first = text.find_first_not_of(' ');
    const std::string trimmed =
        first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
    const std::size_t cut = text.size() - trimmed.size();
    text = trimmed + std::string(cut, ' ');
    padded = std::string(cut, ' ') + trimmed;
}

std::string StripTrailingAmp(const std::string& text)
{
    if (text.size() > 1 && text.back() == '&')
        return text.substr(0, text.size() - 1);
    return text;
}

std::string PathFileName(const std::string& path)
{
    const std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The word is changed without testing its state, so on and off have to alternate. With variant 0 a
// word of 2 becomes 771, and off brings it back to 2.
void ToggleFaceHighlight(GkHandle outer, bool on, int16_t variant)
{
    const int16_t face = common::GetWordProp(outer, common::PropControlFace);
    if (face < 1 || face > 3)
        return;
    const uint16_t id = static_cast<uint16_t>(2000 + face - 1);
    const int32_t word = common::GetWordProp(outer, id);
    const int32_t shown = on ? word + 768 + (variant == 0 ? 1 : 0) : std::abs(word - 769);
    common::SetWordProp(outer, id, static_cast<int16_t>(shown));
}

// The parent must end in a separator, as the names are simply joined. If Load and Load(1) exist,
// the result is Load(2). A failed check counts as not there, and no folder is created.
std::string UniqueFolderName(const std::string& parent, const std::string& name)
{
    std::error_code error;
    std::string candidate = name;
    for (int i = 1; std::filesystem::is_directory(parent + candidate + "/", error); ++i)
        candidate = name + "(" + std::to_string(i) + ")";
    return candidate;
}

// Rounds the larger value, halves to even in the default rounding mode: 2.5 and 1 give 2.
double MaxOf(double a, double b)
{
    return std::nearbyint(a > b ? a : b);
}

} // namespace results
