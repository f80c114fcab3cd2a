#pragma once
// The front menu inside the launcher's frame: Go of the planning frame (the
// planner on the user's template, in the chosen run mode), Go of the saved
// solutions frame (the viewer with its way of choosing), and the menus that
// open a load file (Open and the four recent files), start the site
// administrator, the user's details, the web publisher, help and Exit. The
// languages, screen modes, shortcuts, help transfer and support mail are not in
// this build.

#include <QWidget>

#include <functional>
#include <map>
#include <string>

class QAction;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace launcher {

// How many colours the front menu's screen shows (common::GetNumColors unless a
// test puts another in): 256 or fewer is warned of when the menu loads.
std::function<float(const QWidget*)>& frontColourCount();

// Opens an Internet address of the Internet menu (platform::openDocument
// unless a test puts another in).
std::function<bool(const std::string&)>& frontOpenAddress();

class frmFront : public QWidget {
public:
    explicit frmFront(QWidget* frame, QWidget* parent = nullptr);

    QGroupBox* FraModule1;
    QGroupBox* FraModule2;
    QPushButton* CmdLaunch1;
    QPushButton* CmdLaunch2;
    QRadioButton* optViewer1;
    QRadioButton* optViewer2;
    QLabel* statusText; // panel 1 of the status bar
    QMenuBar* menuBar;
    QToolBar* tbargNMENU; // its buttons by key: "Open", "WPP", "wizard"
    std::map<std::string, QAction*> actions; // by entry: mnuFile4, mnuFile5, mnuMode1, mnuwpp1, ...

    void CmdLaunch1_Click();
    void CmdLaunch2_Click();
    void chooseRunMode(int index); // 1 Normal, 2 straight to the results window
    void RunSiteAdministrator();
    void mnuExit_Click();
    void mnuOpen_Click();
    // A tool-bar button: "Open" opens a load file, "WPP" starts the web
    // publisher, "wizard" chooses the run mode straight to the results; any
    // other key does nothing.
    void toolButtonClick(const std::string& key);
    // Rebuilds the recent entries mnuFile7 to mnuFile10 (and their separator,
    // mnuFile11) from the settings file.
    void ShowRecentFiles();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void checkColours();
    QWidget* m_frame;
    std::string m_dialogFolder; // where Open starts: settled at its first use
};

} // namespace launcher
