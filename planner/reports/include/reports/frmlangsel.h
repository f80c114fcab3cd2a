#pragma once
// The language grid of the print-language set-up: one row per language
// descriptor with its name and whether it is installed. OK checks and writes the
// grid; the set-up dialog reloads its table when UseModelData is true afterwards.

#include "reports/printlanguagesetup.h"

#include <QDialog>

#include <vector>

class QTableWidget;

namespace reports {

class FrmLangSel : public QDialog {
public:
    explicit FrmLangSel(QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    // The grid as it stands.
    std::vector<LanguageRow> rows() const;

    void accept() override;

    // False after loading, true after a successful OK.
    bool UseModelData = false;

private:
    void FillSpreadLang();
    bool ErrorChecks();

    QTableWidget* m_grid = nullptr;
};

} // namespace reports
