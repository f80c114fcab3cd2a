/*
 * Runs the calculation driver from start to finish without its real windows or loading component.
 * A scripted loader supplies the vehicles, a fake host records what the driver does to the frame,
 * results window, editor and axle weighing, and scripted message boxes collect the prompts. The
 * tests then look at the result files in the temporary folder, the nqCargoVane outers built from
 * them and the global load records. ResultsShown() is the shared flag that the driver's timer
 * watches to bring the input back.
 */
#include "calc/calculationdriver.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "calc/loadedvehicle.h"
#include "calc/loadingcomponent.h"
#include "calc/resultfiles.h"
#include "calc/wizardoptions.h"
#include "calcrecords.h"
#include "common/calcfile.h"
#include "common/kernelaccess.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/viewersettings.h"
#include "loadrecords/editorfile.h"
#include "loadrecords/recordfile.h"
#include "platform/files.h"
#include "recordingloader.h"

namespace {

using namespace calc;
using loadrecords::loadRecords;
using loadrecords::ProductRecord;

// Stands in for the main window by recording calls in its fields. Two optional callbacks let a
// test act in the middle of a run: weigh gets the file handed over for weighing, and editor plays
// the load editor.
class FakeHost : public CalculationHost {
public:
    void setFrameEnabled(bool enabled) override { frameEnabled = enabled; }
    void setFrameVisible(bool visible) override { frameVisible = visible; }
    void openResultsWindow() override { ++resultsOpened; }
    void closeMainWindow() override { closed = true; }
    void calcAxleWeights(const std::string& file) override
    {
        ++weighed;
        if (weigh)
            weigh(file);
    }
    bool startLoadEditor() override
    {
        // With no callback the editor counts as one that could not be started. Otherwise the
        // callback has finished with the first calculation file before true is returned, so the
        // driver finds the file as the callback left it.
        if (!editor)
            return false;
        editor(common::CalcFilePath(1));
        return true;
    }

    bool frameEnabled = true, frameVisible = true, closed = false;
    int resultsOpened = 0, weighed = 0;
    std::function<void(const std::string&)> editor, weigh;
};

class DriverTest : public CalcRecordsTest {
protected:
    void SetUp() override
    {
        CalcRecordsTest::SetUp();
        // The kernel load has to be open before keyedBox is called. The product and the box
        // nqInputBox1 belong together: product 1 is the first one added.
        openMetricKernelLoad();
        keyedBox("nqSpace", 1000, 1000, 1000, 0);
        addProduct({"Box", 1200, 800, 1000, 10, 10});
        keyedBox("nqInputBox1", 1000, 1000, 1000, 10);
        m_script = std::make_shared<LoaderScript>();
        m_install = std::make_unique<RecordingLoaderInstall>(m_script);
    }
    void TearDown() override
    {
        // The scripted loader is uninstalled before the base class takes down the records and the
        // kernel file.
        m_install.reset();
        CalcRecordsTest::TearDown();
    }
    // Makes a vehicle of the given number of boxes, numbered from 1 and standing 12000 apart:
    // three boxes are at 0, 12000 and 24000. A count of 0 gives a vehicle with nothing in it.
    static ScriptedVehicle vehicleOf(int boxes)
    {
        ScriptedVehicle v;
        for (int k = 0; k < boxes; ++k)
            v.boxes.push_back({1, 1, k + 1, 0, 12000.0 * k, 0, 0});
        return v;
    }
    // The driver lives only for this call and no events are processed afterwards, so the tests see
    // the state that the calculation itself left. Tests about the timer keep a driver of their
    // own.
    void run()
    {
        CalculationDriver driver(m_host);
        driver.RunCalculation();
    }
    std::vector<std::string> prompts() const
    {
        std::vector<std::string> p;
        for (const auto& m : messages().shown())
            p.push_back(m.prompt);
        return p;
    }
    bool backAtInput() const { return m_host.frameEnabled && m_host.frameVisible && m_host.resultsOpened == 0; }

