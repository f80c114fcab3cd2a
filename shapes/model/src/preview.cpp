#include "shapes/preview.h"

#include "common/propertyids.h"
#include "shapes/shape.h"

namespace shapes {

namespace {

void replaceMainOuter(GkHandle load, GkHandle (*make)(GkHandle))
{
    ShapeModel& m = shape();
    if (m.MainOuter != 0)
        GkLoadDeleteOuter(m.MainOuter);
    m.OuterLoad = load;
    m.MainOuter = make(load);
    m.FaceColors.fill(kWhite);
}

void applyBoxAndColours()
{
    const ShapeModel& m = shape();
    GkSetDouble(m.MainOuter, common::PropLength, m.DimX);
    GkSetDouble(m.MainOuter, common::PropWidth, m.DimY);
    GkSetDouble(m.MainOuter, common::PropHeight, m.DimZ);
    for (int f = 0; f < 6; ++f)
        GkSetDWord(m.MainOuter, static_cast<uint16_t>(common::PropFaceColorA + f), m.FaceColors[f]);
}

} // namespace

void NewVTrayMainOuter(GkHandle load)
{
    replaceMainOuter(load, GkLoadNewVTrayOuter);
    GkSetShort(shape().MainOuter, common::PropShowFaceA, 0);
}

void NewCutAwayMainOuter(GkHandle load) { replaceMainOuter(load, GkLoadNewCutAwyOuter); }

void ApplyTrayFace()
{
    const ShapeModel& m = shape();
    const auto& h = m.FaceHeights;
    const auto& w = m.FaceWidths;
    GkVTrayOuterSetFaceHeight(m.MainOuter, m.CurrentFace, h[0], h[1], h[2], h[3], h[4], h[5]);
    GkVTrayOuterSetFaceWidth(m.MainOuter, m.CurrentFace, w[0], w[1], w[2], w[3], w[4]);
    applyBoxAndColours();
}

void ApplyCaseFace(bool withFaceValues)
{
    const ShapeModel& m = shape();
    if (withFaceValues) {
        GkCutAwyOuterSetFaceHeight(m.MainOuter, m.CurrentFace, m.FaceHeights[0], m.FaceHeights[1]);
        GkCutAwyOuterSetFaceWidth(m.MainOuter, m.CurrentFace, m.FaceWidths[0], m.FaceWidths[1]);
    }
    applyBoxAndColours();
}

} // namespace shapes
