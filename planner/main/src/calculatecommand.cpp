/*
 * Takes the figures on the two tabs through checking, storing and calculating. CalculateCommand
 * starts with SaveCheck, which tests the vehicle fields and product rows and copies them to the
 * records. It then stores the tab captions and options and branches on the menu index, either to a
 * batch file or to a save followed by a calculation. CheckVehicleFields and CheckProductRows
 * return true on a failure they have already reported, whereas SaveCheck returns true when the
 * figures may be used. The rules sit in CheckVehicleValues and CheckProductValues, which see plain
 * numbers and never touch the window.
 */
#include "planner/calculatecommand.h"

#include "planner/calculation.h"
#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/mainform.h"
#include "planner/nifbatchfile.h"
#include "planner/optiondialogs.h"
#include "planner/productkeys.h"
#include "planner/recentfiles.h"
#include "planner/shownvalue.h"
#include "planner/vehicletab.h"

#include "calc/frmwizoptions.h"
#include "calc/trucktab.h"
#include "calc/wizardoptions.h"

#include "common/filedialog.h"
#include "common/folders.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/tempfiles.h"
#include "common/val.h"

#include "platform/files.h"
#include "platform/text.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <filesystem>

namespace planner {

using namespace common;
using loadrecords::ProductRecord;

namespace {

constexpr int16_t kFixedWizard = calc::FixedOptionsWizard;

double fieldValue(MainForm& window, int i)
{
    return ShownValue(window.vehicleField(i));
}

double cellValue(MainForm& window, int row, int column)
{
    const QTableWidgetItem* item = window.productList().item(row, column);
    return item ? Val(item->text().toStdString()) : 0;
}

// Returns true so that a check can hand the result straight back as its own "failed" answer. The
// vehicle tab comes to the front before the focus is set, so the field to correct is in view.
bool failVehicle(MainForm& window, int phrase, QWidget* focus)
{
    BeepMsgBox(GetPhrase(phrase), MB_OK, MB_ICONCRITICAL, GetPhrase(5014));
    window.tabs().setCurrentIndex(1);
    focus->setFocus();
    return true;
}

bool failProduct(MainForm& window, int phrase, int title, const std::string& suffix = {})
{
    BeepMsgBox(GetPhrase(phrase) + suffix, MB_OK, MB_ICONCRITICAL, GetPhrase(title));
    window.tabs().setCurrentIndex(0);
    window.productList().setFocus();
    return true;
}

// Covers fields 0 to 5 only. Fields 6 and 7 keep a blank on screen and are read through ShownValue
// as they stand.
void blanksToZero(MainForm& window)
{
    for (int i = 0; i <= 5; ++i)
        if (window.vehicleField(i).text().trimmed().isEmpty())
            window.vehicleField(i).setText("0");
}

} // namespace

// Gives the name the analysis is saved under. "load.C01" becomes "load.NLF", "load.nlf" stays as
// it is, and "load.data" becomes "load.data.NLF" because only an extension of three characters is
// replaced.
std::string InputDataFileName(const std::string& path)
{
    const std::string trimmed = platform::text::trim(path);
    const auto slash = trimmed.find_last_of('/');
    const auto dot = trimmed.find_last_of('.');
    // A dot before the last slash belongs to a folder: "/a.b/load" has no extension and becomes
    // "/a.b/load.NLF". The 4 counts the dot and three characters.
    const bool threeLetters =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) && trimmed.size() - dot == 4;
    // An input-data name in another case is the file the user has: writing the
    // upper-case name beside it would leave the analysis in two files.
    if (threeLetters && platform::text::toUpperAscii(trimmed.substr(dot)) == ".NLF")
        return trimmed;
    return (threeLetters ? trimmed.substr(0, dot) : trimmed) + ".NLF";
}

// The tests run in a fixed order and the first failure is the one reported. Field -1 stands for
// the vehicle chooser, while any other number is the field that gets the focus. Equal values pass
// where the test is v[0] against v[1], but v[4] must be greater than v[3], so 100 and 100 fail
// there.
std::optional<CalculateCheckFailure> CheckVehicleValues(const VehicleValues& v)
{
    const auto fail = [](int phrase, int field) { return CalculateCheckFailure{phrase, 5014, {}, field, -1, -1, false}; };
    if (v[0] <= 0)
        return fail(372, -1);
    if (v[1] <= 0)
        return fail(390, -1);
    if (v[0] < v[1])
        return fail(391, -1);
    if (v[2] <= 0)
        return fail(392, -1);
    if (v[5] == 0)
        return fail(4811, 5);
    if (v[4] <= v[3])
        return fail(373, 4);
    if (v[0] < v[6])
        return fail(3496, 6);
    if (v[1] < v[7])
        return fail(3496, 7);
    return std::nullopt;
}

