/*
 * Builds and runs the main window for the current catalogue of published pages. The build methods
 * file buttons and actions under string names, and SetWindowTexts() looks them up by these names,
 * so it must run after them. Rows of m_list and elements of pageEntries() stand in the same order,
 * and commands use a row's index for both. RefreshCatalogue() writes the index, the site map and
 * the XML and clears m_outOfDate; closeEvent() offers to run it when the flag is still set, then
 * gives up the hold on the catalogue.
 */
#include "webpub/frmwebpub.h"

#include "webpub/frmcatalogadd.h"
#include "webpub/frmprogress.h"
#include "webpub/frmwebpageftp.h"
#include "webpub/shell.h"
#include "webpub/sitemap.h"

#include "common/folders.h"
#include "common/formplacement.h"
#include "common/frmabout.h"
#include "common/help.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/qttext.h"
#include "common/registers.h"
#include "common/screenmode.h"
#include "common/viewersettings.h"
#include "common/waitcursor.h"

#include "reports/printphrases.h"

#include <platform/files.h>
#include <platform/ftp.h>
#include <platform/paths.h>
#include <platform/text.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <filesystem>

namespace webpub {

namespace {

using common::PhraseText;
using common::QtText;

constexpr int kToolbarTwips = 390;
constexpr int kPhraseCaption = 6875;
constexpr int kPhraseWebName0 = 6712, kPhraseWebName1 = 6713, kPhrasePath0 = 6714, kPhrasePathTail = 6715;
constexpr int kPhraseProgress = 6737;
constexpr int kHelpPublisher = 8;

// One push button: its object name, which is also its key in m_buttons, its place in twips, the
// phrase numbers of caption and tip, and whether the status bar shows the tip while the button has
// the focus.
struct ButtonSpec {
    const char* name;
    int left, top;
    int caption, tip;
    bool focusHelp;
};
const ButtonSpec kButtons[] = {
    {"CmdClose", 120, 4800, 855, 6940, true},       {"cmdAdd", 1988, 4800, 6711, 6931, true},
    {"cmdDelete", 3855, 4800, 6716, 6932, true},    {"cmdEdit", 5722, 4800, 6717, 6933, true},
    {"cmdCatalog", 7589, 4800, 6722, 6938, true},   {"cmdMove(1)", 120, 5520, 6719, 6935, true},
    {"cmdMove(2)", 1988, 5520, 6720, 6936, true},   {"cmdvNLF", 3855, 5520, 6723, 6939, true},
    {"cmdXML", 5722, 5520, 1784, 1785, false},      {"cmdvPage", 7560, 5520, 6718, 6934, true},
};

// The fields follow the order of the list's columns. rowItem() splits the text at the tabs again,
// so a field must not hold a tab itself.
std::string rowText(long row, const PageEntry& e)
{
    return std::to_string(row) + "\t" + e.caption + "\t" + e.date + "\t" + std::to_string(e.trucks) + "\t" + e.nlf;
}

QTreeWidgetItem* rowItem(long row, const PageEntry& e)
{
    auto* item = new QTreeWidgetItem;
    const QStringList columns = QtText(rowText(row, e)).split('\t');
    for (int c = 0; c < columns.size(); ++c)
        item->setText(c, columns[c]);
    // The page number is kept apart from the row number shown in this column, as the two differ
    // once a page further up has been deleted.
    item->setData(0, Qt::UserRole, static_cast<int>(e.pageNumber));
    return item;
}

// The Part's places count from the top of the window, the tool bar's strip included.
template <class W>
W* place(QWidget* client, int left, int top, int width, int height)
{
    // The central widget starts below the tool bar, so a design top of 600 becomes 600 - 390 = 210
    // twips in it.
    return common::PlaceInTwips<W>(client, left, top - kToolbarTwips, width, height);
}

// The row is used as an index without a check, so it must exist in the help topic table. The
// folder and file names are joined as they are.
void setHelpFileRow(int row)
{
    common::programHelpFile() = common::pathTable().HelpFolder + common::helpTopicTable()[static_cast<std::size_t>(row)].file;
}

} // namespace

FrmWebPub::FrmWebPub(QWidget* parent) : QMainWindow(parent)
{
    common::WaitCursor wait;
    setObjectName("frmWebPub");
    const platform::ui::ScreenScale scale = common::FormScale();
    buildToolbar();
    buildControls();
    buildMenus();
    m_status = new QStatusBar(this);
    m_status->setObjectName("sbarCWP");
    m_status->setSizeGripEnabled(false);
    m_help = new QLabel(m_status);
    // The stretch of 1 gives the help text the width that the permanent panels leave over.
    m_status->addWidget(m_help, 1);
    auto* clock = new QLabel(m_status);
    auto* caps = new QLabel("CAPS", m_status);
    auto* num = new QLabel("NUM", m_status);
    for (QLabel* panel : {clock, caps, num}) {
        panel->setMinimumWidth(platform::ui::twipsToPixels(900, scale.x));
        panel->setAlignment(Qt::AlignCenter);
        m_status->addPermanentWidget(panel);
    }
    auto tick = [clock] { clock->setText(QTime::currentTime().toString("HH:mm")); };
    // Called once by hand, because the timer first fires after a second and the clock would be
    // blank until then.
    tick();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, tick);
    timer->start(1000);
    setStatusBar(m_status);
    resize(platform::ui::twipsToPixels(9600, scale.x), platform::ui::twipsToPixels(7200 - 450, scale.y));

