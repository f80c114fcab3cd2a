// How long a full order of containers (100 placed boxes and 10 products each)
// takes as a printed classic report (50 containers) and as a classic PDF (1, 50
// and 300 containers). The limits hold for release builds; others only report
// the times. With CV_BENCH_KEEP set to a folder the PDFs are kept there as
// classic-<containers>.pdf, so the pages of two builds can be compared.
#include "reports/classicpdf.h"
#include "reports/classicprint.h"

#include <common/diagrams.h>
#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <common/printer.h>
#include <common/propertyids.h>
#include <reports_testkit/reportstest.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>

#include <QPrinter>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Answers the print dialog without showing it, so the bench can run unattended, and sends the
// printer's output to a PDF file instead of a device.
class PdfDialog : public common::PrintDialogBackend {
public:
    explicit PdfDialog(std::string path) : m_path(std::move(path)) {}
    common::PrintDialogAnswer show(QWidget*, QPrinter& printer, const common::PrintDialogRequest&) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(m_path));
        return {true, 0, 0};
    }

private:
    std::string m_path;
};

class ClassicBench : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // The pointer leads into the fixture object itself, so it is good only while the current
        // test runs.
        reports::setResultsServices(&m_results);
    }
    // Containers 1..count, each a copy of the fixture's first with 100 boxes of
    // products 1..10 placed.
    void buildOrder(int count)
    {
        buildFixture();
        const GkHandle load = common::currentLoad();
        std::vector<GkHandle> products;
        for (int p = 1; p <= 10; ++p) {
            const std::string key = "nqProduct" + std::to_string(p);
            // Products are looked up before they are made, so those already in the load are reused
            // and a repeated call in one test adds no second outer under the same key.
            GkHandle product = GkLoadFindOuterByString(load, key.c_str(), common::PropKey);
            if (product == 0) {
                product = GkLoadNewBoxOuter(load);
                GkSetString(product, common::PropKey, key.c_str());
                results::setViewerName(common::ProductDiagramId(p), key);
            }
            // The ids for length, width and height follow one another, so adding the axis number
            // reaches all three. The cast is needed because the sum is an int.
            for (uint16_t axis = 0; axis < 3; ++axis)
                GkSetDouble(product, static_cast<uint16_t>(common::PropLength + axis), 400);
            products.push_back(product);
        }
        const GkHandle first = GkLoadFindOuterByString(load, "nqCargoVane1", common::PropKey);
        // The grid of boxes below takes 4000 x 2000 x 800, so a side of 6000 leaves room for it.
        for (uint16_t axis = 0; axis < 3; ++axis)
            GkSetDouble(first, static_cast<uint16_t>(common::PropLength + axis), 6000);
        for (int n = 1; n <= count; ++n) {
            const std::string key = "nqCargoVane" + std::to_string(n);
            GkHandle container = GkLoadFindOuterByString(load, key.c_str(), common::PropKey);
            if (container == 0) {
                container = GkOuterClone(first);
                GkSetString(container, common::PropKey, key.c_str());
                results::setViewerName(common::ContainerDiagramId(n), key);
            }
            // Boxes fill rows of 10, then 5 rows, then 2 layers. Box 57 lies at 2800, 0, 400:
            // column 7, row 5 % 5 = 0, second layer. It is made from products[7], which is
            // nqProduct8.
            for (int i = 0; i < 100; ++i)
                GkOuterNewInner(container, (i % 10) * 400, ((i / 10) % 5) * 400, (i / 50) * 400, 0,
                                products[i % 10]);
        }
        // The reports take the number of containers from the viewer state, not from the load, so
        // it has to match the loop above.
        results::viewerState().ContainerCount = static_cast<int16_t>(count);
        results::viewerState().CurrentContainer = 1;
        results::viewerState().PictureCount = 4;
        results::viewerState().iPRNSEL = 1;
    }
};

// Measures elapsed time, not processor time, on a clock that is not moved by changes to the system
// time.
double millisecondsOf(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(ClassicBench, FullOrderPrintsWithinTwoSeconds)
{
    buildOrder(50);
    auto old = common::setPrintDialogBackend(std::make_shared<PdfDialog>(root().string() + "/order.pdf"));

    const double elapsed = millisecondsOf([] { reports::PrintClassicReport(2); });

    // The backend is shared by the whole process, so the former one is put back before later tests
    // print.
    common::setPrintDialogBackend(old);
    std::printf("PrintClassicReport, 50 containers: %.0f ms\n", elapsed);
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    // Address sanitizer slows the code as well, so a release build that has it on is not held to
    // the limit either.
    EXPECT_LT(elapsed, 2000.0);
#endif
}

TEST_F(ClassicBench, FullOrderPdfWithinItsLimit)
{
    struct Case {
        int containers;
        double limit; // milliseconds, 0 none
    };
    // The sizes rise, so each pass only has to add the containers that the pass before did not
    // make.
    for (const Case c : {Case{1, 0}, Case{50, 1000}, Case{300, 5000}}) {
        SCOPED_TRACE(c.containers);
        buildOrder(c.containers);
        common::pathTable().TempFolder = root().string() + "/";
        const std::string pdf = root().string() + "/order.pdf";

        // A failed export is recorded but does not stop the pass, and the time is still printed.
        const double elapsed = millisecondsOf([&] { EXPECT_TRUE(reports::ExportClassicReportPdf(pdf, 2)); });

        std::printf("ExportClassicReportPdf, %d containers: %.0f ms\n", c.containers, elapsed);
        // The copy is made after the clock has stopped. This form of copy_file throws on an error,
        // so the folder must already exist; files from an earlier run are replaced.
        if (const char* keep = std::getenv("CV_BENCH_KEEP"))
            std::filesystem::copy_file(pdf, std::string(keep) + "/classic-" + std::to_string(c.containers) + ".pdf",
                                       std::filesystem::copy_options::overwrite_existing);
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
        if (c.limit > 0) {
            EXPECT_LT(elapsed, c.limit);
        }
#endif
    }
}

} // namespace
