/*
 * Holds the layout of the document menus as one flat table, which CMainFrame walks from top to
 * bottom to create the actions and then the menus.
 */
#include "loadedit/menubar.h"

#include "loadedit/commandids.h"

#include <array>

namespace loadedit {
namespace {

using K = MenuRow;
// Each row names its menu's phrase, its kind, its own phrase and its command. Order carries the
// structure: the rows of a menu stand together, and a submenu item belongs to the last Submenu row
// before it, so the row with 2241 lands in submenu 2214 and the one with 2237 in 2236. Separators
// and submenu titles have command 0, which keeps makeActions from creating an action for them.
constexpr std::array kRows{
    MenuRow{5, K::Item, 2201, cmd::Print},
    MenuRow{5, K::Item, 2202, cmd::PrintPreview},
    MenuRow{5, K::Item, 2203, cmd::PrintSetup},
    MenuRow{5, K::Separator, 0, 0},
    MenuRow{5, K::Item, 2204, cmd::SaveAndUpdate},
    MenuRow{5, K::Separator, 0, 0},
    MenuRow{5, K::Item, 2206, cmd::Exit},
    MenuRow{2168, K::Item, 2208, cmd::TopCap},
    MenuRow{2168, K::Item, 2209, cmd::CornerPosts},
    MenuRow{2168, K::Item, 2210, cmd::ClearLayer},
    MenuRow{2168, K::Item, 2211, cmd::LayerEditor},
    MenuRow{2168, K::Item, 2212, cmd::ColumnsToMin},
    MenuRow{2168, K::Item, 2213, cmd::ColumnsToMax},
    // The overhang dialog is reached from here only.
    MenuRow{2168, K::Item, 2257, cmd::Overhang},
    MenuRow{2168, K::Submenu, 2214, 0},
    MenuRow{2168, K::SubmenuItem, 2241, cmd::CentreAlong},
    MenuRow{2168, K::SubmenuItem, 2242, cmd::CentreAcross},
    MenuRow{2168, K::SubmenuItem, 2243, cmd::CentreBoth},
    MenuRow{2168, K::Submenu, 2236, 0},
    MenuRow{2168, K::SubmenuItem, 2237, cmd::LayerToMinX},
    MenuRow{2168, K::SubmenuItem, 2238, cmd::LayerToMaxX},
    MenuRow{2168, K::SubmenuItem, 2239, cmd::LayerToMaxY},
    MenuRow{2168, K::SubmenuItem, 2240, cmd::LayerToMinY},
    MenuRow{2169, K::Item, 2217, cmd::StatusBar},
    MenuRow{2169, K::Item, 2218, cmd::CheckRestrictions},
    MenuRow{2169, K::Item, 2219, cmd::Statistics},
    MenuRow{2169, K::Item, 2171, cmd::AutoUpdate},
    MenuRow{2169, K::Item, 2232, cmd::VehicleGrid},
    MenuRow{2169, K::Item, 2247, cmd::VehicleAxles},
    MenuRow{2169, K::Item, 2248, cmd::VehicleSections},
    // The child-contents switch has no other way in.
    MenuRow{2169, K::Item, 2256, cmd::ChildContents},
    MenuRow{2400, K::Item, 2216, cmd::SelectBox},
    MenuRow{2170, K::Item, 2222, cmd::Cascade},
    MenuRow{2170, K::Item, 2223, cmd::Tile},
    MenuRow{7, K::Item, 2225, cmd::HelpIndex},
    MenuRow{7, K::Separator, 0, 0},
    MenuRow{7, K::Item, 2227, cmd::About},
};

} // namespace

// The span points into a constant table with static lifetime, so callers may keep it or pointers
// to its rows.
std::span<const MenuRow> DocumentMenuRows()
{
    return kRows;
}

} // namespace loadedit
