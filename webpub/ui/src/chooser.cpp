// The catalogues of the main window: New and Open for the three kinds, and the
// publisher's handling of the shared chooser form (list, open, delete, add to
// the global list). A shared catalogue is registered and a global one locked
// by this publisher only while it is the open one.
//
// The list files are shared by every user of a site: a listed name that is no
// plain path component is shown but never opened, deleted or built into a
// folder, and deleting removes only the plain files of a catalogue's folder
// and of its "catalogue" sub-folder.

#include "webpub/frmwebpub.h"

#include "reports/cataloguechooser.h"
#include "reports/outputrecords.h"

#include "common/cataloguelist.h"
#include "common/filedialog.h"
#include "common/folders.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/qttext.h"
#include "common/registers.h"
#include "common/waitcursor.h"

#include <platform/ini.h>
#include <platform/paths.h>
#include <platform/text.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <filesystem>

namespace webpub {

namespace {

namespace fs = std::filesystem;
using platform::text::toLowerAscii;

constexpr int kPhraseFolderLeft = 6970;

// Only ASCII letters are folded: "Spring" equals "SPRING", while accented letters must match
// exactly.
bool sameName(const std::string& a, const std::string& b)
{
    return toLowerAscii(a) == toLowerAscii(b);
}

void box(const std::string& text, int icon)
{
    common::BeepMsgBox(text, common::MB_OK, icon, common::programTitle());
}

// The entry of the folder in any letter case, else the name as given.
std::string inAnyCase(const std::string& folder, const std::string& name)
{
    const auto found = platform::paths::findShipped(folder, name);
    return found ? found->string() : folder + name;
}

long pageCountOf(const std::string& folder)
{
    // A missing register or a missing entry counts as 0 pages.
    return platform::ini::getInt(inAnyCase(folder, "name.map"), "general", "number", 0);
}

// The plain files of the folder, then the folder; false when it is still there.
bool removeCatalogueFolder(const std::string& folder)
{
    // Sub-folders are left alone, and removing a folder that is not empty fails, so one unexpected
    // sub-folder keeps the folder in place. A symbolic link is removed itself, not the file it
    // points to. The answer comes from looking again at the end, so a folder that was already gone
    // counts as removed.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) || entry.is_symlink(ec))
            fs::remove(entry.path(), ec);
    fs::remove(folder, ec);
    return !fs::exists(folder, ec);
}

// The folder and its "catalogue" sub-folder; the user is told of what stays.
void deleteCatalogueFiles(const std::string& folder)
{
    const std::string pages = inAnyCase(folder, "catalogue");
    std::error_code ec;
    // The sub-folder must go first, because its parent cannot be removed while it is there. If it
    // stays, the second call is skipped and the catalogue's own files, its register among them,
    // remain untouched.
    const bool gone = (!fs::exists(pages, ec) || removeCatalogueFolder(pages)) && removeCatalogueFolder(folder);
    if (!gone)
        box(common::GetPhrase(kPhraseFolderLeft) + "\n" + folder, common::MB_ICONCRITICAL);
}

// The publisher's side of the chooser form for the kind of the open catalogue.
class PublisherChooser {
public:
    // The handlers keep a pointer to this object, so it must outlive the form that holds them. The
    // kind is read from the current catalogue, which means setKind must have run before.
    reports::ChooserHandlers handlers()
    {
        reports::ChooserHandlers h;
        h.fill = [this](reports::frmOpenPage& form) { fill(form); };
        h.open = [this](reports::frmOpenPage& form) { open(form); };
        h.remove = [this](reports::frmOpenPage& form) { remove(form); };
        h.add = [this](reports::frmOpenPage& form) { add(form); };
        h.showAdd = CurrentCatalogue().kind == kGlobalCatalogue;
        return h;
    }
    // What this chooser registered or locked for the chosen catalogue.
    struct Held {
        // Kind 0 means nothing was taken; setKind only gives 1 to 3, so it cannot be mistaken for
        // a real kind. The value is filled in by open() alone, after the registration or lock has
        // been written.
        uint8_t kind = 0;
        std::string name, folder;
    };
    const Held& held() const { return m_held; }

private:
    void fill(reports::frmOpenPage& form)
    {
        const CurrentCatalogueRecord& c = CurrentCatalogue();
        const std::string root = c.kind == kGlobalCatalogue ? std::string() : c.rootFolder;
        const reports::CatalogueListing listing = reports::FillCatalogueList(c.kind, root, c.listFile);
        form.pathLabel(0)->setText(common::QtText(listing.TypeLabel));
        form.pathLabel(1)->setText(common::PathText(root));
        form.list()->clear();
        m_rows.clear();
        for (const reports::CatalogueRow& row : listing.Rows) {
            // A row without a name is left out of both m_rows and the tree. The two must keep the
            // same order and length, since a tree position is used directly as an index into
            // m_rows.
            if (row.Name.empty())
                continue;
            m_rows.push_back(row);
            auto* item = new QTreeWidgetItem;
            item->setText(0, QString::number(row.Index));
            item->setText(1, common::QtText(row.Name));
            item->setText(2, QString::number(row.Number));
            form.list()->addTopLevelItem(item);
        }
        form.list()->headerItem()->setText(1, common::QtText(listing.ColumnTitle));
        form.setWindowTitle(common::QtText(listing.Caption));
    }

