#pragma once
// The vehicle form: a new vehicle (mode 1, from the unit template) or the current
// one (mode 2), shown in the current units, checked, previewed and stored as a
// vehicle file of the vehicle folder. Its rules are in calc/vehicleform.h.

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/vehicleform.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace calc {

class frmCreateCLS : public QDialog {
    Q_OBJECT
public:
    explicit frmCreateCLS(int16_t mode, QWidget* parent = nullptr);
    ~frmCreateCLS() override;

    int16_t iMode = 1;
    // True when a vehicle file was written (mode 1: its name is then the current
    // vehicle file name).
    bool UseModelData = false;

    void Form_Load();
    void Form_Phrases();
    void SetMenuPhrases();
    void Form_Fields();
    // The boxes into the work records (with the clamping shown in the boxes).
    void Form_Values();
    bool CheckVehicleFields();
    void DrawVehiclePreview();
    void cmdAxle_Click();
    void cmdSave_Click();
    void mnuHelp_Click(int index);

    QLineEdit* box(VehicleBox b) const { return m_boxes[static_cast<std::size_t>(b)]; }
    VehicleFormModel& model() { return *m_model; }
    QLabel* picTruck = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdAxle = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void makeFieldBoxes();
    QGridLayout* buildFieldGrid();
    QHBoxLayout* buildButtons();
    void buildHelpMenu();
    VehicleFormValues readBoxes() const;
    void showValues(const VehicleFormValues& values);
    void leaveNumericBox(VehicleBox b);
    bool saveNewVehicle();
    bool saveCurrentVehicle();

    std::unique_ptr<VehicleFormModel> m_model;
    std::array<QLineEdit*, kVehicleBoxCount> m_boxes{};
    std::array<std::vector<QLabel*>, kVehicleBoxCount> m_captions{};
    std::vector<std::pair<QLabel*, int>> m_phraseLabels;
    QMenu* m_helpMenu = nullptr;
    bool m_loading = false;
};

} // namespace calc
