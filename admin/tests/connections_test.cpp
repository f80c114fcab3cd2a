// The connection lists and catalogue locks on fixture registers: what each list
// shows, what it refuses to remove, what OK and Cancel leave in the file, and
// the global catalogue's unlock.

#include "adminsite.h"

#include "admin/connections.h"
#include "admin/norqmenb.h"

#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/registers.h"

#include "platform/text.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace fs = std::filesystem;

namespace {

using common::RegisterEntry;

// Runs the lists against register files written by the test and compares what the window shows
// with what is left on disk. The files are built with the program's own functions for adding an
// entry, so the tests need not know the record layout in full.
class AdminConnections : public AdminSite {
protected:
    void SetUp() override
    {
        AdminSite::SetUp();
        startLoggedOn();
    }
    void TearDown() override
    {
        // The browser is shared by the whole process and may hold a lambda that refers to a local
        // of a finished test.
        admin::catalogueFolderBrowser() = {};
        AdminSite::TearDown();
    }
    // A register of these entries (id, then the tail), as the programs write it.
    static void writeRegister(const std::string& file, std::size_t recordSize, const std::vector<std::string>& ids)
    {
        std::vector<uint8_t> bytes;
        for (const std::string& id : ids) {
            // The name and folder follow from the id, so records of different ids also differ in
            // the rest of their bytes and a mix-up shows in a comparison.
            const RegisterEntry entry{id, "Name of " + id, "12/28/2026", "10:00:00", "/site/private/" + id + "/"};
            // Each call takes the register so far and gives back the whole of it with one entry
            // more, starting from no bytes at all. The record size decides which of the two
            // layouts is used.
            const auto added = recordSize == common::kCatalogueRecordSize ? common::CatalogueConnectionAdded(bytes, entry)
                                                                          : common::ConnectionAdded(bytes, entry);
            // In this static helper a failure ends the helper, not the test that called it.
            ASSERT_TRUE(added.has_value());
            bytes = *added;
        }
        ASSERT_TRUE(platform::files::writeAtomic(file, std::span<const uint8_t>(bytes)));
    }
    static std::vector<uint8_t> bytesOf(const std::string& file)
    {
        // A file that cannot be read gives no bytes instead of a failure.
        return platform::files::readAll(file).value_or(std::vector<uint8_t>());
    }
    static std::vector<std::string> idsOf(const std::vector<RegisterEntry>& entries)
    {
        std::vector<std::string> ids;
        for (const RegisterEntry& e : entries)
            ids.push_back(platform::text::trim(e.id));
        return ids;
    }
    static void select(admin::RegisterList& window, int row)
    {
        // A row that does not exist yields a null item, which clears the selection, so a wrong row
        // looks like nothing chosen.
        window.list->setCurrentItem(window.list->topLevelItem(row));
    }
    static std::vector<std::string> numbers(admin::RegisterList& window)
    {
        // Collects the first column, the entry number, from top to bottom.
        std::vector<std::string> shown;
        for (int row = 0; row < window.list->topLevelItemCount(); ++row)
            shown.push_back(window.list->topLevelItem(row)->text(0).toStdString());
        return shown;
    }
};

TEST_F(AdminConnections, DeletingTheSecondOfThreeWritesTwoAndKeepsTheRecordsBehind)
{
    const std::string file = common::connectRegisterPath();
    writeRegister(file, common::kConnectionRecordSize, {"a01", "b02", "c03"});
    const std::vector<uint8_t> before = bytesOf(file);
    const std::size_t size = common::kConnectionRecordSize;

    admin::Active window(1, "u01");
    window.resize(720, 320);
    platform::ui::saveScreenshot(window, "Active-1");
    ASSERT_EQ(window.list->topLevelItemCount(), 3);
    select(window, 1);
    ASSERT_TRUE(window.Cmd_Delete_Click());
    // The remaining rows keep their numbers: 3 does not become 2 while the window is open.
    EXPECT_EQ(numbers(window), (std::vector<std::string>{"1", "3"}));
    ASSERT_TRUE(window.Cmd_ok_Click());

    const std::vector<uint8_t> after = bytesOf(file);
    // The file does not shrink. The new count marks where the entries end, and the bytes of the
    // last record stay behind it.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(common::RecordCountOf(after), 2);
    // Entries begin one record size into the file. Before, a01, b02 and c03 stood at 1, 2 and 3
    // times size; now a01 is unchanged at 1, c03 has moved to 2, and its old copy is still at 3.
    EXPECT_TRUE(std::equal(after.begin() + size, after.begin() + 2 * size, before.begin() + size));
    EXPECT_TRUE(std::equal(after.begin() + 2 * size, after.begin() + 3 * size, before.begin() + 3 * size));
    EXPECT_TRUE(std::equal(after.begin() + 3 * size, after.end(), before.begin() + 3 * size));
    // Read through the count, the leftover copy of c03 does not appear a second time.
    EXPECT_EQ(idsOf(common::ReadRegisterEntries(file, size)), (std::vector<std::string>{"a01", "c03"}));
    EXPECT_TRUE(messages().empty());
}

TEST_F(AdminConnections, TheCallersOwnEntriesStayAndWithoutACallerEveryEntryGoes)
{
    const std::string connect = common::connectRegisterPath(), publisher = common::publisherRegisterPath();
    // "U01" here against "u01" in the other register and as the caller: ids must match without
    // regard to case.
    writeRegister(connect, common::kConnectionRecordSize, {"U01", "b02"});
    writeRegister(publisher, common::kConnectionRecordSize, {"u01", "c03"});
    struct Case {
        int style;
        std::string caller;
        int row;
        bool removed;
    };
    // Blanks or an empty text stand for no caller, and then even row 0 of the connections can go.
    // Row 1 of the publishers can go because c03 is not in the connection register.
    for (const Case& c : {Case{1, "u01", 0, false}, Case{2, "u01", 0, false}, Case{1, "   ", 0, true},
                          Case{1, "", 1, true}, Case{2, "", 1, true}}) {
        SCOPED_TRACE(std::to_string(c.style) + " '" + c.caller + "' row " + std::to_string(c.row));
        // Messages pile up over the cases, so the number shown is compared with the one before.
        const std::size_t shown = messages().size();
        admin::Active window(c.style, c.caller);
        select(window, c.row);
        EXPECT_EQ(window.Cmd_Delete_Click(), c.removed);
        EXPECT_EQ(messages().size(), shown + (c.removed ? 0 : 1));
        if (!c.removed) {
            EXPECT_EQ(messages().back().prompt,
                      platform::text::trim(common::GetPhrase(6202)) + " '" + c.caller + "' " + common::GetPhrase(4250));
        }
        // Leaving by Esc keeps the registers as they were, so the next case finds both entries
        // again.
        window.Cmd_Esc_Click();
    }
    // A web publisher's entry of a user still in the main programs stays.
    admin::Active publishers(2, "");
    // No caller is given, so the refusal comes from U01 in the connection register and not from
    // the rule about one's own entry.
    select(publishers, 0);
    EXPECT_FALSE(publishers.Cmd_Delete_Click());
    EXPECT_EQ(messages().back().prompt, common::GetPhrase(6202) + " 'u01' " + common::GetPhrase(6281) + "\n" +
                                            common::GetPhrase(6286) + " 'u01' " + common::GetPhrase(6287) + "\n" +
                                            common::GetPhrase(6288) + ".");
    // Nothing chosen: told.
    publishers.list->setCurrentItem(nullptr);
    EXPECT_FALSE(publishers.Cmd_Delete_Click());
    EXPECT_EQ(messages().back().prompt, common::GetPhrase(4129));
}

TEST_F(AdminConnections, ASharedCatalogueGoesOnlyWhenItsUserIsInNeitherRegister)
{
    // One catalogue user is in the connections, one among the publishers and one in neither, which
    // covers both refusals and the removal. A01 against a01 again differs in case.
    writeRegister(common::connectRegisterPath(), common::kConnectionRecordSize, {"a01"});
    writeRegister(common::publisherRegisterPath(), common::kConnectionRecordSize, {"b02"});
    const std::string catalogues = common::catalogueRegisterPath();
    writeRegister(catalogues, common::kCatalogueRecordSize, {"A01", "b02", "c03"});
    admin::ACatalogue window("u01");
    window.resize(900, 320);
    platform::ui::saveScreenshot(window, "ACatalogue");
    ASSERT_EQ(window.list->columnCount(), 6);
    for (int row : {0, 1}) {
        select(window, row);
        EXPECT_FALSE(window.Cmd_Delete_Click()) << row;
    }
    // The two refusals differ in their middle phrase, which tells the register that still holds
    // the user.
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(6202) + " A01 " + common::GetPhrase(6281) + "\n" +
                                        common::GetPhrase(6282));
    EXPECT_EQ(messages()[1].prompt, common::GetPhrase(6202) + " b02 " + common::GetPhrase(6284) + "\n" +
                                        common::GetPhrase(6282));
    // The refused rows are still in the list, so c03 keeps its place at row 2.
    select(window, 2);
    EXPECT_TRUE(window.Cmd_Delete_Click());
    ASSERT_TRUE(window.Cmd_ok_Click());
    EXPECT_EQ(idsOf(common::ReadRegisterEntries(catalogues, common::kCatalogueRecordSize)),
              (std::vector<std::string>{"A01", "b02"}));
}

