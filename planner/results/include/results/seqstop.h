#pragma once
// The loading-sequence stepper window: one loaded vehicle shown stop by stop in
// its loading sequence, steps queued for a report, and the reports of all or the
// queued steps (printed, previewed or as PDF) in forward or backward order. The
// stepper works on clones of the vehicle outer in the current load and deletes
// them again when it closes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "results/steppictures.h"
#include "results/stepqueue.h"
#include "results/stepreports.h"

#include <scenecore/gk.h>

class QAction;
class QLabel;
class QPushButton;

namespace results {

// The stepper window (modeless). The opener applies the loading sequence to the
// vehicle's inners, shows it and disables itself; closed() comes when it closes.
class frmSeqStop : public QWidget {
public:
    // The vehicle is fixed before the window loads (TruckHnd).
    explicit frmSeqStop(GkHandle truck, QWidget* parent = nullptr);
    ~frmSeqStop() override;

    // Called once on closing, after the clean-up, with the report style chosen.
    std::function<void(int16_t reportStyle)> closed;

    int16_t stopCount() const { return m_steps.size(); }
    int16_t currentStep() const { return m_step; }
    const std::string& stopValue(int16_t step) const { return m_steps.stop(step); }
    const std::string& countText(int16_t step) const { return m_steps.count(step); }

    void next();
    void back();
    void queueStep();
    void manageSteps();
    // Builds the classic report of all or the queued steps into "nqReportSteps"
    // (the current kernel report) and returns its page count, page 0 included.
    int32_t assembleAllRpt(StepDirection direction, int32_t height);
    int32_t assembleQueRpt(StepDirection direction, int32_t height);

    void print(bool queued, StepDirection direction);
    void preview(bool queued, StepDirection direction);
    void exportPdf(bool queued, StepDirection direction);
    void setReportStyle(int16_t style);

    QLabel *Pic3D = nullptr, *lblcTitle = nullptr;
    QPushButton *cmdStep[2] = {nullptr, nullptr}, *cmdAdd = nullptr, *cmdMgr = nullptr, *cmdClose = nullptr;
    QAction* mnuRPTStyle[2] = {nullptr, nullptr};
    std::vector<QAction*> queuedEntries; // the Queued Steps entries of Print, Preview and PDF

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void showStep();
    void updateQueueControls();
    void printClassic(bool queued, StepDirection direction);
    bool writeClassicPdf(bool queued, StepDirection direction, const std::string& path);
    bool runNewStyle(SequenceReportRequest::Action action, bool queued, StepDirection direction,
                     const std::string& path);
    void cleanUp();

    GkHandle m_truck = 0;
    StepList m_steps;
    int16_t m_step = 0;
    bool m_closed = false;
    std::string m_pdfFolder, m_pdfName;
};

// The program's one stepper: whether it is open, and a new one on the vehicle
// with the loading sequence applied to its inners (deleted when it closes,
// closed run after its clean-up), for the opener to show.
bool LoadingSequenceStepperOpen();
frmSeqStop* NewLoadingSequenceStepper(GkHandle vehicle, std::function<void(int16_t reportStyle)> closed);

} // namespace results
