/*
 * Runs the vehicle tab: a chooser of vehicle files, eight size fields, a preview picture and
 * buttons for the vehicle commands. Choosing a row ends in ChooserSelected, which reads the
 * vehicle file into the shared load records, shows the sizes from there and redraws the preview.
 * The chooser's rows mirror calc::vehicleList(), so FillTruckCombo must follow a change to that
 * list before a row is selected. Code that selects a row goes through selectRow, which silences
 * the chooser's signals and reads the vehicle itself. AnalysisChanged() is set where the user
 * changes something, not when the tab is merely refilled.
 */
#include "planner/vehicletab.h"

#include "planner/entryfields.h"
#include "planner/inputrecords.h"
#include "planner/mainform.h"
#include "planner/nifbatchfile.h"
#include "planner/shownvalue.h"

#include "calc/axleform.h"
#include "calc/formcontrols.h"
#include "calc/spacepreview.h"
#include "calc/trucktab.h"
#include "calc/vehiclefiles.h"
#include "calc/vehicleforms.h"
#include "calc/vehiclemodel.h"

#include "common/colours.h"
#include "common/dialogflag.h"
#include "common/imagechooser.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/numbers.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/propertyids.h"
#include "common/qttext.h"
#include "common/screenmode.h"
#include "common/val.h"

#include "loadrecords/numbers.h"
#include "loadrecords/records.h"
#include "platform/ini.h"
#include "platform/text.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QValidator>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

namespace planner {

namespace {

// Both tables run in the order of the eight fields; the prompts of the last two fields repeat
// those of the first two.
constexpr std::array<int, 8> kCaptionPhrases = {1205, 1206, 1797, 749, 560, 559, 1800, 1799};
constexpr std::array<int, 8> kTagPhrases = {1461, 1463, 1462, 1464, 4529, 4530, 1461, 1463};

using calc::SetFocusColours;
using common::PhraseText;
using common::QtText;
using common::StoredText;

// The chooser's rows: a tab, the file name padded to 12, a tab and the
// description padded to 25, drawn as two columns, the first as wide as
// "WWWWWWWW.WWW".
class TwoColumnDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        // The row text starts with a tab, so part 0 is empty and the file name and description are
        // parts 1 and 2. value() gives an empty string for a part that is not there.
        const QStringList columns = plain.text.split('\t');
        // The row's background only: the base paint would fill the text in again.
        plain.text.clear();
        QStyle* style = plain.widget ? plain.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        const QFontMetrics metrics(option.font);
        const int first = metrics.horizontalAdvance("WWWWWWWW.WWW");
        // Saved and restored because the view goes on to use the same painter for other rows.
        painter->save();
        painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                               : option.palette.text().color());
        QRect cell = option.rect.adjusted(2, 0, 0, 0);
        painter->drawText(cell, Qt::AlignVCenter, columns.value(1));
        // The second column begins 8 pixels after the widest file name.
        cell.setLeft(cell.left() + first + 8);
        painter->drawText(cell, Qt::AlignVCenter, columns.value(2));
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QFontMetrics metrics(option.font);
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        // Must cover what paint uses: both column widths, the inset of 2 and the gap of 8, which
        // leaves 6 of the 16 pixels at the right edge.
        return {metrics.horizontalAdvance("WWWWWWWW.WWW") + metrics.horizontalAdvance(QString(25, 'W')) + 16,
                base.height()};
    }
};

// Parses the text on screen, not the exact value behind it that ShownValue would return.
calc::TruckFields fieldValues(const std::array<QLineEdit*, 8>& fields)
{
    calc::TruckFields values{};
    for (std::size_t i = 0; i < fields.size(); ++i)
        values[i] = common::Val(StoredText(fields[i]->text()));
    return values;
}

} // namespace

// The slot for the vehicle directory window. It starts empty, and the two commands that use it
// return early while it is.
VehicleDirectoryOpener& vehicleDirectoryOpener()
{
    static VehicleDirectoryOpener opener;
    return opener;
}

VehicleTab::VehicleTab(MainForm& window) : m_window(window)
{
    setObjectName("VehicleTab");
    buildLayout();
}

VehicleTab::~VehicleTab() = default;

