/*
 * Shows the recorded web or folder address of a catalogue in a small non-modal window and opens it
 * through the shell on request. The caller fills the shared CatalogueAddress record first; the
 * constructor copies it, and from then on the window works from that copy. A click on the launch
 * button turns the shown text back into its stored form and opens it only if VisitableAddress
 * accepts it.
 */
#include "webpub/frmcatalogadd.h"

#include "webpub/shell.h"

#include "common/formplacement.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/qttext.h"
#include "common/screenmode.h"

#include <platform/text.h>

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

namespace webpub {

namespace {

constexpr int kPhraseNoAddress = 6964, kPhraseNotVisitable = 6968;

bool startsNoCase(const std::string& text, const std::string& start)
{
    return text.size() >= start.size() && platform::text::equalsNoCase(text.substr(0, start.size()), start);
}

} // namespace

// One record for the whole program, made on first use; callers get a reference and change it in
// place.
CatalogueAddressRecord& CatalogueAddress()
{
    static CatalogueAddressRecord record;
    return record;
}

// For a web address target is set even when the answer is false, for a folder address only on
// success, so callers must go by the return value.
bool VisitableAddress(uint8_t kind, const std::string& shown, std::string& target)
{
    if (kind != 2) {
        target = shown;
        return shown.size() >= 5 && (startsNoCase(shown, "http://") || startsNoCase(shown, "https://"));
    }
    // A folder address is shown as "file://" and the folder's catalogue page.
    if (!startsNoCase(shown, "file://"))
        return false;
    const std::string path = shown.substr(7);
    std::error_code ec;
    const std::filesystem::path file(path);
    if (!platform::text::equalsNoCase(file.filename().string(), "catalogue.html") ||
        !std::filesystem::is_regular_file(file, ec))
        return false;
    target = shown;
    return true;
}

frmCatalogAdd::frmCatalogAdd(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_owner(owner)
{
    setObjectName("frmCatalogAdd");
    setModal(false);
    const platform::ui::ScreenScale scale = common::FormScale();
    setFixedSize(platform::ui::twipsToPixels(7200, scale.x), platform::ui::twipsToPixels(1800, scale.y));
    m_panel = common::PlaceInTwips<QLabel>(this, 120, 120, 6960, 300);
    m_panel->setObjectName("panAddress");
    m_address = common::PlaceInTwips<QLineEdit>(this, 120, 480, 6960, 360);
    m_address->setObjectName("txtAddress");
    m_address->setReadOnly(true);
    m_launch = common::PlaceInTwips<QPushButton>(this, 3720, 1020, 1900, 495);
    m_launch->setObjectName("cmdlaunch");
    m_close = common::PlaceInTwips<QPushButton>(this, 5720, 1020, 1360, 495);
    m_close->setObjectName("cmdclose");

    // A copy is needed because visitAddress empties the shared address straight after showing this
    // window.
    m_shown = CatalogueAddress();
    const CatalogueAddressRecord& a = m_shown;
    const bool web = a.kind != 2;
    if (a.address.empty()) {
        m_address->setText(common::PhraseText(kPhraseNoAddress));
        m_close->setEnabled(false);
    } else {
        m_address->setText(web ? common::QtText(a.address) : "file://" + common::PathText(a.address));
    }
    m_panel->setText(common::PhraseText(web ? 6965 : 1780));
    setWindowTitle(common::PhraseText(web ? 6966 : 1781));
    m_close->setText(common::PhraseText(855));
    m_launch->setText(common::PhraseText(6967));
    common::CentreOnScreen(this);
    connect(m_launch, &QPushButton::clicked, this, [this] { launchClick(); });
    connect(m_close, &QPushButton::clicked, this, [this] { close(); });
}

void frmCatalogAdd::launchClick()
{
    const CatalogueAddressRecord& a = m_shown;
    const std::string shown =
        a.kind == 2 ? common::StoredPath(m_address->text()) : common::StoredText(m_address->text());
    std::string target;
    // Without an address the box holds a phrase, not something to open, so the empty case is
    // refused before the text is judged.
    if (a.address.empty() || !VisitableAddress(a.kind, shown, target)) {
        common::BeepMsgBox(common::GetPhrase(kPhraseNotVisitable), common::MB_OK, common::MB_ICONINFORMATION,
                           common::programTitle());
        return;
    }
    OpenWithShell(target);
}

// Runs for the close button and the title bar alike: the owner is enabled and focused again, and
// the shared address is left empty.
void frmCatalogAdd::closeEvent(QCloseEvent* event)
{
    if (m_owner) {
        m_owner->setEnabled(true);
        m_owner->setFocus();
    }
    CatalogueAddress().address.clear();
    QDialog::closeEvent(event);
}

} // namespace webpub
