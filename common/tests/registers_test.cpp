/*
 * Exercises the connection registers, the catalogue lock and the list of temporary files against
 * real files in a test site. A register is a file of fixed-size records: record 0 starts with a
 * 16-bit count and the entries follow it. The fixture points the shared path table at the site,
 * and becomeUser changes who the next calls act for, so it has to run before them. Tests then call
 * the common functions and check the result through their lookups or by reading the raw bytes.
 * Message boxes are answered by script, so answers are queued before the call that asks.
 */
#include "common/registers.h"

#include "sitefixture.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/tempfiles.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/process.h"
#include "platform/records.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// Every test starts as user abc with its own paths. The path table is shared by the whole process,
// so SetUp sets again what an earlier test may have changed.
class Registers : public SiteTest {
protected:
    void SetUp() override
    {
        // The base class goes first because site() and root() are used straight after it.
        SiteTest::SetUp();
        common::PathTable& p = common::pathTable();
        common::appFolder() = site();
        p.SystemFolder = site() + "system/";
        // The closing slash is needed: tests append bare file names to TempFolder.
        p.TempFolder = (root() / "temp/").string();
        fs::create_directories(p.TempFolder);
        becomeUser("abc", "Ann Baker");
    }

    // Changes the identity in the shared path table and touches no register. Entries added earlier
    // under another id stay where they are.
    void becomeUser(const std::string& id, const std::string& name)
    {
        common::pathTable().UserId = id;
        common::pathTable().UserName = name;
        common::pathTable().PrivateFolder = "/home/" + id + "/";
    }

    static std::uintmax_t sizeOf(const std::string& file) { return fs::file_size(file); }

    // A register with count and the given ids as entries.
    void writeRegister(const std::string& file, int16_t count, std::vector<std::string> ids)
    {
        // The count is written as given and is not taken from ids.size(), so a test can build a
        // register whose count disagrees with its entries. The padding after the two count bytes
        // fills the header to a whole record, which puts entry n at n * kConnectionRecordSize.
        platform::RecordWriter w;
        w.putInteger(count);
        w.putFixedString("", common::kConnectionRecordSize - 2);
        for (const std::string& id : ids) {
            w.putFixedString(id, 3);
            w.putFixedString("name of " + id, common::kConnectionRecordSize - 3);
        }
        // A failing ASSERT leaves this helper but not the test that called it; the test runs on
        // after the failure is noted.
        ASSERT_TRUE(platform::files::writeAtomic(file, w.bytes()));
    }
};

TEST_F(Registers, FirstPublisherUserMakesHundredRecords)
{
    common::AddPublisherUser("abc");

    // 100 records of 91 bytes, the header among them, so the first entry already makes room for
    // 99.
    EXPECT_EQ(sizeOf(common::publisherRegisterPath()), 9100u);
    EXPECT_EQ(common::ReadRecordCount(common::publisherRegisterPath()), 1);
    // The entry was stored as "abc"; the lookup ignores case.
    EXPECT_TRUE(common::IsPublisherUserConnected("ABC"));
    EXPECT_FALSE(common::IsPublisherUserConnected("xyz"));
}

TEST_F(Registers, PublisherRecordHoldsFixedFields)
{
    common::AddPublisherUser("abc");

    auto bytes = platform::files::readAll(common::publisherRegisterPath()).value();
    platform::RecordReader r(bytes);
    // Skips the header record. The reads below then run through the entry in order: 3 + 30 + 10 +
    // 8 + 40 = 91 bytes, one whole record. A change to one width shifts each field after it.
    r.seek(common::kConnectionRecordSize);
    EXPECT_EQ(r.getFixedString(3), "abc");
    // Short values are padded with spaces, here 9 characters plus 21 to fill 30.
    EXPECT_EQ(r.getFixedString(30), "Ann Baker" + std::string(21, ' '));
    EXPECT_EQ(r.getFixedString(10).size(), 10u);
    EXPECT_EQ(r.getFixedString(8).size(), 8u);
    EXPECT_EQ(r.getFixedString(40), "/home/abc/" + std::string(30, ' '));
}

