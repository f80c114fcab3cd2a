/*
 * Turns the collected report summary and the product properties into three text forms: one
 * semicolon-separated line, a list with one value per line, and an INI file covering the whole
 * order. The first two share SolutionTextValues, whose values are identified by position alone,
 * and describe the current container. The INI form steps CurrentContainer through the containers
 * and calls CollectLoadData for each, since the summary holds one container at a time. For the
 * line and list forms the caller must have collected the data and set ExportFile beforehand.
 */
#include "reports/solutiontext.h"

#include "reports/orderdata.h"
#include "reports/pagesettings.h"
#include "reports/producttext.h"
#include "reports/reportnumber.h"
#include "reports/reportsummary.h"

#include <common/cqueryobject.h>
#include <common/diagrams.h>
#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <common/propertyids.h>
#include <platform/files.h>
#include <platform/ini.h>
#include <platform/text.h>
#include <results/loadcounts.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>

#include <algorithm>
#include <array>

namespace reports {

namespace {

constexpr const char* kLineEnd = "\r\n";

// A line break inside a value would end its line early or, in the INI form,
// start a key of its own.
std::string oneLine(std::string text)
{
    // Both characters are replaced one for one, so a "\r\n" pair becomes two spaces.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

std::string number(GkHandle outer, uint16_t id, const std::string& pattern)
{
    return ExportNumberOf(outer, id, pattern);
}

std::string itemsPerPallet(GkHandle product)
{
    // Products that are not pallet loads still yield "0", which keeps the later values of the
    // positional forms in their places.
    const common::cQueryObject query(results::FindDiagramOuter);
    return query.IsPalletLoadByHnd(product) ? std::to_string(common::GetLongProp(product, common::PropItemCount))
                                            : std::string("0");
}

// Resolves the viewer's current container number to its outer handle. The result follows
// CurrentContainer, so it must be fetched again after that number changes.
GkHandle currentContainer()
{
    return results::FindDiagramOuter(common::ContainerDiagramId(results::viewerState().CurrentContainer));
}

// Appends the 32 values that describe the order and the current container: eight one by one, then
// 24 trimmed measures from the loop. Readers can tell them apart only by position, so inserting or
// reordering a value shifts whatever follows it. The list form differs here just in trimming the
// file name.
void orderValues(std::vector<std::string>& v, bool listForm)
{
    const ReportSummary& s = reportSummary();
    v.push_back(s.RptProductName);
    v.push_back(s.RptProductCode);
    v.push_back(s.RptSolutionRef);
    v.push_back(listForm ? platform::text::trim(s.RptFileName) : s.RptFileName);
    v.push_back(s.RptDateText);
    v.push_back(s.RptSpaceName);
    v.push_back(std::to_string(common::pathTable().Units));
    v.push_back(std::to_string(s.RptItemCount));
    for (const std::string* value :
         {&s.RptVolumeEfficiency, &s.RptSpaceLength,      &s.RptSpaceWidth,      &s.RptSpaceHeight,
          &s.RptSpaceWeight,      &s.RptLoadLength,       &s.RptLoadWidth,       &s.RptLoadHeight,
          &s.RptItemsWeight,      &s.RptItemsGrossWeight, &s.RptLength,          &s.RptWidth,
          &s.RptHeight,           &s.RptContentWeight,    &s.RptWeight,          &s.RptFrontAxlePos,
          &s.RptRearAxlePos,      &s.RptFrontAxleSupport, &s.RptRearAxleSupport, &s.RptSectionBoundary1,
          &s.RptSectionBoundary2, &s.RptSection1Weight,   &s.RptSection2Weight,  &s.RptSection3Weight})
        v.push_back(platform::text::trim(*value));
}

// Appends one product's block: 12 values, or 17 when version is 2. The count of placements refers
// to the given container, while the other properties belong to the product itself. The list form
// trims several texts that the line form keeps with their padding.
void productValues(std::vector<std::string>& v, GkHandle p, GkHandle container, bool listForm, int version)
{
    const std::string& pattern = orderDataRows().ExportNumberFormat;
    const auto listTrimmed = [&](const std::string& text) { return listForm ? platform::text::trim(text) : text; };
    const int32_t placed = results::CountProductPlacements(p, container);
    const int32_t pieces = common::GetLongProp(p, common::PropPieces);
    v.push_back(platform::text::trim(common::GetStringProp(p, common::PropName)));
    v.push_back(listTrimmed(number(p, common::PropNominalLength, pattern)));
    v.push_back(listTrimmed(number(p, common::PropNominalWidth, pattern)));
    v.push_back(listTrimmed(number(p, common::PropNominalHeight, pattern)));
    v.push_back(listTrimmed(number(p, common::PropWeight, "0.000")));
    v.push_back(std::to_string(placed));
    v.push_back(std::to_string(common::cQueryObject::getPrdTypeByHnd(p)));
    v.push_back(ExportColourOf(p, common::PropFaceColorB));
    v.push_back(listTrimmed(common::GetStringProp(p, common::PropLabel)));
    v.push_back(itemsPerPallet(p));
    v.push_back(std::to_string(pieces));
    // Widened before multiplying, because 100000 placements of 50000 pieces make 5000000000, which
    // does not fit in 32 bits.
    v.push_back(std::to_string(static_cast<int64_t>(placed) * pieces));
    // The additional values sit at the end of the block, so the first 12 keep their offsets within
    // a product in either version.
    if (version != 2)
        return;
    v.push_back(std::to_string(common::GetWordProp(p, common::PropQuantity)));
    v.push_back(listTrimmed(common::GetStringProp(p, common::PropProductDescription)));
    v.push_back(listTrimmed(common::GetStringProp(p, common::PropSku)));
    v.push_back(listTrimmed(common::GetStringProp(p, common::PropLocation)));
    v.push_back(listTrimmed(common::cQueryObject::getPrdDescByHnd(p)));
}

// Values "A" and "B" become "A;B;" plus a line end in the line form, and two separate lines in the
// list form. The last value is therefore followed by a separator too. The bytes are built
// completely first and then handed over in a single atomic write to ExportFile.
bool writeText(const std::vector<std::string>& values, bool listForm)
{
    std::string bytes;
    for (const std::string& value : values)
        bytes += oneLine(value) + (listForm ? kLineEnd : ";");
    if (!listForm)
        bytes += kLineEnd;
    return platform::files::writeAtomic(common::pathTable().ExportFile, bytes);
}

// Writes one section's keys in order; false at the first that fails.
using Keys = std::vector<std::pair<std::string, std::string>>;
bool writeKeys(const std::string& path, const std::string& section, const Keys& keys)
{
    // Keys are written one at a time, so those before a failure are already in the file when false
    // is returned.
    for (const auto& [key, value] : keys) {
        if (!platform::ini::writeString(path, section, key, oneLine(value)))
            return false;
    }
    return true;
}

// Builds the section that holds for the whole order. Its space measures and axle positions come
// from the summary, which WriteSolutionInfoIni has filled for container 1 by then. User texts are
// numbered from 1, so element 0 becomes "UserText1".
Keys generalKeys(int productTypes)
{
    const ReportSummary& s = reportSummary();
    Keys keys = {{"ProductName", s.RptProductName},
                 {"ProductCode", s.RptProductCode},
                 {"DataFileName", s.RptFileName},
                 {"CreationDate", s.RptDateText},
                 {"Truck/ContainerName", s.RptSpaceName},
                 {"units", std::to_string(common::pathTable().Units)},
                 {"Truck/ContainerLength", s.RptSpaceLength},
                 {"Truck/ContainerWidth", s.RptSpaceWidth},
                 {"Truck/ContainerHeight", s.RptSpaceHeight},
                 {"Truck/ContainerWeight", s.RptSpaceWeight},
                 {"NumOfProductTypes", std::to_string(productTypes)}};
    for (std::size_t i = 0; i < s.RptUserText.size(); ++i)
        keys.emplace_back("UserText" + std::to_string(i + 1), s.RptUserText[i]);
    keys.insert(keys.end(),
                {{"AxleFront", s.RptFrontAxlePos},
                 {"AxleRear", s.RptRearAxlePos},
                 {"Section12", s.RptSectionBoundary1},
                 {"Section23", s.RptSectionBoundary2},
                 {"NumOfTrucks", std::to_string(results::viewerState().ContainerCount)}});
    return keys;
}

// Describes a product independently of any container; how many were placed is left to the
// container sections. Lengths use the shared export pattern, while the weight has a fixed three
// decimals.
Keys productKeys(GkHandle p)
{
    const std::string& pattern = orderDataRows().ExportNumberFormat;
    return {{"Type", std::to_string(common::cQueryObject::getPrdTypeByHnd(p))},
            {"Name", common::GetStringProp(p, common::PropName)},
            {"Length", number(p, common::PropNominalLength, pattern)},
            {"Width", number(p, common::PropNominalWidth, pattern)},
            {"Height", number(p, common::PropNominalHeight, pattern)},
            {"Weight", number(p, common::PropWeight, "0.000")},
            {"RGBColourValue", ExportColourOf(p, common::PropFaceColorB)},
            {"Label", common::GetStringProp(p, common::PropLabel)},
            {"ItemsPerPallet", itemsPerPallet(p)},
            {"PiecesPerProduct", std::to_string(common::GetLongProp(p, common::PropPieces))},
            {"OrderQty", std::to_string(common::GetWordProp(p, common::PropQuantity))},
            {"Description", platform::text::trim(common::GetStringProp(p, common::PropProductDescription))},
            {"SKU Code", platform::text::trim(common::GetStringProp(p, common::PropSku))},
            {"Location", platform::text::trim(common::GetStringProp(p, common::PropLocation))},
            {"Type Description", common::cQueryObject::getPrdDescByHnd(p)}};
}

// Builds the section for container i from the summary and the current container, so
// CurrentContainer must already be i and CollectLoadData must have run for it. The index i itself
// serves only to find the picture.
Keys containerKeys(int i, int productTypes, const std::vector<std::string>& pictures, bool forCallingProgram)
{
    const ReportSummary& s = reportSummary();
    Keys keys = {{"SolutionRef", s.RptSolutionRef},         {"ProductsPerLoad", std::to_string(s.RptItemCount)},
                 {"CubeEfficiency", s.RptVolumeEfficiency}, {"ProductLength", s.RptLoadLength},
                 {"ProductWidth", s.RptLoadWidth},          {"ProductHeight", s.RptLoadHeight},
                 {"ProductNetWeight", s.RptItemsWeight},    {"ProductGrossWeight", s.RptItemsGrossWeight},
                 {"LoadNetWeight", s.RptContentWeight},     {"LoadGrossWeight", s.RptWeight},
                 {"WgtOnFrontAxle", s.RptFrontAxleSupport}, {"WgtOnRearAxle", s.RptRearAxleSupport},
                 {"FrontSectionWgt", s.RptSection1Weight},  {"CentreSectionWgt", s.RptSection2Weight},
                 {"RearSectionWgt", s.RptSection3Weight}};
    // The picture list is indexed from 1 like the containers, with a blank entry at 0. A container
    // beyond its end gets an empty JPEG value, and a calling program gets no such key.
    if (!forCallingProgram)
        keys.emplace_back("JPEG", static_cast<std::size_t>(i) < pictures.size() ? pictures[i] : std::string());
    const GkHandle container = currentContainer();
    int counter = 0;
    for (int k = 1; k <= productTypes; ++k) {
        const std::string stem = "Product_" + std::to_string(k);
        // The zeros stand when no handle is found, so the three keys still appear for every
        // product number up to productTypes.
        int64_t count = 0, items = 0, pieces = 0;
        if (const GkHandle p = NextProductOuter(counter); p != 0) {
            count = results::CountProductPlacements(p, container);
            const int32_t perLoad = common::GetLongProp(p, common::PropItemCount);
            // A product without an item count stands for itself. With 20 placed, 48 items and 2
            // pieces each this gives 960 items and 40 pieces; with an item count of 0 the items
            // are 20.
            items = perLoad != 0 ? count * perLoad : count;
            pieces = count * common::GetLongProp(p, common::PropPieces);
        }
        keys.insert(keys.end(),
                    {{stem + "_Count", std::to_string(count)},
                     {stem + "_ItemPerLoad", std::to_string(items)},
                     {stem + "_PiecesPerLoad", std::to_string(pieces)}});
    }
    return keys;
}

// Legend for the numbers written under the "Type" key, built once and returned by reference.
const Keys& productTypeGuide()
{
    static const Keys guide = {{"1", "Standard Box"},
                               {"2", "RSC Box"},
                               {"3", "End Loader Box"},
                               {"4", "Standard Tray"},
                               {"5", "Cylinder/Drum"},
                               {"6", "Schematic Pallet Load"},
                               {"7", "Schematic Pallet Load (No Base)"},
                               {"8", "Schematic Pallet Load (Block Base)"},
                               {"9", "Schematic Pallet Load (Slip Sheet)"},
                               {"10", "Variable Tray"},
                               {"11", "Display Case"},
                               {"12", "Pallet Load"},
                               {"13", "Slave Load"}};
    return guide;
}

// Writes the general section, the products, the containers and finally the legend, stopping at the
// first failure. It leaves CurrentContainer on the last container reached; WriteSolutionInfoIni
// puts the earlier number back.
bool writeOrderIni(const std::string& path, const std::vector<std::string>& pictures, bool forCallingProgram)
{
    const int productTypes = results::CountProductOuters();
    if (!writeKeys(path, "General", generalKeys(productTypes)))
        return false;
    // The counter carries the position from one NextProductOuter call to the next, so a fresh walk
    // has to start at 0.
    int counter = 0;
    for (int i = 1; i <= productTypes; ++i) {
        const GkHandle p = NextProductOuter(counter);
        if (p != 0 && !writeKeys(path, "Product#" + std::to_string(i), productKeys(p)))
            return false;
    }
    for (int i = 1; i <= results::viewerState().ContainerCount; ++i) {
        results::viewerState().CurrentContainer = static_cast<int16_t>(i);
        // Must follow the change of CurrentContainer and precede containerKeys, or the section
        // would carry the previous container's figures.
        CollectLoadData();
        if (!writeKeys(path, "Container#" + std::to_string(i),
                       containerKeys(i, productTypes, pictures, forCallingProgram)))
            return false;
    }
    return writeKeys(path, "Guide For Product Types", productTypeGuide());
}

} // namespace

// Joins the 32 order values, the number of products and one block per product. With two products
// that is 32 + 1 + 2 * 12 = 57 values, or 67 when version is 2.
std::vector<std::string> SolutionTextValues(bool listForm, int version)
{
    std::vector<std::string> values;
    orderValues(values, listForm);
    const int16_t products = results::CountProductOuters();
    values.push_back(std::to_string(products));
    const GkHandle container = currentContainer();
    int counter = 0;
    for (int r = 1; r <= products; ++r) {
        if (const GkHandle p = NextProductOuter(counter); p != 0)
            productValues(values, p, container, listForm, version);
    }
    return values;
}

bool WriteSolutionTextLine()
{
    return writeText(SolutionTextValues(false, pageSettings().AsciiVersion), false);
}

bool WriteSolutionTextList()
{
    // Has to be set before the values are gathered, because productValues formats its lengths with
    // this pattern.
    orderDataRows().ExportNumberFormat = ExportLengthPattern(pageSettings().DecimalPlaces);
    return writeText(SolutionTextValues(true, pageSettings().AsciiVersion), true);
}

bool WriteSolutionInfoIni(const std::string& path, const std::vector<std::string>& pictures, bool forCallingProgram)
{
    // The walk over the containers changes the viewer's selection, so the number is kept and
    // restored whether or not the writing succeeds.
    const int16_t kept = results::viewerState().CurrentContainer;
    results::viewerState().CurrentContainer = 1;
    // The general section reads the summary before the container loop starts, so container 1 is
    // collected here.
    CollectLoadData();
    const bool written = writeOrderIni(path, pictures, forCallingProgram);
    results::viewerState().CurrentContainer = kept;
    return written;
}

} // namespace reports
