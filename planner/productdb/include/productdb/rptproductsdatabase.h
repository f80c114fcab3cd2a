#pragma once
// The printed product list: a title with the database's name, a two-line
// column heading with a rule under it, and one line a product with the thirteen
// texts of its list row, on landscape Letter.

#include "platform/report.h"

#include <array>
#include <vector>

class QWidget;

namespace productdb {

class frmProdDB;

// The thirteen texts of one list row, in the report's column order: number,
// name, label, type, units, length, width, height, tray-wall height, weight,
// description, SKU code, quantity.
using PrintRow = std::array<QString, 13>;

class rptProductsDatabase : public platform::report::Report {
public:
    rptProductsDatabase();
    QString DatabaseName;
    void SetProductRecords(std::vector<PrintRow> rows) { m_rows = std::move(rows); }

protected:
    void dataInitialize() override;
    void fetchData(bool& endOfData) override;

private:
    void GenerateProductsDetails();
    std::vector<PrintRow> m_rows;
    std::size_t m_row = 0;
};

// The list's rows as the window shows them (list order, the cells of its
// layout), the stored sort applied again afterwards.
std::vector<PrintRow> CollectPrintRows(frmProdDB& window);
// File items 13 (print, the printer dialog first) and 14 (preview, modal).
void filePrint(frmProdDB& window, int item);

} // namespace productdb
