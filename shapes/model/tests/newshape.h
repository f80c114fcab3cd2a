#pragma once
// A new sectioned shape as New makes it: the kind's box and its default profile.

#include <cstdint>

#include "shapes/defaultprofile.h"
#include "shapes/shape.h"

inline void newShape(int16_t kind, int16_t n, double dimX, double dimY, double dimZ, const char* name)
{
    shapes::resetShape();
    auto& m = shapes::shape();
    m.ShapeKind = kind;
    m.SectionCount = n;
    m.DimX = dimX;
    m.DimY = dimY;
    m.DimZ = dimZ;
    m.IsNewShape = 1;
    m.OverallColor = shapes::kWhite;
    m.TemplateName = name;
    shapes::BuildDefaultProfile();
}
