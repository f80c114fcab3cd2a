#pragma once
// The checks of the two user entry forms (a new user; a listed user edited),
// window-free: what the first failed check tells, where the focus goes and
// whether the form is emptied, or nothing when the entry may be taken.

#include "admin/userlist.h"

#include <array>
#include <optional>
#include <string>

namespace admin {

// Ids a user may not have: they end the names of the suite's own files.
const std::array<const char*, 22>& ReservedUserIds();

enum class EntryKind { NewUser, EditUser };
enum class EntryField { Id, Name, Folder };

struct EntryRefusal {
    std::string prompt;
    int buttons = 0; // common::MB_OK, or MB_YESNO for a new user's missing folder
    int icon = 0;
    int titlePhrase = 4227;
    EntryField focus = EntryField::Id;
    bool emptyFields = false; // the id is listed already: the form starts again
};

// The id, name and folder as typed. A new user's id may not be listed already
// (compared without case); an edited one may.
std::optional<EntryRefusal> CheckUserEntry(EntryKind kind, const std::string& id, const std::string& name,
                                           const std::string& folder, const UserList& list);

} // namespace admin