TEST_F(Registers, NextPublisherUserGoesBehindTheCount)
{
    common::AddPublisherUser("abc");
    becomeUser("xyz", "Xavier");

    common::AddPublisherUser("xyz");

    EXPECT_EQ(common::ReadRecordCount(common::publisherRegisterPath()), 2);
    EXPECT_TRUE(common::IsPublisherUserConnected("xyz"));
    // The second entry takes a blank slot that the first call made, so the count rises and the
    // size stays.
    EXPECT_EQ(sizeOf(common::publisherRegisterPath()), 9100u);
}

TEST_F(Registers, LauncherLogInsAreRecordedAtTheirOffsets)
{
    // This format gives ten characters, exactly the width of the date field, so the comparison
    // below needs no padding.
    common::regionalSymbols().ShortDateFormat = "dd.MM.yyyy";
    // 31 characters for a field of 30, and on the next line a 41-character folder for a field of
    // 40. Both must be cut at the field's end, or the fields behind them would shift.
    becomeUser("U01", "A name of thirty-one characters");
    common::pathTable().PrivateFolder = "/srv/cargovane/private/u01/and/further/x/";
    const std::string file = common::connectRegisterPath();

    common::AddConnection();
    becomeUser("u02", "Bea");
    common::AddConnection();

    const auto bytes = platform::files::readAll(file).value();
    ASSERT_EQ(bytes.size(), 9100u);
    platform::RecordReader r(bytes);
    // Both log-ins are counted, although the second came from another user.
    EXPECT_EQ(r.getInteger(), 2);
    r.seek(common::kConnectionRecordSize);
    EXPECT_EQ(r.getFixedString(3), "U01");
    EXPECT_EQ(r.getFixedString(30), "A name of thirty-one character");
    EXPECT_EQ(r.getFixedString(10), QDate::currentDate().toString("dd.MM.yyyy").toStdString());
    const std::string time = r.getFixedString(8);
    // The clock time is not known beforehand, so the test checks the places of the colons within
    // the eight characters.
    EXPECT_TRUE(time[2] == ':' && time[5] == ':') << time;
    EXPECT_EQ(r.getFixedString(40), "/srv/cargovane/private/u01/and/further/x");
    r.seek(2 * common::kConnectionRecordSize);
    EXPECT_EQ(r.getFixedString(3), "u02");
    // The slot behind the last entry starts at byte 273 and must be all spaces, with nothing left
    // over from the entries before it.
    r.seek(3 * common::kConnectionRecordSize);
    EXPECT_EQ(r.getFixedString(91), std::string(91, ' '));
}

TEST_F(Registers, LauncherConnectionIsFoundWithoutCaseAndACountOfZeroStartsAnew)
{
    // Two entries lie in the file but the count is 0. The count decides how far a lookup goes, so
    // u01 is not found even though its bytes are there.
    writeRegister(common::connectRegisterPath(), 0, {"xyz", "u01"});
    becomeUser("U01", "Uma");
    EXPECT_FALSE(common::IsUserConnected());

    common::AddConnection();

    // The file had 3 records, 273 bytes. Adding to a register with count 0 writes the full 100
    // records again.
    EXPECT_EQ(sizeOf(common::connectRegisterPath()), 9100u);
    EXPECT_EQ(common::ReadRecordCount(common::connectRegisterPath()), 1);
    EXPECT_TRUE(common::IsUserConnected());
    becomeUser("xyz", "Xavier");
    // The new entry took slot 1 and the count is 1, so the old xyz entry is gone for lookups.
    EXPECT_FALSE(common::IsUserConnected());
    // The same entries with a true count of 2 are both found, and "U01" matches the stored "u01".
    writeRegister(common::connectRegisterPath(), 2, {"xyz", "u01"});
    EXPECT_TRUE(common::IsUserConnected());
    becomeUser("U01", "Uma");
    EXPECT_TRUE(common::IsUserConnected());
}

