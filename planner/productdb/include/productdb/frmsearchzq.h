#pragma once
// "Search Product Database": three condition rows on product fields and one on
// the product type, each with its use box; Go lists the found rows in the
// Product Database window, Close keeps the window as it was. Modal.

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace productdb {

class frmProdDB;

class frmSearchZQ : public QDialog {
    Q_OBJECT
public:
    // window: the window that gets the found rows (none in some tests).
    explicit frmSearchZQ(frmProdDB* window, QWidget* parent = nullptr);

    void Form_Load();
    bool FieldsCompleted();
    void cmdGo_Click();
    void cmdClose_Click();
    // True once a search found records.
    bool UseModelData = false;

    QComboBox* cboSearch(int row) const { return m_rows[static_cast<std::size_t>(row)].field; }
    QComboBox* cboOperatorA(int row) const { return m_rows[static_cast<std::size_t>(row)].op; }
    QLineEdit* txtCriteriaA(int row) const { return m_rows[static_cast<std::size_t>(row)].value; }
    QLineEdit* txtCriteriaB(int row) const { return m_rows[static_cast<std::size_t>(row)].second; }
    QLabel* lblRange(int row) const { return m_rows[static_cast<std::size_t>(row)].range; }
    QCheckBox* chkUse(int row) const { return m_use[static_cast<std::size_t>(row)]; }
    QComboBox* cboProdType() const { return m_productType; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ConditionRow {
        QComboBox* field;
        QComboBox* op;
        QLineEdit* value;
        QLabel* range;
        QLineEdit* second;
    };
    void SetComboFields(int row);
    void operatorChanged(int row);
    void saveSettings();
    bool numberRow(int row) const;

    frmProdDB* m_window;
    bool m_loading = false;
    std::array<ConditionRow, 3> m_rows{};
    std::array<QCheckBox*, 4> m_use{};
    QComboBox* m_productType;
};

} // namespace productdb
