#pragma once
// "Converted Product Database(s)": the list of files of the last conversion run,
// each with the name of its new database, shown modeless.

#include <QDialog>

class QTreeWidget;

namespace productdb {

class frmOldDB : public QDialog {
    Q_OBJECT
public:
    explicit frmOldDB(QWidget* parent = nullptr);
    QTreeWidget* list() const { return m_list; }

private:
    QTreeWidget* m_list;
};

// The File menu's conversion of chosen old databases into the per-user database
// folder; the list follows when at least one file was converted.
void ConvertOldDatabases(QWidget* form);

} // namespace productdb
