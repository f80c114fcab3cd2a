#include "results/seqstop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/diagrams.h"
#include "common/filedialog.h"
#include "common/kernelaccess.h"
#include "common/phrasetext.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/openfile.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/printer.h"
#include "common/propertyids.h"
#include "common/sequencelists.h"
#include "common/val.h"
#include "common/waitcursor.h"
#include "common/qttext.h"
#include "loadrecords/numbers.h"
#include "reports/classicprint.h"
#include "reports/newstylecommands.h"
#include "reports/pagepicturepdf.h"
#include "reports/pagesettings.h"
#include "reports/reportpage.h"
#include "reports/resultsservices.h"
#include "reports/rptform.h"
#include "results/loadcounts.h"
#include "results/viewerstate.h"

#include <platform/text.h>
#include <scenecore_qt/qtpainter.h>

namespace results {
namespace {

using common::GetPhrase;
using common::PhraseText;

// The queue's first column holds each step's place in the queue (phrase 30 is Yes).
constexpr int kQueuePositionHeading = 1996;
constexpr int32_t kPageWidth = 750, kPageHeight = 900;
constexpr int32_t kPrintHeight = 400, kPdfHeight = 330;
constexpr int32_t kPrintFlags = 0x40105;
constexpr int16_t kYes = 6;
constexpr const char* kStepsReportKey = "nqReportSteps";

using Hourglass = common::WaitCursor;

void letEventsRun()
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
}

void showProgress(const std::string& line1)
{
    if (reports::ResultsServices* services = reports::resultsServices())
        services->ShowSecondaryAction(line1, "");
    letEventsRun();
}
void hideProgress()
{
    if (reports::ResultsServices* services = reports::resultsServices())
        services->HideSecondaryAction();
}

SequenceReportRunner& sequenceReportRunner()
{
    static SequenceReportRunner runner;
    return runner;
}

// A stop value and an item count are whole numbers as the vehicle builder writes
// them; one stored larger than its type (a damaged or edited load) is held at
// the end of the range, its fraction dropped as it always was.
template <class T>
T wholeOf(const std::string& value)
{
    return loadrecords::ClampedWholeNumber<T>(std::trunc(common::Val(value)));
}

int32_t stopOf(const std::string& value)
{
    return loadrecords::ClampedWholeNumber<int32_t>(std::trunc(common::Val(value)) + 1.0);
}

// Half the difference, halves to the even number.
std::size_t centring(std::size_t a, std::size_t b)
{
    const double half = std::fabs(static_cast<double>(a) - static_cast<double>(b)) / 2.0;
    return static_cast<std::size_t>(std::nearbyint(half));
}

// Found by its key, so that a report another window made current meanwhile is
// never the one deleted.
void deleteStepsReport()
{
    const GkHandle report = GkLoadFindReportByString(common::currentLoad(), kStepsReportKey, common::PropKey);
    if (report <= 0)
        return;
    GkLoadDeleteReport(report);
    if (reports::reportPage().CurrentReport == report)
        reports::reportPage().CurrentReport = 0;
}

} // namespace

bool StepQueue::add(int16_t step, int16_t count)
{
    if (std::any_of(m_steps.begin(), m_steps.end(), [&](const cStep& s) { return s.Step == step; }))
        return false;
    m_steps.push_back({step, count});
    return true;
}

bool StepQueue::remove(const std::string& key)
{
    const auto it = std::find_if(m_steps.begin(), m_steps.end(),
                                 [&](const cStep& s) { return std::to_string(s.Step) == platform::text::trim(key); });
    if (it == m_steps.end())
        return false;
    m_steps.erase(it);
    return true;
}

StepQueue& stepperQueue()
{
    static StepQueue queue;
    return queue;
}

SequenceReportRunner setSequenceReportRunner(SequenceReportRunner runner)
{
    SequenceReportRunner old = std::move(sequenceReportRunner());
    sequenceReportRunner() = std::move(runner);
    return old;
}

