/*
 * Runs RunLoadingComponent against a recording loader and checks both directions: the calls sent
 * to the component and the result files written from its answers. The load records go out as
 * metric values, the option string is split into option calls, and Process() ends the input. Each
 * scripted vehicle is then fetched from the loader and stored as CargoVan.C001, C002 and so on in
 * the temporary folder. Fixture and loader share one LoaderScript with the recorded calls, the
 * vehicles to return and the error text, so a test fills it before run().
 */
#include "calc/loadingcomponent.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "calc/wizardoptions.h"
#include "calcrecords.h"
#include "common/pathtable.h"
#include "common/viewersettings.h"
#include <loadcalc/loaderfiles.h>
#include "loadrecords/recordfile.h"
#include "recordingloader.h"

namespace {

using namespace calc;
using loadrecords::loadRecords;
using loadrecords::PlacedItem;
using loadrecords::PlacedItemRecord;

class LoadingComponentTest : public CalcRecordsTest {
protected:
    void SetUp() override
    {
        CalcRecordsTest::SetUp();
        m_script = std::make_shared<LoaderScript>();
        // The loader records into m_script and answers from it, so the script has to exist first.
        m_install = std::make_unique<RecordingLoaderInstall>(m_script);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the recording loader goes while the base fixture is still
        // in place.
        m_install.reset();
        CalcRecordsTest::TearDown();
    }
    // Three products of an analysis entered in inches: the English twins differ
    // from the metric values the component must get.
    static void threeProducts()
    {
        // The empty weight is 3000 and the total 20000, which leaves 17000 for the load itself.
        setVehicle(12000, 2400, 2500, 3000, 20000);
        loadRecords().input.setText(103, 1, "E");
        addProduct({"Crate A", 1200, 800, 1000, 50.5f, 10, 2, 3});
        addProduct({"Crate B", 600, 400, 300, 8, 20, 1, 9});
        addProduct({"Drum", 500, 500, 900, 120, 4, 1, 6});
        // Product 2 alone gets a rule of 1, which goes out as SetLarule(2, 1).
        loadRecords().rules[1].setInteger(0, 1);
        // A blank style code makes product 3 go out with SetLatype 0, where the other two send
        // 100.
        loadRecords().products[2].setText(loadrecords::ProductRecord::kStyleCode, 20, "   ");
        auto& a = loadRecords().axles;
        // Offsets 2 and 6 hold the two axle positions, 50 and 54 the values for SetAxlePreWgt.
        a.setSingle(2, 1500);
        a.setSingle(6, 9000);
        a.setSingle(50, 200);
        a.setSingle(54, 300);
    }
    LoadingRun run()
    {
        std::string path = temp() + "CargoVan.C01";
        return RunLoadingComponent(path);
    }
    std::vector<std::string> optionCalls() const
    {
        std::vector<std::string> calls;
        // Looping over the calls on the outside keeps their recorded order. Each name is compared
        // from position 0 together with its bracket, so only a whole call name matches.
        for (const std::string& c : m_script->calls)
            for (const char* name : {"UseSequence", "SetUseOrientation", "UseStackRestrictions", "BuildWalls",
                                     "BuildAllLoads", "LoadingPriority", "InternalOverhang", "StartingHeight"})
                if (c.rfind(std::string(name) + "(", 0) == 0)
                    calls.push_back(c);
        return calls;
    }