// Creates the widgets and connects them. Captions come later from SetTruckTabPhrases, and the rows
// from FillTruckCombo.
void VehicleTab::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    pan3Truck = new QLabel;
    cbogTruck = new QComboBox;
    cbogTruck->setItemDelegate(new TwoColumnDelegate(cbogTruck));
    cbogTruck->setMinimumContentsLength(40);
    top->addWidget(pan3Truck);
    top->addWidget(cbogTruck, 1);
    layout->addLayout(top);
    auto* middle = new QHBoxLayout;
    m_frame = new QWidget;
    auto* grid = new QGridLayout(m_frame);
    pan3TruckDims = new QLabel;
    grid->addWidget(pan3TruckDims, 0, 0, 1, 2);
    for (std::size_t i = 0; i < txtcTruckDim.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        pan3TruckDim[i] = new QLabel;
        txtcTruckDim[i] = new QLineEdit("0.0000");
        // The filter on this tab sees the field's focus changes, which drive the prompts, the
        // colours and the cleaning of entries.
        txtcTruckDim[i]->installEventFilter(this);
        grid->addWidget(pan3TruckDim[i], row, 0);
        grid->addWidget(txtcTruckDim[i], row, 1);
        if (i < lblcTruckDim.size()) {
            lblcTruckDim[i] = new QLabel;
            lblcTruckDim[i]->hide();
            // The label shares the grid cell with its edit field; setFieldsAsLabels shows one of
            // the two at a time.
            grid->addWidget(lblcTruckDim[i], row, 1);
        }
        SetFocusColours(pan3TruckDim[i], false);
    }
    grid->setRowStretch(static_cast<int>(txtcTruckDim.size()) + 1, 1);
    SetFocusColours(pan3Truck, false);
    SetFocusColours(pan3TruckDims, false);
    // The values change through the vehicle form and the commands, not here.
    m_frame->setEnabled(false);
    middle->addWidget(m_frame);
    picTruck = new QLabel;
    picTruck->setMinimumSize(260, 200);
    // The outer is looked up by key at each resize, since RefreshTruckPreview remakes it and a
    // handle kept from here could be out of date.
    calc::DrawAgainWhenResized(picTruck, [this] { drawPreview(common::FindOuterByKey("nqSpace")); });
    middle->addWidget(picTruck, 1);
    layout->addLayout(middle, 1);
    auto* buttons = new QHBoxLayout;
    cmdNewTruck = new QPushButton;
    cmdEditTruck = new QPushButton;
    cmdAxelInfo = new QPushButton;
    for (QPushButton* b : {cmdNewTruck, cmdEditTruck, cmdAxelInfo})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // The product tab's second row again, so the vehicle tab can go on from here.
    auto* commands = new QHBoxLayout;
    // Paired with m_commands by position, so there must be an action for each button in that
    // array.
    const std::array<std::function<void()>, 4> actions = {
        [this] { m_window.InputOptionsCommand(); },
        [this] { m_window.ProblemNameAndCode(); },
        [this] { m_window.LoadingOptions(); },
        [this] { m_window.mnuFile_Click(5); },
    };
    for (std::size_t b = 0; b < m_commands.size(); ++b) {
        m_commands[b] = new QPushButton;
        connect(m_commands[b], &QPushButton::clicked, this, actions[b]);
        commands->addWidget(m_commands[b]);
    }
    layout->addLayout(commands);
    cbogTruck->installEventFilter(this);
    // Qt emits currentIndexChanged before activated when the user picks another row. The row read
    // here is remembered so that the activated handler does not read the same file a second time.
    connect(cbogTruck, &QComboBox::currentIndexChanged, this, [this](int row) {
        m_readOnChange = row;
        ChooserSelected();
    });
    // Choosing the row that is already selected reads its vehicle file too: the
    // row shown may not be the analysis' vehicle yet (a new analysis, an opened file).
    connect(cbogTruck, &QComboBox::activated, this, [this](int row) {
        AnalysisChanged() = true; // only the user activates a row
        if (row != m_readOnChange)
            ChooserSelected();
        // Cleared after each pick, so choosing the same row again reads its file again.
        m_readOnChange = -1;
    });
    connect(cmdNewTruck, &QPushButton::clicked, this, [this] { NewTruck(); });
    connect(cmdEditTruck, &QPushButton::clicked, this, [this] { EditTruck(); });
    connect(cmdAxelInfo, &QPushButton::clicked, this, [this] { AxleInfo(); });
}

