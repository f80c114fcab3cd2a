/*
 * Builds one-page export reports, either of the laid-out views or of one picture, and copies a
 * report to the clipboard as an image. The builders share reportPage(): they load the settings,
 * store the page size there, create the report from that size and then draw into it. The clipboard
 * copy runs a builder first, paints the resulting report and deletes it again.
 */
#include "reports/picturepages.h"

#include "reports/exportpage.h"
#include "reports/outputrecords.h"
#include "reports/pagesettings.h"
#include "reports/reportpage.h"
#include "reports/viewblocks.h"

#include <common/cqueryobject.h>
#include <common/kernelaccess.h>
#include <common/messagebox.h>
#include <common/phrases.h>
#include <common/propertyids.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>
#include <scenecore_qt/qtpainter.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <string>

namespace reports {

namespace {

constexpr const char* kExportKey = "nqReportExport";

// Page units are hundredths of an inch: 8 inches give 800 and 25.4 mm give 100. The cast drops any
// fraction.
int16_t pageUnits(double length, bool inches)
{
    return static_cast<int16_t>(inches ? length * 100 : length / 25.4 * 100);
}

bool sizedByExportSettings(int16_t state)
{
    return state == 4 || state == 6 || state == 7 || state == 10;
}

void sizeByExportSettings()
{
    const PageSettings& s = pageSettings();
    reportPage().ReportPageWidth = pageUnits(s.ExportWidth, InchUnits());
    reportPage().ReportPageHeight = pageUnits(s.ExportHeight, InchUnits());
}

void newOneFontReport(int32_t left, int32_t top)
{
    ReportPage& page = reportPage();
    const GkHandle load = common::currentLoad();
    // A report left from an earlier export carries the same key, so it goes first and the key
    // keeps naming a single report.
    const GkHandle old = GkLoadFindReportByString(load, kExportKey, common::PropKey);
    if (old != 0)
        GkLoadDeleteReport(old);
    page.CurrentReport = GkLoadNewReport(load);
    GkSetString(page.CurrentReport, common::PropKey, kExportKey);
    GkRptAddFont(page.CurrentReport, 8, 16, 400, "Courier New");
    GkRptSetPageNo(page.CurrentReport, 1);
    // The size comes from reportPage(), so callers must set it before they call this.
    GkRptSetPageSize(page.CurrentReport, page.ReportPageWidth, page.ReportPageHeight);
    GkRptSetPageOrg(page.CurrentReport, 0, 0);
    GkRptSetMargins(page.CurrentReport, left, top);
}

} // namespace

void BuildViewsExportPage()
{
    LoadPageSettings(2);
    const int16_t state = results::viewerState().OutputState;
    const TemplateRecord& t = templateRecord();
    ReportPage& page = reportPage();
    // A template in progress brings its own unit with its size; the other sizes follow
    // InchUnits().
    if (state == 4 && t.InProgress != 0) {
        page.ReportPageWidth = pageUnits(t.Width, t.Units == 1);
        page.ReportPageHeight = pageUnits(t.Height, t.Units == 1);
    } else if (sizedByExportSettings(state)) {
        sizeByExportSettings();
    } else {
        page.ReportPageWidth = 640;
        page.ReportPageHeight = 800;
    }
    newOneFontReport(2, 2);
    int32_t x = 0, y = 0;
    DrawViewsByLayout(x, y);
}

void BuildPictureExportPage(int16_t picture, int16_t viewMode)
{
    LoadPageSettings(2);
    sizeByExportSettings();
    newOneFontReport(5, 2);
    DrawPictureView(5, 2, picture, viewMode);
}

void DrawPictureView(int32_t x, int32_t y, int16_t picture, int16_t viewMode)
{
    const ReportPage& page = reportPage();
    const int32_t w = page.ReportPageWidth, h = page.ReportPageHeight;
    const std::string key = "nqContextP" + std::to_string(picture);
    // Mode 9 draws four side views. The other modes draw the one context whose key ends in the
    // picture number, such as nqContextP3.
    if (viewMode == 9) {
        DrawSideViewQuadrants(x, y, w, h, key);
        return;
    }
    const GkHandle context = GkLoadFindContextByString(common::currentLoad(), key.c_str(), common::PropKey);
    const GkHandle focus = GkContextGetFocusOuter(context);
    // With x 5 and a page width of 640, a container is drawn at x 5 with width 625, anything else
    // at x 10 with width 630.
    if (common::cQueryObject(results::FindDiagramOuter).IsContainerByHnd(focus))
        GkRptDrawLoad(page.CurrentReport, context, x, y + 2, w - 15, h - 5);
    else
        GkRptDrawLoad(page.CurrentReport, context, x + 5, y + 2, w - 10, h - 5);
}

void CopyReportToClipboard()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (results::viewerState().OutputState == results::kOutputViewsCopy)
        BuildViewsExportPage();
    else
        BuildExportReportPage();
    ReportPage& page = reportPage();
    GkRptSetDisplayRect(page.CurrentReport, 0, 0, page.ReportPageWidth, page.ReportPageHeight);
    GkRptSetZoom(page.CurrentReport, 0);
    // A negative page size becomes 0, which yields a null image and so the message below instead
    // of a painting.
    QImage image(std::max<int>(page.ReportPageWidth, 0), std::max<int>(page.ReportPageHeight, 0),
                 QImage::Format_RGB32);
    if (image.isNull()) {
        common::BeepMsgBox(common::GetPhrase(3776), common::MB_OK, common::MB_ICONCRITICAL, common::GetPhrase(48));
    } else {
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is handed to the clipboard, and
            // the device is detached while its painter still exists.
            gk::QtPainter painter(image);
            const GkDevice device = gk::attachDevice(painter);
            GkRptOnPreview(page.CurrentReport, device, 1);
            GkDeviceDetach(device);
        }
        QGuiApplication::clipboard()->setImage(image);
    }
    // Runs after a failed image as well, so neither the report nor a stale handle stays behind.
    GkLoadDeleteReport(page.CurrentReport);
    page.CurrentReport = 0;
    QApplication::restoreOverrideCursor();
}

} // namespace reports
