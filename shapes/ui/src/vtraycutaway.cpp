/*
 * Edits the faces of a tray or a cut-away case in a dialog, with a rendered preview beside a flat
 * drawing of the current face. The edited values are in the shared shape model, where heights and
 * widths are percentages of the face; the boxes show them as lengths. Picking a face reads its
 * values from the kernel object into the model, while an accepted edit goes from box to model,
 * then through RegenerateShape to both pictures. The constructor builds the widgets, but load must
 * run before the dialog is shown. A tray face has six heights and five widths, a case face two of
 * each.
 */
#include "shapes/vtraycutaway.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolButton>

#include <cmath>

#include "common/formplacement.h"
#include "common/frmabout.h"
#include "common/help.h"
#include "common/nqdialogs.h"
#include "common/numbers.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/qtcolour.h"
#include "common/screenmode.h"
#include "common/waitcursor.h"
#include "loadrecords/numbers.h"
#include "scenecore/painter.h"
#include "scenecore_qt/qtpainter.h"
#include "shapes/preview.h"
#include "shapes/shape.h"
#include "shapes/shapedialogs.h"
#include "shapes/templatefile.h"
#include "shapes/thickness.h"
#include "shapes/windowlook.h"
#include "shapes/windowparts.h"

namespace shapes {

namespace {

using common::FormatHashDecimals;

constexpr int kMargin = 15;
const char* const kTag = "tag";

std::function<void(const std::string&)>& captionSink()
{
    static std::function<void(const std::string&)> sink;
    return sink;
}

std::function<void(GkHandle)>& contextObserver()
{
    static std::function<void(GkHandle)> observer;
    return observer;
}

QString phrase(int n) { return QString::fromStdString(common::GetPhrase(n)); }

bool isTray() { return shape().ShapeKind == 5; }

int whole(double v) { return static_cast<int>(loadrecords::RoundHalfEven(v)); }

double numberIn(const QLineEdit* box) { return loadrecords::Val(box->text().toStdString()); }

void showValue(QLineEdit* box, double value, bool loaded)
{
    // "####.000" when a face is loaded, "#.000" after an edit: the same text.
    (void)loaded;
    box->setText(QString::fromStdString(FormatHashDecimals(value, 3)));
}

template <class W>
W* place(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    W* w = common::PlaceInTwips<W>(parent, left, top, width, height);
    w->setObjectName(name);
    return w;
}

} // namespace

// Indexed by view button number. The order counts: viewButtonStrip draws entries 8 and 9 flat and
// marks entries 4 to 7 as the second projection, going by position alone.
const std::array<ViewSetting, 10>& viewSettings()
{
    static const std::array<ViewSetting, 10> table{{
        {1, 0, "B", "C"}, {1, 1, "C", "D"}, {1, 2, "D", "E"}, {1, 3, "E", "B"}, {2, 0, "B", "C"},
        {2, 3, "E", "B"}, {2, 2, "D", "E"}, {2, 1, "C", "D"}, {0, 0, "B", "C"}, {0, 4, "D", "C"},
    }};
    return table;
}

QImage viewButtonStrip(int cell)
{
    // Each cell a small box seen as its view shows it: the two front faces' letters.
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    p.setPen(Qt::black);
    const bool flat = cell >= 8 && cell < 10;
    if (flat) {
        p.drawRect(5, 5, 13, 13);
    } else {
        p.drawRect(4, 8, 11, 11);
        p.drawLine(4, 8, 9, 3);
        p.drawLine(15, 8, 20, 3);
        p.drawLine(9, 3, 20, 3);
        p.drawLine(20, 3, 20, 14);
        p.drawLine(15, 19, 20, 14);
    }
    QFont font = p.font();
    font.setPixelSize(7);
    p.setFont(font);
    if (cell < 10) {
        p.drawText(QRect(0, 16, 12, 8), Qt::AlignCenter, viewSettings()[cell].label1);
        p.drawText(QRect(12, 16, 12, 8), Qt::AlignCenter, viewSettings()[cell].label2);
        if (cell >= 4 && cell < 8)
            p.fillRect(1, 1, 2, 2, Qt::darkBlue); // the second projection
    }
    return image;
}

void setEditorCaptionSink(std::function<void(const std::string&)> sink) { captionSink() = std::move(sink); }
void setViewContextObserver(std::function<void(GkHandle)> observer) { contextObserver() = std::move(observer); }

// Finds the first checked button and draws its view at the label's present size, so it has to run
// again after the label is resized. With no button checked, view stays null and DrawPreview sets
// neither projection nor orientation.
void RepaintView(QLabel* picture, QImage& image, const std::array<QToolButton*, 10>& buttons, bool withLabels)
{
    const ViewSetting* view = nullptr;
    for (int k = 0; k < 10 && !view; ++k)
        if (buttons[k]->isChecked())
            view = &viewSettings()[k];
    image = QImage(std::max(picture->width(), 1), std::max(picture->height(), 1), QImage::Format_RGB32);
    DrawPreview(image, view, withLabels);
    picture->setPixmap(QPixmap::fromImage(image));
}

// Makes a context for this one drawing, sets it up, draws through it into the image and deletes
// it. The context is aimed at MainOuter, so RegenerateShape has to have made that first.
void DrawPreview(QImage& image, const ViewSetting* view, bool withLabels)
{
    ShapeModel& m = shape();
    image.fill(Qt::white);
    m.PreviewContext = GkLoadNewContext(m.PreviewLoad);
    const GkHandle context = m.PreviewContext;
    GkSetShort(context, common::PropViewLeft, kMargin);
    GkSetShort(context, common::PropViewTop, kMargin);
    GkSetShort(context, common::PropViewWidth, static_cast<int16_t>(whole(image.width() - 30.0)));
    GkSetShort(context, common::PropViewHeight, static_cast<int16_t>(whole(image.height() - 30.0)));
    if (view) {
        GkSetShort(context, common::PropProjection, view->projection);
        GkSetShort(context, common::PropViewOrientation, view->orientation);
    }
    if (withLabels) {
        GkSetWord(context, common::PropLabel1Place, 1);
        GkSetWord(context, common::PropLabel2Place, 1);
        GkSetString(context, common::PropLabel1Text, view ? view->label1 : "");
        GkSetString(context, common::PropLabel2Text, view ? view->label2 : "");
    }
    GkContextSetFocusOuter(context, m.MainOuter);
    GkContextSetCoordOuter(context, m.MainOuter);
    {
        // The inner block ends the painter's life before the observer runs, and the device is
        // detached while the painter it was attached to still exists.
        gk::QtPainter painter(image);
        const GkDevice device = gk::attachDevice(painter);
        GkLoadDraw(m.PreviewLoad, context, device, 0);
        GkDeviceDetach(device);
    }
    // The observer gets the context after the drawing but before its deletion, so it must not keep
    // the handle.
    if (contextObserver())
        contextObserver()(context);
    GkLoadDeleteContext(context);
    m.PreviewContext = 0;
}

VTrayCutAway::VTrayCutAway(QWidget* parent) : QDialog(parent)
{
    setObjectName("VTrayCutAway");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    buildMenus();
    buildBody();
    takeStatusText();
}

void VTrayCutAway::buildMenus()
{
    m_menus = new QMenuBar(this);
    QMenu* file = m_menus->addMenu(phrase(7802));
    const auto add = [this](QMenu* menu, const char* name, int text, auto slot) {
        QAction* a = menu->addAction(phrase(text));
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(file, "FileSave", 7805, [this] { save(); });
    add(file, "FileSaveAs", 7806, [this] { saveAs(); });
    add(file, "FileCancel", 865, [this] { close(); });
    QMenu* option = m_menus->addMenu(phrase(6));
    add(option, "OptionNumThickness", 992, [this] { numberOfThicknesses(); });
    add(option, "OptionCloseCutAwy", 7884, [this] { closeCutAway(); });
    QMenu* help = m_menus->addMenu(phrase(7));
    // Entry 4 is 0 because that place is the separator. It still takes a number, so that the
    // numbers passed to helpItem match the places in this list.
    const int helpPhrases[] = {20, 38, 19, 159, 0, 4419};
    for (int item = 0; item < 6; ++item) {
        QAction* a = item == 4 ? help->addSeparator() : help->addAction(phrase(helpPhrases[item]));
        a->setObjectName(QString("mnuHelpItem%1").arg(item));
        if (item != 4)
            connect(a, &QAction::triggered, this, [this, item] { helpItem(item); });
    }
    action("mnuHelpItem2")->setVisible(false);
}

// Below the menu bar, the design's 9600 x 7200 twips.
void VTrayCutAway::buildBody()
{
    auto* body = new QWidget(this);
    body->setObjectName("body");
    m_namePanel = place<QLabel>(body, "NamePanel", 120, 120, 4080, 660);
    m_name = place<QLineEdit>(m_namePanel, "TemplateNameBox", 1560, 150, 2400, 360);
    m_name->setMaxLength(15);
    m_name->installEventFilter(this);
    place<QLabel>(body, "FaceLabel", 120, 900, 1200, 240);
    for (int k = 0; k < 6; ++k) {
        m_faces[k] = place<QToolButton>(body, "", 120 + 660 * k, 1170, 600, 420);
        m_faces[k]->setObjectName(QString("FaceIndex%1").arg(k));
        m_faces[k]->setText(QString(QChar('A' + k)));
        m_faces[k]->setCheckable(true);
        connect(m_faces[k], &QToolButton::clicked, this, [this, k] { selectFace(k); });
    }
    m_heightPanel = place<QLabel>(body, "HeightArrayPanel", 120, 1740, 4080, 900);
    m_widthPanel = place<QLabel>(body, "WidthArrayPanel", 120, 2760, 4080, 900);
    for (QWidget* panel : {m_heightPanel, m_widthPanel}) {
        static_cast<QLabel*>(panel)->setFrameShape(QFrame::Panel);
        setFocusLook(panel, false);
    }
    // Some labels share a place: HeightLabel is for the tray, BotHeight and TopHeight for the
    // case, and layOutKind hides the set not wanted. The width labels work the same way.
    place<QLabel>(m_heightPanel, "HeightLabel", 100, 60, 2400, 240);
    place<QLabel>(m_heightPanel, "BotHeight", 100, 60, 1200, 240);
    place<QLabel>(m_heightPanel, "TopHeight", 1400, 60, 1200, 240);
    place<QLabel>(m_widthPanel, "WidthLabel", 100, 60, 2400, 240);
    place<QLabel>(m_widthPanel, "LeftWidth", 100, 60, 1200, 240);
    place<QLabel>(m_widthPanel, "RightWidth", 1400, 60, 1200, 240);
    for (int i = 0; i < 6; ++i) {
        m_heights[i] = place<QLineEdit>(m_heightPanel, "", 100 + 660 * i, 420, 630, 360);
        m_heights[i]->setObjectName(QString("PHeight%1").arg(i));
        m_heights[i]->setTextMargins(0, 0, 0, 0);
        m_heights[i]->setStyleSheet("QLineEdit { padding: 0px; font-size: 8pt; }");
        m_heights[i]->installEventFilter(this);
    }
    for (int i = 0; i < 5; ++i) {
        m_widths[i] = place<QLineEdit>(m_widthPanel, "", 430 + 660 * i, 420, 630, 360);
        m_widths[i]->setObjectName(QString("PWidth%1").arg(i));
        m_widths[i]->setTextMargins(0, 0, 0, 0);
        m_widths[i]->setStyleSheet("QLineEdit { padding: 0px; font-size: 8pt; }");
        m_widths[i]->installEventFilter(this);
    }
    m_picFace = place<QLabel>(body, "PicFace", 120, 3780, 4080, 2700);
    m_picFace->setAutoFillBackground(true);
    m_groupColour = place<QPushButton>(body, "GroupColorSet", 120, 6600, 1300, 420);
    m_faceColour = place<QPushButton>(body, "FaceColor", 1510, 6600, 1300, 420);
    m_matchFace = place<QPushButton>(body, "MatchFace", 2900, 6600, 1300, 420);
    connect(m_groupColour, &QPushButton::clicked, this, [this] { pickGroupColour(); });
    connect(m_faceColour, &QPushButton::clicked, this, [this] { pickFaceColour(); });
    connect(m_matchFace, &QPushButton::clicked, this, [this] { matchFace(); });
    m_viewPanel = place<QLabel>(body, "picViewPanel", 4440, 120, 5040, 5640);
    static_cast<QLabel*>(m_viewPanel)->setFrameShape(QFrame::Panel);
    m_picView = place<QLabel>(m_viewPanel, "picView", 120, 120, 4800, 4500);
    for (int k = 0; k < 10; ++k) {
        m_views[k] = place<QToolButton>(m_viewPanel, "", 120 + 480 * k, 4740, 420, 420);
        m_views[k]->setObjectName(QString("gp3d1%1").arg(k));
        m_views[k]->setCheckable(true);
        m_views[k]->setAutoExclusive(true);
        m_views[k]->setIcon(QIcon(QPixmap::fromImage(viewButtonStrip(k))));
        connect(m_views[k], &QToolButton::clicked, this, [this] { Repaint(); });
    }
    m_status = MakeStatusBar(this, "sbarTray", "", m_panels);
}

// The status text of the cut-away's own start modes goes to its first panel;
// any other goes on to the sink that was there before.
void VTrayCutAway::takeStatusText()
{
    // The lambda holds a pointer to this dialog, so the destructor has to put back the earlier
    // sink, which setStatusSink hands over here.
    m_previousSink = setStatusSink([this](const std::string& text) {
        const int16_t code = common::pathTable().StartMode;
        if (code == 606 || code == 607)
            m_panels[0]->setText(QString::fromStdString(text));
        else if (m_previousSink)
            m_previousSink(text);
    });
}

VTrayCutAway::~VTrayCutAway()
{
    releaseOuter();
    setStatusSink(m_previousSink);
}

QLabel* VTrayCutAway::label(const char* name) const { return findChild<QLabel*>(name); }
QAction* VTrayCutAway::action(const char* name) const { return findChild<QAction*>(name); }

// Deletes the outer but leaves the file and load in the model, where load() finds them the next
// time. Clearing MainOuter makes RegenerateShape build a new outer and lets both closeEvent and
// the destructor call this without deleting twice.
void VTrayCutAway::releaseOuter()
{
    ShapeModel& m = shape();
    if (m.PreviewFile != 0 && m.PreviewLoad != 0 && m.MainOuter != 0) {
        GkLoadDeleteOuter(m.MainOuter);
        m.MainOuter = 0;
    }
}

void VTrayCutAway::closeEvent(QCloseEvent* event)
{
    releaseOuter();
    QDialog::closeEvent(event);
}

// Must run after construction and before the dialog is shown. It takes the kind, dimensions, file
// name and template name from the model, so these have to be set first.
void VTrayCutAway::load()
{
    ShapeModel& m = shape();
    // 1. The preview's file and load.
    m_loading = true;
    if (m.PreviewFile == 0)
        m.PreviewFile = GkNewFile();
    if (m.PreviewLoad == 0)
        m.PreviewLoad = GkFileNewLoad(m.PreviewFile);
    // 2. Captions.
    m_groupColour->setText(phrase(1380));
    m_faceColour->setText(phrase(1381));
    m_matchFace->setText(phrase(1382));
    m_namePanel->findChild<QLineEdit*>();
    static_cast<QLabel*>(m_namePanel)->setText(" " + phrase(7834));
    label("FaceLabel")->setText(phrase(7876));
    label("HeightLabel")->setText(phrase(7877));
    label("WidthLabel")->setText(phrase(7878));
    // 3. Status, markers, scales, the face picture, the menus, the name.
    m_panels[1]->clear();
    ShowHelpPhrase(7879);
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->setProperty(kTag, QString());
    m.ScaleX = m.ScaleY = m.ScaleZ = 1.0;
    m_faceImage = QImage();
    m_picFace->clear();
    action("FileSave")->setVisible(!m.ShapeFile.empty());
    action("FileSaveAs")->setVisible(true);
    action("FileCancel")->setVisible(true);
    m_name->setText(QString::fromStdString(m.TemplateName));
    // 4. A tray starts at full height and even widths; a case has two widths.
    if (isTray()) {
        m.FaceHeights.fill(100.0);
        m.FaceWidths.fill(20.0);
    }
    action("OptionCloseCutAwy")->setVisible(!isTray());
    for (int i = 2; i < 5; ++i)
        m_widths[i]->setVisible(isTray());
    // 5. The first regeneration, view button 0, face 1.
    m_loading = false;
    // m_loading has to be false by now, or RegenerateShape would return before making the outer
    // that readFace asks for values. The size set here is that of face 1, X by Z.
    m_faceWidth = m.DimX;
    m_faceHeight = m.DimZ;
    RegenerateShape();
    // setChecked does not emit clicked, so nothing is drawn yet; the first drawing waits for step
    // 8, when the labels have their final size.
    m_views[0]->setChecked(true);
    m.CurrentFace = 1;
    // 6. The kind's layout and face 1's values.
    layOutKind();
    readFace();
    // 7. Scaled to the screen mode, centred.
    auto* body = findChild<QWidget*>("body");
    const QRect design = platform::ui::twipsToRect(0, 0, 9600, 7200, common::FormScale());
    body->setGeometry(0, m_menus->sizeHint().height(), design.width(), design.height());
    m_menus->setGeometry(0, 0, design.width(), m_menus->sizeHint().height());
    const int statusHeight = m_status->sizeHint().height();
    m_status->setGeometry(0, body->geometry().bottom() + 1, design.width(), statusHeight);
    const double x = common::screenLayout().ScaleX > 0 ? common::screenLayout().ScaleX : 1.0;
    const double widths[] = {6329.19, 705.25, 833.95, 613.41, 613.41};
    for (int p = 0; p < 5; ++p)
        m_panels[p]->setMinimumWidth(platform::ui::twipsToPixels(static_cast<int>(widths[p]), x));
    setFixedSize(design.width(), m_status->geometry().bottom() + 1);
    common::CentreOnScreen(this);
    // 8. Both pictures and the boxes.
    Repaint();
    RepaintPicFace();
    fillBoxes(4);
    showFaceButtons();
    setFaceSize();
    updateCaption();
}

void VTrayCutAway::updateCaption()
{
    setWindowTitle(QString::fromStdString(shape().ShapeFile + " - " + common::GetPhrase(isTray() ? 7875 : 7881)));
}

// The tray hides faces 0 and 5, so its current face stays within 1 to 4. The case hides the spare
// boxes, moves the rest into two columns and gets a taller view.
void VTrayCutAway::layOutKind()
{
    const auto scale = common::FormScale();
    if (isTray()) {
        m_faces[0]->setVisible(false);
        m_faces[5]->setVisible(false);
        platform::ui::placeInTwips(*label("FaceLabel"), 300, 900, 1200, 240, scale);
        for (const char* name : {"BotHeight", "TopHeight", "LeftWidth", "RightWidth"})
            label(name)->setVisible(false);
        return;
    }
    for (int i = 2; i < 6; ++i)
        m_heights[i]->setVisible(false);
    for (int i = 2; i < 5; ++i)
        m_widths[i]->setVisible(false);
    platform::ui::placeInTwips(*m_heightPanel, 1260, 1740, 2400, 900, scale);
    platform::ui::placeInTwips(*m_widthPanel, 1260, 2760, 2400, 900, scale);
    platform::ui::placeInTwips(*m_widths[0], 100, 420, 900, 360, scale);
    platform::ui::placeInTwips(*m_widths[1], 1400, 420, 900, 360, scale);
    platform::ui::placeInTwips(*m_heights[0], 100, 420, 900, 360, scale);
    platform::ui::placeInTwips(*m_heights[1], 1400, 420, 900, 360, scale);
    platform::ui::placeInTwips(*m_viewPanel, 4440, 120, 5040, 6900, scale);
    platform::ui::placeInTwips(*m_picView, 120, 120, 4800, 6000, scale);
    for (int k = 0; k < 10; ++k)
        platform::ui::placeInTwips(*m_views[k], 120 + 480 * k, 6240, 420, 420, scale);
    label("HeightLabel")->setVisible(false);
    label("WidthLabel")->setVisible(false);
    const std::pair<const char*, int> labels[] = {
        {"BotHeight", 7885}, {"TopHeight", 7886}, {"LeftWidth", 7887}, {"RightWidth", 7888}};
    for (const auto& [name, text] : labels) {
        label(name)->setVisible(true);
        label(name)->setText(phrase(text));
    }
    action("OptionCloseCutAwy")->setText(phrase(7884));
}

// The percentages are written straight into the model's arrays, so CurrentFace must be set and an
// outer made beforehand, and values not yet applied are lost. For the case only the first two
// entries are passed.
void VTrayCutAway::readFace()
{
    ShapeModel& m = shape();
    auto& h = m.FaceHeights;
    auto& w = m.FaceWidths;
    if (isTray()) {
        GkVTrayOuterGetFaceHeight(m.MainOuter, m.CurrentFace, &h[0], &h[1], &h[2], &h[3], &h[4], &h[5]);
        GkVTrayOuterGetFaceWidth(m.MainOuter, m.CurrentFace, &w[0], &w[1], &w[2], &w[3], &w[4]);
    } else {
        GkCutAwyOuterGetFaceHeight(m.MainOuter, m.CurrentFace, &h[0], &h[1]);
        GkCutAwyOuterGetFaceWidth(m.MainOuter, m.CurrentFace, &w[0], &w[1]);
    }
}

// Has to follow a change to a face of another size before boxes or pictures are refreshed, since
// both turn percentages into sizes with these two fields.
void VTrayCutAway::setFaceSize()
{
    const ShapeModel& m = shape();
    switch (m.CurrentFace) {
    case 1:
    case 3:
        m_faceWidth = m.DimX;
        m_faceHeight = m.DimZ;
        break;
    case 2:
    case 4:
        m_faceWidth = m.DimY;
        m_faceHeight = m.DimZ;
        break;
    default:
        m_faceWidth = m.DimX;
        m_faceHeight = m.DimY;
    }
}

// A percentage times the face size gives the length: 30 percent of a face height of 48 is 14.4.
// The boxes hidden for the case are filled as well.
void VTrayCutAway::fillBoxes(int)
{
    const ShapeModel& m = shape();
    for (int i = 0; i < 6; ++i)
        showValue(m_heights[i], m.FaceHeights[i] * m_faceHeight / 100, true);
    for (int i = 0; i < 5; ++i)
        showValue(m_widths[i], m.FaceWidths[i] * m_faceWidth / 100, true);
}

// The face buttons are checkable but not exclusive, and a click on the current one would lift it;
// setting all six leaves just the current face down.
void VTrayCutAway::showFaceButtons()
{
    const ShapeModel& m = shape();
    for (int k = 0; k < 6; ++k)
        m_faces[k]->setChecked(k == m.CurrentFace);
    QPalette p = m_faceColour->palette();
    const uint32_t c = m.FaceColors[m.CurrentFace];
    p.setColor(QPalette::Button, common::QtColour(c));
    m_faceColour->setPalette(p);
}

// Makes the kernel objects that are missing, then applies the current face. ApplyCaseFace gets
// true when the outer was there before this call and false when it has just been made.
void VTrayCutAway::RegenerateShape()
{
    ShapeModel& m = shape();
    if (m.PreviewFile == 0) {
        m.PreviewFile = GkNewFile();
        m.PreviewLoad = GkFileNewLoad(m.PreviewFile);
    }
    if (m_loading)
        return;
    if (isTray()) {
        if (m.MainOuter == 0)
            NewVTrayMainOuter(m.PreviewLoad);
        ApplyTrayFace();
    } else if (m.MainOuter != 0) {
        ApplyCaseFace(true);
    } else {
        NewCutAwayMainOuter(m.PreviewLoad);
        ApplyCaseFace(false);
    }
}

void VTrayCutAway::Repaint()
{
    if (m_loading)
        return;
    RepaintView(m_picView, m_viewImage, m_views, true);
}

void VTrayCutAway::RepaintPicFace()
{
    if (m_loading)
        return;
    const ShapeModel& m = shape();
    const QSize size = m_picFace->size();
    m_faceImage = QImage(std::max(size.width(), 1), std::max(size.height(), 1), QImage::Format_RGB32);
    m_faceImage.fill(Qt::white);
    // The largest of the three dimensions sets the scale, so a smaller face is drawn smaller and
    // the faces can be compared.
    double reference = loadrecords::RoundHalfEven(std::max(m.DimX, m.DimY));
    if (reference < m.DimZ)
        reference = loadrecords::RoundHalfEven(m.DimZ);
    // With no size there is nothing to divide by, and the earlier picture stays. Written as a
    // negation, the test also catches NaN.
    if (!(reference > 0))
        return;
    const double wp = whole(size.width() - 30.0), hp = whole(size.height() - 30.0);
    // Pixels for one percent of the face height. With a reference of 60, a face height of 30 and
    // hp of 150, u is 30 / 60 * 1.5 = 0.75, so the full height takes 75 pixels. v does the same
    // for the width.
    const double u = m_faceHeight / reference * (hp / 100);
    const double v = m_faceWidth / reference * (wp / 100);
    QPainter p(&m_faceImage);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPen black(Qt::black, 0), green(QColor(0, 225, 0), 0);
    const auto line = [&p](const QPen& pen, double x1, double y1, double x2, double y2) {
        p.setPen(pen);
        p.drawLine(whole(x1), whole(y1), whole(x2), whole(y2));
    };
    const auto& h = m.FaceHeights;
    const auto& w = m.FaceWidths;
    if (m.ShapeKind == 6) {
        const double right = kMargin + 100 * v, bottom = kMargin + 100 * u;
        line(black, kMargin, bottom, right, bottom);
        line(black, right, bottom, right, kMargin);
        line(black, right, kMargin, kMargin, kMargin);
        line(black, kMargin, kMargin, kMargin, bottom);
        // Screen y grows downwards, so the bottom height h[0] is taken off 100 while the top
        // height h[1] counts straight from the upper edge. Heights of 30 and 30 put the lines at
        // 70 and 30 percent.
        const double yBottom = kMargin + u * (100 - h[0]), yTop = kMargin + u * h[1];
        line(green, kMargin, yBottom, right, yBottom);
        line(green, kMargin, yTop, right, yTop);
        line(green, kMargin + v * w[0], yTop, kMargin + v * w[0], yBottom);
        line(green, kMargin + v * (100 - w[1]), yTop, kMargin + v * (100 - w[1]), yBottom);
    } else {
        // Six height points are joined across five widths. sum is the percentage of the width so
        // far, so even widths of 20 put the points at 0, 20, 40, 60, 80 and 100 percent.
        std::array<QPoint, 6> top, base;
        double sum = 0;
        for (int i = 0; i < 6; ++i) {
            const double x = kMargin + v * sum;
            top[i] = QPoint(whole(x), whole(hp + kMargin - u * h[i]));
            base[i] = QPoint(whole(x), whole(hp + kMargin));
            if (i < 5)
                sum += w[i];
        }
        p.setPen(black);
        for (int i = 0; i < 5; ++i)
            p.drawLine(top[i], top[i + 1]);
        p.drawLine(top[5], base[5]);
        p.drawLine(base[5], base[0]);
        p.drawLine(base[0], top[0]);
        p.setPen(green);
        for (int i = 0; i < 6; ++i)
            p.drawLine(top[i], base[i]);
    }
    p.end();
    m_picFace->setPixmap(QPixmap::fromImage(m_faceImage));
}

void VTrayCutAway::ShowHelpPhrase(int16_t n) { ShowStatusPhrase(n); }
void VTrayCutAway::ShowErrorPhrase(int16_t n) { ShowStatusError(n); }

// The order is fixed: readFace asks for CurrentFace, and the drawing and the boxes need both the
// percentages read and the size set for the new face.
void VTrayCutAway::selectFace(int face)
{
    ShapeModel& m = shape();
    m.CurrentFace = static_cast<int16_t>(face);
    readFace();
    setFaceSize();
    RepaintPicFace();
    fillBoxes(4);
    showFaceButtons();
}

QLineEdit* VTrayCutAway::markedBox() const
{
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (!box->property(kTag).toString().isEmpty())
            return box;
    return nullptr;
}

// While a refused value keeps its box marked, the other boxes still get focus events as the focus
// moves there and back; this makes their handlers ignore both.
bool VTrayCutAway::lockedOut(QLineEdit* box) const
{
    QLineEdit* marked = markedBox();
    return marked && marked != box;
}

// The phrase serves as the marker, so phrase 4104 has to be non-empty for markedBox to see it.
void VTrayCutAway::mark(QLineEdit* box, QWidget* panel, bool on)
{
    box->setProperty(kTag, on ? phrase(4104) : QString());
    setFocusLook(box, on);
    setFocusLook(panel, on);
}

// Runs from the event loop, after the focus change now under way has finished. Tying the timer to
// the box cancels it if the box is destroyed first.
void VTrayCutAway::focusBack(QLineEdit* box)
{
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
}

void VTrayCutAway::heightEntered(int i)
{
    QLineEdit* box = m_heights[i];
    if (lockedOut(box))
        return;
    mark(box, m_heightPanel, true);
    common::SelectAllText(box);
    ShowHelpPhrase(7880);
}

void VTrayCutAway::widthEntered(int i)
{
    QLineEdit* box = m_widths[i];
    if (lockedOut(box))
        return;
    mark(box, m_widthPanel, true);
    common::SelectAllText(box);
    ShowHelpPhrase(7873);
}

// Checks the typed height when focus leaves and takes it over. On refusal the mark stays, the
// model is untouched and focus returns, so another box can't be edited until this one holds an
// accepted value.
void VTrayCutAway::heightLeft(int i)
{
    QLineEdit* box = m_heights[i];
    if (lockedOut(box))
        return;
    ShapeModel& m = shape();
    const double v = numberIn(box);
    const double old = m.FaceHeights[i] * m_faceHeight / 100;
    // The box shows only three decimals, so reading back an untouched value can differ slightly
    // from the model; differences under 0.001 count as no edit.
    if (std::fabs(v - old) >= 0.001) {
        // Every accepted value stays within the face, as the kernel holds it.
        const bool refused = isTray() ? (v < 0.0001 || v > m_faceHeight)
                                      : (v < 0 || v * 100 / m_faceHeight + m.FaceHeights[1 - i] > 100);
        if (refused) {
            ShowErrorPhrase(isTray() ? 7872 : 7882);
            showValue(box, v, false);
            focusBack(box);
            return;
        }
        m.FaceHeights[i] = v / m_faceHeight * 100;
        RegenerateShape();
        Repaint();
        RepaintPicFace();
    }
    RefreshStatusPhrase();
    showValue(box, v, false);
    mark(box, m_heightPanel, false);
}

void VTrayCutAway::widthLeft(int i)
{
    QLineEdit* box = m_widths[i];
    if (lockedOut(box))
        return;
    ShapeModel& m = shape();
    const double v = numberIn(box);
    const double old = m.FaceWidths[i] * m_faceWidth / 100;
    const double d = v - old;
    if (std::fabs(d) >= 0.001) {
        bool refused = v < 0;
        std::array<std::pair<int, double>, 2> changed{{{-1, 0}, {-1, 0}}}; // right first, then left
        if (isTray() && !refused) {
            const auto length = [&](int k) { return m.FaceWidths[k] * m_faceWidth / 100; };
            // An end box takes the whole change from its one neighbour, an inner box half from
            // each, so the total stays the same. On a face 100 wide with widths of 20, setting box
            // 2 to 26 makes boxes 1 and 3 17 each; setting box 0 to 26 makes box 1 14.
            if (i == 0)
                changed[0] = {1, length(1) - d};
            else if (i == 4)
                changed[1] = {3, length(3) - d};
            else
                changed = {{{i + 1, length(i + 1) - d / 2}, {i - 1, length(i - 1) - d / 2}}};
            // An index of -1 means no neighbour on that side. A neighbour pushed below 0 refuses
            // the edit: box 0 set to 45 in that example would leave -5.
            for (const auto& [k, len] : changed)
                if (k >= 0 && len < 0)
                    refused = true;
        } else if (!refused) {
            refused = v * 100 / m_faceWidth + m.FaceWidths[1 - i] > 100;
        }
        if (refused) {
            ShowErrorPhrase(7874);
            showValue(box, v, false);
            focusBack(box);
            // Only the look goes off; the tag stays and still shuts out the other boxes.
            // widthEntered turns the look on again when focus comes back.
            setFocusLook(box, false);
            setFocusLook(m_widthPanel, false);
            return;
        }
        // The model is changed only after all the checks, so a refusal leaves no half-made change.
        for (const auto& [k, len] : changed) {
            if (k < 0)
                continue;
            showValue(m_widths[k], len, false);
            m.FaceWidths[k] = len / m_faceWidth * 100;
        }
        m.FaceWidths[i] = v / m_faceWidth * 100;
        RegenerateShape();
        Repaint();
        RepaintPicFace();
    }
    RefreshStatusPhrase();
    showValue(box, v, false);
    mark(box, m_widthPanel, false);
}

// save and saveAs call this too, so a name still being typed reaches the model without focus
// having to leave the box.
void VTrayCutAway::nameLeft() { shape().TemplateName = m_name->text().toStdString(); }

// The opposite face is seen from the other side, so left and right change places. The mirrored
// values stay in the arrays while CurrentFace moves, and RegenerateShape then works on the new
// face with them. Calling readFace in between would overwrite them with that face's own.
void VTrayCutAway::matchFace()
{
    ShapeModel& m = shape();
    if (isTray()) {
        std::reverse(m.FaceHeights.begin(), m.FaceHeights.end());
        std::reverse(m.FaceWidths.begin(), m.FaceWidths.end());
    } else {
        std::swap(m.FaceWidths[0], m.FaceWidths[1]);
    }
    // Pairs 0 with 5, 1 with 3 and 2 with 4. The faces of a pair have equal size, so setFaceSize
    // need not run.
    constexpr int16_t opposite[] = {5, 3, 4, 1, 2, 0};
    m.CurrentFace = opposite[m.CurrentFace];
    RegenerateShape();
    Repaint();
    RepaintPicFace();
    // The boxes and the face colour follow the new face, so no box holds a value
    // of the old one.
    fillBoxes(4);
    showFaceButtons();
}

// Widths of 50 and 50 use up the whole face, so the two upright lines in the face drawing meet and
// nothing is left between them.
void VTrayCutAway::closeCutAway()
{
    ShapeModel& m = shape();
    m.FaceHeights[0] = m.FaceHeights[1] = 30.0;
    m.FaceWidths[0] = m.FaceWidths[1] = 50.0;
    RegenerateShape();
    Repaint();
    RepaintPicFace();
    fillBoxes(4);
}

void VTrayCutAway::pickFaceColour()
{
    const uint32_t c = PickColor(this);
    ShapeModel& m = shape();
    if (m.ColorCancelled)
        return;
    // The face colour ids are taken as consecutive from A, so the face index can be added: face 2
    // uses the id of A plus 2.
    GkSetDWord(m.MainOuter, static_cast<uint16_t>(common::PropFaceColorA + m.CurrentFace), c);
    m.FaceColors[m.CurrentFace] = c;
    showFaceButtons();
    RegenerateShape();
    Repaint();
    RepaintPicFace();
}

void VTrayCutAway::pickGroupColour()
{
    const uint32_t c = PickColor(this);
    ShapeModel& m = shape();
    if (m.ColorCancelled)
        return;
    m.FaceColors.fill(c);
    QPalette p = m_groupColour->palette();
    p.setColor(QPalette::Button, common::QtColour(c));
    m_groupColour->setPalette(p);
    showFaceButtons();
    RegenerateShape();
    Repaint();
    RepaintPicFace();
}

void VTrayCutAway::numberOfThicknesses()
{
    if (shape().ShapeKind == 5 || shape().ShapeKind == 6)
        ShowThickness(this);
}

void VTrayCutAway::save()
{
    ShapeModel& m = shape();
    nameLeft();
    m.LastShapeFile = m.ShapeFile;
    WriteShapeFile();
    // A saved case names its file as a saved tray does.
    if (captionSink())
        captionSink()(m.ShapeFile + " - " + common::GetPhrase(isTray() ? 7875 : 7881));
    updateCaption();
    action("FileSave")->setVisible(!m.ShapeFile.empty());
}

void VTrayCutAway::saveAs()
{
    ShowHelpPhrase(7854);
    ShapeModel& m = shape();
    const std::optional<std::string> target = ChooseSaveAsFile(common::pathTable().StartMode, this);
    if (!target || !m.ParamsAccepted)
        return;
    // Has to come before the new name is stored, or the former one would be lost. A cancelled
    // choice has returned by now, with the file names unchanged.
    m.LastShapeFile = m.ShapeFile;
    m.ShapeFile = *target;
    nameLeft();
    WriteShapeFile();
    if (captionSink())
        captionSink()(m.ShapeFile + " - " + common::GetPhrase(isTray() ? 7875 : 7881));
    updateCaption();
    action("FileSave")->setVisible(!m.ShapeFile.empty());
}

void VTrayCutAway::helpItem(int item)
{
    // The glossary returns to the wizard's own help file.
    RunHelpItem(this, item, common::pathTable().StartMode == 606 ? 6 : 7);
}

// The handlers run before the box itself sees the event, and the base class result is passed on so
// that the box still gets it.
bool VTrayCutAway::eventFilter(QObject* watched, QEvent* event)
{
    const bool in = event->type() == QEvent::FocusIn, out = event->type() == QEvent::FocusOut;
    if (in || out) {
        for (int i = 0; i < 6; ++i)
            if (watched == m_heights[i])
                in ? heightEntered(i) : heightLeft(i);
        for (int i = 0; i < 5; ++i)
            if (watched == m_widths[i])
                in ? widthEntered(i) : widthLeft(i);
        if (out && watched == m_name)
            nameLeft();
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog lives only for this call. When it goes, its destructor drops the outer and restores
// the status sink, while the edited values stay in the shape model.
void ShowFaceEditor(QWidget* parent)
{
    VTrayCutAway editor(parent);
    editor.load();
    common::runModal(editor);
}

} // namespace shapes
