/*
 * Runs the file dialogs of the import and records what the user picked. Each chooser only
 * describes its dialog in a DialogSettings; choose() fills the shared dialog parameters from it,
 * shows the dialog and writes the result to planner::ImportSource. A remembered folder, held for
 * the life of the program, links the calls: some choosers move it, and the next source dialog
 * starts there. SourceKindOf sorts a name by its ending alone.
 */
#include "palletimport/filechoice.h"

#include "planner/palletimport.h"

#include "common/filedialog.h"
#include "common/folders.h"
#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/text.h"

namespace palletimport {
namespace {

// Long names, file must exist, hide read-only; long names, overwrite prompt,
// hide read-only.
constexpr int32_t kOpenFlags = 2101252;
constexpr int32_t kSaveFlags = 2097158;

enum class Start { SourceFolder, PalletLoadsFolder };
// SourceMovesFolder also remembers the folder of the chosen file, SourceKeepsFolder leaves the
// remembered one alone, and ObjectFile fills the object file fields without touching the source
// path and name.
enum class Result { SourceMovesFolder, SourceKeepsFolder, ObjectFile };

struct DialogSettings {
    int16_t mode; // 1 save, 2 open
    int32_t flags;
    std::string filter;
    std::string defaultExt;
    Start start;
    Result result;
};

// The folder of the last file an NLF dialog chose; empty before.
std::string& chosenFolder()
{
    static std::string folder;
    return folder;
}

std::string nlfFilter()
{
    return common::GetPhrase(6725) + "|*.NLF|";
}

std::string nl2Filter()
{
    return common::GetPhrase(11) + " " + common::GetPhrase(1200);
}

// Fills the common dialog's record, shows it and stores what was chosen.
bool choose(QWidget* form, const DialogSettings& settings)
{
    auto& params = common::fileDialogParams();
    params.DialogTitle = common::GetPhrase(68);
    params.Mode = settings.mode;
    params.Flags = settings.flags;
    params.Filter = settings.filter;
    params.FilterIndex = 1;
    params.DefaultExt = settings.defaultExt;
    params.InitDir =
        settings.start == Start::SourceFolder ? SourceFolder() : common::pathTable().PalletLoadsFolder;
    params.FileName =
        settings.result == Result::ObjectFile ? platform::text::trim(common::pathTable().LoadFileTitle) : "";
    const bool nothingChosen = common::ShowFileDialog(form);
    // Runs before the cancel test, so the current directory is set back whether or not a file was
    // chosen.
    common::SetCurrentDirToApp();
    if (nothingChosen)
        return false;

    auto& source = planner::ImportSource();
    if (settings.result == Result::ObjectFile) {
        source.ObjectFilePath = params.FullPath;
        source.ObjectFileName = params.FileTitle;
        return true;
    }
    source.Path = params.FullPath;
    source.Name = params.FileTitle;
    if (settings.result == Result::SourceMovesFolder)
        chosenFolder() = params.Folder;
    return true;
}

} // namespace

std::string SourceFolder()
{
    return chosenFolder().empty() ? common::pathTable().LinkPrivateFolder : chosenFolder();
}

void resetSourceFolder()
{
    chosenFolder().clear();
}

void setSourceFolder(const std::string& folder)
{
    // The private folder is stored as empty, so SourceFolder goes on reading it from the path
    // table and follows a later change there.
    chosenFolder() = folder == common::pathTable().LinkPrivateFolder ? std::string() : folder;
}

bool ChoosePalletLoadFile(QWidget* form, int kind)
{
    // Kind 1 offers NLF, kind 2 offers NL2, and any other number offers both, NLF first.
    const std::string filter = kind == 1 ? nlfFilter() : kind == 2 ? nl2Filter() : nlfFilter() + nl2Filter();
    return choose(form, {2, kOpenFlags, filter, kind == 2 ? ".NL2" : ".NLF", Start::SourceFolder,
                         Result::SourceMovesFolder});
}

bool ChooseSecondaryPackFile(QWidget* form)
{
    return choose(form, {2, kOpenFlags, nlfFilter(), ".NLF", Start::SourceFolder, Result::SourceMovesFolder});
}

bool ChooseMFile(QWidget* form)
{
    return choose(form, {2, kOpenFlags, "Pallet Load Files (M**) |*.M**|", ".NLF", Start::SourceFolder,
                         Result::SourceKeepsFolder});
}

bool ChooseObjectFileToSave(QWidget* form)
{
    return choose(form, {1, kSaveFlags, common::GetPhrase(3503) + "|*.ZQP|", "*.ZQP", Start::PalletLoadsFolder,
                         Result::ObjectFile});
}

SourceKind SourceKindOf(const std::string& fileName)
{
    if (fileName.size() < 3)
        return SourceKind::Unknown;
    const std::string tail = platform::text::toUpperAscii(fileName.substr(fileName.size() - 3));
    if (tail == "NLF")
        return SourceKind::Nlf;
    if (tail == "NL2")
        return SourceKind::Nl2;
    // Compared as text of three characters: M07 lies between the bounds, while MAB sorts after M99
    // and is Unknown.
    if (tail >= "M00" && tail <= "M99")
        return SourceKind::MFile;
    return SourceKind::Unknown;
}

} // namespace palletimport
