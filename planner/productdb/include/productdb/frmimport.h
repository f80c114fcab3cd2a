#pragma once
// "Import Package(s) From Analysis": the analysis's products listed with a tick
// box each; OK adds the ticked ones as new rows of the database, in product order.
// Mode 1 from the Product Database window, mode 2 from the main window.

#include "platform/db/database.h"

#include <QDialog>

class QPushButton;

namespace platform::ui {
class SpreadGrid;
}

namespace productdb {

class frmProdDB;

class frmImport : public QDialog {
    Q_OBJECT
public:
    // products: the Products table the rows go into; window: the database window
    // of mode 1 (its UpdateProduct is set and its recordset reloaded).
    frmImport(int iMode, platform::db::Recordset& products, frmProdDB* window, QWidget* parent = nullptr);

    platform::ui::SpreadGrid& grid() const { return *m_grid; }
    QPushButton* okButton() const { return m_ok; }
    void SelectAll();
    void OK();
    // Set when a row went in.
    bool updated() const { return m_updated; }

private:
    int m_mode;
    platform::db::Recordset* m_products;
    frmProdDB* m_window;
    bool m_updated = false;
    platform::ui::SpreadGrid* m_grid;
    QPushButton* m_ok;
};

} // namespace productdb