std::vector<std::string> ParseStopList(const std::string& list)
{
    std::vector<std::string> stops;
    for (const std::string& value : common::SplitAtList(platform::text::trim(list)))
        stops.push_back(platform::text::trim(value));
    return stops;
}

void DeleteKeyedOuter(const std::string& key)
{
    if (const GkHandle outer = common::FindOuterByKey(key); outer != 0)
        common::LastKernelStatus() = GkLoadDeleteOuter(outer);
}

void DeleteKeyedContext(const std::string& key)
{
    const GkHandle context = GkLoadFindContextByString(common::currentLoad(), key.c_str(), common::PropKey);
    if (context > 0)
        common::LastKernelStatus() = GkLoadDeleteContext(context);
}

int16_t DrawStepPicture(GkHandle vehicle, const std::string& cloneKey, const std::string& contextKey, int32_t stop,
                        QImage& picture, bool keep)
{
    if (vehicle == 0)
        return 0;
    DeleteKeyedOuter(cloneKey);
    const GkHandle clone = GkOuterClone(vehicle);
    common::SetStringProp(clone, common::PropKey, cloneKey);
    DeleteKeyedContext(contextKey);
    const common::PictureArea area = picture.isNull() || picture.width() == 0
        ? common::PictureArea{100, 200, 0, 0}
        : common::PictureMargins(static_cast<int16_t>(picture.width()), static_cast<int16_t>(picture.height()), 1);
    const GkHandle context = common::NewDiagramContext(clone, contextKey, area.width, area.height, area.left, area.top);
    common::SetLongProp(clone, common::PropSequenceStop, stop);
    // Counting only: a 1 x 1 picture takes the drawing of the empty area.
    QImage dot;
    if (picture.isNull())
        dot = QImage(1, 1, QImage::Format_RGB32);
    QImage& target = picture.isNull() ? dot : picture;
    target.fill(Qt::white);
    {
        gk::QtPainter painter(target);
        const GkDevice device = gk::attachDevice(painter);
        common::LastKernelStatus() = GkLoadDraw(common::currentLoad(), context, device, 0);
        GkDeviceDetach(device);
    }
    const int16_t drawn = GkOuterGetNumInnersDrawn(clone);
    if (!keep) {
        common::LastKernelStatus() = GkLoadDeleteContext(context);
        common::LastKernelStatus() = GkLoadDeleteOuter(clone);
    }
    return drawn;
}

// ---------------------------------------------------------------- frmSeqStop

frmSeqStop::frmSeqStop(GkHandle truck, QWidget* parent) : QWidget(parent, Qt::Window), m_truck(truck)
{
    setWindowTitle(PhraseText(1809));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    Pic3D = new QLabel(this);
    Pic3D->setObjectName("Pic3D");
    // The design size is the least; a grown window gives the picture the room.
    Pic3D->setMinimumSize(640, 400);
    Pic3D->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Pic3D->setAutoFillBackground(true);
    Pic3D->setStyleSheet("background-color: white;");
    layout->addWidget(Pic3D);
    lblcTitle = new QLabel(this);
    lblcTitle->setObjectName("lblcTitle");
    lblcTitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblcTitle);
    auto* buttons = new QHBoxLayout;
    cmdStep[1] = new QPushButton(PhraseText(6641), this);
    cmdStep[0] = new QPushButton(PhraseText(497), this);
    cmdAdd = new QPushButton(PhraseText(1816), this);
    cmdMgr = new QPushButton(PhraseText(1817), this);
    cmdMgr->setDefault(true);
    cmdClose = new QPushButton(PhraseText(855), this);
    for (QPushButton* b : {cmdStep[1], cmdStep[0], cmdAdd, cmdMgr, cmdClose})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    buildMenus();

    connect(cmdStep[0], &QPushButton::clicked, this, &frmSeqStop::next);
    connect(cmdStep[1], &QPushButton::clicked, this, &frmSeqStop::back);
    connect(cmdAdd, &QPushButton::clicked, this, &frmSeqStop::queueStep);
    connect(cmdMgr, &QPushButton::clicked, this, &frmSeqStop::manageSteps);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    updateQueueControls();
    if (m_truck == 0)
        return;
    m_stops = ParseStopList(common::GetStringProp(m_truck, common::PropStopList));
    if (m_stops.empty())
        return;
    m_counts.assign(m_stops.size(), "0");
    countStops();
    m_step = 0;
    next();
}

