#pragma once
// The web catalogues a solution is published into: 1 private (the user's own), 2
// shared (a site-wide folder used by one user at a time) and 3 global (folders
// anywhere, registered in a global list and locked while in use). Each type has a
// folder with its list file "List.nwp"; each catalogue folder holds the web
// publisher's map file "name.map". The chooser only looks: the publisher registers
// and locks a catalogue when it opens it. Folders keep their letter case.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace reports {

// The folder of a catalogue type, ending in '/': the user's private web folder,
// the site's shared or global catalogue folder (the web publisher's roots).
std::string CatalogueTypeFolder(int16_t type);

// One row of the chooser. Name is empty for a list index without an entry.
struct CatalogueRow {
    int16_t Index = 0;
    std::string Name;
    int32_t Number = 0; // [general] number of the catalogue's name.map
    std::string Path; // the catalogue's folder; global catalogues: the one the list names
    bool Usable = false; // a name that is one plain path component
};

// What the chooser shows for the type's list file.
struct CatalogueListing {
    std::string TypeLabel;
    std::string ColumnTitle; // the name column's title
    std::string Caption;
    std::vector<CatalogueRow> Rows;
};
CatalogueListing FillCatalogueList(int16_t type, const std::string& folder, const std::string& listFile);

// -1 when the folder is already in the global list under any path that reaches
// it, else 0. Folders are compared by device and inode; a listed folder that
// cannot be compared so is tested with a marker file written into the folder.
int16_t IsCatalogueListed(const std::string& folder);
// Tests only: false skips the device and inode comparison.
void setCatalogueInodeTest(bool enabled);

class frmOpenPage;

// What another program puts in place of the main program's handling of the
// form: it fills the list and answers Open (also a double-click), Delete and
// Add to List; the form only shows them and closes on Close.
struct ChooserHandlers {
    std::function<void(frmOpenPage&)> fill;
    std::function<void(frmOpenPage&)> open;
    std::function<void(frmOpenPage&)> remove;
    std::function<void(frmOpenPage&)> add;
    bool showAdd = false;
};

class frmOpenPage : public QDialog {
public:
    // The main program's chooser over publishJob(); Delete is not shown.
    explicit frmOpenPage(QWidget* parent = nullptr);
    // The form with Delete, driven by the handlers.
    frmOpenPage(ChooserHandlers handlers, QWidget* parent);

    QTreeWidget* list() const { return m_list; }
    QPushButton* openButton() const { return m_open; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* deleteButton() const { return m_delete; }
    QLabel* pathLabel(int index) const { return m_paths[index == 0 ? 0 : 1]; }

    void cmdOpenClick();
    void cmdAddClick();

private:
    void build();
    void captionButtons();
    void fill();
    // True, after telling the user, when another user has the catalogue open.
    bool refuseInUse(const std::string& name, int row);

    QTreeWidget* m_list = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    ChooserHandlers m_handlers;
    QLabel* m_paths[2] = {nullptr, nullptr};
    std::vector<CatalogueRow> m_table;
};

// Sets the job's folder, list file and type, then shows the chooser modally; the
// job's CatalogueName is the chosen catalogue afterwards ("" when none) and
// CataloguePath its folder.
void ShowCatalogueChooser(int16_t type, QWidget* owner = nullptr);

// Explains, then asks for the name of a new catalogue of the type; "" when cancelled.
std::string NewCatalogue(int16_t type, QWidget* owner = nullptr);
// Asks until the name is new, then creates the folder and its "catalogue"
// subfolder; for a global catalogue the job's CataloguePath is its folder.
std::string AskCatalogueName(int16_t type, std::string folder, QWidget* owner = nullptr);

} // namespace reports
