#pragma once
// The administrator's windows over what programs leave behind: the users
// connected to the main programs (zqconnect.nul) or to the web publisher
// (conwpp.nul), the shared catalogues the publisher's users hold
// (conwppcat.nul), and the lock of a global catalogue ([connected] of its
// name.map).
//
// The list windows read their register when they open; Delete takes entries
// off the list; OK reads the register again under its change lock and removes
// only the entries taken off (matched by all their fields), so entries other
// programs added meanwhile stay; Cancel writes nothing. The calling user's own
// entries (the id compared without case) are never removed.

#include "common/registers.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTreeWidget;

namespace admin {

// The list of one register.
class RegisterList : public QWidget {
public:
    // The entries the list holds; true when it was removed (false: refused and told).
    bool Cmd_Delete_Click();
    // Removes from the register what was deleted here; false when it could not be written (told).
    bool Cmd_ok_Click();
    void Cmd_Esc_Click();

    QTreeWidget* list;
    QPushButton* Cmd_ok;
    QPushButton* Cmd_Delete;
    QPushButton* Cmd_Esc;
    QStatusBar* statusNorqAD;
    std::array<QLabel*, 5> panels{};

    const std::vector<common::RegisterEntry>& entries() const { return m_entries; }

protected:
    RegisterList(std::string file, std::size_t recordSize, std::string callingUser, QWidget* parent);
    // Fills the list from the register; the numbers are the entries' places as read.
    void load(int captionPhrase, bool withFolder);
    // The reason the selected entry may not go (its message shown), else true.
    virtual bool mayRemove(const common::RegisterEntry& entry) = 0;
    const std::string& callingUser() const { return m_callingUser; }

private:
    std::string m_file;
    std::size_t m_recordSize;
    std::string m_callingUser;
    std::vector<common::RegisterEntry> m_entries; // still listed, in list order
    std::vector<common::RegisterEntry> m_removed;
};

// style 1: the users connected to the main programs; 2: the web publisher's users.
class Active : public RegisterList {
public:
    Active(int style, std::string callingUser, QWidget* parent = nullptr);
    const int Style;

protected:
    bool mayRemove(const common::RegisterEntry& entry) override;

private:
    std::vector<common::RegisterEntry> m_connected; // zqconnect.nul, for the checks of style 2
};

// The shared catalogues the publisher's users hold.
class ACatalogue : public RegisterList {
public:
    explicit ACatalogue(std::string callingUser, QWidget* parent = nullptr);

protected:
    bool mayRemove(const common::RegisterEntry& entry) override;

private:
    std::vector<common::RegisterEntry> m_connected, m_publisherUsers;
};

// A global catalogue's folder chosen by the user (without its final slash); ""
// when cancelled or when the folder is no catalogue (told).
std::string navigateToFolder(QWidget* owner);
// The folder browser behind navigateToFolder (common::BrowseForFolder unless a
// test puts another in): the chosen folder, "" when cancelled.
std::function<std::string(QWidget*, const std::string& title)>& catalogueFolderBrowser();

// The lock of one global catalogue, shown until it is removed or closed.
class frmGlobal : public QDialog {
public:
    frmGlobal(std::string catPath, std::string callingUser, QWidget* parent = nullptr);
    const std::string CatPath; // ends in '/'
    QLabel *lblName, *lblCatalog, *lblUserID, *lblDate, *lblTime;
    QPushButton *cmdDelete, *cmdClose;
    // Asks before removing another user's lock; refuses the caller's own.
    void cmdDelete_Click();

private:
    std::string m_callingUser;
};

// The global catalogue's unlock: its folder chosen, a free catalogue told, else
// its lock shown (frmGlobal, modeless, owned by owner). The dialog shown, or null.
frmGlobal* UnlockGlobalCatalogue(QWidget* owner, const std::string& callingUser);

// Which catalogue to free: a shared one (the list) or a global one.
class frmSelectUnlock : public QDialog {
public:
    // showShared: opens the shared catalogues' list (the menu's own way).
    frmSelectUnlock(std::string callingUser, std::function<void()> showShared, QWidget* parent = nullptr);
    QRadioButton* optCatalogue0;
    QRadioButton* optCatalogue1;
    QPushButton *cmdOK, *cmdCancel;
    void cmdOK_Click();

private:
    std::string m_callingUser;
    std::function<void()> m_showShared;
};

} // namespace admin
