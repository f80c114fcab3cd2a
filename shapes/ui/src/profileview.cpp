/*
 * Builds and runs a form that edits a shape as rows of height, X and Y, with a live picture beside
 * it. ShowEditor copies the shape model into the controls, and CloseEditorView hides them again.
 * In between, eventFilter turns focus and key events into calls that mark a box, send its number
 * to the model and either accept it or call the user back. Accepted changes, spins and colour
 * choices go through RegenerateShape, which rebuilds the preview geometry, and then Repaint, which
 * draws it. Both do nothing while m_loading is set, so ShowEditor must clear that flag before its
 * first rebuild.
 */
#include "shapes/profileview.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <sstream>

#include "common/formplacement.h"
#include "common/numbers.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/qtcolour.h"
#include "loadrecords/numbers.h"
#include "shapes/preview.h"
#include "shapes/shape.h"
#include "shapes/vtraycutaway.h"
#include "shapes/windowlook.h"

namespace shapes {

namespace {

#include "placement.inc"

// The dynamic property "tag" holds "Edit" on the one box being edited and is empty elsewhere.
// boxEntered sets it only when no other widget has it, which keeps the marker unique.
const char* const kTag = "tag";
const char* const kMarker = "Edit";
const char* const kColumns[] = {"SectionHeight", "SectionX", "SectionY"};
const char* const kPanels[] = {"SectionHeightPanel", "SectionXPanel", "SectionYPanel"};

QString phrase(int n) { return QString::fromStdString(common::GetPhrase(n)); }
QString fourDecimals(double v) { return QString::fromStdString(common::FormatHashDecimals(v, 4)); }
// Default stream formatting keeps six significant digits and drops trailing zeros, so 0.0625 stays
// "0.0625" and 1.0 becomes "1". spin reads offsets back from this text, so an offset carries no
// more precision than is shown.
QString plain(double v)
{
    std::ostringstream out;
    out << v;
    return QString::fromStdString(out.str());
}
void setBackground(QWidget* w, uint32_t c)
{
    // Both roles are set because push buttons paint with Button while plain widgets fill with
    // Window.
    QPalette p = w->palette();
    p.setColor(QPalette::Button, common::QtColour(c));
    p.setColor(QPalette::Window, common::QtColour(c));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The index property is set only for members of a numbered set. ApplyPlacementTable relies on its
// absence to tell a single control from an indexed one, so a negative index must leave it unset.
template <class W>
W* make(QWidget* parent, const char* name, int index = -1)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    if (index >= 0)
        w->setProperty("index", index);
    return w;
}

QLabel* panel(QWidget* parent, const char* name)
{
    QLabel* p = make<QLabel>(parent, name);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusLook(p, false);
    return p;
}

struct Row {
    QString name;
    int index; // -1 for None
    int left, top, width, height;
    double font; // 0 for None
};

// Parsed once on first use and kept for the whole run, since the table is compiled in and
// ApplyPlacementTable runs at each ShowEditor.
const std::vector<Row>& placementRows()
{
    static const std::vector<Row> rows = [] {
        std::vector<Row> out;
        for (const char* text : kPlacementRows) {
            const QStringList f = QString(text).split(',');
            // The text order differs from the struct order: field 5 is the font size and field 6
            // the height. "None" becomes -1 for the index and 0 for the font, which
            // ApplyPlacementTable tests for.
            out.push_back({f[0], f[1] == "None" ? -1 : f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt(),
                           f[6].toInt(), f[5] == "None" ? 0.0 : f[5].toDouble()});
        }
        return out;
    }();
    return rows;
}

} // namespace

// Columns 0 to 2 are the grid; 3 and above are the two bottom boxes. Callers get there by adding 2
// to the column when the row is negative, so bottom X (column 1) arrives as 3 and bottom Y as 4. A
// result of 0 means there is no phrase to show.
int GridHelpPhrase(int column, int16_t kind)
{
    switch (column) {
    case 0: return 7844;
    case 1: return kind == 7 ? 0 : (kind == 2 ? 7845 : 7846);
    case 2: return 7847;
    case 3: return kind == 2 ? 7848 : 7849;
    default: return 7850;
    }
}

// Picks the message for a setter result that boxLeft did not accept, that is, r below 0.0001. Zero
// or a tiny positive r counts as too small; a negative r is truncated to a reason code. The
// columns are numbered as in GridHelpPhrase, and 0 again means no message.
int RefusalPhrase(int column, int16_t kind, double r, int row, int n)
{
    const bool small = r >= 0; // 0 to below 0.0001
    const int code = small ? 0 : static_cast<int>(r);
    switch (column) {
    case 0: return 7835;
    case 1:
        // Tested before the kind, so these two codes give the same message for every kind,
        // including 7, which otherwise has none in this column.
        if (code == -4 || code == -6)
            return 7868;
        if (kind == 7)
            return 0;
        if (kind == 2)
            return 7836;
        if (small)
            return 7833;
        // With kind 3 and n = 5, code -1 at row 4 gives 7836, while rows 0 to 3 give 7856.
        if (code == -1)
            return kind == 3 && row == n - 1 ? 7836 : 7856;
        return 0;
    case 2:
        if (small)
            return 7833;
        if (code == -1)
            return kind == 2 ? 7836 : (kind == 7 ? 0 : 7857);
        if (code == -2)
            return 7865;
        if (code == -3)
            return 7867;
        return 0;
    case 3:
        if (kind == 2)
            return 7836;
        return small ? 7833 : 7856;
    default:
        return small ? 7833 : 7857;
    }
}

// Creates every control once, wires the signals and leaves all of it hidden until ShowEditor. The
// name box, the bottom boxes and the grid boxes report to eventFilter; the offset boxes are
// read-only and change through their arrows instead.
ProfileView::ProfileView(QWidget* parent) : QWidget(parent)
{
    setObjectName("ProfileView");
    QLabel* name = panel(this, "NamePanel");
    m_name = make<QLineEdit>(name, "ShapeName");
    m_name->setMaxLength(15);
    m_name->installEventFilter(this);
    QLabel* offsets = panel(this, "OffsetInfo");
    const char* offsetNames[] = {"NeckXOffset", "NeckYOffset", "ShoulderXOffset", "ShoulderYOffset"};
    const char* spinNames[] = {"NeckXSpin", "NeckYSpin", "ShoulderXSpin", "ShoulderYSpin"};
    for (int k = 0; k < 4; ++k) {
        m_offsets[k] = make<QLineEdit>(offsets, offsetNames[k]);
        m_offsets[k]->setReadOnly(true);
        // A spin button: its down and up arrows are the two events.
        QWidget* spinButton = make<QWidget>(offsets, spinNames[k]);
        auto* down = make<QToolButton>(spinButton, "down");
        auto* up = make<QToolButton>(spinButton, "up");
        down->setArrowType(Qt::LeftArrow);
        up->setArrowType(Qt::RightArrow);
        connect(down, &QToolButton::clicked, this, [this, k] { spin(k, false); });
        connect(up, &QToolButton::clicked, this, [this, k] { spin(k, true); });
    }
    m_step = make<QComboBox>(offsets, "cmbStep");
    m_step->setEditable(true);
    connect(m_step, &QComboBox::currentTextChanged, this, [this] { stepChanged(); });
    for (const char* label : {"lblStep", "lblAlongWidth", "lblAlongLength", "lblShoulderOff", "lblNeckOff"})
        make<QLabel>(offsets, label);
    QLabel* bottomY = panel(this, "BottomYPanel");
    m_yAtBottom = make<QLineEdit>(bottomY, "YatBottom");
    QLabel* bottomX = panel(this, "BottomXPanel");
    m_xAtBottom = make<QLineEdit>(bottomX, "XatBottom");
    for (QLineEdit* b : {m_xAtBottom, m_yAtBottom})
        b->installEventFilter(this);
    QLabel* numbers = panel(this, "SectionNumberPanel");
    for (int i = 0; i < 12; ++i) {
        m_numbers[i] = make<QLabel>(numbers, "SectionNumber", i);
        // Rows are numbered from 1 on screen and in the model's sections, but from 0 in the widget
        // arrays.
        m_numbers[i]->setText(QString::number(i + 1));
        m_numbers[i]->setAlignment(Qt::AlignCenter);
        setFocusLook(m_numbers[i], false);
    }
    for (int c = 0; c < 3; ++c) {
        QLabel* p = panel(this, kPanels[c]);
        for (int i = 0; i < 12; ++i) {
            m_grid[c][i] = make<QLineEdit>(p, kColumns[c], i);
            m_grid[c][i]->installEventFilter(this);
        }
    }
    QLabel* colours = panel(this, "SectionColorPanel");
    m_overall = make<QPushButton>(colours, "OverallColorButton");
    m_group = make<QPushButton>(colours, "GroupColorSet");
    connect(m_overall, &QPushButton::clicked, this, [this] { pickOverallColour(); });
    connect(m_group, &QPushButton::clicked, this, [this] { spreadGroupColour(); });
    for (int i = 0; i < 12; ++i) {
        m_colours[i] = make<QPushButton>(colours, "SectionColor", i);
        connect(m_colours[i], &QPushButton::clicked, this, [this, i] { pickSectionColour(i); });
    }
    QLabel* view = panel(this, "picViewPanel");
    m_picView = make<QLabel>(view, "picView");
    for (int k = 0; k < 10; ++k) {
        m_views[k] = make<QToolButton>(view, "gp3d1", k);
        m_views[k]->setCheckable(true);
        // Auto-exclusion works among buttons with the same parent, so checking one view releases
        // the others and Repaint finds a single view selected.
        m_views[k]->setAutoExclusive(true);
        m_views[k]->setIcon(QIcon(QPixmap::fromImage(viewButtonStrip(k))));
        connect(m_views[k], &QToolButton::clicked, this, [this] { Repaint(); });
    }
    // Must come after all controls exist, because it finds them by name among the children.
    ApplyPlacementTable();
    // Only the top panels are hidden. Their children keep their own visibility flags and appear
    // with the panel once it is shown.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->setVisible(false);
}

// Searches all levels below the form and returns the first match, ignoring case. Names shared by
// an indexed set, such as "SectionX", are therefore not suited to this lookup. Callers use the
// result without testing it, so a name passed here must match one given in the constructor.
QWidget* ProfileView::control(const char* name) const
{
    for (QWidget* w : findChildren<QWidget*>())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

QLineEdit* ProfileView::gridBox(int column, int row) const { return m_grid[column][row]; }

// Puts each control named in the table at its scaled place, undoing moves made for an earlier
// kind. A row with an index matches only the widget carrying that index, and a row without one
// skips indexed widgets. The first match ends the search, so one row places one widget.
void ProfileView::ApplyPlacementTable()
{
    const platform::ui::ScreenScale scale = common::FormScale();
    const QList<QWidget*> all = findChildren<QWidget*>();
    for (const Row& row : placementRows()) {
        for (QWidget* w : all) {
            if (w->objectName().compare(row.name, Qt::CaseInsensitive) != 0)
                continue;
            if (row.index >= 0 && w->property("index").toInt() != row.index)
                continue;
            if (row.index < 0 && w->property("index").isValid())
                continue;
            platform::ui::placeInTwips(*w, row.left, row.top, row.width, row.height, scale);
            if (row.font > 0) {
                QFont f = w->font();
                // A font has one size while the form may scale differently in each direction, so
                // the mean is used: size 8 with scales 1 and 1.5 gives 10 points.
                f.setPointSizeF(row.font * (scale.x + scale.y) / 2);
                w->setFont(f);
            }
            break;
        }
    }
    // The spin buttons' two arrows share their button's place.
    for (const char* name : {"NeckXSpin", "NeckYSpin", "ShoulderXSpin", "ShoulderYSpin"}) {
        QWidget* s = control(name);
        const int w = s->width(), h = s->height();
        // The right arrow takes whatever the halving leaves over, so no pixel is lost: a width of
        // 25 splits into 12 and 13.
        s->findChild<QToolButton*>("down")->setGeometry(0, 0, w / 2, h);
        s->findChild<QToolButton*>("up")->setGeometry(w / 2, 0, w - w / 2, h);
    }
}

// Fills the form from the current shape and shows it. The steps depend on their order: placement
// first, then the rows, then the changes for the kind, and only then the rebuild and the first
// picture.
void ProfileView::ShowEditor()
{
    ShapeModel& m = shape();
    const int n = std::clamp<int>(m.SectionCount, 0, kMaxSections);
    const int16_t kind = m.ShapeKind;
    const bool bottle = kind == 3 || kind == 7;
    // 1.-2.
    m_picView->clear();
    // The kind-specific steps below move controls relative to where they stand. Without this
    // reset, the rows of a bottle would be shifted up again at every opening.
    ApplyPlacementTable();
    for (const char* name : {"NamePanel", "SectionNumberPanel", "SectionHeightPanel", "SectionXPanel", "BottomXPanel",
                             "picViewPanel"})
        control(name)->setVisible(true);
    m_xAtBottom->setVisible(true);
    // 4.
    setBackground(m_overall, m.OverallColor);
    setBackground(m_group, m.OverallColor);
    m_name->setText(QString::fromStdString(m.TemplateName));
    // 5. The rows below N.
    showSectionRows(n, kind);
    // 6. By kind.
    labelPanelsFor(kind);
    control("OffsetInfo")->setVisible(bottle);
    if (bottle)
        layOutBottleOffsets(n, kind == 7);
    // 9.-10.
    control("SectionColorPanel")->setVisible(true);
    // RegenerateShape and Repaint return at once while this is set, so it has to be cleared before
    // the two calls that follow.
    m_loading = false;
    RegenerateShape();
    m_views[0]->setChecked(true);
    Repaint();
    m_xAtBottom->setFocus();
}

// Loads all twelve rows, including the unused ones, and shows the first n. Grid row i belongs to
// Sections[i + 1], because Sections[0] is the bottom and has its own two boxes. Markers and focus
// looks left by an earlier shape are cleared as well.
void ProfileView::showSectionRows(int n, int16_t kind)
{
    ShapeModel& m = shape();
    for (int i = 0; i < 12; ++i) {
        const bool used = i < n;
        const ShapeSection& s = m.Sections[i + 1];
        m_grid[0][i]->setText(fourDecimals(s.Height));
        m_grid[1][i]->setText(fourDecimals(s.X));
        m_grid[2][i]->setText(fourDecimals(s.Y));
        setBackground(m_colours[i], s.Color);
        m_grid[0][i]->setVisible(used);
        // For kind 3 the last used row has no X box: with n = 5, the one at index 4 stays hidden.
        m_grid[1][i]->setVisible(used && !(kind == 3 && i == n - 1));
        m_grid[2][i]->setVisible(used);
        m_numbers[i]->setVisible(used);
        m_colours[i]->setVisible(used);
        for (QWidget* w : {static_cast<QWidget*>(m_grid[0][i]), static_cast<QWidget*>(m_grid[1][i]),
                           static_cast<QWidget*>(m_grid[2][i]), static_cast<QWidget*>(m_numbers[i])}) {
            w->setProperty(kTag, QString());
            setFocusLook(w, false);
        }
    }
}

// Sets the captions and bottom values that depend on the kind. Kind 2 has no Y values, so both Y
// panels are hidden and the Y box is not filled; other kinds show and fill them. ShowEditor leaves
// the visibility of the Y panels entirely to this method.
void ProfileView::labelPanelsFor(int16_t kind)
{
    ShapeModel& m = shape();
    auto* xPanel = static_cast<QLabel*>(control("SectionXPanel"));
    auto* yPanel = static_cast<QLabel*>(control("SectionYPanel"));
    auto* bottomX = static_cast<QLabel*>(control("BottomXPanel"));
    auto* bottomY = static_cast<QLabel*>(control("BottomYPanel"));
    static_cast<QLabel*>(control("SectionNumberPanel"))->setText(phrase(7820));
    static_cast<QLabel*>(control("SectionHeightPanel"))->setText(phrase(7821));
    static_cast<QLabel*>(control("SectionColorPanel"))->setText(phrase(7825));
    static_cast<QLabel*>(control("NamePanel"))->setText(" " + phrase(7834));
    m_overall->setText(phrase(7826));
    const bool oval = kind == 7;
    xPanel->setText(phrase(kind == 2 ? 7822 : (oval ? 7890 : 7823)));
    bottomX->setText(" " + phrase(kind == 2 ? 7827 : (oval ? 7892 : 7828)));
    m_xAtBottom->setText(fourDecimals(m.Sections[0].X));
    const bool cylinder = kind == 2;
    yPanel->setVisible(!cylinder);
    bottomY->setVisible(!cylinder);
    if (cylinder) {
        bottomY->clear();
        const auto scale = common::FormScale();
        QWidget* colourPanel = control("SectionColorPanel");
        // This overrides the place just set by ApplyPlacementTable, so it must run after it.
        platform::ui::placeInTwips(*colourPanel, 3315, 420, 1005, 4635, scale);
    } else {
        yPanel->setText(phrase(oval ? 7891 : 7824));
        bottomY->setText(" " + phrase(oval ? 7893 : 7829));
        m_yAtBottom->setText(fourDecimals(m.Sections[0].Y));
    }
}

// Makes room for the offset panel above the columns. The five column panels get a lower top and a
// smaller height, and their contents move up inside them to match. It expects freshly placed
// controls, as the shift is relative.
void ProfileView::layOutBottleOffsets(int n, bool oval)
{
    const auto scale = common::FormScale();
    for (const char* name : {"SectionNumberPanel", "SectionHeightPanel", "SectionXPanel", "SectionYPanel",
                             "SectionColorPanel"}) {
        QWidget* p = control(name);
        // Left and width as laid out; top and height from the design.
        p->setGeometry(p->x(), platform::ui::twipsToPixels(1380, scale.y), p->width(),
                       platform::ui::twipsToPixels(3675, scale.y));
    }
    // The same 960 twips separate this layout from the 420 and 4635 used for the colour panel of
    // kind 2: 420 + 960 = 1380 and 4635 - 960 = 3675. A row in a panel that stood at 420 thus
    // moves up inside by as much as its panel moves down, and keeps its place on the form.
    const int shift = platform::ui::twipsToPixels(960, scale.y);
    for (int i = 0; i < 12; ++i)
        for (QWidget* w : {static_cast<QWidget*>(m_grid[0][i]), static_cast<QWidget*>(m_grid[1][i]),
                           static_cast<QWidget*>(m_grid[2][i]), static_cast<QWidget*>(m_numbers[i]),
                           static_cast<QWidget*>(m_colours[i])})
            w->move(w->x(), w->y() - shift);
    m_group->resize(m_group->width(), m_group->height() - shift);
    showOffsets();
    static_cast<QLabel*>(control("OffsetInfo"))->setText(" " + phrase(7860));
    static_cast<QLabel*>(control("lblNeckOff"))->setText(phrase(7861));
    static_cast<QLabel*>(control("lblShoulderOff"))
        ->setText(phrase(7820) + "  " + QString::number(n - 1) + " " + phrase(7862));
    static_cast<QLabel*>(control("lblAlongLength"))->setText(phrase(oval ? 7894 : 7863));
    static_cast<QLabel*>(control("lblAlongWidth"))->setText(phrase(oval ? 7895 : 7864));
    static_cast<QLabel*>(control("lblStep"))->setText(phrase(7866));
    // Clearing and filling an editable combo box changes its text, which would call stepChanged
    // for each intermediate value.
    m_step->blockSignals(true);
    m_step->clear();
    // Offers sixteenths from 0.0625 up to 1. The last entry is written out because plain would
    // show it as "1".
    for (int k = 1; k <= 16; ++k)
        m_step->addItem(k == 16 ? "1.0" : plain(k * 0.0625));
    // Index 15 is the entry "1.0", so each opening starts with a whole step.
    m_step->setCurrentIndex(15);
    m_step->blockSignals(false);
}

// Hides the panels and removes all edit markers. A marker left behind would make fieldInEdit true
// for the other boxes, which then could be neither entered nor committed when the next shape
// opens.
void ProfileView::CloseEditorView()
{
    for (const char* name : {"OffsetInfo", "NamePanel", "SectionNumberPanel", "SectionHeightPanel", "SectionXPanel",
                             "SectionYPanel", "SectionColorPanel", "BottomXPanel", "BottomYPanel", "picViewPanel"})
        control(name)->setVisible(false);
    // No marker survives into the next shape.
    for (QWidget* w : findChildren<QWidget*>())
        w->setProperty(kTag, QString());
}

void ProfileView::showOffsets()
{
    const ShapeModel& m = shape();
    const double values[] = {m.NeckX, m.NeckY, m.ShoulderX, m.ShoulderY};
    for (int k = 0; k < 4; ++k)
        m_offsets[k]->setText(plain(values[k]));
}

// Rebuilds the preview geometry from the model without drawing it; callers follow with Repaint.
// Dimensions are fitted and the scales reset to 1 before building. Each kind first starts a new
// main outer on the preview load and then adds its sections.
void ProfileView::RegenerateShape()
{
    if (m_loading)
        return;
    ShapeModel& m = shape();
    FitDimensionsToProfile();
    m.ScaleX = m.ScaleY = m.ScaleZ = 1;
    // The file and its load are created on the first rebuild and reused afterwards; a handle of 0
    // means they do not exist yet.
    if (m.PreviewFile == 0) {
        m.PreviewFile = GkNewFile();
        m.PreviewLoad = GkFileNewLoad(m.PreviewFile);
    }
    switch (m.ShapeKind) {
    case 1:
        NewBagMainOuter(m.PreviewLoad);
        BuildBagSections();
        break;
    case 2:
        NewBottleMainOuter(m.PreviewLoad);
        BuildBottleSections();
        break;
    case 3:
        NewOffTrapMainOuter(m.PreviewLoad);
        BuildRectBottleSections();
        // Kinds 3 and 7 are the ones with an offset panel, so the boxes are refreshed from the
        // model after the build.
        showOffsets();
        break;
    case 4:
        NewBagMainOuter(m.PreviewLoad);
        BuildGableSections();
        break;
    case 7:
        NewOffEllipticMainOuter(m.PreviewLoad);
        BuildOvalBottleSections();
        showOffsets();
        break;
    default:
        return;
    }
    // Reached only when a known kind was built; a suppressed call or an unknown kind does not
    // count.
    ++m_rebuilds;
}

void ProfileView::Repaint()
{
    if (m_loading)
        return;
    RepaintView(m_picView, m_viewImage, m_views, false);
}

// Row -1 stands for the bottom boxes, which exist only for columns 1 and 2. Column 0 must not be
// asked for with a negative row, since it would yield the bottom Y box.
QLineEdit* ProfileView::boxAt(int column, int row) const
{
    if (row < 0)
        return column == 1 ? m_xAtBottom : m_yAtBottom;
    return m_grid[column][row];
}

QWidget* ProfileView::columnPanel(int column, int row) const
{
    if (row < 0)
        return control(column == 1 ? "BottomXPanel" : "BottomYPanel");
    return control(kPanels[column]);
}

QWidget* ProfileView::markedBox() const
{
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property(kTag).toString() == kMarker)
            return w;
    return nullptr;
}

// Tells whether some other box still holds the marker. The box itself is left out so that it can
// be entered again after a refusal.
bool ProfileView::fieldInEdit(const QLineEdit* box) const
{
    for (QWidget* w : findChildren<QWidget*>())
        if (w != box && w->property(kTag).toString() == kMarker)
            return true;
    return false;
}

// Marks the box and highlights its row number and column panel. If another box still holds the
// marker, its value was refused and the focus is about to return there, so this visit is ignored.
void ProfileView::boxEntered(int column, int row)
{
    QLineEdit* box = boxAt(column, row);
    if (fieldInEdit(box))
        return;
    box->setProperty(kTag, kMarker);
    box->selectAll();
    if (row >= 0)
        setFocusLook(m_numbers[row], true);
    setFocusLook(columnPanel(column, row), true);
    const int help = GridHelpPhrase(row < 0 ? column + 2 : column, shape().ShapeKind);
    if (help)
        ShowStatusPhrase(static_cast<int16_t>(help));
}

// Offers the typed number to the model and acts on the answer. On success the marker goes, the
// text is rewritten with four decimals and the picture is renewed. On refusal the marker stays:
// the box that gained focus meanwhile is then ignored by boxEntered, and also here when it loses
// focus again.
void ProfileView::boxLeft(int column, int row)
{
    QLineEdit* box = boxAt(column, row);
    if (fieldInEdit(box))
        return;
    const double v = loadrecords::Val(box->text().toStdString());
    // Row -1, the bottom, becomes section 0, and grid row 0 becomes section 1.
    const int16_t modelRow = static_cast<int16_t>(row + 1);
    double r = 0;
    if (column == 0)
        r = SetSectionHeight(modelRow, v);
    else if (column == 1)
        r = SetSectionX(modelRow, v);
    else
        r = SetSectionY(modelRow, v);
    // The setters answer with a number, not a flag: 0.5 is accepted, while 0.00005 and -1 are
    // refused and go to RefusalPhrase.
    if (r >= 0.0001) {
        if (row >= 0)
            setFocusLook(m_numbers[row], false);
        setFocusLook(columnPanel(column, row), false);
        box->setProperty(kTag, QString());
        RefreshStatusPhrase();
        box->setText(fourDecimals(v));
        RegenerateShape();
        Repaint();
        return;
    }
    const int refusal = RefusalPhrase(row < 0 ? column + 2 : column, shape().ShapeKind, r, row, shape().SectionCount);
    if (refusal)
        ShowStatusError(static_cast<int16_t>(refusal));
    // Focus is still changing while the focus-out event is handled, so the return waits for the
    // event loop. Passing the box as context cancels the call if the box is destroyed first.
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
}

// Moves the focus within a column, which commits the box being left through boxLeft. Bottom boxes
// and an empty shape are ignored.
void ProfileView::arrowKey(int column, int row, bool up)
{
    const int n = shape().SectionCount;
    if (n <= 0 || row < 0)
        return;
    // Up goes to the next higher row index and wraps: with n = 5, Up from row 4 lands on row 0 and
    // Down from row 0 on row 4.
    int target = up ? (row + 1 > n - 1 ? 0 : row + 1) : (row - 1 < 0 ? n - 1 : row - 1);
    if (column == 1 && !m_grid[1][target]->isVisibleTo(this))
        target = target - 1 < 0 ? n - 1 : target - 1;
    m_grid[column][target]->setFocus();
}

// The name box never takes the edit marker, so it does not hold up the grid boxes.
void ProfileView::nameEntered()
{
    m_name->selectAll();
    setFocusLook(control("NamePanel"), true);
    ShowStatusPhrase(7851);
}

// Stores the text without a check; the only limit is the 15 characters set in the constructor.
void ProfileView::nameLeft()
{
    setFocusLook(control("NamePanel"), false);
    shape().TemplateName = m_name->text().toStdString();
}

double ProfileView::stepValue() const { return loadrecords::Val(m_step->currentText().toStdString()); }

// Complains about a negative step as soon as the text changes. The value itself is not kept: spin
// reads the box again at each click.
void ProfileView::stepChanged()
{
    if (stepValue() < 0) {
        ShowStatusError(7870);
        QTimer::singleShot(0, m_step, [this] { m_step->setFocus(); });
    }
}

// Moves the neck (0 for X, 1 for Y) or the shoulder (2 for X, 3 for Y) by one step. The starting
// value is taken from the shown text, not from the model. A shoulder move is made only if the
// section stays within the one below it.
void ProfileView::spin(int which, bool up)
{
    ShapeModel& m = shape();
    const double d = up ? stepValue() : -stepValue();
    const auto shown = [this](int k) { return loadrecords::Val(m_offsets[k]->text().toStdString()); };
    double* neck[] = {&m.NeckX, &m.NeckY};
    if (which < 2) {
        *neck[which] = shown(which) + d;
        m_offsets[which]->setText(plain(*neck[which]));
    } else {
        const int axis = which - 2; // 0 along the length (X column), 1 along the width
        const int n = m.SectionCount;
        // The test below reads grid rows n - 2 and n - 3, so at least three sections are needed.
        if (n < 3)
            return;
        const int column = axis == 0 ? 1 : 2;
        const double ws = loadrecords::Val(m_grid[column][n - 2]->text().toStdString());
        const double wb = loadrecords::Val(m_grid[column][n - 3]->text().toStdString());
        const double s = shown(which) + d;
        // Only the edge on the side of the move is compared. With ws = 2 and wb = 4, moving up
        // needs s + 1 <= 2: from 0.5 a step of 0.25 gives 0.75 and is taken, while from 1 it gives
        // 1.25 and nothing changes.
        const bool taken = up ? s + ws / 2 <= wb / 2 : s - ws / 2 >= -wb / 2;
        if (!taken)
            return;
        (axis == 0 ? m.ShoulderX : m.ShoulderY) = s;
        m_offsets[which]->setText(plain(s));
        *neck[axis] = shown(axis) + d;
        // The neck moves by the same step as the shoulder, so the distance between them is kept.
        m_offsets[axis]->setText(plain(*neck[axis]));
    }
    RegenerateShape();
    Repaint();
}

// Changes only the stored overall colour and the two buttons showing it. The sections keep their
// colours until spreadGroupColour is used, so no rebuild is needed here.
void ProfileView::pickOverallColour()
{
    const uint32_t c = PickColor(this);
    if (shape().ColorCancelled)
        return;
    setBackground(m_overall, c);
    setBackground(m_group, c);
    shape().OverallColor = c;
}

// Gives each used section the overall colour and rebuilds once after the loop, not once per
// section.
void ProfileView::spreadGroupColour()
{
    const ShapeModel& m = shape();
    for (int i = 0; i < m.SectionCount && i < 12; ++i) {
        setBackground(m_colours[i], m.OverallColor);
        SetSectionColor(static_cast<int16_t>(i + 1), m.OverallColor);
    }
    RegenerateShape();
    Repaint();
}

// A cancelled choice leaves the colour as it was, but the shape is still rebuilt and redrawn.
void ProfileView::pickSectionColour(int row)
{
    const uint32_t c = PickColor(this);
    if (!shape().ColorCancelled) {
        setBackground(m_colours[row], c);
        SetSectionColor(static_cast<int16_t>(row + 1), c);
    }
    RegenerateShape();
    Repaint();
}

// Finds which box an event belongs to and passes it on as a column and row. Focus events return
// false so that the box still handles them itself. Only Up and Down in a grid box are consumed;
// other keys reach the box.
bool ProfileView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut || type == QEvent::KeyPress) {
        if (watched == m_name) {
            if (type == QEvent::FocusIn)
                nameEntered();
            else if (type == QEvent::FocusOut)
                nameLeft();
            return false;
        }
        for (int c = 0; c < 3; ++c)
            for (int row = -1; row < 12; ++row) {
                // Heights have no bottom box, and boxAt would return the bottom Y box for this
                // pair.
                if (row < 0 && c == 0)
                    continue;
                if (watched != boxAt(c, row))
                    continue;
                if (type == QEvent::FocusIn)
                    boxEntered(c, row);
                else if (type == QEvent::FocusOut)
                    boxLeft(c, row);
                else if (row >= 0) {
                    const int key = static_cast<QKeyEvent*>(event)->key();
                    if (key == Qt::Key_Up || key == Qt::Key_Down) {
                        arrowKey(c, row, key == Qt::Key_Up);
                        return true;
                    }
                }
                return false;
            }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace shapes
