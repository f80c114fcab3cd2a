/*
 * Lets the user edit the phrases printed in reports, one language at a time. The phrases are
 * loaded first; if that succeeds, the controls are built, laid out, connected and filled. The list
 * rows hold the working copy: selecting a row puts its phrase in the edit line, typing writes back
 * into the row, and saving collects the rows for ReadPhraseList and SavePrintPhrases. Two flags
 * steer this: m_filling marks text set by the code, and m_changed marks unsaved typing, which
 * locks the language controls and makes closing ask first.
 */
#include "reports/frmsetupprnlang.h"

#include "reports/frmlangsel.h"
#include "reports/pagesettings.h"
#include "reports/printphrases.h"

#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/qttext.h"
#include "common/screenmode.h"
#include "dialogparts.h"


#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace reports {

using common::PhraseText;
using common::QtText;
using common::StoredText;

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kReferenceColumn = 0;
constexpr int kPhraseColumn = 1;
constexpr int kWidthColumn = 2;

QLabel* captionPanel(const char* name, int caption)
{
    auto* label = new QLabel(PhraseText(caption));
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    setPanelColours(label, false);
    return label;
}

QPushButton* button(const char* name, int caption)
{
    auto* b = new QPushButton(PhraseText(caption));
    b->setObjectName(name);
    return b;
}

} // namespace

FrmSetupPRNLang::FrmSetupPRNLang(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmSetupPRNLang");
    setWindowTitle(PhraseText(4787));
    common::TrimSystemMenu(this);
    // Here -1 means success. On any other result the constructor returns after the message, before
    // a single control has been created.
    if (LoadPrintPhrases(-1) != -1) {
        common::BeepMsgBox(common::GetPhrase(1754), common::MB_OK, common::MB_ICONCRITICAL, common::GetPhrase(3845));
        return;
    }
    m_loaded = true;
    buildControls();
    buildStatusBar();
    layOut();
    connectControls();
    showPrintLanguage();
    // The size is given in twips: 9000 / 15 makes the dialog 600 pixels wide and 7200 / 15 makes
    // it 480 high.
    resize(9000 / kTwipsPerPixel, 7200 / kTwipsPerPixel);
    common::CentreOnScreen(this);
}

void FrmSetupPRNLang::buildControls()
{
    m_editCaption = captionPanel("panEdit", 4785);
    m_languages = new QComboBox;
    m_languages->setObjectName("cboLanProg");
    m_list = new QTreeWidget;
    m_list->setObjectName("LST_Phrase");
    m_list->setColumnCount(3);
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    // Mouse events of an item view arrive at its viewport, not at the tree widget, so the filter
    // has to sit there for eventFilter to see clicks on rows.
    m_list->viewport()->installEventFilter(this);
    // The two phrase columns share the room the width column leaves.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(kReferenceColumn, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(kPhraseColumn, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(kWidthColumn, QHeaderView::ResizeToContents);
    m_panel = captionPanel("panPrintPhrase", 4786);
    m_edit = new QLineEdit;
    m_edit->setObjectName("txtPrintPhrase");
    m_edit->installEventFilter(this);
    m_language = button("cmdLanguage", 4784);
    m_save = button("cmdSave", 3900);
    m_close = button("cmdClose", 855);
}

// The message panel, the time and the CAPS and NUM panels.
void FrmSetupPRNLang::buildStatusBar()
{
    m_status = new QStatusBar;
    m_status->setObjectName("sbrPrintOpt");
    m_status->setSizeGripEnabled(false);
    m_message = new QLabel;
    m_message->setObjectName("Message");
    // The stretch of 1 gives the message the spare room, while the permanent widgets added later
    // keep to the right end.
    m_status->addWidget(m_message, 1);
    auto* time = new QLabel(QTime::currentTime().toString("hh:mm"));
    time->setObjectName("Time");
    m_status->addPermanentWidget(time);
    for (const char* key : {"CAPS", "NUM"}) {
        auto* panelLabel = new QLabel(key);
        panelLabel->setObjectName(key);
        m_status->addPermanentWidget(panelLabel);
    }
}

