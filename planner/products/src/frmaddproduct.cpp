/*
 * Puts the product dialog on screen and carries data between its widgets and a ProductDialogModel,
 * which holds the product's fields, checks and stores. Each user action follows one path:
 * readFields copies the widgets into the model, a model operation runs, and showFields writes the
 * result back. The model calls back through onRedraw and onDrawOuter when the picture has to
 * change, and those handlers rebuild or paint the product. Two pieces of shared state matter
 * throughout: m_showing mutes the type box while widgets are being filled, and m_previewOuter
 * remembers what the picture shows so that a resize can paint it again. The two functions at the
 * end open the dialog for the main window and for the product database.
 */
#include "products/frmaddproduct.h"

#include "dialogtext.h"

#include "products/frmarrangewiz.h"
#include "products/inputdatareport.h"
#include "products/productpreview.h"

#include "planner/entryfields.h"
#include "planner/frmzqtab.h"
#include "planner/inputmodel.h"
#include "planner/inputrecords.h"
#include "planner/productforms.h"
#include "planner/layeredproducts.h"
#include "planner/productmodels.h"

#include "common/formplacement.h"
#include "common/imagechooser.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/qttext.h"
#include "common/screenmode.h"

#include "platform/placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QFont>
#include <QFontMetrics>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace products {

using common::PhraseText;
using common::QtText;
using common::StoredText;

namespace {

constexpr int kNameLimit = 12;
// Heights in twips, 1440 to the inch, so a field of 285 is 19 pixels high at 96 dots per inch.
constexpr int kRowHeight = 300, kFieldHeight = 285;


template <class W>
W* place(QWidget* parent, int left, int top, int width, int height = kFieldHeight)
{
    return common::PlaceInTwips<W>(parent, left, top, width, height);
}

// A caption strip above a field. Its grey style is the same as the unfocused one in
// setFocusColours, so a strip looks alike before the first focus and after losing it.
QLabel* panel(QWidget* parent, int caption, int left, int top, int width)
{
    auto* label = place<QLabel>(parent, left, top, width, 240);
    label->setText(PhraseText(caption));
    label->setAutoFillBackground(true);
    label->setStyleSheet("background-color: #C0C0C0; color: black;");
    return label;
}

void setFocusColours(QLabel* label, bool focused)
{
    if (label)
        label->setStyleSheet(focused ? "background-color: #000080; color: white;"
                                     : "background-color: #C0C0C0; color: black;");
}

// The caption is a phrase number. The stepping buttons pass 0 and replace the text straight
// afterwards with a plain sign.
QPushButton* button(QWidget* parent, int caption, int left, int top, int width = 1500)
{
    auto* b = place<QPushButton>(parent, left, top, width, 360);
    b->setText(PhraseText(caption));
    common::FitCaption(b);
    return b;
}

} // namespace

