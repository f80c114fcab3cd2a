#pragma once
// The application object of loadedit32: its start on the command line (profile,
// switches, dictionary, colours, menu bar, main frame, the load as the one
// document with its two views), the idle hint, help and the end of the run. The
// exit code is 0 on every path; the main program judges the outcome from the
// interchange file alone.

#include "loadedit/editorhost.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPrinter;

namespace loadedit {

class CJwDoc;
class CMainFrame;

class CJwApp : public EditorHost {
public:
    CJwApp();
    ~CJwApp() override;
    CJwApp(const CJwApp&) = delete;
    CJwApp& operator=(const CJwApp&) = delete;

    // The start-up sequence on the command text (the arguments after the
    // program's path, joined with one blank). False ends the program.
    bool InitInstance(const std::string& commandText);
    // Frees the colour table; 0.
    int ExitInstance();
    // Hint 3000 once an idle period (count 0), not while printing, with a document.
    void OnIdle(int count);
    // Every help request: the page loadedit32.html beside the set-up file, opened
    // with the desktop's viewer; nothing when it is missing.
    void WinHelp();
    // Reads the load as the document and makes its two windows (the plan view,
    // then the main view); null after "Can't open file." when it cannot be read.
    CJwDoc* OpenDocumentFile(const std::string& path);
    // Closes the document and the main window; the event loop ends.
    void endProgram() override;
    bool ended() const { return m_ended; }

    CMainFrame* frame() const { return m_frame.get(); }

    CJwDoc* document() const override { return m_document.get(); }
    const std::string& loadFilePath() const override { return LoadFilePath; }
    const std::string& setupFilePath() const override { return SetupFilePath; }
    const std::vector<std::string>& recentFileList() const override { return recentFiles; }
    CJwDoc* openDocument(const std::string& path) override;
    void showHelp() override { WinHelp(); }
    QPrinter& printer() override;
    void setPrinting(bool on) override { printing = on; }
    std::string chooseOpenFile(const std::string& title, const std::string& folder,
                               const std::string& filter) override;
    void setFrameCaption() override;
    void resetToolbar() override;
    void commandStatesChanged() override;
    void tileWindows(bool oneAboveOther) override;
    void cascadeWindows() override;

    std::string ProfileFilePath; // any length: the third piece, else the set-up file
    std::string LoadFilePath;
    std::string SetupFilePath;
    std::vector<std::string> recentFiles; // read from the profile, never written
    bool printing = false; // a print or print preview is under way

    // Stands in for the file-open dialog when set (tests).
    std::function<std::string(const std::string& title, const std::string& folder, const std::string& filter)>
        openFileChooser;

private:
    void readRecentFiles();

    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CJwDoc> m_document;
    std::unique_ptr<QPrinter> m_printer;
    bool m_ended = false;
};

// The application of the run (null outside its life).
CJwApp* TheApp();

} // namespace loadedit