    void setCaption(reports::frmOpenPage& form) const
    {
        // Indexed by kind minus one, so the kind must be 1 to 3. The count in the caption comes
        // from m_rows, so call this after a row has been taken out.
        static const int kCaptions[] = {6688, 6691, 6690};
        form.setWindowTitle(common::QtText(common::GetPhrase(kCaptions[CurrentCatalogue().kind - 1]) + "     (" +
                                           common::GetPhrase(6689) + std::to_string(m_rows.size()) + ")"));
    }

    int currentRow(const reports::frmOpenPage& form) const
    {
        QTreeWidgetItem* item = form.list()->currentItem();
        // Qt can keep a current item that is not selected; such an item does not count as a
        // choice. The range check then guards the index into m_rows, and -1 stands for no usable
        // row.
        if (!item || !item->isSelected())
            return -1;
        const int row = form.list()->indexOfTopLevelItem(item);
        return row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1;
    }

    // The folder of a usable row: a global entry's as listed, else below the root.
    std::string folderOf(const reports::CatalogueRow& row) const
    {
        const CurrentCatalogueRecord& c = CurrentCatalogue();
        if (c.kind == kGlobalCatalogue)
            return common::AddBackslash(row.Path);
        return inAnyCase(c.rootFolder, row.Name) + "/";
    }

    // True means the row was refused and the user has been told, so the caller must simply stop.
    // It has to run before folderOf, as the name or path of an unusable row must not become a
    // folder.
    bool refuseUnusable(const reports::CatalogueRow& row) const
    {
        if (row.Usable && !row.Path.empty())
            return false;
        box("(" + row.Name + ") " + common::GetPhrase(6742), common::MB_ICONCRITICAL);
        return true;
    }

    void open(reports::frmOpenPage& form)
    {
        const int r = currentRow(form);
        if (r < 0) {
            box(common::GetPhrase(6698), common::MB_ICONINFORMATION);
            return;
        }
        const reports::CatalogueRow& row = m_rows[static_cast<std::size_t>(r)];
        if (refuseUnusable(row))
            return;
        // At this point the record has the new kind but still the name of the catalogue that was
        // open before. Name and folder are replaced only after the lock or connection checks, so a
        // refusal leaves them as they were and the form stays up for another choice.
        CurrentCatalogueRecord& c = CurrentCatalogue();
        const std::string folder = folderOf(row);
        std::string holder;
        if (c.kind == kGlobalCatalogue) {
            // The two checks answer in opposite senses: CheckCatalogueLock is true when the folder
            // is free, FindCatalogueConnection is true when someone holds the catalogue. Either
            // one fills in the holder for the message.
            if (!common::CheckCatalogueLock(folder, holder)) {
                refuseOpen(holder, row.Name);
                return;
            }
            common::WriteCatalogueLock(row.Name, folder);
            m_held = {kGlobalCatalogue, row.Name, folder};
        } else if (c.kind == kSharedCatalogue && !sameName(row.Name, c.name)) {
            if (common::FindCatalogueConnection(row.Name, holder)) {
                refuseOpen(holder, row.Name);
                return;
            }
            common::AddCatalogueConnection(row.Name);
            m_held = {kSharedCatalogue, row.Name, folder};
        }
        c.name = row.Name;
        c.folder = folder;
        // For a global catalogue the root is the catalogue's own folder. When another one is
        // opened later, m_previous carries this root, and both the release of the lock and
        // RestorePreviousCatalogue take the folder from it.
        if (c.kind == kGlobalCatalogue)
            c.rootFolder = folder;
        form.accept();
    }