// The order of the steps counts: the menus come first because their height places the client area,
// the widgets must exist before they are registered for growth, and both callbacks must be set
// before load(), which can already ask for a drawing. showFields comes last, when the model has
// its data.
frmAddProduct::frmAddProduct(int uMode, int iMode, DialogCaller caller, QWidget* parent)
    : QDialog(parent), m_model(std::make_unique<ProductDialogModel>(uMode, iMode, caller))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto s = common::FormScale();
    buildMenus();
    // The bar has not been laid out yet, so its height is taken from the size hint. The client
    // area starts below it, and the design height is the sum of both.
    const int menuHeight = mnuBarStrip->sizeHint().height();
    m_client = new QWidget(this);
    m_client->setGeometry(0, menuHeight, platform::ui::twipsToPixels(9600, s.x), platform::ui::twipsToPixels(7200, s.y));
    const QSize design(m_client->width(), m_client->height() + menuHeight);
    // The design size is also the smallest size, so growth is never negative and the buttons
    // cannot move up into the fields.
    setMinimumSize(design);
    resize(design);
    mnuBarStrip->setGeometry(0, 0, m_client->width(), menuHeight);
    build();
    // Grown, the picture takes the room right of the fields and down to the
    // buttons, which go down with the window's bottom.
    m_growth.setDesign(design);
    m_growth.add(*mnuBarStrip, platform::ui::GrowWidth);
    m_growth.add(*m_client, platform::ui::GrowWidth | platform::ui::GrowHeight);
    m_growth.add(*picProduct, platform::ui::GrowWidth | platform::ui::GrowHeight);
    for (QWidget* b : std::initializer_list<QWidget*>{cmdProduct, cmdFillWiz, cmdLoadRules, cmdControlFace, cmdAddProduct,
                                                      cmdPallet, cmdOK, CmdCancel, cmdInput})
        m_growth.add(*b, platform::ui::MoveDown);
    // Both callbacks capture this. The model is owned by the dialog, so it cannot outlive the
    // object they point to.
    m_model->onRedraw = [this] { drawPreview(); };
    m_model->onDrawOuter = [this](GkHandle outer) { showPalletLoadObject(outer); };
    m_model->load();
    SetProductMenuPhrases();
    FillProductNames();
    setWindowTitle(PhraseText(uMode == 1 ? 3435 : 3457));
    showFields();
    QApplication::restoreOverrideCursor();
}

frmAddProduct::~frmAddProduct() = default;

// Placing comes first, since the three later steps work on the widget pointers it sets.
void frmAddProduct::build()
{
    placeControls();
    setFieldFilters();
    connectFields();
    connectCommands();
}

