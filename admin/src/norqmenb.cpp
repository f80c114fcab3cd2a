/*
 * Builds the administrator's main panel: a column of buttons, a menu bar that covers the same
 * commands and more, a logo and a five-panel status bar. Buttons and menu entries end in shared
 * methods, which open list and settings windows in the MDI area handed to the constructor, or in
 * direct calls for printing and unlocking. The constructor has to create buttons, panels and menus
 * before it can wire, fill or grey them. Focus changes return through the event filter, which
 * looks up the button's label and status phrase in the table the constructor filled.
 */
#include "admin/norqmenb.h"

#include "admin/adminreport.h"
#include "admin/connections.h"
#include "admin/frmusers.h"
#include "admin/siteadminstart.h"
#include "admin/syspa.h"

#include "common/folders.h"
#include "common/frmabout.h"
#include "common/help.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrasetext.h"
#include "common/waitcursor.h"
#include "common/statusbar.h"
#include "common/phrases.h"
#include "common/printer.h"
#include "common/qttext.h"
#include "common/users.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace admin {
namespace {

// The topic must match exactly. For one that is not in the table the result is an empty string,
// without even the help folder in front.
std::string helpFileOf(const char* topic)
{
    for (const common::HelpTopic& t : common::helpTopicTable())
        if (t.topic == topic)
            return common::pathTable().HelpFolder + t.file;
    return {};
}

// The chosen file stays the program's help file after the call, so a caller that wants another one
// for later help must set it again, as showGlossary does.
void showHelp(const char* topic, int kind)
{
    common::programHelpFile() = helpFileOf(topic);
    common::ShowHtmlHelp(kind);
}

} // namespace

