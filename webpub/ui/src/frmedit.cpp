/*
 * Asks the user for a new description while showing the old one, and hands the answer back through
 * a shared record. AskDescription fills the record, runs the dialog modally and reads the result
 * from the same record, so its steps must keep that order. The constructor takes its texts from
 * the record and resets the result; OK writes the trimmed text and the accepted mark, and
 * cancelling clears the mark.
 */
#include "webpub/frmedit.h"

#include "common/formplacement.h"
#include "common/nqdialogs.h"
#include "common/phrasetext.h"
#include "common/qttext.h"
#include "common/screenmode.h"

#include <platform/text.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace webpub {

namespace {

constexpr int kPhraseCaption = 6538, kPhraseOld = 6539, kPhraseNew = 6540, kPhraseOk = 1, kPhraseCancel = 2;

} // namespace

// There is one record for the whole program, so two of these dialogs open at once would overwrite
// each other's texts.
DescriptionEditRecord& DescriptionEdit()
{
    static DescriptionEditRecord record;
    return record;
}

frmEdit::frmEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmEdit");
    const platform::ui::ScreenScale scale = common::FormScale();
    setFixedSize(platform::ui::twipsToPixels(6600, scale.x), platform::ui::twipsToPixels(2700, scale.y));
    m_frameOld = common::PlaceInTwips<QGroupBox>(this, 120, 120, 6360, 780);
    m_frameOld->setObjectName("FraOld");
    m_old = common::PlaceInTwips<QLabel>(m_frameOld, 120, 300, 6120, 360);
    m_old->setObjectName("lblcOLD");
    m_frameNew = common::PlaceInTwips<QGroupBox>(this, 120, 1020, 6360, 780);
    m_frameNew->setObjectName("FraNew");
    m_edit = common::PlaceInTwips<QLineEdit>(m_frameNew, 120, 300, 6120, 360);
    m_edit->setObjectName("txtcEdit");
    m_ok = common::PlaceInTwips<QPushButton>(this, 3480, 1980, 1400, 495);
    m_ok->setObjectName("cmdOK");
    m_ok->setDefault(true);
    m_cancel = common::PlaceInTwips<QPushButton>(this, 5080, 1980, 1400, 495);
    m_cancel->setObjectName("cmdCancel");

    setWindowTitle(common::PhraseText(kPhraseCaption));
    m_frameOld->setTitle(common::PhraseText(kPhraseOld));
    m_frameNew->setTitle(common::PhraseText(kPhraseNew));
    m_ok->setText(common::PhraseText(kPhraseOk));
    m_cancel->setText(common::PhraseText(kPhraseCancel));
    DescriptionEditRecord& record = DescriptionEdit();
    m_old->setText(common::QtText(record.oldText));
    m_edit->setText(common::QtText(record.newText));
    // The starting text is in the edit box by now. Clearing the result here means the record holds
    // no answer until OK is clicked.
    record.newText.clear();
    record.accepted = false;
    common::CentreOnScreen(this);

    // The record is filled before accept() ends the modal run, since AskDescription reads it right
    // after. An empty text is accepted too.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        DescriptionEditRecord& r = DescriptionEdit();
        r.accepted = true;
        r.newText = platform::text::trim(common::StoredText(m_edit->text()));
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// The focus is set on showing, so typing goes to the new text at once.
void frmEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_edit->setFocus();
}

// Escape and the title bar's close box also end in reject(), so clearing the mark here covers them
// as well as the Cancel button.
void frmEdit::reject()
{
    DescriptionEdit().accepted = false;
    QDialog::reject();
}

// Returns false and leaves the caller's accepted string untouched when the user cancels. On true
// the string may be empty.
bool AskDescription(const std::string& oldText, const std::string& newText, std::string& accepted, QWidget* owner)
{
    DescriptionEditRecord& record = DescriptionEdit();
    // Must come before the dialog is constructed, as the constructor reads both texts from here.
    record = {oldText, newText, false};
    frmEdit dialog(owner);
    common::runModal(dialog);
    if (!record.accepted)
        return false;
    accepted = record.newText;
    return true;
}

} // namespace webpub
