/*
 * Lets the planner enter or change a vehicle's sizes, weights and cylinder, previews its space and
 * saves it to a vehicle file. The boxes are indexed by VehicleBox and hold the working values;
 * readBoxes turns them into numbers, and the model checks them, moves them into its records and
 * writes the file. Mode 1 makes a new vehicle, other modes change the current one. The flag
 * bAxelInfo says whether the axle figures still fit the boxes, and m_loading keeps the form's own
 * updates from clearing it. UseModelData becomes true after a successful save.
 */
#include "calc/frmcreatecls.h"

#include "calc/axleform.h"
#include "calc/formcontrols.h"
#include "calc/spacepreview.h"
#include "calc/trucktab.h"
#include "calc/vehiclefiles.h"
#include "calc/vehicleforms.h"
#include "calc/vehiclemodel.h"

#include <common/filedialog.h>
#include <common/folders.h>
#include <common/frmabout.h>
#include <common/help.h>
#include <common/kernelaccess.h>
#include <common/messagebox.h>
#include <common/nqdialogs.h>
#include <common/numbers.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/phrasetext.h>
#include <common/propertyids.h>
#include <common/qttext.h>
#include <common/screenmode.h>
#include <loadrecords/numbers.h>

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace calc {
namespace {

using B = VehicleBox;

constexpr int kCheckTitle = 3490;
constexpr int kSaveTitle = 2160;

bool isNumeric(B b)
{
    return b != B::Description;
}
// The range tests here and below rely on the enum keeping the inside and maximum sizes next to
// each other. Wall thicknesses, the cylinder and the description leave the axle figures valid.
bool clearsAxleInfo(B b)
{
    return (b >= B::InsideLength && b <= B::MaxHeight) || b == B::EmptyWeight || b == B::GrossWeight;
}
bool isInside(B b)
{
    return b >= B::InsideLength && b <= B::InsideHeight;
}
bool isMaxSpace(B b)
{
    return b >= B::MaxLength && b <= B::MaxHeight;
}

std::string phrase(int n)
{
    return common::GetPhrase(n);
}

} // namespace

frmCreateCLS::frmCreateCLS(int16_t mode, QWidget* parent)
    : QDialog(parent), iMode(mode), m_model(std::make_unique<VehicleFormModel>(mode))
{
    setObjectName("frmCreateCLS");
    buildControls();
}

// Defined here because destroying the unique_ptr needs the complete VehicleFormModel type.
frmCreateCLS::~frmCreateCLS() = default;

void frmCreateCLS::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    m_helpMenu = bar->addMenu(QString());
    layout->setMenuBar(bar);
    // The boxes must exist before the grid is built, since buildFieldGrid places them and links
    // them to their captions.
    makeFieldBoxes();
    layout->addLayout(buildFieldGrid(), 1);
    layout->addLayout(buildButtons());
    buildHelpMenu();
}

// A change to a box that feeds the axle figures makes them be worked out again.
void frmCreateCLS::makeFieldBoxes()
{
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i] = new QLineEdit;
        m_boxes[i]->installEventFilter(this);
        const auto b = static_cast<B>(i);
        connect(m_boxes[i], &QLineEdit::textChanged, this, [this, b] {
            // Filling the boxes also fires textChanged; without the m_loading test, loading a
            // vehicle would at once discard its axle figures.
            if (!m_loading && clearsAxleInfo(b))
                m_model->bAxelInfo = false;
        });
    }
}

