/*
 * Opens stored solution files for the viewer and saves viewer settings back, both into the load
 * and into the user's settings file. OpenStoredSolution gets a path, loads it into the shared
 * input handles and copies the stored words into the viewer state. mvUpdateNLF writes the settings
 * outer of the current load, including the view angles packed by BuildViewSettingsText, which
 * TakeStoredViewAngle later hands out one picture at a time. Dialogs and progress display are
 * reached through hooks that may be left unset.
 */
#include "results/storedsolution.h"

#include "results/viewerstate.h"

#include "common/filedialog.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/viewersettings.h"
#include "loadrecords/numbers.h"

#include <platform/ini.h>
#include <platform/text.h>

#include <filesystem>
#include <system_error>

namespace results {

namespace {

constexpr int kPhraseTitle = 3845, kPhraseErrorTitle = 48, kPhraseOpening = 1762, kPhraseViewerOnly = 6875,
              kPhraseCannotLoad = 4376, kPhraseNoLoad = 4070, kPhraseNoSolution = 3765, kPhraseNotSolution1 = 2616,
              kPhraseNotSolution2 = 2617, kPhraseNotSolution3 = 2618;
constexpr int kViewModeCorner = 1;

std::string settingsFile()
{
    return common::pathTable().UserSettingsPath;
}

void showProgress(const std::string& line1, const std::string& line2)
{
    if (secondaryActionDisplay().show)
        secondaryActionDisplay().show(line1, line2);
}

void hideProgress()
{
    if (secondaryActionDisplay().hide)
        secondaryActionDisplay().hide();
}

void critical(const std::string& prompt, int title)
{
    common::BeepMsgBox(prompt, common::MB_OK, common::MB_ICONCRITICAL, common::GetPhrase(title));
}

// Reduces error results to 0, so callers have one value for not found.
GkHandle findByKey(GkHandle load, const char* key)
{
    const GkHandle outer = GkLoadFindOuterByString(load, key, common::PropKey);
    return outer > 0 ? outer : 0;
}

// Asks until a solution file or nothing is chosen.
std::string askSolutionPath()
{
    ViewerHostHooks& hooks = viewerHostHooks();
    const int16_t mode = hooks.solutionDialogMode ? hooks.solutionDialogMode() : 0;
    // Mode 1 uses the file dialog and checks the choice; any other mode returns the list dialog's
    // answer unchecked. An unset hook counts as choosing nothing, which also ends the loop below.
    if (mode != 1)
        return hooks.solutionListDialog ? hooks.solutionListDialog() : std::string();
    for (;;) {
        const std::string path = hooks.solutionFileDialog ? hooks.solutionFileDialog() : std::string();
        if (path.empty() || IsViewerSolutionFile(path))
            return path;
        const std::string prompt = common::GetPhrase(kPhraseNotSolution1) + "\n" + common::GetPhrase(kPhraseNotSolution2) +
            "\n\n" + common::GetPhrase(kPhraseNotSolution3);
        if (common::BeepMsgBox(prompt, common::MB_YESNO, common::MB_ICONQUESTION, common::GetPhrase(kPhraseTitle)) !=
            common::IDYES)
            return {};
    }
}

// Units 1 gives 25.4, other units 1. A non-zero scale stored in the load multiplies that, so units
// 1 with a scale of 2 gives 50.8; a missing or zero scale leaves the unit factor alone.
double imageScaleFactor(GkHandle load, int16_t units)
{
    const double perUnit = units == 1 ? 25.4 : 1.0;
    const GkHandle scale = GkLoadFindOuterByName(load, "nq3DiScale");
    const int16_t value = scale > 0 ? common::GetWordProp(scale, common::PropImageScale) : 0;
    return value != 0 ? value * perUnit : perUnit;
}

// Reads the word into member unless the property is missing.
void readWordInto(GkHandle outer, uint16_t id, int16_t& member)
{
    // The property is unsigned; the cast turns a stored 65535 back into -1, the flag value used
    // for true.
    uint16_t value = 0;
    if (GkGetWord(outer, id, &value) == 1)
        member = static_cast<int16_t>(value);
}

// A value of zero or more gets a leading blank where a negative one has its minus sign.
std::string signedText(double value)
{
    std::string text = loadrecords::FormatNumber(value, "");
    return value < 0 ? text : " " + text;
}

} // namespace

ViewerHostHooks& viewerHostHooks()
{
    static ViewerHostHooks hooks;
    return hooks;
}

SecondaryActionDisplay& secondaryActionDisplay()
{
    static SecondaryActionDisplay display;
    return display;
}

// The load handle was taken from the kernel file, so both are zeroed together. A repeated call
// finds no file to delete.
void FreeInputKernelFile()
{
    common::InputFileHandles& handles = common::inputFileHandles();
    if (handles.KernelFile > 0)
        common::LastKernelStatus() = GkDeleteFile(handles.KernelFile);
    handles.KernelFile = 0;
    handles.CurrentLoad = 0;
}

void WriteProgramLoaded(const std::string& value)
{
    platform::ini::writeString(settingsFile(), "zqFront", "programLoaded", value);
}

std::string SolutionListCachePath()
{
    return common::pathTable().TempFolder + common::pathTable().UserId + "solnListZQ.txt";
}

void RemoveSolutionListCache()
{
    // With an error code the removal does not throw, and a cache file that does not exist is no
    // error.
    std::error_code ignored;
    std::filesystem::remove(SolutionListCachePath(), ignored);
}

// Loads the file into a temporary handle, so the shared input handles stay as they are, and
// deletes it on success and failure alike. Only the settings outer is looked for;
// OpenStoredSolution also needs nqCargoVane1, so a file accepted here can still be refused there.
int16_t IsViewerSolutionFile(const std::string& path)
{
    const GkHandle file = GkNewFile();
    bool solution = false;
    if (GkFileLoad(file, path.c_str()) == 0) {
        const GkHandle load = GkFileGetLoad(file, 0);
        solution = load > 0 && findByKey(load, kViewerSettingsKey) > 0;
    }
    GkDeleteFile(file);
    return solution ? -1 : 0;
}

// Returns -1 when the solution is open and 0 when the user cancels or the file is refused. A path
// already set in LoadFilePath is used without asking.
int16_t OpenStoredSolution()
{
    common::PathTable& paths = common::pathTable();
    ViewerState& state = viewerState();
    // Must be tested before StartMode is overwritten with the load type further down.
    if (paths.StartMode == 205)
        state.ViewerOnly = -1;
    state.OpenedFromFile = -1;
    FreeInputKernelFile();
    if (paths.LoadFilePath.empty()) {
        const std::string path = askSolutionPath();
        if (path.empty()) {
            WriteProgramLoaded("0");
            FreeInputKernelFile();
            RemoveSolutionListCache();
            return 0;
        }
        paths.LoadFilePath = path;
        std::string folder, name;
        common::SplitPath(path, folder, name);
        // Cuts the last four characters, so a name of nine keeps five; a name of four or fewer
        // leaves the title empty.
        paths.LoadFileTitle = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    }
    const std::string path = paths.LoadFilePath;
    showProgress(common::GetPhrase(kPhraseOpening),
                 state.ViewerOnly ? common::GetPhrase(kPhraseViewerOnly) : platform::text::toLowerAscii(path));

    // Common exit for each failure after the progress display is up: it reports, records that no
    // program is loaded, hides the display and releases the file.
    auto refuse = [&](const std::string& prompt) {
        critical(prompt, kPhraseErrorTitle);
        WriteProgramLoaded("0");
        hideProgress();
        FreeInputKernelFile();
        return int16_t{0};
    };
    common::InputFileHandles& handles = common::inputFileHandles();
    // Stored in the shared handles before loading, so that refuse can release it even when the
    // load fails.
    handles.KernelFile = GkNewFile();
    if (GkFileLoad(handles.KernelFile, path.c_str()) != 0)
        return refuse(common::GetPhrase(kPhraseCannotLoad) + " (" + path + ")");
    const GkHandle load = GkFileGetLoad(handles.KernelFile, 0);
    if (load <= 0)
        return refuse("g_lLoad = 0, " + common::GetPhrase(kPhraseNoLoad));
    handles.CurrentLoad = load;

    paths.StartMode = common::GetWordProp(load, common::PropLoadType);
    paths.Units = common::GetWordProp(load, common::PropUnits);
    UnitFactor() = imageScaleFactor(load, paths.Units);

    const GkHandle settings = findByKey(load, kViewerSettingsKey);
    const GkHandle first = findByKey(load, "nqCargoVane1");
    if (settings <= 0 || first <= 0)
        return refuse(common::GetPhrase(kPhraseNoSolution));
    // A word missing from the file leaves the current state value in place.
    readWordInto(settings, common::PropViewerKind, state.DiagramType);
    readWordInto(settings, common::PropViewerDisplayMode, state.iPRNSEL);
    readWordInto(settings, common::PropViewerMode, state.CurrentContainer);
    state.ContainerCount = common::GetWordProp(first, common::PropVehicleCount);
    return -1;
}

// Packs four orientations into two characters each, with -1 for a picture that has none. Picture n
// sits at offset 2n-2, so orientation 12 for picture 2 alone gives "-112-1-1". Only pictures in
// view mode 1 are read.
std::string BuildViewSettingsText(int pictureCount)
{
    std::string text = "-1-1-1-1";
    for (int n = 1; n <= pictureCount; ++n) {
        if (diagramTable().cell(n, DiagramTable::ViewMode) != kViewModeCorner)
            continue;
        const std::string key = "nqContextP" + std::to_string(n);
        const GkHandle context = GkLoadFindContextByString(common::currentLoad(), key.c_str(), common::PropKey);
        const int16_t orientation = common::GetWordProp(context, common::PropViewOrientation);
        // Cell 18 is set for pictures beyond the fourth too; only the text is limited to four.
        diagramTable().setCell(n, 18, orientation);
        if (n <= 4)
            text.replace(static_cast<std::size_t>(2 * n - 2), 2,
                         loadrecords::FormatText(std::to_string(orientation), "@@").substr(0, 2));
    }
    return text;
}

void mvUpdateNLF(int pictureCount)
{
    // Removing the old outer first keeps a single one under the key, which the lookups by key rely
    // on.
    if (const GkHandle old = common::FindOuterByKey(kViewerSettingsKey); old > 0)
        common::LastKernelStatus() = GkLoadDeleteOuter(old);
    const GkHandle settings = GkLoadNewBoxOuter(common::currentLoad());
    common::SetStringProp(settings, common::PropKey, kViewerSettingsKey);
    common::SetWordProp(settings, common::PropViewerMode, viewerState().CurrentContainer);
    common::SetStringProp(settings, common::PropViewSettings, BuildViewSettingsText(pictureCount));

    const std::string file = settingsFile();
    const std::string name = platform::ini::getString(file, "UTsettings", "Name", "", 30);
    const double size = loadrecords::Val(platform::ini::getString(file, "UTsettings", "Size", "8", 20));
    const long bold = platform::ini::getInt(file, "UTsettings", "Bold", 0);
    const long italic = platform::ini::getInt(file, "UTsettings", "Italic", 0);
    common::SetStringProp(settings, common::PropUserTextFont, name);
    // The four font values take consecutive property ids: name, size, bold, italic. The size is
    // narrowed to single precision before it becomes text.
    common::SetStringProp(settings, common::PropUserTextFont + 1, signedText(static_cast<float>(size)));
    common::SetStringProp(settings, common::PropUserTextFont + 2, signedText(static_cast<double>(bold)));
    common::SetStringProp(settings, common::PropUserTextFont + 3, signedText(static_cast<double>(italic)));
    common::SetWordProp(common::currentLoad(), common::PropUnits, common::pathTable().Units);
}

// Hands out a stored angle once. With "-112-1-1", picture 2 yields 12 and the text becomes
// "-1-1-1-1", so the next call for it returns 0. Whenever 0 is returned, orientation is 0 as well.
int16_t TakeStoredViewAngle(int16_t picture, int16_t& orientation)
{
    orientation = 0;
    const GkHandle settings = common::FindOuterByKey(kViewerSettingsKey);
    if (settings <= 0 || picture < 1 || picture > 4)
        return 0;
    std::string text = common::GetStringProp(settings, common::PropViewSettings);
    const std::size_t at = static_cast<std::size_t>(2 * picture - 2);
    if (text.size() < at + 2 || text.compare(at, 2, "-1") == 0)
        return 0;
    orientation = static_cast<int16_t>(loadrecords::Val(text.substr(at, 2)));
    text.replace(at, 2, "-1");
    common::SetStringProp(settings, common::PropViewSettings, text);
    return -1;
}

void SaveViewerSettings(const ViewerSettingsSnapshot& window)
{
    const std::string file = settingsFile();
    const ViewerState& state = viewerState();
    auto write = [&file](const char* section, const std::string& key, long value) {
        platform::ini::writeString(file, section, key, std::to_string(value));
    };
    write("Main-Viewer", "Report-Style", state.ReportStyle);
    // Only the report style is kept for a solution opened from a file; the user's other settings
    // stay as they were.
    if (state.OpenedFromFile)
        return;
    write("Main-Viewer", "ZQT", state.DiagramType);
    // A hidden checkbox leaves the stored value untouched.
    if (window.panelLabelVisible)
        write("Main-Viewer", "Panel Label", window.panelLabelChecked ? -1 : 0);
    const int16_t mode = common::viewerSettings().LoadProductChoice;
    // Values other than 0 and 2 are written as 1.
    write("Main-Viewer", "Load/Product", mode == 0 ? 0 : mode == 2 ? 2 : 1);
    write("Main-Viewer", "ZQTPRN", state.iPRNSEL);
    for (int n = 1; n <= state.PictureCount; ++n) {
        const std::string picture = std::to_string(n);
        // Picture 3 is stored under the keys p3D and p3V.
        write("ZQT", std::string("p").append(picture).append("D"), diagramTable().cell(n, DiagramTable::DiagramId));
        write("ZQT", std::string("p").append(picture).append("V"), diagramTable().cell(n, DiagramTable::ViewMode));
    }
}

} // namespace results
