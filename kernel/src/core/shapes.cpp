/*
 * Resolves an outer's properties into the sections, walls and windows that drawing needs.
 * shapeGeometry sets the size first and then picks a form by class, because the body helpers fall
 * back on that size when a section's own ids are absent. Profiles of V-trays and windows of
 * cut-away faces are not part of that result: vTrayWall and cutAwayWindow compute them per face,
 * as percentages of faceExtent.
 */
#include "core/shapes.h"

#include <algorithm>
#include <optional>

namespace gk {
namespace {

std::optional<double> read(const COuter& o, uint16_t id)
{
    return o.props().numeric(id);
}

double readOr(const COuter& o, uint16_t id, double fallback)
{
    return read(o, id).value_or(fallback);
}

// A section from two size ids; unset when both are absent. One absent size
// takes the footprint's on that axis.
std::optional<ShapeSection> sectionOf(const COuter& o, SectionKind kind, uint16_t lengthId, uint16_t widthId)
{
    auto l = read(o, lengthId);
    auto w = read(o, widthId);
    if (!l && !w)
        return std::nullopt;
    // On a 400 x 300 footprint, a length of 200 with no width gives a 200 x 300 section.
    auto size = o.size();
    return ShapeSection{kind, l.value_or(size[0]), w.value_or(size[1])};
}

// A round section from a diameter id.
std::optional<ShapeSection> roundSectionOf(const COuter& o, uint16_t diameterId)
{
    auto d = read(o, diameterId);
    if (!d)
        return std::nullopt;
    return ShapeSection{SectionKind::Ellipse, *d, *d};
}

// A missing end repeats the other one; with both missing the body fills the
// footprint.
void setBody(ShapeGeometry& g, SectionKind kind, std::optional<ShapeSection> bottom, std::optional<ShapeSection> top)
{
    ShapeSection full{kind, g.size[0], g.size[1]};
    // The bottom is settled first, so with both ends missing the top copies the full footprint
    // from it.
    g.bottom = bottom ? *bottom : top ? *top : full;
    g.top = top ? *top : g.bottom;
}

// Must run after setBody, which replaces the whole top section and would put the offsets back to
// 0.
void setTopOffset(const COuter& o, ShapeGeometry& g, uint16_t xId, uint16_t yId)
{
    g.top.offsetX = readOr(o, xId, 0.0);
    g.top.offsetY = readOr(o, yId, 0.0);
}

void roundBody(const COuter& o, ShapeGeometry& g)
{
    auto bottom = roundSectionOf(o, prop::BottomDiameter);
    auto top = roundSectionOf(o, prop::TopDiameter);
    // One diameter alone is enough to skip the tapered sizes; setBody then repeats it at the other
    // end.
    if (!bottom && !top) {
        // A cone given the sizes of a tapered section draws ellipses of them.
        bottom = sectionOf(o, SectionKind::Ellipse, prop::BottomLength, prop::BottomWidth);
        top = sectionOf(o, SectionKind::Ellipse, prop::TopLength, prop::TopWidth);
    }
    setBody(g, SectionKind::Ellipse, bottom, top);
}

void rectangularBody(const COuter& o, ShapeGeometry& g)
{
    setBody(g, SectionKind::Rectangle, sectionOf(o, SectionKind::Rectangle, prop::BottomLength, prop::BottomWidth),
            sectionOf(o, SectionKind::Rectangle, prop::TopLength, prop::TopWidth));
    setTopOffset(o, g, prop::ShoulderOffsetX, prop::ShoulderOffsetY);
}

void ellipticBody(const COuter& o, ShapeGeometry& g)
{
    setBody(g, SectionKind::Ellipse, sectionOf(o, SectionKind::Ellipse, prop::BottomDiameterX, prop::BottomDiameterY),
            sectionOf(o, SectionKind::Ellipse, prop::TopDiameterX, prop::TopDiameterY));
    setTopOffset(o, g, prop::TopOffsetX, prop::TopOffsetY);
}

void openBinBody(const COuter& o, ShapeGeometry& g)
{
    constexpr double kDefaultBottom = 0.8;
    auto bottom = sectionOf(o, SectionKind::Rectangle, prop::BottomLength, prop::BottomWidth);
    // Without sizes of its own, the bottom of a 1000 x 600 bin is 800 x 480. The top is the full
    // footprint whatever the top size ids hold.
    g.bottom =
        bottom ? *bottom : ShapeSection{SectionKind::Rectangle, g.size[0] * kDefaultBottom, g.size[1] * kDefaultBottom};
    g.top = ShapeSection{SectionKind::Rectangle, g.size[0], g.size[1]};
}

bool isFace(int face)
{
    return face >= 0 && face < kFaceCount;
}

} // namespace

ShapeGeometry shapeGeometry(const COuter& outer)
{
    ShapeGeometry g;
    g.classType = outer.classType();
    g.size = outer.size();
    g.nested = readOr(outer, prop::Nested, 0.0) == 1.0;
    g.recess = readOr(outer, prop::Recess, 0.0);
    switch (outer.classType()) {
    case OuterClassType::Cone:
    case OuterClassType::Bottle:
        g.form = ShapeForm::Tapered;
        roundBody(outer, g);
        break;
    case OuterClassType::Trap:
    case OuterClassType::OffTrap:
        g.form = ShapeForm::Tapered;
        rectangularBody(outer, g);
        break;
    case OuterClassType::EllipticCone:
    case OuterClassType::OffEllipticBottle:
        g.form = ShapeForm::Tapered;
        ellipticBody(outer, g);
        break;
    case OuterClassType::InvertTrapContainer:
        g.form = ShapeForm::OpenBin;
        openBinBody(outer, g);
        break;
    case OuterClassType::VTray: g.form = ShapeForm::VTray; break;
    case OuterClassType::CutAwy: g.form = ShapeForm::CutAway; break;
    case OuterClassType::Box:
    case OuterClassType::Truck:
    case OuterClassType::Bag:
        g.form = ShapeForm::Block;
        // A negative height becomes 0, which means a closed block.
        g.trayWall = std::max(0.0, readOr(outer, prop::WallHeight, 0.0));
        break;
    }
    return g;
}

bool drawnByItsInners(const COuter& outer)
{
    // An absent or non-numeric value counts as 1, so faces are shown unless switched off.
    if (readOr(outer, prop::ShowFaces, 1.0) == 0.0)
        return true;
    auto c = outer.classType();
    return (c == OuterClassType::Bag || c == OuterClassType::Bottle) && !outer.inners().empty();
}

std::array<double, 2> faceExtent(int face, const std::array<double, 3>& size)
{
    // The remainder maps an inside face to its outside twin: 9 is measured as 3. The default case
    // takes the two ends, 2 and 4.
    switch (face % kOutsideFaces) {
    case 0:
    case 5: return {size[0], size[1]};
    case 1:
    case 3: return {size[0], size[2]};
    default: return {size[1], size[2]};
    }
}

std::vector<FacePoint> vTrayWall(const COuter& outer, int face)
{
    const auto* tray = std::get_if<VTrayFaces>(&outer.faces());
    if (!tray || !isFace(face))
        return {};
    auto [width, height] = faceExtent(face, outer.size());
    const auto& f = tray->faces[std::size_t(face)];
    std::vector<FacePoint> wall;
    double at = 0.0;
    for (int k = 0; k < VTrayFaces::kHeights; ++k) {
        // With widths of 10, 20, 30, 20 and 10 on a 500 mm face, u runs 0, 50, 150, 300, 400, 450,
        // and the point after the loop adds 500. The cap at 100 keeps widths that sum to more from
        // running past the face.
        wall.push_back({width * std::min(at, 100.0) / 100.0, height * f.heights[std::size_t(k)] / 100.0});
        // There is one width fewer than heights, so the last height has none to add.
        if (k < VTrayFaces::kWidths)
            at += f.widths[std::size_t(k)];
    }
    wall.push_back({width, wall.back().v});
    return wall;
}

FaceWindow cutAwayWindow(const COuter& outer, int face)
{
    const auto* cut = std::get_if<CutAwayFaces>(&outer.faces());
    if (!cut || !isFace(face))
        return {};
    auto [width, height] = faceExtent(face, outer.size());
    const auto& f = cut->faces[std::size_t(face)];
    // Left 10 and right 20 on a 500 mm face give a window from 50 to 400. If the two add up to 100
    // or more, u1 does not exceed u0 and the window counts as empty.
    return {width * f.left / 100.0, height * f.bottom / 100.0, width * (100.0 - f.right) / 100.0,
            height * (100.0 - f.top) / 100.0};
}

} // namespace gk
