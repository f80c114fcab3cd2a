/*
 * Runs the main window: its menus, toolbar, status line and the MDI windows of the open document.
 * makeActions puts one QAction per command id into m_actions, and the document menus and the
 * toolbar share these objects, so the actions must exist before either is built. A triggered
 * action goes to runCommand, which offers the id to the host's document first and passes it to
 * runFrameCommand if the document does not take it. A hovered action goes through OnMenuSelect to
 * OnSetPrompt, which looks up the prompt text. The document is fetched from the host at each use,
 * and the plan and main views are told apart by the order in which their windows were added.
 */
#include "loadedit/mainframe.h"

#include "loadedit/commandids.h"
#include "loadedit/editorhost.h"
#include "loadedit/jwdoc.h"
#include "loadedit/jwview.h"
#include "loadedit/menubar.h"
#include "loadedit/messages.h"
#include "loadedit/toolbarimages.h"

#include <platform/text.h>

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace loadedit {
namespace {

constexpr int kToolbarId = 59392, kStatusBarId = 59393;
constexpr int kFrameTitlePhrase = 2049;

// A 0 stands for a separator, here and in the lists passed to fillToolbar. Each other id needs an
// entry in m_actions; makeActions walks this same list to make those that have no menu row.
const std::vector<int>& creationToolbar()
{
    static const std::vector<int> commands = {
        cmd::Print, 0, cmd::CheckRestrictions, cmd::Statistics, 0, 2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007,
        0, cmd::SelectBox, cmd::InsertChild, 0, cmd::CentreAlong, cmd::CentreAcross, cmd::CentreBoth, 0, 2008,
        2009, 2010, 2011, 0, cmd::ContextHelp};
    return commands;
}

// The strip's image of each button of a toolbar, in order (-1 for a separator):
// at creation the next image each; after a file was read (without the
// insert-child-load button) the buttons from 4018 on two images further on.
std::vector<int> toolbarImages(const std::vector<int>& commands, bool afterRead)
{
    // At creation SelectBox has image 11, InsertChild 12 and CentreAlong 13. After a read
    // InsertChild is gone, so the counter stands at 12 when CentreAlong is reached, and the two
    // added make it 14; the buttons behind it follow with 15, 16 and so on.
    std::vector<int> images;
    int next = 0;
    for (int id : commands) {
        if (id == 0) {
            images.push_back(-1);
            continue;
        }
        if (afterRead && id == cmd::CentreAlong)
            next += 2;
        images.push_back(next++);
    }
    return images;
}

// Text for an action that has no menu row to take its text from; an id without an entry is shown
// as its number.
QString toolbarLabel(int id)
{
    static const std::map<int, QString> labels = {
        {cmd::Print, "Pr"}, {cmd::CheckRestrictions, "\u2713"}, {cmd::Statistics, "#"}, {2000, "0"},
        {2001, "90"}, {2002, "180"}, {2003, "270"}, {2004, "1"}, {2005, "2"}, {2006, "3"}, {2007, "4"},
        {cmd::SelectBox, "Sel"}, {cmd::InsertChild, "+L"}, {cmd::CentreAlong, "\u2194"},
        {cmd::CentreAcross, "\u2195"}, {cmd::CentreBoth, "\u2725"}, {2008, "W"}, {2009, "T"}, {2010, "F"},
        {2011, "D"}, {cmd::ContextHelp, "?"}};
    const auto found = labels.find(id);
    return found == labels.end() ? QString::number(id) : found->second;
}

// The frame's own File menu, shown while no document window is active.
constexpr std::array<std::array<int, 2>, 3> kFrameMenu{{{2252, cmd::PrintSetup}, {0, 0}, {2206, cmd::Exit}}};

// Command id and its prompt phrase, in id order.
constexpr std::array<std::array<int, 2>, 44> kPromptTable{{
    {2000, 2407},  {2001, 2408},  {2002, 2409},  {2003, 2410},  {2004, 2411},  {2005, 2412},  {2006, 2413},
    {2007, 2414},  {2008, 2415},  {2009, 2416},  {2010, 2417},  {2011, 2418},  {4018, 2244},  {4019, 2245},
    {4020, 2246},  {32768, 2175}, {32769, 2174}, {32770, 2139}, {32771, 2140}, {32772, 2177}, {32773, 2178},
    {32774, 2179}, {32775, 2142}, {32776, 2180}, {32777, 2138}, {32778, 2181}, {32779, 2143}, {32780, 2137},
    {32784, 2233}, {32785, 2234}, {32786, 2235}, {32788, 2406}, {57345, 2182}, {57606, 2088}, {57607, 2089},
    {57609, 2090}, {57650, 2105}, {57652, 2107}, {57664, 2091}, {57665, 2176}, {57666, 2093}, {57668, 2094},
    {59393, 2123}, {61215, 2183},
}};

// A menu text as a status text: without its accelerator marks and shortcut.
QString plainMenuText(QString text)
{
    // The text "Save && &Quit\tF3" loses its shortcut at the tab. The expression then removes each
    // mark not followed by another one, so the second of the pair and the one before Q go, which
    // leaves "Save & Quit". A pair still left, as from three marks in a row, becomes one mark in
    // the last step.
    text = text.section('\t', 0, 0);
    text.remove(QRegularExpression("&(?!&)"));
    return text.replace("&&", "&");
}

} // namespace

// Binary search, so kPromptTable has to stay sorted by id; a row out of order could make other ids
// unfindable. The search stops at the first row not below the id, hence the test for equality:
// 2003 gives 2410, while 2012 stops at the row of 4018 and gives 0, which callers take as "no
// phrase".
int PromptPhrase(int id)
{
    const auto found = std::lower_bound(kPromptTable.begin(), kPromptTable.end(), id,
                                        [](const std::array<int, 2>& row, int key) { return row[0] < key; });
    return found != kPromptTable.end() && (*found)[0] == id ? (*found)[1] : 0;
}

// Folds ranges of menu ids onto the ids used for prompts. System commands lie 16 apart, so 61536
// becomes 61184 + 96 / 16 = 61190, and the low four bits do not matter. The last of the range,
// 61935, gives 61214, just below the one prompt id shared by the window list. Other ids pass
// unchanged.
int TrackedMenuId(int id)
{
    constexpr int kSystemFirst = 61440, kSystemEnd = 61936, kSystemPrompts = 61184;
    constexpr int kWindowListFirst = 65280, kWindowListPrompt = 61215;
    if (id >= kSystemFirst && id < kSystemEnd)
        return kSystemPrompts + (id - kSystemFirst) / 16;
    if (id >= kWindowListFirst)
        return kWindowListPrompt;
    return id;
}

// The order matters: makeActions fills m_actions, which fillToolbar and buildDocumentMenus read,
// and both menu builders must have run before showDocumentMenus puts their menus on the bar.
CMainFrame::CMainFrame(EditorHost& host)
    : m_host(host)
{
    m_toolBar = addToolBar(QString());
    m_toolBar->setObjectName(QString::number(kToolbarId));
    m_toolBar->setMovable(false);
    m_mdi = new QMdiArea(this);
    setCentralWidget(m_mdi);
    QStatusBar* bar = statusBar();
    bar->setObjectName(QString::number(kStatusBarId));
    for (const char* name : {"CAP", "NUM", "SCRL"}) {
        auto* indicator = new QLabel(this);
        indicator->setObjectName(name);
        indicator->setMinimumWidth(40);
        bar->addPermanentWidget(indicator);
        m_indicators.push_back(indicator);
    }
    makeActions();
    fillToolbar(creationToolbar(), false);
    buildDocumentMenus();
    buildFrameMenu();
    showDocumentMenus(false);
    connect(m_mdi, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow* window) { showDocumentMenus(window != nullptr); });
    // The search goes down through the children, so it also reaches submenus, but it finds just
    // the menus that exist by now. A menu made later would need its own connection to bring the
    // idle prompt back.
    for (QMenu* menu : findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToHide, this, &CMainFrame::OnMenuClosed);
    OnSetPrompt(kIdlePromptId);
}

