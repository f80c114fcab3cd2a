/*
 * Describes the 24 orientations as signed axis maps and derives their composition and inverse
 * tables at compile time, leaving table lookups for run time. The lookups use at(), so a code
 * outside 0 to 23, negatives included, throws std::out_of_range.
 */
#include "core/orientation.h"

#include <cstdlib>

namespace gk::orientation {
namespace {

constexpr int X = 1, Y = 2, Z = 3;

// Entry i names the container axis, with its sign, along which item axis i points. Code 1 sends
// item X to +Y and item Y to -X. The order is the code itself, so entries must not be moved.
constexpr std::array<AxisMap, kCount> kAxes = {{
    {+X, +Y, +Z}, {+Y, -X, +Z}, {-X, -Y, +Z}, {-Y, +X, +Z}, {+X, -Y, -Z}, {-Y, -X, -Z}, {-X, +Y, -Z}, {+Y, +X, -Z},
    {+X, -Z, +Y}, {-Y, -Z, +X}, {-X, -Z, -Y}, {+Y, -Z, -X}, {+X, +Z, -Y}, {+Y, +Z, +X}, {-X, +Z, +Y}, {-Y, +Z, -X},
    {+Z, +Y, -X}, {+Z, +X, +Y}, {+Z, -Y, +X}, {+Z, -X, -Y}, {-Z, -Y, -X}, {-Z, +X, -Y}, {-Z, +Y, +X}, {-Z, -X, +Y},
}};

constexpr int8_t sgn(int v)
{
    return v < 0 ? -1 : 1;
}
constexpr int8_t mag(int v)
{
    return int8_t(v < 0 ? -v : v);
}

// The map of a after b: item axis i goes to b[i], which a then sends on.
constexpr AxisMap after(const AxisMap& a, const AxisMap& b)
{
    AxisMap r{};
    // Code 1 after itself gives {-X, -Y, +Z}, which is code 2.
    for (int i = 0; i < 3; ++i)
        r[i] = int8_t(sgn(b[i]) * a[mag(b[i]) - 1]);
    return r;
}

constexpr int codeOf(const AxisMap& m)
{
    for (int c = 0; c < kCount; ++c)
        if (kAxes[c] == m)
            return c;
    return -1;
}

constexpr auto makeComposition()
{
    std::array<std::array<int8_t, kCount>, kCount> t{};
    for (int a = 0; a < kCount; ++a)
        for (int b = 0; b < kCount; ++b)
            t[a][b] = int8_t(codeOf(after(kAxes[a], kAxes[b])));
    return t;
}

constexpr auto kComposition = makeComposition();

constexpr bool closed()
{
    for (const auto& row : kComposition)
        for (int8_t c : row)
            if (c < 0)
                return false;
    return true;
}
static_assert(closed(), "the 24 orientations must form a group");

constexpr auto makeInverse()
{
    std::array<int8_t, kCount> inv{};
    // Code 0 is the identity, so the b that brings a back to 0 is its inverse; for code 1 that is
    // 3.
    for (int a = 0; a < kCount; ++a)
        for (int b = 0; b < kCount; ++b)
            if (kComposition[a][b] == 0)
                inv[a] = int8_t(b);
    return inv;
}

constexpr auto kInverse = makeInverse();

} // namespace

const AxisMap& axes(int code)
{
    return kAxes.at(std::size_t(code));
}

int compose(int a, int b)
{
    return kComposition.at(std::size_t(a)).at(std::size_t(b));
}

int inverse(int code)
{
    return kInverse.at(std::size_t(code));
}

std::array<double, 3> extents(int code, const std::array<double, 3>& size)
{
    std::array<double, 3> e{};
    const AxisMap& m = axes(code);
    for (int i = 0; i < 3; ++i)
        e[mag(m[i]) - 1] = size[i];
    return e;
}

} // namespace gk::orientation
