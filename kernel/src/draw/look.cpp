/*
 * Turns an outer's numeric properties into a complete look for each of its six faces, and mixes
 * the colours they are painted with. A value falls back from the face's own property to the
 * outer's common one, then to a fixed default.
 */
#include "draw/look.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace gk::draw {
namespace {

constexpr uint16_t kStyleWords = 2000;
constexpr uint16_t kOutsideColours = 2100;
constexpr uint16_t kInsideColours = 2106;
constexpr uint16_t kDefaultStyle = 2382;
constexpr uint16_t kOutsideColour = 2400;

constexpr uint32_t kStyleHatch = 769;
constexpr uint32_t kStyleImage = 4;
constexpr uint32_t kStyleLetter = 65536;
constexpr uint32_t kStyleBrighten = 262144;

// Going through int64_t lets a negative number wrap, -1 to 0xffffffff, where a direct cast to
// unsigned would be undefined. Non-finite numbers count as unset, so the caller's fallback
// applies.
std::optional<uint32_t> word(const COuter& o, uint16_t id)
{
    auto v = o.props().numeric(id);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return uint32_t(int64_t(*v));
}

} // namespace

OuterLook lookOf(const COuter& outer)
{
    OuterLook look;
    auto common = word(outer, kOutsideColour);
    auto defaultStyle = word(outer, kDefaultStyle).value_or(0);
    for (int f = 0; f < 6; ++f) {
        FaceLook& face = look.faces[std::size_t(f)];
        face.outside =
            word(outer, uint16_t(kOutsideColours + f)).value_or(common.value_or(rgb(255, 255, 255))) & 0xffffff;
        face.inside = word(outer, uint16_t(kInsideColours + f)).value_or(face.outside) & 0xffffff;
        uint32_t style = word(outer, uint16_t(kStyleWords + f)).value_or(defaultStyle);
        // The low half is one kind, the marks are bits above it: 262913 (262144 + 769) hatches,
        // and brightens faces 0 and 5.
        uint32_t kind = style & 0xffff;
        face.hatched = kind == kStyleHatch;
        face.imageWrap = kind == kStyleImage;
        face.letter = (style & kStyleLetter) != 0;
        face.brightened = (style & kStyleBrighten) != 0 && (f == 0 || f == 5);
    }
    return look;
}

Rgb brighter(Rgb c)
{
    return rgb((redOf(c) + 255) / 2, (greenOf(c) + 255) / 2, (blueOf(c) + 255) / 2);
}

Rgb shaded(Rgb c, double factor)
{
    factor = std::clamp(factor, 0.0, 1.0);
    return rgb(int(std::lround(redOf(c) * factor)), int(std::lround(greenOf(c) * factor)),
               int(std::lround(blueOf(c) * factor)));
}

} // namespace gk::draw