    SetWindowTexts();
    common::CentreOnScreen(this);
    common::MoveClearOfTaskbar(this);
    CurrentCatalogueRecord& c = CurrentCatalogue();
    m_path[1]->setText(common::PathText(c.rootFolder) + "(" + PhraseText(kPhrasePathTail) + ")");
    m_outOfDate = false;
    // A column other than 2 checks the first entry. setChecked() does not emit triggered, so
    // setDescriptionColumn() does not run and nothing is saved here.
    m_actions[c.descColumn == 2 ? "mnuDesc(2)" : "mnuDesc(1)"]->setChecked(true);
    // The names of the page and picture files are made of this prefix and the page number, so it
    // has to be set before a page command runs.
    c.prefix = PagePrefix(c.kind, common::pathTable().UserId);
}

FrmWebPub::~FrmWebPub() = default;

void FrmWebPub::buildToolbar()
{
    m_toolbar = addToolBar(QString());
    m_toolbar->setObjectName("tbargWeb");
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(15, 15));
    struct Tool {
        const char* key;
        QStyle::StandardPixmap icon;
    };
    for (const Tool& t : {Tool{"new", QStyle::SP_FileIcon}, Tool{"open", QStyle::SP_DialogOpenButton},
                          Tool{"add", QStyle::SP_FileDialogNewFolder}}) {
        QAction* a = m_toolbar->addAction(style()->standardIcon(t.icon), QString());
        a->setObjectName(t.key);
        // The prefix keeps the tool bar's keys apart from the menu names in the same map.
        m_actions[std::string("tool:") + t.key] = a;
        const std::string key = t.key;
        connect(a, &QAction::triggered, this, [this, key] { toolbarClick(key); });
    }
}

