#pragma once
// A space drawn at one pixel a unit without centring, for the drawing tests that
// read the recording context's log: the plan maps (x, y, z) to (x, Wv - y), the
// side view to (x, H - z).

#include "modelfixtures.h"

#include <loadedit/primitives.h>
#include <loadedit/recordingcontext.h>

#include <string>
#include <vector>

namespace loadedit::testing {

struct Drawing {
    Drawing(int projection, int side, int32_t length = 8000, int32_t width = 2400, int32_t height = 2500)
    {
        load.space.length = length;
        load.space.width = width;
        load.space.height = height;
        load.space.maxLoadHeight = height - 100;
        load.embedded = 1;
        view(projection, side);
    }
    void view(int projection, int side)
    {
        load.chosenProjection = projection;
        load.chosenViewSide = side;
        Recalculate(load, 0, 1);
        load.zoom = {1, 1, 1};
    }
    CInnerType* product(std::string_view style, int16_t controlFace = 0, float length = 100, float width = 100)
    {
        loadrecords::EditorProductRecord r = productRecord(style, length, width, 100);
        r.setInteger(EditorProductFields::kControlFace, controlFace);
        load.products.push_back(
            std::make_unique<CInnerType>(r, load.innerTypeSettings(), int32_t(load.products.size() + 1)));
        return load.products.back().get();
    }
    std::vector<RecordedPrimitive::Kind> kinds() const
    {
        std::vector<RecordedPrimitive::Kind> out;
        for (const RecordedPrimitive& p : dc.log)
            out.push_back(p.kind);
        return out;
    }
    std::size_t count(RecordedPrimitive::Kind kind) const
    {
        std::size_t n = 0;
        for (const RecordedPrimitive& p : dc.log)
            n += p.kind == kind;
        return n;
    }
    CLoadModel load;
    RecordingContext dc;
};

// A face as the primitives draw it, in a brush: the expected side of a log.
struct Face {
    char axis; // 'x', 'y' or 'z': the face lies at that coordinate
    int32_t at, a1, a2, b1, b2;
    Brush brush;
};

inline std::vector<RecordedPrimitive> facesDrawn(CLoadModel& load, const std::vector<Face>& faces)
{
    RecordingContext expected;
    AbsoluteProjection absolute(load);
    for (const Face& f : faces) {
        expected.setBrush(f.brush);
        if (f.axis == 'x')
            DrawFaceAtX(load, expected, {}, f.at, f.a1, f.a2, f.b1, f.b2);
        else if (f.axis == 'y')
            DrawFaceAtY(load, expected, {}, f.at, f.a1, f.a2, f.b1, f.b2);
        else
            DrawFaceAtZ(load, expected, {}, f.at, f.a1, f.a2, f.b1, f.b2);
    }
    return expected.log;
}

} // namespace loadedit::testing
