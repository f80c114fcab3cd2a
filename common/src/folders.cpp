/*
 * Normalises folder paths and finds the folders the program uses. The finders read environment
 * variables first and fall back to places below the home folder, passing each through AddBackslash
 * so that a name can be appended directly. The existence checks and SetCurrentDirToApp use error
 * codes, so a file system failure gives false or no change instead of an exception.
 */
#include "common/folders.h"

#include "common/pathtable.h"

#include "platform/paths.h"
#include "platform/text.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace common {
namespace {

bool endsInSeparator(std::string_view path)
{
    return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

// A variable that is unset and one that is set but empty both give an empty string, so callers
// test for one case.
std::string environmentFolder(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? AddBackslash(value) : std::string();
}

std::string homeFolder()
{
    std::string home = environmentFolder("HOME");
    return home.empty() ? std::string("/") : home;
}

} // namespace

// Also trims the text. An empty path stays empty, because adding a slash would turn it into the
// root folder.
std::string AddBackslash(std::string_view path)
{
    std::string trimmed = platform::text::trim(path);
    if (trimmed.empty() || endsInSeparator(trimmed))
        return trimmed;
    return trimmed + '/';
}

std::string StripBackslash(std::string_view path)
{
    std::string result(path);
    StripBackslashInPlace(result);
    return result;
}

// Removes one separator at most: "/data/" becomes "/data", but "/" becomes empty.
void StripBackslashInPlace(std::string& path)
{
    if (endsInSeparator(path))
        path.pop_back();
}

// Gives the absolute path with "." and ".." resolved by text alone. A folder that doesn't exist
// comes back as given, apart from trimming and the closing separator.
std::string GetShortPath(std::string_view path)
{
    std::string folder = AddBackslash(path);
    if (folder.empty() || !folderExists(folder))
        return folder;
    std::error_code error;
    fs::path absolute = fs::absolute(fs::path(folder), error);
    if (error)
        return folder;
    return AddBackslash(absolute.lexically_normal().string());
}

// The override variable wins, then the configuration folder, then ".config/" in the home folder.
// The folder isn't created or checked here.
std::string GetWindowsFolder()
{
    std::string folder = environmentFolder("CARGOVANE_WINDOWS_DIR");
    if (!folder.empty())
        return folder;
    std::string config = environmentFolder("XDG_CONFIG_HOME");
    if (config.empty())
        config = homeFolder() + ".config/";
    return config + "cargovane/windows/";
}

std::string GetSystemFolder()
{
    return GetWindowsFolder();
}

std::string GetAppDataFolder()
{
    std::string data = environmentFolder("XDG_DATA_HOME");
    if (data.empty())
        data = homeFolder() + ".local/share/";
    return GetShortPath(data);
}

// Turns an exception into an empty string, so callers must test for empty before they append a
// name.
std::string privateTempFolderOrEmpty()
{
    try {
        return platform::paths::privateTempFolder();
    } catch (const std::exception&) {
        return std::string();
    }
}

void SetCurrentDirToApp()
{
    std::error_code error;
    fs::current_path(fs::path(appFolder()), error);
}

bool folderExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::is_directory(fs::path(path), error);
}

bool fileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::is_regular_file(fs::path(path), error);
}

} // namespace common
