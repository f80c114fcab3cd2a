/*
 * Turns the boxes loaded in one vehicle into its axle loads and centre of gravity. Both functions
 * read each box through massOf, which gives kilograms and millimetres, and append their results to
 * the record's lists. Each should run once per vehicle, in vehicle order, as an entry's place in
 * its list is its vehicle's number.
 */
#include "axleweights.h"

#include "loadcalc/loaderrecord.h"
#include "what.h"

#include <array>

namespace CustomCode {
namespace {

constexpr double kPoundsPerKilogram = 2.204623;
constexpr double kInchesPerMillimetre = 0.03937;

// The item's weight in kg and its centre in mm.
struct ItemMass {
    double w;
    std::array<double, 3> c;
};

// Weights arrive in hundredths of a kilogram and lengths in tenths of a millimetre.
ItemMass massOf(const VLoader::WhatA& item)
{
    const double w = item.weight() / 100.0;
    return {w,
            {item.x() / 10.0 + (item.length() / 10.0) * 0.5, item.y() / 10.0 + (item.width() / 10.0) * 0.5,
             item.z() / 10.0 + (item.height() / 10.0) * 0.5}};
}

} // namespace

void appendAxleWeights(loadcalc::LoaderRecord& record, const std::vector<const VLoader::WhatA*>& items)
{
    const double p1 = record.AxlePos[0];
    const double p2 = record.AxlePos[1];
    double a1 = 0.0;
    double a2 = 0.0;
    if (p1 != p2) {
        a1 = record.AxlePreWgt[0];
        a2 = record.AxlePreWgt[1];
        const double d = p2 - p1;
        for (const VLoader::WhatA* item : items) {
            const ItemMass m = massOf(*item);
            // Lever rule: with axles at 1000 and 5000, 400 kg centred at 2000 puts 100 kg on the
            // second axle and 300 on the first. A centre beyond either axle makes the other's
            // share negative.
            const double t = m.w * (m.c[0] - p1) / d;
            a2 = a2 + t;
            a1 = a1 + (m.w - t);
        }
    }
    record.AxleWgtKg[0].push_back(a1);
    record.AxleWgtKg[1].push_back(a2);
    record.AxleWgtLb[0].push_back(a1 * kPoundsPerKilogram);
    record.AxleWgtLb[1].push_back(a2 * kPoundsPerKilogram);
}

void appendCentreOfGravity(loadcalc::LoaderRecord& record, const std::vector<const VLoader::WhatA*>& items)
{
    double total = 0.0;
    std::array<double, 3> moment{};
    for (const VLoader::WhatA* item : items) {
        const ItemMass m = massOf(*item);
        total += m.w;
        for (size_t i = 0; i < 3; ++i)
            moment[i] += m.w * m.c[i];
    }
    for (size_t i = 0; i < 3; ++i) {
        const double cg = total != 0.0 ? moment[i] / total : 0.0;
        record.CgMm[i].push_back(cg);
        record.CgInch[i].push_back(cg * kInchesPerMillimetre);
    }
}

} // namespace CustomCode
