#pragma once
// The compose dialog that stands in for the mail client's own send dialog: the
// message's recipient, subject, text and attachments, a password field when the
// server wants a login and none is known yet in this run, Send and Cancel.

#include <functional>
#include <string>

#include <QDialog>

#include "platform/mail.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace platform::mail {

// The mail client's cancel: the user closed the compose dialog unsent.
inline constexpr int kUserCancelled = 32001;
// Any failure to send (the error text says why).
inline constexpr int kSendFailed = 32002;

class MailComposeDialog : public QDialog {
public:
    MailComposeDialog(const Message& message, bool askPassword, QWidget* parent = nullptr);
    // The message as the user left it.
    Message message() const;
    std::string password() const;

    QLineEdit *txtTo = nullptr, *txtSubject = nullptr, *txtPassword = nullptr;
    QPlainTextEdit* txtText = nullptr;
    QListWidget* lstAttachments = nullptr;
    QPushButton *cmdSend = nullptr, *cmdCancel = nullptr;

private:
    std::vector<std::string> m_attachments;
};

// Shows the dialog; programs use exec(), tests install a runner that fills it in
// and accepts or rejects it. Returns the runner it replaces.
using ComposeRunner = std::function<void(MailComposeDialog&)>;
ComposeRunner setComposeRunner(ComposeRunner runner);

struct Outcome {
    int error = 0; // 0 sent, kUserCancelled, kSendFailed
    std::string text;
    Failure failure = Failure::None; // why, for kSendFailed
};
// Composes and sends the message through the default mail client's server. The
// password given in the dialog is kept for the rest of the run.
Outcome composeAndSend(QWidget* owner, const Message& message);

// Forgets the passwords of this run.
void forgetPasswords();

} // namespace platform::mail
