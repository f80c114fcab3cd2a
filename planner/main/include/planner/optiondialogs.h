#pragma once
// The small modal dialogs of the main window: problem definition, input options,
// loading rules, control face, the pallet load to import and the products that
// failed to go into the analysis. Each reads its values when it is made and
// writes them back only on OK; tests drive them through ok() and cancel().

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace planner {

class frmprobdef : public QDialog {
public:
    explicit frmprobdef(QWidget* parent = nullptr);
    void ok();
    QLineEdit* name = nullptr;
    QLineEdit* code = nullptr;
    QDateEdit* date = nullptr;
};

class frmInputOptions : public QDialog {
public:
    explicit frmInputOptions(QWidget* parent = nullptr);
    // 0 from the main window, 1 from the product dialog (the units stay as they are).
    int16_t ICalledBy = 0;
    bool DialogResult = false;
    void showEvent(QShowEvent* event) override;
    void SetFormOptions();
    void ok();
    void cancel();
    QCheckBox* showDescription = nullptr;
    QRadioButton* metric = nullptr;
    QRadioButton* english = nullptr;
    QPushButton* problemButton = nullptr;
    QWidget* unitsFrame = nullptr;
};

class frmLoadRules : public QDialog {
public:
    explicit frmLoadRules(QWidget* parent = nullptr);
    bool ShowNonStackable = false;
    void showEvent(QShowEvent* event) override;
    void Loading_Fields();
    // True (after its message) when a value is out of range.
    bool Loading_Error();
    void Loading_Values();
    // Closes only when every value is in range.
    void ok();
    QLineEdit* sequence = nullptr;
    QLineEdit* priority = nullptr;
    QLineEdit* stackRestriction = nullptr;
    QCheckBox* nonStackable = nullptr;
};

class frmControlFace : public QDialog {
public:
    explicit frmControlFace(QWidget* parent = nullptr);
    void ok();
    // None, Top, Side, End: the codes 0, 1, 2 and 6.
    QRadioButton* options[4] = {};
};

class frmChooseLoad : public QDialog {
public:
    explicit frmChooseLoad(QWidget* parent = nullptr);
    bool LoadMDA = true;
    bool LoadMax = true;
    int16_t LoadToUse = 3; // 3 also after Cancel, which callers tell by Cancelled()
    bool Cancelled() const { return m_cancelled; }
    void showEvent(QShowEvent* event) override;
    void ok();
    void cancel();
    QRadioButton* options[3] = {};

private:
    bool m_cancelled = false;
};

struct FailedExport {
    int32_t Identifier = 0;
    std::string Name; // 12 characters
    std::string Text; // 200 characters
};
std::vector<FailedExport>& FailedExportList();

class frmFailedProducts : public QDialog {
public:
    explicit frmFailedProducts(QWidget* parent = nullptr);
    QListWidget* list = nullptr;
};

} // namespace planner
