/*
 * Turns phrase numbers of the dictionary into texts and shows them in message boxes or in the main
 * window's status line. InitDictionary has to succeed before the phrase functions can give real
 * texts; ShowPlainMessage and the error functions built on it use no phrases and so work before
 * that too. The main window is registered once through setMainWindow and looked up again at each
 * use.
 */
#include "loadedit/messages.h"

#include <platform/dict.h>
#include <platform/ini.h>
#include <platform/messagebox.h>
#include <platform/text.h>

#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>
#include <QString>

#include <cstdint>

namespace loadedit {
namespace {

constexpr int kCaptionPhrase = 2070;
constexpr const char* kProgramName = "loadedit32";

// The QPointer turns null by itself when the window is destroyed, so a late ShowStatusPhrase finds
// no window instead of a dangling pointer.
QPointer<QMainWindow>& mainWindow()
{
    static QPointer<QMainWindow> window;
    return window;
}

// The first phrase is always used, while the others are left out when 0. The test looks at the low
// 16 bits, so 65536 counts as 0 as well. Phrases 7, 0 and 9 give two lines with no empty one
// between them.
std::string phraseLines(int first, int second, int third)
{
    std::string text = PhraseText(first);
    for (int next : {second, third}) {
        if (uint16_t(next) != 0)
            text += "\n" + PhraseText(next);
    }
    return text;
}

int askPhrases(int buttons, int first, int second, int third)
{
    platform::MessageRequest request{phraseLines(first, second, third), buttons, platform::MB_ICONNONE,
                                     PhraseText(kCaptionPhrase)};
    return platform::messageBoxBackend().show(request);
}

} // namespace

// Returns false after telling the user that the dictionary did not open.
bool InitDictionary(const std::filesystem::path& profile)
{
    const platform::ini::Profile ini = platform::ini::Profile::read(profile);
    (void)ini.getInt("Dictionary", "Language", 1); // read, as the set-up keeps it, and not used
    const std::string langFile = ini.getString("Dictionary", "LangFile", "", 256);
    const std::string dictPath = ini.getString("Dictionary", "DictPath", "", 256);
    // The two parts are joined as they are, so DictPath has to bring its own closing separator.
    const std::string joined = dictPath + langFile;
    if (platform::dict::SetLangFile(joined.c_str()) != 0)
        return true;
    // The error text comes from the profile, with a fixed fallback, because no phrase can be read
    // without the dictionary.
    ShowPlainMessage(ini.getString("Dictionary", "ErrorMsg", "Error opening dictionary."));
    return false;
}

std::string PhraseText(int id)
{
    return platform::dict::phraseText(id);
}

// Phrases are stored in code page 1252, while QString::fromStdString expects UTF-8; without the
// conversion accented letters would be garbled.
QString PhraseQString(int id)
{
    return QString::fromStdString(platform::text::cp1252ToUtf8(PhraseText(id)));
}

void setMainWindow(QMainWindow* window)
{
    mainWindow() = window;
}

QMainWindow* MainWindowHandle()
{
    return mainWindow().data();
}

// Does nothing, not even the beep, when there is no main window or it has no status bar.
void ShowStatusPhrase(int id, int beep)
{
    QMainWindow* window = MainWindowHandle();
    if (!window)
        return;
    QStatusBar* bar = window->findChild<QStatusBar*>();
    if (!bar)
        return;
    bar->showMessage(QString::fromStdString(platform::text::cp1252ToUtf8(PhraseText(id))));
    if (beep != 0)
        platform::messageBoxBackend().beep(platform::MB_ICONNONE);
}

void ShowPhraseMessage(int first, int second, int third)
{
    askPhrases(platform::MB_OK, first, second, third);
}

int AskPhraseOkCancel(int first, int second, int third)
{
    return askPhrases(platform::MB_OKCANCEL, first, second, third);
}

int AskPhraseYesNo(int first, int second, int third)
{
    return askPhrases(platform::MB_YESNO, first, second, third);
}

// The caption is the fixed program name and not the caption phrase, so this box needs no
// dictionary.
void ShowPlainMessage(const std::string& text)
{
    platform::messageBoxBackend().show({text, platform::MB_OK, platform::MB_ICONNONE, kProgramName});
}

void ShowErrorCode(int code)
{
    ShowPlainMessage("Error: " + std::to_string(code));
}

void ShowArchiveError(const ArchiveError& error)
{
    ShowPlainMessage("Archive Error: " + std::to_string(error.cause));
}

void ShowFileError(const ArchiveError& error)
{
    ShowPlainMessage("Archive Error: " + std::to_string(error.cause) + " " + std::to_string(error.systemError));
}

} // namespace loadedit
