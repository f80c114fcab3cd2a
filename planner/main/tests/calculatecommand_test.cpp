/*
 * Follows the window's values to a calculation or a saved file in three layers: checks on plain
 * numbers, checks on the window with their messages, and CalculateCommand as a whole. The fixture
 * fills the global records with valid products and builds a window from them; a check test then
 * spoils a value and looks for the phrase number of the failure, which the window layer shows as
 * text through GetPhrase. Command 4 saves the input file, 6 calculates without saving it and 7
 * writes a batch file. A save that fails reaches the caller as a std::runtime_error.
 */
#include "plannerfixture.h"

#include "planner/calculatecommand.h"
#include "planner/calculation.h"
#include "planner/frmzqtab.h"
#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/productmodels.h"
#include "planner/productkeys.h"

#include "calc/frmwizoptions.h"

#include "common/filedialog.h"
#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "platform/files.h"
#include "platform/text.h"

#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <cerrno>
#include <functional>
#include <tuple>

namespace fs = std::filesystem;
using namespace planner;
using loadrecords::ProductRecord;

// Gives each test a window over two equal, valid products and a valid vehicle, so that a test has
// to change only the value it is about.
class CalculateTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        // Every modal dialog is rejected at once, so a test cannot hang waiting for input. The
        // runner is global, which is why TearDown takes it away again.
        common::setModalRunner([](QDialog& dialog) { dialog.reject(); });
        problemTexts().Name = "Named";
        problemTexts().Code = "C";
        setProductCount(2);
        // Quantity and sequence are set in the record before the box is built, and both products
        // exist before the window fills its list from them.
        for (int i = 0; i < 2; ++i) {
            setProduct(i, 0, 600, 400, 300, 10);
            productRecord(i).setInteger(ProductRecord::kQuantity, 5);
            productRecord(i).setInteger(ProductRecord::kSequence, 1);
            BuildBoxProduct(i);
        }
        m_window = std::make_unique<frmZQtab>();
        m_window->Fillspreadsheet();
        m_window->GetLoadingObj();
        setVehicle({"12000", "2400", "2600", "8000", "32000", "2600", "12000", "2400"});
    }
    void TearDown() override
    {
        // The window is destroyed first, while what the base fixture set up is still there.
        m_window.reset();
        common::setModalRunner(nullptr);
        PlannerTest::TearDown();
    }
    // The order is length, width, height, empty weight, the weight that must exceed it, load
    // height, loadable length and loadable width. The list must hold at least eight texts, since
    // its size is not checked.
    void setVehicle(const std::vector<std::string>& values)
    {
        for (int i = 0; i < 8; ++i)
            m_window->vehicleField(i).setText(QString::fromStdString(values[static_cast<std::size_t>(i)]));
    }
    // QTableWidget gives a null item for a cell that was never filled, so this works only after
    // Fillspreadsheet. The columns used here are 4 for length, 7 for weight, 9 for quantity and 10
    // for sequence.
    void setCell(int row, int column, const char* text) { m_window->productList().item(row, column)->setText(text); }
    std::unique_ptr<frmZQtab> m_window;
};

// The checks on the values alone, without a window: the first failure in the
// window's order, and where the focus goes.
TEST(CalculateChecks, VehicleValuesFirstFailureAndFocus)
{
    const VehicleValues good{12000, 2400, 2600, 8000, 32000, 2600, 12000, 2400};
    struct Case {
        const char* name;
        int field;
        double value;
        int phrase; // 0: passes
        int focus;
    };
    // The limits are not all alike: a width equal to the length of 12000 passes, but a loaded
    // weight equal to the empty 8000 fails, and a load height of 0 fails while -1 passes. Failures
    // of the first three fields expect focus -1, those of the later ones the field's own index.
    const Case cases[] = {
        {"no length", 0, 0, 372, -1},          {"negative width", 1, -1, 390, -1},
        {"wider than long", 1, 13000, 391, -1}, {"no height", 2, 0, 392, -1},
        {"no load height", 5, 0, 4811, 5},      {"load below empty", 4, 7999, 373, 4},
        {"load equals empty", 4, 8000, 373, 4}, {"loadable length", 6, 12001, 3496, 6},
        {"loadable width", 7, 2401, 3496, 7},   {"square floor", 1, 12000, 0, 0},
        {"negative load height", 5, -1, 0, 0},
    };
    EXPECT_FALSE(CheckVehicleValues(good));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VehicleValues v = good;
        v[static_cast<std::size_t>(c.field)] = c.value;
        // The loadable width grows with the floor, so this case also puts field 7 exactly at its
        // limit, 12000 of 12000.
        if (c.field == 1 && c.value == 12000)
            v[7] = 12000;
        const auto failure = CheckVehicleValues(v);
        ASSERT_EQ(failure.has_value(), c.phrase != 0);
        if (failure) {
            EXPECT_EQ(failure->phrase, c.phrase);
            EXPECT_EQ(failure->field, c.focus);
        }
    }
    // Several faults: the first in order is the one told.
    EXPECT_EQ(CheckVehicleValues({0, 0, 0, 0, 0, 0, 0, 0})->phrase, 372);
}

