/*
 * Checks how result files are named, read, brought up to date and deleted, and how the results
 * view is ended. The fixture writes small files from records of its own, while the readers fill
 * the shared records, so what a test finds there came from the file. Three-digit names go with the
 * current item rows and two-digit names with the older ones, each with its own reader.
 */
#include "calc/resultfiles.h"

#include "calcfixture.h"

#include <common/pathtable.h>
#include <loadrecords/recordfile.h>
#include <platform/files.h>
#include <platform/wildcard.h>

namespace {

using namespace calc;
using loadrecords::LoadRecords;

class ResultFiles : public CalcTest {
protected:
    // A result file of one product and two items (24 bytes each, or 20 for the
    // two-digit files) in the temporary folder.
    std::string writeResult(const std::string& name, loadrecords::ItemRows items, const char* tag = "LBV3")
    {
        LoadRecords r;
        r.input.setText(loadrecords::InputDataRecord::kLayoutTag, 4, tag);
        r.input.setInteger(loadrecords::InputDataRecord::kProductCount, 1);
        // The count has to agree with the two rows made in each item table below.
        r.summary.setInteger(loadrecords::LoadSummary::kItemCount, 2);
        r.products.resize(1);
        r.products[0].setText(loadrecords::ProductRecord::kName, 12, "Carton");
        r.products[0].setInteger(loadrecords::ProductRecord::kOrientCode, 0);
        r.sequenced.resize(2);
        r.placed.resize(2);
        r.sequenced[1].setInteger(loadrecords::PlacedItemRecord::kStop, 1);
        // The two tables get different X values, 4000 and 5000, so that a test can tell from the
        // number which of them went through the file.
        r.sequenced[1].setLong(loadrecords::PlacedItem::kX, 4000);
        r.placed[1].setLong(loadrecords::PlacedItem::kX, 5000);
        const std::string path = common::pathTable().TempFolder + name;
        EXPECT_TRUE(loadrecords::WriteRecordFileAt(path, r, {loadrecords::ProductRows::Standard, items, false}));
        return path;
    }
};

TEST_F(ResultFiles, NamesHaveThreeOrTwoDigits)
{
    EXPECT_EQ(ResultFileName(1), "CargoVan.C001");
    EXPECT_EQ(ResultFileName(12), "CargoVan.C012");
    EXPECT_EQ(OldResultFileName(1), "CargoVan.C01");
    EXPECT_NE(ResultFileName(1), OldResultFileName(1));
}

// The file holds only the sequenced rows, so the 4000 found in the placed table shows that the
// reader fills it from them. The older tag and the orientation code 0 must come through unchanged,
// and one product gives one shape row.
TEST_F(ResultFiles, ThreeDigitFilesFillBothItemTablesAndKeepTheirLayout)
{
    const std::string path = writeResult(ResultFileName(1), loadrecords::ItemRows::Sequenced, "LBV2");

    ASSERT_TRUE(ReadResultFile(path).read());

    const auto& r = loadrecords::loadRecords();
    ASSERT_EQ(r.sequenced.size(), 2u);
    EXPECT_EQ(r.sequenced[1].integer(loadrecords::PlacedItemRecord::kStop), 1);
    EXPECT_EQ(r.placed[1].longAt(loadrecords::PlacedItem::kX), 4000);
    EXPECT_EQ(r.input.text(loadrecords::InputDataRecord::kLayoutTag, 4), "LBV2");
    EXPECT_EQ(r.products[0].integer(loadrecords::ProductRecord::kOrientCode), 0);
    EXPECT_EQ(r.shapes.size(), 1u);
}

// Here the reader changes what it read: the tag LBV2 becomes LBV3 and the orientation code 0
// becomes 3. The sequenced and shape tables end up empty, since only the plain rows are taken
// over.
TEST_F(ResultFiles, TwoDigitFilesAreBroughtUpToDate)
{
    const std::string path = writeResult(OldResultFileName(1), loadrecords::ItemRows::Plain, "LBV2");

    ASSERT_TRUE(ReadOldResultFile(path).read());

    const auto& r = loadrecords::loadRecords();
    EXPECT_EQ(r.placed[1].longAt(loadrecords::PlacedItem::kX), 5000);
    EXPECT_TRUE(r.sequenced.empty());
    EXPECT_EQ(r.input.text(loadrecords::InputDataRecord::kLayoutTag, 4), "LBV3");
    EXPECT_EQ(r.products[0].integer(loadrecords::ProductRecord::kOrientCode), 3);
    EXPECT_TRUE(r.shapes.empty());
}

TEST_F(ResultFiles, ARefusedFileIsNamedAndChangesNothing)
{
    const std::string path = writeResult(ResultFileName(2), loadrecords::ItemRows::Sequenced);
    auto bytes = *platform::files::readAll(path);
    // One byte short is enough for the whole file to be refused.
    bytes.resize(bytes.size() - 1);
    ASSERT_TRUE(platform::files::writeAtomic(path, bytes));
    // A marker in the shared records; it survives only if the refused read leaves them alone.
    loadrecords::loadRecords().vehicle.setValue(0, 99.0f);

    const loadrecords::ReadOutcome outcome = ReadResultFile(path);

    EXPECT_EQ(outcome.status, loadrecords::ReadStatus::Refused);
    EXPECT_NE(outcome.error.find(path), std::string::npos);
    EXPECT_EQ(loadrecords::loadRecords().vehicle.value(0), 99.0f);
    // A file that doesn't exist counts as empty, which is a different answer from refused.
    EXPECT_EQ(ReadResultFile(common::pathTable().TempFolder + "CargoVan.C999").status, loadrecords::ReadStatus::Empty);
}

// One of the two files that must stay shares the extension C01 and the other the name CargoVan, so
// neither part alone may decide what is deleted.
TEST_F(ResultFiles, DeletingRemovesBothKindsAndNothingElse)
{
    writeResult(ResultFileName(1), loadrecords::ItemRows::Sequenced);
    writeResult(ResultFileName(2), loadrecords::ItemRows::Sequenced);
    writeResult(OldResultFileName(1), loadrecords::ItemRows::Plain);
    writeResult("EdTruck.C01", loadrecords::ItemRows::Sequenced);
    writeResult("CargoVan.ini", loadrecords::ItemRows::Plain);

    DeleteResultFiles();

    EXPECT_EQ(platform::wildcard::list(common::pathTable().TempFolder, "*"),
              (std::vector<std::string>{"CargoVan.ini", "EdTruck.C01"}));
    // A second call finds no result files left and must cope with that.
    DeleteResultFiles();
}

// ResultsShown() returns a reference to the flag, so the test can set it directly; ending the view
// clears it, and ending it again when nothing is shown leaves it clear.
TEST_F(ResultFiles, EndingTheResultsViewOnlyActsWhenResultsWereShown)
{
    EndResultsView();
    EXPECT_FALSE(ResultsShown());

    ResultsShown() = true;
    EndResultsView();

    EXPECT_FALSE(ResultsShown());
}

} // namespace
