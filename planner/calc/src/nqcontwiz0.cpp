/*
 * Packs the products into vehicles by building walls of equal boxes from the far end of the length
 * down towards x = 0, and writes one file per vehicle. calculateTruck copies the shared records
 * into m_r, turns the products into work rows and fills vehicles from them; the later steps depend
 * on the earlier ones. For each row an orientation is chosen, its boxes are placed and m_free
 * shrinks, until a vehicle is full, gets its columns and summary, is saved and is reset. Positions
 * and vehicle sizes are whole numbers in units of 1 / m_scale, while product dimensions stay
 * unscaled until extents() converts them.
 */
#include "calc/nqcontwiz0.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

#include "common/messagebox.h"
#include "loadrecords/numbers.h"
#include "loadrecords/recordfile.h"

namespace calc {

using loadrecords::LoadSummary;
using loadrecords::PlacedItemRecord;
using loadrecords::ProductRecord;

namespace {

constexpr int kMaxVehicles = 99;

// The orientations the wizard builds with, by the product's orientation code.
std::vector<int> allowedOrientations(int code)
{
    // Codes 6 to 9 combine the pairs of codes 3 to 5. Any other code gives an empty list, so
    // ChooseOrientation finds no fit and the product is left out.
    switch (code) {
    case 3: return {1, 2};
    case 4: return {9, 12};
    case 5: return {6, 7};
    case 6: return {1, 2, 6, 7};
    case 7: return {6, 7, 9, 12};
    case 8: return {1, 2, 9, 12};
    case 9: return {1, 2, 6, 7, 9, 12};
    default: return {};
    }
}

// Which product dimension (0 L, 1 W, 2 H) lies along x, y and z in orientation 1-12.
std::array<int, 3> axesOf(int orientation)
{
    // A side found in neither list is the height. Orientation 6 gives x = H, y = L and z = W, so a
    // box of 600 x 400 x 300 takes 300 along the vehicle, 600 across and 400 up.
    auto along = [orientation](std::initializer_list<int> l, std::initializer_list<int> w) {
        if (std::find(l.begin(), l.end(), orientation) != l.end())
            return 0;
        return std::find(w.begin(), w.end(), orientation) != w.end() ? 1 : 2;
    };
    const int x = along({1, 3, 5, 7}, {2, 4, 10, 12});
    const int y = along({2, 4, 6, 8}, {1, 3, 9, 11});
    const int z = orientation <= 4 ? 2 : orientation <= 8 ? 1 : 0;
    return {x, y, z};
}

// These three readers use plain byte offsets for what PlaceWallItems stores through kX, kY and kZ,
// so the two must stay in step.
int32_t itemX(const PlacedItemRecord& r)
{
    return r.longAt(8);
}
int32_t itemY(const PlacedItemRecord& r)
{
    return r.longAt(12);
}
int32_t itemZ(const PlacedItemRecord& r)
{
    return r.longAt(16);
}

} // namespace

void nqCONTWIZ0::calculateTruck()
{
    ReadTruckInfo();
    if (m_r.input.productCount() <= 0) {
        common::BeepMsgBox("There are no loading objects to place in the load.", common::MB_OK, common::MB_ICONCRITICAL,
                           "CONTWIZ0");
        return;
    }
    const std::string options = m_r.input.wizardOptions();
    // Options are read by position, and a string too short to hold one turns that option off. For
    // the sixth character it is '0' that means on.
    m_followSequence = !options.empty() && options[0] != '0';
    m_obeyOrientation = options.size() > 1 && options[1] != '0';
    m_buildAll = options.size() > 5 && options[5] == '0';
    m_loadWeight = 0;
    BuildWorkTable();
    FillVehicles();
}

void nqCONTWIZ0::ReadTruckInfo()
{
    // The assignment copies the records, so the counts, items and summary built here do not change
    // the shared ones.
    m_r = loadrecords::loadRecords();
    const auto n = static_cast<std::size_t>(std::max<int16_t>(m_r.input.productCount(), 0));
    // Cut or grown to exactly the product count, so products and rules can be indexed together and
    // the totals cover no surplus rows.
    m_r.products.resize(n);
    m_r.rules.resize(n);
    // The number field of the wizard's own product rows counts the product in the
    // current vehicle; the copies come in with the product numbers there.
    for (ProductRecord& p : m_r.products)
        p.setInteger(ProductRecord::kNumber, 0);
    m_scale = m_r.input.integer(loadrecords::InputDataRecord::kLengthScale);
    // The scale is later a divisor, and a value of 0 would also reduce every length to nothing.
    if (m_scale <= 0)
        m_scale = 1;
    // Vehicle sizes are cut off rather than rounded, so the space is not overstated: 2350.47 at
    // scale 10 becomes 23504.
    m_length = static_cast<int64_t>(m_r.vehicle.metric(0) * m_scale);
    m_width = static_cast<int64_t>(m_r.vehicle.metric(1) * m_scale);
    m_height = static_cast<int64_t>(m_r.vehicle.metric(2) * m_scale);
    m_emptyWeight = m_r.vehicle.metric(3);
    m_grossWeight = m_r.vehicle.grossWeightLimit();
}

// The product number counts from 1. Axes 0 to 2 are length, width and height, and axis 3 is the
// weight stored right after them, which unitWeight relies on.
double nqCONTWIZ0::dimension(int product, int axis) const
{
    return m_r.products[static_cast<std::size_t>(product - 1)].single(ProductRecord::kMetric + 4 * axis);
}

double nqCONTWIZ0::unitWeight(int product) const
{
    return dimension(product, 3);
}

int64_t nqCONTWIZ0::scaled(double d) const
{
    // Rounds to the nearest unit, with an exact half going down: at scale 10, 12.36 becomes 124
    // and 0.25 becomes 2. Dimensions are expected not to be negative, since the cast cuts towards
    // zero.
    return static_cast<int64_t>(d * m_scale + 0.4999999);
}

nqCONTWIZ0::Extents nqCONTWIZ0::extents(int product, int orientation) const
{
    const auto axes = axesOf(orientation);
    return {scaled(dimension(product, axes[0])), scaled(dimension(product, axes[1])),
            scaled(dimension(product, axes[2]))};
}

void nqCONTWIZ0::BuildWorkTable()
{
    const std::size_t n = m_r.products.size();
    m_rows.assign(n, WorkRow{});
    for (std::size_t i = 0; i < n; ++i) {
        const ProductRecord& p = m_r.products[i];
        const int number = static_cast<int>(i) + 1;
        // A product whose single unit is too heavy for an otherwise empty vehicle keeps a default
        // row; FillVehicles checks row.product before asking for its weight.
        if (m_grossWeight < m_emptyWeight + unitWeight(number))
            continue;
        WorkRow& row = m_rows[i];
        row.product = number;
        row.quantity = p.integer(ProductRecord::kQuantity);
        row.sequence = p.integer(ProductRecord::kSequence);
        row.orientCode = p.integer(ProductRecord::kOrientCode);
        // Code 3 allows orientations 1 and 2, which both keep the height upright. It replaces the
        // product's own code for style codes from 300 up and whenever the orientation option is
        // off.
        if (loadrecords::Val(p.styleCode().substr(0, 3)) >= 300 || !m_obeyOrientation)
            row.orientCode = 3;
        row.longDimension = m_r.rules[i].integer(loadrecords::ProductRuleRecord::kLoadingRule) == 1;
    }
    // Sorting comes last because the loop pairs rows and products by index; afterwards row.product
    // is the link between them. Products with equal sequence numbers keep their order.
    if (m_followSequence)
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [](const WorkRow& a, const WorkRow& b) { return a.sequence < b.sequence; });
}

