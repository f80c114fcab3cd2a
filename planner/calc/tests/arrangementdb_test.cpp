// An arrangement row of the product database rebuilt as the arrangement outer:
// units converted the right way round, the identifier bound, a missing row told.

#include "calc/arrangementdb.h"

#include "calc/arrangement.h"
#include "calcfixture.h"

#include <common/kernelaccess.h>
#include <common/propertyids.h>
#include <loadrecords/records.h>

#include <sqlite3.h>

// Each test gets its own in-memory database with two arrangement rows. The base set-up runs first
// because it resets the load records, so the units letter has to be written after it.
class ArrangementDatabaseTest : public CalcTest {
protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        exec("CREATE TABLE Arrangements (Identifier INTEGER PRIMARY KEY, ArrangementX INTEGER, ArrangementY INTEGER, "
             "ArrangementZ INTEGER, NumPPperSP INTEGER, ShapePath TEXT, TypeShape INTEGER, DivCaliper REAL, "
             "DividerType REAL, ArrangeString TEXT, ShapeName TEXT, Level INTEGER, BDimX REAL, BDimY REAL, "
             "BDimZ REAL, ODimX REAL, ODimY REAL, ODimZ REAL)");
        exec("INSERT INTO Arrangements VALUES (7, 3, 2, 1, 6, 'Bags/', 11, 0.25, 2, '3L x 2W x 1H', 'SACK.NSF', 300, "
             "254, 127, 50.8, 10, 5, 2)");
        // Row 8 has a divider caliper of 5 and sizes of 300, 200 and 100. Its caliper and length
        // differ from those of row 7, so a test that loads one row cannot pass on the values of
        // the other.
        exec("INSERT INTO Arrangements VALUES (8, 2, 2, 2, 8, '', 0, 5, 1, '2L x 2W x 2H', '', 300, "
             "300, 200, 100, 300, 200, 100)");
        units("M");
    }
    void TearDown() override
    {
        sqlite3_close(m_db);
        CalcTest::TearDown();
    }
    // A failed ASSERT leaves only this helper, not the calling SetUp, so the SQL text is added to
    // the message to tell which statement failed.
    void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
    static void units(const char* letter)
    {
        loadrecords::loadRecords().input.setText(loadrecords::InputDataRecord::kUnitsLetter, 1, letter);
    }
    static double prop(GkHandle h, uint16_t id) { return common::GetDoubleProp(h, id); }

    sqlite3* m_db = nullptr;
};

TEST_F(ArrangementDatabaseTest, ARowInTheAnalysisUnitsIsCopiedUnchanged)
{
    // The last argument ends the key of the new outer: 2 gives nqAZQ2 here, and the missing-row
    // test looks for nqAZQ1 after passing 1.
    const auto loaded = calc::LoadArrangementFromDatabase(m_db, 0, 8, 2);

    ASSERT_GT(loaded.arrangement, 0) << loaded.error;
    const GkHandle a = loaded.arrangement;
    EXPECT_EQ(common::GetStringProp(a, common::PropKey), "nqAZQ2");
    EXPECT_EQ(common::GetWordProp(a, common::PropArrangementX), 2);
    EXPECT_DOUBLE_EQ(prop(a, common::PropDividerCaliper), 5);
    EXPECT_EQ(common::GetWordProp(a, common::PropDividerType), 1);
    EXPECT_EQ(common::GetWordProp(a, common::PropPackType), 52);
    for (uint16_t id : {1001, 1004})
        EXPECT_DOUBLE_EQ(prop(a, id), 300);
}

TEST_F(ArrangementDatabaseTest, ARowInTheOtherUnitsIsConvertedIntoTheAnalysisUnits)
{
    struct Row {
        const char* name;
        const char* analysis;
        int16_t rowUnits;
        int32_t id;
        double nominal, caliper, modelled;
    };
    // The caliper follows the row's units: 0.25 in an inch row becomes 0.25 x 25.4 = 6.35 for a
    // metric analysis. The BDimX length is read as millimetres in both rows: 254 stays 254 in
    // metric, while 300 becomes 300 / 25.4 = 11.81 as the nominal length of an inch analysis. The
    // modelled length stays in millimetres.
    const Row rows[] = {
        {"inch row, metric analysis", "M", 1, 7, 254, 6.35, 254},
        {"millimetre row, inch analysis", "E", 0, 8, 300 / 25.4, 5 / 25.4, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        units(row.analysis);

        const GkHandle a = calc::LoadArrangementFromDatabase(m_db, row.rowUnits, row.id, 1).arrangement;

        EXPECT_NEAR(prop(a, common::PropNominalLength), row.nominal, 1e-9);
        EXPECT_NEAR(prop(a, common::PropDividerCaliper), row.caliper, 1e-9);
        EXPECT_DOUBLE_EQ(prop(a, common::PropLength), row.modelled);
        // Both rows are loaded with the same last argument, so the first outer is removed before
        // the second is built.
        GkLoadDeleteOuter(a);
    }
}

TEST_F(ArrangementDatabaseTest, TheIdentifierIsBoundAndAMissingRowIsToldNotBuilt)
{
    const auto missing = calc::LoadArrangementFromDatabase(m_db, 0, 99, 1);

    EXPECT_EQ(missing.arrangement, 0);
    EXPECT_FALSE(missing.error.empty());
    // A handle of 0 alone would not show that nothing was left behind in the load, so the key is
    // looked up as well.
    EXPECT_EQ(common::FindOuterByKey("nqAZQ1"), 0);
    EXPECT_EQ(calc::LoadArrangementFromDatabase(nullptr, 0, 8, 1).arrangement, 0);
}
