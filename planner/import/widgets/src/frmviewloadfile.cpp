/*
 * Shows what the import code wrote into the temporary object file and lets the user step through
 * it, replace it or export it. Form_Load runs the first import for the mode, and showLoad then
 * draws the result, fills the text fields and lists the grid rows; later successful imports end in
 * showLoad too. Drawing comes first because it reloads the import slot in which the fields are
 * then looked up. For an order, the stepper decides which line to read and remembers which are
 * included, while readLine does the import. Exports are reached through a table indexed by mode,
 * and m_exported decides whether closing asks first.
 */
#include "palletimport/frmviewloadfile.h"

#include "palletimport/filechoice.h"
#include "palletimport/loadfileviewerimport.h"
#include "palletimport/loadfileviewerrows.h"
#include "palletimport/palletloadconversion.h"
#include "palletimport/palletloadfile.h"
#include "slotpicture.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/palletimport.h"
#include "planner/productforms.h"
#include "productdb/analysisproducts.h"
#include "products/frmlfdesc.h"

#include "common/formplacement.h"
#include "common/frmabout.h"
#include "common/help.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/propertyids.h"
#include "common/qttext.h"
#include "common/screenmode.h"
#include "common/waitcursor.h"

#include "platform/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace palletimport {
namespace {

using common::PlaceInTwips;

constexpr int kFormWidth = 9600, kFormHeight = 7200;

// Looks in the load the slot holds at the moment of the call; zero or negative results both become
// 0, meaning not found.
GkHandle findInSlot(const std::string& key)
{
    const GkHandle outer =
        GkLoadFindOuterByString(planner::importFileHandles().CurrentLoad, key.c_str(), common::PropKey);
    return outer > 0 ? outer : 0;
}

QString phrase(int number)
{
    return common::PhraseText(number);
}

// Lets the window repaint during long work. User input is held back, so a click cannot start a
// second command in the middle of the first.
void yieldToEvents()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The outer a pack is drawn and named by: a recessed pack by its cylinder or
// trapezoid stack when the build has one (the last found wins).
GkHandle packShownOuter()
{
    // Without a pack this remains 0 and is returned as such; the field code then shows empty
    // texts. The stacks are looked for only when the pack has a positive recess.
    GkHandle pack = findInSlot("nqBuild1SP1");
    if (pack != 0 && common::GetWordProp(pack, common::PropRecess) > 0) {
        for (const char* key : {"nqBuild1CylinderStackSP1", "nqBuild1TrapStackSP1"})
            if (const GkHandle stack = findInSlot(key))
                pack = stack;
    }
    return pack;
}

} // namespace

ViewerExports& viewerExports()
{
    // One table for the whole program, created on first use. An export must be entered before a
    // viewer is constructed, because setTexts decides then which buttons are enabled.
    static ViewerExports exports;
    return exports;
}

frmViewLoadFile::frmViewLoadFile(ViewerMode mode, QWidget* parent) : QDialog(parent), m_mode(mode)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::ui::twipsToRect(0, 0, kFormWidth, kFormHeight, common::FormScale()).size());
    // The order matters: setTexts writes to the buttons and menu items that the two calls before
    // it create.
    buildControls();
    buildMenus();
    setTexts();
}

frmViewLoadFile::~frmViewLoadFile() = default;

