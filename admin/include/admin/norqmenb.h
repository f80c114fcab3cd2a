#pragma once
// The administration menu: every function of the site administrator twice, as a
// button with its label and as an entry of the File menu. The web publisher's
// functions (its users and catalogue unlocks) are offered only where the marker
// file "wpp.exe" stands in the program-binaries folder.

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <string>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;

namespace admin {

class norqmenb : public QWidget {
public:
    // area: where the user list opens; exit: what ends the program.
    norqmenb(QMdiArea* area, std::string callingUser, std::function<void()> exit, QWidget* parent = nullptr);

    QPushButton* Cmd_userlist;
    QPushButton* cmd_syspa;
    QPushButton* Cmd_act;
    QPushButton* cmd_AWPP;
    QPushButton* cmd_ACatalogue;
    QPushButton* Cmd_print;
    QPushButton* Cmd_exit;
    QLabel* Image1; // the site's logo
    QStatusBar* statusNorqAD;
    std::array<QLabel*, 5> panels{}; // status text, units, time, Caps Lock, Num Lock
    QMenuBar* menuBar;
    std::map<std::string, QAction*> actions; // by entry name: mnuuser, mnuexit, mnuHelpItem2, mnuCatalog0, ...
    std::map<std::string, QMenu*> menus; // mnuCatalogue

    bool showsSiteLogo() const { return m_siteLogo; }

    void Cmd_userlist_Click();
    void cmd_syspa_Click();
    // The connected users (1) or the web publisher's (2), and the shared catalogues.
    void showActive(int style);
    void showSharedCatalogues();
    void Cmd_exit_Click();
    void showGlossary();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildMenus();
    void showLogo();

    QMdiArea* m_area;
    std::string m_callingUser;
    std::function<void()> m_exit;
    std::map<QObject*, std::pair<QLabel*, int>> m_labels; // button: its label and status text
    bool m_siteLogo = false;
};

} // namespace admin
