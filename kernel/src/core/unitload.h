#pragma once
// Unit-load building: the parts the kernel makes around a unit load (corner
// posts, caps and the top board) and the refresh of layer outers from their
// pattern outers.
//
// A part is a box outer of its own (level 601-606, key "gkPart" + a number,
// 3238 = 1) placed by one inner of the unit outer, appended after every other
// inner with the next sequence number. Stacking leaves parts where they are,
// clamping moves them with the rest, and counts leave them out. Setting up a
// kind of part first removes the unit's parts of that kind, so calling a set-up
// again never doubles them. A removal takes the unit's inners placing the part
// and deletes the part outer too, unless another outer (a clone of the unit)
// still places it. Positions are whole millimetres: layer heights are not
// changed, so no restack is needed after a set-up.

#include <cstdint>

namespace gk {

class COuter;

namespace prop {
constexpr uint16_t PartFlag = 3238;
constexpr uint16_t OutsideColour = 2400;
constexpr uint16_t FirstCapColour = 3000; // the first cap lies over its item
constexpr uint16_t FirstCapOn = 3001;
constexpr uint16_t FirstCapThickness = 3004;
constexpr uint16_t FirstCapSkirt = 3005;
constexpr uint16_t SecondCapColour = 3050; // the second cap lies under its item
constexpr uint16_t SecondCapOn = 3051;
constexpr uint16_t SecondCapThickness = 3054;
constexpr uint16_t SecondCapSkirt = 3055;
constexpr uint16_t PostColour = 3100;
constexpr uint16_t PostsOn = 3101;
constexpr uint16_t PostFlange = 3104;
constexpr uint16_t PostThickness = 3105;
constexpr uint16_t TopBoardOn = 3267;
constexpr uint16_t TopBoardColour = 3268;
constexpr uint16_t TopBoardThickness = 3269;
constexpr uint16_t TopBoardOverhang = 3271;
constexpr uint16_t PatternName = 460;
constexpr uint16_t MirrorFlags = 451;
} // namespace prop

namespace level {
constexpr int PalletBase = 50;
constexpr int Pattern = 350;
constexpr int Layer = 375;
constexpr int CornerPost = 601;
constexpr int HorizontalPost = 602;
constexpr int FirstCap = 603;
constexpr int SecondCap = 604;
constexpr int TopBoard = 605;
constexpr int LayerPad = 606;
} // namespace level

enum class PartGroup : uint8_t {
    Posts, // corner posts, vertical and horizontal
    All, // every kernel part: posts, caps, top boards, pads
};

// For every inner whose item asks for a first cap (3001 = 1) a lid over the
// item, its oriented footprint grown by the thickness (3004) on each side and
// its skirt (3005) reaching down the item; for a second cap (3051 = 1) the
// same as a tray under the item (3054, 3055).
void setupCaps(COuter& unit);

// When the unit's 3267 is set: a board of thickness 3269 on the top of the
// load, over the load's footprint (its pallet base left out) grown by the
// overhang 3271 on each side.
void setupTopBoard(COuter& unit);

// When the unit's 3101 is 1: an angle post at each vertical edge of the load
// (its pallet base left out), from the bottom to the top of the load, of two
// flanges 3104 long and 3105 thick hugging the load from outside.
void setupCornerPosts(COuter& unit);

void removeParts(COuter& unit, PartGroup group);

// Refreshes every layer outer (level 375) the unit places: its inners become
// copies of those of the load's pattern outer (level 350) named by the layer's
// 460, with the same items, positions, orientations and sequence numbers, then
// mirrored by the layer's 451 (bit 1: x' = L - x - extent along x, bit 2 the
// same along y, L being the layer's size). A layer whose pattern is missing,
// or whose pattern places an item that holds the layer, is left as it was;
// the layer's own kernel parts stay after the copies.
void updatePatterns(COuter& unit);

} // namespace gk
