#pragma once
// The report of the analysis' input: the problem's name and code, the vehicle
// with its limits, the calculation settings of the wizard type, and one block a
// product with its sizes, loading rules and arrangement.
//
// InputDataReportTexts makes every text from the records (no report, no
// painting); rptInputData shows them on the banded report engine: its fields
// are the texts, the detail delivers one product a row and leaves out the
// arrangement part of a product without arrangement.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/report.h"

class QWidget;

namespace products {

using ReportTexts = std::map<std::string, std::string>;

struct InputReportRow {
    ReportTexts texts;
    int16_t quantity = 0, priority = 0, stackRestriction = 0, loadCode = 0;
    bool noArrangement = true;
};

class InputDataReportTexts {
public:
    void GenerateReportHeader();
    void GenerateProblemDefinition();
    void BlankCalcSettings();
    void GenerateProductSpecs();

    // The texts of the report header, the problem definition and the headings of
    // the product details.
    const ReportTexts& texts() const { return m_texts; }
    const std::vector<InputReportRow>& rows() const { return m_rows; }

private:
    void calcSettings();
    InputReportRow productRow(int i) const;

    ReportTexts m_texts;
    std::vector<InputReportRow> m_rows;
};

// Every field of the report in the order the report adds them.
const std::vector<std::string>& InputReportFieldNames();

class rptInputData : public platform::report::Report {
public:
    explicit rptInputData(InputDataReportTexts texts);

    bool detailShowsArrangement() const { return m_showArrangement; }

protected:
    void dataInitialize() override;
    void fetchData(bool& endOfData) override;

private:
    void layOut();
    InputDataReportTexts m_texts;
    std::size_t m_next = 0;
    bool m_showArrangement = false;
};

// The report of the current analysis in the preview window, printed from there
// through the printer dialog; with print the printer dialog comes at once.
void ShowInputDataReport(QWidget* parent, bool print);

} // namespace products
