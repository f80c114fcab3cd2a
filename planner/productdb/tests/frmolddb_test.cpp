/*
 * Tests the conversion of old product databases from the file dialog to its outcome. Each test
 * writes files into the user folder, queues the dialog's answer and calls ConvertOldDatabases,
 * which reports either through a list window or through a message box. The queued answer must be
 * in place before the call. The window is looked up among the application's top-level widgets, and
 * it is deleted after each test.
 */
#include "productdbfixture.h"

#include "productdb/frmolddb.h"
#include "productdb/olddatabase.h"

#include "common/phrases.h"

#include "platform/screenshot.h"

#include <QApplication>
#include <QTreeWidget>

namespace productdb::testing {
namespace {

class OldDbFormTest : public ProductDbTest {
protected:
    frmOldDB* shownList()
    {
        for (auto* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<frmOldDB*>(w); form && form->isVisible())
                return form;
        return nullptr;
    }
    // A list left open would be found by the next test's shownList. Deleting inside the loop works
    // because topLevelWidgets returns a list of its own.
    void TearDown() override
    {
        for (auto* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmOldDB*>(w))
                delete w;
        ProductDbTest::TearDown();
    }
};

// One unreadable file among good ones does not stop the rest: it is listed with no new name, and
// no message appears.
TEST_F(OldDbFormTest, SeveralOldFilesAreConvertedBesideThemselvesAndListed)
{
    writeOldDatabase(userFile("North.MDB"), {{"A", "M", 1, 2, 3, 4, ""}});
    writeOldDatabase(userFile("South.MDB"), {{"B", "M", 1, 2, 3, 4, ""}});
    m_folder.write("db/notes.MDB", "text");
    answerDialog(userFolder(), {"North.MDB", "notes.MDB", "South.MDB"});
    ConvertOldDatabases(nullptr);
    EXPECT_EQ(m_dialogs->requests().at(0).title, "Convert 16bit Product Database(s)");
    EXPECT_TRUE(m_boxes->shown().empty());
    frmOldDB* form = shownList();
    ASSERT_NE(form, nullptr);
    QTreeWidget* list = form->list();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->headerItem()->text(0).toStdString(), common::GetPhrase(3526));
    const std::pair<const char*, const char*> rows[] = {
        {"North.MDB", "North_(1).MDB"}, {"notes.MDB", ""}, {"South.MDB", "South_(1).MDB"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->topLevelItem(i)->text(0).toStdString(), rows[i].first);
        EXPECT_EQ(list->topLevelItem(i)->text(1).toStdString(), rows[i].second);
    }
    // The new file opens as a current database, while its source must still be in the old format.
    EXPECT_TRUE(UpgradeProductDatabase(userFile("South_(1).MDB")));
    EXPECT_TRUE(IsOldFormatDatabase(userFile("South.MDB")));
    platform::ui::saveScreenshot(*form, "frmOldDB");
}

// With no file converted there is no list, only one message naming the file.
TEST_F(OldDbFormTest, NothingConvertedGivesTheMessage)
{
    m_folder.write("db/notes.MDB", "text");
    answerDialog(userFile("notes.MDB"));
    ConvertOldDatabases(nullptr);
    EXPECT_EQ(shownList(), nullptr);
    ASSERT_EQ(m_boxes->shown().size(), 1u);
    EXPECT_EQ(m_boxes->shown()[0].prompt, common::GetPhrase(4284) + " notes.MDB " + common::GetPhrase(4285) + "\r\n"
                                              + common::GetPhrase(4286));
    EXPECT_EQ(m_boxes->shown()[0].title, common::GetPhrase(4283));
}

} // namespace
} // namespace productdb::testing
