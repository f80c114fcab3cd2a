/*
 * Lets the user add, edit and delete custom report templates. The constructor reads the list into
 * m_templates, the handlers change that list together with the rows of lstgTemplate, and
 * cmdCloseClick writes it back; until then the settings file is untouched. Properties travel
 * through the shared templateRecord(), which EditTemplateProperties changes and the handlers copy
 * back when it reports success. A row is tied to its product by the name in column 1, compared
 * without case.
 */
#include "reports/frmtemplate.h"

#include "reports/outputrecords.h"
#include "reports/resultsservices.h"
#include "customreportfiles.h"
#include "dialogparts.h"

#include "common/filedialog.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/qttext.h"
#include "common/screenmode.h"

#include "platform/files.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace reports {

using common::PhraseText;
using common::QtText;
using common::StoredText;

namespace {

// Adding is refused once the list shows this many rows.
constexpr int kMostTemplates = 16;

// The list's columns: heading phrase and width in characters.
constexpr std::pair<int, int> kColumns[8] = {{4449, 6},  {1272, 40}, {555, 10}, {556, 10},
                                             {4635, 11}, {4066, 25}, {1791, 20}, {2475, 8}};

// Up to 15 significant digits without trailing zeros: 162 gives "162" and 6.5 gives "6.5".
QString numberText(double value)
{
    return QString::number(value, 'g', 15);
}

std::string templateFolder()
{
    return common::pathTable().WordTemplatesFolder;
}

QString folderLabel()
{
    std::string folder = templateFolder();
    // The slash is dropped for display only; addChosenFile needs it, as it joins the folder and
    // the file name directly.
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return PhraseText(394) + " : " + QtText(folder);
}

// Created without a parent; the dialog becomes the owner when the button is placed in its layout.
QPushButton* button(const char* name, int phrase)
{
    auto* b = new QPushButton(PhraseText(phrase));
    b->setObjectName(name);
    return b;
}

int information(const std::string& prompt, int buttons = common::MB_OK, int icon = common::MB_ICONINFORMATION)
{
    return common::BeepMsgBox(prompt, buttons, icon, common::GetPhrase(3845));
}

} // namespace

frmTemplate::frmTemplate(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmTemplate");
    setWindowTitle(PhraseText(399));
    lstgTemplate = new QTreeWidget;
    lstgTemplate->setObjectName("lstgTemplate");
    lstgTemplate->setRootIsDecorated(false);
    lstgTemplate->setColumnCount(8);
    QStringList headings;
    // Column widths follow the list's font: at 7 units a character the first column gets 6 * 7 + 8
    // = 50.
    const int character = QFontMetrics(lstgTemplate->font()).averageCharWidth();
    for (int c = 0; c < 8; ++c) {
        headings << PhraseText(kColumns[c].first);
        lstgTemplate->setColumnWidth(c, kColumns[c].second * character + 8);
    }
    lstgTemplate->setHeaderLabels(headings);
    lblTemplatePath = new QLabel(folderLabel());
    lblTemplatePath->setObjectName("lblTemplatePath");
    cmdAdd = button("cmdAdd", 2477);
    CmdEdit = button("CmdEdit", 4104);
    cmdDelete = button("cmdDelete", 2478);
    cmdClose = button("cmdClose", 855);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAddClick(); });
    connect(CmdEdit, &QPushButton::clicked, this, [this] { CmdEditClick(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDeleteClick(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdCloseClick(); });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd, CmdEdit, cmdDelete})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstgTemplate);
    layout->addWidget(lblTemplatePath);
    layout->addLayout(buttons);
    int width = 0;
    for (const auto& column : kColumns)
        width += column.second * character + 8;
    // The columns add up to 130 characters, so at 7 units a character the dialog is 130 * 7 + 8 *
    // 8 + 40 = 1014 wide.
    resize(width + 40, 320);

    common::CentreOnScreen(this);
    common::TrimSystemMenu(this);
    // Taken before any change, because on closing WriteTemplateList must delete as many sections
    // as the file had at the start.
    m_oldCount = StoredTemplateCount();
    LoadTemplateList(1);
}

// The order must match kColumns, and the name must stay in column 1, where the edit, delete and
// duplicate checks read it.
QStringList frmTemplate::rowText(const cProduct& t) const
{
    return {t.Number,
            t.name,
            t.crWidth,
            t.crHeight,
            PhraseText(t.units == 1 ? 1213 : 1214),
            PhraseText(t.crType == 1 ? 2470 : 3004),
            t.pictureType == 0 ? "PCX" : "JPG",
            QString::number(t.getCRVer())};
}

