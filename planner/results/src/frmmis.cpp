/*
 * Runs one modal dialog that serves several prompts, chosen by InputDialogMode: label decimals
 * (2), product and package names and codes (3, 4, 9) and template properties (6). The caller sets
 * the mode, Form_Load reads it and lays out that mode's controls, and OK checks and stores the
 * fields before closing. Cancelling sets the shared mode back to 0, so a mode still set after the
 * dialog closes tells the caller that OK was chosen.
 */
#include "results/frmmis.h"

#include "windowguards.h"

#include "results/viewerstate.h"

#include "reports/outputrecords.h"
#include "reports/reportnumber.h"

#include "common/formplacement.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/propertyids.h"
#include "common/screenmode.h"
#include "common/val.h"
#include "common/viewersettings.h"

#include <platform/ini.h>
#include <platform/placement.h>
#include <platform/text.h>

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>
#include <tuple>

namespace results {
namespace {

// The dialog is laid out in units of 15 twips.
constexpr int kTwipsPerUnit = 15;

// Dialog sizes in twips by mode.
constexpr int kDecimalsWidth = 3390, kDecimalsHeight = 2895;
constexpr int kNameCodeWidth = 6360, kNameCodeHeight = 2940;
constexpr int kTemplateWidth = 6660, kTemplateHeight = 5500, kTemplateSplitHeight = 6350;

// The report types of a template: the list's entries and their item data.
constexpr int kReportTypePhrases[2] = {3004, 2470};
// Runs parallel to the phrases above, so the list's first entry stands for type 2 and its second
// for type 1. Code that needs the type must read the item data, not the index.
constexpr int kReportTypeData[2] = {2, 1};
constexpr int kViewKindPhrases[4] = {1999, 2249, 2468, 2469};

// Takes dialog units, not twips: a left of 46 becomes 690 twips. It also shows the widget, so
// placing a control is what makes it part of a mode.
void place(QWidget* widget, int left, int top, int width, int height)
{
    platform::ui::placeInTwips(*widget, left * kTwipsPerUnit, top * kTwipsPerUnit, width * kTwipsPerUnit,
                               height * kTwipsPerUnit, common::FormScale());
    widget->show();
}

QLabel* panel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->hide();
    return label;
}

template <class W>
W* hidden(QWidget* parent)
{
    // Hidden explicitly, because Qt otherwise shows a child together with its parent.
    auto* widget = new W(parent);
    widget->hide();
    return widget;
}

std::string decimalSign()
{
    const std::string& sign = common::regionalSymbols().DecimalSign;
    return sign.empty() ? "." : sign;
}

GkHandle inputOuter()
{
    return common::FindOuterByKey("nqInput");
}

} // namespace

// Carries the kind and text between AskNameOrCode and the dialog in mode 9. There is one record,
// so a second prompt overwrites the first one's values.
NameCodePromptRecord& NameCodePrompt()
{
    static NameCodePromptRecord record;
    return record;
}

// Without a record the dialog edits the shared template record. The pointer is kept, so a record
// passed in must outlive the dialog.
frmMIS::frmMIS(GkHandle packageOuter, QWidget* parent, reports::TemplateRecord* record)
    : QDialog(parent), m_packageOuter(packageOuter), m_record(record ? record : &reports::templateRecord())
{
    setModal(true);
    buildControls();
}

