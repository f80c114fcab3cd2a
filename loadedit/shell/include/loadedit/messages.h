#pragma once
// The editor's phrases and boxes: every text comes by number from the language
// dictionary (the suite's one reader, platform::dict); boxes go through the
// platform's message-box backend, which tests script, under caption phrase 2070.

#include <loadedit/archiveerror.h>

#include <filesystem>
#include <string>

class QMainWindow;
class QString;

namespace loadedit {

// Opens [Dictionary] DictPath immediately followed by LangFile of the profile INI
// (nothing between them). On failure shows [Dictionary] ErrorMsg ("Error opening
// dictionary.") once and returns false; every phrase then reads "***".
bool InitDictionary(const std::filesystem::path& profile);

// The phrase (at most 511 bytes of its record), "***" when missing.
std::string PhraseText(int id);
// The same for a widget.
QString PhraseQString(int id);

// The main window that start-up registers (null before and after).
void setMainWindow(QMainWindow* window);
QMainWindow* MainWindowHandle();

// The phrase in the first pane of the main window's status bar, with a beep when
// beep is not 0; without a main window or status bar nothing, no beep either.
void ShowStatusPhrase(int id, int beep = 0);

// Phrase first, then a line for second and for third when their low 16 bits are
// not 0. OK only; OK/Cancel (1 or 2); Yes/No (6 or 7).
void ShowPhraseMessage(int first, int second = 0, int third = 0);
int AskPhraseOkCancel(int first, int second = 0, int third = 0);
int AskPhraseYesNo(int first, int second = 0, int third = 0);

// The framework's plain box: OK, no icon, the program's name as caption.
void ShowPlainMessage(const std::string& text);
// "Error: " and the code.
void ShowErrorCode(int code);
// "Archive Error: " and the cause; a file error adds the system's error number.
void ShowArchiveError(const ArchiveError& error);
void ShowFileError(const ArchiveError& error);

} // namespace loadedit
