/*
 * Runs the file and folder dialogs behind a replaceable backend. A caller fills the shared
 * fileDialogParams and calls ShowFileDialog, which builds a request, passes it to the installed
 * backend or the Qt one, and writes the answer back into the same parameters. Mode and MaxFileSize
 * go back to zero after each call, so they must be set again before the next. Both ShowFileDialog
 * and BrowseForFolder end by making the program folder current again.
 */
#include "common/filedialog.h"

#include "common/folders.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/qttext.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace common {
namespace {

constexpr int32_t kDefaultBuffer = 512;

std::shared_ptr<FileDialogBackend>& installedBackend()
{
    static std::shared_ptr<FileDialogBackend> backend;
    return backend;
}

// The Qt backend is the fallback whenever no other is installed, so callers get a usable reference
// even after a null pointer was set.
FileDialogBackend& backend()
{
    static QtFileDialogBackend qt;
    auto& installed = installedBackend();
    return installed ? *installed : qt;
}

// "Text|*.txt;*.log|All|*.*" becomes Qt's "Text (*.txt *.log)", "All (*.*)".
QStringList qtFilters(const std::string& filter)
{
    const QStringList parts = QtText(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // A label that names its patterns already ("PDF Files (*.pdf)") shows them once.
        const QString shown = "(" + patterns.trimmed() + ")";
        const QString label = parts[i].trimmed();
        filters << (label.endsWith(shown, Qt::CaseInsensitive) ? label : label + " " + shown);
    }
    return filters;
}

void clearChoice(FileDialogParams& p)
{
    p.FullPath.clear();
    p.Folder.clear();
    p.FilterIndex = 0;
}

// Splits a backend's answer into the parameter fields. A name without a NUL is one full path. With
// NULs the first piece is the folder and the rest are names in it: "/data", "a.txt" and "b.txt"
// give FileCount 2, Folder "/data/", FileTitle "a.txt" and FullPath "/data/a.txt".
void takeChoice(FileDialogParams& p, const std::string& fileName)
{
    if (fileName.find('\0') == std::string::npos) {
        p.FileCount = 0;
        p.MultiSelect = false;
        p.FileList.clear();
        p.FullPath = fileName;
        SplitPath(fileName, p.Folder, p.FileTitle);
        return;
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= fileName.size()) {
        // With no further NUL, find gives npos and min turns it into the end of the text; start
        // then lands past the size and the loop ends.
        const std::size_t end = std::min(fileName.find('\0', start), fileName.size());
        // Empty pieces, as from two NULs in a row or one at the end, are skipped.
        if (end > start)
            parts.push_back(fileName.substr(start, end - start));
        start = end + 1;
    }
    p.FileList = parts;
    // The folder piece gets its separator here because FullPath is made below by plain joining.
    if (!p.FileList.empty())
        p.FileList[0] = AddBackslash(p.FileList[0]);
    // The folder in entry 0 is not counted as a file.
    p.FileCount = static_cast<int16_t>(p.FileList.empty() ? 0 : p.FileList.size() - 1);
    p.MultiSelect = true;
    p.Folder = p.FileList.empty() ? std::string{} : p.FileList[0];
    p.FileTitle = p.FileList.size() > 1 ? p.FileList[1] : std::string{};
    p.FullPath = p.Folder + p.FileTitle;
}

// Copies the parameters and fills the gaps: a filter index of zero or less becomes 1, since the
// index counts from 1, and a MaxFileSize of zero or less becomes kDefaultBuffer.
FileDialogRequest requestFrom(const FileDialogParams& p)
{
    FileDialogRequest r;
    r.save = p.Mode == 1;
    r.filter = p.Filter;
    r.filterIndex = p.FilterIndex > 0 ? p.FilterIndex : 1;
    r.flags = p.Flags;
    r.title = p.DialogTitle;
    // "*.LSC" gives the extension as a pattern; the dialog takes ".LSC".
    r.defaultExt = p.DefaultExt.rfind('*', 0) == 0 ? p.DefaultExt.substr(1) : p.DefaultExt;
    // Without a first folder the dialog opens in the program folder.
    r.initDir = p.InitDir.empty() ? appFolder() : p.InitDir;
    r.fileName = p.FileName;
    r.maxFileSize = p.MaxFileSize > 0 ? p.MaxFileSize : kDefaultBuffer;
    return r;
}

} // namespace

// One set of parameters serves the whole program, so fields a caller doesn't set keep what an
// earlier call left in them.
FileDialogParams& fileDialogParams()
{
    static FileDialogParams params;
    return params;
}

FileDialogBackend& fileDialogBackend() { return backend(); }

// Returns the backend that was installed before, null if it was the Qt one, so the caller can put
// it back by passing it in again.
std::shared_ptr<FileDialogBackend> setFileDialogBackend(std::shared_ptr<FileDialogBackend> next)
{
    auto previous = installedBackend();
    installedBackend() = std::move(next);
    return previous;
}

