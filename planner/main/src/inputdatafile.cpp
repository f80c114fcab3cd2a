/*
 * Holds one input analysis open as a kernel file whose disk copy is a per-user working file in the
 * temp folder. Opening checks the chosen file, copies it to the working path, loads that copy and
 * reads its outers into the record model. Saving goes from model to outers to working file, and
 * saving under a name then copies the working file over the target. The steps share the open
 * handles, the path table and LastKernelStatus(), which later kernel calls overwrite, so it is
 * tested or copied right after the call it belongs to.
 */
#include "planner/inputdatafile.h"

#include "planner/calculation.h"
#include "planner/inputmodel.h"
#include "planner/inputrecords.h"

#include "reports/reportpage.h"

#include "common/filedialog.h"
#include "common/folders.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace planner {

using namespace common;
namespace fs = std::filesystem;

namespace {

// The id ends the names of the working file and the user template, so padding left on it would
// become part of the file name.
std::string userId()
{
    return platform::text::trim(pathTable().UserId);
}

std::string settingsFile()
{
    return pathTable().UserSettingsPath;
}

// The first load of the kernel file at path, loaded into file; 0 when unreadable.
GkHandle loadFirst(GkHandle file, const std::string& path)
{
    LastKernelStatus() = GkFileLoad(file, path.c_str());
    return LastKernelStatus() == GK_OK ? GkFileGetLoad(file, 0) : 0;
}

// A kernel file cut short or damaged on the way still starts as one (its first four
// bytes, "GKF1"), or was cut before them; any other start is a file of another kind.
bool startsAsKernelFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    in.read(head, sizeof head);
    // An unreadable or empty file gives 0 here, and two empty views compare equal, so it counts as
    // a kernel file. Two bytes "GK" are compared with "GK" and pass; "PK" fails.
    const auto got = static_cast<std::size_t>(in.gcount());
    return std::string_view(head, got) == std::string_view("GKF1", got);
}

void setFileNames(const std::string& path)
{
    auto& paths = pathTable();
    const std::string name = FileNamePart(path);
    paths.LoadFilePath = path;
    paths.LoadFileName = name;
    // Drops a dot and three letters: "LOAD7.NLF" gives "LOAD7". The size test keeps the
    // subtraction from wrapping on shorter names, which get an empty title.
    paths.LoadFileTitle = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}

bool isNewInputPattern(const std::string& path)
{
    const std::string trimmed = platform::text::trim(path);
    // Compares the last nine characters without regard to ASCII case, so the folder in front does
    // not matter.
    return trimmed.size() > 8 && platform::text::toUpperAscii(trimmed.substr(trimmed.size() >= 9 ? trimmed.size() - 9 : 0)) == "NQNEW.NLF";
}

void readUnits()
{
    const int16_t units = GetWordProp(currentLoad(), PropUnits);
    SetProgramUnits(units);
}

} // namespace

std::string WorkingFilePath()
{
    return pathTable().TempFolder + "TEMPNLF." + userId();
}
std::string UserTemplateFile()
{
    return pathTable().SystemFolder + "CargoVane1." + userId();
}

// Goes back to one product rather than none, so index 0 stays valid for code such as
// NoProductsEntered(), which reads record 0.
void ResetInputRecords()
{
    ProductCount() = 1;
    CurrentProductIndex() = 0;
    auto& records = loadrecords::loadRecords();
    records.input.setInteger(loadrecords::InputDataRecord::kProductCount, 1);
    ResizeProductArrays(1);
    records.placed.assign(1, {});
    records.sequenced.assign(1, {});
    using loadrecords::LoadSummary;
    auto& summary = records.summary;
    summary.setInteger(LoadSummary::kItemCount, 0);
    summary.setSingle(LoadSummary::kEfficiency, 0);
    // The fourteen measured values: extents, weight and centre of gravity in both sets.
    summary.fill(LoadSummary::kExtentsMm, LoadSummary::kPerProduct - LoadSummary::kExtentsMm, 0);
}

// Forgets the handles without deleting the kernel file; CloseInputData() therefore deletes it
// first, while the handle is still known.
void ClearInputFileHandles()
{
    inputFileHandles() = {};
    reports::reportPage().CurrentReport = 0;
}

InputFileHandles& importFileHandles()
{
    static InputFileHandles handles;
    return handles;
}

