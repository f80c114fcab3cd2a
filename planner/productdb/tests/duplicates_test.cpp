// Duplicate products: the groups the exact key makes, the Duplicates window's
// rows, and the deletion with its renumbering that never lets two rows share an
// Identifier and leaves the table whole when it fails.

#include "productdbfixture.h"
#include "windowfixture.h"

#include "productdb/duplicates.h"
#include "productdb/frmduplicates.h"

#include "common/phrases.h"

#include "platform/screenshot.h"

#include <set>

namespace productdb::testing {
namespace {

// Each helper opens its own Database on the fixture's path, so a test can mix them with a window
// that is open on the same file.
class DuplicatesTest : public WindowTest {
protected:
    // Rows of the given Identifiers, in that stored order; same[k] rows share a key.
    void rowsWithIdentifiers(const std::vector<int>& identifiers, const std::set<int>& duplicates = {})
    {
        Database db;
        ASSERT_TRUE(OpenProductDatabase(db, path()));
        for (int id : identifiers) {
            // Length alone decides who shares a key, as the other inserted sizes are fixed.
            // Identifier 3 gets 103 and stays alone, while those in the set all get 500.
            // Identifiers must stay clear of 400, which would also give 500.
            const double length = duplicates.count(id) ? 500 : 100 + id;
            ASSERT_FALSE(db.execute("INSERT INTO Products (Name, UnitofMeasure, Length, Width, Height, Weight, "
                                    "ProductType, Identifier) VALUES (?, 0, ?, 50, 25, 2, 0, ?)",
                                    {"p" + std::to_string(id), length, int64_t(id)}));
        }
    }
    // Name and Identifier of each row, in stored order.
    std::vector<std::pair<std::string, int>> table()
    {
        std::vector<std::pair<std::string, int>> result;
        for (const auto& row : stored("Name, Identifier"))
            result.emplace_back(platform::db::asText(row[0]),
                                static_cast<int>(platform::db::asNumber(row[1])));
        return result;
    }
    // EXPECT is used where the void helper has ASSERT, because a fatal assertion can't return from
    // a function that has a result.
    platform::db::Error remove(const std::vector<int32_t>& identifiers)
    {
        Database db;
        EXPECT_TRUE(OpenProductDatabase(db, path()));
        return DeleteDuplicateProducts(db, identifiers);
    }
    // FindDuplicateProducts has to run first: DuplicateMarks takes no argument and hands out what
    // the search left behind.
    std::vector<DuplicateMark> marks()
    {
        Database db;
        EXPECT_TRUE(OpenProductDatabase(db, path()));
        EXPECT_FALSE(FindDuplicateProducts(db));
        return DuplicateMarks();
    }
};

// The second row differs from the first in name only and still joins its group, while another unit
// or a weight of 2.5 instead of 2 keeps a row apart. The kept row has mark -1 and its duplicate 1,
// and the duplicate comes first in the list.
TEST_F(DuplicatesTest, TheSevenKeyFieldsMakeAGroupAndTheLowestIdentifierIsKept)
{
    addRows({{"first", 0, 10, 5, 4, 0, 2}, {"other name", 0, 10, 5, 4, 0, 2}, {"inches", 0, 10, 5, 4, 0, 2, 1},
             {"apart", 0, 10, 5, 4, 0, 2.5}});

    const auto m = marks();

    std::vector<std::pair<int, int>> marked;
    for (const auto& e : m)
        if (e.mark)
            marked.emplace_back(e.identifier, e.mark);
    EXPECT_EQ(marked, (std::vector<std::pair<int, int>>{{2, 1}, {1, -1}}));
}

// Identifier 9 is the last row of the table, so the group ends where the rows end and no following
// key closes it.
TEST_F(DuplicatesTest, AGroupOfThreeKeepsItsFirstAlsoAsTheLastGroup)
{
    rowsWithIdentifiers({1, 2, 3, 4, 5, 6, 7, 8, 9}, {4, 7, 9});
    frmProdDB& w = open();
    answerWith({common::IDNO});
    std::vector<std::string> shown;
    // Must be set before the purge, which runs the form through it. The form's content is copied
    // out here because it is only at hand during the call.
    common::setModalRunner([&](QDialog& d) {
        auto& form = dynamic_cast<frmDuplicates&>(d);
        for (int r = 0; r < form.grid().rows(); ++r)
            shown.push_back(form.grid().sheet().shown(r, 0).toStdString() + " "
                            + form.grid().sheet().cell(r, 2).text.toStdString()
                            + (form.grid().sheet().cell(r, 2).checked ? "ticked" : ""));
        platform::ui::saveScreenshot(form, "frmDuplicates");
        form.cmdDelete_Click(); // answered No: the form stays
    });

    EXPECT_FALSE(PurgeDuplicates(w.database(), &w));

    EXPECT_EQ(shown, (std::vector<std::string>{"4   Keep", "7 ticked", "9 ticked"}));
    EXPECT_EQ(table().size(), 9u);
}

// Each remaining Identifier drops by the number of deleted ones below it, whatever the stored
// order. With 2 and 6 deleted, 7 becomes 5, 5 becomes 4 and 1 stays, and the rows keep their
// places.
TEST_F(DuplicatesTest, DeletingRenumbersTheRowsBehindEachDeletedOne)
{
    struct Case {
        const char* name;
        std::vector<int> identifiers; // in stored order
        std::vector<int32_t> deleted;
        std::vector<std::pair<std::string, int>> left;
    };
    const std::vector<Case> cases{
        {"7 and 9 of 1 to 10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {7, 9},
         {{"p1", 1}, {"p2", 2}, {"p3", 3}, {"p4", 4}, {"p5", 5}, {"p6", 6}, {"p8", 7}, {"p10", 8}}},
        {"3 of 1 to 10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {3},
         {{"p1", 1}, {"p2", 2}, {"p4", 3}, {"p5", 4}, {"p6", 5}, {"p7", 6}, {"p8", 7}, {"p9", 8}, {"p10", 9}}},
        {"gaps and rows out of order", {6, 1, 7, 5, 2}, {2, 6},
         {{"p1", 1}, {"p7", 5}, {"p5", 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The cases share one file, so the table is emptied before the next rows go in.
            Database db;
            ASSERT_TRUE(OpenProductDatabase(db, path()));
            ASSERT_FALSE(db.execute("DELETE FROM Products"));
        }
        rowsWithIdentifiers(c.identifiers);

        EXPECT_FALSE(remove(c.deleted));

        EXPECT_EQ(table(), c.left);
    }
}

// The callback runs after a deletion and renames the table after the first one, so the second
// deletion fails. Reading Products afterwards works only if the rename was undone together with
// the deletion.
TEST_F(DuplicatesTest, AFailureInTheMiddleLeavesTheTableAsItWas)
{
    rowsWithIdentifiers({1, 2, 3, 4, 5});
    const auto before = table();
    Database db;
    ASSERT_TRUE(OpenProductDatabase(db, path()));
    int deleted = 0;

    const auto e = DeleteDuplicateProducts(db, {2, 4}, [&] {
        if (++deleted == 1) { // the next delete then has no table to work on
            ASSERT_FALSE(db.execute("ALTER TABLE Products RENAME TO Gone"));
        }
    });

    EXPECT_TRUE(e);
    // Closed before reading back, so that the comparison sees what the file holds and not the
    // state of this connection.
    db.close();
    EXPECT_EQ(table(), before);
}

// An empty table and a single row both give message 7023 and no form. The three rows added later
// share a key, so the form ticks the second and third.
TEST_F(DuplicatesTest, OneRowOrNoneHasNoDuplicatesAndTheWindowReloadsAfterAPurge)
{
    frmProdDB& w = open();
    EXPECT_FALSE(PurgeDuplicates(w.database(), &w));
    addRows({{"one"}});
    EXPECT_FALSE(PurgeDuplicates(w.database(), &w));
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(7023));
    EXPECT_EQ(messages()[1].prompt, common::GetPhrase(7023));

    addRows({{"two"}, {"three"}});
    // The window was opened on an empty table and has to read the added rows before the menu
    // command.
    w.ReadNoProducts();
    w.Fillspreadsheet();
    answerWith({common::IDYES});
    common::setModalRunner([](QDialog& d) {
        auto& form = dynamic_cast<frmDuplicates&>(d);
        // Row 2 is "three". With its tick gone only "two" is deleted, and "three" moves from
        // Identifier 3 to 2.
        form.grid().sheet().cell(2, 2).checked = false; // unticked: kept
        form.cmdDelete_Click();
    });

    w.mnuFile_Click(11);

    EXPECT_EQ(table(), (std::vector<std::pair<std::string, int>>{{"one", 1}, {"three", 2}}));
    EXPECT_EQ(w.grid().rows(), 2);
}

// The rename makes the purge fail on its first access to Products. The grid still shows its two
// rows, as a failed command must not reload or close anything.
TEST_F(DuplicatesTest, ADatabaseErrorInAFileCommandShowsTheErrorBoxAndKeepsTheWindow)
{
    addRows({{"a"}, {"b"}});
    frmProdDB& w = open();
    ASSERT_FALSE(w.database().execute("ALTER TABLE Products RENAME TO Gone"));

    w.mnuFile_Click(11);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, common::GetPhrase(5908));
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(w.database().isOpen());
    EXPECT_EQ(w.grid().rows(), 2);
}

} // namespace
} // namespace productdb::testing