// Qt deletes the child widgets in the base destructors, when this class's own members are already
// gone. An activation signal sent during that time would run showDocumentMenus on a destroyed
// m_documentMenus.
CMainFrame::~CMainFrame()
{
    // The document windows go with the base classes; the menus must not follow.
    disconnect(m_mdi, nullptr, this, nullptr);
}

// Makes the action of one id and enters it in m_actions, replacing an earlier entry, so it should
// be called once per id. The action belongs to the frame and thus survives the clearing of the
// toolbar or the menu bar.
QAction* CMainFrame::makeAction(int id, const QString& text)
{
    auto* a = new QAction(text, this);
    a->setData(id);
    connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
    // Qt's own status tip carries the same prompt that OnSetPrompt shows.
    const int phrase = PromptPhrase(id);
    a->setStatusTip(phrase ? PhraseQString(phrase) : plainMenuText(text));
    connect(a, &QAction::hovered, this, [this, id] { OnMenuSelect(id); });
    const CommandRow* row = FindCommand(id);
    // FindCommand may return null for an id without a row. The status bar switch is named apart
    // because the frame itself handles it.
    a->setCheckable((row && row->checked) || id == cmd::StatusBar);
    m_actions[id] = a;
    // Adding the action to the window as well keeps its shortcut working while no menu on the bar
    // contains it.
    addAction(a);
    return a;
}

