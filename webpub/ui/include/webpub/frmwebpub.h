#pragma once
// The web publisher's main window: the open catalogue's name and folder, its
// published orders one row a page (row number, caption, date, containers, load
// file; the page number as the row's data), and the commands on them: adding
// orders, the catalogues of the three kinds, the order description and site
// map, the description column, help. The rows and pageEntries() always have
// the same number and order.
//
// A shared catalogue is registered and a global one locked only while it is
// the one open here; closing the window lets it go.

#include "webpub/records.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolBar;
class QTreeWidget;

namespace platform::ftp {
class Session;
}

namespace webpub {

class FrmProgress;
class frmCatalogAdd;
class frmWebPageFTP;

// What the open catalogue was before the chooser came up.
struct PreviousCatalogueRecord {
    std::string name;
    std::string listFile;
    std::string rootFolder;
    uint8_t kind = kPrivateCatalogue;
};

// One page as the sort moves it: its key (caption or date, lower case) and what
// its new number takes along.
struct PageSortRecord {
    std::string key;
    std::string caption;
    std::string date;
    std::string nlf;
    std::string stem; // its files' names before the sort
    int16_t trucks = 0;
    long height = 0;
    long width = 0;
};

class FrmWebPub : public QMainWindow {
public:
    explicit FrmWebPub(QWidget* parent = nullptr);
    ~FrmWebPub() override;

    QTreeWidget* lstgweb() const { return m_list; }
    QLabel* lblcWebName(int i) const { return m_webName[i == 0 ? 0 : 1]; }
    QLabel* lblcPath(int i) const { return m_path[i == 0 ? 0 : 1]; }
    QPushButton* button(const std::string& name) const;
    QAction* action(const std::string& name) const;
    QToolBar* tbargWeb() const { return m_toolbar; }
    QStatusBar* sbarCWP() const { return m_status; }
    std::string statusHelp() const;
    bool cataloguePageOutOfDate() const { return m_outOfDate; }
    void setCataloguePageOutOfDate(bool outOfDate) { m_outOfDate = outOfDate; }

    void SetWindowTexts();
    // Column 0 of every row written anew from 1; the data and pageEntries() stay.
    void RenumberPageList();
    // The catalogue page, the site map and the order description written anew.
    void RefreshCatalogue();
    void RebuildCatalogueXml();
    void selectAll(bool selected);
    void setDescriptionColumn(int item);
    // Options items 10 and 11: the order description or the site map in the browser.
    void viewCatalogueFile(const char* file);
    void toolbarClick(const std::string& key);

    // Add Order: a new catalogue first when none is open, then the stored
    // solutions the user chooses, each an order with its pages.
    void cmdAddClick();
    bool OfferNewCatalogue();
    bool CreateCatalogueByDialog();
    void AddOrderFile(const std::string& path);
    void AddOrderFiles();
    bool CheckAndBuildPages(PageBuildRecordData& record, bool quiet);
    bool BuildOrderPages(PageBuildRecordData& record, bool quiet);
    std::string ChoosePageDescription(bool quiet);
    // The progress window of the last multiple selection (kept for tests until the next one).
    const FrmProgress* lastProgress() const { return m_lastProgress.get(); }

    // The catalogue chooser's side of the window.
    void newCatalogue(int kind);
    void openCatalogue(int kind);
    void OpenChosenCatalogue();
    void RestorePreviousCatalogue();
    PreviousCatalogueRecord& previousCatalogue() { return m_previous; }

    // The rows from pageEntries().
    void showPageEntries();

    // The commands on published pages.
    void cmdDeleteClick();
    // 1 up, 2 down.
    void moveClick(int index);
    // Entries a and b (from 1) change places; false, with nothing changed, when a picture could not be moved.
    bool SwapPages(long a, long b);
    void cmdEditClick();
    void ShowPageLoadFile();
    void cmdCatalogClick();
    // key 1 caption, 2 date; order 1 ascending, 2 descending.
    void SortPages(int key, int order);
    void RebuildPages(const std::vector<PageSortRecord>& records);
    int currentRow() const;
    std::vector<int> selectedRows() const;

    // Deployment: each first needs a catalogue open.
    bool requireCatalogue();
    void ftpUpload();
    bool ConnectFtpSite();
    void UploadCatalogue();
    void copyToFolder();
    // 1 the web address of the last upload, 2 the folder of the last copy.
    void visitAddress(int kind);
    frmWebPageFTP* transferDialog() const { return m_transfer.get(); }
    frmCatalogAdd* addressWindow() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Close is the window's default and cancel button: Enter (but on another
    // button) and Esc press it.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    // The menu bar's menus in their order, each entry under its form name in m_actions.
    void buildFileMenu();
    void buildOptionsMenu();
    void buildSortMenu();
    void buildDeploymentMenu();
    void buildHelpMenu();
    QMenu* addBarMenu(const std::string& name);
    QMenu* addSubMenu(QMenu* menu, const std::string& name);
    QAction* addMenuEntry(QMenu* menu, const std::string& name, std::function<void()> act);
    void buildToolbar();
    void setKind(int kind);
    void appendRow(const PageEntry& entry);
    void setNameLabel();
    // The user's choice of solutions: the first path, "" when cancelled.
    std::string getNLF();
    // Steps 2 to 5 of adding one file: copy, kind, page number, stem, date.
    bool prepareOrder(const std::string& chosen, PageBuildRecordData& record, TakenNumber& taken);
    void refuseOrder(const std::string& chosen, const PageBuildRecordData& record, const TakenNumber& taken);
    bool acceptOrder(PageBuildRecordData& record, long pageNumber);
    void releaseCatalogue(uint8_t kind, const std::string& name, const std::string& folder);
    void holdCatalogue();

    QToolBar* m_toolbar = nullptr;
    QLabel* m_webName[2] = {nullptr, nullptr};
    QLabel* m_path[2] = {nullptr, nullptr};
    QTreeWidget* m_list = nullptr;
    QStatusBar* m_status = nullptr;
    QLabel* m_help = nullptr;
    std::map<std::string, QPushButton*> m_buttons;
    std::map<QObject*, int> m_buttonHelp;
    std::map<std::string, QAction*> m_actions;
    bool m_outOfDate = false;
    PreviousCatalogueRecord m_previous;
    std::unique_ptr<FrmProgress> m_lastProgress;
    std::unique_ptr<platform::ftp::Session> m_ftp;
    std::unique_ptr<frmWebPageFTP> m_transfer;
    QPointer<QDialog> m_addressWindow;
};

// Lines of "failed.log" of the open catalogue: the date and time, then the path.
bool LogFailedPage(const std::string& path);
// The text followed by "(k)" of the open catalogue's comHeader, which moves on by one.
std::string NumberedCommonHeader(const std::string& text);
// The clock of "failed.log"'s lines, in the system's general date and time form; tests fix it.
void setFailedLogClock(std::function<std::string()> clock);

} // namespace webpub