void frmTemplate::refill()
{
    // Clearing deletes the row items, so a row pointer taken earlier must not be used after a
    // refill.
    lstgTemplate->clear();
    for (int32_t i = 1; i <= m_templates.Count(); ++i)
        lstgTemplate->addTopLevelItem(new QTreeWidgetItem(rowText(*m_templates.Item(i))));
}

// Mode 1 reads the stored list, mode 2 appends one product from templateRecord(), and mode 3
// renumbers after a deletion. Modes 1 and 3 rebuild the rows; mode 2 adds a single row and
// returns, which keeps the others in place.
void frmTemplate::LoadTemplateList(int mode)
{
    if (mode == 1) {
        ReadTemplateList(m_templates);
    } else if (mode == 2) {
        // One above the highest number in use, so a list read with gaps in its
        // numbers never gets a key twice; closing renumbers them all anyway.
        int32_t number = lstgTemplate->topLevelItemCount();
        for (int32_t i = 1; i <= m_templates.Count(); ++i)
            number = std::max(number, m_templates.Item(i)->Number.toInt());
        const TemplateRecord& r = templateRecord();
        const QString key = QString::number(number + 1);
        cProduct& t = m_templates.Add(key);
        t.Number = key;
        t.name = QtText(r.Name);
        t.crWidth = numberText(r.Width);
        t.crHeight = numberText(r.Height);
        t.units = r.Units;
        // A type other than 1 or 2 becomes 2, the same fallback that reading the settings file
        // uses.
        t.crType = r.ReportType == 1 || r.ReportType == 2 ? r.ReportType : 2;
        t.pictureType = r.PictureType;
        t.cvType1 = r.ViewKind1;
        t.cvType2 = r.ViewKind2;
        t.setCRVer(r.VersionStamp);
        lstgTemplate->addTopLevelItem(new QTreeWidgetItem(rowText(t)));
        return;
    } else if (mode == 3) {
        m_templates.renumber();
    }
    refill();
}

void frmTemplate::tell(int phrase)
{
    information(common::GetPhrase(phrase));
}

// The chosen file as a template of the folder: the one there already, or a copy.
bool frmTemplate::addChosenFile(std::string& name)
{
    const common::FileDialogParams& p = common::fileDialogParams();
    name = p.FileTitle;
    // The search goes by name alone: when the folder already has a file of that name, that file is
    // used and the chosen one is not copied.
    if (const auto there = FindTemplateFile(name)) {
        for (int i = 0; i < lstgTemplate->topLevelItemCount(); ++i)
            if (lstgTemplate->topLevelItem(i)->text(1).compare(QtText(name), Qt::CaseInsensitive) == 0) {
                information(name + " " + common::GetPhrase(2627));
                return false;
            }
        // Takes over the folder's spelling: choosing letter.docx when the folder holds Letter.docx
        // stores the latter.
        name = there->filename().string();
        return true;
    }
    std::error_code ec;
    // The error code is not looked at here, because a folder that could not be made shows up as a
    // failed write below.
    std::filesystem::create_directories(templateFolder(), ec);
    std::string error;
    const auto bytes = platform::files::readAll(p.FullPath);
    if (!bytes) {
        common::ShowRunTimeError(53, "File not found: " + p.FullPath);
        return false;
    }
    if (!platform::files::writeAtomic(templateFolder() + name, std::span<const uint8_t>(*bytes), &error)) {
        common::ShowRunTimeError(75, error);
        return false;
    }
    return true;
}

void frmTemplate::cmdAddClick()
{
    if (lstgTemplate->topLevelItemCount() >= kMostTemplates) {
        tell(396);
        return;
    }
    common::FileDialogParams& p = common::fileDialogParams();
    // The parameters are shared by the file dialogs, so values from an earlier use are cleared
    // first.
    p = common::FileDialogParams{};
    p.Filter = common::GetPhrase(388) + "|*.docx;*.dotx;*.dot";
    p.Flags = 4;
    p.DialogTitle = common::GetPhrase(389);
    p.DefaultExt = ".docx";
    p.InitDir = templateFolder();
    p.Mode = 2;
    if (common::ShowFileDialog(this) || p.FullPath.empty())
        return;
    std::string name;
    if (!addChosenFile(name))
        return;
    TemplateRecord& r = templateRecord();
    // Starting values for the properties dialog: the program's own units, one picture, JPEG and
    // layout version 1.
    r.Name = name;
    r.Units = static_cast<uint8_t>(common::pathTable().Units);
    r.ReportType = 2;
    r.VersionStamp = 1;
    r.Accepted = 0;
    r.PictureType = 1;
    // Adding passes 2 and editing passes 1.
    r.EditKind = 2;
    ResultsServices* services = resultsServices();
    // Without the services, or when the properties are not accepted, the list stays as it was; a
    // file that addChosenFile copied remains in the folder.
    if (services && services->EditTemplateProperties(r))
        LoadTemplateList(2);
}