// The boxes under their captions (each box remembers the captions that name it),
// with the vehicle's picture beside the weights and the cylinder.
QGridLayout* frmCreateCLS::buildFieldGrid()
{
    const auto caption = [this](int phraseNumber) {
        auto* label = new QLabel;
        SetFocusColours(label, false);
        // The label is remembered with its phrase number and gets its text later, in Form_Phrases.
        m_phraseLabels.emplace_back(label, phraseNumber);
        return label;
    };
    auto* grid = new QGridLayout;
    QLabel* description = caption(3482);
    grid->addWidget(description, 0, 0);
    grid->addWidget(box(B::Description), 0, 1, 1, 3);
    box(B::Description)->setMaxLength(kVehicleDescriptionLength); // the record's width: refused as typed
    m_captions[static_cast<std::size_t>(B::Description)] = {description};
    const int columns[3] = {554, 555, 556};
    std::array<QLabel*, 3> columnCaptions{};
    for (int c = 0; c < 3; ++c) {
        columnCaptions[static_cast<std::size_t>(c)] = caption(columns[c]);
        grid->addWidget(columnCaptions[static_cast<std::size_t>(c)], 1, c + 1);
    }
    // Each row names its first box and the next two follow by adding 1 and 2, so the enum has to
    // list length, width and height in that order within each group.
    const struct {
        int phrase;
        B first;
    } rows[3] = {{3483, B::InsideLength}, {3484, B::MaxLength}, {3485, B::Thickness1}};
    for (int r = 0; r < 3; ++r) {
        QLabel* rowCaption = caption(rows[r].phrase);
        grid->addWidget(rowCaption, r + 2, 0);
        for (int c = 0; c < 3; ++c) {
            const auto b = static_cast<B>(static_cast<int>(rows[r].first) + c);
            grid->addWidget(box(b), r + 2, c + 1);
            // A box is named by its row and by its column, and both captions change colour when it
            // gets the focus.
            m_captions[static_cast<std::size_t>(b)] = {rowCaption, columnCaptions[static_cast<std::size_t>(c)]};
        }
    }
    const struct {
        int group, first, second;
        B a, b;
    } groups[2] = {{3579, 6679, 3580, B::EmptyWeight, B::GrossWeight},
                   {3487, 555, 556, B::CylinderWidth, B::CylinderHeight}};
    for (int g = 0; g < 2; ++g) {
        QLabel* group = caption(groups[g].group);
        QLabel* first = caption(groups[g].first);
        QLabel* second = caption(groups[g].second);
        // The groups start at rows 5 and 8 and take three rows each: a heading and two boxes.
        const int row = 5 + 3 * g;
        grid->addWidget(group, row, 0, 1, 2);
        grid->addWidget(first, row + 1, 0);
        grid->addWidget(box(groups[g].a), row + 1, 1);
        grid->addWidget(second, row + 2, 0);
        grid->addWidget(box(groups[g].b), row + 2, 1);
        m_captions[static_cast<std::size_t>(groups[g].a)] = {group, first};
        m_captions[static_cast<std::size_t>(groups[g].b)] = {group, second};
    }
    picTruck = new QLabel;
    picTruck->setMinimumSize(300, 200);
    DrawAgainWhenResized(picTruck, [this] { DrawVehiclePreview(); });
    // Six rows from row 5 cover both groups, down to row 10. Row 11 is empty and takes the spare
    // height, which keeps the boxes together at the top.
    grid->addWidget(picTruck, 5, 2, 6, 2);
    grid->setRowStretch(11, 1);
    return grid;
}

QHBoxLayout* frmCreateCLS::buildButtons()
{
    auto* buttons = new QHBoxLayout;
    cmdSave = new QPushButton;
    cmdCancel = new QPushButton;
    cmdAxle = new QPushButton;
    buttons->addWidget(cmdAxle);
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    // Cancel goes straight to reject, so UseModelData stays false.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdAxle, &QPushButton::clicked, this, [this] { cmdAxle_Click(); });
    return buttons;
}

// Adds the items without texts; SetMenuPhrases later expects exactly these six, with the separator
// at index 4.
void frmCreateCLS::buildHelpMenu()
{
    for (int i = 0; i < 6; ++i) {
        QAction* item = m_helpMenu->addAction(QString());
        item->setSeparator(i == 4);
        connect(item, &QAction::triggered, this, [this, i] { mnuHelp_Click(i); });
    }
}

// Call once after construction and before showing the form. The axle flag is set while m_loading
// is on, so putting the values in the boxes does not clear it again.
void frmCreateCLS::Form_Load()
{
    m_loading = true;
    SizeInTwips(this, 9600, 7200);
    setWindowTitle(common::PhraseText(iMode == 1 ? 3481 : 3480));
    m_model->bAxelInfo = true;
    common::CentreOnScreen(this);
    Form_Phrases();
    SetMenuPhrases();
    Form_Fields();
    m_loading = false;
}

void frmCreateCLS::Form_Phrases()
{
    for (const auto& [label, number] : m_phraseLabels)
        label->setText(common::PhraseText(number));
    cmdSave->setText(common::PhraseText(3900));
    cmdCancel->setText(common::PhraseText(2));
    cmdAxle->setText(common::PhraseText(3488));
    // Starts at 1 because box 0 is the description, which takes free text.
    for (std::size_t i = 1; i < m_boxes.size(); ++i)
        m_boxes[i]->setValidator(NumericValidator(this));
}

