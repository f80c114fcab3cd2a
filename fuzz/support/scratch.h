#pragma once
// A private folder for the files a target writes, made once per process below the
// temporary folder and removed when the process ends.

#include <string>
#include <string_view>

namespace fuzz {

// The folder, ending in '/'.
const std::string& scratchFolder();
// A file of that name in the folder, holding bytes.
std::string writeScratchFile(const std::string& name, std::string_view bytes);

} // namespace fuzz
