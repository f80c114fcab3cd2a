/*
 * Shows the settings dialog with its page setup, user text and export tabs, and writes the choices
 * back on OK. SettingsDialogMode(), set before the dialog is built, decides which tabs are filled
 * and enabled and what OK saves. Filling first loads the shared pageSettings() and then copies
 * them into the controls; on OK the controls are checked, gathered into one SettingsControls and
 * passed to the writing functions. Controls found on both the page setup and the export tab are
 * kept in m_page, index 0 and 1. The mode goes back to 0 when the dialog ends.
 */
#include "reports/frmsettings.h"

#include "reports/pagesettings.h"
#include "reports/printphrases.h"
#include "reports/usertextpage.h"

#include "dialogparts.h"
#include "results/viewerstate.h"

#include "common/dialogflag.h"
#include "common/filedialog.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/screenmode.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <utility>
#include <vector>

namespace reports {

using common::PhraseText;

namespace {

constexpr int kTwipsPerPixel = 15;
// These positions must match the order in which the constructor adds the tabs, since enabling and
// selecting go by index.
constexpr int kPageSetupTab = 0;
constexpr int kUserTextTab = 1;
constexpr int kExportTab = 2;

std::string text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}
bool inchMode()
{
    return common::pathTable().Units == 1;
}
bool newStyle()
{
    return results::viewerState().ReportStyle == 1;
}

// Shows a length with the regional decimal sign, which is the one lengthField() accepts: with a
// comma, 12.7 appears as 12,7000.
QString fourDecimals(float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(value));
    QString shown = QString::fromLatin1(buffer);
    return shown.replace('.', QString::fromStdString(common::regionalSymbols().DecimalSign));
}

// The label panel of a length field.
QLabel* panelOf(const QObject* field)
{
    // Gives null for a widget without the property, so callers can ask about any widget and test
    // the result.
    return qobject_cast<QLabel*>(field->property("panel").value<QObject*>());
}

QCheckBox* checkBox(const char* name, int caption)
{
    auto* box = new QCheckBox(PhraseText(caption));
    box->setObjectName(name);
    return box;
}

} // namespace

// Holds -1 while a tab is being filled and 0 otherwise. logoClicked() reads it so that filling
// does not open the file dialog.
int16_t& FillingControls()
{
    static int16_t filling = 0;
    return filling;
}

