#pragma once
// The message box of every program of the suite, behind a replaceable backend:
// programs use the Qt one, tests install a scripted one that records every prompt
// and answers from a list, so no test ever waits in a modal dialog. Prompts and
// titles are Windows-1252 bytes. The Qt box is application-modal.

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Button sets and icons as callers pass them, and the codes that come back.
// A set or'ed with MB_DEFBUTTON2 makes its second button (No, Cancel) the
// default, for a question whose first answer deletes or drops work. Yes, No and
// Cancel has Yes as its default button.
enum MsgButtons : int { MB_OK = 0, MB_OKCANCEL = 1, MB_YESNOCANCEL = 3, MB_YESNO = 4, MB_RETRYCANCEL = 5,
    MB_DEFBUTTON2 = 0x100 };
enum MsgIcon : int {
    MB_ICONNONE = 0,
    MB_ICONCRITICAL = 16,
    MB_ICONQUESTION = 32,
    MB_ICONEXCLAMATION = 48,
    MB_ICONINFORMATION = 64
};
enum MsgResult : int { IDOK = 1, IDCANCEL = 2, IDRETRY = 4, IDYES = 6, IDNO = 7 };

struct MessageRequest {
    std::string prompt;
    int buttons = MB_OK;
    int icon = MB_ICONNONE;
    std::string title;
    bool secondIsDefault = false; // MB_DEFBUTTON2 was given with the set
};

class MessageBoxBackend {
public:
    virtual ~MessageBoxBackend() = default;
    virtual void beep(int icon) = 0;
    // Shows the box and returns the code of the button pressed.
    virtual int show(const MessageRequest& request) = 0;
};

// QMessageBox and QApplication::beep.
class QtMessageBoxBackend : public MessageBoxBackend {
public:
    void beep(int icon) override;
    int show(const MessageRequest& request) override;
};

// Records each request and answers with the next scripted code; with none left it
// answers with the first button of the set (OK or Yes).
class ScriptedMessageBox : public MessageBoxBackend {
public:
    explicit ScriptedMessageBox(std::vector<int> answers = {});
    void beep(int icon) override;
    int show(const MessageRequest& request) override;

    const std::vector<MessageRequest>& shown() const { return m_shown; }
    int beeps() const { return m_beeps; }

private:
    std::deque<int> m_answers;
    std::vector<MessageRequest> m_shown;
    int m_beeps = 0;
};

// Installs a backend and returns the one it replaces (null: the Qt one was in use).
std::shared_ptr<MessageBoxBackend> setMessageBoxBackend(std::shared_ptr<MessageBoxBackend> backend);

// The backend in use: the installed one, else the Qt one.
MessageBoxBackend& messageBoxBackend();

} // namespace platform