// The controls at their design places (twips in the client area).
void frmAddProduct::placeControls()
{
    cmdPrev = button(m_client, 0, 1800, 60, 400);
    cmdPrev->setText("<");
    lblSPNo = place<QLabel>(m_client, 2300, 100, 1500);
    lblSPNo->setAlignment(Qt::AlignCenter);
    cmdNext = button(m_client, 0, 3900, 60, 400);
    cmdNext->setText(">");

    panel(m_client, 3416, 120, 520, 2200);
    cbogProdType = place<QComboBox>(m_client, 120, 760, 2200);
    panel(m_client, 4467, 2400, 520, 1800);
    cbogProdName = place<QComboBox>(m_client, 2400, 760, 1800);
    // Being editable gives the box its line edit. setFieldFilters and connectFields use lineEdit()
    // without testing it, so this has to stay ahead of them.
    cbogProdName->setEditable(true);
    panel(m_client, 745, 4300, 520, 1600);
    txtcLabel = place<QLineEdit>(m_client, 4300, 760, 1600);

    // Kept in a member, unlike the neighbouring captions, because its colour follows the focus and
    // its visibility follows the model.
    pan3Desc = panel(m_client, 3417, 120, 1120, 3000);
    txtcDescInfo = place<QLineEdit>(m_client, 120, 1360, 3000);
    cmdColour = button(m_client, 764, 3300, 1300, 1400);
    panel(m_client, 2674, 120, 1720, 3000);
    txtcSKUInfo = place<QLineEdit>(m_client, 120, 1960, 3000);
    panel(m_client, 3375, 120, 2320, 3000);
    txtcLocation = place<QLineEdit>(m_client, 120, 2560, 3000);
    chkLongDim = place<QCheckBox>(m_client, 3300, 2560, 2600);
    chkLongDim->setText(PhraseText(1805));

    pan3ProdDims = panel(m_client, 3418, 120, 2900, 5900);
    static constexpr int kDimCaptions[4] = {554, 555, 556, 749};
    // The four columns are 1500 twips apart, at 120, 1620, 3120 and 4620. Their order of length,
    // width, height and weight is that of ProductFields::dims, and readFields and showFieldValues
    // rely on the same index.
    for (int i = 0; i < 4; ++i) {
        pan3ProdDim[i] = panel(m_client, kDimCaptions[i], 120 + i * 1500, 3160, 1400);
        txtcProdDim[i] = place<QLineEdit>(m_client, 120 + i * 1500, 3400, 1400);
    }
    // The wall row stands under the height column at 3120. The field's 1160 and the arrows' 240
    // add up to the caption's 1400, and the two arrows of 142 with a gap of 1 fill the field
    // height of 285.
    pan3TrayWall = panel(m_client, 3701, 3120, 3760, 1400);
    txtcTrayWall = place<QLineEdit>(m_client, 3120, 4000, 1160);
    updnTrayWallUp = place<QToolButton>(m_client, 4280, 4000, 240, 142);
    updnTrayWallUp->setArrowType(Qt::UpArrow);
    updnTrayWallDown = place<QToolButton>(m_client, 4280, 4143, 240, 142);
    updnTrayWallDown->setArrowType(Qt::DownArrow);
    // Hidden from the start and not touched by showControlStates, yet readFields and
    // showFieldValues still carry its text, so the pallet weight survives a round trip through the
    // widgets.
    txtcPalWeight = place<QLineEdit>(m_client, 4620, 4000, 1400);
    txtcPalWeight->hide();

    panel(m_client, 2349, 120, 4360, 1400);
    txtcMaxQuan = place<QLineEdit>(m_client, 120, 4600, 1400);
    pan3NoPieces = panel(m_client, 3105, 1620, 4360, 1400);
    txtcNoPieces = place<QLineEdit>(m_client, 1620, 4600, 1400);

    panel(m_client, 4271, 120, 4960, 5900);
    static constexpr int kOrientCaptions[5] = {554, 555, 556, 3965, 3966};
    // The remainder puts box 3 on the place of box 0 (120) and box 4 on that of box 1 (1620). The
    // layout therefore depends on the control states showing one box of each pair at a time.
    for (int i = 0; i < 5; ++i) {
        chkOrient[i] = place<QCheckBox>(m_client, 120 + (i % 3) * 1500, 5200, 1400);
        chkOrient[i]->setText(PhraseText(kOrientCaptions[i]));
    }
    chkShowLayers = place<QCheckBox>(m_client, 4620, 5200, 1400);
    chkShowLayers->setText(PhraseText(4272));
    pan3NumPPal = panel(m_client, 3419, 120, 5560, 1900);
    txtcNumPerLayer = place<QLineEdit>(m_client, 2100, 5540, 900);
    pan3NumLayer = panel(m_client, 3420, 3120, 5560, 1900);
    txtcNumOfLayers = place<QLineEdit>(m_client, 5100, 5540, 900);

    cmdProduct = button(m_client, 1695, 120, 5960);
    cmdFillWiz = button(m_client, 2533, 1720, 5960);
    cmdLoadRules = button(m_client, 2644, 3320, 5960);
    cmdControlFace = button(m_client, 741, 4920, 5960);
    cmdAddProduct = button(m_client, 4273, 6520, 5960);
    cmdPallet = button(m_client, 4274, 120, 6490);
    cmdOK = button(m_client, 1, 3320, 6490);
    CmdCancel = button(m_client, 2, 4920, 6490);
    cmdInput = button(m_client, 5284, 6520, 6490);
    cmdOK->setDefault(true);

    picProduct = place<QLabel>(m_client, 6180, 120, 3180, 2196);
    picProduct->setFrameShape(QFrame::Box);
    picProduct->setAlignment(Qt::AlignCenter);
}

