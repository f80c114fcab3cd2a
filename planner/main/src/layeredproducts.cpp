/*
 * Builds the kernel model of a layered product from its input records and its style code. The
 * product outer contains a build outer, which contains an optional base and a block, and the block
 * holds one shared layer box placed once per layer. Parts are found again later through numbered
 * keys, which is how the layer display and the colour are changed after building. Sizes arrive in
 * input units and are multiplied by LengthScale for the kernel's physical lengths. The last part
 * stretches a loaded pallet to a given footprint, replacing turned boards by separately scaled
 * clones.
 */
#include "planner/layeredproducts.h"

#include "planner/inputmodel.h"
#include "planner/inputrecords.h"
#include "planner/productcolours.h"
#include "planner/productdelete.h"
#include "planner/productkeys.h"

#include "common/colours.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/val.h"

#include "loadrecords/numbers.h"

#include "platform/paths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace planner {

using namespace common;
using loadrecords::ProductRecord;

namespace {

constexpr uint32_t kYellow = 255 + 256 * 255;

struct Footprint {
    double length, width, height; // input units
};

// Sizes of an old input file may lie beyond any integer (1.1e23): held at the range's end.
int32_t nearest(double v)
{
    return loadrecords::ClampedWholeNumber<int32_t>(v);
}

void setSize(GkHandle outer, const Footprint& size)
{
    WriteStatedSize(outer, size.length, size.width, size.height);
}

void setFlags(GkHandle outer)
{
    SetWordProp(outer, PropFlag3238, 0);
    SetWordProp(outer, PropFlag3240, 1);
}

GkHandle newBox(const std::string& key)
{
    const GkHandle outer = GkLoadNewBoxOuter(currentLoad());
    if (!key.empty())
        SetStringProp(outer, PropKey, key);
    return outer;
}

// Loads the pallet shipped for the current units, then stretches it. If the file is not found, the
// plain folder and name are still handed to the kernel, and a handle that is not positive is
// returned without fitting.
GkHandle NewBasePalletOuter(const Footprint& size)
{
    const auto& folder = pathTable().SystemFolder;
    const char* name = programUnits().english() ? "US.PA4" : "Uk.PA4";
    const auto file = platform::paths::findShipped(folder, name);
    const std::string path = file ? file->string() : folder + name;
    const GkHandle pallet = GkLoadNewPalletOuter(currentLoad(), path.c_str(), 1.0);
    if (pallet > 0)
        FitPalletToFootprint(pallet, size.length, size.width);
    return pallet;
}

// A flat base of the footprint, millimetres high with no stated height.
GkHandle newFlatBase(const Footprint& size, double heightMm)
{
    const GkHandle base = newBox({});
    const double scale = programUnits().LengthScale;
    // The nominal sizes stay in input units while the physical ones are scaled; heightMm is
    // already in millimetres and is therefore not multiplied.
    SetDoubleProp(base, PropNominalLength, size.length);
    SetDoubleProp(base, PropNominalWidth, size.width);
    SetDoubleProp(base, PropLength, size.length * scale);
    SetDoubleProp(base, PropWidth, size.width * scale);
    SetDoubleProp(base, PropHeight, heightMm);
    SetLongProp(base, PropOutsideFaceColor, static_cast<int32_t>(kYellow));
    return base;
}

// Types other than 5, 7 and 8 get handle 0, which the callers treat as having no base.
GkHandle newBase(int16_t type, const Footprint& size)
{
    switch (type) {
    case 5: return NewBasePalletOuter(size);
    case 7: return newFlatBase(size, 150);
    case 8: return newFlatBase(size, 10);
    default: return 0;
    }
}

struct LayerSplit {
    double layer = 0, block = 0;
};

// Divides the stated height after taking off the base, all in input units. With height 1150, base
// 150 and 5 layers, the block is 1000 and each layer 200. Type 6 uses the full height, and a base
// as high as the load or higher gives zeros. The number of layers must not be zero.
LayerSplit SplitBaseHeight(int16_t type, double height, double baseHeight, int layers)
{
    if (type == 6)
        return {height / layers, height};
    if (height > baseHeight)
        return {(height - baseHeight) / layers, height - baseHeight};
    return {};
}

void SetPalletLoadWeight(int i, int16_t type, GkHandle base)
{
    if (type == 6)
        return;
    const auto& shape = shapeRecord(i);
    double weight = programUnits().english() ? shape.PalletWeightEnglish : shape.PalletWeightMetric;
    // A weight of zero counts as not entered and is replaced by a default: 1 for type 8, otherwise
    // 50 or 25 depending on the units.
    if (weight == 0)
        weight = type == 8 ? 1 : (programUnits().english() ? 50 : 25);
    SetDoubleProp(base, PropWeight, weight);
}

void AddLayerInners(int n, GkHandle block, const Footprint& size, double layerHeight, int layers, uint32_t colour)
{
    const double scale = programUnits().LengthScale;
    const GkHandle layer = newBox(NumberedKey("nqBuild", n, "SP1"));
    SetDoubleProp(layer, PropLength, size.length * scale);
    SetDoubleProp(layer, PropWidth, size.width * scale);
    SetDoubleProp(layer, PropHeight, layerHeight * scale);
    SetLongProp(layer, PropOutsideFaceColor, static_cast<int32_t>(colour));
    // The running height stays a double and becomes a whole number only at each placement, so the
    // loss does not add up: with layers of 33.4 the fourth starts at 100, not at 3 * 33 = 99.
    double z = 0;
    for (int k = 0; k < layers; ++k) {
        GkOuterNewInner(block, 0, 0, nearest(z), 0, layer);
        z += layerHeight * scale;
    }
}

// Places the base at the bottom and the block on top of it. The block starts at 0 when there is no
// base, and is left out when no layers were made.
void CompleteBuild(int16_t type, GkHandle build, GkHandle base, GkHandle block)
{
    int32_t z0 = 0;
    if (type != 6 && base > 0) {
        GkOuterNewInner(build, 0, 0, 0, 0, base);
        z0 = nearest(GetDoubleProp(base, PropHeight));
    }
    if (block > 0)
        GkOuterNewInner(build, 0, 0, z0, 0, block);
    SetWordProp(build, PropShowFaces, 0);
    SetWordProp(build, PropHideContent, 1);
    LastKernelStatus() = GkOuterClamp(build, 4);
}

// Reads the three characters at the given position as a number; a code too short to reach that
// position yields 0.
int styleNumber(const std::string& code, std::size_t at)
{
    return code.size() > at ? static_cast<int>(Val(code.substr(at, 3))) : 0;
}

} // namespace