norqmenb::norqmenb(QMdiArea* area, std::string callingUser, std::function<void()> exit, QWidget* parent)
    : QWidget(parent), m_area(area), m_callingUser(std::move(callingUser)), m_exit(std::move(exit))
{
    // Override cursors stack, so this call needs the restore at the end of the constructor; a
    // return added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(common::PhraseText(4213));
    // The web publisher's functions only where the marker file says it is installed.
    const bool publisher = common::fileExists(common::pathTable().BinFolder + "wpp.exe");
    // The button is held as a reference to the member pointer, so the loop below fills in the
    // members themselves while it walks the table.
    struct Button {
        QPushButton*& button;
        int labelText, statusText;
        bool built;
    };
    // Label and status line normally share a phrase; the catalogue button has its own status
    // phrase, 6285. A button whose last value is false is still created and placed, but greyed
    // together with its label.
    const Button buttons[] = {
        {Cmd_userlist, 4196, 4196, true},  {cmd_syspa, 4197, 4197, true},
        {Cmd_act, 4198, 4198, true},       {cmd_AWPP, 6289, 6289, publisher},
        {cmd_ACatalogue, 6291, 6285, publisher}, {Cmd_print, 4200, 4200, true},
        {Cmd_exit, 4201, 4201, true},
    };
    auto* column = new QGridLayout;
    int row = 0;
    for (const Button& b : buttons) {
        b.button = new QPushButton(this);
        b.button->setFixedSize(48, 36);
        b.button->setEnabled(b.built);
        // A label names its button; the menu's access-key marks are not shown.
        auto* label = new QLabel(common::PhraseText(b.labelText).remove('&'), this);
        label->setEnabled(b.built);
        column->addWidget(b.button, row, 0);
        column->addWidget(label, row++, 1);
        // The event filter searches this table by button, so a button that is not entered here
        // gets neither label colouring nor a status text.
        m_labels[b.button] = {label, b.statusText};
        b.button->installEventFilter(this);
    }
    Cmd_exit->setText(common::PhraseText(338));
    // The size hint is read after the text is set, and the button grows to fit it without falling
    // below the common size: a hint of 80 x 24 gives 80 x 36.
    Cmd_exit->setFixedSize(Cmd_exit->sizeHint().expandedTo(QSize(48, 36)));
    Cmd_userlist->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(Cmd_userlist, &QPushButton::clicked, this, [this] { Cmd_userlist_Click(); });
    connect(Cmd_exit, &QPushButton::clicked, this, [this] { Cmd_exit_Click(); });
    connect(cmd_syspa, &QPushButton::clicked, this, [this] { cmd_syspa_Click(); });
    connect(Cmd_act, &QPushButton::clicked, this, [this] { showActive(1); });
    connect(cmd_AWPP, &QPushButton::clicked, this, [this] { showActive(2); });
    connect(cmd_ACatalogue, &QPushButton::clicked, this, [this] {
        frmSelectUnlock chooser(m_callingUser, [this] { showSharedCatalogues(); }, this);
        common::runModal(chooser);
    });
    connect(Cmd_print, &QPushButton::clicked, this, [this] { PrintAdminReport(this); });

    Image1 = new QLabel(this);
    showLogo();
    // The tips and the units phrase below go to the panel pointers that this call fills in, so it
    // has to come first.
    statusNorqAD = common::MakeFivePanelStatusBar(this, "statusNorqAD", {"", "", "", "CAPS", "NUM"}, panels);
    SetStatusBarTips(panels);
    panels[1]->setText(common::PhraseText(common::pathTable().Units == 1 ? 37 : 36));
    menuBar = new QMenuBar(this);
    buildMenus();
    // This must follow buildMenus: at() throws for a name not yet entered, and building an action
    // enables it whenever it has a function, which would undo the greying.
    actions.at("mnuActWPP")->setEnabled(publisher);
    menus.at("mnuCatalogue")->setEnabled(publisher);

    auto* top = new QHBoxLayout;
    top->addLayout(column);
    top->addStretch();
    top->addWidget(Image1, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(top);
    layout->addStretch();
    layout->addWidget(statusNorqAD);
    common::programHelpFile() = helpFileOf("Input Data section");
    QApplication::restoreOverrideCursor();
}

void norqmenb::showLogo()
{
    // The site's own logo only where the site says so.
    const std::string folder = common::appFolder();
    QPixmap logo;
    // The picture is loaded only if the marker file exists. A missing or unreadable picture also
    // leaves m_siteLogo false, and the standard computer icon is shown instead.
    m_siteLogo = common::fileExists(folder + "packa.txt") && logo.load(common::QtText(folder + "Mainlogo.BMP"));
    if (!m_siteLogo)
        logo = style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64);
    Image1->setPixmap(logo);
}

void norqmenb::buildMenus()
{
    QMenu* file = menuBar->addMenu(common::PhraseText(4214));
    // Creates one menu entry and files it under its name, which the constructor uses to grey
    // entries. An empty key sequence means no shortcut, and an entry without a function is shown
    // disabled.
    auto add = [this](QMenu* menu, const char* name, int phrase, QKeySequence keys, std::function<void()> act) {
        QAction* action = menu->addAction(common::PhraseText(phrase));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(static_cast<bool>(act));
        if (act)
            connect(action, &QAction::triggered, this, act);
        actions[name] = action;
        // The action is added to this widget as well as to the menu, so its shortcut is tied to
        // the panel's window and works while the menu is closed.
        addAction(action);
    };
    add(file, "mnuuser", 4222, QKeySequence("Ctrl+U"), [this] { Cmd_userlist_Click(); });
    add(file, "mnuparams", 4215, QKeySequence("Ctrl+S"), [this] { cmd_syspa_Click(); });
    add(file, "mnuactive", 4216, QKeySequence("Ctrl+A"), [this] { showActive(1); });
    add(file, "mnuActWPP", 6290, QKeySequence(), [this] { showActive(2); });
    QMenu* catalogue = file->addMenu(common::PhraseText(6291));
    menus["mnuCatalogue"] = catalogue;
    add(catalogue, "mnuCatalog0", 6330, QKeySequence(), [this] { showSharedCatalogues(); });
    add(catalogue, "mnuCatalog1", 6292, QKeySequence(), [this] { UnlockGlobalCatalogue(this, m_callingUser); });
    add(file, "mnureport0", 4218, QKeySequence("Ctrl+P"), [this] { PrintAdminReport(this); });
    add(file, "mnureport1", 2203, QKeySequence(), [this] { common::ShowPrintDlg(this, 64); });
    file->addSeparator();
    add(file, "mnuexit", 4220, QKeySequence("Ctrl+X"), [this] { Cmd_exit_Click(); });
    QMenu* help = menuBar->addMenu(common::PhraseText(4223));
    add(help, "mnuHelpItem0", 20, QKeySequence(), [] { showHelp("Network Administrator", 1); });
    add(help, "mnuHelpItem1", 38, QKeySequence(), [] { showHelp("Network Administrator", 2); });
    add(help, "mnuHelpItem2", 159, QKeySequence(), [this] { showGlossary(); });
    help->addSeparator();
    add(help, "mnuHelpItem6", 4921, QKeySequence(), [this] {
        common::frmAbout about(this);
        common::runModal(about);
    });
}

