/*
 * Shows a vehicle's axle figures beside a drawing of the vehicle, and lets them be edited unless
 * the mode is 3, which shows stored figures in labels. Loading fills the fields from the records
 * and writes them back once. After that, leaving a checked field or pressing OK validates the
 * whole set, copies it to the records and, on leaving, redraws. OK also writes the vehicle file
 * when there is one. UseModelData tells the caller whether edited figures were accepted, and
 * closing the form by any route turns the axle display off again.
 */
#include "calc/frmaxels.h"

#include "calc/axleform.h"
#include "calc/formcontrols.h"
#include "calc/spacepreview.h"
#include "calc/vehicleforms.h"

#include <common/calcfile.h>
#include <common/dialogflag.h>
#include <common/frmabout.h>
#include <common/help.h>
#include <common/kernelaccess.h>
#include <common/messagebox.h>
#include <common/nqdialogs.h>
#include <common/numbers.h>
#include <common/propertyids.h>
#include <common/phrases.h>
#include <common/phrasetext.h>
#include <common/qttext.h>
#include <common/screenmode.h>
#include <loadrecords/numbers.h>
#include <results/viewerstate.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace calc {
namespace {

// The order is that of the grid from top to bottom and also indexes kRowPhrases and m_rowCaptions,
// so a new row must be added to the phrases at the same position.
enum Row { Length, Gravity, Distance, Empty, MaxWeight, Total, Bound12, Bound23, SectionWeights };
constexpr int kRowPhrases[9] = {3466, 1995, 3467, 3468, 3469, 3470, 3474, 3475, 3476};
constexpr int kTitle = 2668;

// Each edit field's row and column (0 front, 1 rear).
struct FieldPlace {
    Row row;
    int column;
};
// Indexed by field number, in the same order as the fields and labels arrays and the values in
// AxleFields.
constexpr FieldPlace kPlaces[kAxleFieldCount] = {{Distance, 0},  {Distance, 1},  {Empty, 0},   {Empty, 1},
                                                 {MaxWeight, 0}, {MaxWeight, 1}, {Bound12, 0}, {Bound23, 0}};

// The two empty weights are left out: a change there reaches the records when one of these four
// fields is left or when OK is pressed, since both read every field.
bool validatesOnLeaving(int field)
{
    const auto f = static_cast<AxleField>(field);
    return f == AxleField::DistFront || f == AxleField::DistRear || f == AxleField::Bound12 ||
        f == AxleField::Bound23;
}

} // namespace

frmAxels::frmAxels(int16_t mode, QWidget* parent) : QDialog(parent), iMode(mode)
{
    setObjectName("frmAxels");
    buildControls();
}

