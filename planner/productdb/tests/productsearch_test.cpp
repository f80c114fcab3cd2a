// The product search: conditions become a statement with bound values whose
// rows are those the typed search describes, and the form's checks, messages
// and remembered choices.

#include "productdbfixture.h"
#include "windowfixture.h"

#include "productdb/frmsearchzq.h"
#include "productdb/productsearch.h"

#include "common/phrases.h"

#include "platform/screenshot.h"
#include "platform/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <set>

namespace productdb::testing {
namespace {

// One condition as GenerateSQL takes it: a field index, an operator, and the typed text. The
// second text matters only for kBetween, and its default lets the other conditions leave it out.
struct Condition {
    int field;
    int op;
    std::string value;
    std::string second = {};
};

// Holds a fixed set of rows in which near misses sit beside the matches, such as a_b beside axb
// and 50%off beside 50xoff. A wildcard that is not taken literally then finds one row too many.
class SearchTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        addRows({{"ABbox", 5, 150}, {"xab", 5, 90}, {"AB", 4, 200}, {"O'Neil"}, {"50%off"}, {"50xoff"},
                 {"a_b"}, {"axb"}, {"AxxB", 0, 12.3}, {"short", 0, 1.5, 20}, {"wide", 0, 10, 60},
                 {"tray", 100, 10, 50}, {"nolabel"}});
        Database db;
        EXPECT_TRUE(OpenProductDatabase(db, path()));
        EXPECT_FALSE(db.execute("UPDATE Products SET Label = NULL WHERE Name = 'nolabel'"));
        // As the table's rule stores a Single.
        EXPECT_FALSE(db.execute("UPDATE Products SET Length = ? WHERE Name = 'AxxB'", {double(12.3f)}));
    }
    // Collects the names as a set, so the tests do not depend on the order in which the database
    // returns rows.
    std::set<std::string> names(platform::db::Recordset& found)
    {
        std::set<std::string> result;
        for (found.moveFirst(); !found.eof(); found.moveNext())
            result.insert(found.text("Name"));
        return result;
    }
    // Joins the conditions into one search, where a row must meet them all, and runs it on the
    // file itself without a window. sign is the decimal sign the values are typed with.
    std::set<std::string> find(const std::vector<Condition>& conditions, const std::string& sign = ".")
    {
        ProductSearch search;
        for (const auto& c : conditions)
            EXPECT_TRUE(GenerateSQL(search, c.field, c.op, c.value, c.second, sign));
        platform::db::Recordset found;
        EXPECT_FALSE(ExecuteSearch(path(), search, found));
        return names(found);
    }
};

