#pragma once
// The fraction table: a reference card of the fractions of an inch in 32nds down
// to halves beside their decimals, and four unit conversions. It computes nothing.

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QTableWidget;

namespace products {

inline constexpr int kFractionRows = 16, kFractionColumns = 8;
// The fixed text of cell (row, column), both 1-based; empty for an empty cell.
std::string fractionTableCell(int row, int column);

class frmTable : public QDialog {
    Q_OBJECT
public:
    explicit frmTable(QWidget* parent = nullptr);

    QTableWidget* ssTable = nullptr;
    QLabel* lblLegend[4] = {};
    QPushButton* cmdOK = nullptr;
};

// Shows the table modally.
void ShowFractionTable(QWidget* parent);

} // namespace products
