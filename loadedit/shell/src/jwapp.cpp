/*
 * Starts, runs and ends the editor around one application object that owns the frame and the
 * document. The start reads the command line and the profile, builds the frame and opens the load
 * file, and only if all this succeeds does the event loop run. The profile path is stored before
 * the steps that read the profile, and the frame is made before the document, whose windows are
 * added to it. While the loop runs, idle hints go to the document's views, and requests from the
 * document are passed on to the frame if there is one.
 */
#include "loadedit/jwapp.h"

#include "loadedit/jwdoc.h"
#include "loadedit/mainframe.h"
#include "loadedit/messages.h"
#include "loadedit/startup.h"

#include <loadedit/colortable.h>
#include <loadedit/commandline.h>
#include <loadedit/settings.h>

#include <platform/ini.h>
#include <platform/messagebox.h>
#include <platform/process.h>
#include <platform/text.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileDialog>
#include <QPalette>
#include <QPrinter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace loadedit {
namespace {

constexpr int kRecentFiles = 4;

CJwApp*& theApp()
{
    static CJwApp* app = nullptr;
    return app;
}

// Dialogs light grey with black text.
void setDialogLook()
{
    QPalette look = QApplication::palette();
    look.setColor(QPalette::Window, QColor(192, 192, 192));
    look.setColor(QPalette::WindowText, Qt::black);
    // The class name limits the palette to QDialog and classes derived from it; the main window
    // keeps its own look.
    QApplication::setPalette(look, "QDialog");
}

// Hint 3000 once each time the event loop is about to wait for events.
class IdleHint {
public:
    explicit IdleHint(CJwApp& app)
    {
        // The dispatcher belongs to the running QApplication, so an IdleHint can be made only
        // after that.
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        m_block = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this, &app] {
            // Several waits may follow one another without a wake-up between them; they are
            // numbered 0, 1, 2 and so on, and OnIdle acts on 0 alone. The awake signal starts the
            // count again.
            app.OnIdle(m_count);
            ++m_count;
        });
        m_awake = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [this] { m_count = 0; });
    }
    ~IdleHint()
    {
        // The lambdas hold this object and have no receiver whose end would cut the connection, so
        // they must be disconnected by hand before the object goes.
        QObject::disconnect(m_block);
        QObject::disconnect(m_awake);
    }
    IdleHint(const IdleHint&) = delete;
    IdleHint& operator=(const IdleHint&) = delete;

private:
    int m_count = 0;
    QMetaObject::Connection m_block, m_awake;
};

// A test that starts the editor as a child process answers its boxes and runs
// its commands through CARGOVANE_LOADEDIT_SCRIPT: the answer codes, a ";", then
// the command ids run in turn once the editor has started ("1;57665": Exit, OK).
class ChildScript {
public:
    ChildScript()
    {
        const char* script = std::getenv("CARGOVANE_LOADEDIT_SCRIPT");
        if (!script)
            return;
        const std::string text = script;
        const std::size_t bar = text.find(';');
        // Without a ";" the position is npos, so the whole text is read as answers and no commands
        // are run.
        m_boxes = std::make_shared<platform::ScriptedMessageBox>(numbers(text.substr(0, bar)));
        platform::setMessageBoxBackend(m_boxes);
        if (bar != std::string::npos)
            m_commands = numbers(text.substr(bar + 1));
    }
    void run(CJwApp& editor) const
    {
        if (m_commands.empty())
            return;
        // The zero timer holds the commands back until the event loop runs. The ids are copied
        // into the lambda, but the editor is held by reference and must still exist then.
        QTimer::singleShot(0, [&editor, commands = m_commands] {
            for (int id : commands)
                if (!editor.ended() && editor.frame())
                    editor.frame()->runCommand(id);
        });
    }

private:
    static std::vector<int> numbers(const std::string& list)
    {
        std::vector<int> values;
        std::size_t at = 0;
        while (at < list.size()) {
            // With no further comma the end of the text closes the last number. For "1,6" the
            // first comma is at 1 and gives 1, then the end at 3 gives 6. An empty text gives no
            // numbers, and an empty piece between two commas counts as 0.
            const std::size_t comma = std::min(list.find(',', at), list.size());
            values.push_back(std::atoi(list.substr(at, comma - at).c_str()));
            at = comma + 1;
        }
        return values;
    }

    std::shared_ptr<platform::ScriptedMessageBox> m_boxes;
    std::vector<int> m_commands;
};

} // namespace

CJwApp* TheApp()
{
    return theApp();
}

CJwApp::CJwApp()
{
    theApp() = this;
}

CJwApp::~CJwApp()
{
    // The views refer to the document: the frame with its windows goes first.
    if (MainWindowHandle() == m_frame.get())
        setMainWindow(nullptr);
    m_frame.reset();
    m_document.reset();
    if (theApp() == this)
        theApp() = nullptr;
}

