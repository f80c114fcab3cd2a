#pragma once
// What the main window's commands, menus and vehicle tab ask of the window: its
// product list, tabs and vehicle fields, its status bar and the commands they hand
// on. The main window (frmzqtab.h) is the one that has this face; the pieces that
// run inside it know only the face, so the window includes them and never the
// other way round.

#include <cstdint>
#include <string>

class QComboBox;
class QLineEdit;
class QString;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace planner {

class VehicleTab;

class MainForm {
public:
    // Set by other windows: the timer's next action (1 edit the selected product,
    // 2 open the product database, 3 end the program) and "the records changed".
    int16_t ActionTimer = 0;
    bool UseModelData = false;

    // The window itself: the owner of the dialogs its commands open.
    virtual QWidget& widget() = 0;

    // The File menu by item index, as the menu and the start mode run it.
    virtual void mnuFile_Click(int index) = 0;
    virtual void RefreshRecentFileMenu() = 0;
    virtual void SetUnits() = 0;
    // Reads the shape folders again and rebuilds the product-type lists.
    virtual void ListShapeScripts() = 0;
    virtual void InputOptionsCommand() = 0;
    virtual void ProblemNameAndCode() = 0;
    virtual void LoadingOptions() = 0;
    // Opens the input-data file an import wrote (loadFile) as the current analysis,
    // named after the imported file (source): the analysis is source's name with
    // the extension "NLF" in source's folder, and the caption shows source's name.
    // False when the user kept the analysis open or the file could not be read.
    virtual bool OpenImportedInputFile(const std::string& loadFile, const std::string& source) = 0;
    // The product list rebuilt from the model (after UseModelData was set).
    virtual void UpdateSpread() = 0;

    virtual QTableWidget& productList() const = 0;
    virtual QTabWidget& tabs() const = 0;
    // The vehicle tab: the chooser and the eight fields (length, width, height,
    // empty weight, maximum load, maximum load height, loadable length and width).
    virtual QComboBox& vehicleChooser() const = 0;
    virtual QLineEdit& vehicleField(int i) const = 0;
    virtual VehicleTab& vehicleTab() const = 0;
    virtual void setStatusText(int panel, const QString& text) = 0;

protected:
    ~MainForm() = default;
};

} // namespace planner
