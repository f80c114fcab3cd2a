// The kernel pictures of the new report style: one container (whole, or up to
// a loading-sequence stop), the build-up pages of the results window's four
// pictures, and the loading-sequence step that shows one.
#include "reports/newstylereports.h"
#include "reports/picturecontextobserver.h"

#include "newstyledesigner.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/qttext.h"
#include "results/viewernames.h"
#include "results/viewsetup.h"
#include "results/viewerstate.h"

#include <scenecore_qt/qtpainter.h>


#include <array>
#include <optional>
#include <string>

namespace reports {

using namespace platform::report;
using namespace designer;

namespace {

// The key under which both drawing functions create their context and deletePictureContext finds
// it again; the two uses must agree.
constexpr char kPictureContext[] = "nqContextARObject";

// A context of that key left by an earlier failure goes before the next picture.
void deletePictureContext()
{
    const GkHandle load = common::currentLoad();
    // Several contexts may carry the key, so the search repeats until none is found. A delete that
    // returns non-zero ends the loop, since the same context could otherwise be found forever.
    while (const GkHandle old = GkLoadFindContextByString(load, kPictureContext, common::PropKey))
        if (GkLoadDeleteContext(old) != 0)
            break;
}

// The sequence stop set on a container for one picture, and whatever the
// container held under that id before, put back after it.
class SequenceStopOnOuter {
public:
    // The old type and value are read before the new stop is written, because the destructor needs
    // the type to choose the matching setter.
    SequenceStopOnOuter(GkHandle outer, int32_t stop)
        : m_outer(outer)
    {
        char type[32] = {};
        // If no type name can be read, m_type stays empty and the destructor removes the property.
        if (GkGetType(outer, common::PropSequenceStop, type, sizeof type) > 0)
            m_type = type;
        // A word is read through the signed short call: 40000 arrives as -25536, and the cast to
        // uint16_t in the destructor turns it back into 40000.
        if (m_type == "CPropertyShort" || m_type == "CPropertyWord") {
            int16_t value = 0;
            GkGetShort(outer, common::PropSequenceStop, &value);
            m_value = value;
        } else if (m_type == "CPropertyLong" || m_type == "CPropertyDWord") {
            GkGetLong(outer, common::PropSequenceStop, &m_value);
        }
        GkSetLong(outer, common::PropSequenceStop, stop);
    }
    ~SequenceStopOnOuter()
    {
        if (m_type == "CPropertyShort")
            GkSetShort(m_outer, common::PropSequenceStop, static_cast<int16_t>(m_value));
        else if (m_type == "CPropertyWord")
            GkSetWord(m_outer, common::PropSequenceStop, static_cast<uint16_t>(m_value));
        else if (m_type == "CPropertyLong")
            GkSetLong(m_outer, common::PropSequenceStop, m_value);
        else if (m_type == "CPropertyDWord")
            GkSetDWord(m_outer, common::PropSequenceStop, static_cast<uint32_t>(m_value));
        else
            GkRemoveProp(m_outer, common::PropSequenceStop);
    }
    // A copy would put the old value back a second time, possibly over a newer stop.
    SequenceStopOnOuter(const SequenceStopOnOuter&) = delete;
    SequenceStopOnOuter& operator=(const SequenceStopOnOuter&) = delete;

private:
    GkHandle m_outer;
    std::string m_type;
    int32_t m_value = 0;
};

void drawLoad(GkHandle context, QImage& image)
{
    gk::QtPainter painter(image);
    const GkDevice device = gk::attachDevice(painter);
    GkLoadDraw(common::currentLoad(), context, device, 0);
    // The device draws through the painter, so it is detached before the painter is destroyed at
    // the end of the function.
    GkDeviceDetach(device);
}

// The observer is told when the context is fully set up but not yet drawn. Both drawing functions
// come through here after their last property is set.
void drawPicture(GkHandle context, QImage& image)
{
    TellPictureContextObserver(context);
    drawLoad(context, image);
}

// The container drawn into the image; stop > 0 draws the items before it only.
void DrawContainerDiagram(int16_t container, int32_t stop, QImage& image)
{
    const int32_t id = common::ContainerDiagramId(container);
    const GkHandle outer = results::FindDiagramOuter(id);
    // Without a diagram for the container the image is left as it was and no message appears,
    // unlike in DrawBuildupPicture.
    if (!outer)
        return;
    deletePictureContext();
    const GkHandle context = common::NewDiagramContext(outer, kPictureContext, static_cast<int16_t>(image.width()),
        static_cast<int16_t>(image.height()), 0, 0);
    GkSetShort(context, common::PropProjection, 1);
    // The stop is set on the container itself, not on a clone, so it must be undone. The optional
    // lives until the function returns, which keeps the stop in force during drawing and restores
    // the old value after the context is deleted.
    std::optional<SequenceStopOnOuter> sequenceStop;
    if (stop > 0)
        sequenceStop.emplace(outer, stop);
    results::SetDiagramDimensionLabels(context, outer, id, 0, "11111");
    GkSetDouble(context, common::PropDrawingFactor, 10.0);
    drawPicture(context, image);
    deletePictureContext();
}

// Modes 22 to 25 stand for sides 0 to 3; callers subtract 22 to get the side.
bool isSideMode(int32_t mode) { return mode >= 22 && mode <= 25; }

// The title of a build-up page: the first picture decides whether it shows build-up steps.
QString buildupTitle(int firstPicture)
{
    // Only the first picture of the page is consulted, so the title follows it even if the second
    // picture is of the other kind. Picture 1 gives "#1/2", picture 3 gives "#2/2".
    const bool steps = results::diagramTable().cell(firstPicture, results::DiagramTable::BuildupCaption) == 1;
    return PhraseText(steps ? 4914 : 4915) + " " + (firstPicture == 1 ? "#1/2" : "#2/2");
}

void setCaption(GkHandle context, const QString& caption)
{
    GkSetShort(context, common::PropCaptionPlace, 1);
    GkSetString(context, common::PropCaptionText, common::StoredText(caption).c_str());
}

// Draws one of the pictures described by the diagram table, either a build-up step with its
// progress caption or a plain or side view. The stop and the hidden faces are set on a clone, so
// the container itself needs no restoring.
void DrawBuildupPicture(int picture, QImage& image)
{
    const results::DiagramTable& table = results::diagramTable();
    const int32_t id = table.cell(picture, results::DiagramTable::DiagramId);
    const int32_t mode = table.cell(picture, results::DiagramTable::ViewMode);
    const GkHandle outer = results::FindDiagramOuter(id);
    if (!outer) {
        // The return comes before a context or clone exists, so there is nothing to release on
        // this path.
        common::BeepMsgBox(results::viewerName(id) + " " + common::GetPhrase(3955), 0, 16, common::GetPhrase(3845));
        return;
    }
    deletePictureContext();
    // The context is 20 pixels lower than the image: 373 pixels of image height give 353.
    const GkHandle context = common::NewDiagramContext(outer, kPictureContext, static_cast<int16_t>(image.width()),
        static_cast<int16_t>(image.height() - 20), 1, 0);
    const GkHandle clone = GkOuterClone(outer);
    if (table.cell(picture, results::DiagramTable::BuildupCaption) == 1) {
        // The clone is thrown away after drawing, so the stop needs no SequenceStopOnOuter here.
        GkSetLong(clone, common::PropSequenceStop, table.cell(picture, results::DiagramTable::SequenceStop));
        GkContextSetFocusOuter(context, clone);
        GkContextSetCoordOuter(context, clone);
        GkSetShort(context, common::PropProjection, 1);
        // With 75 percent, 12 items shown and a total of 40 the caption reads "75% (12/40 )".
        setCaption(context,
            QString("%1% (%2/%3 )")
                .arg(table.cell(picture, results::DiagramTable::Percent))
                .arg(table.cell(picture, results::DiagramTable::ItemsShown))
                .arg(table.cell(picture, results::DiagramTable::BuildupTotal)));
    } else {
        // The faces are chosen on the clone before the context is pointed at it. Mode 24 gives
        // side 2, one of the two ends.
        if (isSideMode(mode))
            ApplySideFaces(clone, static_cast<int16_t>(mode - 22));
        GkContextSetFocusOuter(context, clone);
        GkContextSetCoordOuter(context, clone);
        GkSetShort(context, common::PropProjection, 1);
        if (isSideMode(mode))
            GkSetShort(context, common::PropViewOrientation, static_cast<int16_t>(mode - 22));
        // The projection ends as 2 in this branch, whereas a build-up step keeps 1. The view
        // orientation of a side is set while it is still 1.
        GkSetShort(context, common::PropProjection, 2);
        // The side also selects the phrase: mode 22 takes 2635 and mode 25 takes 2638. A view that
        // is not a side view gets no caption.
        if (isSideMode(mode))
            setCaption(context, PhraseText(2635 + (mode - 22)));
    }
    const results::ViewerState& viewer = results::viewerState();
    if (viewer.ShowPanelLabel)
        GkSetString(context, common::PropPanelNumber, std::to_string(picture).c_str());
    if (viewer.ShowDimensionLabels) {
        // The labels are worked out from the original container and its id, not from the clone.
        // Side views use the routine for a single side, which takes the same 0 to 3 number.
        if (!isSideMode(mode))
            results::SetDiagramDimensionLabels(context, outer, id, 0, "11111");
        else
            results::SetSideDimensionLabel(context, outer, id, static_cast<int16_t>(mode - 22), "11111");
    }
    drawPicture(context, image);
    deletePictureContext();
    // The context has the clone as its focus and coordinate container, so the context is deleted
    // first and the clone after it.
    GkLoadDeleteOuter(clone);
}

// Only canvases are changed; the cast gives null for labels and other controls, which are passed
// over.
void whiteBackground(Section& section)
{
    for (const auto& control : section.controls())
        if (auto* canvas = dynamic_cast<Canvas*>(control.get()))
            canvas->background = Qt::white;
}

} // namespace

// Switches six face properties on or off so that one side of the container can be seen into. Sides
// 0 and 1 share one pattern, sides 2 and 3 the other; any other side leaves the clone untouched.
void ApplySideFaces(GkHandle clone, int16_t side)
{
    static constexpr std::array<int16_t, 6> kLongSides { 0, 0, 0, 1, 1, 1 };
    static constexpr std::array<int16_t, 6> kEnds { 0, 1, 1, 0, 0, 1 };
    if (side < 0 || side > 3)
        return;
    const auto& faces = side <= 1 ? kLongSides : kEnds;
    // The six property ids must be consecutive from PropShowFaceA. For side 2 the values written
    // are 0, 1, 1, 0, 0, 1.
    for (std::size_t i = 0; i < faces.size(); ++i)
        GkSetShort(clone, static_cast<uint16_t>(common::PropShowFaceA + i), faces[i]);
}

rptDiagramType1::rptDiagramType1()
    : Report("rptDiagramType1")
{
    Section& detail = section(Section::Kind::Detail);
    detail.height = 4425;
    detail.beforePrint = whiteBackground;
    auto& canvas = detail.add<Canvas>("ucPictureBox1", QRect(135, 135, 9510, 3825), QSize(634, 255));
    // The lambda reads the members when the picture is drawn, not when the report is built, so it
    // sees what reportStart stored. A stop is passed for type 2 only; 0 means the whole container.
    canvas.draw = [this](QImage& image) { DrawContainerDiagram(m_curLoad, m_reportType == 2 ? m_seqStopIndex : 0, image); };
}

// The parent answers these names in its value(). Under rptLoadSeq the current load is the
// container on display, and the stop is asked for only when the type is 2.
void rptDiagramType1::reportStart()
{
    m_curLoad = parentNumber(*this, "getCurLoad");
    m_reportType = parentNumber(*this, "getReportType");
    m_seqStopIndex = m_reportType == 2 ? parentNumber(*this, "SeqStopIndex") : 0;
}

// One class serves both build-up pages: the first holds pictures 1 and 2, the second 3 and 4. The
// number goes into the canvas name and selects the row of the diagram table.
rptDiagramType2::rptDiagramType2(bool second)
    : Report(second ? "rptDiagramType2b" : "rptDiagramType2a")
    , m_firstPicture(second ? 3 : 1)
{
    Section& detail = section(Section::Kind::Detail);
    detail.height = second ? 11955 : 12000;
    label(detail, "lblTitle", QRect(135, 0, 9780, 567), {}, { 16, true, "Arial" }, Qt::AlignHCenter);
    for (int i = 0; i < 2; ++i) {
        const int picture = m_firstPicture + i;
        auto& canvas = detail.add<Canvas>(QString("ucPictureBox%1").arg(picture),
            QRect(135, i == 0 ? 570 : 6240, 9780, 5595), QSize(652, 373));
        // The picture number is captured by value, because the loop variable is gone by the time
        // the canvas draws.
        canvas.draw = [picture](QImage& image) { DrawBuildupPicture(picture, image); };
    }
    // The title is set just before printing, so it reflects the diagram table at that moment
    // rather than at construction.
    detail.beforePrint = [this](Section& section) {
        whiteBackground(section);
        section.findAs<Label>("lblTitle")->text = buildupTitle(m_firstPicture);
    };
}

// The page break at 1701 lies between the first frame, which ends at 1559, and the second, which
// starts at 1843, so each pair of pictures gets its own page.
rptBuildup::rptBuildup()
    : Report("rptBuildup")
{
    Section& detail = section(Section::Kind::Detail);
    detail.height = 3510;
    detail.add<SubReport>("subBuildup1", QRect(0, 0, 9921, 1559));
    detail.add<PageBreak>("PageBreak1", 1701);
    detail.add<SubReport>("subBuildup2", QRect(0, 1843, 9921, 1559));
}

void rptBuildup::reportStart()
{
    findControlAs<SubReport>("subBuildup1")->setReport(std::make_unique<rptDiagramType2>(false));
    findControlAs<SubReport>("subBuildup2")->setReport(std::make_unique<rptDiagramType2>(true));
}

void rptBuildup::reportEnd()
{
    findControlAs<SubReport>("subBuildup1")->releaseReport();
    findControlAs<SubReport>("subBuildup2")->releaseReport();
}

rptLoadSeq::rptLoadSeq()
    : Report("rptLoadSeq")
{
    Section& detail = section(Section::Kind::Detail);
    detail.height = 9465;
    label(detail, "lblTitle", QRect(0, 0, 9638, 567), {}, { 16, true });
    box(detail, "Fldx", QRect(2409, 567, 993, 567), { 12 }, Qt::AlignHCenter);
    label(detail, "lblof", QRect(3402, 567, 567, 567), {}, { 10 }, Qt::AlignHCenter);
    box(detail, "Fldy", QRect(3969, 567, 992, 567), { 12 }, Qt::AlignHCenter);
    label(detail, "lblQty", QRect(0, 1134, 1701, 567), {}, { 11.5 });
    box(detail, "FldQty", QRect(1701, 1134, 3260, 567), { 10 });
    detail.add<SubReport>("subDiagram", QRect(0, 1701, 10080, 3827));
    detail.add<SubReport>("SubrptPrdList", QRect(0, 5550, 10080, 3826));
    detail.add<PageBreak>("PageBreakSeqStop", 9354);
}

// Answers the diagram and product list below this step. They are given the displayed container as
// getCurLoad, although the master uses that name for the step number.
QVariant rptLoadSeq::value(const QString& name) const
{
    if (name == "getCurLoad")
        return m_curLoad;
    if (name == "getReportType")
        return m_reportType;
    if (name == "SeqStopIndex")
        return m_seqStopIndex;
    if (name == "getLastLoad")
        return parentValue("getLastLoad");
    return Report::value(name);
}

void rptLoadSeq::reportStart()
{
    const auto* master = dynamic_cast<const rptMainMaster*>(parent());
    // The step is available only when the parent is the master and holds a row for the current
    // load. Otherwise a default cZQLoad supplies the numbers shown.
    const cZQLoad* step = master ? master->getZQSeqLoad() : nullptr;
    m_hasStep = step != nullptr;
    // The step is copied, so later reads do not depend on the master's collection.
    m_step = step ? *step : cZQLoad {};
    m_lastLoad = parentNumber(*this, "getLastLoad");
    m_curLoad = parentNumber(*this, "getCurSeqLoad");
    m_reportType = parentNumber(*this, "getReportType");
    findControlAs<Label>("lblTitle")->text = PhraseText(1982);
    findControlAs<TextBox>("Fldx")->text = QString::number(m_step.SeqIndex);
    findControlAs<Label>("lblof")->text = PhraseText(3797);
    // In a sequence report FillReportLoads has set the last load to the number of steps, so the
    // line reads as step x of y.
    findControlAs<TextBox>("Fldy")->text = QString::number(m_lastLoad);
    findControlAs<Label>("lblQty")->text = PhraseText(2349);
    findControlAs<TextBox>("FldQty")->text = QString::number(m_step.SeqCount);
    // Drawing shows the items before the stop, so the stop lies one past the step: step 5 gives 6
    // and item 5 is still drawn. It is set before the child reports are handed over, as they ask
    // for it through value().
    m_seqStopIndex = static_cast<int16_t>(m_step.SeqIndex + 1);
    findControlAs<SubReport>("subDiagram")->setReport(std::make_unique<rptDiagramType1>());
    findControlAs<SubReport>("SubrptPrdList")->setReport(std::make_unique<ListingHeader>(ListingKind::Products));
}

void rptLoadSeq::reportEnd()
{
    m_hasStep = false;
    findControlAs<SubReport>("subDiagram")->releaseReport();
    findControlAs<SubReport>("SubrptPrdList")->releaseReport();
}

} // namespace reports