QPrinter& CJwApp::printer()
{
    // Made on first use and then kept, so that settings made on the printer last from one call to
    // the next.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

void CJwApp::readRecentFiles()
{
    const platform::ini::Profile profile = platform::ini::Profile::read(ProfileFilePath);
    for (int i = 1; i <= kRecentFiles; ++i) {
        const std::string file = profile.getString("Recent File List", "File" + std::to_string(i), "", 260);
        // Empty entries are skipped, so the list can be shorter than four. Entries are appended,
        // and a second call would add them again.
        if (!file.empty())
            recentFiles.push_back(file);
    }
}

bool CJwApp::InitInstance(const std::string& commandText)
{
    editorSettings().DecimalSign = ReadDecimalSign();
    const std::optional<LoadEditorCommandLine> line = ParseCommandLine(commandText);
    if (!line) {
        ShowErrorCode(2700);
        return false;
    }
    LoadFilePath = line->loadFile;
    SetupFilePath = line->setupFile;
    ProfileFilePath = line->profileFile;
    editorSettings().ProfileFilePath = ProfileFilePath;
    editorSettings().ForceEnglish = line->forceEnglish;
    editorSettings().ForceMetric = line->forceMetric;
    setDialogLook();
    readRecentFiles();
    InitDictionary(ProfileFilePath);
    colorTable().ReadColors(ProfileFilePath, ShowErrorCode);
    m_frame = std::make_unique<CMainFrame>(*this);
    setMainWindow(m_frame.get());
    // The frame must exist by now, because the document's windows and menus are added to it. A
    // false result keeps the event loop from starting.
    if (!OpenDocumentFile(LoadFilePath))
        return false;
    // Maximised; without a window manager to do it, the frame still fills the screen.
    if (const QScreen* screen = m_frame->screen())
        m_frame->setGeometry(screen->availableGeometry());
    m_frame->showMaximized();
    m_frame->repaint();
    // Tiled last, after the frame has been given its size. A vehicle load (kind 4) has its windows
    // one above the other.
    m_frame->tileWindows(m_document->load.loadKind == 4);
    return true;
}

int CJwApp::ExitInstance()
{
    // The colour table is global; putting back a fresh one keeps the profile's colours from
    // reaching a later start in the same process.
    colorTable() = ColorTable();
    return 0;
}

void CJwApp::OnIdle(int count)
{
    // No idle hint goes out while printing, on a repeated wait, or before a document is open.
    if (!printing && count == 0 && m_document)
        m_document->updateAllViews(HintIdle);
}

void CJwApp::WinHelp()
{
    // The help page is looked for beside the setup file. If it is not there, nothing happens.
    const std::filesystem::path page = std::filesystem::path(SetupFilePath).parent_path() / "loadedit32.html";
    std::error_code ignored;
    if (std::filesystem::is_regular_file(page, ignored))
        platform::openDocument(page.string());
}

CJwDoc* CJwApp::OpenDocumentFile(const std::string& path)
{
    auto document = std::make_unique<CJwDoc>(*this);
    // The new document is read before it becomes m_document, so a failed read leaves the member
    // untouched. It also means that the frame calls made during Serialize come before m_document
    // refers to the new document.
    if (!document->Serialize(path)) {
        document.reset();
        ShowPlainMessage("Can't open file.");
        return nullptr;
    }
    // A document counts as modified from the moment it is opened; saving or a confirmed exit
    // clears the flag.
    document->SetModifiedFlag(true);
    m_document = std::move(document);
    if (m_frame) {
        m_frame->addDocumentWindows(*m_document);
        m_frame->showDocumentMenus(true);
    }
    return m_document.get();
}

std::string CJwApp::chooseOpenFile(const std::string& title, const std::string& folder, const std::string& filter)
{
    if (openFileChooser)
        return openFileChooser(title, folder, filter);
    // Phrases are Windows-1252; paths are the file system's bytes.
    auto phrase = [](const std::string& text) { return QString::fromStdString(platform::text::cp1252ToUtf8(text)); };
    // Cancelling gives an empty string, which the child load command takes as the end of its
    // questions.
    return QFileDialog::getOpenFileName(m_frame.get(), phrase(title), QString::fromStdString(folder), phrase(filter))
        .toStdString();
}

CJwDoc* CJwApp::openDocument(const std::string& path)
{
    // Opens a file only while there is no document; otherwise the current one stays and the caller
    // gets null.
    return m_document ? nullptr : OpenDocumentFile(path);
}

void CJwApp::setFrameCaption()
{
    if (m_frame)
        m_frame->SetFrameCaption();
}

void CJwApp::resetToolbar()
{
    if (m_frame)
        m_frame->ResetToolbar();
}

void CJwApp::commandStatesChanged()
{
    if (m_frame)
        m_frame->updateCommandStates();
}

void CJwApp::tileWindows(bool oneAboveOther)
{
    if (m_frame)
        m_frame->tileWindows(oneAboveOther);
}

void CJwApp::cascadeWindows()
{
    if (m_frame)
        m_frame->cascadeWindows();
}

void CJwApp::endProgram()
{
    // Set before the frame closes, so that scripted commands still waiting see it and stop.
    m_ended = true;
    if (m_frame) {
        m_frame->allowClose();
        m_frame->close();
    }
    // This only asks the event loop to end; the handler that called endProgram still runs to its
    // own end.
    QCoreApplication::exit(0);
}

int RunLoadEditor(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The order of these objects matters. The application comes first because the others need Qt,
    // and the script comes before the editor so that its answers also serve message boxes shown
    // during the start. They are destroyed in reverse, which takes the frame and document away
    // while Qt is still up.
    const ChildScript script;
    CJwApp editor;
    if (editor.InitInstance(JoinArguments(argc, argv))) {
        IdleHint idle(editor);
        script.run(editor);
        app.exec();
    }
    editor.ExitInstance();
    return 0;
}

} // namespace loadedit
