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

int32_t cell(int16_t picture, int c)
{
    return diagramTable().cell(picture, c);
}

void setCell(int16_t picture, int c, int32_t value)
{
    diagramTable().setCell(picture, c, value);
}

std::string titleOr(GkHandle outer, const std::string& fallback)
{
    const std::string title = platform::text::trim(common::GetStringProp(outer, common::PropTitle));
    return title.empty() ? fallback : title;
}

GkHandle contextOf(int16_t picture)
{
    const std::string key = "nqContextP" + std::to_string(picture);
    const GkHandle context = GkLoadFindContextByString(common::currentLoad(), key.c_str(), common::PropKey);
    return context > 0 ? context : 0;
}

} // namespace

void frmMVG::missingObject(int32_t diagramId)
{
    QApplication::restoreOverrideCursor();
    common::BeepMsgBox(viewerName(diagramId) + " " + common::GetPhrase(kPhraseMissing), common::MB_OK,
                       common::MB_ICONCRITICAL, common::GetPhrase(kPhraseTitle));
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void frmMVG::DrawPicture(int16_t n)
{
    ClearDiagramTempOuters(n);
    const int32_t id = cell(n, DiagramTable::DiagramId);
    const int16_t mode = static_cast<int16_t>(cell(n, DiagramTable::ViewMode));
    if (mode != 3)
        setCell(n, DiagramTable::BuildupCaption, 0);
    if (mode == 13)
        return;
    setCell(n, DiagramTable::ViewOrientation, 0);
    {
        Updating updating;
        m_opt3Rot[1]->setChecked(true);
    }
    const GkHandle outer = FindDiagramOuter(id);
    if (outer == 0) {
        missingObject(id);
        return;
    }
    if ((mode == 20 || mode == 21) && GkOuterGetNumInners(outer) < 1)
        return;
    const std::string key = "nqContextP" + std::to_string(n);
    if (const GkHandle old = contextOf(n); old > 0)
        common::LastKernelStatus() = GkLoadDeleteContext(old);
    PictureBox* box = picture(n);
    const QSize size = box->contentsRect().size();
    const common::PictureArea area = common::PictureMargins(
        static_cast<int16_t>(size.width()), static_cast<int16_t>(size.height()), HasPalletBase(outer) != -1 ? 1 : 0);
    if (mode == 9) {
        box->drawWith([&](GkDevice device) { DrawFourSideViews(outer, key, n, size.width(), size.height(), device); });
        return;
    }
    if (mode >= 22 && mode <= 25)
        SetSideFaceFlags(outer, static_cast<int16_t>(mode - 22), true);
    else
        OpenVehicleTowardsViewer(id, outer);
    const GkHandle context = common::NewDiagramContext(outer, key, area.width, area.height, area.left, area.top);
    if (mode != 21)
        ApplyViewMode(mode, context, n);
    if (cell(n, DiagramTable::BuildupCaption) == 1) {
        common::SetWordProp(context, common::PropCaptionPlace, 1);
        common::SetStringProp(context, common::PropCaptionText,
                              BuildUpCaption(cell(n, DiagramTable::Percent), cell(n, DiagramTable::ItemsShown),
                                             cell(n, DiagramTable::BuildupTotal)));
    }
    if (mode >= 22 && mode <= 25) {
        common::SetWordProp(context, common::PropCaptionPlace, 1);
        common::SetStringProp(context, common::PropCaptionText, common::GetPhrase(2635 + mode - 22));
    }
    if (viewerState().ShowPanelLabel)
        common::SetStringProp(context, common::PropPanelNumber, " " + std::to_string(n));
    if (mode == 11) {
        common::SetWordProp(context, common::PropWrap, 0);
        Updating updating;
        m_checks["chk3sw"]->setChecked(false);
        setCell(n, DiagramTable::WrapOn, 0);
    }
    int16_t angle = 0;
    if (TakeStoredViewAngle(n, angle))
        common::SetWordProp(context, common::PropViewOrientation, angle);
    ShowRotationChoice(angle);
    m_lastDrawnViewMode = mode;
    const GkHandle labelled = mode == 11 ? common::FindOuterByKey("nqMSLoad" + std::to_string(n)) : outer;
    if (viewerState().ShowDimensionLabels) {
        if (mode < 22 || mode > 25)
            SetDiagramDimensionLabels(context, labelled, id, angle, "11111");
        else
            SetSideDimensionLabel(context, labelled, id, static_cast<int16_t>(mode - 22), "11111");
    }
    if (mode == 21)
        picture(7)->drawWith([&](GkDevice scratch) { InvertContent(context, n, scratch); });
    if (viewerState().FastPrintSwitch && id == 1)
        common::SetWordProp(context, common::PropDrawingFactor, 10);
    box->drawWith(
        [&](GkDevice device) { common::LastKernelStatus() = GkLoadDraw(common::currentLoad(), context, device, 0); });
}

void frmMVG::redrawAtSize(int16_t n)
{
    const int16_t mode = static_cast<int16_t>(cell(n, DiagramTable::ViewMode));
    const GkHandle context = contextOf(n);
    const GkHandle outer = FindDiagramOuter(cell(n, DiagramTable::DiagramId));
    // The four side views and the inverted content build their pictures afresh.
    if (context == 0 || outer == 0 || mode == 9 || mode == 21 || mode == 13) {
        if (mode != 13)
            DrawPicture(n);
        return;
    }
    PictureBox* box = picture(n);
    const QSize size = box->contentsRect().size();
    const common::PictureArea area = common::PictureMargins(
        static_cast<int16_t>(size.width()), static_cast<int16_t>(size.height()), HasPalletBase(outer) != -1 ? 1 : 0);
    // The same context at the new size keeps its view, rotation and labels.
    common::SetContextMargins(context, area.left, area.top, area.width, area.height);
    box->drawWith(
        [&](GkDevice device) { common::LastKernelStatus() = GkLoadDraw(common::currentLoad(), context, device, 0); });
}

void frmMVG::ShowRotationChoice(int16_t orientation)
{
    const int index = orientation >= 0 && orientation <= 23 ? orientation % 4 + 1 : 1;
    for (int i = 1; i <= 4; ++i)
        menuItem("mnuRotate", i)->setChecked(false);
    if (!ControlsUpdating())
        return;
    m_opt3Rot[static_cast<std::size_t>(index)]->setChecked(true);
    menuItem("mnuRotate", index)->setChecked(true);
}

void frmMVG::buildListByDiagram()
{
    ViewerState& state = viewerState();
    state.CurrentProduct = 1;
    state.ProductListCount = CountProductOuters();
    m_productList.assign(static_cast<std::size_t>(state.ProductListCount), {});
    m_containerList.assign(static_cast<std::size_t>(std::max<int16_t>(state.ContainerCount, 0)), {});
    std::size_t k = 0;
    for (int p = 1; p <= 200 && k < m_productList.size(); ++p) {
        const int32_t id = common::ProductDiagramId(p);
        const GkHandle outer = FindDiagramOuter(id);
        if (outer == 0)
            continue;
        ++k;
        m_productList[k - 1] = {id, titleOr(outer, "Product #" + std::to_string(k))};
    }
    for (int v = 1; v <= state.ContainerCount; ++v) {
        const int32_t id = common::ContainerDiagramId(v);
        if (const GkHandle outer = FindDiagramOuter(id); outer != 0)
            m_containerList[static_cast<std::size_t>(v - 1)] = {id, titleOr(outer, "Container #" + std::to_string(v))};
    }
    for (QSpinBox* spinner : {m_updProduct, m_updTruck}) {
        const int count = spinner == m_updProduct ? state.ProductListCount : state.ContainerCount;
        QSignalBlocker block(spinner);
        spinner->setSingleStep(1);
        spinner->setRange(1, std::max(count, 1));
        spinner->setValue(1);
    }
}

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
    m_currentPicture = 1;
    switchNewDiagram(1);
}

