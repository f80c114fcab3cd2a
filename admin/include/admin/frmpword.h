#pragma once
// The log-on of the site administrator: the administrator password (or, when the
// site switches it on, the day's service password) before anything is shown.
// The entry is masked and trimmed and compared with its letter case; a wrong
// entry is told and the box emptied, as often as the user likes. End, or closing
// the dialog, leaves the log-on refused.

#include "admin/adminpasswordstore.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace admin {

// What an entry is checked against, made once at the program's start.
struct LogOnCheck {
    PasswordStore store;
    std::string storeFile; // named when the store is damaged
    bool serviceLogon = false;
    std::string servicePassword;
};

// Whether the typed text logs on: trimmed, the stored password or, when the
// service log-on is on, the day's service password.
bool AcceptsEntry(const LogOnCheck& check, const std::string& typed);

class frmPWord : public QDialog {
public:
    explicit frmPWord(const LogOnCheck& check, QWidget* parent = nullptr);

    QLabel* pan3PW;
    QLineEdit* txtcPW;
    QPushButton* cmdOK;
    QPushButton* cmdEnd;

    bool LogOnAccepted = false;
    void cmdOK_Click();

private:
    const LogOnCheck& m_check;
};

// After a log-on without a stored password: the new password typed twice
// (letters only, masked). OK with two equal entries saves it; Cancel saves
// nothing and the caller ends the program.
class frmSetPassword : public QDialog {
public:
    explicit frmSetPassword(std::string storeFile, QWidget* parent = nullptr);

    QLineEdit* txtNew;
    QLineEdit* txtConfirm;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    bool Saved = false;
    void cmdOK_Click();

private:
    std::string m_storeFile;
};

} // namespace admin
