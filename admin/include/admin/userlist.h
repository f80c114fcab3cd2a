#pragma once
// The users file zqusers.nul as the site administrator's user list keeps it:
// the rows as read, the ids added and deleted since, and the whole file written
// again in row order. The file is replaced in one atomic write under its change
// lock, so a failed write leaves the old file whole and a reader never meets a
// half-written one.

#include <string>
#include <vector>

namespace admin {

// One user, each field blank-padded to its width and cut there.
struct UserRecord {
    std::string ID; // 3
    std::string Name; // 30
    std::string PrivatePath; // 256
};
UserRecord makeUserRecord(const std::string& id, const std::string& name, const std::string& privatePath);

// As many users as the common library's reader of the users file takes.
inline constexpr int kMaxListedUsers = 9999;

class UserList {
public:
    // Every user of the file; a missing [NetworkAdmin] counts one user and a
    // missing key its default ("NOR", "NORQ Pack Default User", the program
    // folder's "private/"). A count of 0 or less lists nobody.
    static UserList ReadUsersFile(const std::string& usersFile, const std::string& programFolder);

    const std::vector<UserRecord>& rows() const { return m_rows; }
    const std::vector<std::string>& addedIds() const { return m_added; }
    const std::vector<std::string>& deletedIds() const { return m_deleted; }

    // False, with nothing changed, once kMaxListedUsers are listed.
    bool add(UserRecord user);
    void replace(int row, UserRecord user);
    void remove(int row);
    bool listsId(const std::string& id) const;

    // The whole file: [NetworkAdmin] NumofUsers, then [User1] ... in row order
    // with ID, Name and PrivatePath at their full widths; CRLF.
    std::string compose() const;

private:
    std::vector<UserRecord> m_rows;
    std::vector<std::string> m_added;
    std::vector<std::string> m_deleted;
};

// Where one user's own files are: the id lower-cased in each name, the folders
// kept as they are.
struct UserFilePaths {
    std::string settings; // <system folder>nzq<id>.ini
    std::string database; // <program folder>Databases/<id>/<id>.nzf
    std::string tempList; // <system folder>templist.<id>
};
UserFilePaths userFilePaths(const std::string& id, const std::string& systemFolder, const std::string& programFolder);

// Seeds a settings file from the program folder's zqdef.nuf for every listed
// user who has none. The reasons of those that could not be written, one a line;
// empty when all were.
std::string SeedMissingSettingsFiles(const UserList& list, const std::string& systemFolder,
                                     const std::string& programFolder);

// OK of the list: the users file replaced, then a fresh settings file for every
// added user and the settings, database and temp-list files of every deleted
// user removed (never the calling user's, an empty id naming none). False with
// the reason when the users file could not be written: nothing else is done.
// True with error holding the reasons, one a line, when the list was saved but
// an added user's settings file could not be written (it is seeded again when
// the list is next opened); error is left empty otherwise.
bool SaveUserList(const UserList& list, const std::string& usersFile, const std::string& systemFolder,
                  const std::string& programFolder, const std::string& callingUser, std::string& error);

} // namespace admin
