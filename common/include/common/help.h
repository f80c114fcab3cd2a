#pragma once
// Help pages: a help file named "zqN.chm" is the page "zqN.html" in the help
// folder, opened with the desktop's browser.

#include <functional>
#include <string>

namespace common {

// The page a help file name stands for: ".chm" becomes ".html".
std::string helpPagePath(const std::string& helpFile);

// Kind 1 contents, 2 index (the page's "index" section), 3 topic; any other kind
// shows nothing. A missing page gives the phrase-626 message, a page no browser
// could open the phrase-9615 one.
void ShowHtmlHelp(int kind);
// The help file set to topic row of the help-topic table, shown as kind, and set
// back to row 2 ("Input Data section") afterwards.
void ShowHelpTopic(int row, int kind);

// Help asked for from a dialog's Help button: command 2 closes help (nothing to
// do with a browser), every other command opens the program's help page.
void ShowDialogHelp(int command);

// HelpFolder = [cargovane_help] Path of the user's settings file when it is set
// (CopyHelpFiles writes it).
void ReadHelpPath();

// The progress window of the help-file copy belongs to its caller.
struct HelpCopyProgress {
    std::function<void(const std::string&)> setCaption;
    std::function<void(const std::string&, const std::string&)> setFrames; // from, to
    std::function<void(const std::string&)> setFileName;
    std::function<void(int)> setValue; // 0..100
    std::function<void(const std::string&)> setBarCaption; // the value as a whole number
    std::function<void()> close;
};

// Copies the help pages of ExeFolder to the data folder's "zqhelp/" and stores
// that folder as the user's help path. False after a message when it fails.
bool CopyHelpFiles(const HelpCopyProgress& progress);

} // namespace common
