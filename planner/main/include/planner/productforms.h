#pragma once
// What the main window needs of the product input forms and the product database:
// the product dialog, the calipers, the database chooser and window. Their own
// issues build them; until then the product dialog is replaceable (tests script
// it) and the database is never chosen.

#include <functional>

#include "calc/calipers.h"

class QWidget;

namespace planner {

class frmZQtab;
class MainForm;

// Shows the product dialog for CurrentProductIndex(): uMode 1 add, 2 edit; iMode 1
// from the main window. The window clears its UseModelData before, and the dialog
// sets it when the user confirms.
using ProductDialog = std::function<void(frmZQtab& window, int uMode, int iMode)>;
ProductDialog setProductDialog(ProductDialog dialog);
void showProductDialog(frmZQtab& window, int uMode, int iMode);

// The fraction table (modal), a window of the product forms; the program sets it,
// and without one the Help item does nothing.
using FractionTable = std::function<void(QWidget* parent)>;
void setFractionTable(FractionTable table);
void showFractionTable(QWidget* parent);

// The input-data report: preview, or with print straight to the printer.
using InputDataReport = std::function<void(frmZQtab& window, bool print)>;
InputDataReport setInputDataReport(InputDataReport report);
void showInputDataReport(frmZQtab& window, bool print);

using calc::ReadCalipersAndPackNames;

// The product database's routines as the main window reaches them; the database
// library installs them, and without it no database is ever chosen.
struct ProductDatabaseHooks {
    std::function<bool(MainForm&)> choose; // picks a database; true with one current
    std::function<void()> readPath; // makes the remembered database current again
    std::function<void(MainForm&)> openWindow; // the product-database window (not modal)
    std::function<void(MainForm&)> picker; // products of the chosen database into the analysis
    std::function<void(MainForm&)> createDatabase; // a new database, then the window on it
    std::function<void(MainForm&)> exportProducts; // the analysis's products into a chosen database
    // A product text file into a new database: chosen, or the command line's.
    std::function<void(MainForm&, bool fromCommandLine)> importKpf;
};
void setProductDatabaseHooks(ProductDatabaseHooks hooks);
bool ChooseProductDatabase(MainForm& window);
void ReadProductDbPath();
void OpenProductDatabase(MainForm& window);
void ShowDatabasePicker(MainForm& window);
void CreateProductDatabaseCommand(MainForm& window);
void ExportProductsToDatabase(MainForm& window);
void ImportKpfToNewDatabase(MainForm& window);
// The start-up's import of the product text file the command line names.
void MacroKPF(MainForm& window);

} // namespace planner
