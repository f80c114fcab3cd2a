// loadplanner: the main program of the load-planning suite. The launcher starts it
// with the suite's command line (mode, user id, files and switches).

#include "planner/mainprogram.h"
#include "planner/zqmdi.h"
#include "products/frmaddproduct.h"

#include "common/programend.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("loadplanner");
    QApplication::setWindowIcon(QIcon(":/loadplanner.svg"));
    const std::vector<std::string> args(argv + 1, argv + argc);
    products::InstallProductDialog();
    try {
        const auto frame = planner::Main(args);
        return QApplication::exec();
    } catch (const common::ProgramEnd& end) {
        return end.exitCode();
    }
}