TEST_F(SearchTest, ConditionsFindTheRowsTheirSearchDescribes)
{
    struct Case {
        const char* name;
        std::vector<Condition> conditions;
        std::set<std::string> expected;
        std::string sign = ".";
    };
    // Text matches anywhere in the field and ignores case: a?b finds ABbox through its first three
    // letters. Both ends of a between count, so tray with width 50 is in and wide with 60 is out.
    // The stored 12.3 is a Single, about 12.3000002 as a double, so equality has to compare at
    // single precision. Under a comma sign both 1,5 and 1.5 mean one and a half.
    const std::vector<Case> cases{
        {"length, name and type", {{2, kGreater, "100"}, {0, kEquals, "AB"}, {7, kEquals, "5"}}, {"ABbox"}},
        {"type 100 alone", {{7, kEquals, "100"}}, {"tray"}},
        {"width between", {{3, kBetween, "0", "50"}}, {"ABbox", "xab", "AB", "O'Neil", "50%off", "50xoff", "a_b",
                                                        "axb", "AxxB", "short", "tray", "nolabel"}},
        {"blank text: every label that holds a value", {{1, kEquals, ""}}, {"ABbox", "xab", "AB", "O'Neil", "50%off",
                                                                           "50xoff", "a_b", "axb", "AxxB", "short",
                                                                           "wide", "tray"}},
        {"apostrophe", {{0, kEquals, "O'Neil"}}, {"O'Neil"}},
        {"percent literally", {{0, kEquals, "50%"}}, {"50%off"}},
        {"underscore literally", {{0, kEquals, "a_b"}}, {"a_b"}},
        {"star keeps its meaning", {{0, kEquals, "A*B"}}, {"ABbox", "xab", "AB", "a_b", "axb", "AxxB", "nolabel"}},
        {"question mark is one character", {{0, kEquals, "a?b"}}, {"a_b", "axb", "ABbox"}},
        {"comma as the regional sign", {{2, kEquals, "1,5"}}, {"short"}, ","},
        {"a lone point under a comma sign", {{2, kEquals, "1.5"}}, {"short"}, ","},
        {"equals a single", {{2, kEquals, "12.3"}}, {"AxxB"}},
        {"at most and at least", {{2, kAtLeast, "150"}, {2, kAtMost, "200"}}, {"ABbox", "AB"}},
        {"less than", {{2, kLess, "10"}}, {"short"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find(c.conditions, c.sign), c.expected);
    }
}

// Each search carries two forms: a readable text with the values written in, and the statement to
// run, which has one bound parameter for each value, three here.
TEST_F(SearchTest, TheDescriptionReadsAsTheStatementItStandsFor)
{
    ProductSearch search;
    ASSERT_TRUE(GenerateSQL(search, 2, kGreater, "100", "", "."));
    ASSERT_TRUE(GenerateSQL(search, 0, kEquals, "AB", "", "."));
    ASSERT_TRUE(GenerateSQL(search, 7, kEquals, "5", "", "."));
    EXPECT_EQ(search.text, "SELECT * FROM Products WHERE Length > 100 AND Name Like '*AB*' AND ProductType = 5");
    EXPECT_EQ(search.params.size(), 3u);
    EXPECT_EQ(search.sql.find("AB"), std::string::npos); // values are bound, never in the text

    // A text that is no number and a between without its second value are both refused, and a
    // refused condition must leave the search untouched.
    ProductSearch refused;
    EXPECT_FALSE(GenerateSQL(refused, 2, kEquals, "abc", "", "."));
    EXPECT_FALSE(GenerateSQL(refused, 3, kBetween, "1", "", "."));
    EXPECT_TRUE(refused.empty());
}

class SearchFormTest : public SearchTest {
protected:
    // Field and operator list indexes of a row, ticked.
    static void choose(frmSearchZQ& form, int row, int field, int op)
    {
        // Setting the index from code does not send activated, which Qt keeps for choices made by
        // the user, so the signal is sent by hand to make the form react to the new field.
        form.cboSearch(row)->setCurrentIndex(field);
        form.cboSearch(row)->activated(field);
        form.cboOperatorA(row)->setCurrentIndex(op);
    }
};

// Row 1 stays unused, so conditions need not be in neighbouring rows. Width 0 to 50, ab in the
// name and type 5 together leave ABbox and xab; AB fails by its type 4.
TEST_F(SearchFormTest, GoListsTheFoundRowsInTheWindowAndTheChoicesComeBack)
{
    frmProdDB& w = open();
    common::setModalRunner([](QDialog& d) {
        auto& form = dynamic_cast<frmSearchZQ&>(d);
        form.show();
        choose(form, 0, 3, 3); // Width between
        form.txtCriteriaA(0)->setText("0");
        form.txtCriteriaB(0)->setText("50");
        choose(form, 2, 0, 0); // Name
        form.txtCriteriaA(2)->setText("ab");
        form.chkUse(3)->setChecked(true);
        form.cboProdType()->setCurrentIndex(5); // type 5
        platform::ui::saveScreenshot(form, "frmSearchZQ-between");
        form.cmdGo_Click();
    });

    w.SearchClick(); // while the window holds the database

    EXPECT_EQ(w.LastSQL.text, "SELECT * FROM Products WHERE Width BETWEEN 0 AND 50 AND Name Like '*ab*' AND "
                              "ProductType = 5");
    EXPECT_EQ(w.iNumRecords, 2);
    EXPECT_EQ(w.grid().rows(), 2);

    // A new form gets back the fields, operators and product type of the last search but not its
    // ticks: only the first row starts ticked.
    frmSearchZQ again(&w);
    again.Form_Load();
    EXPECT_EQ(again.cboSearch(0)->currentIndex(), 3);
    EXPECT_EQ(again.cboOperatorA(0)->currentIndex(), 3);
    EXPECT_FALSE(again.cboSearch(1)->currentIndex() >= 0);
    EXPECT_EQ(again.cboSearch(2)->currentIndex(), 0);
    EXPECT_EQ(again.cboProdType()->currentIndex(), 5);
    EXPECT_TRUE(again.chkUse(0)->isChecked());
    for (int row : {1, 2, 3})
        EXPECT_FALSE(again.chkUse(row)->isChecked());
}

TEST_F(SearchFormTest, IncompleteRowsAndEmptyResultsKeepTheFormOpen)
{
    frmProdDB& w = open();
    frmSearchZQ form(&w);
    form.Form_Load();
    form.show();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int phrase;
        QWidget* focus;
    };
    // The order matters at the end: the last case renames the Products table, so a case placed
    // after it would fail on the database instead of on its own check.
    const std::vector<Case> cases{
        {"no use box", [&] { form.chkUse(0)->setChecked(false); }, 3122, nullptr},
        {"a used row without a field", [&] { form.chkUse(1)->setChecked(true); }, 3123, form.cboSearch(1)},
        {"a number without a value",
         [&] {
             choose(form, 0, 2, 0);
             form.txtCriteriaA(0)->clear();
         },
         3124, form.txtCriteriaA(0)},
        {"between without its second value",
         [&] {
             choose(form, 0, 2, 3);
             form.txtCriteriaB(0)->clear();
         },
         3124, form.txtCriteriaB(0)},
        {"nothing found",
         [&] {
             choose(form, 0, 0, 0);
             form.txtCriteriaA(0)->setText("no such product");
         },
         3101, nullptr},
        {"a statement the database refuses",
         [&] {
             choose(form, 0, 0, 0);
             ASSERT_FALSE(w.database().execute("ALTER TABLE Products RENAME TO Gone"));
         },
         3103, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading the form again undoes what the case before arranged, and the fresh answers start
        // an empty message list, so the single message counted below belongs to this case.
        form.Form_Load();
        answerWith({});
        c.arrange();

        form.cmdGo_Click();

        ASSERT_EQ(messages().size(), 1u);
        // Only the beginning is compared, because a message may go on with details after its
        // phrase.
        EXPECT_EQ(messages()[0].prompt.substr(0, common::GetPhrase(c.phrase).size()), common::GetPhrase(c.phrase));
        if (c.focus) {
            EXPECT_EQ(form.focusWidget(), c.focus);
        }
        // A search that did not succeed must leave the window as it was, with no search taken
        // over.
        EXPECT_FALSE(form.UseModelData);
        EXPECT_TRUE(w.LastSQL.empty());
    }
}

} // namespace
} // namespace productdb::testing