frmSeqStop::~frmSeqStop()
{
    cleanUp();
}

void frmSeqStop::buildMenus()
{
    auto* bar = static_cast<QMenuBar*>(layout()->menuBar());
    QMenu* file = bar->addMenu(PhraseText(5));
    struct Kind {
        int phrase;
        void (frmSeqStop::*run)(bool, StepDirection);
    };
    const Kind kinds[] = {{2290, &frmSeqStop::print}, {1818, &frmSeqStop::preview}, {1819, &frmSeqStop::exportPdf}};
    for (const Kind& kind : kinds) {
        QMenu* menu = file->addMenu(PhraseText(kind.phrase));
        for (bool queued : {false, true}) {
            QMenu* steps = menu->addMenu(PhraseText(queued ? 1979 : 1820));
            if (queued)
                queuedEntries.push_back(steps->menuAction());
            for (StepDirection d : {StepDirection::Forward, StepDirection::Backward}) {
                QAction* entry = steps->addAction(PhraseText(d == StepDirection::Forward ? 1980 : 1981));
                const auto run = kind.run;
                connect(entry, &QAction::triggered, this, [this, run, queued, d] { (this->*run)(queued, d); });
            }
        }
        file->addSeparator();
    }
    QMenu* style = file->addMenu(PhraseText(4911));
    for (int16_t i = 1; i <= 2; ++i) {
        mnuRPTStyle[i - 1] = style->addAction(PhraseText(i == 1 ? 4912 : 4913));
        mnuRPTStyle[i - 1]->setCheckable(true);
        connect(mnuRPTStyle[i - 1], &QAction::triggered, this, [this, i] { setReportStyle(i); });
    }
    const int16_t current = viewerState().ReportStyle == 1 ? 1 : 2;
    mnuRPTStyle[current - 1]->setChecked(true);
    file->addSeparator();
    connect(file->addAction(PhraseText(865)), &QAction::triggered, this, &QWidget::close);
}

void frmSeqStop::setReportStyle(int16_t style)
{
    for (QAction* entry : mnuRPTStyle)
        entry->setChecked(false);
    mnuRPTStyle[style - 1]->setChecked(true);
    viewerState().ReportStyle = style;
}

void frmSeqStop::countStops()
{
    QImage none;
    for (std::size_t i = 0; i < m_stops.size(); ++i)
        m_counts[i] =
            std::to_string(DrawStepPicture(m_truck, "nqSeqStopCount", "nqContextStepsCount", stopOf(m_stops[i]), none));
}

void frmSeqStop::next()
{
    if (m_stops.empty())
        return;
    m_step = static_cast<int16_t>(m_step + 1 > stopCount() ? 1 : m_step + 1);
    showStep();
}

void frmSeqStop::back()
{
    if (m_stops.empty())
        return;
    m_step = static_cast<int16_t>(m_step - 1 < 1 ? stopCount() : m_step - 1);
    showStep();
}

void frmSeqStop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Drawn again at the picture's new size, never scaled.
    if (m_step >= 1 && m_step <= stopCount() && Pic3D->pixmap().size() != Pic3D->size())
        showStep();
}

