/*
 * Lets the user lay out primary packs in a case by pack type, counts, orientation code and
 * dividers, and keeps the result as an arrangement in the current load. The constructor builds and
 * connects the controls, then opens a stored arrangement or starts a new one. Change handlers
 * update the shared type, kind, code and divider fields and call rebuild(), which removes the old
 * packs, places new ones, stores the settings as properties and draws. A gate flag holds the
 * handlers back while the code itself fills the controls. Closing by the button or menu removes
 * the picture contexts and saves a working copy.
 */
#include "products/frmarrangewiz.h"

#include "dialogtext.h"

#include "products/listdialogs.h"

#include "calc/calipers.h"
#include "calc/shapescripts.h"

#include "common/formplacement.h"
#include "common/colours.h"
#include "common/diagrams.h"
#include "common/dialogflag.h"
#include "common/frmabout.h"
#include "common/help.h"
#include "common/imagechooser.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/numbers.h"
#include "common/pathtable.h"
#include "common/phrasetext.h"
#include "common/propertyids.h"
#include "common/screenmode.h"
#include "common/qttext.h"

#include "platform/placement.h"

#include <scenecore_qt/qtpainter.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace products {

using common::PhraseText;
using common::QtText;
using common::StoredText;

namespace {

using namespace common;
using calc::nqArrangeWizZQ;

constexpr int kFillWizardTopic = 14, kGlossaryTopic = 4;
// Contexts are found again by these keys instead of by kept handles. The drawing code here creates
// the first one; both are deleted on opening and on closing.
constexpr const char* kContextCA = "nqContextCA";
constexpr const char* kContextPP = "nqContextPP";
// The position in this list is the divider type stored with an arrangement, so reordering it would
// change what stored arrangements mean. Position 0 is the case without dividers, for which
// captionRules hides the caliper.
constexpr int kDividerPhrases[calc::kDividerTypes] = {5618, 5619, 5620, 5621, 5612, 3714, 3715, 3716,
                                                     3718, 3719, 3717, 4045, 4046, 4048, 4047};
constexpr int kUprightTexts[3] = {3869, 3870, 2515};
// Packs one case may hold: each is an outer of the model, so a count typed far
// beyond any case would build and draw without end.
constexpr long kMaxPacks = 9999;

// A count box's whole number within what a count may be.
int16_t boxCount(const QLineEdit& box)
{
    // The value is clamped before it is narrowed, since 40000 would not fit an int16_t; it becomes
    // 9999. Zero is let through here, and count() is the one that raises it to 1.
    const double value = std::nearbyint(ValLocale(StoredText(box.text())));
    return static_cast<int16_t>(std::clamp(value, 0.0, static_cast<double>(kMaxPacks)));
}

// Upright option (1 length, 2 width, 3 height) and turn option (1, 2) to the code.
int16_t codeOf(int upright, int turn)
{
    // First-turn codes are even and second-turn codes odd, and the rows lie in separate ranges;
    // setOptionsFromCode relies on both. Height upright with turn 2 reads kCodes[2][1], which is
    // 3. Both options count from 1 and are not checked.
    static constexpr int16_t kCodes[3][2] = {{16, 19}, {12, 13}, {0, 3}};
    return kCodes[upright - 1][turn - 1];
}

// Kinds for which captionRules offers all three upright sides. For others, such as 2 and 12, the
// middle choice is hidden.
bool flatKind(int16_t kind)
{
    return kind == 1 || kind == 3 || kind == 11 || kind == 13 || kind == 14;
}

QLabel* panel(QWidget* parent, int caption, int left, int top, int width, int height)
{
    auto* label = PlaceInTwips<QLabel>(parent, left, top, width, height);
    label->setText(PhraseText(caption));
    // Background and text colour are set together, so the caption stays readable whatever palette
    // the desktop uses.
    label->setStyleSheet("background-color: #C0C0C0; color: black;");
    return label;
}

void deleteContext(const char* key)
{
    // A context that is not found is no error, so callers may delete without first asking whether
    // one exists.
    if (const GkHandle c = GkLoadFindContextByString(currentLoad(), key, PropKey); c > 0)
        LastKernelStatus() = GkLoadDeleteContext(c);
}

// Rows 0 to 2 are the built-in types, with kinds 1 to 3. From row 3 on, a type comes from a script
// named by FileName and carries its own Kind. m_typeIndex is a row of this list.
const std::vector<calc::ProductTypeEntry>& packTypes()
{
    return calc::PrimaryPackTypeList();
}

} // namespace

// The user id serves as the extension, giving each id its own file: id AB gives tempnlf.AB. No
// separator is added, so TempFolder must already end with one.
std::string frmArrangeWIZ::workingCopyPath()
{
    return pathTable().TempFolder + "tempnlf." + pathTable().UserId;
}

