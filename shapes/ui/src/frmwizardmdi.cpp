/*
 * Hosts the editor as a maximised, frameless sub-window of an MDI frame and ties the program's end
 * to that frame. StartFrame() queues load() and enters the event loop; load() places the window,
 * then creates and loads the editor. Closing the frame releases the editor's kernel objects before
 * quitting.
 */
#include "shapes/frmwizardmdi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "common/formplacement.h"
#include "common/phrases.h"
#include "common/programend.h"
#include "common/startup.h"
#include "shapes/cylbottleeditor.h"

namespace shapes {

// No value means that the mode does not fill the screen, and load() keeps the centred position.
// With a 40-pixel-high bar, edge 2 and 15 twips per pixel, the result is {0, 600}, which load()
// divides back to 40 pixels.
std::optional<std::pair<int, int>> FrameOriginTwips(const common::ScreenLayout& layout,
                                                    const common::ScreenFacts& screen)
{
    if (!common::ModeFillsScreen(layout, screen))
        return std::nullopt;
    const common::ScreenRect bar = common::TaskbarRect(screen);
    switch (common::GetTaskbarEdge(layout, bar)) {
    case 2: return std::pair{0, bar.height * layout.TwipsPerPixelY};
    case 0:
    case 3: return std::pair{bar.width * layout.TwipsPerPixelX, 0};
    default: return std::pair{0, 0};
    }
}

frmWizardMDI::frmWizardMDI(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("frmWizardMDI");
    m_area = new QMdiArea(this);
    m_area->setObjectName("MDIArea");
    setCentralWidget(m_area);
}

frmWizardMDI::~frmWizardMDI() = default;

void frmWizardMDI::load()
{
    const auto scale = common::FormScale();
    const QRect size = platform::ui::twipsToRect(0, 0, 9600, 7200, scale);
    resize(size.size());
    common::CentreOnScreen(this);
    const common::ScreenLayout& layout = common::screenLayout();
    if (const auto origin = FrameOriginTwips(layout, common::currentScreenFacts()))
        move(origin->first / std::max<int>(layout.TwipsPerPixelX, 1),
             origin->second / std::max<int>(layout.TwipsPerPixelY, 1));
    show();
    common::InitLanguage();
    setWindowTitle(QString::fromStdString(common::GetPhrase(7800)));
    m_editor = new CylBottleEditor;
    // Installed before the editor loads, because that load already runs modal dialogs.
    setProgramEnder([this] { close(); });
    QMdiSubWindow* sub = m_area->addSubWindow(m_editor, Qt::FramelessWindowHint);
    sub->showMaximized();
    m_editor->load();
}

void frmWizardMDI::closeEvent(QCloseEvent* event)
{
    setProgramEnder(nullptr);
    if (m_editor)
        m_editor->unload();
    QMainWindow::closeEvent(event);
    QApplication::quit();
}

int StartFrame()
{
    auto* frame = new frmWizardMDI;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // The zero timer starts load() inside the event loop, where QApplication::exit() takes effect;
    // before exec() it would do nothing. ProgramEnd is caught here so that it does not travel
    // through Qt's event dispatch.
    QTimer::singleShot(0, frame, [frame] {
        try {
            frame->load();
        } catch (const common::ProgramEnd& end) {
            QApplication::exit(end.exitCode());
        }
    });
    return QApplication::exec();
}

} // namespace shapes
