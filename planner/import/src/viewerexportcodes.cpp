/*
 * Composes the names and fixed-width style codes for the viewer's export, holding each variable
 * number to three digits so that the later fields keep their places.
 */
#include "palletimport/viewerexportcodes.h"

#include "palletimport/importfactors.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace palletimport {
namespace {

std::string ThreeDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%03d", std::clamp(value, 0, 999));
    return text;
}

} // namespace

// Replaces the last four characters, so "PAL3.NL2" gives "PAL3_(1).ZQP", then counts up until the
// name is free in the folder.
std::string getDuplicateNamePL(const std::string& fileName, const std::string& folder)
{
    const std::string stem = fileName.size() > 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
    for (long n = 1;; ++n) {
        const std::string name = stem + "_(" + std::to_string(n) + ").ZQP";
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::path(folder) / name, ec))
            return name;
    }
}

std::string PalletStyleCode(int productsPerLayer, int layersPerLoad)
{
    // Capped before dividing: 300 packs on 5 layers count as 999, which makes 200 per layer.
    const long perLoad = std::min(999L, static_cast<long>(productsPerLayer) * layersPerLoad);
    const int perLayer = layersPerLoad == 0 ? 1 : RoundHalfEven(static_cast<double>(perLoad) / layersPerLoad);
    return "400" + ThreeDigits(perLayer) + ThreeDigits(layersPerLoad) + "006" +
           ThreeDigits(static_cast<int>(perLoad)) + "10010";
}

int TrayWallPercent(double wallHeight, double height)
{
    // Also avoids dividing by zero.
    if (wallHeight <= 0 || height <= 0)
        return 0;
    return RoundHalfEven(wallHeight / height * 100);
}

std::string PackStyleCode(bool cylinder, int wallPercent)
{
    return std::string(cylinder ? "200" : "000") + "010101000" + ThreeDigits(wallPercent) + "0" + "001" + "0";
}

} // namespace palletimport
