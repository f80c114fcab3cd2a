#pragma once
// The registry routines of the suite over the platform's registry store, and the
// two folders the suite keeps there. Key paths name their root, as in
// "HKLM\SOFTWARE\cargovane\paths".

#include <string>
#include <string_view>

namespace common {

inline constexpr std::string_view kSuiteKey = "HKLM\\SOFTWARE\\cargovane\\paths";

// True and the text when the value exists; false and an empty text otherwise.
bool ReadRegistryValue(std::string_view key, std::string_view valueName, std::string& text);
bool RegistryKeyExists(std::string_view key);
// 0 when the key exists or can be made, else an errno value.
int CreateRegistryKey(std::string_view key);
// 0 on success, else an errno value.
int WriteRegistryString(std::string_view key, std::string_view valueName, std::string_view text);

// AppPath of the suite's key, trimmed, else the folder of the running program;
// with a trailing '/'.
std::string GetProgramFolder();
// BinPath of the suite's key, trimmed, with a trailing '/'; empty when unset.
std::string GetBinPath();

// The folder a value of the system's CurrentVersion key names (ProgramFilesDir,
// CommonFilesDir), trimmed, with a trailing '/'; the user's application-data
// folder when the value is unset or blank.
std::string systemFolderSetting(std::string_view valueName);

} // namespace common
