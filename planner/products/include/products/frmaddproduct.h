#pragma once
// The product dialog's window: thin widgets bound to ProductDialogModel. The
// fields are written into the model before every operation and read back after.

#include <QDialog>

#include <array>
#include <memory>

#include "products/productdialogmodel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace planner {
class frmZQtab;
}

namespace products {

class frmAddProduct : public QDialog {
    Q_OBJECT
public:
    frmAddProduct(int uMode, int iMode, DialogCaller caller, QWidget* parent = nullptr);
    ~frmAddProduct() override;

    ProductDialogModel& model() { return *m_model; }
    void showFields();
    void readFields();

    QComboBox* cbogProdType = nullptr;
    QComboBox* cbogProdName = nullptr;
    QLineEdit *txtcLabel = nullptr, *txtcDescInfo = nullptr, *txtcSKUInfo = nullptr, *txtcLocation = nullptr;
    std::array<QLineEdit*, 4> txtcProdDim{};
    QLineEdit *txtcTrayWall = nullptr, *txtcPalWeight = nullptr, *txtcMaxQuan = nullptr, *txtcNoPieces = nullptr;
    QLineEdit *txtcNumPerLayer = nullptr, *txtcNumOfLayers = nullptr;
    std::array<QCheckBox*, 5> chkOrient{};
    QCheckBox *chkLongDim = nullptr, *chkShowLayers = nullptr;
    QLabel *lblSPNo = nullptr, *picProduct = nullptr;
    QLabel *pan3Desc = nullptr, *pan3ProdDims = nullptr, *pan3TrayWall = nullptr;
    std::array<QLabel*, 4> pan3ProdDim{};
    QLabel *pan3NumPPal = nullptr, *pan3NumLayer = nullptr, *pan3NoPieces = nullptr;
    QPushButton *cmdPrev = nullptr, *cmdNext = nullptr, *cmdOK = nullptr, *CmdCancel = nullptr;
    QPushButton *cmdAddProduct = nullptr, *cmdColour = nullptr, *cmdLoadRules = nullptr, *cmdControlFace = nullptr;
    QPushButton *cmdFillWiz = nullptr, *cmdPallet = nullptr, *cmdInput = nullptr, *cmdProduct = nullptr;

    void reject() override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void build();
    void run(bool (ProductDialogModel::*operation)());
    void typeChosen(int index);
    void nameEdited();
    void drawPreview();
    void focusRefusedField();

    std::unique_ptr<ProductDialogModel> m_model;
    bool m_showing = false;
    int m_lastKey = 0;
};

// Puts this dialog behind the main window's product-dialog hook.
void InstallProductDialog();

} // namespace products
