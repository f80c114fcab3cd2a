/*
 * Shows message boxes through a backend that can be swapped at run time. messageBoxBackend picks
 * the installed one or falls back to Qt. The Qt backend turns the MB_ constants into a QMessageBox
 * and its answer back into an ID constant, while the scripted one opens no window, records the
 * requests and answers from a queue.
 */
#include "platform/messagebox.h"

#include "platform/text.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace platform {
namespace {

// A null pointer here means that nothing is installed and the Qt backend is used.
std::shared_ptr<MessageBoxBackend>& installedBackend()
{
    static std::shared_ptr<MessageBoxBackend> backend;
    return backend;
}

QMessageBox::Icon qtIcon(int icon)
{
    switch (icon) {
    case MB_ICONCRITICAL: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QString qtText(const std::string& cp1252)
{
    return QString::fromStdString(text::cp1252ToUtf8(cp1252));
}

// The answer the scripted backend gives when its queue is empty: MB_YESNOCANCEL gives IDYES,
// MB_RETRYCANCEL gives IDRETRY, and MB_OKCANCEL or an unlisted value gives IDOK.
int firstButton(int buttons)
{
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : buttons == MB_RETRYCANCEL ? IDRETRY : IDOK;
}

} // namespace

void QtMessageBoxBackend::beep(int)
{
    QApplication::beep();
}

// Blocks until the user answers. secondIsDefault is looked at for MB_YESNO only.
int QtMessageBoxBackend::show(const MessageRequest& request)
{
    QMessageBox box(qtIcon(request.icon), qtText(request.title), qtText(request.prompt));
    box.setWindowModality(Qt::ApplicationModal);
    switch (request.buttons) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(request.secondIsDefault ? QMessageBox::No : QMessageBox::Yes);
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        // Makes the Escape key and the title bar's close button answer Cancel.
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MB_RETRYCANCEL: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Retry: return IDRETRY;
    default:
        // Closed from the title bar: the box's cancel answer.
        if (request.buttons == MB_YESNO)
            return IDNO;
        return request.buttons == MB_OKCANCEL || request.buttons == MB_YESNOCANCEL || request.buttons == MB_RETRYCANCEL
            ? IDCANCEL
            : IDOK;
    }
}

ScriptedMessageBox::ScriptedMessageBox(std::vector<int> answers) : m_answers(answers.begin(), answers.end()) {}

void ScriptedMessageBox::beep(int)
{
    ++m_beeps;
}

// Records the request first, then takes answers in the order given. With answers {IDNO}, the first
// box returns IDNO and a second MB_YESNO box falls back to IDYES.
int ScriptedMessageBox::show(const MessageRequest& request)
{
    m_shown.push_back(request);
    if (m_answers.empty())
        return firstButton(request.buttons);
    int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

// Returns the previous backend so that it can be put back; passing null returns to Qt.
std::shared_ptr<MessageBoxBackend> setMessageBoxBackend(std::shared_ptr<MessageBoxBackend> backend)
{
    std::shared_ptr<MessageBoxBackend> old = std::move(installedBackend());
    installedBackend() = std::move(backend);
    return old;
}

// The reference carries no ownership: an installed backend must stay held, here or by the caller,
// for as long as the reference is used.
MessageBoxBackend& messageBoxBackend()
{
    static QtMessageBoxBackend qtBackend;
    MessageBoxBackend* installed = installedBackend().get();
    return installed ? *installed : qtBackend;
}

} // namespace platform