// Takes the zero-based record index, while the keys use the number one higher. The layer counts
// come from the style code and overwrite those in the shape record, so a count changed only in the
// shape record is lost unless BuildProductStyleCode has run first.
void BuildLayeredProduct(int i)
{
    const int n = i + 1;
    // An earlier model of this product is removed first, because the new parts take the same keys
    // and lookups by key must find the new ones.
    if (FindOuterByKey(ProductKey(n)) > 0)
        DeleteProductModel(n, FindOuterByKey(NumberedKey("nqAZQ", n)) > 0);
    auto& shape = shapeRecord(i);
    const int16_t type = shape.ProductType;
    const ProductSize stated = InputSize(productRecord(i));
    const Footprint size{stated.Length, stated.Width, stated.Height};
    const std::string style = productRecord(i).text(ProductRecord::kStyleCode, 20);
    shape.ProductsPerLayer = static_cast<int16_t>(styleNumber(style, 3));
    const int layers = styleNumber(style, 6);
    const uint32_t colour = ProductPaletteColour(i, 0);
    shape.Colour = static_cast<int32_t>(colour);

    const GkHandle build = newBox(NumberedKey("nqBuild", n));
    setSize(build, size);
    setFlags(build);
    const GkHandle base = newBase(type, size);
    const int16_t kind = static_cast<int16_t>(196 + type);
    // Has to be set before AddProductInner, which copies the value from the build to the product.
    // Type 5 gives 201.
    SetWordProp(build, PropProductType, kind);
    GkHandle block = 0;
    // Zero layers leave the product without a block and also keep SplitBaseHeight from dividing by
    // zero.
    if (layers != 0) {
        // The base height is read back from the kernel and returned to input units, because the
        // stated height it is subtracted from is in those units.
        const double baseHeight = base > 0 ? GetDoubleProp(base, PropHeight) / programUnits().LengthScale : 0;
        const LayerSplit split = SplitBaseHeight(type, size.height, baseHeight, layers);
        block = newBox(NumberedKey("nqLayerBlock", n));
        setSize(block, {size.length, size.width, split.block});
        SetLongProp(block, PropOutsideFaceColor, static_cast<int32_t>(colour));
        setFlags(block);
        AddLayerInners(n, block, size, split.layer, layers, colour);
    }
    if (base > 0) {
        SetStringProp(base, PropKey, NumberedKey("nqBuild", n, "Pb"));
        setFlags(base);
        SetPalletLoadWeight(i, type, base);
    }
    // Finds the build and the block by key, so both must exist by now.
    ShowProductLayers(n, false);

    const GkHandle product = newBox(ProductKey(n));
    setSize(product, size);
    SetWordProp(product, PropLevel, 650);
    setFlags(product);
    AddProductInner(product, build);
    CompleteBuild(type, build, base, block);
    shape.LayersPerLoad = static_cast<int16_t>(layers);
}

