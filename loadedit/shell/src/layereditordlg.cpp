/*
 * Lets the user edit the stack of layers of a load in a modal dialog. The handlers change the
 * document's load directly, mostly through the layer operations; those that alter the stack or the
 * selection then reread the load with Refresh, and updateViews has the pictures redrawn. The list
 * runs from the top layer down and leaves out layer 0. While the code itself changes the list,
 * m_filling stops onSelectionChanged from treating that as a choice by the user.
 */
#include "loadedit/jwdialogs.h"

#include "loadedit/jwdoc.h"
#include "loadedit/messages.h"

#include <loadedit/layerops.h>
#include <loadedit/numbers.h>

#include <platform/messagebox.h>
#include <platform/modal.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace loadedit {
namespace {

constexpr double kInchesPerMm = 0.0393701;

void beep()
{
    platform::messageBoxBackend().beep(platform::MB_ICONNONE);
}

QPushButton* addButton(QWidget* parent, int id, int phrase)
{
    auto* b = new QPushButton(PhraseQString(phrase), parent);
    b->setObjectName(QString::number(id));
    // Push buttons in a QDialog are auto-default unless told otherwise. Turning this off leaves
    // Enter to the close button, which is made the default explicitly.
    b->setAutoDefault(false);
    return b;
}

// With 4 layers, index 3 is on top, since 3 + 1 >= 4. The 64-bit arithmetic avoids overflow and a
// signed to unsigned comparison; an empty stack also counts as being on top.
bool isTopLayer(const CLoadModel& load)
{
    return int64_t(load.currentLayer) + 1 >= int64_t(load.layers.size());
}

// Reports an operation that was not done: with its phrase in the status bar if it has one,
// otherwise with a beep.
void showRefusal(const LayerEditResult& result)
{
    if (result.done)
        return;
    if (result.statusPhrase != 0)
        ShowStatusPhrase(result.statusPhrase, 1);
    else
        beep();
}

} // namespace

