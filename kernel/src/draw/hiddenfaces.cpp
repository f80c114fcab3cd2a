#include "draw/hiddenfaces.h"

#include <algorithm>
#include <cmath>

namespace gk::draw {
namespace {

// The pixels of the picture that a solid fill drawn later paints over whole, a bit
// each, 64 to a word.
class Coverage {
public:
    // The bits are kept in the caller's room.
    Coverage(int width, int height, std::vector<uint64_t>& room)
        : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_words((std::size_t(m_width) + 63) / 64),
          m_covered(room)
    {
        m_covered.assign(m_words * std::size_t(m_height), 0);
    }

    // Whether every pixel of the rectangle that lies in the picture is covered.
    bool covers(double x0, double y0, double x1, double y1) const
    {
        const int c0 = std::max(0, floorNear(x0, m_width)), c1 = std::min(m_width, ceilNear(x1, m_width));
        const int r0 = std::max(0, floorNear(y0, m_height)), r1 = std::min(m_height, ceilNear(y1, m_height));
        if (c0 >= c1)
            return true;
        // The same columns on every row: the words and the bits wanted of the first
        // and last worked out once.
        const int w0 = c0 / 64, w1 = (c1 - 1) / 64;
        const uint64_t first = bits(c0 % 64, w0 == w1 ? (c1 - 1) % 64 + 1 : 64);
        const uint64_t last = bits(0, (c1 - 1) % 64 + 1);
        for (int r = r0; r < r1; ++r) {
            const uint64_t* row = &m_covered[std::size_t(r) * m_words];
            if ((row[w0] & first) != first)
                return false;
            if (w0 == w1)
                continue;
            for (int w = w0 + 1; w < w1; ++w)
                if (row[w] != ~uint64_t{0})
                    return false;
            if ((row[w1] & last) != last)
                return false;
        }
        return true;
    }

    // Marks the pixels whose centre lies inside the convex polygon, a little off its
    // edges: a solid fill without smoothing paints each of them whole, and of two fills
    // that share an edge one paints the pixels along it.
    void add(std::span<const PointF> p)
    {
        constexpr double kOff = 1.0 / 64;
        // Each edge's slope worked out once, not once a row: a face of a full picture
        // spans tens of rows.
        m_edges.clear();
        double top = p[0].y, bottom = p[0].y;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const PointF a = p[i], b = p[(i + 1) % p.size()];
            top = std::min(top, a.y);
            bottom = std::max(bottom, a.y);
            m_edges.push_back({std::min(a.y, b.y), std::max(a.y, b.y), a.x, a.y, b.x,
                               a.y == b.y ? 0.0 : (b.x - a.x) / (b.y - a.y), a.y == b.y});
        }
        const int r0 = std::max(0, int(std::floor(top))), r1 = std::min(m_height, int(std::ceil(bottom)));
        for (int r = r0; r < r1; ++r) {
            double left0 = 0, right0 = 0, left1 = 0, right1 = 0;
            const double centre = r + 0.5;
            if (!span(centre - kOff, left0, right0) || !span(centre + kOff, left1, right1))
                continue;
            const double left = std::max(left0, left1) + kOff, right = std::min(right0, right1) - kOff;
            if (!(left <= right)) // none, or not a number
                continue;
            const int c0 = std::max(0, ceilNear(left - 0.5, m_width));
            const int c1 = std::min(m_width, floorNear(right - 0.5, m_width) + 1);
            if (c0 < c1)
                setRow(&m_covered[std::size_t(r) * m_words], c0, c1);
        }
    }

private:
    // floor and ceil of a number not NaN, exact where it matters: within a little of
    // [0, limit], and beyond it anything past the edge (the callers clamp). The
    // library's own are calls, made four times a row.
    static double near(double x, int limit) { return x < -2.0 ? -2.0 : x > limit + 2.0 ? limit + 2.0 : x; }
    static int floorNear(double x, int limit)
    {
        x = near(x, limit);
        const int t = int(x);
        return t - (x < t);
    }
    static int ceilNear(double x, int limit)
    {
        x = near(x, limit);
        const int t = int(x);
        return t + (x > t);
    }
    static uint64_t bits(int from, int to) // bits [from, to) of one word, 0 <= from < to <= 64
    {
        const uint64_t upTo = to == 64 ? ~uint64_t{0} : (uint64_t{1} << to) - 1;
        return upTo & ~((uint64_t{1} << from) - 1);
    }
    static void setRow(uint64_t* row, int c0, int c1)
    {
        for (int w = c0 / 64; w <= (c1 - 1) / 64; ++w)
            row[w] |= bits(w == c0 / 64 ? c0 % 64 : 0, w == (c1 - 1) / 64 ? (c1 - 1) % 64 + 1 : 64);
    }