FrmSettings::FrmSettings(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmSettings");
    // Override cursors stack up, so each of the three ways out of this constructor restores it
    // exactly once, and does so before showing a message.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // 10275 / 15 and 7080 / 15 give a window of 685 x 472 pixels.
    resize(10275 / kTwipsPerPixel, 7080 / kTwipsPerPixel);
    m_mode = SettingsDialogMode();
    // Here -1 means success. On any other result the constructor leaves before a single control
    // exists, so the dialog must not be run.
    if (LoadPrintPhrases(0) != -1) {
        QApplication::restoreOverrideCursor();
        common::BeepMsgBox(common::GetPhrase(1754), 0, 16, common::GetPhrase(3845));
        return;
    }
    setWindowTitle(PhraseText(128));
    common::CentreOnScreen(this);
    common::TrimSystemMenu(this);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName("tbfOptions");
    buildPageSetup();
    m_userText = new UserTextPage;
    m_tabs->insertTab(kUserTextTab, m_userText, PhraseText(5871));
    buildExport();

    auto* ok = new QPushButton(PhraseText(1));
    ok->setObjectName("cmdOk");
    ok->setDefault(true);
    auto* cancel = new QPushButton(PhraseText(2));
    cancel->setObjectName("cmdCancel");
    connect(ok, &QPushButton::clicked, this, &FrmSettings::accept);
    connect(cancel, &QPushButton::clicked, this, &FrmSettings::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    // Modes 1, 2, 3 and 5 need the user text. Mode 4 edits the picture size alone, and accept()
    // does not store the text for it either.
    if (m_mode >= 1 && m_mode <= 5 && m_mode != 4)
        m_userText->fill();
    switch (m_mode) {
    case 1:
    case 3:
    case 5:
        fillPageSetup();
        m_tabs->setTabEnabled(kExportTab, false);
        // Mode 5 is mode 1 opened on the user text tab. It becomes 1 here, both in the member and
        // in the shared value, so that activate() and accept() need no case for it.
        if (m_mode == 5) {
            m_tabs->setCurrentIndex(kUserTextTab);
            m_mode = 1;
            SettingsDialogMode() = 1;
        }
        break;
    case 2:
        fillExport();
        m_tabs->setTabEnabled(kPageSetupTab, false);
        m_tabs->setCurrentIndex(kExportTab);
        break;
    case 4:
        // The user text tab was left unfilled for this mode, so it is disabled together with page
        // setup.
        fillPictureSize();
        m_tabs->setTabEnabled(kPageSetupTab, false);
        m_tabs->setTabEnabled(kUserTextTab, false);
        m_tabs->setCurrentIndex(kExportTab);
        break;
    // Mode 0 lands here too, which is why a caller has to set the mode before creating the dialog.
    default:
        QApplication::restoreOverrideCursor();
        common::BeepMsgBox(common::GetPhrase(1755) + std::to_string(m_mode), 64, 0, common::GetPhrase(4238));
        SettingsDialogMode() = 0;
        return;
    }
    QApplication::restoreOverrideCursor();
    // Reached once the tabs are built and filled. ShowSettingsDialog() runs the dialog on the
    // strength of this flag.
    m_loaded = true;
}

FrmSettings::~FrmSettings()
{
    SettingsDialogMode() = 0;
}

QLabel* FrmSettings::panel(const char* name, int number, bool unit)
{
    QString caption = PhraseText(number);
    // The unit is written into the caption once, when the dialog is built, from the units in force
    // at that moment.
    if (unit)
        caption += " (" + PhraseText(inchMode() ? 1470 : 1469) + ")";
    auto* label = new QLabel(caption);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    setPanelColours(label, false);
    return label;
}

QLineEdit* FrmSettings::lengthField(const char* name, QLabel* label)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    // The sign is escaped because it goes into a character class; with a comma the pattern becomes
    // [0-9,]*. It limits the characters but not the value: an empty field or two signs still pass.
    const QString sign = QRegularExpression::escape(QString::fromStdString(common::regionalSymbols().DecimalSign));
    field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9" + sign + "]*"), field));
    // Ties the field to its label, for the colouring on focus and for hiding the two together. It
    // is stored as a QObject pointer because panelOf() reads that type back.
    field->setProperty("panel", QVariant::fromValue(static_cast<QObject*>(label)));
    field->installEventFilter(this);
    return field;
}

// The labelled fields in two columns, then the logo and the date choice; the next free row.
int FrmSettings::addFieldRows(QGridLayout* grid, const std::vector<std::pair<QWidget*, QWidget*>>& fields,
                              const Page& page)
{
    // For the six page setup fields this fills rows 0 to 5, puts the logo in row 6 and the date
    // frame across both columns in row 7, and returns 8.
    int row = 0;
    for (const auto& [label, field] : fields) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1);
    }
    grid->addWidget(page.logo, row, 0);
    grid->addWidget(page.logoFile, row++, 1);
    grid->addWidget(page.dateFrame, row++, 0, 1, 2);
    return row;
}

