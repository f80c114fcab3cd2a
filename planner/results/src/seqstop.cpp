/*
 * Shows the loading of a vehicle stop by stop in a window of its own, and prints, previews or
 * exports the steps. NewLoadingSequenceStepper applies the loading sequence, and the constructor
 * then counts the steps and draws the first. From there m_step, counted from 1, decides the
 * picture and the step that goes into the shared queue. Output commands take either the whole run
 * or that queue, and ReportStyle chooses between the new style and the classic path. Closing
 * removes the step objects and restores the inner sequence.
 */
#include "results/seqstop.h"

#include <algorithm>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/filedialog.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/openfile.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/printer.h"
#include "common/propertyids.h"
#include "common/qttext.h"
#include "common/sequencelists.h"
#include "common/waitcursor.h"
#include "reports/classicprint.h"
#include "reports/pagesettings.h"
#include "reports/reportpage.h"
#include "reports/resultsservices.h"
#include "reports/rptform.h"
#include "results/frmstepsq.h"
#include "results/loadcounts.h"
#include "results/viewerstate.h"

#include <platform/text.h>

namespace results {
namespace {

using common::GetPhrase;
using common::PhraseText;

constexpr int32_t kPrintHeight = 400, kPdfHeight = 330;
constexpr int32_t kPrintFlags = 0x40105;
constexpr int16_t kYes = 6;

using Hourglass = common::WaitCursor;

QPointer<frmSeqStop>& openStepper()
{
    // A QPointer turns null by itself when the window is deleted, so nothing has to reset it at
    // closing.
    static QPointer<frmSeqStop> stepper;
    return stepper;
}

void letEventsRun()
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
}

void showProgress(const std::string& line1)
{
    // Without registered services the message is left out, but events still run.
    if (reports::ResultsServices* services = reports::resultsServices())
        services->ShowSecondaryAction(line1, "");
    letEventsRun();
}
void hideProgress()
{
    if (reports::ResultsServices* services = reports::resultsServices())
        services->HideSecondaryAction();
}

} // namespace

