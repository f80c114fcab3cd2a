/*
 * Builds the small kernel scene that the viewer tests work on and clears it away again. SetUp
 * makes a file with one load and stores both in the global input handles; the builders then add
 * their outers to the current load, so they can be used only after it. Products and vehicles get
 * the key and diagram id that belong to their number, which lets the code under test find them by
 * either.
 */
#include "viewerfixture.h"

#include "results/viewerstate.h"
#include "results/viewertables.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"
#include "common/viewersettings.h"

#include <cstdio>

namespace viewertest {

std::string objectRecord(std::initializer_list<std::pair<int, int>> cells)
{
    // Builds 15 fields of five characters, so {8, 101} puts "  101" at offsets 35 to 39. A value
    // wider than five characters would push the later fields out of place. If a cell is given
    // twice the last value wins, and cell numbers outside 1 to 15 are ignored.
    std::string record;
    for (int k = 1; k <= 15; ++k) {
        int value = 0;
        for (const auto& [cell, v] : cells)
            if (cell == k)
                value = v;
        char field[8];
        std::snprintf(field, sizeof field, "%5d", value);
        record += field;
    }
    return record;
}

void ViewerFixture::SetUp()
{
    // Globals left by an earlier test are cleared first, so each test starts from the same state.
    results::resetViewerGlobals();
    common::viewerSettings() = {};
    m_file = GkNewFile();
    common::inputFileHandles().KernelFile = m_file;
    common::inputFileHandles().CurrentLoad = GkFileNewLoad(m_file);
    results::FillViewerNames();
}

void ViewerFixture::TearDown()
{
    // A test may have let the file go or opened another one in its place.
    const GkHandle held = common::inputFileHandles().KernelFile;
    GkDeleteFile(held);
    // The comparison keeps a file that was not replaced from being deleted twice.
    if (m_file != held)
        GkDeleteFile(m_file);
    common::inputFileHandles() = {};
    results::resetViewerGlobals();
}

GkHandle ViewerFixture::addProduct(int n, int16_t kind, double length, double width, double height)
{
    const GkHandle o = GkLoadNewBoxOuter(common::currentLoad());
    common::SetStringProp(o, common::PropKey, "nqProduct" + std::to_string(n));
    common::SetWordProp(o, common::PropProductType, kind);
    const double sizes[] = {length, width, height};
    // Length, width and height have consecutive property ids, so the index is added to the first
    // one. Real and nominal sizes are set alike.
    for (uint16_t i = 0; i < 3; ++i) {
        common::SetDoubleProp(o, static_cast<uint16_t>(common::PropLength + i), sizes[i]);
        common::SetDoubleProp(o, static_cast<uint16_t>(common::PropNominalLength + i), sizes[i]);
    }
    common::SetStringProp(o, common::PropObjectRecord, objectRecord({{8, common::ProductDiagramId(n)}}));
    return o;
}

GkHandle ViewerFixture::addVehicle(int v, int16_t count)
{
    const GkHandle o = GkLoadNewTruckOuter(common::currentLoad());
    common::SetStringProp(o, common::PropKey, "nqCargoVane" + std::to_string(v));
    common::SetStringProp(o, common::PropObjectRecord, objectRecord({{8, common::ContainerDiagramId(v)}}));
    // Tests expect these figures in their texts, such as 6000.4 and 2350.2, so a change here
    // breaks them. The load sizes differ from the inside sizes to show which of the two was read.
    const double inside[] = {12000, 2400, 2600}, load[] = {6000.4, 2350.25, 1800};
    for (uint16_t i = 0; i < 3; ++i) {
        common::SetDoubleProp(o, static_cast<uint16_t>(common::PropLength + i), inside[i]);
        common::SetDoubleProp(o, static_cast<uint16_t>(common::PropNominalLength + i), inside[i]);
        common::SetDoubleProp(o, static_cast<uint16_t>(common::PropVehicleLoadLength + i), load[i]);
    }
    common::SetWordProp(o, common::PropVehicleCount, count);
    return o;
}

GkHandle ViewerFixture::place(GkHandle container, GkHandle item, int32_t x, int16_t orientation)
{
    // Items are placed along x only, with y and z at 0, so the caller must choose x to keep them
    // apart.
    return GkOuterNewInner(container, x, 0, 0, orientation, item);
}

} // namespace viewertest
