// The product dialog showing a pallet-load object: the build that the object
// chooser added for the current product gives the fields, and the fields an
// object owns are locked.

#include "products/productdialogmodel.h"

#include "products/productpreview.h"

#include "planner/inputrecords.h"
#include "planner/palletimport.h"
#include "planner/productkeys.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include "loadrecords/numbers.h"

#include "platform/text.h"

#include <cmath>

namespace products {

using loadrecords::ProductRecord;

namespace {

using namespace common;

constexpr int16_t kLoadTypeWithoutLayers = 12;
constexpr int16_t kPalletLoadKind = 400;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr double kInchPerMm = 0.0393701, kMmPerInch = 25.4, kLbPerKg = 2.2046, kKgPerLb = 0.453597;

// The index counts from 0, while the product and build keys count from 1.
int productNumber()
{
    return planner::CurrentProductIndex() + 1;
}

// The product outer that places something; outers of the product's key left
// empty by an earlier build are taken away on the way.
GkHandle productOuterWithInners()
{
    const std::string key = planner::ProductKey(productNumber());
    // The key is looked up again after a deletion, because the deleted outer's handle is no longer
    // valid; the loop ends at the first outer with an inner or when the key finds nothing.
    for (GkHandle outer = FindOuterByKey(key); outer > 0; outer = FindOuterByKey(key)) {
        if (GkOuterGetInner(outer, 0) > 0)
            return outer;
        GkLoadDeleteOuter(outer);
    }
    return 0;
}

std::string cut(const std::string& text, std::size_t width)
{
    return text.substr(0, std::min(width, text.size()));
}

long nearest(double value)
{
    return static_cast<long>(loadrecords::RoundHalfEven(value));
}

} // namespace

// Fills the dialog from the build only when the product's outer is marked as a pallet load and a
// build with the product's number exists. Otherwise the fields stay as they were, but the draw
// callback still runs, with 0 when no outer with inners was found.
GkHandle ProductDialogModel::DrawPalletLoadObject()
{
    const GkHandle outer = productOuterWithInners();
    const int n = productNumber();
    const GkHandle build =
        outer > 0 && GetWordProp(outer, PropProductType) == kPalletLoadKind ? FindOuterByKey(planner::NumberedKey("nqBuild", n))
                                                                             : 0;
    if (build > 0) {
        RefreshPalletLoadDSH(build, n);
        SetWordProp(build, PropLevel, 650);
        SetWordProp(build, PropFlag3240, 1);
        SetWordProp(outer, PropHideContent, 1);
        SetWordProp(outer, PropShowFaces, 0);
        showObjectBuild(build, outer);
        showObjectCounts(build);
        showObjectControls(build);
        m_objectSelecting = true;
        m_fields.type = kPalletLoadObjectType;
        m_objectSelecting = false;
        // Of the first three upright choices only the third holds for an object; the last two,
        // which Product_Error reads for cylinders, are carried over.
        m_fields.orient = {false, false, true, m_fields.orient[3], m_fields.orient[4]};
        m_focus = Field::Quantity;
        planner::SetupPalletExtras(planner::GetPatternContentOuter(build), currentLoad(), false);
    }
    if (onDrawOuter)
        onDrawOuter(outer);
    return outer;
}

// Name, sizes, weight and description of the build, in the user's units.
void ProductDialogModel::showObjectBuild(GkHandle build, GkHandle outer)
{
    auto& shape = planner::shapeRecord(planner::CurrentProductIndex());
    // Twelve characters is also the width in which Product_Values stores the name.
    m_fields.name = cut(GetStringProp(build, PropLinkFile), 12);
    shape.ProductType = kPalletLoadObjectType;
    planner::productRecord(planner::CurrentProductIndex()).setInteger(ProductRecord::kNumber,
                                                                      static_cast<int16_t>(productNumber()));
    if (planner::HasNoLayerInners(build))
        shape.Colour = kWhite;

    const bool buildEnglish = GetWordProp(build, PropUnits) != 0;
    // Build and user may differ in units, and only then are the values scaled: a build 48 inches
    // long weighing 100 lb shows as 1219.2 and 45.3597 to a metric user.
    const bool converted = buildEnglish != english();
    const double length = converted ? (english() ? kInchPerMm : kMmPerInch) : 1;
    const double weight = converted ? (english() ? kLbPerKg : kKgPerLb) : 1;
    static constexpr uint16_t kSizes[3] = {PropNominalLength, PropNominalWidth, PropNominalHeight};
    for (std::size_t k = 0; k < 3; ++k)
        m_fields.dims[k] = formatted(GetDoubleProp(build, kSizes[k]) * length);
    m_fields.dims[3] = formatted(GetDoubleProp(build, PropWeight) * weight);
    // Blanks are trimmed before the cut, so leading ones do not use up the 25 characters. The text
    // comes from the product's outer, where styleAndKind puts it when the product is stored.
    m_fields.description = cut(platform::text::trim(GetStringProp(outer, PropProductDescription)), 25);
}

void ProductDialogModel::showObjectCounts(GkHandle build)
{
    const int16_t perLayer = GetWordProp(build, PropProductsPerLayer);
    const int16_t items = GetWordProp(build, PropItemCount);
    const int16_t layers = GetWordProp(build, common::PropLayersPerUnitLoad);
    // A stored count below 2 is taken as not given and the average is used instead, so 50 items in
    // 4 layers give 12.5, shown as 12. With no items or layers the text already shown stays.
    if (perLayer >= 2)
        m_fields.perLayer = std::to_string(perLayer);
    else if (items > 0 && layers > 0)
        m_fields.perLayer = std::to_string(nearest(static_cast<double>(items) / layers));
    m_fields.layers = std::to_string(layers >= 2 ? layers : 1);

    const int16_t pieces = GetWordProp(build, PropPrimaryPacksPerUnitLoad);
    const int32_t stored = planner::shapeRecord(planner::CurrentProductIndex()).Pieces;
    // The build's own count wins from 2 upwards and locks the field. Below that the count kept in
    // the shape record is shown, or 0 if that is under 2 too, and the field stays open for typing.
    m_fields.pieces = std::to_string(pieces < 2 ? (stored >= 2 ? stored : 0) : pieces);
    stateOf(m_controls, Control::Pieces).enabled = pieces < 2;
}

void ProductDialogModel::showObjectControls(GkHandle build)
{
    auto set = [this](Control c, bool visible, bool enabled) {
        stateOf(m_controls, c).visible = visible;
        stateOf(m_controls, c).enabled = enabled;
    };
    stateOf(m_controls, Control::DimsCaption).caption = 3456;
    stateOf(m_controls, Control::WidthCaption).caption = 555;
    set(Control::LayerRows, GetWordProp(build, PropLoadType) != kLoadTypeWithoutLayers, false);
    for (Control c : {Control::TrayWallRow, Control::PalletWeight, Control::ShowLayers})
        stateOf(m_controls, c).visible = false;
    for (Control c : {Control::LengthField, Control::SizeFields, Control::FillWizButton, Control::ControlFaceButton,
                      Control::ColourMenu, Control::FillWizMenus, Control::ImageMenu})
        stateOf(m_controls, c).enabled = false;
    // A build without layer inners keeps the white that showObjectBuild gave it, so its colour
    // cannot be chosen.
    stateOf(m_controls, Control::ColourButton).enabled = !planner::HasNoLayerInners(build);
}

} // namespace products
