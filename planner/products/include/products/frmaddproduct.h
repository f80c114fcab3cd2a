#pragma once
// The product dialog's window: thin widgets bound to ProductDialogModel. The
// fields are written into the model before every operation and read back after.

#include <platform/placement.h>

#include <QDialog>

#include <array>
#include <memory>

#include <scenecore/gk.h>

#include "products/productdialogmodel.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QToolButton;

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
    // The main window the dialog serves (its tabs and the product database);
    // none in the database mode and in tests that need none.
    void setMainWindow(planner::frmZQtab* window) { m_window = window; }

    void SetProductMenuPhrases();
    // The name list: the included names of the product-name list, the typed name kept.
    void FillProductNames();

    // The commands of the buttons and menus.
    void colourCommand();
    void imageCommand();
    void defineArrangementCommand();
    void clearArrangementCommand();
    void loadRulesCommand();
    void controlFaceCommand();
    void productDatabaseCommand();
    void trayWallCommand(bool up);
    void showLayersCommand();
    void productNamesCommand();
    void palletInfoCommand();
    void helpCommand(int entry);
    void inputCommand();
    void palletCommand();
    // Set by the object chooser when it added an object file as the current product.
    bool bImportBuild = false;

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
    QToolButton *updnTrayWallUp = nullptr, *updnTrayWallDown = nullptr;
    QMenuBar* mnuBarStrip = nullptr;
    std::array<QAction*, 5> mnuBar{};
    std::array<QAction*, 4> mnuTool{};
    std::array<QAction*, 2> mnuFillWizard{};
    QAction* mnuColour0 = nullptr;
    QAction* mnuDSH0 = nullptr;
    std::array<QAction*, 7> mnuHelp{};

    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void build();
    // build's steps.
    void placeControls();
    void setFieldFilters();
    void connectFields();
    // showFields' steps: the values, the controls' states, the analysis mode's buttons.
    void showFieldValues();
    void showControlStates();
    void showAnalysisButtons();
    void buildMenus();
    void connectCommands();
    GkHandle productOuter() const;
    bool run(bool (ProductDialogModel::*operation)());
    void typeChosen(int index);
    void nameEdited();
    void drawPreview();
    void paintPreview(GkHandle outer);
    void showPalletLoadObject(GkHandle outer);
    void focusRefusedField();

    std::unique_ptr<ProductDialogModel> m_model;
    QWidget* m_client = nullptr;
    planner::frmZQtab* m_window = nullptr;
    bool m_showing = false;
    int m_lastKey = 0;
    GkHandle m_previewOuter = 0; // the outer last drawn in the picture
    platform::ui::Growth m_growth;
};

// Puts this dialog behind the main window's product-dialog hook.
void InstallProductDialog();

// The product database's way in: the dialog on the product in the slot at
// CurrentProductIndex() (which the database grew and filled), adding (uMode 1) or
// editing (2) it, shown modally. useModelData becomes true once OK stored the
// product; the slot's model is deleted again by then.
void ShowDatabaseProductDialog(int uMode, bool& useModelData, QWidget* parent);

} // namespace products
