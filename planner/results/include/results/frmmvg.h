#pragma once
// The results window: the loaded vehicles and products of a solution drawn by the
// kernel into up to four pictures, beside the view panels, the quick-info picture,
// the toolbar, the menus and the status bar. It opens after a calculation, with
// the solution still in memory, or on a stored solution. Modeless; it deletes
// itself when it closes, and the program's after-close hook then runs.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QMainWindow>

#include "reports/resultsservices.h"
#include "results/buildupsteppanel.h"
#include "results/diagramlists.h"
#include "results/picturegrowth.h"
#include "results/resultsmenus.h"
#include "results/solutionfile.h"
#include "results/viewertables.h"

#include <scenecore/gk.h>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolBar;

namespace results {

class PictureBox;
struct PictureCommand;

class frmMVG : public QMainWindow, public reports::ResultsServices {
public:
    explicit frmMVG(QWidget* parent = nullptr);
    ~frmMVG() override;

    // The form's load: the start after a calculation or on a stored solution.
    // False when the set-up failed and the window closes itself.
    bool Form_Load();

    void DrawPicture(int16_t picture);
    void mvDTUpdate(int16_t picture);
    void switchNewDiagram(int16_t type) override;
    void setCurrentPicture(int16_t n) override { m_currentPicture = n; }
    void buildListByDiagram();
    void LoadViewsByDiagram(int32_t diagramId);
    void FillQPanel();
    void setSwitch(int16_t value);
    void CmdFormatClick();
    void CmdFPClick();
    void pictureClick(int index);
    void pictureGotFocus(int index);
    void viewListChosen(int row);
    void productSpinnerChanged(int value);
    void containerSpinnerChanged(int value);
    void mnuFileClick(int index);
    void mnuAlertClick(int index);
    // -1 when saved, 0 when the file dialog was cancelled.
    int16_t SaveSolution(int16_t mode);
    void ArrangePictures(int layout);
    // Turns the current picture to quarter turn index - 1 (options 1-4).
    void Opt3RotClick(int16_t index);
    // Rebuilds picture n's context with its stored orientation (cell 18) and redraws it.
    void rotatePicture(int16_t picture);
    void ApplyLayout();
    // Edit > Copy Graphics: the pictures to the clipboard behind the progress form.
    void CopyGraphicsWithProgress();

    // The right-click menu of picture 1-4: button 2 on the current picture pops it up.
    void Pic3DMouseDown(int index, int button);
    void mnuRCitemClick(int item);
    QMenu* rightClickMenu() const { return m_menus->rightClick(); }
    // Package colours and the colour options of the whole solution.
    void mnuColourClick(int16_t index);
    void ChangePackageColour();
    void RestoreOriginalColours();
    void ApplyColourOptions();
    // Open flaps of the current picture (value -1 ticked, 0 not).
    void chk3OflapsClick(int16_t value);
    void cmdRotClick();
    QCheckBox* checkBox(const std::string& name) const;
    QRadioButton* colourOption(int index) const { return m_optColour[static_cast<std::size_t>(index)]; }

    // Build-up and side views (layout 6) and the way back to layout 4.
    void ShowBuildUpViews();
    void ShowAllSideViews();
    void RestoreViews();
    void mnuBuildClick(int index);
    void mnuBVClick(int index);
    void mnuSidesClick(int index);
    void mnuSVClick(int index);
    // The step panel over the current picture's build-up.
    void StartBuildUpStepper(int16_t viewMode);
    void CmdSSClick(int16_t button);
    void CmdCloseClick();
    void cmdCancelClick();
    QPushButton* stepButton(int index) const { return m_stepPanel->stepButton(index); }
    QPushButton* stepCloseButton() const { return m_stepPanel->closeButton(); }
    QPushButton* stepCancelButton() const { return m_stepPanel->cancelButton(); }
    QString stepCaption() const { return m_stepPanel->caption(); }
    // DiagramId and ViewMode of pictures 1 and 2 as layout 4 showed them, from 1.
    const std::array<int16_t, 5>& savedPictureChoices() const { return m_savedPictureChoices; }