// A vehicle is full: its items get their columns and stops and the file is
// written. False when the run must end (the file could not be written).
bool nqCONTWIZ0::closeVehicle(int vehicle)
{
    AddTruckStopSeq();
    return SaveLoadFile(vehicle);
}

// Fills vehicles row by row and returns false when a file cannot be written, when a vehicle is
// full and further loads are not wanted, or when the vehicle limit is passed. A product that
// cannot be placed is skipped and does not make the result false.
bool nqCONTWIZ0::FillVehicles()
{
    m_free = m_length;
    m_r.sequenced.clear();
    int vehicle = 1;
    for (WorkRow& row : m_rows) {
        const double u = row.product > 0 ? unitWeight(row.product) : 0;
        while (row.placed < row.quantity) {
            const int64_t c = ChooseOrientation(row, m_free, true);
            const bool empty = m_r.sequenced.empty();
            // The weight test must come before the test for a negative choice below:
            // ChooseOrientation also answers -1 when not one more unit can be carried, and the
            // product would then be skipped instead of moving to the next vehicle.
            if (m_loadWeight + m_emptyWeight + u > m_grossWeight || row.chosen == 0) {
                if (empty) // nothing more fits even an empty vehicle
                    break;
                if (!closeVehicle(vehicle) || !m_buildAll)
                    return false;
                ResetVehicle();
                if (++vehicle > kMaxVehicles)
                    return false;
                m_loadWeight = 0;
                m_free = m_length;
                // Tries the same row again in the new vehicle, with nothing of it counted as
                // placed yet for this pass.
                continue;
            }
            if (row.chosen < 0)
                break;
            m_loadWeight += u * static_cast<double>(c);
            PlaceWallItems(row, c, extents(row.product, row.chosen));
            ProductRecord& p = m_r.products[static_cast<std::size_t>(row.product - 1)];
            // This count per vehicle is what SaveLoadFile uses for volume, weight and the
            // completeness flags, so it must grow by exactly the number of items placed.
            p.setInteger(ProductRecord::kNumber, static_cast<int16_t>(p.integer(ProductRecord::kNumber) + c));
            row.placed += static_cast<int>(c);
        }
    }
    if (!m_r.sequenced.empty())
        return closeVehicle(vehicle);
    return true;
}

