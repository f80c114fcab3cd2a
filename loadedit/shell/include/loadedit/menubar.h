#pragma once
// The menu bar of the document windows as data: every caption a phrase of the
// dictionary, so the table gives phrase numbers. Menus appear in the order of
// their first row; a submenu's rows follow its Submenu row.

#include <span>

namespace loadedit {

struct MenuRow {
    enum Kind { Item, Separator, Submenu, SubmenuItem };
    int menuPhrase;
    Kind kind;
    int phrase; // the entry's or the submenu's caption; 0 for a separator
    int command; // 0 for a separator or a submenu
};

std::span<const MenuRow> DocumentMenuRows();

} // namespace loadedit
