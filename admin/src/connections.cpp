/*
 * Lists the entries of a register file and lets an administrator take some out, or clears the lock
 * of one catalogue folder. RegisterList reads the file into m_entries and shows a row for each;
 * Delete moves an entry to m_removed, and the file is changed only when OK passes that list on.
 * Active and ACatalogue pick the register and refuse removals through mayRemove, comparing with
 * other registers read beforehand. For a single folder, frmSelectUnlock offers the choice,
 * UnlockGlobalCatalogue finds the folder and tests its lock, and frmGlobal shows what name.map
 * says before clearing it.
 */
#include "admin/connections.h"

#include "admin/siteadminstart.h"

#include "common/filedialog.h"
#include "common/folders.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/qttext.h"
#include "common/screenmode.h"
#include "common/statusbar.h"
#include "common/waitcursor.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace admin {
namespace {

using common::RegisterEntry;
using platform::text::equalsNoCase;
using platform::text::trim;

constexpr int kTitle = 4227;

void refuse(const std::string& text)
{
    common::BeepMsgBox(text, common::MB_OK, common::MB_ICONCRITICAL, common::GetPhrase(kTitle));
}

// Both ids are trimmed and compared without regard to case, because register fields are padded
// with blanks: "AB " in the file matches "ab". An empty register holds nobody.
bool heldBy(const std::vector<RegisterEntry>& entries, const std::string& id)
{
    return std::any_of(entries.begin(), entries.end(),
                       [&](const RegisterEntry& e) { return equalsNoCase(trim(e.id), trim(id)); });
}

// An empty calling user matches no entry. Without that test, an entry with a blank id would count
// as the caller's own and could not be removed.
bool isCaller(const std::string& callingUser, const std::string& id)
{
    return !trim(callingUser).empty() && equalsNoCase(trim(callingUser), trim(id));
}

void refuseOwn(const std::string& callingUser)
{
    refuse(trim(common::GetPhrase(6202)) + " '" + callingUser + "' " + common::GetPhrase(4250));
}

// The status phrase travels with the button as a dynamic property, which StatusTexts reads back
// when the button gets the focus. A button made without it would show phrase 0.
QPushButton* button(QWidget* parent, int phrase, int statusPhrase)
{
    auto* b = new QPushButton(common::PhraseText(phrase), parent);
    b->setProperty("statusPhrase", statusPhrase);
    return b;
}

// A status text for the focused button.
class StatusTexts : public QObject {
public:
    StatusTexts(QObject* parent, QLabel* panel) : QObject(parent), m_panel(panel) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the gain of focus is acted on, so the last text stays when the focus leaves. The
        // base class returns false, which lets the event go on to the button.
        if (event->type() == QEvent::FocusIn)
            m_panel->setText(common::PhraseText(watched->property("statusPhrase").toInt()));
        return QObject::eventFilter(watched, event);
    }

private:
    // Belongs to the status bar; the filter only writes to it and must not delete it.
    QLabel* m_panel;
};

} // namespace

// Builds an empty window. The rows come from load, which the derived constructors call once their
// own comparison registers have been read.
RegisterList::RegisterList(std::string file, std::size_t recordSize, std::string callingUser, QWidget* parent)
    : QWidget(parent), m_file(std::move(file)), m_recordSize(recordSize), m_callingUser(std::move(callingUser))
{
    list = new QTreeWidget(this);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    Cmd_ok = button(this, 1, 4130);
    Cmd_Delete = button(this, 4102, 4132);
    Cmd_Esc = button(this, 2, 4131);
    Cmd_ok->setDefault(true);
    // Nothing is listed yet; load switches the button on if the register has entries.
    Cmd_Delete->setEnabled(false);
    statusNorqAD = common::MakeFivePanelStatusBar(this, "statusNorqAD", {"", "", "", "CAPS", "NUM"}, panels);
    SetStatusBarTips(panels);
    panels[1]->setText(common::PhraseText(common::pathTable().Units == 1 ? 37 : 36));
    auto* status = new StatusTexts(this, panels[0]);
    for (QPushButton* b : {Cmd_ok, Cmd_Delete, Cmd_Esc})
        b->installEventFilter(status);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Cmd_ok, Cmd_Delete, Cmd_Esc})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusNorqAD);
    connect(Cmd_ok, &QPushButton::clicked, this, [this] { Cmd_ok_Click(); });
    connect(Cmd_Delete, &QPushButton::clicked, this, [this] { Cmd_Delete_Click(); });
    connect(Cmd_Esc, &QPushButton::clicked, this, [this] { Cmd_Esc_Click(); });
}