void frmSeqStop::showStep()
{
    QImage picture(Pic3D->size(), QImage::Format_RGB32);
    const int16_t drawn = DrawStepPicture(m_truck, "nqSeqStop", "nqContextSteps", stopOf(stopValue(m_step)), picture);
    Pic3D->setPixmap(QPixmap::fromImage(picture));
    const std::string separator = "  /  ";
    const std::string title = GetPhrase(1983) + std::to_string(GetNumInnersIfContainer(m_truck)) + separator +
        GetPhrase(1984) + std::to_string(drawn) + separator + GetPhrase(1982) + " " + std::to_string(m_step) + " " +
        GetPhrase(3797) + " " + std::to_string(stopCount());
    lblcTitle->setText(common::QtText(title));
    updateQueueControls();
}

void frmSeqStop::updateQueueControls()
{
    const bool any = !stepperQueue().empty();
    cmdMgr->setEnabled(any);
    for (QAction* entry : queuedEntries)
        entry->setEnabled(any);
}

void frmSeqStop::queueStep()
{
    if (m_step >= 1)
        stepperQueue().add(m_step, wholeOf<int16_t>(countText(m_step)));
    updateQueueControls();
}

void frmSeqStop::manageSteps()
{
    frmStepsQ manager(m_truck, stepperQueue(), this);
    common::runModal(manager);
    updateQueueControls();
}

// ----------------------------------------------------------- classic report

void frmSeqStop::startReport()
{
    deleteStepsReport();
    const GkHandle report = GkLoadNewReport(common::currentLoad());
    reports::reportPage().CurrentReport = report;
    common::SetStringProp(report, common::PropKey, kStepsReportKey);
    GkRptAddFont(report, 8, 16, 400, "Courier New");
    GkRptAddFont(report, 9, 18, 400, "Times New Roman");
    GkRptAddFont(report, 9, 16, 800, "Courier New");
}

void frmSeqStop::addStepToReport(int index, int16_t step, const std::string& stop, const std::string& line2,
                                 const std::string& count, int32_t height)
{
    const GkHandle report = reports::reportPage().CurrentReport;
    const int32_t x = 10;
    const int32_t y = 10 + (index % 2) * (height + 95);
    if (index % 2 == 0) {
        GkRptSetPageNo(report, index / 2 + 1);
        GkRptSetPageSize(report, kPageWidth, kPageHeight);
        GkRptSetPageOrg(report, 0, 0);
        GkRptSetMargins(report, 10, 10);
    }
    const std::string number = std::to_string(step);
    QImage area(kPageWidth, static_cast<int>(height), QImage::Format_RGB32);
    DrawStepPicture(m_truck, "nqSeqStop" + number, "nqContextSteps" + number, stopOf(stop), area, true);
    const GkHandle context =
        GkLoadFindContextByString(common::currentLoad(), ("nqContextSteps" + number).c_str(), common::PropKey);
    const std::string lines[3] = {GetPhrase(1982), line2, GetPhrase(2349) + "   " + count};
    for (int k = 0; k < 3; ++k)
        GkRptDrawText(report, lines[k].c_str(), 0, 0, x, y + 32 + 21 * k, kPageWidth, 16);
    GkRptDrawLoad(report, context, x + 5, y + 100, 740, height - 10);
}

int32_t frmSeqStop::assembleAllRpt(StepDirection direction, int32_t height)
{
    startReport();
    const int16_t n = stopCount();
    for (int16_t i = 1; i <= n; ++i) {
        const int16_t k = direction == StepDirection::Forward ? i : static_cast<int16_t>(n + 1 - i);
        const std::string rest = std::to_string(k) + " " + GetPhrase(3797) + " " + std::to_string(n);
        const std::string line2 = std::string(centring(GetPhrase(1982).size(), rest.size()), ' ') + rest;
        addStepToReport(i - 1, k, stopValue(k), line2, countText(k), height);
    }
    return GkRptGetNumPages(reports::reportPage().CurrentReport);
}

