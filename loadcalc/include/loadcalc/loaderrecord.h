#pragma once
// Everything a CLoader knows: the inputs its setters write, the results that
// Process appends. Units: mm and kg in, tenths of a mm for box positions out,
// mm, kg, percent, inches and pounds for the per-vehicle figures.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace loadcalc {

struct BoxTypeInput {
    std::string TypeName; // Windows-1252 bytes
    double Length = 0.0;
    double Width = 0.0;
    double Height = 0.0;
    double Weight = 0.0;
    int32_t Latype = 0;
    std::array<int32_t, 5> Lagr{}; // Lagr 1..5 at index 0..4
    int32_t Larule = 0;
    int32_t Qty = 0;
};

struct PlacedBox {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double TrueX = 0.0;
    double TrueY = 0.0;
    int32_t Type = 0;
    int32_t Orientation = 0;
    int32_t Stop = 0;
    int32_t Seq = 0;
};

// The per-vehicle lists grow by one entry per vehicle written back and are
// never cleared: a second Process appends after the first. Entry k belongs to
// vehicle k + 1.
struct LoaderRecord {
    int32_t Pdnuma = 0;
    bool BuildWalls = false;
    int32_t InternalOverhang = 0;
    bool CenterLoad = false;
    int32_t StartingHeight = 0;
    int32_t LoadingPriority = 0;
    bool BuildAllLoads = false;
    bool UseSequence = false;
    bool UseOrientation = false;
    int32_t StackRestrictions = 0;
    double TrailerLength = 0.0;
    double TrailerWidth = 0.0;
    double TrailerHeight = 0.0;
    double MaxTrailerHeight = 0.0;
    double TrailerWeight = 0.0;
    double MaxTrailerWeight = 0.0;
    std::vector<BoxTypeInput> BoxTypes;
    std::vector<std::vector<PlacedBox>> Loads;
    std::array<double, 2> AxlePreWgt{};
    std::array<double, 2> AxlePos{};
    std::array<std::vector<double>, 3> CgMm;
    std::array<std::vector<double>, 3> CgInch;
    std::array<std::vector<double>, 2> AxleWgtKg;
    std::array<std::vector<double>, 2> AxleWgtLb;
    std::vector<std::vector<int32_t>> Ldc;
    std::vector<double> LoadEfficiency;
    std::vector<double> ProductLength;
    std::vector<double> ProductWidth;
    std::vector<double> ProductHeight;
    std::vector<double> LoadWeight;
    int32_t MaxTrucks = 300;
    std::string ErrorText; // Windows-1252 bytes
};

} // namespace loadcalc