// Builds the widgets without most of their texts, which setCaptions fills in later. Both an edit
// box and a label are made for each figure and put in the same cell, and the mode decides which of
// the two is seen.
void frmAxels::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    m_helpMenu = bar->addMenu(QString());
    layout->setMenuBar(bar);
    auto* grid = new QGridLayout;
    m_axleFrame = new QLabel;
    m_front = new QLabel;
    m_rear = new QLabel;
    grid->addWidget(m_axleFrame, 0, 0);
    grid->addWidget(m_front, 0, 1);
    grid->addWidget(m_rear, 0, 2);
    for (int r = 0; r < 9; ++r) {
        m_rowCaptions[r] = new QLabel;
        SetFocusColours(m_rowCaptions[r], false);
    }
    // Grid row 0 holds the column headings, and one more row is kept free above Bound12 for the
    // section heading. Length (0) therefore lands in grid row 1, Bound12 (6) in row 8 and
    // SectionWeights (8) in row 10.
    const auto place = [grid](QWidget* w, Row row, int column) { grid->addWidget(w, row + 1 + (row >= Bound12 ? 1 : 0), column + 1); };
    for (int r = 0; r < 9; ++r)
        grid->addWidget(m_rowCaptions[r], r + 1 + (r >= Bound12 ? 1 : 0), 0);
    m_sectionFrame = new QLabel;
    m_frontCont = new QLabel;
    grid->addWidget(m_sectionFrame, Bound12 + 1, 0);
    grid->addWidget(m_frontCont, Bound12 + 1, 1);
    lblcLength = new QLabel;
    lblCentreOfGravity = new QLabel;
    place(lblcLength, Length, 0);
    place(lblCentreOfGravity, Gravity, 0);
    for (int i = 0; i < kAxleFieldCount; ++i) {
        fields[i] = new QLineEdit;
        labels[i] = new QLabel;
        fields[i]->setValidator(NumericValidator(this));
        // The form itself filters the fields' events, which is how eventFilter learns that focus
        // enters or leaves them.
        fields[i]->installEventFilter(this);
        place(fields[i], kPlaces[i].row, kPlaces[i].column);
        place(labels[i], kPlaces[i].row, kPlaces[i].column);
    }
    for (int i = 0; i < 2; ++i) {
        totals[i] = new QLabel;
        place(totals[i], Total, i);
    }
    for (int i = 0; i < 3; ++i) {
        lblcSectionWgt[i] = new QLabel;
        grid->addWidget(lblcSectionWgt[i], SectionWeights + 2, i + 1);
    }
    for (QLabel* panel : {m_front, m_rear, m_frontCont})
        SetFocusColours(panel, false);
    layout->addLayout(grid);
    picAxle = new QLabel;
    picAxle->setMinimumSize(560, 180);
    DrawAgainWhenResized(picAxle, [this] { DrawVehicle(); });
    layout->addWidget(picAxle, 1);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton;
    cmdCancel = new QPushButton;
    cmdOK->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Positions here are the indexes mnuHelp_Click receives, so the two must stay in step. The 0
    // at index 5 makes a separator, and items 3 and 4 are created but hidden.
    static constexpr int kHelpPhrases[7] = {20, 38, 159, 5383, 6257, 0, 4419};
    for (int i = 0; i < 7; ++i) {
        QAction* item = m_helpMenu->addAction(QString());
        item->setSeparator(kHelpPhrases[i] == 0);
        item->setText(kHelpPhrases[i] == 0 ? "-" : common::PhraseText(kHelpPhrases[i]));
        item->setVisible(i != 3 && i != 4);
        connect(item, &QAction::triggered, this, [this, i] { mnuHelp_Click(i); });
    }
}

void frmAxels::setCaptions()
{
    QString caption = common::PhraseText(kTitle);
    if (iMode == 3)
        caption += " " + common::PhraseText(1736) + " " + QString::number(results::viewerState().CurrentContainer);
    setWindowTitle(caption);
    m_helpMenu->setTitle(common::PhraseText(7));
    for (int r = 0; r < 9; ++r)
        m_rowCaptions[r]->setText(common::PhraseText(kRowPhrases[r]));
    m_front->setText(common::PhraseText(3472));
    m_rear->setText(common::PhraseText(3471));
    m_frontCont->setText(common::PhraseText(3467));
    m_axleFrame->setText(common::PhraseText(3465));
    m_sectionFrame->setText(common::PhraseText(3473));
    cmdOK->setText(common::PhraseText(1));
    cmdCancel->setText(common::PhraseText(2));
    // Mode 3 swaps the edit boxes for labels and adds the rows that exist just for stored results:
    // centre of gravity, totals and section weights. The maximum weights stay hidden in every
    // mode, although their fields still hold values and are read with the rest.
    const bool stored = iMode == 3;
    for (int i = 0; i < kAxleFieldCount; ++i) {
        const bool maxWeight = kPlaces[i].row == MaxWeight;
        fields[i]->setVisible(!stored && !maxWeight);
        labels[i]->setVisible(stored && !maxWeight);
    }
    m_rowCaptions[MaxWeight]->hide();
    m_rowCaptions[Gravity]->setVisible(stored);
    lblCentreOfGravity->setVisible(stored);
    m_rowCaptions[Total]->setVisible(stored);
    m_rowCaptions[SectionWeights]->setVisible(stored);
    for (QLabel* l : totals)
        l->setVisible(stored);
    for (QLabel* l : lblcSectionWgt)
        l->setVisible(stored);
}