int32_t frmSeqStop::assembleQueRpt(StepDirection direction, int32_t height)
{
    startReport();
    std::vector<cStep> steps = stepperQueue().steps();
    if (direction == StepDirection::Backward)
        std::reverse(steps.begin(), steps.end());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string number = std::to_string(steps[i].Step);
        const std::size_t blanks = static_cast<std::size_t>(
            std::abs(static_cast<int>(GetPhrase(1982).size()) - static_cast<int>(number.size())) / 2);
        // The queue draws by step number, as its manager's preview does.
        addStepToReport(static_cast<int>(i), steps[i].Step, std::to_string(steps[i].Step),
                        std::string(blanks, ' ') + number, std::to_string(steps[i].StepCount), height);
    }
    return GkRptGetNumPages(reports::reportPage().CurrentReport);
}

// ------------------------------------------------------------- the outputs

bool frmSeqStop::runNewStyle(SequenceReportRequest::Action action, bool queued, StepDirection direction,
                             const std::string& path)
{
    reports::LoadPageSettings(1);
    SequenceReportRequest request;
    request.action = action;
    request.totalSteps = stopCount();
    request.displayLoad = viewerState().CurrentContainer;
    request.pdfPath = path;
    request.caption = GetPhrase(queued ? 1814 : 1813);
    if (queued) {
        std::vector<cStep> steps = stepperQueue().steps();
        if (direction == StepDirection::Backward)
            std::reverse(steps.begin(), steps.end());
        for (const cStep& s : steps)
            request.stops.emplace_back(s.Step, s.StepCount);
    } else {
        for (int16_t i = 1; i <= stopCount(); ++i) {
            const int16_t k = direction == StepDirection::Forward ? i : static_cast<int16_t>(stopCount() + 1 - i);
            request.stops.emplace_back(wholeOf<int16_t>(stopValue(k)), wholeOf<int16_t>(countText(k)));
        }
    }
    if (sequenceReportRunner())
        return sequenceReportRunner()(request);
    std::vector<reports::SequenceStep> steps;
    for (const auto& [stop, count] : request.stops)
        steps.push_back({stop, count});
    const reports::SequenceOutput output = action == SequenceReportRequest::Action::Pdf ? reports::SequenceOutput::Pdf
        : action == SequenceReportRequest::Action::Print                                ? reports::SequenceOutput::Print
                                                                                        : reports::SequenceOutput::Show;
    return reports::NewStyleLoadSequenceReport(this, steps, queued ? request.totalSteps : 0, output,
                                               QString::fromStdString(path));
}

void frmSeqStop::print(bool queued, StepDirection direction)
{
    if (queued && stepperQueue().empty())
        return;
    if (viewerState().ReportStyle == 1) {
        Hourglass wait;
        runNewStyle(SequenceReportRequest::Action::Print, queued, direction, {});
        return;
    }
    printClassic(queued, direction);
}

void frmSeqStop::printClassic(bool queued, StepDirection direction)
{
    auto restore = [this] {
        hideProgress();
        setEnabled(true);
        activateWindow();
    };
    int32_t pages = 0;
    {
        Hourglass wait;
        reports::LoadPageSettings(1);
        pages = queued ? assembleQueRpt(direction, kPrintHeight) : assembleAllRpt(direction, kPrintHeight);
    }
    setEnabled(false);
    const reports::PageSettings& settings = reports::pageSettings();
    QPrinter& printer = common::currentPrinter();
    if (settings.CopiesSkip == 0)
        printer.setCopyCount(std::max<int>(1, settings.Copies));
    common::printPageRange() = {};
    if (common::ShowPrintDlg(this, kPrintFlags) != 0) {
        restore();
        return;
    }
    showProgress(GetPhrase(4037));
    Hourglass wait;
    if (!reports::PrintReportPages(printer, reports::reportPage().CurrentReport, 1, pages - 1,
                                   settings.PrintQuality)) {
        common::BeepMsgBox("The printer could not be opened.", common::MB_OK, common::MB_ICONEXCLAMATION,
                           GetPhrase(3845));
    }
    restore();
}