void FrmWebPub::buildControls()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    m_webName[0] = place<QLabel>(client, 120, 600, 2055, 316);
    m_webName[1] = place<QLabel>(client, 2182, 600, 5145, 316);
    m_path[0] = place<QLabel>(client, 120, 1080, 2055, 315);
    m_path[1] = place<QLabel>(client, 2175, 1080, 5145, 315);
    m_webName[0]->setObjectName("lblcWebName(0)");
    m_webName[1]->setObjectName("lblcWebName(1)");
    m_path[0]->setObjectName("lblcPath(0)");
    m_path[1]->setObjectName("lblcPath(1)");
    m_list = place<QTreeWidget>(client, 120, 1560, 9135, 3015);
    m_list->setObjectName("lstgweb");
    m_list->setColumnCount(5);
    m_list->setRootIsDecorated(false);
    // Deleting and editing work on several rows at once. Moving a page and showing its solution
    // refuse more than one.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->header()->setStretchLastSection(true);
    // The four set widths take 1 + 4 + 2 + 1 = 8 twelfths, and the stretched last section fills
    // the other four. At a width of 600 that is 50, 200, 100 and 50, with about 200 left for the
    // last.
    const int width = m_list->width();
    m_list->setColumnWidth(0, width / 12);
    m_list->setColumnWidth(1, width * 4 / 12);
    m_list->setColumnWidth(2, width * 2 / 12);
    m_list->setColumnWidth(3, width / 12);
    for (const ButtonSpec& b : kButtons) {
        QPushButton* button = place<QPushButton>(client, b.left, b.top, 1660, 495);
        button->setObjectName(b.name);
        m_buttons[b.name] = button;
        // eventFilter() finds the tip by the button's address. cmdXML is the one entry of the
        // table without this help.
        if (b.focusHelp) {
            m_buttonHelp[button] = b.tip;
            button->installEventFilter(this);
        }
    }
    QPushButton* close = m_buttons["CmdClose"];
    close->setDefault(true);
    // The local variable close hides the member function of that name, hence this->close().
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    connect(m_buttons["cmdAdd"], &QPushButton::clicked, this, [this] { cmdAddClick(); });
    connect(m_buttons["cmdXML"], &QPushButton::clicked, this, [this] { viewCatalogueFile("webpages.xml"); });
    connect(m_buttons["cmdDelete"], &QPushButton::clicked, this, [this] { cmdDeleteClick(); });
    connect(m_buttons["cmdEdit"], &QPushButton::clicked, this, [this] { cmdEditClick(); });
    connect(m_buttons["cmdCatalog"], &QPushButton::clicked, this, [this] { cmdCatalogClick(); });
    connect(m_buttons["cmdMove(1)"], &QPushButton::clicked, this, [this] { moveClick(1); });
    connect(m_buttons["cmdMove(2)"], &QPushButton::clicked, this, [this] { moveClick(2); });
    connect(m_buttons["cmdvNLF"], &QPushButton::clicked, this, [this] { ShowPageLoadFile(); });
    m_buttons["cmdvPage"]->hide();
}

void FrmWebPub::buildMenus()
{
    buildFileMenu();
    buildOptionsMenu();
    buildSortMenu();
    buildDeploymentMenu();
    buildHelpMenu();
}

// The title stays empty until SetWindowTexts() fills it. A menu gets its text through its
// menuAction(), so that action is filed like any entry.
QMenu* FrmWebPub::addBarMenu(const std::string& name)
{
    QMenu* menu = menuBar()->addMenu(QString());
    m_actions[name] = menu->menuAction();
    return menu;
}

QMenu* FrmWebPub::addSubMenu(QMenu* menu, const std::string& name)
{
    QMenu* child = menu->addMenu(QString());
    child->menuAction()->setObjectName(QString::fromStdString(name));
    m_actions[name] = child->menuAction();
    return child;
}

// Makes an entry without text and returns it, so the caller can add a shortcut, make it checkable
// or hide it. The name must be the one that SetWindowTexts() uses.
QAction* FrmWebPub::addMenuEntry(QMenu* menu, const std::string& name, std::function<void()> act)
{
    QAction* action = menu->addAction(QString());
    action->setObjectName(QString::fromStdString(name));
    // An entry may come without a handler, as mnuOptions(8) does. A connected empty std::function
    // would throw when the entry is triggered.
    if (act)
        connect(action, &QAction::triggered, this, std::move(act));
    m_actions[name] = action;
    return action;
}

