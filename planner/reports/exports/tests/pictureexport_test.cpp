// Pages written as picture files by output state, the proposals of the export
// dialogs, the per-container pictures and the custom report pictures.
#include "reports/classicreport.h"
#include "reports/outputrecords.h"
#include "reports/pictureexport.h"
#include "reports/picturecontextobserver.h"
#include "reports/reportpage.h"

#include "classicfixture.h"

#include <common/diagrams.h>
#include <common/filedialog.h>
#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <common/propertyids.h>
#include <platform/imagewriter.h>
#include <reports_testkit/reportstest.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <filesystem>

namespace {

using namespace reports_tests;
namespace fs = std::filesystem;

// True when the picture shows anything but white paper.
bool hasInk(const QImage& picture)
{
    // Only a grey value below 200 counts as ink, so faint shades such as JPEG noise around white
    // do not. The search ends at the first dark pixel.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 200)
                return true;
    return false;
}

class PictureExport : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        results::viewerState().PictureCount = 4;
        results::viewerState().iPRNSEL = 1;
        common::PathTable& paths = common::pathTable();
        paths.PrivateFolder = root().string() + "/private/";
        paths.TempFolder = root().string() + "/temp/";
        // The folders must exist before an export, since the custom report pictures are written
        // straight into the temporary one.
        fs::create_directories(paths.PrivateFolder);
        fs::create_directories(paths.TempFolder);
    }
    // Hands the scripted dialog its answer, so it must be called before the export that asks. A
    // test that gives no answer gets a cancelled dialog.
    void answer(const std::string& path, int filterIndex = 1)
    {
        common::FileDialogAnswer a;
        a.fileName = path;
        a.filterIndex = filterIndex;
        m_fileDialog->answer(a);
    }
    std::string file(const std::string& name) const { return root().string() + "/" + name; }
    static std::string bytesOf(const std::string& path)
    {
        QFile f(QString::fromStdString(path));
        // A file that cannot be opened reads as an empty string, which the callers catch by
        // asserting that the bytes are not empty.
        f.open(QIODevice::ReadOnly);
        return f.readAll().toStdString();
    }
};

TEST_F(PictureExport, NothingToExportChangesNothing)
{
    buildFixture();
    results::viewerState().OutputState = 0;

    // With output state 0 the call returns before any dialog is asked and leaves no export report
    // behind.
    EXPECT_EQ(reports::graphicsExport(5), 0);

    EXPECT_TRUE(m_fileDialog->requests().empty());
    EXPECT_EQ(keyedReport("nqReportExport"), 0);
}

TEST_F(PictureExport, OneFormatDialogProposesFromTheLastExport)
{
    // pair is the folder and name remembered from the last picture export, and exportFile a full
    // path. The last two fields are what the dialog should propose from them.
    struct Case {
        const char* name;
        reports::ExportName pair;
        std::string exportFile;
        std::string folder, fileName;
    };
    const std::string priv = root().string() + "/private/";
    // With an empty pair the export file is split up: /out/order.v2.jpg gives the folder /out/ and
    // the name order, cut at the first dot and not at the last. With neither set, the private
    // folder and an empty name are proposed.
    const Case cases[] = {
        {"nothing yet", {}, "", priv, ""},
        {"the export file", {}, "/out/order.v2.jpg", "/out/", "order"},
        {"a name without a dot", {"/pics/", "report"}, "", "/pics/", "report"},
        {"a pair's name with dots", {"/pics/", "a.b.jpg"}, "", "/pics/", "a"},
    };
    buildFixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sources are process-wide, so each round sets the two of them and nothing carries
        // over from the round before.
        reports::lastExportNames().Picture = c.pair;
        common::pathTable().ExportFile = c.exportFile;
        results::viewerState().OutputState = results::kOutputDiagramPicture;

        // The dialog is cancelled, yet this output state still reports -1; the preview page in the
        // next test reports 0 for the same.
        EXPECT_EQ(reports::graphicsExport(5), -1);

        const common::FileDialogRequest& request = m_fileDialog->requests().back();
        EXPECT_EQ(request.initDir, c.folder);
        EXPECT_EQ(request.fileName, c.fileName);
        EXPECT_EQ(request.filter, "P3623|*.BMP");
        EXPECT_EQ(request.title, "P3623 P5188");
    }
    EXPECT_EQ(keyedReport("nqReportExport"), 0);
}