// Every control starts hidden; each mode shows, places and captions its own.
void frmMIS::buildControls()
{
    m_pan3Decimal = panel(this);
    m_txtc3Decimal = hidden<QLineEdit>(this);
    m_pan3ProductName = panel(this);
    m_txtcProductName = hidden<QLineEdit>(this);
    m_pan3ProductCode = panel(this);
    m_txtcProductCode = hidden<QLineEdit>(this);
    m_pan3PackName = panel(this);
    m_txtcPackName = hidden<QLineEdit>(this);
    m_lblcBBL = hidden<QLabel>(this);
    m_fraum = hidden<QGroupBox>(this);
    for (int i = 0; i < 2; ++i) {
        // As children of the group box the two options exclude each other, and they show and hide
        // with it.
        m_optUnits[i] = new QRadioButton(m_fraum);
        connect(m_optUnits[i], &QRadioButton::clicked, this, [this, i] { OptUnitsClick(i); });
    }
    m_cbogList = hidden<QComboBox>(this);
    m_pan3PicType = panel(this);
    m_cbogPicType = hidden<QComboBox>(this);
    m_pan3Ver = panel(this);
    m_cbogVer = hidden<QComboBox>(this);
    for (int i = 0; i < 2; ++i) {
        m_pan3Split[i] = panel(this);
        m_cbogDSplit[i] = hidden<QComboBox>(this);
    }
    m_cmdOK = hidden<QPushButton>(this);
    m_cmdCancel = hidden<QPushButton>(this);
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cmdCancelClick(); });
    // This signal also comes when code changes the index, not just on a user's choice, which is
    // why setUpTemplate blocks it while filling the list.
    connect(m_cbogList, &QComboBox::currentIndexChanged, this, [this] { cbogListClick(); });
    for (QLineEdit* edit : {m_txtc3Decimal, m_txtcProductName, m_txtcProductCode, m_txtcPackName})
        edit->installEventFilter(this);
}

bool frmMIS::eventFilter(QObject* watched, QEvent* event)
{
    // A field selects its whole text when it gets the focus; after the click that
    // gave it the focus, or the click would put the caret back.
    if (event->type() == QEvent::FocusIn)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, [edit] { common::SelectAllText(edit); });
    return QDialog::eventFilter(watched, event);
}

// Must run before the dialog is shown. False means that no mode was set and the dialog should not
// be run.
bool frmMIS::Form_Load()
{
    m_mode = viewerState().InputDialogMode;
    if (m_mode == 0)
        return false;
    const auto size = [this](int width, int height, int caption) {
        const platform::ui::ScreenScale scale = common::FormScale();
        setFixedSize(platform::ui::twipsToPixels(width, scale.x), platform::ui::twipsToPixels(height, scale.y));
        setWindowTitle(PhraseText(caption));
    };
    switch (m_mode) {
    case 2:
        size(kDecimalsWidth, kDecimalsHeight, 3657);
        setUpDecimals();
        break;
    case 3:
    case 4:
    case 9:
        size(kNameCodeWidth, kNameCodeHeight, 630);
        setUpNameCode();
        break;
    case 6:
        size(kTemplateWidth, kTemplateHeight, 1315);
        setUpTemplate();
        break;
    default:
        break;
    }
    m_cmdOK->setText(PhraseText(1));
    m_cmdCancel->setText(PhraseText(2));
    common::CentreOnScreen(this);
    unsetCursor();
    return true;
}

void frmMIS::setUpDecimals()
{
    WaitCursor wait;
    m_pan3Decimal->setText(PhraseText(3656));
    place(m_pan3Decimal, 46, 10, 126, 40);
    place(m_txtc3Decimal, 46, 50, 126, 33);
    // The pattern limits each character to 0 to 5 but not the length, so "12" can be typed;
    // okDecimals checks the value itself.
    m_txtc3Decimal->setValidator(new QRegularExpressionValidator(QRegularExpression("[123450]*"), m_txtc3Decimal));
    place(m_cmdOK, 17, 105, 74, 32);
    place(m_cmdCancel, 126, 105, 74, 32);
    // The places the pictures are labelled with now, as the start read them.
    m_txtc3Decimal->setText(QString::number(common::viewerSettings().LabelDecimals));
}