    FakeHost m_host;
    std::shared_ptr<LoaderScript> m_script;
    std::unique_ptr<RecordingLoaderInstall> m_install;
};

TEST_F(DriverTest, OldResultFilesGoBeforeTheRunAndTheVehiclesAreBuilt)
{
    // Three old files meet a run that makes one vehicle. The first name is written again, and the
    // other two must be gone, or they could be taken for further vehicles of this run.
    for (const char* old : {"CargoVan.C001", "CargoVan.C002", "CargoVan.C003"})
        std::ofstream(temp() + old) << "old";
    m_script->vehicles = {vehicleOf(2)};

    run();

    EXPECT_TRUE(std::filesystem::exists(temp() + "CargoVan.C001"));
    EXPECT_FALSE(std::filesystem::exists(temp() + "CargoVan.C002"));
    EXPECT_FALSE(std::filesystem::exists(temp() + "CargoVan.C003"));
    EXPECT_GT(common::FindOuterByKey("nqCargoVane1"), 0);
    EXPECT_EQ(common::FindOuterByKey("nqCargoVane2"), 0);
    EXPECT_EQ(m_host.weighed, 1);
    EXPECT_EQ(m_host.resultsOpened, 1);
    EXPECT_FALSE(m_host.frameVisible);
    EXPECT_TRUE(ResultsShown());
}

TEST_F(DriverTest, FixedOptionsCopyThePlacedCountIntoTheFirstProduct)
{
    programModeFlags().WizardType = FixedOptionsWizard;
    setOptions(kFixedWizardOptions);
    m_script->vehicles = {vehicleOf(3)};

    run();

    // The product starts with a quantity of 10 and the script places 3 boxes, so 3 can come only
    // from the placed count. The input box outer must show the same number as the record.
    EXPECT_EQ(loadRecords().products[0].integer(ProductRecord::kQuantity), 3);
    EXPECT_EQ(common::GetLongProp(common::FindOuterByKey("nqInputBox1"), common::PropQuantity), 3);
}

TEST_F(DriverTest, NonStackableProductShowsItsOwnHeightAfterTheBuild)
{
    loadRecords().shapes[0].NonStackable = -1;
    m_script->vehicles = {vehicleOf(1)};

    run();

    // Finding the end of the list means that the call was not made. The component must not be
    // given the product's own height of 1000, but 2400, the vehicle's load height, so that nothing
    // can be placed on top. After the run the record holds 1000 again.
    EXPECT_EQ(m_script->calls.end(),
              std::find(m_script->calls.begin(), m_script->calls.end(), "SetBoxDim(1, 1200, 800, 1000)"));
    EXPECT_NE(m_script->calls.end(),
              std::find(m_script->calls.begin(), m_script->calls.end(), "SetBoxDim(1, 1200, 800, 2400)"));
    EXPECT_FLOAT_EQ(loadRecords().products[0].single(ProductRecord::kMetric + 8), 1000);
}

// The axle-weight library weighs the load with the product's own height, so that
// its centre of gravity stands where the items do; the result file keeps the
// height the component was given.
TEST_F(DriverTest, NonStackableProductIsWeighedWithItsOwnHeight)
{
    loadRecords().shapes[0].NonStackable = -1;
    m_script->vehicles = {vehicleOf(1)};
    std::vector<float> weighedHeights;
    // The file is read at the moment of weighing, because its contents later on may differ. A
    // failed ASSERT leaves only this callback; the list then stays empty and the comparison after
    // the run fails too.
    m_host.weigh = [&](const std::string& file) {
        loadrecords::LoadRecords weighed;
        ASSERT_EQ(loadrecords::ReadEditorFile(*platform::files::readAll(file), weighed),
                  loadrecords::ReadResult::Read);
        weighedHeights.push_back(weighed.products.at(0).single(ProductRecord::kMetric + 8));
    };

    run();

    EXPECT_EQ(weighedHeights, std::vector<float>{1000});
    loadrecords::LoadRecords result;
    ASSERT_TRUE(loadrecords::ReadRecordFileAt(temp() + "CargoVan.C001", result, loadrecords::kResultFileRead).read());
    EXPECT_FLOAT_EQ(result.products.at(0).single(ProductRecord::kMetric + 8), 2400);
}

TEST_F(DriverTest, NothingLoadedShowsItsPhraseAndGoesBackToTheInput)
{
    struct Row {
        const char* name;
        std::vector<ScriptedVehicle> vehicles;
        std::string error;
        std::string prompt;
    };
    // An empty last vehicle is enough to count as nothing loaded, even when the vehicle before it
    // holds two boxes. An error text from the component is added to the phrase on a new line.
    const Row rows[] = {
        {"NoVehicle", {}, "", common::GetPhrase(5179)},
        {"NoVehicleWithTheComponentsError", {}, "no box fits", common::GetPhrase(5179) + "\nno box fits"},
        {"LastVehicleEmpty", {vehicleOf(2), vehicleOf(0)}, "", common::GetPhrase(1787)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_host = FakeHost{};
        m_script->vehicles = row.vehicles;
        m_script->error = row.error;
        // The messages of earlier rows stay in the list, so each row counts from here and expects
        // exactly one more.
        const std::size_t before = messages().shown().size();

        run();

        ASSERT_EQ(messages().shown().size(), before + 1);
        EXPECT_EQ(messages().shown().back().prompt, row.prompt);
        EXPECT_EQ(messages().shown().back().title, common::GetPhrase(2643));
        EXPECT_TRUE(backAtInput());
    }
}

TEST_F(DriverTest, AResultFileThatCannotBeReadStopsTheRunAndIsNamed)
{
    struct BrokenComponent : FakeHost {
        LoadingRun runLoadingComponent(std::string& path) override
        {
            // The ordinary run comes first and sets the path; the finished result file is then cut
            // to 100 bytes. The component therefore reports its run as usual, and the trouble
            // shows only when the driver reads the file.
            LoadingRun run = CalculationHost::runLoadingComponent(path);
            std::filesystem::resize_file(path, 100);
            return run;
        }
    } host;
    m_script->vehicles = {vehicleOf(2)};
    CalculationDriver driver(host);

    driver.RunCalculation();

    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_NE(messages().shown()[0].prompt.find(temp() + "CargoVan.C001"), std::string::npos);
    EXPECT_EQ(common::FindOuterByKey("nqCargoVane1"), 0);
    EXPECT_TRUE(host.frameEnabled && host.frameVisible);
    EXPECT_EQ(host.resultsOpened, 0);
}

TEST_F(DriverTest, TimerReturnsToTheInputOnceTheResultsClose)
{
    m_script->vehicles = {vehicleOf(1)};
    CalculationDriver driver(m_host);
    driver.RunCalculation();
    ASSERT_TRUE(driver.tmrCalc->isActive());

    // Clearing the flag stands for the user closing the results window. The timer notices it,
    // brings the frame back and stops itself, which is what ends the loop below.
    ResultsShown() = false;
    QCoreApplication::processEvents();
    while (driver.tmrCalc->isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);

    EXPECT_TRUE(m_host.frameVisible);
    EXPECT_TRUE(m_host.frameEnabled);
}

TEST_F(DriverTest, ResultsGoThroughTheInstalledOpenerAndWithoutOneTheInputComesBack)
{
    struct PlainHost : FakeHost {
        // Goes past the counter of FakeHost to the base class, whose version uses the installed
        // opener.
        void openResultsWindow() override { CalculationHost::openResultsWindow(); }
    } host;
    m_script->vehicles = {vehicleOf(1)};
    int opened = 0;
    setResultsWindowOpener([&opened] { ++opened; });
    CalculationDriver(host).RunCalculation();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(ResultsShown());

    // With no opener there is no window to wait for: ResultsShown() ends up false and the timer
    // returns to the input. This also drops the callback that refers to the local counter.
    setResultsWindowOpener(nullptr);
    CalculationDriver driver(host);
    driver.RunCalculation();
    while (driver.tmrCalc->isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);

    EXPECT_FALSE(ResultsShown());
    EXPECT_TRUE(host.frameVisible && host.frameEnabled);
}

TEST_F(DriverTest, BuiltInWizardsVehiclesAreCountedFromItsFiles)
{
    programModeFlags().WizardType = BuiltInContainerWizard;
    loadRecords().products[0].setInteger(ProductRecord::kQuantity, 100);
    setOptions("110130115010");

    run();

    // The script is left without vehicles, so the count of 2 cannot come from the scripted loader.
    // It has to match the files that the built-in wizard wrote.
    EXPECT_EQ(common::viewerSettings().VehicleCount, 2);
    EXPECT_GT(common::FindOuterByKey("nqCargoVane2"), 0);
    EXPECT_FALSE(std::filesystem::exists(temp() + "CargoVan.C01"));
    EXPECT_FLOAT_EQ(loadRecords().vehicle.value(0), 12000);
    EXPECT_EQ(m_host.resultsOpened, 1);
}

TEST_F(DriverTest, EditorRouteReadsBackWhatTheEditorLeft)
{
    programModeFlags().WizardType = EditTruckWizard;
    struct Row {
        const char* name;
        std::function<void(const std::string&)> editor; // none: the editor cannot start
        bool built, results, nothingPlaced;
    };
    const Row rows[] =
        {
            {"EditorPlacesOneItem",
             [](const std::string& file) {
        // Plays an editor that places one item of product 1: it reads the file into the global
        // records, changes them and writes them back. The item count in the summary and the number
        // of placed rows are changed together so that they agree.
        ASSERT_TRUE(common::ReadCalcFile(file));
        loadRecords().summary.setInteger(loadrecords::LoadSummary::kItemCount, 1);
        loadRecords().placed.resize(1);
        loadRecords().placed[0].setInteger(loadrecords::PlacedItem::kProduct, 1);
        ASSERT_TRUE(common::WriteCalcFile(file));
             },
             true, true, false},
            {"EditorDeletesTheFile", [](const std::string& file) { std::filesystem::remove(file); }, false, false,
             false},
            // The file stays as written, nothing placed: an empty vehicle and phrase 1787.
            {"EditorPlacesNothing", [](const std::string&) {}, true, false, true},
            // The start's own error is the one message: no "nothing placed" after it.
            {"EditorCannotStart", nullptr, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_host = FakeHost{};
        m_host.editor = row.editor;
        // An outer left by the row before would make this one look built, so the results are
        // cleared first.
        ClearResultOuters();
        const std::size_t shown = messages().shown().size();

        run();

        EXPECT_EQ(common::FindOuterByKey("nqCargoVane1") > 0, row.built);
        EXPECT_EQ(m_host.resultsOpened, row.results ? 1 : 0);
        // The editor route leaves the wizard options as twelve blanks, in the rows that fail as
        // well as in the one that succeeds.
        EXPECT_EQ(loadRecords().input.wizardOptions(), std::string(12, ' '));
        if (!row.results) {
            EXPECT_TRUE(backAtInput());
        }
        const auto all = prompts();
        // Only the prompts added by this row are searched, since the list still holds those of the
        // rows before it.
        const auto nothingPlaced = std::count(all.begin() + static_cast<std::ptrdiff_t>(shown), all.end(),
                                              common::GetPhrase(1787));
        EXPECT_EQ(nothingPlaced, row.nothingPlaced ? 1 : 0);
    }
}

} // namespace
