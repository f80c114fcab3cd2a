#pragma once
// The start of loadedit32.

namespace loadedit {

// Runs the program on its arguments (several are joined with one blank into the
// command text) and returns its exit code, which is always 0.
int RunLoadEditor(int argc, char** argv);

} // namespace loadedit