void ClearImportFileHandles()
{
    importFileHandles() = {};
}

// CheckFileProgram() refuses a file whose load lacks this type, so the stamp has to be on the load
// before it is saved.
void WriteLoadProperties()
{
    const GkHandle load = currentLoad();
    SetWordProp(load, PropLoadType, kInputDataLoadType);
    SetWordProp(load, PropUnits, programUnits().Flag);
    SetStringProp(load, PropUnitsMarker, "1");
}

void CloseInputData()
{
    // The handle is 0 when nothing is open, so closing twice does not delete a kernel file twice.
    if (inputFileHandles().KernelFile != 0)
        LastKernelStatus() = GkDeleteFile(inputFileHandles().KernelFile);
    ClearInputFileHandles();
    std::error_code error;
    // The error_code overload keeps a missing working file from throwing. Edits not yet copied to
    // a named file go with it.
    fs::remove(WorkingFilePath(), error);
}

void NewInputData()
{
    CloseInputData();
    auto& handles = inputFileHandles();
    handles.KernelFile = GkNewFile();
    handles.CurrentLoad = GkFileNewLoad(handles.KernelFile);
    WriteLoadProperties();
    // Reading first gives an empty date today's value, which the write then stores in the new
    // load's "nqInput" outer.
    ReadInputOuter();
    WriteInputOuter();
    LastKernelStatus() = GkFileSave(handles.KernelFile, WorkingFilePath().c_str());
    AnalysisChanged() = false;
}

bool CheckFileProgram(const std::string& path)
{
    // A separate kernel file is used for the test, so a refused file leaves the open input as it
    // was.
    const GkHandle file = GkNewFile();
    const GkHandle load = loadFirst(file, path);
    // Copied now because deleting the test file below overwrites LastKernelStatus(), and the
    // choice of message depends on the load's result.
    const GkStatus status = LastKernelStatus();
    int16_t type = 0;
    const bool known = load > 0 && GkGetShort(load, PropLoadType, &type) == GK_FOUND;
    LastKernelStatus() = GkDeleteFile(file);
    if (known && type == kInputDataLoadType)
        return true;
    const bool damaged = (status == GK_FILE_FORMAT_ERROR || status == GK_FILE_IO_ERROR) && startsAsKernelFile(path);
    BeepMsgBox(GetPhrase(damaged ? 9614 : 1665) + "\r\n" + FileNamePart(path), 0, 64, GetPhrase(68));
    return false;
}

bool OpenInputData(const std::string& path)
{
    // Checked before closing, so a refusal keeps the current analysis open. A failed copy throws
    // after the close, when no input is open.
    if (!CheckFileProgram(path))
        return false;
    CloseInputData();
    std::string error;
    if (!platform::files::copyAtomic(path, WorkingFilePath(), &error))
        throw std::runtime_error("cannot open " + path + ": " + error);
    auto& handles = inputFileHandles();
    handles.KernelFile = GkNewFile();
    handles.CurrentLoad = loadFirst(handles.KernelFile, WorkingFilePath());
    if (handles.CurrentLoad <= 0)
        handles.CurrentLoad = GkFileNewLoad(handles.KernelFile);
    // StartMode changes only when the property was found; the status tested is the one
    // GetWordProp() has just left.
    if (const int16_t type = GetWordProp(currentLoad(), PropLoadType); LastKernelStatus() == GK_FOUND)
        pathTable().StartMode = type;
    // Must come before ReadProductOuters(), which files tray walls and pallet weights as English
    // or metric by the current program units.
    readUnits();
    setFileNames(path);
    // An analysis opened from this pattern counts as unnamed: its path, name and title are blanked
    // again.
    if (isNewInputPattern(path))
        setFileNames({});
    ReadInputOuter();
    // Puts back what reading may have changed, such as a filled-in date or a product count cut to
    // the maximum.
    WriteInputOuter();
    ReadProductOuters();
    ReadVehicleOuter();
    ReadRestrictionsOuter();
    AnalysisChanged() = false;
    return true;
}

// Does not report failure itself: the result of the final GkFileSave() stays in LastKernelStatus()
// for the caller to test.
void SaveInputData()
{
    WriteLoadProperties();
    WriteInputOuter();
    WriteProductOuters();
    WriteVehicleOuter();
    WriteRestrictionsOuter();
    LastKernelStatus() = GkFileSave(inputFileHandles().KernelFile, WorkingFilePath().c_str());
}

