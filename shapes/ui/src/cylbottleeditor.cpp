/*
 * Carries the editor window through its states: a start menu, the parameter dialog, then the
 * profile grid or, for kinds 5 and 6, the modal face editor. Two shared places hold the state: the
 * model from shape() has the dimensions, file name and kernel handles, and StartMode in
 * common::pathTable() has the type code from which NewShape() derives the kind. load() has to
 * follow construction, because it makes the kernel file and preview load, sets the menu texts and
 * ends in NewShape(). The File commands refill the model, ask for the parameters and show or hide
 * menu items to suit the state reached. unload() gives the kernel objects back and may run more
 * than once, since it zeroes the handles it has released.
 */
#include "shapes/cylbottleeditor.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include "common/formplacement.h"
#include "common/frmabout.h"
#include "common/help.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/waitcursor.h"
#include "platform/ini.h"
#include "shapes/defaultprofile.h"
#include "shapes/initialparameters.h"
#include "shapes/profileview.h"
#include "shapes/shape.h"
#include "shapes/shapedialogs.h"
#include "shapes/templatefile.h"
#include "shapes/vtraycutaway.h"
#include "shapes/windowlook.h"
#include "shapes/windowparts.h"

namespace shapes {

namespace {

// A function-local static is constructed at the first call, so the callback can be set from
// anywhere without depending on the initialisation order of globals.
std::function<void()>& programEnder()
{
    static std::function<void()> ender;
    return ender;
}

QString phrase(int n) { return QString::fromStdString(common::GetPhrase(n)); }

// Finds a row by type code, so 606 gives the row of kind 5. A code outside the table gives null,
// which callers have to test.
const EditorKind* kindOfCode(int16_t code)
{
    for (const EditorKind& k : editorKinds())
        if (k.typeCode == code)
            return &k;
    return nullptr;
}

// Finds a row by kind number. Kind 0, which SelectKindFromFile() stores for an unknown type, has
// no row and gives null.
const EditorKind* kindOf(int16_t kind)
{
    for (const EditorKind& k : editorKinds())
        if (k.kind == kind)
            return &k;
    return nullptr;
}

// The order of the items in the menu, which differs from the order of the table. Each name must
// equal a menuItem of editorKinds(), since the constructor connects an item by comparing the two.
const char* const kKindItems[] = {"mnuCaseWiz", "mnuTray", "mnuCyl", "mnuBag", "mnuGable", "mnuRectBot", "mnuEllipBot"};

} // namespace

// Kind numbers and type codes run in different orders: kind 1 is code 603 and kind 2 is code 602.
// Shape files carry the kind under Object/Type, while StartMode carries the code, so convert
// through this table and not by arithmetic.
const std::array<EditorKind, 7>& editorKinds()
{
    static const std::array<EditorKind, 7> table{{
        {1, 603, 7809, 7541, "mnuBag", 7703, 5},
        {2, 602, 7808, 5919, "mnuCyl", 7704, 5},
        {3, 605, 7810, 7869, "mnuRectBot", 7706, 5},
        {4, 604, 7819, 7697, "mnuGable", 7705, 5},
        {5, 606, 7875, 7889, "mnuTray", 7698, 6},
        {6, 607, 7881, 7896, "mnuCaseWiz", 7699, 7},
        {7, 610, 7832, 7832, "mnuEllipBot", 7702, 5},
    }};
    return table;
}

// A null function removes the callback; fileExit() then only unloads.
void setProgramEnder(std::function<void()> ender) { programEnder() = std::move(ender); }

// Builds the widgets with empty texts, which load() fills in. The object names are more than
// labels: action() and the kind items find their targets by them.
CylBottleEditor::CylBottleEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName("CylBottleEditor");
    setAutoFillBackground(true);
    setFocusLook(this, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_menus = new QMenuBar(this);
    layout->setMenuBar(m_menus);
    m_file = m_menus->addMenu(QString());
    m_file->setObjectName("FileMenu");
    const auto add = [this](const char* name, auto slot) {
        QAction* a = m_file->addAction(QString());
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
    };
    add("FileNew", [this] { fileNew(); });
    add("FileOpen", [this] { fileOpen(); });
    add("FileSave", [this] { fileSave(); });
    add("FileSaveAs", [this] { fileSaveAs(); });
    add("FileCancel", [this] { fileCancel(); });
    m_file->addSeparator()->setObjectName("sep2");
    for (const char* item : kKindItems) {
        QAction* a = m_file->addAction(QString());
        a->setObjectName(item);
        a->setCheckable(true);
        // The handler copies the kind number, not a reference to the loop variable.
        // SelectShapeKind() has to come first, because NewShape() takes the kind from the
        // StartMode it writes.
        for (const EditorKind& k : editorKinds())
            if (std::string(k.menuItem) == item)
                connect(a, &QAction::triggered, this, [this, kind = k.kind] {
                    SelectShapeKind(kind);
                    NewShape();
                });
    }
    m_file->addSeparator()->setObjectName("mnuSep3");
    add("FileExit", [this] { fileExit(); });
    QMenu* help = m_menus->addMenu(QString());
    help->setObjectName("mnuHelp");
    // The separator takes number 4, so the number in an item's name stays the one that
    // RunHelpItem() expects: 5 is About.
    for (int item = 0; item < 6; ++item) {
        QAction* a = item == 4 ? help->addSeparator() : help->addAction(QString());
        a->setObjectName(QString("mnuHelpItem%1").arg(item));
        if (item != 4)
            connect(a, &QAction::triggered, this, [this, item] { helpItem(item); });
    }
    m_view = new ProfileView(this);
    layout->addWidget(m_view, 1);
    m_status = MakeStatusBar(this, "sbarcylbot", "(mm/kg)", m_panels);
    layout->addWidget(m_status);
    // Both sinks capture this editor, so the destructor has to clear them before the object is
    // gone.
    setStatusSink([this](const std::string& text) { m_panels[0]->setText(QString::fromStdString(text)); });
    setEditorCaptionSink([this](const std::string& caption) { setCaption(caption); });
}

CylBottleEditor::~CylBottleEditor()
{
    // The boxes' last focus events rebuild nothing once the preview is gone.
    m_view->setLoading(true);
    // After the frame's closeEvent() this finds PreviewFile at 0 and does nothing.
    unload();
    setEditorCaptionSink(nullptr);
    setStatusSink(nullptr);
}

// Pass only names given in the constructor: an unknown one yields null, and showItems() and load()
// use the result untested.
QAction* CylBottleEditor::action(const char* name) const { return findChild<QAction*>(name); }

// The names come in menu order and include visible separators.
std::vector<std::string> CylBottleEditor::visibleFileItems() const
{
    std::vector<std::string> names;
    for (QAction* a : m_file->actions())
        if (a->isVisible())
            names.push_back(a->objectName().toStdString());
    return names;
}

void CylBottleEditor::showItems(std::initializer_list<const char*> names, bool visible)
{
    for (const char* name : names)
        action(name)->setVisible(visible);
}

// Inside the frame the parent is the MDI sub-window, which receives the same title; without a
// parent only the editor's own title changes.
void CylBottleEditor::setCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
    if (QWidget* sub = parentWidget())
        sub->setWindowTitle(QString::fromStdString(caption));
}

