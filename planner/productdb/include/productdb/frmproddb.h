#pragma once
// The Product Database window: the current database's products listed in one of
// two layouts, sorted, added, edited and deleted, moved to and from the analysis,
// and the database created, opened or converted from its File menu. Modeless;
// the main frame is hidden while it is open.

#include "productdb/productsearch.h"

#include "platform/db/database.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QTimer;

namespace planner {
class MainForm;
}
namespace platform::ui {
class SpreadGrid;
}

namespace productdb {

class frmProdDB;

// The File menu's line-coded text import, which the pallet-program import
// builds; until it is set its items do nothing.
struct ProductDbWindowHooks {
    std::function<void(frmProdDB&, bool asNewDatabase)> importKcf;
};
ProductDbWindowHooks& productDbWindowHooks();

class frmProdDB : public QMainWindow {
    Q_OBJECT
public:
    // main: the main window the analysis belongs to (none in some tests).
    explicit frmProdDB(planner::MainForm* main = nullptr, QWidget* parent = nullptr);
    ~frmProdDB() override;

    // Opens the current database and lists it; false (after the open's message)
    // when it cannot be opened.
    bool Form_Load();

    // The window's state.
    platform::db::Database& database() { return m_database; }
    platform::db::Recordset rdProduct;
    int16_t iNumRecords = 0;
    ProductSearch LastSQL;
    bool UseModelData = false;
    bool UpdateProduct = false;
    int16_t ActionTimer = 0;
    bool productsAdded() const { return m_productsAdded; }
    int16_t layout() const { return m_layout; }
    int32_t rememberedRow() const { return m_row; }
    void setRememberedRow(int32_t row) { m_row = row; }

    void Fillspreadsheet();
    void ReadNoProducts();
    void GetAllProducts();
    void GetNumRecordsOnly();
    bool ExecLastSearch(const ProductSearch& search);
    void SetUnits();
    void SetCaption();
    // The stored sort applied; ProccessSortBy sorts by an item and marks it.
    void ReadSortBy();
    void ProccessSortBy(int item);
    void SetSpreadLayOut(int16_t layout);
    void HeadingClick(int column);
    void RowClick(int row); // 1-based
    void RowDoubleClick();
    void SortOrderClick(bool ascending);
    void LayoutClick(int16_t layout);
    void SelectAll();
    void UnSelectAll();
    void ShowDescriptionsClick();
    void ShowAllRecords();
    void SearchClick();

    void AddClick();
    void EditClick();
    void DeleteClick();
    void mnuFile_Click(int item);
    void mnuHelp_Click(int item);
    void ExportToAnalysis();
    void ImportFromAnalysis();
    // The product text file of the whole table (entire) or of the listed rows,
    // to the KPF path; an entire export returns to the last search afterwards.
    void DatabaseExport(bool entire);
    // File items 5 and 6: the file asked for, then exported or imported.
    void ExportKpfClick(bool entire);
    void ImportKpfClick(bool asNewDatabase);
    // Drops the connection, opens the current database again and lists it.
    bool ReopenCurrentDatabase();

    platform::ui::SpreadGrid& grid() const { return *m_grid; }
    QAction* sortItem(int item) const { return m_sortItems[static_cast<std::size_t>(item)]; }
    QAction* layoutItem(int16_t layout) const { return m_layoutItems[layout == 2 ? 1 : 0]; }
    QAction* orderItem(bool ascending) const { return m_orderItems[ascending ? 0 : 1]; }
    QAction* fileItem(int item) const { return m_fileItems[static_cast<std::size_t>(item)]; }
    QAction* helpItem(int item) const { return m_helpItems[static_cast<std::size_t>(item)]; }
    QPushButton* button(int i) const { return m_buttons[static_cast<std::size_t>(i)]; }
    QTimer& TimerDatabase() const { return *m_timer; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildFileMenu();
    void buildOptionsMenu();
    void buildLayoutMenu();
    void buildHelpMenu();
    void markSortItem(int item);
    int32_t identifierOfRow(int row) const; // 0-based grid row
    void fileCommand(const std::function<void()>& command);
    void TimerDatabase_Timer();

    planner::MainForm* m_main;
    platform::db::Database m_database;
    bool m_productsAdded = false;
    int16_t m_layout = 1;
    bool m_editGuard = false;
    int32_t m_row = 0;
    bool m_closed = false;
    platform::ui::SpreadGrid* m_grid;
    QLabel* m_units;
    QTimer* m_timer;
    std::array<QPushButton*, 6> m_buttons{};
    std::array<QAction*, 6> m_sortItems{};
    std::array<QAction*, 2> m_orderItems{};
    std::array<QAction*, 2> m_layoutItems{};
    std::array<QAction*, 18> m_fileItems{};
    std::array<QAction*, 7> m_helpItems{};
    QAction* m_showDescriptions = nullptr;
};

// The main window's "Product Database Utility": a current database first (chosen
// when none is current or it fails its check), then the window, the frame hidden.
void OpenProductDatabaseWindow(planner::MainForm& main);

} // namespace productdb
