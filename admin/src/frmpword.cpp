/*
 * Checks the administrator's log-on and takes a first password. frmPWord passes what was typed to
 * AcceptsEntry, which compares it with the stored password and, where enabled, a service password;
 * after a refusal the dialog stays open for another try. frmSetPassword asks for a new password
 * twice and writes it to the store file. Callers read the result from LogOnAccepted and Saved once
 * the dialog has closed.
 */
#include "admin/frmpword.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrasetext.h"
#include "common/phrases.h"
#include "common/qttext.h"
#include "common/screenmode.h"

#include "platform/text.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <openssl/crypto.h>

namespace admin {
namespace {

constexpr int kStoreDamaged = 9962, kNewPasswordPrompt = 9963, kConfirmPrompt = 9964, kNotTheSame = 9965,
              kNoPassword = 9966, kNotSaved = 9967, kSetPasswordCaption = 9968;

void tell(const std::string& text, int icon)
{
    common::BeepMsgBox(text, common::MB_OK, icon, common::programTitle());
}

// The lengths must be equal before the bytes are compared, as CRYPTO_memcmp reads the given count
// from both. Its running time does not depend on where the contents differ. Case counts: "Abc" and
// "abc" are not the same.
bool sameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

QLineEdit* maskedBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setEchoMode(QLineEdit::Password);
    box->setMinimumWidth(200);
    return box;
}

// Also makes the first button the default, so that Enter presses it in both dialogs.
QHBoxLayout* buttonRow(QPushButton* ok, QPushButton* other)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(other);
    ok->setDefault(true);
    return row;
}

} // namespace

// Blanks around the entry are dropped before either comparison.
bool AcceptsEntry(const LogOnCheck& check, const std::string& typed)
{
    const std::string entry = platform::text::trim(typed);
    // Both are checked, so the time taken does not tell which one matched.
    const bool admin = MatchesAdminPassword(check.store, entry);
    // An empty service password never matches; without that test, an empty entry would equal it
    // and be accepted.
    const bool service = check.serviceLogon && !check.servicePassword.empty() && sameText(entry, check.servicePassword);
    return admin || service;
}

frmPWord::frmPWord(const LogOnCheck& check, QWidget* parent) : QDialog(parent), m_check(check)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(common::PhraseText(4245));
    pan3PW = new QLabel(common::PhraseText(4110), this);
    pan3PW->setFrameShape(QFrame::Panel);
    pan3PW->setFrameShadow(QFrame::Raised);
    txtcPW = maskedBox(this);
    cmdOK = new QPushButton(common::PhraseText(1), this);
    cmdEnd = new QPushButton(common::PhraseText(2740), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pan3PW);
    layout->addWidget(txtcPW);
    layout->addLayout(buttonRow(cmdOK, cmdEnd));
    // Ties the window to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdEnd, &QPushButton::clicked, this, &QDialog::reject);
    common::CentreOnScreen(this);
    QApplication::restoreOverrideCursor();
}

// The entry is tried before the state of the store is looked at, so a damaged store does not shut
// out the service password. Damage is reported, with the file's name, only after a refusal. The
// box is then emptied and the dialog stays open.
void frmPWord::cmdOK_Click()
{
    if (AcceptsEntry(m_check, common::StoredText(txtcPW->text()))) {
        LogOnAccepted = true;
        accept();
        return;
    }
    if (m_check.store.state == PasswordStore::State::Damaged)
        tell(common::GetPhrase(kStoreDamaged) + "\n" + m_check.storeFile, common::MB_ICONCRITICAL);
    else
        tell(common::GetPhrase(4234), common::MB_ICONEXCLAMATION);
    txtcPW->clear();
    txtcPW->setFocus();
}

frmSetPassword::frmSetPassword(std::string storeFile, QWidget* parent)
    : QDialog(parent), m_storeFile(std::move(storeFile))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(common::PhraseText(kSetPasswordCaption));
    txtNew = maskedBox(this);
    txtConfirm = maskedBox(this);
    // Letters only, as the system parameters' password box takes them.
    for (QLineEdit* box : {txtNew, txtConfirm})
        box->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z]*"), box));
    cmdOK = new QPushButton(common::PhraseText(1), this);
    cmdCancel = new QPushButton(common::PhraseText(2), this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(common::PhraseText(kNewPasswordPrompt), this), 0, 0);
    grid->addWidget(txtNew, 0, 1);
    grid->addWidget(new QLabel(common::PhraseText(kConfirmPrompt), this), 1, 0);
    grid->addWidget(txtConfirm, 1, 1);
    grid->addLayout(buttonRow(cmdOK, cmdCancel), 2, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    common::CentreOnScreen(this);
}

// Nothing is written unless both boxes hold the same text and it is not empty. An empty first box
// gets its own message, even if the second is filled; "abc" and "abd" get the other one. Both
// boxes are emptied, since the masked text does not show which was mistyped.
void frmSetPassword::cmdOK_Click()
{
    const std::string first = common::StoredText(txtNew->text());
    const std::string second = common::StoredText(txtConfirm->text());
    if (first.empty() || !sameText(first, second)) {
        tell(common::GetPhrase(first.empty() ? kNoPassword : kNotTheSame), common::MB_ICONEXCLAMATION);
        txtNew->clear();
        txtConfirm->clear();
        txtNew->setFocus();
        return;
    }
    std::string error;
    // If writing fails, the boxes keep their text and the dialog stays open, so OK can simply be
    // pressed again.
    if (!WriteAdminPassword(m_storeFile, first, error)) {
        tell(common::GetPhrase(kNotSaved) + "\n" + error, common::MB_ICONCRITICAL);
        return;
    }
    // Set only after the write succeeded; frmNA goes on to the menu only if it finds this true.
    Saved = true;
    accept();
}

} // namespace admin