// Returns true when a value fails. The blanks are filled first, so an empty field among the first
// six is judged as zero.
bool CheckVehicleFields(MainForm& window)
{
    blanksToZero(window);
    VehicleValues values{};
    for (int i = 0; i < 8; ++i)
        values[static_cast<std::size_t>(i)] = fieldValue(window, i);
    if (const auto failure = CheckVehicleValues(values)) {
        QWidget* focus = failure->field < 0 ? static_cast<QWidget*>(&window.vehicleChooser())
                                            : static_cast<QWidget*>(&window.vehicleField(failure->field));
        return failVehicle(window, failure->phrase, focus);
    }
    // An empty problem name or code does not fail the check. Answer 2 opens the dialog, and the
    // texts are not tested again after it closes.
    if (platform::text::trim(problemTexts().Name).empty() || platform::text::trim(problemTexts().Code).empty()) {
        if (AskPncAlert() == 2) {
            frmprobdef dialog(&window.widget());
            runModal(dialog);
        }
    }
    return false;
}

// Stores the fields without testing them, so a save that does not calculate can keep unfinished
// figures. SaveCheck calls it only after CheckVehicleFields has passed.
void VehicleFieldsToRecord(MainForm& window)
{
    blanksToZero(window);
    calc::TruckFields fields{};
    for (int i = 0; i < 8; ++i)
        fields[static_cast<std::size_t>(i)] = fieldValue(window, i);
    calc::TruckFieldsToRecord(fields, window.vehicleChooser().currentIndex());
}

// Reports the first failure found. Row and column stay -1 when there is no cell to select, which
// the caller tests before moving the current cell.
std::optional<CalculateCheckFailure> CheckProductValues(const std::vector<ProductRowValues>& rows, int16_t wizard)
{
    const auto fail = [](int phrase, int title, int row = -1, int column = -1, std::string suffix = {}) {
        return CalculateCheckFailure{phrase, title, std::move(suffix), -1, row, column, false};
    };
    // The fixed wizard works with a single product. The flag tells CheckProductRows to open the
    // wizard options once the message is closed, so the user can change the wizard there.
    if (wizard == kFixedWizard && rows.size() > 1) {
        auto failure = fail(4808, 5014);
        failure.reopenWizardOptions = true;
        return failure;
    }
    if (wizard == kFixedWizard && rows.size() == 1 && rows[0].measures[0] == 0)
        return fail(4809, 5014);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        const ProductRowValues& r = rows[i];
        // The record takes a 16-bit number, and this limit keeps large quantities within it. 32000
        // itself passes and 32001 fails.
        if (r.quantity > 32000)
            return fail(3399, 5014, row, 9, "  32000");
        // A sequence runs from 1 to 9999. The fixed wizard lets values below 1 pass, as
        // Product_Values does not store a sequence for it.
        if (r.sequence > 9999 || (r.sequence < 1 && wizard != kFixedWizard))
            return fail(3400, 2644, row, 10);
        for (double measure : r.measures)
            if (measure == 0)
                return fail(4809, 5014);
    }
    return std::nullopt;
}

bool CheckProductRows(MainForm& window)
{
    // The max keeps a negative count from turning into a huge unsigned size. Grid columns 4 to 7
    // become measures 0 to 3.
    std::vector<ProductRowValues> rows(static_cast<std::size_t>(std::max<int>(ProductCount(), 0)));
    for (int row = 0; row < ProductCount(); ++row) {
        ProductRowValues& r = rows[static_cast<std::size_t>(row)];
        for (int column = 4; column <= 7; ++column)
            r.measures[static_cast<std::size_t>(column - 4)] = cellValue(window, row, column);
        r.quantity = cellValue(window, row, 9);
        r.sequence = cellValue(window, row, 10);
    }
    const auto failure = CheckProductValues(rows, programModeFlags().WizardType);
    if (!failure)
        return false;
    if (failure->row >= 0)
        window.productList().setCurrentCell(failure->row, failure->column);
    failProduct(window, failure->phrase, failure->title, failure->suffix);
    if (failure->reopenWizardOptions) {
        calc::frmWizOptions dialog(&window.widget());
        runModal(dialog);
    }
    return true;
}

// Reads the cells more strictly than the check does: "12" is stored, while "12.5" or a blank
// throws, and rows above the failing one have been stored by then. Under the fixed wizard the
// cells are not read and the first product gets quantity 32000.
void Product_Values(MainForm& window)
{
    if (programModeFlags().WizardType == kFixedWizard) {
        productRecord(0).setInteger(ProductRecord::kQuantity, 32000);
        return;
    }
    for (int row = 0; row < ProductCount(); ++row) {
        const auto whole = [&](int column) {
            bool ok = false;
            const QTableWidgetItem* item = window.productList().item(row, column);
            const int value = item ? item->text().trimmed().toInt(&ok) : 0;
            if (!ok)
                throw std::runtime_error("Type mismatch in row " + std::to_string(row + 1));
            return static_cast<int16_t>(value);
        };
        productRecord(row).setInteger(ProductRecord::kQuantity, whole(9));
        productRecord(row).setInteger(ProductRecord::kSequence, whole(10));
    }
}