void CMainFrame::makeActions()
{
    // The menu rows come first, so a command that is both in a menu and on the toolbar gets its
    // menu text; the toolbar loop then skips ids already made.
    for (const MenuRow& row : DocumentMenuRows())
        if (row.command != 0)
            makeAction(row.command, PhraseQString(row.phrase));
    for (int id : creationToolbar())
        if (id != 0 && !m_actions.count(id))
            makeAction(id, toolbarLabel(id));
    makeAction(cmd::Help, QString());
    for (int id : {cmd::Refresh, cmd::Next, cmd::Previous})
        makeAction(id, QString());
    m_actions[cmd::Print]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_actions[cmd::Help]->setShortcut(QKeySequence(Qt::Key_F1));
    m_actions[cmd::ContextHelp]->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    // The status bar starts out visible, and the check mark has to agree with it before
    // updateCommandStates first runs.
    m_actions[cmd::StatusBar]->setChecked(true);
}

// Walks the rows once and starts a new menu whenever menuPhrase changes, so the rows of one menu
// must stand together; a stray row further down would open a second menu with the same title. The
// states of the actions are refreshed each time a menu or submenu is about to open.
void CMainFrame::buildDocumentMenus()
{
    QMenu* menu = nullptr;
    QMenu* submenu = nullptr;
    int menuPhrase = -1;
    for (const MenuRow& row : DocumentMenuRows()) {
        if (row.menuPhrase != menuPhrase) {
            menu = new QMenu(PhraseQString(row.menuPhrase), this);
            menu->setProperty("phrase", row.menuPhrase);
            connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
            m_documentMenus.push_back(menu);
            menuPhrase = row.menuPhrase;
            // Without this reset, a submenu item at the start of the next menu would land in the
            // previous menu's submenu. With it, an item that has no submenu before it is left out.
            submenu = nullptr;
        }
        switch (row.kind) {
        case MenuRow::Item: menu->addAction(m_actions[row.command]); break;
        case MenuRow::Separator: menu->addSeparator(); break;
        case MenuRow::Submenu:
            submenu = menu->addMenu(PhraseQString(row.phrase));
            submenu->setProperty("phrase", row.phrase);
            connect(submenu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
            break;
        case MenuRow::SubmenuItem:
            if (submenu)
                submenu->addAction(m_actions[row.command]);
            break;
        }
    }
}

// Builds the menu for the time without an active document window: open, print set-up, the recent
// files, a separator and exit. Its actions are separate from those in m_actions and go straight to
// runFrameCommand, without asking a document.
void CMainFrame::buildFrameMenu()
{
    m_frameMenu = new QMenu(PhraseQString(5), this);
    QAction* open = new QAction(PhraseQString(2251), this);
    // This action is not in m_actions, so its data is what lets OnSetPrompt find it by id.
    open->setData(cmd::FileOpen);
    open->setStatusTip(plainMenuText(open->text()));
    connect(open, &QAction::triggered, this, [this] { runFrameCommand(cmd::FileOpen); });
    m_frameMenu->addAction(open);
    for (const auto& [phrase, id] : kFrameMenu) {
        if (id == 0) {
            // The {0, 0} row marks the place of the recent files. The entries are numbered from 1
            // on screen, while the command id counts from 0: the first file reads "1" and carries
            // RecentFirst + 0, which runFrameCommand turns back into an index.
            for (std::size_t i = 0; i < m_host.recentFileList().size(); ++i) {
                const int recent = cmd::RecentFirst + int(i);
                QAction* file = m_frameMenu->addAction(QString("&%1 %2").arg(i + 1).arg(
                    QString::fromStdString(platform::text::cp1252ToUtf8(m_host.recentFileList()[i]))));
                connect(file, &QAction::triggered, this, [this, recent] { runFrameCommand(recent); });
            }
            m_frameMenu->addSeparator();
            continue;
        }
        QAction* a = new QAction(PhraseQString(phrase), this);
        connect(a, &QAction::triggered, this, [this, id = id] { runFrameCommand(id); });
        m_frameMenu->addAction(a);
    }
}

void CMainFrame::showDocumentMenus(bool documentActive)
{
    // Clearing takes the menus off the bar without deleting them, since the frame is their parent;
    // the same objects can be put back at the next switch.
    menuBar()->clear();
    if (!documentActive) {
        menuBar()->addMenu(m_frameMenu);
        return;
    }
    for (QMenu* menu : m_documentMenus)
        menuBar()->addMenu(menu);
}

// Replaces the whole toolbar. Separators have an entry in the image list too, so the same index i
// fits both lists.
void CMainFrame::fillToolbar(const std::vector<int>& commands, bool afterRead)
{
    m_toolBar->clear();
    const std::vector<int> images = toolbarImages(commands, afterRead);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const int id = commands[i];
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        m_actions[id]->setIcon(ToolbarImage(images[i]));
        m_toolBar->addAction(m_actions[id]);
    }
    m_toolbarCommands = commands;
}