// Meant to run once for each window: it appends rows without clearing the list, and it enlarges
// the font from its current size, so a second call would double the rows and grow the text again.
void RegisterList::load(int captionPhrase, bool withFolder)
{
    common::WaitCursor wait;
    setWindowTitle(common::PhraseText(captionPhrase));
    QStringList titles{QStringLiteral("No."), QStringLiteral("ID"), common::PhraseText(4108),
                       common::PhraseText(4119), common::PhraseText(4120)};
    if (withFolder)
        titles << common::PhraseText(6283);
    list->setHeaderLabels(titles);
    QFont font = list->font();
    const common::ScreenLayout& layout = common::screenLayout();
    // The mean of both scales, where a scale of zero or less counts as 1. With ScaleX 1.5 and
    // ScaleY 0 this gives (1.5 + 1.0) / 2 = 1.25, so the 220 wide name column becomes 275 and the
    // 50 wide one 62, the fraction being cut off.
    const double grow = ((layout.ScaleX > 0 ? layout.ScaleX : 1.0) + (layout.ScaleY > 0 ? layout.ScaleY : 1.0)) / 2.0;
    font.setPointSizeF(font.pointSizeF() * grow);
    list->setFont(font);
    // The columns grow with their font.
    const int widths[] = {40, 50, 220, 100, 80};
    // Only the five columns that every register has are set; the folder column, if shown, keeps
    // the width the view gives it.
    for (int column = 0; column < 5; ++column)
        list->setColumnWidth(column, static_cast<int>(widths[column] * grow));
    // Registers are listed whole, however many entries they hold.
    m_entries = common::ReadRegisterEntries(m_file, m_recordSize);
    // Rows are added in the order of m_entries, so a row's position is also its index there.
    // Cmd_Delete_Click relies on this, and sorting the view would break it. The number shown is
    // the position at loading and is not renewed after a deletion.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const RegisterEntry& e = m_entries[i];
        // Fields are padded with blanks in the file; the list shows them without.
        const auto shown = [](const std::string& field) { return common::QtText(platform::text::trimRight(field)); };
        QStringList row{QString::number(i + 1), shown(e.id), shown(e.name), shown(e.date), shown(e.time)};
        if (withFolder)
            row << shown(e.tail);
        list->addTopLevelItem(new QTreeWidgetItem(row));
    }
    // With an empty register only the Esc button is left to use.
    Cmd_ok->setEnabled(!m_entries.empty());
    Cmd_Delete->setEnabled(!m_entries.empty());
}

// Takes the selected entry off the list in memory and returns whether it did. The current item is
// not enough, since Qt can have a current row that is not selected.
bool RegisterList::Cmd_Delete_Click()
{
    QTreeWidgetItem* row = list->currentItem();
    if (!row || !row->isSelected()) {
        refuse(common::GetPhrase(4129));
        return false;
    }
    // The index stays right after earlier deletions because the row and the entry are always taken
    // out together.
    const std::size_t index = static_cast<std::size_t>(list->indexOfTopLevelItem(row));
    if (!mayRemove(m_entries[index]))
        return false;
    // The entry has to be copied before the erase; afterwards the same index means the next entry,
    // or none.
    m_removed.push_back(m_entries[index]);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    // takeTopLevelItem hands the item over to the caller, so it must be deleted here. Cmd_ok is
    // deliberately not touched: after the last row has gone, OK is still needed to store the
    // removals.
    delete list->takeTopLevelItem(static_cast<int>(index));
    Cmd_Delete->setEnabled(!m_entries.empty());
    return true;
}

// The file is touched only if something was removed. When writing fails, m_removed is kept and the
// window stays open, so OK can be pressed again with the same entries.
bool RegisterList::Cmd_ok_Click()
{
    if (!m_removed.empty() && !common::RemoveRegisterEntries(m_file, m_recordSize, m_removed)) {
        refuse(common::GetPhrase(9967) + "\n" + m_file);
        return false;
    }
    m_removed.clear();
    // A parent, if there is one, is closed along with the list, so the list should not be given a
    // parent that must stay open.
    if (parentWidget())
        parentWidget()->close();
    close();
    return true;
}

// Deletions have changed only memory up to here, so dropping m_removed is all it takes to leave
// the register as it was.
void RegisterList::Cmd_Esc_Click()
{
    common::WaitCursor wait;
    m_removed.clear();
    if (parentWidget())
        parentWidget()->close();
    close();
}

