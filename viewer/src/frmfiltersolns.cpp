/*
 * Shows the listed solutions in two views that share one selection and hands back the path of the
 * chosen one. Form_Load fills m_rows from the cache or by scanning the folder, and rebuildRows
 * turns them into report rows. The icon view is copied from the report, which therefore holds the
 * shown order and the current row that selectedName reads. m_folder and m_rows belong together,
 * since a choice is the folder plus a row's name. The constructor only builds and connects the
 * widgets, so Form_Load has to run before the dialog is shown.
 */
#include "viewer/frmfiltersolns.h"

#include "results/frmsecondaryaction.h"
#include "results/storedsolution.h"

#include "common/filedialog.h"
#include "common/folders.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/qttext.h"

#include <platform/ini.h>
#include <platform/placement.h>
#include <platform/text.h>

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace viewer {

namespace {

constexpr int kPhraseCaption = 1305, kPhraseViewType = 1308, kPhraseReport = 1306, kPhraseIcons = 1307,
              kPhraseSelect = 1310, kPhrasePath = 1311, kPhraseCancel = 855, kPhraseScanning = 1309,
              kPhraseFolder = 1300, kPhraseListed = 1298, kPhraseChosen = 1304, kPhraseBrowse = 1299,
              kPhraseNoSolutions = 1301, kPhraseTryAnother = 1303, kPhraseTitle = 48;
constexpr int kBrowseFileSystemOnly = 3; // only file-system folders, not below the domain level

struct Column {
    int phrase;
    double twips;
};
// The order must match texts in rebuildRows, which puts name, units, product code and product name
// into columns 0 to 3. A fifth entry here would get a caption and a width but no text.
constexpr Column kColumns[] = {{5175, 1600}, {448, 599.87}, {4435, 3000}, {7454, 3500}};

// The file name is kept as item data beside the visible text, because the icon view may show it
// split by blanks, and that form names no file.
constexpr int kKeyRole = Qt::UserRole;

// The row icon "nlfsoln": a sheet with a folded corner holding a loaded box.
QIcon solutionIcon()
{
    QPixmap pixmap(24, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    const QPoint sheet[] = {{3, 0}, {15, 0}, {20, 5}, {20, 21}, {3, 21}};
    p.drawPolygon(sheet, 5);
    p.drawLine(15, 0, 15, 5);
    p.drawLine(15, 5, 20, 5);
    p.setBrush(QColor(0, 0, 160));
    p.drawRect(6, 10, 11, 8);
    p.setPen(QColor(255, 200, 0));
    p.drawLine(6, 14, 17, 14);
    p.drawLine(11, 10, 11, 18);
    return QIcon(pixmap);
}

void writeFront(const std::string& key, const std::string& value)
{
    platform::ini::writeString(common::pathTable().UserSettingsPath, "zqFront", key, value);
}

} // namespace

// Members are initialised in the order the class declares them, so m_views must stay declared
// before m_report and m_icons, which take it as their parent.
frmFilterSolns::frmFilterSolns(std::string startFolder, QWidget* parent)
    : QDialog(parent), m_folder(std::move(startFolder)), m_panType(new QLabel(this)),
      m_viewType(new QComboBox(this)), m_views(new QStackedWidget(this)), m_report(new QTreeWidget(m_views)),
      m_icons(new QListWidget(m_views)), m_lblFolder(new QLabel(this)), m_cmdSelect(new QPushButton(this)),
      m_cmdPath(new QPushButton(this)), m_cmdCancel(new QPushButton(this))
{
    setObjectName("frmFilterSolns");
    setWindowTitle("NLF Solution Dialog");
    m_lblFolder->setText("Default path (Private)");
    m_report->setRootIsDecorated(false);
    m_report->setIconSize(QSize(24, 22));
    m_report->header()->setSectionsClickable(true);
    m_report->header()->setSortIndicatorShown(false);
    m_icons->setViewMode(QListView::IconMode);
    m_icons->setIconSize(QSize(24, 22));
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setMovement(QListView::Static);
    m_icons->setGridSize(QSize(120, 56));
    m_icons->setWordWrap(true);
    // The order of adding gives the page numbers showView switches to: 0 the report, 1 the icons.
    // The entries of m_viewType follow the same order.
    m_views->addWidget(m_report);
    m_views->addWidget(m_icons);

    auto* top = new QHBoxLayout;
    top->addWidget(m_panType);
    top->addWidget(m_viewType, 1);
    top->addStretch(2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_cmdSelect, m_cmdPath, m_cmdCancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_views, 1);
    layout->addWidget(m_lblFolder);
    layout->addLayout(buttons);
    resize(platform::ui::twipsToPixels(9300), platform::ui::twipsToPixels(5400));
    m_cmdSelect->setDefault(true);

    connect(m_cmdSelect, &QPushButton::clicked, this, [this] { CmdSelect_Click(); });
    connect(m_cmdPath, &QPushButton::clicked, this, [this] { Cmdpath_Click(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    connect(m_report, &QTreeWidget::itemDoubleClicked, this, [this] { CmdSelect_Click(); });
    connect(m_icons, &QListWidget::itemDoubleClicked, this, [this] { CmdSelect_Click(); });
    connect(m_viewType, &QComboBox::currentIndexChanged, this, [this](int index) { showView(index); });
    // The clicked column becomes the sort key; the order is its text's.
    connect(m_report->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Sorting moves only the report's rows. The icon view is rebuilt so that row numbers mean
        // the same file in both views; m_rows, and with it the cache, keeps the unsorted order.
        m_report->sortItems(column, Qt::AscendingOrder);
        rebuildIconRows();
    });
    // One selected row, whichever view shows it.
    connect(m_report, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The item is null when no row is current, as after the report is cleared.
        if (item)
            m_icons->setCurrentRow(m_report->indexOfTopLevelItem(item));
    });
    // This handler and the one above set each other's current row. The chain ends because a view
    // whose current row does not change sends no signal.
    connect(m_icons, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means that no icon is current; the report then keeps its row.
        if (row >= 0 && row < m_report->topLevelItemCount())
            m_report->setCurrentItem(m_report->topLevelItem(row));
    });
}

// Sets the captions, then fills the list. A cache file wins over the start folder even when none
// of its names loads any more; the list is then empty and disabled, and the user goes on with the
// path button. Only a scan without result leads to the folder dialog from here.
void frmFilterSolns::Form_Load()
{
    setWindowTitle(common::PhraseText(kPhraseCaption));
    m_panType->setText(common::PhraseText(kPhraseViewType));
    m_cmdSelect->setText(common::PhraseText(kPhraseSelect));
    m_cmdPath->setText(common::PhraseText(kPhrasePath));
    m_cmdCancel->setText(common::PhraseText(kPhraseCancel));
    {
        // Clearing and filling the box changes its index; the signals are held back and
        // showView(0) sets the page once afterwards.
        const QSignalBlocker quiet(m_viewType);
        m_viewType->clear();
        m_viewType->addItem(common::PhraseText(kPhraseReport));
        m_viewType->addItem(common::PhraseText(kPhraseIcons));
        m_viewType->setCurrentIndex(0);
    }
    showView(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (const auto cache = ReadSolutionListCache()) {
        fillFromCache(*cache);
        if (m_rows.empty())
            enableList(false);
        else
            selectFirstRow();
    } else {
        // m_progressShown holds only while the progress text is up and makes chooseFolder keep it
        // current; m_progressEverShown stays set for progressWasShown.
        m_progressShown = m_progressEverShown = true;
        results::ShowSecondaryAction(common::GetPhrase(kPhraseScanning), "");
        progressLine2();
        const bool listed = fillFromFolder() || chooseFolder();
        if (!listed)
            rebuildRows();
        // chooseFolder also returns true when the user picks no folder, so listed alone does not
        // prove that there is a row.
        if (listed && !m_rows.empty())
            selectFirstRow();
        else
            enableList(false);
    }
    // Runs after chooseFolder, so during loading this wording replaces the one set there.
    setFolderLabel(kPhraseListed);
    // Arrows move through the rows and Enter selects, as in any open dialog.
    (m_report->isEnabled() ? static_cast<QWidget*>(m_report) : m_cmdPath)->setFocus();
    if (m_progressShown)
        results::HideSecondaryAction();
    m_progressShown = false;
    results::WriteProgramLoaded("0");
    QApplication::restoreOverrideCursor();
}

void frmFilterSolns::progressLine2()
{
    results::ShowSecondaryAction(common::GetPhrase(kPhraseScanning), common::GetPhrase(kPhraseFolder) + " " + m_folder);
}

bool frmFilterSolns::fillFromFolder()
{
    m_rows = ReadSolutionFolder(m_folder);
    // An empty list also leaves the control empty, so that no row of an earlier
    // folder can be chosen under the new one.
    rebuildRows();
    return !m_rows.empty();
}

// The cached folder replaces the start folder, because the cached names are valid only under it.
void frmFilterSolns::fillFromCache(const SolutionListCache& cache)
{
    m_folder = cache.folder;
    m_rows = ReadCachedRows(cache);
    rebuildRows();
}

// Has to follow every change of m_rows, or the views would offer names of an earlier list.
// Clearing the report also drops the current row, so the callers select one afterwards.
void frmFilterSolns::rebuildRows()
{
    m_report->clear();
    QStringList captions;
    for (const Column& c : kColumns)
        captions << common::PhraseText(c.phrase);
    m_report->setColumnCount(static_cast<int>(captions.size()));
    m_report->setHeaderLabels(captions);
    // The cast cuts off the fraction, so adding 0.5 rounds to the nearest twip: 599.87 becomes
    // 600.37 and then 600.
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        m_report->setColumnWidth(i, platform::ui::twipsToPixels(static_cast<int>(kColumns[i].twips + 0.5)));
    const QIcon icon = solutionIcon();
    for (const NLFRec& row : m_rows) {
        auto* item = new QTreeWidgetItem(m_report);
        item->setIcon(0, icon);
        const std::string* texts[] = {&row.name, &row.units, &row.ProductCode, &row.ProductName};
        for (int i = 0; i < 4; ++i) {
            item->setText(i, common::QtText(*texts[i]));
            item->setTextAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
        }
        item->setData(0, kKeyRole, common::QtText(row.name));
    }
    rebuildIconRows();
}

void frmFilterSolns::rebuildIconRows()
{
    // Without this block, clearing and filling could move the current icon row, and the handler in
    // the constructor would carry that over to the report's selection.
    const QSignalBlocker quiet(m_icons);
    m_icons->clear();
    const QIcon icon = solutionIcon();
    for (int i = 0; i < m_report->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_report->topLevelItem(i);
        const QString name = row->data(0, kKeyRole).toString();
        auto* item = new QListWidgetItem(icon, common::QtText(IconViewText(common::StoredText(name))), m_icons);
        item->setData(kKeyRole, name);
    }
    // A sort leaves the report's current item in place but at another row number, so the icon row
    // is looked up anew.
    if (QTreeWidgetItem* current = m_report->currentItem())
        m_icons->setCurrentRow(m_report->indexOfTopLevelItem(current));
}

// Setting the report's current item is enough: its signal moves the icon view to the same row.
void frmFilterSolns::selectFirstRow()
{
    enableList(true);
    if (m_report->topLevelItemCount() > 0)
        m_report->setCurrentItem(m_report->topLevelItem(0));
}

// A disabled report also makes selectedName return nothing, so CmdSelect_Click chooses no file
// then. The path and cancel buttons stay usable.
void frmFilterSolns::enableList(bool enabled)
{
    m_report->setEnabled(enabled);
    m_icons->setEnabled(enabled);
    m_cmdSelect->setEnabled(enabled);
}

void frmFilterSolns::setFolderLabel(int phrase)
{
    m_lblFolder->setText(common::QtText(std::to_string(m_rows.size()) + " " + common::GetPhrase(phrase) + " (" +
                                        m_folder + ")"));
}

// Any entry but 1 shows the report, also the -1 of a box without a current entry.
void frmFilterSolns::showView(int entry)
{
    m_views->setCurrentIndex(entry == 1 ? 1 : 0);
}

// Asks until a folder gives at least one row, the user picks none, or the user declines another
// try. Only the last returns false; m_folder then names the folder without solutions and the list
// is empty. Picking none returns true and leaves the list as it stands, which may be empty after a
// failed try.
bool frmFilterSolns::chooseFolder()
{
    bool success = false;
    for (;;) {
        common::BrowseInfo info;
        info.Title = common::GetPhrase(kPhraseBrowse);
        info.Flags = kBrowseFileSystemOnly;
        common::BrowseForFolder(this, info);
        const std::string choice = info.Folder.empty() ? std::string() : common::AddBackslash(info.Folder);
        // Picking the listed folder again spares the scan as long as it still holds matching
        // files. When they are gone it is scanned like a new one, which empties the list and leads
        // to the question below.
        if (choice.empty() || (platform::text::equalsNoCase(choice, m_folder) && FolderHoldsSolutionFiles(m_folder))) {
            success = true;
            break;
        }
        common::SetCurrentDirToApp();
        // Set before the scan, because both the progress text and fillFromFolder read it.
        m_folder = choice;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (m_progressShown)
            progressLine2();
        const bool listed = fillFromFolder();
        // Override cursors stack: this takes off only the one set above, and the one from
        // Form_Load stays when the call came from there.
        QApplication::restoreOverrideCursor();
        if (listed) {
            success = true;
            break;
        }
        const std::string prompt =
            common::GetPhrase(kPhraseNoSolutions) + "\n(" + m_folder + ")\n" + common::GetPhrase(kPhraseTryAnother);
        if (common::BeepMsgBox(prompt, common::MB_YESNO, common::MB_ICONQUESTION, common::GetPhrase(kPhraseTitle)) !=
            common::IDYES)
            break;
    }
    setFolderLabel(kPhraseChosen);
    if (success && !m_rows.empty())
        selectFirstRow();
    return success;
}

void frmFilterSolns::Cmdpath_Click()
{
    if (chooseFolder()) {
        // True can come with an empty list, so the row count decides whether Select is usable.
        enableList(!m_rows.empty());
        return;
    }
    m_rows.clear();
    rebuildRows();
    enableList(false);
    m_cmdPath->setFocus();
}

// The report answers for the icon view too, since the handlers keep both on the same row.
std::string frmFilterSolns::selectedName() const
{
    const QTreeWidgetItem* item = m_report->currentItem();
    if (!item || !m_report->isEnabled())
        return {};
    return common::StoredText(item->data(0, kKeyRole).toString());
}

void frmFilterSolns::CmdSelect_Click()
{
    const std::string name = selectedName();
    // Without a row the dialog stays open.
    if (name.empty())
        return;
    m_chosen = m_folder + name;
    // Written only on Select, so a cancelled dialog leaves the earlier cache alone. The whole list
    // goes in, not just the chosen row, and a failed write does not stop the choice.
    WriteSolutionListCache(m_folder, m_rows);
    accept();
}

void frmFilterSolns::CmdCancel_Click()
{
    reject();
}

// accept and reject both end here. The choice is cleared before the base class sends its signals,
// so a receiver that reads chosenFile finds it empty after a cancel.
void frmFilterSolns::done(int result)
{
    if (result != QDialog::Accepted)
        m_chosen.clear();
    QDialog::done(result);
    // The front program takes its menu back as soon as the viewer gives up.
    if (result != QDialog::Accepted)
        writeFront("Connected", "2");
}

} // namespace viewer
