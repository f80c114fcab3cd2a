#pragma once
// The registry keys the suite reads and writes (HKLM\SOFTWARE\cargovane\paths with
// AppPath and BinPath, and a few others), kept in INI files of their own, one
// section per key path, such as [HKLM\SOFTWARE\cargovane\paths]. Two stores:
// - the user's: CARGOVANE_REGISTRY, else $XDG_CONFIG_HOME/cargovane/registry.ini
//   (~/.config when XDG_CONFIG_HOME is unset or relative);
// - the machine-wide one the install writes inside the installation (the keys a
//   set-up writes for the whole machine, such as the installation's site):
//   share/cargovane/registry.ini beside the running program's bin/.
// A value is read from the user's store, else from the machine-wide store; writes
// and deletes change the user's store only, so a user's value always wins.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::registry {

std::filesystem::path storePath();
std::filesystem::path machineStorePath();
// Tests put the machine-wide store elsewhere; an empty path brings back the
// installation's own.
void setMachineStorePathForTests(const std::filesystem::path& path);

// nullopt when the key or value exists in neither store.
std::optional<std::string> readValue(std::string_view keyPath, std::string_view valueName);
// True when either store holds the key (compared without case).
bool keyExists(std::string_view keyPath);
bool writeValue(std::string_view keyPath, std::string_view valueName, std::string_view data);
bool deleteValue(std::string_view keyPath, std::string_view valueName);
bool deleteKey(std::string_view keyPath);

} // namespace platform::registry
