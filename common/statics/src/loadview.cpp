/*
 * Turns the records of a load editor's file into weights with positions and passes them to the
 * statics functions. importFile reads the file and hands over to setRecords, which builds the item
 * list once. The weighing methods then work from that list and the stored records, so either of
 * the two must run before them.
 */
#include "statics/loadview.h"

#include "loadrecords/editorfile.h"

#include <platform/files.h>

namespace statics {
namespace {

// File code 1-24 to the orientation of the kernel's numbering.
constexpr int kKernelOrientation[24] = {0, 1, 2, 3, 12, 13, 14, 15, 16, 17, 18, 19,
                                        6, 7, 4, 5, 10, 11, 8,  9,  20, 21, 22, 23};
// For each kernel orientation, the vehicle axis (0 x, 1 y, 2 z) along which the
// item's length, width and height lie.
constexpr int kAxisOf[24][3] = {
    {0, 1, 2}, {1, 0, 2}, {0, 1, 2}, {1, 0, 2}, {0, 1, 2}, {1, 0, 2}, {0, 1, 2}, {1, 0, 2},
    {0, 2, 1}, {1, 2, 0}, {0, 2, 1}, {1, 2, 0}, {0, 2, 1}, {1, 2, 0}, {0, 2, 1}, {1, 2, 0},
    {2, 1, 0}, {2, 0, 1}, {2, 1, 0}, {2, 0, 1}, {2, 1, 0}, {2, 0, 1}, {2, 1, 0}, {2, 0, 1},
};

} // namespace

std::array<double, 3> orientedExtents(int16_t fileCode, double length, double width, double height)
{
    // The file code goes through two tables: code 9 gives kernel orientation 16, whose axes are 2,
    // 1, 0.
    const int kernel = fileCode >= 1 && fileCode <= 24 ? kKernelOrientation[fileCode - 1] : 0;
    std::array<double, 3> extents{};
    const double dims[3] = {length, width, height};
    // Each row names all three axes once, so every extent is filled. With code 9 a 400 x 200 x 100
    // item becomes 100 along x, 200 along y and 400 along z.
    for (int i = 0; i < 3; ++i)
        extents[kAxisOf[kernel][i]] = dims[i];
    return extents;
}

bool LoadView::importFile(const std::string& path)
{
    // Cleared before reading, so a failed import leaves no items of the load before.
    m_items.clear();
    const auto bytes = platform::files::readAll(path);
    loadrecords::LoadRecords records;
    if (!bytes || loadrecords::ReadEditorFile(*bytes, records) != loadrecords::ReadResult::Read)
        return false;
    setRecords(records);
    return true;
}

VehicleFrame LoadView::frameOf(const loadrecords::LoadRecords& records)
{
    // Length and width fall back separately: one may be the maximum while the other is the inside
    // measure.
    const auto& v = records.vehicle;
    const double length = v.metric(14) > 0 ? v.metric(14) : v.metric(0);
    const double width = v.metric(15) > 0 ? v.metric(15) : v.metric(1);
    return {length, width};
}

void LoadView::setRecords(const loadrecords::LoadRecords& records)
{
    using loadrecords::PlacedItem;
    using loadrecords::ProductRecord;
    m_records = records;
    m_items.clear();
    const VehicleFrame frame = frameOf(m_records);
    const std::size_t products = m_records.products.size();
    for (const PlacedItem& placed : m_records.placed) {
        const int16_t number = placed.integer(PlacedItem::kProduct);
        // Product numbers count from 1. An item that names no existing product is left out, so the
        // list can be shorter than the placed records.
        if (number < 1 || static_cast<std::size_t>(number) > products)
            continue;
        const ProductRecord& p = m_records.products[static_cast<std::size_t>(number - 1)];
        const auto ext = orientedExtents(placed.integer(PlacedItem::kOrientation), p.single(ProductRecord::kMetric),
                                         p.single(ProductRecord::kMetric + 4), p.single(ProductRecord::kMetric + 8));
        PlacedWeight item;
        item.weight = p.single(ProductRecord::kMetric + 12);
        // File positions are tenths of a millimetre: 80000 is 8000 mm, and with a length of 10000
        // and an extent of 100 the item starts 1900 mm from the front.
        const double x = frame.fromFileX(placed.longAt(PlacedItem::kX) / 10.0, ext[0]);
        item.xMin = x;
        item.xMax = x + ext[0];
        item.cx = x + ext[0] * 0.5;
        item.cy = frame.fromFileY(placed.longAt(PlacedItem::kY) / 10.0, ext[1]) + ext[1] * 0.5;
        // Height is not turned round, since both frames measure it up from the floor.
        item.cz = placed.longAt(PlacedItem::kZ) / 10.0 + ext[2] * 0.5;
        m_items.push_back(item);
    }
}

std::array<double, 4> LoadView::axleWeights() const
{
    const auto& a = m_records.axles;
    // Values 1 and 2 are the axle positions, 13 and 14 the pre-weights in the same order.
    const auto shares = statics::axleWeights(m_items, a.value(1), a.value(2), a.value(13), a.value(14));
    if (!shares)
        return {0, 0, 0, 0};
    return {(*shares)[0], (*shares)[1], 0, 0};
}

std::array<double, 3> LoadView::sectionWeights() const
{
    return statics::sectionWeights(m_items, m_records.sections.value(1), m_records.sections.value(2));
}

std::array<double, 3> LoadView::centreOfGravity() const
{
    return statics::centreOfGravity(m_items);
}

} // namespace statics