void frmCreateCLS::SetMenuPhrases()
{
    m_helpMenu->setTitle(common::PhraseText(7));
    static constexpr int kItems[6] = {20, 38, 159, 6257, 0, 4419};
    const auto items = m_helpMenu->actions();
    for (int i = 0; i < 6; ++i)
        items.at(i)->setText(kItems[i] == 0 ? QString("-") : common::PhraseText(kItems[i]));
}

void frmCreateCLS::showValues(const VehicleFormValues& values)
{
    box(B::Description)->setText(common::QtText(values.description));
    for (std::size_t i = 1; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(Format4(values.number[i]));
}

// The picture is drawn only when all three inside sizes are non-zero, because a space without one
// of them has no volume to show.
void frmCreateCLS::Form_Fields()
{
    box(B::Description)->clear();
    showValues(m_model->Form_Fields());
    const VehicleFormValues v = readBoxes();
    if (v[B::InsideLength] != 0 && v[B::InsideWidth] != 0 && v[B::InsideHeight] != 0)
        DrawVehiclePreview();
}

// Numbers are read with the regional decimal sign, the same one NumericValidator lets the planner
// type.
VehicleFormValues frmCreateCLS::readBoxes() const
{
    VehicleFormValues v;
    v.description = common::StoredText(box(B::Description)->text());
    for (std::size_t i = 1; i < m_boxes.size(); ++i)
        v.number[i] = common::ValLocale(common::StoredText(m_boxes[i]->text()));
    return v;
}

// Blank boxes become a visible "0" first, so the planner sees the value that is being checked. On
// failure the message is shown and the focus goes to the box at fault, so callers just return.
bool frmCreateCLS::CheckVehicleFields()
{
    for (int i = static_cast<int>(B::InsideLength); i <= static_cast<int>(B::Thickness3); ++i)
        if (m_boxes[static_cast<std::size_t>(i)]->text().trimmed().isEmpty())
            m_boxes[static_cast<std::size_t>(i)]->setText("0");
    const auto failure = VehicleFormModel::CheckVehicleFields(readBoxes());
    if (!failure)
        return true;
    // An overflow has no phrase of its own and is reported as run-time error 6 instead.
    if (failure->phrase == kOverflowFailure)
        common::ShowRunTimeError2(6, "Overflow");
    else
        common::BeepMsgBox(phrase(failure->phrase), common::MB_OK, common::MB_ICONCRITICAL, phrase(kCheckTitle));
    box(failure->focus)->setFocus();
    return false;
}

// Moves the boxes into the model's records, which may adjust the values on the way, and shows
// adjusted ones in their boxes. Callers run CheckVehicleFields beforehand.
void frmCreateCLS::Form_Values()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    VehicleFormValues v = readBoxes();
    m_model->Form_Values(v);
    // The earlier state is saved and put back rather than set to false, so a call made during
    // loading does not end the loading early.
    const bool loading = m_loading;
    m_loading = true; // the clamped values shown are no edit of the planner's
    for (B b : {B::MaxLength, B::MaxWidth, B::CylinderHeight, B::CylinderWidth})
        if (v[b] != common::ValLocale(common::StoredText(box(b)->text())))
            box(b)->setText(Format4(v[b]));
    m_loading = loading;
    QApplication::restoreOverrideCursor();
}

// Builds the space outer afresh from the boxes at each call, so the picture follows what is typed
// before anything is saved.
void frmCreateCLS::DrawVehiclePreview()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    picTruck->clear();
    const auto& rows = vehicleList().Rows;
    // An empty vehicle list gives an empty name, which leads to the branch below that uses the
    // current record.
    const std::string name = rows.empty() ? std::string() : loadrecords::TrimBlanks(rows.front().FileName);
    const GkHandle space = RemakeSpaceOuter(name, kFormSpaceLevel);
    static constexpr uint16_t kSizes[3] = {common::PropLength, common::PropWidth, common::PropHeight};
    static constexpr uint16_t kStated[3] = {common::PropNominalLength, common::PropNominalWidth,
                                            common::PropNominalHeight};
    const VehicleFormValues v = readBoxes();
    // The sizes go to the outer in millimetres when the units are English: 100 inches becomes
    // 2540, while the nominal size keeps the 100 as entered. In other units the two are equal.
    const double factor = common::pathTable().Units == 1 ? 25.4 : 1.0;
    const auto& current = loadrecords::loadRecords().vehicle;
    const int currentValues[3] = {0, 1, 16};
    for (int k = 0; k < 3; ++k) {
        const double entered = v[static_cast<B>(static_cast<int>(B::InsideLength) + k)];
        // Without a named vehicle the three sizes come from the loaded record and not from the
        // boxes, and the nominal sizes are left as they are.
        if (name.empty() || name == "0") {
            common::SetDoubleProp(space, kSizes[k], current.value(currentValues[k]));
            continue;
        }
        common::SetDoubleProp(space, kSizes[k], entered * factor);
        common::SetDoubleProp(space, kStated[k], entered);
    }
    ShowSpaceFaces(space, name);
    // The picture is made at least as large as the label's minimum, the same size the resize
    // filter compares with, so a finished drawing does not trigger another.
    picTruck->setPixmap(QPixmap::fromImage(DrawSpacePreview(picTruck->size().expandedTo(picTruck->minimumSize()), space)));
    QApplication::restoreOverrideCursor();
}