// Number fields take only digits (and the regional decimal sign where a size may
// have one); the text fields' keys go through the dialog's filter.
void frmAddProduct::setFieldFilters()
{
    // An unset regional sign falls back to a point, as shownNumber does, so a number the form has
    // written can be typed again in the same form. The sign is escaped because some characters
    // have a meaning of their own inside the brackets.
    const QString sign =
        QtText(common::regionalSymbols().DecimalSign.empty() ? "." : common::regionalSymbols().DecimalSign);
    auto* decimal =
        new QRegularExpressionValidator(QRegularExpression("[0-9" + QRegularExpression::escape(sign) + "]*"), this);
    // A line edit does not take ownership of its validator. With the dialog as parent, each of the
    // two can be shared by several fields and lives as long as they do.
    auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    for (QLineEdit* f : {txtcProdDim[0], txtcProdDim[1], txtcProdDim[2], txtcProdDim[3], txtcTrayWall, txtcPalWeight})
        f->setValidator(decimal);
    for (QLineEdit* f : {txtcMaxQuan, txtcNoPieces, txtcNumPerLayer, txtcNumOfLayers})
        f->setValidator(digits);
    // The filter gives these fields their focus colours, clean-up on leaving and redraw, and
    // records the last key for the name limit.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtcLabel, txtcDescInfo, txtcSKUInfo, txtcLocation, txtcProdDim[0],
                                         txtcProdDim[1], txtcProdDim[2], txtcProdDim[3], txtcTrayWall, txtcMaxQuan,
                                         txtcNoPieces, txtcNumPerLayer, txtcNumOfLayers, cbogProdName->lineEdit()})
        w->installEventFilter(this);
}

void frmAddProduct::connectFields()
{
    // The blank entry is added before the signal is connected, because the first item of an empty
    // box changes its index and would run typeChosen against a model that has not been loaded.
    // showFieldValues later replaces it with the real list.
    cbogProdType->addItem("");
    connect(cbogProdType, &QComboBox::currentIndexChanged, this, &frmAddProduct::typeChosen);
    // textEdited is sent for the user's typing but not for setEditText, so filling in a stored
    // name does not set off the length check.
    connect(cbogProdName->lineEdit(), &QLineEdit::textEdited, this, &frmAddProduct::nameEdited);
    connect(cmdNext, &QPushButton::clicked, this, [this] { run(&ProductDialogModel::next); });
    connect(cmdPrev, &QPushButton::clicked, this, [this] { run(&ProductDialogModel::previous); });
    connect(cmdAddProduct, &QPushButton::clicked, this, [this] {
        // The new product has no size yet: the picture of the one before goes.
        if (run(&ProductDialogModel::addProduct)) {
            picProduct->clear();
            // Without this, the next resize would paint the previous product back into the cleared
            // picture.
            m_previewOuter = 0;
        }
    });
    // Not passed through run(), since an accepted product closes the dialog and needs no refreshed
    // fields. After a refusal the fields are shown again before the focus is set.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        readFields();
        if (m_model->ok())
            return accept();
        showFields();
        focusRefusedField();
    });
    connect(CmdCancel, &QPushButton::clicked, this, &frmAddProduct::reject);
}

// Runs one model operation between reading and showing the fields. The fields are shown after a
// refusal too, and the focus is set after that, because showFields decides which widgets are
// visible and enabled and focusRefusedField tests both.
bool frmAddProduct::run(bool (ProductDialogModel::*operation)())
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    readFields();
    const bool done = (m_model.get()->*operation)();
    showFields();
    if (!done)
        focusRefusedField();
    QApplication::restoreOverrideCursor();
    return done;
}

// Moves the focus to the widget of the field the model refused. Fields without a case here, such
// as Name or Sku, leave the focus where it is.
void frmAddProduct::focusRefusedField()
{
    QWidget* widget = nullptr;
    switch (m_model->focus()) {
    case Field::TypeList: widget = cbogProdType; break;
    case Field::Label: widget = txtcLabel; break;
    case Field::Description: widget = txtcDescInfo; break;
    case Field::Length: widget = txtcProdDim[0]; break;
    case Field::Width: widget = txtcProdDim[1]; break;
    case Field::Height: widget = txtcProdDim[2]; break;
    case Field::Weight: widget = txtcProdDim[3]; break;
    case Field::Quantity: widget = txtcMaxQuan; break;
    case Field::PerLayer: widget = txtcNumPerLayer; break;
    case Field::Layers: widget = txtcNumOfLayers; break;
    case Field::Orient2: widget = chkOrient[2]; break;
    case Field::Orient4: widget = chkOrient[4]; break;
    default: break;
    }
    // The current type can hide or disable the field concerned; the focus then stays where it was.
    if (widget && widget->isVisible() && widget->isEnabled())
        widget->setFocus();
}

