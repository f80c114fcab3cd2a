// The command line from any arguments: a line taken as valid has a mode, a
// user id of three letters or digits (blank-padded), and file slots that hold
// file pieces.

#include "fuzzinput.h"

#include "common/commandline.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    std::vector<std::string> args;
    while (!in.empty() && args.size() < 12)
        args.push_back(in.takeString());

    common::ProgramCommandLine line = common::parseProgramCommandLine(args);

    if (!line.valid)
        return 0;
    FUZZ_CHECK(line.userId.size() == 3);
    FUZZ_CHECK(common::isValidUserId(line.userId.substr(0, line.userId.find(' '))));
    for (const std::string* file : {&line.nifFile, &line.loadFile, &line.templateFile, &line.kpfFile})
        FUZZ_CHECK(file->empty() || common::isFilePiece(*file));
    return 0;
}