void AddProductInner(GkHandle product, GkHandle build)
{
    GkOuterNewInner(product, 0, 0, 0, 0, build);
    SetWordProp(product, PropProductType, GetWordProp(build, PropProductType));
    SetWordProp(product, PropShowFaces, 0);
}

// Type 7 with 4 products per layer and 5 layers gives 302 004 005 000 005 20010 without the
// spaces. BuildLayeredProduct reads the 4 at position 3 and the 5 at position 6. Counts are
// reduced modulo 1000 to hold the three-digit fields, and types outside 5 to 8 give an empty code.
std::string LayeredStyleCode(int16_t productType, int productsPerLayer, int layersPerLoad)
{
    static constexpr const char* kTails[] = {"10010", "00010", "20010", "30010"};
    if (productType < 5 || productType > 8)
        return {};
    char code[32];
    std::snprintf(code, sizeof code, "%03d%03d%03d000%03d%s", 295 + productType, productsPerLayer % 1000,
                  layersPerLoad % 1000, layersPerLoad % 1000, kTails[productType - 5]);
    return code;
}

void BuildProductStyleCode()
{
    const int i = CurrentProductIndex();
    const auto& shape = shapeRecord(i);
    ProductRecord& record = productRecord(i);
    record.setText(ProductRecord::kStyleCode, 20,
                   LayeredStyleCode(shape.ProductType, shape.ProductsPerLayer, shape.LayersPerLoad));
    record.setInteger(ProductRecord::kRecordKind, 4);
}

// The two flags work in opposition: showing the layers on the build turns off the faces of the
// block. Nothing happens when the product has no build.
void ShowProductLayers(int n, bool show)
{
    const GkHandle build = FindOuterByKey(NumberedKey("nqBuild", n));
    if (build <= 0)
        return;
    SetWordProp(build, PropShowLayers, show ? 1 : 0);
    if (GkHandle block = FindOuterByKey(NumberedKey("nqLayerBlock", n)); block > 0)
        SetWordProp(block, PropShowFaces, show ? 0 : 1);
}

bool ProductLayersShown(int n)
{
    const GkHandle build = FindOuterByKey(NumberedKey("nqBuild", n));
    return build > 0 && GetWordProp(build, PropShowLayers) != 0;
}

// The layers all refer to this one box, so recolouring it changes the whole stack.
void SetSecondaryPackColour(int n, uint32_t colour)
{
    if (GkHandle pack = FindOuterByKey(NumberedKey("nqBuild", n, "SP1")); pack > 0)
        SetAllFaceColours(pack, colour);
}

// Keeps the three lists aligned by index and records an outer once, however many inners use it.
// Otherwise a shared board would be scaled several times.
void RememberOuterClones(GkHandle outer, OuterClones& clones)
{
    if (std::find(clones.outers.begin(), clones.outers.end(), outer) != clones.outers.end())
        return;
    clones.outers.push_back(outer);
    clones.firstClones.push_back(GkOuterClone(outer));
    clones.secondClones.push_back(GkOuterClone(outer));
}

