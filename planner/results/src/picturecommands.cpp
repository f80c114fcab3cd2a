/*
 * Turns view codes and right-click item numbers into PictureCommand values, which the caller
 * carries out; nothing is executed here. View codes go through a switch and item numbers through a
 * constant table. A number that neither knows yields an empty command.
 */
#include "results/picturecommands.h"

namespace results {

namespace {

using Kind = PictureCommand::Kind;

struct RightClickEntry {
    int item;
    PictureCommand command;
};

// The closing true fills the field that flip calls chooseAgain; trigger passes false there.
constexpr PictureCommand view(int16_t mode)
{
    return {Kind::Draw, mode, nullptr, nullptr, 0, true};
}
constexpr PictureCommand viewAll(int16_t mode)
{
    return {Kind::DrawAll, mode, nullptr, nullptr, 0, true};
}
constexpr PictureCommand flip(const char* box, bool chooseAgain = true)
{
    return {Kind::Flip, 0, box, nullptr, 0, chooseAgain};
}
constexpr PictureCommand trigger(const char* menu, int index)
{
    return {Kind::Trigger, 0, nullptr, menu, index, false};
}

// Item 2, for example, gives Draw with mode 9. Numbers absent from the table, such as 10, fall
// through to the empty command.
constexpr RightClickEntry kRightClick[] = {
    {1, view(1)},
    {2, view(9)},
    {3, viewAll(14)},
    {4, flip("chk3sContent")},
    {5, flip("chk3sw")},
    {6, viewAll(21)},
    {7, view(4)},
    {8, view(6)},
    {9, flip("chk3Oflaps")},
    {11, viewAll(20)},
    {12, viewAll(19)},
    {13, flip("chk3SL", false)},
    {14, trigger("mnuColour", 1)},
    {15, trigger("mnuImage", 2)},
    {17, trigger("mnuFile", 11)},
    {21, trigger("mnuExport", 1)},
    {27, {Kind::Settings, 0, nullptr, nullptr, 5, false}},
    {33, trigger("mnuEdit", 4)},
    {35, flip("chkAxle")},
    {37, trigger("mnuView", 16)},
};

} // namespace

// Sets just kind and mode, leaving the other fields at their defaults.
PictureCommand ViewListCommand(int16_t viewCode)
{
    switch (viewCode) {
    case 1:
    case 2:
    case 4:
    case 6:
    case 9:
    case 22:
    case 23:
    case 24:
    case 25: return {Kind::Draw, viewCode};
    case 3: return {Kind::BuildUp, viewCode};
    case 14:
    case 19:
    case 20:
    case 21: return {Kind::DrawAll, viewCode};
    default: return {};
    }
}

PictureCommand RightClickCommand(int item)
{
    // The first match wins, so a repeated item number would be unreachable.
    for (const RightClickEntry& entry : kRightClick)
        if (entry.item == item)
            return entry.command;
    return {};
}

} // namespace results
