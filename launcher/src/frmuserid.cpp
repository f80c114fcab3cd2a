/*
 * Logs a user in through a modal dialog that turns a typed three-character id into the current
 * user of the shared path table. Confirming runs logIn, while the cancel button and Qt's own
 * reject both ask for the program to end. These paths run inside keepEnd, which stores a thrown
 * ProgramEnd in m_end and closes the dialog. Whoever runs the dialog must call endProgramIfAsked
 * afterwards, or the request to end is lost.
 */
#include "launcher/frmuserid.h"

#include "launcher/session.h"

#include "common/commandline.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrasetext.h"
#include "common/phrases.h"
#include "common/programend.h"
#include "common/users.h"

#include "platform/text.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace launcher {
namespace {

std::string unknownUserPrompt(const std::string& id)
{
    return common::GetPhrase(6197) + " " + id + " " + common::GetPhrase(6198) + " " + common::GetPhrase(6199) + " " +
        common::GetPhrase(6200) + " " + common::GetPhrase(6201);
}

} // namespace

frmUserID::frmUserID(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(common::PhraseText(6032));
    Label1 = new QLabel(common::PhraseText(6034), this);
    txtID = new QLineEdit(this);
    txtID->setMaxLength(3);
    QFont font = txtID->font();
    font.setPointSize(12);
    txtID->setFont(font);
    cmdOK = new QPushButton(common::PhraseText(1), this);
    cmdCANCEL = new QPushButton(common::PhraseText(2), this);
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCANCEL);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(txtID);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCANCEL, &QPushButton::clicked, this, [this] { cmdCANCEL_Click(); });
    txtID->setFocus();
}

// Qt does not support exceptions that leave a slot, so the request to end is held here until the
// modal loop is over. The base class reject is named explicitly because the override below leads
// back to cmdCANCEL_Click and would ask to end again.
void frmUserID::keepEnd(const std::function<void()>& step)
{
    try {
        step();
    } catch (const common::ProgramEnd& end) {
        m_end = end;
        QDialog::reject();
    }
}

void frmUserID::endProgramIfAsked() const
{
    if (m_end)
        throw *m_end;
}

void frmUserID::cmdOK_Click()
{
    keepEnd([this] { logIn(); });
}

void frmUserID::logIn()
{
    const std::string typed = platform::text::trim(common::StoredText(txtID->text()));
    // Wrong lengths never reach the user lookup: "ab" beeps and stays in the field for correction,
    // while blanks alone are also cleared away.
    if (typed.size() != 3) {
        if (typed.empty())
            txtID->clear();
        common::MessageBeep();
        txtID->setFocus();
        return;
    }
    const std::string id = platform::text::toUpperAscii(typed);
    common::PathTable& p = common::pathTable();
    std::string name, folder;
    int index = 0;
    // User ids go into file names: only letters and digits are ids.
    if (!common::isValidUserId(id) || !common::FindUser(id, name, folder, index)) {
        // Retry empties the field and leaves the dialog open. With another answer EndProgram
        // throws, so the lines below run only after Retry.
        if (common::BeepMsgBox(unknownUserPrompt(id), common::MB_RETRYCANCEL, common::MB_ICONQUESTION,
                               common::GetPhrase(6189)) != common::IDRETRY)
            common::EndProgram(1, "log-in cancelled");
        txtID->clear();
        txtID->setFocus();
        return;
    }
    // The folder check and the registration are not passed the user, so the table has to hold the
    // new one before they run.
    p.UserId = id;
    p.UserName = name;
    p.PrivateFolder = folder;
    if (!PrivateFolderExists())
        ReportPrivateFolderMissing();
    RegisterAskingFirst(true);
    accept();
}

void frmUserID::cmdCANCEL_Click()
{
    keepEnd([] { common::EndProgram(1, "log-in cancelled"); });
}

// QDialog calls this for the Escape key, which therefore ends the program just as the cancel
// button does.
void frmUserID::reject()
{
    cmdCANCEL_Click();
}

} // namespace launcher
