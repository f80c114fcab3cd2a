// loadplanner: the main program of the load-planning suite. The launcher starts it
// with the suite's command line (mode, user id, files and switches). Without a
// display it runs as a batch: messages to the error stream, the loaded vehicles
// on the output, and its exit status tells how it went.

#include "planner/batchrun.h"
#include "planner/mainprogram.h"
#include "planner/productforms.h"
#include "planner/zqmdi.h"
#include "products/frmaddproduct.h"
#include "products/frmtable.h"
#include "products/frmpalletdirectory.h"
#include "productdb/install.h"
#include "palletimport/frmaddplf.h"
#include "palletimport/frmviewloadfile.h"
#include "palletimport/kcfproductimport.h"
#include "palletimport/objectfileproduct.h"
#include "results/frmmvg.h"

#include "common/programend.h"

// Registers the loading component in this program's component table, as installing it would.
#include <loadcalc/loadercomponent.h>

#include <QApplication>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    planner::QtNoticeFilter qtNotices;
    QApplication app(argc, argv);
    QApplication::setApplicationName("loadplanner");
    QApplication::setWindowIcon(QIcon(":/loadplanner.svg"));
    const std::vector<std::string> args(argv + 1, argv + argc);
    products::InstallProductDialog();
    planner::setFractionTable(products::ShowFractionTable);
    products::InstallVehicleDirectory();
    productdb::InstallProductDatabase();
    palletimport::InstallObjectFileImport();
    palletimport::InstallObjectChooser();
    palletimport::InstallKcfImport();
    palletimport::InstallLoadFileViewer();
    palletimport::InstallViewerFileExports();
    std::optional<planner::HeadlessRun> headless;
    if (planner::RunsHeadless()) {
        headless.emplace(std::cout, std::cerr);
    } else {
        qtNotices.release();
        results::InstallPlannerResultsWindow();
    }
    try {
        const auto frame = planner::Main(args);
        return headless ? headless->finish(frame.get()) : QApplication::exec();
    } catch (const common::ProgramEnd& end) {
        return headless ? headless->ended(end.what(), end.exitCode()) : end.exitCode();
    }
}
