#include "draw/solids.h"

#include <cmath>
#include <numbers>

namespace gk::draw {
namespace {

constexpr int A = 0, B = 1, C = 2, D = 3, E = 4, F = 5;

// The outward normals of faces A-F.
const std::array<Vec3, 6> kNormals{{{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}}};

// A point of a face given in the face's frame (u along the face, v across it).
Vec3 onFace(int face, double u, double v, const std::array<double, 3>& size)
{
    switch (face) {
    case A: return {u, v, size[2]};
    case F: return {u, v, 0};
    case B: return {u, 0, v};
    case D: return {u, size[1], v};
    case C: return {0, u, v};
    default: return {size[0], u, v};
    }
}

Facet faceRect(int face, double u0, double v0, double u1, double v1, const std::array<double, 3>& size)
{
    Facet f;
    f.points = {onFace(face, u0, v0, size), onFace(face, u1, v0, size), onFace(face, u1, v1, size),
                onFace(face, u0, v1, size)};
    f.normal = kNormals[std::size_t(face)];
    f.face = face;
    return f;
}

void addBlock(const COuter& outer, const ShapeGeometry& g, Solid& s)
{
    std::array<double, 3> size = g.size;
    bool tray = g.trayWall > 0;
    double wall = tray ? std::min(g.trayWall, size[2]) : size[2];
    for (int face = A; face <= F; ++face) {
        if (!faceShown(outer, face) || (tray && face == A)) {
            s.open = true;
            continue;
        }
        auto [u, v] = faceExtent(face, size);
        bool whole = face == A || face == F || v <= wall;
        if (!whole)
            v = wall;
        s.facets.push_back(faceRect(face, 0, 0, u, v, size));
        s.facets.back().whole = whole;
    }
}

// A face with a window is drawn as the frame round the window.
void addCutAway(const COuter& outer, const ShapeGeometry& g, Solid& s)
{
    for (int face = A; face <= F; ++face) {
        if (!faceShown(outer, face)) {
            s.open = true;
            continue;
        }
        auto [u, v] = faceExtent(face, g.size);
        FaceWindow w = cutAwayWindow(outer, face);
        if (w.empty()) {
            s.facets.push_back(faceRect(face, 0, 0, u, v, g.size));
            s.facets.back().whole = true;
            continue;
        }
        s.open = true;
        double u0 = std::clamp(w.u0, 0.0, u), u1 = std::clamp(w.u1, 0.0, u);
        double v0 = std::clamp(w.v0, 0.0, v), v1 = std::clamp(w.v1, 0.0, v);
        const std::array<std::array<double, 4>, 4> parts{
            {{0, 0, u, v0}, {0, v1, u, v}, {0, v0, u0, v1}, {u1, v0, u, v1}}};
        for (const auto& p : parts)
            if (p[2] > p[0] && p[3] > p[1])
                s.facets.push_back(faceRect(face, p[0], p[1], p[2], p[3], g.size));
    }
}

void addVTray(const COuter& outer, const ShapeGeometry& g, Solid& s)
{
    for (int face = A; face <= F; ++face) {
        if (!faceShown(outer, face)) {
            s.open = true;
            continue;
        }
        auto wall = vTrayWall(outer, face);
        if (face == A || face == F || wall.empty()) {
            auto [u, v] = faceExtent(face, g.size);
            s.facets.push_back(faceRect(face, 0, 0, u, v, g.size));
            continue;
        }
        Facet f;
        f.face = face;
        f.normal = kNormals[std::size_t(face)];
        f.points.push_back(onFace(face, wall.back().u, 0, g.size));
        f.points.push_back(onFace(face, 0, 0, g.size));
        for (const FacePoint& p : wall)
            f.points.push_back(onFace(face, p.u, p.v, g.size));
        s.facets.push_back(std::move(f));
        s.open = true;
    }
}

std::vector<Vec3> ring(const ShapeSection& section, const std::array<double, 3>& size, double z, int segments)
{
    double cx = size[0] / 2 + section.offsetX, cy = size[1] / 2 + section.offsetY;
    double rx = section.length / 2, ry = section.width / 2;
    if (section.kind == SectionKind::Rectangle)
        return {{cx - rx, cy - ry, z}, {cx + rx, cy - ry, z}, {cx + rx, cy + ry, z}, {cx - rx, cy + ry, z}};
    std::vector<Vec3> points;
    points.reserve(std::size_t(segments));
    // Start at the front (-y), running counter-clockwise seen from above.
    for (int i = 0; i < segments; ++i) {
        double a = -std::numbers::pi / 2 + 2 * std::numbers::pi * i / segments;
        points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a), z});
    }
    return points;
}

