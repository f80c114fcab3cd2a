/*
 * Gathers the current load into two shared objects, orderDataRows() and reportSummary(), mostly as
 * text ready for export. CollectLoadData describes the current container in the summary, while
 * CollectOrderData fills the summary's order fields, a row per container and a row per product.
 * Both load the page settings first, because the decimal places set there decide the pattern for
 * lengths. They write over existing values, so a field that a call does not reach keeps its old
 * content until ClearCollectedLoads resets both objects.
 */
#include "reports/orderdata.h"

#include "reports/pagesettings.h"
#include "reports/producttext.h"
#include "reports/reportnumber.h"
#include "reports/reportsummary.h"

#include <common/cqueryobject.h>
#include <common/diagrams.h>
#include <common/filedialog.h>
#include <common/kernelaccess.h>
#include <common/messagebox.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/propertyids.h>
#include <common/textalign.h>
#include <platform/text.h>
#include <results/loadcounts.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>

#include <cmath>

namespace reports {

namespace {

constexpr std::size_t kUserTextLine = 70;
constexpr const char* kWeightPattern = "0.000";

std::string right(std::string text, int width)
{
    return common::AlignText(text, width, 1);
}

std::string left(std::string text, int width)
{
    return common::AlignText(text, width, 2);
}

std::string exportNumber(GkHandle outer, uint16_t id, const std::string& pattern)
{
    return ExportNumberOf(outer, id, pattern);
}

// The name before its first "." unless the "." is its first character.
std::string cutSpaceName(const std::string& name)
{
    const std::size_t dot = name.find('.');
    return dot != std::string::npos && dot > 0 ? name.substr(0, dot) : name;
}

GkHandle keyedOuter(const char* key)
{
    return GkLoadFindOuterByString(common::currentLoad(), key, common::PropKey);
}

void collectOrderValues(ReportSummary& s)
{
    const GkHandle input = keyedOuter("nqInput");
    s.RptProductName = common::GetStringProp(input, common::PropProductName);
    s.RptProductCode = common::GetStringProp(input, common::PropProductCode);
    s.RptDateText = common::GetStringProp(input, common::PropDate);
    s.RptLoadName = platform::text::trim(common::GetStringProp(input, common::PropInputCaption));
    const std::string userText = common::GetStringProp(input, common::PropUserText);
    for (std::size_t i = 0; i < s.RptUserText.size(); ++i) {
        // Entry i takes characters from i * 70: a text of 150 gives 70, 70 and 10, and later
        // entries become empty. Text beyond the last entry is dropped. The comparison is needed
        // because substr throws when the start lies past the end.
        const std::size_t from = i * kUserTextLine;
        s.RptUserText[i] = from < userText.size() ? userText.substr(from, kUserTextLine) : std::string();
    }
}

void collectContainerRow(ContainerExportRow& row, GkHandle c, const std::string& pattern)
{
    // Lengths follow the decimal places from the page settings, while weights have three decimals
    // whatever the user chose. Both are aligned to a width of 8.
    const auto length = [&](uint16_t id) { return right(exportNumber(c, id, pattern), 8); };
    const auto weight = [&](uint16_t id) { return right(exportNumber(c, id, kWeightPattern), 8); };
    row.SolutionRef = right(common::GetStringProp(c, common::PropLoadDescription), 5);
    row.LoadLength = length(5201);
    row.LoadWidth = length(5202);
    row.LoadHeight = length(5203);
    row.Length = length(common::PropNominalLength);
    row.Width = length(common::PropNominalWidth);
    row.Height = length(common::PropNominalHeight);
    row.VolumeEfficiency = right(exportNumber(c, common::PropVehicleEfficiency, "##0.0"), 5);
    row.InnerCount = results::GetNumInnersIfContainer(c);
    row.ContentWeight = weight(8019);
    row.Weight = weight(common::PropWeight);
    row.ItemsWeight = weight(9051);
    row.ItemsGrossWeight = weight(9052);
    // Axle and section values sit under consecutive property ids, so the base id plus 1 or 2
    // reaches the next one. Unlike the lengths above, these texts are not padded.
    row.AxlePos = {exportNumber(c, common::PropVehicleAxlePositions, pattern), exportNumber(c, common::PropVehicleAxlePositions + 1, pattern)};
    row.AxleSupport = {exportNumber(c, common::PropVehicleAxleSupports, kWeightPattern), exportNumber(c, common::PropVehicleAxleSupports + 1, kWeightPattern)};
    row.SectionBoundary1 = exportNumber(c, common::PropVehicleAxleBounds, pattern);
    row.SectionBoundary2 = exportNumber(c, common::PropVehicleAxleBounds + 1, pattern);
    row.SectionWeight = {exportNumber(c, common::PropVehicleSectionWeights, kWeightPattern), exportNumber(c, common::PropVehicleSectionWeights + 1, kWeightPattern),
                         exportNumber(c, common::PropVehicleSectionWeights + 2, kWeightPattern)};
}

// A product of the walk as every container row needs it. The walk and these
// reads do not depend on the container, so they are made once for the order.
struct WalkedProduct {
    // Step of the walk that found the product, used as the index into Products. A step without a
    // product adds no entry, so the position in the vector cannot stand in for it.
    int row = 0;
    GkHandle outer = 0;
    std::string name, typeIndex, pieces;
    int32_t piecesCount = 0;
    bool palletLoad = false;
    // Stays 0 unless palletLoad is set.
    int32_t itemsPerPallet = 0;
};

// Two numbers run side by side: k counts steps and picks the row, while counter is the diagram
// number and may run ahead. With diagrams 1 and 3, and FindNextProduct giving 3 after 2, the steps
// k = 1 and 2 meet counter = 1 and 3.
std::vector<WalkedProduct> walkProducts(int productTypes)
{
    const common::cQueryObject query(results::FindDiagramOuter);
    std::vector<WalkedProduct> walked;
    int counter = 0;
    for (int k = 1; k <= productTypes; ++k) {
        const GkHandle p = NextProductOuter(counter);
        if (p == 0)
            continue;
        WalkedProduct w;
        w.row = k;
        w.outer = p;
        w.name = common::GetStringProp(p, common::PropName);
        w.typeIndex = std::to_string(common::cQueryObject::getPrdTypeByHnd(p));
        w.piecesCount = common::GetLongProp(p, common::PropPieces);
        w.pieces = std::to_string(w.piecesCount);
        // Must come after NextProductOuter, which may have moved counter on to the number of the
        // diagram it found.
        w.palletLoad = query.IsPalletLoadType(common::ProductDiagramId(counter));
        w.itemsPerPallet = w.palletLoad ? common::GetLongProp(p, common::PropItemCount) : 0;
        walked.push_back(std::move(w));
    }
    return walked;
}

void collectContainerProducts(ContainerExportRow& row, GkHandle c, const std::vector<WalkedProduct>& walked)
{
    // Container rows are kept between collections, so the sum has to start again from zero.
    row.ItemTotal = 0;
    for (const WalkedProduct& w : walked) {
        ProductExportRow& product = row.Products.at(w.row);
        const int32_t placed = results::CountProductPlacements(w.outer, c);
        product.Name = w.name;
        product.Pieces = w.pieces;
        product.Placed = std::to_string(placed);
        product.TypeIndex = w.typeIndex;
        product.ItemsPerPallet = w.palletLoad ? std::to_string(w.itemsPerPallet) : std::string("0");
        // One factor is widened first so that the multiplication runs in 64 bits. Three placed
        // pallets of 40 items give "120"; three placed pieces that are not pallet loads give "0".
        product.ItemsPerLoad =
            w.palletLoad ? std::to_string(static_cast<int64_t>(placed) * w.itemsPerPallet) : std::string("0");
        product.PiecesPerLoad = std::to_string(static_cast<int64_t>(placed) * w.piecesCount);
        // A pallet load counts by the items on it and anything else as one item per placement, so
        // those same two products would add 120 and 3.
        row.ItemTotal += placed * (w.palletLoad ? w.itemsPerPallet : 1);
    }
}

// Repeats the walk of walkProducts with the same start and the same number of steps, so index j
// here and WalkedProduct::row mean the same product. A change to one loop has to be made in the
// other. The caller must zero OrderTotalQuantity first, since quantities are added to it.
void collectOrderProducts(OrderDataRows& rows, const std::string& pattern)
{
    const common::cQueryObject query(results::FindDiagramOuter);
    int counter = 0;
    for (int j = 1; j <= rows.OrderProductTypes; ++j) {
        const GkHandle p = NextProductOuter(counter);
        if (p == 0)
            continue;
        ProductExportRow& product = rows.ProductRows.at(j);
        const int32_t id = common::ProductDiagramId(counter);
        product.Name = common::GetStringProp(p, common::PropName);
        product.Length = exportNumber(p, common::PropNominalLength, pattern);
        product.Width = exportNumber(p, common::PropNominalWidth, pattern);
        product.Height = exportNumber(p, common::PropNominalHeight, pattern);
        product.Weight = exportNumber(p, common::PropWeight, pattern);
        product.TypeIndex = std::to_string(query.getPrdType(id));
        product.TypeDescription = query.getPrdDesc(id);
        const int16_t quantity = common::GetWordProp(p, common::PropQuantity);
        product.Quantity = std::to_string(quantity);
        rows.OrderTotalQuantity += quantity;
        product.Description = platform::text::trim(common::GetStringProp(p, common::PropProductDescription));
        product.Label = platform::text::trim(common::GetStringProp(p, common::PropLabel));
        product.Pieces = std::to_string(common::GetLongProp(p, common::PropPieces));
    }
}

} // namespace

// Steps to the next product diagram and returns its handle, or 0 if none is found. Callers start
// counter at 0 and pass the same variable each time. When the next number has no diagram,
// FindNextProduct is asked for a later one, and counter jumps there only if that diagram exists.
// After a failed step counter has still gone up by one, so the next call tries a new number.
GkHandle NextProductOuter(int& counter)
{
    ++counter;
    GkHandle outer = results::FindDiagramOuter(common::ProductDiagramId(counter));
    if (outer != 0)
        return outer;
    const int next = results::FindNextProduct(static_cast<int16_t>(counter));
    if (next < 1)
        return 0;
    outer = results::FindDiagramOuter(common::ProductDiagramId(next));
    if (outer != 0)
        counter = next;
    return outer;
}

std::string ExportNumberOf(GkHandle outer, uint16_t id, const std::string& pattern)
{
    return FormatExportNumber(common::GetDoubleProp(outer, id), pattern);
}

// Joins bytes 1, 2 and 3 of the stored colour, in that order, as decimal numbers, in the form
// "255,0,128".
std::string ExportColourOf(GkHandle outer, uint16_t id)
{
    const int32_t colour = common::GetLongProp(outer, id);
    return std::to_string(GetColourByte(colour, 1)) + "," + std::to_string(GetColourByte(colour, 2)) + "," +
        std::to_string(GetColourByte(colour, 3));
}

OrderDataRows& orderDataRows()
{
    static OrderDataRows rows;
    return rows;
}

void ClearCollectedLoads()
{
    // Assigning a fresh value empties the object but does not replace it, so references from
    // orderDataRows() and reportSummary() stay valid.
    orderDataRows() = OrderDataRows{};
    reportSummary() = ReportSummary{};
}

std::string FormatExportNumber(double value, const std::string& pattern)
{
    std::string text = FormatReportNumber(value, pattern);
    const std::string& sign = common::regionalSymbols().DecimalSign;
    // Exported numbers carry a point whatever the region: "12,500" becomes "12.500". The test for
    // an empty sign matters because find would match it at position 0 and a point would be put in
    // front of the number.
    if (!sign.empty() && sign != ".") {
        if (const std::size_t at = text.find(sign); at != std::string::npos)
            text.replace(at, sign.size(), ".");
    }
    return text;
}

void CollectLoadData()
{
    LoadPageSettings(2);
    OrderDataRows& rows = orderDataRows();
    rows.ExportNumberFormat = ExportLengthPattern(pageSettings().DecimalPlaces);
    // A reference into the shared rows, not a copy, so ExportNumberFormat must keep its value
    // until this function ends.
    const std::string& pattern = rows.ExportNumberFormat;
    ReportSummary& s = reportSummary();
    collectOrderValues(s);
    s.RptFileName = DataFileNameOf(common::pathTable().LoadFilePath);
    const GkHandle space = keyedOuter("nqSpace");
    s.RptSpaceName = cutSpaceName(common::GetStringProp(space, common::PropName));
    s.RptSpaceLength = exportNumber(space, common::PropNominalLength, pattern);
    s.RptSpaceWidth = exportNumber(space, common::PropNominalWidth, pattern);
    s.RptSpaceHeight = exportNumber(space, common::PropNominalHeight, pattern);
    s.RptSpaceWeight = exportNumber(space, common::PropWeight, pattern);

    const GkHandle c = results::FindDiagramOuter(common::ContainerDiagramId(results::viewerState().CurrentContainer));
    // By now the order, file and space fields are already new. Without a container the user gets a
    // message, and the container fields below keep whatever they held before.
    if (c == 0) {
        common::BeepMsgBox(common::GetPhrase(10) + " " + common::GetPhrase(3955), common::MB_OK,
                           common::MB_ICONCRITICAL, common::GetPhrase(3845));
        return;
    }
    s.RptSolutionRef = common::GetStringProp(c, common::PropLoadDescription);
    s.RptLoadLength = exportNumber(c, common::PropVehicleLoadLength, pattern);
    s.RptLoadWidth = exportNumber(c, common::PropVehicleLoadWidth, pattern);
    s.RptLoadHeight = exportNumber(c, common::PropVehicleLoadHeight, pattern);
    s.RptLength = exportNumber(c, common::PropNominalLength, pattern);
    s.RptWidth = exportNumber(c, common::PropNominalWidth, pattern);
    s.RptHeight = exportNumber(c, common::PropNominalHeight, pattern);
    s.RptVolumeEfficiency = exportNumber(c, common::PropVehicleEfficiency, pattern);
    s.RptItemCount = GkOuterGetNumInners(c);
    s.RptContentWeight = exportNumber(c, common::PropVehiclePlacedWeight, kWeightPattern);
    s.RptWeight = exportNumber(c, common::PropWeight, kWeightPattern);
    s.RptItemsWeight = exportNumber(c, common::PropVehicleItemsWeight, kWeightPattern);
    s.RptItemsGrossWeight = exportNumber(c, common::PropVehicleGrossItems, kWeightPattern);
    s.RptFrontAxlePos = exportNumber(c, common::PropVehicleAxlePositions, pattern);
    s.RptRearAxlePos = exportNumber(c, common::PropVehicleAxlePositions + 1, pattern);
    s.RptFrontAxleSupport = exportNumber(c, common::PropVehicleAxleSupports, kWeightPattern);
    s.RptRearAxleSupport = exportNumber(c, common::PropVehicleAxleSupports + 1, kWeightPattern);
    s.RptSectionBoundary1 = exportNumber(c, common::PropVehicleAxleBounds, pattern);
    s.RptSectionBoundary2 = exportNumber(c, common::PropVehicleAxleBounds + 1, pattern);
    s.RptSection1Weight = exportNumber(c, common::PropVehicleSectionWeights, kWeightPattern);
    s.RptSection2Weight = exportNumber(c, common::PropVehicleSectionWeights + 1, kWeightPattern);
    s.RptSection3Weight = exportNumber(c, common::PropVehicleSectionWeights + 2, kWeightPattern);
}

void CollectOrderData(const std::string& dataFileName)
{
    LoadPageSettings(2);
    const std::string pattern = ExportLengthPattern(pageSettings().DecimalPlaces);
    ReportSummary& s = reportSummary();
    collectOrderValues(s);
    s.RptFileName = OrderFileNameOf(dataFileName);
    const GkHandle space = keyedOuter("nqSpace");
    // Here the space fields are aligned to a width of 8, whereas CollectLoadData stores them
    // unpadded. The name is aligned first and cut at its point afterwards.
    s.RptSpaceName = cutSpaceName(left(common::GetStringProp(space, common::PropName), 8));
    s.RptSpaceLength = right(exportNumber(space, common::PropNominalLength, pattern), 8);
    s.RptSpaceWidth = right(exportNumber(space, common::PropNominalWidth, pattern), 8);
    s.RptSpaceHeight = right(exportNumber(space, common::PropNominalHeight, pattern), 8);
    s.RptSpaceWeight = right(exportNumber(space, common::PropWeight, kWeightPattern), 8);

    OrderDataRows& rows = orderDataRows();
    // Has to be set before walkProducts, which takes it as the number of steps, and
    // collectOrderProducts uses it again for its own walk.
    rows.OrderProductTypes = results::CountInputBoxes();
    rows.OrderContainers = results::viewerState().ContainerCount;
    const std::vector<WalkedProduct> walked = walkProducts(rows.OrderProductTypes);
    for (int i = 1; i <= rows.OrderContainers; ++i) {
        const GkHandle c = results::FindDiagramOuter(common::ContainerDiagramId(i));
        // The first container without a diagram ends the whole collection, so the product rows and
        // the total quantity are then not refreshed.
        if (c == 0)
            return;
        ContainerExportRow& row = rows.ContainerRows.at(i);
        collectContainerRow(row, c, pattern);
        collectContainerProducts(row, c, walked);
    }
    // collectOrderProducts only adds to this total, so without the reset a second collection would
    // count the quantities of the first again.
    rows.OrderTotalQuantity = 0;
    collectOrderProducts(rows, pattern);
}

} // namespace reports
