#pragma once
// The front menu inside the launcher's frame: Go of the planning frame (the
// planner on the user's template, in the chosen run mode), Go of the saved
// solutions frame (the viewer with its way of choosing), and the menus that
// open a load file (Open and the four recent files), start the site
// administrator, the user's details, the web publisher, help and Exit.
//
// The window is laid out in twips on the 640 x 480 design and scaled to the
// screen mode when it loads; its texts come from the dictionary
// (ApplyFrontCaptions), its two big pictures from the site's system folder.

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <string>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolBar;

namespace launcher {

// How many colours the front menu's screen shows (common::GetNumColors unless a
// test puts another in): 256 or fewer is warned of when the menu loads.
std::function<float(const QWidget*)>& frontColourCount();

// Opens an Internet address of the Internet menu (platform::openDocument
// unless a test puts another in).
std::function<bool(const std::string&)>& frontOpenAddress();

// Fills the sections of user texts the user's settings file lacks from the
// site's zqsetup.ini (nothing when the settings file does not exist).
void SeedUserTexts(const std::string& settingsFile);

class frmFront : public QWidget {
public:
    explicit frmFront(QWidget* frame, QWidget* parent = nullptr);

    QGroupBox* FraModule1;
    QGroupBox* FraModule2;
    QLabel* imgProducts;
    QLabel* ImgTruck;
    QPushButton* CmdLaunch1;
    QPushButton* CmdLaunch2;
    QRadioButton* optViewer1;
    QRadioButton* optViewer2;
    QStatusBar* sbarMainMenu;
    std::array<QLabel*, 5> panels{}; // status text, units, time, Caps Lock, Num Lock
    QLabel* statusText = nullptr; // panels[0]
    QMenuBar* menuBar;
    QToolBar* tbargNMENU; // its buttons by key: "Open", "WPP", "wizard"
    std::map<std::string, QAction*> actions; // by entry: mnuFile4, mnuFile5, mnuMode1, mnuwpp1, ...
    std::map<std::string, QMenu*> menus; // by entry: mnubar1 .. mnubar8, mnuFile2, mnuTools1, mnuTools2

    // Puts every dictionary text on the window and its frame, makes the custom
    // report folders when the site has none, and applies the stored run mode.
    void ApplyFrontCaptions();
    // The products and vehicle pictures of the system folder; a missing one is
    // told and left empty.
    void LoadFrontPictures();

    void CmdLaunch1_Click();
    void CmdLaunch2_Click();
    void chooseRunMode(int index); // 1 Normal, 2 straight to the results window
    void RunSiteAdministrator();
    void mnuExit_Click();
    void mnuOpen_Click();
    // Help entries 0 to 6 (contents, index, help on help, glossary, new
    // features, -, About); any other beeps.
    void mnuHelp_Click(int index);
    // A tool-bar button: "Open" opens a load file, "WPP" starts the web
    // publisher, "wizard" chooses the run mode straight to the results; any
    // other key does nothing.
    void toolButtonClick(const std::string& key);
    // Rebuilds the recent entries mnuFile7 to mnuFile10 (and their separator,
    // mnuFile11) from the settings file.
    void ShowRecentFiles();

    // Switches the whole site to the language (1..6): [Dictionary] Language and
    // langfile of zqsetup.ini (one save under the change lock), [printing] and
    // [Export] slang of the user's settings file, the path table's dictionary,
    // the dictionary itself and this window's texts. A dictionary that is not
    // there is told and the previous language written back; when that one is
    // missing too, nothing more is switched. A set-up file that cannot be
    // written is told and nothing is switched. True when the new language is in use.
    bool SwitchLanguage(int newLanguage, int previousLanguage);
    // Enables the screen modes that fit a screen of that width, up to the first
    // that does not (none on a 640-pixel screen), and checks the current one.
    void EnableScreenModes(int screenWidth);
    // Mode 1..8: written for the user, and the frame laid out again at its size
    // with a new front menu. The current mode, or a maximised frame, changes
    // nothing. False when nothing changed.
    bool ChooseScreenMode(int mode);
    // Copies the help pages to the user's help folder (the progress in the copy
    // window), hides the two entries that offer it and uses the new folder at once.
    void TransferHelpFiles();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void buildControls();
    void buildMenus();
    // The steps of buildMenus, one menu (or two small ones) each, left to right.
    void buildFileMenu();
    void buildWizardsMenu();
    void buildSettingsMenu();
    void buildResolutionsMenu();
    void buildPublisherAndMailMenus();
    void buildInternetMenu();
    void buildHelpMenu();
    // A new entry kept in `actions` by name; `act` (if any) runs when it is chosen.
    QAction* addEntry(QMenu* menu, const std::string& name, const char* caption, std::function<void()> act);
    // A new menu kept in `menus` by name.
    QMenu* addSubmenu(QMenuBar* owner, const char* name, const char* caption);
    QMenu* addSubmenu(QMenu* owner, const char* name, const char* caption);
    void addSeparator(QMenu* menu, const char* name);
    void checkColours();
    QWidget* m_frame;
    std::string m_dialogFolder; // where Open starts: settled at its first use
};

} // namespace launcher