// The face a side strip takes its colour from: the one its normal points to most.
int sideFace(const Vec3& n)
{
    if (std::abs(n.x) > std::abs(n.y))
        return n.x < 0 ? C : E;
    return n.y < 0 ? B : D;
}

void addTapered(const COuter& outer, const ShapeGeometry& g, Solid& s, bool topOpen, int segments)
{
    auto bottom = ring(g.bottom, g.size, 0, segments);
    auto top = ring(g.top, g.size, g.size[2], segments);
    if (bottom.size() != top.size())
        return;
    bool curved = g.bottom.kind == SectionKind::Ellipse;
    std::size_t n = bottom.size();
    Vec3 axis{g.size[0] / 2, g.size[1] / 2, 0};
    if (curved)
        s.ringFirst = s.facets.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        Facet f;
        f.points = {bottom[i], bottom[j], top[j], top[i]};
        Vec3 n3 = cross(bottom[j] - bottom[i], top[i] - bottom[i]);
        Vec3 mid = (bottom[i] + bottom[j]) * 0.5 - axis;
        if (dot(n3, Vec3{mid.x, mid.y, 0}) < 0)
            n3 = n3 * -1;
        double len = std::sqrt(dot(n3, n3));
        if (len <= 0)
            continue;
        f.normal = n3 * (1 / len);
        f.face = sideFace(f.normal);
        f.curved = curved;
        s.facets.push_back(std::move(f));
    }
    if (curved)
        s.ringCount = s.facets.size() - s.ringFirst;
    if (faceShown(outer, F))
        s.facets.push_back({bottom, kNormals[F], F, false});
    else
        s.open = true;
    if (!topOpen && faceShown(outer, A))
        s.facets.push_back({top, kNormals[A], A, false});
    else
        s.open = true;
}

} // namespace

std::array<Vec3, 3> imageCorners(int face, const std::array<double, 3>& s)
{
    const double L = s[0], W = s[1], H = s[2];
    switch (face) {
    case A: return {{{0, W, H}, {L, W, H}, {0, 0, H}}};
    case B: return {{{0, 0, H}, {L, 0, H}, {0, 0, 0}}};
    case C: return {{{0, W, H}, {0, 0, H}, {0, W, 0}}};
    case D: return {{{L, W, H}, {0, W, H}, {L, W, 0}}};
    case E: return {{{L, 0, H}, {L, W, H}, {L, 0, 0}}};
    default: return {{{0, 0, 0}, {L, 0, 0}, {0, W, 0}}};
    }
}

bool faceShown(const COuter& outer, int face)
{
    return outer.props().numeric(uint16_t(prop::ShowFaceA + face)).value_or(1.0) != 0.0;
}

Solid blockSolid(const std::array<double, 3>& size)
{
    Solid s;
    for (int face = A; face <= F; ++face) {
        auto [u, v] = faceExtent(face, size);
        s.facets.push_back(faceRect(face, 0, 0, u, v, size));
    }
    return s;
}

Solid solidOf(const COuter& outer, const ShapeGeometry& shape, int segments)
{
    Solid s;
    switch (shape.form) {
    case ShapeForm::Block: addBlock(outer, shape, s); break;
    case ShapeForm::CutAway: addCutAway(outer, shape, s); break;
    case ShapeForm::VTray: addVTray(outer, shape, s); break;
    case ShapeForm::Tapered: addTapered(outer, shape, s, false, segments); break;
    case ShapeForm::OpenBin: addTapered(outer, shape, s, true, segments); break;
    }
    return s;
}

} // namespace gk::draw