CLayerEditorDlg::CLayerEditorDlg(CJwDoc& document, QWidget* parent)
    : QDialog(parent)
    , m_document(document)
{
    setObjectName("115");
    m_list = new QListWidget(this);
    m_list->setObjectName("112");
    m_pad = new QCheckBox(PhraseQString(2156), this);
    m_pad->setObjectName("121");
    m_thicknessLabel = new QLabel("Thickness", this);
    m_thicknessLabel->setObjectName("159");
    m_thickness = new QLineEdit(this);
    m_thickness->setObjectName("160");
    m_thickness->setMaxLength(30);
    auto* flips = new QGroupBox(PhraseQString(2155), this);
    flips->setObjectName("102");
    auto* flipLayout = new QVBoxLayout(flips);
    flipLayout->addWidget(addButton(flips, 120, 2152));
    flipLayout->addWidget(addButton(flips, 119, 2153));
    flipLayout->addWidget(addButton(flips, 122, 2154));

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_list, 0, 0, 8, 1);
    const int buttons[][2] = {{113, 2146}, {114, 2147}, {116, 2148}, {117, 2149}, {118, 2150}, {123, 2151}};
    int row = 0;
    for (const auto& b : buttons)
        grid->addWidget(addButton(this, b[0], b[1]), row++, 1);
    grid->addWidget(flips, 0, 2, 4, 1);
    grid->addWidget(m_pad, 4, 2);
    grid->addWidget(m_thicknessLabel, 5, 2);
    grid->addWidget(m_thickness, 6, 2);
    QPushButton* close = addButton(this, 1, 2157);
    close->setDefault(true);
    grid->addWidget(close, 7, 2);

    setWindowTitle(PhraseQString(2142));
    // Filled before the signals are connected, so no handler runs while the dialog is being built.
    Refresh();
    m_thicknessLabel->hide();
    m_thickness->hide();

    connect(m_list, &QListWidget::currentRowChanged, this, [this] { onSelectionChanged(); });
    // clicked fires for the user's action only. With toggled, the setChecked in Refresh would run
    // onPad and update the views each time.
    connect(m_pad, &QCheckBox::clicked, this, [this] { onPad(); });
    connect(button(118), &QPushButton::clicked, this, [this] { onCentre(); });
    connect(button(114), &QPushButton::clicked, this, [this] { onCopy(); });
    connect(button(120), &QPushButton::clicked, this, [this] { onMirror(true, false); });
    connect(button(119), &QPushButton::clicked, this, [this] { onMirror(false, true); });
    connect(button(122), &QPushButton::clicked, this, [this] { onMirror(true, true); });
    connect(button(117), &QPushButton::clicked, this, [this] { onMove(false); });
    connect(button(116), &QPushButton::clicked, this, [this] { onMove(true); });
    connect(button(113), &QPushButton::clicked, this, [this] { onNew(); });
    connect(button(123), &QPushButton::clicked, this, [this] { onDelete(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// findChild searches the whole tree, so the three buttons inside the group box are found too. An
// id must already have been passed to addButton, as the result is used unchecked in connect.
QPushButton* CLayerEditorDlg::button(int id) const
{
    return findChild<QPushButton*>(QString::number(id));
}

void CLayerEditorDlg::selectCurrentLine()
{
    const CLoadModel& load = m_document.load;
    m_filling = true;
    // The list is upside down compared with the layer indexes: with 5 layers the lines read 4, 3,
    // 2, 1, so layer 3 is on row 5 - 3 - 1 = 1.
    m_list->setCurrentRow(int(int64_t(load.layers.size()) - load.currentLayer - 1));
    m_filling = false;
}

void CLayerEditorDlg::Refresh()
{
    const CLoadModel& load = m_document.load;
    m_filling = true;
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    // Counts down and stops before layer 0: a size of 4 adds 3, 2, 1. A size of 0 or 1 adds
    // nothing, as the test comes before the index is used.
    for (std::size_t i = load.layers.size(); i-- > 1;)
        m_list->addItem(QString::number(i));
    m_list->setUpdatesEnabled(true);
    m_filling = false;
    selectCurrentLine();
    const CLayer* current = load.GetCurrentLayer();
    m_pad->setChecked(current && current->LayerPad != 0);
    // The load holds millimetres, and only the displayed number is converted: 20 mm shows as 0.79
    // with the English flag set.
    const double thickness = load.englishFlag ? load.padThickness * kInchesPerMm : load.padThickness;
    char text[64];
    std::snprintf(text, sizeof text, "%.02f", thickness);
    std::string shown = text;
    LocalizeDecimal(shown);
    m_thickness->setText(QString::fromStdString(shown));
}

void CLayerEditorDlg::updateViews()
{
    m_document.updateAllViews(HintLayerMoved);
}

// Returns true, after a beep, when the current layer is uneven and the caller must stop. No
// current layer gives false, so a caller that needs one has to test for it separately.
bool CLayerEditorDlg::refuseUneven()
{
    const CLayer* current = m_document.load.GetCurrentLayer();
    if (!current || !LayerIsUneven(current->blocks))
        return false;
    beep();
    return true;
}

void CLayerEditorDlg::onSelectionChanged()
{
    if (m_filling || m_list->currentRow() < 0)
        return;
    CLoadModel& load = m_document.load;
    // An uneven layer may be left only if it is the top one. By now the list has already moved to
    // the new line, so a refusal has to put the selection back.
    if (!isTopLayer(load) && refuseUneven()) {
        selectCurrentLine();
        return;
    }
    // The reverse of the sum in selectCurrentLine: row 1 of 5 layers gives 5 - 1 - 1 = 3.
    load.currentLayer = int32_t(int64_t(load.layers.size()) - m_list->currentRow() - 1);
    Refresh();
    updateViews();
}

void CLayerEditorDlg::onPad()
{
    if (CLayer* current = m_document.load.GetCurrentLayer())
        current->LayerPad = m_pad->isChecked() ? 1 : 0;
    updateViews();
}

void CLayerEditorDlg::onCentre()
{
    if (CLayer* current = m_document.load.GetCurrentLayer())
        CentreLayer(m_document.load, *current);
    updateViews();
}

void CLayerEditorDlg::onCopy()
{
    CLayer* current = m_document.load.GetCurrentLayer();
    if (!current || refuseUneven())
        return;
    const LayerEditResult result = CopyLayer(m_document.load, *current);
    showRefusal(result);
    // Nothing was changed on a refusal, so neither the list nor the views need a refresh.
    if (!result.done)
        return;
    Refresh();
    updateViews();
}

// The two flags are independent; button 122 sets both, and the mirrors then run one after the
// other on the same layer.
void CLayerEditorDlg::onMirror(bool alongLength, bool acrossWidth)
{
    if (CLayer* current = m_document.load.GetCurrentLayer()) {
        if (alongLength)
            MirrorLayerX(m_document.load, *current);
        if (acrossWidth)
            MirrorLayerY(m_document.load, *current);
    }
    updateViews();
}

void CLayerEditorDlg::onMove(bool up)
{
    // Applies to the top layer as well, unlike the test in onSelectionChanged.
    if (refuseUneven())
        return;
    if (up)
        MoveLayerUp(m_document.load);
    else
        MoveLayerDown(m_document.load);
    Refresh();
    updateViews();
}

void CLayerEditorDlg::onNew()
{
    // A refusal is reported, but the dialog and views are refreshed either way.
    showRefusal(NewLayer(m_document.load));
    Refresh();
    updateViews();
}

void CLayerEditorDlg::onDelete()
{
    DeleteLayer(m_document.load);
    // The list must be rebuilt, because the lines are plain layer indexes and the count has
    // changed when a layer was removed.
    Refresh();
    updateViews();
}

void ShowLayerEditor(CJwDoc& document)
{
    CLayerEditorDlg dialog(document, MainWindowHandle());
    // The dialog lives on the stack, so it must have finished before this function returns.
    platform::runModal(dialog);
}

} // namespace loadedit
