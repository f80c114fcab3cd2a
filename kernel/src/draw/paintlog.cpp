/*
 * Records painter calls while they are carried out, and plays them back later on another painter.
 * The tee forwards a call to its target and appends a step; the step holds an index into the list
 * that keeps the arguments of its kind. Replay walks the steps in order and looks the arguments up
 * again, so the lists and the steps must grow together and be cleared together. Questions such as
 * text extent go to the target and leave no step.
 */
#include "draw/paintlog.h"

namespace gk::draw {

// Also makes the log complete again, so a log that once met a made image can be reused for a new
// recording.
void PaintLog::clear()
{
    m_steps.clear();
    m_points.clear();
    m_pens.clear();
    m_brushes.clear();
    m_rects.clear();
    m_texts.clear();
    m_tags.clear();
    m_images.clear();
    m_opacities.clear();
    m_complete = true;
}

// Counts entries in use, not the capacity the vectors reserve. The characters of texts, font faces
// and image paths are added apart, since sizeof sees only the string objects.
std::size_t PaintLog::bytes() const
{
    std::size_t strings = 0;
    for (const TextSet& t : m_texts)
        strings += t.bytes.size() + t.font.face.size();
    for (const ImageSet& i : m_images)
        strings += i.path.size();
    return m_steps.size() * sizeof(Step) + m_points.size() * sizeof(PointF) + m_pens.size() * sizeof(PenSet) +
        m_brushes.size() * sizeof(BrushSet) + m_rects.size() * sizeof(RectF) + m_texts.size() * sizeof(TextSet) +
        m_tags.size() * sizeof(PaintTag) + m_images.size() * sizeof(ImageSet) + m_opacities.size() * sizeof(double) +
        strings;
}

void PaintLog::replay(Painter& target) const
{
    for (const Step& s : m_steps) {
        const std::span<const PointF> points(m_points.data() + s.at, s.count);
        switch (s.call) {
        case Call::Save: target.save(); break;
        case Call::Restore: target.restore(); break;
        case Call::Clip: target.setClip(m_rects[s.at]); break;
        case Call::Pen: {
            const PenSet& p = m_pens[s.at];
            target.setPen(p.colour, p.width, p.style);
            break;
        }
        case Call::Brush: target.setBrush(m_brushes[s.at].colour, m_brushes[s.at].style); break;
        case Call::Polygon: target.polygon(points); break;
        case Call::Polyline: target.polyline(points); break;
        // Two points are certain here, because the tee's line() notes both ends as one run.
        case Call::Line: target.line(points[0], points[1]); break;
        case Call::Rect: target.rect(m_rects[s.at]); break;
        case Call::Text: {
            const TextSet& t = m_texts[s.at];
            target.text(t.box, t.bytes, t.font, t.flags, t.colour);
            break;
        }
        case Call::Tag: target.setTag(m_tags[s.at]); break;
        case Call::Image: {
            const ImageSet& i = m_images[s.at];
            target.image(i.path, i.topLeft, i.topRight, i.bottomLeft);
            break;
        }
        case Call::BeginLayer: target.beginLayer(m_opacities[s.at]); break;
        case Call::EndLayer: target.endLayer(); break;
        }
    }
}

// Shapes name their first point, everything else its entry in its own list.
void PaintLog::Tee::note(Call call, uint32_t at, std::span<const PointF> points)
{
    // A run is stored end to end with the others: four corners noted when m_points holds 10 give
    // at = 10, count = 4, and the next run starts at 14. An empty shape keeps at = 0 and count = 0
    // and replays as an empty shape.
    if (!points.empty()) {
        at = uint32_t(m_log.m_points.size());
        m_log.m_points.insert(m_log.m_points.end(), points.begin(), points.end());
    }
    m_log.m_steps.push_back({call, at, uint32_t(points.size())});
}

void PaintLog::Tee::save()
{
    m_target.save();
    note(Call::Save, 0);
}

void PaintLog::Tee::restore()
{
    m_target.restore();
    note(Call::Restore, 0);
}

void PaintLog::Tee::setClip(const RectF& r)
{
    m_target.setClip(r);
    // The index is taken before the push, so it is that of the entry about to be added; swapping
    // the two lines would make replay read one too far. The other calls that keep arguments follow
    // the same order.
    note(Call::Clip, uint32_t(m_log.m_rects.size()));
    m_log.m_rects.push_back(r);
}

void PaintLog::Tee::setPen(Rgb colour, double width, PenStyle style)
{
    m_target.setPen(colour, width, style);
    note(Call::Pen, uint32_t(m_log.m_pens.size()));
    m_log.m_pens.push_back({colour, width, style});
}

void PaintLog::Tee::setBrush(Rgb colour, BrushStyle style)
{
    m_target.setBrush(colour, style);
    note(Call::Brush, uint32_t(m_log.m_brushes.size()));
    m_log.m_brushes.push_back({colour, style});
}

void PaintLog::Tee::polygon(std::span<const PointF> points)
{
    m_target.polygon(points);
    note(Call::Polygon, 0, points);
}

void PaintLog::Tee::polyline(std::span<const PointF> points)
{
    m_target.polyline(points);
    note(Call::Polyline, 0, points);
}

void PaintLog::Tee::line(PointF from, PointF to)
{
    m_target.line(from, to);
    const PointF ends[] = {from, to};
    note(Call::Line, 0, ends);
}

void PaintLog::Tee::rect(const RectF& r)
{
    m_target.rect(r);
    note(Call::Rect, uint32_t(m_log.m_rects.size()));
    m_log.m_rects.push_back(r);
}

void PaintLog::Tee::text(const RectF& box, std::string_view bytes, const Font& font, int flags, Rgb colour)
{
    m_target.text(box, bytes, font, flags, colour);
    note(Call::Text, uint32_t(m_log.m_texts.size()));
    // The bytes are copied into a string because the view may not outlive this call, while the log
    // does.
    m_log.m_texts.push_back({box, std::string(bytes), font, flags, colour});
}

bool PaintLog::Tee::image(std::string_view path, PointF topLeft, PointF topRight, PointF bottomLeft)
{
    // Noted whether or not the target manages to draw it. The result goes back to the caller only;
    // replay asks its own target afresh and ignores the answer.
    note(Call::Image, uint32_t(m_log.m_images.size()));
    m_log.m_images.push_back({std::string(path), topLeft, topRight, bottomLeft});
    return m_target.image(path, topLeft, topRight, bottomLeft);
}

void PaintLog::Tee::beginLayer(double opacity)
{
    m_target.beginLayer(opacity);
    note(Call::BeginLayer, uint32_t(m_log.m_opacities.size()));
    m_log.m_opacities.push_back(opacity);
}

void PaintLog::Tee::endLayer()
{
    m_target.endLayer();
    note(Call::EndLayer, 0);
}

void PaintLog::Tee::drawImage(const RectF& target, Painter& madeImage)
{
    m_target.drawImage(target, madeImage);
    // A made image is a painter of its own whose content the log cannot hold, so no step is noted.
    // The mark stays until clear(), and complete() tells a caller that a replay would lack this
    // image.
    m_log.m_complete = false;
}

void PaintLog::Tee::setTag(const PaintTag& tag)
{
    m_target.setTag(tag);
    note(Call::Tag, uint32_t(m_log.m_tags.size()));
    m_log.m_tags.push_back(tag);
}

} // namespace gk::draw
