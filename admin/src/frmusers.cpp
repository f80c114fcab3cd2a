/*
 * Shows the site's users and lets an administrator add, edit, delete and print them. frmLSTUSR
 * reads the users file into m_list and draws its rows from there; frmUserEntry works on the same
 * list by reference, for a new user or an existing row. Every change stays in memory until
 * Cmd_ok_Click hands the list to SaveUserList, so Cancel simply closes the window. Rows and list
 * entries share their order, and a row number is what links them.
 */
#include "admin/frmusers.h"

#include "admin/printuserlist.h"
#include "admin/siteadminstart.h"

#include "common/folders.h"
#include "common/frmpathdial.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrasetext.h"
#include "common/statusbar.h"
#include "common/phrases.h"
#include "common/printer.h"
#include "common/qttext.h"
#include "common/screenmode.h"
#include "common/users.h"

#include "platform/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLocale>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <map>
#include <system_error>

namespace admin {
namespace {

namespace fs = std::filesystem;
using platform::text::trim;

constexpr int kPhraseSettingsNotWritten = 9950;

// Phrase numbers for one kind of entry dialog. The tables in textsOf are filled by position, so a
// field added or moved here must be added or moved in both of them.
struct EntryTexts {
    int caption, okHelp, cancelHelp, idHelp, nameHelp, folderHelp, browseTitle;
};
const EntryTexts& textsOf(EntryKind kind)
{
    static const EntryTexts added{4204, 4163, 4164, 4161, 4162, 4160, 5251};
    static const EntryTexts edited{4208, 4188, 4189, 4210, 4186, 4187, 5253};
    return kind == EntryKind::NewUser ? added : edited;
}

void setPanelColours(QLabel* panel, bool focused)
{
    panel->setStyleSheet(focused ? "color: #FFFFFF; background: #000080;" : "color: #000000; background: #C0C0C0;");
}

QLabel* captionPanel(int phrase, QWidget* parent)
{
    auto* panel = new QLabel(common::PhraseText(phrase), parent);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    setPanelColours(panel, false);
    return panel;
}

// A listing of the folder field's text finds an entry.
bool findsAFile(const std::string& path)
{
    // With the error code, a folder that is missing or cannot be read gives an error instead of an
    // exception, and the answer is false. A readable but empty folder is also false, because its
    // listing starts at the end.
    std::error_code error;
    fs::directory_iterator listing(trim(path), error);
    return !error && listing != fs::directory_iterator();
}

// The order must match the header labels set in the frmLSTUSR constructor: id, name, folder.
QStringList rowText(const UserRecord& user)
{
    return {common::QtText(user.ID), common::QtText(user.Name), common::PathText(trim(user.PrivatePath))};
}

void tell(const std::string& prompt, int icon, int titlePhrase)
{
    common::BeepMsgBox(prompt, common::MB_OK, icon, common::GetPhrase(titlePhrase));
}

} // namespace

// The row matters only for EditUser and must then be a valid index, since at() throws on any
// other. A new user is passed -1, which is never looked up.
frmUserEntry::frmUserEntry(EntryKind kind, UserList& list, int row, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_list(list), m_row(row)
{
    const EntryTexts& texts = textsOf(kind);
    // With CustomizeWindowHint only the hints named here apply, so the title bar has its text but
    // not the usual buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(common::PhraseText(texts.caption));
    PANUSER_ID = captionPanel(4107, this);
    Panuser_name = captionPanel(4108, this);
    panusdir = captionPanel(4109, this);
    txtunid = new QLineEdit(this);
    txtunid->setMaxLength(3);
    txtuname = new QLineEdit(this);
    txtusdir = new QLineEdit(this);
    txtusdir->setMinimumWidth(320);
    cmdBrowse = new QPushButton("...", this);
    cmdBrowse->setToolTip(common::PhraseText(5251));
    ChkDefault = new QCheckBox(common::PhraseText(kind == EntryKind::NewUser ? 9974 : 9975), this);
    ChkDefault->setChecked(kind == EntryKind::NewUser);
    Okay = new QPushButton(common::PhraseText(1), this);
    Cancel = new QPushButton(common::PhraseText(2), this);
    Okay->setDefault(true);
    panmessage = new QLabel(kind == EntryKind::NewUser ? common::PhraseText(4209) : QString(), this);
    panmessage->setFrameShape(QFrame::StyledPanel);
    panmessage->setFrameShadow(QFrame::Sunken);
    panmessage->setMinimumHeight(22);
    if (kind == EntryKind::EditUser) {
        const UserRecord& user = list.rows().at(static_cast<std::size_t>(row));
        txtunid->setText(common::QtText(user.ID));
        txtuname->setText(common::QtText(user.Name));
        txtusdir->setText(common::PathText(trim(user.PrivatePath)));
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(PANUSER_ID, 0, 0);
    grid->addWidget(txtunid, 0, 1, 1, 2);
    grid->addWidget(Panuser_name, 1, 0);
    grid->addWidget(txtuname, 1, 1, 1, 2);
    grid->addWidget(panusdir, 2, 0);
    grid->addWidget(txtusdir, 2, 1);
    grid->addWidget(cmdBrowse, 2, 2);
    grid->addWidget(ChkDefault, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Okay);
    buttons->addWidget(Cancel);
    grid->addLayout(buttons, 4, 0, 1, 3);
    grid->addWidget(panmessage, 5, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // These controls report key presses and focus changes to eventFilter. The browse button is
    // left out, so the help text of the previous control stays while it has the focus.
    for (QWidget* control : std::initializer_list<QWidget*>{txtunid, txtuname, txtusdir, Okay, Cancel, ChkDefault})
        control->installEventFilter(this);
    connect(Okay, &QPushButton::clicked, this, [this] { Okay_Click(); });
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    common::CentreOnScreen(this);
}

// Returning true swallows a key, so a refused character never reaches the box and only a beep is
// heard. Focus events are noted and then passed on as usual.
bool frmUserEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Ids go into file names: only letters and digits; no blank in a new user's folder.
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Keys without printable text, such as Backspace or the arrows, get through. Of the
        // printable ones "a" and "7" pass, while "-" is refused, and so is "é", which is a letter
        // but lies above the ASCII range.
        const bool idKey = watched == txtunid && !typed.isEmpty() && typed.at(0).isPrint() &&
            !(typed.at(0).isLetterOrNumber() && typed.at(0).unicode() < 128);
        // An existing user's folder may contain blanks, so the key is held back only for a new
        // one.
        const bool folderBlank = watched == txtusdir && m_kind == EntryKind::NewUser && typed == " ";
        if (idKey || folderBlank) {
            common::MessageBeep();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        focusChanged(watched, event->type() == QEvent::FocusIn);
    }
    return QDialog::eventFilter(watched, event);
}

// A field's caption changes colour both when the focus comes and when it goes, but the help text
// changes only when it comes. Leaving a control therefore does not wipe the text before the next
// one has set its own.
void frmUserEntry::focusChanged(QObject* control, bool focused)
{
    const EntryTexts& texts = textsOf(m_kind);
    const std::map<QObject*, std::pair<QLabel*, int>> fields{{txtunid, {PANUSER_ID, texts.idHelp}},
                                                             {txtuname, {Panuser_name, texts.nameHelp}},
                                                             {txtusdir, {panusdir, texts.folderHelp}}};
    const std::map<QObject*, int> buttons{{Okay, texts.okHelp}, {Cancel, texts.cancelHelp}, {ChkDefault, 1331}};
    if (auto field = fields.find(control); field != fields.end()) {
        setPanelColours(field->second.first, focused);
        if (focused) {
            panmessage->setText(common::PhraseText(field->second.second));
            // Every key in the fields map is a QLineEdit, which the cast relies on; a control of
            // another type must not be added there.
            common::SelectAllText(static_cast<QLineEdit*>(control));
        }
    } else if (auto button = buttons.find(control); button != buttons.end() && focused) {
        panmessage->setText(common::PhraseText(button->second));
    }
}

// Any value other than Id or Name leads to the folder box.
QLineEdit* frmUserEntry::fieldOf(EntryField field) const
{
    return field == EntryField::Id ? txtunid : field == EntryField::Name ? txtuname : txtusdir;
}

// Checks the three entries, then adds or replaces the record in the shared list. CheckUserEntry
// supplies the whole refusal: the message, whether to empty the boxes, and which one gets the
// focus. The dialog closes only once the list has taken the record.
void frmUserEntry::Okay_Click()
{
    const std::string id = common::StoredText(txtunid->text());
    const std::string name = common::StoredText(txtuname->text());
    const std::string folder = common::StoredPath(txtusdir->text());
    if (const auto refused = CheckUserEntry(m_kind, id, name, folder, m_list)) {
        common::BeepMsgBox(refused->prompt, refused->buttons, refused->icon, common::GetPhrase(refused->titlePhrase));
        if (refused->emptyFields) {
            txtunid->clear();
            txtuname->clear();
            txtusdir->clear();
        }
        // Comes after the clearing, so the user starts again in the box that the refusal names.
        fieldOf(refused->focus)->setFocus();
        return;
    }
    // The folder as typed, its letter case kept: another case names another folder here.
    UserRecord user = makeUserRecord(trim(id), name, folder);
    if (m_kind == EntryKind::NewUser) {
        // The list can still turn the new record down. The dialog then stays open with the entries
        // as typed.
        if (!m_list.add(std::move(user))) {
            tell(common::GetPhrase(9969), common::MB_ICONCRITICAL, 4227);
            return;
        }
    } else {
        // The record is replaced at the row the dialog was opened for, so the list must not be
        // reordered while the dialog is open.
        m_list.replace(m_row, std::move(user));
    }
    accept();
}

// Decides where the folder chooser starts. A new user starts in "private/" below the program
// folder, whatever has been typed. For an existing user, the typed folder is used if it holds at
// least one entry; if it is empty or missing, the program folder is used.
void frmUserEntry::cmdBrowse_Click()
{
    const std::string typed = common::StoredPath(txtusdir->text());
    const std::string start = m_kind == EntryKind::NewUser ? common::appFolder() + "private/"
        : findsAFile(typed)                                ? trim(typed)
                                                           : common::appFolder();
    const std::string chosen = common::ChooseFolder(this, common::GetPhrase(textsOf(m_kind).browseTitle), start);
    // An empty result means that nothing was chosen, and the typed folder is kept.
    if (!chosen.empty())
        txtusdir->setText(common::PathText(chosen));
}

frmLSTUSR::frmLSTUSR(std::string callingUser, QWidget* parent) : QWidget(parent), m_callingUser(std::move(callingUser))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(common::PhraseText(4205));
    LST_USR = new QTreeWidget(this);
    LST_USR->setRootIsDecorated(false);
    LST_USR->setHeaderLabels({common::PhraseText(4143), common::PhraseText(4144), common::PhraseText(4145)});
    LST_USR->setColumnWidth(0, 60);
    LST_USR->setColumnWidth(1, 220);
    Cmd_ok = new QPushButton(common::PhraseText(1), this);
    Cmd_cancel = new QPushButton(common::PhraseText(2), this);
    Cmd_add = new QPushButton(common::PhraseText(4230), this);
    Cmd_Edit = new QPushButton(common::PhraseText(4229), this);
    Cmd_Delete = new QPushButton(common::PhraseText(4231), this);
    Cmdprint = new QPushButton(common::PhraseText(4228), this);
    Cmd_ok->setDefault(true);
    statusNorqAD = common::MakeFivePanelStatusBar(this, "statusNorqAD", {"", "", "", "CAPS", "NUM"}, panels);
    SetStatusBarTips(panels);
    panels[1]->setText(common::PhraseText(common::pathTable().Units == 1 ? 37 : 36));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Cmd_add, Cmd_Edit, Cmd_Delete, Cmdprint})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Cmd_ok);
    buttons->addWidget(Cmd_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LST_USR);
    layout->addLayout(buttons);
    layout->addWidget(statusNorqAD);
    // One table ties each button to its handler, and the loop below connects them all and installs
    // the focus filter. A new button needs a line here and a phrase in eventFilter.
    const std::map<QPushButton*, void (frmLSTUSR::*)()> clicks{
        {Cmd_ok, &frmLSTUSR::Cmd_ok_Click},         {Cmd_cancel, &frmLSTUSR::Cmd_cancel_Click},
        {Cmd_add, &frmLSTUSR::Cmd_add_Click},       {Cmd_Edit, &frmLSTUSR::Cmd_Edit_Click},
        {Cmd_Delete, &frmLSTUSR::Cmd_Delete_Click}, {Cmdprint, &frmLSTUSR::Cmdprint_Click},
    };
    for (const auto& [button, click] : clicks) {
        // The handler is copied into the lambda under its own name, because before C++20 a
        // structured binding cannot be captured directly.
        connect(button, &QPushButton::clicked, this, [this, click = click] { (this->*click)(); });
        button->installEventFilter(this);
    }

    const common::PathTable& p = common::pathTable();
    // From here on the window works on this copy of the users file.
    m_list = UserList::ReadUsersFile(common::usersFilePath(), common::appFolder());
    const std::string unseeded = SeedMissingSettingsFiles(m_list, p.SystemFolder, common::appFolder());
    showRows();
    // The wait cursor ends before the message below, or it would still be showing while the user
    // has to answer.
    QApplication::restoreOverrideCursor();
    if (!unseeded.empty())
        tell(common::GetPhrase(kPhraseSettingsNotWritten) + "\n" + unseeded, common::MB_ICONEXCLAMATION, 4227);
}

