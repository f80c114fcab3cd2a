#pragma once
// The printed user list: a title, the date, an underlined heading and one line
// a user (id, 3 blanks, the name at its 30 characters, the private folder), in
// bold Courier New starting half an inch inside the printable area.

#include "admin/userlist.h"

#include <string>
#include <vector>

class QPrinter;

namespace admin {

// The lines as printed, after the empty lines of the layout: title, date,
// heading, users (for tests and for the page itself).
std::vector<std::string> UserListLines(const UserList& list, const std::string& today);

// Prints on the printer at once; false when the printer could not be started.
bool PrintUserList(QPrinter& printer, const UserList& list, const std::string& today);

} // namespace admin
