#pragma once
// The two list dialogs of the settings file: frmCaliper (the board calipers of
// the current units) and frmPackName (the product names). Each reads the file
// when it opens and writes it only on OK; DialogFlag() is 0 after OK, -1 after
// Cancel, and stays as it was when the window is closed by its close box.

#include <QDialog>

#include <string>
#include <vector>

#include "calc/calipers.h"

class QPushButton;
class QTableWidget;

namespace products {

// What the two dialogs share: the grid with its name column and include box
// column, Add, Delete, OK and Cancel.
class frmListGrid : public QDialog {
public:
    QTableWidget* Spread1 = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr, *cmdDelete = nullptr, *cmdAdd = nullptr;

    int count() const;
    void add();
    void remove();
    void ok();
    void cancel();

protected:
    frmListGrid(int title, std::vector<QString> headers, int nameLength, QWidget* parent);
    void setIncluded(int row, bool included);
    bool included(int row) const;
    std::string name(int row) const;
    void setRow(int row, const std::string& name, bool included);
    void makeActive(int row);

    virtual void appendBlank(int row) = 0;
    virtual void afterAdd() {}
    virtual void write() = 0;

private:
    int m_nameLength;
};

class frmCaliper : public frmListGrid {
public:
    explicit frmCaliper(QWidget* parent = nullptr);
    // The rows as entries, read from the grid (numbers with the regional sign).
    std::vector<calc::CaliperEntry> entries() const;
    // Rows sorted by name, whole rows.
    void sortRows();

private:
    void fill(const std::vector<calc::CaliperEntry>& entries);
    void appendBlank(int row) override;
    void afterAdd() override;
    void write() override;
};

class frmPackName : public frmListGrid {
public:
    explicit frmPackName(QWidget* parent = nullptr);
    std::vector<calc::PackNameEntry> entries() const;

private:
    void appendBlank(int row) override;
    void write() override;
};

// Show the dialog modally.
void ShowCalipers(QWidget* parent);
void ShowPackNames(QWidget* parent);

} // namespace products