void norqmenb::showGlossary()
{
    showHelp("Glossaries", 1);
    // The glossary is shown only for the moment; help asked for afterwards uses the file of this
    // topic.
    common::programHelpFile() = helpFileOf("Edit Product");
}

// Gaining focus turns the button's label blue and puts its phrase in the first status panel.
// Losing focus turns the label black but leaves the phrase until another button replaces it.
bool norqmenb::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = m_labels.find(watched);
    if (found != m_labels.end() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focused = event->type() == QEvent::FocusIn;
        found->second.first->setStyleSheet(focused ? "color: #0000FF;" : "color: #000000;");
        if (focused)
            panels[0]->setText(common::PhraseText(found->second.second));
    }
    // The event is only observed here; passing it on lets the button do its own focus handling.
    return QWidget::eventFilter(watched, event);
}

// Escape presses the exit button, so it takes the same path as a mouse click; other keys get the
// default handling.
void norqmenb::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Cmd_exit->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void norqmenb::Cmd_userlist_Click()
{
    // The message only informs: the list is opened even when there is no users file.
    if (!common::fileExists(common::usersFilePath()))
        common::BeepMsgBox(common::GetPhrase(4937), common::MB_OK, common::MB_ICONINFORMATION, common::GetPhrase(4205));
    auto* list = new frmLSTUSR(m_callingUser);
    list->setAttribute(Qt::WA_DeleteOnClose);
    // Each call adds a new subwindow. Both it and the list carry the delete-on-close flag, so
    // nothing here keeps a pointer to them.
    QMdiSubWindow* sub = m_area->addSubWindow(list);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
}

void norqmenb::cmd_syspa_Click()
{
    auto* parameters = new SYSPA;
    parameters->setAttribute(Qt::WA_DeleteOnClose);
    // These flags ask for a title bar without a system menu or minimise and maximise buttons, and
    // the window opens at its own size instead of maximised.
    QMdiSubWindow* sub = m_area->addSubWindow(parameters, Qt::SubWindow | Qt::WindowTitleHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
}

// The lists are children of the frame, like the user list; several may be open.
void norqmenb::showActive(int style)
{
    // The wait cursor lasts until the method returns, so it covers building and showing the list.
    // The style is 1 from the first button and menu entry, 2 from the publisher's.
    common::WaitCursor wait;
    auto* list = new Active(style, m_callingUser);
    list->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = m_area->addSubWindow(list);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
}

// Reached from the menu directly, and from the button by way of the chooser, which receives this
// method as its callback.
void norqmenb::showSharedCatalogues()
{
    common::WaitCursor wait;
    auto* list = new ACatalogue(m_callingUser);
    list->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = m_area->addSubWindow(list, Qt::SubWindow | Qt::WindowTitleHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
}

void norqmenb::Cmd_exit_Click()
{
    common::ShowDialogHelp(2);
    // The callback is optional. Without one the click ends here, and the panel itself stays open.
    if (m_exit)
        m_exit();
}

} // namespace admin