    struct Edge {
        double low, high; // its extent in y
        double ax, ay, bx; // its ends (b's y is not needed)
        double slope; // x per y, when not level
        bool level;
    };

    // The extent along the line at height y of the polygon whose edges add() listed.
    bool span(double y, double& left, double& right) const
    {
        bool found = false;
        for (const Edge& e : m_edges) {
            if (y < e.low || y > e.high)
                continue;
            const double at[2] = {e.level ? e.ax : e.ax + (y - e.ay) * e.slope, e.bx};
            const int n = e.level ? 2 : 1;
            for (int k = 0; k < n; ++k) {
                left = found ? std::min(left, at[k]) : at[k];
                right = found ? std::max(right, at[k]) : at[k];
                found = true;
            }
        }
        return found;
    }

    int m_width, m_height;
    std::size_t m_words; // a row's
    std::vector<uint64_t>& m_covered;
    std::vector<Edge> m_edges; // of the polygon being added
};

// A polygon whose corners all turn one way, with some area.
bool convex(std::span<const PointF> p)
{
    if (p.size() < 3)
        return false;
    int sign = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const PointF a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (cross == 0)
            continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign)
            return false;
        sign = s;
    }
    return sign != 0;
}

bool finite(std::span<const PointF> p)
{
    return std::all_of(p.begin(), p.end(), [](const PointF& q) { return std::isfinite(q.x) && std::isfinite(q.y); });
}

} // namespace

// What the filters of one thread keep between pictures: the lists grown to the last
// picture's size, lent to the next filter made and taken back when it goes.
struct HiddenFaceFilter::Room {
    std::vector<Command> commands;
    std::vector<PointF> points;
    std::vector<char> hidden;
    std::vector<uint64_t> covered;
};

HiddenFaceFilter::Room& HiddenFaceFilter::roomOfThread()
{
    thread_local Room room;
    return room;
}

HiddenFaceFilter::HiddenFaceFilter(Painter& target) : m_target(target)
{
    Room& room = roomOfThread();
    m_commands.swap(room.commands);
    m_points.swap(room.points);
    m_hidden.swap(room.hidden);
    m_covered.swap(room.covered);
}

HiddenFaceFilter::~HiddenFaceFilter()
{
    flush();
    // A filter made while another was alive got empty lists: the larger ones stay.
    Room& room = roomOfThread();
    if (m_commands.capacity() > room.commands.capacity())
        m_commands.swap(room.commands);
    if (m_points.capacity() > room.points.capacity())
        m_points.swap(room.points);
    if (m_hidden.capacity() > room.hidden.capacity())
        m_hidden.swap(room.hidden);
    if (m_covered.capacity() > room.covered.capacity())
        m_covered.swap(room.covered);
}

HiddenFaceFilter::Command HiddenFaceFilter::of(Kind kind)
{
    Command c;
    c.kind = kind;
    return c;
}

// Inside a layer nothing is kept: what lies below shows through its fills.
void HiddenFaceFilter::record(Command command, std::span<const PointF> points)
{
    const bool listed = command.kind == Kind::Text || command.kind == Kind::Tag || command.kind == Kind::Clip ||
        command.kind == Kind::Rect;
    command.first = listed ? command.first : uint32_t(m_points.size());
    command.count = uint32_t(points.size());
    m_points.insert(m_points.end(), points.begin(), points.end());
    m_commands.push_back(command);
    // After these the target's pen and brush are not known here (see noteState).
    if (command.kind == Kind::Restore || command.kind == Kind::Text || command.kind == Kind::Tag)
        m_penKept = m_brushKept = false;
    if (m_layers > 0)
        flush();
}

