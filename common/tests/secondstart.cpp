// A second start of a program, run by the tests as its own process.
//   common_second_start <program> <folder>             the single-instance guard alone
//   common_second_start <program> --chain <args...>    the whole start-up chain
// Exits 0 when it found the first instance and ended, 3 when it ran on as the
// first instance itself, 1 when the chain ended it for another reason. Message
// boxes are scripted, so it never waits for a user.
#include <QApplication>

#include "common/messagebox.h"
#include "common/programend.h"
#include "common/singleinstance.h"
#include "common/startup.h"

#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
    try {
        if (std::string(argv[2]) == "--chain")
            common::RunStartupChain(argv[1], std::vector<std::string>(argv + 3, argv + argc));
        else
            common::ActivatePrevInstance(argv[1], argv[2]);
    } catch (const common::ProgramEnd& end) {
        return end.exitCode();
    }
    return 3;
}