void FrmWebPub::buildFileMenu()
{
    QMenu* file = addBarMenu("mnuBar(1)");
    QMenu* newMenu = addSubMenu(file, "mnuFile(1)");
    QMenu* openMenu = addSubMenu(file, "mnuFile(2)");
    // k goes where toolbarClick() passes kPrivateCatalogue, so it is the kind of catalogue. The
    // handlers capture it by value, as the loop is long over when they run.
    for (int k = 1; k <= 3; ++k) {
        addMenuEntry(newMenu, "mnuNew(" + std::to_string(k) + ")", [this, k] { newCatalogue(k); });
        addMenuEntry(openMenu, "mnuOpen(" + std::to_string(k) + ")", [this, k] { openCatalogue(k); });
    }
    // Separators count in the numbering of the names: this one takes the place of mnuFile(3), so
    // the next entry is number 4. The other menus keep to the same rule.
    file->addSeparator();
    addMenuEntry(file, "mnuFile(4)", [this] { close(); });
}

void FrmWebPub::buildOptionsMenu()
{
    QMenu* options = addBarMenu("mnuBar(2)");
    addMenuEntry(options, "mnuOptions(1)", [this] { cmdAddClick(); });
    addMenuEntry(options, "mnuOptions(2)", [this] { RenumberPageList(); });
    options->addSeparator();
    addMenuEntry(options, "mnuOptions(4)", [this] { selectAll(true); })->setShortcut(QKeySequence("Ctrl+A"));
    addMenuEntry(options, "mnuOptions(5)", [this] { selectAll(false); })->setShortcut(QKeySequence("Ctrl+U"));
    options->addSeparator();
    QMenu* desc = addSubMenu(options, "mnuOptions(7)");
    // The two entries are not in an exclusive action group. setDescriptionColumn() keeps one of
    // them checked and the other not.
    for (int i = 1; i <= 2; ++i)
        addMenuEntry(desc, "mnuDesc(" + std::to_string(i) + ")", [this, i] { setDescriptionColumn(i); })
            ->setCheckable(true);
    addMenuEntry(options, "mnuOptions(8)", nullptr)->setVisible(false);
    options->addSeparator();
    addMenuEntry(options, "mnuOptions(10)", [this] { viewCatalogueFile("webpages.xml"); });
    addMenuEntry(options, "mnuOptions(11)", [this] { viewCatalogueFile("sitemap.xml"); });
}

void FrmWebPub::buildSortMenu()
{
    QMenu* sort = addBarMenu("mnuBar(3)");
    // SortPages() reads key 1 as the caption and 2 as the date, and order 1 as ascending and 2 as
    // descending.
    for (int key = 1; key <= 2; ++key) {
        QMenu* order = addSubMenu(sort, "mnuSort(" + std::to_string(key) + ")");
        for (int i = 1; i <= 2; ++i)
            addMenuEntry(order, "mnuOrder" + std::to_string(key) + "(" + std::to_string(i) + ")",
                         [this, key, i] { SortPages(key, i); });
    }
}

void FrmWebPub::buildDeploymentMenu()
{
    QMenu* ftp = addBarMenu("mnuBar(4)");
    QMenu* upload = addSubMenu(ftp, "mnuftp(1)");
    addMenuEntry(upload, "mnuva1(1)", [this] { ftpUpload(); });
    addMenuEntry(upload, "mnuva1(2)", [this] { visitAddress(1); });
    QMenu* copy = addSubMenu(ftp, "mnuftp(2)");
    addMenuEntry(copy, "mnuva2(1)", [this] { copyToFolder(); });
    addMenuEntry(copy, "mnuva2(2)", [this] { visitAddress(2); });
}

