#pragma once
// The printed forms of the two grid windows of the results display: the order
// report (every container or one, each block from a new page after the first)
// and the load details of the current container. Both on the report engine.

#include <platform/report.h>

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace reports {

// One product row of the printed tables; empty texts for a missing product.
struct GridReportRow {
    QString Number, Label, Name, OrderQuantity, ItemsInLoad, ItemsPerUnitLoad, UnitItemsInLoad, Pieces, PiecesInLoad;
};
// Rows 0..P-1 for products 1..P (P = property 5110 of "nqInput") and the totals
// row P, for container n.
std::vector<GridReportRow> CollectGridReportRows(int16_t container);

// The load row (extents 5201-5203, weights 9051/9052) and the container row
// (inside size 1004-1006, weights 8019/3222): length, width, height, nett,
// gross, volume, formatted in the installation's units.
struct DimensionTexts {
    std::array<QString, 6> load, container;
};
DimensionTexts CollectDimensionTexts(int16_t container);

class subrptOrderReport : public platform::report::Report {
public:
    subrptOrderReport();
    int16_t miContainerNo = 0;

protected:
    void dataInitialize() override;
    void fetchData(bool& endOfData) override;

private:
    void GenerateContainerDetails();
    void GenerateTotalOrderSpread();
    std::vector<std::pair<QString, QString>> m_details;
    std::vector<GridReportRow> m_rows;
    int16_t m_rowCounter = 0;
};

class rptOrderReport : public platform::report::Report {
public:
    rptOrderReport();
    bool mbPrintAll = true;
    int16_t miCurrentContainer = 0;
    void GenerateReportTitle();
    void GenerateLoadDetails();

protected:
    void reportStart() override;
    void dataInitialize() override;
    void fetchData(bool& endOfData) override;
    void reportEnd() override;

private:
    QString m_title, m_file, m_date, m_nameLabel, m_codeLabel, m_name, m_code;
    int16_t m_counter = 0, m_recordContainer = 0;
    bool m_firstBlock = true;
};

class rptSolutionDetails : public platform::report::Report {
public:
    rptSolutionDetails();
    void GenerateReportTitle();
    void GenerateLoadDetails();
    void GenerateTotalOrderSpread();

protected:
    void dataInitialize() override;
    void fetchData(bool& endOfData) override;

private:
    std::vector<std::pair<QString, QString>> m_fixed; // title, load details and headings by field
    std::vector<GridReportRow> m_rows;
    int16_t m_rowIndex = 0;
};

} // namespace reports
