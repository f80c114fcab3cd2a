/*
 * Lets the current user change their display name and private folder, and saves both to the users
 * file. The fields start from the shared path table, and browsing only rewrites the folder text.
 * OK checks the folder, then the name, finds the user's entry again under a lock, writes it, and
 * only then updates the path table and accepts the dialog. Focus events from four of the controls
 * pass through an event filter that drives the hint line and the name title's colours.
 */
#include "launcher/frmppath.h"

#include "launcher/session.h"

#include "common/folders.h"
#include "common/frmpathdial.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrasetext.h"
#include "common/phrases.h"
#include "common/qttext.h"
#include "common/screenmode.h"
#include "common/users.h"

#include "platform/changelock.h"
#include "platform/ini.h"
#include "platform/text.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <system_error>

namespace launcher {
namespace {

namespace fs = std::filesystem;
using platform::text::trim;

constexpr int kHintOK = 1933, kHintCancel = 1929, kHintName = 4186, kHintFolder = 4187;
constexpr int kNoLongerListed = 9960, kUsersFileNotWritten = 9961;

// A listing of the text finds an entry: the folder exists and is not empty.
bool listingFindsAnEntry(const std::string& path)
{
    // Passing an error code makes a missing or unreadable folder yield false instead of an
    // exception. A default-constructed iterator is the end marker, so an empty folder compares
    // equal to it and also yields false.
    std::error_code error;
    fs::directory_iterator listing(path, error);
    return !error && listing != fs::directory_iterator();
}

void stopMessage(int phrase)
{
    common::BeepMsgBox(common::GetPhrase(phrase), common::MB_OK, common::MB_ICONCRITICAL, common::programTitle());
}

void setTitleColours(QLabel* title, bool focused)
{
    title->setStyleSheet(focused ? "color: #FFFFFF; background: #000080;" : "color: #000000; background: #C0C0C0;");
}

} // namespace

frmPpath::frmPpath(QWidget* parent) : QDialog(parent)
{
    // Override cursors stack, so this call needs the matching restore at the end of the
    // constructor; a return added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // With the customize hint, only the listed title bar parts are requested, so no close button
    // is asked for.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(common::PhraseText(4208));
    const common::PathTable& p = common::pathTable();
    panuser_id = new QLabel(common::PhraseText(4107), this);
    panuser_name = new QLabel(common::PhraseText(4108), this);
    Panusdir = new QLabel(common::PhraseText(4109), this);
    for (QLabel* title : {panuser_id, panuser_name, Panusdir}) {
        title->setFrameShape(QFrame::Panel);
        title->setFrameShadow(QFrame::Raised);
        setTitleColours(title, false);
    }
    lblcUC = new QLabel(common::QtText(trim(p.UserId)), this);
    txtuname = new QLineEdit(common::QtText(trim(p.UserName)), this);
    txtusdir = new QLineEdit(common::PathText(p.PrivateFolder), this);
    txtusdir->setMinimumWidth(320);
    cmdBrowse = new QPushButton("...", this);
    cmdBrowse->setToolTip(common::PhraseText(5251));
    cmdOK = new QPushButton(common::PhraseText(1), this);
    cmdCancel = new QPushButton(common::PhraseText(2), this);
    cmdOK->setDefault(true);
    panmessage = new QLabel(this);
    panmessage->setFrameShape(QFrame::StyledPanel);
    panmessage->setFrameShadow(QFrame::Sunken);
    panmessage->setMinimumHeight(22);

    auto* grid = new QGridLayout(this);
    grid->addWidget(panuser_id, 0, 0);
    grid->addWidget(lblcUC, 0, 1, 1, 2);
    grid->addWidget(panuser_name, 1, 0);
    grid->addWidget(txtuname, 1, 1, 1, 2);
    grid->addWidget(Panusdir, 2, 0);
    grid->addWidget(txtusdir, 2, 1);
    grid->addWidget(cmdBrowse, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->addWidget(panmessage, 4, 0, 1, 3);
    // The dialog is held at its layout's size hint and cannot be resized, so the folder field's
    // minimum width also helps set the dialog's width.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // The browse button is not filtered, so focusing it shows no hint of its own. A control added
    // here also needs a case in showHint, or it gets the folder hint.
    for (QWidget* control : std::initializer_list<QWidget*>{cmdOK, cmdCancel, txtuname, txtusdir})
        control->installEventFilter(this);
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    common::CentreOnScreen(this);
    QApplication::restoreOverrideCursor();
}

bool frmPpath::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        showHint(watched, true);
    else if (event->type() == QEvent::FocusOut)
        showHint(watched, false);
    // The event is passed on to the base class, so the controls still do their own focus handling.
    return QDialog::eventFilter(watched, event);
}

void frmPpath::showHint(QObject* control, bool focused)
{
    const bool field = control == txtuname || control == txtusdir;
    if (control == txtuname) {
        setTitleColours(panuser_name, focused);
        if (focused)
            common::SelectAllText(txtuname);
    }
    // Leaving a text field clears the hint, while leaving OK or Cancel keeps it until another
    // filtered control replaces it.
    if (!focused) {
        if (field)
            panmessage->clear();
        return;
    }
    const int hint = control == cmdOK ? kHintOK
        : control == cmdCancel        ? kHintCancel
        : control == txtuname         ? kHintName
                                      : kHintFolder;
    panmessage->setText(common::PhraseText(hint));
}

std::string frmPpath::browseStart() const
{
    // Blank text falls back to the saved private folder if there is one. Other text is used only
    // if it names a folder with something in it; an existing but empty folder therefore starts the
    // browser in the application folder.
    const std::string typed = common::StoredPath(txtusdir->text());
    if (trim(typed).empty() && !savedPrivateFolder().empty())
        return savedPrivateFolder();
    if (listingFindsAnEntry(typed))
        return typed;
    return common::appFolder();
}

void frmPpath::cmdBrowse_Click()
{
    const std::string chosen = common::ChooseFolder(this, common::GetPhrase(5253), browseStart());
    // An empty result leaves the typed text as it was.
    if (!chosen.empty())
        txtusdir->setText(common::PathText(chosen));
}

void frmPpath::cmdOK_Click()
{
    const std::string typed = trim(common::StoredPath(txtusdir->text()));
    // Blank input stays empty rather than being given a backslash, so the folder check sees an
    // empty path.
    const std::string folder = typed.empty() ? std::string() : common::AddBackslash(typed);
    if (!common::folderExists(folder)) {
        stopMessage(1937);
        txtusdir->setFocus();
        return;
    }
    const std::string name = trim(common::StoredText(txtuname->text()));
    if (name.empty()) {
        stopMessage(4167);
        txtuname->setFocus();
        return;
    }
    common::PathTable& p = common::pathTable();
    const std::string users = common::usersFilePath();
    std::string listedName, listedFolder;
    int index = 0;
    // Taken before the lookup, so the index found and the writes to that section share one lock
    // scope; an index of 3 selects section "User3".
    platform::ChangeLock lock(users);
    if (!common::FindUser(p.UserId, listedName, listedFolder, index)) {
        stopMessage(kNoLongerListed);
        reject();
        return;
    }
    const std::string section = "User" + std::to_string(index);
    // The folder is written only once the name has been written. If either write fails, the dialog
    // stays open and the path table keeps its old values.
    if (!platform::ini::writeString(users, section, "Name", name) ||
        !platform::ini::writeString(users, section, "PrivatePath", folder)) {
        common::BeepMsgBox(common::GetPhrase(kUsersFileNotWritten) + "\n" + users, common::MB_OK,
                           common::MB_ICONCRITICAL, common::programTitle());
        return;
    }
    p.UserName = name;
    p.PrivateFolder = folder;
    accept();
}

void frmPpath::cmdCancel_Click()
{
    reject();
}

} // namespace launcher
