#pragma once
// The wizard's one document window: its life cycle, its File and Help menus and
// the commands that start, open, save and close a shape. Trays and cases go to
// the face editor; the profile kinds are laid out by ShowEditor.

#include <array>
#include <functional>
#include <string>

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;


namespace shapes {

class ProfileView;

class CylBottleEditor : public QWidget {
public:
    explicit CylBottleEditor(QWidget* parent = nullptr);
    ~CylBottleEditor() override;

    void load();
    // Frees the preview's kernel objects; the program ends with the frame.
    void unload();

    void NewShape();
    void SelectKindFromFile(const std::string& path);
    void SelectShapeKind(int16_t kind);
    void CloseEditorView();
    // The profile editor's layout of the model's shape (its grid and preview
    // come with the editor's own layout); leaves the editing menu state.
    void ShowEditor();
    void RegenerateShape();
    void Repaint();
    ProfileView* view() const { return m_view; }

    void fileNew();
    void fileOpen();
    void fileSave();
    void fileSaveAs();
    void fileCancel();
    void fileExit();
    void helpItem(int item);

    QAction* action(const char* name) const;
    QLabel* statusPanel(int panel) const { return m_panels[panel - 1]; }
    // The names of the File menu's visible items, in menu order.
    std::vector<std::string> visibleFileItems() const;
    bool loading() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void setCaption(const std::string& caption);
    void saveAndShow();
    void showItems(std::initializer_list<const char*> names, bool visible);

    ProfileView* m_view = nullptr;
    QMenuBar* m_menus = nullptr;
    QMenu* m_file = nullptr;
    QStatusBar* m_status = nullptr;
    std::array<QLabel*, 5> m_panels{};
};

// The kinds of the editor: type code, title phrase, default-name phrase, menu
// item and help topic row.
struct EditorKind {
    int16_t kind, typeCode;
    int title, defaultName;
    const char* menuItem;
    int menuPhrase, helpRow;
};
const std::array<EditorKind, 7>& editorKinds();

// What the editor's Exit does once the kernel objects are freed (the frame
// installs closing itself; tests record it).
void setProgramEnder(std::function<void()> ender);

} // namespace shapes