FrmSettings::Page FrmSettings::buildCommon(int index, QWidget* widget)
{
    // The tab's index becomes part of the object names, as in Chk3Header(1), so the controls of
    // both tabs can be told apart.
    const std::string n = "(" + std::to_string(index) + ")";
    Page page;
    page.widget = widget;
    page.language = new QComboBox;
    page.language->setObjectName(("Mhg3Lang" + n).c_str());
    page.header = checkBox(("Chk3Header" + n).c_str(), 133);
    page.userText = checkBox(("Chk3Utext" + n).c_str(), 134);
    page.overhang = checkBox(("Chk3Ovhang" + n).c_str(), 136);
    page.logo = checkBox(("Chk3Logo" + n).c_str(), 137);
    page.logoFile = new QLabel;
    // A long path is cut at the label's edge rather than widening the dialog.
    page.logoFile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    page.logoFile->setObjectName(("lblLogo" + n).c_str());
    // Page has no member for this label; the tab builders get it back with
    // panelOf(page.logoWidth).
    auto* widthLabel = panel(("Pan3LWidth" + n).c_str(), 4069, true);
    page.logoWidth = lengthField(("txtcLWidth" + n).c_str(), widthLabel);
    page.description = checkBox(("chkDesc" + n).c_str(), 2628);
    page.realVolume = checkBox(("chkRealVol" + n).c_str(), 4372);
    page.axle = checkBox(("chkAxle" + n).c_str(), 996);
    page.sku = checkBox(("chkSKU" + n).c_str(), 997);
    page.dateFrame = new QGroupBox(PhraseText(138));
    page.dateFrame->setObjectName(("FraDate" + n).c_str());
    auto* dateLayout = new QHBoxLayout(page.dateFrame);
    // A button's position in page.date is its choice number: fillCommon() and controls() both use
    // 1 for the second button, 2 for the one with its own text and 0 for the first.
    const int captions[3] = {140, 402, 590};
    for (int i = 0; i < 3; ++i) {
        page.date[static_cast<std::size_t>(i)] = new QRadioButton(PhraseText(captions[i]));
        // The numbers run on across the tabs: 0 to 2 for page setup and 3 to 5 for export.
        page.date[static_cast<std::size_t>(i)]->setObjectName(
            ("OptDate(" + std::to_string(3 * index + i) + ")").c_str());
        dateLayout->addWidget(page.date[static_cast<std::size_t>(i)]);
    }
    page.dateText = new QLineEdit;
    page.dateText->setObjectName(("txtDate" + n).c_str());
    dateLayout->addWidget(page.dateText, 1);
    // Captures the index and not the page, because this Page is a local that is copied into m_page
    // later.
    connect(page.logo, &QCheckBox::clicked, this, [this, index](bool checked) { logoClicked(index, checked); });
    return page;
}

void FrmSettings::buildPageSetup()
{
    auto* widget = new QWidget;
    widget->setObjectName("PageSetupTab");
    Page page = buildCommon(0, widget);
    auto* copiesLabel = panel("pan3ncopy", 6507, false);
    m_copies = new QSpinBox;
    m_copies->setObjectName("txtcncopy");
    // The spin box holds its value inside this range, so a stored count of 0 shows as 1.
    m_copies->setRange(1, 99);
    m_copies->setSingleStep(1);
    auto* leftLabel = panel("pan3lmar", 3906, true);
    m_leftMargin = lengthField("txtclmargin", leftLabel);
    auto* topLabel = panel("pan3tmar", 3907, true);
    m_topMargin = lengthField("txtctmargin", topLabel);
    auto* languageLabel = panel("Pan3Lang(0)", 3908, false);
    auto* qualityLabel = panel("Pan3Quality", 4062, false);
    m_quality = new QComboBox;
    m_quality->setObjectName("MhgQuality");
    m_quality->addItems({PhraseText(4063), PhraseText(4064), PhraseText(4065)});
    m_driver = checkBox("Chk3Driver", 4059);
    m_deskJet = checkBox("chkDeskJetFix", 1609);
    m_speedPrint = checkBox("ChkSpeedPrint", 14);
    m_updExport = checkBox("chkupdExport", 1711);
    m_border = checkBox("chkBorder", 998);
    m_adjust = checkBox("chkAdjust", 3366);
    // Hidden until fillPageSetup() shows it, so it stays hidden in the modes that leave this tab
    // unfilled.
    m_adjust->setVisible(false);

    auto* grid = new QGridLayout(widget);
    const std::vector<std::pair<QWidget*, QWidget*>> fields = {
        {copiesLabel, m_copies},        {leftLabel, m_leftMargin}, {topLabel, m_topMargin},
        {languageLabel, page.language}, {qualityLabel, m_quality}, {panelOf(page.logoWidth), page.logoWidth}};
    int row = addFieldRows(grid, fields, page);
    QCheckBox* boxes[] = {page.header,  page.overhang, m_driver,  page.description, m_deskJet,
                          m_speedPrint, page.userText, page.axle, m_updExport,      page.realVolume,
                          m_border,     page.sku,      m_adjust};
    int at = 0;
    for (QCheckBox* box : boxes) {
        // Seven boxes go into column 2 and the rest into column 3. The ninth box, with at = 8,
        // lands in row 1 of column 3.
        grid->addWidget(box, at % 7, 2 + at / 7);
        ++at;
    }
    // The free row below the fields takes up spare height, so the rows above stay together.
    grid->setRowStretch(row, 1);
    // Page holds pointers, so the copy refers to the same widgets. It is made last, when the
    // members are set.
    m_page[0] = page;
    m_tabs->insertTab(kPageSetupTab, widget, PhraseText(129));
}