    static void refuseOpen(const std::string& holder, const std::string& name)
    {
        box(holder + " " + common::GetPhrase(6699) + " " + name + " " + common::GetPhrase(6700),
            common::MB_ICONINFORMATION);
    }

    void remove(reports::frmOpenPage& form)
    {
        const int r = currentRow(form);
        if (m_rows.empty() || r < 0)
            return;
        // A copy, not a reference: the row is erased from m_rows further down, while its name and
        // path belong to the catalogue being deleted.
        const reports::CatalogueRow row = m_rows[static_cast<std::size_t>(r)];
        const CurrentCatalogueRecord& c = CurrentCatalogue();
        // The checks go from cheap to costly and all come before the first change. The last row of
        // the list is kept, and so is the catalogue that is open in the main window behind the
        // form.
        if (m_rows.size() == 1) {
            box(common::GetPhrase(6694), common::MB_ICONCRITICAL);
            return;
        }
        if (sameName(row.Name, c.name)) {
            box(common::GetPhrase(6695), common::MB_ICONCRITICAL);
            return;
        }
        if (refuseUnusable(row))
            return;
        const std::string folder = folderOf(row);
        std::string holder;
        // The connection list is asked for a shared catalogue and the lock for a global one, whose
        // answer is negated because true means free there. A private catalogue is not checked for
        // other holders.
        const bool held = c.kind == kSharedCatalogue ? common::FindCatalogueConnection(row.Name, holder)
                        : c.kind == kGlobalCatalogue ? !common::CheckCatalogueLock(folder, holder)
                                                     : false;
        if (held) {
            box(holder + " " + common::GetPhrase(6696) + " '" + row.Name + "' " + common::GetPhrase(6697),
                common::MB_ICONCRITICAL);
            return;
        }
        // A global entry names any folder: only one that holds a catalogue's
        // register of a kind is deleted.
        if (c.kind == kGlobalCatalogue &&
            platform::ini::getInt(inAnyCase(folder, "name.map"), "general", "type", 0) == 0) {
            box("(" + row.Name + ") " + common::GetPhrase(6298), common::MB_ICONCRITICAL);
            return;
        }
        // Row and tree item go together to keep the positions in step. The entry leaves the list
        // even when some files could not be deleted; deleteCatalogueFiles tells the user which
        // folder is left.
        m_rows.erase(m_rows.begin() + r);
        delete form.list()->takeTopLevelItem(r);
        deleteCatalogueFiles(folder);
        std::vector<common::CatalogueListEntry> remaining;
        for (const reports::CatalogueRow& left : m_rows)
            remaining.push_back({left.Index, left.Name, left.Path, left.Usable});
        common::RewriteCatalogueList(c.kind, c.listFile, remaining);
        // With rows 1, 2 and 3 and the second one deleted, a private or shared list shows 1 and 2
        // afterwards, a global list 1 and 3.
        if (c.kind != kGlobalCatalogue) {
            // The private and shared lists are numbered anew; a global list's
            // rows keep the numbers they were shown with.
            for (int i = 0; i < form.list()->topLevelItemCount(); ++i) {
                form.list()->topLevelItem(i)->setText(0, QString::number(i + 1));
                m_rows[static_cast<std::size_t>(i)].Index = static_cast<int16_t>(i + 1);
            }
        }
        if (form.list()->topLevelItemCount() > 0)
            form.list()->setCurrentItem(form.list()->topLevelItem(0));
        setCaption(form);
    }

