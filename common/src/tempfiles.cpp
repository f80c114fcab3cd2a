#include "common/tempfiles.h"

#include "common/commandline.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/registers.h"

#include "platform/files.h"
#include "platform/text.h"

#include <filesystem>
#include <set>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace common {
namespace {

fs::path canonicalFolder(const std::string& folder)
{
    std::error_code error;
    fs::path path = fs::weakly_canonical(fs::path(folder), error);
    return error ? fs::path() : path;
}

bool isInside(const fs::path& parent, const fs::path& folder)
{
    if (folder.empty() || parent.empty())
        return false;
    std::string f = folder.string();
    std::string p = parent.string();
    if (f.back() != '/')
        f += '/';
    if (p.back() != '/')
        p += '/';
    return p.compare(0, f.size(), f) == 0;
}

// Only a regular file (not a link, not a folder) whose folder lies inside the
// temporary folder or the program folder may go: the list is a file that others
// could have written.
bool mayDelete(const std::string& line, const fs::path& tempFolder, const fs::path& programFolder)
{
    std::error_code error;
    fs::path file = fs::absolute(fs::path(line), error).lexically_normal();
    if (error || !fs::is_regular_file(fs::symlink_status(file, error)))
        return false;
    fs::path parent = canonicalFolder(file.parent_path().string());
    return isInside(parent, tempFolder) || isInside(parent, programFolder);
}

} // namespace

std::string tempListPath()
{
    return pathTable().SystemFolder + "templist." + pathTable().UserId;
}

void AddTempFile(const std::string& path)
{
    const std::string list = tempListPath();
    std::string text = platform::files::readText(list).value_or(std::string());
    // Each run of a batch adds the same working file: listed once, the list
    // stays as long as the files it names.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (platform::text::trim(line) == path)
            return;
    }
    if (!text.empty() && text.back() != '\n')
        text += "\r\n";
    text += path + "\r\n";
    std::string error;
    if (platform::files::writeAtomic(list, text, &error))
        return;
    // Told once a list and run: every working file of the run would tell it again.
    static std::set<std::string> told;
    if (told.insert(list).second)
        BeepMsgBox("The list of temporary files " + list + " could not be saved (" + error +
                       "); the files it names will stay after the program ends.",
                   MB_OK, MB_ICONEXCLAMATION, programTitle());
}

namespace {

void deleteListed(const std::string& list)
{
    std::optional<std::string> text = platform::files::readText(list);
    if (!text)
        return;
    const fs::path tempFolder = canonicalFolder(pathTable().TempFolder);
    const fs::path programFolder = canonicalFolder(appFolder());
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        line = platform::text::trim(line);
        if (line.empty() || !mayDelete(line, tempFolder, programFolder))
            continue;
        std::error_code error;
        fs::remove(fs::path(line), error);
    }
    std::error_code error;
    fs::remove(fs::path(list), error);
}

} // namespace

void DeleteTempFiles()
{
    deleteListed(tempListPath());
}

void DeleteListedTempFiles(const std::string& tempList)
{
    deleteListed(tempList);
}

void EndSession()
{
    RemoveConnection(2, pathTable().UserId);
    if (pathTable().CleanUp == 1)
        DeleteTempFiles();
    ResetLinkActive();
}

} // namespace common
