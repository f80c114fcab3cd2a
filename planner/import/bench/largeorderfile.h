#pragma once
// The large order-fulfilment file the import's benchmarks share: 100 order lines,
// each a unit load on a pallet base of 40 layers over 5 patterns of 30 packs,
// every layer holding its pattern's 30 packs as the sister program stores them.
// Line n's pack is the order's secondary pack "nqSecondaryPackMP" + n, so that
// every line rebuilds the order's 100 packs; "nqInput" and the first line's
// order-line count (9061) give the 100 lines.

#include "palletfilekit.h"

#include "common/propertyids.h"

#include <string>

namespace importbench {

constexpr int kOrderLines = 100;
constexpr int kLayers = 40;
constexpr int kPatterns = 5;
constexpr int kPacksPerPattern = 30;

inline void BuildOrderLine(importkit::PalletFile& f, int n)
{
    const auto line = f.orderLine(n, kOrderLines);
    GkSetString(line.packCase, common::PropKey, ("nqSecondaryPackMP" + std::to_string(n)).c_str());
    const std::string prefix = "nqMP" + std::to_string(n);
    GkHandle patterns[kPatterns];
    for (int p = 0; p < kPatterns; ++p) {
        patterns[p] = f.outer(prefix + "Pattern" + std::to_string(p + 1), 350);
        for (int k = 0; k < kPacksPerPattern; ++k)
            GkOuterNewInner(patterns[p], (k % 6) * 200, (k / 6) * 160, 0, 0, line.packCase);
    }
    for (int l = 0; l < kLayers; ++l) {
        const GkHandle layer = f.outer(prefix + "Layer" + std::to_string(l + 1), 375);
        GkSetString(layer, common::PropPatternName, (prefix + "Pattern" + std::to_string(l % kPatterns + 1)).c_str());
        for (int k = 0; k < kPacksPerPattern; ++k)
            GkOuterNewInner(layer, (k % 6) * 200, (k / 6) * 160, 0, static_cast<int16_t>(l % 2), line.packCase);
        GkOuterNewInner(line.outer, 0, 0, 150 + l * 100, 0, layer);
    }
}

// Writes the file; the kernel's status (0 saved).
inline GkStatus WriteLargeOrderFile(const std::string& path)
{
    importkit::PalletFile f(12);
    f.viewerData("");
    GkSetWord(f.outer("nqInput"), common::PropProductCount, kOrderLines);
    for (int n = 1; n <= kOrderLines; ++n)
        BuildOrderLine(f, n);
    return f.save(path);
}

} // namespace importbench