// Shows the help text of the button that gets the focus. The last value serves Cmdprint, the only
// filtered button not tested for, so any button added to the filter without a case of its own
// would show the print text.
bool frmLSTUSR::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const int phrase = watched == Cmd_ok ? 4158
            : watched == Cmd_cancel          ? 4159
            : watched == Cmd_add             ? 4157
            : watched == Cmd_Edit            ? 4155
            : watched == Cmd_Delete          ? 4156
                                             : 4228;
        panels[0]->setText(common::PhraseText(phrase));
    }
    return QWidget::eventFilter(watched, event);
}

// Redraws every row from m_list. The selected row has to be read before clear, which destroys the
// items and the selection with them.
void frmLSTUSR::showRows()
{
    const int keep = selectedRow();
    LST_USR->clear();
    for (const UserRecord& user : m_list.rows())
        LST_USR->addTopLevelItem(new QTreeWidgetItem(rowText(user)));
    // The selection is restored by number, not by user. With three rows, deleting row 1 selects
    // the user who was in row 2; deleting row 2 leaves only two rows, so the number no longer fits
    // and nothing is selected.
    if (keep >= 0 && keep < LST_USR->topLevelItemCount())
        LST_USR->setCurrentItem(LST_USR->topLevelItem(keep));
}

// Returns -1 if nothing is selected, even when Qt still has a current item. The cast is needed
// only because indexOfTopLevelItem takes a pointer to a non-const item; the item is not changed.
int frmLSTUSR::selectedRow() const
{
    const QTreeWidgetItem* item = LST_USR->currentItem();
    return item && item->isSelected() ? LST_USR->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

// The form adds the record to m_list itself, so its result is not needed. After a cancel the
// redraw shows the same rows again.
void frmLSTUSR::Cmd_add_Click()
{
    frmUserEntry form(EntryKind::NewUser, m_list, -1, this);
    common::runModal(form);
    showRows();
}

void frmLSTUSR::Cmd_Edit_Click()
{
    const int row = selectedRow();
    if (row < 0) {
        tell(common::GetPhrase(4118), common::MB_ICONCRITICAL, 4227);
        return;
    }
    // The form keeps a reference to m_list and the row number, which both stay valid because it
    // runs modally.
    frmUserEntry form(EntryKind::EditUser, m_list, row, this);
    common::runModal(form);
    showRows();
}

// Three things can stop a deletion: no selected row, the caller's own entry, or any answer but OK
// to the question. Only then is the record taken out of the list, in memory.
void frmLSTUSR::Cmd_Delete_Click()
{
    const int row = selectedRow();
    if (row < 0) {
        tell(common::GetPhrase(4129), common::MB_ICONCRITICAL, 4227);
        return;
    }
    const std::string id = trim(m_list.rows()[static_cast<std::size_t>(row)].ID);
    // The own entry is recognised without regard to blanks and case. An empty calling user matches
    // nobody, so no row is held back then.
    if (!trim(m_callingUser).empty() && platform::text::equalsNoCase(id, trim(m_callingUser))) {
        tell(trim(common::GetPhrase(6202)) + " " + id + " " + common::GetPhrase(4251), common::MB_ICONCRITICAL, 4227);
        return;
    }
    if (common::BeepMsgBox(common::GetPhrase(4232), common::MB_OKCANCEL, common::MB_ICONQUESTION,
                           common::GetPhrase(4227)) != common::IDOK)
        return;
    m_list.remove(row);
    showRows();
}

// SaveUserList has three outcomes. False means that the list was not saved: the message shows the
// error and the window stays open with the changes. True with an error text means that settings
// files could not be written, which gives a warning before the window closes. True without a text
// closes it at once.
void frmLSTUSR::Cmd_ok_Click()
{
    const common::PathTable& p = common::pathTable();
    std::string error;
    if (!SaveUserList(m_list, common::usersFilePath(), p.SystemFolder, common::appFolder(), m_callingUser, error)) {
        tell(common::GetPhrase(9967) + "\n" + error, common::MB_ICONCRITICAL, 4227);
        return;
    }
    if (!error.empty())
        tell(common::GetPhrase(kPhraseSettingsNotWritten) + "\n" + error, common::MB_ICONEXCLAMATION, 4227);
    closeWindow();
}

// Prints m_list as it stands in memory, including changes not yet saved with OK.
void frmLSTUSR::Cmdprint_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString format = QString::fromStdString(common::regionalSymbols().ShortDateFormat);
    const QDate today = QDate::currentDate();
    // The date follows the short format from the regional settings; if that is empty, Qt's short
    // format for the default locale is used.
    const QString date = format.isEmpty() ? QLocale().toString(today, QLocale::ShortFormat) : today.toString(format);
    const bool printed = PrintUserList(common::currentPrinter(), m_list, common::StoredText(date));
    // Restored before the result is looked at, so the wait cursor goes away whether or not
    // printing worked.
    QApplication::restoreOverrideCursor();
    if (!printed)
        tell(common::GetPhrase(9970), common::MB_ICONCRITICAL, 4227);
}

void frmLSTUSR::Cmd_cancel_Click()
{
    closeWindow();
}

// Inside an MDI area the frame around this widget has to be closed, or an empty subwindow could be
// left behind. With any other parent, or none, the widget closes only itself.
void frmLSTUSR::closeWindow()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

} // namespace admin
