#pragma once
// The registry keys the suite reads and writes (HKLM\SOFTWARE\cargovane\paths with
// AppPath and BinPath, and a few others), kept in an INI file of their own: the path
// comes from CARGOVANE_REGISTRY, else $XDG_CONFIG_HOME/cargovane/registry.ini
// (~/.config when XDG_CONFIG_HOME is unset). One section per key path, such as
// [HKLM\SOFTWARE\cargovane\paths].

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::registry {

std::filesystem::path storePath();

// nullopt when the key or value does not exist.
std::optional<std::string> readValue(std::string_view keyPath, std::string_view valueName);
bool writeValue(std::string_view keyPath, std::string_view valueName, std::string_view data);
bool deleteValue(std::string_view keyPath, std::string_view valueName);
bool deleteKey(std::string_view keyPath);

} // namespace platform::registry