void FrmSettings::buildExport()
{
    auto* widget = new QWidget;
    widget->setObjectName("ExportTab");
    Page page = buildCommon(1, widget);
    auto* decimalsLabel = panel("Pan3Edecimal", 143, false);
    m_decimals = new QLineEdit;
    m_decimals->setObjectName("txtcEDecimal");
    // Lets through nothing but the digits 1 to 5. It would still take an empty field or two
    // digits, so checkPage() checks the value on OK.
    m_decimals->setValidator(new QRegularExpressionValidator(QRegularExpression("[1-5]*"), m_decimals));
    auto* typeLabel = panel("Pan3EType", 144, false);
    m_exportType = new QComboBox;
    m_exportType->setObjectName("cbogEType");
    m_exportType->addItems({PhraseText(145), PhraseText(146)});
    auto* languageLabel = panel("Pan3Lang(1)", 2598, false);
    m_pictureWidthLabel = panel("Pan3PCXY", 1276, true);
    m_pictureWidth = lengthField("txtcPCXY", m_pictureWidthLabel);
    m_pictureHeightLabel = panel("Pan3PCXZ", 1277, true);
    m_pictureHeight = lengthField("txtcPCXZ", m_pictureHeightLabel);
    auto* reportWidthLabel = panel("pan3rptY", 4176, true);
    m_reportWidth = lengthField("txtcrptY", reportWidthLabel);
    auto* reportHeightLabel = panel("pan3rptZ", 4177, true);
    m_reportHeight = lengthField("txtcrptZ", reportHeightLabel);
    const QString tip = PhraseText(1314);
    m_reportWidth->setToolTip(tip + (inchMode() ? "=7\"\"" : "=175 mm"));
    m_reportHeight->setToolTip(tip + (inchMode() ? "=10\"\"" : "=246 mm"));
    m_picHeight = checkBox("chkpichgt", 1753);
    auto* asciiLabel = panel("pan3ASCIIVer", 2481, false);
    m_asciiVersion = new QComboBox;
    m_asciiVersion->setObjectName("cbogASCIIVer");
    // The versions start at 1 and the list at 0, so fillExport() subtracts one when it selects the
    // entry.
    m_asciiVersion->addItems({"1", "2"});
    QLabel* logoWidthLabel = panelOf(page.logoWidth);

    auto* grid = new QGridLayout(widget);
    const std::vector<std::pair<QWidget*, QWidget*>> fields = {
        {decimalsLabel, m_decimals},           {typeLabel, m_exportType},
        {languageLabel, page.language},        {logoWidthLabel, page.logoWidth},
        {m_pictureWidthLabel, m_pictureWidth}, {m_pictureHeightLabel, m_pictureHeight},
        {reportWidthLabel, m_reportWidth},     {reportHeightLabel, m_reportHeight},
        {asciiLabel, m_asciiVersion}};
    int row = addFieldRows(grid, fields, page);
    QCheckBox* boxes[] = {page.header, page.userText,   page.overhang, page.description,
                          m_picHeight, page.realVolume, page.axle,     page.sku};
    int at = 0;
    for (QCheckBox* box : boxes)
        grid->addWidget(box, at++, 2);
    grid->setRowStretch(row, 1);
    m_page[1] = page;
    // Appending gives this tab position kExportTab because the other two are already there.
    m_tabs->addTab(widget, PhraseText(132));
}

void FrmSettings::fillLanguages(QComboBox* list)
{
    const PrintPhraseTable& table = printPhraseTable();
    list->clear();
    for (int slot = 1; slot <= kPrintLanguageSlots; ++slot) {
        const auto j = static_cast<std::size_t>(slot);
        // Slots count from 1 and a slot's name sits one place further on: slot 2 is listed if
        // PrnSwitch[2] is 1, under the name in Names[3]. A slot beyond the end of PrnSwitch is
        // left out, and a missing name gives an empty entry.
        if (j < table.PrnSwitch.size() && table.PrnSwitch[j] == 1)
            list->addItem(QString::fromStdString(table.Names.size() > j + 1 ? table.Names[j + 1] : ""));
    }
    PageSettings& s = pageSettings();
    // PrintLanguage is a position, counted from 1, among the languages listed and not a slot
    // number. With two entries a stored 3 falls back to 1, and the shared settings change with it.
    if (list->count() < s.PrintLanguage)
        s.PrintLanguage = 1;
    list->setCurrentIndex(s.PrintLanguage - 1);
}

