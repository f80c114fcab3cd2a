#pragma once
// The description dialog of the main window's pages: the old caption shown, a
// new one typed. The caller fills DescriptionEdit, shows the dialog modally and
// reads the accepted text back (trimmed); Cancel or Esc accept nothing.

#include <string>

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace webpub {

struct DescriptionEditRecord {
    std::string oldText;
    std::string newText; // in: the text to edit; out: the accepted text
    bool accepted = false;
};
DescriptionEditRecord& DescriptionEdit();

class frmEdit : public QDialog {
public:
    explicit frmEdit(QWidget* parent = nullptr);

    QLabel* lblcOLD() const { return m_old; }
    QLineEdit* txtcEdit() const { return m_edit; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdCancel() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    QGroupBox* m_frameOld;
    QGroupBox* m_frameNew;
    QLabel* m_old;
    QLineEdit* m_edit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

// Fills the record, shows the dialog modally over the owner and gives the
// accepted text, or nothing when the user cancelled.
bool AskDescription(const std::string& oldText, const std::string& newText, std::string& accepted,
                    QWidget* owner = nullptr);

} // namespace webpub
