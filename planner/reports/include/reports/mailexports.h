#pragma once
// The mail the results and main windows send: whether mail can be offered at all
// (the default mail client and its server), and the help-desk mail with the
// current analysis attached.

#include <cstdint>
#include <string>

class QWidget;

namespace reports {

// 0 when the default mail client has a usable server; 1 when no client is set up;
// 2 when the client has no usable server. For 1 and 2 the reason is written to
// "DMail.log" in the system folder and the caller disables its two e-mail items;
// for 0 it enables them. The help-desk items are never touched.
int16_t CheckMailClient();

// The text of the help-desk mail, every line ended by a line feed: kind 1 asks
// for help with the current analysis, any other kind is a fault report listing
// the installation.
std::string HelpDeskText(int16_t kind);

// Saves the open analysis as "zqinputdata.nlf" in the temporary folder (from the
// results window after rebuilding the classic report with its annotations) and
// composes the mail to the help desk with it attached; a fault report also
// attaches the user's settings file. Only a file written by this call is
// attached. A cancelled mail is silent; a failed one is shown.
void MailHelpDesk(int16_t kind, QWidget* owner, bool fromResults);

// The release text this program carries for itself.
std::string ProgramReleaseText();

} // namespace reports
