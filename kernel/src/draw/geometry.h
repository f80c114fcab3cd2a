#pragma once
// Points, boxes and the rigid maps of scene drawing, in millimetres. Every map
// between an item's frame and the view frame is one of the 24 axis turns plus
// a shift, so a box stays axis-aligned in every frame.

#include "core/orientation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gk::draw {

struct Vec3 {
    double x = 0, y = 0, z = 0;

    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3&) const = default;
};

inline double dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3 cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

struct Box3 {
    Vec3 lo, hi;

    bool empty() const { return !(hi.x > lo.x) && !(hi.y > lo.y) && !(hi.z > lo.z); }
    Vec3 centre() const { return (lo + hi) * 0.5; }
    void extend(const Box3& b)
    {
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], b.lo[i]);
            hi[i] = std::max(hi[i], b.hi[i]);
        }
    }
    Vec3 corner(int k) const { return {k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z}; }
};

// p -> R p + shift, R a signed axis permutation (column i: where local axis i goes).
struct Rigid {
    orientation::AxisMap axes{1, 2, 3};
    Vec3 shift;

    Vec3 turn(const Vec3& v) const
    {
        Vec3 out;
        for (int i = 0; i < 3; ++i) {
            int a = axes[std::size_t(i)];
            out[std::abs(a) - 1] += a < 0 ? -v[i] : v[i];
        }
        return out;
    }
    Vec3 apply(const Vec3& p) const { return turn(p) + shift; }
    // This map after `inner` (inner applied first).
    Rigid after(const Rigid& inner) const
    {
        Rigid r;
        for (int i = 0; i < 3; ++i) {
            int a = inner.axes[std::size_t(i)];
            int b = axes[std::size_t(std::abs(a) - 1)];
            r.axes[std::size_t(i)] = int8_t(a < 0 ? -b : b);
        }
        r.shift = apply(inner.shift);
        return r;
    }
    Box3 apply(const Box3& b) const
    {
        Vec3 p = apply(b.lo), q = apply(b.hi);
        return {{std::min(p.x, q.x), std::min(p.y, q.y), std::min(p.z, q.z)},
                {std::max(p.x, q.x), std::max(p.y, q.y), std::max(p.z, q.z)}};
    }
};

// The map of an inner: the item's block turned by the code, its lowest
// corner at the position.
inline Rigid placement(int code, const std::array<double, 3>& size, const Vec3& position)
{
    Rigid r{orientation::axes(code), {}};
    Box3 turned = r.apply(Box3{{0, 0, 0}, {size[0], size[1], size[2]}});
    r.shift = position - turned.lo;
    return r;
}

} // namespace gk::draw
