/*
 * Keeps the four most recently used paths, newest first, in one shared array that is loaded from
 * and saved to the user's settings file. LoadRecentFiles has to run before the first push, because
 * PushRecentFile writes all four slots back and would otherwise replace the stored list with empty
 * entries.
 */
#include "planner/recentfiles.h"

#include "common/numbers.h"
#include "common/pathtable.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <algorithm>

namespace planner {

namespace {

constexpr const char* kSection = "CargoVane";
// Whole paths: a path cut at 80 characters would name another file or none.
constexpr std::size_t kPathBuffer = 4096;

std::string key(int slot)
{
    // Slots count from 0 but the stored names from 1, so slot 0 is DefPDName1.
    return "DefPDName" + std::to_string(slot + 1);
}

} // namespace

RecentFiles& recentFiles()
{
    static RecentFiles files;
    return files;
}

void LoadRecentFiles()
{
    for (int slot = 0; slot < 4; ++slot)
        recentFiles()[static_cast<std::size_t>(slot)] =
            platform::ini::getString(common::pathTable().UserSettingsPath, kSection, key(slot), "", kPathBuffer);
}

void SaveRecentFiles()
{
    for (int slot = 0; slot < 4; ++slot)
        platform::ini::writeString(common::pathTable().UserSettingsPath, kSection, key(slot),
                                   recentFiles()[static_cast<std::size_t>(slot)]);
}

void PushRecentFile(const std::string& path)
{
    auto& files = recentFiles();
    const std::string entry = platform::text::toUpperAscii(path);
    // An empty path, or the one already in front in whatever letter case, leaves both the list and
    // the settings untouched.
    if (path.empty() || entry == platform::text::toUpperAscii(files[0]))
        return;
    auto found = std::find_if(files.begin() + 1, files.end(), [&](const std::string& f) { return platform::text::toUpperAscii(f) == entry; });
    // With A, B, C, D stored, pushing C gives C, A, B, D and keeps the spelling already stored.
    // Pushing E turns D to the front and overwrites it, giving E, A, B, C.
    if (found != files.end())
        std::rotate(files.begin(), found, found + 1);
    else {
        std::rotate(files.begin(), files.end() - 1, files.end());
        // Kept as given: on this file system the letter case is part of the name.
        files[0] = path;
    }
    SaveRecentFiles();
}

std::string RecentFileMenuLabel(int slot)
{
    return platform::text::toLowerAscii("&" + std::to_string(slot + 1) + ". " +
        common::ShortenLoadFilePath(recentFiles()[static_cast<std::size_t>(slot)]));
}

} // namespace planner
