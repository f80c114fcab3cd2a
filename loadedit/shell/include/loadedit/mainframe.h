#pragma once
// The editor's main window: the document windows in an MDI area, one toolbar
// and a status bar (the message pane and three lock indicators). Every command
// is one action (its id kept as the action's data), shared by the menu bar and
// the toolbar; rules are evaluated when a menu is about to show and after
// every hint. Closing the window runs the editor's Exit.

#include "loadedit/printpreview.h"

#include <QMainWindow>

#include <map>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace loadedit {

class EditorHost;
class CJwDoc;
class CJwView;

// The dictionary phrase that is a command's status-bar prompt; 0 for a command
// outside the prompt table.
int PromptPhrase(int id);
// The prompt id a highlighted menu item is tracked under: the system menu's
// commands in groups of 16, the window list's entries as one prompt; 0 for no item.
int TrackedMenuId(int id);
constexpr int kIdlePromptId = 57345;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(EditorHost& host);
    ~CMainFrame() override;

    // The toolbar's commands in order, 0 for a separator: 27 at creation.
    std::vector<int> toolbarCommands() const;
    // After a file was read: the same without the insert-child-load button.
    void ResetToolbar();
    // The caption is phrase 2049, set only when it differs.
    void SetFrameCaption();

    // The two windows of the document: the plan view, then the main view.
    void addDocumentWindows(CJwDoc& document);
    std::vector<QMdiSubWindow*> documentWindows() const;
    CJwView* planView() const;
    CJwView* mainView() const;
    // The view whose frame is active (the plan view when none is).
    CJwView* activeView() const;
    // Side by side, or one above the other.
    void tileWindows(bool oneAboveOther);
    void cascadeWindows();

    // The document's menus while a document window is active, else the frame's
    // own File menu.
    void showDocumentMenus(bool documentActive);
    void updateCommandStates();
    QAction* action(int id) const;
    void runCommand(int id);
    QMdiArea* mdiArea() const { return m_mdi; }
    QToolBar* toolBar() const { return m_toolBar; }

    // Shows the prompt of command id in the message pane: its phrase when it is
    // in the prompt table, else the command's own status text. Returns the id
    // shown before.
    int OnSetPrompt(int id);
    // A highlighted menu item (its id as the menu reports it), or the menu closing.
    void OnMenuSelect(int id);
    void OnMenuClosed();
    int shownPromptId() const { return m_shownPrompt; }

    // How the views print their pages, for Print Preview; without it the
    // preview cannot start and says so.
    void setViewPrinting(PrintPages pages) { m_viewPages = std::move(pages); }

    // Set when the run ends, so that the close goes through.
    void allowClose() { m_closing = true; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void makeActions();
    QAction* makeAction(int id, const QString& text);
    void buildDocumentMenus();
    void buildFrameMenu();
    void fillToolbar(const std::vector<int>& commands, bool afterRead);
    void runFrameCommand(int id);

    EditorHost& m_host;
    QMdiArea* m_mdi = nullptr;
    QToolBar* m_toolBar = nullptr;
    std::map<int, QAction*> m_actions;
    std::vector<QMenu*> m_documentMenus;
    QMenu* m_frameMenu = nullptr;
    std::vector<int> m_toolbarCommands;
    std::vector<QLabel*> m_indicators;
    bool m_closing = false;
    int m_shownPrompt = 0;
    PrintPages m_viewPages;
};

} // namespace loadedit
