#pragma once
// "Import from Database": the current database's products with a tick box each;
// OK adds the ticked ones to the analysis (up to its 200 products) and lists
// those that could not be added.

#include "platform/db/database.h"

#include <QDialog>

namespace planner {
class MainForm;
}
namespace platform::ui {
class SpreadGrid;
}

namespace productdb {

class frmExportDB : public QDialog {
    Q_OBJECT
public:
    explicit frmExportDB(planner::MainForm* main, QWidget* parent = nullptr);
    ~frmExportDB() override;

    // Opens the current database and lists it; false (after the open's message) when not.
    bool Form_Load();
    platform::ui::SpreadGrid& grid() const { return *m_grid; }
    void SelectAll();
    void OK();
    bool productsAdded() const { return m_added; }

protected:
    void done(int result) override;

private:
    planner::MainForm* m_main;
    platform::db::Database m_database;
    platform::db::Recordset m_products;
    bool m_added = false;
    platform::ui::SpreadGrid* m_grid;
};

// The main window's "Import from Database" after its choice of database.
void ShowExportPicker(planner::MainForm& main);
// The main window's "Export Current Products to Database".
void ExportCurrentProducts(planner::MainForm& main);
// The main window's "Create new Product Database", then the window on it.
void CreateDatabaseFromMenu(planner::MainForm& main);
// The main window's "Import KPF to new Database" (the file chosen) and the
// start-up's import of the command line's file: a new database in the per-user
// folder, then the question whether to work with it (Yes opens the window, at
// start-up once the load sequence ends); otherwise the remembered database stays.
void ImportKpfToNewDatabase(planner::MainForm& main, bool fromCommandLine);

} // namespace productdb