// Returns true when the figures are stored and a calculation may start. Vehicle values go into the
// record before the products are checked, so they stay there even if a product then fails.
bool SaveCheck(MainForm& window)
{
    if (CheckVehicleFields(window)) {
        window.tabs().setCurrentIndex(1);
        return false;
    }
    window.vehicleTab().RefreshTruckPreview();
    VehicleFieldsToRecord(window);
    if (CheckProductRows(window)) {
        window.tabs().setCurrentIndex(0);
        return false;
    }
    Product_Values(window);
    // One product with a quantity other than zero is enough; with none there is nothing to load.
    for (int i = ProductCount() - 1; i >= 0; --i)
        if (productRecord(i).integer(ProductRecord::kQuantity) != 0)
            return true;
    BeepMsgBox(GetPhrase(1786), MB_OK, MB_ICONCRITICAL, GetPhrase(5908));
    return false;
}

void SaveTabCaptions(MainForm& window)
{
    if (GkHandle input = FindOuterByKey("nqInput"); input > 0)
        SetStringProp(input, PropInputCaption, window.tabs().tabText(0).toStdString());
    for (int n = 1; n <= ProductCount(); ++n) {
        const GkHandle product = FindOuterByKey(ProductKey(n));
        if (product <= 0)
            continue;
        // A product read from a batch file or newly built holds its name only in its
        // record until the input data is saved, which comes after this.
        std::string name = GetStringProp(product, PropName);
        if (platform::text::trim(name).empty())
            name = productRecord(n - 1).text(ProductRecord::kName, 12);
        SetStringProp(product, PropTitle, name);
    }
    // The space object is created on the first save and found by its key afterwards, so later
    // saves only renew its title.
    GkHandle space = FindOuterByKey("nqSpace");
    if (space <= 0) {
        space = GkLoadNewBoxOuter(currentLoad());
        SetStringProp(space, PropKey, "nqSpace");
        SetWordProp(space, PropFlag3238, 1);
        SetWordProp(space, PropFlag3240, 1);
        SetWordProp(space, PropLevel, 500);
    }
    SetStringProp(space, PropTitle, window.tabs().tabText(1).toStdString());
}

// The input must be saved before RunCalculation starts. With copy set it is saved under the chosen
// path, otherwise by SaveInputData.
void SaveInputAndCalculate(bool copy)
{
    if (copy)
        SaveInputDataAs(pathTable().LoadFilePath);
    else
        SaveInputData();
    QApplication::processEvents();
    AddTempFile(WorkingFilePath());
    RunCalculation();
}

bool ChooseNifFile(QWidget* window)
{
    auto& params = fileDialogParams();
    params.DialogTitle = GetPhrase(480);
    params.FileName = pathTable().LoadFileTitle;
    params.InitDir = pathTable().PrivateFolder;
    params.Filter = GetPhrase(481) + "|*.NIF|";
    params.FilterIndex = 1;
    params.Flags = OFN_OVERWRITEPROMPT | 0x4 | 0x200000;
    params.DefaultExt = ".NIF";
    params.Mode = 1;
    // ShowFileDialog returns true when nothing was chosen, hence the negation. NifPath keeps its
    // old value after a cancel.
    const bool chosen = !ShowFileDialog(window);
    if (chosen)
        pathTable().NifPath = params.FullPath;
    SetCurrentDirToApp();
    return chosen;
}

// The index is the position in the File menu: 4 saves and calculates, 5 asks for a name first, 6
// only calculates and 7 writes a batch file. A failed write throws, and the menu handler shows the
// text.
void CalculateCommand(MainForm& window, int index)
{
    if (!SaveCheck(window))
        return;
    QApplication::processEvents();
    SaveTabCaptions(window);
    auto& input = loadrecords::loadRecords().input;
    if (!platform::text::trim(input.wizardOptions()).empty())
        input.setWizardOptions(calc::WithOption(input.wizardOptions(), 2, "1"));
    else
        SetDefaultWizardOptions();
    auto& paths = pathTable();
    // A path of up to four characters is left alone, so an empty path stays empty and index 4 can
    // still tell that no file has been named.
    if (platform::text::trim(paths.LoadFilePath).size() > 4)
        paths.LoadFilePath = InputDataFileName(paths.LoadFilePath);
    if (index == 7) {
        std::string error;
        if (ChooseNifFile(&window.widget()) && !Export_Nif(&error))
            throw std::runtime_error(error);
        return;
    }
    if (index == 6) {
        SaveInputAndCalculate(false);
        return;
    }
    if (index == 4 && !platform::text::trim(paths.LoadFilePath).empty()) {
        SaveInputAndCalculate(true);
        // The calculation keeps its figures in the working file; the user's file gets them too.
        std::string error;
        if (!platform::files::copyAtomic(WorkingFilePath(), paths.LoadFilePath, &error))
            throw std::runtime_error(paths.LoadFilePath + " was not saved: " + error);
    } else {
        // Index 5 comes here, and so does index 4 while the analysis has no file. Cancelling the
        // dialog ends the command before anything is calculated.
        if (!ShowInputFileDialog(&window.widget()))
            return;
        window.widget().setWindowTitle(QString::fromStdString(paths.LoadFilePath).toLower());
        SaveInputAndCalculate(true);
    }
    // Indexes 6 and 7 have returned by now, so they leave the recent files as they were.
    PushRecentFile(paths.LoadFilePath);
    window.RefreshRecentFileMenu();
}

} // namespace planner
