#pragma once
// The editor's one document: the load named on the command line, its file kind,
// its views and the commands that work on it. Every command is an id with an
// enable rule, a check rule and a handler, held as one table; a change to what
// is shown ends with one update hint to all views, after which the frame
// evaluates every rule again.

#include "loadedit/commandids.h"

#include <loadedit/loadmodel.h>

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace loadedit {

class EditorHost;
class ViewPictures;

// A window that shows the document and redraws on its hints.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    virtual void OnUpdate(int hint) = 0;
};

enum CommandPlace : unsigned { OfferedInMenu = 1, OfferedInToolbar = 2, OfferedInPlanView = 4 };

class CJwDoc;
struct CommandRow {
    int id;
    unsigned offered; // CommandPlace bits
    bool (*enabled)(const CJwDoc&); // null: always enabled
    bool (*checked)(const CJwDoc&); // null: never checked
    void (CJwDoc::*handler)(); // null: served by the frame or the views
};
const std::vector<CommandRow>& DocumentCommands();
const CommandRow* FindCommand(int id);

class CJwDoc {
public:
    explicit CJwDoc(EditorHost& host);
    ~CJwDoc();
    CJwDoc(const CJwDoc&) = delete;
    CJwDoc& operator=(const CJwDoc&) = delete;

    // Reads the load file; false (after the reader's message) when refused. A read
    // load sets the file kind, the frame's caption and its toolbar.
    bool Serialize(const std::string& path);
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    void addView(DocumentView* view);
    void removeView(DocumentView* view);
    void updateAllViews(int hint);
    const std::vector<DocumentView*>& views() const { return m_views; }

    bool isEnabled(int id) const;
    bool isChecked(int id) const;
    // Runs the document's handler of the command; false when it has none.
    bool runCommand(int id);

    // The handlers.
    void SaveAndUpdate();
    void ExitEditor();
    void ToggleAutoUpdate();
    void Cascade();
    void Tile();
    void About();
    void ViewDirection(int id);
    void DisplaySwitch(int id);
    void RefreshViews();
    void NextLayer();
    void PreviousLayer();
    void ColumnsToOneTier();
    void ColumnsToFullHeight();
    void ToggleTopCap();
    void ToggleCornerPosts();
    void OpenLayerEditor();
    void AlignLayer(int id);
    void CentreAll(int id);
    void VehicleOption(int id);
    void ToggleChildContents();
    void OpenSelectBox();
    void OpenOverhang();
    void OpenCheckRestrictions();
    void InsertChildLoad();
    void OpenStatistics();

    EditorHost& host() { return m_host; }
    // The views' off-screen pictures (tests may put a spy in their place).
    ViewPictures& pictures() { return *m_pictures; }
    void setPictures(std::unique_ptr<ViewPictures> pictures);

    CLoadModel load;
    QPointer<QWidget> SelectBoxWindow; // the modeless Select Box while it is open
    int AutoUpdate = 1;

private:
    void runCommandRow(const CommandRow& row, int id);

    EditorHost& m_host;
    std::unique_ptr<ViewPictures> m_pictures;
    std::vector<DocumentView*> m_views;
    bool m_modified = false;
};

// The document of the run (null before it is made and after it is gone).
CJwDoc* CurrentDocument();

// The file kind of a load file's extension, compared without case: ".LSP" 1,
// ".LSC" 2, ".LFU" 3, ".LFP" 4, ".LFC" 5, ".PL6" 6, ".NL2" 7, ".P" 8, ".C" 9,
// anything else 0. The path itself is never changed.
int DetermineFileKind(const std::string& loadFilePath);
// The number the last two characters of the path make ("01" 1; not digits 0).
int LoadNumberOfPath(const std::string& loadFilePath);
// Whether Exit deletes the load file: only the interchange file the main program
// handed over ("edtruck.c" and two digits, without case), and neither the set-up
// piece nor the file's name is "ttt.c01".
bool ExitDeletesLoadFile(const std::string& loadFilePath, const std::string& setupFilePath);

} // namespace loadedit
