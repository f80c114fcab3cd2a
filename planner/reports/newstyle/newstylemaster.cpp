// The master of the new report style and its container body.
#include "reports/newstylereports.h"

#include "newstyledesigner.h"
#include "reports/pagesettingsrecord.h"

#include "common/screenmode.h"
#include "results/viewerstate.h"

#include <array>

namespace reports {

using namespace platform::report;
using namespace designer;

namespace {

// The container body's frames and page breaks from the top; a height of 0
// marks a page break.
struct BodyControl {
    // The name is also the lookup key: reportStart and reportEnd find each control by this string,
    // so a rename here has to be repeated there and in kBodyFrames.
    const char* name;
    int top;
    int height;
};
// Rows run from top to bottom, each frame followed by its own page break: subrptFirstPg ends at 75
// + 2700 = 2775 and PageBreak1 sits at 2820. The numbers in the break names do not follow the page
// order; PageBreak6, for instance, comes after subrptBuildup.
constexpr std::array<BodyControl, 16> kBodyControls { {
    { "subrptFirstPg", 75, 2700 },
    { "PageBreak1", 2820, 0 },
    { "subrptBuildup", 3045, 1650 },
    { "PageBreak6", 4830, 0 },
    { "subrptAxle", 5175, 2370 },
    { "PageBreak2", 7710, 0 },
    { "subrptProducts", 7860, 1755 },
    { "PageBreak3", 9735, 0 },
    { "subrptPieces", 10065, 1170 },
    { "PageBreak8", 11400, 0 },
    { "subrptPrdRatio", 11685, 1755 },
    { "PageBreak7", 13590, 0 },
    { "subrptDesc", 13785, 1335 },
    { "PageBreak4", 15270, 0 },
    { "subrptSKU", 15555, 1680 },
    { "PageBreak5", 17355, 0 },
} };
constexpr int kFrameLeft = 50;
constexpr int kFrameWidth = 10080;

// Every row of kBodyControls with a height above 0 appears here, because reportEnd walks this list
// to release the child reports. A frame added to the table belongs here too.
const char* const kBodyFrames[] = { "subrptFirstPg", "subrptBuildup", "subrptAxle", "subrptProducts", "subrptPieces",
    "subrptPrdRatio", "subrptDesc", "subrptSKU" };

// Ownership of the part moves to the frame, which holds it until releaseReport. The name must
// belong to a SubReport of this report, as the lookup result is used directly.
void giveFrame(Report& report, const char* frame, std::unique_ptr<Report> part)
{
    report.findControlAs<SubReport>(frame)->setReport(std::move(part));
}

void setBreak(Report& report, const char* name, bool enabled) { report.findControlAs<PageBreak>(name)->enabled = enabled; }

} // namespace

// Only the fixed layout is built here. The label texts stay empty until reportStart fills them
// from the phrase table, and the body frame is also filled there, once the report type is known.
rptMainMaster::rptMainMaster()
    : Report("rptMainMaster")
{
    section(Section::Kind::PageHeader).height = 0;
    Section& detail = section(Section::Kind::Detail);
    detail.height = 2880;
    detail.add<SubReport>("subrptMain", QRect(0, 0, 10080, 2835));
    Section& footer = section(Section::Kind::PageFooter);
    footer.height = 510;
    const Font plain { 10, false, "Arial" };
    label(footer, "lblPage", QRect(3685, 142, 850, 283), {}, plain, Qt::AlignRight);
    box(footer, "txtPage", QRect(4535, 142, 709, 283), plain, Qt::AlignHCenter).pageField = PageField::PageNumber;
    label(footer, "lblof", QRect(5244, 142, 567, 283), {}, plain, Qt::AlignHCenter);
    box(footer, "txtPages", QRect(5811, 142, 567, 283), plain, Qt::AlignHCenter).pageField = PageField::PageCount;
}

// Stores values rather than returning them. FillReportLoads reads both, and only when the report
// type is not 1, so they have to be set before the data is initialised.
void rptMainMaster::getStepsDirection(int16_t direction, int16_t count)
{
    m_direction = direction;
    m_stepCount = count;
}

// Adds one loading step, keyed by its row number as text. The steps must be in place before
// FillReportLoads runs, since it may take their count as the last load.
void rptMainMaster::getSeqStops(int16_t row, int16_t stop, int16_t count)
{
    cZQLoad& step = m_rows.Add(QString::number(row));
    // The same number serves as key and LoadID: fetchData copies LoadID to getCurLoad, and
    // getZQSeqLoad turns that back into the key.
    step.LoadID = row;
    step.SeqIndex = stop;
    step.SeqCount = count;
}

// Finds the step of the row fetched last. rptLoadSeq, which calls this, allows for a null result.
const cZQLoad* rptMainMaster::getZQSeqLoad() const { return m_rows.Item(QString::number(getCurLoad)); }

// The body reports read the master through these names, so each string must match the one they
// pass to parentNumber or parentValue. Other names go to the base class.
QVariant rptMainMaster::value(const QString& name) const
{
    if (name == "getCurLoad")
        return getCurLoad;
    if (name == "getReportType")
        return m_reportType;
    if (name == "getLastLoad")
        return getLastLoad;
    if (name == "PageBreaks")
        return PageBreaks;
    if (name == "PrintSingleOrder")
        return PrintSingleOrder;
    // In a sequence report getCurLoad is the step number, while this is the container being shown.
    if (name == "getCurSeqLoad")
        return m_curSeqLoad;
    return Report::value(name);
}

void rptMainMaster::reportStart()
{
    margins = QMargins(720, 720, 720, 720);
    const common::ScreenLayout& screen = common::screenLayout();
    // Pixels become twips: a layout 1000 pixels wide at 15 twips per pixel gives 15000.
    m_preview.widthTwips = screen.LayoutWidth * screen.TwipsPerPixelX;
    m_preview.heightTwips = screen.LayoutHeight * screen.TwipsPerPixelY;
    m_preview.caption = setCaption;
    m_preview.maximised = true;
    findControlAs<Label>("lblPage")->text = PhraseText(7240);
    findControlAs<Label>("lblof")->text = PhraseText(3797);
    auto* frame = findControlAs<SubReport>("subrptMain");
    // Any type other than 1 gets the sequence body here; dataInitialize closes the report for
    // types other than 1 and 2.
    if (m_reportType == 1)
        frame->setReport(std::make_unique<rptMasterZQMVG>());
    else
        frame->setReport(std::make_unique<rptLoadSeq>());
}

void rptMainMaster::dataInitialize()
{
    if (m_reportType != 1 && m_reportType != 2) {
        closeReport();
        return;
    }
    clearFields();
    addField("Dummy-Field");
    FillReportLoads();
}

// Settles how many times the detail section runs. For type 1 it adds a row per container;
// otherwise the rows are the steps already added by getSeqStops.
void rptMainMaster::FillReportLoads()
{
    if (m_reportType != 1) {
        // With direction 2, a step count of 12 and 4 rows, the last load is 12; any other
        // direction gives 4.
        getLastLoad = m_direction == 2 ? m_stepCount : static_cast<int16_t>(m_rows.Count());
        m_curSeqLoad = setDisplayLoad;
        return;
    }
    if (PrintSingleOrder != 0) {
        // One row gives one pass. The key is "1" whatever the container, so with setDisplayLoad at
        // 7 fetchData sets getCurLoad to 7.
        m_rows.Add("1").LoadID = setDisplayLoad;
        return;
    }
    for (int16_t n = 1; n <= getLastLoad; ++n)
        m_rows.Add(QString::number(n)).LoadID = n;
}

// Moves to the next row and publishes its LoadID through getCurLoad, which the body report reads
// when it starts. At the end of the data getCurLoad keeps the last row's value.
void rptMainMaster::fetchData(bool& endOfData)
{
    const cZQLoad* row = m_rows.Next(m_rowCounter);
    endOfData = row == nullptr;
    if (!row)
        return;
    getCurLoad = row->LoadID;
    setField("Dummy-Field", QString::number(row->LoadID));
}

void rptMainMaster::reportEnd() { findControlAs<SubReport>("subrptMain")->releaseReport(); }

rptMasterZQMVG::rptMasterZQMVG()
    : Report("rptMasterZQMVG")
{
    Section& detail = section(Section::Kind::Detail);
    detail.height = 17580;
    detail.canShrink = false;
    for (const BodyControl& c : kBodyControls) {
        if (c.height == 0)
            detail.add<PageBreak>(c.name, c.top);
        else
            detail.add<SubReport>(c.name, QRect(kFrameLeft, c.top, kFrameWidth, c.height));
    }
}

// Child reports ask this container body, not the master. Type 0 and stop 0 make a picture report
// such as rptDiagramType1 draw the whole container.
QVariant rptMasterZQMVG::value(const QString& name) const
{
    if (name == "getCurLoad")
        return m_curLoad;
    if (name == "getLastLoad")
        return parentValue("getLastLoad");
    if (name == "getReportType" || name == "SeqStopIndex")
        return 0;
    return Report::value(name);
}

void rptMasterZQMVG::reportStart()
{
    m_curLoad = parentNumber(*this, "getCurLoad");
    // The setting works in reverse: 0 switches the page breaks on, any other value switches them
    // off.
    const bool breaks = parentNumber(*this, "PageBreaks") == 0;
    const PageSettings& settings = pageSettings();
    const uint8_t buildup = results::viewerState().BuildupMode;

    giveFrame(*this, "subrptFirstPg", std::make_unique<rptFirstPgBody>());
    setBreak(*this, "PageBreak1", breaks);
    setBreak(*this, "PageBreak7", breaks);
    setBreak(*this, "PageBreak8", breaks);
    if (buildup == 1 || buildup == 2)
        giveFrame(*this, "subrptBuildup", std::make_unique<rptBuildup>());
    // An optional part and the break behind it depend on the same condition, so a part left out
    // does not leave a blank page.
    setBreak(*this, "PageBreak6", (buildup == 1 || buildup == 2) && breaks);
    if (settings.ShowAxle)
        giveFrame(*this, "subrptAxle", std::make_unique<rptAxle>());
    setBreak(*this, "PageBreak2", settings.ShowAxle && breaks);
    giveFrame(*this, "subrptProducts", std::make_unique<ListingHeader>(ListingKind::Products));
    giveFrame(*this, "subrptPrdRatio", std::make_unique<ListingHeader>(ListingKind::VolumeRatio));
    giveFrame(*this, "subrptPieces", std::make_unique<ListingHeader>(ListingKind::Pieces));
    if (settings.ShowDescription)
        giveFrame(*this, "subrptDesc", std::make_unique<ListingHeader>(ListingKind::Description));
    setBreak(*this, "PageBreak4", settings.ShowDescription && breaks);
    if (settings.ShowSKU)
        giveFrame(*this, "subrptSKU", std::make_unique<ListingHeader>(ListingKind::Sku));
    setBreak(*this, "PageBreak5", settings.ShowSKU && breaks);

    // The container that ends the report leaves no page break after its last part.
    if (parentNumber(*this, "PrintSingleOrder") == 0 && m_curLoad != parentNumber(*this, "getLastLoad"))
        return;
    // The last filled part is the SKU list, else the descriptions, else the volume ratio, and its
    // break goes off. For container 3 of 3 with descriptions but no SKU list that is PageBreak4.
    // This has to follow the calls above, which would switch the break on again.
    setBreak(*this, settings.ShowSKU ? "PageBreak5" : settings.ShowDescription ? "PageBreak4" : "PageBreak7", false);
}

// Goes through all the frames, including those reportStart left without a report, so its
// conditions need not be repeated here.
void rptMasterZQMVG::reportEnd()
{
    for (const char* frame : kBodyFrames)
        findControlAs<SubReport>(frame)->releaseReport();
}

} // namespace reports
