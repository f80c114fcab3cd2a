#pragma once
// The load-file viewer "View Load File": a pallet load, a secondary pack or the
// pallet loads of an order-fulfilment file, as the import built it into the
// temporary object file, shown before it is taken over: a 3-D picture, its
// identification and description, and a grid of its secondary packs. Another file
// can be imported in its place, order lines stepped through and included, and
// what is shown exported to an object file.
//
// The state and rules live in loadfileviewermodel.h; the window binds to them.

#include "palletimport/loadfileviewermodel.h"

#include <scenecore/gk.h>

#include <QDialog>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace palletimport {

class frmViewLoadFile;

// The exports of File entry 4 (to an object file or a database) and entry 6 (to
// the analysis), by mode; a mode without one has its items disabled and closes
// without asking.
struct ViewerExports {
    std::function<void(frmViewLoadFile&)> toFile[3];
    std::function<void(frmViewLoadFile&)> toAnalysis[3];
};
ViewerExports& viewerExports();

class frmViewLoadFile : public QDialog {
public:
    explicit frmViewLoadFile(ViewerMode mode, QWidget* parent = nullptr);
    ~frmViewLoadFile() override;

    // Imports the source and shows it; false when the first import failed (the
    // window is then not to be shown).
    bool Form_Load();

    ViewerMode mode() const { return m_mode; }
    bool exported() const { return m_exported; }
    void setExported() { m_exported = true; }
    // Set by an export that added products to the analysis: the main window
    // rebuilds its product list from the model afterwards.
    bool analysisChanged() const { return m_analysisChanged; }
    void setAnalysisChanged() { m_analysisChanged = true; }
    OrderLineStepper& stepper() { return m_stepper; }
    // The description as the box holds it, trimmed.
    std::string descriptionText() const;

    // The commands, as the buttons and menus run them.
    void ImportAnother();
    void NextLine();
    void PreviousLine();
    void IncludeClicked();
    void DescriptionClicked();
    void ExportToFile();
    void ExportToAnalysis();
    // File entry 8 and the close button: asks first while nothing was exported.
    void CloseClicked();
    void HelpClicked(int item);

    QLabel *lblcLoadID = nullptr, *lblcPalletName = nullptr, *lblPalletDesc = nullptr, *lblUnitloadNo = nullptr;
    QLabel* picPLoad = nullptr;
    QPlainTextEdit* txtDescInfo = nullptr;
    QPushButton *cmdInfo = nullptr, *cmdPrev = nullptr, *cmdNext = nullptr, *cmdExport = nullptr,
                *cmdAnalysis = nullptr, *cmdAnother = nullptr, *cmdClose = nullptr;
    QCheckBox* chkIncludePalletLoad = nullptr;
    QTableWidget* sprdPalletLoads = nullptr;
    QMenuBar* menuBar = nullptr;
    std::array<QAction*, 9> fileItems{};

    // Esc and the close box: asks first, like Close.
    void reject() override;

private:
    void buildControls();
    void buildMenus();
    void setTexts();
    bool importFirst();
    void showLoad();
    void DrawUnitLoad();
    void DrawSecondaryPack();
    void drawOuter(bool unitLoad);
    void UnitLoad_Fields();
    void SecondaryPack_Fields();
    void fillGrid();
    bool readLine(int line);
    void updateStepButtons();
    bool mayClose();
    void ImportNLF();
    void ImportAnotherSecondaryPack();
    void ImportAnotherOrder();

    ViewerMode m_mode;
    OrderLineStepper m_stepper;
    GkHandle m_unitLoad = 0;
    int m_lineCount = 0;
    bool m_exported = false;
    bool m_analysisChanged = false;
};

// Shows the viewer modally in the mode; returns after it closed (at once when
// its first import failed), true when an export added products to the analysis.
bool ShowLoadFileViewer(QWidget* parent, ViewerMode mode);
// The exports: to object files the pallet load shown (a pallet load) and the
// included order lines (an order fulfilment), each named after the import file;
// a secondary pack to a product database; each mode's load to the analysis.
void InstallViewerFileExports();
// Gives the main window's Database items 7, 8 and 9 (a pallet load, an order
// fulfilment, a product from a pallet-program file) their commands.
void InstallLoadFileViewer();

} // namespace palletimport
