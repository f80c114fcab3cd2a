// The results window's pictures: drawing one from its row of the diagram table,
// the product and container lists behind the spinners, switching what a picture
// shows, the view list, the quick-info panel and the clicks on the pictures.

#include "results/frmmvg.h"

#include "reports/frmsoldetails.h"

#include "windowguards.h"

#include "results/containerfaces.h"
#include "results/loadcounts.h"
#include "results/outertree.h"
#include "results/picturebox.h"
#include "results/picturecommands.h"
#include "results/picturedrawing.h"
#include "results/pictureoptions.h"
#include "results/quickinfo.h"
#include "results/storedsolution.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewsetup.h"

#include "common/cqueryobject.h"
#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/screenmode.h"

#include <platform/text.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>

namespace results {

namespace {

constexpr int kPhraseTitle = 3845, kPhraseMissing = 3955, kPhraseStandardLayoutOnly = 1738;

// These two helpers read and write the one diagram table, where row n describes picture n. A cell
// set here is what later reads of that row get, so a caller changes the row first and asks for the
// drawing afterwards.
int32_t cell(int16_t picture, int c)
{
    return diagramTable().cell(picture, c);
}

void setCell(int16_t picture, int c, int32_t value)
{
    diagramTable().setCell(picture, c, value);
}

} // namespace

// Takes one override cursor off so the pointer is a normal one while the message is open, then
// puts a wait cursor back. A caller that had set one finds the cursor stack as deep as it left it
// and can restore it as usual.
void frmMVG::missingObject(int32_t diagramId)
{
    QApplication::restoreOverrideCursor();
    common::BeepMsgBox(viewerName(diagramId) + " " + common::GetPhrase(kPhraseMissing), common::MB_OK,
                       common::MB_ICONCRITICAL, common::GetPhrase(kPhraseTitle));
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Draws from row n of the diagram table and then brings the window's controls in line with what
// the drawing reports. A rotation reset is shown whatever the result was, a missing object ends in
// a message, and only a finished drawing updates the rotation choice and the remembered view mode.
void frmMVG::DrawPicture(int16_t n)
{
    const PictureDrawn drawn = DrawDiagramPicture(n, *picture(n), *picture(7));
    if (drawn.rotationReset) {
        Updating updating;
        m_opt3Rot[1]->setChecked(true);
    }
    if (drawn.result == PictureDrawn::Result::Missing) {
        missingObject(drawn.diagramId);
        return;
    }
    if (drawn.wrapCleared) {
        Updating updating;
        m_checks["chk3sw"]->setChecked(false);
    }
    if (drawn.result != PictureDrawn::Result::Drawn)
        return;
    ShowRotationChoice(drawn.angle);
    // Kept for selectViewOf, which falls back on it when a row holds mode 13.
    m_lastDrawnViewMode = drawn.viewMode;
}

// Tries the cheaper redraw at the new box size first; DrawPicture runs only when that answers
// Afresh.
void frmMVG::redrawAtSize(int16_t n)
{
    if (RedrawAtBoxSize(n, *picture(n)) == SizeRedraw::Afresh)
        DrawPicture(n);
}

void frmMVG::ShowRotationChoice(int16_t orientation)
{
    // Orientations come in groups of four and the remainder picks the button: 6 gives 6 % 4 + 1 =
    // 3, and 23 gives 4. Values outside 0 to 23 fall back to the first button.
    const int index = orientation >= 0 && orientation <= 23 ? orientation % 4 + 1 : 1;
    for (int i = 1; i <= 4; ++i)
        menuItem("mnuRotate", i)->setChecked(false);
    if (!ControlsUpdating())
        return;
    m_opt3Rot[static_cast<std::size_t>(index)]->setChecked(true);
    menuItem("mnuRotate", index)->setChecked(true);
}

// Starts the product and container lists again. The product count has to be stored before the
// build because both the lists and the spinner ranges are made from it.
void frmMVG::buildListByDiagram()
{
    ViewerState& state = viewerState();
    state.CurrentProduct = 1;
    state.ProductListCount = CountProductOuters();
    m_lists.build(state.ProductListCount, state.ContainerCount);
    for (QSpinBox* spinner : {m_updProduct, m_updTruck}) {
        const int count = spinner == m_updProduct ? state.ProductListCount : state.ContainerCount;
        // Without the block, setRange and setValue would emit valueChanged and could set off a
        // diagram switch while the lists are still being prepared.
        QSignalBlocker block(spinner);
        spinner->setSingleStep(1);
        // With an empty list the range becomes 1 to 1, so the spinner stays at 1 and never offers
        // 0.
        spinner->setRange(1, std::max(count, 1));
        spinner->setValue(1);
    }
}

// Tells the user and answers true when the diagram type is not 4. The control has already moved by
// then, so the caller must put it back to what is still shown.
bool frmMVG::outsideStandardLayout()
{
    if (viewerState().DiagramType == 4)
        return false;
    common::BeepMsgBox(common::GetPhrase(kPhraseStandardLayoutOnly), common::MB_OK, common::MB_ICONINFORMATION,
                       common::programTitle());
    return true;
}

void frmMVG::productSpinnerChanged(int value)
{
    if (outsideStandardLayout()) {
        QSignalBlocker block(m_updProduct); // the spinner keeps naming the product shown
        m_updProduct->setValue(viewerState().CurrentProduct);
        return;
    }
    WaitCursor wait;
    viewerState().CurrentProduct = static_cast<int16_t>(value);
    // switchNewDiagram writes into the row of the current picture, so picture 1 must be made
    // current before the call; products go to picture 1 and containers to picture 2.
    m_currentPicture = 1;
    switchNewDiagram(1);
}

void frmMVG::containerSpinnerChanged(int value)
{
    // As with the product spinner, the old number is put back with signals blocked, or setValue
    // would bring control back into this handler and show the message again.
    if (outsideStandardLayout()) {
        QSignalBlocker block(m_updTruck);
        m_updTruck->setValue(viewerState().CurrentContainer);
        return;
    }
    viewerState().CurrentContainer = static_cast<int16_t>(value);
    m_currentPicture = 2;
    reports::CloseLoadDetailsWindow();
    switchNewDiagram(2);
    if (viewerState().LoadDetailsOpen == 1) // it shows the container that was left
        reports::CloseLoadDetailsWindow();
}

// Points the current picture at another product (type 1) or container (any other type) and redraws
// it. The caller has already stored the new number in the viewer state, because the lists are
// asked with that number and the labels print it.
void frmMVG::switchNewDiagram(int16_t type)
{
    const int16_t n = m_currentPicture;
    const ViewerState& state = viewerState();
    if (type == 1) {
        setCell(n, DiagramTable::DiagramId, m_lists.productId(state.CurrentProduct));
        setCell(n, DiagramTable::ViewMode, 1);
        ShowProductLabel(cell(n, DiagramTable::DiagramId));
    } else {
        setCell(n, DiagramTable::DiagramId, m_lists.containerId(state.CurrentContainer));
        setCell(n, DiagramTable::ViewMode, 1);
        ShowContainerLabel(cell(n, DiagramTable::DiagramId));
        FillQPanel();
        // The axle choice is kept as a property on the container's outer, so it must be carried
        // over to the new container before the drawing below. A container without an outer is
        // passed over here and reported by mvDTUpdate.
        if (const GkHandle outer = FindDiagramOuter(cell(n, DiagramTable::DiagramId)); outer != 0) {
            if (m_checks["chkAxle"]->isChecked())
                common::SetWordProp(outer, common::PropShowAxles, 1);
            else
                common::RemoveProp(outer, common::PropShowAxles);
        }
    }
    // pictureClick sets the border, the view list and the boxes from the row as it stands.
    // mvDTUpdate then fills cells from the object's record and draws, so the option boxes are set
    // once more from the updated row.
    pictureClick(n);
    mvDTUpdate(n);
    SetContentOptionBoxes(n);
}

// Goes through the pictures in rising order, so when two of them show the same kind of object the
// label keeps the name from the higher-numbered one. A row holding neither kind leaves both labels
// alone.
void frmMVG::ShowPictureObjectLabels()
{
    for (int16_t n = 1; n <= viewerState().PictureCount; ++n) {
        const int32_t id = cell(n, DiagramTable::DiagramId);
        if (common::cQueryObject::IsContainerType(id))
            ShowContainerLabel(id);
        else if (common::cQueryObject::IsProduct(id))
            ShowProductLabel(id);
    }
}

// The name follows the id, but the number printed is CurrentContainer, so the state has to name
// the same container before this is called. ShowProductLabel depends on CurrentProduct in the same
// way.
void frmMVG::ShowContainerLabel(int32_t id)
{
    const ViewerState& state = viewerState();
    m_lblTruck->setText(QtText(platform::text::trim(m_lists.containerName(id))));
    m_pan3DTypes[2]->setText(QtText(common::GetPhrase(1728) + " " + std::to_string(state.CurrentContainer) + " " +
                                common::GetPhrase(1024) + " " + std::to_string(state.ContainerCount)));
}

void frmMVG::ShowProductLabel(int32_t id)
{
    const ViewerState& state = viewerState();
    m_lblProduct->setText(QtText(platform::text::trim(m_lists.productName(id))));
    m_pan3DTypes[1]->setText(QtText(common::GetPhrase(1727) + " " + std::to_string(state.CurrentProduct) + " " +
                                common::GetPhrase(1024) + " " + std::to_string(state.ProductListCount)));
}

// Reloads row n from its object's record, refills the view list and draws. An object with no outer
// gets the message instead, and neither its cells nor the list are touched.
void frmMVG::mvDTUpdate(int16_t n)
{
    const int32_t id = cell(n, DiagramTable::DiagramId);
    const GkHandle outer = FindDiagramOuter(id);
    if (outer == 0) {
        missingObject(id);
        return;
    }
    SetCellsFromObjectRecord(n, common::GetStringProp(outer, common::PropObjectRecord), 12, false);
    {
        // Selecting the first row is the program's own change; the guard makes viewListChosen
        // ignore it. The scope closes before DrawPicture, which sets up guards of its own where it
        // needs them.
        Updating updating;
        LoadViewsByDiagram(id);
        if (m_views->count() > 0)
            m_views->setCurrentRow(0);
        ReadLayerBlockFlag(n);
    }
    DrawPicture(n);
}

// Each kind of object has its own selection of views, so a row number alone does not say which
// view it is. The view mode travels with the item as user data, and viewListChosen reads it back
// from there.
void frmMVG::LoadViewsByDiagram(int32_t id)
{
    QSignalBlocker block(m_views);
    m_views->clear();
    const ViewChoiceList list = ViewChoicesOf(ObjectKindOf(id));
    for (int i = 0; i < list.count; ++i) {
        const ViewChoice& choice =
            ViewChoiceTable[static_cast<std::size_t>(list.positions[static_cast<std::size_t>(i)])];
        auto* item = new QListWidgetItem(PhraseText(choice.phrase), m_views);
        item->setData(Qt::UserRole, choice.viewMode);
    }
}

void frmMVG::viewListChosen(int row)
{
    // Row -1 arrives when the list loses its current item, for example on clearing, and must not
    // reach item(row).
    if (ControlsUpdating() || row < 0 || row >= m_views->count())
        return;
    if (outsideStandardLayout()) {
        Updating updating; // the list keeps naming the view shown
        selectViewOf(m_currentPicture);
        return;
    }
    m_viewChanged = true;
    runPictureCommand(ViewListCommand(static_cast<int16_t>(m_views->item(row)->data(Qt::UserRole).toInt())));
}

void frmMVG::SetViewAndDraw(int16_t code)
{
    endStepperOnLayoutChange(); // another view of the picture leaves nothing to step through
    setCell(m_currentPicture, DiagramTable::ViewMode, code);
    DrawPicture(m_currentPicture);
}

// The new mode goes to the current picture alone; the others are drawn again with the modes their
// own rows hold. The current picture comes first, and pending events are run before each of the
// others so that finished pictures can appear during a long redraw.
void frmMVG::SetViewAndDrawAll(int16_t code)
{
    endStepperOnLayoutChange();
    setCell(m_currentPicture, DiagramTable::ViewMode, code);
    WaitCursor wait;
    DrawPicture(m_currentPicture);
    for (int16_t n = 1; n <= viewerState().PictureCount; ++n) {
        if (n == m_currentPicture)
            continue;
        QCoreApplication::processEvents();
        DrawPicture(n);
    }
}

// Turns the mode into a row of the list for this kind of object. Mode 13 is replaced by the mode
// last drawn, and a row beyond the end of the list leaves the selection as it is.
void frmMVG::selectViewOf(int16_t n)
{
    int16_t mode = static_cast<int16_t>(cell(n, DiagramTable::ViewMode));
    if (mode == 13)
        mode = m_lastDrawnViewMode;
    const int16_t index = ViewChoiceIndex(ViewChoicePosition(mode), ObjectKindOf(cell(n, DiagramTable::DiagramId)));
    if (index < m_views->count())
        m_views->setCurrentRow(index);
}

// Brings the view panel to the front of the five and fills its list for the current picture. The
// guard covers the refill and the selection, so neither counts as the user choosing a view.
void frmMVG::CmdFPClick()
{
    m_viewChanged = true;
    m_panView[1]->show();
    for (int i = 2; i <= 5; ++i)
        m_panView[static_cast<std::size_t>(i)]->hide();
    Updating updating;
    LoadViewsByDiagram(cell(m_currentPicture, DiagramTable::DiagramId));
    selectViewOf(m_currentPicture);
}

// A value other than 0 trades the quick-info picture and its panel for the view panel; 0 does the
// reverse. The state itself is held in m_formatSwitch, which the caller sets, so calling this
// alone does not change what the next CmdFormatClick does.
void frmMVG::setSwitch(int16_t value)
{
    if (value != 0) {
        picture(5)->hide();
        m_panQR->hide();
        m_cmdFormat->setText(PhraseText(3616));
        CmdFPClick();
        return;
    }
    picture(5)->show();
    m_panQR->show();
    m_panQR->raise(); // over the command buttons until the view panel comes back
    for (int i = 1; i <= 4; ++i)
        m_panView[static_cast<std::size_t>(i)]->hide();
    m_cmdFormat->setText(PhraseText(3780));
}

void frmMVG::CmdFormatClick()
{
    m_formatSwitch = m_formatSwitch == 0 ? 1 : 0;
    setSwitch(m_formatSwitch);
    m_status[1]->setText(PhraseText(m_formatSwitch ? 3619 : 3620));
    m_cmdFormat->setFocus();
    m_viewChanged = true;
    if (cell(m_currentPicture, DiagramTable::ViewMode) == 3)
        CmdCloseClick();
}

// Redraws the quick-info picture in box 5 and writes the container's number and the container
// count to the status bar. CurrentContainer must already be the new one, as it is when
// switchNewDiagram calls this.
void frmMVG::FillQPanel()
{
    WaitCursor wait;
    DrawQuickInfoPicture(*picture(5));
    QCoreApplication::processEvents();
    const ViewerState& state = viewerState();
    m_status[2]->setText(QtText(std::to_string(state.CurrentContainer) + " " + common::GetPhrase(1024) + " " +
                            std::to_string(state.ContainerCount)));
    m_status[2]->setToolTip(PhraseText(1737));
}

// Makes one of pictures 1 to 4 the current one and fits the border, view list, option boxes, menus
// and caption to it. Other indexes, such as the quick-info picture 5, are ignored and leave the
// current picture unchanged.
void frmMVG::pictureClick(int index)
{
    if (index < 1 || index > 4)
        return;
    WaitCursor wait;
    m_currentPicture = static_cast<int16_t>(index);
    for (int16_t n = 1; n <= 4; ++n)
        picture(n)->setBordered(n == index);
    const int32_t id = cell(m_currentPicture, DiagramTable::DiagramId);
    LoadViewsByDiagram(id);
    // Held to the end of the method for two reasons: viewListChosen must ignore the row selected
    // below, and ShowRotationChoice ticks a button only while the controls are being updated.
    Updating updating;
    mvCurrentObjectEnv(m_currentPicture);
    // m_lastDrawnViewMode is one value for the whole window, so for a row in mode 13 it may come
    // from another picture; no view is selected here in that case.
    if (cell(m_currentPicture, DiagramTable::ViewMode) != 13)
        selectViewOf(m_currentPicture);
    ShowRotationChoice(static_cast<int16_t>(cell(m_currentPicture, DiagramTable::ViewOrientation)));
    const std::string name = common::cQueryObject::IsProduct(id) ? m_lists.productName(id) : m_lists.containerName(id);
    m_lblcView->setText(QtText(common::GetPhrase(6377) + " " + common::GetPhrase(1742) + " " + name));
}

void frmMVG::pictureGotFocus(int index)
{
    if (index >= 1 && index <= 4)
        m_status[1]->setText(QtText(common::GetPhrase(3853) + " " + std::to_string(index)));
    else if (index == 5)
        m_status[1]->setText(PhraseText(3616));
}

void frmMVG::mvCurrentObjectEnv(int16_t n)
{
    SetContentOptionBoxes(n);
    EnableColourImageMenus(n);
}

void frmMVG::SetContentOptionBoxes(int16_t n)
{
    const ContentOptionBoxes boxes = ContentOptionsOf(n);
    m_checks["chk3SL"]->setEnabled(boxes.layersEnabled);
    m_checks["chk3Oflaps"]->setEnabled(boxes.flapsEnabled);
    m_checks["chk3sContent"]->setEnabled(boxes.contentEnabled);
    QCheckBox* wrap = m_checks["chk3sw"];
    wrap->setEnabled(boxes.wrapEnabled);
    wrap->setChecked(boxes.wrap);
    Updating updating;
    m_checks["chk3SL"]->setChecked(boxes.layers);
    m_checks["chk3sContent"]->setChecked(boxes.content);
    m_checks["chk3Oflaps"]->setChecked(boxes.flaps);
    // A rotation of 0 names no button, so the earlier choice stays.
    if (boxes.rotation > 0)
        m_opt3Rot[static_cast<std::size_t>(boxes.rotation)]->setChecked(true);
}

// These menu items and tool buttons go on and off together: they need a product whose type can
// carry an image. Item 1 of mnuImage is left alone; in mnuImageClick that index starts the image
// editor and does not use the package.
void frmMVG::EnableColourImageMenus(int16_t n)
{
    const int32_t id = cell(n, DiagramTable::DiagramId);
    const bool on = common::cQueryObject::IsProduct(id) && common::cQueryObject(FindDiagramOuter).IsImageSuitable(id);
    for (auto [menu, index] :
         {std::pair{"mnuColour", 1}, std::pair{"mnuColour", 2}, std::pair{"mnuImage", 2}, std::pair{"mnuImage", 3}})
        menuItem(menu, index)->setEnabled(on);
    toolButton(6)->setEnabled(on);
    toolButton(8)->setEnabled(on);
}

} // namespace results
