/*
 * Shows the system folders in a two-column list, lets the user pick new ones and, on OK, stores
 * them together with an optional new administrator password. The table of rows ties together a
 * phrase, a setup file key, a path table member and a chooser phrase, and the list keeps the same
 * order, so a row number serves both. Until OK is pressed, edits live only in the list's second
 * column; Cancel closes the window without writing them.
 */
#include "admin/syspa.h"

#include "admin/adminpasswordstore.h"
#include "admin/movecatalogues.h"

#include "common/folders.h"
#include "common/frmpathdial.h"
#include "common/messagebox.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/qttext.h"
#include "common/screenmode.h"
#include "common/waitcursor.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>
#include <filesystem>

namespace admin {
namespace {

using common::PathTable;
using platform::text::toLowerAscii;
using platform::text::trim;

// Phrases the password boxes share with the set-password dialog.
constexpr int kNewPasswordPrompt = 9963, kConfirmPrompt = 9964, kNotTheSame = 9965, kNotSaved = 9967;

// Row 0 goes under "loadspace", the key every reader of the vehicles folder
// tries first; row 5 keeps the spelling "privateWPP".
constexpr std::array<SystemFolderRow, kSystemFolderRows> kRows{{
    {3486, "loadspace", &PathTable::RavoZererFolder, 3594},
    {3583, "system", &PathTable::SystemFolder, 3595},
    {3506, "PalletLoads", &PathTable::PalletLoadsFolder, 3596},
    {3584, "Images", &PathTable::ImagesFolder, 3597},
    {3585, "SharedWPP", &PathTable::SharedWebFolder, 3598},
    {3586, "privateWPP", &PathTable::PrivateWebFolder, 3599},
    {3587, "generalDB", &PathTable::GeneralDatabaseFolder, 3600},
    {3588, "SharedDB", &PathTable::SharedDatabaseFolder, 3601},
    {3589, "globalWPP", &PathTable::GlobalWebFolder, 3602},
    {3590, "BagShapes", &PathTable::BagShapesFolder, 3603},
    {7697, "GableShapes", &PathTable::GableShapesFolder, 3604},
    {5919, "BottleShapes", &PathTable::BottleShapesFolder, 4261},
    {7696, "RectBotShapes", &PathTable::RectBottleShapesFolder, 4262},
    {1325, "DCaseShapes", &PathTable::CaseShapesFolder, 4263},
    {1324, "VTrayShapes", &PathTable::TrayShapesFolder, 4264},
    {1321, "OvalShapes", &PathTable::OvalShapesFolder, 4265},
}};
// Index of the "SharedWPP" row in the table above. It must move with that row, because OK uses it
// to decide whether catalogues have to be moved.
constexpr int kSharedWebRow = 4;

void tell(const std::string& text, int icon)
{
    common::BeepMsgBox(text, common::MB_OK, icon, common::GetPhrase(4227));
}

QLineEdit* passwordBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setEchoMode(QLineEdit::Password);
    // Letters only; the key filter tells the user, this holds against a paste.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z]*"), box));
    return box;
}

} // namespace

// An index outside the table throws std::out_of_range; a negative one becomes a huge unsigned
// number and is caught the same way.
const SystemFolderRow& systemFolderRow(int row)
{
    return kRows.at(static_cast<std::size_t>(row));
}