void frmMIS::setUpNameCode()
{
    place(m_cmdOK, 321, 22, 74, 31);
    place(m_cmdCancel, 321, 65, 74, 31);
    struct Row {
        QLabel* panel;
        QLineEdit* edit;
        int phrase;
        int top;
        int maxLength;
    };
    const Row rows[] = {{m_pan3ProductName, m_txtcProductName, 7454, 23, 50},
                        {m_pan3ProductCode, m_txtcProductCode, 7455, 72, 25},
                        {m_pan3PackName, m_txtcPackName, 4426, 120, 15}};
    for (const Row& row : rows) {
        // The package name is the last row, so the break leaves out just that row; its controls
        // stay hidden in modes 4 and 9.
        if (row.edit == m_txtcPackName && m_mode != 3)
            break;
        row.panel->setText(PhraseText(row.phrase));
        place(row.panel, 23, row.top, 273, 17);
        // The field sits directly under its caption, which is 17 units high: the first caption is
        // at 23 and its field at 40.
        place(row.edit, 23, row.top + 17, 273, 17);
        row.edit->setMaxLength(row.maxLength);
    }
    const GkHandle input = inputOuter();
    m_txtcProductName->setText(QtText(common::GetStringProp(input, common::PropProductName)));
    m_txtcProductCode->setText(QtText(common::GetStringProp(input, common::PropProductCode)));
    if (m_mode == 3)
        m_txtcPackName->setText(QtText(common::GetStringProp(m_packageOuter, common::PropName)));
}

// Borrows controls from the other modes: the product name pair holds the width, the product code
// pair the height, the package name panel heads the template's name, and the decimals panel
// captions the report type list. okTemplate reads the same fields back in these roles.
void frmMIS::setUpTemplate()
{
    const reports::TemplateRecord& record = *m_record;
    m_pan3PackName->setText(PhraseText(1272));
    place(m_pan3PackName, 8, 8, 417, 16);
    m_lblcBBL->setText(QtText(record.Name));
    m_lblcBBL->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_lblcBBL->setStyleSheet("color: gray");
    place(m_lblcBBL, 8, 24, 417, 26);
    m_fraum->setTitle(PhraseText(1275));
    place(m_fraum, 8, 64, 417, 57);
    m_optUnits[0]->setText(PhraseText(1214));
    m_optUnits[1]->setText(PhraseText(1213));
    place(m_optUnits[0], 16, 24, 180, 20);
    place(m_optUnits[1], 216, 24, 180, 20);
    // Option 1 stands for Units 1, and any other value selects option 0; okTemplate stores the
    // choice by the same rule.
    m_optUnits[record.Units == 1 ? 1 : 0]->setChecked(true);

    const QString sign = QString::fromStdString(decimalSign());
    const QRegularExpression digits("[0-9" + QRegularExpression::escape(sign) + "]*");
    const bool inch = record.Units == 1;
    // With EditKind 2 the record's own size is passed over and the fields start at 4 by 4 for
    // Units 1, else at 100 by 100.
    const double width = record.EditKind == 2 ? (inch ? 4 : 100) : record.Width;
    const double height = record.EditKind == 2 ? (inch ? 4 : 100) : record.Height;
    place(m_pan3ProductName, 8, 128, 193, 16);
    place(m_txtcProductName, 8, 144, 193, 21);
    place(m_pan3ProductCode, 232, 128, 193, 16);
    place(m_txtcProductCode, 232, 144, 193, 21);
    for (QLineEdit* edit : {m_txtcProductName, m_txtcProductCode})
        edit->setValidator(new QRegularExpressionValidator(digits, edit));
    m_txtcProductName->setText(QtText(reports::FormatReportNumber(width, "0.0000")));
    m_txtcProductCode->setText(QtText(reports::FormatReportNumber(height, "0.0000")));
    nameUnitPanels();

    m_pan3Decimal->setText(PhraseText(1696));
    place(m_pan3Decimal, 8, 171, 193, 16);
    place(m_cbogList, 8, 188, 193, 21);
    m_pan3PicType->setText(PhraseText(1791));
    place(m_pan3PicType, 232, 171, 193, 16);
    place(m_cbogPicType, 232, 188, 193, 21);
    m_pan3Ver->setText(PhraseText(2476));
    place(m_pan3Ver, 8, 224, 193, 16);
    place(m_cbogVer, 8, 241, 193, 21);
    m_pan3Split[0]->setText(PhraseText(1997));
    m_pan3Split[1]->setText(PhraseText(1998));
    place(m_pan3Split[0], 8, 280, 193, 16);
    place(m_pan3Split[1], 232, 280, 193, 16);
    place(m_cbogDSplit[0], 8, 302, 193, 21);
    place(m_cbogDSplit[1], 232, 302, 193, 21);
    place(m_cmdOK, 128, 294, 74, 31);
    place(m_cmdCancel, 224, 294, 74, 31);

    m_cbogPicType->addItems({"PCX", "JPEG"});
    m_cbogPicType->setCurrentIndex(record.PictureType == 1 ? 1 : 0);
    m_cbogVer->addItems({"1", "2"});
    m_cbogVer->setCurrentIndex(record.VersionStamp == 2 ? 1 : 0);
    {
        // Adding the first item to an empty list already changes its index. Unblocked, that would
        // run cbogListClick before the record's type is selected.
        const QSignalBlocker quiet(m_cbogList);
        for (int i = 0; i < 2; ++i)
            m_cbogList->addItem(PhraseText(kReportTypePhrases[i]), kReportTypeData[i]);
        m_cbogList->setCurrentIndex(record.ReportType == 1 ? 1 : 0);
    }
    // Called by hand because the signal was blocked: it sets the window height and shows or hides
    // the split lists for the type selected.
    cbogListClick();
}