    // View options: the option boxes (ticked or not), Show All, the dimension
    // labels and the View menu's own items.
    void chk3swClick(bool ticked);
    void chk3sContentClick(bool ticked);
    void chk3SLClick(bool ticked);
    void chkAxleClick(bool ticked);
    void chkSCFlagClick(bool ticked);
    void mnuShowAllClick(int index);
    void mnuLabelClick(int index);
    void mnuViewClick(int index);

    // reports::ResultsServices
    void PrepareContainerContext(int16_t container, int16_t purpose) override;
    void SetViewerWindowsHidden(int16_t flag) override;
    void mvUpdateNLF() override;
    bool AskMissingNameOrCode(int16_t column, std::string& text) override;
    bool EditTemplateProperties(reports::TemplateRecord& record) override;
    void ShowSecondaryAction(const std::string& line1, const std::string& line2) override;
    void HideSecondaryAction() override;

    // What the window shows, for the program and its tests.
    PictureBox* picture(int index) const { return m_pictures[static_cast<std::size_t>(index)]; }
    int16_t currentPicture() const { return m_currentPicture; }
    bool viewChanged() const { return m_viewChanged; }
    void setViewChanged(bool changed) { m_viewChanged = changed; }
    int16_t lastDrawnViewMode() const { return m_lastDrawnViewMode; }
    int16_t formatSwitch() const { return m_formatSwitch; }
    const std::vector<DiagramListEntry>& productList() const { return m_lists.products(); }
    const std::vector<DiagramListEntry>& containerList() const { return m_lists.containers(); }
    QListWidget* viewList() const { return m_views; }
    QSpinBox* productSpinner() const { return m_updProduct; }
    QSpinBox* containerSpinner() const { return m_updTruck; }
    QToolBar* toolbar() const { return m_menus->toolbar(); }
    QAction* toolButton(int index) const { return m_menus->button(index); }
    // The menu items that still run the placeholder command (their command is
    // not built yet), as "menu(index)".
    std::vector<std::string> PlaceholderItems() const { return m_menus->placeholderItems(); }
    QAction* menuItem(const std::string& menu, int index) const { return m_menus->item(menu, index); }
    QLabel* statusPanel(int index) const { return m_status[static_cast<std::size_t>(index)]; }
    QLabel* productLabel() const { return m_lblProduct; }
    QLabel* containerLabel() const { return m_lblTruck; }
    QLabel* viewCaption() const { return m_lblcView; }
    QFrame* viewPanel(int index) const { return m_panView[static_cast<std::size_t>(index)]; }
    QFrame* quickInfoPanel() const { return m_panQR; }
    QPushButton* formatButton() const { return m_cmdFormat; }
    const PictureLayoutTable& layoutTable() const { return m_table; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Grown beyond its design size, the window gives the room to the pictures: their
    // places are the design's scaled by the growth, the control panels keep their
    // size at the top right, and every picture is drawn again at its new size.
    void fitToWindow();
    void redrawAtSize(int16_t n);

private:
    void buildControls();
    void buildPanels();
    void buildStatusBar();
    void wireControls();
    void wireAction(QAction* action, std::function<void()> run) { m_menus->wire(action, std::move(run)); }
    void wireHandovers();
    void wireReportCommands();
    void wirePublisher();
    void wireCustomReports();
    void BuildCustomReportMenu();
    void CheckMailClient();
    void runLoadEditor();
    void imageMenu(int16_t index);
    void openLoadingSequence();
    void wireRotation();
    void wireContextMenu();
    void wireColours();
    void wireFlaps();
    void redrawAllPictures();
    void wireCommands();
    void wireStatusTexts();
    void showViewPanel(int shown);
    void mnuDescClick(int16_t index);
    void mnuRPTStyleClick(int16_t index);

    void wireBuildUp();
    void saveStandardPictures();
    void showCurrentContainerEverywhere();
    void setStepperLock(bool locked);
    void endStepperOnLayoutChange();
    void wireOptions();
    void redrawContainers();
    void changeSecondPictureContainer(const std::function<void(GkHandle)>& change);
    void applyPanelLabel();
    void reviewNameAndCode();
    void setDecimalPlaces();
    void showStoredAxleInfo();
    void openInputDialog();

    bool InitResultsWindow();
    bool InitViewerWindow();
    void showViewerPictures();
    void placeQuickInfoPanel();
    bool SetUpResultsWindow();
    bool LoadStartCells();
    void closeAfterFailure(const std::string& prompt);
    void SetResultsWindowCaptions();
    void ReadReportStyleSettings();
    void mvExtraOptions();
    void SetDisplayOptionBoxes();
    void finishStart();

    void SetViewAndDraw(int16_t viewMode);
    void SetViewAndDrawAll(int16_t viewMode);
    void ShowPictureObjectLabels();
    void ShowContainerLabel(int32_t diagramId);
    void ShowProductLabel(int32_t diagramId);
    void selectViewOf(int16_t picture);
    void mvCurrentObjectEnv(int16_t picture);
    void SetContentOptionBoxes(int16_t picture);
    void EnableColourImageMenus(int16_t picture);
    void ShowRotationChoice(int16_t orientation);
    void missingObject(int32_t diagramId);
    // A choice of the view list or the right-click menu run on the current picture.
    void runPictureCommand(const PictureCommand& command);
    bool outsideStandardLayout();

    void saveKernelFile();
    bool Form_Unload();
    void clearLeavingFlags();

    PictureLayoutTable m_table;
    PictureGrowth m_growth;
    DiagramLists m_lists;
    SolutionFile m_solution;
    std::unique_ptr<ResultsMenus> m_menus;
    std::vector<PictureBox*> m_pictures; // 1-7
    std::vector<QFrame*> m_panView; // 1-5
    QFrame* m_panDiag = nullptr;
    QFrame* m_panActivate = nullptr;
    QFrame* m_panMV = nullptr;
    QFrame* m_panQR = nullptr;
    QFrame* m_panZoom = nullptr;
    QListWidget* m_views = nullptr;
    QSpinBox* m_updProduct = nullptr;
    QSpinBox* m_updTruck = nullptr;
    QLabel* m_lblProduct = nullptr;
    QLabel* m_lblTruck = nullptr;
    QLabel* m_lblcView = nullptr;
    std::vector<QLabel*> m_pan3DTypes; // 1-2
    std::map<std::string, QCheckBox*> m_checks;
    std::vector<QRadioButton*> m_opt3Rot; // 1-4
    std::vector<QRadioButton*> m_optColour; // 1-2
    BuildUpStepPanel* m_stepPanel = nullptr;
    std::array<int16_t, 5> m_savedPictureChoices{};
    QFrame* m_fra3Rot = nullptr;
    std::map<std::string, QPushButton*> m_commands; // CmdFP, cmdFO, cmdRot, cmdCP, CmdSummary, CmdOR
    QPushButton* m_cmdFormat = nullptr;
    std::vector<QLabel*> m_status; // 1-6

    int16_t m_currentPicture = 1;
    bool m_viewChanged = false;
    std::vector<std::pair<QWidget*, QPoint>> m_panelHomes; // the panels' design places
    bool m_saved = false;
    int16_t m_lastDrawnViewMode = 0;
    int16_t m_formatSwitch = 0;
    bool m_unloading = false;
    bool m_closingByMenu = false;
    bool m_leaving = false;
    bool m_unloaded = false;
    bool m_quitOnLastClosed = true;
};

// Opens the window after a calculation (modeless; the caller hides the frame) or
// on a stored solution. Null when its set-up failed and it closed itself.
frmMVG* OpenResultsWindow();

// The planner's host procedures and its opener for the calculation: no dialogs of
// its own, and after the window closes the input comes back (EndResultsView).
void InstallPlannerResultsWindow();

// The report and export commands of the window that are not built yet record
// their name here and do nothing; tests read the list.
std::vector<std::string>& pendingCommands();

} // namespace results