TEST_F(AdminConnections, CancelWritesNothingAndOkKeepsWhatOthersAddedMeanwhile)
{
    const std::string file = common::connectRegisterPath();
    writeRegister(file, common::kConnectionRecordSize, {"a01", "b02"});
    const std::vector<uint8_t> before = bytesOf(file);
    {
        admin::Active window(1, "u01");
        select(window, 0);
        ASSERT_TRUE(window.Cmd_Delete_Click());
        window.Cmd_Esc_Click();
        // Compared byte for byte, because even a rewrite with the same entries would count as a
        // change if the bytes differed.
        EXPECT_EQ(bytesOf(file), before);
    }
    admin::Active window(1, "u01");
    select(window, 0);
    ASSERT_TRUE(window.Cmd_Delete_Click());
    // Another program logs a user in while the window is open.
    writeRegister(file, common::kConnectionRecordSize, {"a01", "b02", "d04"});
    // OK has to apply the removal to the file as it is now. Writing back the two entries read when
    // the window opened would lose d04.
    ASSERT_TRUE(window.Cmd_ok_Click());
    EXPECT_EQ(idsOf(common::ReadRegisterEntries(file, common::kConnectionRecordSize)),
              (std::vector<std::string>{"b02", "d04"}));
}

TEST_F(AdminConnections, AMissingRegisterListsNothingAndALongOneListsEveryEntry)
{
    // The example installation may bring a register of its own, so it is removed to get the
    // missing case.
    fs::remove(common::publisherRegisterPath());
    admin::Active empty(2, "u01");
    EXPECT_EQ(empty.list->topLevelItemCount(), 0);
    // With nothing listed there is nothing to delete or confirm, so both buttons must be off.
    EXPECT_FALSE(empty.Cmd_ok->isEnabled());
    EXPECT_FALSE(empty.Cmd_Delete->isEnabled());
    EXPECT_EQ(empty.windowTitle().toStdString(), common::GetPhrase(6288));

    std::vector<std::string> ids;
    // The number is cut to its last two digits to keep ids at three characters: 0 gives "100" and
    // so "u00", 119 gives "219" and so "u19". From the 101st entry the ids repeat, so the list
    // must also show entries that share an id.
    for (int i = 0; i < 120; ++i)
        ids.push_back("u" + std::to_string(100 + i).substr(1));
    writeRegister(common::connectRegisterPath(), common::kConnectionRecordSize, ids);
    admin::Active full(1, "u01");
    EXPECT_EQ(full.list->topLevelItemCount(), 120);
    // Row 119 is the last of the 120, and numbering from 1 makes it "120".
    EXPECT_EQ(full.list->topLevelItem(119)->text(0).toStdString(), "120");
}

