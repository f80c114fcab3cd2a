// The parts of the new-style report one by one, each run under a parent of the
// test's own: the first page's figures, the listings' rows and totals, and what
// the pictures set on their temporary context.
#include "reports/newstylereports.h"
#include "reports/pagesettings.h"
#include "reports/pagesettingsrecord.h"
#include "reports/picturecontextobserver.h"

#include <common/diagrams.h>
#include <common/kernelaccess.h>
#include <common/messagebox.h>
#include <common/propertyids.h>
#include <reports_testkit/reportstest.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>

#include "parthost.h"

#include <gtest/gtest.h>

#include <array>

using platform::report::Image;
using platform::report::Report;
using platform::report::Section;
using platform::report::SubReport;
using platform::report::TextBox;
using platform::report::TextControl;
using reports::ListingKind;

// Lets the test framework print a QString as text when a comparison fails. It has to stand in the
// global namespace, where QString lives, to be found by argument-dependent lookup.
void PrintTo(const QString& text, std::ostream* out);

namespace {

using reports_tests::PartHost;

// A test prepares a small load, changes the outers or page settings it cares about, and runs one
// report part under a PartHost. The host plays the parent report: it holds the values the part
// asks for, and afterwards gives access to the part's texts, rows and totals.
class NewStyleParts : public reports_testkit::ReportsTest {
protected:
    // Sets the unit first, then builds the load and loads the page settings. Tests with several
    // cases call it again for each case, and change outers after it, because the changes belong to
    // the load just built.
    void prepare(bool inch = false)
    {
        useInch(inch);
        buildFixture();
        reports::LoadPageSettings(1);
        results::viewerState().ContainerCount = 2;
        results::viewerState().CurrentContainer = 1;
    }
    static GkHandle container(int n) { return results::FindDiagramOuter(common::ContainerDiagramId(n)); }
    static GkHandle product(int p) { return results::FindDiagramOuter(common::ProductDiagramId(p)); }
    // The container number and the last number must be set before the run, since the part reads
    // them while it runs. The host owns the part, so keep it alive as long as its controls or rows
    // are used.
    static std::unique_ptr<PartHost> run(std::unique_ptr<Report> part, int curLoad, int lastLoad = 2)
    {
        auto host = std::make_unique<PartHost>(std::move(part));
        host->setValue("getCurLoad", curLoad);
        host->setValue("getLastLoad", lastLoad);
        host->run();
        return host;
    }
    static std::unique_ptr<PartHost> firstPage(int curLoad = 1, int lastLoad = 2)
    {
        return run(std::make_unique<reports::rptFirstPgBody>(), curLoad, lastLoad);
    }
    // Sizes are taken as they stand, with no conversion; the caller gives them in the unit of its
    // case.
    static void setSize(GkHandle outer, double l, double w, double h)
    {
        GkSetDouble(outer, common::PropNominalLength, l);
        GkSetDouble(outer, common::PropNominalWidth, w);
        GkSetDouble(outer, common::PropNominalHeight, h);
    }
};

// (2400 - 2000) / 2 = 200.0, from the container's vehicle length and the length of nqSpace. The
// same figures give the same text in both units, so no conversion may creep in. With ShowOverhang
// at 0 the field is empty, not zero.
TEST_F(NewStyleParts, OverhangIsHalfTheDifferenceWithOneDecimalInBothUnits)
{
    for (const bool inch : { false, true }) {
        SCOPED_TRACE(inch ? "inch" : "metric");
        prepare(inch);
        reports::pageSettings().ShowOverhang = -1;
        GkSetDouble(container(1), common::PropVehicleLoadLength, 2400);
        GkSetDouble(common::FindOuterByKey("nqSpace"), common::PropNominalLength, 2000);

        const auto host = firstPage();

        EXPECT_EQ(host->text("fldohX"), "200.0");
        reports::pageSettings().ShowOverhang = 0;
        EXPECT_EQ(firstPage()->text("fldohX"), "");
    }
}

// Metric sizes are in millimetres: 12 x 2.4 x 2.5 m = 72.00, with two decimals. Inch sizes are
// divided by the 1728 cubic inches of a cubic foot: 120 x 96 x 100 = 1152000, which gives
// 666.6667, with four.
TEST_F(NewStyleParts, ContainerVolumeInCubicMetresOrCubicFeet)
{
    struct Case {
        const char* name;
        bool inch;
        double l, w, h;
        const char* volume;
        const char* unit;
    };
    const Case cases[] = {
        { "metric", false, 12000, 2400, 2500, "72.00", "m^3" },
        { "inch", true, 120, 96, 100, "666.6667", "cuft" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c.inch);
        setSize(container(1), c.l, c.w, c.h);

        const auto host = firstPage();

        EXPECT_EQ(host->text("fldLvol"), c.volume);
        EXPECT_EQ(host->text("fldUMvol"), c.unit);
        EXPECT_EQ(host->text("fldUMx"), c.inch ? "in" : "mm");
        EXPECT_EQ(host->text("fldUMgw"), c.inch ? "lb" : "kg");
    }
}

// 10.5 x 10.5 x 10.5 = 1157.625 cubic inches, and divided by 1728 that is 0.6699. A number that
// goes through text and is read back with the wrong decimal sign would lose everything after the
// comma.
TEST_F(NewStyleParts, ProductVolumeKeepsItsDecimalsInACommaLocale)
{
    useCommaLocale();
    prepare(true);
    for (uint16_t id = 5201; id <= 5203; ++id)
        GkSetDouble(container(1), id, 10.5);

    EXPECT_EQ(firstPage()->text("fldPrdVol"), "0,6699");
}

TEST_F(NewStyleParts, ContainerLineNamesTheContainerOfTheOrder)
{
    prepare();

    // Container 2 of 3 is passed although ContainerCount is 2, so the "2/3" must come from the
    // parent's values and not from the viewer state.
    const auto host = firstPage(2, 3);

    EXPECT_EQ(host->text("lblTruckName"), "text20-26 # 2/3");
    EXPECT_EQ(host->text("fldADate"), "(14/03/2026)");
}

// A missing logo file must not stop the print or raise a box; the frame just holds a null picture.
// An existing file is loaded at its own 500 x 100 pixels, not scaled to the frame.
TEST_F(NewStyleParts, LogoFrameIsEmptyWithoutAMessageWhenTheFileIsMissing)
{
    prepare();
    reports::pageSettings().ShowLogo = -1;
    reports::pageSettings().LogoFile = root().string() + "/missing.bmp";

    const auto missing = firstPage();
    QImage logo(500, 100, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const std::string file = root().string() + "/logo.png";
    ASSERT_TRUE(logo.save(QString::fromStdString(file)));
    reports::pageSettings().LogoFile = file;
    const auto shown = firstPage();

    EXPECT_TRUE(missing->part<Report>().findControlAs<Image>("imgLogo")->picture.isNull());
    EXPECT_TRUE(m_box->shown().empty());
    EXPECT_EQ(shown->part<Report>().findControlAs<Image>("imgLogo")->picture.size(), QSize(500, 100));
}

// Rows are found by their number as text. The totals add up as 3 + 2 + 1 = 6 products and 3 + 2 +
// 40 = 45 items, the pallet counting as one product with 40 items. A dash marks a figure that does
// not apply: items per pallet for a loose product, pieces for a pallet.
TEST_F(NewStyleParts, ListingsNumberTheirRowsAndTellPalletLoadsApart)
{
    prepare();

    const auto products = run(std::make_unique<reports::ListingBody>(ListingKind::Products), 1);
    const auto pieces = run(std::make_unique<reports::ListingBody>(ListingKind::Pieces), 1);
    const auto secondContainer = run(std::make_unique<reports::ListingBody>(ListingKind::Products), 2);

    const reports::cProducts& rows = products->part<reports::ListingBody>().rows();
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.Item("3")->Number, "3");
    EXPECT_EQ(rows.Item("3")->name, "Pallet C");
    EXPECT_EQ(rows.Item("1")->ItemPerPallet, "-");
    EXPECT_EQ(rows.Item("1")->ItemPerLoad, "3");
    EXPECT_EQ(rows.Item("3")->ItemPerPallet, "40");
    EXPECT_EQ(rows.Item("3")->ItemPerLoad, "40");
    EXPECT_EQ(products->total("txtPrdTotal"), "6");
    EXPECT_EQ(products->total("txtItmTotal"), "45");
    const reports::cProducts& pieceRows = pieces->part<reports::ListingBody>().rows();
    EXPECT_EQ(pieceRows.Item("3")->PiecesPerPrd, "-");
    EXPECT_EQ(pieceRows.Item("3")->PiecesPerLoad, "-");
    EXPECT_EQ(pieceRows.Item("1")->PiecesPerLoad, "120");
    // A product that is absent from the second container keeps its row there, with 0.
    EXPECT_EQ(secondContainer->part<reports::ListingBody>().rows().Item("3")->ProductPerLoad, "0");
}

// With the stop at 5 the pallet is not yet loaded: its row stays with 0, and its one product and
// 40 items drop out of the totals, so 6 and 45 become 5 and 5.
TEST_F(NewStyleParts, LoadingSequenceStepCountsOnlyTheItemsBeforeItsStop)
{
    prepare();
    // The host is built by hand because run() starts the part at once and leaves no chance to set
    // the report type and the stop.
    auto host = std::make_unique<PartHost>(std::make_unique<reports::ListingBody>(ListingKind::Products));
    host->setValue("getCurLoad", 1);
    host->setValue("getReportType", 2);
    host->setValue("SeqStopIndex", 5);

    host->run();

    const reports::cProducts& rows = host->part<reports::ListingBody>().rows();
    EXPECT_EQ(rows.Item("1")->ProductPerLoad, "3");
    EXPECT_EQ(rows.Item("2")->ProductPerLoad, "2");
    EXPECT_EQ(rows.Item("3")->ProductPerLoad, "0");
    EXPECT_EQ(host->total("txtPrdTotal"), "5");
    EXPECT_EQ(host->total("txtItmTotal"), "5");
}

// The base area is the same throughout, so heights decide: 3 x 300 and 2 x 450 are both 900 of
// 2700, or 33.3%. The total is 66.6%, the sum of the rounded rows; the exact two thirds would
// round to 66.7%. A container without volume must give zeros instead of a division by zero, and
// its total then reads "0%" without a decimal.
TEST_F(NewStyleParts, VolumeRatioOfEachRowAndItsTotal)
{
    struct Case {
        const char* name;
        double containerHeight;
        std::array<const char*, 3> rows;
        const char* total;
    };
    const Case cases[] = {
        { "two thirds", 2700, { "33.3%", "33.3%", "0.0%" }, "66.6%" },
        { "no nominal volume", 0, { "0.0%", "0.0%", "0.0%" }, "0%" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        setSize(container(1), 600, 400, c.containerHeight);
        setSize(product(1), 600, 400, 300); // placed 3 times: a third
        setSize(product(2), 600, 400, 450); // placed twice: a third
        // The pallet gets no volume, so the third row stays at 0.0% although the pallet is in the
        // load.
        setSize(product(5), 0, 0, 0);

        const auto host = run(std::make_unique<reports::ListingBody>(ListingKind::VolumeRatio), 1);

        const reports::cProducts& rows = host->part<reports::ListingBody>().rows();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rows.Item(QString::number(i + 1))->ProductRatio, c.rows[static_cast<std::size_t>(i)]);
        EXPECT_EQ(host->total("txtTPrdRatio"), c.total);
    }
}

// What each picture's temporary context and its clone hold when the kernel draws.
struct SeenContext {
    std::string caption, panel;
    int16_t view = 0, sideView = 0;
    // In the order of the face properties, beginning with PropShowFaceA.
    std::array<int16_t, 6> faces {};
};

// Gives an empty string when there is no text to read, so a picture without a caption compares as
// "".
std::string textOf(GkHandle h, uint16_t id)
{
    char buffer[512] = {};
    return GkGetString(h, id, buffer, sizeof buffer) > 0 ? buffer : "";
}

// Copies the values out while the picture is being drawn, because the context is temporary and its
// handle is of no use later. View and caption sit on the context, but the faces are read from its
// focus outer.
SeenContext look(GkHandle context)
{
    SeenContext s;
    s.caption = textOf(context, common::PropCaptionText);
    s.panel = textOf(context, common::PropPanelNumber);
    GkGetShort(context, common::PropProjection, &s.view);
    GkGetShort(context, common::PropViewOrientation, &s.sideView);
    const GkHandle focus = GkContextGetFocusOuter(context);
    for (int i = 0; i < 6; ++i)
        GkGetShort(focus, static_cast<uint16_t>(common::PropShowFaceA + i), &s.faces[static_cast<std::size_t>(i)]);
    return s;
}

// Four pictures of container 1 are drawn in view modes 1, 23, 1 and 24. The first takes its
// caption from its table cells: 50 percent, 12 items shown, 24 in total. Mode 23 shows the last
// three of the six faces, mode 24 the second, third and sixth. Table rows count from 1 and seen
// from 0, so seen[3] is row 4.
TEST_F(NewStyleParts, BuildUpPicturesCarryTheirCaptionsSidesAndPanelNumbers)
{
    prepare();
    std::vector<SeenContext> seen;
    const auto old = reports::setPictureContextObserver([&](GkHandle context) { seen.push_back(look(context)); });
    results::viewerState().ShowPanelLabel = -1;
    results::viewerState().ShowDimensionLabels = -1;
    results::DiagramTable& table = results::diagramTable();
    const int32_t modes[] = { 1, 23, 1, 24 };
    for (int k = 1; k <= 4; ++k) {
        table.setCell(k, results::DiagramTable::DiagramId, common::ContainerDiagramId(1));
        table.setCell(k, results::DiagramTable::ViewMode, modes[k - 1]);
    }
    table.setCell(1, results::DiagramTable::BuildupCaption, 1);
    table.setCell(1, results::DiagramTable::ItemsShown, 12);
    table.setCell(1, results::DiagramTable::Percent, 50);
    table.setCell(1, results::DiagramTable::BuildupTotal, 24);

    run(std::make_unique<reports::rptBuildup>(), 1);

    // The observer refers to the local vector, so it is taken off before the first ASSERT, which
    // could leave the test early.
    reports::setPictureContextObserver(old);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].caption, "50% (12/24 )");
    EXPECT_EQ(seen[0].view, 1);
    EXPECT_EQ(seen[1].caption, "P2636");
    EXPECT_EQ(seen[1].sideView, 1);
    EXPECT_EQ(seen[1].view, 2);
    EXPECT_EQ(seen[1].faces, (std::array<int16_t, 6> { 0, 0, 0, 1, 1, 1 }));
    EXPECT_EQ(seen[3].faces, (std::array<int16_t, 6> { 0, 1, 1, 0, 0, 1 }));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(seen[static_cast<std::size_t>(k)].panel, std::to_string(k + 1));
}

// No outer has diagram number 77. The part must still run to its end and tell the user in a box,
// rather than fail on the handle it did not find.
TEST_F(NewStyleParts, MissingPictureOuterIsToldAndLeftBlank)
{
    prepare();
    results::diagramTable().setCell(1, results::DiagramTable::DiagramId, 77);

    run(std::make_unique<reports::rptDiagramType2>(false), 1);

    ASSERT_FALSE(m_box->shown().empty());
    EXPECT_EQ(m_box->shown().front().title, "P3845");
}

} // namespace