// Runs after the editor has been placed in its window. The closing NewShape() shows the editor and
// opens a modal dialog, so control comes back only when that dialog, and a face editor that
// follows it, has ended.
void CylBottleEditor::load()
{
    ShapeModel& m = shape();
    // 1.-3. The preview's kernel objects, the loading flag, a new shape.
    m.PreviewFile = GkNewFile();
    // The load is created inside the file, so the file must exist first; unload() deletes them in
    // the opposite order.
    m.PreviewLoad = GkFileNewLoad(m.PreviewFile);
    m.NeckX = m.NeckY = m.ShoulderX = m.ShoulderY = 0;
    m_view->setLoading(true);
    m_panels[1]->clear();
    m.IsNewShape = 1;
    m.ShapeFile.clear();
    setCaption("");
    // 4. Captions.
    m_file->setTitle(phrase(7802));
    const std::pair<const char*, int> captions[] = {{"FileNew", 7803}, {"FileOpen", 7804}, {"FileSave", 7805},
                                                    {"FileSaveAs", 7806}, {"FileCancel", 4440}, {"FileExit", 4440}};
    for (const auto& [name, text] : captions)
        action(name)->setText(phrase(text));
    for (const EditorKind& k : editorKinds())
        action(k.menuItem)->setText(phrase(k.menuPhrase));
    findChild<QMenu*>("mnuHelp")->setTitle(phrase(7));
    const int helpPhrases[] = {20, 38, 19, 159, 0, 4419};
    for (int item = 0; item < 6; ++item)
        if (item != 4)
            action(QString("mnuHelpItem%1").arg(item).toUtf8().constData())->setText(phrase(helpPhrases[item]));
    action("mnuHelpItem2")->setVisible(false);
    // The start state of the File menu.
    showItems({"FileSave", "FileSaveAs", "FileCancel", "mnuCyl", "mnuBag", "mnuGable", "mnuRectBot", "mnuEllipBot"},
              false);
    // 5.-7. Status, markers, scales.
    ShowStatusPhrase(7837);
    m.ScaleX = m.ScaleY = m.ScaleZ = 1;
    // 8. The check mark of the command line's kind.
    const int16_t code = common::pathTable().StartMode;
    const EditorKind* k = kindOfCode(code);
    // A code outside the table checks mnuCaseWiz, but StartMode itself is left alone, so the
    // NewShape() below still finds no row and returns before any dialog.
    const char* checked = k && code != 607 ? k->menuItem : "mnuCaseWiz";
    for (const char* item : kKindItems)
        action(item)->setChecked(std::string(item) == checked);
    // 9.
    NewShape();
}