// Loads the vehicle list if it is still empty, then sets the captions, the prompts and one numeric
// validator shared by the eight fields.
void VehicleTab::SetTruckTabPhrases()
{
    if (calc::vehicleList().Rows.empty())
        calc::RefreshTruckList();
    FillTruckCombo();
    QValidator* decimal = calc::NumericValidator(this);
    for (std::size_t i = 0; i < txtcTruckDim.size(); ++i) {
        pan3TruckDim[i]->setText(PhraseText(kCaptionPhrases[i]));
        m_tags[i] = common::GetPhrase(kTagPhrases[i]);
        txtcTruckDim[i]->setValidator(decimal);
    }
    pan3Truck->setText(PhraseText(3444));
    pan3TruckDims->setText(PhraseText(1204));
    m_chooserTag = common::GetPhrase(1459);
    cmdNewTruck->setText(PhraseText(4665));
    cmdEditTruck->setText(PhraseText(3480));
    cmdAxelInfo->setText(PhraseText(3488));
}

void VehicleTab::FillTruckCombo()
{
    // Clearing and adding rows move the current index; unblocked, that would read a vehicle file
    // and overwrite the analysis' vehicle during a refill.
    const QSignalBlocker quiet(cbogTruck);
    cbogTruck->clear();
    for (const calc::VehicleListRow& row : calc::vehicleList().Rows) {
        // The leading tab makes the parts line up with what TwoColumnDelegate draws.
        const std::string text = "\t" + platform::text::padFixed(row.FileName, 12) + "\t" +
            platform::text::padFixed(row.Description, 25);
        cbogTruck->addItem(QtText(text), QtText(row.FileName));
    }
}

// Selects the default vehicle from the user's settings if it is in the list. Otherwise a vehicle
// the analysis already has is left alone.
void VehicleTab::FillDefaultTruck()
{
    const std::string name = loadrecords::TrimBlanks(platform::ini::getString(common::pathTable().UserSettingsPath, "TrucksUsed",
                                                              "DefaultTruck", "", calc::kMaxVehicleName + 1));
    // An empty name is kept out of the search and treated as not found.
    if (const int row = name.empty() ? -1 : calc::FindTruckRow(name); row >= 0) {
        selectRow(row);
        return;
    }
    // Without a default the analysis takes the vehicle that the chooser shows, so the
    // tab never names a vehicle whose sizes it does not hold.
    if (loadrecords::TrimBlanks(calc::currentFileNames().VehicleFile).empty())
        selectRow(chosenRow());
}

void VehicleTab::showFields(const std::array<double, 8>& values)
{
    for (std::size_t i = 0; i < txtcTruckDim.size(); ++i)
        ShowValue(*txtcTruckDim[i], values[i]);
}

// Switches the fields that have a label between editable and read-only display. The label copies
// the text at this moment, so new values must be written to the fields first.
void VehicleTab::setFieldsAsLabels(bool labels)
{
    for (std::size_t i = 0; i < lblcTruckDim.size(); ++i) {
        lblcTruckDim[i]->setText(txtcTruckDim[i]->text());
        lblcTruckDim[i]->setVisible(labels);
        txtcTruckDim[i]->setVisible(!labels);
        txtcTruckDim[i]->setReadOnly(labels);
        txtcTruckDim[i]->setFocusPolicy(labels ? Qt::NoFocus : Qt::StrongFocus);
    }
}

bool VehicleTab::fieldsAsLabels() const
{
    // Asks for the label's own hidden flag, because isVisible() would also be false whenever the
    // tab itself is not on screen.
    return !lblcTruckDim[0]->isHidden();
}

// Refills the tab from the current records without reading the vehicle file again. While bFirst is
// set ChooserSelected returns at once, so selectRow only moves the chooser; in NIF mode the flag
// is dropped early and the file is read after all.
void VehicleTab::TruckRest_Fields()
{
    bFirst = true;
    showFields(calc::TruckTabValues(false));
    setFieldsAsLabels(false);
    if (common::pathTable().NifMode)
        bFirst = false;
    selectRow(calc::TruckRowForCurrent());
    bFirst = false;
    // The English values lie 20 places after the metric ones, so the height is value 29 with Units
    // 1 and value 9 otherwise. A height of zero leaves the field as it was.
    const int set = common::pathTable().Units == 1 ? 20 : 0;
    if (const float height = loadrecords::loadRecords().vehicle.value(set + 9); height != 0)
        ShowValue(*txtcTruckDim[5], height);
    // Done after the height is written, so the label takes the new text.
    setFieldsAsLabels(true);
    const auto v = [this](int i) { return ShownValue(*txtcTruckDim[static_cast<std::size_t>(i)]); };
    // The preview is remade only when the first three sizes are all nonzero.
    if (v(0) != 0 && v(1) != 0 && v(2) != 0)
        RefreshTruckPreview();
    refreshCaption();
}

