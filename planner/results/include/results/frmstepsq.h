#pragma once
// The stepper's queue manager (modal over the stepper): the queued steps by
// place and step number, the chosen step drawn beside them, and deleting one
// step or all.

#include <QDialog>

#include <scenecore/gk.h>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace results {

class StepQueue;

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