// The shown size and type go into the product's records (Cancel puts them back
// with the backup) and its model is rebuilt and drawn.
void frmAddProduct::drawPreview()
{
    // Override cursors are stacked, so this pair may run inside the one in run() or in the
    // constructor without ending the outer wait cursor early.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Works from the model's fields and not from the widgets, so handlers that react to typing
    // call readFields before they ask for a redraw.
    m_model->takeShownSizes();
    // takeShownSizes may have corrected a tray's wall: a blank becomes 0, and a wall of 30 on a
    // height of 20 becomes 20. The field is updated at once because a redraw after leaving a field
    // is not followed by showFields.
    txtcTrayWall->setText(QtText(m_model->fields().trayWall));
    // This index counts from 0 and goes to RebuildProductForPreview as it is. ShowProductLayers
    // and getNoPieces count products from 1 and get i + 1.
    const int i = planner::CurrentProductIndex();
    const int type = m_model->fields().type;
    // The model's list: while the dialog loads the type box is not filled yet, and a
    // stored script product would be drawn without its script.
    const auto& types = m_model->typeList();
    const std::string text =
        type >= 0 && static_cast<std::size_t>(type) < types.size() ? types[static_cast<std::size_t>(type)] : std::string();
    const GkHandle outer = RebuildProductForPreview(i, type, text);
    if (isLayeredType(type))
        planner::ShowProductLayers(i + 1, chkShowLayers->isChecked());
    // For these types the number of pieces can be typed only while there is no arrangement. An
    // arrangement of 2 by 3 by 4 gives 24 pieces, so the field is locked. Types 4 to 9 keep the
    // state they have.
    if (type <= 3 || type >= kFirstScriptType)
        txtcNoPieces->setEnabled(getNoPieces(i + 1) == 0);
    paintPreview(outer);
    QApplication::restoreOverrideCursor();
}

void frmAddProduct::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The growth has to be applied first, so that the comparison below sees the picture's new
    // size. A resize that leaves the picture as it was paints nothing.
    m_growth.apply(size());
    // The model drawn again at the picture's new size (never rebuilt for it).
    if (m_previewOuter > 0 && picProduct->pixmap().size() != picProduct->size())
        paintPreview(m_previewOuter);
}