void frmSeqStop::preview(bool queued, StepDirection direction)
{
    if (queued && stepperQueue().empty())
        return;
    if (viewerState().ReportStyle == 1) {
        runNewStyle(SequenceReportRequest::Action::Preview, queued, direction, {});
        return;
    }
    {
        Hourglass wait;
        if (queued)
            assembleQueRpt(direction, kPrintHeight);
        else
            assembleAllRpt(direction, kPrintHeight);
    }
    reports::PreviewCaption() = GetPhrase(queued ? 1814 : 1813);
    reports::ShowReportPreview(this);
}

void frmSeqStop::exportPdf(bool queued, StepDirection direction)
{
    if (queued && stepperQueue().empty())
        return;
    if (m_pdfFolder.empty())
        m_pdfFolder = common::pathTable().PrivateFolder;
    auto& params = common::fileDialogParams();
    params.Filter = GetPhrase(3710) + "|*.pdf";
    params.DialogTitle = GetPhrase(3711);
    params.DefaultExt = ".pdf";
    params.InitDir = m_pdfFolder;
    params.FileName = platform::text::trim(m_pdfName);
    params.Mode = 1;
    params.Flags = 6;
    if (common::ShowFileDialog(this))
        return;
    const std::string path = params.FullPath;
    m_pdfName = params.FileTitle;
    m_pdfFolder = params.Folder;
    setEnabled(false);
    showProgress(GetPhrase(3711));
    const bool written = viewerState().ReportStyle == 1
        ? runNewStyle(SequenceReportRequest::Action::Pdf, queued, direction, path)
        : writeClassicPdf(queued, direction, path);
    if (written && !path.empty() &&
        common::BeepMsgBox(GetPhrase(2482), common::MB_YESNO, common::MB_ICONQUESTION, GetPhrase(3845)) == kYes)
        common::OpenFileOrTell(path, GetPhrase(3845));
    hideProgress();
    setEnabled(true);
    activateWindow();
}

bool frmSeqStop::writeClassicPdf(bool queued, StepDirection direction, const std::string& path)
{
    Hourglass wait;
    const int32_t pages = queued ? assembleQueRpt(direction, kPdfHeight) : assembleAllRpt(direction, kPdfHeight);
    const GkHandle report = reports::reportPage().CurrentReport;
    std::vector<reports::PdfPage> made;
    for (int32_t page = 1; page < pages; ++page)
        made.push_back({page, kPageWidth, kPageHeight});
    const bool ok = reports::WritePagePicturePdf(path, report, made, reports::ReportPdfInfo(PhraseText(3712)));
    GkLoadDeleteReport(report);
    reports::reportPage().CurrentReport = 0;
    viewerState().ReportAction = 0;
    if (!ok) {
        common::BeepMsgBox("The PDF file could not be written: " + path, common::MB_OK, common::MB_ICONEXCLAMATION,
                           GetPhrase(3845));
        return false;
    }
    if (common::BeepMsgBox(GetPhrase(1815), common::MB_YESNO, common::MB_ICONQUESTION, GetPhrase(3845)) == kYes)
        common::OpenFileOrTell(path, GetPhrase(3845));
    return true;
}

// ----------------------------------------------------------------- closing

void frmSeqStop::closeEvent(QCloseEvent* event)
{
    cleanUp();
    event->accept();
}

void frmSeqStop::cleanUp()
{
    if (m_closed)
        return;
    m_closed = true;
    for (int16_t i = 1; i <= stopCount(); ++i) {
        DeleteKeyedOuter("nqSeqStop" + std::to_string(i));
        DeleteKeyedContext("nqContextSteps" + std::to_string(i));
    }
    for (const cStep& s : stepperQueue().steps()) {
        DeleteKeyedOuter("nqSeqStop" + std::to_string(s.Step));
        DeleteKeyedContext("nqContextSteps" + std::to_string(s.Step));
    }
    deleteStepsReport();
    if (m_truck != 0)
        common::RestoreInnerSequence(m_truck);
    if (closed)
        closed(viewerState().ReportStyle);
}

