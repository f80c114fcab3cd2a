#pragma once
// Inputs of a run as a caller hands them over, in mm and kg. Tests set what
// else they need on top.

#include "loadcalc/loaderrecord.h"

// An empty vehicle whose whole height may be loaded.
inline loadcalc::LoaderRecord vehicleRecord(double length, double width, double height, double payloadKg = 100000.0)
{
    loadcalc::LoaderRecord r;
    r.TrailerLength = length;
    r.TrailerWidth = width;
    r.TrailerHeight = height;
    r.MaxTrailerHeight = height;
    r.MaxTrailerWeight = payloadKg;
    return r;
}

inline loadcalc::BoxTypeInput boxTypeInput(double length, double width, double height, double kg)
{
    loadcalc::BoxTypeInput b;
    b.Length = length;
    b.Width = width;
    b.Height = height;
    b.Weight = kg;
    return b;
}