void FrmSetupPRNLang::layOut()
{
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_language);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    // The widgets were created without a parent. Setting this layout on the dialog makes the
    // dialog their owner, including those in the nested button row, so a control left out of it
    // would not be deleted with the dialog.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_editCaption);
    layout->addWidget(m_languages);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_panel);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
}

void FrmSetupPRNLang::connectControls()
{
    // This signal comes only from a choice by the user. Code that calls setCurrentIndex must
    // therefore fill the list itself, as showPrintLanguage and cmdLanguage_Click do.
    connect(m_languages, &QComboBox::activated, this, [this] { languageChosen(); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { rowSelected(); });
    connect(m_edit, &QLineEdit::textChanged, this, &FrmSetupPRNLang::phraseEdited);
    // Unlike textChanged, this signal is not emitted by setText, so moving between rows does not
    // count as a change. The two language controls are locked until a save because both lead to
    // FillPhraseList, which would discard the typed rows.
    connect(m_edit, &QLineEdit::textEdited, this, [this] {
        m_changed = true;
        m_languages->setEnabled(false);
        m_language->setEnabled(false);
        m_save->setEnabled(true);
    });
    connect(m_save, &QPushButton::clicked, this, &FrmSetupPRNLang::cmdSave_Click);
    connect(m_language, &QPushButton::clicked, this, &FrmSetupPRNLang::cmdLanguage_Click);
    connect(m_close, &QPushButton::clicked, this, &FrmSetupPRNLang::reject);
}

// The languages listed, the page settings' print language chosen (the last one
// when it is out of range) and its phrases listed with the first row selected.
void FrmSetupPRNLang::showPrintLanguage()
{
    FillComboLangEdit();
    const int wanted = pageSettings().PrintLanguage;
    // PrintLanguage counts from 1 and the combo box from 0: with five languages listed, 3 selects
    // index 2, while 0 or 9 selects index 4. An empty list gives -1, which is no selection.
    m_languages->setCurrentIndex(wanted >= 1 && wanted <= m_languages->count() ? wanted - 1 : m_languages->count() - 1);
    FillPhraseList();
    selectFirstRow();
    m_save->setEnabled(false);
}

void FrmSetupPRNLang::FillComboLangEdit()
{
    const PrintPhraseTable& table = printPhraseTable();
    m_languages->clear();
    for (int slot = 2; slot <= table.Slots; ++slot) {
        // A slot that is not switched on is left out, so the position in the list cannot stand in
        // for the language number. With slots 2, 3 and 5 on, the items carry 1, 2 and 4 as their
        // data.
        if (table.Switch[static_cast<std::size_t>(slot)] == 1)
            m_languages->addItem(QtText(table.Names[static_cast<std::size_t>(slot)]), slot - 1);
    }
}

// Takes the language number from the selected item's data, not from its index, and falls back to 1
// when nothing is selected.
int FrmSetupPRNLang::descriptor() const
{
    return m_languages->currentIndex() < 0 ? 1 : m_languages->currentData().toInt();
}

void FrmSetupPRNLang::FillPhraseList()
{
    m_filling = true;
    m_list->clear();
    m_list->setHeaderLabels({PhraseText(4788), m_languages->currentText(), PhraseText(4789)});
    for (const PhraseRow& row : PhraseRows(descriptor())) {
        const QString width = QString::number(GetTextLength(row.data)) + " " + PhraseText(4790);
        auto* item = new QTreeWidgetItem(m_list, {QtText(row.reference), QtText(row.phrase), width});
        // The number stays with the row because rowSelected needs it for the length limit and
        // listRows needs it to rebuild the row.
        item->setData(kReferenceColumn, Qt::UserRole, row.data);
    }
    m_filling = false;
}

void FrmSetupPRNLang::selectFirstRow()
{
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // Setting a row that is already current emits no signal, so the edit line is refreshed by a
    // direct call as well.
    rowSelected();
}

void FrmSetupPRNLang::languageChosen()
{
    FillPhraseList();
    selectFirstRow();
    m_message->setText(PhraseText(4793) + " " + m_languages->currentText());
    if (m_edit->isVisible() && m_edit->isEnabled())
        m_edit->setFocus();
}

void FrmSetupPRNLang::rowSelected()
{
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    // The flag must be up before setMaxLength: a shorter limit cuts the text left from the
    // previous row and emits textChanged, and phraseEdited would write that remnant into the newly
    // selected row.
    m_filling = true;
    m_edit->setMaxLength(GetTextLength(item->data(kReferenceColumn, Qt::UserRole).toInt()));
    m_edit->setText(item->text(kPhraseColumn));
    m_filling = false;
}

void FrmSetupPRNLang::phraseEdited(const QString& text)
{
    if (m_filling)
        return;
    if (QTreeWidgetItem* item = m_list->currentItem())
        item->setText(kPhraseColumn, text);
}

std::vector<PhraseRow> FrmSetupPRNLang::listRows() const
{
    std::vector<PhraseRow> rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        rows.push_back({StoredText(item->text(kReferenceColumn)), StoredText(item->text(kPhraseColumn)),
                        item->data(kReferenceColumn, Qt::UserRole).toInt()});
    }
    return rows;
}

