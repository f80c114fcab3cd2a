#include "draw/loaddraw.h"

#include "core/changes.h"
#include "draw/annotations.h"
#include "draw/hiddenfaces.h"
#include "draw/paintlog.h"
#include "draw/renderer.h"
#include "draw/scene.h"

#include <algorithm>
#include <cmath>
#include <typeindex>
#include <typeinfo>
#include <vector>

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

// What a picture of a context is drawn from, compared bit for bit: the same gives the
// same picture. The count of model changes stands for the objects and their properties
// (the context's own among them); the painter's kind, size and resolution for how its
// texts measure and which faces its pixels hide.
struct PictureKey {
    uint64_t changes = 0;
    const CContext* context = nullptr;
    std::type_index painter = typeid(void);
    SizeF size;
    double dpi = 0;
    RectF area;
    double margin = 0, top = 0;
    bool draft = false;

    bool operator==(const PictureKey&) const = default;
};

struct KeptPicture {
    PictureKey key;
    Projector projector;
    int innersDrawn = 0;
    PaintLog log;
    uint64_t lastUse = 0;
};

// A picture is kept when its log is no larger than this (a container of 32,000 boxes
// at 800 x 600 takes about 2 MB), at most four a thread.
constexpr std::size_t kMostKeptBytes = 16u << 20;
constexpr std::size_t kKeptPictures = 4;

struct Kept {
    std::vector<KeptPicture> pictures;
    uint64_t uses = 0;
};

Kept& keptOfThread()
{
    thread_local Kept kept;
    return kept;
}

// The picture of the key painted onto the painter: the one kept if there is one, else
// made by paint(painter, projector), which returns the inners drawn, and kept when its
// log gives all of it back. The answer holds until the next call on the thread.
template <class Paint>
const KeptPicture& keptPicture(const PictureKey& key, Painter& painter, Paint&& paint)
{
    Kept& kept = keptOfThread();
    ++kept.uses;
    for (KeptPicture& p : kept.pictures) {
        if (p.key == key) {
            p.lastUse = kept.uses;
            p.log.replay(painter);
            return p;
        }
    }
    if (kept.pictures.size() < kKeptPictures)
        kept.pictures.emplace_back();
    KeptPicture& slot = *std::min_element(kept.pictures.begin(), kept.pictures.end(),
                                          [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
    // Matches nothing until it holds the whole picture.
    slot.key = {};
    slot.lastUse = kept.uses;
    slot.log.clear();
    PaintLog::Tee tee(painter, slot.log);
    slot.innersDrawn = paint(tee, slot.projector);
    if (slot.log.complete() && slot.log.bytes() <= kMostKeptBytes) {
        slot.key = key;
        // What the drawing itself read in (an image wrap) counts as seen.
        slot.key.changes = modelChanges();
    } else {
        slot.log = PaintLog();
    }
    return slot;
}

// The scene of the focus as the context sees it, fitted into the area.
struct SceneRun {
    Scene scene;
    Projector projector;
};

SceneRun sceneOf(CContext& context, COuter& focus, const Rigid& turn, const Camera& camera, const RectF& inner,
                 double margin)
{
    SceneRun run{buildScene(focus, context.coord(), turn), {}};
    run.projector = fitInto(camera, run.scene.bounds, inner, margin);
    return run;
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

    RectF area = request.area.value_or(areaOf(context, painter));
    if (!(area.width > 0) || !(area.height > 0)) {
        const int drawn = buildScene(*focus, context.coord(), turn).innersDrawn;
        focus->setInnersDrawn(drawn);
        return drawn;
    }

    Box3 focusBox = turn.apply(Box3{{0, 0, 0}, {focus->size()[0], focus->size()[1], focus->size()[2]}});
    Annotations notes = annotationsOf(context, focusBox);
    // Text sizes are screen pixels; a printer's finer dots get them as large.
    double textScale = std::max(1.0, painter.dpi() / kScreenDpi);
    notes.font.height *= textScale;
    Camera camera = Camera::forProjection(projection);
    double margin = std::min(notes.margin(painter), 0.3 * std::min(area.width, area.height));
    double top = std::min(notes.topMargin(), 0.3 * area.height);
    RectF inner{area.x, area.y + top, area.width, area.height - top};

    RenderStyle style;
    style.draft = request.draft || props.numeric(kDrawingFactor).value_or(1) >= kDraftFactor;
    style.wraps = props.numeric(kWrapSwitch).value_or(1) != 0;
    style.tags = painter.wantsTags();
    style.textScale = textScale;

    painter.save();
    painter.setClip(area);
    Projector projector;
    int drawn = 0;
    if (painter.fillsCoverWhatLiesBelow() && !style.tags) {
        const PictureKey key{modelChanges(), &context, typeid(painter), painter.size(), painter.dpi(), area,
                             margin,         top,      style.draft};
        const KeptPicture& picture = keptPicture(key, painter, [&](Painter& onto, Projector& fitted) {
            SceneRun run = sceneOf(context, *focus, turn, camera, inner, margin);
            HiddenFaceFilter visible(onto);
            Renderer(visible, run.projector, style).paint(run.scene.roots);
            visible.flush();
            fitted = run.projector;
            return run.scene.innersDrawn;
        });
        projector = picture.projector;
        drawn = picture.innersDrawn;
    } else {
        SceneRun run = sceneOf(context, *focus, turn, camera, inner, margin);
        Renderer(painter, run.projector, style).paint(run.scene.roots);
        projector = run.projector;
        drawn = run.scene.innersDrawn;
    }
    focus->setInnersDrawn(drawn);
    paintAnnotations(painter, notes, projector, focusBox, area, style.tags);
    painter.restore();
    return drawn;
}

} // namespace gk::draw
