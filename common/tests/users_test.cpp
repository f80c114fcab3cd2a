/*
 * Checks how users are found in the users file and how a user's own settings are read and filled
 * with defaults. The fixture sets the few global paths these functions need directly, without
 * running the start-up chain. Tests then write a users or settings file and compare what comes
 * back, including the outputs that a failed search must leave untouched.
 */
#include "common/users.h"

#include "sitefixture.h"

#include "common/pathtable.h"

#include "platform/ini.h"

#include <gtest/gtest.h>

#include <chrono>

namespace ini = platform::ini;

namespace {

class Users : public SiteTest {
protected:
    void SetUp() override
    {
        SiteTest::SetUp();
        // These paths are set after the base SetUp, which resets the global records and would wipe
        // them.
        common::appFolder() = site();
        common::pathTable().SystemFolder = site() + "system/";
        common::pathTable().UserSettingsPath = site() + "system/nzqabc.ini";
    }
};

TEST_F(Users, LastUserWithTheIdWins)
{
    // IDs match without regard to case, so users 1 and 3 both fit "abc" and the later one wins.
    // Its name comes back without the surrounding blanks, and the index counts from 1 like the
    // section names.
    writeFile(common::usersFilePath(),
              "[NetworkAdmin]\r\nNumofUsers=3\r\n[User1]\r\nID=abc\r\nName=First\r\nPrivatePath=/p/one\r\n"
              "[User2]\r\nID=XYZ\r\nName=Other\r\n[User3]\r\nID=ABC\r\nName= Second \r\nPrivatePath=/p/two/\r\n");
    std::string name, folder;
    int index = 0;

    ASSERT_TRUE(common::FindUser("abc", name, folder, index));

    EXPECT_EQ(name, "Second");
    EXPECT_EQ(folder, "/p/two/");
    EXPECT_EQ(index, 3);
}

TEST_F(Users, MissingNameAndFolderTakeDefaults)
{
    writeFile(common::usersFilePath(), "[NetworkAdmin]\r\nNumofUsers=1\r\n[User1]\r\nID=abc\r\n");
    std::string name, folder;
    int index = 0;

    ASSERT_TRUE(common::FindUser("abc", name, folder, index));

    EXPECT_EQ(name, "User Name Omitted");
    EXPECT_EQ(folder, site() + "private/");
}

TEST_F(Users, EmptyPrivatePathCountsAsMissing)
{
    // The value consists only of blanks, and the default folder is used just as for a missing key.
    writeFile(common::usersFilePath(), "[NetworkAdmin]\r\nNumofUsers=1\r\n[User1]\r\nID=abc\r\nPrivatePath=  \r\n");
    std::string name, folder;
    int index = 0;

    ASSERT_TRUE(common::FindUser("abc", name, folder, index));

    EXPECT_EQ(folder, site() + "private/");
}

TEST_F(Users, AFullUsersFileIsScannedInOneRead)
{
    std::string users = "[NetworkAdmin]\r\nNumofUsers=9999\r\n";
    // The ID is the number modulo 1000, so 998 fits users 998, 1998 and so on up to 9998. As the
    // last match wins, the search cannot stop at the first one.
    for (int n = 1; n <= 9999; ++n)
        users += "[User" + std::to_string(n) + "]\r\nID=" + std::to_string(n % 1000) + "\r\n";
    writeFile(common::usersFilePath(), users);
    std::string name, folder;
    int index = 0;

    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(common::FindUser("998", name, folder, index));
    auto took = std::chrono::steady_clock::now() - started;

    EXPECT_EQ(index, 9998);
    // Reading the file once per user took seconds; once in all takes milliseconds.
    EXPECT_LT(took, std::chrono::seconds(2));
}

TEST_F(Users, NoMatchOrNoCountLeavesOutputsAlone)
{
    std::string name = "keep", folder = "keep";
    int index = 9;
    // The outputs start with marker values, so a write by either failed search would show at the
    // end.
    EXPECT_FALSE(common::FindUser("qqq", name, folder, index));

    // The section [User1] exists, but without NumofUsers the count is 0 and it is not looked at.
    writeFile(common::usersFilePath(), "[User1]\r\nID=abc\r\n");
    EXPECT_FALSE(common::FindUser("abc", name, folder, index));
    EXPECT_EQ(common::GetNumUsers(), 0);

    EXPECT_EQ(name, "keep");
    EXPECT_EQ(folder, "keep");
    EXPECT_EQ(index, 9);
}

TEST_F(Users, NifPromptOutsideItsValuesIsZero)
{
    const std::string settings = common::pathTable().UserSettingsPath;
    // Only 1 and 2 are accepted. The last two rows fit a value cut to four characters: "00001" is
    // then read as 0000 and "0002x" as 0002.
    for (auto [stored, expected] :
         {std::pair{"2", 2}, {"1", 1}, {"5", 0}, {"-1", 0}, {"x", 0}, {"00001", 0}, {"0002x", 2}}) {
        SCOPED_TRACE(stored);
        ini::writeString(settings, "Main-Viewer", "NifPrompt", stored);
        EXPECT_EQ(common::GetNifPrompt(), expected);
    }
}

TEST_F(Users, DefaultUserTextsFillOnlyMissingSections)
{
    const std::string settings = common::pathTable().UserSettingsPath;
    writeFile(site() + "setupdefs.nuf",
              "[InstallType]\r\nCharSet=1\r\n[usertext1]\r\ntext1=Customer\r\n"
              "[usertext2]\r\ntext1=Order\r\n[usertext6]\r\ntext1=Japanese\r\n");
    // One existing key is enough for the section to count as present, so the default "Order" must
    // not replace "Mine".
    ini::writeString(settings, "usertext2", "text1", "Mine");

    common::CopyDefaultUserTexts(settings);

    EXPECT_EQ(ini::getString(settings, "usertext1", "text1", ""), "Customer");
    EXPECT_EQ(ini::getString(settings, "usertext1", "text6", "<none>"), "");
    EXPECT_EQ(ini::getString(settings, "usertext2", "text1", ""), "Mine");
    EXPECT_EQ(ini::getString(settings, "usertext5", "text1", "<none>"), "");
    EXPECT_EQ(ini::getString(settings, "usertext6", "text1", "<none>"), "<none>");
}

} // namespace