frmArrangeWIZ::frmArrangeWIZ(nqArrangeWizZQ& parent, QWidget* owner) : QDialog(owner), m_parent(parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The help file is shared by the whole program and the wizard's help commands change it; the
    // destructor puts this saved value back.
    m_savedHelp = programHelpFile();
    build();
    // Signals are connected before open() fills the controls, which is why open() begins its
    // filling with the gate closed.
    connectControls();
    open();
    QApplication::restoreOverrideCursor();
}

frmArrangeWIZ::~frmArrangeWIZ()
{
    programHelpFile() = m_savedHelp;
}

void frmArrangeWIZ::buildMenus()
{
    menuStrip = new QMenuBar(this);
    QMenu* file = menuStrip->addMenu(PhraseText(5));
    mnuExit = file->addAction(PhraseText(4436));
    QMenu* tools = menuStrip->addMenu(PhraseText(5244));
    mnuCalipers = tools->addAction(PhraseText(7449));
    mnuPackNames = tools->addAction(PhraseText(4052));
    QMenu* colours = menuStrip->addMenu(PhraseText(4025));
    mnuPackColour = colours->addAction(PhraseText(4293));
    mnuUndoColour = colours->addAction(PhraseText(3748));
    mnuDividerColour = colours->addAction(PhraseText(1400));
    QMenu* image = menuStrip->addMenu(PhraseText(684));
    mnuImage = image->addAction(PhraseText(2522));
    QMenu* helpMenu = menuStrip->addMenu(PhraseText(7));
    // The 0 marks the separator at position 4. help() switches on these positions, so the list and
    // its cases must change together.
    static constexpr int kHelp[6] = {20, 38, 19, 159, 0, 4419};
    for (std::size_t k = 0; k < mnuHelp.size(); ++k)
        mnuHelp[k] = kHelp[k] ? helpMenu->addAction(PhraseText(kHelp[k])) : helpMenu->addSeparator();
}

void frmArrangeWIZ::build()
{
    setWindowTitle(PhraseText(4051));
    buildMenus();
    // Asked for after the menus are built, because the strip's height depends on its captions. The
    // client area is moved down by it.
    const int top = menuStrip->sizeHint().height();
    auto* client = new QWidget(this);
    const QRect area = platform::ui::twipsToRect(0, 0, 9480, 5835, common::FormScale());
    client->setGeometry(0, top, area.width(), area.height());
    menuStrip->setGeometry(0, 0, area.width(), top);
    // The design size is the least; a grown wizard gives the picture the room,
    // the summary grid widening below it.
    const QSize design(area.width(), area.height() + top);
    setMinimumSize(design);
    resize(design);
    m_growth.setDesign(design);
    m_growth.add(*menuStrip, platform::ui::GrowWidth);
    m_growth.add(*client, platform::ui::GrowWidth | platform::ui::GrowHeight);

    panel(client, 3783, 195, 165, 2070, 255);
    MhgPType = PlaceInTwips<QComboBox>(client, 180, 420, 2070, 300);
    panel(client, 3782, 2520, 165, 2070, 255);
    MhgPName = PlaceInTwips<QComboBox>(client, 2520, 420, 2070, 285);
    MhgPName->setEditable(true);
    panel(client, 5629, 195, 855, 2070, 285);
    MhgDivider = PlaceInTwips<QComboBox>(client, 195, 1140, 2070, 255);
    Pan3Divider1 = panel(client, 4038, 2520, 840, 2070, 285);
    MhgKaliDiv = PlaceInTwips<QComboBox>(client, 2520, 1110, 2070, 300);
    MhgKaliDiv->setEditable(true);
    // A full stop stands in when no regional decimal sign is set. The sign is escaped below
    // because a bare full stop in the pattern would match other characters too.
    const QString sign = QtText(regionalSymbols().DecimalSign.empty() ? "." : regionalSymbols().DecimalSign);
    MhgKaliDiv->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9" + QRegularExpression::escape(sign) + "]*"), this));

    auto* counts = PlaceInTwips<QGroupBox>(client, 195, 1650, 3330, 930);
    counts->setTitle(PhraseText(4053));
    static constexpr int kCountLeft[3] = {60, 1155, 2220};
    for (std::size_t i = 0; i < 3; ++i) {
        txtcDimN[i] = PlaceInTwips<QLineEdit>(counts, kCountLeft[i], 330, 495, 405);
        // The star lets an empty box pass the validator. With a plus, an emptied box would not
        // emit editingFinished and countChanged would not get to correct it.
        txtcDimN[i]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
        lblcDL[i] = PlaceInTwips<QLabel>(counts, kCountLeft[i] + 540, 390, 400, 285);
    }
    auto* turn = PlaceInTwips<QGroupBox>(client, 165, 2805, 2160, 1170);
    turn->setTitle(PhraseText(4048));
    for (std::size_t i = 0; i < 2; ++i) {
        opt3RVdim[i] = PlaceInTwips<QRadioButton>(turn, 120, 330 + static_cast<int>(i) * 360, 1900, 300);
        opt3RVdim[i]->setText(PhraseText(3837 + static_cast<int>(i)));
    }
    // Gets no title or option texts here; captionRules supplies them, since they depend on the
    // kind of pack.
    fra3DV = PlaceInTwips<QGroupBox>(client, 2415, 2805, 2160, 1890);
    for (std::size_t i = 0; i < 3; ++i)
        opt3Dv[i] = PlaceInTwips<QRadioButton>(fra3DV, 120, 330 + static_cast<int>(i) * 450, 1900, 300);

    PicBD = PlaceInTwips<QLabel>(client, 4770, 165, 4530, 3300);
    PicBD->setFrameShape(QFrame::Box);
    PicBD->setStyleSheet("background-color: white;");
    MhgDIR = PlaceInTwips<QTableWidget>(client, 4755, 3600, 4575, 975);
    MhgDIR->setColumnCount(4);
    MhgDIR->setRowCount(1);
    MhgDIR->verticalHeader()->hide();
    MhgDIR->setEditTriggers(QAbstractItemView::NoEditTriggers);
    static constexpr int kSummary[4] = {4449, 3865, 4993, 3782};
    static constexpr int kWidths[4] = {5, 21, 8, 18};
    // Column widths are given in digits of the current font, so they follow the font instead of
    // fixed pixels.
    const int unit = MhgDIR->fontMetrics().horizontalAdvance('0');
    for (int c = 0; c < 4; ++c) {
        MhgDIR->setHorizontalHeaderItem(c, new QTableWidgetItem(PhraseText(kSummary[c])));
        MhgDIR->setColumnWidth(c, kWidths[c] * unit);
    }
    CmdOK = PlaceInTwips<QPushButton>(client, 4755, 4950, 1215, 585);
    CmdOK->setText(PhraseText(4436));
    CmdOK->setDefault(true);
    m_growth.add(*PicBD, platform::ui::GrowWidth | platform::ui::GrowHeight);
    m_growth.add(*MhgDIR, platform::ui::GrowWidth | platform::ui::MoveDown);
    m_growth.add(*CmdOK, platform::ui::MoveDown);
}