std::vector<int> CMainFrame::toolbarCommands() const
{
    return m_toolbarCommands;
}

// Switches to the toolbar used after a file was read: the insert-child button goes, its
// neighbouring separators stay, and the images are counted the other way in toolbarImages.
void CMainFrame::ResetToolbar()
{
    std::vector<int> commands = creationToolbar();
    std::erase(commands, cmd::InsertChild);
    fillToolbar(commands, true);
}

void CMainFrame::SetFrameCaption()
{
    const QString caption = PhraseQString(kFrameTitlePhrase);
    if (windowTitle() != caption)
        setWindowTitle(caption);
}

void CMainFrame::addDocumentWindows(CJwDoc& document)
{
    // The plan window must be added first: planView takes window 0 and mainView window 1 of the
    // list in creation order.
    for (bool plan : {true, false}) {
        auto* frame = new CJwViewFrame(document);
        auto* view = new CJwView(document, plan);
        frame->setWidget(view);
        view->OnInitialUpdate();
        frame->setObjectName(plan ? "PlanViewFrame" : "MainViewFrame");
        // A closed window must stay in existence, or the positions that planView and mainView rely
        // on would shift.
        frame->setAttribute(Qt::WA_DeleteOnClose, false);
        m_mdi->addSubWindow(frame);
        frame->show();
    }
    // The view is looked up when printing happens, so the page comes from the window active at
    // that moment and not from the one active now.
    setViewPrinting([this](QPrinter& printer) {
        if (CJwView* view = activeView())
            view->OnPrint(printer);
    });
    updateCommandStates();
}

std::vector<QMdiSubWindow*> CMainFrame::documentWindows() const
{
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::CreationOrder))
        windows.push_back(w);
    return windows;
}

// Falls back to the plan view when no window is active or the active one holds no CJwView. The
// result is null only when the plan view cannot be found either, so callers test it.
CJwView* CMainFrame::activeView() const
{
    if (QMdiSubWindow* active = m_mdi->activeSubWindow())
        if (auto* view = qobject_cast<CJwView*>(active->widget()))
            return view;
    return planView();
}

CJwView* CMainFrame::planView() const
{
    const std::vector<QMdiSubWindow*> w = documentWindows();
    return w.empty() ? nullptr : qobject_cast<CJwView*>(w[0]->widget());
}

CJwView* CMainFrame::mainView() const
{
    const std::vector<QMdiSubWindow*> w = documentWindows();
    return w.size() < 2 ? nullptr : qobject_cast<CJwView*>(w[1]->widget());
}

void CMainFrame::tileWindows(bool oneAboveOther)
{
    const std::vector<QMdiSubWindow*> windows = documentWindows();
    if (windows.empty())
        return;
    const QRect area = m_mdi->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        // A maximised or minimised window has to be restored before it can take its tile.
        windows[std::size_t(i)]->showNormal();
        if (oneAboveOther) {
            // The last window takes what the integer division leaves over: a height of 500 for
            // three windows gives 166, 166 and 500 - 332 = 168.
            const int h = area.height() / n;
            windows[std::size_t(i)]->setGeometry(0, i * h, area.width(), i + 1 == n ? area.height() - i * h : h);
        } else {
            const int w = area.width() / n;
            windows[std::size_t(i)]->setGeometry(i * w, 0, i + 1 == n ? area.width() - i * w : w, area.height());
        }
    }
}

void CMainFrame::cascadeWindows()
{
    m_mdi->cascadeSubWindows();
}

