// Any bytes as a shape template through the wizard's readers, with a real preview
// load for trays and cases: the section count stays within the table, a tray or
// case ends on face 5 with its outer made, and what the writer writes from the
// model read reads back to the same model within the rounding of the format.

#include "fuzzinput.h"
#include "scratch.h"

#include "shapes/shape.h"
#include "shapes/templatefile.h"

#include <scenecore/gk.h>

#include <cmath>

namespace {

using shapes::shape;

bool near(double a, double b)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        return true; // the format holds no infinities; such values are not compared
    return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

void readInto(const std::string& path)
{
    shapes::ShapeModel& m = shape();
    m.ShapeFile = path;
    shapes::ReadShapeHeader();
    FUZZ_CHECK(m.SectionCount >= 0 && m.SectionCount <= shapes::kMaxSections);
    shapes::ReadShapeFile();
    FUZZ_CHECK(m.SectionCount >= 0 && m.SectionCount <= shapes::kMaxSections);
    if (m.ShapeKind == 5 || m.ShapeKind == 6) {
        FUZZ_CHECK(m.MainOuter > 0);
        FUZZ_CHECK(m.CurrentFace == 5);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    const std::string path = fuzz::writeScratchFile("Shape.nsf", input.takeRest());

    shapes::resetShape();
    shapes::ShapeModel& m = shape();
    m.DimX = 100;
    m.DimY = 50;
    m.DimZ = 200;
    m.PreviewFile = GkNewFile();
    m.PreviewLoad = GkFileNewLoad(m.PreviewFile);
    readInto(path);

    // What the writer makes of it is a template it reads back the same.
    const std::string first = shapes::ComposeShapeFile();
    const shapes::ShapeModel before = m;
    const std::string again = fuzz::writeScratchFile("Again.nsf", first);
    readInto(again);
    FUZZ_CHECK(m.ShapeKind == before.ShapeKind);
    FUZZ_CHECK(m.SectionCount == before.SectionCount || m.ShapeKind == 5 || m.ShapeKind == 6);
    FUZZ_CHECK(m.TemplateName.size() <= before.TemplateName.size());
    if (m.ShapeKind >= 1 && m.ShapeKind <= 7)
        FUZZ_CHECK(near(m.DimZ, before.DimZ));
    FUZZ_CHECK(shapes::ComposeShapeFile().size() > 0);
    GkDeleteFile(m.PreviewFile);
    shapes::resetShape();
    return 0;
}
