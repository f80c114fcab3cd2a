/*
 * Builds a box outer for a pallet out of a pattern of typed boards in layers. plan turns the
 * pattern into sizes, rounded positions and orientations held in a PalletPlan, and the
 * newPalletOuter that takes a pattern makes the outers and places the boards from that plan. The
 * overload that takes a path reads the pattern and hands it on. A failure while reading or
 * planning ends the work before the first outer is made.
 */
#include "core/pallet.h"

#include "core/model.h"
#include "core/orientation.h"
#include "core/shapes.h"
#include "core/unitload.h"

#include "platform/palletpattern.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace gk {
namespace {

using platform::pallet::PalletPattern;

constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r + 256u * g + 65536u * b;
}
constexpr uint32_t kDeckColour = rgb(222, 184, 135);
constexpr uint32_t kBoardColour = rgb(160, 120, 80);

constexpr int kPlain = 0, kTurned = 1, kOnSide = 12;

// Rounds to the nearest whole, halves away from zero (2.5 gives 3), and answers nothing when the
// result is not finite or does not fit 32 bits.
std::optional<int32_t> millimetres(double v)
{
    double r = std::round(v);
    if (!std::isfinite(r) || r < double(std::numeric_limits<int32_t>::min()) ||
        r > double(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return int32_t(r);
}

struct Board {
    std::size_t type; // from 0
    Position pos;
    int orientation;
};

// Everything worked out before the load is touched, so a refusal changes nothing.
struct PalletPlan {
    std::vector<std::array<double, 3>> typeSizes;
    std::vector<bool> typeUsed, typeIsDeck;
    std::vector<Board> boards;
    std::array<double, 3> size{};
};

// Needs a fresh plan: the per-type vectors are reset here, but boards are appended and size only
// grows from what it held.
bool plan(const PalletPattern& p, double m, PalletPlan& out, std::string& error)
{
    out.typeSizes.clear();
    for (const auto& t : p.types)
        out.typeSizes.push_back({t.length * m, t.width * m, t.height * m});
    out.typeUsed.assign(p.types.size(), false);
    out.typeIsDeck.assign(p.types.size(), false);
    auto layerOf = p.layerOfParts();
    for (std::size_t b = 0; b < p.parts.size(); ++b) {
        const auto& part = p.parts[b];
        const auto& layer = p.layers[layerOf[b]];
        // Part types count from 1, the vectors here from 0.
        std::size_t type = std::size_t(part.type() - 1);
        // A layer on its side decides the orientation before the part's own turn is looked at.
        int orientation = layer.kind == platform::pallet::kKindOnSide ? kOnSide : part.turned() ? kTurned : kPlain;
        auto x = millimetres(part.x * m), y = millimetres(part.y * m), z = millimetres(p.heights[layerOf[b]] * m);
        if (!x || !y || !z) {
            error = "board position beyond range";
            return false;
        }
        out.typeUsed[type] = true;
        // The last layer that uses a type gives its colour.
        out.typeIsDeck[type] = layer.kind == platform::pallet::kKindDeck;
        out.boards.push_back({type, {*x, *y, *z}, orientation});
        auto extent = orientation::extents(orientation, out.typeSizes[type]);
        // Measured from the origin: a board at x = 1100 that takes 100 along x gives a length of
        // 1200.
        out.size[0] = std::max(out.size[0], *x + extent[0]);
        out.size[1] = std::max(out.size[1], *y + extent[1]);
    }
    out.size[2] = p.heights.back() * m;
    if (!std::all_of(out.size.begin(), out.size.end(), [](double v) { return millimetres(v).has_value(); })) {
        error = "pallet size beyond range";
        return false;
    }
    return true;
}

void setSize(COuter& o, const std::array<double, 3>& size)
{
    for (int a = 0; a < 3; ++a)
        o.props().set(uint16_t(prop::Length + a), size[std::size_t(a)]);
}

} // namespace

COuter* newPalletOuter(CLoad& load, const PalletPattern& pattern, double multiplier, std::string& error)
{
    // NaN is not below 0, so the finite test has to catch it.
    if (!std::isfinite(multiplier) || multiplier < 0.0) {
        error = "multiplier out of range";
        return nullptr;
    }
    double m = multiplier == 0.0 ? 1.0 : multiplier;
    PalletPlan p;
    if (!plan(pattern, m, p, error))
        return nullptr;
    COuter& pallet = load.newOuter(OuterClassType::Box);
    setSize(pallet, p.size);
    pallet.props().set(prop::ShowFaces, int16_t(0));
    // Indexed by board type and null for an unused one. These pointers and the pallet reference
    // are held across further newOuter calls, so they rely on outers keeping their addresses.
    std::vector<COuter*> parts(p.typeSizes.size(), nullptr);
    for (std::size_t t = 0; t < parts.size(); ++t) {
        if (!p.typeUsed[t])
            continue;
        parts[t] = &load.newOuter(OuterClassType::Box);
        setSize(*parts[t], p.typeSizes[t]);
        parts[t]->props().set(prop::OutsideColour, p.typeIsDeck[t] ? kDeckColour : kBoardColour);
    }
    for (const Board& b : p.boards)
        load.placeItem(pallet, *parts[b.type], b.pos, b.orientation);
    return &pallet;
}

COuter* newPalletOuter(CLoad& load, const std::string& path, double multiplier, std::string& error)
{
    auto pattern = platform::pallet::readPalletPattern(path, &error);
    return pattern ? newPalletOuter(load, *pattern, multiplier, error) : nullptr;
}

} // namespace gk
