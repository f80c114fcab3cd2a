// The users file as the user list reads and rewrites it: the defaults of a bare
// file, the ids added and deleted before OK and the per-user files they leave,
// the calling user's files kept, and the whole file replaced at once (golden
// files; a failed write leaves the old file whole).

#include "admin/userlist.h"

#include "platform/files.h"
#include "platform/text.h"

#include "testsupport/scratchfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Checks the path of the user list from file to memory and back. ReadUsersFile fills the list,
// remove and add change only the list, and SaveUserList writes the users file first and deals with
// the per-user files after it. New settings files are copies of zqdef.nuf, which SetUp therefore
// puts in place before anything else. The failure tests make chosen steps of a save fail and look
// at which files were touched.
class UserListFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_scratch.path() / "site/system");
        ASSERT_TRUE(platform::files::writeAtomic(program() + "zqdef.nuf", std::string_view("[misc]\r\ncleanUp=1\r\n")));
    }
    std::string program() const { return (m_scratch.path() / "site").string() + "/"; }
    std::string system() const { return program() + "system/"; }
    std::string users() const { return system() + "zqusers.nul"; }
    void write(const std::string& path, const std::string& text)
    {
        // Needed because a user's database lies in a folder of its own that may not exist yet.
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(platform::files::writeAtomic(path, text));
    }
    // An absent file reads as a marker and not as empty text, so a failed comparison shows at once
    // that the file is missing.
    std::string read(const std::string& path) const { return platform::files::readText(path).value_or("<missing>"); }
    // Golden files are found through CV_SOURCE_DIR or, if that is not set, from the current
    // directory.
    static std::string golden(const char* name)
    {
        const char* source = std::getenv("CV_SOURCE_DIR");
        return platform::files::readText(fs::path(source ? source : ".") / "admin/tests/golden" / name)
            .value_or("<no golden file>");
    }
    void writeThreeUsers()
    {
        // Two private paths are relative and the third is absolute, so the golden file covers both
        // kinds.
        write(users(), "[NetworkAdmin]\r\nNumofUsers=3\r\n[User1]\r\nID=U01\r\nName=Uma Olsen\r\nPrivatePath=private/u01\r\n"
                       "[User2]\r\nID=U02\r\nName=Ben Hart\r\nPrivatePath=private/u02\r\n"
                       "[User3]\r\nID=U03\r\nName=Cy Dean\r\nPrivatePath=/srv/Private/Cy/\r\n");
    }

private:
    testsupport::ScratchFolder m_scratch{"cv-userlist"};
};

TEST_F(UserListFiles, AFileWithoutItsSectionsListsTheDefaultUser)
{
    write(users(), "; nothing\r\n");

    const admin::UserList list = admin::UserList::ReadUsersFile(users(), program());

    ASSERT_EQ(list.rows().size(), 1u);
    EXPECT_EQ(list.rows()[0].ID, "NOR");
    // The name comes filled with blanks to a fixed width: 22 characters and 8 blanks make 30.
    EXPECT_EQ(list.rows()[0].Name, "NORQ Pack Default User" + std::string(8, ' '));
    EXPECT_EQ(platform::text::trim(list.rows()[0].PrivatePath), program() + "private/");
}

TEST_F(UserListFiles, OKWritesTheRowsInOrderAndSeedsAndRemovesTheUsersOwnFiles)
{
    writeThreeUsers();
    const admin::UserFilePaths u02 = admin::userFilePaths("U02", system(), program());
    const admin::UserFilePaths n02 = admin::userFilePaths("N02", system(), program());
    // N02 gets a settings file before it is ever a user, so its removal later can be seen.
    for (const std::string& file : {u02.settings, u02.database, u02.tempList, n02.settings})
        write(file, "old");
    admin::UserList list = admin::UserList::ReadUsersFile(users(), program());
    // Seeding fills gaps only: U01 has no settings file and receives the copy, while the existing
    // one of U02 keeps its text.
    admin::SeedMissingSettingsFiles(list, system(), program());
    EXPECT_EQ(read(system() + "nzqu01.ini"), read(program() + "zqdef.nuf"));
    EXPECT_EQ(read(u02.settings), "old");

    // The rows go from U01, U02, U03 to U01, U03. N02 is added at the end as index 2 and removed
    // again, then N01 takes its place, so U01, U03, N01 are saved. N02 was never in the users
    // file, yet its files must go as well.
    list.remove(1);
    ASSERT_TRUE(list.add(admin::makeUserRecord("N02", "Gone Soon", "private/n02/")));
    list.remove(2);
    ASSERT_TRUE(list.add(admin::makeUserRecord("N01", "New User", "private/n01/")));
    std::string error;
    ASSERT_TRUE(admin::SaveUserList(list, users(), system(), program(), "", error)) << error;

    EXPECT_EQ(read(users()), golden("second-of-three-deleted.nul"));
    for (const std::string& file : {u02.settings, u02.database, u02.tempList, n02.settings})
        EXPECT_FALSE(fs::exists(file)) << file;
    // Only the database file is removed; the folder that held it remains.
    EXPECT_TRUE(fs::exists(program() + "Databases/u02"));
    EXPECT_EQ(read(system() + "nzqn01.ini"), read(program() + "zqdef.nuf"));
    EXPECT_FALSE(fs::exists(users() + ".lock"));
}