std::vector<int> nqCONTWIZ0::candidates(const WorkRow& row) const
{
    const std::vector<int> allowed = allowedOrientations(row.orientCode);
    if (!row.longDimension)
        return allowed;
    const double l = dimension(row.product, 0), w = dimension(row.product, 1), h = dimension(row.product, 2);
    auto isAllowed = [&](int o) { return std::find(allowed.begin(), allowed.end(), o) != allowed.end(); };
    // Each pair is thinned so that the longer side goes across when it fits there.
    std::vector<int> tried;
    // Takes the first orientation when it is allowed and its test holds, otherwise the second if
    // that is allowed, so a pair adds at most one candidate.
    auto pair = [&](int first, int second, bool firstTest) {
        const bool firstTried = isAllowed(first) && firstTest;
        if (firstTried)
            tried.push_back(first);
        else if (isAllowed(second))
            tried.push_back(second);
    };
    // Orientation 1 puts the width across and 2 the length. With L 1200, W 800 and scale 1, a
    // vehicle 2400 wide gets orientation 2, while one 1000 wide gets 1 because the length does not
    // fit across.
    pair(1, 2, l < w || scaled(l) > m_width);
    pair(6, 7, h < l || scaled(h) > m_width);
    pair(9, 12, h < w || scaled(h) > m_width);
    return tried;
}

// Returns how many units to place next and sets row.chosen: a positive orientation, 0 when the
// product needs a fresh vehicle, or -1 when nothing can be placed.
int64_t nqCONTWIZ0::ChooseOrientation(WorkRow& row, int64_t free, bool firstTry)
{
    int64_t n = row.quantity - row.placed;
    const double u = unitWeight(row.product);
    // Limits the count to the weight left: with 1000 remaining and 300 per unit, 10 wanted units
    // become 3. Weightless units are not limited, which also avoids dividing by 0.
    if (m_loadWeight + m_emptyWeight + u * static_cast<double>(n) > m_grossWeight)
        n = u > 0
            ? std::max<int64_t>(0, static_cast<int64_t>(std::floor((m_grossWeight - m_emptyWeight - m_loadWeight) / u)))
            : n;
    if (n <= 0) {
        row.chosen = -1;
        return 0;
    }
    Fit best;
    int bestOrientation = 0;
    for (int o : candidates(row)) {
        const Fit fit = FitWalls(extents(row.product, o), free, n);
        // More units win; with equal counts the shorter stretch of vehicle wins, and after that
        // the earlier candidate.
        if (fit.count > best.count || (fit.count == best.count && fit.count > 0 && fit.length < best.length)) {
            best = fit;
            bestOrientation = o;
        }
    }
    if (best.count > 0) {
        row.chosen = bestOrientation;
        return best.count;
    }
    // Repeating the search over the whole length tells a vehicle that is too full from a product
    // that fits nowhere. Passing false stops a further repeat, and row.chosen is overwritten
    // because the inner call has set it.
    if (firstTry && ChooseOrientation(row, m_length, false) > 0) {
        row.chosen = 0;
        return 0;
    }
    row.chosen = -1;
    return 0;
}