void frmArrangeWIZ::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The controls are resized first, so the comparison below sees the picture's new size. A null
    // pixmap means nothing is drawn at present, either before the first drawing or after a failed
    // rebuild, and then no drawing is forced.
    m_growth.apply(size());
    // Drawn again at the picture's new size: its context takes the new area.
    if (!PicBD->pixmap().isNull() && PicBD->pixmap().size() != PicBD->size()) {
        deleteContext(kContextCA);
        draw();
    }
}

// The control signals used here, activated, clicked and editingFinished, come from user actions.
// Setting a text, row or option in code does not emit them, so loading an arrangement does not set
// off rebuilds.
void frmArrangeWIZ::connectControls()
{
    connect(MhgPType, &QComboBox::activated, this, &frmArrangeWIZ::packTypeChosen);
    connect(MhgDivider, &QComboBox::activated, this, &frmArrangeWIZ::dividerTypeChosen);
    // Choosing a row puts the whole line, name and thickness, into the edit box; this replaces it
    // with the thickness alone. The row counts included entries only: with include values 1, 0, 1,
    // row 1 is the third entry.
    connect(MhgKaliDiv, &QComboBox::activated, this, [this](int row) {
        const auto& list = calc::Calipers().calipers;
        std::size_t seen = 0;
        for (const auto& entry : list)
            if (entry.include == 1 && seen++ == static_cast<std::size_t>(row))
                MhgKaliDiv->setEditText(shownNumber(entry.thickness, 4));
        caliperLeft();
    });
    connect(MhgKaliDiv->lineEdit(), &QLineEdit::editingFinished, this, &frmArrangeWIZ::caliperLeft);
    for (int i = 0; i < 3; ++i)
        connect(txtcDimN[static_cast<std::size_t>(i)], &QLineEdit::editingFinished, this,
                [this, i] { countChanged(i); });
    for (int i = 0; i < 2; ++i)
        connect(opt3RVdim[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { turnChosen(i + 1); });
    for (int i = 0; i < 3; ++i)
        connect(opt3Dv[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { uprightChosen(i + 1); });
    connect(MhgPName->lineEdit(), &QLineEdit::editingFinished, this, &frmArrangeWIZ::packNameLeft);
    connect(CmdOK, &QPushButton::clicked, this, &frmArrangeWIZ::closeWizard);
    connect(mnuExit, &QAction::triggered, this, &frmArrangeWIZ::closeWizard);
    connect(mnuCalipers, &QAction::triggered, this, [this] {
        ShowCalipers(this);
        if (DialogFlag() != -1)
            fillCalipers();
    });
    connect(mnuPackNames, &QAction::triggered, this, [this] {
        ShowPackNames(this);
        if (DialogFlag() != -1)
            fillPackNames(false);
    });
    connect(mnuPackColour, &QAction::triggered, this, &frmArrangeWIZ::packColour);
    connect(mnuUndoColour, &QAction::triggered, this, &frmArrangeWIZ::undoColour);
    connect(mnuDividerColour, &QAction::triggered, this, &frmArrangeWIZ::dividerColour);
    connect(mnuImage, &QAction::triggered, this, &frmArrangeWIZ::addImage);
    for (std::size_t k = 0; k < mnuHelp.size(); ++k)
        connect(mnuHelp[k], &QAction::triggered, this, [this, k] { help(static_cast<int>(k)); });
}

// ---- lists

void frmArrangeWIZ::fillCalipers()
{
    MhgKaliDiv->clear();
    for (const auto& entry : calc::Calipers().calipers) {
        if (entry.include != 1)
            continue;
        std::string name = entry.name;
        // Pads a shorter name to 20 characters and cuts a longer one, so that the thicknesses line
        // up.
        name.resize(20, ' ');
        QString thickness = shownNumber(entry.thickness, 4).leftJustified(10);
        MhgKaliDiv->addItem("\t" + QtText(name) + "\t" + thickness);
    }
}

// Keeps the typed name across the refill, which would otherwise change it. Opening asks for
// trimmed names; the refill after the names dialog pads or cuts them to 15 characters.
void frmArrangeWIZ::fillPackNames(bool trimmed)
{
    const QString typed = MhgPName->currentText();
    MhgPName->clear();
    for (const auto& entry : calc::Calipers().packNames) {
        if (entry.include != 1)
            continue;
        std::string name = entry.name;
        if (!trimmed)
            name.resize(15, ' ');
        MhgPName->addItem(QtText(trimmed ? platform::text::trim(name) : name));
    }
    MhgPName->setEditText(typed);
}

void frmArrangeWIZ::fillLists()
{
    // Taken once on opening and written to the arrangement on each completed rebuild.
    m_objectRecord = calc::ArrangementObjectRecord(m_parent.getAbyID());
    // Must come before the two fills below, which read the shared lists it loads.
    calc::ReadCalipersAndPackNames();
    fillPackNames(true);
    fillCalipers();
    for (int phraseNumber : kDividerPhrases)
        MhgDivider->addItem(PhraseText(phraseNumber));
    // Starting values for a new arrangement; loadStored replaces them with the stored ones.
    m_kind = 1;
    MhgDivider->setCurrentIndex(0);
    m_dividerType = 0;
    MhgPType->clear();
    for (const auto& entry : packTypes())
        if (!entry.FileName.empty())
            MhgPType->addItem(QtText(entry.FileName));
    MhgPType->setCurrentIndex(0);
}

// Works from m_kind and m_dividerType, so it has to be called after either changes. For a kind
// that is not flat, such as 2, the first and last choices get other texts and the middle one
// disappears.
void frmArrangeWIZ::captionRules()
{
    const bool dividers = m_dividerType != 0;
    Pan3Divider1->setVisible(dividers);
    MhgKaliDiv->setVisible(dividers);
    const bool flat = flatKind(m_kind);
    fra3DV->setTitle(PhraseText(flat ? 4049 : 4050));
    for (std::size_t i = 0; i < 3; ++i)
        opt3Dv[i]->setText(PhraseText(kUprightTexts[i]));
    if (!flat) {
        opt3Dv[0]->setText(PhraseText(3965));
        opt3Dv[2]->setText(PhraseText(3966));
    }
    opt3Dv[1]->setVisible(flat);
}

void frmArrangeWIZ::setOptionsFromCode()
{
    // Reverses codeOf by ranges: 16 and up is length, 8 to 15 width, below 8 height, and an odd
    // code is the second turn. So 13 gives width upright, turn 2. The radio buttons emit no
    // clicked signal here, so nothing is rebuilt.
    m_upright = m_code >= 16 ? 1 : (m_code >= 8 ? 2 : 3);
    opt3Dv[static_cast<std::size_t>(m_upright - 1)]->setChecked(true);
    opt3RVdim[m_code % 2 == 0 ? 0 : 1]->setChecked(true);
}

// ---- opening

void frmArrangeWIZ::open()
{
    if (packTypes().empty())
        calc::LoadPrimaryPackTypes();
    const GkHandle stored = m_parent.getAbyHnd();
    m_typeIndex = stored > 0 ? GetWordProp(stored, common::PropPackType) : 0;
    // A stored row can lie beyond the present list, so the type is resolved again. If that still
    // gives row 0 for a script type, the program beeps and the arrangement is cleared.
    if (m_typeIndex >= static_cast<int>(packTypes().size())) {
        // One from the product database names its script; only an unknown one goes.
        int16_t index = 0, kind = 1;
        m_parent.resolvePackType(index, kind);
        if (GetWordProp(stored, common::PropPackType) >= 3 && index == 0) {
            MessageBeep();
            MessageBeep();
            m_parent.clearArrange();
        }
        m_typeIndex = index;
    }
    // Closed while lists and options are filled, so that no handler rebuilds from half-set values.
    // loadStored runs with it closed; startNew has to open it itself, because rebuild() returns at
    // once otherwise.
    m_gate = false;
    fillLists();
    captionRules();
    opt3Dv[2]->setChecked(true);
    opt3RVdim[0]->setChecked(true);
    m_upright = 3;
    deleteContext(kContextCA);
    deleteContext(kContextPP);
    // The handle is asked for again instead of using the one read above, since the arrangement may
    // have been cleared in between.
    if (m_parent.getAbyHnd() > 0) {
        loadStored();
        m_gate = true;
    } else {
        startNew();
    }
}

void frmArrangeWIZ::startNew()
{
    m_parent.clearArrange();
    const GkHandle arrangement = GkLoadNewBoxOuter(currentLoad());
    SetStringProp(arrangement, PropKey, m_parent.getAbyName());
    m_parent.copyCaseSize();
    m_typeIndex = 0;
    m_kind = 1;
    m_parent.newPP(m_kind);
    MhgPName->setEditText(QtText(packTypes().empty() ? std::string() : packTypes()[0].DisplayName));
    // The defaults are 2 by 2 by 2, eight packs, with code 0 for height upright and the first
    // turn. Setting the texts triggers nothing; the one rebuild below builds them all.
    for (QLineEdit* box : txtcDimN)
        box->setText("2");
    m_code = 0;
    m_gate = true;
    rebuild();
    lettersAndSummary();
}

void frmArrangeWIZ::loadStored()
{
    const GkHandle a = m_parent.getAbyHnd();
    SetStringProp(a, PropKey, m_parent.getAbyName());
    m_parent.copyCaseSize();
    // Read before anything is rebuilt, because the fallback to a box further down rewrites the
    // properties these settings come from.
    const calc::ArrangementSettings s = m_parent.storedSettings();
    txtcDimN[0]->setText(QString::number(s.nx));
    txtcDimN[1]->setText(QString::number(s.ny));
    txtcDimN[2]->setText(QString::number(s.nz));
    m_code = s.orientation;
    m_typeIndex = GetWordProp(a, common::PropPackType);
    // A built-in type gives its kind directly, row 1 being kind 2. A script type is resolved
    // again, because its row may have moved in the list.
    if (m_typeIndex < 3) {
        m_kind = static_cast<int16_t>(m_typeIndex + 1);
    } else {
        int16_t index = 0, kind = 1;
        const std::string name = GetStringProp(a, common::PropArrangeName);
        m_parent.resolvePackType(index, kind);
        if (index == 0) {
            BeepMsgBox("Can not find " + name + ". Program will default to Box type", MB_OK, MB_ICONINFORMATION,
                       GetPhrase(48));
            calc::LoadPrimaryPackTypes();
            // packTypeChosen ignores calls while the gate is closed, so it is opened for this one
            // call and closed again. The counts and the code are already set by then, so the box
            // arrangement is built with the stored ones.
            m_gate = true;
            packTypeChosen(0);
            m_gate = false;
        }
        m_typeIndex = index;
        m_kind = kind;
    }
    const std::string name = GetStringProp(a, common::PropBuildName);
    // The row is checked against the list before use; with no stored name and no such row, the
    // name is left blank.
    const std::string display = static_cast<std::size_t>(m_typeIndex) < packTypes().size()
        ? packTypes()[static_cast<std::size_t>(m_typeIndex)].DisplayName
        : std::string();
    MhgPName->setEditText(QtText(name.empty() ? display : name));
    m_dividerType = s.dividerType;
    MhgDivider->setCurrentIndex(m_dividerType);
    captionRules();
    setOptionsFromCode();
    MhgPType->setCurrentIndex(m_typeIndex);
    MhgKaliDiv->setEditText(shownNumber(s.caliper, 2));
    lettersAndSummary();
    // Draws the packs as they were stored; without the box fallback, opening an arrangement does
    // not rebuild it.
    draw();
}

// ---- rebuilding and drawing

double frmArrangeWIZ::caliper() const
{
    // Reads the text and not the selected row, so a typed thickness and a chosen one are treated
    // alike.
    return ValLocale(StoredText(MhgKaliDiv->currentText()));
}

int16_t frmArrangeWIZ::count(int axis) const
{
    // At least 1, so the product of two counts can be divided by in countChanged and a rebuild has
    // a pack along each axis.
    return std::max<int16_t>(1, boxCount(*txtcDimN[static_cast<std::size_t>(axis)]));
}

void frmArrangeWIZ::rebuild()
{
    if (!m_gate)
        return;
    calc::ArrangementSettings s{count(0), count(1), count(2), m_code, m_dividerType, caliper()};
    const GkHandle a = m_parent.getAbyHnd();
    // Goes from the last inner to the first, so the index stays valid as the number shrinks: three
    // inners are removed as 2, 1, 0.
    for (int16_t left = GkOuterGetNumInners(a); left > 0; --left)
        LastKernelStatus() = GkOuterDeleteInner(GkOuterGetInner(a, left - 1));
    // draw() reuses a context it finds by key, so the old one has to go for a new one to be made
    // from the rebuilt arrangement.
    deleteContext(kContextCA);
    m_parent.delDividersCA();
    std::array<double, 3> cells{};
    GkHandle pack = 0;
    const int16_t kindBefore = m_kind;
    // Fills the cell sizes and the pack handle and may change m_kind. If the kind falls to another
    // of the first three, the name box goes back to the name of the first type.
    m_parent.setDimsCAVR(s, cells, pack, m_kind, static_cast<int16_t>(m_typeIndex), false);
    if (m_kind != kindBefore && m_kind <= 3)
        MhgPName->setEditText(QtText(packTypes()[0].DisplayName));
    // Without a pack the rebuild stops before any property is written. The old packs are already
    // gone, so the picture is cleared, which also keeps resizeEvent from drawing.
    if (pack <= 0) {
        BeepMsgBox("Fatal Error ! No Primary Pack found", MB_OK, MB_ICONCRITICAL, GetPhrase(48));
        PicBD->clear();
        return;
    }
    // These properties carry the arrangement's settings between sessions: open() and loadStored()
    // read the type and names back directly and get the rest through storedSettings.
    SetWordProp(a, common::PropArrangementX, s.nx);
    SetWordProp(a, common::PropArrangementY, s.ny);
    SetWordProp(a, common::PropArrangementZ, s.nz);
    SetWordProp(a, common::PropArrangeType, m_code);
    SetWordProp(a, PropLevel, 300);
    SetStringProp(pack, PropName, packTypes()[static_cast<std::size_t>(m_typeIndex)].DisplayName);
    SetLongProp(a, PropPacksPerSecondaryPack, static_cast<int32_t>(s.nx) * s.ny * s.nz);
    SetDoubleProp(a, common::PropDividerCaliper, s.caliper);
    SetWordProp(a, common::PropDividerType, m_dividerType);
    SetWordProp(a, common::PropPackType, static_cast<int16_t>(m_typeIndex));
    SetStringProp(a, common::PropBuildName, StoredText(MhgPName->currentText()));
    // A script's row can change with the list, so its file name is kept as well; loadStored quotes
    // it when the type cannot be found.
    if (m_typeIndex >= 3)
        SetStringProp(a, common::PropArrangeName, packTypes()[static_cast<std::size_t>(m_typeIndex)].FileName);
    SetWordProp(a, PropFlag3238, 0);
    SetWordProp(a, PropFlag3240, 1);
    SetWordProp(pack, PropFlag3240, 1);
    SetStringProp(a, PropObjectRecord, m_objectRecord);
    m_parent.placeArrangement(s, cells);
    draw();
}

void frmArrangeWIZ::draw()
{
    const GkHandle a = m_parent.getAbyHnd();
    GkHandle context = GkLoadFindContextByString(currentLoad(), kContextCA, PropKey);
    // A context keeps the area it was created with, so it is reused while the size stands and
    // deleted by resizeEvent when the picture changes size.
    if (context <= 0) {
        const PictureArea area = PictureMargins(static_cast<int16_t>(PicBD->width()),
                                                static_cast<int16_t>(PicBD->height()), 0);
        context = NewDiagramContext(a, kContextCA, area.width, area.height, area.left, area.top);
        SetWordProp(context, common::PropWrap, 0);
    }
    QImage picture(PicBD->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        gk::QtPainter painter(picture);
        const GkDevice device = gk::attachDevice(painter);
        LastKernelStatus() = GkLoadDraw(currentLoad(), context, device, 0);
        GkDeviceDetach(device);
    }
    PicBD->setPixmap(QPixmap::fromImage(picture));
}

std::string frmArrangeWIZ::typeName() const
{
    if (static_cast<std::size_t>(m_typeIndex) >= packTypes().size())
        return {};
    const std::string& file = packTypes()[static_cast<std::size_t>(m_typeIndex)].FileName;
    // Script names lose everything from the first dot, so tray.abc is shown as tray. A name
    // without a dot stays whole, as find then returns npos.
    return m_typeIndex < 3 ? file : file.substr(0, file.find('.'));
}

void frmArrangeWIZ::lettersAndSummary()
{
    // The former state is restored at the end instead of simply opening the gate, because
    // loadStored calls this while it is closed.
    const bool gate = m_gate;
    m_gate = false;
    for (int axis = 0; axis < 3; ++axis) {
        // A negative side means the code gives no letter for this axis, and the label is left
        // blank.
        const int side = calc::PackSideAlong(axis, m_code);
        lblcDL[static_cast<std::size_t>(axis)]->setText(side < 0 ? QString() : PhraseText(5196 + side));
    }
    std::array<int16_t, 3> n{};
    for (std::size_t i = 0; i < 3; ++i) {
        if (txtcDimN[i]->text().trimmed().isEmpty())
            txtcDimN[i]->setText("0");
        // Uses boxCount and not count(), so the summary shows what the boxes say, zero included.
        n[i] = boxCount(*txtcDimN[i]);
    }
    const std::string text = calc::ArrangementText(n[0], n[1], n[2], m_code);
    const QString cells[4] = {"1", QtText(text), QString::number(static_cast<long>(n[0]) * n[1] * n[2]),
                              QtText(typeName())};
    MhgDIR->clearContents();
    // The table owns the items it is given, and clearContents above has deleted the previous ones.
    for (int c = 0; c < 4; ++c)
        MhgDIR->setItem(0, c, new QTableWidgetItem(cells[c]));
    SetStringProp(m_parent.getAbyHnd(), common::PropArrangeString, text);
    m_gate = gate;
}

// ---- change handlers

void frmArrangeWIZ::deleteScriptPack()
{
    // Built-in packs stay for the next rebuild, while a pack made by a script is removed. Handlers
    // call this just before rebuild(), which gets its pack handle from setDimsCAVR.
    if (m_typeIndex > 2)
        m_parent.deletePP();
}

void frmArrangeWIZ::packTypeChosen(int index)
{
    if (!m_gate || index < 0 || static_cast<std::size_t>(index) >= packTypes().size())
        return;
    const GkHandle a = m_parent.getAbyHnd();
    const auto& entry = packTypes()[static_cast<std::size_t>(index)];
    // Must come before m_kind is changed, as it compares the old kind with the new. Recorded image
    // and colour are dropped when a script type of another kind is chosen.
    if (index > 2 && entry.Kind != m_kind) {
        RemoveProp(a, common::PropPackImageFile);
        RemoveProp(a, common::PropPackColor);
    }
    m_parent.deletePP();
    m_typeIndex = index;
    m_kind = index > 2 ? entry.Kind : static_cast<int16_t>(index + 1);
    // The three built-in packs are created here; for a script type the pack is left to rebuild().
    if (index <= 2)
        m_parent.newPP(m_kind);
    MhgPName->setEditText(QtText(entry.DisplayName));
    captionRules();
    const bool round = m_kind == 2 || m_kind == 12;
    // Kinds 2 and 12 do not offer width upright, so codes 8 to 15 move to length upright. From 13,
    // code 16 selects the first turn, uprightChosen(1) reads that turn and arrives at 16 again.
    // That call also rebuilds and refreshes the summary, hence the return.
    if (round && m_code >= 8 && m_code <= 15) {
        m_code = 16;
        setOptionsFromCode();
        uprightChosen(1);
        return;
    }
    setOptionsFromCode();
    rebuild();
    lettersAndSummary();
}

void frmArrangeWIZ::dividerTypeChosen(int index)
{
    if (!m_gate)
        return;
    m_dividerType = static_cast<int16_t>(index);
    // Shows or hides the caliper to suit the new type. The summary is left alone because counts
    // and code have not changed.
    captionRules();
    deleteScriptPack();
    rebuild();
}

void frmArrangeWIZ::caliperLeft()
{
    if (!m_gate)
        return;
    if (MhgKaliDiv->currentText().trimmed().isEmpty())
        MhgKaliDiv->setEditText(shownNumber(0, 2));
    // A thickness of zero is replaced by a hundredth of the smaller of the pack's first two
    // extents, divided by 25.4 unless the unit factor is 1. Extents of 200 and 150 give 1.5
    // undivided and about 0.059 divided.
    if (caliper() <= 0) {
        const std::array<double, 3> extents = m_parent.getPPSize(m_code);
        const double smaller = std::min(extents[0], extents[1]);
        const double inches = nqArrangeWizZQ::unitFactor() == 1 ? 1 : 25.4;
        MhgKaliDiv->setEditText(shownNumber(smaller / 100 / inches, 2));
    }
    // With no dividers the thickness affects nothing that is placed, so the rebuild is left out.
    if (m_dividerType != 0) {
        deleteScriptPack();
        rebuild();
    }
}

void frmArrangeWIZ::countChanged(int axis)
{
    if (!m_gate)
        return;
    QLineEdit* box = txtcDimN[static_cast<std::size_t>(axis)];
    // count() would already read 0 as 1, but the summary takes the box as it stands, so the box
    // itself is corrected.
    if (ValLocale(StoredText(box->text())) == 0)
        box->setText("1");
    const long others = static_cast<long>(count((axis + 1) % 3)) * count((axis + 2) % 3);
    // Holds the total to kMaxPacks by lowering just the count that was changed. With 20 and 30 in
    // the other boxes the most is 9999 / 600 = 16, so 40 becomes 16. The limit does not fall below
    // 1, even when the other two exceed the total on their own.
    if (const long most = std::max(1L, kMaxPacks / others); ValLocale(StoredText(box->text())) > most) {
        MessageBeep();
        box->setText(QString::number(most));
    }
    deleteScriptPack();
    rebuild();
    lettersAndSummary();
}

void frmArrangeWIZ::turnChosen(int option)
{
    if (!m_gate)
        return;
    m_code = codeOf(m_upright, option);
    deleteScriptPack();
    rebuild();
    lettersAndSummary();
}

void frmArrangeWIZ::uprightChosen(int option)
{
    if (!m_gate)
        return;
    m_upright = option;
    // Keeps the turn now selected and lets turnChosen work out the code and rebuild, so m_upright
    // must be set first.
    turnChosen(opt3RVdim[1]->isChecked() ? 2 : 1);
}

void frmArrangeWIZ::packNameLeft()
{
    // The name is stored without a rebuild, as it changes neither the counts nor the placing.
    SetStringProp(m_parent.getAbyHnd(), common::PropBuildName, StoredText(MhgPName->currentText()));
}

// ---- menus

void frmArrangeWIZ::packColour()
{
    const uint32_t colour = ChooseColour(this);
    if (ColourDialogCancelled())
        return;
    const GkHandle pack = m_parent.getPPbyHnd();
    // A pack with inners of its own has their faces coloured, and the colour is recorded on the
    // arrangement. A plain pack carries the colour itself, with its face style reset.
    if (GkOuterGetNumInners(pack) > 0) {
        SetInnerFaceColours(pack, colour);
        SetLongProp(m_parent.getAbyHnd(), common::PropPackColor, static_cast<int32_t>(colour));
    } else {
        SetFaceColourWhiteBackAlt(pack, colour);
        SetWordProp(pack, PropFaceStyle, 0);
    }
    draw();
}

void frmArrangeWIZ::undoColour()
{
    const GkHandle a = m_parent.getAbyHnd(), pack = m_parent.getPPbyHnd();
    RemoveProp(a, common::PropPackColor);
    RemoveProp(a, common::PropPackImageFile);
    // The shared kind is set before the colours are restored. Built-in packs then get the standard
    // colours, and script packs reload theirs from the shape path kept on the pack.
    PrimaryPackKind() = m_kind;
    if (GetWordProp(a, common::PropPackType) < 3)
        SetPalletColours(pack);
    else
        LoadSectionColours(pack, GetStringProp(pack, PropShapePath));
    RemoveProp(pack, PropImageFile);
    RemoveProp(pack, PropImageMode);
    SetWordProp(pack, PropFaceStyle, 0);
    draw();
}

void frmArrangeWIZ::dividerColour()
{
    const uint32_t colour = ChooseColour(this);
    if (ColourDialogCancelled())
        return;
    SaveDividerColour(colour);
    // rebuild() removes the dividers and places the arrangement again after the colour is saved; a
    // plain redraw would show the existing ones.
    rebuild();
}

void frmArrangeWIZ::addImage()
{
    const GkHandle pack = m_parent.getPPbyHnd();
    ShowImageWrapChooser(pack, this);
    if (DialogFlag() == -1)
        return;
    // The file name is copied from the pack to the arrangement, where undoColour and a change of
    // type can remove it.
    SetStringProp(m_parent.getAbyHnd(), common::PropPackImageFile, GetStringProp(pack, PropImageFile));
    draw();
}

void frmArrangeWIZ::help(int entry)
{
    auto useTopic = [](int topic) {
        programHelpFile() = pathTable().HelpFolder + helpTopicTable()[static_cast<std::size_t>(topic)].file;
    };
    switch (entry) {
    case 0:
        useTopic(kFillWizardTopic);
        ShowHtmlHelp(1);
        break;
    case 1: ShowHtmlHelp(2); break;
    case 2: ShowDialogHelp(4); break;
    case 3:
        useTopic(kGlossaryTopic);
        ShowHtmlHelp(1);
        // Returns to the wizard's own topic, because entry 1 opens help with whichever file is
        // currently set.
        useTopic(kFillWizardTopic);
        break;
    case 5: {
        frmAbout about(this);
        runModal(about);
        break;
    }
    default: break;
    }
}

void frmArrangeWIZ::closeWizard()
{
    // The contexts exist for the picture alone and are deleted before the save, so the working
    // copy does not contain them. Without an open kernel file nothing is saved.
    deleteContext(kContextCA);
    deleteContext(kContextPP);
    if (inputFileHandles().KernelFile > 0)
        LastKernelStatus() = GkFileSave(inputFileHandles().KernelFile, workingCopyPath().c_str());
    accept();
}

// Hands calc a callback, so its arrangement code can open this dialog without depending on it. It
// has to run before an arrangement is first defined. The wizard lives on the stack until the modal
// run ends, so the parent it refers to outlives it.
void InstallArrangementWizard()
{
    calc::setArrangementWizard([](nqArrangeWizZQ& parent) {
        frmArrangeWIZ wizard(parent, QApplication::activeWindow());
        CentreOnScreen(&wizard);
        runModal(wizard);
    });
}

} // namespace products