TEST_F(UserListFiles, AUserDeletedAndAddedAgainGetsAFreshSettingsFileAndKeepsItsDatabase)
{
    writeThreeUsers();
    // The id is in small letters here and in capitals in the list: both lead to the same files.
    const admin::UserFilePaths u02 = admin::userFilePaths("u02", system(), program());
    write(u02.settings, "old");
    write(u02.database, "products");
    admin::UserList list = admin::UserList::ReadUsersFile(users(), program());

    // The id is now both deleted and present. On saving, the old settings give way to a fresh
    // copy, but the database stays because the user is in the list again.
    list.remove(1);
    ASSERT_TRUE(list.add(admin::makeUserRecord("U02", "Ben Hart", "private/u02")));
    std::string error;
    ASSERT_TRUE(admin::SaveUserList(list, users(), system(), program(), "", error));

    EXPECT_EQ(read(u02.settings), read(program() + "zqdef.nuf"));
    EXPECT_EQ(read(u02.database), "products");
}

TEST_F(UserListFiles, TheCallingUsersFilesStayAndAnEmptyListWritesNobody)
{
    writeThreeUsers();
    const admin::UserFilePaths u01 = admin::userFilePaths("U01", system(), program());
    write(u01.settings, "mine");
    admin::UserList list = admin::UserList::ReadUsersFile(users(), program());
    // Removing shifts the remaining rows down, so index 0 is taken until none is left.
    while (!list.rows().empty())
        list.remove(0);

    std::string error;
    // The calling user is given as "u01" while the row said "U01". The match ignores letter case,
    // and the settings file survives although its user was deleted.
    ASSERT_TRUE(admin::SaveUserList(list, users(), system(), program(), "u01", error));

    EXPECT_EQ(read(users()), golden("nobody.nul"));
    EXPECT_EQ(read(u01.settings), "mine");
}

TEST_F(UserListFiles, AFailedWriteLeavesTheOldFileWholeAndRemovesNothing)
{
    writeThreeUsers();
    const std::string before = read(users());
    const admin::UserFilePaths u02 = admin::userFilePaths("U02", system(), program());
    write(u02.settings, "old");
    admin::UserList list = admin::UserList::ReadUsersFile(users(), program());
    list.remove(1);
    std::string error;
    bool saved = true;
    {
        // The function is asked at each step of a save, and a result other than 0 makes that step
        // fail with this error. Failing at Rename means the new text was written but never took
        // the place of the old file. The block ends the fault before the checks.
        platform::files::ScopedSaveFault fault(
            [](platform::files::SaveStep step) { return step == platform::files::SaveStep::Rename ? ENOSPC : 0; });
        saved = admin::SaveUserList(list, users(), system(), program(), "", error);
    }

    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("zqusers.nul"), std::string::npos);
    EXPECT_EQ(read(users()), before);
    // U02 was deleted from the list, but its files go only after the users file has been replaced;
    // otherwise the old list would name a user whose settings are gone.
    EXPECT_EQ(read(u02.settings), "old");
}

// The list is saved although a new user's settings file cannot be written (a
// full disk); the reason comes back, as it does for the users seeded when the
// list is opened.
TEST_F(UserListFiles, ASettingsFileThatCannotBeWrittenIsToldAfterTheListIsSaved)
{
    writeThreeUsers();
    admin::UserList list = admin::UserList::ReadUsersFile(users(), program());
    ASSERT_TRUE(list.add(admin::makeUserRecord("N01", "New User", "private/n01/")));
    std::string unseeded;
    std::string error;
    bool saved = false;

    {
        platform::files::ScopedSaveFault full(
            [](platform::files::SaveStep step) { return step == platform::files::SaveStep::Write ? ENOSPC : 0; });
        // None of the three users has a settings file yet. The reason names the first and the last
        // of them, so seeding goes on after a failure and collects what went wrong.
        unseeded = admin::SeedMissingSettingsFiles(list, system(), program());
    }
    {
        // The users file is written first; the settings file's write fails.
        platform::files::ScopedSaveFault fullAfterTheList([n = 0](platform::files::SaveStep step) mutable {
            // The counter belongs to the lambda and lasts from call to call: the first write sees
            // 0 and passes, later ones see 1 or more and fail.
            return step == platform::files::SaveStep::Write && n++ > 0 ? ENOSPC : 0;
        });
        saved = admin::SaveUserList(list, users(), system(), program(), "", error);
    }

    EXPECT_NE(unseeded.find("nzqu01.ini"), std::string::npos) << unseeded;
    EXPECT_NE(unseeded.find("nzqu03.ini"), std::string::npos) << unseeded;
    EXPECT_TRUE(saved);
    EXPECT_EQ(admin::UserList::ReadUsersFile(users(), program()).rows().size(), 4u);
    // The result is true and the error text is filled all the same, so a caller has to look at the
    // text after a successful save too.
    EXPECT_NE(error.find("nzqn01.ini"), std::string::npos) << error;
    // The failed write leaves no partial settings file behind.
    EXPECT_FALSE(fs::exists(system() + "nzqn01.ini"));
}

TEST_F(UserListFiles, AUsersFileRemovedMeanwhileIsWrittenAnew)
{
    writeThreeUsers();
    admin::UserList list = admin::UserList::ReadUsersFile(users(), program());
    // The list was read before the file went away, so saving has to manage with the rows in memory
    // and must not need the old file.
    fs::remove(users());

    std::string error;
    ASSERT_TRUE(admin::SaveUserList(list, users(), system(), program(), "", error));

    EXPECT_EQ(admin::UserList::ReadUsersFile(users(), program()).rows().size(), 3u);
}

} // namespace