// Resets the model to defaults, adjusts them for the kind that StartMode names, and asks the user
// to confirm them. The defaults are written before the table lookup, so an unknown code leaves a
// complete model with ShapeKind 0.
void CylBottleEditor::NewShape()
{
    ShapeModel& m = shape();
    ShowStatusPhrase(7838);
    m.ShapeKind = 0;
    m.DimX = 100;
    m.DimY = 50;
    m.DimZ = 200;
    m.SectionCount = 7;
    m.OverallColor = kWhite;
    m.TemplateName.clear();
    m.ShapeFile.clear();
    m.IsNewShape = 1;
    const EditorKind* k = kindOfCode(common::pathTable().StartMode);
    if (!k)
        return;
    m.ShapeKind = k->kind;
    m.TemplateName = common::GetPhrase(k->defaultName);
    // Code 602 starts with 12 sections and 603 with 9; the others keep the 7 set above.
    if (k->typeCode == 602)
        m.SectionCount = 12;
    else if (k->typeCode == 603)
        m.SectionCount = 9;
    if (m.ShapeKind == 3 || m.ShapeKind == 7)
        m.NeckX = m.NeckY = m.ShoulderX = m.ShoulderY = 0;
    // These kinds start with a square base. DimZ stays at 200, so kind 4 begins as 80 x 80 x 200
    // and kinds 5 and 6 as 200 x 200 x 200.
    if (m.ShapeKind == 4) {
        m.DimX = m.DimY = 80;
    } else if (m.ShapeKind == 5 || m.ShapeKind == 6) {
        m.DimX = m.DimY = 200;
        m.ThickLength = m.ThickWidth = m.ThickHeight = 1;
    }
    setCaption(common::GetPhrase(k->title) + " - ?");
    show();
    ShowInitialParameters(this);
    // ShowInitialParameters() returns nothing; ParamsAccepted in the model is its answer.
    if (!m.ParamsAccepted) {
        RefreshStatusPhrase();
        setCaption("");
        ShowStatusPhrase(7837);
        return;
    }
    if (m.ShapeKind == 5 || m.ShapeKind == 6) {
        // The outer of the previous shape is deleted before another takes its place, and the zero
        // stops unload() from deleting the same handle again.
        if (m.MainOuter != 0)
            GkLoadDeleteOuter(m.MainOuter);
        m.MainOuter = 0;
        ShowFaceEditor(this);
        ShowStatusPhrase(7837);
        RefreshStatusPhrase();
        setCaption("");
        return;
    }
    BuildDefaultProfile();
    ShowEditor();
    showItems({"sep2", "FileExit"}, false);
}

