/*
 * Turns the program's arguments into the load, setup and profile file names and a choice of units,
 * joining them into one text and cutting it at double quotes.
 */
#include "loadedit/commandline.h"

namespace loadedit {

// Runs of quotes count as one separator and blanks stay in the pieces: a"b""c gives a, b and c.
std::vector<std::string> CutCommandLine(std::string_view text)
{
    std::vector<std::string> pieces;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == '"')
            ++i;
        if (i == text.size())
            break;
        std::size_t end = text.find('"', i);
        if (end == std::string_view::npos)
            end = text.size();
        pieces.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return pieces;
}

std::string JoinArguments(int argc, const char* const* argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}

std::optional<LoadEditorCommandLine> ParseCommandLine(std::string_view text)
{
    const std::vector<std::string> pieces = CutCommandLine(text);
    if (pieces.size() < 2 || pieces[0].empty() || pieces[1].empty())
        return std::nullopt;
    LoadEditorCommandLine line;
    line.loadFile = pieces[0];
    line.setupFile = pieces[1];
    // Without a third piece the setup file also serves as the profile. The fourth must match -E or
    // -M exactly.
    line.profileFile = pieces.size() > 2 && !pieces[2].empty() ? pieces[2] : pieces[1];
    if (pieces.size() > 3) {
        line.forceEnglish = pieces[3] == "-E";
        line.forceMetric = !line.forceEnglish && pieces[3] == "-M";
    }
    return line;
}

} // namespace loadedit