TEST_F(Registers, TwoProgramsLoggingInAtOnceLeaveEveryEntry)
{
    constexpr int kTimes = 30;
    platform::ChildProcess first, second;

    // Both processes are started before either is waited for, so that their additions can overlap.
    // They work on the same system folder and therefore on the same register.
    ASSERT_TRUE(first.start(CV_CONNECTION_ADDER, {site() + "system/", "u01", std::to_string(kTimes)}));
    ASSERT_TRUE(second.start(CV_CONNECTION_ADDER, {site() + "system/", "u02", std::to_string(kTimes)}));
    first.waitForExit(-1);
    second.waitForExit(-1);

    const auto bytes = platform::files::readAll(common::connectRegisterPath()).value();
    platform::RecordReader r(bytes);
    // 30 additions from each of two processes make 60. If one process wrote back a register it had
    // read before the other's addition, an entry would be lost and the count would fall short.
    // ASSERT stops here, before the loop reads records that may not exist.
    ASSERT_EQ(r.getInteger(), 2 * kTimes);
    std::map<std::string, int> entries;
    for (int i = 1; i <= 2 * kTimes; ++i) {
        r.seek(static_cast<std::size_t>(i) * common::kConnectionRecordSize);
        ++entries[r.getFixedString(3)];
    }
    // The count alone could hide one entry written over another, so each id must also turn up
    // exactly 30 times.
    EXPECT_EQ(entries, (std::map<std::string, int>{{"u01", kTimes}, {"u02", kTimes}}));
}

TEST_F(Registers, ReconnectAnsweredNoRemovesOldEntryOnly)
{
    common::AddPublisherUser("abc");
    // The user is already registered, which is what makes ConnectPublisherUser ask. Answering No
    // still removes the old entry, but nothing new is added and the call returns false.
    answerWith({common::IDNO});

    EXPECT_FALSE(common::ConnectPublisherUser());

    EXPECT_FALSE(common::IsPublisherUserConnected("abc"));
    EXPECT_EQ(common::ReadRecordCount(common::publisherRegisterPath()), 0);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].buttons, common::MB_YESNO);
    EXPECT_NE(messages()[0].prompt.find(" 'abc' "), std::string::npos);
}

TEST_F(Registers, ReconnectAnsweredYesRegistersAgain)
{
    common::AddPublisherUser("abc");
    answerWith({common::IDYES});

    // Yes removes the old entry and then adds a new one, so the count ends at 1 and not at 2.
    EXPECT_TRUE(common::ConnectPublisherUser());

    EXPECT_TRUE(common::IsPublisherUserConnected("abc"));
    EXPECT_EQ(common::ReadRecordCount(common::publisherRegisterPath()), 1);
    // The removal left 101 records; registering again writes the first 100 of them.
    EXPECT_EQ(sizeOf(common::publisherRegisterPath()), 9191u);
}

TEST_F(Registers, RemoveReadsWhatIsThereAndRewritesHundredSlots)
{
    // The count claims three entries but the file holds two. Removal goes by the entries it can
    // read: two are found, one is dropped, and the new count is 1 rather than 3 - 1 = 2.
    writeRegister(common::connectRegisterPath(), 3, {"abc", "xyz"});

    // The first argument picks the register: 2 is the launcher's, 1 the publisher's. The id is
    // matched without regard to case.
    common::RemoveConnection(2, "ABC");

    // Removal writes the header and 100 slots, 101 * 91 = 9191 bytes, one record more than adding
    // does.
    EXPECT_EQ(sizeOf(common::connectRegisterPath()), 9191u);
    EXPECT_EQ(common::ReadRecordCount(common::connectRegisterPath()), 1);
    auto bytes = platform::files::readAll(common::connectRegisterPath()).value();
    platform::RecordReader r(bytes);
    r.seek(common::kConnectionRecordSize);
    // The remaining entry moves up into slot 1, so the entries stay without gaps behind the
    // header.
    EXPECT_EQ(r.getFixedString(3), "xyz");
}

