/*
 * Checks what was entered for a user and returns either nothing or the one refusal to show, with
 * the field to go back to. The checks run in a fixed order and stop at the first that fails, so
 * the order decides which message wins. An edit ends after the shared checks on id, name and
 * folder, while another kind goes on to the folder question and the search for a duplicate id.
 */
#include "admin/userentry.h"

#include "common/folders.h"
#include "common/messagebox.h"
#include "common/phrases.h"

#include "platform/text.h"

#include <algorithm>

namespace admin {
namespace {

using platform::text::trim;

EntryRefusal refusal(int phrase, EntryField focus)
{
    return EntryRefusal{common::GetPhrase(phrase), common::MB_OK, common::MB_ICONCRITICAL, 4227, focus, false};
}

bool isReserved(const std::string& id)
{
    const auto& reserved = ReservedUserIds();
    return std::find(reserved.begin(), reserved.end(), id) != reserved.end();
}

bool folderMissing(const std::string& folder)
{
    return !common::folderExists(common::AddBackslash(trim(folder)));
}

} // namespace

const std::array<const char*, 22>& ReservedUserIds()
{
    static const std::array<const char*, 22> ids{"BAT", "COM", "EXE", "DLL", "INI", "PIF", "CNF", "DEF",
                                                 "DAT", "GRU", "LAN", "WIN", "DA6", "PA4", "DL6", "CF6",
                                                 "PL6", "AR6", "PP6", "DTA", "DD6", "NL2"};
    return ids;
}

std::optional<EntryRefusal> CheckUserEntry(EntryKind kind, const std::string& id, const std::string& name,
                                           const std::string& folder, const UserList& list)
{
    if (isReserved(id)) {
        EntryRefusal r = refusal(4252, EntryField::Id);
        r.prompt += " " + id + " " + common::GetPhrase(4253);
        return r;
    }
    // An edit tests a typed folder before the id length, so a missing folder is reported ahead of
    // a wrong id. A blank folder falls through to phrase 4165 below.
    if (kind == EntryKind::EditUser && !trim(folder).empty() && folderMissing(folder))
        return refusal(4257, EntryField::Folder);
    if (id.size() != 3)
        return refusal(4166, EntryField::Id);
    if (trim(name).empty())
        return refusal(4167, EntryField::Name);
    if (trim(folder).empty())
        return refusal(4165, EntryField::Folder);
    if (kind == EntryKind::EditUser)
        return std::nullopt;
    // Unlike the edit above, which is refused outright, this is a Yes/No question under the same
    // phrase.
    if (folderMissing(folder))
        return EntryRefusal{common::GetPhrase(4257), common::MB_YESNO, common::MB_ICONINFORMATION, 4227,
                            EntryField::Folder, false};
    if (list.listsId(id)) {
        EntryRefusal r = refusal(4168, EntryField::Id);
        r.titlePhrase = 4230;
        r.emptyFields = true;
        return r;
    }
    return std::nullopt;
}

} // namespace admin