// The axle form works on shared records, so the boxes are checked and moved into the model before
// SetAxleInfo passes them on. Its figures are taken back only if it was accepted; cancelling
// leaves the model's own figures and flag as they were.
void frmCreateCLS::cmdAxle_Click()
{
    if (!CheckVehicleFields())
        return;
    Form_Values();
    SetAxleInfo(m_model->records());
    // A new vehicle has no file yet: the axle form only hands its records back,
    // and they reach the new file when it is saved.
    const std::string name = iMode == 1 ? std::string() : loadrecords::TrimBlanks(currentFileNames().VehicleFile);
    // The title is the name without its four-character ending: "VAN1.LSC" gives "VAN1". A name of
    // four characters or fewer is kept whole.
    const std::string title = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
    if (ShowAxleForm(this, 2, title, name)) {
        GetAxleInfo(m_model->records());
        // The figures now match the boxes, until one that feeds them is edited again.
        m_model->bAxelInfo = true;
    }
}

// Returns true only once the file is written and listed. A false result leaves the form open,
// except when no name was chosen, which closes it.
bool frmCreateCLS::saveNewVehicle()
{
    auto& params = common::fileDialogParams();
    params.DialogTitle = phrase(5188);
    params.Filter = "Truck Files|*.LSC|";
    params.FilterIndex = 1;
    params.DefaultExt = "*.LSC";
    // The dialog settings are shared by all callers, so a name left by an earlier dialog is
    // removed.
    params.FileName.clear();
    params.InitDir = common::pathTable().RavoZererFolder;
    params.Flags = 0x200006;
    params.Mode = 1;
    // The dialog returns true when it was cancelled, the reverse of what one might expect.
    const bool nothingChosen = common::ShowFileDialog(this);
    // A file dialog can change the working directory, so it is set back even after a cancel.
    common::SetCurrentDirToApp();
    if (nothingChosen || params.FileTitle.empty()) {
        reject();
        return false;
    }
    NewVehicleName chosen = NewVehicleFileName(params.FileTitle);
    if (chosen.shortened) {
        common::BeepMsgBox(phrase(3477) + "\r\n" + phrase(3478), common::MB_OK, common::MB_ICONEXCLAMATION,
                           phrase(kSaveTitle));
        // The shortened name is not the one the planner picked in the dialog, so it is checked
        // here for an existing vehicle. With the error code, exists reports trouble without
        // throwing.
        std::error_code ec;
        if (FindVehicleFile(chosen.name) ||
            std::filesystem::exists(common::pathTable().RavoZererFolder + chosen.name, ec)) {
            common::BeepMsgBox(phrase(3294), common::MB_OK, common::MB_ICONCRITICAL, phrase(kSaveTitle));
            return false;
        }
    }
    // Only a plain name inside the vehicle folder is written; anything else
    // becomes a free name there.
    if (!IsPlainVehicleName(chosen.name))
        chosen.name = FindFreeVehicleName("Truck.LSC");
    // From here on the name is settled. Records and current file name are both brought up to date
    // before the write, because the file is made from the model.
    Form_Values();
    currentFileNames().VehicleFile = chosen.name;
    m_model->records().vehicle.setText(loadrecords::VehicleRecord::kFileName, 12, chosen.name);
    const std::string title = chosen.name.size() > 4 ? chosen.name.substr(0, chosen.name.size() - 4) : chosen.name;
    std::string why;
    if (!m_model->WriteVehicleFormFile(common::pathTable().RavoZererFolder + chosen.name, title, &why)) {
        common::BeepMsgBox(why, common::MB_OK, common::MB_ICONCRITICAL, phrase(kSaveTitle));
        return false;
    }
    // The vehicle joins the list only after its file exists, so a failed write adds no entry.
    AppendToTruckList(chosen.name);
    UseModelData = true;
    return true;
}