// Opens on the first step: m_step is set to 0 and next() raises it to 1. With no stops next()
// returns at once and no picture is drawn.
frmSeqStop::frmSeqStop(GkHandle truck, QWidget* parent) : QWidget(parent, Qt::Window), m_truck(truck)
{
    setWindowTitle(PhraseText(1809));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    // Has to be set before buildMenus, which fetches the bar from the layout.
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
    // Index 1 is the button for going back and index 0 the one for going on.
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
    m_steps = CountedSteps(m_truck);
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
            // Queued submenus are remembered so that updateQueueControls can switch them off while
            // the queue is empty.
            if (queued)
                queuedEntries.push_back(steps->menuAction());
            for (StepDirection d : {StepDirection::Forward, StepDirection::Backward}) {
                QAction* entry = steps->addAction(PhraseText(d == StepDirection::Forward ? 1980 : 1981));
                // The member pointer is copied because the table it comes from is local and gone
                // when the entry is chosen.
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

// A click toggles a checkable entry, so choosing the current style would untick it; both are
// cleared and the chosen one is set again. The style must be 1 or 2, as it indexes the array.
void frmSeqStop::setReportStyle(int16_t style)
{
    for (QAction* entry : mnuRPTStyle)
        entry->setChecked(false);
    mnuRPTStyle[style - 1]->setChecked(true);
    viewerState().ReportStyle = style;
}

void frmSeqStop::next()
{
    if (stopCount() == 0)
        return;
    // Wraps round: with 5 stops, step 5 is followed by 1.
    m_step = static_cast<int16_t>(m_step + 1 > stopCount() ? 1 : m_step + 1);
    showStep();
}

void frmSeqStop::back()
{
    if (stopCount() == 0)
        return;
    // Wraps the other way: with 5 stops, step 1 goes back to 5.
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

// Needs m_step between 1 and stopCount(). The picture is made at the label's present size, and the
// number DrawStepPicture returns goes into the title. The two key prefixes have to match those
// that cleanUp deletes by step number.
void frmSeqStop::showStep()
{
    QImage picture(Pic3D->size(), QImage::Format_RGB32);
    const int16_t drawn = DrawStepPicture(m_truck, "nqSeqStop", "nqContextSteps", DrawnStopOf(stopValue(m_step)), picture);
    Pic3D->setPixmap(QPixmap::fromImage(picture));
    const std::string separator = "  /  ";
    const std::string title = GetPhrase(1983) + std::to_string(GetNumInnersIfContainer(m_truck)) + separator +
        GetPhrase(1984) + std::to_string(drawn) + separator + GetPhrase(1982) + " " + std::to_string(m_step) + " " +
        GetPhrase(3797) + " " + std::to_string(stopCount());
    lblcTitle->setText(common::QtText(title));
    updateQueueControls();
}

// Has to run after anything that may change the queue, so that the queue commands are offered just
// while it holds steps.
void frmSeqStop::updateQueueControls()
{
    const bool any = !stepperQueue().empty();
    cmdMgr->setEnabled(any);
    for (QAction* entry : queuedEntries)
        entry->setEnabled(any);
}

void frmSeqStop::queueStep()
{
    // Step 0 means that no step has been shown, so there is nothing to queue.
    if (m_step >= 1)
        stepperQueue().add(m_step, StepWholeNumber(countText(m_step)));
    updateQueueControls();
}

void frmSeqStop::manageSteps()
{
    // The dialog is handed the shared queue, hence the refresh once it closes.
    frmStepsQ manager(m_truck, stepperQueue(), this);
    common::runModal(manager);
    updateQueueControls();
}

// ----------------------------------------------------------- classic report

int32_t frmSeqStop::assembleAllRpt(StepDirection direction, int32_t height)
{
    return AssembleAllStepsReport(m_steps, direction, height);
}

int32_t frmSeqStop::assembleQueRpt(StepDirection direction, int32_t height)
{
    return AssembleQueuedStepsReport(m_truck, stepperQueue(), direction, height);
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
    request.stops = SequenceReportStops(m_steps, stepperQueue(), queued, direction);
    return RunSequenceReport(this, request, queued);
}

void frmSeqStop::print(bool queued, StepDirection direction)
{
    // Queued menu entries are disabled for an empty queue; the test here covers calls that do not
    // come from the menu.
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
    // Shared by the cancelled and the finished print, so the window is enabled again on both
    // paths.
    auto restore = [this] {
        hideProgress();
        setEnabled(true);
        activateWindow();
    };
    int32_t pages = 0;
    {
        // The inner block ends this wait cursor before the print dialog opens.
        Hourglass wait;
        reports::LoadPageSettings(1);
        pages = queued ? assembleQueRpt(direction, kPrintHeight) : assembleAllRpt(direction, kPrintHeight);
    }
    setEnabled(false);
    const reports::PageSettings& settings = reports::pageSettings();
    QPrinter& printer = common::currentPrinter();
    // A count of 0 or less is raised to one copy. When CopiesSkip is not 0 the printer keeps its
    // own count.
    if (settings.CopiesSkip == 0)
        printer.setCopyCount(std::max<int>(1, settings.Copies));
    // Clears a page range left by an earlier print before the dialog opens.
    common::printPageRange() = {};
    if (common::ShowPrintDlg(this, kPrintFlags) != 0) {
        restore();
        return;
    }
    showProgress(GetPhrase(4037));
    Hourglass wait;
    // The last page asked for is one below the assembled count: a count of 4 prints pages 1 to 3.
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
        // The report is assembled under the wait cursor, which ends with this block before the
        // preview is shown.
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
    // The first export starts in the private folder; later ones start in the folder last chosen.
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
    // A true result leaves without changing the remembered name and folder.
    if (common::ShowFileDialog(this))
        return;
    // The answers are copied out of the shared dialog parameters before another dialog can reuse
    // them.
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
    // The PDF is assembled at height 330, whereas print and preview use 400.
    const int32_t pages = queued ? assembleQueRpt(direction, kPdfHeight) : assembleAllRpt(direction, kPdfHeight);
    const bool ok = WriteStepsReportPdf(pages, path);
    // Reset before the result is tested, so it happens after a failed write as well.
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
    // The close event and the destructor both come here; the flag makes the deletions and the
    // callback happen once.
    if (m_closed)
        return;
    m_closed = true;
    for (int16_t i = 1; i <= stopCount(); ++i) {
        DeleteKeyedOuter("nqSeqStop" + std::to_string(i));
        DeleteKeyedContext("nqContextSteps" + std::to_string(i));
    }
    // The queue does not belong to this window and may hold other step numbers than the loop above
    // covers, so its steps are deleted separately. The queue itself is kept.
    for (const cStep& s : stepperQueue().steps()) {
        DeleteKeyedOuter("nqSeqStop" + std::to_string(s.Step));
        DeleteKeyedContext("nqContextSteps" + std::to_string(s.Step));
    }
    DeleteStepsReport();
    // Counterpart of ApplyLoadingSequence in NewLoadingSequenceStepper.
    if (m_truck != 0)
        common::RestoreInnerSequence(m_truck);
    // Called last, so the listener finds the step objects deleted and the sequence restored. It
    // receives the style because the user may have changed it here.
    if (closed)
        closed(viewerState().ReportStyle);
}

// ----------------------------------------------------------------- opening

bool LoadingSequenceStepperOpen()
{
    return !openStepper().isNull();
}

// The sequence has to be applied before construction, because the constructor counts the steps and
// draws the first at once. The window is returned without being shown and deletes itself on
// closing, so the caller must not use the pointer after that.
frmSeqStop* NewLoadingSequenceStepper(GkHandle vehicle, std::function<void(int16_t reportStyle)> closed)
{
    common::ApplyLoadingSequence(vehicle);
    auto* stepper = new frmSeqStop(vehicle);
    stepper->setAttribute(Qt::WA_DeleteOnClose);
    stepper->closed = std::move(closed);
    openStepper() = stepper;
    return stepper;
}

} // namespace results