// Must run after the constructor and before the form is shown. UseModelData starts as false, so
// any way out other than a successful OK reports no change.
void frmAxels::Form_Load()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SizeInTwips(this, 9600, 7200);
    UseModelData = false;
    common::CentreOnScreen(this);
    setCaptions();
    common::StampCalcDates();
    // The fields have to be filled first, because Axle_Values reads its numbers back out of them;
    // in the other order it would store the figures of empty boxes.
    Axle_Fields();
    if (iMode != 3)
        Axle_Values();
    // A screen mode that fills the screen: the form starts where the taskbar leaves room.
    common::MoveClearOfTaskbar(this);
    QApplication::restoreOverrideCursor();
    // Comes after the wait cursor is gone, since a missing outer brings up a message box. The
    // label has not been laid out yet, so its first real resize draws the picture again if the
    // size differs.
    DrawVehicle();
}

void frmAxels::Axle_Fields()
{
    if (iMode == 3) {
        // Without stored figures the labels simply stay empty.
        const auto stored = ReadStoredAxleInfo();
        if (!stored)
            return;
        lblcLength->setText(Format4(stored->length));
        lblCentreOfGravity->setText(Format4(stored->centreOfGravity));
        // Follows the field order of kPlaces; the two resulting weights fall on the MaxWeight
        // labels, which are hidden.
        const double shown[kAxleFieldCount] = {stored->distance[0],  stored->distance[1],  stored->preWeight[0],
                                               stored->preWeight[1], stored->resulting[0], stored->resulting[1],
                                               stored->bounds[0],    stored->bounds[1]};
        for (int i = 0; i < kAxleFieldCount; ++i)
            labels[i]->setText(Format4(shown[i]));
        for (int i = 0; i < 2; ++i)
            totals[i]->setText(Format4(stored->supports[i]));
        for (int i = 0; i < 3; ++i)
            lblcSectionWgt[i]->setText(Format4(stored->sectionWeights[i]));
        return;
    }
    const AxleFields f = AxleFieldsFromRecords();
    for (int i = 0; i < kAxleFieldCount; ++i)
        fields[i]->setText(Format4(f.value[i]));
    lblcLength->setText(Format4(f.length));
    totals[0]->setText(Format4(f.totalFront));
    totals[1]->setText(Format4(f.totalRear));
}

double frmAxels::fieldValue(int field) const
{
    return common::ValLocale(common::StoredText(fields[field]->text()));
}

// Takes all eight fields as they stand and checks nothing, so after the form has loaded its
// callers run ValidateFields first.
void frmAxels::Axle_Values()
{
    AxleFields f;
    for (int i = 0; i < kAxleFieldCount; ++i)
        f.value[i] = fieldValue(i);
    AxleValuesToRecords(f);
    common::StampCalcDates();
}

// Checks the fields together, whichever one was left, because the length is needed as well. The
// length comes from its label, so it is compared as rounded to four decimals. On failure the
// message is shown here and callers need only stop.
bool frmAxels::ValidateFields()
{
    AxleFields f;
    for (int i = 0; i < kAxleFieldCount; ++i)
        f.value[i] = fieldValue(i);
    f.length = common::ValLocale(common::StoredText(lblcLength->text()));
    const auto failure = CheckAxleFields(f);
    if (!failure)
        return true;
    common::BeepMsgBox(failure->message, common::MB_OK, common::MB_ICONCRITICAL, common::GetPhrase(kTitle));
    QLineEdit* focus = fields[static_cast<int>(failure->focus)];
    // The failing field may be one of the hidden maximum weights, which cannot usefully take the
    // focus.
    if (focus->isEnabled() && focus->isVisibleTo(this))
        focus->setFocus();
    return false;
}

void frmAxels::DrawVehicle()
{
    // Clearing first leaves no pixmap if the outer is not found, and the resize filter skips a
    // label without one, so resizing does not repeat the message.
    picAxle->clear();
    const GkHandle outer = AxleFormOuter(iMode);
    if (outer <= 0) {
        common::BeepMsgBox("Truck Outer Not Found", common::MB_OK, common::MB_ICONCRITICAL, "Axle Spec");
        return;
    }
    SetAxleDrawingProps(outer, iMode);
    const QSize size = picAxle->size().expandedTo(picAxle->minimumSize());
    // At the minimum label size of 560 by 180 this gives 3, 3, 555 and 160, which leaves a margin
    // around the drawing.
    const PreviewArea area{3, 3, size.width() - 5, size.height() - 20};
    picAxle->setPixmap(QPixmap::fromImage(DrawSpacePreview(size, outer, area)));
}

