/*
 * Lets the user pick the current product and one of three orientations for it in a modeless
 * dialog. The choice lives in the document's CLoadModel, not in the dialog: the click handlers
 * write currentProduct and currentOrientation there and ask for a repaint, and the row and button
 * painters read them back to decide which frame looks pressed. Painting goes through a DrawContext
 * into an image that is then copied to the widget. The window position is read from the profile on
 * opening and written back once on the way out.
 */
#include "loadedit/selectboxdlg.h"

#include "loadedit/jwdoc.h"
#include "loadedit/messages.h"

#include <loadedit/blocklists.h>
#include <loadedit/numbers.h>
#include <loadedit/productpicture.h>
#include <loadedit/qpaintercontext.h>
#include <loadedit/recalculate.h>
#include <loadedit/settings.h>

#include <platform/ini.h>

#include <QCloseEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cstdio>

namespace loadedit {
namespace {

constexpr Colour kGrey = Rgb(192, 192, 192), kDarkGrey = Rgb(64, 64, 64);
// A picture drawn 5 pixels from the top leaves 5 below it: 5 + 40 + 5 = 50.
constexpr int kRowHeight = 50, kPicture = 40;
// Saving and restoring must use this same section, or the stored position is not found.
constexpr const char* kPositions = "Window Positions";

// Holds the one picture function shared by all rows and buttons. It is created on first use and
// starts out as DrawProductPicture.
ProductPictureFunction& pictureFunction()
{
    static ProductPictureFunction function = [](CLoadModel& load, DrawContext& dc, const ScreenRect& rect,
                                                CInnerType& type, int orientation, bool white, bool mark) {
        DrawProductPicture(load, dc, rect, type, orientation, white, mark);
    };
    return function;
}

// The product in the orientation on a grey 40 x 40 square at (x, y).
void drawPicture(CLoadModel& load, DrawContext& dc, CInnerType& type, int orientation, int x, int y)
{
    std::unique_ptr<Sprite> square = dc.makeSprite(kPicture, kPicture);
    if (!square)
        return;
    square->context().fillRect({0, 0, kPicture, kPicture}, kGrey);
    // With no picture function set, the plain grey square is still stamped.
    if (pictureFunction())
        pictureFunction()(load, square->context(), {0, 0, kPicture, kPicture}, type, orientation,
                          load.whiteSwitch != 0, load.controlFaceSwitch != 0);
    dc.stampSprite(*square, x, y, kPicture, kPicture);
}

// A one-pixel frame: raised (light left and top) or sunken.
void drawFrame(DrawContext& dc, const ScreenRect& r, bool sunken)
{
    // Sunken just swaps the two colours, so the light seems to come from the other corner.
    const Colour light = sunken ? kDarkGrey : kWhite, dark = sunken ? kWhite : kDarkGrey;
    dc.save();
    dc.setPen({PenStyle::Solid, 1, light});
    // The right and bottom edges lie outside the rectangle, hence the - 1 to keep the frame inside
    // it.
    const ScreenPoint lightSide[] = {{r.left, r.bottom - 1}, {r.left, r.top}, {r.right - 1, r.top}};
    dc.polyline(lightSide);
    dc.setPen({PenStyle::Solid, 1, dark});
    const ScreenPoint darkSide[] = {{r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    dc.polyline(darkSide);
    dc.restore();
}

QImage paintedImage(int w, int h, const std::function<void(DrawContext&)>& draw)
{
    // A QImage with a zero side is null and cannot be painted on, so each side is at least one
    // pixel.
    QImage image(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainterContext dc(image);
    draw(dc);
    return image;
}

// Paints each list row straight from the product with the same index. The list items themselves
// are empty and only supply the row count.
class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(CJwDoc& document, QObject* parent) : QStyledItemDelegate(parent), m_document(document) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const std::size_t row = std::size_t(index.row());
        CLoadModel& load = m_document.load;
        // The product list may have become shorter than the list widget, whose rows were added
        // when the dialog was built.
        if (row >= load.products.size())
            return;
        CInnerType& type = *load.products[row];
        const QImage image = paintedImage(option.rect.width(), option.rect.height(), [&](DrawContext& dc) {
            DrawInnerTypeRow(load, dc, option.rect.width(), option.rect.height(), type);
        });
        painter->drawImage(option.rect.topLeft(), image);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), kRowHeight};
    }

private:
    CJwDoc& m_document;
};

// A button that draws its whole face itself. Its letter, A to C for which 0 to 2, is set as text
// but not shown, because paintEvent() does not call the QPushButton version.
class OrientationButton : public QPushButton {
public:
    OrientationButton(CJwDoc& document, int which, QWidget* parent)
        : QPushButton(parent), m_document(document), m_which(which)
    {
        setObjectName(QString::number(124 + which));
        setText(QString(QChar('A' + which)));
        setFixedSize(64, 72);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QImage image = paintedImage(width(), height(), [this](DrawContext& dc) {
            DrawOrientationButton(m_document.load, dc, width(), height(), m_which);
        });
        QPainter painter(this);
        painter.drawImage(0, 0, image);
    }

private:
    CJwDoc& m_document;
    int m_which;
};

} // namespace

