/*
 * Fills the section rows of the shared ShapeModel with a starting profile. Heights are spread over
 * DimZ, and widths are DimX and DimY times factors chosen by kind and section count.
 * BuildDefaultProfile works on shape() in place, so the kind, the count, the dimensions and
 * OverallColor must be set before the call. Row 0 is the bottom edge and row N the top, so N
 * sections need N + 1 rows.
 */
#include "shapes/defaultprofile.h"

#include <vector>

#include "shapes/shape.h"

namespace shapes {

namespace {

using Factors = std::vector<double>; // rows 0..N

struct FactorRow {
    Factors x;
    Factors y;
};

// Bags, by N = 2..12. The N = 8 X row is not mirror-symmetric; kept as it is,
// since stored templates were made from it.
const FactorRow kBag[] = {
    {{0.8, 1.0, 0.8}, {0.6, 1.0, 0.6}},
    {{0.8, 1.0, 1.0, 0.8}, {0.6, 1.0, 1.0, 0.6}},
    {{0.75, 0.9, 1.0, 0.9, 0.75}, {0.6, 0.75, 1.0, 0.75, 0.6}},
    {{0.75, 0.9, 1.0, 1.0, 0.9, 0.75}, {0.6, 0.9, 1.0, 1.0, 0.9, 0.6}},
    {{0.75, 0.8, 0.9, 1.0, 0.9, 0.8, 0.75}, {0.6, 0.75, 0.9, 1.0, 0.9, 0.75, 0.6}},
    {{0.7, 0.8, 0.9, 1.0, 1.0, 0.9, 0.8, 0.7}, {0.25, 0.5, 0.75, 1.0, 1.0, 0.75, 0.5, 0.25}},
    {{0.5, 0.7, 0.9, 1.0, 1.0, 0.9, 0.8, 0.7, 0.5}, {0.25, 0.35, 0.5, 0.75, 1.0, 0.75, 0.5, 0.35, 0.25}},
    {{0.6, 0.75, 0.8, 0.9, 1.0, 1.0, 0.9, 0.8, 0.75, 0.6}, {0.25, 0.5, 0.6, 0.75, 1.0, 1.0, 0.75, 0.6, 0.5, 0.25}},
    {{0.6, 0.75, 0.85, 0.9, 0.95, 1.0, 0.95, 0.9, 0.85, 0.75, 0.6},
     {0.25, 0.5, 0.6, 0.75, 0.9, 1.0, 0.9, 0.75, 0.6, 0.5, 0.25}},
    {{0.6, 0.75, 0.85, 0.9, 0.95, 1.0, 1.0, 0.95, 0.9, 0.85, 0.75, 0.6},
     {0.25, 0.5, 0.6, 0.75, 0.9, 1.0, 1.0, 0.9, 0.75, 0.6, 0.5, 0.25}},
    {{0.6, 0.75, 0.85, 0.9, 0.95, 1.0, 1.0, 1.0, 0.95, 0.9, 0.85, 0.75, 0.6},
     {0.25, 0.5, 0.6, 0.75, 0.9, 1.0, 1.0, 1.0, 0.9, 0.75, 0.6, 0.5, 0.25}},
};

// Gable ends' Y factors by N = 2..7; from 8 on: 1.0 up to row N - 4, then
// 0.6667, 0.3333, 0.025, 0.025 (those decimals, not thirds).
const Factors kGableY[] = {
    {1.0, 1.0, 0.025},
    {1.0, 1.0, 0.025, 0.025},
    {1.0, 1.0, 1.0, 0.025, 0.025},
    {1.0, 1.0, 1.0, 0.5, 0.025, 0.025},
    {1.0, 1.0, 1.0, 1.0, 0.5, 0.025, 0.025},
    {1.0, 1.0, 1.0, 1.0, 1.0, 0.5, 0.025, 0.025},
};

FactorRow factorsFor(int kind, int n)
{
    switch (kind) {
    case 1:
        // kBag starts at N = 2, so N = 4 takes index 2; countInRange has to refuse smaller counts
        // before this line.
        return kBag[n - 2];
    case 3:
    case 7: {
        // N = 3 gives 1, 1, 0.5, 0.5: a straight body, then both edges of the top section at half
        // size.
        Factors f(n + 1, 1.0);
        f[n - 1] = 0.5;
        f[n] = 0.5;
        return {f, f};
    }
    case 4: {
        Factors y;
        if (n <= 7) {
            y = kGableY[n - 2];
        } else {
            // N - 3 ones and the four listed values make N + 1 rows; N = 8 gives five ones, then
            // the taper.
            y.assign(n - 3, 1.0);
            y.insert(y.end(), {0.6667, 0.3333, 0.025, 0.025});
        }
        return {Factors(n + 1, 1.0), y};
    }
    default:
        return {};
    }
}

bool countInRange(int kind, int n)
{
    if (kind == 3 || kind == 7)
        return n >= 3 && n <= 9;
    return n >= 2 && n <= kMaxSections;
}

} // namespace

void BuildDefaultProfile()
{
    ShapeModel& m = shape();
    const int kind = m.ShapeKind;
    const int n = m.SectionCount;
    if (m.IsNewShape != 1 || kind < 1 || kind > 7 || kind == 5 || kind == 6 || !countInRange(kind, n))
        return;

    auto& rows = m.Sections;
    const double h = m.DimZ;
    if (kind == 1 || kind == 2) {
        const double step = h / n;
        for (int i = 0; i <= n; ++i)
            rows[i].Height = step * i;
    } else {
        // The top section gets the last 5% of DimZ and the others share the rest: DimZ = 100 and N
        // = 3 give 0, 47.5, 95, 100. N = 1 would divide by zero, which countInRange rules out.
        const double step = (h * 0.95) / (n - 1);
        for (int i = 0; i < n; ++i)
            rows[i].Height = step * i;
        rows[n].Height = h;
    }
    rows[0].Height = 0;

    // factorsFor returns empty vectors for kind 2, so this branch must return before the loop
    // below indexes them.
    if (kind == 2) {
        for (int i = 0; i <= n; ++i) {
            rows[i].X = m.DimX;
            rows[i].Y = m.DimY;
            if (i > 0)
                rows[i].Color = m.OverallColor;
        }
        return;
    }
    const FactorRow f = factorsFor(kind, n);
    for (int i = 0; i <= n; ++i) {
        rows[i].X = m.DimX * f.x[i];
        rows[i].Y = m.DimY * f.y[i];
        rows[i].Color = m.OverallColor;
    }
}

} // namespace shapes
