#pragma once
// The main tabbed window: the product list with its buttons on tab 0, the vehicle
// on tab 1, the File menu, the toolbar and the status bar. It holds no copy of the
// analysis: the list is refilled from the input records after every change.

#include "planner/mainform.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace planner {

struct MenuItem;
class VehicleTab;

class frmZQtab : public QMainWindow, public MainForm {
    Q_OBJECT
public:
    explicit frmZQtab(QWidget* parent = nullptr);
    ~frmZQtab() override;

    // The load sequence; run once, before the window is shown.
    void Form_Load();
    void StartActionTimer();
    void RunAction();

    QWidget& widget() override { return *this; }
    void mnuFile_Click(int index) override;
    // The four calculation items (4 to 7); replaced by the calculation's issue.
    std::function<void(int index)> CalculateCommand;
    // Unloads the window and the frame (the frame sets it).
    std::function<void()> UnloadProgram;

    void SetUnits() override;
    void Fillspreadsheet();
    void GetLoadingObj();
    void UpdateSpread() override;
    void RefreshRecentFileMenu() override;
    void SetMenuPhrases();
    void SetToolBars();
    // The vehicle list into the vehicle tab's chooser, and the vehicle record into
    // its eight fields with the current vehicle's row chosen.
    void FillTruckCombo();
    void ListShapeScripts() override;
    void TruckRest_Fields();

    void AddProduct();
    void EditProduct();
    void DeleteProduct();
    void ImportFromDatabase();
    void InputOptionsCommand() override;
    void ProblemNameAndCode() override;
    void LoadingOptions() override;
    bool OpenImportedInputFile(const std::string& loadFile, const std::string& source) override;

    // Tab 0 or 1 became the current tab.
    void TabActivated(int tab);
    void RowClick(int row); // 1-based data row; 0 the header
    void RowDoubleClick(int row);
    // The current data row, 1-based; 0 when none.
    int currentRow() const;

    // Before the analysis is replaced or the program ends: when it changed, asks
    // "Save the changes?" (Yes saves, No drops them). False when the user
    // cancelled or the save failed: everything then stays as it was.
    bool MayDropAnalysis();
    // Saves the analysis to its file, asking for a name when it has none; false
    // when the user cancelled the name or the file could not be written.
    bool SaveAnalysis();

    QTableWidget& productList() const override { return *m_grid; }
    QTabWidget& tabs() const override { return *m_tabs; }
    QLabel& rowLabel() const { return *m_rowLabel; }
    QMenu& fileMenu() const { return *m_fileMenu; }
    QAction* fileItem(int index) const;
    QString statusText(int panel) const;
    QTimer& actionTimer() const { return *m_timer; }
    QComboBox& vehicleChooser() const override;
    QLineEdit& vehicleField(int i) const override;
    VehicleTab& vehicleTab() const override { return *m_vehicleTab; }
    void setStatusText(int panel, const QString& text) override;

private:
    void buildLayout();
    void buildFileMenu();
    void addMenuItems(QMenu& menu, const std::vector<MenuItem>& items);
    void setMenuTexts(QMenu& menu, const std::vector<MenuItem>& items);
    void setFormPhrases();
    void readVehicleFile(bool keepHeight);
    void fillRow(int i);
    void selectRow(int row);
    void refreshRowLabel();
    void fileNew();
    void openInputCommand();
    void fileOpenDefault();
    void saveInputTemplate();
    void openRecentFile(int index);
    bool openInputFileByName(const std::string& path);
    bool openOldInputFile(const std::string& path);
    void afterOldOpen();
    void afterOpen();
    void exitProgram(bool exitFlag);

    QTabWidget* m_tabs = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_rowLabel = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_units = nullptr;
    QMenu* m_fileMenu = nullptr;
    QTimer* m_timer = nullptr;
    std::array<QAction*, 23> m_fileItems{};
    std::array<QPushButton*, 8> m_buttons{};
    VehicleTab* m_vehicleTab = nullptr;
};

} // namespace planner