TEST(CalculateChecks, ProductValuesByRowAndWizard)
{
    const ProductRowValues good{{600, 400, 300, 10}, 5, 1};
    // Only the second of two good rows is changed, so a reported row of 1 shows that rows count
    // from 0 and that the first row was passed over.
    const auto withRow2 = [&good](auto change) {
        std::vector<ProductRowValues> rows{good, good};
        change(rows[1]);
        return rows;
    };
    EXPECT_FALSE(CheckProductValues({good, good}, 0));
    EXPECT_FALSE(CheckProductValues({}, 0));

    // 32001 is one above the largest quantity allowed. The limit travels in the suffix, apart from
    // the phrase, and the column is that of the quantity in the product list.
    auto f = CheckProductValues(withRow2([](ProductRowValues& r) { r.quantity = 32001; }), 0);
    ASSERT_TRUE(f);
    EXPECT_EQ(std::make_tuple(f->phrase, f->row, f->column, f->suffix), std::make_tuple(3399, 1, 9, std::string("  32000")));
    EXPECT_FALSE(CheckProductValues(withRow2([](ProductRowValues& r) { r.quantity = 32000; }), 0));

    f = CheckProductValues(withRow2([](ProductRowValues& r) { r.sequence = 0; }), 0);
    ASSERT_TRUE(f);
    EXPECT_EQ(std::make_tuple(f->phrase, f->title, f->row, f->column), std::make_tuple(3400, 2644, 1, 10));
    EXPECT_EQ(CheckProductValues(withRow2([](ProductRowValues& r) { r.sequence = 10000; }), 0)->phrase, 3400);
    EXPECT_EQ(CheckProductValues(withRow2([](ProductRowValues& r) { r.measures[2] = 0; }), 0)->phrase, 4809);
    // The weight, last of the four measures, may be negative, whereas a zero in one of the three
    // lengths fails with 4809 as above.
    EXPECT_FALSE(CheckProductValues(withRow2([](ProductRowValues& r) { r.measures[3] = -1; }), 0));

    // The fixed-options wizard: one product only, sequence 0 allowed, its length needed.
    const int16_t fixed = 3;
    f = CheckProductValues({good, good}, fixed);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->phrase, 4808);
    // In the window the same fault opens the loading options, which ProductRowChecks counts below.
    EXPECT_TRUE(f->reopenWizardOptions);
    EXPECT_FALSE(CheckProductValues({ProductRowValues{{600, 400, 300, 10}, 5, 0}}, fixed));
    EXPECT_EQ(CheckProductValues({ProductRowValues{{0, 400, 300, 10}, 5, 1}}, fixed)->phrase, 4809);
}

TEST_F(CalculateTest, VehicleChecksInTheirOrder)
{
    struct Case {
        const char* name;
        int field;
        const char* value;
        int phrase;
    };
    // An empty text fails with 390, the same phrase as a negative width in the plain check. Each
    // case has one fault, because only the first would be told.
    const Case cases[] = {
        {"no length", 0, "0", 372},
        {"no width", 1, "", 390},
        {"wider than long", 1, "13000", 391},
        {"no height", 2, "0", 392},
        {"no load height", 5, "0", 4811},
        {"load equals empty weight", 4, "8000", 373},
        {"loadable length too long", 6, "12001", 3496},
        {"loadable width too wide", 7, "2500", 3496},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, since the expectation of exactly one message is meant for that
        // case alone.
        answerWith({});
        setVehicle({"12000", "2400", "2600", "8000", "32000", "2600", "12000", "2400"});
        m_window->vehicleField(c.field).setText(c.value);

        EXPECT_TRUE(CheckVehicleFields(*m_window));

        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].prompt, common::GetPhrase(c.phrase));
        EXPECT_EQ(m_window->tabs().currentIndex(), 1);
    }
    answerWith({});
    setVehicle({"12000", "2400", "2600", "8000", "32000", "2600", "12000", "2400"});
    EXPECT_FALSE(CheckVehicleFields(*m_window));
}