TEST_F(Registers, RemoveLeavesRecordsPastTheSlotsInPlace)
{
    writeRegister(common::connectRegisterPath(), 2, {"abc", "xyz"});
    auto bytes = platform::files::readAll(common::connectRegisterPath()).value();
    // Extends the file to 120 records with a filler that no blank slot contains, so bytes that
    // were rewritten can be told from bytes left alone.
    bytes.resize(120 * common::kConnectionRecordSize, 'z');
    ASSERT_TRUE(platform::files::writeAtomic(common::connectRegisterPath(), bytes));

    common::RemoveConnection(2, "xyz");

    EXPECT_EQ(sizeOf(common::connectRegisterPath()), 120 * common::kConnectionRecordSize);
    EXPECT_EQ(common::ReadRecordCount(common::connectRegisterPath()), 1);
    bytes = platform::files::readAll(common::connectRegisterPath()).value();
    // Slot 2 held xyz and is now blank. The rewrite covers records 0 to 100, so record 101 is the
    // first that must still hold the filler.
    EXPECT_EQ(bytes[2 * common::kConnectionRecordSize], ' ');
    EXPECT_EQ(bytes[101 * common::kConnectionRecordSize], 'z');
}

TEST_F(Registers, RemoveOnEmptyOrShortRegisterDoesNothing)
{
    // One byte is too short for the two-byte count. Such a register counts as empty and is not
    // rewritten.
    writeFile(common::connectRegisterPath(), "x");

    common::RemoveConnection(2, "abc");
    EXPECT_EQ(readFile(common::connectRegisterPath()), "x");
    EXPECT_EQ(common::ReadRecordCount(common::connectRegisterPath()), 0);

    // Removing from a register that does not exist must not create it.
    common::RemoveConnection(1, "abc");
    EXPECT_FALSE(fs::exists(common::publisherRegisterPath()));

    // A negative count is read as 0, so the entry is not looked at and the file keeps its two
    // records instead of growing to 101.
    writeRegister(common::connectRegisterPath(), -5, {"abc"});
    common::RemoveConnection(2, "abc");
    EXPECT_EQ(common::ReadRecordCount(common::connectRegisterPath()), 0);
    EXPECT_EQ(fs::file_size(common::connectRegisterPath()), 2 * common::kConnectionRecordSize);
}

TEST_F(Registers, CatalogueConnectionsKeepTheirOwnFile)
{
    common::AddPublisherUser("abc");
    common::AddCatalogueConnection("/web/Spring");
    becomeUser("xyz", "Xavier");
    common::AddCatalogueConnection("/web/Autumn");
    std::string who;

    // Header plus two entries: this register grows by one record per entry, unlike the user
    // registers with their 100 records.
    EXPECT_EQ(sizeOf(common::catalogueRegisterPath()), 3 * common::kCatalogueRecordSize);
    // The path is matched without case, and who receives the name of the user who added the entry.
    EXPECT_TRUE(common::FindCatalogueConnection("/WEB/spring", who));
    EXPECT_EQ(who, "Ann Baker");
    EXPECT_TRUE(common::IsPublisherUserConnected("abc"));

    common::RemoveCatalogueConnection("/web/spring");

    EXPECT_FALSE(common::FindCatalogueConnection("/web/Spring", who));
    EXPECT_TRUE(common::FindCatalogueConnection("/web/Autumn", who));
    EXPECT_EQ(who, "Xavier");
    EXPECT_EQ(common::ReadRecordCount(common::catalogueRegisterPath()), 1);
    // Removing a catalogue entry leaves the publisher's count alone, since the two kinds of entry
    // are kept in separate files.
    EXPECT_EQ(common::ReadRecordCount(common::publisherRegisterPath()), 1);
}

