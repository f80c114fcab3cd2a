#pragma once
// The user list window (every user with id, name and private folder; add,
// edit, delete; OK rewrites the users file) and its two entry forms, Newuser
// and USEDIT, which change the list's rows and nothing on disk.

#include "admin/userentry.h"
#include "admin/userlist.h"

#include <QDialog>
#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTreeWidget;

namespace admin {

class frmUserEntry : public QDialog {
public:
    // Newuser appends to the list; USEDIT replaces the row it was opened on.
    frmUserEntry(EntryKind kind, UserList& list, int row, QWidget* parent = nullptr);

    QLabel* PANUSER_ID;
    QLabel* Panuser_name;
    QLabel* panusdir;
    QLineEdit* txtunid;
    QLineEdit* txtuname;
    QLineEdit* txtusdir;
    QPushButton* cmdBrowse;
    QCheckBox* ChkDefault; // shown only: the users file keeps no such right
    QPushButton* Okay;
    QPushButton* Cancel;
    QLabel* panmessage;

    void Okay_Click();
    void cmdBrowse_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusChanged(QObject* control, bool focused);
    QLineEdit* fieldOf(EntryField field) const;

    EntryKind m_kind;
    UserList& m_list;
    int m_row;
};

class frmLSTUSR : public QWidget {
public:
    // The users file of the site read now; settings files seeded for users
    // without one.
    explicit frmLSTUSR(std::string callingUser, QWidget* parent = nullptr);

    QTreeWidget* LST_USR;
    QPushButton* Cmd_ok;
    QPushButton* Cmd_cancel;
    QPushButton* Cmd_add;
    QPushButton* Cmd_Edit;
    QPushButton* Cmd_Delete;
    QPushButton* Cmdprint;
    QStatusBar* statusNorqAD;
    std::array<QLabel*, 5> panels{}; // status text, units, time, Caps Lock, Num Lock

    const UserList& list() const { return m_list; }

    void Cmd_add_Click();
    void Cmd_Edit_Click();
    void Cmd_Delete_Click();
    void Cmd_ok_Click();
    void Cmd_cancel_Click();
    // On the current printer at once, no dialog.
    void Cmdprint_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRows();
    int selectedRow() const;
    void closeWindow();

    UserList m_list;
    std::string m_callingUser;
};

} // namespace admin
