// The launcher's command line from any line: exactly one open mode from 0 to 5,
// an id of at most three characters, the batch and product files pieces of the
// line itself, and a refused line with open mode 0 and its message. Whether the
// users file knows the id and the file exists comes from the input too.

#include "fuzzinput.h"

#include "launcher/launchercommandline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const uint8_t site = in.takeByte(); // the last byte: 1 the user is known, 2 the file exists
    const bool userKnown = (site & 1) != 0;
    const bool fileExists = (site & 2) != 0;
    const std::string line = in.takeRest();
    const launcher::ImportChecks checks{[&](const std::string&) { return userKnown; },
                                        [&](const std::string&) { return fileExists; }};

    const launcher::LauncherCommand command = launcher::ReadLauncherCommandLine(line, checks);

    FUZZ_CHECK(command.openMode >= 0 && command.openMode <= 5);
    FUZZ_CHECK(command.userId.size() <= 3);
    FUZZ_CHECK(command.nifPath.empty() || line.find(command.nifPath) != std::string::npos);
    FUZZ_CHECK(command.kpfPath.empty() || line.find(command.kpfPath) != std::string::npos);
    if (command.refusal != launcher::ImportRefusal::None)
        FUZZ_CHECK(command.openMode == 0 && !command.refusalText.empty());
    FUZZ_CHECK((command.openMode == launcher::kOpenImportKpf) == !command.kpfPath.empty());
    return 0;
}