TEST_F(AdminConnections, TheGlobalUnlockTellsAFolderThatIsNoCatalogueAFreeOneAndTheCallersOwn)
{
    const fs::path catalogue = m_site / "global" / "Spring";
    fs::create_directories(catalogue);
    std::string chosen = catalogue.string() + "/";
    // Stands in for the folder dialog. It refers to the local text above, and TearDown removes it
    // before another test could call it.
    admin::catalogueFolderBrowser() = [&chosen](QWidget*, const std::string&) { return chosen; };

    // No name.map, then one of type 0: no catalogue.
    for (const char* map : {"", "[general]\r\ntype=0\r\n"}) {
        // The empty text stands for no file at all, so nothing is written in that round.
        if (*map) {
            ASSERT_TRUE(platform::files::writeAtomic(catalogue / "name.map", std::string_view(map)));
        }
        EXPECT_EQ(admin::UnlockGlobalCatalogue(nullptr, "u01"), nullptr);
        // The message names the last folder in lower case, without the slash that ends the chosen
        // path.
        EXPECT_EQ(messages().back().prompt, "(spring) " + common::GetPhrase(6298));
    }
    // Type 1 makes the folder a catalogue, but without a connected section nobody holds it, so
    // there is no window, just the message.
    ASSERT_TRUE(platform::files::writeAtomic(catalogue / "name.map", std::string_view("[general]\r\ntype=1\r\n")));
    EXPECT_EQ(admin::UnlockGlobalCatalogue(nullptr, "u01"), nullptr);
    EXPECT_EQ(messages().back().prompt, common::GetPhrase(6866));

    // The lock belongs to U01 and the caller is u01, so it must be recognised as the caller's own.
    // The blank after Spring has to be trimmed, or the message below would show two blanks.
    const std::string locked = "[general]\r\ntype=1\r\n[connected]\r\nname=Uma\r\ncatalogname=Spring \r\nuserid=U01\r\n"
                               "date=12/28/2026\r\ntime=10:00:00\r\n";
    ASSERT_TRUE(platform::files::writeAtomic(catalogue / "name.map", std::string_view(locked)));
    admin::frmGlobal* own = admin::UnlockGlobalCatalogue(nullptr, "u01");
    ASSERT_NE(own, nullptr);
    platform::ui::saveScreenshot(*own, "frmGlobal");
    EXPECT_EQ(own->lblName->text().toStdString(), "Uma");
    EXPECT_EQ(own->lblTime->text().toStdString(), "10:00:00");
    own->cmdDelete_Click();
    EXPECT_EQ(messages().back().prompt, common::GetPhrase(6299) + " Spring " + common::GetPhrase(6865));
    // Being refused must leave the lock file exactly as it was.
    EXPECT_EQ(platform::files::readText(catalogue / "name.map").value_or(""), locked);
    own->close();

    // Another user's lock: asked, No keeps it, Yes removes it at once.
    answerWith({platform::IDNO, platform::IDYES});
    // Made directly from the folder, without the browser, for a caller who does not hold the lock.
    admin::frmGlobal other(catalogue.string(), "b02");
    other.cmdDelete_Click();
    EXPECT_EQ(messages().back().prompt, common::GetPhrase(6864) + " Spring " + common::GetPhrase(6865));
    // The first click used up the No, so the lock is still there; the second one gets the Yes.
    EXPECT_EQ(platform::files::readText(catalogue / "name.map").value_or(""), locked);
    other.cmdDelete_Click();
    // No OK step follows: the keys of the connected section are gone from the file straight after
    // the click.
    EXPECT_TRUE(platform::ini::keyNames(catalogue / "name.map", "connected").empty());
}