void FrmWebPub::buildHelpMenu()
{
    QMenu* help = addBarMenu("mnuBar(5)");
    // The help file is one setting for the whole program. Each handler points it at its own row,
    // shows the help and sets it back to the publisher's row. Row and kind are captured by value
    // because the handler outlives this call.
    auto helpItem = [](int row, int kind) {
        return [row, kind] {
            setHelpFileRow(row);
            if (kind == 4)
                common::ShowDialogHelp(4);
            else
                common::ShowHtmlHelp(kind);
            setHelpFileRow(kHelpPublisher);
        };
    };
    addMenuEntry(help, "mnuHelp(1)", helpItem(kHelpPublisher, 1));
    addMenuEntry(help, "mnuHelp(2)", helpItem(kHelpPublisher, 2));
    addMenuEntry(help, "mnuHelp(3)", helpItem(kHelpPublisher, 4))->setVisible(false);
    addMenuEntry(help, "mnuHelp(4)", helpItem(9, 1));
    addMenuEntry(help, "mnuHelp(5)", helpItem(10, 1));
    addMenuEntry(help, "mnuHelp(6)", helpItem(11, 1));
    help->addSeparator();
    addMenuEntry(help, "mnuHelp(8)", [this] {
        common::frmAbout about(this);
        common::runModal(about);
    });
}

// Fills in all texts that come from phrases, apart from the path in m_path[1], which the
// constructor sets. The maps are read with operator[], which puts in a null pointer for a name
// that was not built, so each name listed here must exist by now.
void FrmWebPub::SetWindowTexts()
{
    setWindowTitle(PhraseText(kPhraseCaption));
    m_help->setText(PhraseText(kPhraseCaption));
    m_webName[0]->setText(PhraseText(kPhraseWebName0));
    m_webName[1]->setText(PhraseText(kPhraseWebName1));
    m_path[0]->setText(PhraseText(kPhrasePath0));
    for (const ButtonSpec& b : kButtons) {
        m_buttons[b.name]->setText(PhraseText(b.caption));
        m_buttons[b.name]->setToolTip(PhraseText(b.tip));
    }
    for (const auto& [key, phrase] : {std::pair{"tool:new", 6899}, {"tool:open", 6900}, {"tool:add", 6901}})
        m_actions[key]->setToolTip(PhraseText(phrase));
    const std::pair<const char*, int> items[] = {
        {"mnuBar(1)", 5},        {"mnuFile(1)", 6884},    {"mnuNew(1)", 4311},     {"mnuNew(2)", 4312},
        {"mnuNew(3)", 6885},     {"mnuFile(2)", 6886},    {"mnuOpen(1)", 4311},    {"mnuOpen(2)", 4312},
        {"mnuOpen(3)", 6885},    {"mnuFile(4)", 865},     {"mnuBar(2)", 6},        {"mnuOptions(1)", 6887},
        {"mnuOptions(2)", 6888}, {"mnuOptions(4)", 28},   {"mnuOptions(5)", 6889}, {"mnuOptions(7)", 6890},
        {"mnuDesc(1)", 6891},    {"mnuDesc(2)", 6892},    {"mnuOptions(8)", 6893}, {"mnuOptions(10)", 1992},
        {"mnuOptions(11)", 1993}, {"mnuBar(3)", 817},     {"mnuSort(1)", 6894},    {"mnuOrder1(1)", 6896},
        {"mnuOrder1(2)", 6897},  {"mnuSort(2)", 6895},    {"mnuOrder2(1)", 6896},  {"mnuOrder2(2)", 6897},
        {"mnuBar(4)", 1772},     {"mnuftp(1)", 6898},     {"mnuva1(1)", 1773},     {"mnuva1(2)", 6963},
        {"mnuftp(2)", 1774},     {"mnuva2(1)", 1773},     {"mnuva2(2)", 6963},     {"mnuBar(5)", 7},        {"mnuHelp(1)", 20},      {"mnuHelp(2)", 38},
        {"mnuHelp(3)", 19},      {"mnuHelp(4)", 6744},    {"mnuHelp(5)", 6745},    {"mnuHelp(6)", 6746},
        {"mnuHelp(8)", 4419},
    };
    for (const auto& [name, phrase] : items)
        m_actions[name]->setText(PhraseText(phrase));
    // Five labels for the five columns, in the order in which rowText() puts the fields.
    m_list->setHeaderLabels({PhraseText(4449), PhraseText(567), PhraseText(6724), PhraseText(1783), PhraseText(1520)});
}

