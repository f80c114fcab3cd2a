// The load editor's command line from any bytes: a NUL byte separates the
// arguments a starter gave, which the editor joins with one blank; the text is
// cut at double quotes and read as far as the profile and the unit switches.
// Asserts: the pieces joined again with one quote between each two cut into the
// same pieces; a refused line has an empty first or second piece; a switch is
// set only by a fourth piece of exactly "-E" or "-M".

#include "fuzzinput.h"

#include "loadedit/commandline.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments{"loadedit32"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += char(data[i]);
        }
    }
    arguments.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(a.c_str());
    const std::string text = loadedit::JoinArguments(int(argv.size()), argv.data());

    const std::vector<std::string> pieces = loadedit::CutCommandLine(text);
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        FUZZ_CHECK(!pieces[i].empty() && pieces[i].find('"') == std::string::npos);
        joined += (i ? "\"" : "") + pieces[i];
    }
    FUZZ_CHECK(loadedit::CutCommandLine(joined) == pieces);

    const auto line = loadedit::ParseCommandLine(text);
    FUZZ_CHECK(line.has_value() == (pieces.size() >= 2));
    if (!line)
        return 0;
    FUZZ_CHECK(line->loadFile == pieces[0] && line->setupFile == pieces[1]);
    FUZZ_CHECK(line->profileFile == (pieces.size() > 2 ? pieces[2] : pieces[1]));
    const std::string fourth = pieces.size() > 3 ? pieces[3] : std::string();
    FUZZ_CHECK(line->forceEnglish == (fourth == "-E"));
    FUZZ_CHECK(line->forceMetric == (fourth == "-M"));
    return 0;
}