void HiddenFaceFilter::save()
{
    m_clipped.push_back(m_clipped.back());
    record(of(Kind::Save));
}

void HiddenFaceFilter::restore()
{
    if (m_clipped.size() > 1)
        m_clipped.pop_back();
    record(of(Kind::Restore));
}

void HiddenFaceFilter::setClip(const RectF& r)
{
    m_clipped.back() = true;
    Command c = of(Kind::Clip);
    c.first = uint32_t(m_boxes.size());
    m_boxes.push_back(r);
    record(c);
}

// A pen or brush the last one kept already sets is not kept again: a picture of many
// boxes sets both for every face, mostly as they were.
void HiddenFaceFilter::setPen(Rgb colour, double width, PenStyle style)
{
    m_penWidth = width;
    m_penDrawn = style != PenStyle::None;
    Command c = of(Kind::Pen);
    c.colour = colour;
    c.width = width;
    c.style = int(style);
    if (m_penKept && c.colour == m_keptPen.colour && c.width == m_keptPen.width && c.style == m_keptPen.style)
        return;
    record(c);
    m_keptPen = c;
    m_penKept = m_layers == 0;
}

void HiddenFaceFilter::setBrush(Rgb colour, BrushStyle style)
{
    m_solidBrush = style == BrushStyle::Solid;
    Command c = of(Kind::Brush);
    c.colour = colour;
    c.style = int(style);
    if (m_brushKept && c.colour == m_keptBrush.colour && c.style == m_keptBrush.style)
        return;
    record(c);
    m_keptBrush = c;
    m_brushKept = m_layers == 0;
}

// A shape under a clip of our own neither hides nor is hidden: the clip is not followed.
void HiddenFaceFilter::polygon(std::span<const PointF> points)
{
    Command c = of(Kind::Polygon);
    const bool plain = !m_clipped.back() && !points.empty() && finite(points);
    c.mayHide = plain;
    c.width = m_penDrawn ? m_penWidth : 0;
    c.covers = plain && m_solidBrush && convex(points);
    record(c, points);
}

void HiddenFaceFilter::polyline(std::span<const PointF> points)
{
    record(of(Kind::Polyline), points);
}

void HiddenFaceFilter::line(PointF from, PointF to)
{
    const PointF ends[] = {from, to};
    record(of(Kind::Line), ends);
}

void HiddenFaceFilter::rect(const RectF& r)
{
    Command c = of(Kind::Rect);
    c.first = uint32_t(m_boxes.size());
    m_boxes.push_back(r);
    record(c);
}

void HiddenFaceFilter::text(const RectF& box, std::string_view bytes, const Font& font, int flags, Rgb colour)
{
    Command c = of(Kind::Text);
    c.first = uint32_t(m_texts.size());
    c.colour = colour;
    m_texts.push_back({std::string(bytes), font, box, flags});
    record(c);
}

void HiddenFaceFilter::setTag(const PaintTag& tag)
{
    Command c = of(Kind::Tag);
    c.first = uint32_t(m_tags.size());
    m_tags.push_back(tag);
    record(c);
}

// What the kept list does not hold goes at once, after what was kept.
bool HiddenFaceFilter::image(std::string_view path, PointF topLeft, PointF topRight, PointF bottomLeft)
{
    flush();
    return m_target.image(path, topLeft, topRight, bottomLeft);
}

void HiddenFaceFilter::beginLayer(double opacity)
{
    flush();
    ++m_layers;
    m_target.beginLayer(opacity);
}

void HiddenFaceFilter::endLayer()
{
    flush();
    m_layers = std::max(0, m_layers - 1);
    m_target.endLayer();
}

std::unique_ptr<Painter> HiddenFaceFilter::makeImage(int width, int height)
{
    return m_target.makeImage(width, height);
}