// Copies the settings common to both tabs into one of them. It reads whatever pageSettings()
// holds, so the matching LoadPageSettings() call has to come first.
void FrmSettings::fillCommon(Page& page)
{
    const PageSettings& s = pageSettings();
    page.header->setChecked(s.ShowHeader != 0);
    page.userText->setChecked(s.ShowUserText != 0);
    page.overhang->setChecked(s.ShowOverhang != 0);
    page.logo->setChecked(s.ShowLogo != 0);
    page.logoFile->setText(QString::fromStdString(s.LogoFile));
    // The label may cut a long path, so the tooltip carries the whole of it.
    page.logoFile->setToolTip(page.logoFile->text());
    page.logoWidth->setText(fourDecimals(s.LogoWidth));
    page.description->setChecked(s.ShowDescription != 0);
    page.realVolume->setChecked(s.RealProdVolume != 0);
    page.axle->setChecked(s.ShowAxle != 0);
    page.sku->setChecked(s.ShowSKU != 0);
    page.dateText->clear();
    // ShowDate -1 selects button 1, 1 selects button 2 with its own text, and any other value
    // selects button 0. For the first two the text field stays empty.
    const int choice = s.ShowDate == -1 ? 1 : s.ShowDate == 1 ? 2 : 0;
    page.date[static_cast<std::size_t>(choice)]->setChecked(true);
    if (choice == 2)
        page.dateText->setText(QString::fromStdString(s.ShowDateText));
    fillLanguages(page.language);
}

void FrmSettings::fillPageSetup()
{
    FillingControls() = -1;
    // pageSettings() is shared, and fillExport() loads it with 2 instead of 1. Loading right
    // before the copying makes sure that this tab shows its own values.
    LoadPageSettings(1);
    const PageSettings& s = pageSettings();
    fillCommon(m_page[0]);
    m_copies->setValue(s.Copies);
    m_leftMargin->setText(fourDecimals(s.LeftMargin));
    m_topMargin->setText(fourDecimals(s.TopMargin));
    m_quality->setCurrentIndex(s.PrintQuality);
    m_driver->setChecked(s.DriverFix != 0);
    m_deskJet->setChecked(s.CopiesSkip != 0);
    m_speedPrint->setChecked(s.FastPrint != 0);
    m_updExport->setChecked(s.UpdateExport != 0);
    m_border->setChecked(s.DrawBorders != 0);
    m_adjust->setChecked(s.AdjustBorder != 0);
    m_adjust->setVisible(true);
    FillingControls() = 0;
}

void FrmSettings::fillExport()
{
    FillingControls() = -1;
    LoadPageSettings(2);
    const PageSettings& s = pageSettings();
    fillCommon(m_page[1]);
    m_decimals->setText(QString::number(s.DecimalPlaces));
    // The export type is stored as its list position, unlike the ASCII version on the next line,
    // which counts from 1.
    m_exportType->setCurrentIndex(s.SolnInfo);
    m_asciiVersion->setCurrentIndex(s.AsciiVersion - 1);
    m_pictureWidth->setText(fourDecimals(s.ExportWidth));
    m_pictureHeight->setText(fourDecimals(s.ExportHeight));
    m_reportWidth->setText(fourDecimals(s.ExportRptWidth));
    m_reportHeight->setText(fourDecimals(s.ExportRptHeight));
    m_picHeight->setChecked(s.UseReportHgt != 0);
    FillingControls() = 0;
}

