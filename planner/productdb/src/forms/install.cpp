/*
 * Hands the planner a set of callbacks through which its main form opens, creates, imports and
 * exports product databases.
 */
#include "productdb/install.h"

#include "productdb/frmexportdb.h"
#include "productdb/frmproddb.h"

#include "productdb/location.h"
#include "productdb/productdatabase.h"

#include "planner/mainform.h"
#include "planner/productforms.h"

namespace productdb {

void InstallProductDatabase()
{
    UsePasswordSetting();
    // The lambdas capture nothing and take the main form, where they need it, as an argument, so
    // the hooks stay valid after this function returns.
    planner::ProductDatabaseHooks hooks;
    hooks.choose = [](planner::MainForm& window) { return ChooseProductDatabase(&window.widget()); };
    hooks.readPath = [] { ReadProductDbPath(); };
    hooks.openWindow = [](planner::MainForm& window) { OpenProductDatabaseWindow(window); };
    hooks.picker = [](planner::MainForm& window) { ShowExportPicker(window); };
    hooks.createDatabase = [](planner::MainForm& window) { CreateDatabaseFromMenu(window); };
    hooks.exportProducts = [](planner::MainForm& window) { ExportCurrentProducts(window); };
    hooks.importKpf = [](planner::MainForm& window, bool fromCommandLine) {
        ImportKpfToNewDatabase(window, fromCommandLine);
    };
    planner::setProductDatabaseHooks(std::move(hooks));
}

} // namespace productdb
