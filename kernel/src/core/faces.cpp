#include "core/faces.h"

#include <numeric>

namespace gk {
namespace {

// Written so that NaN is out of range.
bool within(double v, double high)
{
    return v >= 0.0 && v <= high;
}

bool storedPercent(double v)
{
    return within(v, 100.001);
}

} // namespace

FaceResult VTrayFaces::setHeights(int face, const std::array<double, kHeights>& values)
{
    if (!isOutsideFace(face))
        return FaceResult::OutOfRange;
    for (double v : values)
        if (!within(v, 100.0))
            return FaceResult::OutOfRange;
    faces[face].heights = values;
    faces[face + kOutsideFaces].heights = values;
    return FaceResult::Ok;
}

FaceResult VTrayFaces::setWidths(int face, std::array<double, kWidths> values)
{
    if (!isOutsideFace(face))
        return FaceResult::OutOfRange;
    for (double v : values)
        if (!within(v, 100.0))
            return FaceResult::OutOfRange;
    double sum = std::accumulate(values.begin(), values.end(), 0.0);
    if (sum > 100.0) {
        double middle = 100.0 - (sum - values[2]);
        if (middle < 0.0)
            return FaceResult::OutOfRange;
        values[2] = middle;
    }
    faces[face].widths = values;
    faces[face + kOutsideFaces].widths = values;
    return FaceResult::Ok;
}

FaceResult CutAwayFaces::setHeights(int face, double bottom, double top)
{
    if (!isOutsideFace(face) || !within(bottom, 100.0) || !within(top, 100.001) || bottom + top > 100.0)
        return FaceResult::OutOfRange;
    for (int f : {face, face + kOutsideFaces}) {
        faces[f].bottom = bottom;
        faces[f].top = top;
    }
    return FaceResult::Ok;
}

FaceResult CutAwayFaces::setWidths(int face, double left, double right)
{
    if (!isOutsideFace(face) || !within(left, 100.0) || !within(right, 100.0) || left + right > 100.001)
        return FaceResult::OutOfRange;
    for (int f : {face, face + kOutsideFaces}) {
        faces[f].left = left;
        faces[f].right = right;
    }
    return FaceResult::Ok;
}

void flatten(const VTrayFaces& f, std::span<double, VTrayFaces::kValueCount> out)
{
    std::size_t i = 0;
    for (const auto& face : f.faces) {
        for (double v : face.heights)
            out[i++] = v;
        for (double v : face.widths)
            out[i++] = v;
    }
}

void flatten(const CutAwayFaces& f, std::span<double, CutAwayFaces::kValueCount> out)
{
    std::size_t i = 0;
    for (const auto& face : f.faces)
        for (double v : {face.bottom, face.top, face.left, face.right})
            out[i++] = v;
}

bool unflatten(std::span<const double, VTrayFaces::kValueCount> in, VTrayFaces& f)
{
    for (double v : in)
        if (!storedPercent(v))
            return false;
    std::size_t i = 0;
    for (auto& face : f.faces) {
        for (double& v : face.heights)
            v = in[i++];
        for (double& v : face.widths)
            v = in[i++];
    }
    return true;
}

bool unflatten(std::span<const double, CutAwayFaces::kValueCount> in, CutAwayFaces& f)
{
    for (double v : in)
        if (!storedPercent(v))
            return false;
    std::size_t i = 0;
    for (auto& face : f.faces) {
        face.bottom = in[i++];
        face.top = in[i++];
        face.left = in[i++];
        face.right = in[i++];
    }
    return true;
}

} // namespace gk
