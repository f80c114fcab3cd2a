/*
 * Sends message boxes and beeps to the replaceable platform backend. The run-time error and
 * fixed-message functions build their text from numbered phrases and all end in BeepMsgBox, which
 * sounds the icon's beep before the box opens and blocks.
 */
#include "common/messagebox.h"

#include "common/pathtable.h"
#include "common/phrases.h"

namespace common {
namespace {

void showRunTimeError(int firstPhrase, int number, const std::string& description)
{
    std::string prompt =
        GetPhrase(firstPhrase) + "\n" + GetPhrase(6189) + " #" + std::to_string(number) + "\n" + description;
    BeepMsgBox(prompt, MB_OK, MB_ICONCRITICAL, GetPhrase(5908));
}

} // namespace

void MessageBeep(int icon)
{
    platform::messageBoxBackend().beep(icon);
}

int BeepMsgBox(const std::string& prompt, int buttons, int icon, const std::string& title)
{
    MessageBoxBackend& box = platform::messageBoxBackend();
    box.beep(icon);
    // The default-button bit travels as a separate bool, so it is masked out of the button set.
    return box.show(MessageRequest{prompt, buttons & ~MB_DEFBUTTON2, icon, title, (buttons & MB_DEFBUTTON2) != 0});
}

void ShowRunTimeError(int number, const std::string& description)
{
    showRunTimeError(2061, number, description);
}

void ShowRunTimeError2(int number, const std::string& description)
{
    showRunTimeError(5014, number, description);
}

void ShowMessage4195()
{
    BeepMsgBox(GetPhrase(4195), MB_OK, MB_ICONINFORMATION, programTitle());
}

} // namespace common
