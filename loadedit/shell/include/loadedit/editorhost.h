#pragma once
// What the document and the main frame ask of the application that holds them
// both: the paths of the run, the end of the run, help, the printer, and the
// frame's caption, toolbar, window arrangement and command states. The
// application implements it; tests of a part may stand in for it.

#include <string>
#include <vector>

class QPrinter;

namespace loadedit {

class CJwDoc;

class EditorHost {
public:
    virtual ~EditorHost() = default;

    virtual CJwDoc* document() const = 0;
    virtual const std::string& loadFilePath() const = 0;
    virtual const std::string& setupFilePath() const = 0;
    virtual const std::vector<std::string>& recentFileList() const = 0;
    // Reads a load as the document when there is none.
    virtual CJwDoc* openDocument(const std::string& path) = 0;
    // Closes the document and the main window; the event loop ends.
    virtual void endProgram() = 0;
    virtual void showHelp() = 0;
    virtual QPrinter& printer() = 0;
    // A print job or preview runs (the idle hint waits meanwhile).
    virtual void setPrinting(bool) {}
    // The file-open dialog: its title, first folder and filter (the dictionary's
    // "text (patterns)" form); empty when cancelled.
    virtual std::string chooseOpenFile(const std::string& title, const std::string& folder,
                                       const std::string& filter) = 0;

    // The main frame, when there is one.
    virtual void setFrameCaption() = 0;
    virtual void resetToolbar() = 0;
    virtual void commandStatesChanged() = 0;
    virtual void tileWindows(bool oneAboveOther) = 0;
    virtual void cascadeWindows() = 0;
};

} // namespace loadedit