// Installs another picture function and hands back the previous one, so a caller can put it back
// later.
ProductPictureFunction setProductPictureFunction(ProductPictureFunction function)
{
    ProductPictureFunction before = std::move(pictureFunction());
    pictureFunction() = std::move(function);
    return before;
}

// Gives four counts: this type on the current layer, everything on that layer, this type in the
// load, everything in the load. Load kind 1 counts floor positions for the layer, while kinds 2 to
// 4 count block items. Any other kind fills in only the last number, and without a current layer
// all four are 0.
std::array<int64_t, 4> SelectBoxCounts(const CLoadModel& load, const CInnerType& type)
{
    const CLayer* layer = load.GetCurrentLayer();
    if (!layer)
        return {};
    const CLayer::BlockList& blocks = layer->blocks;
    switch (load.loadKind) {
    case 1:
        return {CountFloorPositionsOfType(blocks, &type), CountFloorPositions(blocks),
                CountLoadItemsOfType(load, &type), CountLoadItems(load)};
    case 2:
    case 3:
    case 4:
        return {CountBlockItemsOfType(blocks, &type), CountBlockItems(blocks), CountLoadItemsOfType(load, &type),
                CountLoadItems(load)};
    default: return {0, 0, 0, CountLoadItems(load)};
    }
}

// The first button is never blank. For these three styles the other two buttons show bare grey.
bool OrientationButtonBlank(const CInnerType& type, int which)
{
    return which != 0 && (type.style == 400 || type.style == 401 || type.style == 300);
}

// Gives the product's size along the vertical for the button: its height, width or length for
// which 0, 1 or 2. Other values of which are clamped to that range. With centimetreFlag set, a
// stored 255 becomes 25.5 and is formatted as "25.50" before LocalizeDecimal() runs.
std::string OrientationButtonHeight(const CLoadModel& load, const CInnerType& type, int which)
{
    using F = EditorProductFields;
    static constexpr std::array<std::size_t, 3> kMetric{F::kHeight, F::kWidth, F::kLength};
    static constexpr std::array<std::size_t, 3> kInch{F::kHeightInch, F::kWidthInch, F::kLengthInch};
    const std::size_t i = std::size_t(std::clamp(which, 0, 2));
    double v = type.record.single(load.englishFlag ? kInch[i] : kMetric[i]);
    if (load.centimetreFlag)
        v *= 0.1;
    char text[64];
    std::snprintf(text, sizeof text, "%.2lf", v);
    std::string s = text;
    LocalizeDecimal(s);
    return s;
}

