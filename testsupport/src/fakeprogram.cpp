/*
 * Puts the fake program into a folder under another program's name and reads back the log of its
 * starts. The link's name matters: the fake logs it and picks its scenario by it.
 */
#include "testsupport/fakeprogram.h"

#include <fstream>
#include <system_error>

namespace testsupport {

namespace fs = std::filesystem;

fs::path fakeProgramPath()
{
    return CV_FAKE_PROGRAM_PATH;
}

fs::path installFakeProgram(const fs::path& binFolder, const std::string& name)
{
    fs::create_directories(binFolder);
    const fs::path target = binFolder / name;
    std::error_code error;
    // create_symlink fails on a name that exists, so an earlier link goes first. A failed removal
    // is ignored here and shows up as the exception of create_symlink.
    fs::remove(target, error);
    fs::create_symlink(fakeProgramPath(), target);
    return target;
}

// The log: "start <name>", then "arg <text>" and "zqFront <key>=<value>" lines.
std::vector<FakeStart> readFakeLog(const fs::path& log)
{
    std::vector<FakeStart> starts;
    std::ifstream in(log, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("start ", 0) == 0) {
            starts.push_back(FakeStart{line.substr(6), {}, {}});
        } else if (starts.empty()) {
            // Lines before the first start belong to no entry, and back() needs one.
            continue;
        } else if (line.rfind("arg ", 0) == 0) {
            starts.back().arguments.push_back(line.substr(4));
        } else if (line.rfind("zqFront ", 0) == 0) {
            const std::string pair = line.substr(8);
            // Only the first equals sign splits: "a=b=c" gives key "a" and value "b=c".
            const std::size_t equals = pair.find('=');
            if (equals != std::string::npos)
                starts.back().zqFront[pair.substr(0, equals)] = pair.substr(equals + 1);
        }
    }
    return starts;
}

} // namespace testsupport