TEST_F(CalculateTest, ProductRowChecks)
{
    struct Case {
        const char* name;
        int column;
        const char* value;
        int16_t wizard;
        int phrase; // 0: passes
    };
    const Case cases[] = {
        {"quantity 32001", 9, "32001", 0, 3399}, {"quantity 32000", 9, "32000", 0, 0},
        {"sequence 0", 10, "0", 0, 3400},        {"sequence 10000", 10, "10000", 0, 3400},
        {"no length", 4, "0", 0, 4809},          {"negative weight passes", 7, "-1", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith({});
        // The cases share one window and spoil the same row, so the list is loaded again first:
        // the zero length of one case must be gone before the negative weight, which expects a
        // pass.
        m_window->GetLoadingObj();
        programModeFlags().WizardType = c.wizard;
        setCell(1, c.column, c.value);

        const bool failed = CheckProductRows(*m_window);

        EXPECT_EQ(failed, c.phrase != 0);
        if (c.phrase != 0) {
            ASSERT_EQ(messages().size(), 1u);
            // Finding the phrase at position 0 is a test for a prefix. The whole prompt cannot be
            // compared, because a failure may add a suffix, such as the limit of 32000.
            EXPECT_EQ(messages()[0].prompt.rfind(common::GetPhrase(c.phrase), 0), 0u);
        }
    }
    answerWith({});
    m_window->GetLoadingObj();
    programModeFlags().WizardType = 3;
    int optionDialogs = 0;
    // Replaces the fixture's runner to count the option dialogs. The cast gives null for other
    // dialogs, which add nothing, and each dialog is still rejected so that the check returns.
    common::setModalRunner([&optionDialogs](QDialog& dialog) {
        optionDialogs += qobject_cast<calc::frmWizOptions*>(&dialog) != nullptr;
        dialog.reject();
    });
    EXPECT_TRUE(CheckProductRows(*m_window));
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(4808));
    EXPECT_EQ(optionDialogs, 1); // the loading options open for the planner to choose again
    // The wizard type is global and would otherwise stay at 3 after this test.
    programModeFlags().WizardType = 0;
}

TEST_F(CalculateTest, AllQuantitiesZeroStopsBeforeSaving)
{
    setCell(0, 9, "0");
    setCell(1, 9, "0");

    // False means stop here, the reverse of CheckVehicleFields and CheckProductRows, which return
    // true when they found a fault.
    EXPECT_FALSE(SaveCheck(*m_window));

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(1786));
}

TEST_F(CalculateTest, CalculateOnlyWritesNoInputFileAndNoRecentFile)
{
    const fs::path current = root() / "private/current.NLF";
    common::pathTable().LoadFilePath = current.string();

    // The input file has a path but must still not appear. Only the working file is written.
    CalculateCommand(*m_window, 6);

    EXPECT_FALSE(fs::exists(current));
    EXPECT_TRUE(fs::exists(WorkingFilePath()));
    EXPECT_EQ(productRecord(0).integer(ProductRecord::kQuantity), 5);
    EXPECT_EQ(loadrecords::loadRecords().input.wizardOptions(), "111130115010");
}

// The results window names each product by the title the calculation takes;
// products built from their records (as a batch file builds them) have no name
// on their outer yet, so the title comes from the record.
TEST_F(CalculateTest, EveryProductIsTitledByItsNameForTheResults)
{
    productRecord(0).setText(ProductRecord::kName, 12, "Carton A");
    productRecord(1).setText(ProductRecord::kName, 12, "Crate");

    SaveTabCaptions(*m_window);

    // Records count from 0 and product keys from 1, so record 0 belongs to ProductKey(1). Trimming
    // keeps padding out of the comparison.
    EXPECT_EQ(platform::text::trim(common::GetStringProp(common::FindOuterByKey(ProductKey(1)), common::PropTitle)), "Carton A");
    EXPECT_EQ(platform::text::trim(common::GetStringProp(common::FindOuterByKey(ProductKey(2)), common::PropTitle)), "Crate");
}