TEST_F(AdminConnections, TheMenuOpensTheListsAndTheChooserLeadsToEither)
{
    writeRegister(common::connectRegisterPath(), common::kConnectionRecordSize, {"a01"});
    admin::norqmenb* menu = m_frame->menu();
    // Just the connection register has been written here; the other two lists must open whatever
    // their registers hold.
    for (const char* entry : {"mnuactive", "mnuActWPP", "mnuCatalog0"}) {
        SCOPED_TRACE(entry);
        ASSERT_TRUE(menu->actions.at(entry)->isEnabled());
        // Counted anew in each round, since the windows opened before stay open.
        const int windows = static_cast<int>(m_frame->area()->subWindowList().size());
        menu->actions.at(entry)->trigger();
        ASSERT_EQ(static_cast<int>(m_frame->area()->subWindowList().size()), windows + 1);
    }
    // Sub-windows are listed in the order of their creation. Index 1 is expected to be the first
    // list opened above, behind the one window the frame already had.
    EXPECT_NE(dynamic_cast<admin::Active*>(m_frame->area()->subWindowList()[1]->widget()), nullptr);
    platform::ui::saveScreenshot(*m_frame, "Active-in-frame");

    // The chooser: a shared catalogue opens the list; a global one stays while nothing is found.
    const int windows = static_cast<int>(m_frame->area()->subWindowList().size());
    // The chooser does not open the list itself but calls the function it is given, here the same
    // menu entry as above. With nothing changed in it, OK takes the shared catalogue.
    admin::frmSelectUnlock chooser("u01", [menu] { menu->actions.at("mnuCatalog0")->trigger(); }, m_frame.get());
    platform::ui::saveScreenshot(chooser, "frmSelectUnlock");
    chooser.cmdOK_Click();
    EXPECT_EQ(static_cast<int>(m_frame->area()->subWindowList().size()), windows + 1);
    // An empty path is what the browser gives when no folder is chosen.
    admin::catalogueFolderBrowser() = [](QWidget*, const std::string&) { return std::string(); };
    admin::frmSelectUnlock global("u01", {}, m_frame.get());
    global.optCatalogue1->setChecked(true);
    // Shown before the click, because a window that was never shown is not visible either and the
    // last check would prove nothing.
    global.show();
    global.cmdOK_Click();
    EXPECT_TRUE(global.isVisible());
}

} // namespace
