/*
 * Writes the style words that decide how product faces are drawn: plain, marked control face,
 * labels and highlight. ApplyColourOptionStyles reads the options once from DiagramId 1 and
 * restyles each product, or the cases inside it when it is a pallet load. There the words are
 * rebuilt from nothing, while SetIndicators changes the words already present, so a product's
 * highlight is lost when the options are applied again.
 */
#include "results/facestyles.h"

#include "results/loadcounts.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "common/colours.h"
#include "common/cqueryobject.h"
#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"

namespace results {

namespace {

constexpr int kStyleWords = 12;
constexpr int16_t kCaseLevel = 300;

// A style word of any integer width: other code keeps the control face's word in
// 16 bits.
int32_t styleWord(GkHandle outer, uint16_t id)
{
    // The status belongs to the latest kernel read, so it is tested before the second read can
    // replace it.
    const int32_t word = common::GetLongProp(outer, id);
    return common::LastKernelStatus() == 1 ? word : common::GetWordProp(outer, id);
}

void setStyleWords(GkHandle outer, int32_t word)
{
    for (int face = 0; face < kStyleWords; ++face)
        common::SetLongProp(outer, static_cast<uint16_t>(PropFaceStyleA + face), word);
}

// Control face 1 or 4 marks face A, 2 or 5 face B, 3 or 6 face C; 0 for none.
uint16_t controlFaceWord(int16_t controlFace)
{
    if (controlFace < 1 || controlFace > 6)
        return 0;
    return static_cast<uint16_t>(PropFaceStyleA + (controlFace - 1) % 3);
}

// Only items placed directly in the load are looked at, and those of another level keep their
// styles. An item placed several times is restyled each time with the same result.
void styleCases(GkHandle palletLoad, int16_t colourMode)
{
    const int16_t count = GkOuterGetNumInners(palletLoad);
    for (int16_t i = 0; i < count; ++i) {
        const GkHandle item = GkInnerGetOuter(GkOuterGetInner(palletLoad, i));
        if (item <= 0 || common::GetWordProp(item, common::PropLevel) != kCaseLevel)
            continue;
        RemoveFaceStyles(item);
        if (colourMode == 1)
            setStyleWords(item, kStylePlain);
    }
}

struct ColourOptions {
    int16_t controlFace = 0, labels = 0, colourMode = 0;
};

// The order matters: the plain style fills all twelve words, the control face then replaces one of
// them, and the label value is added last to whatever the word holds. Adding works only because
// the styles were removed first; otherwise a second call would add the label value twice.
void styleProduct(GkHandle product, const ColourOptions& options)
{
    RemoveFaceStyles(product);
    if (options.colourMode == 1)
        setStyleWords(product, kStylePlain);
    if (options.controlFace == 1)
        if (const uint16_t id = controlFaceWord(common::GetWordProp(product, common::PropControlFace)); id != 0)
            common::SetLongProp(product, id, kStyleControlFace);
    if (options.labels == 1)
        for (int face = 0; face < 6; ++face) {
            const auto id = static_cast<uint16_t>(PropFaceStyleA + face);
            common::SetLongProp(product, id, styleWord(product, id) + kStyleLabel);
        }
}

} // namespace

void RemoveFaceStyles(GkHandle outer)
{
    for (int face = 0; face < kStyleWords; ++face)
        common::RemoveProp(outer, static_cast<uint16_t>(PropFaceStyleA + face));
}

void PaintPackage(GkHandle outer, uint32_t colour)
{
    common::SetWordProp(outer, common::PropFaceStyle, 0);
    common::SetAllFaceColours(outer, colour);
}

bool RestoreProductColour(GkHandle outer)
{
    // A stored colour of 0 or less counts as none, and the outer is then left as it was.
    const int32_t colour = common::GetLongProp(outer, common::PropColor);
    if (colour <= 0)
        return false;
    RemoveFaceStyles(outer);
    common::SetAllFaceColours(outer, static_cast<uint32_t>(colour));
    return true;
}

bool ApplyColourOptionStyles()
{
    const GkHandle first = FindDiagramOuter(1);
    if (first == 0)
        return false;
    const ColourOptions options{common::GetWordProp(first, PropShowControlFace),
                                common::GetWordProp(first, PropShowLabels), common::GetWordProp(first, PropColorMode)};
    const common::cQueryObject query(FindDiagramOuter);
    for (int i = 1; i <= kMaxProducts; ++i) {
        const GkHandle product = FindDiagramOuter(common::ProductDiagramId(i));
        if (product == 0)
            continue;
        if (query.IsPalletLoadByHnd(product))
            styleCases(product, options.colourMode);
        else
            styleProduct(product, options);
    }
    return true;
}

void SetIndicators(int16_t on)
{
    for (const ProductPosition& position : ProductPositions()) {
        if (!common::cQueryObject::IsBoxTypeByHnd(position.outer))
            continue;
        for (const uint16_t id : {static_cast<uint16_t>(PropFaceStyleA), static_cast<uint16_t>(PropFaceStyleA + 5)}) {
            const int32_t word = styleWord(position.outer, id);
            // Without this test a second call with the same value would add or subtract the
            // highlight again and spoil the word.
            const bool shifted = (word & kStyleHighlight) != 0;
            if (on != 0 && !shifted)
                common::SetLongProp(position.outer, id, word + kStyleHighlight);
            else if (on == 0 && shifted)
                common::SetLongProp(position.outer, id, word - kStyleHighlight);
        }
    }
    const GkHandle container = FindDiagramOuter(common::ContainerDiagramId(viewerState().CurrentContainer));
    common::SetWordProp(container, PropColorShifted, on != 0 ? 1 : 0);
}

} // namespace results