void CylBottleEditor::ShowEditor()
{
    // The editing state of the File menu; the grid and the preview are laid
    // out with the editor's own layout.
    showItems({"FileNew", "FileOpen", "sep2", "mnuCaseWiz", "mnuTray", "mnuCyl", "mnuBag", "mnuGable", "mnuRectBot",
               "mnuEllipBot", "mnuSep3", "FileExit"},
              false);
    // Save needs a path to write to, so a new shape offers only Save As until saveAndShow() comes
    // back here with a name.
    action("FileSave")->setVisible(!shape().ShapeFile.empty());
    showItems({"FileSaveAs", "FileCancel"}, true);
    // Panel widths of the design scaled; the layout itself from the placement table.
    const double x = common::FormScale().x;
    // The cast drops the fraction before scaling: 6329.19 becomes 6329 twips.
    const double widths[] = {6329.19, 705.25, 833.95, 613.41, 613.41};
    for (int p = 0; p < 5; ++p)
        m_panels[p]->setMinimumWidth(platform::ui::twipsToPixels(static_cast<int>(widths[p]), x));
    QFont font = m_status->font();
    font.setPointSizeF(8 * common::FormScale().y);
    m_status->setFont(font);
    m_view->ShowEditor();
}

void CylBottleEditor::RegenerateShape() { m_view->RegenerateShape(); }
void CylBottleEditor::Repaint() { m_view->Repaint(); }
bool CylBottleEditor::loading() const { return m_view->loading(); }

void CylBottleEditor::changeEvent(QEvent* event)
{
    // The controls stand where the placement table, scaled once, put them: an
    // activation does not scale them again.
    QWidget::changeEvent(event);
}

// Puts the kind items, New and Open back and hides the saving ones. It hides sep2 and does not
// touch FileExit, so a caller that wants them shown has to do so afterwards, as fileCancel() does.
void CylBottleEditor::CloseEditorView()
{
    m_view->CloseEditorView();
    showItems({"FileNew", "FileOpen", "mnuSep3", "mnuCaseWiz", "mnuTray", "mnuCyl", "mnuBag", "mnuGable", "mnuRectBot",
               "mnuEllipBot"},
              true);
    showItems({"sep2", "FileCancel", "FileSave", "FileSaveAs"}, false);
}

// Type=5 sets ShapeKind to 5 and, through SelectShapeKind(), StartMode to 606. A missing entry or
// a value such as 9 sets ShapeKind to 0 and leaves StartMode, the check mark and the help file as
// they were.
void CylBottleEditor::SelectKindFromFile(const std::string& path)
{
    const platform::ini::Profile file = platform::ini::Profile::read(path);
    const long type = file.getInt("Object", "Type", 0);
    shape().ShapeKind = static_cast<int16_t>(type >= 1 && type <= 7 ? type : 0);
    if (type >= 1 && type <= 7)
        SelectShapeKind(static_cast<int16_t>(type));
}

// Moves the check mark, the start code and the help file together so that they agree. It does not
// write ShapeKind: NewShape() and SelectKindFromFile() do that themselves. An unknown kind changes
// nothing.
void CylBottleEditor::SelectShapeKind(int16_t kind)
{
    const EditorKind* k = kindOf(kind);
    if (!k)
        return;
    for (const char* item : kKindItems)
        action(item)->setChecked(std::string(item) == k->menuItem);
    common::pathTable().StartMode = k->typeCode;
    common::programHelpFile() = common::pathTable().HelpFolder + common::helpTopicTable()[k->helpRow].file;
}

void CylBottleEditor::fileNew() { NewShape(); }

