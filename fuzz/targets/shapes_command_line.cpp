// Any text as the shape wizard's one command-line argument through the steps
// that need no file: a line taken as valid has at most 8 pieces, a mode, a user
// id of three letters or digits (blank-padded) and file slots that hold file
// pieces; the shared parser's own steps are fuzzed as "commandline".

#include "fuzzinput.h"

#include "common/commandline.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::vector<std::string> args{in.takeRest()};
    const common::ProgramCommandLine line = common::parseProgramCommandLine(args);
    if (!line.valid)
        return 0;
    FUZZ_CHECK(common::commandLinePieces(args).size() <= 8);
    FUZZ_CHECK(line.userId.size() == 3);
    FUZZ_CHECK(common::isValidUserId(line.userId.substr(0, line.userId.find(' '))));
    for (const std::string* file : {&line.nifFile, &line.loadFile, &line.templateFile, &line.kpfFile})
        FUZZ_CHECK(file->empty() || common::isFilePiece(*file));
    for (const std::string* sw : {&line.nifSwitch, &line.kpfSwitch})
        FUZZ_CHECK(sw->empty() || (*sw)[0] == '/');
    return 0;
}