// The width and height panels name the unit of the chosen option; the numbers in
// the fields stay as they are.
void frmMIS::nameUnitPanels()
{
    const QString unit = PhraseText(m_optUnits[1]->isChecked() ? 37 : 36);
    m_pan3ProductName->setText(PhraseText(1276) + " " + unit);
    m_pan3ProductCode->setText(PhraseText(1277) + " " + unit);
}

void frmMIS::OptUnitsClick(int index)
{
    if (m_mode != 6 || index < 0 || index > 1)
        return;
    // setChecked does not emit clicked, so this does not call the handler again.
    m_optUnits[index]->setChecked(true);
    nameUnitPanels();
}

void frmMIS::cbogListClick()
{
    if (m_mode != 6)
        return;
    showSplitLists(m_cbogList->currentData().toInt() == 1);
}

// The split lists reach down to unit 323, across the buttons' usual place at 294, so showing them
// moves the buttons to 344 and makes the window taller.
void frmMIS::showSplitLists(bool shown)
{
    const platform::ui::ScreenScale scale = common::FormScale();
    setFixedSize(width(),
                 platform::ui::twipsToPixels(shown ? kTemplateSplitHeight : kTemplateHeight, scale.y));
    const int buttonsTop = shown ? 344 : 294;
    place(m_cmdOK, 128, buttonsTop, 74, 31);
    place(m_cmdCancel, 224, buttonsTop, 74, 31);
    for (int i = 0; i < 2; ++i) {
        // Needed in both directions, since setUpTemplate has placed these controls and thereby
        // shown them.
        m_pan3Split[i]->setVisible(shown);
        m_cbogDSplit[i]->setVisible(shown);
    }
    if (!shown)
        return;
    const int16_t kinds[2] = {m_record->ViewKind1, m_record->ViewKind2};
    for (int i = 0; i < 2; ++i) {
        QComboBox* list = m_cbogDSplit[i];
        // Refilled from the record on each showing. Choices made in these lists reach the record
        // only on OK, so switching the type away and back returns to the recorded kinds.
        list->clear();
        for (int number : kViewKindPhrases)
            list->addItem(PhraseText(number));
        // Kinds 1 to 4 are entries 0 to 3. Any other value falls back to the list's own number:
        // the first list takes entry 0, the second entry 1.
        list->setCurrentIndex(kinds[i] >= 1 && kinds[i] <= 4 ? kinds[i] - 1 : i);
    }
}

double frmMIS::fieldNumber(const QLineEdit* edit) const
{
    // The field takes the regional decimal sign; the number read is the text's
    // leading number, so a second decimal sign ends it.
    std::string text = StoredText(edit->text());
    const std::string sign = decimalSign();
    // With a comma as the sign, "12,5" becomes "12.5" before it is read. The search goes on one
    // place after each replacement, past the point just written.
    if (sign != ".")
        for (std::size_t at = text.find(sign); at != std::string::npos; at = text.find(sign, at + 1))
            text.replace(at, sign.size(), ".");
    return common::Val(text);
}

