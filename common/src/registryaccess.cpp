/*
 * Reads and writes the program's settings in a registry store, and works out folders from them.
 * Reads report a missing value as empty text, which the folder functions replace with a default
 * where they have one. Create and write functions return 0 for success or an error code.
 */
#include "common/registryaccess.h"

#include "common/folders.h"

#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace common {

bool ReadRegistryValue(std::string_view key, std::string_view valueName, std::string& text)
{
    std::optional<std::string> value = platform::registry::readValue(key, valueName);
    text = value.value_or(std::string());
    return value.has_value();
}

bool RegistryKeyExists(std::string_view key)
{
    return platform::registry::keyExists(key);
}

int CreateRegistryKey(std::string_view key)
{
    if (RegistryKeyExists(key))
        return 0;
    // The store holds a key through its values; making one here means making sure
    // the store can be written, so that the values that follow can be.
    fs::path store = platform::registry::storePath();
    std::error_code error;
    fs::create_directories(store.parent_path(), error);
    if (error)
        return error.value();
    // Append mode creates a missing store and leaves the contents of an existing one alone.
    std::ofstream probe(store, std::ios::binary | std::ios::app);
    // EACCES stands in when the stream fails without setting errno, so that a failure is never
    // returned as 0.
    return probe ? 0 : (errno ? errno : EACCES);
}

int WriteRegistryString(std::string_view key, std::string_view valueName, std::string_view text)
{
    return platform::registry::writeValue(key, valueName, text) ? 0 : EACCES;
}

std::string GetProgramFolder()
{
    std::string value;
    ReadRegistryValue(kSuiteKey, "AppPath", value);
    value = platform::text::trim(value);
    if (value.empty())
        value = platform::paths::programFolder();
    return AddBackslash(value);
}

std::string GetBinPath()
{
    std::string value;
    ReadRegistryValue(kSuiteKey, "BinPath", value);
    return AddBackslash(value);
}

std::string systemFolderSetting(std::string_view valueName)
{
    std::string value;
    ReadRegistryValue("HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion", valueName, value);
    value = AddBackslash(value);
    // Tested after AddBackslash, so the fallback depends on that call leaving empty text empty.
    return value.empty() ? GetAppDataFolder() : value;
}

} // namespace common