void FitPalletToFootprint(GkHandle pallet, double length, double width)
{
    FitPalletToFootprint(pallet, length, width, programUnits().LengthScale);
}

void FitPalletToFootprint(GkHandle pallet, double length, double width, double scale)
{
    // Both factors need the old size, so they are taken before the properties are overwritten. A
    // pallet 1200 mm long fitted to 1000 mm gives sx = 0.833.
    const double sx = length / (GetDoubleProp(pallet, PropLength) / scale);
    const double sy = width / (GetDoubleProp(pallet, PropWidth) / scale);
    SetDoubleProp(pallet, PropNominalLength, length);
    SetDoubleProp(pallet, PropLength, length * scale);
    SetDoubleProp(pallet, PropNominalWidth, width);
    SetDoubleProp(pallet, PropWidth, width * scale);
    const int count = GkOuterGetNumInners(pallet);
    OuterClones clones;
    for (int s = 0; s < count; ++s)
        RememberOuterClones(GkInnerGetOuter(GkOuterGetInnerBySequence(pallet, static_cast<int16_t>(s))), clones);
    const auto scaled = [](GkHandle outer, uint16_t id, double factor) {
        SetDoubleProp(outer, id, GetDoubleProp(outer, id) * factor);
    };
    // Each board is prepared in three versions. The original serves unturned boards; the first
    // clone has length and width factors exchanged for orientation 1; the second applies the width
    // factor to its height for orientation 12. The Board keys mark all versions as unused for now.
    for (std::size_t j = 0; j < clones.outers.size(); ++j) {
        const std::string number = std::to_string(j + 1);
        scaled(clones.outers[j], PropLength, sx);
        scaled(clones.outers[j], PropWidth, sy);
        SetStringProp(clones.outers[j], PropKey, "Board0" + number);
        scaled(clones.firstClones[j], PropLength, sy);
        scaled(clones.firstClones[j], PropWidth, sx);
        SetStringProp(clones.firstClones[j], PropKey, "Board1" + number);
        scaled(clones.secondClones[j], PropLength, sx);
        scaled(clones.secondClones[j], PropHeight, sy);
        SetStringProp(clones.secondClones[j], PropKey, "Board2" + number);
    }
    for (int s = 0; s < count; ++s) {
        const GkHandle inner = GkOuterGetInnerBySequence(pallet, static_cast<int16_t>(s));
        const GkHandle board = GkInnerGetOuter(inner);
        const auto j = static_cast<std::size_t>(std::find(clones.outers.begin(), clones.outers.end(), board) -
                                                clones.outers.begin());
        int16_t orientation = 0;
        GkInnerGetOrientation(inner, &orientation);
        GkHandle used = board;
        // A board that is not in the list has j equal to the list size and stays as it is.
        if (j < clones.outers.size() && orientation == 1)
            used = clones.firstClones[j];
        else if (j < clones.outers.size() && orientation == 12)
            used = clones.secondClones[j];
        if (used != board)
            LastKernelStatus() = GkInnerSetOuter(inner, used);
        // Clearing the key marks this version as used and protects it from the deletion at the
        // end.
        SetStringProp(used, PropKey, "");
        int32_t x = 0, y = 0, z = 0;
        GkInnerGetPos(inner, &x, &y, &z);
        // Boards move with the footprint in x and y, while z is kept because the pallet height
        // does not change.
        GkInnerSetPos(inner, nearest(x * sx), nearest(y * sy), z);
    }
    // Runs only after the inners have been pointed at their final outers, so versions still
    // carrying a Board key are no longer needed by this pallet.
    for (std::size_t j = 0; j < clones.outers.size(); ++j)
        for (GkHandle outer : {clones.outers[j], clones.firstClones[j], clones.secondClones[j]})
            if (GetStringProp(outer, PropKey).rfind("Board", 0) == 0)
                LastKernelStatus() = GkLoadDeleteOuter(outer);
}

} // namespace planner
