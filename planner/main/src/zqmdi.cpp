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

#include "platform/ini.h"
#include "platform/text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>

namespace planner {

using namespace common;

namespace {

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
}

ZQMDI::~ZQMDI() = default;

void ZQMDI::MDIForm_Load()
{
    SetFrameCaption(*this);
    InitScreenMode();
    resize(leastFrameSize());
    CentreOnScreen(this);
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
    auto& handles = inputFileHandles();
    if (handles.KernelFile != 0) {
        LastKernelStatus() = GkDeleteFile(handles.KernelFile);
        handles = {};
    }
    platform::ini::writeString(pathTable().UserSettingsPath, "zqFront", "Connected",
                               pathTable().ResultsFlag ? "0" : "2");
    event->accept();
}

} // namespace planner
