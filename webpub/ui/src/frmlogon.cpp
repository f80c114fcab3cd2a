/*
 * Asks for the FTP host, user, password and target folder, checks them and leaves them in the
 * shared FtpSiteDetails record for the upload. The constructor reads the saved details and fills
 * every box but the password. okClick changes the record only once all four entries have passed,
 * then sets Use, which the caller reads after the modal run to tell OK from Cancel. An event
 * filter colours the label beside the box that has the focus.
 */
#include "webpub/frmlogon.h"

#include "webpub/deployment.h"

#include "common/formplacement.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/qttext.h"
#include "common/screenmode.h"

#include <platform/ftp.h>
#include <platform/text.h>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace webpub {

namespace {

const char* kFocused = "QLabel { color: #FFFFFF; background: #000080; }";
const char* kUnfocused = "QLabel { color: #000000; background: #C0C0C0; }";

} // namespace

frmLogOn::frmLogOn(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmLogOn");
    const platform::ui::ScreenScale scale = common::FormScale();
    setFixedSize(platform::ui::twipsToPixels(6000, scale.x), platform::ui::twipsToPixels(3300, scale.y));
    // box points at the member that will receive the new line edit, so one loop can create all
    // four and set the fields.
    struct Row {
        const char* panel;
        int phrase;
        QLineEdit** box;
        const char* name;
    };
    const Row rows[] = {{"pan3WebFTP", 6543, &m_host, "txtWeb"},
                        {"pan3UserName", 6544, &m_user, "txtUserName"},
                        {"Pan3Password", 6545, &m_password, "txtPassword"},
                        {"lblcsiteAddr", 6542, &m_folder, "txtcsiteAddr"}};
    // The rows start at 240, 780, 1320 and 1860 twips; the last ends at 2190, clear of the buttons
    // at 2520. A fifth row would run into them.
    int top = 240;
    for (const Row& r : rows) {
        auto* label = common::PlaceInTwips<QLabel>(this, 120, top, 1900, 330);
        label->setObjectName(r.panel);
        label->setText(common::PhraseText(r.phrase));
        label->setStyleSheet(kUnfocused);
        *r.box = common::PlaceInTwips<QLineEdit>(this, 2100, top, 3720, 330);
        (*r.box)->setObjectName(r.name);
        // The map ties a box to its label for eventFilter and panel; the filter receives events
        // only from boxes it is installed on.
        m_panels[*r.box] = label;
        (*r.box)->installEventFilter(this);
        top += 540;
    }
    // Has to follow the loop, which creates the password box.
    m_password->setEchoMode(QLineEdit::Password);
    m_ok = common::PlaceInTwips<QPushButton>(this, 2100, 2520, 1700, 495);
    m_ok->setObjectName("cmdOK");
    m_ok->setDefault(true);
    m_cancel = common::PlaceInTwips<QPushButton>(this, 4120, 2520, 1700, 495);
    m_cancel->setObjectName("cmdCancel");
    setWindowTitle(common::PhraseText(6541));
    m_ok->setText(common::PhraseText(1));
    m_cancel->setText(common::PhraseText(2));

    // Stays false unless okClick succeeds, so closing the dialog in another way counts as a
    // refusal to upload.
    Use = false;
    ReadFtpDetails(common::pathTable().UserSettingsPath);
    const FtpSiteDetailsRecord& d = FtpSiteDetails();
    m_host->setText(common::QtText(d.hostName));
    m_user->setText(common::QtText(d.userName));
    m_folder->setText(common::QtText(d.targetFolder));
    common::CentreOnScreen(this);
    connect(m_ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Gives null for a box that has no label here.
QLabel* frmLogOn::panel(QLineEdit* box) const
{
    const auto found = m_panels.find(box);
    return found == m_panels.end() ? nullptr : found->second;
}

// The target folder's box is left out: its label keeps its colours and its text isn't selected on
// entry. The cast holds because the map's keys are the line edits made in the constructor. The
// event is passed on to the base class, so the boxes still handle their focus as usual.
bool frmLogOn::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = m_panels.find(watched);
    if (found != m_panels.end() && watched != m_folder) {
        if (event->type() == QEvent::FocusIn) {
            found->second->setStyleSheet(kFocused);
            common::SelectAllText(static_cast<QLineEdit*>(watched));
        } else if (event->type() == QEvent::FocusOut) {
            found->second->setStyleSheet(kUnfocused);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Keeps the dialog open with the focus in the box to correct; okClick returns right after it.
bool frmLogOn::refuse(int phrase, QLineEdit* box)
{
    common::BeepMsgBox(common::GetPhrase(phrase), common::MB_OK, common::MB_ICONCRITICAL, common::programTitle());
    box->setFocus();
    return false;
}

// The entries are checked in the order host, user, password, folder, and the first one that fails
// stops the rest, so one message appears per click.
void frmLogOn::okClick()
{
    using platform::text::trim;
    const std::string typedHost = trim(common::StoredText(m_host->text()));
    if (typedHost.empty()) {
        refuse(6546, m_host);
        return;
    }
    const std::string host = HostWithoutScheme(typedHost);
    // The stripped host is put back in the box before it is checked, so the user sees the very
    // text that is accepted or refused.
    m_host->setText(common::QtText(host));
    // The host is the host of an address: nothing in it may name a user, a
    // path or another server.
    if (!platform::ftp::validHost(host)) {
        refuse(6546, m_host);
        return;
    }
    const std::string user = trim(common::StoredText(m_user->text()));
    if (user.empty()) {
        refuse(6547, m_user);
        return;
    }
    std::string password = trim(common::StoredText(m_password->text()));
    if (password.empty()) {
        refuse(6548, m_password);
        return;
    }
    const std::string folder = trim(common::StoredText(m_folder->text()));
    // The root folder alone is refused with a phrase of its own, apart from the one for an empty
    // entry.
    if (folder.empty() || folder == "/") {
        refuse(folder.empty() ? 6549 : 6599, m_folder);
        return;
    }
    FtpSiteDetailsRecord& d = FtpSiteDetails();
    d.hostName = host;
    d.userName = user;
    // Lower case comes first: "/Shop/Spring" is cleaned as "/shop/spring", and that form is used
    // for the folders on the server and the recorded address.
    d.targetFolder = CleanFolderName(platform::text::toLowerAscii(folder));
    // Saved before the two NormaliseRemotePath calls, so the settings get the values without that
    // step while the record goes on with it. The password is not among the values passed.
    WriteFtpDetails(common::pathTable().UserSettingsPath, d.hostName, d.userName, d.targetFolder);
    d.hostName = NormaliseRemotePath(d.hostName);
    d.targetFolder = NormaliseRemotePath(d.targetFolder);
    // The old password is dropped before the new one is moved in, and the box is emptied, so the
    // record is where the upload finds it.
    d.forgetPassword();
    d.password = std::move(password);
    m_password->clear();
    Use = true;
    accept();
}

} // namespace webpub
