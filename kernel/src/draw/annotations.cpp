/*
 * Turns numbered properties into the texts round a drawing and paints them beside the projected
 * edges of a box and along the top of the area. annotationsOf drops what is hidden or empty, so
 * the margins and paintAnnotations work only from what it kept. Margins and painting measure with
 * the same font and gap; change a spacing in one and the other must follow.
 */
#include "draw/annotations.h"

#include <algorithm>
#include <cmath>

namespace gk::draw {
namespace {

constexpr uint16_t kLabelPlacement = 1101; // 1101-1103
constexpr uint16_t kLabelText = 1104; // 1104-1106
constexpr uint16_t kLabelSize = 1107;
constexpr uint16_t kLabel5Placement = 1133;
constexpr uint16_t kLabel5Text = 1135;
constexpr uint16_t kCaptionText = 1136;
constexpr uint16_t kCaptionPlacement = 1137;
constexpr uint16_t kPictureNumber = 3225;
constexpr double kDefaultLabelSize = 14;
constexpr Rgb kText = rgb(0, 0, 0);
constexpr double kGap = 3;

std::string stringOf(const CPropertySet& props, uint16_t id)
{
    const std::string* s = props.getString(id);
    return s ? *s : std::string();
}

bool shown(const CPropertySet& props, uint16_t id)
{
    return props.numeric(id).value_or(0) != 0;
}

} // namespace

Annotations annotationsOf(const CContext& context, const Box3& b)
{
    const CPropertySet& props = context.props();
    Annotations notes;
    double size = props.numeric(kLabelSize).value_or(kDefaultLabelSize);
    // A size that is not finite or lies outside 1 to 200 is replaced by the default, so 0 and 500
    // both give 14.
    notes.font.height = std::isfinite(size) && size >= 1 && size <= 200 ? size : kDefaultLabelSize;
    const Vec3 origin = b.lo;
    // The loop below picks the first three edges by label index, so their order matters; the
    // fourth is reserved for label 5.
    const std::array<Annotations::Label, 4> edges{{
        {{}, origin, {b.hi.x, b.lo.y, b.lo.z}},
        {{}, origin, {b.lo.x, b.hi.y, b.lo.z}},
        {{}, {b.lo.x, b.hi.y, b.lo.z}, {b.lo.x, b.hi.y, b.hi.z}},
        {{}, {b.hi.x, b.lo.y, b.lo.z}, {b.hi.x, b.lo.y, b.hi.z}},
    }};
    for (int k = 0; k < 3; ++k) {
        if (!shown(props, uint16_t(kLabelPlacement + k)))
            continue;
        std::string text = stringOf(props, uint16_t(kLabelText + k));
        if (!text.empty())
            notes.labels.push_back({text, edges[std::size_t(k)].from, edges[std::size_t(k)].to});
    }
    if (shown(props, kLabel5Placement)) {
        std::string text = stringOf(props, kLabel5Text);
        if (!text.empty())
            notes.labels.push_back({text, edges[3].from, edges[3].to});
    }
    if (shown(props, kCaptionPlacement))
        notes.caption = stringOf(props, kCaptionText);
    notes.pictureNumber = stringOf(props, kPictureNumber);
    return notes;
}

double Annotations::margin(Painter& painter) const
{
    // A label pushed sideways reaches its full width plus the gap from the edge, so the larger
    // side of the text counts: 40 by 14 needs 40 + 6 = 46. Without labels the margin is 2.
    double m = 2;
    for (const Label& l : labels) {
        SizeF s = painter.textExtent(font, l.text);
        m = std::max(m, std::max(s.width, s.height) + 2 * kGap);
    }
    return m;
}

double Annotations::topMargin() const
{
    // Must equal the band height used in paintAnnotations; a font of 14 gives 20.
    return caption.empty() && pictureNumber.empty() ? 0 : font.height + 2 * kGap;
}

// Each label sits beside its edge's middle, pushed away from the picture's centre.
void paintAnnotations(Painter& painter, const Annotations& notes, const Projector& projector, const Box3& box,
                      const RectF& area, bool tags)
{
    PointF centre = projector.project(box.centre());
    const int flags = textflag::Center | textflag::VCenter | textflag::SingleLine | textflag::NoClip;
    for (const auto& l : notes.labels) {
        if (tags)
            painter.setTag({PaintPart::Label, 0, 0, -1});
        PointF a = projector.project(l.from), b = projector.project(l.to);
        PointF mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        // Away from the picture's centre, square to the edge when it has a length.
        double dx = mid.x - centre.x, dy = mid.y - centre.y;
        double ex = b.x - a.x, ey = b.y - a.y, edge = std::hypot(ex, ey);
        if (edge > 1) {
            // An edge has two normals, and the sign of the product with the offset from the centre
            // picks the outward one. For an edge (10, 0) whose middle lies 5 below the centre, the
            // normal (0, 1) gives 5 and is kept, so the label goes below.
            double nx = -ey / edge, ny = ex / edge;
            double side = nx * dx + ny * dy < 0 ? -1 : 1;
            dx = nx * side;
            dy = ny * side;
        }
        double len = std::hypot(dx, dy);
        // An edge seen end on keeps the direction from the centre to its middle. If the two points
        // coincide there is no direction, and downwards is taken to avoid dividing by zero.
        if (len < 1e-9) {
            dx = 0;
            dy = 1;
        } else {
            dx /= len;
            dy /= len;
        }
        SizeF s = painter.textExtent(notes.font, l.text);
        // Half the text's extent along the push direction plus the gap, so the text clears the
        // edge: straight sideways, a text 40 wide moves 20 + 3 = 23.
        double push = std::abs(dx) * s.width / 2 + std::abs(dy) * s.height / 2 + kGap;
        PointF at{mid.x + dx * push, mid.y + dy * push};
        painter.text({at.x - s.width / 2 - 1, at.y - s.height / 2, s.width + 2, s.height}, l.text, notes.font, flags,
                     kText);
    }
    double h = notes.font.height + 2 * kGap;
    if (!notes.pictureNumber.empty()) {
        if (tags)
            painter.setTag({PaintPart::PictureNumber, 0, 0, -1});
        painter.text({area.x + kGap, area.y, area.width / 2, h}, notes.pictureNumber, notes.font,
                     textflag::Left | textflag::VCenter | textflag::SingleLine, kText);
    }
    if (!notes.caption.empty()) {
        if (tags)
            painter.setTag({PaintPart::Caption, 0, 0, -1});
        // Without a picture number the caption may use the whole width, so a long
        // one in a narrow picture is not cut off at its start.
        const double left = notes.pictureNumber.empty() ? area.x + kGap : area.x + area.width / 2;
        painter.text({left, area.y, area.x + area.width - kGap - left, h}, notes.caption, notes.font,
                     textflag::Right | textflag::VCenter | textflag::SingleLine, kText);
    }
}

} // namespace gk::draw