// Answers with one path for a single file, or with the folder and the bare names joined by NULs
// for several, which is the form takeChoice splits.
FileDialogAnswer QtFileDialogBackend::showFileDialog(QWidget* owner, const FileDialogRequest& request)
{
    QFileDialog dialog(owner, QtText(request.title), PathText(request.initDir));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (request.save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else if (request.flags & OFN_ALLOWMULTISELECT)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode((request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt asks before overwriting unless told not to, so the option is set where the caller did not
    // request the prompt.
    if (request.save && !(request.flags & OFN_OVERWRITEPROMPT))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = qtFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The index counts from 1 and the list from 0; an index beyond the list selects the first
        // filter.
        dialog.selectNameFilter(filters.value(request.filterIndex - 1, filters.first()));
    }
    dialog.setDefaultSuffix(QtText(request.defaultExt));
    if (!request.fileName.empty())
        dialog.selectFile(PathText(request.fileName));

    FileDialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        answer.error = kDialogCancelError;
        return answer;
    }
    const QStringList chosen = dialog.selectedFiles();
    // Back to counting from 1: the second filter gives 2. A filter that is not in the list gives
    // -1 + 1 = 0.
    answer.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (chosen.size() == 1) {
        // An open dialog's proposed name confirmed as it stood comes back as it was given; a save
        // dialog always answers with the whole path the user saves to.
        const QString proposed = QDir(PathText(request.initDir)).absoluteFilePath(PathText(request.fileName));
        // Comparing as QFileInfo matches the same file even where the two paths are spelled
        // differently. Handing back request.fileName exactly is what lets ShowFileDialog recognise
        // the unchanged name by a plain string comparison.
        const bool unchanged = !request.save && !request.fileName.empty() &&
                               QFileInfo(chosen.first()) == QFileInfo(proposed);
        answer.fileName = unchanged ? request.fileName : StoredPath(chosen.first());
        return answer;
    }
    // The folder is taken from the first file and stands for all of them.
    answer.fileName = StoredPath(QFileInfo(chosen.first()).absolutePath());
    for (const QString& file : chosen)
        answer.fileName += '\0' + StoredPath(QFileInfo(file).fileName());
    return answer;
}

std::optional<std::string> QtFileDialogBackend::chooseFolder(QWidget* owner, const std::string& title, int32_t)
{
    const QString folder = QFileDialog::getExistingDirectory(owner, QtText(title), PathText(appFolder()));
    if (folder.isEmpty())
        return std::nullopt;
    return StoredPath(folder);
}

// Replays prepared answers in order and records each request, so a run needs no user. Once the
// answers are used up it reports a cancel.
FileDialogAnswer ScriptedFileDialog::showFileDialog(QWidget*, const FileDialogRequest& request)
{
    m_requests.push_back(request);
    if (m_answers.empty())
        return FileDialogAnswer{kDialogCancelError, {}, {}, 1};
    FileDialogAnswer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

std::optional<std::string> ScriptedFileDialog::chooseFolder(QWidget*, const std::string& title, int32_t)
{
    m_folderTitles.push_back(title);
    if (m_folders.empty())
        return std::nullopt;
    auto folder = m_folders.front();
    m_folders.pop_front();
    return folder;
}

// Returns true when nothing was chosen, not when the dialog succeeded. Mode 0 shows no dialog and
// just clears the choice, and Mode 1 saves.
bool ShowFileDialog(QWidget* owner)
{
    FileDialogParams& p = fileDialogParams();
    bool nothingChosen = true;
    if (p.Mode == 0) {
        clearChoice(p);
    } else {
        const FileDialogRequest request = requestFrom(p);
        const FileDialogAnswer answer = backend().showFileDialog(owner, request);
        if (answer.error != 0) {
            // A cancel is reported the same way as an error but shows no message. Both clear the
            // path and folder yet leave FilterIndex, which clearChoice would set to zero.
            if (answer.error != kDialogCancelError)
                ShowRunTimeError(answer.error, answer.errorText);
            p.FullPath.clear();
            p.Folder.clear();
        } else if (p.Mode != 1 && answer.fileName == p.FileName) {
            // Only an open dialog takes its proposed name, confirmed unchanged, as no choice: pressing
            // Save on the proposed name saves there.
            clearChoice(p);
        } else {
            takeChoice(p, answer.fileName);
            p.FilterIndex = static_cast<int16_t>(answer.filterIndex);
            nothingChosen = false;
        }
    }
    p.MaxFileSize = 0;
    p.Mode = 0;
    SetCurrentDirToApp();
    return nothingChosen;
}

// Returns true when a folder was chosen. The path is cut at the first NUL, and a result without a
// slash, including the empty one from a cancel, counts as no choice and empties info.Folder.
bool BrowseForFolder(QWidget* owner, BrowseInfo& info)
{
    const std::optional<std::string> chosen = backend().chooseFolder(owner, info.Title, info.Flags ? info.Flags : 3);
    SetCurrentDirToApp();
    std::string path = chosen.value_or(std::string{});
    path = path.substr(0, path.find('\0'));
    if (path.find('/') == std::string::npos) {
        info.Folder.clear();
        return false;
    }
    info.Folder = AddBackslash(path);
    return true;
}

// Cuts at the last separator and ends the folder with a slash, whichever separator was found:
// "/data/a.txt" gives "/data/" and "a.txt". A path without one gives an empty folder and the whole
// text as the name.
void SplitPath(const std::string& path, std::string& folder, std::string& fileName)
{
    const std::size_t cut = path.find_last_of("/\\:");
    if (cut == std::string::npos) {
        folder.clear();
        fileName = path;
        return;
    }
    folder = path.substr(0, cut) + "/";
    fileName = path.substr(cut + 1);
}

std::string FileNamePart(const std::string& path)
{
    std::string folder, fileName;
    SplitPath(path, folder, fileName);
    return fileName;
}

std::string DotsToBlanks(std::string text)
{
    for (char& c : text) {
        if (c == '.')
            c = ' ';
    }
    return text;
}

} // namespace common