// Overwrites the current vehicle's file after asking. Without a usable file name it turns into a
// save under a new name, with the file dialog in place of the question.
bool frmCreateCLS::saveCurrentVehicle()
{
    const std::string name = loadrecords::TrimBlanks(currentFileNames().VehicleFile);
    if (VehicleHasNoFile(name) || !IsPlainVehicleName(name))
        return saveNewVehicle();
    if (common::BeepMsgBox(phrase(3479), common::MB_YESNO, common::MB_ICONQUESTION, phrase(3480)) != common::IDYES)
        return false;
    Form_Values();
    // A vehicle found elsewhere is written back where it is; otherwise the file goes into the
    // vehicle folder.
    const std::string path = FindVehicleFile(name).value_or(common::pathTable().RavoZererFolder + name);
    std::string why;
    const std::string title = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
    if (!m_model->WriteVehicleFormFile(path, title, &why)) {
        common::BeepMsgBox(why, common::MB_OK, common::MB_ICONCRITICAL, phrase(kSaveTitle));
        return false;
    }
    UseModelData = true;
    return true;
}

// Taking the focus makes the box being edited lose it, so leaveNumericBox tidies that box and
// fills the cylinder before the check reads the values.
void frmCreateCLS::cmdSave_Click()
{
    cmdSave->setFocus();
    if (!CheckVehicleFields())
        return;
    if (iMode == 1 ? saveNewVehicle() : saveCurrentVehicle())
        accept();
}

// The index is the item's position in SetMenuPhrases; 4 is the separator and does nothing.
void frmCreateCLS::mnuHelp_Click(int index)
{
    switch (index) {
    case 0: common::ShowHelpTopic(5, 1); break;
    case 1: common::ShowHelpTopic(5, 2); break;
    case 2: common::ShowHelpTopic(4, 1); break;
    case 3: common::ShowHelpTopic(12, 1); break;
    case 4: break;
    case 5: {
        common::frmAbout about(this);
        common::runModal(about);
        break;
    }
    default: common::MessageBeep(); break;
    }
    QApplication::restoreOverrideCursor();
}

// Runs whenever a numeric box loses the focus: it tidies the entry, redraws after an inside size
// and derives the cylinder after a maximum size.
void frmCreateCLS::leaveNumericBox(B b)
{
    QLineEdit* edit = box(b);
    if (edit->text().trimmed().isEmpty())
        edit->setText("0");
    edit->setText(common::QtText(common::CleanNumericEntry(common::StoredText(edit->text()))));
    const VehicleFormValues v = readBoxes();
    if (isInside(b) && v[B::InsideLength] != 0 && v[B::InsideWidth] != 0 && v[B::InsideHeight] != 0)
        DrawVehiclePreview();
    if (!isMaxSpace(b))
        return;
    // Zero counts as not yet entered, so a cylinder size the planner has typed is kept. With a
    // maximum width of 96 and height of 100, an empty cylinder becomes 48 wide and 100 high.
    for (B cylinder : {B::CylinderWidth, B::CylinderHeight})
        if (box(cylinder)->text().trimmed().isEmpty())
            box(cylinder)->setText("0");
    // The boxes are read again because the lines above may have changed them since v was taken.
    if (readBoxes()[B::CylinderWidth] == 0 && v[B::MaxWidth] > 0)
        box(B::CylinderWidth)->setText(Format4(v[B::MaxWidth] / 2));
    if (readBoxes()[B::CylinderHeight] == 0)
        box(B::CylinderHeight)->setText(Format4(v[B::MaxHeight]));
}

// Colours the captions of the box that gains or loses the focus and tidies a number on leaving.
// The description is not tidied, as it may hold any text. False lets the box handle the event as
// well.
bool frmCreateCLS::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const bool in = event->type() == QEvent::FocusIn;
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (watched != m_boxes[i])
            continue;
        for (QLabel* caption : m_captions[i])
            SetFocusColours(caption, in);
        if (in)
            common::SelectAllText(m_boxes[i]);
        else if (isNumeric(static_cast<B>(i)))
            leaveNumericBox(static_cast<B>(i));
    }
    return false;
}

// Form_Load has to come before the form runs, since the constructor leaves captions and boxes
// empty. True means a vehicle was saved, so the caller should use the new data.
bool ShowVehicleForm(QWidget* owner, int mode)
{
    frmCreateCLS form(static_cast<int16_t>(mode), owner);
    form.Form_Load();
    common::runModal(form);
    return form.UseModelData;
}

} // namespace calc
