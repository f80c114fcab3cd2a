#pragma once
// The one message-box routine of the suite. Prompts and titles are Windows-1252
// bytes. The box itself is drawn by the platform's replaceable backend
// (platform/messagebox.h), which tests script.

#include <platform/messagebox.h>

#include <string>

namespace common {

// The backend lives in the platform layer, so that the load editor, which links
// no common library, shows its boxes through the same one.
using platform::MessageBoxBackend;
using platform::MessageRequest;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using platform::QtMessageBoxBackend;
using platform::ScriptedMessageBox;
using platform::setMessageBoxBackend;
using platform::MB_OK, platform::MB_OKCANCEL, platform::MB_YESNOCANCEL, platform::MB_YESNO, platform::MB_RETRYCANCEL,
    platform::MB_DEFBUTTON2;
using platform::MB_ICONNONE, platform::MB_ICONCRITICAL, platform::MB_ICONQUESTION, platform::MB_ICONEXCLAMATION,
    platform::MB_ICONINFORMATION;
using platform::IDOK, platform::IDCANCEL, platform::IDRETRY, platform::IDYES, platform::IDNO;

// The beep alone, through the backend (a scripted backend counts it).
void MessageBeep(int icon = MB_ICONNONE);

// Beeps with the icon's sound, shows the prompt and returns 1 OK, 2 Cancel, 6 Yes or 7 No.
int BeepMsgBox(const std::string& prompt, int buttons, int icon, const std::string& title);

// The run-time error box: phrases 2061 (5014 for the second form), 6189, the number
// and the description, under phrase 5908.
void ShowRunTimeError(int number, const std::string& description);
void ShowRunTimeError2(int number, const std::string& description);
// Information message with phrase 4195 (an unknown shape kind).
void ShowMessage4195();

} // namespace common
