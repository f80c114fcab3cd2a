/*
 * Shows the details of one load build in a modal dialog and lets the user edit four of its texts:
 * company, load ID, description and comments. ShowLoadFileDescription is the way in, and the
 * settings behind loadFileDescription() must be filled before it is called, because the
 * constructor already reads them through fill(). fill() copies properties of the build and its
 * pallet base into the widgets, and ok() writes the four texts back to the build. Nothing is
 * stored before OK is pressed, so Cancel has nothing to undo.
 */
#include "products/frmlfdesc.h"

#include "dialogtext.h"

#include "planner/palletimport.h"
#include "planner/productkeys.h"

#include "common/formplacement.h"
#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/numbers.h"
#include "common/phrasetext.h"
#include "common/propertyids.h"
#include "common/qttext.h"
#include "common/screenmode.h"

#include "platform/text.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace products {

using common::PhraseText;
using common::QtText;
using common::StoredText;

namespace {

using namespace common;

constexpr const char* kCaptionNormal = "background-color: #C0C0C0; color: black;";
constexpr const char* kCaptionFocused = "background-color: #000080; color: white;";

QLabel* caption(int phraseNumber, QWidget* parent)
{
    auto* label = new QLabel(PhraseText(phraseNumber), parent);
    label->setStyleSheet(kCaptionNormal);
    return label;
}

QString shownNumber4(double value)
{
    return shownNumber(value, 4);
}

} // namespace

// One instance lives for the whole program, created on the first call. Its values stay between
// showings, so lfLoadHnd, lfNo and iMode have to be set again whenever another build or mode is
// wanted.
LoadFileDescriptionSettings& loadFileDescription()
{
    static LoadFileDescriptionSettings settings;
    return settings;
}

frmLFDesc::frmLFDesc(QWidget* parent) : QDialog(parent)
{
    // Paired with restoreOverrideCursor at the end of the constructor; an early return between
    // them would leave the wait cursor on the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QRect area = platform::ui::twipsToRect(0, 0, 9600, 7200, FormScale());
    resize(area.size());
    auto* layout = new QVBoxLayout(this);
    auto* texts = new QGridLayout;
    lblcFilename = new QLabel(this);
    texts->addWidget(caption(3503, this), 0, 0);
    texts->addWidget(lblcFilename, 0, 1);
    static constexpr int kTextCaptions[4] = {3507, 3508, 3509, 410};
    // Addresses of the members, so that the loop can create the boxes. The order has to match
    // kTextCaptions here and the edits array in eventFilter, since m_captions is indexed by the
    // same position in both.
    std::array<QLineEdit**, 4> edits{&txtcCompany, &txtcLoadID, &txtcDesc, &txtcComments};
    for (int i = 0; i < 4; ++i) {
        m_captions[static_cast<std::size_t>(i)] = caption(kTextCaptions[i], this);
        *edits[static_cast<std::size_t>(i)] = new QLineEdit(this);
        texts->addWidget(m_captions[static_cast<std::size_t>(i)], i + 1, 0);
        texts->addWidget(*edits[static_cast<std::size_t>(i)], i + 1, 1);
        (*edits[static_cast<std::size_t>(i)])->installEventFilter(this);
    }
    lblcUnits = new QLabel(this);
    texts->addWidget(caption(448, this), 5, 0);
    texts->addWidget(lblcUnits, 5, 1);
    layout->addLayout(texts);

    auto* sizes = new QGroupBox(PhraseText(3456), this);
    auto* grid = new QGridLayout(sizes);
    static constexpr int kColumns[4] = {554, 555, 556, 557};
    static constexpr int kRows[3] = {3510, 3511, 3512};
    // Grid row r fills the array at the same place here. The columns are length, width, height and
    // weight, the order in which fill() sets them.
    std::array<std::array<QLabel*, 4>*, 3> rows{&lblcTotal, &lblcLoad, &lblcMax};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(caption(kColumns[c], sizes), 0, c + 1);
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(caption(kRows[r], sizes), r + 1, 0);
        for (int c = 0; c < 4; ++c) {
            auto* value = new QLabel(sizes);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            (*rows[static_cast<std::size_t>(r)])[static_cast<std::size_t>(c)] = value;
            grid->addWidget(value, r + 1, c + 1);
        }
    }
    layout->addWidget(sizes);

    auto* pallet = new QGridLayout;
    lblcPalletName = new QLabel(this);
    lblcPalletDesc = new QLabel(this);
    lblcNumOfSP = new QLabel(this);
    lblcPPperUL = new QLabel(this);
    lblcCubeEff = new QLabel(this);
    auto* countCaption = new QLabel("# " + PhraseText(3515), this);
    countCaption->setStyleSheet(kCaptionNormal);
    const std::array<std::pair<QLabel*, QLabel*>, 5> figures{{{caption(3513, this), lblcPalletName},
                                                             {caption(3514, this), lblcPalletDesc},
                                                             {countCaption, lblcNumOfSP},
                                                             {caption(3106, this), lblcPPperUL},
                                                             {caption(7474, this), lblcCubeEff}}};
    for (int i = 0; i < 5; ++i) {
        pallet->addWidget(figures[static_cast<std::size_t>(i)].first, i, 0);
        pallet->addWidget(figures[static_cast<std::size_t>(i)].second, i, 1);
    }
    layout->addLayout(pallet);

    cmdOK = new QPushButton(PhraseText(1), this);
    cmdCancel = new QPushButton(PhraseText(2), this);
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmLFDesc::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    fill();
    setWindowTitle(PhraseText(3516));
    QApplication::restoreOverrideCursor();
}