void frmMVG::containerSpinnerChanged(int value)
{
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

void frmMVG::switchNewDiagram(int16_t type)
{
    const int16_t n = m_currentPicture;
    const ViewerState& state = viewerState();
    auto entry = [](const std::vector<DiagramListEntry>& list, int16_t k) {
        return k >= 1 && static_cast<std::size_t>(k) <= list.size() ? list[static_cast<std::size_t>(k - 1)].diagramId
                                                                    : 0;
    };
    if (type == 1) {
        setCell(n, DiagramTable::DiagramId, entry(m_productList, state.CurrentProduct));
        setCell(n, DiagramTable::ViewMode, 1);
        ShowProductLabel(cell(n, DiagramTable::DiagramId));
    } else {
        setCell(n, DiagramTable::DiagramId, entry(m_containerList, state.CurrentContainer));
        setCell(n, DiagramTable::ViewMode, 1);
        ShowContainerLabel(cell(n, DiagramTable::DiagramId));
        FillQPanel();
        if (const GkHandle outer = FindDiagramOuter(cell(n, DiagramTable::DiagramId)); outer != 0) {
            if (m_checks["chkAxle"]->isChecked())
                common::SetWordProp(outer, common::PropShowAxles, 1);
            else
                common::RemoveProp(outer, common::PropShowAxles);
        }
    }
    pictureClick(n);
    mvDTUpdate(n);
    SetContentOptionBoxes(n);
}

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

void frmMVG::ShowContainerLabel(int32_t id)
{
    const ViewerState& state = viewerState();
    m_lblTruck->setText(QtText(platform::text::trim(ContainerListName(id))));
    m_pan3DTypes[2]->setText(QtText(common::GetPhrase(1728) + " " + std::to_string(state.CurrentContainer) + " " +
                                common::GetPhrase(1024) + " " + std::to_string(state.ContainerCount)));
}

void frmMVG::ShowProductLabel(int32_t id)
{
    const ViewerState& state = viewerState();
    m_lblProduct->setText(QtText(platform::text::trim(ProductListName(id))));
    m_pan3DTypes[1]->setText(QtText(common::GetPhrase(1727) + " " + std::to_string(state.CurrentProduct) + " " +
                                common::GetPhrase(1024) + " " + std::to_string(state.ProductListCount)));
}

std::string frmMVG::ContainerListName(int32_t id) const
{
    for (const DiagramListEntry& entry : m_containerList)
        if (entry.diagramId == id)
            return entry.name;
    return {};
}

std::string frmMVG::ProductListName(int32_t id) const
{
    for (const DiagramListEntry& entry : m_productList)
        if (entry.diagramId == id)
            return entry.name;
    return {};
}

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
        Updating updating;
        LoadViewsByDiagram(id);
        if (m_views->count() > 0)
            m_views->setCurrentRow(0);
        ReadLayerBlockFlag(n);
    }
    DrawPicture(n);
}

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
    if (ControlsUpdating() || row < 0 || row >= m_views->count())
        return;
    if (outsideStandardLayout()) {
        Updating updating; // the list keeps naming the view shown
        selectViewOf(m_currentPicture);
        return;
    }
    m_viewChanged = true;
    const int16_t code = static_cast<int16_t>(m_views->item(row)->data(Qt::UserRole).toInt());
    switch (code) {
    case 1:
    case 2:
    case 4:
    case 6:
    case 9:
    case 22:
    case 23:
    case 24:
    case 25: SetViewAndDraw(code); break;
    case 3: StartBuildUpStepper(3); break;
    case 14:
    case 19:
    case 20:
    case 21: SetViewAndDrawAll(code); break;
    default: break;
    }
}