void frmTemplate::CmdEditClick()
{
    // value(0) gives null for an empty selection instead of reading past its end.
    QTreeWidgetItem* row = lstgTemplate->selectedItems().value(0);
    if (!row) {
        tell(380);
        return;
    }
    cProduct* t = nullptr;
    for (int32_t i = 1; i <= m_templates.Count() && !t; ++i)
        if (m_templates.Item(i)->name.compare(row->text(1), Qt::CaseInsensitive) == 0)
            t = m_templates.Item(i);
    if (!t) {
        information(common::GetPhrase(2471) + "\n" + StoredText(row->text(1)));
        return;
    }
    // The product is copied into the record and only the record is edited, so turning the dialog
    // down leaves the product unchanged.
    TemplateRecord& r = templateRecord();
    r.Name = StoredText(t->name);
    r.Width = t->crWidth.toDouble();
    r.Height = t->crHeight.toDouble();
    r.Units = static_cast<uint8_t>(t->units);
    r.ReportType = t->crType;
    r.PictureType = static_cast<uint8_t>(t->pictureType);
    r.ViewKind1 = t->cvType1;
    r.ViewKind2 = t->cvType2;
    r.VersionStamp = t->getCRVer();
    r.Accepted = 0;
    r.EditKind = 1;
    ResultsServices* services = resultsServices();
    if (!services || !services->EditTemplateProperties(r))
        return;
    // The name is not copied back, so the link between row and product holds.
    t->crWidth = numberText(r.Width);
    t->crHeight = numberText(r.Height);
    t->units = r.Units;
    t->pictureType = r.PictureType;
    t->crType = r.ReportType;
    t->setCRVer(r.VersionStamp);
    const bool twoPictures = r.ReportType == 1;
    // The view kinds apply to reports with two pictures; switching a template from type 1 to type
    // 2 sets both to 0.
    t->cvType1 = twoPictures ? r.ViewKind1 : 0;
    t->cvType2 = twoPictures ? r.ViewKind2 : 0;
    // Rewrites the cells of the existing row, which keeps the selection where a refill would lose
    // it.
    const QStringList text = rowText(*t);
    for (int c = 0; c < text.size(); ++c)
        row->setText(c, text[c]);
}

void frmTemplate::cmdDeleteClick()
{
    QTreeWidgetItem* row = lstgTemplate->selectedItems().value(0);
    // The last remaining template cannot be deleted. A missing selection and a last row each get
    // their own message.
    if (!row || lstgTemplate->topLevelItemCount() == 1) {
        tell(row ? 395 : 380);
        return;
    }
    // Copied before the deletion, as the refill that follows destroys the row.
    const std::string name = StoredText(row->text(1));
    if (information(common::GetPhrase(381) + " (" + name + ")", common::MB_YESNO | common::MB_DEFBUTTON2,
                    common::MB_ICONQUESTION) !=
        common::IDYES)
        return;
    // Takes the template off the list only; its file stays in the template folder.
    if (m_templates.deleteTemplate(row->text(1)))
        LoadTemplateList(3);
    else
        information("(" + name + ") missing from internal list !", common::MB_OK, common::MB_ICONEXCLAMATION);
}

void frmTemplate::cmdCloseClick()
{
    // Has to come first: if template 1 was deleted and 2 and 3 remain, they become 1 and 2, and
    // the count lands in Template1 where it is looked for.
    m_templates.renumber();
    WriteTemplateList(m_templates, m_oldCount);
    accept();
}

// Escape and the window's close button arrive here in Qt, so they save the list just like the
// Close button; the dialog has no way to discard changes.
void frmTemplate::reject()
{
    cmdCloseClick();
}

} // namespace reports