void SaveInputDataAs(const std::string& target)
{
    SaveInputData();
    // A working file the kernel failed to save is stale: copying it would put an
    // older analysis over the user's file.
    if (const int status = LastKernelStatus(); status != GK_OK)
        throw std::runtime_error(target + " was not saved: the working file " + WorkingFilePath() +
                                 " could not be written (status " + std::to_string(status) + ")");
    std::string error;
    if (!platform::files::copyAtomic(WorkingFilePath(), target, &error))
        throw std::runtime_error(target + " was not saved: " + error);
}

bool PrepareUserTemplate()
{
    const std::string target = UserTemplateFile();
    std::error_code error;
    // Copied only when the user has no template yet, so an existing one is kept.
    if (!fs::exists(target, error))
        fs::copy_file(pathTable().SystemFolder + "CargoVane1.NPT", target, error);
    pathTable().LoadFilePath = target;
    QApplication::processEvents();
    // Looks for the file itself instead of the copy's error, which covers both an older template
    // and a fresh copy.
    if (fs::exists(target, error))
        return true;
    BeepMsgBox("No Template Defined!", 0, 64, GetPhrase(2160));
    QApplication::restoreOverrideCursor();
    pathTable().LoadFilePath.clear();
    return false;
}

void ReadInputDisplayOptions()
{
    // Only the value 1 switches an option on; a missing key reads as 0 and leaves it off.
    const auto on = [](const char* key) { return platform::ini::getInt(settingsFile(), "Input Options", key, 0) == 1; };
    auto& flags = programModeFlags();
    flags.ShowDescriptions = on("ZQDescription");
    flags.ShowGravity = on("ZQShowGravity");
    flags.ShowLocation = on("ZQShowLocation");
}

void SaveShowDescriptionOption()
{
    platform::ini::writeString(settingsFile(), "Input Options", "ZQDescription",
                               programModeFlags().ShowDescriptions ? "1" : "0");
}

void ReadUserTexts()
{
    const std::string section = "usertext" + std::to_string(pathTable().Language);
    for (int i = 0; i < 6; ++i) {
        const std::string line =
            platform::ini::getString(settingsFile(), section, "text" + std::to_string(i + 1), "", 256);
        userTextLines()[static_cast<std::size_t>(i)] = platform::text::padFixed(line, 70);
    }
}

void WriteUserTextsToInput()
{
    ReadUserTexts();
    // Six lines of 70 take 420 characters and the other 92 stay blank. Line i starts at 70 * i, so
    // each piece must be exactly 70 long or the later lines would shift.
    std::string text(512, ' ');
    for (std::size_t i = 0; i < 6; ++i)
        text.replace(70 * i, 70, platform::text::padFixed(userTextLines()[i], 70));
    if (GkHandle input = FindOuterByKey("nqInput"); input > 0)
        SetStringProp(input, PropUserText, text);
}

bool NoProductsEntered()
{
    return MetricSize(productRecord(0)).Length == 0;
}

std::string ReadNifField(const std::string& section, int n)
{
    return platform::ini::getString(pathTable().NifPath, section, "Field #" + std::to_string(n), "", 256);
}

bool ShowInputFileDialog(QWidget* form)
{
    auto& params = fileDialogParams();
    params.DialogTitle = GetPhrase(5188);
    params.Filter = GetPhrase(3738) + "|*.NLF|";
    params.FilterIndex = 1;
    params.Flags = 0x4 | OFN_OVERWRITEPROMPT | 0x200000;
    params.DefaultExt = ".nlf";
    params.InitDir = pathTable().PrivateFolder;
    params.FileName = pathTable().LoadFileName;
    params.Mode = 1;
    // ShowFileDialog() returns true when nothing was chosen, the reverse of this function's own
    // result. The path table is changed only after a choice.
    const bool nothingChosen = ShowFileDialog(form);
    if (!nothingChosen) {
        pathTable().LoadFilePath = params.FullPath;
        pathTable().LoadFileName = params.FileTitle;
        pathTable().LoadFileTitle =
            params.FileTitle.size() > 4 ? params.FileTitle.substr(0, params.FileTitle.size() - 4) : std::string();
    }
    SetCurrentDirToApp();
    return !nothingChosen;
}

} // namespace planner