// A failed check returns before accept, so the dialog stays open with the user's input. accept
// leaves InputDialogMode as it was, which callers take as OK.
void frmMIS::cmdOKClick()
{
    switch (m_mode) {
    case 2:
        if (!okDecimals())
            return;
        break;
    case 3:
    case 4:
    case 9:
        okNameCode();
        break;
    case 6:
        if (!okTemplate())
            return;
        break;
    default:
        break;
    }
    accept();
}

bool frmMIS::okDecimals()
{
    const double places = common::Val(StoredText(m_txtc3Decimal->text()));
    if (places > 5) {
        common::BeepMsgBox(common::GetPhrase(3655), common::MB_OK, common::MB_ICONCRITICAL, common::GetPhrase(48));
        m_txtc3Decimal->setFocus();
        return false;
    }
    common::ViewerSettings& labels = common::viewerSettings();
    labels.LabelDecimals = static_cast<int16_t>(places);
    // LabelZQ is what every program reads at its start, so the choice outlasts this window.
    for (const char* key : {"LabelDP", "LabelZQ"})
        platform::ini::writeString(common::pathTable().UserSettingsPath, "Main-Viewer", key,
                                   std::to_string(labels.LabelDecimals));
    // The format follows the number of places: 3 gives "0.000", while 0 gives "0" without a
    // decimal point.
    labels.LabelFormat =
        labels.LabelDecimals > 0 ? "0." + std::string(static_cast<std::size_t>(labels.LabelDecimals), '0') : "0";
    return true;
}

void frmMIS::okNameCode()
{
    const GkHandle input = inputOuter();
    const std::string name = StoredText(m_txtcProductName->text());
    const std::string code = StoredText(m_txtcProductCode->text());
    common::SetStringProp(input, common::PropProductName, name);
    common::SetStringProp(input, common::PropProductCode, code);
    // The package is renamed only in mode 3, the one mode that shows its field, and only when a
    // package was passed in.
    if (m_mode == 3 && m_packageOuter != 0)
        common::SetStringProp(m_packageOuter, common::PropName, StoredText(m_txtcPackName->text()));
    // Kind 1 hands back the name and any other kind the code. Both have been stored on the input
    // by then, whichever was asked for.
    if (m_mode == 9)
        NameCodePrompt().Text = NameCodePrompt().Kind == 1 ? name : code;
}

bool frmMIS::okTemplate()
{
    const double width = fieldNumber(m_txtcProductName);
    const double height = fieldNumber(m_txtcProductCode);
    // Both numbers are checked, width first, before the record is touched, so a refused entry
    // leaves it unchanged. The field at fault gets the focus.
    for (const auto& [value, edit, message] :
         {std::tuple{width, m_txtcProductName, 1273}, std::tuple{height, m_txtcProductCode, 1274}}) {
        if (value != 0)
            continue;
        common::BeepMsgBox(common::GetPhrase(message), common::MB_OK, common::MB_ICONINFORMATION,
                           common::GetPhrase(3845));
        edit->setFocus();
        return false;
    }
    reports::TemplateRecord& record = *m_record;
    record.Width = width;
    record.Height = height;
    record.Units = m_optUnits[0]->isChecked() ? 0 : 1;
    record.ReportType = static_cast<int16_t>(m_cbogList->currentData().toInt());
    // -1 marks the template as accepted and reject stores 0; EditTemplateProperties tests this
    // value.
    record.Accepted = -1;
    record.InProgress = 0;
    record.PictureType = static_cast<uint8_t>(std::max(0, m_cbogPicType->currentIndex()));
    // Versions count from 1 and list entries from 0. An empty selection has index -1, which max
    // turns into 0, giving version 1.
    record.VersionStamp = static_cast<int16_t>(std::max(0, m_cbogVer->currentIndex()) + 1);
    // For other types the lists are hidden, so the recorded view kinds are kept.
    if (record.ReportType == 1) {
        record.ViewKind1 = static_cast<int16_t>(m_cbogDSplit[0]->currentIndex() + 1);
        record.ViewKind2 = static_cast<int16_t>(m_cbogDSplit[1]->currentIndex() + 1);
    }
    return true;
}

