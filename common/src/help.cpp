/*
 * Opens the HTML help in the desktop's browser and copies the help pages to a shared folder.
 * ShowHelpTopic sets the current help file and passes on to ShowHtmlHelp, which turns its name
 * into a page path and opens it. CopyHelpFiles stores the target folder in the user's settings,
 * where ReadHelpPath picks it up as HelpFolder.
 */
#include "common/help.h"

#include "common/folders.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/registryaccess.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <QDesktopServices>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace common {
namespace {

// The section of the user's settings file that holds the help folder. Sections
// match without case; this spelling is the one the settings files carry.
constexpr const char* kHelpPathSection = "cargovane_help";

bool isHelpPage(const fs::path& file)
{
    // The pages' style sheet goes with them, so a copied page looks the same.
    std::string ext = file.extension().string();
    return platform::text::equalsNoCase(ext, ".chm") || platform::text::equalsNoCase(ext, ".html") ||
        platform::text::equalsNoCase(ext, ".css");
}

// Directory listings come in no fixed order, so the pages are sorted to copy in the same order
// each time. A folder that can't be read gives an empty list.
std::vector<fs::path> helpPagesIn(const std::string& folder)
{
    std::vector<fs::path> pages;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(folder), error)) {
        if (entry.is_regular_file(error) && isHelpPage(entry.path()))
            pages.push_back(entry.path());
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

// Returns false so that a caller can show the message and fail in one statement.
bool copyFailed(const char* prompt)
{
    BeepMsgBox(prompt, MB_OK, MB_ICONINFORMATION, programTitle());
    return false;
}

// Progress callbacks are optional, and calling an empty std::function would throw.
void call(const std::function<void(const std::string&)>& f, const std::string& text)
{
    if (f)
        f(text);
}

} // namespace

// A name ending in ".chm" is redirected to the HTML page beside it: "guide.chm" gives
// "guide.html". Other extensions stay as they are.
std::string helpPagePath(const std::string& helpFile)
{
    fs::path page(helpFile);
    if (platform::text::equalsNoCase(page.extension().string(), ".chm"))
        page.replace_extension(".html");
    return page.string();
}

void ShowHtmlHelp(int kind)
{
    // Kinds outside 1 to 3 do nothing, without a message.
    if (kind < 1 || kind > 3)
        return;
    std::string page = helpPagePath(programHelpFile());
    if (!fileExists(page)) {
        BeepMsgBox(GetPhrase(626), MB_OK, MB_ICONINFORMATION, GetPhrase(48));
        return;
    }
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(page));
    if (kind == 2) // the index: the section of that name, where the page has one
        url.setFragment("index");
    if (!QDesktopServices::openUrl(url))
        BeepMsgBox(GetPhrase(9615) + "\r\n" + page, MB_OK, MB_ICONEXCLAMATION, GetPhrase(48));
}

// The quit command has nothing to close here, as the page belongs to another program; other
// commands open the help as kind 3.
void ShowDialogHelp(int command)
{
    constexpr int kQuitHelp = 2;
    if (command != kQuitHelp)
        ShowHtmlHelp(3);
}

// An empty or absent setting leaves the HelpFolder already in the table.
void ReadHelpPath()
{
    PathTable& p = pathTable();
    std::string help = platform::ini::getString(p.UserSettingsPath, kHelpPathSection, "Path", "", 255);
    if (!help.empty())
        p.HelpFolder = AddBackslash(help);
}

static void showValue(const HelpCopyProgress& progress, int value)
{
    if (progress.setValue)
        progress.setValue(value);
    if (progress.setBarCaption)
        progress.setBarCaption(std::to_string(value));
}

// Returns true once the pages are copied. A failed copy stops at that page: earlier pages stay in
// the target, the setting is not written and the close callback is not called.
bool CopyHelpFiles(const HelpCopyProgress& progress)
{
    std::string base = systemFolderSetting("ProgramFilesDir");
    if (base.empty()) {
        BeepMsgBox(GetPhrase(7665) + "\r\n" + GetPhrase(7666), MB_OK, MB_ICONINFORMATION, "Help Files");
        return false;
    }
    std::string target = base + "zqhelp/";
    std::error_code error;
    fs::create_directories(fs::path(target), error);
    if (error)
        return copyFailed("Error Transfering.\r\nContact Quendra!");
    // The help pages are the site's data, kept in its program folder.
    const std::string from = appFolder();
    call(progress.setCaption, GetPhrase(1806));
    if (progress.setFrames)
        progress.setFrames(GetPhrase(954) + " " + from, GetPhrase(1807) + " " + target);
    int value = 0;
    showValue(progress, value);
    for (const fs::path& page : helpPagesIn(from)) {
        call(progress.setFileName, page.filename().string());
        // Existing pages are overwritten, so running the copy again refreshes them.
        fs::copy_file(page, fs::path(target) / page.filename(), fs::copy_options::overwrite_existing, error);
        if (error)
            return copyFailed("Error Copying Help Files.\r\nContact Quendra !");
        // The bar moves 4 per page without knowing the total: three pages show 4, 8 and 12 before
        // the jump to 100, and from the 25th page on it stays at 100.
        value = std::min(100, value + 4);
        showValue(progress, value);
    }
    showValue(progress, 100);
    if (progress.close)
        progress.close();
    // Written last, so the setting doesn't point to a folder whose copy failed.
    if (!pathTable().UserSettingsPath.empty())
        platform::ini::writeString(pathTable().UserSettingsPath, kHelpPathSection, "Path", target);
    return true;
}

// The row must be a valid index into the topic table, as it is not checked here. After the topic
// is opened, the help file goes back to the table's entry 2, so a later ShowHtmlHelp doesn't
// reopen this topic.
void ShowHelpTopic(int row, int kind)
{
    auto& table = helpTopicTable();
    programHelpFile() = pathTable().HelpFolder + table[static_cast<std::size_t>(row)].file;
    ShowHtmlHelp(kind);
    programHelpFile() = pathTable().HelpFolder + table[2].file;
}

} // namespace common
