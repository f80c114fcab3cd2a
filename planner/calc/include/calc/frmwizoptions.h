#pragma once
// "Loading Rules/Options": the choice of loading wizard and the loading
// component's options. It reads and writes the input data's option string and the
// wizard type of ProgramModeFlags; OK stores them by the chosen wizard, Cancel
// keeps both as they were.

#include <array>

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace calc {

class frmWizOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmWizOptions(QWidget* parent = nullptr);

    // The up-down beside the overhang: one step, bounded to 1..99 as the two
    // digits of the option string allow.
    void UpDownOverhangUp();
    void UpDownOverhangDown();

    // The wizards in the order of OptLoadWiz: built-in, loading component, load
    // editor, fixed options.
    std::array<QRadioButton*, 4> OptLoadWiz{};
    QGroupBox* pan3LoadWiz = nullptr;
    QGroupBox* pan3LoadOpts = nullptr;
    QGroupBox* fraPriority = nullptr;
    std::array<QRadioButton*, 4> optCmplxPriority{};
    QGroupBox* fraCodes = nullptr;
    QCheckBox* chkSeqCodes = nullptr;
    QCheckBox* chkOrientCodes = nullptr;
    QCheckBox* chkStackRest = nullptr;
    QCheckBox* chkLoadCodes = nullptr;
    QGroupBox* fraLoads = nullptr;
    std::array<QRadioButton*, 2> optCmplxNumLoads{};
    QGroupBox* fraOvhFactor = nullptr;
    QLineEdit* txtOverhang = nullptr;
    QToolButton* UpDownUp = nullptr;
    QToolButton* UpDownDown = nullptr;
    QLabel* lblOverhang = nullptr;
    QGroupBox* fraLoadDirection = nullptr;
    std::array<QRadioButton*, 2> optLoadDir{};
    QGroupBox* fraStackRest = nullptr;
    std::array<QRadioButton*, 2> optStackRest{};
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void buildControls();
    void setCaptions();
    void fillFromRecords();
    void TimerLoadRules();
    void OptLoadWizClick(int index);
    void enableOptions(bool codes, bool others, bool loads);
    void stepOverhang(int step);
    void cmdOkClick();
    int chosenWizard() const;
};

} // namespace calc
