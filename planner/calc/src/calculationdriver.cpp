/*
 * Runs one load calculation from the input records to the results window and back. RunCalculation
 * has SetTruckWizard prepare the records and start the load editor, the built-in wizard or the
 * loading component; postProcess then weighs and rewrites each result file, and buildVehicles
 * reads them back to build the loaded vehicles. These steps share the one set of records from
 * loadRecords(), and each file read refills it, so their order matters and values needed later are
 * kept aside first. While results are shown, a timer waits for ResultsShown to clear and then
 * calls GoToInput.
 */
#include "calc/calculationdriver.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "calc/loadedvehicle.h"
#include "calc/nqcontwiz0.h"
#include "calc/resultfiles.h"
#include "calc/wizardoptions.h"
#include "common/calcfile.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/viewersettings.h"
#include "common/waitcursor.h"
#include "loadrecords/numbers.h"
#include "loadrecords/recordfile.h"
#include "platform/wildcard.h"
#include "results/viewerstate.h"
#include "statics/loadview.h"

namespace calc {

using loadrecords::LoadRecords;
using loadrecords::ProductRecord;

namespace {

constexpr double kInchesPerMillimetre = 0.0393701;
constexpr int kPhraseNoVehicle = 5179, kPhraseNothingPlaced = 1787, kPhraseFileMissing = 1535, kPhraseFileTitle = 1473,
              kPhraseTitle = 2643, kPhraseTooManyVehicles = 5180, kPhraseItemsSkipped = 5181;

std::string temp()
{
    return common::pathTable().TempFolder;
}

void information(const std::string& prompt)
{
    common::BeepMsgBox(prompt, common::MB_OK, common::MB_ICONINFORMATION, common::GetPhrase(kPhraseTitle));
}

using common::WaitCursor;

// Gives each non-stackable product the vehicle's height from singles 9 and 29, after saving its
// own. The products must hold their own heights on entry: a second call without a restore in
// between would save the vehicle's height as the product's own.
void useMaximumLoadHeights(LoadRecords& r)
{
    // The two lists may differ in length, so the shorter one sets the limit.
    for (std::size_t i = 0; i < r.products.size() && i < r.shapes.size(); ++i) {
        auto& s = r.shapes[i];
        if (!s.NonStackable)
            continue;
        ProductRecord& p = r.products[i];
        s.SavedHeightMetric = p.single(ProductRecord::kMetric + 8);
        s.SavedHeightEnglish = p.single(ProductRecord::kEnglish + 8);
        p.setSingle(ProductRecord::kMetric + 8, r.vehicle.value(9));
        p.setSingle(ProductRecord::kEnglish + 8, r.vehicle.value(29));
    }
}

void setInsideLengthWidth(LoadRecords& r, double length, double width)
{
    // The inch twins lie 20 places further on and are derived here, so the two sets cannot drift
    // apart: 6096 mm gives 240 in.
    r.vehicle.setValue(0, static_cast<float>(length));
    r.vehicle.setValue(1, static_cast<float>(width));
    r.vehicle.setValue(20, static_cast<float>(length / 25.4));
    r.vehicle.setValue(21, static_cast<float>(width / 25.4));
}

// The file the axle-weight library weighs holds each product with its own height,
// so that the load's centre of gravity stands where its items do; the records go
// on with the heights the calculation was given.
bool writeWeighedFile(const std::string& file, LoadRecords& r)
{
    // The heights are swapped back after the write whether or not it succeeded, so the caller
    // finds the records as it left them.
    RestoreNonStackableHeights(r);
    const bool written = common::WriteCalcFile(file);
    useMaximumLoadHeights(r);
    return written;
}

// A non-stackable product went to the wizard as tall as the load may be; the
// result file's efficiency and load height are those of its items as they stand,
// with their own heights, as the results window shows them. Called while the
// records hold the heights the wizard was given.
void useOwnHeightFigures(LoadRecords& r)
{
    const bool any = std::any_of(r.shapes.begin(), r.shapes.end(), [](const auto& s) { return s.NonStackable != 0; });
    if (!any)
        return;
    // The item count comes from a file, so it is held within the list that was actually read.
    const int m = std::clamp<int>(r.summary.itemCount(), 0, static_cast<int>(r.sequenced.size()));
    double sent = 0, own = 0, top = 0;
    for (int k = 0; k < m; ++k) {
        const auto& item = r.sequenced[static_cast<std::size_t>(k)];
        const int n = item.integer(loadrecords::PlacedItem::kProduct);
        // Product numbers start at 1; an item that names no product in the list is left out of all
        // three sums.
        if (n < 1 || static_cast<std::size_t>(n) > r.products.size())
            continue;
        const auto i = static_cast<std::size_t>(n - 1);
        const ProductRecord& p = r.products[i];
        const double l = p.single(ProductRecord::kMetric), w = p.single(ProductRecord::kMetric + 4),
                     h = p.single(ProductRecord::kMetric + 8);
        const bool nonStackable = i < r.shapes.size() && r.shapes[i].NonStackable != 0;
        const double ownHeight = nonStackable ? r.shapes[i].SavedHeightMetric : h;
        // Volumes are summed twice, with the height the wizard was given and with the item's own,
        // so their ratio can correct the stored figure.
        sent += l * w * h;
        own += l * w * ownHeight;
        const auto extents =
            statics::orientedExtents(item.integer(loadrecords::PlacedItem::kOrientation), l, w, ownHeight);
        // Item positions are in tenths of the product's unit: a Z of 12000 and an upright extent
        // of 800 put the item's top at 2000. The extent follows the orientation, so a turned item
        // counts with the side that stands upright.
        top = std::max(top, item.longAt(loadrecords::PlacedItem::kZ) / 10.0 + extents[2]);
    }
    // With a sent volume of 10 and an own volume of 5, a stored 80 becomes 40. A zero volume would
    // divide by zero, so the figure then stays as it was.
    if (sent > 0)
        r.summary.setSingle(42, static_cast<float>(r.summary.single(42) * own / sent));
    r.summary.setSingle(80, static_cast<float>(top));
    r.summary.setSingle(108, static_cast<float>(top * kInchesPerMillimetre));
}

// Off the loading component's routes the planner's own weighing gives both axle
// pairs of the result file (the component's pair would be the vehicle file's
// maximums per axle there), so each field means one thing.
void weighedPairForComponentPair(LoadRecords& r)
{
    for (int axle = 0; axle < 2; ++axle) {
        // Singles 5 and 6 go to 9 and 10, and their English twins 22 and 23 go to 26 and 27.
        r.axles.setValue(9 + axle, r.axles.value(5 + axle));
        r.axles.setValue(26 + axle, r.axles.value(22 + axle));
    }
}

std::string builtInOptions(const std::string& o)
{
    // Only three of the user's options are kept and the rest are fixed. The result is 12
    // characters long, the same length as the blank options given to the editor.
    return std::string(1, OptionAt(o, 1)) + OptionAt(o, 2) + "003" + OptionAt(o, 6) + "115000";
}

std::function<void()>& resultsWindowOpener()
{
    static std::function<void()> open;
    return open;
}

} // namespace

void setResultsWindowOpener(std::function<void()> open)
{
    resultsWindowOpener() = std::move(open);
}

void CalculationHost::openResultsWindow()
{
    // RunCalculation sets ResultsShown before calling this. With no opener installed the flag is
    // cleared again, so the timer's first tick goes back to the input instead of waiting for a
    // window that never opens.
    if (resultsWindowOpener())
        resultsWindowOpener()();
    else
        ResultsShown() = false;
}

LoadingRun CalculationHost::runLoadingComponent(std::string& path)
{
    return RunLoadingComponent(path);
}
void CalculationHost::calcAxleWeights(const std::string& file)
{
    common::CalcAxleWeights(file);
}
bool CalculationHost::startLoadEditor()
{
    return common::StartLoadEditor(1);
}

void SerializeLoad(const std::string& name)
{
    auto& h = loadrecords::loadRecords().header;
    h.setText(loadrecords::LoadRecordHeader::kKind, 6, "C**");
    h.setText(loadrecords::LoadRecordHeader::kLb, 2, "LB");
    h.setText(loadrecords::LoadRecordHeader::kName, 8, name);
    // Each entry fills two bytes of the header. The fifth is passed over, so the header keeps the
    // value it already has there.
    const int16_t table[] = {32, 360, 1490, 1773, 0, 246, 20};
    for (std::size_t i = 0; i < 7; ++i)
        if (i != 4)
            h.setInteger(loadrecords::LoadRecordHeader::kOffsets + 2 * i, table[i]);
}

int16_t getNumLastTruck(const std::string& pattern)
{
    const std::size_t slash = pattern.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
    return static_cast<int16_t>(platform::wildcard::count(folder, pattern.substr(folder.size())));
}

CalculationDriver::CalculationDriver(CalculationHost& host, QObject* parent) : QObject(parent), m_host(host)
{
    tmrCalc = new QTimer(this);
    tmrCalc->setInterval(50);
    connect(tmrCalc, &QTimer::timeout, this, [this] {
        if (ResultsShown())
            return;
        // Stopped first because GoToInput processes events, and a running timer could fire again
        // inside it.
        tmrCalc->stop();
        GoToInput();
    });
}

CalculationDriver::~CalculationDriver() = default;

void CalculationDriver::backToInput()
{
    m_host.setFrameEnabled(true);
    m_host.setFrameVisible(true);
}

void CalculationDriver::reportFailure(const std::string& file, const std::string& why)
{
    common::BeepMsgBox(common::GetPhrase(kPhraseFileMissing) + "\n" + file + (why.empty() ? "" : "\n" + why),
                       common::MB_OK, common::MB_ICONNONE, common::GetPhrase(kPhraseFileTitle));
}

namespace {

// Each result file read fills the axle record with that vehicle's weights; the
// analysis keeps its own (the vehicle's maximum per axle among them), so a save
// after the calculation stores what the user entered.
class KeptAnalysisAxles {
public:
    KeptAnalysisAxles() : m_kept(loadrecords::loadRecords().axles) {}
    ~KeptAnalysisAxles() { loadrecords::loadRecords().axles = m_kept; }
    KeptAnalysisAxles(const KeptAnalysisAxles&) = delete;
    KeptAnalysisAxles& operator=(const KeptAnalysisAxles&) = delete;

private:
    loadrecords::AxleRecord m_kept;
};

} // namespace

void CalculationDriver::RunCalculation()
{
    // Declared ahead of the try block, so the axles are put back on each return and also after a
    // caught exception.
    const KeptAnalysisAxles keptAxles;
    m_host.setFrameEnabled(false);
    // A choice to leave that remained from the previous run would make GoToInput close the main
    // window after this one.
    ExitFlag = false;
    results::viewerState().ExitAfterClose = 0;
    results::viewerState().ReturnToMenu = 0;
    try {
        LoadRecords& r = loadrecords::loadRecords();
        r.header.setText(loadrecords::LoadRecordHeader::kName, 8, "");
        r.input.setText(6, 25, "");
        // Held by pointer so that it can be dropped before a message box appears or the input
        // comes back.
        std::unique_ptr<WaitCursor> wait = std::make_unique<WaitCursor>();
        // A failing step has already told the user, so the input simply returns.
        if (!SetTruckWizard()) {
            wait.reset();
            backToInput();
            return;
        }
        // A run can succeed and still yield no vehicle; the component's own error, if there was
        // one, is then added to the message.
        if (common::viewerSettings().VehicleCount <= 0) {
            wait.reset();
            information(common::GetPhrase(kPhraseNoVehicle) +
                        (m_componentError.empty() ? "" : "\n" + m_componentError));
            backToInput();
            return;
        }
        // Old results are cleared only now, so a calculation that failed above leaves them
        // standing.
        ClearResultOuters();
        if (!buildVehicles()) {
            wait.reset();
            backToInput();
            return;
        }
        // The records hold the last file read by buildVehicles, so this is that vehicle's item
        // count.
        const int16_t placed = r.summary.itemCount();
        if (programModeFlags().WizardType == FixedOptionsWizard && !r.products.empty()) {
            r.products[0].setInteger(ProductRecord::kQuantity, placed);
            if (const GkHandle input = common::FindOuterByKey("nqInputBox1"); input > 0)
                common::SetLongProp(input, common::PropQuantity, placed);
        }
        if (placed != 0) {
            // The flag must be set before the window opens, since openResultsWindow may clear it.
            // The frame is hidden only after the window has been opened, and the timer starts
            // last.
            ResultsShown() = true;
            m_host.openResultsWindow();
            QCoreApplication::processEvents();
            m_host.setFrameVisible(false);
            QCoreApplication::processEvents();
            wait.reset();
            tmrCalc->start();
            return;
        }
        wait.reset();
        information(common::GetPhrase(kPhraseNothingPlaced));
        backToInput();
    } catch (const std::exception& error) {
        // The wait cursor is already gone here, because leaving the try block destroyed it.
        common::ShowRunTimeError(5, error.what());
        QCoreApplication::processEvents();
        backToInput();
    }
}

bool CalculationDriver::buildVehicles()
{
    LoadRecords& r = loadrecords::loadRecords();
    const bool editor = programModeFlags().WizardType == EditTruckWizard;
    int count = common::viewerSettings().VehicleCount;
    // Vehicles above the limit are announced and then not built; their files stay in the folder.
    if (count > kMaxResultVehicles) {
        information(common::GetPhrase(kPhraseTooManyVehicles));
        count = kMaxResultVehicles;
    }
    int skipped = 0;
    for (int v = 1; v <= (editor ? 1 : count); ++v) {
        // Result files are numbered with three digits, so vehicle 1 is CargoVan.C001. The editor
        // yields a single file under its own name.
        const std::string file =
            editor ? common::CalcFilePath(1) : temp() + "CargoVan.C" + loadrecords::FormatNumber(v, "000");
        const auto outcome = loadrecords::ReadRecordFileAt(file, r, loadrecords::kResultFileRead);
        if (!outcome.read()) {
            reportFailure(file, outcome.error);
            return false;
        }
        // Skipped items are added up over the vehicles, so the user sees one message at the end
        // instead of one for each vehicle.
        skipped += BuildLoadedVehicle(static_cast<int16_t>(v)).skippedItems;
    }
    if (skipped > 0)
        information(common::GetPhrase(kPhraseItemsSkipped) + " " + std::to_string(skipped));
    return true;
}

bool CalculationDriver::SetTruckWizard()
{
    LoadRecords& r = loadrecords::loadRecords();
    useMaximumLoadHeights(r);
    const std::string options = r.input.wizardOptions();
    // A record that was never filled may hold a NUL as its first character, which counts as having
    // no options.
    if (options.empty() || options[0] == '\0')
        SetDefaultWizardOptions();
    const int16_t type = programModeFlags().WizardType;
    const bool editor = type == EditTruckWizard;
    SerializeLoad(editor ? "DadOvade" : "CargoVan");
    // Results are later found by pattern, so files left from an earlier run would be counted and
    // weighed as new ones.
    platform::wildcard::remove(temp(), editor ? "EdTruck.C**" : "CargoVan.C**");
    // The editor is started on its own calculation file, the one named here.
    std::string path = editor ? common::CalcFilePath(1) : temp() + "CargoVan.C01";

    r.summary.setInteger(66, 1);
    // Placements from an earlier result are dropped before the input file is written; one blank
    // entry remains in each list.
    r.placed.assign(1, {});
    r.sequenced.assign(1, {});
    r.summary.setInteger(loadrecords::LoadSummary::kItemCount, 0);
    common::StampCalcDates();
    r.input.setText(loadrecords::InputDataRecord::kLayoutTag, 4, "LBV3");
    if (editor) {
        r.input.setInteger(loadrecords::InputDataRecord::kLengthScale, 10);
        r.input.setWizardOptions(std::string(12, ' '));
    } else if (type == BuiltInContainerWizard) {
        r.input.setWizardOptions(builtInOptions(r.input.wizardOptions()));
    }
    common::StampCalcDates();

    m_componentError.clear();
    // The loading component takes path by reference and may change it, so postProcess gets this
    // copy. The length and width are kept because the built-in wizard runs with other ones.
    const std::string workingPath = path;
    const double keptLength = r.vehicle.value(0), keptWidth = r.vehicle.value(1);
    std::string error;
    if (editor) {
        if (!common::WriteCalcFile(path)) {
            reportFailure(path, {});
            return false;
        }
        if (!m_host.startLoadEditor())
            return false; // its own message said why: nothing more to tell
        common::viewerSettings().VehicleCount = 1;
    } else if (type == BuiltInContainerWizard) {
        if (!WriteWizardInputFile(path, &error)) {
            reportFailure(path, error);
            return false;
        }
        r.input.setInteger(loadrecords::InputDataRecord::kLengthScale, 10);
        nqCONTWIZ0 wizard;
        wizard.setFileName(temp() + "CargoVan");
        // The wizard takes its length and width from vehicle singles 14 and 15, placed in the
        // usual fields just for the call and put back right after it.
        setInsideLengthWidth(r, r.vehicle.value(14), r.vehicle.value(15));
        wizard.calculateTruck();
        setInsideLengthWidth(r, keptLength, keptWidth);
        // The wizard's input file shares the name stem of the results, so it is removed before
        // they are counted.
        std::remove(path.c_str());
        common::viewerSettings().VehicleCount = getNumLastTruck(temp() + "CargoVan.C???");
    } else {
        const LoadingRun run = m_host.runLoadingComponent(path);
        // Kept even when the run succeeds, because RunCalculation shows it if no vehicle came out.
        m_componentError = run.componentError;
        if (!run.ok()) {
            reportFailure(run.failedFile, run.failure);
            return false;
        }
    }
    return postProcess(workingPath, keptLength, keptWidth);
}

// Each result file is weighed and written again with fresh dates. The first step
// that fails ends the run with the file named: a vehicle is never left out quietly
// and no half-written file is read back.
bool CalculationDriver::postProcess(const std::string& workingPath, double keptLength, double keptWidth)
{
    LoadRecords& r = loadrecords::loadRecords();
    const int16_t type = programModeFlags().WizardType;
    // The path must begin with the temp folder. Cutting that and the last two characters from
    // "/t/CargoVan.C01" leaves "CargoVan.C", and the three wildcards then match C001 and so on.
    const std::string stem = workingPath.substr(temp().size(), workingPath.size() - temp().size() - 2);
    // The list is taken once before the loop, so rewriting the files inside it does not affect
    // which ones are visited.
    for (const std::string& name : platform::wildcard::list(temp(), stem + "???")) {
        const std::string file = temp() + name;
        if (type == EditTruckWizard) {
            if (!common::ReadCalcFile(file)) {
                reportFailure(file, {});
                return false;
            }
        } else {
            const auto outcome = loadrecords::ReadRecordFileAt(file, r, loadrecords::kResultFileRead);
            // The corrected figures go in before the write, while the products still hold the
            // heights the wizard was given.
            if (outcome.read())
                useOwnHeightFigures(r);
            if (!outcome.read() || !writeWeighedFile(file, r)) {
                reportFailure(file, outcome.error);
                return false;
            }
        }
        // Each file read refills the vehicle record, so the user's length and width are put back
        // for every file, not just once.
        if (type == BuiltInContainerWizard)
            setInsideLengthWidth(r, keptLength, keptWidth);
        // The weighing is given a file name, so the file has to be written first. The copying of
        // the axle pair follows because it reads the weighed values.
        m_host.calcAxleWeights(file);
        if (type == BuiltInContainerWizard || type == EditTruckWizard)
            weighedPairForComponentPair(r);
        QCoreApplication::processEvents();
        common::StampCalcDates();
        std::string error;
        // This second write stores the weights, the restored dimensions and the new dates, and it
        // is the version buildVehicles reads.
        if (!WriteResultFile(file, &error)) {
            reportFailure(file, error);
            return false;
        }
    }
    return true;
}

// Ends the run in one of two ways: a wish to leave, set here or in the viewer's state, closes the
// main window, and otherwise the input frame is shown and enabled again.
void CalculationDriver::GoToInput()
{
    QCoreApplication::processEvents();
    // The results window leaves its Exit and its return to the front menu in the
    // viewer's state.
    const results::ViewerState& viewer = results::viewerState();
    if (ExitFlag || ReturnToMenu || viewer.ExitAfterClose || viewer.ReturnToMenu) {
        // Exit ends the program, so the frame tells the launcher so as it closes;
        // the way back to the menu leaves the flag clear.
        common::pathTable().ResultsFlag = ExitFlag || viewer.ExitAfterClose;
        m_host.closeMainWindow();
        return;
    }
    backToInput();
    QCoreApplication::processEvents();
}

} // namespace calc
