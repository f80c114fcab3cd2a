/*
 * Chooses display colours for products: a product's own colour if it has one, otherwise a place in
 * a fixed palette of 60 that repeats.
 */
#include "planner/productcolours.h"

#include "loadrecords/records.h"

#include <array>
#include <cstddef>

namespace planner {
namespace {

// Position decides which product gets which colour, so reordering changes the display. Some
// colours occur twice, such as Rgb(255, 255, 0).
constexpr std::array<uint32_t, 60> kPalette = {
    Rgb(255, 0, 0),     Rgb(0, 255, 0),     Rgb(0, 0, 255),     Rgb(0, 255, 255),   Rgb(255, 0, 255),
    Rgb(255, 255, 0),   Rgb(128, 128, 0),   Rgb(0, 128, 128),   Rgb(50, 205, 50),   Rgb(71, 99, 255),
    Rgb(238, 130, 238), Rgb(128, 0, 0),     Rgb(45, 82, 160),   Rgb(185, 218, 255), Rgb(140, 180, 210),
    Rgb(255, 128, 0),   Rgb(0, 128, 0),     Rgb(255, 255, 128), Rgb(225, 105, 65),  Rgb(143, 143, 188),
    Rgb(169, 169, 169), Rgb(130, 0, 75),    Rgb(128, 128, 240), Rgb(192, 192, 192), Rgb(208, 224, 64),
    Rgb(214, 112, 218), Rgb(238, 104, 123), Rgb(203, 192, 255), Rgb(255, 255, 0),   Rgb(122, 150, 233),
    Rgb(230, 245, 253), Rgb(220, 220, 220), Rgb(180, 105, 255), Rgb(222, 196, 176), Rgb(0, 255, 0),
    Rgb(211, 211, 211), Rgb(34, 34, 178),   Rgb(255, 144, 30),  Rgb(255, 0, 255),   Rgb(245, 222, 179),
    Rgb(139, 139, 0),   Rgb(60, 20, 220),   Rgb(220, 248, 255), Rgb(30, 105, 210),  Rgb(204, 209, 72),
    Rgb(211, 85, 186),  Rgb(250, 255, 245), Rgb(221, 160, 221), Rgb(230, 224, 176), Rgb(96, 164, 244),
    Rgb(87, 139, 46),   Rgb(196, 228, 255), Rgb(147, 20, 255),  Rgb(47, 255, 173),  Rgb(245, 240, 255),
    Rgb(0, 255, 127),   Rgb(42, 42, 165),   Rgb(112, 25, 25),   Rgb(154, 250, 0),   Rgb(230, 240, 250),
};

} // namespace

uint32_t ProductPaletteColour(int i, int number)
{
    const auto& shapes = loadrecords::loadRecords().shapes;
    // A stored colour below 1 counts as not set, so black (0) cannot be a product's own colour.
    if (i >= 0 && static_cast<std::size_t>(i) < shapes.size() && shapes[static_cast<std::size_t>(i)].Colour >= 1)
        return static_cast<uint32_t>(shapes[static_cast<std::size_t>(i)].Colour);
    // Without a number from 1 up the index i is used. Number 61 gives position 1, as number 1
    // does; adding 60 brings a negative remainder into range, so -1 gives 59.
    const int k = number < 1 ? i : number;
    return kPalette[static_cast<std::size_t>(((k % 60) + 60) % 60)];
}

// Entries count from 1 here, so entry 1 is the first colour, whereas number 1 above gives the
// second.
uint32_t ProductPaletteEntry(int entry)
{
    return entry >= 1 && entry <= 60 ? kPalette[static_cast<std::size_t>(entry - 1)] : 0;
}

} // namespace planner
