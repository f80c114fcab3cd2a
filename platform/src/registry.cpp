#include "platform/registry.h"

#include "platform/ini.h"

#include <cstdlib>
#include <system_error>

namespace platform::registry {
namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::filesystem::path storePath()
{
    std::string explicitPath = environment("CARGOVANE_REGISTRY");
    if (!explicitPath.empty())
        return explicitPath;
    std::filesystem::path config = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and is ignored, as the standard asks.
    if (config.empty() || config.is_relative())
        config = std::filesystem::path(environment("HOME")) / ".config";
    return config / "cargovane" / "registry.ini";
}

std::optional<std::string> readValue(std::string_view keyPath, std::string_view valueName)
{
    return ini::findValue(storePath(), keyPath, valueName);
}

bool writeValue(std::string_view keyPath, std::string_view valueName, std::string_view data)
{
    std::filesystem::path store = storePath();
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
