// launchgate: the launcher, the front door of an installation. Started by the
// user (no arguments), a desktop shortcut (/useid=, /autostart=) or the sister
// pallet program (/nif, /importkpf).

#include "launcher/frmzqmdi.h"
#include "launcher/launchgate.h"

#include "common/programend.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("launchgate");
    try {
        const auto frame = launcher::RunLauncher(std::vector<std::string>(argv + 1, argv + argc));
        return QApplication::exec();
    } catch (const common::ProgramEnd& end) {
        return end.exitCode();
    }
}