nqCONTWIZ0::Fit nqCONTWIZ0::FitWalls(const Extents& e, int64_t free, int64_t n) const
{
    if (e.x <= 0 || e.y <= 0 || e.z <= 0)
        return {};
    const int64_t across = m_width / e.y, up = m_height / e.z, rows = free / e.x;
    if (across == 0 || up == 0 || rows <= 0)
        return {};
    // With 3 across, 4 up and 3 rows of depth 1000, a wall holds 12 and the space 36. For n = 20
    // the result is 20 units over 2000, since a part-filled wall uses its full depth; for n = 50
    // it is 36 over 3000.
    const int64_t per = across * up;
    if (n < per * rows)
        return {n, (n / per) * e.x + (n % per ? e.x : 0)};
    return {per * rows, rows * e.x};
}

// Places items across from y = m_width downwards, then in layers upwards, then in a new wall
// nearer x = 0. The count must come from FitWalls for the same extents, which keeps x from going
// below 0, and must be at least 1, as m_free moves by one wall in any case.
void nqCONTWIZ0::PlaceWallItems(const WorkRow& row, int64_t count, const Extents& e)
{
    int64_t x = m_free - e.x, y = m_width, z = 0;
    for (int64_t k = 0; k < count; ++k) {
        PlacedItemRecord item;
        const std::size_t number = m_r.sequenced.size();
        item.setInteger(0, number > 32767 ? int16_t(-1) : static_cast<int16_t>(number));
        item.setInteger(loadrecords::PlacedItem::kProduct, static_cast<int16_t>(row.product));
        item.setInteger(loadrecords::PlacedItem::kOrientation, static_cast<int16_t>(row.chosen));
        if (y - e.y < 0)
            z += e.z;
        if (m_height < z + e.z) {
            x -= e.x;
            z = 0;
            y = m_width - e.y;
        } else {
            // Here y still belongs to the previous item, so this repeats the test above: a new
            // layer starts again from the full width. At width 2400 and e.y = 800, y runs 1600,
            // 800, 0 and then 1600 one layer up.
            y = (y - e.y < 0 ? m_width : y) - e.y;
        }
        item.setLong(loadrecords::PlacedItem::kX, static_cast<int32_t>(x));
        item.setLong(loadrecords::PlacedItem::kY, static_cast<int32_t>(y));
        item.setLong(loadrecords::PlacedItem::kZ, static_cast<int32_t>(z));
        m_r.sequenced.push_back(item);
    }
    m_free = x;
}

// Sorts the items so that each stack lies together from bottom to top, then numbers the stacks as
// columns. An item at z = 0 opens a column and marks the item before it as a stop: heights 0, 600,
// 0, 600 give columns 1, 1, 2, 2 with stops on the second and fourth.
void nqCONTWIZ0::AddTruckStopSeq()
{
    auto& items = m_r.sequenced;
    std::sort(items.begin(), items.end(), [](const PlacedItemRecord& a, const PlacedItemRecord& b) {
        if (itemX(a) != itemX(b))
            return itemX(a) > itemX(b);
        if (itemY(a) != itemY(b))
            return itemY(a) > itemY(b);
        return itemZ(a) < itemZ(b);
    });
    int16_t column = 1;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0 && itemZ(items[k]) == 0) {
            items[k - 1].setInteger(PlacedItemRecord::kStop, 1);
            ++column;
        }
        items[k].setInteger(PlacedItemRecord::kSequence, column);
        items[k].setInteger(0, static_cast<int16_t>(std::min<std::size_t>(k, 32767)));
    }
    if (!items.empty())
        items.back().setInteger(PlacedItemRecord::kStop, 1);
}

// Clears counts, items and the summary values from byte 72 to 127. The load weight and free length
// are not touched; FillVehicles resets those itself.
void nqCONTWIZ0::ResetVehicle()
{
    for (ProductRecord& p : m_r.products)
        p.setInteger(ProductRecord::kNumber, 0);
    m_r.sequenced.clear();
    m_r.summary.setInteger(LoadSummary::kItemCount, 0);
    m_r.summary.setSingle(42, 0);
    for (std::size_t at = 72; at < 128; at += 4)
        m_r.summary.setSingle(at, 0);
}