// Remembers the outer for resizeEvent and paints it on a white image of the label's current size.
// With 0 the picture is left plain white, and later resizes skip it.
void frmAddProduct::paintPreview(GkHandle outer)
{
    m_previewOuter = outer;
    QImage picture(picProduct->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (outer > 0)
        common::DrawOuterPreview(picture, outer);
    picProduct->setPixmap(QPixmap::fromImage(picture));
}

// The object's fields are shown and its outer drawn; the planner goes on with
// the quantity, the one size an object leaves open.
void frmAddProduct::showPalletLoadObject(GkHandle outer)
{
    showFields();
    // Lets the pending repaints run, so the new field values are on screen before the object is
    // drawn.
    QApplication::processEvents();
    paintPreview(outer);
    if (outer > 0 && txtcMaxQuan->isVisible())
        txtcMaxQuan->setFocus();
}

// The Cancel button, the Escape key and closing the window all end here in a QDialog, so each of
// them returns to the model's backup before the dialog closes.
void frmAddProduct::reject()
{
    m_model->cancel();
    QDialog::reject();
}

void frmAddProduct::typeChosen(int index)
{
    // Clearing, filling and setting the type box in showFieldValues also change its index. Without
    // this test, half-filled widgets would be read back into the model and the type change would
    // run again.
    if (m_showing)
        return;
    // readFields leaves the type alone; selectType receives it as the index. Reading first keeps
    // what the user has typed in the other fields, which showFields would otherwise overwrite with
    // the model's older values.
    readFields();
    m_model->selectType(index);
    showFields();
}

// The signal comes after the character has entered the text, so a name that is too long is
// corrected rather than prevented: the thirteenth character is handed to RemoveTypedCharacter and
// a beep follows.
void frmAddProduct::nameEdited()
{
    QLineEdit* edit = cbogProdName->lineEdit();
    if (edit->text().size() <= kNameLimit || m_lastKey == Qt::Key_Backspace)
        return;
    planner::RemoveTypedCharacter(*cbogProdName, m_lastKey);
    common::MessageBeep();
}

bool frmAddProduct::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the key before the field does, so nameEdited finds the key that caused the
    // edit. A key with text is kept as its character code, 97 for a small a, and one without text,
    // such as an arrow, as its Qt key code.
    if (event->type() == QEvent::KeyPress)
        m_lastKey = static_cast<QKeyEvent*>(event)->text().isEmpty()
            ? static_cast<QKeyEvent*>(event)->key()
            : static_cast<QKeyEvent*>(event)->text().at(0).unicode();
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
        return false;
    const bool in = event->type() == QEvent::FocusIn;
    for (int i = 0; i < 4; ++i)
        if (edit == txtcProdDim[i])
            setFocusColours(pan3ProdDim[i], in);
    if (edit == txtcDescInfo)
        setFocusColours(pan3Desc, in);
    if (edit == txtcTrayWall)
        setFocusColours(pan3TrayWall, in);
    if (in && edit != cbogProdName->lineEdit())
        planner::SelectFieldText(*edit);
    // Having a validator marks a field as numeric. The clean-up must stay ahead of readFields
    // below, so that the model gets the cleaned text; the quantity is left as typed.
    if (!in && edit->validator() && edit != txtcMaxQuan)
        edit->setText(QtText(planner::CleanNumericEntry(StoredText(edit->text()))));
    // The search covers all four entries, so leaving the weight asks for a redraw as well. There
    // is no comparison with the earlier text: leaving one of these fields unchanged has the same
    // effect.
    const bool dimension = std::find(txtcProdDim.begin(), txtcProdDim.end(), edit) != txtcProdDim.end();
    if (!in && (dimension || edit == txtcTrayWall || edit == txtcNumOfLayers)) {
        readFields();
        m_model->redrawWhenDrawable();
    }
    // No event is swallowed; the field still handles its keys and focus changes itself.
    return false;
}

// Copies the widgets into the model as plain texts, without checking them. It has to run before a
// model operation that is followed by showFields, or the user's latest typing is lost. The type is
// left out because selectType sets it.
void frmAddProduct::readFields()
{
    ProductFields& f = m_model->fields();
    f.name = StoredText(cbogProdName->currentText());
    f.label = StoredText(txtcLabel->text());
    f.description = StoredText(txtcDescInfo->text());
    f.sku = StoredText(txtcSKUInfo->text());
    f.location = StoredText(txtcLocation->text());
    f.longDimension = chkLongDim->isChecked();
    for (int i = 0; i < 4; ++i)
        f.dims[i] = StoredText(txtcProdDim[i]->text());
    f.trayWall = StoredText(txtcTrayWall->text());
    f.palletWeight = StoredText(txtcPalWeight->text());
    f.quantity = StoredText(txtcMaxQuan->text());
    f.pieces = StoredText(txtcNoPieces->text());
    f.perLayer = StoredText(txtcNumPerLayer->text());
    f.layers = StoredText(txtcNumOfLayers->text());
    for (int i = 0; i < 5; ++i)
        f.orient[i] = chkOrient[i]->isChecked();
    f.showLayers = chkShowLayers->isChecked();
}