    void add(reports::frmOpenPage& form)
    {
        const CurrentCatalogueRecord& c = CurrentCatalogue();
        common::BrowseInfo info;
        info.Title = common::GetPhrase(6297);
        if (!common::BrowseForFolder(&form, info))
            return;
        // The name is the last part of the path in lower case, while the folder keeps its
        // spelling: "/data/Spring" gives the name "spring" and the folder "/data/Spring/". A path
        // with nothing after its last slash, such as a drive's root, is dropped without a message.
        const std::string path = common::StripBackslash(info.Folder);
        const std::size_t cut = path.rfind('/');
        if (cut == std::string::npos || cut + 1 >= path.size())
            return;
        const std::string name = toLowerAscii(path.substr(cut + 1));
        if (!platform::paths::isPlainComponent(name))
            return;
        // A folder counts as a catalogue only if its register holds a type other than 0; a missing
        // register reads as 0. The same test guards deletion in remove().
        if (platform::ini::getInt(inAnyCase(path + "/", "name.map"), "general", "type", 0) == 0) {
            box("(" + name + ") " + common::GetPhrase(6298), common::MB_ICONCRITICAL);
            return;
        }
        // IsCatalogueListed is given only the path, so the list file to search is set in the
        // shared job state first.
        reports::publishJob().CatalogueListFile = c.listFile;
        if (reports::IsCatalogueListed(path) != 0) {
            box("(" + name + ") " + common::GetPhrase(6693), common::MB_ICONCRITICAL);
            return;
        }
        const std::string folder = path + "/";
        // The row is shown only after the entry was written to the list file. Its number is the
        // list's count read after that write, so it includes the new entry.
        if (!common::AddCatalogueToList(kGlobalCatalogue, c.listFile, name, folder))
            return;
        const long k = common::CatalogueListCount(kGlobalCatalogue, c.listFile);
        reports::CatalogueRow row{static_cast<int16_t>(k), name, static_cast<int32_t>(pageCountOf(folder)), folder,
                                  true};
        m_rows.push_back(row);
        auto* item = new QTreeWidgetItem;
        item->setText(0, QString::number(k));
        item->setText(1, common::QtText(name));
        item->setText(2, QString::number(row.Number));
        form.list()->addTopLevelItem(item);
    }