void frmAxels::cmdOK_Click()
{
    // Nothing can have been edited in mode 3, so the form closes without touching records or file,
    // and UseModelData stays false.
    if (iMode == 3) {
        common::DialogFlag() = -1;
        accept();
        return;
    }
    if (!ValidateFields())
        return;
    common::StampCalcDates();
    // The records must hold the new figures before the vehicle file is written. If writing fails
    // the form stays open with UseModelData still false, so the planner can try again or cancel.
    Axle_Values();
    // A vehicle without a file, such as a new one, keeps its figures in the records alone.
    if (!VehicleHasNoFile(sTruckName)) {
        std::string why;
        if (!WriteAxleVehicleFile(sVehicleFileTitle, sTruckName, &why)) {
            common::BeepMsgBox(why, common::MB_OK, common::MB_ICONCRITICAL, common::GetPhrase(kTitle));
            return;
        }
    }
    UseModelData = true;
    common::DialogFlag() = -1;
    accept();
}

void frmAxels::cmdCancel_Click()
{
    common::DialogFlag() = 0;
    reject();
}

void frmAxels::mnuHelp_Click(int index)
{
    QApplication::restoreOverrideCursor();
    switch (index) {
    case 0: common::ShowHelpTopic(17, 1); break;
    case 1: common::ShowHelpTopic(17, 2); break;
    case 2: common::ShowHelpTopic(4, 1); break;
    case 5: break;
    case 6: {
        common::frmAbout about(this);
        common::runModal(about);
        break;
    }
    default: common::MessageBeep(); break;
    }
}

// Lights up the row caption together with the heading above the field: field 1 colours the
// Distance row and the rear heading, while the two bounds share m_frontCont.
void frmAxels::setFieldColours(int field, bool focused)
{
    SetFocusColours(m_rowCaptions[kPlaces[field].row], focused);
    const bool section = kPlaces[field].row == Bound12 || kPlaces[field].row == Bound23;
    SetFocusColours(section ? m_frontCont : (kPlaces[field].column == 0 ? m_front : m_rear), focused);
}

// False is returned in each case, so the line edit still gets its own focus handling.
bool frmAxels::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const bool in = event->type() == QEvent::FocusIn;
    for (int i = 0; i < kAxleFieldCount; ++i) {
        if (watched != fields[i])
            continue;
        setFieldColours(i, in);
        if (in) {
            // Selecting the text on entry lets typing replace the old figure.
            common::SelectAllText(fields[i]);
        } else if (validatesOnLeaving(i) && ValidateFields()) {
            Axle_Values();
            DrawVehicle();
        }
    }
    return false;
}

// Both accept and reject end here, as does closing the window, which makes it the one place to
// switch the axle display off. An outer that is not found is skipped, and the base call must still
// follow to close the dialog.
void frmAxels::done(int result)
{
    const GkHandle outer = iMode == 2
        ? common::FindOuterByKey("nqCargoVane" + std::to_string(results::viewerState().CurrentContainer))
        : common::FindOuterByKey("nqSpace");
    if (outer > 0)
        common::SetWordProp(outer, common::PropShowAxles, 0);
    QDialog::done(result);
}

// The names are set before the form runs because OK needs them to write the file. The result is
// true only after an accepted edit, so viewing stored figures in mode 3 returns false.
bool ShowAxleForm(QWidget* owner, int mode, const std::string& vehicleFileTitle, const std::string& truckName)
{
    frmAxels form(static_cast<int16_t>(mode), owner);
    form.sVehicleFileTitle = vehicleFileTitle;
    form.sTruckName = truckName;
    form.Form_Load();
    common::runModal(form);
    return form.UseModelData;
}

} // namespace calc
