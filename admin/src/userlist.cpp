/*
 * Keeps the list of users in memory, reads it from and writes it to the users file, and brings the
 * users' own files into line with it. Adding and removing change the rows and also note the ids
 * concerned, and nothing on disk changes until SaveUserList. That writes the whole list first and
 * then uses the noted ids to create settings files for added users and remove the files of deleted
 * ones.
 */
#include "admin/userlist.h"

#include "common/tempfiles.h"

#include "platform/changelock.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace admin {
namespace {

namespace fs = std::filesystem;
using platform::text::equalsNoCase;
using platform::text::toLowerAscii;
using platform::text::trim;

// Cuts or pads to exactly width characters: with width 3, "ab" becomes "ab " and "abcd" becomes
// "abc". Code that compares or joins these fields therefore trims them first.
std::string fixed(const std::string& text, std::size_t width)
{
    std::string field = text.substr(0, width);
    field.resize(width, ' ');
    return field;
}

void removeIfThere(const std::string& path)
{
    // Passing an error code keeps remove from throwing, so a file that is absent or cannot be
    // removed does not stop the caller.
    std::error_code error;
    fs::remove(path, error);
}

void eraseId(std::vector<std::string>& ids, const std::string& id)
{
    ids.erase(std::remove_if(ids.begin(), ids.end(), [&](const std::string& x) { return equalsNoCase(x, id); }),
              ids.end());
}

} // namespace

UserRecord makeUserRecord(const std::string& id, const std::string& name, const std::string& privatePath)
{
    return UserRecord{fixed(id, 3), fixed(name, 30), fixed(privatePath, 256)};
}

UserList UserList::ReadUsersFile(const std::string& usersFile, const std::string& programFolder)
{
    const platform::ini::Profile file = platform::ini::Profile::read(usersFile);
    // Without a NumofUsers entry one user is assumed, and since missing keys have defaults too, a
    // missing file gives one default user. A count of 0 or less gives an empty list, and a count
    // above kMaxListedUsers is cut to it.
    const long count = std::min<long>(file.getInt("NetworkAdmin", "NumofUsers", 1), kMaxListedUsers);
    UserList list;
    for (long i = 1; i <= count; ++i) {
        const std::string section = "User" + std::to_string(i);
        list.m_rows.push_back(makeUserRecord(file.getString(section, "ID", "NOR", 255),
                                             file.getString(section, "Name", "NORQ Pack Default User", 255),
                                             file.getString(section, "PrivatePath", programFolder + "private/", 300)));
    }
    return list;
}

bool UserList::add(UserRecord user)
{
    if (m_rows.size() >= static_cast<std::size_t>(kMaxListedUsers))
        return false;
    // The id is copied out before the record is moved away on the next line.
    const std::string id = trim(user.ID);
    m_rows.push_back(std::move(user));
    // An id is kept in one of the two lists at most. Adding a user who was deleted earlier cancels
    // the deletion, otherwise saving would create the settings file and then remove it.
    eraseId(m_deleted, id);
    m_added.push_back(id);
    return true;
}

void UserList::replace(int row, UserRecord user)
{
    // The added and deleted ids stay as they are, so saving after a replacement alone creates and
    // removes no user files. A row out of range throws, a negative one too, because the cast makes
    // it huge.
    m_rows.at(static_cast<std::size_t>(row)) = std::move(user);
}

void UserList::remove(int row)
{
    // The at() call throws on a bad row before the unchecked erase below is reached.
    const std::string id = trim(m_rows.at(static_cast<std::size_t>(row)).ID);
    m_rows.erase(m_rows.begin() + row);
    eraseId(m_added, id);
    m_deleted.push_back(id);
}

bool UserList::listsId(const std::string& id) const
{
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [&](const UserRecord& u) { return equalsNoCase(trim(u.ID), trim(id)); });
}

std::string UserList::compose() const
{
    // Sections are numbered from the present row order, so after a removal the numbers close up
    // and agree with NumofUsers, as ReadUsersFile needs when it counts from User1.
    std::string text = "[NetworkAdmin]\r\nNumofUsers=" + std::to_string(m_rows.size()) + "\r\n";
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const UserRecord& u = m_rows[i];
        text += "[User" + std::to_string(i + 1) + "]\r\nID=" + u.ID + "\r\nName=" + u.Name +
            "\r\nPrivatePath=" + u.PrivatePath + "\r\n";
    }
    return text;
}

namespace {

// A user's settings file from the program folder's defaults; a failure adds its
// reason, one a line, to failures.
void seedSettingsFile(const std::string& programFolder, const std::string& settings, std::string& failures)
{
    std::string error;
    if (platform::files::copyAtomic(programFolder + "zqdef.nuf", settings, &error))
        return;
    if (!failures.empty())
        failures += "\n";
    failures += error;
}

} // namespace

UserFilePaths userFilePaths(const std::string& id, const std::string& systemFolder, const std::string& programFolder)
{
    // The padded or typed id is trimmed and lowered first: "AB1" gives nzqab1.ini,
    // Databases/ab1/ab1.nzf and templist.ab1.
    const std::string lower = toLowerAscii(trim(id));
    return UserFilePaths{systemFolder + "nzq" + lower + ".ini",
                         programFolder + "Databases/" + lower + "/" + lower + ".nzf",
                         systemFolder + "templist." + lower};
}

std::string SeedMissingSettingsFiles(const UserList& list, const std::string& systemFolder,
                                     const std::string& programFolder)
{
    std::string failures;
    for (const UserRecord& user : list.rows()) {
        const std::string settings = userFilePaths(user.ID, systemFolder, programFolder).settings;
        std::error_code error;
        if (!fs::exists(settings, error))
            seedSettingsFile(programFolder, settings, failures);
    }
    return failures;
}

bool SaveUserList(const UserList& list, const std::string& usersFile, const std::string& systemFolder,
                  const std::string& programFolder, const std::string& callingUser, std::string& error)
{
    // Returns false only when the list itself could not be written, and then no user file has been
    // touched. Failures to create settings files leave the result true and are collected in error,
    // so a caller has to look at both.
    error.clear();
    {
        // The lock covers the writing of the list and is released at the end of this block, before
        // the work on the users' files.
        platform::ChangeLock lock(usersFile);
        if (!platform::files::writeAtomic(usersFile, list.compose(), &error))
            return false;
    }
    for (const std::string& id : list.addedIds())
        seedSettingsFile(programFolder, userFilePaths(id, systemFolder, programFolder).settings, error);
    for (const std::string& id : list.deletedIds()) {
        // The caller's own files stay even when the caller's id was deleted from the list. A blank
        // caller matches nobody.
        if (!trim(callingUser).empty() && equalsNoCase(id, trim(callingUser)))
            continue;
        const UserFilePaths files = userFilePaths(id, systemFolder, programFolder);
        removeIfThere(files.settings);
        removeIfThere(files.database);
        // The launcher names a user's list by the id as the user typed it, or in lower case.
        common::DeleteListedTempFiles(files.tempList);
        common::DeleteListedTempFiles(systemFolder + "templist." + id);
    }
    return true;
}

} // namespace admin
