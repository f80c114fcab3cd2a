#pragma once
// The common open and save dialog and the folder chooser. Callers fill
// FileDialogParams, call ShowFileDialog and read the record back. The dialog itself
// is drawn by a replaceable backend: programs use the Qt one, tests install a
// scripted one, so no test waits in a modal dialog.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace common {

struct FileDialogParams {
    std::string Filter; // "description|pattern|description|pattern"
    int16_t FilterIndex = 0; // in: 0 or less means 1; out: 0 when nothing was chosen
    int32_t Flags = 0;
    std::string DialogTitle;
    std::string DefaultExt;
    std::string InitDir;
    std::string FileName;
    int16_t Mode = 0; // 1 save, other non-zero open, 0 nothing; reset by every call
    std::string FullPath;
    std::string Folder; // with a trailing '/'
    std::string FileTitle;
    int32_t MaxFileSize = 0; // 0 or less means 512; reset by every call
    bool MultiSelect = false;
    int16_t FileCount = 0;
    std::vector<std::string> FileList; // [0] the folder with '/', then the names
};
FileDialogParams& fileDialogParams();

// Flags of the common dialog that the Qt backend honours.
constexpr int32_t OFN_OVERWRITEPROMPT = 0x2;
constexpr int32_t OFN_ALLOWMULTISELECT = 0x200;
constexpr int32_t OFN_FILEMUSTEXIST = 0x1000;

// The common dialog's cancel error: silent.
constexpr int kDialogCancelError = 32755;

struct FileDialogRequest {
    bool save = false;
    std::string filter;
    int filterIndex = 1;
    int32_t flags = 0;
    std::string title;
    std::string defaultExt;
    std::string initDir;
    std::string fileName;
    int32_t maxFileSize = 512;
};

struct FileDialogAnswer {
    // 0 a name was confirmed; kDialogCancelError cancelled; anything else an error.
    int error = 0;
    std::string errorText;
    // One path, or the folder, a NUL and the names NUL-separated when several
    // files were chosen, as the common dialog hands them back.
    std::string fileName;
    int filterIndex = 1;
};

class FileDialogBackend {
public:
    virtual ~FileDialogBackend() = default;
    virtual FileDialogAnswer showFileDialog(QWidget* owner, const FileDialogRequest& request) = 0;
    // The chosen folder, or nothing when the user cancelled.
    virtual std::optional<std::string> chooseFolder(QWidget* owner, const std::string& title, int32_t flags) = 0;
};

// QFileDialog.
class QtFileDialogBackend : public FileDialogBackend {
public:
    FileDialogAnswer showFileDialog(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<std::string> chooseFolder(QWidget* owner, const std::string& title, int32_t flags) override;
};

// Records every request and answers from its lists; with none left it cancels.
class ScriptedFileDialog : public FileDialogBackend {
public:
    void answer(FileDialogAnswer a) { m_answers.push_back(std::move(a)); }
    void answerFolder(std::optional<std::string> folder) { m_folders.push_back(std::move(folder)); }
    FileDialogAnswer showFileDialog(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<std::string> chooseFolder(QWidget* owner, const std::string& title, int32_t flags) override;
    const std::vector<FileDialogRequest>& requests() const { return m_requests; }
    const std::vector<std::string>& folderTitles() const { return m_folderTitles; }

private:
    std::deque<FileDialogAnswer> m_answers;
    std::deque<std::optional<std::string>> m_folders;
    std::vector<FileDialogRequest> m_requests;
    std::vector<std::string> m_folderTitles;
};

// Installs a backend and returns the one it replaces (null: the Qt one was in use).
std::shared_ptr<FileDialogBackend> setFileDialogBackend(std::shared_ptr<FileDialogBackend> backend);
// The installed backend, else the Qt one: for callers that show the dialog
// with their own error handling.
FileDialogBackend& fileDialogBackend();

// Shows the dialog FileDialogParams asks for. False when a file was chosen, true
// when not (Mode 0, the proposed name confirmed unchanged, cancel, an error).
bool ShowFileDialog(QWidget* owner);

struct BrowseInfo {
    std::string Title;
    int32_t Flags = 0; // 0 means 3
    std::string Folder; // out: the chosen folder with a trailing '/'
};
// True with the chosen folder itself (its case kept); false with an empty folder
// when nothing was chosen.
bool BrowseForFolder(QWidget* owner, BrowseInfo& info);

// Splits at the last '/', '\' or ':'; the folder keeps a trailing '/'. A name
// without folder gives an empty folder and the whole text as file name.
void SplitPath(const std::string& path, std::string& folder, std::string& fileName);
std::string FileNamePart(const std::string& path);
std::string DotsToBlanks(std::string text);

} // namespace common