// Splits the row into three text bands right of the picture: name, number with label, and counts.
// At 260 x 50 the bands are 16 high, and the label cell runs from 50 + 65 = 115 to 260 - 5 - 32 =
// 223.
void DrawInnerTypeRow(CLoadModel& load, DrawContext& dc, int w, int h, CInnerType& type)
{
    dc.save();
    dc.fillRect({0, 0, w, h}, kGrey);
    drawPicture(load, dc, type, 1, 5, 5);
    dc.setPen({PenStyle::Solid, 1, kWhite});
    dc.line({0, h - 1}, {w, h - 1});
    dc.setPen({PenStyle::Solid, 1, kDarkGrey});
    dc.line({0, h - 2}, {w, h - 2});
    const int t = h / 3;
    dc.setOpaqueBackground(false);
    dc.setTextColour(kBlack);
    dc.setFont({"Arial", h / 4, 400, 0});
    const unsigned centred = text::Centre | text::VCentre | text::SingleLine;
    dc.drawText({50, 0, w - 5, t}, type.name, centred);
    const ScreenRect labelCell{50 + w / 4, t, w - 5 - w / 8, 2 * t};
    dc.drawText(labelCell, type.label, centred);
    char number[32];
    std::snprintf(number, sizeof number, "# %d", int(type.productNumber));
    dc.drawText({20 + w / 4, t, 45 + w / 4, 2 * t}, number, text::Left | text::VCentre | text::SingleLine);
    const std::array<int64_t, 4> n = SelectBoxCounts(load, type);
    char counts[128];
    std::snprintf(counts, sizeof counts, "%2ld/%2ld  %3ld/%3ld", long(n[0]), long(n[1]), long(n[2]), long(n[3]));
    dc.drawText({50, 2 * t, w - 5, 3 * t}, counts, centred);
    // Compares addresses, so only the very object that is current looks pressed, not another
    // product with equal data.
    drawFrame(dc, labelCell, &type == load.currentProduct);
    dc.restore();
    Recalculate(load, 1, 1);
}

// Here which indexes kSelectBoxOrientations unchecked, so it must be 0 to 2. With no current
// product, or for a blank button, only the grey background is drawn.
void DrawOrientationButton(CLoadModel& load, DrawContext& dc, int w, int h, int which)
{
    dc.save();
    dc.fillRect({0, 0, w, h}, kGrey);
    CInnerType* type = load.currentProduct;
    if (type && !OrientationButtonBlank(*type, which)) {
        const int orientation = kSelectBoxOrientations[std::size_t(which)];
        // On the 64 x 72 button the picture starts at (64 - 40) / 2 = 12 and ends at y 45, clear
        // of the text that begins at 72 - 20 = 52.
        drawPicture(load, dc, *type, orientation, (w - kPicture) / 2, 5);
        drawFrame(dc, {0, 0, w, h}, orientation == load.currentOrientation);
        dc.setOpaqueBackground(false);
        dc.setTextColour(kBlack);
        dc.setFont({"Arial", w / 4, 400, 0});
        dc.drawText({3, h - 20, w - 3, h + 3}, OrientationButtonHeight(load, *type, which),
                    text::Centre | text::VCentre | text::SingleLine);
    }
    dc.restore();
    Recalculate(load, 1, 1);
}

CSelectBoxDlg::CSelectBoxDlg(CJwDoc& document, QWidget* parent)
    : QDialog(parent)
    , m_document(document)
{
    setObjectName("101");
    setModal(false);
    setWindowTitle(PhraseQString(2145));
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName("104");
    m_list->setItemDelegate(new RowDelegate(document, m_list));
    m_list->setUniformItemSizes(true);
    // Leaves room for three full rows: 3 * 50 + 4 = 154 pixels.
    m_list->setMinimumSize(260, 3 * kRowHeight + 4);
    layout->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    for (int which = 0; which < 3; ++which) {
        auto* b = new OrientationButton(document, which, this);
        m_buttons[std::size_t(which)] = b;
        connect(b, &QPushButton::clicked, this, [this, which] { OnSelectOrientation(which); });
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    auto* close = new QPushButton(PhraseQString(2162), this);
    close->setObjectName("1");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);

    RestoreDialogPosition();
    CLoadModel& load = m_document.load;
    for (std::size_t i = 0; i < load.products.size(); ++i) {
        m_list->addItem(QString());
        // The first product becomes current only if none was chosen before, so reopening the
        // dialog keeps the earlier choice.
        if (i == 0 && !load.currentProduct)
            load.currentProduct = load.products[0].get();
    }
    // Connected after the rows are added, so that filling the list cannot reset the current
    // product or orientation.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnSelChangeInnerType(); });
}