// Everything between the two settings of m_showing may change the type box without counting as the
// user's choice.
void frmAddProduct::showFields()
{
    m_showing = true;
    showFieldValues();
    showControlStates();
    showAnalysisButtons();
    m_showing = false;
}

void frmAddProduct::showFieldValues()
{
    const ProductDialogModel& m = *m_model;
    const ProductFields& f = m_model->fields();
    // The first time, the box holds just the blank placeholder, so the counts differ and the list
    // is filled. Later calls with an equal count keep the entries and set only the index.
    if (cbogProdType->count() != static_cast<int>(m.typeList().size())) {
        cbogProdType->clear();
        for (const std::string& entry : m.typeList())
            cbogProdType->addItem(QtText(entry));
    }
    cbogProdType->setCurrentIndex(f.type);
    cbogProdName->setEditText(QtText(f.name));
    txtcLabel->setText(QtText(f.label));
    txtcDescInfo->setText(QtText(f.description));
    txtcSKUInfo->setText(QtText(f.sku));
    txtcLocation->setText(QtText(f.location));
    chkLongDim->setChecked(f.longDimension);
    for (int i = 0; i < 4; ++i)
        txtcProdDim[i]->setText(QtText(f.dims[i]));
    txtcTrayWall->setText(QtText(f.trayWall));
    txtcPalWeight->setText(QtText(f.palletWeight));
    txtcMaxQuan->setText(QtText(f.quantity));
    txtcMaxQuan->setEnabled(m.quantityEnabled());
    txtcNoPieces->setText(QtText(f.pieces));
    txtcNumPerLayer->setText(QtText(f.perLayer));
    txtcNumOfLayers->setText(QtText(f.layers));
    for (int i = 0; i < 5; ++i)
        chkOrient[i]->setChecked(f.orient[i]);
    chkShowLayers->setChecked(f.showLayers);
    pan3Desc->setVisible(m.descriptionShown());
    txtcDescInfo->setVisible(m.descriptionShown());
}

// Puts the type's control states on the widgets. Where only visibility or only enabling is set,
// the other property is deliberately not taken from the table here, as with the width, height and
// weight fields, which stay visible.
void frmAddProduct::showControlStates()
{
    const ProductDialogModel& m = *m_model;
    const ProductFields& f = m_model->fields();
    const ControlStates& c = m.controls();
    auto apply = [&c](QWidget* w, Control control) {
        w->setVisible(stateOf(c, control).visible);
        w->setEnabled(stateOf(c, control).enabled);
    };
    apply(txtcProdDim[0], Control::LengthField);
    for (int i = 1; i < 4; ++i)
        txtcProdDim[i]->setEnabled(stateOf(c, Control::SizeFields).enabled);
    pan3ProdDim[0]->setVisible(stateOf(c, Control::LengthField).visible);
    // A caption of 0 means that the table gives no phrase, and the label keeps the text it has.
    if (int caption = stateOf(c, Control::DimsCaption).caption)
        pan3ProdDims->setText(PhraseText(caption));
    if (int caption = stateOf(c, Control::WidthCaption).caption)
        pan3ProdDim[1]->setText(PhraseText(caption));
    for (QWidget* w : std::initializer_list<QWidget*>{pan3TrayWall, txtcTrayWall, updnTrayWallUp, updnTrayWallDown})
        w->setVisible(stateOf(c, Control::TrayWallRow).visible);
    for (QWidget* w : std::initializer_list<QWidget*>{pan3NumPPal, txtcNumPerLayer, pan3NumLayer, txtcNumOfLayers})
        apply(w, Control::LayerRows);
    mnuTool[2]->setEnabled(f.type == kPalletLoadObjectType);
    mnuColour0->setEnabled(stateOf(c, Control::ColourMenu).enabled);
    mnuDSH0->setEnabled(stateOf(c, Control::ImageMenu).enabled);
    for (QAction* entry : mnuFillWizard)
        entry->setEnabled(stateOf(c, Control::FillWizMenus).enabled);
    mnuBar[1]->setVisible(m.iMode() == 1);
    mnuFillWizard[0]->setChecked(m.hasArrangement());
    cmdFillWiz->setEnabled(stateOf(c, Control::FillWizButton).enabled);
    cmdColour->setEnabled(stateOf(c, Control::ColourButton).enabled);
    cmdControlFace->setEnabled(stateOf(c, Control::ControlFaceButton).enabled);
    static constexpr Control kOrient[5] = {Control::Orient0, Control::Orient1, Control::Orient2, Control::Orient3,
                                           Control::Orient4};
    for (int i = 0; i < 5; ++i)
        apply(chkOrient[i], kOrient[i]);
    // Only the visibility is taken from the state; the tick was set from the fields in
    // showFieldValues.
    chkShowLayers->setVisible(stateOf(c, Control::ShowLayers).visible);
    apply(pan3NoPieces, Control::Pieces);
    apply(txtcNoPieces, Control::Pieces);
}

