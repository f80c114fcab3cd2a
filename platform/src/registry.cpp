/*
 * Keeps registry-like keys and values in two ini files, where a key path is a section name. Reads
 * look in the user's store first and then in the machine-wide one; writes and deletes touch only
 * the user's store. Deleting a user's value can therefore bring the machine's value back into
 * view. The store paths are worked out anew on each call, so a changed environment variable takes
 * effect at once.
 */
#include "platform/registry.h"

#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <cstdlib>
#include <system_error>

namespace platform::registry {
namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to callers.
    return value ? value : "";
}

std::filesystem::path& machineStoreForTests()
{
    // Empty means no override, so setting an empty path brings the installed store back.
    static std::filesystem::path path;
    return path;
}

bool storeHasKey(const std::filesystem::path& store, std::string_view keyPath)
{
    for (const std::string& section : ini::sectionNames(store)) {
        if (text::equalsNoCase(section, keyPath))
            return true;
    }
    return false;
}

} // namespace

std::filesystem::path storePath()
{
    // This variable names the ini file itself, not a folder, and wins over the XDG lookup.
    std::string explicitPath = environment("CARGOVANE_REGISTRY");
    if (!explicitPath.empty())
        return explicitPath;
    std::filesystem::path config = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and is ignored, as the standard asks.
    if (config.empty() || config.is_relative())
        config = std::filesystem::path(environment("HOME")) / ".config";
    return config / "cargovane" / "registry.ini";
}

std::filesystem::path machineStorePath()
{
    if (!machineStoreForTests().empty())
        return machineStoreForTests();
    // A program folder /opt/app/bin gives /opt/app/share/cargovane/registry.ini; normalising
    // removes the "..".
    return (std::filesystem::path(paths::programFolder()) / ".." / "share" / "cargovane" / "registry.ini")
        .lexically_normal();
}

void setMachineStorePathForTests(const std::filesystem::path& path)
{
    machineStoreForTests() = path;
}

std::optional<std::string> readValue(std::string_view keyPath, std::string_view valueName)
{
    std::optional<std::string> own = ini::findValue(storePath(), keyPath, valueName);
    // A value found but empty still counts as found and hides the machine's value.
    return own ? own : ini::findValue(machineStorePath(), keyPath, valueName);
}

bool keyExists(std::string_view keyPath)
{
    return storeHasKey(storePath(), keyPath) || storeHasKey(machineStorePath(), keyPath);
}

bool writeValue(std::string_view keyPath, std::string_view valueName, std::string_view data)
{
    std::filesystem::path store = storePath();
    // The error_code overload keeps a failed folder creation from throwing; the result returned is
    // that of the write.
    std::error_code ec;
    if (store.has_parent_path())
        std::filesystem::create_directories(store.parent_path(), ec);
    return ini::writeString(store, keyPath, valueName, data);
}

bool deleteValue(std::string_view keyPath, std::string_view valueName)
{
    return ini::deleteKey(storePath(), keyPath, valueName);
}

bool deleteKey(std::string_view keyPath)
{
    return ini::deleteSection(storePath(), keyPath);
}

} // namespace platform::registry
