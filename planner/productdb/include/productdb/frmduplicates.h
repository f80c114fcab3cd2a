#pragma once
// "Duplicates": the groups of duplicate products of the last search for them,
// each with its kept product first and the others ticked for deletion; Delete
// removes the ticked ones and renumbers, Close deletes nothing. Modal.

#include "platform/db/database.h"

#include <QDialog>

namespace platform::ui {
class SpreadGrid;
}

namespace productdb {

class frmDuplicates : public QDialog {
    Q_OBJECT
public:
    // dbZQ: the open product database of the window; it outlives the form.
    explicit frmDuplicates(const platform::db::Database& dbZQ, QWidget* parent = nullptr);

    platform::ui::SpreadGrid& grid() const { return *m_grid; }
    void cmdDelete_Click();

private:
    void fillList();

    const platform::db::Database& m_database;
    platform::ui::SpreadGrid* m_grid;
};

// The File menu's Purge Duplicates on the window's database: true when the
// Duplicates window deleted products.
bool PurgeDuplicates(const platform::db::Database& database, QWidget* window);

} // namespace productdb
