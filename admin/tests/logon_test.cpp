// The site administrator's start and log-on on a site of its own: the password
// store as bytes, the log-on dialog driven as a user would, the service log-on
// by the day, the first password, and the calling user of the command line.

#include "adminsite.h"

#include "admin/adminpasswordstore.h"
#include "admin/siteadminstart.h"

#include "common/pathtable.h"
#include "common/phrases.h"

#include "testsupport/screenshot.h"

namespace fs = std::filesystem;
using admin::PasswordStore;

namespace {

// Exercises the administrator's start at two levels. The plain tests hand strings to the store
// parser and the command-line reader. The AdminSite tests pass start() a list of log-on entries,
// then judge its result, the recorded messages, m_frame and the store file. Starts within one test
// work on the same site folder, so a password stored by one start is what the next one meets;
// their order matters. The text gathered here from a whole folder lets a test prove that a
// password was left in no file it could read.
std::string everyFileUnder(const fs::path& folder)
{
    std::string all;
    // An unreadable file adds just the line break. That break also keeps the end of one file and
    // the start of the next from joining into a false match.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            all += platform::files::readText(entry.path(), 64 << 20).value_or("") + "\n";
    return all;
}

TEST(PasswordStore, AWrittenStoreTakesItsPasswordExactlyAndHoldsNoTextOfIt)
{
    const std::string text = admin::FormatPasswordStore("Secret");
    const PasswordStore store = admin::ParsePasswordStore(text);

    ASSERT_EQ(store.state, PasswordStore::State::Set);
    // Looking backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(text.rfind("pbkdf2-sha256$200000$", 0), 0u);
    EXPECT_EQ(text.find("Secret"), std::string::npos);
    EXPECT_NE(admin::FormatPasswordStore("Secret"), text); // a fresh salt each time
    EXPECT_TRUE(admin::MatchesAdminPassword(store, "Secret"));
    // Each entry misses by one thing: letter case, one letter too few, one too many, or nothing
    // typed at all.
    for (const char* other : {"secret", "SECRET", "Secre", "Secrets", ""})
        EXPECT_FALSE(admin::MatchesAdminPassword(store, other)) << other;
    // A default-constructed store stands for a site without a password: it takes the empty entry
    // and no real one.
    const PasswordStore none;
    EXPECT_TRUE(admin::MatchesAdminPassword(none, ""));
    EXPECT_FALSE(admin::MatchesAdminPassword(none, "Secret"));
}

TEST(PasswordStore, AnythingButOneWellFormedLineIsDamagedAndTakesNoEntry)
{
    const std::string good = admin::FormatPasswordStore("Secret");
    // The scheme name fills positions 0 to 12 and the first '$' is at 13, so the search from 14
    // finds the '$' after the iteration count. With 200000 that one is at 20 and the salt starts
    // at 21. The hash starts after the last '$'.
    const std::size_t salt = good.find('$', 14) + 1, hash = good.rfind('$') + 1;
    struct Case {
        const char* name;
        std::string text;
    };
    // Each text but the first two is built from a good line with one thing spoilt, so a failure
    // points at a single rule. The cuts at salt - 1 and hash - 1 keep the '$' in front of the
    // field. The 43 stars and '=' have the 44 characters that base64 needs for a 32-byte hash, so
    // only the alphabet is wrong there.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"a password in the clear", "Secret\n"},
        {"another scheme", "pbkdf2-sha1" + good.substr(13)},
        {"too few iterations", "pbkdf2-sha256$199999" + good.substr(salt - 1)},
        {"a leading zero", "pbkdf2-sha256$0200000" + good.substr(salt - 1)},
        {"too many iterations", "pbkdf2-sha256$10000001" + good.substr(salt - 1)},
        {"a short salt", good.substr(0, salt) + "AAAA" + good.substr(hash - 1)},
        {"a hash cut", good.substr(0, good.size() - 6) + "\n"},
        {"not base64", good.substr(0, hash) + std::string(43, '*') + "=\n"},
        {"a fifth field", good.substr(0, good.size() - 1) + "$x\n"},
        {"a second line", good + good},
        {"blanks around", " " + good},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PasswordStore store = admin::ParsePasswordStore(c.text);
        EXPECT_EQ(store.state, PasswordStore::State::Damaged);
        // The empty entry is tried as well, because a damaged store must not behave like a missing
        // one, which accepts it.
        for (const char* entry : {"", "Secret"})
            EXPECT_FALSE(admin::MatchesAdminPassword(store, entry));
    }
    // The line break at the end is optional: the same line without it still parses as Set.
    EXPECT_EQ(admin::ParsePasswordStore(good.substr(0, good.size() - 1)).state, PasswordStore::State::Set);
}