void HiddenFaceFilter::drawImage(const RectF& target, Painter& madeImage)
{
    flush();
    m_target.drawImage(target, madeImage);
}

void HiddenFaceFilter::forward(const Command& c)
{
    const std::span<const PointF> points(m_points.data() + c.first, c.count);
    switch (c.kind) {
    case Kind::Save: m_target.save(); break;
    case Kind::Restore: m_target.restore(); break;
    case Kind::Clip: m_target.setClip(m_boxes[c.first]); break;
    case Kind::Pen: m_target.setPen(c.colour, c.width, PenStyle(c.style)); break;
    case Kind::Brush: m_target.setBrush(c.colour, BrushStyle(c.style)); break;
    case Kind::Polygon: m_target.polygon(points); break;
    case Kind::Polyline: m_target.polyline(points); break;
    case Kind::Line: m_target.line(points[0], points[1]); break;
    case Kind::Rect: m_target.rect(m_boxes[c.first]); break;
    case Kind::Text: {
        const Text& t = m_texts[c.first];
        m_target.text(t.box, t.bytes, t.font, t.flags, c.colour);
        break;
    }
    case Kind::Tag: m_target.setTag(m_tags[c.first]); break;
    }
}

// From the last shape back: a shape is left out when the pixels it may touch, its
// corners' box widened by half its pen and the smoothing beyond, all lie inside fills
// drawn after it.
void HiddenFaceFilter::flush()
{
    if (m_commands.empty())
        return;
    m_hidden.assign(m_commands.size(), 0);
    if (m_layers == 0) {
        const SizeF picture = m_target.size();
        Coverage coverage(int(std::ceil(picture.width)), int(std::ceil(picture.height)), m_covered);
        for (std::size_t i = m_commands.size(); i-- > 0;) {
            const Command& c = m_commands[i];
            if (c.kind != Kind::Polygon)
                continue;
            const std::span<const PointF> points(m_points.data() + c.first, c.count);
            if (c.mayHide) {
                double x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
                for (const PointF& p : points) {
                    x0 = std::min(x0, p.x);
                    x1 = std::max(x1, p.x);
                    y0 = std::min(y0, p.y);
                    y1 = std::max(y1, p.y);
                }
                const double reach = c.width / 2 + 2;
                if (coverage.covers(x0 - reach, y0 - reach, x1 + reach, y1 + reach)) {
                    m_hidden[i] = 1;
                    ++m_leftOut;
                    continue;
                }
            }
            if (c.covers)
                coverage.add(points);
        }
    }
    // What was handed on directly since the last flush (images, layers) may have set them.
    m_penKnown = m_brushKnown = false;
    for (std::size_t i = 0; i < m_commands.size(); ++i) {
        const Command& c = m_commands[i];
        if (m_hidden[i] || repeatsState(c))
            continue;
        forward(c);
        noteState(c);
    }
    m_commands.clear();
    m_points.clear();
    m_texts.clear();
    m_tags.clear();
    m_boxes.clear();
    // What is handed on directly after a flush (images, layers) may set them.
    m_penKept = m_brushKept = false;
}

bool HiddenFaceFilter::repeatsState(const Command& c) const
{
    if (c.kind == Kind::Pen)
        return m_penKnown && c.colour == m_pen.colour && c.width == m_pen.width && c.style == m_pen.style;
    if (c.kind == Kind::Brush)
        return m_brushKnown && c.colour == m_brush.colour && c.style == m_brush.style;
    return false;
}

// A restore takes the target back to a pen and brush not followed here; a text or a
// tag may set its own on the way.
void HiddenFaceFilter::noteState(const Command& c)
{
    switch (c.kind) {
    case Kind::Pen:
        m_pen = c;
        m_penKnown = true;
        break;
    case Kind::Brush:
        m_brush = c;
        m_brushKnown = true;
        break;
    case Kind::Restore:
    case Kind::Text:
    case Kind::Tag: m_penKnown = m_brushKnown = false; break;
    default: break;
    }
}

} // namespace gk::draw
