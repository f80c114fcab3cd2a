#pragma once
// Per-face values of the V-tray and the cut-away case. Both have twelve faces:
// 0-5 outside (A-F) and 6-11 their inside twins. Callers address the outside
// face; a setter writes the face and its twin. All values are percent.

#include <array>
#include <cstdint>
#include <span>

namespace gk {

constexpr int kFaceCount = 12;
constexpr int kOutsideFaces = 6;

enum class FaceResult : int8_t { Ok = 0, OutOfRange = -5 };

struct VTrayFaces {
    static constexpr int kHeights = 6;
    static constexpr int kWidths = 5;
    static constexpr std::size_t kValueCount = kFaceCount * (kHeights + kWidths);

    struct Face {
        std::array<double, kHeights> heights{100.0, 100.0, 100.0, 100.0, 100.0, 100.0};
        std::array<double, kWidths> widths{20.0, 20.0, 20.0, 20.0, 20.0};
        bool operator==(const Face&) const = default;
    };
    std::array<Face, kFaceCount> faces{};

    // Each height within 0-100.
    FaceResult setHeights(int face, const std::array<double, kHeights>& values);
    // Each width within 0-100; when the five add up to more than 100 the middle
    // one becomes 100 minus the other four, refused when that would be negative.
    FaceResult setWidths(int face, std::array<double, kWidths> values);

    bool operator==(const VTrayFaces&) const = default;
};

struct CutAwayFaces {
    static constexpr std::size_t kValueCount = kFaceCount * 4;

    struct Face {
        double bottom = 30.0, top = 30.0; // cut heights
        double left = 50.0, right = 50.0; // cut widths
        bool operator==(const Face&) const = default;
    };
    std::array<Face, kFaceCount> faces{};

    // bottom within 0-100, top within 0-100.001, bottom + top at most 100.
    FaceResult setHeights(int face, double bottom, double top);
    // Both within 0-100, together at most 100.001.
    FaceResult setWidths(int face, double left, double right);

    bool operator==(const CutAwayFaces&) const = default;
};

inline bool isOutsideFace(int face)
{
    return face >= 0 && face < kOutsideFaces;
}

// The flat value lists of the kernel file, in face order.
void flatten(const VTrayFaces& f, std::span<double, VTrayFaces::kValueCount> out);
void flatten(const CutAwayFaces& f, std::span<double, CutAwayFaces::kValueCount> out);
// False when a value is not a finite percent (0 to 100.001).
bool unflatten(std::span<const double, VTrayFaces::kValueCount> in, VTrayFaces& f);
bool unflatten(std::span<const double, CutAwayFaces::kValueCount> in, CutAwayFaces& f);

} // namespace gk
