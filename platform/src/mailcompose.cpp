/*
 * Lets the user edit a message in a dialog and then sends it through the default mail client.
 * composeAndSend first checks the client, then asks for a password only if the login needs one
 * that is not yet remembered, runs the dialog, and passes the edited message to send. Text crosses
 * between Windows-1252 and Qt's strings at the dialog's edge. An installed ComposeRunner takes the
 * place of the dialog's own exec().
 */
#include "platform/mailcompose.h"

#include <map>
#include <utility>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/text.h"

namespace platform::mail {
namespace {

QString fromBytes(const std::string& s)
{
    return QString::fromStdString(text::cp1252ToUtf8(s));
}
std::string toBytes(const QString& s)
{
    return text::utf8ToCp1252(s.toStdString());
}

// Empty until setComposeRunner fills it; the reference lets that function replace the stored
// runner in place.
ComposeRunner& composeRunner()
{
    static ComposeRunner runner;
    return runner;
}

// Passwords typed in this run, by server and login; never written anywhere.
std::map<std::pair<std::string, std::string>, std::string>& passwords()
{
    static std::map<std::pair<std::string, std::string>, std::string> known;
    return known;
}

} // namespace

// The password field is created only when askPassword is set. The widgets belong to the dialog or
// its layouts and go with it. The list shows bare file names, while m_attachments keeps the full
// paths for message().
MailComposeDialog::MailComposeDialog(const Message& message, bool askPassword, QWidget* parent)
    : QDialog(parent), m_attachments(message.attachments)
{
    setWindowTitle("New Message");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    txtTo = new QLineEdit(fromBytes(message.recipient), this);
    txtSubject = new QLineEdit(fromBytes(message.subject), this);
    form->addRow("To:", txtTo);
    form->addRow("Subject:", txtSubject);
    if (askPassword) {
        txtPassword = new QLineEdit(this);
        txtPassword->setEchoMode(QLineEdit::Password);
        form->addRow("Password:", txtPassword);
    }
    layout->addLayout(form);
    txtText = new QPlainTextEdit(fromBytes(message.text), this);
    layout->addWidget(txtText, 1);
    layout->addWidget(new QLabel("Attachments:", this));
    lstAttachments = new QListWidget(this);
    lstAttachments->setMaximumHeight(90);
    for (const std::string& path : message.attachments) {
        const std::size_t at = path.find_last_of('/');
        lstAttachments->addItem(fromBytes(at == std::string::npos ? path : path.substr(at + 1)));
    }
    layout->addWidget(lstAttachments);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSend = new QPushButton("Send", this);
    cmdSend->setDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    buttons->addWidget(cmdSend);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(520, 420);
    connect(cmdSend, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Attachments come from the constructor's copy, since the list widget only displays them.
Message MailComposeDialog::message() const
{
    Message m;
    m.recipient = toBytes(txtTo->text());
    m.subject = toBytes(txtSubject->text());
    m.text = toBytes(txtText->toPlainText());
    m.attachments = m_attachments;
    return m;
}

std::string MailComposeDialog::password() const
{
    // Unlike the other fields, the password stays UTF-8 and is not converted to Windows-1252.
    return txtPassword != nullptr ? txtPassword->text().toStdString() : std::string();
}

// Hands back the runner that was in place, so a caller can restore it later; an empty one brings
// back exec().
ComposeRunner setComposeRunner(ComposeRunner runner)
{
    ComposeRunner old = std::move(composeRunner());
    composeRunner() = std::move(runner);
    return old;
}

void forgetPasswords()
{
    passwords().clear();
}

Outcome composeAndSend(QWidget* owner, const Message& message)
{
    const Client client = defaultClient();
    if (clientState(client) != 0)
        return {kSendFailed,
                client.name.empty() ? "no mail client is set up"
                                    : "the mail client " + client.name + " has no usable server address",
                Failure::NoClient};
    // Server and login together form the key, so changing either in the settings leads to a new
    // password question.
    const auto key = std::make_pair(client.server.url, client.server.login);
    const bool needPassword = !client.server.login.empty() && passwords().count(key) == 0;
    MailComposeDialog dialog(message, needPassword, owner);
    // A runner reports through the dialog itself. A new QDialog's result is Rejected, so a runner
    // that returns without accepting it counts as a cancel.
    if (composeRunner())
        composeRunner()(dialog);
    else
        dialog.exec();
    if (dialog.result() != QDialog::Accepted)
        return {kUserCancelled, {}};
    // Stored before sending, because the lookup below reads the password from the map.
    if (needPassword)
        passwords()[key] = dialog.password();
    const std::string password = client.server.login.empty() ? std::string() : passwords()[key];
    const SendResult sent = send(client.server, dialog.message(), password);
    // Any failure drops the password, an unreachable server included, not just a refused login.
    if (!sent.sent) {
        // A refused login may have been a mistyped password: ask again next time.
        passwords().erase(key);
        return {kSendFailed, sent.error, sent.failure};
    }
    return {};
}

} // namespace platform::mail