// ----------------------------------------------------------------- frmStepsQ

frmStepsQ::frmStepsQ(GkHandle truck, StepQueue& queue, QWidget* parent)
    : QDialog(parent), m_truck(truck), m_queue(queue)
{
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    lstgSteps = new QTreeWidget(this);
    lstgSteps->setObjectName("lstgSteps");
    lstgSteps->setColumnCount(2);
    lstgSteps->setHeaderLabels({PhraseText(kQueuePositionHeading), PhraseText(1979)});
    lstgSteps->setRootIsDecorated(false);
    lstgSteps->setFixedWidth(200);
    left->addWidget(lstgSteps);
    cmdDelete = new QPushButton(PhraseText(2478), this);
    cmdAll = new QPushButton(PhraseText(1987), this);
    cmdClose = new QPushButton(PhraseText(855), this);
    for (QPushButton* b : {cmdDelete, cmdAll, cmdClose})
        left->addWidget(b);
    layout->addLayout(left);
    Pic3D = new QLabel(this);
    Pic3D->setObjectName("Pic3D");
    Pic3D->setMinimumSize(480, 300);
    Pic3D->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Pic3D->setAutoFillBackground(true);
    Pic3D->setStyleSheet("background-color: white;");
    layout->addWidget(Pic3D);

    connect(lstgSteps, &QTreeWidget::currentItemChanged, this, [this] { drawPreview(); });
    connect(cmdDelete, &QPushButton::clicked, this, &frmStepsQ::deleteStep);
    connect(cmdAll, &QPushButton::clicked, this, &frmStepsQ::deleteAll);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    fill();
}

void frmStepsQ::fill()
{
    lstgSteps->clear();
    int row = 1;
    for (const cStep& s : m_queue.steps())
        new QTreeWidgetItem(lstgSteps, {QString::number(row++), QString::number(s.Step)});
    setCaption();
    selectRow(0);
}

void frmStepsQ::setCaption()
{
    setWindowTitle(PhraseText(1985) + "     (" + PhraseText(1986) + QString::number(m_queue.size()) + ")");
}

void frmStepsQ::selectRow(int row)
{
    if (row >= 0 && row < lstgSteps->topLevelItemCount())
        lstgSteps->setCurrentItem(lstgSteps->topLevelItem(row));
}

void frmStepsQ::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (Pic3D->pixmap().size() != Pic3D->size())
        drawPreview();
}

void frmStepsQ::drawPreview()
{
    const QTreeWidgetItem* item = lstgSteps->currentItem();
    if (item == nullptr)
        return;
    const std::string step = item->text(1).toStdString();
    QImage picture(Pic3D->size(), QImage::Format_RGB32);
    DrawStepPicture(m_truck, "nqSeqStopPP" + step, "nqContextStepsPP" + step, stopOf(step), picture);
    Pic3D->setPixmap(QPixmap::fromImage(picture));
}

void frmStepsQ::deleteStep()
{
    const std::string title = GetPhrase(3845);
    if (lstgSteps->topLevelItemCount() == 0) {
        common::BeepMsgBox(GetPhrase(1988), common::MB_OK, common::MB_ICONINFORMATION, title);
        return;
    }
    QTreeWidgetItem* item = lstgSteps->currentItem();
    if (item == nullptr || !item->isSelected()) {
        common::BeepMsgBox(GetPhrase(1989), common::MB_OK, common::MB_ICONINFORMATION, title);
        return;
    }
    m_queue.remove(item->text(1).toStdString());
    fill();
}

void frmStepsQ::deleteAll()
{
    m_queue.clear();
    lstgSteps->clear();
    Pic3D->clear();
    setWindowTitle(PhraseText(1985));
}

} // namespace results