QAction* CMainFrame::action(int id) const
{
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

// Without a document just the status bar's check mark is set, and the other actions keep their
// last state.
void CMainFrame::updateCommandStates()
{
    CJwDoc* document = m_host.document();
    for (const auto& [id, a] : m_actions) {
        if (id == cmd::StatusBar) {
            // isHidden tells whether the bar itself was hidden; isVisible would also be false
            // while the whole frame is not on screen yet.
            a->setChecked(!statusBar()->isHidden());
            continue;
        }
        if (!document)
            continue;
        a->setEnabled(document->isEnabled(id));
        if (a->isCheckable())
            a->setChecked(document->isChecked(id));
    }
}

// The document has the first say. An id it has disabled, or for which its runCommand returns
// false, goes on to the frame's own switch.
void CMainFrame::runCommand(int id)
{
    CJwDoc* document = m_host.document();
    if (document && document->isEnabled(id) && document->runCommand(id))
        return;
    runFrameCommand(id);
}

void CMainFrame::runFrameCommand(int id)
{
    switch (id) {
    case cmd::StatusBar:
        statusBar()->setHidden(!statusBar()->isHidden());
        updateCommandStates();
        return;
    case cmd::PrintPreview: {
        CJwView* view = activeView();
        // The view's OnBeginPrinting has to be matched by one closing call: OnEndPrinting at once
        // if no preview came up, otherwise OnEndPrintPreview when the preview is destroyed. The
        // view is also the context of that connection, so nothing is called if the view goes
        // first.
        if (view)
            view->OnBeginPrinting();
        CPrintPreview* preview = ShowPrintPreview(m_host.printer(), m_viewPages, this);
        if (view && !preview)
            view->OnEndPrinting();
        else if (view)
            connect(preview, &QObject::destroyed, view, [view] { view->OnEndPrintPreview(); });
        return;
    }
    case cmd::Print:
        if (CJwView* view = activeView())
            view->OnFilePrint();
        return;
    case cmd::ClearLayer:
        if (CJwView* view = planView())
            view->ClearCurrentLayer();
        return;
    case cmd::PrintSetup: {
        QPageSetupDialog setup(&m_host.printer(), this);
        setup.exec();
        return;
    }
    case cmd::HelpIndex:
    case cmd::Help:
    case cmd::ContextHelp: m_host.showHelp(); return;
    case cmd::Exit:
        // With a document open, leaving is the document's decision, so the frame ends the program
        // only when there is none.
        if (!m_host.document())
            m_host.endProgram();
        return;
    case cmd::FileOpen: {
        if (m_host.document())
            return;
        const QString file = QFileDialog::getOpenFileName(this);
        if (!file.isEmpty())
            m_host.openDocument(file.toStdString());
        return;
    }
    default: break;
    }
    // Ids without a case end up here. The index must lie inside the current list, so an id below
    // RecentFirst or past the last file does nothing, as does a recent file while a document is
    // open.
    const int recent = id - cmd::RecentFirst;
    if (recent >= 0 && recent < int(m_host.recentFileList().size()) && !m_host.document())
        m_host.openDocument(m_host.recentFileList()[std::size_t(recent)]);
}

// Looks for the text in three places: the prompt table, the action in m_actions, then another
// action of the frame with this id as its data. If none has it, the status line is emptied. The
// previous id is returned so that a caller can put it back.
int CMainFrame::OnSetPrompt(int id)
{
    const int previous = m_shownPrompt;
    m_shownPrompt = id;
    QString text;
    if (const int phrase = PromptPhrase(id))
        text = PhraseQString(phrase);
    else if (const QAction* a = action(id))
        text = a->statusTip();
    else
        for (const QAction* other : findChildren<QAction*>())
            if (other->data().toInt() == id && id != 0) {
                text = other->statusTip();
                break;
            }
    statusBar()->showMessage(text);
    return previous;
}

void CMainFrame::OnMenuSelect(int id)
{
    const int tracked = TrackedMenuId(id);
    // Hovering again over the entry already shown leaves the status line alone.
    if (tracked != m_shownPrompt)
        OnSetPrompt(tracked);
}

void CMainFrame::OnMenuClosed()
{
    OnSetPrompt(kIdlePromptId);
}

// Until m_closing is set, the request is refused and passed to the document as its Exit command,
// so the window does not vanish before the document has dealt with it.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        QMainWindow::closeEvent(event);
        return;
    }
    event->ignore();
    if (CJwDoc* document = m_host.document())
        document->runCommand(cmd::Exit);
}

} // namespace loadedit