// The build is found again by its numbered key at each use instead of being held in a member, so
// fill() and ok() both follow the lfNo that the shared settings hold at that moment.
GkHandle frmLFDesc::build() const
{
    const auto& s = loadFileDescription();
    return GkLoadFindOuterByString(s.lfLoadHnd, planner::NumberedKey("nqBuild", s.lfNo).c_str(), PropKey);
}

void frmLFDesc::fill()
{
    const auto& s = loadFileDescription();
    const GkHandle b = build();
    // The pallet base has its own key, made from the same number with the extra part "Pb". Name,
    // description and base size come from it; the overhang belongs to the build.
    const GkHandle base =
        GkLoadFindOuterByString(s.lfLoadHnd, planner::NumberedKey("nqBuild", s.lfNo, "Pb").c_str(), PropKey);
    // The import source's name: the file the viewer imported, or the object file the
    // chooser previews (its path stays the last import's).
    lblcFilename->setText(QtText(platform::text::toLowerAscii(planner::ImportSource().Name)));
    txtcCompany->setText(QtText(GetStringProp(b, PropCompany)));
    txtcLoadID->setText(QtText(GetStringProp(b, PropProductCode)));
    txtcDesc->setText(QtText(GetStringProp(b, PropLoadDescription)));
    txtcComments->setText(QtText(GetStringProp(b, PropComments)));
    lblcUnits->setText(PhraseText(GetWordProp(b, PropUnits) != 0 ? 37 : 36));
    // Relies on the length, width and height ids being consecutive: 0, 1 or 2 added to
    // PropNominalLength or PropVehicleLoadLength picks them in column order. Weight has an id of
    // its own and is set after the loop.
    for (int i = 0; i < 3; ++i) {
        lblcTotal[static_cast<std::size_t>(i)]->setText(shownNumber4(GetDoubleProp(b, static_cast<uint16_t>(PropNominalLength + i))));
        lblcLoad[static_cast<std::size_t>(i)]->setText(shownNumber4(GetDoubleProp(b, static_cast<uint16_t>(PropVehicleLoadLength + i))));
    }
    lblcTotal[3]->setText(shownNumber4(GetDoubleProp(b, PropWeight)));
    lblcLoad[3]->setText(shownNumber4(GetDoubleProp(b, PropContentWeightTotal)));
    const double length = GetDoubleProp(b, PropNominalLength), width = GetDoubleProp(b, PropNominalWidth);
    // The larger of the pallet with its overhang on both sides and the load itself. A base of 1200
    // with an overhang of 25 gives 1250, so a load of 1230 shows 1250; with an overhang of -10 the
    // pallet gives 1180 and the load's 1230 is shown.
    lblcMax[0]->setText(shownNumber4(std::max(GetDoubleProp(base, PropNominalLength) + 2 * GetDoubleProp(b, PropOverhangLength), length)));
    lblcMax[1]->setText(shownNumber4(std::max(GetDoubleProp(base, PropNominalWidth) + 2 * GetDoubleProp(b, PropOverhangWidth), width)));
    lblcMax[2]->setText(shownNumber4(GetDoubleProp(b, PropMaxLoadHeight)));
    lblcMax[3]->setText(shownNumber4(GetDoubleProp(b, PropMaxLoadWeight)));
    lblcPalletName->setText(QtText(GetStringProp(base, PropName)));
    lblcPalletDesc->setText(QtText(GetStringProp(base, PropDescription)));
    lblcNumOfSP->setText(QString::number(GetLongProp(b, PropItemCount)));
    lblcPPperUL->setText(QString::number(GetLongProp(b, PropPrimaryPacksPerUnitLoad)));
    lblcCubeEff->setText(shownNumber(GetDoubleProp(b, PropVehicleEfficiency), 1) + " %");
    const bool readOnly = s.iMode == 2;
    // Read only, not disabled: a disabled box greys its text out on the grey
    // background until it cannot be read.
    for (QLineEdit* edit : {txtcCompany, txtcLoadID, txtcDesc, txtcComments}) {
        edit->setReadOnly(readOnly);
        if (readOnly)
            edit->setStyleSheet("background-color: #C0C0C0;");
    }
}

// Called for the four boxes on which the constructor installed this dialog as a filter. It
// highlights the caption of the box that gains the focus and resets it when the focus leaves.
bool frmLFDesc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const std::array<QLineEdit*, 4> edits{txtcCompany, txtcLoadID, txtcDesc, txtcComments};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        if (watched != edits[i])
            continue;
        const bool in = event->type() == QEvent::FocusIn;
        m_captions[i]->setStyleSheet(in ? kCaptionFocused : kCaptionNormal);
        if (in)
            edits[i]->selectAll();
    }
    // False passes the event on to the box, which still needs it to show or hide its text cursor.
    return false;
}

// In mode 2 the dialog closes without touching the build. Otherwise the trimmed texts replace the
// stored ones, and a box the user has cleared stores an empty text.
void frmLFDesc::ok()
{
    if (loadFileDescription().iMode != 2) {
        const GkHandle b = build();
        SetStringProp(b, PropCompany, platform::text::trim(StoredText(txtcCompany->text())));
        SetStringProp(b, PropProductCode, platform::text::trim(StoredText(txtcLoadID->text())));
        SetStringProp(b, PropLoadDescription, platform::text::trim(StoredText(txtcDesc->text())));
        SetStringProp(b, PropComments, platform::text::trim(StoredText(txtcComments->text())));
    }
    accept();
}

void ShowLoadFileDescription(QWidget* parent)
{
    frmLFDesc dialog(parent);
    CentreOnScreen(&dialog);
    MoveClearOfTaskbar(&dialog);
    runModal(dialog);
}

} // namespace products
