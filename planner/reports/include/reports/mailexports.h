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

// The Export menu's picture of the report page (kind 1) or of the diagram (kind 2)
// in format 1..8, with the results window disabled while it is made. Outside a
// web-page or mail export the dialog proposes the analysis' folder and name.
void ExportPicture(int16_t kind, int16_t format);

// The save dialog of the web page: -1 chosen (HtmlPath, PicturePath and the
// web-page pair filled; the names made here are lower case, the chosen folder is
// kept as it is), 0 cancelled.
int16_t ChooseWebPageFile();

// The HTML text of the web page for kind 1 (report page) or 2 (diagram), every
// line ended by CR LF, from WebMailExport and the exported picture's size.
std::string WebPageText(int16_t kind);

// The web page: the picture beside it and the page at HtmlPath. -1 written, 0
// cancelled.
int16_t ExportWebPage(int16_t kind);

// One JPEG per container at MailStem & n & ".jpg" (MailStem the private folder
// and "zqweb"); the current container and the page layout are kept. Returns -1.
int16_t ExportContainerPictures(int16_t kind);

// The mails of the "email" menu: the containers' pictures (kind 1 report page,
// kind 2 diagram) or the classic report of the whole order as "zqOrder.pdf".
// The files are deleted afterwards however the mail ends; a cancelled mail is
// silent, a failed one is shown.
void EmailPictures(int16_t kind, QWidget* owner);
void EmailReportPdf(QWidget* owner);

// The release text this program carries for itself.
std::string ProgramReleaseText();

} // namespace reports