// Moves the chooser and reads the vehicle exactly once. Qt sends no change signal for a row that
// is already current, so the signal is blocked and ChooserSelected called directly. A row of -1 or
// beyond the end is moved to the nearest one.
void VehicleTab::selectRow(int row)
{
    if (cbogTruck->count() == 0)
        return;
    {
        const QSignalBlocker quiet(cbogTruck);
        cbogTruck->setCurrentIndex(std::clamp(row, 0, cbogTruck->count() - 1));
    }
    // Forgets the row read earlier, so that the user's next pick of this row is not skipped.
    m_readOnChange = -1;
    ChooserSelected();
}

// With nothing selected this gives row 0. The inner max keeps the upper bound from falling below
// the lower one, which std::clamp does not allow.
int VehicleTab::chosenRow() const
{
    return std::clamp(cbogTruck->currentIndex(), 0, std::max(0, calc::vehicleList().LastIndex()));
}

std::string VehicleTab::rowFileName(int row) const
{
    const auto& rows = calc::vehicleList().Rows;
    if (rows.empty())
        return {};
    return rows[static_cast<std::size_t>(std::clamp(row, 0, static_cast<int>(rows.size()) - 1))].FileName;
}

// Makes the chosen row the analysis' vehicle. The order matters: the file fills the record, NIF
// restrictions are applied on top of it, and only then are the fields, labels, caption and preview
// taken from the result.
void VehicleTab::ChooserSelected()
{
    if (bFirst || calc::vehicleList().Rows.empty() || cbogTruck->currentIndex() < 0)
        return;
    const std::string name = loadrecords::TrimBlanks(rowFileName(chosenRow()));
    if (const auto path = calc::FindVehicleFile(name))
        calc::ReadTruckRecord(*path, false);
    if (common::pathTable().NifMode)
        ReadTruckRestrictions();
    calc::currentFileNames().VehicleFile = name;
    // The record needs the name as well as currentFileNames(), since reading the file does not go
    // through this line.
    loadrecords::loadRecords().vehicle.setText(loadrecords::VehicleRecord::kFileName, 12, name);
    showFields(calc::TruckTabValues(true));
    setFieldsAsLabels(true);
    refreshCaption();
    RefreshTruckPreview();
}

std::string VehicleTab::SetTruckTab() const
{
    return calc::TruckTabCaption(cbogTruck->count() == 0 ? std::string() : rowFileName(chosenRow()));
}

void VehicleTab::refreshCaption()
{
    // Tab 1 is the vehicle tab; EditTruck and mnuDSH rely on the same position.
    m_window.tabs().setTabText(1, QtText(SetTruckTab()));
}

// A name that is not in the list selects the first row, so the chooser and the analysis still
// agree on a vehicle.
void VehicleTab::SelectTruck(const std::string& name)
{
    const int row = calc::FindTruckRow(name);
    if (row >= 0)
        selectRow(row);
    else if (cbogTruck->count() > 0)
        selectRow(0);
}

// Remakes the space outer from the sizes on screen and draws it. It has to be remade before it is
// sized, and its faces are set before the drawing, which uses the finished outer.
void VehicleTab::RefreshTruckPreview()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string name = loadrecords::TrimBlanks(rowFileName(chosenRow()));
    const calc::TruckFields fields = fieldValues(txtcTruckDim);
    const GkHandle space = calc::RemakeSpaceOuter(name, calc::kTabSpaceLevel);
    calc::SizeTabSpaceOuter(space, name, fields);
    // Field 5 is the load height, the same field that TruckRest_Fields fills from the record.
    calc::SetLoadHeightValues(fields[5]);
    calc::ShowSpaceFaces(space, name);
    drawPreview(space);
    QApplication::restoreOverrideCursor();
}