    std::shared_ptr<LoaderScript> m_script;
    std::unique_ptr<RecordingLoaderInstall> m_install;
};

TEST_F(LoadingComponentTest, SendsTheMetricAnalysisInItsOrder)
{
    threeProducts();

    run();

    // The whole list is compared, so an added, dropped or moved call fails the test. Products
    // count from 1, and in SetLagr the product is the second number. The last two values given to
    // addProduct arrive as SetLagr 4 and 1: for Crate A these are 2 and 3. Names go out filled up
    // to 12 characters.
    const std::vector<std::string> expected = {
        "SetPdnuma(3)",
        "SetTrailerDim(12000, 2400, 2500)",
        "SetTrailerHeight(2500)",
        "SetTrailerWeight(3000)",
        "SetMaxTrailerWeight(20000)", // the maximum load weight 17000 plus the empty weight
        "SetMaxTrailerHeight(2500)",
        "UseSequence(1)",
        "SetUseOrientation(1)",
        "UseStackRestrictions(1)",
        "BuildWalls(1)",
        "BuildAllLoads(1)",
        "LoadingPriority(1)",
        "InternalOverhang(15)",
        "StartingHeight(1)",
        "CenterLoad(0)",
        "SetAxlePreWgt(1, 200)",
        "SetAxlePreWgt(2, 300)",
        "SetAxlePos(1, 1500)",
        "SetAxlePos(2, 9000)",
        "SetTypeName(1, \"Crate A     \")",
        "SetBoxDim(1, 1200, 800, 1000)",
        "SetBoxWeight(1, 50.5)",
        "SetLatype(1, 100)",
        "SetLarule(1, 0)",
        "SetLagr(1, 1, 3)",
        "SetLagr(2, 1, 0)",
        "SetLagr(3, 1, 0)",
        "SetLagr(4, 1, 2)",
        "SetLagr(5, 1, 0)",
        "SetQty(1, 10)",
        "SetTypeName(2, \"Crate B     \")",
        "SetBoxDim(2, 600, 400, 300)",
        "SetBoxWeight(2, 8)",
        "SetLatype(2, 100)",
        "SetLarule(2, 1)",
        "SetLagr(1, 2, 9)",
        "SetLagr(2, 2, 0)",
        "SetLagr(3, 2, 0)",
        "SetLagr(4, 2, 1)",
        "SetLagr(5, 2, 0)",
        "SetQty(2, 20)",
        "SetTypeName(3, \"Drum        \")",
        "SetBoxDim(3, 500, 500, 900)",
        "SetBoxWeight(3, 120)",
        "SetLatype(3, 0)",
        "SetLarule(3, 0)",
        "SetLagr(1, 3, 6)",
        "SetLagr(2, 3, 0)",
        "SetLagr(3, 3, 0)",
        "SetLagr(4, 3, 1)",
        "SetLagr(5, 3, 0)",
        "SetQty(3, 4)",
        "Process()",
    };
    EXPECT_EQ(m_script->calls, expected);
}

TEST_F(LoadingComponentTest, OptionStringDecidesEachOptionCall)
{
    struct Row {
        const char* options;
        std::vector<std::string> calls;
    };
    // The third digit switches UseStackRestrictions on and the fourth is then the value sent: 1
    // and 2 send 2, but 0 and 2 send 0. The seventh digit is the priority, the eighth and ninth
    // are the overhang, the tenth and eleventh the starting height. So 011141407021 gives 4, 7 and
    // 2.
    const Row rows[] = {
        {"100230000000",
         {"UseSequence(1)", "SetUseOrientation(0)", "UseStackRestrictions(0)", "BuildWalls(1)", "BuildAllLoads(1)",
          "LoadingPriority(0)", "InternalOverhang(0)", "StartingHeight(0)"}},
        {"011141407021",
         {"UseSequence(0)", "SetUseOrientation(1)", "UseStackRestrictions(1)", "BuildWalls(0)", "BuildAllLoads(0)",
          "LoadingPriority(4)", "InternalOverhang(7)", "StartingHeight(2)"}},
        {"001221342991",
         {"UseSequence(0)", "SetUseOrientation(0)", "UseStackRestrictions(2)", "BuildWalls(0)", "BuildAllLoads(0)",
          "LoadingPriority(3)", "InternalOverhang(42)", "StartingHeight(99)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.options);
        // Calls pile up in the shared script, so those of the previous row are dropped first.
        m_script->calls.clear();
        setOptions(row.options);

        run();

        EXPECT_EQ(optionCalls(), row.calls);
    }
}

TEST_F(LoadingComponentTest, EachVehicleBecomesAResultFile)
{
    threeProducts();
    ScriptedVehicle first;
    first.axle1 = 1000;
    first.axle2 = 2000;
    first.efficiency = 61.5;
    first.length = 2400;
    first.width = 2300;
    first.height = 1000;
    first.weight = 505;
    first.cg[0] = 1200;
    // 12345.5 and 10000.5 lie exactly between two whole numbers and 0.4 does not; the checks on
    // the stored item show how each is rounded.
    first.boxes.push_back({1, 1, 1, 0, 12345.5, 0.4, 10000.5});
    first.boxes.push_back({2, 13, 2, 1, 24000, 8000, 0});
    m_script->vehicles = {first, ScriptedVehicle{}};
    m_script->error = "box type 3 refused";

    const LoadingRun result = run();

    // A message from the component does not fail the run; it is handed on in componentError.
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.vehicles, 2);
    EXPECT_EQ(result.componentError, "box type 3 refused");
    EXPECT_EQ(common::viewerSettings().VehicleCount, 2);
    loadrecords::LoadRecords back;
    ASSERT_TRUE(loadrecords::ReadRecordFileAt(temp() + "CargoVan.C001", back, loadrecords::kResultFileRead).read());
    EXPECT_EQ(back.header.version(), 4);
    EXPECT_EQ(back.input.productCount(), 3);
    EXPECT_EQ(back.input.integer(104), 10);
    EXPECT_EQ(back.summary.integer(66), 1);
    ASSERT_EQ(back.summary.itemCount(), 2);
    EXPECT_FLOAT_EQ(back.summary.single(42), 61.5f);
    EXPECT_FLOAT_EQ(back.summary.single(72), 2400);
    // The English twins are worked out from the metric results: 2400 mm become about 94.49 in, 505
    // kg about 1113.3 lb, and the axle weight of 2000 becomes 4409.2.
    EXPECT_FLOAT_EQ(back.summary.single(100), 2400 * 0.0393701f);
    EXPECT_FLOAT_EQ(back.summary.single(112), 505 * 2.2046f);
    EXPECT_FLOAT_EQ(back.axles.single(34), 1000);
    EXPECT_FLOAT_EQ(back.axles.single(106), 2000 * 2.2046f);
    const PlacedItemRecord& item = back.sequenced[0];
    EXPECT_EQ(item.integer(0), 1);
    EXPECT_EQ(item.integer(PlacedItem::kProduct), 1);
    EXPECT_EQ(item.integer(PlacedItem::kGroup), 1);
    EXPECT_EQ(item.longAt(PlacedItem::kX), 12346); // halves to even
    EXPECT_EQ(item.longAt(PlacedItem::kY), 0);
    // Ties go to the even neighbour: 12345.5 went up to 12346, while 10000.5 goes down to 10000.
    EXPECT_EQ(item.longAt(PlacedItem::kZ), 10000);
    EXPECT_EQ(item.integer(PlacedItemRecord::kSequence), 1);
    EXPECT_EQ(back.sequenced[1].integer(PlacedItem::kOrientation), 13);
    EXPECT_EQ(back.sequenced[1].integer(PlacedItemRecord::kStop), 1);
    EXPECT_NE(std::find(m_script->calls.begin(), m_script->calls.end(), "GetCG(1, 3, 0)"), m_script->calls.end());
    // The second vehicle is empty but is still asked for its axle weights.
    EXPECT_NE(std::find(m_script->calls.begin(), m_script->calls.end(), "GetAxleWgt(2, 2, 0)"), m_script->calls.end());

    const auto emptyFile = temp() + "CargoVan.C002";
    // back still holds the first vehicle's count of two, so the 0 below also shows that reading
    // replaces it.
    ASSERT_TRUE(loadrecords::ReadRecordFileAt(emptyFile, back, loadrecords::kResultFileRead).read());
    EXPECT_EQ(back.summary.itemCount(), 0);
    // The file of an empty vehicle still carries the three product rows; the exact size shows that
    // no item rows follow them.
    EXPECT_EQ(
        std::filesystem::file_size(emptyFile),
        loadrecords::RecordFileSize(4, 3, 0, loadrecords::ProductRows::Standard, loadrecords::ItemRows::Sequenced));
}

TEST_F(LoadingComponentTest, UnwritableResultFileStopsTheRunAndIsNamed)
{
    threeProducts();
    m_script->vehicles = {ScriptedVehicle{}, ScriptedVehicle{}};
    // A directory of that name makes writing the first file fail. The run ends there, so C002 is
    // not written.
    std::filesystem::create_directory(temp() + "CargoVan.C001");

    const LoadingRun result = run();

    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.failedFile, temp() + "CargoVan.C001");
    EXPECT_FALSE(std::filesystem::exists(temp() + "CargoVan.C002"));
}

TEST_F(LoadingComponentTest, TheComponentLogsInTheTemporaryFolderAndReadsTheInstallationsCatalogue)
{
    threeProducts();
    const std::string site = common::appFolder();
    // The catalogue is looked for in the data folder beside site, so the last part of this path is
    // swapped for data.
    common::appFolder() = "/opt/cargovane/share/cargovane/site/";

    run();

    EXPECT_EQ(loadcalc::logFilePath(), temp() + "lpm.log");
    EXPECT_EQ(loadcalc::catalogueFilePath(), "/opt/cargovane/share/cargovane/data/ErrMes.dat");
    // The folder and the loader's file names are shared and would reach later tests. A failed
    // EXPECT does not leave the test, so they are put back in that case too.
    common::appFolder() = site;
    loadcalc::SetFiles("lpm.log", "data/ErrMes.dat");
}

TEST(PlacedItemCopies, SharedFieldsGoBothWaysAndSequenceStays)
{
    PlacedItemRecord record;
    record.setInteger(2, 7);
    record.setLong(PlacedItem::kZ, 12345);
    record.setInteger(PlacedItemRecord::kSequence, 9);
    PlacedItem item;

    CopyItemRecordToItem(record, item);
    EXPECT_EQ(item.integer(2), 7);
    EXPECT_EQ(item.longAt(PlacedItem::kZ), 12345);

    item.setInteger(2, 8);
    // The sequence is a field of PlacedItemRecord, outside the shared part, so copying the item
    // back has to leave the 9 in place.
    CopyItemToItemRecord(item, record);
    EXPECT_EQ(record.integer(2), 8);
    EXPECT_EQ(record.integer(PlacedItemRecord::kSequence), 9);
}

} // namespace