// Stepping, adding, arranging and the pallet belong to the main window's mode 1; in another mode
// their buttons are hidden.
void frmAddProduct::showAnalysisButtons()
{
    const ProductDialogModel& m = *m_model;
    const bool analysis = m.iMode() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdNext, cmdPrev, lblSPNo, cmdControlFace, cmdFillWiz, cmdPallet,
                                                      cmdProduct, cmdAddProduct})
        w->setVisible(analysis);
    if (!analysis) {
        // With the pallet button hidden, the rules button moves down to the bottom row. It covers
        // 1060 to 2560 there and so ends before OK at 3320. The home is an absolute place, so
        // repeating this on each showing does not shift it further, and apply() makes it take
        // effect at the present window size.
        m_growth.setHome(*cmdLoadRules, QPoint(platform::ui::twipsToPixels(1060, common::FormScale().x),
                                               platform::ui::twipsToPixels(6490, common::FormScale().y)));
        m_growth.apply(size());
    }
    cmdNext->setEnabled(m.nextEnabled());
    cmdPrev->setEnabled(m.previousEnabled());
    lblSPNo->setText(QtText(m.positionText()));
}

// Registers the dialog, the arrangement wizard and the input data report with the planner, which
// opens them through these hooks. It has to run before the planner asks for one of them.
void InstallProductDialog()
{
    InstallArrangementWizard();
    planner::setInputDataReport([](planner::frmZQtab& window, bool print) { ShowInputDataReport(&window, print); });
    planner::setProductDialog([](planner::frmZQtab& window, int uMode, int iMode) {
        // The model is given the address of the window's own flag. The dialog is modal and ends
        // inside this function, so the window outlasts that pointer.
        frmAddProduct dialog(uMode, iMode, DialogCaller{&window.UseModelData, nullptr}, &window);
        dialog.setMainWindow(&window);
        // Centring comes first and the taskbar correction second, since centring again would undo
        // the correction.
        common::CentreOnScreen(&dialog);
        common::MoveClearOfTaskbar(&dialog);
        window.tabs().setCurrentIndex(1);
        common::runModal(dialog);
    });
}

// Opens the dialog in mode 2, without a main window. The caller's flag is passed on by address and
// has to stay valid until this call returns, which is when the dialog has closed.
void ShowDatabaseProductDialog(int uMode, bool& useModelData, QWidget* parent)
{
    frmAddProduct dialog(uMode, 2, DialogCaller{nullptr, &useModelData}, parent);
    common::CentreOnScreen(&dialog);
    common::MoveClearOfTaskbar(&dialog);
    common::runModal(dialog);
}

} // namespace products