// Resets the model, lets the user pick a file, takes kind and header from it, confirms the
// parameters and only then reads the body. The steps that can end the opening come before
// ReadShapeFile().
void CylBottleEditor::fileOpen()
{
    ShapeModel& m = shape();
    ShowStatusPhrase(7853);
    m.ShapeKind = 0;
    m.DimX = 100;
    m.DimY = 50;
    m.DimZ = 200;
    showItems({"FileNew", "FileExit"}, false);
    m.NeckX = m.NeckY = m.ShoulderX = m.ShoulderY = 0;
    m.SectionCount = 7;
    m.OverallColor = kWhite;
    m.TemplateName.clear();
    m.ParamsAccepted = 0;
    // With IsNewShape at 0 the parameter dialog disables its section count box, so the count from
    // the file stands.
    m.IsNewShape = 0;
    const auto showStart = [this] { showItems({"sep2", "mnuSep3", "FileNew", "FileExit"}, true); };
    if (!OpenShapeDialog(common::pathTable().StartMode, this)) {
        ShowStatusPhrase(7837);
        setCaption("");
        showStart();
        return;
    }
    m.ShapeFile = ShapeDialogParams().FullPath;
    // The kind has to be known early: the caption, the dialog's layout and the branch to the face
    // editor all depend on it.
    SelectKindFromFile(m.ShapeFile);
    ReadShapeHeader();
    // The count was preset to 7, so a 0 at this point ends the opening and brings the start items
    // back.
    if (m.SectionCount == 0) {
        showStart();
        return;
    }
    const EditorKind* k = kindOf(m.ShapeKind);
    setCaption(k ? common::GetPhrase(k->title) + " - " + m.ShapeFile : " ?");
    ShowInitialParameters(this);
    if (!m.ParamsAccepted) {
        ShowStatusPhrase(7837);
        setCaption("");
        showItems({"sep2", "mnuSep3"}, false);
        return;
    }
    if (m.ShapeKind == 5 || m.ShapeKind == 6) {
        if (m.MainOuter != 0)
            GkLoadDeleteOuter(m.MainOuter);
        // Zeroed before ReadShapeFile() and the face editor, so neither of them meets the handle
        // just deleted.
        m.MainOuter = 0;
        ReadShapeFile();
        ShowFaceEditor(this);
        showStart();
        action("FileOpen")->setVisible(true);
        return;
    }
    // The default profile is built first and the file read after it; the reverse order would build
    // defaults after the file's values had been read.
    BuildDefaultProfile();
    ReadShapeFile();
    ShowEditor();
    showItems({"sep2", "mnuSep3"}, false);
}

// Writes to ShapeFile, so callers set the path beforehand. ShowEditor() runs again because a first
// Save As has just given the shape a name, which makes FileSave visible.
void CylBottleEditor::saveAndShow()
{
    WriteShapeFile();
    const EditorKind* k = kindOf(shape().ShapeKind);
    setCaption((k ? common::GetPhrase(k->title) : std::string()) + " - " + shape().ShapeFile);
    ShowEditor();
}

void CylBottleEditor::fileSave()
{
    ShapeModel& m = shape();
    m.LastShapeFile = m.ShapeFile;
    saveAndShow();
}

// Giving up the choice of file leaves both paths in the model untouched.
void CylBottleEditor::fileSaveAs()
{
    ShapeModel& m = shape();
    ShowStatusPhrase(7854);
    const std::optional<std::string> target = ChooseSaveAsFile(common::pathTable().StartMode, this);
    if (!target)
        return;
    // Keeps the former path before it is overwritten; for a new shape that is an empty string.
    m.LastShapeFile = m.ShapeFile;
    m.ShapeFile = *target;
    saveAndShow();
}

// Leaves the profile without writing it. The kernel file and preview load stay alive for the next
// shape; unload() is what ends them.
void CylBottleEditor::fileCancel()
{
    ShapeModel& m = shape();
    m.ShapeFile.clear();
    RefreshStatusPhrase();
    setCaption("");
    ShowStatusPhrase(7837);
    CloseEditorView();
    m.OverallColor = kWhite;
    // Has to follow CloseEditorView(), which hides sep2.
    showItems({"FileExit", "sep2"}, true);
}

// In the frame the callback closes the window, whose closeEvent() calls unload() a second time;
// the zeroed handles make that harmless.
void CylBottleEditor::fileExit()
{
    unload();
    if (programEnder())
        programEnder()();
}

// Releases from the inside out: the outer, the load that holds it, then the file. SectionOuters
// and OuterLoad are zeroed along with the load, without delete calls of their own, so no stale
// handle remains in the model.
void CylBottleEditor::unload()
{
    ShapeModel& m = shape();
    if (m.PreviewFile != 0) {
        if (m.PreviewLoad != 0) {
            if (m.MainOuter != 0)
                GkLoadDeleteOuter(m.MainOuter);
            m.MainOuter = 0;
            m.SectionOuters.fill(0);
            GkFileDeleteLoad(m.PreviewLoad);
            m.PreviewLoad = 0;
            m.OuterLoad = 0;
        }
        GkDeleteFile(m.PreviewFile);
        m.PreviewFile = 0;
    }
}

void CylBottleEditor::helpItem(int item) { RunHelpItem(this, item, 5); }

} // namespace shapes
