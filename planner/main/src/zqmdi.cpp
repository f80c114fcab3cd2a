#include "planner/zqmdi.h"

#include "planner/frmzqtab.h"
#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/productforms.h"

#include "calc/vehiclefiles.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/screenmode.h"
#include "common/tempfiles.h"
#include "common/windowstate.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <filesystem>

#include <QApplication>
#include <QString>
#include <QCloseEvent>
#include <QResizeEvent>

namespace planner {

using namespace common;

namespace {

// The section of the user's settings file that keeps the frame's size and place.
constexpr const char* kWindowSection = "Main-Window";

QSize leastFrameSize()
{
    const auto& layout = screenLayout();
    const int tx = layout.TwipsPerPixelX > 0 ? layout.TwipsPerPixelX : 15;
    const int ty = layout.TwipsPerPixelY > 0 ? layout.TwipsPerPixelY : 15;
    return {static_cast<int>(layout.FrameWidth / tx), static_cast<int>(layout.FrameHeight / ty)};
}

} // namespace

void SetFrameCaption(QWidget& frame)
{
    frame.setWindowTitle(PhraseText(2643));
}

ZQMDI::ZQMDI(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("ZQMDI");
    setStyleSheet("ZQMDI { background: rgb(192, 192, 192); }");
    m_tab = new frmZQtab(this);
    m_tab->setWindowFlags(Qt::Widget);
    setCentralWidget(m_tab);
    m_tab->UnloadProgram = [this] { close(); };
    // The tab's caption follows the analysis' file; the frame is what the desktop shows.
    connect(m_tab, &QWidget::windowTitleChanged, this, [this] { ShowFileInTitle(); });
}

void ZQMDI::ShowFileInTitle()
{
    const std::string path = platform::text::trim(pathTable().LoadFilePath);
    if (path.empty()) {
        setWindowTitle(PhraseText(4535));
        return;
    }
    setWindowTitle(QString::fromStdString(std::filesystem::path(path).filename().string()) + " - " +
                   PhraseText(2643));
}

ZQMDI::~ZQMDI() = default;

void ZQMDI::MDIForm_Load()
{
    SetFrameCaption(*this);
    InitScreenMode();
    resize(leastFrameSize());
    CentreOnScreen(this);
    // Beside the taskbar when the screen mode fills the screen; where the user left
    // it last, when that is kept.
    MoveClearOfTaskbar(this);
    RestoreWindowState(*this, kWindowSection);
    ResetInputRecords();
    auto& paths = pathTable();
    paths.ExportFolder = paths.PrivateFolder;
    SetProgramUnits(paths.Units);
    calc::RefreshTruckList();
    LastKernelStatus() = IwSetDSHDir(paths.ImagesFolder.c_str());
    if (platform::text::trim(paths.LoadFilePath).empty() || !OpenInputData(platform::text::trim(paths.LoadFilePath)))
        NewInputData();
    ReadCalipersAndPackNames();
    AddTempFile(WorkingFilePath());
    AddTempFile(paths.TempFolder + "g3.dat");
    if (platform::text::trim(paths.LoadFilePath).empty())
        ReadInputDisplayOptions();
}

void ZQMDI::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (isMinimized())
        return;
    const QSize least = leastFrameSize();
    if (least.isEmpty())
        return;
    const QSize now = event->size();
    if (now.width() < least.width() || now.height() < least.height())
        resize(std::max(now.width(), least.width()), std::max(now.height(), least.height()));
}

void ZQMDI::closeEvent(QCloseEvent* event)
{
    if (!m_tab->MayDropAnalysis()) {
        event->ignore();
        return;
    }
    AnalysisChanged() = false;
    SaveWindowState(*this, kWindowSection);
    // The analysis and the file the import last held (an object file stays held
    // after its product was added) end with the window.
    for (auto* handles : {&inputFileHandles(), &importFileHandles()}) {
        if (handles->KernelFile != 0) {
            LastKernelStatus() = GkDeleteFile(handles->KernelFile);
            *handles = {};
        }
    }
    platform::ini::writeString(pathTable().UserSettingsPath, "zqFront", "Connected",
                               pathTable().ResultsFlag ? "0" : "2");
    event->accept();
}

} // namespace planner
