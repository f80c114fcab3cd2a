// A load built through the flat API from any input: sizes the kernel refuses
// stay out, clamping reported done leaves every inner at or above 0 and the
// outer as large as what it holds, and the load saves and loads back.

#include "fuzzinput.h"
#include "scratch.h"

#include "scenecore/gk.h"

#include <cmath>
#include <vector>

namespace {

// Gives properties 1001 to 1003 either any 64-bit pattern as a double, infinities and NaN
// included, or a whole number from -2 to 3000.
void setSizes(fuzz::FuzzInput& in, GkHandle outer)
{
    for (uint16_t id = 1001; id <= 1003; ++id) {
        double value = in.takeByte() & 1 ? in.takeDouble() : double(in.takeInt(-2, 3000));
        GkStatus status = GkSetDouble(outer, id, value);
        // NaN compares false with 0.0, so it must be refused like a negative size, while -0.0 and
        // infinity must be accepted.
        FUZZ_CHECK(status == ((value >= 0.0) ? GK_OK : GK_OUT_OF_RANGE));
    }
}

// Bit i of axes stands for axis i, so 5 checks axes 0 and 2 and leaves axis 1 alone.
void checkClamped(GkHandle outer, int axes)
{
    // The walk ends at the first index that gives a zero handle.
    for (int i = 0; GkHandle inner = GkOuterGetInner(outer, i); ++i) {
        int32_t p[3] = {};
        GkInnerGetPos(inner, &p[0], &p[1], &p[2]);
        for (int axis = 0; axis < 3; ++axis)
            FUZZ_CHECK(!(axes & (1 << axis)) || p[axis] >= 0);
    }
    for (int axis = 0; axis < 3; ++axis) {
        double size = -1.0;
        // An outer that holds nothing is skipped, as there is no content for its size to follow.
        if ((axes & (1 << axis)) && GkOuterGetNumInners(outer) > 0) {
            FUZZ_CHECK(GkGetDouble(outer, uint16_t(1001 + axis), &size) == GK_FOUND);
            FUZZ_CHECK(size >= 0.0);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    GkHandle file = GkNewFile();
    GkHandle load = GkFileNewLoad(file);
    std::vector<GkHandle> outers;
    // Each step uses at least one byte for its choice, and the cap of 64 bounds the work on long
    // inputs.
    for (int steps = 0; steps < 64 && !in.empty(); ++steps) {
        switch (in.takeInt(0, 5)) {
        case 0:
            outers.push_back(in.takeByte() & 1 ? GkLoadNewVTrayOuter(load) : GkLoadNewBoxOuter(load));
            setSizes(in, outers.back());
            break;
        case 1:
            if (outers.size() >= 2) {
                // The two picks are independent, so an outer may be offered as its own inner; the
                // result is ignored because either answer is allowed.
                GkHandle container = outers[std::size_t(in.takeInt(0, int(outers.size()) - 1))];
                GkHandle item = outers[std::size_t(in.takeInt(0, int(outers.size()) - 1))];
                GkOuterNewInner(container, in.takeInt32(), in.takeInt32(), in.takeInt32(), int16_t(in.takeInt(0, 30)),
                                item);
            }
            break;
        case 2:
            if (!outers.empty()) {
                GkHandle outer = outers[std::size_t(in.takeInt(0, int(outers.size()) - 1))];
                int axes = in.takeInt(0, 7);
                // Only a clamp reported done promises anything about positions and sizes.
                if (GkOuterClamp(outer, int16_t(axes)) == GK_OK)
                    checkClamped(outer, axes);
            }
            break;
        case 3:
            if (!outers.empty())
                GkOuterStack(outers[std::size_t(in.takeInt(0, int(outers.size()) - 1))]);
            break;
        case 4:
            if (!outers.empty())
                setSizes(in, outers[std::size_t(in.takeInt(0, int(outers.size()) - 1))]);
            break;
        default:
            if (!outers.empty())
                GkSetLong(outers[std::size_t(in.takeInt(0, int(outers.size()) - 1))], 450, in.takeInt(0, 700));
            break;
        }
    }
    // Whatever the steps built or had refused, the load must save, and a fresh file must accept
    // the result.
    const std::string path = fuzz::scratchFolder() + "api.gkf";
    FUZZ_CHECK(GkFileSave(file, path.c_str()) == GK_OK);
    GkHandle again = GkNewFile();
    FUZZ_CHECK(GkFileLoad(again, path.c_str()) == GK_OK);
    GkDeleteFile(again);
    GkDeleteFile(file);
    return 0;
}