void FrmSetupPRNLang::cmdSave_Click()
{
    // A call that arrives while a save is still under way is dropped; the flag is cleared as the
    // last step.
    if (m_saving)
        return;
    m_saving = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<PhraseRow> rows = listRows();
    // When NoBlanks turns the rows down, nothing is passed on and m_changed stays as it was, so
    // the typed text remains in the list and the language controls stay locked.
    if (NoBlanks(rows)) {
        m_save->setEnabled(false);
        m_close->setEnabled(false);
        ReadPhraseList(rows, descriptor());
        const bool written = SavePrintPhrases(descriptor());
        m_changed = false;
        m_languages->setEnabled(true);
        m_language->setEnabled(true);
        m_close->setEnabled(true);
        if (!written)
            common::ShowRunTimeError(75, printLanguageFilePath() + ": the phrases could not be written");
    } else {
        common::BeepMsgBox(common::GetPhrase(4390), common::MB_OK, common::MB_ICONCRITICAL,
                           windowTitle().toStdString());
    }
    selectFirstRow();
    QApplication::restoreOverrideCursor();
    m_saving = false;
}

void FrmSetupPRNLang::cmdLanguage_Click()
{
    FrmLangSel grid(this);
    common::runModal(grid);
    if (!grid.UseModelData)
        return;
    // The phrases are read again and the combo box is rebuilt, so the earlier selection is lost
    // and the first language is shown.
    LoadPrintPhrases(-1);
    FillComboLangEdit();
    m_languages->setCurrentIndex(m_languages->count() > 0 ? 0 : -1);
    FillPhraseList();
    selectFirstRow();
}

// Escape and the title bar's close button also end up here, not just the Close button. No is the
// default answer, so a hasty Enter keeps the dialog and its edits.
void FrmSetupPRNLang::reject()
{
    if (m_changed &&
        common::BeepMsgBox(common::GetPhrase(4351), common::MB_YESNO | common::MB_DEFBUTTON2, common::MB_ICONQUESTION,
                           windowTitle().toStdString()) != common::IDYES)
        return;
    QDialog::reject();
}

bool FrmSetupPRNLang::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_edit && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        const bool focused = e->type() == QEvent::FocusIn;
        setPanelColours(m_panel, focused);
        if (focused)
            common::SelectAllText(m_edit);
    }
    // A left click in the list moves the focus to the edit line. The FocusIn that follows selects
    // the whole text, so typing replaces the phrase of the clicked row.
    if (m_list && watched == m_list->viewport() && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        m_edit->setFocus();
    return QDialog::eventFilter(watched, e);
}

} // namespace reports