TEST_F(PictureExport, CancelledPreviewPageDialogReturnsZero)
{
    buildFixture();
    results::viewerState().OutputState = results::kOutputPrint;
    // The preview export needs a report that is already built, so one is made under the print
    // state before the state changes to preview.
    reports::BuildClassicReport(1, -1);
    results::viewerState().OutputState = results::kOutputPreviewPicture;

    EXPECT_EQ(reports::graphicsExport(8), 0);
    // The requested format 8 comes back as the filter the dialog has preselected.
    EXPECT_EQ(m_fileDialog->requests().back().filterIndex, 8);
    // The previewed report belongs to the viewer and must survive the cancelled export, unlike the
    // report an export builds for itself.
    EXPECT_NE(keyedReport("nqReportZQ"), 0);
}

// Format, bits read back.
TEST_F(PictureExport, EveryFormatOfTheViewsPageHasThePagesSizeAndDepth)
{
    useInch(true);
    buildFixture();
    // The format number is the index, so entry 0 stays empty. Formats 5 and 6 are both BMP and
    // need separate names.
    const char* names[] = {"", "v.pcx", "v.tif", "v.eps", "v.psd", "v.bmp", "o.bmp", "v.wmf", "v.jpg"};
    for (int16_t format = 1; format <= 8; ++format) {
        SCOPED_TRACE(names[format]);
        answer(file(names[format]));
        // The state is set anew before each export instead of relying on what the previous one
        // left in it.
        results::viewerState().OutputState = results::kOutputDiagramPicture;

        reports::graphicsExport(format);

        // This is the page as rendered, still without the colour reduction of the file format, so
        // it serves as the reference for what is read back.
        const QImage rendered = reports::LastExportPicture();
        ASSERT_EQ(rendered.size(), QSize(640, 1000));
        const std::string bytes = bytesOf(file(names[format]));
        ASSERT_FALSE(bytes.empty());
        const QImage mapped = platform::image::toFixedPalette(rendered);
        if (format == 5 || format == 6) {
            const QImage back(QString::fromStdString(file(names[format])));
            EXPECT_EQ(back.size(), rendered.size());
            EXPECT_EQ(back.depth(), 8);
            // Both sides are turned into RGB32, so colours are compared and not palette indices.
            EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), mapped.convertToFormat(QImage::Format_RGB32));
        }
        if (format == 8) {
            const QImage back(QString::fromStdString(file(names[format])));
            EXPECT_EQ(back.size(), rendered.size());
            // JPEG is lossy, so only size and depth are checked here and not the pixels.
            EXPECT_EQ(back.depth(), 32);
        }
        if (format == 1) {
            // Byte 3 of a PCX header holds the bits per pixel.
            EXPECT_EQ(bytes[3], 8);
        }
        if (format == 3) {
            // The box is in points, 72 to the inch, at 100 pixels to the inch: 640 pixels give
            // 460.8, rounded up to 461, and 1000 pixels give 720.
            EXPECT_NE(bytes.find("%%BoundingBox: 0 0 461 720"), std::string::npos);
        }
    }
    // libtiff gives access to the stored tags and the raw palette indices, which the checks below
    // need.
    TIFF* tiff = TIFFOpen(file("v.tif").c_str(), "r");
    ASSERT_NE(tiff, nullptr);
    uint16_t photometric = 0, bits = 0;
    uint32_t width = 0;
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    EXPECT_EQ(TIFFNumberOfDirectories(tiff), 1);
    EXPECT_EQ(photometric, PHOTOMETRIC_PALETTE);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(width, 640u);
    // By now the last export is the JPEG of format 8. Comparing it with the TIFF of format 2 works
    // because every format renders the same page.
    const QImage mapped = platform::image::toFixedPalette(reports::LastExportPicture());
    // One byte for each of the 640 pixels, which fits the 8 bits per sample expected above.
    std::vector<uint8_t> row(640);
    bool same = true;
    // The loop stops at the first row that differs, so a mismatch gives a single failure instead
    // of up to a thousand.
    for (uint32_t y = 0; y < 1000 && same; ++y) {
        TIFFReadScanline(tiff, row.data(), y, 0);
        same = std::equal(row.begin(), row.end(), mapped.constScanLine(static_cast<int>(y)));
    }
    EXPECT_TRUE(same);
    TIFFClose(tiff);
}