SYSPA::SYSPA(QWidget* parent) : QWidget(parent)
{
    const common::WaitCursor wait;
    lblcTruckDir = new QLabel(this);
    lblcCPATH = new QLabel(this);
    lblcCPATH->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LST_PATH = new QTreeWidget(this);
    LST_PATH->setRootIsDecorated(false);
    LST_PATH->setColumnCount(2);
    LST_PATH->setSelectionMode(QAbstractItemView::SingleSelection);
    LST_PATH->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    pnlChangeDir = new QLabel(this);
    pnlChangeDir->setFrameShape(QFrame::Panel);
    pnlChangeDir->setFrameShadow(QFrame::Sunken);
    lblcChangeDir = new QLabel(this);
    lblcChangeDir->setFrameShape(QFrame::Panel);
    lblcChangeDir->setFrameShadow(QFrame::Sunken);
    cmdchange = new QPushButton("...", this);
    cmdchange->setFixedWidth(32);
    PAN3Pword = new QLabel(this);
    PAN3Pword->setAutoFillBackground(true);
    txtpword = passwordBox(this);
    lblConfirm = new QLabel(this);
    txtConfirm = passwordBox(this);
    for (QLineEdit* box : {txtpword, txtConfirm})
        box->installEventFilter(this);
    cmdOk = new QPushButton(this);
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(this);

    auto* program = new QHBoxLayout;
    program->addWidget(lblcTruckDir);
    program->addWidget(lblcCPATH, 1);
    auto* change = new QGridLayout;
    change->addWidget(pnlChangeDir, 0, 0, 1, 2);
    change->addWidget(lblcChangeDir, 1, 0);
    change->addWidget(cmdchange, 1, 1);
    auto* password = new QGridLayout;
    password->addWidget(PAN3Pword, 0, 0);
    password->addWidget(txtpword, 0, 1);
    password->addWidget(lblConfirm, 1, 0);
    password->addWidget(txtConfirm, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(program);
    layout->addWidget(LST_PATH, 1);
    layout->addLayout(change);
    layout->addLayout(password);
    layout->addLayout(buttons);

    connect(LST_PATH, &QTreeWidget::itemSelectionChanged, this, [this] { LST_PATH_Click(); });
    connect(cmdchange, &QPushButton::clicked, this, [this] { cmdchange_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    SetFormPhrases();
    // Runs after the widgets exist and the signals are connected.
    SetFormFields();
    resize(640, 520);
}

void SYSPA::SetFormPhrases()
{
    setWindowTitle(common::PhraseText(4207));
    cmdOk->setText(common::PhraseText(1));
    cmdCancel->setText(common::PhraseText(2));
    lblcTruckDir->setText(common::PhraseText(4116));
    pnlChangeDir->setText(common::PhraseText(4268));
    PAN3Pword->setText(common::PhraseText(kNewPasswordPrompt));
    lblConfirm->setText(common::PhraseText(kConfirmPrompt));
}

void SYSPA::SetFormFields()
{
    lblcCPATH->setText(common::QtText(common::appFolder()));
    LST_PATH->setHeaderLabels({common::PhraseText(4266), common::PhraseText(4267)});
    const PathTable& paths = common::pathTable();
    // Rows are appended in table order and never sorted, which the other methods count on. The
    // list is not cleared first, so a second call would append the whole set again.
    for (const SystemFolderRow& row : kRows)
        new QTreeWidgetItem(LST_PATH, {common::PhraseText(row.namePhrase), common::QtText(paths.*row.folder)});
    txtpword->clear();
    txtConfirm->clear();
}

// Reads the folder as the list shows it now, including changes not yet saved; the row must exist
// in the list.
std::string SYSPA::rowFolder(int row) const
{
    return common::StoredText(LST_PATH->topLevelItem(row)->text(1));
}

void SYSPA::LST_PATH_Click()
{
    QTreeWidgetItem* item = LST_PATH->currentItem();
    if (!item)
        return;
    pnlChangeDir->setText("Change " + item->text(0) + " Directory");
    lblcChangeDir->setText(item->text(1));
}

void SYSPA::cmdchange_Click()
{
    QTreeWidgetItem* item = LST_PATH->currentItem();
    // An item can be current without being selected, so both are checked before its folder is
    // changed.
    if (!item || !item->isSelected())
        return;
    const int row = LST_PATH->indexOfTopLevelItem(item);
    const std::string chosen = common::ChooseFolder(
        this, common::GetPhrase(1310) + " " + common::GetPhrase(kRows[row].chooserPhrase), rowFolder(row));
    if (chosen.empty())
        return;
    std::error_code ec;
    // A blank answer is refused before the disk is asked. The error code form makes an unreadable
    // path count as no folder instead of throwing; the row then keeps its old folder and the
    // message below appears.
    if (!trim(chosen).empty() && std::filesystem::is_directory(common::AddBackslash(chosen), ec)) {
        item->setText(1, common::QtText(chosen));
        lblcChangeDir->setText(common::QtText(chosen));
        return;
    }
    common::BeepMsgBox("Incorrect Path", common::MB_OK, common::MB_ICONCRITICAL, common::GetPhrase(4227));
}

// Works in a fixed order: password comparison, catalogue move, folders, password file, close. Only
// a password mismatch stops it and keeps the window open; a failed save is reported and the window
// still closes.
void SYSPA::cmdOk_Click()
{
    // A new password counts only when typed twice alike; nothing is written
    // before that is settled.
    const std::string password = trim(common::StoredText(txtpword->text()));
    if (password != trim(common::StoredText(txtConfirm->text()))) {
        tell(common::GetPhrase(kNotTheSame), common::MB_ICONEXCLAMATION);
        txtpword->clear();
        txtConfirm->clear();
        txtpword->setFocus();
        return;
    }

    PathTable& paths = common::pathTable();
    const std::string sharedWeb = rowFolder(kSharedWebRow);
    // Compared without regard to case or outer blanks, so "D:\Web\" against "d:\web\" moves
    // nothing. This has to happen before the loop below, which overwrites the old folder in the
    // path table.
    if (toLowerAscii(trim(sharedWeb)) != toLowerAscii(trim(paths.SharedWebFolder)))
        MoveCatalogues(paths.SharedWebFolder, common::AddBackslash(trim(sharedWeb)));

    const std::string setupFile = common::appFolder() + "zqsetup.ini";
    std::optional<platform::ini::Editor> setup = platform::ini::Editor::open(setupFile);
    bool written = setup.has_value();
    for (int row = 0; row < kSystemFolderRows; ++row) {
        const std::string folder = rowFolder(row);
        // The running program gets the new folder even if the setup file could not be opened.
        paths.*kRows[row].folder = folder;
        if (setup)
            written = setup->writeString("Paths", kRows[row].key, folder) && written;
    }
    // If the file did not open, written is false and the test stops there, so save() is not called
    // on an empty optional. After a failed write the file is not saved either.
    if (!written || !setup->save())
        tell(common::GetPhrase(kNotSaved) + "\n" + setupFile, common::MB_ICONCRITICAL);

    std::string error;
    // An empty password means leave the stored one as it is.
    if (!password.empty() && !WriteAdminPassword(adminPasswordStorePath(), password, error))
        tell(common::GetPhrase(kNotSaved) + "\n" + error, common::MB_ICONCRITICAL);
    closeWindow();
}

void SYSPA::cmdCancel_Click()
{
    const common::WaitCursor wait;
    closeWindow();
}

// Inside the MDI area the parent is the subwindow, and closing that removes frame and contents
// together. Shown on its own, the widget closes itself.
void SYSPA::closeWindow()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// Serves both password boxes: focus recolours the label beside the box and selects its text, and
// key presses are filtered down to ASCII letters and Backspace. Returning true swallows a key;
// returning false lets the box handle it.
bool SYSPA::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QWidget::eventFilter(watched, event);
    QLabel* label = box == txtpword ? PAN3Pword : lblConfirm;
    if (event->type() == QEvent::FocusIn) {
        label->setStyleSheet("color: #FFFFFF; background-color: #000080;");
        common::SelectAllText(box);
    } else if (event->type() == QEvent::FocusOut) {
        label->setStyleSheet("color: #000000; background-color: #C0C0C0;");
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool letter = text.size() == 1 && text[0].unicode() < 128 && text[0].isLetter();
        // Keys that produce no text, such as the arrows or Shift alone, must pass as well, or the
        // cursor could not be moved.
        if (text.isEmpty() || letter || key->key() == Qt::Key_Backspace)
            return false;
        // A blank and Enter are dropped silently, any other character with a beep.
        if (key->key() != Qt::Key_Space && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            common::MessageBeep();
        // Swallowing Enter here also keeps it from reaching the default OK button while a password
        // is being typed.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace admin
