/*
 * Lists the steps waiting in a queue beside a preview of the selected one and lets the user remove
 * one or all of them. The list is a copy of the queue made by fill, and a change of its current
 * row draws the preview. Removals go to the queue first and the list is then brought in line with
 * it.
 */
#include "results/frmstepsq.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/messagebox.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "results/steppictures.h"
#include "results/stepqueue.h"

namespace results {
namespace {

using common::GetPhrase;
using common::PhraseText;

// The queue's first column holds each step's place in the queue (phrase 30 is Yes).
constexpr int kQueuePositionHeading = 1996;

} // namespace

// The queue is held by reference, so it must outlive the dialog. Deletions take effect in the
// caller's queue at once, and closing does not undo them.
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

    // Connected before fill runs, so that selecting the first row already draws its preview.
    connect(lstgSteps, &QTreeWidget::currentItemChanged, this, [this] { drawPreview(); });
    connect(cmdDelete, &QPushButton::clicked, this, &frmStepsQ::deleteStep);
    connect(cmdAll, &QPushButton::clicked, this, &frmStepsQ::deleteAll);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    fill();
}

// Column 0 is the place in the queue, counted from 1, and column 1 the step number that
// drawPreview and deleteStep read back. The first row becomes current after a refill, also after a
// deletion.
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
    // An empty list has no row 0, so fill may ask for it without checking.
    if (row >= 0 && row < lstgSteps->topLevelItemCount())
        lstgSteps->setCurrentItem(lstgSteps->topLevelItem(row));
}

void frmStepsQ::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The preview is drawn at the label's size, so a pixmap that already fits needs no new
    // drawing.
    if (Pic3D->pixmap().size() != Pic3D->size())
        drawPreview();
}

// The step's text completes the kernel keys: step 3 uses nqSeqStopPP3 and nqContextStepsPP3.
void frmStepsQ::drawPreview()
{
    const QTreeWidgetItem* item = lstgSteps->currentItem();
    if (item == nullptr)
        return;
    const std::string step = item->text(1).toStdString();
    QImage picture(Pic3D->size(), QImage::Format_RGB32);
    DrawStepPicture(m_truck, "nqSeqStopPP" + step, "nqContextStepsPP" + step, DrawnStopOf(step), picture);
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
    // An item can be current without being selected, so both are tested before anything is
    // removed.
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
    // Clearing the list leaves no current item, and drawPreview then returns without touching the
    // label, so the old picture is cleared here.
    Pic3D->clear();
    setWindowTitle(PhraseText(1985));
}

} // namespace results
