/*
 * Turns raw fields of a load's records into the space the model works with: kind, units, converted
 * lengths, then the outer box and the usable floor area. The steps share one CLoadModel, so their
 * order matters: ConvertVehicleValues reads loadKind, and SetSpaceBox reads the lengths that
 * ConvertVehicleValues left in load.space. Sums of converted lengths are formed in 64 bits and
 * saturated, so extreme record values stay inside int32_t.
 */
#include "loadedit/loadfile.h"

#include "loadedit/saturate.h"
#include "loadedit/settings.h"

#include <algorithm>

namespace loadedit {
namespace {

using Vehicle = loadrecords::VehicleRecord;
constexpr std::size_t kBase = 123, kOverhang = 139, kMaxHeight = 159, kInside = 179, kMargins = 191;
constexpr std::size_t kKindText = 12, kKindChar = 17, kLoadHeight = 80;

int32_t truncated(double v)
{
    return SaturateTruncated(v);
}

} // namespace

void SetLoadKind(CLoadModel& load)
{
    const std::string text = load.summary.text(kKindText, 3);
    static const char* const kTexts[] = {"DPC", "DPL", "LSU", "LSC"};
    // The three-letter text gives 1 to 4 by its place in kTexts, and a digit character then
    // overrides it: "LSU" with '2' ends as 2. With neither, the kind stays 0.
    load.loadKind = 0;
    for (int i = 0; i < 4; ++i)
        if (text == kTexts[i])
            load.loadKind = i + 1;
    const char kind = char(load.summary.bytes()[kKindChar]);
    if (kind >= '1' && kind <= '4')
        load.loadKind = kind - '0';
    load.vehicleType = load.vehicle.integer(loadrecords::VehicleRecord::kSourceKind);
}

void SetUnitsFlag(CLoadModel& load)
{
    load.englishFlag = load.input.bytes()[loadrecords::InputDataRecord::kUnitsLetter] == 'E' ? 1 : 0;
    if (editorSettings().ForceEnglish)
        load.englishFlag = 1;
    // Applied last, so metric wins when both settings are on.
    if (editorSettings().ForceMetric)
        load.englishFlag = 0;
}

void ConvertVehicleValues(CLoadModel& load)
{
    SpaceValues& s = load.space;
    const Vehicle& v = load.vehicle;
    s.baseLength = load.ToInternalLength(v.single(kBase));
    s.baseWidth = load.ToInternalLength(v.single(kBase + 4));
    s.baseHeight = load.ToInternalLength(v.single(kBase + 8));
    s.overhangLength = load.ToInternalLength(v.single(kOverhang));
    s.overhangWidth = load.ToInternalLength(v.single(kOverhang + 4));
    s.insideLength = load.ToInternalLength(v.single(kInside));
    s.insideWidth = load.ToInternalLength(v.single(kInside + 4));
    s.insideHeight = load.ToInternalLength(v.single(kInside + 8));
    for (std::size_t i = 0; i < 3; ++i)
        s.margins[i] = load.ToInternalLength(v.single(kMargins + 4 * i));
    // A child load takes its height from the summary: kind 4 uses it as it stands, other kinds add
    // the base height to it.
    if (!load.childFlag)
        s.maxLoadHeight = load.ToInternalLength(v.single(kMaxHeight));
    else if (load.loadKind == 4)
        s.maxLoadHeight = load.ToInternalLength(load.summary.single(kLoadHeight));
    else
        s.maxLoadHeight = Saturate(int64_t(load.ToInternalLength(load.summary.single(kLoadHeight))) + s.baseHeight);
}

void SetSpaceBox(CLoadModel& load)
{
    SpaceValues& s = load.space;
    double ox = 0, oy = 0;
    if (load.childFlag) {
        s.length = std::max(s.baseLength, s.insideLength);
        s.width = std::max(s.baseWidth, s.insideWidth);
    } else {
        // Kept as unrounded doubles so that rounding happens once: an ox of 10.4 and a bl of 100.4
        // give 121.2, hence 121, where rounded parts would add up to 120.
        ox = double(load.vehicle.single(kOverhang)) * load.lengthScale;
        oy = double(load.vehicle.single(kOverhang + 4)) * load.lengthScale;
        const double bl = double(load.vehicle.single(kBase)) * load.lengthScale;
        const double bw = double(load.vehicle.single(kBase + 4)) * load.lengthScale;
        s.length = std::max(s.baseLength, truncated(2 * ox + bl + 0.49999999));
        s.width = std::max(s.baseWidth, truncated(2 * oy + bw + 0.49999999));
    }
    s.height = std::max(s.baseHeight, s.maxLoadHeight);
    s.areaStartX = 0, s.areaEndX = s.length;
    // A negative overhang cannot shrink the box, whose length is at least the base length, so it
    // draws in the usable area instead; an ox of -50 starts the area at 50.
    if (s.overhangLength < 0) {
        s.areaStartX = truncated(0.49999999 - ox);
        s.areaEndX = Saturate(int64_t(truncated(s.overhangLength - 0.49999999)) + s.length);
    }
    s.areaStartY = 0, s.areaEndY = s.width;
    if (s.overhangWidth < 0) {
        s.areaStartY = truncated(0.49999999 - oy);
        s.areaEndY = Saturate(int64_t(truncated(s.overhangWidth - 0.49999999)) + s.width);
    }
    s.areaLength = Saturate(int64_t(s.areaEndX) - s.areaStartX);
    s.areaWidth = Saturate(int64_t(s.areaEndY) - s.areaStartY);
}

} // namespace loadedit
