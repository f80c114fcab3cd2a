#pragma once
// The start of loadedit32.

#include <string>

namespace loadedit {

class CLoadModel;

// Runs the program on its arguments (several are joined with one blank into the
// command text) and returns its exit code, which is always 0.
int RunLoadEditor(int argc, char** argv);

// The regional decimal sign, "." when it is no single ASCII character.
char ReadDecimalSign();

// Reads the load file; a refused file is shown as "Archive Error:" and gives
// false, and blocks dropped for products the file lacks are reported once.
bool OpenLoadFile(CLoadModel& load, const std::string& path);

} // namespace loadedit
