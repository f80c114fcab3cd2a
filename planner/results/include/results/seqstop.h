#pragma once
// The loading-sequence stepper: one loaded vehicle shown stop by stop in its
// loading sequence, a queue of chosen steps with its manager, and the reports of
// all or the queued steps (printed, previewed or as PDF) in forward or backward
// order. The stepper works on clones of the vehicle outer in the current load and
// deletes them again.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>
#include <QWidget>

#include <scenecore/gk.h>

class QAction;
class QImage;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace results {

// One queued step: its number and the items drawn up to its stop.
struct cStep {
    int16_t Step = 0;
    int16_t StepCount = 0;
};

// Queued steps in queueing order, each step number at most once, keyed by the
// number as text.
class StepQueue {
public:
    // False when the step is queued already (the queue is unchanged).
    bool add(int16_t step, int16_t count);
    bool remove(const std::string& key);
    void clear() { m_steps.clear(); }
    bool empty() const { return m_steps.empty(); }
    std::size_t size() const { return m_steps.size(); }
    const std::vector<cStep>& steps() const { return m_steps; }

private:
    std::vector<cStep> m_steps;
};

// The stepper's queue. It outlives the window, so a queue is offered again
// when the stepper opens next.
StepQueue& stepperQueue();

// The new-style loading-sequence report: the report code's, unless a runner is
// installed in its place (tests).
struct SequenceReportRequest {
    enum class Action { Preview, Print, Pdf };
    Action action = Action::Preview;
    std::vector<std::pair<int16_t, int16_t>> stops; // (sequence index, items), in report order
    int16_t totalSteps = 0;
    int16_t displayLoad = 0; // the container shown
    std::string caption; // preview only
    std::string pdfPath; // PDF only
};
using SequenceReportRunner = std::function<bool(const SequenceReportRequest&)>;
// Returns the runner it replaces.
SequenceReportRunner setSequenceReportRunner(SequenceReportRunner runner);

// The stops of a vehicle: the trimmed values of its stop list (3274), each opened
// by "@" as the vehicle builder writes them, or each ended by one (text after the
// last "@" then being no stop).
std::vector<std::string> ParseStopList(const std::string& list);

// Draws the vehicle up to (not including) sequence number stop into the picture
// through a clone and a context of the given keys, both deleted afterwards
// unless keep. The clone's drawn count, or 0 without a vehicle.
int16_t DrawStepPicture(GkHandle vehicle, const std::string& cloneKey, const std::string& contextKey, int32_t stop,
                        QImage& picture, bool keep = false);

// Deletes the current load's outer or context of that key, where there is one.
void DeleteKeyedOuter(const std::string& key);
void DeleteKeyedContext(const std::string& key);

enum class StepDirection : int16_t { Forward = 1, Backward = 2 };

// The stepper window (modeless). The opener applies the loading sequence to the
// vehicle's inners, shows it and disables itself; closed() comes when it closes.
class frmSeqStop : public QWidget {
public:
    // The vehicle is fixed before the window loads (TruckHnd).
    explicit frmSeqStop(GkHandle truck, QWidget* parent = nullptr);
    ~frmSeqStop() override;

    // Called once on closing, after the clean-up, with the report style chosen.
    std::function<void(int16_t reportStyle)> closed;

    int16_t stopCount() const { return static_cast<int16_t>(m_stops.size()); }
    int16_t currentStep() const { return m_step; }
    const std::string& stopValue(int16_t step) const { return m_stops[static_cast<std::size_t>(step - 1)]; }
    const std::string& countText(int16_t step) const { return m_counts[static_cast<std::size_t>(step - 1)]; }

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
    void countStops();
    void showStep();
    void updateQueueControls();
    void addStepToReport(int index, int16_t step, const std::string& stop, const std::string& line2,
                         const std::string& count, int32_t height);
    void startReport();
    void printClassic(bool queued, StepDirection direction);
    bool writeClassicPdf(bool queued, StepDirection direction, const std::string& path);
    bool runNewStyle(SequenceReportRequest::Action action, bool queued, StepDirection direction,
                     const std::string& path);
    void cleanUp();

    GkHandle m_truck = 0;
    std::vector<std::string> m_stops;
    std::vector<std::string> m_counts;
    int16_t m_step = 0;
    bool m_closed = false;
    std::string m_pdfFolder, m_pdfName;
};

// The queue manager (modal over the stepper).
class frmStepsQ : public QDialog {
public:
    frmStepsQ(GkHandle truck, StepQueue& queue, QWidget* parent = nullptr);

    void selectRow(int row);
    void deleteStep();
    void deleteAll();

    QTreeWidget* lstgSteps = nullptr;
    QLabel* Pic3D = nullptr;
    QPushButton *cmdClose = nullptr, *cmdDelete = nullptr, *cmdAll = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fill();
    void setCaption();
    void drawPreview();

    GkHandle m_truck = 0;
    StepQueue& m_queue;
};

} // namespace results