bool nqCONTWIZ0::SaveLoadFile(int vehicle)
{
    LoadSummary& s = m_r.summary;
    const auto& items = m_r.sequenced;
    double volume = 0, weight = 0;
    bool allQuantities = true, allLoadCodes = true;
    for (std::size_t i = 0; i < m_r.products.size(); ++i) {
        const ProductRecord& p = m_r.products[i];
        const int number = static_cast<int>(i) + 1;
        const int count = p.integer(ProductRecord::kNumber);
        volume += count * dimension(number, 0) * dimension(number, 1) * dimension(number, 2);
        weight += count * unitWeight(number);
        // The count covers this vehicle alone, so a quantity of 10 split into 6 and 4 leaves the
        // flag at 0 in both files.
        allQuantities = allQuantities && count >= p.integer(ProductRecord::kQuantity);
        allLoadCodes = allLoadCodes && count >= p.integer(ProductRecord::kLoadCode);
    }
    const double vehicleVolume =
        double(m_r.vehicle.metric(0)) * double(m_r.vehicle.metric(1)) * double(m_r.vehicle.metric(2));
    // These starting values make the used width and height 0 when there are no items.
    int64_t minY = m_width, top = 0;
    std::array<double, 3> moment{};
    for (const PlacedItemRecord& item : items) {
        const int product = item.integer(loadrecords::PlacedItem::kProduct);
        const Extents e = extents(product, item.integer(loadrecords::PlacedItem::kOrientation));
        minY = std::min<int64_t>(minY, itemY(item));
        top = std::max<int64_t>(top, itemZ(item) + e.z);
        const double u = unitWeight(product);
        // Sums the centre of each item times its weight; a box at x = 2000 with depth 1000 counts
        // at 2500. The scale is divided out below together with the total weight.
        moment[0] += (itemX(item) + e.x / 2.0) * u;
        moment[1] += (itemY(item) + e.y / 2.0) * u;
        moment[2] += (itemZ(item) + e.z / 2.0) * u;
    }
    s.setInteger(2, static_cast<int16_t>(vehicle));
    s.setText(17, 1, "0");
    s.setInteger(LoadSummary::kItemCount, static_cast<int16_t>(items.size()));
    s.setSingle(42, static_cast<float>(vehicleVolume > 0 ? 100 * volume / vehicleVolume : 0));
    s.setInteger(62, allQuantities ? 1 : 0);
    s.setInteger(64, allLoadCodes ? 1 : 0);
    // The used length comes from m_free, so the file must be saved before FillVehicles sets that
    // back to the full length.
    const std::array<double, 3> extent = {(m_length - m_free) / m_scale, (m_width - minY) / m_scale, top / m_scale};
    for (std::size_t a = 0; a < 3; ++a) {
        // A load that weighs nothing has its centre of gravity at 0.
        const double cg = weight > 0 ? moment[a] / m_scale / weight : 0;
        s.setSingle(72 + 4 * a, static_cast<float>(extent[a]));
        s.setSingle(88 + 4 * a, static_cast<float>(cg));
        s.setSingle(100 + 4 * a, static_cast<float>(extent[a] / 25.4));
        s.setSingle(116 + 4 * a, static_cast<float>(cg / 25.4));
    }
    s.setSingle(84, static_cast<float>(weight));
    s.setSingle(112, static_cast<float>(weight * 2.204623));
    s.setInteger(66, 0);
    s.setInteger(68, 0);
    // The record carries the vehicle number in two digits, the file extension in three: vehicle 7
    // is C07 inside the file named with .C007.
    s.setText(4, 8, "C" + loadrecords::FormatNumber(vehicle, "00"));
    s.setText(12, 3, "LSC");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    loadrecords::StampDates(m_r, local, true);
    const std::string path = m_fileName + ".C" + loadrecords::FormatNumber(vehicle, "000");
    std::string error;
    // The user sees the error here, and the false result passes through closeVehicle and ends
    // FillVehicles.
    if (!loadrecords::WriteRecordFileAt(path, m_r, loadrecords::kResultFileWrite, &error)) {
        common::ShowRunTimeError(75, path + ": " + error);
        return false;
    }
    return true;
}

} // namespace calc