// Style 2 lists the publisher register, and any other value is treated as style 1 and lists the
// connect register. The base class needs the path before Style is set, hence the test is made
// twice.
Active::Active(int style, std::string callingUser, QWidget* parent)
    : RegisterList(style == 2 ? common::publisherRegisterPath() : common::connectRegisterPath(),
                   common::kConnectionRecordSize, std::move(callingUser), parent),
      Style(style == 2 ? 2 : 1)
{
    // Read once, and only for style 2, as mayRemove has no use for it otherwise.
    if (Style == 2)
        m_connected = common::ReadRegisterEntries(common::connectRegisterPath(), common::kConnectionRecordSize);
    load(Style == 2 ? 6288 : 4211, false);
}

// The caller's own entry is refused first, in both styles. The check against m_connected follows
// and applies to the publisher register alone.
bool Active::mayRemove(const RegisterEntry& entry)
{
    if (isCaller(callingUser(), entry.id)) {
        refuseOwn(callingUser());
        return false;
    }
    // A user still in the main programs keeps the web publisher's entry.
    if (Style == 2 && heldBy(m_connected, entry.id)) {
        const std::string id = trim(entry.id);
        refuse(common::GetPhrase(6202) + " '" + id + "' " + common::GetPhrase(6281) + "\n" + common::GetPhrase(6286) +
               " '" + id + "' " + common::GetPhrase(6287) + "\n" + common::GetPhrase(6288) + ".");
        return false;
    }
    return true;
}

// Reads both user registers before load, so that mayRemove has them to compare with from the first
// click. The true passed to load adds the folder column, filled from the entry's tail.
ACatalogue::ACatalogue(std::string callingUser, QWidget* parent)
    : RegisterList(common::catalogueRegisterPath(), common::kCatalogueRecordSize, std::move(callingUser), parent)
{
    m_connected = common::ReadRegisterEntries(common::connectRegisterPath(), common::kConnectionRecordSize);
    m_publisherUsers = common::ReadRegisterEntries(common::publisherRegisterPath(), common::kConnectionRecordSize);
    load(6285, true);
}

// A catalogue stays held while its user works in any program of the suite.
bool ACatalogue::mayRemove(const RegisterEntry& entry)
{
    const std::string id = trim(entry.id);
    // Each register is paired with the phrase that names the place where the user is still at
    // work. The first match refuses and ends the search, so a user found in both registers gets
    // one message, with phrase 6281.
    for (auto [entries, phrase] : {std::pair{&m_connected, 6281}, std::pair{&m_publisherUsers, 6284}}) {
        if (heldBy(*entries, id)) {
            refuse(common::GetPhrase(6202) + " " + id + " " + common::GetPhrase(phrase) + "\n" + common::GetPhrase(6282));
            return false;
        }
    }
    return true;
}

// Returns a reference to the stored function, so a caller can put another folder chooser in place
// of the dialog. A replacement must return an empty string when nothing is chosen, as the default
// does on cancel.
std::function<std::string(QWidget*, const std::string&)>& catalogueFolderBrowser()
{
    static std::function<std::string(QWidget*, const std::string&)> browse = [](QWidget* owner,
                                                                                const std::string& title) {
        common::BrowseInfo info;
        info.Title = title;
        info.Flags = 3;
        return common::BrowseForFolder(owner, info) ? info.Folder : std::string();
    };
    return browse;
}

// Asks for a folder and returns it without trailing slashes, or returns an empty string if none
// was chosen or it was refused. Only the refusal shows a message. An empty browser function counts
// as no choice.
std::string navigateToFolder(QWidget* owner)
{
    std::string folder = catalogueFolderBrowser() ? catalogueFolderBrowser()(owner, common::GetPhrase(6297)) : "";
    // "/data/Cat1//" becomes "/data/Cat1", which lets the last part be cut out below as "cat1" for
    // the message. The size test keeps a lone "/" from being emptied.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.empty())
        return {};
    const std::size_t slash = folder.rfind('/');
    const std::string name =
        slash == std::string::npos ? std::string() : platform::text::toLowerAscii(folder.substr(slash + 1));
    // The folder counts as a catalogue of this kind only if its name.map gives a type other than
    // 0, the value used as the default.
    if (platform::ini::getInt(folder + "/name.map", "general", "type", 0) != 0)
        return folder;
    common::BeepMsgBox("(" + name + ") " + common::GetPhrase(6298), common::MB_OK, common::MB_ICONCRITICAL,
                       common::programTitle());
    return {};
}