TEST_F(PictureExport, TheTwoHundredFiftySixColourSwitchMakesGreyJpegs)
{
    writeSettings("[Main-Viewer]\n256Colours=1");
    buildFixture();
    answer(file("grey.jpg"));
    results::viewerState().OutputState = results::kOutputDiagramPicture;

    reports::graphicsExport(8);

    const QImage back(QString::fromStdString(file("grey.jpg")));
    // A colour JPEG reads back with depth 32, as the format test shows; depth 8 means that a
    // single grey channel was stored.
    EXPECT_EQ(back.depth(), 8);
    EXPECT_TRUE(back.isGrayscale());
}

TEST_F(PictureExport, ContainerReportPicturesAreNumberedBesideThePath)
{
    buildFixture();
    fs::create_directories(root() / "out");
    std::vector<std::string> names;

    // The extension is replaced by a number, so order.txt becomes order #1.jpg and order #2.jpg.
    // The last argument selects what goes into names: -1 gives full paths, 0 bare file names. The
    // second call must replace the list and not add to it.
    reports::ExportContainerReportJpegs(file("out/order.txt"), names, -1);
    EXPECT_EQ(names, (std::vector<std::string>{file("out/order #1.jpg"), file("out/order #2.jpg")}));
    reports::ExportContainerReportJpegs(file("out/order.txt"), names, 0);
    EXPECT_EQ(names, (std::vector<std::string>{"order #1.jpg", "order #2.jpg"}));

    EXPECT_TRUE(fs::exists(file("out/order #1.jpg")));
    EXPECT_TRUE(fs::exists(file("out/order #2.jpg")));
    expectOrderCleanedUp(2);
    // The export sets an output state of its own while it runs and has to leave 0 behind.
    EXPECT_EQ(results::viewerState().OutputState, 0);
    EXPECT_EQ(keyedReport("nqReportExport"), 0);
}

TEST_F(PictureExport, CustomReportPicturesTakeTheTemplatesSize)
{
    struct Case {
        const char* name;
        double width;
        uint8_t units;
        int pixels;
    };
    // The pictures have 100 pixels to the inch: 6.5 in gives 650, and 165 mm gives 165 / 25.4 *
    // 100 = 649.6, cut off to 649 and not rounded.
    for (const Case& c : {Case{"6.5 in", 6.5, 1, 650}, Case{"165 mm", 165, 0, 649}}) {
        SCOPED_TRACE(c.name);
        buildFixture();
        giveRealSizes();
        reports::TemplateRecord& t = reports::templateRecord();
        t.ReportType = 1;
        t.ViewKind1 = 3;
        t.ViewKind2 = 1;
        t.PictureType = 1;
        t.Width = c.width;
        // The height follows the same unit as the width, 4 inches or 100 millimetres.
        t.Height = c.units == 1 ? 4 : 100;
        t.Units = c.units;
        results::viewerState().OutputState = results::kOutputCustomTwo;

        EXPECT_EQ(reports::graphicsExport(8), -1);

        // Two view kinds are set in the template, and each gives a picture of its own in the
        // temporary folder.
        for (const char* picture : {"norqword1.jpg", "norqword2.jpg"}) {
            const QImage written(QString::fromStdString(common::pathTable().TempFolder + picture));
            EXPECT_EQ(written.width(), c.pixels);
            EXPECT_TRUE(hasInk(written)) << picture;
        }
        const GkHandle container = results::FindDiagramOuter(common::ContainerDiagramId(1));
        // The loop counts up from PropShowFaceA, so the six face properties must keep consecutive
        // numbers. The first three are expected at 0 and the other three at 1.
        for (uint16_t face = 0; face < 6; ++face)
            EXPECT_EQ(common::GetWordProp(container, static_cast<uint16_t>(common::PropShowFaceA + face)),
                      face < 3 ? 0 : 1);
        EXPECT_EQ(common::GetWordProp(container, common::PropHideContent), 1);
        // The context made for drawing must be gone from the load again; a lookup that finds
        // nothing returns 0.
        EXPECT_EQ(GkLoadFindContextByString(common::currentLoad(), "nqConTextCR", common::PropKey), 0);
    }
}

