/*
 * Turns the shared ShapeModel into Gk outers for display. A New...MainOuter call replaces the main
 * outer and records its load; a Build...Sections call then deletes the section outers of the last
 * build, makes one outer per section in that load and places them in the main outer from the
 * bottom up. Trays and cut-away cases have no sections: their face values go straight to the main
 * outer. The handles live in ShapeModel, so the main outer must exist before a Build or Apply
 * call.
 */
#include "shapes/preview.h"

#include <cmath>

#include "common/propertyids.h"
#include "loadrecords/numbers.h"
#include "shapes/shape.h"

namespace shapes {

namespace {

using namespace common;

// Called at the end of the bottle builds that may move NeckX and NeckY, so that a display of the
// offsets can follow. It may be null, and the callers test for that.
void (*g_offsetsShown)() = nullptr;

// Packs red into the lowest byte, then green, then blue: rgb(255, 0, 0) is 255 and rgb(0, 0, 255)
// is 16711680.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r + 256 * g + 65536 * b; }

void setShort(GkHandle h, uint16_t id, int16_t v) { GkSetShort(h, id, v); }

// Deletes the section outers of the last build (MainOuter's inners that placed
// them go with them).
void dropSectionOuters()
{
    ShapeModel& m = shape();
    for (GkHandle& outer : m.SectionOuters) {
        if (outer != 0)
            GkLoadDeleteOuter(outer);
        // Clearing the handle keeps the next build from deleting the same outer twice, and leaves
        // no stale entry when the section count has shrunk.
        outer = 0;
    }
}

void replaceMainOuter(GkHandle load, GkHandle (*make)(GkHandle))
{
    ShapeModel& m = shape();
    dropSectionOuters();
    if (m.MainOuter != 0)
        GkLoadDeleteOuter(m.MainOuter);
    // newSection creates its outers in OuterLoad, so the load has to be recorded here, before a
    // Build call.
    m.OuterLoad = load;
    m.MainOuter = make(load);
}

void applyBoxAndColours()
{
    const ShapeModel& m = shape();
    GkSetDouble(m.MainOuter, PropLength, m.DimX);
    GkSetDouble(m.MainOuter, PropWidth, m.DimY);
    GkSetDouble(m.MainOuter, PropHeight, m.DimZ);
    // Relies on the six face colour properties having consecutive ids from PropFaceColorA, in the
    // order of FaceColors.
    for (int f = 0; f < 6; ++f)
        GkSetDWord(m.MainOuter, static_cast<uint16_t>(PropFaceColorA + f), m.FaceColors[f]);
}

// Z(0) = 0, Z(i) = Z(i - 1) + floor(H(i)) - floor(H(i - 1)).
struct Stack {
    double z[kMaxSections + 1]{};
    // Valid for i >= 1, as section i lies between rows i - 1 and i.
    double h(int i) const { return z[i] - z[i - 1]; }
};

int16_t sectionCount()
{
    // Holds the count within 0..kMaxSections, so that the loops here stay inside Stack::z whatever
    // the model contains.
    const int16_t n = shape().SectionCount;
    return n < 0 ? 0 : (n > kMaxSections ? kMaxSections : n);
}

Stack stackOf()
{
    const ShapeModel& m = shape();
    Stack s;
    // Flooring the row heights rather than the differences keeps rounding from adding up. Heights
    // 0, 33.3, 66.7 and 100 floor to 0, 33, 66 and 100, so the sections are 33, 33 and 34 high and
    // still total 100.
    for (int i = 1; i <= sectionCount(); ++i)
        s.z[i] = s.z[i - 1] + (std::floor(m.Sections[i].Height) - std::floor(m.Sections[i - 1].Height));
    return s;
}

// A new section outer i of the class make, recorded in SectionOuters.
GkHandle newSection(int i, GkHandle (*make)(GkHandle))
{
    ShapeModel& m = shape();
    // Overwrites the slot without deleting what was there, so dropSectionOuters must run before a
    // build starts.
    m.SectionOuters[i] = make(m.OuterLoad);
    return m.SectionOuters[i];
}

void setBoxOf(GkHandle outer, double height)
{
    const ShapeModel& m = shape();
    GkSetDouble(outer, PropLength, m.DimX);
    GkSetDouble(outer, PropWidth, m.DimY);
    GkSetDouble(outer, PropHeight, height);
}

// The tapered section i between rows i - 1 (bottom) and i (top).
void setTaper(GkHandle outer, int i)
{
    const auto& rows = shape().Sections;
    GkSetDouble(outer, PropTopLength, rows[i].X);
    GkSetDouble(outer, PropTopWidth, rows[i].Y);
    GkSetDouble(outer, PropBottomLength, rows[i - 1].X);
    GkSetDouble(outer, PropBottomWidth, rows[i - 1].Y);
}

void nameMainOuter(const char* name)
{
    const GkHandle main = shape().MainOuter;
    SetMainFaceColors(main);
    setShort(main, PropLevel, 300);
    setShort(main, PropFlag3238, -1);
    GkSetString(main, PropName, name);
}

// NeckX and NeckY held so that the neck (dx by dy) stays inside the shoulder's
// top (sx by sy): |Neck - Shoulder| <= (s - d) / 2.
void holdNeck(double dx)
{
    ShapeModel& m = shape();
    const int n = sectionCount();
    const double dy = m.Sections[n].Y;
    const double sx = m.Sections[n - 1].X, sy = m.Sections[n - 1].Y;
    const auto hold = [](double& neck, double shoulder, double s, double d) {
        // Half the spare room is the furthest the neck may move from the shoulder. With s = 100, d
        // = 40 and shoulder = 10, half is 30 and the neck is held to -20..40: a neck of 50 gives
        // 80 > 70 and becomes 40.
        const double half = (s - d) / 2;
        if (neck + half < shoulder)
            neck = shoulder - half;
        else if (neck + half > shoulder + s - d)
            neck = shoulder + half;
    };
    // Writes the held values back to the model. Row n - 1 is read above, so callers make sure that
    // n is at least 1.
    hold(m.NeckX, m.ShoulderX, sx, dx);
    hold(m.NeckY, m.ShoulderY, sy, dy);
}

// The inners of the sections; the neck (when given) at the held offsets.
void placeSections(const Stack& s, bool neckOffset)
{
    const ShapeModel& m = shape();
    const int n = sectionCount();
    for (int i = 1; i <= n; ++i) {
        // A section stands on the top of the one below it, hence z[i - 1]. The section outers must
        // already be in SectionOuters when this runs.
        const auto z = static_cast<int32_t>(s.z[i - 1]);
        if (i == n && neckOffset)
            GkOuterNewInner(m.MainOuter, static_cast<int32_t>(std::floor(m.NeckX)),
                            static_cast<int32_t>(std::floor(m.NeckY)), z, 0, m.SectionOuters[i]);
        else
            GkOuterNewInner(m.MainOuter, 0, 0, z, 0, m.SectionOuters[i]);
    }
}

// The bag and the gable end (cone outers that take the tapered lengths) and the
// cylinder bottle (cones of a top and a bottom diameter), stacked.
void buildConeSections(bool bottle)
{
    // Has to come before newSection, which would otherwise overwrite the handles of the last build
    // and lose them.
    dropSectionOuters();
    const ShapeModel& m = shape();
    const Stack s = stackOf();
    const int n = sectionCount();
    for (int i = 1; i <= n; ++i) {
        const GkHandle outer = newSection(i, GkLoadNewConeOuter);
        SetShadedColors(outer, m.Sections[i].Color);
        setBoxOf(outer, s.h(i));
        if (bottle) {
            // A cylinder has one diameter per row, taken from X; SetSectionX keeps Y equal to it
            // for kind 2.
            GkSetDouble(outer, PropTopDiameter, m.Sections[i].X);
            GkSetDouble(outer, PropBottomDiameter, m.Sections[i - 1].X);
        } else {
            setTaper(outer, i);
        }
        setShort(outer, PropNested, 1);
    }
    nameMainOuter(bottle ? "Bottle" : "Bag");
    // The main outer gets the stacked height, the sum of the floored sections, so it ends exactly
    // where the top section does. This may differ from DimZ.
    setBoxOf(m.MainOuter, s.z[n]);
    if (bottle) {
        GkSetDouble(m.MainOuter, PropTopDiameter, m.DimX);
        GkSetDouble(m.MainOuter, PropBottomDiameter, m.DimX);
    }
    placeSections(s, false);
}

} // namespace

void setOffsetsShownHook(void (*hook)()) { g_offsetsShown = hook; }

void NewBagMainOuter(GkHandle load) { replaceMainOuter(load, GkLoadNewBagOuter); }
void NewBottleMainOuter(GkHandle load) { replaceMainOuter(load, GkLoadNewBottleOuter); }

void NewOffTrapMainOuter(GkHandle load)
{
    replaceMainOuter(load, GkLoadNewOffTrapOuter);
    setShort(shape().MainOuter, PropShowFaces, 0);
}

void NewOffEllipticMainOuter(GkHandle load)
{
    replaceMainOuter(load, GkLoadNewOffEllipticBottleOuter);
    setShort(shape().MainOuter, PropShowFaces, 0);
}

void NewVTrayMainOuter(GkHandle load)
{
    // The face colours are reset to white in the model only; ApplyTrayFace later sends them to the
    // outer.
    replaceMainOuter(load, GkLoadNewVTrayOuter);
    setShort(shape().MainOuter, PropShowFaceA, 0);
    shape().FaceColors.fill(kWhite);
}

void NewCutAwayMainOuter(GkHandle load)
{
    replaceMainOuter(load, GkLoadNewCutAwyOuter);
    shape().FaceColors.fill(kWhite);
}

void BuildBagSections() { buildConeSections(false); }
void BuildGableSections() { buildConeSections(false); }
void BuildBottleSections() { buildConeSections(true); }

void BuildRectBottleSections()
{
    dropSectionOuters();
    ShapeModel& m = shape();
    const Stack s = stackOf();
    const int n = sectionCount();
    for (int i = 1; i <= n; ++i) {
        const uint32_t colour = m.Sections[i].Color;
        if (i == n) {
            // The neck: round, of the top row's Y as diameter.
            const GkHandle outer = newSection(i, GkLoadNewConeOuter);
            SetShadedColors(outer, colour);
            setBoxOf(outer, m.DimZ);
            // A round neck has a single diameter, so the top row's X is not used here; holdNeck
            // below is given the same Y for both directions.
            GkSetDouble(outer, PropTopDiameter, m.Sections[i].Y);
            GkSetDouble(outer, PropBottomDiameter, m.Sections[i].Y);
            setShort(outer, PropNested, 1);
            // Replaces the DimZ height that setBoxOf has just written, so that the neck is as high
            // as its own share of the stack.
            GkSetDouble(outer, PropHeight, s.h(i));
            setBoxOf(m.MainOuter, m.DimZ);
        } else {
            const GkHandle outer = newSection(i, GkLoadNewTrapOuter);
            // Only the section just below the neck carries the shoulder offset: its top is shifted
            // against its bottom. With four sections that is section 3.
            if (i == n - 1) {
                GkSetDouble(outer, PropShoulderOffsetX, m.ShoulderX);
                GkSetDouble(outer, PropShoulderOffsetY, m.ShoulderY);
            }
            SetShadedColors(outer, colour);
            setBoxOf(outer, s.h(i));
            setTaper(outer, i);
            setShort(outer, PropNested, 1);
        }
        SetShadedColors(m.SectionOuters[i], colour);
    }
    nameMainOuter("Bag");
    // For kind 3 the neck is placed at its own offset, and holdNeck must run first because
    // placeSections reads NeckX and NeckY. The test on n keeps holdNeck from reading row -1.
    const bool neck = m.ShapeKind == 3 && n >= 1;
    if (neck)
        holdNeck(m.Sections[n].Y);
    placeSections(s, neck);
    if (m.ShapeKind == 3 && g_offsetsShown)
        g_offsetsShown();
}

void BuildOvalBottleSections()
{
    dropSectionOuters();
    ShapeModel& m = shape();
    const Stack s = stackOf();
    const int n = sectionCount();
    setBoxOf(m.MainOuter, m.DimZ);
    for (int i = 1; i <= n; ++i) {
        const GkHandle outer = newSection(i, GkLoadNewEllipticConeOuter);
        const ShapeSection& row = m.Sections[i];
        if (i == n) {
            SetShadedColors(outer, row.Color);
            setBoxOf(outer, m.DimZ);
            setShort(outer, PropNested, 1);
            GkSetDouble(outer, PropHeight, s.h(i));
            // The neck is a straight elliptic cylinder: top and bottom both take the top row's X
            // and Y, and the row below is not read.
            GkSetDouble(outer, PropTopDiameterX, row.X);
            GkSetDouble(outer, PropBottomDiameterX, row.X);
            GkSetDouble(outer, PropTopDiameterY, row.Y);
            GkSetDouble(outer, PropBottomDiameterY, row.Y);
        } else {
            if (i == n - 1) {
                GkSetDouble(outer, PropTopOffsetX, m.ShoulderX);
                GkSetDouble(outer, PropTopOffsetY, m.ShoulderY);
            }
            SetShadedColors(outer, row.Color);
            setBoxOf(outer, s.h(i));
            GkSetDouble(outer, PropTopDiameterX, row.X);
            GkSetDouble(outer, PropTopDiameterY, row.Y);
            // The bottom of a body section is the top of the one beneath it, so neighbouring
            // sections meet without a step.
            GkSetDouble(outer, PropBottomDiameterX, m.Sections[i - 1].X);
            GkSetDouble(outer, PropBottomDiameterY, m.Sections[i - 1].Y);
            setShort(outer, PropNested, 1);
        }
        SetShadedColors(outer, row.Color);
    }
    nameMainOuter("OvalBottle");
    const bool neck = n >= 1;
    if (neck)
        holdNeck(m.Sections[n].X);
    // This neck is elliptic, yet holdNeck was given only its X as the extent in the X direction;
    // for Y it reads the top row itself.
    placeSections(s, neck);
    if (g_offsetsShown)
        g_offsetsShown();
}

void SetShadedColors(GkHandle outer, uint32_t c)
{
    const auto shade = [c](double f) {
        uint32_t out = 0;
        for (int part = 0; part < 3; ++part) {
            // Scales the three colour bytes one by one, so that no rounding carries into the next
            // channel. For 255 the half is 127.5, rounded to 128, and three quarters are 191.25,
            // rounded to 191; white thus shades to 0x808080 and 0xBFBFBF.
            const double v = static_cast<double>((c >> (8 * part)) & 0xFFu) * f;
            out |= static_cast<uint32_t>(loadrecords::RoundHalfEven(v)) << (8 * part);
        }
        return out;
    };
    const uint32_t half = shade(0.5), threeQuarter = shade(0.75);
    // Outside faces A-F are 2100-2105, inside faces 2106-2111, in this order.
    const std::pair<uint16_t, uint32_t> faces[] = {
        {2100, half}, {2101, threeQuarter}, {2102, c}, {2105, half}, {2103, threeQuarter}, {2104, c},
        {2106, c},    {2107, half},         {2108, threeQuarter},    {2111, c}, {2109, half}, {2110, threeQuarter},
    };
    for (const auto& [id, colour] : faces)
        GkSetDWord(outer, id, colour);
}

void SetMainFaceColors(GkHandle outer)
{
    const std::pair<uint16_t, uint32_t> faces[] = {
        {2100, rgb(255, 225, 255)}, {2101, rgb(255, 0, 0)},     {2102, rgb(0, 0, 255)},
        {2105, rgb(225, 255, 255)}, {2103, rgb(255, 225, 0)},   {2104, rgb(0, 225, 255)},
        {2106, rgb(225, 225, 255)}, {2107, rgb(255, 225, 0)},   {2108, rgb(0, 225, 225)},
        {2111, rgb(128, 255, 225)}, {2109, rgb(255, 225, 225)}, {2110, rgb(0, 255, 255)},
    };
    for (const auto& [id, colour] : faces)
        GkSetDWord(outer, id, colour);
}

void ApplyTrayFace()
{
    const ShapeModel& m = shape();
    const auto& h = m.FaceHeights;
    const auto& w = m.FaceWidths;
    // FaceHeights and FaceWidths hold the values of one face at a time, that of CurrentFace, so
    // the three must be set together before this call.
    GkVTrayOuterSetFaceHeight(m.MainOuter, m.CurrentFace, h[0], h[1], h[2], h[3], h[4], h[5]);
    GkVTrayOuterSetFaceWidth(m.MainOuter, m.CurrentFace, w[0], w[1], w[2], w[3], w[4]);
    applyBoxAndColours();
}

void ApplyCaseFace(bool withFaceValues)
{
    const ShapeModel& m = shape();
    // Without face values only the box and the six colours are refreshed, and the heights and
    // widths already in the outer stay as they are.
    if (withFaceValues) {
        GkCutAwyOuterSetFaceHeight(m.MainOuter, m.CurrentFace, m.FaceHeights[0], m.FaceHeights[1]);
        GkCutAwyOuterSetFaceWidth(m.MainOuter, m.CurrentFace, m.FaceWidths[0], m.FaceWidths[1]);
    }
    applyBoxAndColours();
}

} // namespace shapes