void VehicleTab::drawPreview(GkHandle space)
{
    // Before the layout has run the label can be smaller than its minimum, so the picture is drawn
    // at 260 by 200 or larger.
    picTruck->setPixmap(QPixmap::fromImage(calc::DrawSpacePreview(picTruck->size().expandedTo(picTruck->minimumSize()), space)));
}

// Shows the sizes read from the outers. The labels are copied separately, so the switch between
// labels and edit fields stays as it is.
void VehicleTab::SetInputDataTruck()
{
    const auto values = calc::ReadTruckOuters();
    for (std::size_t i = 0; i < values.size(); ++i)
        ShowValue(*txtcTruckDim[i], values[i]);
    for (std::size_t i = 0; i < lblcTruckDim.size(); ++i)
        lblcTruckDim[i]->setText(txtcTruckDim[i]->text());
}

// Writes the first six fields back. ShownValue supplies the exact numbers behind the rounded text,
// so showing and saving without an edit loses no digits.
void VehicleTab::SaveInputDataTruck()
{
    std::array<double, 6> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = ShownValue(*txtcTruckDim[i]);
    calc::WriteTruckOuters(values);
}

// Converts fields 6 and 7 only; the other six are left alone. Blank fields become 0 first, and
// Units other than 0 counts as 1.
void VehicleTab::ConvertUnits()
{
    for (std::size_t i : {6u, 7u})
        if (txtcTruckDim[i]->text().trimmed().isEmpty())
            txtcTruckDim[i]->setText("0");
    double length = ShownValue(*txtcTruckDim[6]);
    double width = ShownValue(*txtcTruckDim[7]);
    calc::ConvertTruckUnits(common::pathTable().Units != 0 ? 1 : 0, length, width);
    ShowValue(*txtcTruckDim[6], length);
    ShowValue(*txtcTruckDim[7], width);
}

// Reacts to focus changes on the chooser and the size fields. It returns false throughout, so the
// widgets still handle the events themselves.
bool VehicleTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const bool in = event->type() == QEvent::FocusIn;
    if (watched == cbogTruck) {
        SetFocusColours(pan3Truck, in);
        // The prompt describes the field being worked in; it goes when the field is left.
        m_window.setStatusText(1, in ? QtText(m_chooserTag) : QString());
        return false;
    }
    for (std::size_t i = 0; i < txtcTruckDim.size(); ++i) {
        if (watched != txtcTruckDim[i])
            continue;
        SetFocusColours(pan3TruckDims, in);
        SetFocusColours(pan3TruckDim[i], in);
        if (in) {
            m_window.setStatusText(1, QtText(m_tags[i]));
            common::SelectAllText(txtcTruckDim[i]);
        } else {
            m_window.setStatusText(1, QString());
            // Cleaning that leaves the text unchanged also leaves the exact value valid for
            // ShownValue; a changed text is parsed from then on.
            txtcTruckDim[i]->setText(QtText(CleanNumericEntry(StoredText(txtcTruckDim[i]->text()))));
            RefreshTruckPreview();
        }
    }
    return false;
}

// Opens the vehicle form in mode 1, where EditTruck uses 2. UseModelData is false while the form
// is open and afterwards tells whether it was accepted.
void VehicleTab::NewTruck()
{
    m_window.UseModelData = false;
    m_window.UseModelData = calc::ShowVehicleForm(&m_window.widget(), 1);
    if (!m_window.UseModelData)
        return;
    AnalysisChanged() = true;
    // Copied before the list is rebuilt, because selecting a row writes the current vehicle name
    // again.
    const std::string name = calc::currentFileNames().VehicleFile;
    calc::RefreshTruckList();
    FillTruckCombo();
    SelectTruck(name);
}

void VehicleTab::EditTruck()
{
    // The vehicle tab stays in front behind the form: it shows what the form edits.
    m_window.UseModelData = false;
    m_window.UseModelData = calc::ShowVehicleForm(&m_window.widget(), 2);
    // The old flag is kept in the test, so cancelling the form does not clear a change made
    // earlier.
    AnalysisChanged() = AnalysisChanged() || m_window.UseModelData;
    // Reads the chosen vehicle's file again so that the tab takes over what the form saved.
    if (m_window.UseModelData && cbogTruck->currentIndex() >= 0)
        ChooserSelected();
    m_window.tabs().setCurrentIndex(1);
}