// The count is a 16-bit number, so 32767 is the last value it can hold; one more would overflow
// it. Each way of adding must refuse, leave the file byte for byte as it was and say so.
TEST_F(Registers, FullRegisterRefusesTheNewEntryAndStaysAsItWas)
{
    struct Row {
        const char* name;
        std::string file;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*add)();
    };
    const Row rows[] = {
        {"publisher users", common::publisherRegisterPath(), [] { common::AddPublisherUser("abc"); }},
        {"catalogue connections", common::catalogueRegisterPath(), [] { common::AddCatalogueConnection("/web/x"); }},
        {"launcher connections", common::connectRegisterPath(), [] { common::AddConnection(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The file holds a single entry; it is the count in the header that makes the register
        // full.
        writeRegister(row.file, INT16_MAX, {"xyz"});
        const auto before = platform::files::readAll(row.file).value();
        // No answers are queued. The check for exactly one message in every row relies on this
        // call starting the message list anew.
        answerWith({});

        row.add();

        EXPECT_EQ(platform::files::readAll(row.file).value(), before);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_NE(messages()[0].prompt.find("full"), std::string::npos) << messages()[0].prompt;
    }
}

// A register that cannot be saved (a full disk) stays whole, and the user is
// told which file and why.
TEST_F(Registers, AFailedSaveKeepsTheRegisterAndTellsTheUser)
{
    writeRegister(common::connectRegisterPath(), 1, {"xyz"});
    const auto before = platform::files::readAll(common::connectRegisterPath()).value();
    // Set up after writeRegister, which saves through the same file layer and would fail too.
    // Other steps get 0 and go through; the fault lasts until the end of the test.
    platform::files::ScopedSaveFault full([](platform::files::SaveStep step) {
        return step == platform::files::SaveStep::Write ? ENOSPC : 0;
    });

    common::AddConnection();

    EXPECT_EQ(platform::files::readAll(common::connectRegisterPath()).value(), before);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].prompt.find(common::connectRegisterPath()), std::string::npos) << messages()[0].prompt;
    EXPECT_NE(messages()[0].prompt.find(std::strerror(ENOSPC)), std::string::npos) << messages()[0].prompt;
}

TEST_F(Registers, ClearingTheLockRemovesEveryConnectedSection)
{
    std::string folder = (root() / "web/twice").string();
    // Removing just the first section would leave Bob's, and the catalogue would still look taken.
    writeFile(folder + "/name.map", "[connected]\r\nname=Ann\r\n[connected]\r\nname=Bob\r\n");
    std::string who;

    common::ClearCatalogueLock(folder);

    EXPECT_TRUE(common::CheckCatalogueLock(folder, who));
}

TEST_F(Registers, AddingCatalogueConnectionLetsPendingEventsRun)
{
    bool ran = false;
    // Queued, the lambda waits until events are processed. A direct call would set ran at once and
    // prove nothing about AddCatalogueConnection.
    QMetaObject::invokeMethod(
        qApp, [&ran] { ran = true; }, Qt::QueuedConnection);

    common::AddCatalogueConnection("/web/Spring");

    EXPECT_TRUE(ran);
}

TEST_F(Registers, CatalogueLockHoldsUserUntilCleared)
{
    std::string folder = (root() / "web/spring").string();
    fs::create_directories(folder);
    // Filled beforehand to show that a free catalogue empties the name instead of leaving the
    // caller's old value.
    std::string who = "stale";

    // True means the catalogue is free, even when its folder has no name.map yet; false means that
    // who holds it.
    EXPECT_TRUE(common::CheckCatalogueLock(folder, who));
    EXPECT_EQ(who, "");

    common::WriteCatalogueLock("Spring", folder);
    EXPECT_FALSE(common::CheckCatalogueLock(folder, who));
    EXPECT_EQ(who, "Ann Baker");
    EXPECT_EQ(platform::ini::getString(folder + "/name.map", "connected", "userid", ""), "abc");

    common::ClearCatalogueLock(folder);
    EXPECT_TRUE(common::CheckCatalogueLock(folder, who));
}