void frmMIS::cmdCancelClick()
{
    reject();
}

// Cancel, Escape and the title bar's close all end here.
void frmMIS::reject()
{
    if (m_mode == 6)
        m_record->Accepted = 0;
    // This is the cancel signal for the functions that show the dialog; they read it after the
    // modal run ends.
    viewerState().InputDialogMode = 0;
    QDialog::reject();
}

// Finds a control by its exact, case-sensitive name, or gives nullptr. The index counts from 0 for
// OptUnits and pan3Split but from 1 for cbogDSplit, and is ignored for the other names.
QWidget* frmMIS::control(const std::string& name, int index) const
{
    if (name == "OptUnits")
        return index >= 0 && index <= 1 ? m_optUnits[index] : nullptr;
    if (name == "pan3Split")
        return index >= 0 && index <= 1 ? m_pan3Split[index] : nullptr;
    if (name == "cbogDSplit")
        return index >= 1 && index <= 2 ? m_cbogDSplit[index - 1] : nullptr;
    const std::pair<const char*, QWidget*> named[] = {
        {"Pan3Decimal", m_pan3Decimal},         {"txtc3Decimal", m_txtc3Decimal},
        {"pan3ProductName", m_pan3ProductName}, {"txtcProductName", m_txtcProductName},
        {"pan3ProductCode", m_pan3ProductCode}, {"txtcProductCode", m_txtcProductCode},
        {"Pan3PackName", m_pan3PackName},       {"txtcPackName", m_txtcPackName},
        {"lblcBBL", m_lblcBBL},                 {"Fraum", m_fraum},
        {"cbogList", m_cbogList},               {"pan3PicType", m_pan3PicType},
        {"cbogPicType", m_cbogPicType},         {"pan3Ver", m_pan3Ver},
        {"cbogVer", m_cbogVer},                 {"cmdOK", m_cmdOK},
        {"cmdCancel", m_cmdCancel}};
    for (const auto& [key, widget] : named)
        if (name == key)
            return widget;
    return nullptr;
}

QLineEdit* frmMIS::field(const std::string& name) const
{
    // The cast gives nullptr both for an unknown name and for a control that is not a line edit.
    return qobject_cast<QLineEdit*>(control(name));
}

QComboBox* frmMIS::list(const std::string& name, int index) const
{
    return qobject_cast<QComboBox*>(control(name, index));
}

// Returns the mode after OK and 0 after a cancel. The mode has to be set before Form_Load, which
// picks the layout by it; mode 0 shows nothing and returns 0.
int16_t ShowInputDialog(int16_t mode, GkHandle packageOuter, QWidget* parent)
{
    viewerState().InputDialogMode = mode;
    frmMIS dialog(packageOuter, parent);
    if (dialog.Form_Load())
        common::runModal(dialog);
    return viewerState().InputDialogMode;
}

// Kind 1 asks for the name, any other kind for the code. On a cancel the caller's text is left
// unchanged.
bool AskNameOrCode(uint8_t kind, std::string& text, QWidget* parent)
{
    NameCodePrompt().Kind = kind;
    NameCodePrompt().Text = text;
    if (ShowInputDialog(9, 0, parent) == 0)
        return false;
    text = NameCodePrompt().Text;
    return true;
}

// The caller's record is edited in place. True needs both signs of an OK: a mode still set and an
// Accepted other than 0.
bool EditTemplateProperties(reports::TemplateRecord& record, QWidget* parent)
{
    viewerState().InputDialogMode = 6;
    frmMIS dialog(0, parent, &record);
    if (dialog.Form_Load())
        common::runModal(dialog);
    return viewerState().InputDialogMode != 0 && record.Accepted != 0;
}

} // namespace results