// SetAxleInfo runs before the form opens and GetAxleInfo only after it is accepted, so a cancelled
// form neither reaches the records through that call nor marks the analysis as changed.
void VehicleTab::AxleInfo()
{
    calc::SetAxleInfo(loadrecords::loadRecords());
    const std::string name = loadrecords::TrimBlanks(calc::currentFileNames().VehicleFile);
    // Cuts a dot and three letters from the name: ABCDEF.XYZ is titled ABCDEF, while a name of
    // four characters or fewer is kept whole.
    const std::string title = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
    if (calc::ShowAxleForm(&m_window.widget(), 1, title, name)) {
        calc::GetAxleInfo(loadrecords::loadRecords());
        AnalysisChanged() = true;
    }
}

// Opens the directory window in mode 2 and returns to the vehicle chosen before.
void VehicleTab::TruckDirectory()
{
    // Taken before the window opens, since refilling the chooser loses the selected row.
    const std::string kept = platform::text::toUpperAscii(loadrecords::TrimBlanks(rowFileName(chosenRow())));
    m_window.UseModelData = false;
    if (!vehicleDirectoryOpener())
        return;
    m_window.UseModelData = vehicleDirectoryOpener()(&m_window.widget(), 2, {});
    if (!m_window.UseModelData)
        return;
    FillTruckCombo();
    // If the vehicle is no longer listed no row is read, and the analysis keeps the vehicle data
    // it has.
    if (const int row = calc::FindTruckRow(kept); row >= 0)
        selectRow(row);
}

void VehicleTab::DefaultTruck()
{
    const int row = cbogTruck->currentIndex();
    // The first row is treated like no selection and passes an empty name to the window.
    const std::string calling = row <= 0 ? std::string() : loadrecords::TrimBlanks(rowFileName(row));
    m_window.UseModelData = false;
    if (!vehicleDirectoryOpener())
        return;
    m_window.UseModelData = vehicleDirectoryOpener()(&m_window.widget(), 4, calling);
    if (!m_window.UseModelData)
        return;
    FillTruckCombo();
    // The name is asked for after the window closes, so a newly set default is the one selected.
    if (const int found = calc::FindTruckRow(calc::GetDefaultTruckName()); found >= 0)
        selectRow(found);
}

// Index 0 asks for a colour and needs an existing space outer, while index 1 uses the yellow faces
// without asking. The image properties are removed and the preview redrawn on each path, a
// cancelled dialog included.
void VehicleTab::mnuColour(int index)
{
    const GkHandle space = common::FindOuterByKey(calc::kSpaceKey);
    if (index == 0 && space > 0) {
        const uint32_t colour = common::ChooseColour(this);
        // A cancelled dialog still returns a colour value, so the cancel flag decides whether it
        // is used.
        if (!common::ColourDialogCancelled()) {
            AnalysisChanged() = true;
            common::SetAllFaceColours(space, colour);
            common::SetWordProp(space, common::PropFaceStyle, 0);
        }
    } else if (index == 1) {
        AnalysisChanged() = true;
        common::SetYellowFaces(space);
        common::SetWordProp(space, common::PropFaceStyle, 0);
    }
    common::RemoveProp(space, common::PropImageFile);
    common::RemoveProp(space, common::PropImageMode);
    RefreshTruckPreview();
}

void VehicleTab::mnuDSH(int index)
{
    if (index != 0)
        return;
    // Set to -1 before the chooser opens; a flag still at -1 afterwards means nothing was chosen,
    // and the preview and the changed mark are left alone.
    common::DialogFlag() = -1;
    if (m_window.tabs().currentIndex() != 1) {
        common::MessageBeep();
        return;
    }
    const GkHandle space = common::FindOuterByKey(calc::kSpaceKey);
    // Shows the six faces except face 2, which is hidden, before the image chooser opens.
    for (uint16_t face = 0; face < 6; ++face)
        common::SetWordProp(space, common::PropShowFaceA + face, face == 2 ? 0 : 1);
    common::ShowImageWrapChooser(space, &m_window.widget());
    if (common::DialogFlag() != -1) {
        AnalysisChanged() = true;
        RefreshTruckPreview();
    }
}

} // namespace planner
