#pragma once
// The log-in dialog: the user types a 3-letter id; a listed user with an existing
// private folder is registered as connected and the dialog closes. Cancel, and
// the answers that end the program, close it with the end kept: the caller ends
// the program after the dialog, outside Qt's event handling
// (endProgramIfAsked).

#include "common/programend.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace launcher {

class frmUserID : public QDialog {
public:
    explicit frmUserID(QWidget* parent = nullptr);

    QLineEdit* txtID;
    QPushButton* cmdOK;
    QPushButton* cmdCANCEL;
    QLabel* Label1;

    void cmdOK_Click();
    void cmdCANCEL_Click();
    // Throws the kept common::ProgramEnd, if the dialog asked to end.
    void endProgramIfAsked() const;

protected:
    void reject() override;

private:
    void logIn();
    void keepEnd(const std::function<void()>& step);
    std::optional<common::ProgramEnd> m_end;
};

} // namespace launcher