CSelectBoxDlg::~CSelectBoxDlg()
{
    SaveDialogPosition();
}

// Only schedules repaints. The rows are painted on the list's viewport, so that is the widget to
// update.
void CSelectBoxDlg::RefreshSelectBox()
{
    m_list->viewport()->update();
    for (QPushButton* b : m_buttons)
        b->update();
}

void CSelectBoxDlg::OnSelChangeInnerType()
{
    const int row = m_list->currentRow();
    CLoadModel& load = m_document.load;
    // The row is -1 when the list has no current item; the previous choice then stays.
    if (row < 0 || std::size_t(row) >= load.products.size())
        return;
    // A newly chosen product starts in orientation 1 and does not inherit the one picked for the
    // product before it.
    load.currentOrientation = 1;
    load.currentProduct = load.products[std::size_t(row)].get();
    RefreshSelectBox();
}

void CSelectBoxDlg::OnSelectOrientation(int which)
{
    CLoadModel& load = m_document.load;
    const CInnerType* type = load.currentProduct;
    const bool upright = type && (type->style == 300 || type->style == 400);
    // The condition groups as (which == 0 || upright), so the first button gives 1 for every
    // product, and styles 300 and 400 get 1 from all three buttons.
    load.currentOrientation = which == 0 || upright ? 1 : kSelectBoxOrientations[std::size_t(which)];
    RefreshSelectBox();
}

// Close and Esc end the window; it is deleted once its events are done.
void CSelectBoxDlg::accept()
{
    SaveDialogPosition();
    QDialog::accept();
    deleteLater();
}

void CSelectBoxDlg::reject()
{
    SaveDialogPosition();
    QDialog::reject();
    deleteLater();
}

// The base class calls reject() for a visible dialog, so closing by the title bar also ends in
// deleteLater().
void CSelectBoxDlg::closeEvent(QCloseEvent* event)
{
    SaveDialogPosition();
    QDialog::closeEvent(event);
}

// Reached from accept(), reject(), closeEvent() and the destructor, often more than once for one
// closing. The first call wins, while the later ones return at once.
void CSelectBoxDlg::SaveDialogPosition()
{
    if (m_saved)
        return;
    // Set before the profile is opened, so a missing or unreadable profile is not tried again.
    m_saved = true;
    const std::string& profile = editorSettings().ProfileFilePath;
    if (profile.empty())
        return;
    std::optional<platform::ini::Editor> ini = platform::ini::Editor::open(profile);
    if (!ini)
        return;
    // Takes the corner of the frame, title bar included, because move() places a window by that
    // same corner. Using geometry() would make it drift at each reopening.
    const QPoint at = frameGeometry().topLeft();
    ini->writeString(kPositions, "xTypeSel", std::to_string(at.x()));
    ini->writeString(kPositions, "yTypeSel", std::to_string(at.y()));
    ini->save();
}

void CSelectBoxDlg::RestoreDialogPosition()
{
    const std::string& profile = editorSettings().ProfileFilePath;
    if (profile.empty())
        return;
    const long x = platform::ini::getInt(profile, kPositions, "xTypeSel", 0);
    const long y = platform::ini::getInt(profile, kPositions, "yTypeSel", 0);
    // An x of 0 also stands for a missing entry, and the window is then left at its default place.
    if (x != 0)
        move(int(x), int(y));
}

} // namespace loadedit
