#pragma once
// The axle and section form: two axles and three floor sections of a vehicle.
// Modes 1 (vehicle tab) and 2 (vehicle form) edit AxleDialogRecords and OK writes
// the vehicle file sTruckName; mode 3 shows the current loaded vehicle's stored
// figures read only. The rules are in calc/axleform.h.

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QMenu;

namespace calc {

class frmAxels : public QDialog {
    Q_OBJECT
public:
    explicit frmAxels(int16_t mode, QWidget* parent = nullptr);

    int16_t iMode = 1;
    std::string sTruckName;
    std::string sVehicleFileTitle;
    // True after OK in modes 1 and 2 (the file written, or none for a vehicle
    // without one).
    bool UseModelData = false;

    // Loads the dialog: captions, fields, the first drawing.
    void Form_Load();
    void Axle_Fields();
    void Axle_Values();
    // The checks; on a failure the message, the focus on the field, false.
    bool ValidateFields();
    void DrawVehicle();
    void cmdOK_Click();
    void cmdCancel_Click();
    void mnuHelp_Click(int index);

    // The eight edit fields in AxleField order, and their labels (mode 3).
    std::array<QLineEdit*, 8> fields{};
    std::array<QLabel*, 8> labels{};
    std::array<QLabel*, 2> totals{};
    std::array<QLabel*, 3> lblcSectionWgt{};
    QLabel* lblcLength = nullptr;
    QLabel* lblCentreOfGravity = nullptr;
    QLabel* picAxle = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Unloading: the vehicle outer stops showing its axles.
    void done(int result) override;

private:
    void buildControls();
    void setCaptions();
    void setFieldColours(int field, bool focused);
    double fieldValue(int field) const;

    std::array<QLabel*, 9> m_rowCaptions{};
    QLabel* m_front = nullptr;
    QLabel* m_rear = nullptr;
    QLabel* m_frontCont = nullptr;
    QLabel* m_axleFrame = nullptr;
    QLabel* m_sectionFrame = nullptr;
    QMenu* m_helpMenu = nullptr;
};

} // namespace calc
