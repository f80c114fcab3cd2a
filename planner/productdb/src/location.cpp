/*
 * Keeps the choice of the current product database and runs the dialogs that change it. Folder and
 * file name live in two separate shared records, and a change goes straight into those. The
 * choosing functions do not save it: WriteProductDbPath must run for a choice to be found again by
 * ReadProductDbPath. Picking an old-format file leads through a conversion into the per-user
 * folder before the database is upgraded and accepted. The import file chosen for KCF is kept
 * apart, in a state of its own.
 */
#include "productdb/location.h"

#include "productdb/olddatabase.h"
#include "productdb/productdatabase.h"

#include "calc/vehiclemodel.h"

#include "common/filedialog.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/db/database.h"
#include "platform/ini.h"
#include "platform/text.h"

#include <filesystem>

namespace productdb {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSection = "ZQProductDB";
constexpr int32_t kHideReadOnly = 0x4;
constexpr int32_t kLongNames = 0x200000;
constexpr int kYesNoCancel = 3;

// Returned by reference, so an assignment to the result changes the record the calculation side
// reads.
std::string& currentFolder()
{
    return calc::currentFileNames().ProductDatabaseFolder;
}

std::string& currentFile()
{
    return common::pathTable().ProductDatabaseFile;
}

const std::string& settingsFile()
{
    return common::pathTable().UserSettingsPath;
}

// The error_code overload keeps an unreachable path from throwing; it counts as absent, as does a
// directory of that name.
bool fileExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Fills the dialog record as every dialog of the database does: filter index 1,
// no proposed name, starting in the per-user database folder.
void prepareDialog(int16_t mode, const std::string& title, const std::string& filter, const std::string& ext,
                   int32_t flags, const std::string& initDir)
{
    // One shared record carries the request in and the answer out: callers read Folder, FileTitle
    // and FullPath from it after the dialog, so they must do so before another dialog is prepared.
    auto& p = common::fileDialogParams();
    p.Mode = mode;
    p.DialogTitle = title;
    p.Filter = filter;
    p.DefaultExt = ext;
    p.Flags = flags;
    p.FilterIndex = 1;
    p.FileName.clear();
    p.InitDir = initDir;
}

bool saveDialog(QWidget* form, const std::string& title, const std::string& filter)
{
    prepareDialog(1, title, filter, ".MDB", common::OFN_OVERWRITEPROMPT | kHideReadOnly | kLongNames,
                  common::pathTable().UserDatabaseFolder);
    // ShowFileDialog returns true when no file was chosen; the negation makes true mean success
    // for the callers here.
    return !common::ShowFileDialog(form);
}

} // namespace

// Plain concatenation, so the folder must end in its separator: "C:\Data\" and "A.MDB" give
// "C:\Data\A.MDB".
std::string CurrentProductDatabasePath()
{
    return currentFolder() + currentFile();
}

void SetCurrentProductDatabase(const std::string& folder, const std::string& fileName)
{
    currentFolder() = folder;
    currentFile() = fileName;
}

void WriteProductDbPath()
{
    platform::ini::writeString(settingsFile(), kSection, "Path", currentFolder());
    platform::ini::writeString(settingsFile(), kSection, "Filename", currentFile());
}

// Adopts the stored pair only when both parts are non-blank and the file exists; otherwise the
// current folder and name stay as they were.
void ReadProductDbPath()
{
    std::string path = platform::ini::getString(settingsFile(), kSection, "Path", "", 999);
    if (!path.empty()) {
        std::error_code ec;
        // A stored folder that cannot be found is dropped from the settings too, while the stored
        // file name stays. Clearing path makes the test below fail.
        if (!fs::is_directory(path, ec)) {
            platform::ini::deleteKey(settingsFile(), kSection, "Path");
            path.clear();
        }
    }
    const std::string name = platform::ini::getString(settingsFile(), kSection, "Filename", "", 99);
    if (!platform::text::trim(path).empty() && !platform::text::trim(name).empty() && fileExists(path + name))
        SetCurrentProductDatabase(path, name);
}

// Repeats the dialog until a database passes the upgrade or the user gives up. Giving up leaves
// the current file name empty, so callers must not use the current path after false.
bool ChooseProductDatabase(QWidget* form)
{
    for (;;) {
        prepareDialog(2, common::GetPhrase(3334), common::GetPhrase(3443) + " (*.mdb)|*.mdb", ".mdb",
                      kHideReadOnly | common::OFN_FILEMUSTEXIST | kLongNames, common::pathTable().UserDatabaseFolder);
        if (common::ShowFileDialog(form)) {
            currentFile().clear();
            return false;
        }
        const auto& p = common::fileDialogParams();
        SetCurrentProductDatabase(p.Folder, p.FileTitle);
        // A copy, because the conversion may redirect it to the renamed original.
        std::string chosen = CurrentProductDatabasePath();
        if (IsOldFormatDatabase(chosen) && ConvertChosenOldDatabase(chosen, form) == 2) {
            currentFile().clear();
            return false;
        }
        // The path is built afresh here: a conversion sets the folder to the per-user one and may
        // have changed the name, so the path first chosen can be out of date.
        if (UpgradeProductDatabase(CurrentProductDatabasePath()))
            return true;
        currentFile().clear();
    }
}