TEST_F(PictureExport, CustomReportPicturesCarryTheContainersDimensionLabels)
{
    // Holds copies of the label values, because the context they are read from is there only while
    // the picture is being made.
    struct Seen {
        int16_t placement = 0;
        std::string length, width, height;
    };
    // Report type 1 draws two pictures and type 2 draws one, so the observer must be called that
    // many times.
    for (const uint8_t type : {1, 2}) {
        SCOPED_TRACE(static_cast<int>(type));
        buildFixture();
        giveRealSizes();
        reports::TemplateRecord& t = reports::templateRecord();
        t.ReportType = type;
        t.ViewKind1 = 1;
        t.ViewKind2 = 3;
        t.PictureType = 1;
        t.Width = 6.5;
        t.Height = 4;
        t.Units = 1;
        results::viewerState().OutputState = type == 1 ? results::kOutputCustomTwo : results::kOutputCustomOne;
        std::vector<Seen> seen;
        const auto old = reports::setPictureContextObserver([&](GkHandle context) {
            // Labels 1, 2 and 5 fill length, width and height in the order the struct declares
            // them.
            seen.push_back({common::GetWordProp(context, common::PropLabel1Place), common::GetStringProp(context, common::PropLabel1Text),
                            common::GetStringProp(context, common::PropLabel2Text), common::GetStringProp(context, common::PropLabel5Text)});
        });

        reports::graphicsExport(8);

        // The earlier observer goes back in before the assertion, which may leave the test early.
        // The lambda refers to the local list seen and must not outlive it.
        reports::setPictureContextObserver(old);
        ASSERT_EQ(seen.size(), type == 1 ? 2u : 1u);
        for (const Seen& s : seen) {
            EXPECT_EQ(s.placement, 1);
            EXPECT_FALSE(s.length.empty() || s.width.empty() || s.height.empty())
                << s.length << " / " << s.width << " / " << s.height;
        }
    }
}

TEST_F(PictureExport, AFailedSaveIsToldAndTheOutputGoesOn)
{
    buildFixture();
    // The folder does not exist, so the save is bound to fail.
    common::pathTable().ExportFile = file("missing/folder/x.jpg");
    results::viewerState().OutputState = results::kOutputDiagramWithText;

    // The failure is told in a box, but the call still returns -1 and the export report is removed
    // as after a success.
    EXPECT_EQ(reports::graphicsExport(8), -1);

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].title, "LeadTools Export Error");
    // The prompt must begin with the error number and a dash, and end with a full stop after the
    // error's text.
    EXPECT_EQ(m_box->shown()[0].prompt.rfind("4 - ", 0), 0u);
    EXPECT_EQ(m_box->shown()[0].prompt.back(), '.');
    EXPECT_EQ(keyedReport("nqReportExport"), 0);
}

} // namespace
