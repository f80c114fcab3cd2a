#pragma once
// The arrangement wizard: the pack type and name, the counts along the case's
// length, width and height, the upright side and turn of the packs, the divider
// type and caliper, pack and divider colours and the pack image of product n's
// arrangement (its model is calc::nqArrangeWizZQ, which shows this window from
// newArrangement). Every change rebuilds the arrangement and draws it; closing
// saves the input file to its working copy.

#include <platform/placement.h>

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

#include <scenecore/gk.h>

#include "calc/arrangement.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace products {

class frmArrangeWIZ : public QDialog {
public:
    frmArrangeWIZ(calc::nqArrangeWizZQ& parent, QWidget* owner = nullptr);
    ~frmArrangeWIZ() override;

    QComboBox *MhgPType = nullptr, *MhgPName = nullptr, *MhgDivider = nullptr, *MhgKaliDiv = nullptr;
    std::array<QLineEdit*, 3> txtcDimN{};
    std::array<QLabel*, 3> lblcDL{};
    std::array<QRadioButton*, 2> opt3RVdim{};
    std::array<QRadioButton*, 3> opt3Dv{};
    QGroupBox* fra3DV = nullptr;
    QLabel *Pan3Divider1 = nullptr, *PicBD = nullptr;
    QTableWidget* MhgDIR = nullptr;
    QPushButton* CmdOK = nullptr;
    QMenuBar* menuStrip = nullptr;
    QAction *mnuExit = nullptr, *mnuCalipers = nullptr, *mnuPackNames = nullptr, *mnuPackColour = nullptr,
            *mnuUndoColour = nullptr, *mnuDividerColour = nullptr, *mnuImage = nullptr;
    std::array<QAction*, 6> mnuHelp{};

    int16_t orientationCode() const { return m_code; }
    int16_t packKind() const { return m_kind; }
    int packTypeIndex() const { return m_typeIndex; }
    bool gateOpen() const { return m_gate; }

    // The change handlers, as the controls call them.
    void packTypeChosen(int index);
    void dividerTypeChosen(int index);
    void caliperLeft();
    void countChanged(int axis);
    void turnChosen(int option);
    void uprightChosen(int option);
    void packNameLeft();
    // Closing: contexts gone, the input file saved to its working copy.
    void closeWizard();

    // The working copy of the input file: "tempnlf." and the user id in the
    // user's temporary folder.
    static std::string workingCopyPath();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void buildMenus();
    void connectControls();
    void open();
    void startNew();
    void loadStored();
    void fillLists();
    void fillCalipers();
    void fillPackNames(bool trimmed);
    void captionRules();
    void setOptionsFromCode();
    void rebuild();
    void draw();
    void lettersAndSummary();
    void deleteScriptPack();
    double caliper() const;
    int16_t count(int axis) const;
    std::string typeName() const;
    void packColour();
    void undoColour();
    void dividerColour();
    void addImage();
    void help(int entry);

    calc::nqArrangeWizZQ& m_parent;
    int m_typeIndex = 0;
    int16_t m_kind = 1;
    int16_t m_dividerType = 0;
    int16_t m_code = 0;
    int m_upright = 3;
    bool m_gate = false;
    std::string m_objectRecord;
    std::string m_savedHelp;
    platform::ui::Growth m_growth;
};

// Shows the wizard for the model's product; installed as the model's wizard.
void InstallArrangementWizard();

} // namespace products