bool ChooseNewProductDatabase(QWidget* form)
{
    if (!saveDialog(form, common::GetPhrase(5157), "Cargovane Product Database|*.MDB"))
        return false;
    const auto& p = common::fileDialogParams();
    const std::string path = p.Folder + p.FileTitle;
    platform::db::Error e;
    // A database this program holds open is not replaced under its holder.
    if (platform::db::isOpenInThisProcess(path))
        e = {platform::db::kFileInUse, "The database '" + p.FileTitle + "' is open and cannot be replaced."};
    // Nothing is touched when the file is in use: neither the current choice nor the file on disk
    // changes.
    if (!e) {
        SetCurrentProductDatabase(p.Folder, p.FileTitle);
        std::error_code ec;
        // The save dialog has already asked about overwriting. A file that does not exist yet is
        // the ordinary case and no error.
        fs::remove(path, ec);
        e = CreateProductDatabase(path);
    }
    if (e) {
        common::ShowRunTimeError(e.code, e.text);
        return false;
    }
    return true;
}

// Only records the chosen folder and name; no file is created. Unlike ChooseNewProductDatabase, it
// empties the current file name on cancel.
bool ChooseNewDatabaseFile(QWidget* form)
{
    if (!saveDialog(form, "New Product Database", "Product Database (*.mdb)|*.mdb")) {
        currentFile().clear();
        return false;
    }
    const auto& p = common::fileDialogParams();
    SetCurrentProductDatabase(p.Folder, p.FileTitle);
    return true;
}

// Returns 2 when the user cancels or the original cannot be copied, 1 when another name was chosen
// for the new database, and 0 otherwise. The result tells of the choice, not of whether the rows
// came over.
int ConvertChosenOldDatabase(std::string& oldPath, QWidget* form)
{
    const std::string& userFolder = common::pathTable().UserDatabaseFolder;
    // A reference, so a name picked through ChooseNewDatabaseFile is the one used when the new
    // database is created below.
    std::string& name = common::pathTable().ProductDatabaseFile;
    const std::string title = common::GetPhrase(2562);
    const std::string prompt = common::GetPhrase(4277) + "\r\n" + common::GetPhrase(4278);
    int answer = 0;
    std::string copy;
    if (!fileExists(userFolder + name)) {
        common::BeepMsgBox(prompt, 0, 64, title);
    } else {
        for (;;) {
            const int button = common::BeepMsgBox(prompt + "\r\n" + common::GetPhrase(4279) + " " + name,
                                                  kYesNoCancel, 64, title);
            if (button == common::IDCANCEL)
                return 2;
            if (button == common::IDYES) {
                // Yes keeps the name for the new database: the existing file moves to a numbered
                // name, such as "Fleet_(1).MDB" for "Fleet.MDB", and is read from there. It is
                // copied first and removed only after the copy succeeded.
                copy = FreeNumberedDatabaseName(name, userFolder);
                std::error_code ec;
                fs::copy_file(userFolder + name, userFolder + copy, ec);
                if (ec) {
                    common::ShowRunTimeError(platform::db::kEngineError, ec.message());
                    return 2;
                }
                fs::remove(userFolder + name, ec);
                oldPath = userFolder + copy;
                break;
            }
            if (ChooseNewDatabaseFile(form)) {
                answer = 1;
                break;
            }
        }
    }
    const bool converted = CreateDatabaseOrSay(userFolder + name) && ConvertOldRows(userFolder + name, oldPath);
    // Filled only on the Yes branch, so in the other cases no file is deleted here.
    if (!copy.empty()) {
        // The copy is by now the only original: it goes only when every row came over.
        if (converted) {
            std::error_code ec;
            fs::remove(userFolder + copy, ec);
        } else {
            common::BeepMsgBox(common::GetPhrase(9840) + "\r\n" + userFolder + copy, 0, 48, title);
        }
    }
    calc::currentFileNames().ProductDatabaseFolder = userFolder;
    return answer;
}

// One state for the whole program, created on the first call and shared by reference.
KcfImportState& kcfImportState()
{
    static KcfImportState state;
    return state;
}

bool ChooseKcfFile(QWidget* form)
{
    prepareDialog(2, "Import Text File (KCF)", "Import Text File (KCF)|*.KCF", ".KCF",
                  kHideReadOnly | common::OFN_FILEMUSTEXIST | kLongNames, common::pathTable().PrivateFolder);
    // Cancelling returns before the state is touched, so an earlier choice survives.
    if (common::ShowFileDialog(form))
        return false;
    const auto& p = common::fileDialogParams();
    auto& state = kcfImportState();
    state.Path = p.FullPath;
    state.FileName = p.FileTitle;
    state.PathLower = platform::text::toLowerAscii(p.FullPath);
    state.FileNameLower = platform::text::toLowerAscii(p.FileTitle);
    return true;
}

} // namespace productdb