// CatPath must end in a separator, because the file name is appended to it directly.
frmGlobal::frmGlobal(std::string catPath, std::string callingUser, QWidget* parent)
    : QDialog(parent), CatPath(common::AddBackslash(catPath)), m_callingUser(std::move(callingUser))
{
    setWindowTitle(common::PhraseText(6296));
    auto* grid = new QGridLayout(this);
    // Pointers to the label members let one loop create all five. The three arrays run in step:
    // row 2, for instance, pairs lblUserID with caption 6295 and key "userid", so a new row needs
    // an entry in each and a higher loop limit.
    QLabel** values[] = {&lblName, &lblCatalog, &lblUserID, &lblDate, &lblTime};
    const int captions[] = {7082, 6283, 6295, 4119, 4120};
    const char* keys[] = {"name", "catalogname", "userid", "date", "time"};
    for (int row = 0; row < 5; ++row) {
        auto* caption = new QLabel(common::PhraseText(captions[row]), this);
        caption->setFrameShape(QFrame::Panel);
        caption->setFrameShadow(QFrame::Raised);
        *values[row] = new QLabel(this);
        (*values[row])->setMinimumWidth(240);
        const std::string value = platform::ini::getString(CatPath + "name.map", "connected", keys[row], "", 100);
        if (!value.empty())
            (*values[row])->setText(common::QtText(value));
        grid->addWidget(caption, row, 0);
        grid->addWidget(*values[row], row, 1);
    }
    cmdDelete = new QPushButton(common::PhraseText(416), this);
    cmdClose = new QPushButton(common::PhraseText(855), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, 5, 0, 1, 2);
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Works from the labels filled by the constructor, so the check and the question speak of the same
// user and catalogue that are on the screen. The caller's own lock is refused before any question
// is asked, and any answer but Yes leaves the lock and the dialog alone.
void frmGlobal::cmdDelete_Click()
{
    const std::string user = lblUserID->text().toStdString();
    const std::string catalogue = trim(lblCatalog->text().toStdString());
    if (isCaller(m_callingUser, user)) {
        refuse(common::GetPhrase(6299) + " " + catalogue + " " + common::GetPhrase(6865));
        return;
    }
    if (common::BeepMsgBox(common::GetPhrase(6864) + " " + catalogue + " " + common::GetPhrase(6865), common::MB_YESNO,
                           common::MB_ICONQUESTION, common::GetPhrase(kTitle)) != common::IDYES)
        return;
    common::ClearCatalogueLock(CatPath);
    accept();
}

// Returns null when no folder was chosen or there was nothing to unlock. Otherwise the dialog is
// shown without waiting, so it is still open when this returns.
frmGlobal* UnlockGlobalCatalogue(QWidget* owner, const std::string& callingUser)
{
    const std::string folder = navigateToFolder(owner);
    if (trim(folder).empty())
        return nullptr;
    std::string holder;
    if (common::CheckCatalogueLock(common::AddBackslash(folder), holder)) {
        common::BeepMsgBox(common::GetPhrase(6866), common::MB_OK, common::MB_ICONINFORMATION,
                           common::GetPhrase(kTitle));
        return nullptr;
    }
    common::WaitCursor wait;
    // The dialog deletes itself on closing, so callers must not delete it, and the pointer they
    // get is good only until then.
    auto* dialog = new frmGlobal(folder, callingUser, owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

// showShared is run for the first choice and may be empty, in which case the dialog just closes.
frmSelectUnlock::frmSelectUnlock(std::string callingUser, std::function<void()> showShared, QWidget* parent)
    : QDialog(parent), m_callingUser(std::move(callingUser)), m_showShared(std::move(showShared))
{
    setWindowTitle(common::PhraseText(6294));
    optCatalogue0 = new QRadioButton(common::PhraseText(6285), this);
    optCatalogue1 = new QRadioButton(common::PhraseText(6293), this);
    optCatalogue0->setChecked(true);
    cmdOK = new QPushButton(common::PhraseText(1), this);
    cmdCancel = new QPushButton(common::PhraseText(2), this);
    cmdOK->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optCatalogue0);
    layout->addWidget(optCatalogue1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// For shared catalogues the dialog accepts before m_showShared runs, so it is already out of the
// way when the callback opens something. For a single catalogue the new dialog gets this dialog's
// parent as owner, not this dialog, so it does not go away with it.
void frmSelectUnlock::cmdOK_Click()
{
    if (optCatalogue0->isChecked()) {
        common::WaitCursor wait;
        accept();
        if (m_showShared)
            m_showShared();
        return;
    }
    // The dialog stays while nothing was found to unlock.
    if (UnlockGlobalCatalogue(parentWidget(), m_callingUser))
        accept();
}

} // namespace admin
