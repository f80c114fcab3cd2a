/*
 * Turns a report page into lines of text that tests can search or compare. The kernel draws the
 * page into DumpPainter, which writes down lines, boxes, texts and images instead of painting
 * them. Tags sent along with the drawing tell the report's own items from the content of load
 * pictures, which is left out. On request dumpReportPage then adds the rectangles of the page's
 * items, read from the page itself.
 */
#include "pagedump.h"

#include <scenecore/painter.h>

#include <cstdio>
#include <filesystem>

namespace reports_tests {
namespace {

using namespace gk;

// "%g" keeps six significant digits and drops trailing zeros: 12.50 becomes "12.5", but 1234567
// becomes "1.23457e+06".
std::string number(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

std::string rectText(const RectF& r)
{
    return "(" + number(r.x) + "," + number(r.y) + "," + number(r.width) + "," + number(r.height) + ")";
}

// Padded to six hex digits, so the value 255 reads "0000FF".
std::string colour(Rgb c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06X", c);
    return buffer;
}

// Writes down what the report itself draws; what a load picture draws inside
// its area is the scene's business.
class DumpPainter : public Painter {
public:
    std::vector<std::string> lines;

    SizeF size() const override { return {20000, 20000}; }
    double dpi() const override { return 100; }
    void save() override {}
    void restore() override {}
    void setClip(const RectF&) override {}
    // Pen and brush colours are kept because rect() is not given any; width and style are not
    // recorded.
    void setPen(Rgb c, double, PenStyle) override { m_pen = c; }
    void setBrush(Rgb c, BrushStyle) override { m_brush = c; }
    void polygon(std::span<const PointF>) override {}
    void polyline(std::span<const PointF>) override {}
    void line(PointF a, PointF b) override
    {
        if (inReport())
            lines.push_back("line (" + number(a.x) + "," + number(a.y) + ")-(" + number(b.x) + "," + number(b.y) + ")");
    }
    void rect(const RectF& r) override
    {
        if (inReport())
            lines.push_back("box " + rectText(r) + " back " + colour(m_brush) + " frame " + colour(m_pen));
    }
    void text(const RectF& box, std::string_view bytes, const Font& f, int flags, Rgb c) override
    {
        if (inReport())
            lines.push_back("text " + rectText(box) + " " + f.face + " " + number(f.width) + "/" + number(f.height) +
                            "/" + std::to_string(f.weight) + " flags " + std::to_string(flags) + " " + colour(c) +
                            " |" + std::string(bytes) + "|");
    }
    // Counts one font width per byte, so five bytes at width 10 measure 50. No installed font is
    // asked, which keeps the dump the same on every machine.
    SizeF textExtent(const Font& f, std::string_view bytes) override
    {
        return {f.width * static_cast<double>(bytes.size()), f.height};
    }
    // A fixed size, so picture files need not be read and their real measures do not affect the
    // layout.
    SizeF imageSize(std::string_view) override { return {500, 100}; }
    // Only the file name is written, since the folder changes from test to test. Width and height
    // come from the corner points, which describes the picture fully only when it is not rotated.
    bool image(std::string_view path, PointF tl, PointF tr, PointF bl) override
    {
        if (inReport())
            lines.push_back("image " + std::filesystem::path(std::string(path)).filename().string() + " " +
                            rectText({tl.x, tl.y, tr.x - tl.x, bl.y - tl.y}));
        return true;
    }
    void beginLayer(double) override {}
    void endLayer() override {}
    std::unique_ptr<Painter> makeImage(int, int) override { return nullptr; }
    void drawImage(const RectF&, Painter&) override {}
    // Asks for the tags that setTag stores; inReport() depends on them.
    bool wantsTags() const override { return true; }
    void setTag(const PaintTag& tag) override { m_tag = tag; }

private:
    bool inReport() const { return m_tag.part == PaintPart::Report; }
    PaintTag m_tag;
    Rgb m_pen = 0, m_brush = 0;
};

} // namespace

std::vector<std::string> dumpReportPage(GkHandle report, int32_t page, bool withItems)
{
    DumpPainter painter;
    const GkDevice device = attachDevice(painter);
    // The display area matches the size the painter reports. This setting and the zoom stay on the
    // report after the call.
    GkRptSetDisplayRect(report, 0, 0, 20000, 20000);
    GkRptSetZoom(report, 0);
    GkRptOnPreview(report, device, page);
    // The device draws into the local painter, so it is detached before the painter goes out of
    // scope.
    GkDeviceDetach(device);
    if (!withItems)
        return painter.lines;
    // Every item's rectangle in the order added, load pictures included.
    const GkHandle pageHandle = GkRptGetPage(report, page);
    // The number of items is not asked for; the first index without an item ends the loop.
    for (int32_t i = 0;; ++i) {
        const GkHandle item = GkRptPageGetItem(pageHandle, i);
        if (item == 0)
            break;
        int32_t l = 0, t = 0, r = 0, b = 0;
        GkRptPageAnnoGetRect(item, &l, &t, &r, &b);
        // These are the four edges, whereas the drawn lines above give a position with width and
        // height.
        painter.lines.push_back("item " + std::to_string(i) + " (" + std::to_string(l) + "," + std::to_string(t) + "," +
                                std::to_string(r) + "," + std::to_string(b) + ")");
    }
    return painter.lines;
}

// Every line gets a line break, the last one too; an empty list gives an empty string.
std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace reports_tests