void frmMVG::SetViewAndDraw(int16_t code)
{
    endStepperOnLayoutChange(); // another view of the picture leaves nothing to step through
    setCell(m_currentPicture, DiagramTable::ViewMode, code);
    DrawPicture(m_currentPicture);
}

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

void frmMVG::selectViewOf(int16_t n)
{
    int16_t mode = static_cast<int16_t>(cell(n, DiagramTable::ViewMode));
    if (mode == 13)
        mode = m_lastDrawnViewMode;
    const int16_t index = ViewChoiceIndex(ViewChoicePosition(mode), ObjectKindOf(cell(n, DiagramTable::DiagramId)));
    if (index < m_views->count())
        m_views->setCurrentRow(index);
}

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

void frmMVG::FillQPanel()
{
    WaitCursor wait;
    QuickInfoLines lines;
    const int count = BuildQuickInfoLines(lines);
    PictureBox* box = picture(5);
    const QSize size = box->contentsRect().size();
    const int lineHeight = std::max(15, QFontMetrics(box->font()).height());
    const GkHandle report = GkLoadNewReport(common::currentLoad());
    const bool smallScreen = common::screenLayout().ScreenMode == 1;
    GkRptAddFont(report, smallScreen ? 8 : 9, lineHeight, smallScreen ? 200 : 400, "Courier New");
    GkRptSetPageNo(report, 0);
    GkRptSetPageSize(report, size.width(), size.height());
    GkRptSetPageOrg(report, 0, 0);
    GkRptSetMargins(report, 10, lineHeight / 10);
    for (int line = 1; line <= count; ++line)
        GkRptDrawText(report, lines[static_cast<std::size_t>(line)].c_str(), 0, 0, 0, (line - 1) * lineHeight,
                      size.width(), lineHeight);
    GkRptSetDisplayRect(report, 0, 0, size.width(), size.height());
    GkRptSetZoom(report, 1);
    box->drawWith([&](GkDevice device) { common::LastKernelStatus() = GkRptOnPreview(report, device, 0); });
    GkLoadDeleteReport(report);
    QCoreApplication::processEvents();
    const ViewerState& state = viewerState();
    m_status[2]->setText(QtText(std::to_string(state.CurrentContainer) + " " + common::GetPhrase(1024) + " " +
                            std::to_string(state.ContainerCount)));
    m_status[2]->setToolTip(PhraseText(1737));
}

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
    Updating updating;
    mvCurrentObjectEnv(m_currentPicture);
    if (cell(m_currentPicture, DiagramTable::ViewMode) != 13)
        selectViewOf(m_currentPicture);
    ShowRotationChoice(static_cast<int16_t>(cell(m_currentPicture, DiagramTable::ViewOrientation)));
    const std::string name = common::cQueryObject::IsProduct(id) ? ProductListName(id) : ContainerListName(id);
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
    const int32_t id = cell(n, DiagramTable::DiagramId);
    const common::cQueryObject query(FindDiagramOuter);
    QCheckBox* layers = m_checks["chk3SL"];
    QCheckBox* flaps = m_checks["chk3Oflaps"];
    QCheckBox* content = m_checks["chk3sContent"];
    QCheckBox* wrap = m_checks["chk3sw"];
    layers->setEnabled(false);
    auto enable = [&](bool flapsOn, bool contentOn) {
        flaps->setEnabled(flapsOn);
        content->setEnabled(contentOn);
    };
    const bool product = common::cQueryObject::IsProduct(id);
    if (product && query.IsBoxType(id)) {
        enable(true, true);
    } else if (product && query.IsSchPalletLoad(id)) {
        layers->setEnabled(true);
        enable(false, false);
    } else if (common::cQueryObject::IsOpenFlap(id)) {
        enable(true, false);
        setCell(n, DiagramTable::ContentShown, 0);
    } else {
        enable(false, false);
    }
    if (!(product && query.IsBoxType(id)) && !common::cQueryObject::IsOpenFlap(id)) {
        setCell(n, DiagramTable::OpenFlapsShown, 0);
        if (!common::cQueryObject::IsContainerType(id))
            setCell(n, DiagramTable::ContentShown, 0);
    }
    wrap->setChecked(false);
    wrap->setEnabled(product);
    if (product)
        wrap->setChecked(common::GetWordProp(FindDiagramOuter(id), common::PropWrap) != 0);
    Updating updating;
    layers->setChecked(cell(n, DiagramTable::LayersShown) == 1);
    content->setChecked(cell(n, DiagramTable::ContentShown) == 1);
    flaps->setChecked(cell(n, DiagramTable::OpenFlapsShown) == 1);
    const int32_t turn = cell(n, DiagramTable::ViewOrientation);
    int option = 0;
    if (turn >= 0 && turn <= 3)
        option = turn + 1;
    else if (turn >= 12 && turn <= 15)
        option = turn - 11;
    else if (turn >= 16 && turn <= 19)
        option = std::array<int, 4>{1, 4, 3, 2}[static_cast<std::size_t>(turn - 16)];
    if (option > 0)
        m_opt3Rot[static_cast<std::size_t>(option)]->setChecked(true);
}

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