// Reduces the export tab to the picture's width and height. The remaining controls are hidden
// rather than removed, because controls() still reads them.
void FrmSettings::fillPictureSize()
{
    LoadPageSettings(2);
    const PageSettings& s = pageSettings();
    m_pictureWidth->setText(fourDecimals(s.ExportWidth));
    m_pictureHeight->setText(fourDecimals(s.ExportHeight));
    const Page& page = m_page[1];
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             m_asciiVersion, m_exportType, page.language, page.header, page.userText, page.overhang, page.logo,
             page.logoFile, page.dateFrame, page.logoWidth, m_reportWidth, m_reportHeight, m_decimals, page.description,
             m_picHeight, page.realVolume, page.axle, page.sku}) {
        hidden->setVisible(false);
        // This reaches just the labels tied to a length field; for the other widgets panelOf()
        // gives null.
        if (QLabel* label = panelOf(hidden))
            label->setVisible(false);
    }
    // These four labels belong to fields without that tie, so they are found by object name. The
    // names must stay as buildExport() sets them, since the result is used without a test.
    for (const char* label : {"pan3ASCIIVer", "Pan3EType", "Pan3Lang(1)", "Pan3Edecimal"})
        findChild<QWidget*>(label)->setVisible(false);
}

// Greys out settings when ReportStyle is 1, with one list for page setup in mode 1 and a shorter
// one for export in mode 2. It only disables, so repeated calls do no harm, but nothing enables
// the controls again.
void FrmSettings::activate()
{
    if (!newStyle())
        return;
    if (m_mode == 1) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{m_speedPrint, m_page[0].logoWidth, m_page[0].header, m_driver, m_deskJet,
                                             m_border, m_adjust, m_page[0].dateFrame, m_quality})
            w->setEnabled(false);
    } else if (m_mode == 2) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_page[1].logoWidth, m_page[1].header, m_page[1].dateFrame})
            w->setEnabled(false);
    }
}

bool FrmSettings::event(QEvent* e)
{
    // Checked at each activation as well as on showing, so a report style changed while another
    // window was in front still takes effect.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        activate();
    return QDialog::event(e);
}

bool FrmSettings::eventFilter(QObject* watched, QEvent* e)
{
    // Colours a length field's label while the field has the focus and restores it afterwards.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        if (QLabel* label = panelOf(watched))
            setPanelColours(label, e->type() == QEvent::FocusIn);
        // With the whole text selected, typing replaces the old length. This also happens when
        // checkPage() sends the focus back to a refused field.
        if (e->type() == QEvent::FocusIn)
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                common::SelectAllText(edit);
    }
    // The event is passed on, so the field still handles its own focus change.
    return QDialog::eventFilter(watched, e);
}

void FrmSettings::logoClicked(int index, bool checked)
{
    // Taking the tick away needs no file, and neither does a change made while the controls are
    // being filled.
    if (!checked || FillingControls() != 0)
        return;
    common::BeepMsgBox(common::GetPhrase(2556), 0, 48, common::GetPhrase(4238));
    // The parameters are one shared object, so values from an earlier use have to be overwritten
    // or cleared before the call.
    common::FileDialogParams& p = common::fileDialogParams();
    p.Filter = common::GetPhrase(4054) + "|*.BMP;*.bmp";
    p.Flags = 4;
    p.DialogTitle = common::GetPhrase(4055);
    p.DefaultExt = ".bmp";
    p.InitDir = common::pathTable().ImagesFolder;
    p.FileName.clear();
    p.Mode = 2;
    // A true result means that no file was taken. The tick then goes away and the previous path
    // stays in the label; setChecked() does not emit clicked, so this method is not entered again.
    if (common::ShowFileDialog(this)) {
        m_page[index].logo->setChecked(false);
        return;
    }
    m_page[index].logoFile->setText(QString::fromStdString(p.FullPath));
    m_page[index].logoFile->setToolTip(m_page[index].logoFile->text());
}