QPushButton* FrmWebPub::button(const std::string& name) const
{
    // find() adds no entry for an unknown name, as operator[] would, so the caller gets null and
    // the map stays as it is.
    const auto found = m_buttons.find(name);
    return found == m_buttons.end() ? nullptr : found->second;
}

QAction* FrmWebPub::action(const std::string& name) const
{
    const auto found = m_actions.find(name);
    return found == m_actions.end() ? nullptr : found->second;
}

std::string FrmWebPub::statusHelp() const
{
    return common::StoredText(m_help->text());
}

// Shows a button's tip while it has the focus and the caption again when it loses it. The event is
// passed on to the base class, so the button still handles its own focus change.
bool FrmWebPub::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = m_buttonHelp.find(watched);
    if (found != m_buttonHelp.end()) {
        if (event->type() == QEvent::FocusIn)
            m_help->setText(PhraseText(found->second));
        else if (event->type() == QEvent::FocusOut)
            m_help->setText(PhraseText(kPhraseCaption));
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmWebPub::toolbarClick(const std::string& key)
{
    if (key == "new")
        newCatalogue(kPrivateCatalogue);
    else if (key == "open")
        openCatalogue(kPrivateCatalogue);
    else if (key == "add")
        cmdAddClick();
}

void FrmWebPub::setDescriptionColumn(int item)
{
    // A click toggles a checkable entry before this runs, so a click on the entry already checked
    // would leave neither checked. Setting both puts that right.
    m_actions["mnuDesc(1)"]->setChecked(item == 1);
    m_actions["mnuDesc(2)"]->setChecked(item != 1);
    // An item other than 1 is stored as 2.
    CurrentCatalogue().descColumn = static_cast<uint8_t>(item == 1 ? 1 : 2);
    common::SaveDescColumn(CurrentCatalogue().descColumn);
}

void FrmWebPub::selectAll(bool selected)
{
    if (selected)
        m_list->selectAll();
    else
        m_list->clearSelection();
}

void FrmWebPub::viewCatalogueFile(const char* file)
{
    if (m_list->topLevelItemCount() == 0 || m_list->currentItem() == nullptr)
        return;
    // The folder is joined without a separator, so it must end with one. The same holds wherever a
    // path is built from it here.
    OpenWithShell("file://" + CurrentCatalogue().folder + "catalogue/" + file);
}

// Renumbers just the first column, from 1 without gaps. Page numbers, files and entries stay as
// they are; SortPages() is the command that gives pages new numbers.
void FrmWebPub::RenumberPageList()
{
    const int rows = m_list->topLevelItemCount();
    if (rows == 0)
        return;
    common::WaitCursor wait;
    for (int r = 0; r < rows; ++r)
        m_list->topLevelItem(r)->setText(0, QString::number(r + 1));
    m_list->setCurrentItem(m_list->topLevelItem(0));
}

void FrmWebPub::appendRow(const PageEntry& entry)
{
    // The number is taken before the row is added, so the first row of an empty list gets 1.
    m_list->addTopLevelItem(rowItem(m_list->topLevelItemCount() + 1, entry));
}

void FrmWebPub::showPageEntries()
{
    m_list->clear();
    for (const PageEntry& e : pageEntries())
        appendRow(e);
}

void FrmWebPub::setNameLabel()
{
    // A catalogue named Roads with 12 rows is shown as Roads/12. The count comes from the list, so
    // this must be called after the rows have changed.
    m_webName[1]->setText(QtText(CurrentCatalogue().name + "/" + std::to_string(m_list->topLevelItemCount())));
}

// Writes the index, the site map and the XML from the entries in memory and makes the row that was
// current the current one again. The XML part shows a progress window and pumps events, so a
// caller must be ready for other handlers to run meanwhile.
void FrmWebPub::RefreshCatalogue()
{
    common::WaitCursor wait;
    QTreeWidgetItem* current = m_list->currentItem();
    const CurrentCatalogueRecord& c = CurrentCatalogue();
    WriteCurrentCatalogueIndex(common::appFolder());
    WriteSiteMap(c.folder, c.name, m_list->topLevelItemCount(), c.prefix, pageEntries());
    RebuildCatalogueXml();
    if (current)
        m_list->setCurrentItem(current);
    m_outOfDate = false;
}

void FrmWebPub::RebuildCatalogueXml()
{
    const long n = static_cast<long>(pageEntries().size());
    // Without pages this returns before the old file is removed. cmdDeleteClick() therefore
    // deletes webpages.xml itself when the last page goes.
    if (m_list->topLevelItemCount() == 0 || n == 0)
        return;
    common::WaitCursor wait;
    FrmProgress progress(this);
    progress.start(kPhraseProgress);
    const CurrentCatalogueRecord& c = CurrentCatalogue();
    const std::string xml = c.folder + "catalogue/webpages.xml";
    std::error_code ec;
    // Removed before the pages are read, so that no old file is left when none of them yields
    // text. The error code takes in the case that there was no file.
    std::filesystem::remove(xml, ec);
    // Built in memory and saved once: hundreds of orders are one save, not one
    // growing file saved again for each.
    std::string text;
    // A result of -1 is taken as success. Without the phrases the loop still moves the progress on
    // but adds no page, so the text stays empty and no file is written.
    const bool phrases = reports::LoadPrintPhrases(0) == -1;
    for (long i = 1; i <= n; ++i) {
        // Pages count from 1 for the progress and the text, but from 0 in the entries.
        const std::string name = pageEntries()[static_cast<std::size_t>(i - 1)].nlf;
        progress.step(i, n, name);
        // A load file that is no plain name of the catalogue folder is no page's solution.
        if (phrases && platform::paths::isPlainComponent(name))
            AppendPageToCatalogueText(c.folder + name, name, text, i);
    }
    // As an order that cannot be added, a description that cannot be saved is passed over.
    if (!text.empty())
        (void)platform::files::writeAtomic(xml, text);
}

void FrmWebPub::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Escape clicks Close wherever the focus is. Return and Enter click the focused button, or
    // Close when the focus is on something else, such as the list.
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        (focused && key != Qt::Key_Escape ? focused : m_buttons["CmdClose"])->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void FrmWebPub::closeEvent(QCloseEvent* event)
{
    if (m_outOfDate) {
        const std::string text = common::GetPhrase(6880) + " \n" + common::GetPhrase(6881) + "\n" +
                                 common::GetPhrase(6882) + "\n" + common::GetPhrase(6941);
        if (common::BeepMsgBox(text, common::MB_YESNO, common::MB_ICONINFORMATION, common::programTitle()) ==
            common::IDYES)
            RefreshCatalogue();
        // An answer other than Yes drops the flag as well, and the files stay as they were last
        // written.
        m_outOfDate = false;
    }
    const CurrentCatalogueRecord& c = CurrentCatalogue();
    releaseCatalogue(c.kind, c.name, c.folder);
    event->accept();
}

// Undoes what holdCatalogue() did: a shared catalogue has a connection to remove and a global one
// a lock to clear, while other kinds hold nothing. An empty name means that there is no catalogue
// to release. The two methods must stay in step when a kind is added.
void FrmWebPub::releaseCatalogue(uint8_t kind, const std::string& name, const std::string& folder)
{
    if (name.empty())
        return;
    if (kind == kSharedCatalogue)
        common::RemoveCatalogueConnection(name);
    else if (kind == kGlobalCatalogue)
        common::ClearCatalogueLock(folder);
}

// Marks the current catalogue as in use, by a connection or a lock according to its kind.
// releaseCatalogue() has to be called with the same kind, name and folder to take the mark away.
void FrmWebPub::holdCatalogue()
{
    const CurrentCatalogueRecord& c = CurrentCatalogue();
    if (c.name.empty())
        return;
    if (c.kind == kSharedCatalogue)
        common::AddCatalogueConnection(c.name);
    else if (c.kind == kGlobalCatalogue)
        common::WriteCatalogueLock(c.name, c.folder);
}

} // namespace webpub
