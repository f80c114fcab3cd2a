#pragma once
// The vehicle tab of the main window: the two-column vehicle chooser, the eight
// value fields (0-3 shown as read-only labels for a vehicle from a file), the
// preview of "nqSpace" and the tab's commands. The values live in the vehicle
// record and the kernel outers (calc/trucktab.h); the tab only shows them.

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <scenecore/gk.h>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace planner {

class MainForm;

// The vehicle directory dialog (style 2) and the default-vehicle dialog (style 4)
// of the product forms; true when it changed the settings. Installed by the
// program; without it the commands do nothing.
using VehicleDirectoryOpener =
    std::function<bool(QWidget* owner, int style, const std::string& callingLsc)>;
VehicleDirectoryOpener& vehicleDirectoryOpener();

class VehicleTab : public QWidget {
    Q_OBJECT
public:
    explicit VehicleTab(MainForm& window);
    ~VehicleTab() override;

    // While set, a change of the chooser's selection is ignored.
    bool bFirst = false;

    void SetTruckTabPhrases();
    void FillTruckCombo();
    void FillDefaultTruck();
    void TruckRest_Fields();
    void SelectTruck(const std::string& name);
    std::string SetTruckTab() const;
    void RefreshTruckPreview();
    void SetInputDataTruck();
    void SaveInputDataTruck();
    void ConvertUnits();
    // The chooser's selection handling (also run again by the edit command).
    void ChooserSelected();

    void NewTruck();
    void EditTruck();
    void AxleInfo();
    void TruckDirectory();
    void DefaultTruck();
    void mnuColour(int index);
    void mnuDSH(int index);

    QComboBox& chooser() const { return *cbogTruck; }
    QLineEdit& field(int i) const { return *txtcTruckDim.at(static_cast<std::size_t>(i)); }
    QLabel& label(int i) const { return *lblcTruckDim.at(static_cast<std::size_t>(i)); }
    QLabel& picture() const { return *picTruck; }
    // Copies of the product tab's second row: input options, problem name and
    // code, loading options, calculate.
    QPushButton& commandButton(int k) const { return *m_commands.at(static_cast<std::size_t>(k)); }
    // True while fields 0-3 are shown as labels.
    bool fieldsAsLabels() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void showFields(const std::array<double, 8>& values);
    void setFieldsAsLabels(bool labels);
    void selectRow(int row);
    int chosenRow() const;
    std::string rowFileName(int row) const;
    void refreshCaption();
    void drawPreview(GkHandle space);

    MainForm& m_window;
    // The row that the chooser's own index change has just read, so that the user's
    // choosing it does not read it twice; -1 when none.
    int m_readOnChange = -1;
    QLabel* pan3Truck = nullptr;
    QComboBox* cbogTruck = nullptr;
    QLabel* pan3TruckDims = nullptr;
    QWidget* m_frame = nullptr;
    std::array<QLabel*, 8> pan3TruckDim{};
    std::array<QLineEdit*, 8> txtcTruckDim{};
    std::array<QLabel*, 4> lblcTruckDim{};
    std::array<std::string, 8> m_tags;
    std::string m_chooserTag;
    QLabel* picTruck = nullptr;
    QPushButton* cmdNewTruck = nullptr;
    QPushButton* cmdEditTruck = nullptr;
    QPushButton* cmdAxelInfo = nullptr;
    std::array<QPushButton*, 4> m_commands{};
};

} // namespace planner
