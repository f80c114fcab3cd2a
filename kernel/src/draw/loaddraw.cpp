#include "draw/loaddraw.h"

#include "draw/annotations.h"
#include "draw/hiddenfaces.h"
#include "draw/renderer.h"
#include "draw/scene.h"

#include <algorithm>
#include <cmath>

namespace gk::draw {
namespace {

constexpr uint16_t kProjection = 200;
constexpr uint16_t kViewOrientation = 201;
constexpr uint16_t kViewLeft = 210, kViewTop = 211, kViewWidth = 212, kViewHeight = 213;
constexpr uint16_t kWrapSwitch = 3230;
constexpr uint16_t kDrawingFactor = 3242;
constexpr double kDraftFactor = 2;
constexpr double kScreenDpi = 96;

int shortOr(const CPropertySet& props, uint16_t id, int fallback)
{
    auto v = props.numeric(id);
    return v && std::isfinite(*v) ? int(int16_t(int64_t(*v))) : fallback;
}

RectF areaOf(const CContext& context, const Painter& painter)
{
    const CPropertySet& p = context.props();
    SizeF device = painter.size();
    return {double(shortOr(p, kViewLeft, 0)), double(shortOr(p, kViewTop, 0)),
            double(shortOr(p, kViewWidth, int(device.width))), double(shortOr(p, kViewHeight, int(device.height)))};
}

} // namespace

int drawContext(CContext& context, Painter& painter, const DrawRequest& request)
{
    COuter* focus = context.focus();
    if (!focus)
        return 0;
    const CPropertySet& props = context.props();
    int projection = shortOr(props, kProjection, 1);
    int view = shortOr(props, kViewOrientation, 0);
    if (!orientation::isValid(view))
        view = 0;
    Rigid turn{orientation::axes(view), {}};
    Scene scene = buildScene(*focus, context.coord(), turn);
    focus->setInnersDrawn(scene.innersDrawn);

    RectF area = request.area.value_or(areaOf(context, painter));
    if (!(area.width > 0) || !(area.height > 0))
        return scene.innersDrawn;

    Box3 focusBox = turn.apply(Box3{{0, 0, 0}, {focus->size()[0], focus->size()[1], focus->size()[2]}});
    Annotations notes = annotationsOf(context, focusBox);
    // Text sizes are screen pixels; a printer's finer dots get them as large.
    double textScale = std::max(1.0, painter.dpi() / kScreenDpi);
    notes.font.height *= textScale;
    Camera camera = Camera::forProjection(projection);
    double margin = std::min(notes.margin(painter), 0.3 * std::min(area.width, area.height));
    double top = std::min(notes.topMargin(), 0.3 * area.height);
    RectF inner{area.x, area.y + top, area.width, area.height - top};
    Projector projector = fitInto(camera, scene.bounds, inner, margin);

    RenderStyle style;
    style.draft = request.draft || props.numeric(kDrawingFactor).value_or(1) >= kDraftFactor;
    style.wraps = props.numeric(kWrapSwitch).value_or(1) != 0;
    style.tags = painter.wantsTags();
    style.textScale = textScale;

    painter.save();
    painter.setClip(area);
    if (painter.fillsCoverWhatLiesBelow() && !style.tags) {
        HiddenFaceFilter visible(painter);
        Renderer(visible, projector, style).paint(scene.roots);
        visible.flush();
    } else {
        Renderer(painter, projector, style).paint(scene.roots);
    }
    paintAnnotations(painter, notes, projector, focusBox, area, style.tags);
    painter.restore();
    return scene.innersDrawn;
}

} // namespace gk::draw
