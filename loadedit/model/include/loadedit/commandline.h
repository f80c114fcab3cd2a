#pragma once
// The editor's command line: the text after the program's path, cut at double
// quotes (a run of them is one separator, those at the very start are skipped,
// pieces are kept as they are, blanks included).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace loadedit {

std::vector<std::string> CutCommandLine(std::string_view text);

// The command text of a start: the arguments after the program's path, joined
// with one blank (a starter that split the line gives it back whole).
std::string JoinArguments(int argc, const char* const* argv);

struct LoadEditorCommandLine {
    std::string loadFile; // piece 1
    std::string setupFile; // piece 2
    std::string profileFile; // piece 3, else the set-up file
    bool forceEnglish = false; // piece 4 exactly "-E"
    bool forceMetric = false; // piece 4 exactly "-M"
};

// nullopt when the load or the set-up piece is missing or empty (error 2700).
std::optional<LoadEditorCommandLine> ParseCommandLine(std::string_view text);

} // namespace loadedit