TEST_F(Registers, LockWithoutNameIsUnknownUser)
{
    std::string folder = (root() / "web/x").string();
    // The section alone makes the lock. Without a name key the caller still gets a text it can
    // show.
    writeFile(folder + "/name.map", "[connected]\r\nuserid=abc\r\n");
    std::string who;

    EXPECT_FALSE(common::CheckCatalogueLock(folder, who));
    EXPECT_EQ(who, "Unknown User");
}

TEST_F(Registers, TempFilesOutsideAllowedFoldersAreLeftAlone)
{
    const common::PathTable& p = common::pathTable();
    std::string inTemp = p.TempFolder + "edtruck.c01";
    std::string inApp = site() + "work.tmp";
    std::string outside = (root() / "elsewhere/keep.txt").string();
    // Begins with the temp folder but leads out of it through "..", so comparing the start of the
    // path would not be enough to protect the file.
    std::string sneaky = p.TempFolder + "../elsewhere/keep2.txt";
    std::string link = p.TempFolder + "link.txt";
    for (const std::string& f : {inTemp, inApp, outside, sneaky})
        writeFile(f, "x");
    // The link lies in the temp folder while its target lies outside. Neither the link nor the
    // target may be deleted.
    fs::create_symlink(outside, link);
    // The last two entries are a file that does not exist and a blank name; neither may stop the
    // others from being handled.
    for (const std::string& f : {inTemp, inApp, outside, sneaky, link, p.TempFolder + "gone.txt", std::string("  ")})
        common::AddTempFile(f);

    common::DeleteTempFiles();

    EXPECT_FALSE(fs::exists(inTemp));
    EXPECT_FALSE(fs::exists(inApp));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists((root() / "elsewhere/keep2.txt")));
    EXPECT_TRUE(fs::is_symlink(link));
    // The list itself goes too, even though some of the files it was given were kept.
    EXPECT_FALSE(fs::exists(common::tempListPath()));
}

TEST_F(Registers, AFileListedAgainStandsOnceInTheTempList)
{
    const std::string work = common::pathTable().TempFolder + "TEMPNLF.abc";
    // Three additions of one path give one line. The other file added after them shows that new
    // names still go to the end, each closed by CR LF.
    for (int run = 0; run < 3; ++run)
        common::AddTempFile(work);
    common::AddTempFile(common::pathTable().TempFolder + "other.tmp");

    EXPECT_EQ(platform::files::readText(common::tempListPath()).value(),
              work + "\r\n" + common::pathTable().TempFolder + "other.tmp\r\n");
}

// A temporary list that cannot be saved is told once: the files it would have
// named stay after the session.
TEST_F(Registers, ATempListThatCannotBeSavedIsToldOnce)
{
    platform::files::ScopedSaveFault full([](platform::files::SaveStep step) {
        return step == platform::files::SaveStep::Write ? ENOSPC : 0;
    });

    common::AddTempFile(common::pathTable().TempFolder + "a.tmp");
    common::AddTempFile(common::pathTable().TempFolder + "b.tmp");

    EXPECT_FALSE(fs::exists(common::tempListPath()));
    // Both additions fail to save, but the second one stays silent.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].prompt.find(common::tempListPath()), std::string::npos) << messages()[0].prompt;
}

TEST_F(Registers, EndSessionRemovesUserAndTempFiles)
{
    writeRegister(common::connectRegisterPath(), 2, {"abc", "xyz"});
    std::string temp = common::pathTable().TempFolder + "a.tmp";
    writeFile(temp, "x");
    common::AddTempFile(temp);
    // Set before EndSession, which works from the path table; the user there is still abc from
    // SetUp, one of the two entries.
    common::pathTable().CleanUp = 1;

    common::EndSession();

    EXPECT_EQ(common::ReadRecordCount(common::connectRegisterPath()), 1);
    EXPECT_FALSE(fs::exists(temp));
}

} // namespace