// Takes the common values from the page passed in and the rest from both tabs, whichever one is in
// use. Fields of a tab that was not filled hold their initial contents, so the writing function
// has to pick what belongs to its mode.
SettingsControls FrmSettings::controls(const Page& page) const
{
    SettingsControls c;
    c.Language = page.language->currentIndex();
    c.Header = page.header->isChecked();
    c.UserText = page.userText->isChecked();
    c.Overhang = page.overhang->isChecked();
    c.Logo = page.logo->isChecked();
    c.LogoFile = page.logoFile->text().toStdString();
    c.LogoWidth = text(page.logoWidth);
    c.Description = page.description->isChecked();
    c.RealVolume = page.realVolume->isChecked();
    c.Axle = page.axle->isChecked();
    c.SKU = page.sku->isChecked();
    // Choice 0 is also the answer when none of the buttons is ticked.
    c.DateChoice = page.date[1]->isChecked() ? 1 : page.date[2]->isChecked() ? 2 : 0;
    c.DateText = text(page.dateText);
    c.Copies = m_copies->text().toStdString();
    // A margin left blank or holding only spaces is passed on as 0. The other lengths go out just
    // as typed, with the regional decimal sign.
    c.LeftMargin = m_leftMargin->text().trimmed().isEmpty() ? "0" : text(m_leftMargin);
    c.TopMargin = m_topMargin->text().trimmed().isEmpty() ? "0" : text(m_topMargin);
    c.Quality = m_quality->currentIndex();
    c.DriverFix = m_driver->isChecked();
    c.CopiesSkip = m_deskJet->isChecked();
    c.FastPrint = m_speedPrint->isChecked();
    c.UpdateExport = m_updExport->isChecked();
    c.Borders = m_border->isChecked();
    c.Adjust = m_adjust->isChecked();
    c.DecimalPlaces = text(m_decimals);
    c.SolnInfo = m_exportType->currentIndex();
    // Passed as the list index, so version 2 goes out as 1, while fillExport() starts from a
    // number counted from 1.
    c.AsciiVersion = m_asciiVersion->currentIndex();
    c.ExportWidth = text(m_pictureWidth);
    c.ExportHeight = text(m_pictureHeight);
    c.ExportRptWidth = text(m_reportWidth);
    c.ExportRptHeight = text(m_reportHeight);
    c.UseReportHeight = m_picHeight->isChecked();
    return c;
}

// Returns true if the tab may be saved. The checks do not stop at the first failure: with a bad
// logo width and bad decimals the user sees both messages, and the focus ends up on the decimals.
bool FrmSettings::checkPage(int index, bool withDecimals)
{
    bool passed = true;
    QLineEdit* width = m_page[index].logoWidth;
    // A result of 0 means the width is accepted; otherwise it is the number of the phrase to show.
    if (int message = CheckLogoWidth(text(width), inchMode()); message != 0) {
        const bool zero = message == 4056;
        common::BeepMsgBox(common::GetPhrase(message), zero ? 0 : 16, zero ? 16 : 64, common::GetPhrase(48));
        width->setFocus();
        passed = false;
    }
    // Only the export tab has a decimals field, so page setup passes false.
    if (withDecimals && CheckDecimalPlaces(text(m_decimals)) != 0) {
        common::BeepMsgBox(common::GetPhrase(3655), 0, 16, common::GetPhrase(48));
        m_decimals->setFocus();
        passed = false;
    }
    return passed;
}

void FrmSettings::accept()
{
    // Goes by the mode the constructor settled on, so mode 5 arrives here as 1.
    switch (m_mode) {
    case 1:
    case 3: {
        // Returning here leaves the dialog open with nothing written, neither the settings nor the
        // user text.
        if (!checkPage(0, false))
            return;
        const SettingsControls c = controls(m_page[0]);
        WritePrintingSettings(c, m_mode);
        // Mode 3 skips this copy even with the box ticked.
        if (m_mode == 1 && c.UpdateExport)
            WriteExportCopy(c);
        m_userText->store();
        break;
    }
    case 2:
        if (!checkPage(1, true))
            return;
        WriteExportSettings(controls(m_page[1]));
        m_userText->store();
        break;
    // The fields hidden in this mode were not loaded, so of the values passed here only the
    // picture size comes from the settings. There are no checks before it.
    case 4: WritePictureSize(controls(m_page[1])); break;
    default: break;
    }
    unload(QDialog::Accepted);
}

void FrmSettings::reject()
{
    // Mode 4 also reports the cancel through the shared dialog flag; the other modes leave the
    // flag alone.
    if (m_mode == 4)
        common::DialogFlag() = 0;
    unload(QDialog::Rejected);
}

// The common way out for OK and Cancel. The mode is cleared before done() ends the modal run, so
// code that continues after the dialog already finds 0.
void FrmSettings::unload(int result)
{
    QApplication::processEvents();
    SettingsDialogMode() = 0;
    done(result);
}

void ShowSettingsDialog(QWidget* parent)
{
    FrmSettings dialog(parent);
    // If the constructor gave up it has already shown its message, so the dialog is not run. The
    // mode is cleared below on this path as well.
    if (dialog.isLoaded())
        common::runModal(dialog);
    SettingsDialogMode() = 0;
}

} // namespace reports
