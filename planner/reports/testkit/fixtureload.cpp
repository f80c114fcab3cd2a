/*
 * Builds a small load with known values for the report tests and makes it the program's current
 * one through the shared handles and viewer state. Products are made before containers, because
 * placements refer to product handles, and containers before the pictures, which hang on the first
 * container. Outers are found again by their key string, so the keys here must match those the
 * callers look up. The placements can then be replaced by solid rows, and freeing the fixture
 * clears the shared handles as well.
 */
#include "reports_testkit/fixtureload.h"

#include "results/outertree.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <cstdio>

namespace reports_testkit {

namespace {

// The number, not the position in the table, forms the keys and the diagram id.
struct ProductData {
    int number;
    const char* name;
    double length, width, height, weight; // millimetres and kilograms
    int16_t type;
    int16_t quantity;
    const char* sku;
};

// The row order matches the columns of kPlacements. Numbers 3 and 4 are left out, so position and
// number differ for the last product.
const ProductData kProducts[] = {
    {1, "Carton A", 600, 400, 300, 12.5, 1, 40, "SKU-001"},
    {2, "Carton B", 400, 300, 250, 8.0, 2, 24, "SKU-002"},
    {5, "Pallet C", 1200, 800, 1000, 400.0, 400, 6, "SKU-005"},
};

// Which products each container holds, and how many of each.
const int kPlacements[2][3] = {{3, 2, 1}, {1, 1, 0}};

double length(double mm, FixtureUnits units)
{
    // 600 mm become about 23.62 inches.
    return units == FixtureUnits::Inch ? mm / 25.4 : mm;
}
double weight(double kg, FixtureUnits units)
{
    // 12.5 kg become 27.5575 pounds.
    return units == FixtureUnits::Inch ? kg * 2.2046 : kg;
}

GkHandle keyedOuter(GkHandle load, const std::string& key)
{
    GkHandle outer = GkLoadNewBoxOuter(load);
    GkSetString(outer, common::PropKey, key.c_str());
    return outer;
}

void setSize(GkHandle outer, double l, double w, double h, FixtureUnits units)
{
    // Sets the nominal sizes only; the PropLength group is filled by loadFixtureInRows.
    GkSetDouble(outer, common::PropNominalLength, length(l, units));
    GkSetDouble(outer, common::PropNominalWidth, length(w, units));
    GkSetDouble(outer, common::PropNominalHeight, length(h, units));
}

// The object record carries the diagram id in characters 37 to 41.
void setObjectRecord(GkHandle outer, int32_t diagramId)
{
    char id[8];
    // The id is right-aligned in five characters after 36 zeros, so 101 is stored as two spaces
    // and "101". An id of more than five digits would push the rest of the record along.
    std::snprintf(id, sizeof id, "%5d", static_cast<int>(diagramId));
    const std::string record = std::string(36, '0') + id + "00000";
    GkSetString(outer, common::PropObjectRecord, record.c_str());
}

GkHandle keyedOuterOf(GkHandle load, const std::string& key)
{
    return GkLoadFindOuterByString(load, key.c_str(), common::PropKey);
}

void buildInput(GkHandle load)
{
    GkHandle input = keyedOuter(load, "nqInput");
    GkSetString(input, common::PropProductName, "Fixture Order");
    GkSetString(input, common::PropProductCode, "FX-100");
    GkSetString(input, common::PropDate, "14/03/2026");
    GkSetString(input, common::PropInputCaption, "Order7.NLF");
    GkSetString(input, common::PropUserText, fixtureUserText().c_str());
    // Equals the highest product number, 5, not the three products that exist.
    GkSetShort(input, common::PropProductCount, 5);
}

void buildSpace(GkHandle load, FixtureUnits units)
{
    GkHandle space = keyedOuter(load, "nqSpace");
    GkSetString(space, common::PropName, "20ft.std");
    setSize(space, 5900, 2350, 2390, units);
    GkSetDouble(space, common::PropWeight, weight(2200, units));
}

GkHandle buildProduct(GkHandle load, const ProductData& p, FixtureUnits units)
{
    const std::string number = std::to_string(p.number);
    // A product has two outers, the input box and the product itself, with the same name and size.
    GkHandle box = keyedOuter(load, "nqInputBox" + number);
    GkSetString(box, common::PropName, p.name);
    setSize(box, p.length, p.width, p.height, units);
    GkHandle product = keyedOuter(load, "nqProduct" + number);
    GkSetString(product, common::PropName, p.name);
    GkSetString(product, common::PropLabel, ("L" + number).c_str());
    setSize(product, p.length, p.width, p.height, units);
    GkSetDouble(product, common::PropWeight, weight(p.weight, units));
    GkSetLong(product, common::PropFaceColorB, 0x123456);
    GkSetShort(product, common::PropQuantity, p.quantity);
    GkSetString(product, common::PropProductDescription, (std::string(p.name) + " description").c_str());
    GkSetString(product, common::PropSku, p.sku);
    GkSetString(product, common::PropLocation, ("Bay " + number).c_str());
    GkSetLong(product, common::PropColor, 0x00ff00);
    GkSetShort(product, common::PropProductType, p.type);
    GkSetLong(product, common::PropPieces, p.quantity);
    setObjectRecord(product, common::ProductDiagramId(p.number));
    // The pallet type gets a third outer for its build, and both carry the same item count of 40.
    if (p.type == 400) {
        GkSetLong(product, common::PropItemCount, 40);
        GkHandle build = keyedOuter(load, "nqBuild" + number);
        GkSetLong(build, common::PropItemCount, 40);
    }
    // The product outer is returned, not the input box, since the placements refer to it.
    return product;
}

void setContainerProperties(GkHandle c, int n, FixtureUnits units)
{
    GkSetString(c, common::PropName, ("Container " + std::to_string(n)).c_str());
    setSize(c, 5900, 2350, 2390, units);
    GkSetDouble(c, common::PropWeight, weight(2200, units));
    GkSetString(c, common::PropLoadDescription, ("REF-" + std::to_string(n)).c_str());
    // Gives 2000, 2001 and 2002 mm, so a mix-up of the three ids shows in the output.
    for (uint16_t id = 5201; id <= 5203; ++id)
        GkSetDouble(c, id, length(2000.0 + id - 5201, units));
    GkSetDouble(c, common::PropVehicleEfficiency, n == 1 ? 85.27 : 33.3);
    GkSetDouble(c, common::PropVehiclePlacedWeight, weight(950, units));
    GkSetString(c, common::PropTitle, ("Vehicle " + std::to_string(n)).c_str());
    GkSetDouble(c, common::PropVehicleItemsWeight, weight(950, units));
    // The gross weight agrees with the parts above: 2200 for the container plus 950 for the items
    // is 3150.
    GkSetDouble(c, common::PropVehicleGrossItems, weight(3150, units));
    const uint16_t lengths[] = {9072, 9073, 9074, 9075};
    for (std::size_t i = 0; i < 4; ++i)
        GkSetDouble(c, lengths[i], length(1000.0 * (i + 1), units));
    // The five ids get 100, 200, 300, 400 and 500 kg, each converted to the chosen units.
    for (uint16_t id = 9080; id <= 9084; ++id)
        GkSetDouble(c, id, weight(100.0 * (id - 9079), units));
    // Ids 1063 to 1065 get 0 and 1066 to 1068 get 1, the reverse of what FakeResults sets for the
    // order view.
    for (uint16_t face = 1063; face <= 1068; ++face)
        GkSetShort(c, face, face < 1066 ? 0 : 1);
    GkSetShort(c, common::PropSequenceStop, 0);
    GkSetShort(c, common::PropHideContent, 0);
    setObjectRecord(c, common::ContainerDiagramId(n));
}

void buildContainers(GkHandle load, const std::vector<GkHandle>& products, FixtureUnits units)
{
    for (int n = 1; n <= 2; ++n) {
        GkHandle c = keyedOuter(load, "nqCargoVane" + std::to_string(n));
        setContainerProperties(c, n, units);
        if (n == 1)
            GkSetShort(c, common::PropVehicleCount, 2);
        for (std::size_t p = 0; p < products.size(); ++p) {
            // Container 1 gets 3 + 2 + 1 = 6 placements and container 2 gets 1 + 1 + 0 = 2. All
            // lie at the origin, so they serve for counting, not for a sensible picture.
            for (int k = 0; k < kPlacements[n - 1][p]; ++k)
                GkOuterNewInner(c, 0, 0, 0, 0, products[p]);
        }
    }
}

void buildViewer(GkHandle load)
{
    GkHandle viewer = keyedOuter(load, "nqViewerZQ");
    GkSetString(viewer, common::PropUserTextFont, "Arial");
    // The settings that follow the font name are addressed as the next ids after it.
    GkSetString(viewer, common::PropUserTextFont + 1, "8");
    GkSetString(viewer, common::PropUserTextFont + 2, "0");
    GkSetString(viewer, common::PropUserTextFont + 3, "0");
    GkSetShort(viewer, common::PropViewerDisplayMode, 1);
    GkSetShort(viewer, common::PropViewerMode, 1);
}

void buildPictures(GkHandle load)
{
    // The first container must exist by now, as the four pictures with their four side views each
    // are attached to it.
    GkHandle first = GkLoadFindOuterByString(load, "nqCargoVane1", common::PropKey);
    for (int i = 1; i <= 4; ++i) {
        const std::string key = "nqContextP" + std::to_string(i);
        common::NewDiagramContext(first, key, 640, 400, 0, 0);
        for (const char* side : {"a", "b", "c", "d"})
            common::NewDiagramContext(first, key + side, 320, 200, 0, 0);
    }
}

void registerNames()
{
    // Names registered by an earlier fixture would otherwise remain beside the new ones.
    results::clearViewerNames();
    for (int n = 1; n <= 2; ++n)
        results::setViewerName(common::ContainerDiagramId(n), "nqCargoVane" + std::to_string(n));
    for (const ProductData& p : kProducts)
        results::setViewerName(common::ProductDiagramId(p.number), "nqProduct" + std::to_string(p.number));
    auto& state = results::viewerState();
    state.CurrentContainer = 1;
    state.ContainerCount = 2;
    state.iPRNSEL = 1;
}

} // namespace

// Swaps the loose placements for packed rows: 40 of Carton A in container 1 and 24 of Carton B in
// container 2. It looks the outers up by key, so the fixture must have been built before. Sizes
// are written in millimetres without conversion, so it fits a load not built in inches.
void loadFixtureInRows(const FixtureLoad& fixture)
{
    struct Row {
        const char* product;
        int count;
        double size[3];
    };
    const Row rows[] = {{"nqProduct1", 40, {600, 400, 300}}, {"nqProduct2", 24, {400, 300, 250}}};
    const double space[] = {5900, 2350, 2390};
    for (int n = 1; n <= 2; ++n) {
        const Row& row = rows[n - 1];
        const GkHandle container = keyedOuterOf(fixture.load, "nqCargoVane" + std::to_string(n));
        const GkHandle product = keyedOuterOf(fixture.load, row.product);
        for (uint16_t k = 0; k < 3; ++k) {
            // Length, width and height are taken as three consecutive ids starting at PropLength.
            GkSetDouble(container, static_cast<uint16_t>(common::PropLength + k), space[k]);
            GkSetDouble(product, static_cast<uint16_t>(common::PropLength + k), row.size[k]);
        }
        // The placements at the origin go first, or they would overlap the rows.
        results::DeleteAllInners(container);
        GkRemoveProp(container, common::PropSequenceStop); // the sequence stop 0 would hide every placement
        // Five lie across the width and four along the length, so a layer holds 20. For Carton A,
        // k = 27 gives 27 / 5 % 4 = 1 and x = 600, 27 % 5 = 2 and y = 800, 27 / 20 = 1 and z =
        // 300. The divisions are on whole numbers and must stay so, or the boxes would drift off
        // the grid.
        for (int k = 0; k < row.count; ++k)
            GkOuterNewInner(container, static_cast<int32_t>((k / 5 % 4) * row.size[0]),
                            static_cast<int32_t>((k % 5) * row.size[1]), static_cast<int32_t>(k / 20 * row.size[2]), 0,
                            product);
    }
}

std::string fixtureUserText()
{
    std::string text;
    for (int line = 1; line <= 6; ++line) {
        std::string one = "User text line " + std::to_string(line);
        text += one + std::string(70 - one.size(), ' ');
    }
    return text;
}

std::vector<int32_t> fixtureDiagramIds()
{
    // A fixed list for the two containers and products 1, 2 and 5; it has to be kept in step with
    // registerNames when the fixture changes.
    return {1, 2, 101, 102, 105};
}

FixtureLoad buildFixtureLoad(FixtureUnits units)
{
    FixtureLoad fixture;
    fixture.file = GkNewFile();
    fixture.load = GkFileNewLoad(fixture.file);
    // From here on, code that asks for the current load, such as FakeResults, works on this
    // fixture.
    common::inputFileHandles().KernelFile = fixture.file;
    common::inputFileHandles().CurrentLoad = fixture.load;
    buildInput(fixture.load);
    buildSpace(fixture.load, units);
    // Filled in table order, because buildContainers uses the position to pick the column of
    // kPlacements.
    std::vector<GkHandle> products;
    for (const ProductData& p : kProducts)
        products.push_back(buildProduct(fixture.load, p, units));
    buildContainers(fixture.load, products, units);
    buildViewer(fixture.load);
    buildPictures(fixture.load);
    registerNames();
    return fixture;
}

void freeFixtureLoad(FixtureLoad& fixture)
{
    // A zero handle means nothing was built or it is already freed, so a second call does no harm.
    if (fixture.file != 0)
        GkDeleteFile(fixture.file);
    // The shared handles are cleared too, so that nothing reaches the deleted file through them.
    // The registered viewer names stay until the next fixture is built.
    common::inputFileHandles() = common::InputFileHandles{};
    fixture = FixtureLoad{};
}

} // namespace reports_testkit
