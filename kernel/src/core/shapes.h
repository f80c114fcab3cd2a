#pragma once
// The geometry of every outer class as drawing reads it, resolved from the
// outer's properties into millimetres in the outer's own frame: x along the
// length (1001), y along the width (1002), z up the height (1003), with the
// lowest corner of the L x W x H block at the origin. Absent properties read
// as 0; a shape whose own sizes are all absent falls back to the full block,
// so a new outer of any class draws as its box.
//
// Faces are numbered 0-5 = A top (z = H), B side (y = 0), C end (x = 0),
// D side (y = W), E end (x = L), F bottom (z = 0); 6-11 are their inside
// twins. A face frame has u along the face and v across it: u runs along +x on
// A, B, D and F and along +y on C and E; v runs up +z on the four walls and
// along +y on A and F.

#include "core/model.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gk {

namespace prop {
constexpr uint16_t TopOffsetX = 1014; // elliptic sections: top centre against the bottom's
constexpr uint16_t TopOffsetY = 1015;
constexpr uint16_t TopDiameter = 1021;
constexpr uint16_t BottomDiameter = 1022;
constexpr uint16_t TopDiameterX = 1025;
constexpr uint16_t BottomDiameterX = 1026;
constexpr uint16_t TopDiameterY = 1027;
constexpr uint16_t BottomDiameterY = 1028;
constexpr uint16_t BottomLength = 1034;
constexpr uint16_t BottomWidth = 1035;
constexpr uint16_t TopLength = 1038;
constexpr uint16_t TopWidth = 1039;
constexpr uint16_t Recess = 1040;
constexpr uint16_t WallHeight = 1041; // a box open at the top with walls this high
constexpr uint16_t ShowFaceA = 1063; // 1063-1068: faces A-F shown
constexpr uint16_t ShowFaces = 1069; // 0: the outer is drawn by its inners alone
constexpr uint16_t ShoulderOffsetX = 3226; // tapered rectangles: top centre against the bottom's
constexpr uint16_t ShoulderOffsetY = 3227;
constexpr uint16_t Nested = 3233;
} // namespace prop

// How a class is drawn.
enum class ShapeForm : uint8_t {
    Block, // box, truck, pallet, bag: six faces (walls only up to trayWall when set)
    Tapered, // cone, bottle, trapezoids, elliptic shapes: a body between two sections
    OpenBin, // inverted-trapezoid container: a tapered body open at the top
    VTray, // a tray whose four walls follow their per-face profiles
    CutAway, // a block whose faces have windows
};

enum class SectionKind : uint8_t { Rectangle, Ellipse };

// A horizontal cross-section: length along x, width along y (the ellipse's
// axes for an ellipse), centred on the footprint's centre (L/2, W/2) moved by
// the offset.
struct ShapeSection {
    SectionKind kind = SectionKind::Rectangle;
    double length = 0.0, width = 0.0;
    double offsetX = 0.0, offsetY = 0.0;
    bool operator==(const ShapeSection&) const = default;
};

struct ShapeGeometry {
    OuterClassType classType = OuterClassType::Box;
    ShapeForm form = ShapeForm::Block;
    std::array<double, 3> size{}; // L, W, H
    // Tapered and OpenBin: the section at z = 0 and the one at z = H.
    ShapeSection bottom, top;
    // Block: above 0, the top is open and the walls reach this height.
    double trayWall = 0.0;
    // Stacked copies of a nested shape overlap by the recess.
    bool nested = false;
    double recess = 0.0;
    bool operator==(const ShapeGeometry&) const = default;
};

ShapeGeometry shapeGeometry(const COuter& outer);

// True when the outer shows only what its inners draw: its own faces are off
// (1069 = 0), or it is the main outer of a bag or bottle that holds sections.
bool drawnByItsInners(const COuter& outer);

// The face's extent in its frame, (along u, along v), for a block of `size`.
std::array<double, 2> faceExtent(int face, const std::array<double, 3>& size);

struct FacePoint {
    double u = 0.0, v = 0.0;
    bool operator==(const FacePoint&) const = default;
};

// A V-tray wall profile (the walls are faces B-E and their twins): seven
// points from u = 0 to the face's end, the six heights over the running sum of
// the five widths, then the last height carried on to the end, which matters
// when the widths add up to less than the whole face. Empty for other classes
// or faces outside 0-11.
std::vector<FacePoint> vTrayWall(const COuter& outer, int face);

// A cut-away window: [left %, 100 - right %] of the face along u and
// [bottom %, 100 - top %] along v, in millimetres. Empty when either span is
// empty (the new case has no windows), for other classes and faces outside 0-11.
struct FaceWindow {
    double u0 = 0.0, v0 = 0.0, u1 = 0.0, v1 = 0.0;
    bool empty() const { return !(u1 > u0) || !(v1 > v0); }
    bool operator==(const FaceWindow&) const = default;
};
FaceWindow cutAwayWindow(const COuter& outer, int face);

} // namespace gk
