/*
 * Turns painter calls into a list of operations that tests can query. Setters only change the
 * current state; a drawing call goes through record(), which stamps a copy of that state on a new
 * operation, so later state changes do not touch what is already recorded. Saved states form a
 * stack that layers share with save() and restore(), so the calls must be paired for the state to
 * return to what it was.
 */
#include "recordingpainter.h"

namespace gk::test {

// The assignment through the base reference copies only the state part and leaves the geometry and
// text fields at their defaults for the caller to fill. The returned reference points into a
// vector and holds only until the next record().
PaintOp& RecordingPainter::record(OpKind kind)
{
    PaintOp& op = m_ops.emplace_back();
    static_cast<PaintState&>(op) = m_state;
    op.kind = kind;
    return op;
}

void RecordingPainter::save()
{
    m_saved.push_back(m_state);
}

void RecordingPainter::restore()
{
    // A restore without a matching save keeps the current state.
    if (m_saved.empty())
        return;
    m_state = m_saved.back();
    m_saved.pop_back();
}

void RecordingPainter::setClip(const RectF& r)
{
    // The clip is only noted; it is not part of the saved state and does not cut later operations.
    record(OpKind::Clip).rect = r;
}

void RecordingPainter::setPen(Rgb colour, double width, PenStyle style)
{
    m_state.pen = colour;
    m_state.penWidth = width;
    m_state.penStyle = style;
}

void RecordingPainter::setBrush(Rgb colour, BrushStyle style)
{
    m_state.brush = colour;
    m_state.brushStyle = style;
}

void RecordingPainter::polygon(std::span<const PointF> points)
{
    record(OpKind::Polygon).points.assign(points.begin(), points.end());
}

void RecordingPainter::polyline(std::span<const PointF> points)
{
    record(OpKind::Polyline).points.assign(points.begin(), points.end());
}

void RecordingPainter::line(PointF from, PointF to)
{
    record(OpKind::Line).points = {from, to};
}

void RecordingPainter::rect(const RectF& r)
{
    record(OpKind::Rect).rect = r;
}

void RecordingPainter::text(const RectF& box, std::string_view bytes, const Font& font, int flags, Rgb colour)
{
    PaintOp& op = record(OpKind::Text);
    op.rect = box;
    op.text = bytes;
    op.font = font;
    op.flags = flags;
    op.textColour = colour;
}

SizeF RecordingPainter::textExtent(const Font& font, std::string_view bytes)
{
    // A 16-high font without a width gives 9.6 per byte, so "Total" measures 48 by 16.
    double perCharacter = font.width > 0 ? font.width : 0.6 * font.height;
    return {perCharacter * double(bytes.size()), font.height};
}

SizeF RecordingPainter::imageSize(std::string_view path)
{
    auto it = m_images.find(path);
    return it == m_images.end() ? SizeF{} : it->second;
}

bool RecordingPainter::image(std::string_view path, PointF topLeft, PointF topRight, PointF bottomLeft)
{
    // An unregistered path stands for an unreadable image: false, and nothing recorded.
    if (!m_images.contains(path))
        return false;
    PaintOp& op = record(OpKind::Image);
    op.text = path;
    op.points = {topLeft, topRight, bottomLeft};
    return true;
}

void RecordingPainter::beginLayer(double opacity)
{
    save();
    m_state.opacity *= opacity;
    // Overwrites the accumulated opacity on this one operation with the layer's own. With 0.5
    // nested in 0.5, this shows 0.5 while operations inside show 0.25.
    record(OpKind::BeginLayer).opacity = opacity;
}

void RecordingPainter::endLayer()
{
    // Recorded before the restore, so it still carries the layer's state.
    record(OpKind::EndLayer);
    restore();
}

std::unique_ptr<Painter> RecordingPainter::makeImage(int width, int height)
{
    // The new painter has its own list, so what is drawn into the image does not show up in this
    // one's.
    return std::make_unique<RecordingPainter>(SizeF{double(width), double(height)}, m_dpi);
}

void RecordingPainter::drawImage(const RectF& target, Painter&)
{
    record(OpKind::MadeImage).rect = target;
}

std::vector<PaintOp> RecordingPainter::opsOf(OpKind kind) const
{
    std::vector<PaintOp> out;
    for (const PaintOp& op : m_ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

std::vector<PaintOp> RecordingPainter::opsTagged(PaintPart part) const
{
    std::vector<PaintOp> out;
    for (const PaintOp& op : m_ops)
        if (op.tag.part == part)
            out.push_back(op);
    return out;
}

std::vector<std::string> RecordingPainter::texts() const
{
    std::vector<std::string> out;
    for (const PaintOp& op : m_ops)
        if (op.kind == OpKind::Text)
            out.push_back(op.text);
    return out;
}

} // namespace gk::test
