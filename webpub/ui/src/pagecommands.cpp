// The main window's commands on pages already published: delete, move up and
// down, edit the description, show a page's solution in the solution viewer,
// show the catalogue page, and the sort that numbers a catalogue anew.
//
// A page's load-file name comes from the register, which other users may
// write: it is deleted or copied only when it is one plain file name of the
// catalogue folder. Pictures change places by renames inside the catalogue, so
// a step that fails loses no picture and leaves no temporary file.

#include "webpub/frmwebpub.h"

#include "webpub/frmedit.h"
#include "webpub/frmprogress.h"
#include "webpub/pagemaintenance.h"
#include "webpub/shell.h"
#include "webpub/sitemap.h"
#include "webpub/webpages.h"

#include "common/folders.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/qttext.h"
#include "common/waitcursor.h"
#include "common/zqfront.h"

#include <platform/files.h>
#include <platform/paths.h>
#include <platform/text.h>
#include <platform/wildcard.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QThread>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <random>

namespace webpub {

namespace {

namespace fs = std::filesystem;
using platform::text::toLowerAscii;

constexpr int kPhraseNotDeleted = 6972, kPhraseRenameFailed = 6973;
constexpr int kNaturalPageHeight = 0;

// The default title is evaluated at each call, so it is the program title of that moment.
void box(const std::string& text, int icon, const std::string& title = common::programTitle())
{
    common::BeepMsgBox(text, common::MB_OK, icon, title);
}

// Prefix Ab and page 7 give ab7. Names are written and looked up through this one function, so the
// lower case agrees even where the file system tells cases apart.
std::string stemOf(long pageNumber)
{
    return toLowerAscii(CurrentCatalogue().prefix + std::to_string(pageNumber));
}

// Containers count from 1: stem ab7 and container 2 give ab7_2.jpg in the page folder. pagePath()
// gives the page that goes with it, ab7_2.html.
std::string picturePath(const std::string& stem, long i)
{
    return CurrentCatalogue().context().pageFolder() + stem + "_" + std::to_string(i) + ".jpg";
}

std::string pagePath(const std::string& stem, long i)
{
    return CurrentCatalogue().context().pageFolder() + stem + "_" + std::to_string(i) + ".html";
}

// Removes the file when it is there; a file that stays is noted.
void removeFile(const std::string& path, std::vector<std::string>& failed)
{
    std::error_code ec;
    if (!fs::exists(path, ec))
        return;
    if (!fs::remove(path, ec) || ec)
        failed.push_back(path);
}

// The failures of a whole command are gathered and shown in one box, not one box for each file.
void reportFailures(const std::vector<std::string>& failed)
{
    if (failed.empty())
        return;
    std::string text = common::GetPhrase(kPhraseNotDeleted);
    for (const std::string& f : failed)
        text += "\n" + f;
    box(text, common::MB_ICONEXCLAMATION);
}

// A name in the folder that no file has.
std::string freeName(const std::string& folder)
{
    // Static, so the generator is seeded once and later calls go on with its sequence.
    static std::mt19937 random(std::random_device{}());
    for (;;) {
        const std::string name = folder + "~swap" + std::to_string(random() % 1000000) + ".tmp";
        std::error_code ec;
        if (!fs::exists(name, ec))
            return name;
    }
}

// A rename replaces a file that already has the new name. That is why swapPictures() has to park
// one of two pictures first.
bool renameFile(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

bool exists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

// The two pictures of container i exchanged (or the one there moved across).
bool swapPictures(const std::string& a, const std::string& b)
{
    // Both answers are taken before anything is renamed, since each rename changes what exists.
    const bool hasA = exists(a), hasB = exists(b);
    if (hasA && hasB) {
        const std::string parked = freeName(CurrentCatalogue().context().pageFolder());
        if (!renameFile(b, parked))
            return false;
        if (!renameFile(a, b)) {
            // The second rename failed, so the parked picture goes back and both names stand as
            // before.
            renameFile(parked, b);
            return false;
        }
        return renameFile(parked, a);
    }
    if (hasB)
        return renameFile(b, a);
    // With three containers on one page and two on the other, the third has a single picture, and
    // it moves to the other page's name. When neither is there, nothing needs doing and the result
    // is true.
    if (hasA)
        return renameFile(a, b);
    return true;
}

std::string rowText(long row, const PageEntry& e)
{
    return std::to_string(row) + "\t" + e.caption + "\t" + e.date + "\t" + std::to_string(e.trucks) + "\t" + e.nlf;
}

void setRow(QTreeWidgetItem* item, const PageEntry& e)
{
    // The row number passed is a dummy 0: the loop starts at column 1, so the number on display
    // stays and the rest is replaced.
    const QStringList columns = common::QtText(rowText(0, e)).split('\t');
    for (int c = 1; c < columns.size(); ++c)
        item->setText(c, columns[c]);
    item->setData(0, Qt::UserRole, static_cast<int>(e.pageNumber));
}

} // namespace

// The result counts from 0 and is also the index into pageEntries(). It is -1 when no row is
// current, which callers must rule out before they use it.
int FrmWebPub::currentRow() const
{
    QTreeWidgetItem* item = m_list->currentItem();
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}

std::vector<int> FrmWebPub::selectedRows() const
{
    std::vector<int> rows;
    for (QTreeWidgetItem* item : m_list->selectedItems())
        rows.push_back(m_list->indexOfTopLevelItem(item));
    // selectedItems() promises no order of rows. cmdDeleteClick() depends on the ascending order
    // when it walks the rows from the back.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void FrmWebPub::cmdDeleteClick()
{
    if (m_list->topLevelItemCount() == 0 || currentRow() < 0)
        return;
    common::WaitCursor wait;
    const CurrentCatalogueRecord& c = CurrentCatalogue();
    const std::string registerFile = c.context().registerFile();
    std::vector<int> rows = selectedRows();
    std::vector<std::string> failed;
    bool deleted = false;
    // From the last row to the first, so that the rows still to come keep their index. With rows 2
    // and 5 selected, taking 2 first would turn 5 into 4.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        // A copy, because the element itself is erased further down while its number and name are
        // still in use.
        const PageEntry entry = pageEntries()[static_cast<std::size_t>(*r)];
        if (platform::paths::isPlainComponent(entry.nlf))
            removeFile(c.folder + entry.nlf, failed);
        const std::string stem = stemOf(entry.pageNumber);
        for (long i = 1; i <= entry.trucks; ++i) {
            removeFile(pagePath(stem, i), failed);
            removeFile(picturePath(stem, i), failed);
        }
        RemovePageEntry(registerFile, entry.pageNumber);
        // takeTopLevelItem() hands the item over to the caller, so it must be deleted here. The
        // entry is erased along with it to keep the rows and the entries in step.
        delete m_list->takeTopLevelItem(*r);
        pageEntries().erase(pageEntries().begin() + *r);
        deleted = true;
    }
    if (deleted) {
        setNameLabel();
        // RefreshCatalogue() pumps events while it shows its progress, so the window is disabled
        // to keep the user from starting another command in the middle.
        setEnabled(false);
        if (m_list->topLevelItemCount() > 0) {
            RefreshCatalogue();
        } else {
            for (const char* f : {"catalogue.html", "webpages.xml"})
                removeFile(c.context().pageFolder() + f, failed);
            removeFile(c.folder + "failed.log", failed);
            // The register keeps what belongs to the catalogue itself.
            ClearPageNumbering(registerFile);
        }
        setEnabled(true);
    }
    reportFailures(failed);
}

void FrmWebPub::moveClick(int index)
{
    if (m_list->topLevelItemCount() == 0 || currentRow() < 0)
        return;
    if (m_list->selectedItems().size() > 1) {
        box(common::GetPhrase(6871) + "\n " + common::GetPhrase(6872), common::MB_ICONEXCLAMATION);
        return;
    }
    common::WaitCursor wait;
    const long a = currentRow() + 1;
    // Index 1 moves the page up and another value moves it down. The first row moved up gives a =
    // 1 and b = 0, which the range test below turns into no action.
    const long b = index == 1 ? a - 1 : a + 1;
    if (b < 1 || b > static_cast<long>(pageEntries().size()))
        return;
    SwapPages(a, b);
}

// Exchanges what two pages hold, while the page numbers stay in their places. Pictures, sizes,
// texts and container counts change sides, and the container pages are written anew. Both a and b
// count from 1 and must lie within the entries, which moveClick() checks. The result is false when
// a picture could not be renamed.
bool FrmWebPub::SwapPages(long a, long b)
{
    PageEntries& entries = pageEntries();
    PageEntry& ea = entries[static_cast<std::size_t>(a - 1)];
    PageEntry& eb = entries[static_cast<std::size_t>(b - 1)];
    const std::string registerFile = CurrentCatalogue().context().registerFile();
    const std::string stemA = stemOf(ea.pageNumber), stemB = stemOf(eb.pageNumber);
    // The larger count, so that the extra pictures of the longer page move over too.
    const long m = std::max(ea.trucks, eb.trucks);
    for (long i = 1; i <= m; ++i)
        if (!swapPictures(picturePath(stemA, i), picturePath(stemB, i))) {
            // The pictures exchanged so far go back, so each page keeps its own.
            for (long k = i - 1; k >= 1; --k)
                swapPictures(picturePath(stemA, k), picturePath(stemB, k));
            box(common::GetPhrase(kPhraseRenameFailed) + "\n" + picturePath(stemA, i), common::MB_ICONEXCLAMATION);
            return false;
        }
    // Entries and register change after the last picture has moved, so a failure above returns
    // with both untouched.
    std::swap(ea.nlf, eb.nlf);
    std::swap(ea.caption, eb.caption);
    std::swap(ea.date, eb.date);
    // Must come before the widths and heights are read below, as the new container pages need the
    // exchanged sizes.
    SwapPageSizes(registerFile, ea.pageNumber, eb.pageNumber);
    std::vector<std::string> failed;
    // Both pages are cleared up to the larger count. With counts of 3 and 1, the page that shrinks
    // to one container would otherwise keep two pages too many.
    for (long i = 1; i <= m; ++i) {
        removeFile(pagePath(stemB, i), failed);
        removeFile(pagePath(stemA, i), failed);
    }
    // The loop below writes as many pages as trucks says, so the counts have to be exchanged by
    // then.
    std::swap(ea.trucks, eb.trucks);
    for (const PageEntry* e : {&eb, &ea}) {
        const std::string stem = stemOf(e->pageNumber);
        const long width = ReadPageWidth(registerFile, e->pageNumber);
        const long height = ReadPageHeight(registerFile, e->pageNumber, kNaturalPageHeight);
        for (long i = 1; i <= e->trucks; ++i)
            WriteContainerPage(stem + "_" + std::to_string(i) + ".jpg", pagePath(stem, i), width, height);
    }
    // The index, the site map and the XML are not written on each move. The flag leaves that to
    // the next refresh or to the question on closing.
    m_outOfDate = true;
    QTreeWidgetItem* oldRow = m_list->topLevelItem(static_cast<int>(a - 1));
    QTreeWidgetItem* newRow = m_list->topLevelItem(static_cast<int>(b - 1));
    setRow(oldRow, ea);
    setRow(newRow, eb);
    // Selection and current row follow the page to its new place, so pressing the button again
    // moves the same page on.
    oldRow->setSelected(false);
    m_list->setCurrentItem(newRow);
    newRow->setSelected(true);
    WritePageKeys(registerFile, eb.pageNumber, eb);
    WritePageKeys(registerFile, ea.pageNumber, ea);
    reportFailures(failed);
    return true;
}

void FrmWebPub::cmdEditClick()
{
    if (currentRow() < 0) {
        box(common::GetPhrase(6870), common::MB_ICONINFORMATION);
        return;
    }
    const CurrentCatalogueRecord& c = CurrentCatalogue();
    bool changed = false;
    for (const int r : selectedRows()) {
        QTreeWidgetItem* item = m_list->topLevelItem(r);
        // NoUpdate makes the row current without changing the selection, so the other selected
        // rows stay marked while their turn comes.
        m_list->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        const std::string old = common::StoredText(item->text(1));
        std::string typed;
        // Turning down the question for one page leaves it as it is and goes on to the next
        // selected row.
        if (!AskDescription(old, old, typed, this))
            continue;
        item->setText(1, common::QtText(typed));
        PageEntry& entry = pageEntries()[static_cast<std::size_t>(r)];
        entry.caption = typed;
        // Each new caption reaches the register at once, while the index and the site map are
        // written a single time after the last row.
        WritePageCaption(c.context().registerFile(), entry.pageNumber, typed);
        changed = true;
    }
    if (changed) {
        WriteCurrentCatalogueIndex(common::appFolder());
        WriteSiteMap(c.folder, c.name, m_list->topLevelItemCount(), c.prefix, pageEntries());
        m_outOfDate = false;
    }
}

void FrmWebPub::ShowPageLoadFile()
{
    if (m_list->topLevelItemCount() == 0 || currentRow() < 0)
        return;
    if (m_list->selectedItems().size() > 1) {
        box(common::GetPhrase(6873) + "\n " + common::GetPhrase(6874), common::MB_ICONEXCLAMATION);
        return;
    }
    const common::PathTable& paths = common::pathTable();
    const std::string nlf = pageEntries()[static_cast<std::size_t>(currentRow())].nlf;
    // The viewer gets a copy in the temporary folder, not the catalogue's own file. The name is
    // fixed, so a copy left from before is removed first and cannot be shown by mistake.
    const std::string copy = paths.TempFolder + "nqSoln.nlf";
    std::error_code ec;
    fs::remove(copy, ec);
    const bool copied = platform::paths::isPlainComponent(nlf) &&
                        platform::files::copyAtomic(CurrentCatalogue().folder + nlf, copy);
    QProcess viewer;
    viewer.setProgram(common::PathText(paths.BinFolder + "solutionviewer"));
    // All of this is one argument without spaces: for a user U1 it is 205, then U1 in double
    // quotes, then the path of the copy.
    viewer.setArguments({common::QtText("205\"" + paths.UserId + "\"") + common::PathText(copy)});
    if (copied) {
        // Must be written before the viewer starts, or it could overwrite the 0 that the viewer
        // writes.
        common::WriteProgramLoaded(paths.UserSettingsPath, "1");
        viewer.start();
    }
    if (copied && viewer.waitForStarted(10000)) {
        // The viewer writes 0 once its window is up; one that ends first ends the wait too.
        while (viewer.state() != QProcess::NotRunning &&
               std::atol(common::ReadProgramLoaded(paths.UserSettingsPath).c_str()) != 0) {
            // Each round gives up to 20 ms to events and up to 20 ms to waiting for the process,
            // so the window stays painted without a busy loop.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            viewer.waitForFinished(20);
        }
        // The main window is hidden while the viewer is up and comes back after the viewer's
        // process has ended.
        hide();
        while (viewer.state() != QProcess::NotRunning) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            viewer.waitForFinished(20);
        }
    } else {
        // A copy that could not be made and a viewer that did not start end in the same message.
        box(common::GetPhrase(647), common::MB_ICONINFORMATION, common::GetPhrase(3845));
    }
    // The copy may go now, as the viewer has ended or was not started.
    fs::remove(copy, ec);
    show();
    activateWindow();
}

void FrmWebPub::cmdCatalogClick()
{
    if (m_list->topLevelItemCount() == 0 || currentRow() < 0)
        return;
    // The files are written first, so what opens belongs to the present state of the list.
    RefreshCatalogue();
    OpenWithShell("file://" + CurrentCatalogue().context().pageFolder() + "catalogue.html");
}

// Sorts the pages by caption (key 1) or date (key 2) and numbers them from 1 in the new order. The
// records are filled first, the pictures are then parked, the old pages and lists are cleared, and
// RebuildPages() writes everything anew.
void FrmWebPub::SortPages(int key, int order)
{
    if (pageEntries().empty())
        return;
    common::WaitCursor wait;
    // RebuildPages() pumps events, and a command started in between would change the lists it is
    // filling. Both ways out below enable the window again.
    setEnabled(false);
    const CurrentCatalogueRecord& c = CurrentCatalogue();
    const std::string registerFile = c.context().registerFile();
    // The records take along the old stem and the sizes from the register, since the entries are
    // cleared and the register is rewritten later on.
    std::vector<PageSortRecord> records;
    for (const PageEntry& e : pageEntries())
        records.push_back({toLowerAscii(key == 2 ? e.date : e.caption), e.caption, e.date, e.nlf, stemOf(e.pageNumber),
                           e.trucks, ReadPageHeight(registerFile, e.pageNumber, kNaturalPageHeight),
                           ReadPageWidth(registerFile, e.pageNumber)});
    const std::size_t n = records.size();
    for (std::size_t j = 0; j + 1 < n; ++j)
        for (std::size_t k = j + 1; k < n; ++k) {
            // Keys are compared as lower-case text, dates included. Keys b, a, c in order 1
            // exchange the first two and end as a, b, c; order 2 turns the test round.
            const int cmp = records[j].key.compare(records[k].key);
            if (order == 2 ? cmp < 0 : cmp > 0)
                std::swap(records[j], records[k]);
        }
    // The pictures wait in the catalogue folder under their old names while
    // the pages take their new numbers.
    const std::string pages = c.context().pageFolder();
    // Renaming straight to the new numbers could overwrite: if page 1 becomes page 2, its picture
    // would replace that of the old page 2. Each pair holds the old and the parked path, which the
    // loop below uses to undo the moves.
    std::vector<std::pair<std::string, std::string>> parked;
    for (const PageSortRecord& r : records)
        for (long i = 1; i <= r.trucks; ++i) {
            const std::string name = r.stem + "_" + std::to_string(i) + ".jpg";
            // A container without a picture is passed over and does not stop the sort.
            if (!exists(pages + name))
                continue;
            if (!renameFile(pages + name, c.folder + name)) {
                for (const auto& [from, to] : parked)
                    renameFile(to, from);
                setEnabled(true);
                box(common::GetPhrase(kPhraseRenameFailed) + "\n" + pages + name, common::MB_ICONEXCLAMATION);
                return;
            }
            parked.emplace_back(pages + name, c.folder + name);
        }
    // Up to here only pictures have been moved, and a failed rename has put them back. From here
    // on the old pages and lists are gone and RebuildPages() must follow.
    platform::wildcard::remove(pages, "*.html");
    m_list->clear();
    pageEntries().clear();
    RebuildPages(records);
    setEnabled(true);
    activateWindow();
    QCoreApplication::processEvents();
}

// Takes the records in their final order and expects the pictures in the catalogue folder under
// their old stems, with the list and the entries empty. It brings the pictures back, writes the
// container pages and fills list, entries and register.
void FrmWebPub::RebuildPages(const std::vector<PageSortRecord>& records)
{
    const std::size_t n = records.size();
    const CurrentCatalogueRecord& c = CurrentCatalogue();
    const std::string pages = c.context().pageFolder();
    FrmProgress progress(this);
    progress.start(6740);
    // Hundreds of pages: saved together, synced in a few commits, all in place
    // before the register names them.
    platform::files::AtomicBatch batch;
    std::vector<PageEntryValues> values;
    for (std::size_t j = 0; j < n; ++j) {
        const PageSortRecord& r = records[j];
        progress.step(static_cast<long>(j + 1), static_cast<long>(n), r.nlf);
        // The place in the sorted order becomes the page number, so numbers run from 1 without
        // gaps. It is stored as int16_t below and must fit that type.
        const long number = static_cast<long>(j + 1);
        const std::string stem = stemOf(number);
        for (long i = 1; i <= r.trucks; ++i) {
            const std::string picture = stem + "_" + std::to_string(i) + ".jpg";
            // r.stem is still the old one, under which SortPages() parked the picture, while stem
            // is made from the new number.
            const std::string old = c.folder + r.stem + "_" + std::to_string(i) + ".jpg";
            if (exists(old))
                renameFile(old, pages + picture);
            // Written even when the picture is missing, so the number of container pages agrees
            // with trucks. The page goes through the batch and is saved by the commit after the
            // loop.
            WriteContainerPage(picture, pages + stem + "_" + std::to_string(i) + ".html", r.width, r.height, batch);
        }
        QCoreApplication::processEvents();
        values.push_back({r.nlf, r.caption, r.date, r.width, r.height, stem, r.trucks});
        const PageEntry entry{r.caption, static_cast<int16_t>(number), r.nlf, r.date, r.trucks};
        // Row and entry are added together, so that their indexes agree from the first page on.
        appendRow(entry);
        pageEntries().push_back(entry);
        QCoreApplication::processEvents();
    }
    (void)batch.commit(); // a page that could not be saved is passed over, as a single page save is
    RewritePageEntries(c.context().registerFile(), c.kind, values);
    // The label shows the number of rows, so it has to wait until the loop has filled the list.
    setNameLabel();
    // The index, the site map and the XML still tell of the old order and are written again from
    // the new entries.
    RefreshCatalogue();
}

} // namespace webpub