TEST_F(AdminSite, TheLogOnTakesTheStoredPasswordTrimmedAndWithItsCaseOnly)
{
    std::string error;
    ASSERT_TRUE(admin::WriteAdminPassword(storeFile(), "Secret", error)) << error;

    // Three wrong entries give three messages, so the closing END adds none of its own.
    EXPECT_FALSE(start({"secret", "SECRET", "wrong", "END"}));
    ASSERT_EQ(messages().size(), 3u);
    for (const common::MessageRequest& m : messages()) {
        EXPECT_EQ(m.prompt, common::GetPhrase(4234));
        EXPECT_EQ(m.icon, common::MB_ICONEXCLAMATION);
        EXPECT_EQ(m.title, admin::kSiteAdminTitle);
    }
    EXPECT_EQ(m_frame, nullptr);

    // Blanks around the entry are dropped before the comparison, while letter case still counts.
    EXPECT_TRUE(start({"  Secret  "}));
    EXPECT_TRUE(m_frame->LogOnAccepted);
    EXPECT_EQ(m_frame->windowTitle().toStdString(), common::GetPhrase(4227));
    EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(*m_frame));
    platform::ui::saveScreenshot(*m_frame, "frmNA");
}

TEST_F(AdminSite, TheFirstLogOnWithoutAPasswordAsksForOneAndTheNextStartNeedsIt)
{
    ASSERT_FALSE(fs::exists(storeFile()));

    // With no store the empty entry is accepted and leads on to the question for a new password;
    // cancelling there fails the start and leaves no file.
    EXPECT_FALSE(start({"", "CANCEL"}));
    EXPECT_FALSE(fs::exists(storeFile()));

    // The blanks trim to the empty entry. The first pair differs, which gives the one message and
    // a new try; the second pair agrees and is stored.
    EXPECT_TRUE(start({"  ", "NEW:Alpha:Alpah", "NEW:Alpha:Alpha"}));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(9965));
    const std::string stored = platform::files::readText(storeFile()).value_or("");
    EXPECT_EQ(admin::ParsePasswordStore(stored).state, PasswordStore::State::Set);
    EXPECT_EQ(stored.find("Alpha"), std::string::npos);
    // The dot at the end of the searched text leaves siteadmin.pwd itself out and catches longer
    // names, such as a temporary file left beside it.
    for (const auto& entry : fs::directory_iterator(fs::path(storeFile()).parent_path()))
        EXPECT_EQ(entry.path().filename().string().find("siteadmin.pwd."), std::string::npos) << entry.path();

    EXPECT_FALSE(start({"", "END"}));
    EXPECT_TRUE(start({"Alpha"}));
}

TEST_F(AdminSite, ADamagedStoreIsToldWithItsNameAndTakesNoEntry)
{
    // The line has the right scheme and four fields, but its count of 1 is far below the accepted
    // minimum, so it parses as damaged.
    ASSERT_TRUE(platform::files::writeAtomic(storeFile(), std::string_view("pbkdf2-sha256$1$x$y\n")));

    EXPECT_FALSE(start({"", "x", "END"}));

    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(9962) + "\n" + storeFile());
}

TEST_F(AdminSite, TheServiceLogOnIsTakenOnlyWhenTheSiteSwitchesItOnAndOnlyThatDay)
{
    std::string error;
    ASSERT_TRUE(admin::WriteAdminPassword(storeFile(), "Secret", error));
    // The site's day and the day given to BuildServicePassword must agree; the password for day 15
    // differs from that for 14.
    setDay(14);
    const std::string service = admin::BuildServicePassword(14, 3);
    ASSERT_EQ(service.size(), 8u);
    EXPECT_NE(admin::BuildServicePassword(15, 3), service);

    // Refused before the switch is touched and again when it is off; only setService(true) lets
    // the same entry in. On day 15 it fails although the switch is still on, while the stored
    // password keeps working.
    EXPECT_FALSE(start({service, "END"}));
    setService(false);
    EXPECT_FALSE(start({service, "END"}));
    setService(true);
    EXPECT_TRUE(start({service}));
    setDay(15);
    EXPECT_FALSE(start({service, "END"}));
    EXPECT_TRUE(start({"Secret"}));

    for (const common::MessageRequest& m : messages())
        EXPECT_EQ(m.prompt.find(service), std::string::npos);
    EXPECT_EQ(everyFileUnder(m_site).find(service), std::string::npos);
}

TEST(SiteAdminCommandLine, TheFirstThreeCharactersAreTheCallingUser)
{
    struct Case {
        const char* line;
        bool calling;
        const char* id;
        const char* settings;
    };
    // A short id is filled with blanks to three characters, so "u0" becomes "u0 ", and a long one
    // is cut. The id keeps its letter case but the file name is lowered: "U01" gives nzqu01.ini.
    // As the id becomes part of a path, a slash, dots or a leading blank mean no calling user.
    const Case cases[] = {
        {"", false, "", ""},
        {"u0", true, "u0 ", "/s/nzqu0 .ini"},
        {"u01xyz", true, "u01", "/s/nzqu01.ini"},
        {"U01", true, "U01", "/s/nzqu01.ini"},
        {"u/1", false, "", ""},
        {"..x", false, "", ""},
        {" u1", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const admin::SiteAdminCommandLine command = admin::ReadSiteAdminCommandLine(c.line, "/s/");
        EXPECT_EQ(command.HasCallingUser, c.calling);
        EXPECT_EQ(command.UserId, c.id);
        EXPECT_EQ(command.UserSettingsFile, c.settings);
    }
}

} // namespace