TEST_F(CalculateTest, SaveAsNifWritesTheBatchFileWithoutCalculating)
{
    auto dialog = std::make_shared<common::ScriptedFileDialog>();
    const fs::path nif = root() / "private/job.NIF";
    dialog->answer({0, {}, nif.string(), 1});
    common::setFileDialogBackend(dialog);
    // A calculation writes the working file, so an unchanged time shows that none ran. The call
    // throws when the file is missing, so the file has to exist before the command.
    const auto workingBefore = fs::last_write_time(WorkingFilePath());

    CalculateCommand(*m_window, 7);

    common::setFileDialogBackend(nullptr);
    EXPECT_TRUE(fs::exists(nif));
    EXPECT_EQ(fs::last_write_time(WorkingFilePath()), workingBefore);
}

TEST_F(CalculateTest, SaveAndCalculateWritesTheInputFileUnderAnInputDataName)
{
    struct Case {
        const char* given;
        const char* saved;
    };
    // Another extension is replaced and a missing one added, so old.C01 becomes old.NLF. An
    // extension that already reads nlf in any mix of case is kept as typed, without a second file
    // walk.NLF beside it.
    for (const Case& c : {Case{"old.C01", "old.NLF"}, Case{"noextension", "noextension.NLF"},
                          Case{"walk.nlf", "walk.nlf"}, Case{"walk.Nlf", "walk.Nlf"}}) {
        SCOPED_TRACE(c.given);
        common::pathTable().LoadFilePath = (root() / "private" / c.given).string();

        CalculateCommand(*m_window, 4);

        EXPECT_TRUE(fs::exists(root() / "private" / c.saved));
        // The path in memory follows the name actually saved, so it no longer points to old.C01.
        EXPECT_EQ(common::pathTable().LoadFilePath, (root() / "private" / c.saved).string());
        EXPECT_FALSE(fs::exists(root() / "private" / "walk.NLF"));
    }
}

namespace {

// Temporary files of saves of name left in dir.
std::size_t temporariesOf(const fs::path& dir, const std::string& name)
{
    // The match is by prefix, because a temporary name may go on after ".tmp".
    std::size_t found = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        found += entry.path().filename().string().starts_with(name + ".tmp") ? 1 : 0;
    return found;
}

} // namespace

// The kernel's save of the working file is the first write of a save, the copy
// over the user's file the second; a failure at either leaves the user's file
// as it was, says which file was not saved and why, and leaves no temporary file.
TEST_F(CalculateTest, AFailedSaveKeepsTheUsersFileWholeAndSaysWhichFileAndWhy)
{
    struct Case {
        const char* name;
        int command;
        const char* file;
        int failingWrite;
        const char* why;
    };
    // failingWrite 0: the kernel cannot replace the working file (a folder stands in its place).
    for (const Case& c : {Case{"kernel save of the analysis", 4, "order.NLF", 0, "could not be written"},
                          Case{"analysis over a full folder", 4, "order.NLF", 1, "No space left on device"},
                          Case{"batch file over a full folder", 7, "order.NIF", 1, "No space left on device"}}) {
        SCOPED_TRACE(c.name);
        const fs::path target = root() / "private" / c.file;
        ASSERT_TRUE(platform::files::writeAtomic(target, std::string_view("the user's old file")));
        common::pathTable().LoadFilePath = target.string();
        auto dialog = std::make_shared<common::ScriptedFileDialog>();
        dialog->answer({0, {}, target.string(), 1});
        common::setFileDialogBackend(dialog);
        int writes = 0;
        // The target was written before this point and is not counted. The count is raised before
        // it is compared, so it starts at 1 and a failingWrite of 0 never matches: that case fails
        // through the folder alone.
        platform::files::ScopedSaveFault full([&](platform::files::SaveStep step) {
            return step == platform::files::SaveStep::Write && ++writes == c.failingWrite ? ENOSPC : 0;
        });
        if (c.failingWrite == 0) {
            fs::remove(WorkingFilePath());
            fs::create_directory(WorkingFilePath());
            // fs::remove can delete an empty folder but not one with content, so this entry keeps
            // the obstacle in place.
            fs::create_directory(WorkingFilePath() + "/in the way");
        }

        std::string error;
        // If nothing is thrown, error stays empty and the searches below fail, so a save that
        // wrongly succeeds is noticed too.
        try {
            CalculateCommand(*m_window, c.command);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }

        common::setFileDialogBackend(nullptr);
        // Clears the folder put in the way as well as an ordinary working file, so that the next
        // case can write there again.
        fs::remove_all(WorkingFilePath());
        EXPECT_NE(error.find(target.string() + " was not saved"), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(platform::files::readText(target).value(), "the user's old file");
        EXPECT_EQ(temporariesOf(root() / "private", c.file), 0u);
        fs::remove(target);
    }
}