void frmViewLoadFile::buildControls()
{
    const bool order = m_mode == ViewerMode::OrderFulfilment;
    // Places a left-hand caption in the column that starts at 120 twips; the value fields start at
    // 1680.
    auto caption = [this](int top, int number) {
        QLabel* label = PlaceInTwips<QLabel>(this, 120, top, 1500, 255);
        label->setText(phrase(number));
        return label;
    };
    const bool pack = m_mode == ViewerMode::SecondaryPack;
    caption(360, 854);
    lblcLoadID = PlaceInTwips<QLabel>(this, 1680, 360, 3480, 255);
    caption(660, 3509);
    txtDescInfo = PlaceInTwips<QPlainTextEdit>(this, 1680, 660, 3480, 540);
    caption(1260, pack ? 4622 : 3116);
    lblcPalletName = PlaceInTwips<QLabel>(this, 1680, 1260, 3480, 255);
    caption(1560, pack ? 5887 : 3514);
    lblPalletDesc = PlaceInTwips<QLabel>(this, 1680, 1560, 3480, 255);
    for (QLabel* value : {lblcLoadID, lblcPalletName, lblPalletDesc})
        value->setStyleSheet("QLabel { background: white; border: 1px solid gray; }");

    // The order lines' step row starts under the captions, so that the description
    // button keeps room for its caption beside the step buttons.
    const int stepTop = order ? 1908 : 2040;
    cmdPrev = PlaceInTwips<QPushButton>(this, 120, stepTop, 495, 375);
    lblUnitloadNo = PlaceInTwips<QLabel>(this, 675, stepTop + 60, 1140, 255);
    lblUnitloadNo->setAlignment(Qt::AlignCenter);
    cmdNext = PlaceInTwips<QPushButton>(this, 1875, stepTop, 495, 375);
    // Both layouts end at the right edge of the value fields: 2460 + 2700 and 1680 + 3480 are both
    // 5160 twips. The order layout starts further right to clear the step buttons, which end at
    // 2370.
    cmdInfo = PlaceInTwips<QPushButton>(this, order ? 2460 : 1680, stepTop, order ? 2700 : 3480, 375);
    chkIncludePalletLoad = PlaceInTwips<QCheckBox>(this, 120, 2340, 5040, 300);

    picPLoad = PlaceInTwips<QLabel>(this, 5280, 360, 4080, order ? 2268 : 2580);
    picPLoad->setStyleSheet("background: white;");
    picPLoad->setFrameShape(QFrame::Panel);
    picPLoad->setFrameShadow(QFrame::Sunken);

    sprdPalletLoads = PlaceInTwips<QTableWidget>(this, 120, 3060, 9240, 2760);
    // The grid is for reading only; its rows are rebuilt by fillGrid and edits would have nowhere
    // to go.
    sprdPalletLoads->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sprdPalletLoads->setSelectionBehavior(QAbstractItemView::SelectRows);
    sprdPalletLoads->verticalHeader()->hide();

    // Four buttons of 2190 twips with gaps of 160 span the grid's width: 120 + 4 * 2190 + 3 * 160
    // = 9360, the same right edge as 120 + 9240.
    cmdExport = PlaceInTwips<QPushButton>(this, 120, 6000, 2190, 450);
    cmdAnalysis = PlaceInTwips<QPushButton>(this, 2470, 6000, 2190, 450);
    cmdAnother = PlaceInTwips<QPushButton>(this, 4820, 6000, 2190, 450);
    cmdClose = PlaceInTwips<QPushButton>(this, 7170, 6000, 2190, 450);

    // The order controls are created in every mode and only hidden, so the other methods can use
    // their pointers without a null test.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPrev, cmdNext, lblUnitloadNo, chkIncludePalletLoad})
        w->setVisible(order);
    cmdInfo->setVisible(!pack);

    connect(cmdPrev, &QPushButton::clicked, this, [this] { PreviousLine(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { NextLine(); });
    connect(chkIncludePalletLoad, &QCheckBox::clicked, this, [this] { IncludeClicked(); });
    connect(cmdInfo, &QPushButton::clicked, this, [this] { DescriptionClicked(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { ExportToFile(); });
    connect(cmdAnalysis, &QPushButton::clicked, this, [this] { ExportToAnalysis(); });
    connect(cmdAnother, &QPushButton::clicked, this, [this] { ImportAnother(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { CloseClicked(); });
}

void frmViewLoadFile::buildMenus()
{
    menuBar = new QMenuBar(this);
    // Keeps the menu bar inside the dialog on platforms that would otherwise move it to a bar of
    // their own.
    menuBar->setNativeMenuBar(false);
    QMenu* file = menuBar->addMenu(phrase(5));
    // The positions are fixed numbers used elsewhere: 0, 4, 6 and 8 carry commands, and 3, 5 and 7
    // are separators.
    for (std::size_t i = 0; i < fileItems.size(); ++i) {
        QAction* item = (i == 3 || i == 5 || i == 7) ? file->addSeparator() : file->addAction(QString());
        fileItems[i] = item;
    }
    // Entries 1 and 2 have no command. They stay in the array, hidden, so that the later entries
    // keep their numbers.
    fileItems[1]->setVisible(false);
    fileItems[2]->setVisible(false);
    connect(fileItems[0], &QAction::triggered, this, [this] { ImportAnother(); });
    connect(fileItems[4], &QAction::triggered, this, [this] { ExportToFile(); });
    connect(fileItems[6], &QAction::triggered, this, [this] { ExportToAnalysis(); });
    connect(fileItems[8], &QAction::triggered, this, [this] { CloseClicked(); });

    QMenu* help = menuBar->addMenu(phrase(7));
    // The position in this array is the number HelpClicked switches on, and 0 stands for a
    // separator. Inserting an entry shifts the cases after it.
    const std::array<int, 7> helpPhrases{20, 38, 159, 1635, 6257, 0, 4419};
    for (std::size_t i = 0; i < helpPhrases.size(); ++i) {
        if (helpPhrases[i] == 0) {
            help->addSeparator();
            continue;
        }
        // Copied into the lambda by value, since the loop variable is gone when the menu item is
        // chosen.
        const int item = static_cast<int>(i);
        connect(help->addAction(phrase(helpPhrases[i])), &QAction::triggered, this, [this, item] { HelpClicked(item); });
    }
    // The dialog has no layout to place the bar. This runs after the menus are added, so that the
    // height hint takes them into account.
    menuBar->setGeometry(0, 0, width(), menuBar->sizeHint().height());
}

void frmViewLoadFile::setTexts()
{
    // The export tables are indexed by the mode's value less one, here as in ExportToFile,
    // ExportToAnalysis and mayClose.
    const int index = static_cast<int>(m_mode) - 1;
    const bool pack = m_mode == ViewerMode::SecondaryPack;
    const int another = m_mode == ViewerMode::PalletLoad ? 4291 : pack ? 5591 : 5585;
    setWindowTitle(common::QtText(ViewerCaption(m_mode)));
    fileItems[0]->setText(phrase(another));
    fileItems[4]->setText(phrase(pack ? 6479 : 3552));
    fileItems[6]->setText(phrase(4292));
    fileItems[8]->setText(phrase(855));
    cmdInfo->setText(phrase(3551));
    cmdPrev->setText("<");
    cmdNext->setText(">");
    chkIncludePalletLoad->setText(phrase(5584));
    cmdExport->setText(phrase(pack ? 6479 : 3552)); // 5887 is the stack's description caption
    cmdAnalysis->setText(phrase(4292));
    cmdAnother->setText(phrase(m_mode == ViewerMode::PalletLoad ? 7556 : pack ? 5591 : 5585));
    cmdClose->setText(phrase(855));
    // Button and menu entry take their state from the same test, so they are enabled or disabled
    // together. It is made once, during construction.
    const bool toFile = static_cast<bool>(viewerExports().toFile[index]);
    const bool toAnalysis = static_cast<bool>(viewerExports().toAnalysis[index]);
    cmdExport->setEnabled(toFile);
    fileItems[4]->setEnabled(toFile);
    cmdAnalysis->setEnabled(toAnalysis);
    fileItems[6]->setEnabled(toAnalysis);
    // Fitting depends on the final captions, so it comes after all texts are set.
    for (QPushButton* button : {cmdExport, cmdAnalysis, cmdAnother, cmdClose, cmdInfo})
        common::FitCaption(button);
}

bool frmViewLoadFile::Form_Load()
{
    bool shown = true;
    {
        const common::WaitCursor busy;
        // Without a source path nothing is imported and the result stays true, so the window opens
        // empty. Only an import that was tried and failed gives false.
        if (!platform::text::trim(planner::ImportSource().Path).empty())
            shown = importFirst();
        m_exported = false;
        common::CentreOnScreen(this);
        // A screen mode that fills the screen puts the viewer beside the taskbar.
        common::MoveClearOfTaskbar(this);
    }
    return shown;
}

// Each case returns before showLoad when its import fails, so the fields and the grid are filled
// only from a complete import.
bool frmViewLoadFile::importFirst()
{
    switch (m_mode) {
    case ViewerMode::PalletLoad:
        if (!ImportPalletLoad(m_unitLoad))
            return false;
        break;
    case ViewerMode::SecondaryPack:
        if (!ImportSecondaryPack())
            return false;
        break;
    case ViewerMode::OrderFulfilment:
        if (!ImportOrderFulfillmentPalletLoad(m_unitLoad, 1, m_lineCount))
            return false;
        m_stepper.reset(m_lineCount);
        break;
    }
    showLoad();
    return true;
}

// Draws, names and lists what the last import wrote.
void frmViewLoadFile::showLoad()
{
    if (m_mode == ViewerMode::SecondaryPack) {
        // Drawing reloads the slot, so the fields are read after it and come from the same load as
        // the picture.
        DrawSecondaryPack();
        SecondaryPack_Fields();
    } else {
        DrawUnitLoad();
        UnitLoad_Fields();
    }
    fillGrid();
    if (m_mode == ViewerMode::OrderFulfilment) {
        // Setting the box in code does not raise clicked, the signal IncludeClicked is connected
        // to, so showing a line does not write to the stepper.
        chkIncludePalletLoad->setChecked(m_stepper.included(m_stepper.current()));
        updateStepButtons();
    }
}

// The object file the last import wrote, reloaded and drawn: the build with its
// pallet extras, or the pack (by its stack when it is recessed).
void frmViewLoadFile::drawOuter(bool unitLoad)
{
    const common::WaitCursor busy;
    picPLoad->clear();
    // Reloading first means that the lookups below search the file as written, without the extras
    // an earlier drawing added to the load in memory.
    ReloadCleanPalletLoadFile();
    const GkHandle load = planner::importFileHandles().CurrentLoad;
    GkHandle shown = 0;
    if (unitLoad) {
        shown = findInSlot("nqBuild1");
        // The extras belong to a build's pattern content, so they are set up only when a build was
        // found.
        if (shown != 0)
            planner::SetupPalletExtras(planner::GetPatternContentOuter(shown), load, false);
    } else {
        shown = packShownOuter();
    }
    picPLoad->setPixmap(DrawSlotOuter(shown, picPLoad->size()));
}

void frmViewLoadFile::DrawUnitLoad()
{
    drawOuter(true);
}

void frmViewLoadFile::DrawSecondaryPack()
{
    drawOuter(false);
}

void frmViewLoadFile::UnitLoad_Fields()
{
    // The object file the import wrote holds no "nqInput": its build carries the
    // product code the rebuild took from it.
    const GkHandle build = findInSlot("nqBuild1");
    GkHandle input = findInSlot("nqInput");
    if (input == 0)
        input = build;
    // With neither an input nor a build the code is empty, and the identification shows just the
    // source name and a blank.
    const std::string code = input ? common::GetStringProp(input, common::PropProductCode) : std::string();
    lblcLoadID->setText(common::QtText(planner::ImportSource().Name + " " + code));
    txtDescInfo->setPlainText(common::QtText(build ? common::GetStringProp(build, common::PropLoadDescription) : std::string()));
    if (const GkHandle base = findInSlot("nqBuild1Pb")) {
        lblcPalletName->setText(common::QtText(common::GetStringProp(base, common::PropName)));
        lblPalletDesc->setText(common::QtText(common::GetStringProp(base, common::PropDescription)));
    }
    if (m_mode == ViewerMode::OrderFulfilment)
        lblUnitloadNo->setText(common::QtText(m_stepper.label()));
}

void frmViewLoadFile::SecondaryPack_Fields()
{
    const GkHandle pack = findInSlot("nqBuild1SP1");
    const std::string code = pack ? common::GetStringProp(pack, common::PropProductCode) : std::string();
    lblcLoadID->setText(common::QtText(planner::ImportSource().Name + " " + code));
    txtDescInfo->setPlainText(common::QtText(pack ? common::GetStringProp(pack, common::PropLoadDescription) : std::string()));
    // Identification and description text come from the pack itself, while the two stack fields
    // use the outer that is drawn. For a recessed pack with a cylinder stack those fields
    // therefore name the stack.
    const GkHandle named = packShownOuter();
    lblcPalletName->setText(common::QtText(named ? common::GetStringProp(named, common::PropName) : std::string()));
    lblPalletDesc->setText(common::QtText(named ? common::GetStringProp(named, common::PropDescription) : std::string()));
}

void frmViewLoadFile::fillGrid()
{
    const common::WaitCursor busy;
    const auto& source = planner::ImportSource();
    // Which columns exist depends on the mode, the load type and whether the program shows English
    // units, so the headers are rebuilt on each fill and not just the rows.
    const auto columns = ViewerGridColumns(m_mode, source.LoadType, planner::programUnits().english());
    // Painting is off while the cells are replaced and comes back on after the last row; a return
    // added in between would leave the grid frozen.
    sprdPalletLoads->setUpdatesEnabled(false);
    sprdPalletLoads->clear();
    sprdPalletLoads->setColumnCount(static_cast<int>(columns.size()));
    const QFontMetrics metrics(font());
    const auto scale = common::FormScale();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int column = static_cast<int>(c);
        sprdPalletLoads->setHorizontalHeaderItem(column, new QTableWidgetItem(common::QtText(columns[c].header)));
        sprdPalletLoads->setColumnHidden(column, columns[c].hidden);
        // A width is given as a number of capital W's: 10 means the width of ten W's in the
        // window's font, multiplied by the horizontal form scale.
        sprdPalletLoads->setColumnWidth(column, static_cast<int>(metrics.horizontalAdvance(QString(columns[c].widthW, 'W')) *
                                                                 scale.x));
    }
    const auto rows = ViewerGridRows(m_mode);
    sprdPalletLoads->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Stops at the shorter of the row and the column list, so a row with too few cells leaves
        // blanks and surplus cells are dropped.
        for (std::size_t c = 0; c < rows[r].cells.size() && c < columns.size(); ++c) {
            // The table takes ownership of the item in setItem and deletes it when it is cleared.
            auto* item = new QTableWidgetItem(common::QtText(rows[r].cells[c]));
            if (c == 2) {
                // The colour is packed with red in the lowest byte, the reverse of Qt's usual
                // order: 0x0000FF becomes (255, 0, 0), red, and 0xFF0000 becomes blue.
                const auto bgr = static_cast<uint32_t>(rows[r].labelBackground);
                item->setBackground(QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
            }
            sprdPalletLoads->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
        yieldToEvents();
    }
    sprdPalletLoads->setUpdatesEnabled(true);
    // An empty grid has no cell to select.
    if (!rows.empty())
        sprdPalletLoads->setCurrentCell(0, 0);
}

bool frmViewLoadFile::readLine(int line)
{
    // The import writes a line count through its last argument. Passing a copy keeps m_lineCount
    // as the first import set it, while m_unitLoad does follow the line read.
    int count = m_lineCount;
    if (!ImportOrderFulfillmentPalletLoad(m_unitLoad, line, count))
        return false;
    return true;
}

void frmViewLoadFile::updateStepButtons()
{
    cmdNext->setEnabled(m_stepper.nextEnabled());
    cmdPrev->setEnabled(m_stepper.previousEnabled());
}

void frmViewLoadFile::NextLine()
{
    // Both step buttons are off while a line is being imported, so a second step cannot be
    // requested before the first is finished.
    cmdNext->setEnabled(false);
    cmdPrev->setEnabled(false);
    // The stepper picks the line number and calls back to read it. The view is redrawn only when
    // the step succeeded.
    if (m_stepper.next([this](int line) { return readLine(line); }))
        showLoad();
    // Needed although showLoad does the same: after a refused or failed step showLoad is not
    // reached and both buttons would stay disabled.
    updateStepButtons();
}

void frmViewLoadFile::PreviousLine()
{
    cmdNext->setEnabled(false);
    cmdPrev->setEnabled(false);
    // Mirrors NextLine with the stepper moving the other way; readLine serves both directions.
    if (m_stepper.previous([this](int line) { return readLine(line); }))
        showLoad();
    updateStepButtons();
}

void frmViewLoadFile::IncludeClicked()
{
    // The choice is stored for the current line in the stepper, from which showLoad restores the
    // box when the line is shown again.
    m_stepper.setCurrentIncluded(chkIncludePalletLoad->isChecked());
}

std::string frmViewLoadFile::descriptionText() const
{
    return platform::text::trim(common::StoredText(txtDescInfo->toPlainText()));
}

void frmViewLoadFile::DescriptionClicked()
{
    // The edited text goes into the build first, so that the description window opened below finds
    // it in the load.
    if (const GkHandle build = findInSlot("nqBuild1"))
        common::SetStringProp(build, common::PropLoadDescription, descriptionText());
    auto& description = products::loadFileDescription();
    description.lfLoadHnd = planner::importFileHandles().CurrentLoad;
    description.iMode = 1;
    description.lfNo = 1;
    products::ShowLoadFileDescription(this);
    // For a pallet load the text is read back, as the description window works on the same load
    // and may have changed it. The build is looked up again and not kept from before the window
    // opened.
    if (m_mode == ViewerMode::PalletLoad)
        if (const GkHandle build = findInSlot("nqBuild1"))
            txtDescInfo->setPlainText(common::QtText(common::GetStringProp(build, common::PropLoadDescription)));
}

void frmViewLoadFile::ImportAnother()
{
    switch (m_mode) {
    case ViewerMode::PalletLoad: ImportNLF(); break;
    case ViewerMode::SecondaryPack: ImportAnotherSecondaryPack(); break;
    case ViewerMode::OrderFulfilment: ImportAnotherOrder(); break;
    }
    m_exported = false;
}

void frmViewLoadFile::ImportNLF()
{
    auto& source = planner::ImportSource();
    // A copy by value, taken before the chooser runs, since source refers to the shared record the
    // chooser fills. The folder is kept for the same reason.
    const planner::ImportSourceRecord previous = source;
    const std::string folder = SourceFolder();
    if (!ChoosePalletLoadFile(this, 0))
        return;
    // An NL2 or M00-M99 file is converted into the slot; an NLF file is opened there.
    const SourceKind kind = SourceKindOf(source.Name);
    const bool convert = kind == SourceKind::Nl2 || kind == SourceKind::MFile;
    // Exactly one of the two runs, by the kind of file chosen. If it fails, the method ends and
    // the view is left alone.
    if (!(convert ? ConvertChosenSource() : OpenPalletLoadFile()))
        return;
    yieldToEvents();
    // An order file cannot be shown in this mode, and this is asked only once the file is open.
    if (IsOrderFulfilmentFile()) {
        common::BeepMsgBox(common::GetPhrase(5589), common::MB_OK, common::MB_ICONINFORMATION, common::GetPhrase(4274));
        // The previous file goes back into the import slot; the view stays as it was.
        source = previous;
        // OpenPalletLoadFile takes no arguments and works from the shared record and folder, so
        // both must be restored before it is called.
        setSourceFolder(folder);
        GkHandle unitLoad = 0;
        if (OpenPalletLoadFile())
            ImportPalletLoad(unitLoad);
        return;
    }
    // The view is refreshed only after the import succeeded.
    if (ImportPalletLoad(m_unitLoad))
        showLoad();
}

void frmViewLoadFile::ImportAnotherSecondaryPack()
{
    if (!ChooseSecondaryPackFile(this))
        return;
    const common::WaitCursor busy;
    // The tests run from left to right, so the import is tried only with a pack file that opened
    // and a path that is not blank.
    if (OpenSecondaryPackFile() && !platform::text::trim(planner::ImportSource().Path).empty() &&
        ImportSecondaryPack())
        showLoad();
}

void frmViewLoadFile::ImportAnotherOrder()
{
    auto& source = planner::ImportSource();
    const planner::ImportSourceRecord previous = source;
    const std::string folder = SourceFolder();
    if (!ChoosePalletLoadFile(this, 0))
        return;
    const common::WaitCursor busy;
    // The whole window is disabled while the file is opened and read. No path returns between here
    // and the matching call at the end, and a new one must enable the window again.
    setEnabled(false);
    if (OpenPalletLoadFile()) {
        yieldToEvents();
        if (IsOrderFulfilmentFile()) {
            // The new count is held locally and adopted together with the stepper's reset only
            // when the import succeeded; otherwise the stepper and m_lineCount still describe the
            // previous order.
            int count = 0;
            if (ImportOrderFulfillmentPalletLoad(m_unitLoad, 1, count)) {
                m_lineCount = count;
                m_stepper.reset(count);
                showLoad();
            }
        } else {
            source = previous;
            setSourceFolder(folder);
            if (OpenPalletLoadFile())
                readLine(m_stepper.current());
            common::BeepMsgBox(common::GetPhrase(6484) + "\r\n" + common::GetPhrase(6485), common::MB_OK,
                               common::MB_ICONINFORMATION, common::GetPhrase(6482));
        }
    }
    setEnabled(true);
}

void frmViewLoadFile::ExportToFile()
{
    // An empty entry converts to false, so a mode without this export does nothing here.
    if (const auto& exportTo = viewerExports().toFile[static_cast<int>(m_mode) - 1])
        exportTo(*this);
}

void frmViewLoadFile::ExportToAnalysis()
{
    if (const auto& exportTo = viewerExports().toAnalysis[static_cast<int>(m_mode) - 1]) {
        exportTo(*this);
        // Closes through accept, which does not pass through mayClose, so no question about
        // exporting follows.
        accept();
    }
}

bool frmViewLoadFile::mayClose()
{
    const bool canExport = static_cast<bool>(viewerExports().toFile[static_cast<int>(m_mode) - 1]);
    // The question offers the export to a file, so it is left out when that was already done or
    // the mode has none.
    if (m_exported || !canExport)
        return true;
    const ViewerCloseQuestion question = ViewerCloseQuestionFor(m_mode);
    const int answer =
        common::BeepMsgBox(question.text, common::MB_YESNOCANCEL, common::MB_ICONQUESTION, question.title);
    // Three answers lead to two results: Cancel keeps the window open, Yes exports and then
    // closes, No closes at once.
    if (answer == common::IDCANCEL)
        return false;
    if (answer == common::IDYES)
        ExportToFile();
    return true;
}

void frmViewLoadFile::CloseClicked()
{
    // Ends with accept and not reject, since reject asks the question itself and the user would
    // see it twice.
    if (mayClose())
        accept();
}

// Esc and the window's close box come here too.
void frmViewLoadFile::reject()
{
    // Calls the base class by name; an unqualified call would come back to this method.
    if (mayClose())
        QDialog::reject();
}

void frmViewLoadFile::HelpClicked(int item)
{
    // The numbers are positions in the help menu built by buildMenus. Position 5 is its separator
    // and raises no command, so it has no case; an unknown number only beeps.
    switch (item) {
    case 0: common::ShowHelpTopic(2, 1); break;
    case 1: common::ShowHtmlHelp(2); break;
    case 2: common::ShowHelpTopic(4, 1); break;
    case 3: planner::showFractionTable(this); break;
    case 4: common::ShowHelpTopic(12, 1); break;
    case 6: {
        common::frmAbout about(this);
        common::runModal(about);
        break;
    }
    default: common::MessageBeep(); break;
    }
}

bool ShowLoadFileViewer(QWidget* parent, ViewerMode mode)
{
    frmViewLoadFile viewer(mode, parent);
    // A failed first import skips the modal loop, and the flag returned below is then still false.
    if (viewer.Form_Load())
        common::runModal(viewer);
    return viewer.analysisChanged();
}

} // namespace palletimport
