#pragma once
// The multi-purpose input dialog: one small modal dialog whose mode, put into
// InputDialogMode of the viewer's state by the opener, chooses what it asks:
//   2  the decimal places of the dimension labels ([Main-Viewer] LabelDP),
//   3  the analysis' product name and code and the package name of the current picture,
//   4  the product name and code,
//   9  the product name and code for the publisher request (NameCodePrompt),
//   6  the settings of a custom report template (the template record).
// After the dialog the mode tells the opener what happened: Cancel (or closing the
// dialog) sets it to 0, OK leaves it as it was. With mode 0 nothing is shown.
//
// The dialog is shown through common::runModal, so a test installs a modal runner
// (common::setModalRunner) that fills the fields of the frmMIS it is handed and
// clicks OK or Cancel; nothing waits in exec().

#include <cstdint>
#include <string>

#include <QDialog>

#include <scenecore/gk.h>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace reports {
struct TemplateRecord;
}

namespace results {

// What mode 9 asks for and answers: Kind 1 the product name, 2 the product code;
// on OK Text holds the chosen field's text.
struct NameCodePromptRecord {
    uint8_t Kind = 0;
    std::string Text;
};
NameCodePromptRecord& NameCodePrompt();

class frmMIS : public QDialog {
public:
    // packageOuter: the package outer of the results window's current picture,
    // whose name mode 3 shows and writes (0: none). The template record of mode 6
    // is the program's one unless another is given.
    explicit frmMIS(GkHandle packageOuter = 0, QWidget* parent = nullptr, reports::TemplateRecord* record = nullptr);

    // Sets the dialog up for InputDialogMode; false with mode 0 (nothing to show).
    bool Form_Load();
    void cmdOKClick();
    void cmdCancelClick();
    // Mode 6: the units option 0 (millimetres) or 1 (inches) chosen.
    void OptUnitsClick(int index);
    // Mode 6: the report-type list's choice changed.
    void cbogListClick();

    int16_t mode() const { return m_mode; }
    // The dialog's controls by their names ("txtcProductName", "cbogDSplit" with
    // index 1 or 2, "pan3Split" with 0 or 1, "OptUnits" with 0 or 1, "cmdOK", ...);
    // null for a name the dialog does not have.
    QWidget* control(const std::string& name, int index = 0) const;
    QLineEdit* field(const std::string& name) const;
    QComboBox* list(const std::string& name, int index = 0) const;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setUpDecimals();
    void setUpNameCode();
    void setUpTemplate();
    void showSplitLists(bool shown);
    void nameUnitPanels();
    bool okDecimals();
    bool okTemplate();
    void okNameCode();
    double fieldNumber(const QLineEdit* edit) const;

    GkHandle m_packageOuter = 0;
    reports::TemplateRecord* m_record = nullptr;
    int16_t m_mode = 0;

    QLabel* m_pan3Decimal = nullptr;
    QLineEdit* m_txtc3Decimal = nullptr;
    QLabel* m_pan3ProductName = nullptr;
    QLineEdit* m_txtcProductName = nullptr;
    QLabel* m_pan3ProductCode = nullptr;
    QLineEdit* m_txtcProductCode = nullptr;
    QLabel* m_pan3PackName = nullptr;
    QLineEdit* m_txtcPackName = nullptr;
    QLabel* m_lblcBBL = nullptr;
    QGroupBox* m_fraum = nullptr;
    QRadioButton* m_optUnits[2] = {nullptr, nullptr};
    QComboBox* m_cbogList = nullptr;
    QLabel* m_pan3PicType = nullptr;
    QComboBox* m_cbogPicType = nullptr;
    QLabel* m_pan3Ver = nullptr;
    QComboBox* m_cbogVer = nullptr;
    QLabel* m_pan3Split[2] = {nullptr, nullptr};
    QComboBox* m_cbogDSplit[2] = {nullptr, nullptr}; // lists 1 and 2
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

// The opening contract for the results window's own modes 2, 3 and 4: sets
// InputDialogMode, shows the dialog modally and returns the mode afterwards
// (0 when cancelled).
int16_t ShowInputDialog(int16_t mode, GkHandle packageOuter = 0, QWidget* parent = nullptr);

// Mode 9: kind 1 asks for the product name, 2 for the code. True on OK with the
// chosen text in text (and in NameCodePrompt); false on Cancel, text unchanged.
bool AskNameOrCode(uint8_t kind, std::string& text, QWidget* parent = nullptr);

// Mode 6 on the given template record (EditKind 2 a new template, 1 an existing
// one). True when OK stored the values (Accepted is then -1); false on Cancel.
bool EditTemplateProperties(reports::TemplateRecord& record, QWidget* parent = nullptr);

} // namespace results