    std::vector<reports::CatalogueRow> m_rows;
    Held m_held;
};

// An empty folder stays empty; a slash added to it would turn "no folder" into the root of the
// file system.
std::string withSlash(const std::string& folder)
{
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

} // namespace

// Sets what follows from the kind, in this order because the list file is derived from the root
// folder. Values outside 1 to 3 are pulled to the nearest end, so 5 becomes 3. Name and folder are
// not touched; the caller must clear or replace them.
void FrmWebPub::setKind(int kind)
{
    CurrentCatalogueRecord& c = CurrentCatalogue();
    c.kind = static_cast<uint8_t>(std::clamp(kind, 1, 3));
    c.rootFolder = common::CatalogueRootFolder(c.kind);
    c.listFile = common::CatalogueListFile(c.rootFolder);
    c.prefix = PagePrefix(c.kind, common::pathTable().UserId);
}

void FrmWebPub::newCatalogue(int kind)
{
    CurrentCatalogueRecord& c = CurrentCatalogue();
    // The old catalogue is released while the record still has its kind, name and folder; setKind
    // and the clearing below overwrite them.
    releaseCatalogue(c.kind, c.name, c.folder);
    setKind(kind);
    c.name.clear();
    c.folder.clear();
    const std::string none = common::GetPhrase(6283);
    m_webName[1]->setText(common::QtText("(" + none + ")/" + common::GetPhrase(6741)));
    m_path[1]->setText(common::PathText(c.rootFolder) + common::QtText("(" + none + ")"));
    m_list->clear();
    pageEntries().clear();
    // With name and folder cleared, the Add Order click finds no open catalogue and so leads the
    // user through creating one and adding its first orders. If the user cancels, the folder is
    // still empty and the label falls back to the root folder.
    cmdAddClick();
    m_path[1]->setText(common::PathText(c.folder.empty() ? c.rootFolder : c.folder));
    m_buttons["cmdAdd"]->setFocus();
    holdCatalogue();
    m_outOfDate = false;
}

void FrmWebPub::openCatalogue(int kind)
{
    const CurrentCatalogueRecord& c = CurrentCatalogue();
    // c refers to the record that setKind changes, so the old values must be saved before that
    // call. The old name stays in the record on purpose: OpenChosenCatalogue compares it to see
    // whether another catalogue was chosen.
    m_previous = {c.name, c.listFile, c.rootFolder, c.kind};
    setKind(kind);
    OpenChosenCatalogue();
    m_outOfDate = false;
}

void FrmWebPub::OpenChosenCatalogue()
{
    common::WaitCursor wait;
    // Declared outside the form's block because the form calls back into it, and because held() is
    // still read after the form is gone.
    PublisherChooser chooser;
    {
        reports::frmOpenPage form(chooser.handlers(), this);
        common::runModal(form);
    }
    QCoreApplication::processEvents();
    CurrentCatalogueRecord& c = CurrentCatalogue();
    std::error_code ec;
    const bool hasPages = c.folder.empty() ? false : [&] {
        const auto pages = platform::paths::findShipped(c.folder, "catalogue");
        const bool there = pages && fs::is_directory(*pages, ec);
        // An error other than "not found", such as a denied access, counts as having pages, so a
        // folder that cannot be examined is not reported as missing.
        return there || (ec && ec != std::errc::no_such_file_or_directory);
    }();
    bool takeBack = false;
    if (!sameName(c.name, m_previous.name)) {
        // Three outcomes for a new name: a readable page list is shown; a catalogue with only its
        // page folder opens empty and goes straight to adding orders; anything else is reported
        // and the previous catalogue comes back, or none if there was none.
        if (FillPageList()) {
            showPageEntries();
            m_path[1]->setText(common::PathText(c.folder));
            setNameLabel();
        } else if (hasPages) {
            m_list->clear();
            pageEntries().clear();
            m_path[1]->setText(common::PathText(c.folder));
            setNameLabel();
            cmdAddClick();
        } else {
            std::string shown = toLowerAscii(c.folder);
            if (!shown.empty() && shown.back() == '/')
                shown.pop_back();
            box("(" + c.name + ") " + common::GetPhrase(6742) + "\n" + common::GetPhrase(6743) +
                    "\nCatalogue's Name/Path is \n" + shown,
                common::MB_ICONCRITICAL);
            takeBack = true;
            if (!m_previous.name.empty()) {
                RestorePreviousCatalogue();
            } else {
                c.name.clear();
                c.folder.clear();
            }
        }
        // The previous catalogue is let go only once the new one is kept; until then it may have
        // to be restored and must stay registered or locked. A private one needs no release.
        if (!takeBack) {
            if (m_previous.kind == kSharedCatalogue && !m_previous.name.empty())
                common::RemoveCatalogueConnection(m_previous.name);
            else if (m_previous.kind == kGlobalCatalogue && !m_previous.name.empty())
                common::ClearCatalogueLock(withSlash(m_previous.rootFolder));
        }
    } else {
        // Cancelling the form leaves the name unchanged and ends here too. setKind has already
        // switched the kind, root, list file and prefix, so they must be put back even though the
        // name is the same.
        RestorePreviousCatalogue();
        takeBack = true;
    }
    // When the choice is taken back, what open() registered or locked for it is released again.
    // After a cancelled form the held kind is 0 and nothing happens.
    const PublisherChooser::Held& held = chooser.held();
    if (takeBack && held.kind == kSharedCatalogue)
        common::RemoveCatalogueConnection(held.name);
    else if (takeBack && held.kind == kGlobalCatalogue)
        common::ClearCatalogueLock(held.folder);
}

void FrmWebPub::RestorePreviousCatalogue()
{
    CurrentCatalogueRecord& c = CurrentCatalogue();
    c.name = m_previous.name;
    c.kind = m_previous.kind;
    c.rootFolder = m_previous.rootFolder;
    c.listFile = m_previous.listFile;
    // The folder is not among the saved values and is worked out again: for a global catalogue it
    // is the root itself, for the other kinds the name below the root in the letter case found on
    // disk. Without a name there is no folder.
    if (c.name.empty())
        c.folder.clear();
    else
        c.folder = c.kind == kGlobalCatalogue ? withSlash(c.rootFolder) : withSlash(inAnyCase(c.rootFolder, c.name));
    // The prefix depends on the kind, so it must be computed after the old kind is back; otherwise
    // new pages would get the prefix of the kind that was given up.
    c.prefix = PagePrefix(c.kind, common::pathTable().UserId);
}

} // namespace webpub
