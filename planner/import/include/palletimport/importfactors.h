#pragma once
// The factors that carry a sister-program load into the program's units, and the
// rules that apply them to the outers of the import slot. Modelled lengths
// (sizes 1001-1003, section sizes, recess, wall heights, inner positions) take the
// pack scale; stated lengths (1004-1006, 9004, 9005, 9008) the length factor.

#include <cstdint>

#include <scenecore/gk.h>

namespace palletimport {

// Source lengths to the program's: 1 when the units agree, 25.4 for an English
// source in a metric program, 0.0393701 otherwise.
double ImportLengthFactor();
// Source weights to the program's: 1, 0.453597 or 2.2046 by the same rule.
double ImportWeightFactor();
// The sister program's modelled lengths to millimetres: 1 for load type 12, else
// the secondary pack's 1004 / 1001 (x 25.4 for an English source). The pack is
// "nqSecondaryPack" at level 300, else FindImportSecondaryPack's of the unit load;
// a pack missing, of no modelled length or of no stated length gives 1.
double ImportPackScale(GkHandle unitLoad);
// The three factors into the import source (the pack scale as its millimetre factor).
void ComputeImportFactors(GkHandle unitLoad);

// The secondary pack of the unit load (order line i for load type 12); 0 for load
// types that have none.
GkHandle FindImportSecondaryPack(GkHandle unitLoad, int orderLine);

// Halves to the even neighbour.
int32_t RoundHalfEven(double value);

// The rules, with the factors of the import source.
void ModelRescale(GkHandle outer);
void FullRescale(GkHandle outer);
// The target's modelled size from the source's times the pack scale, its stated
// size times the length factor.
void CopyRescale(GkHandle target, GkHandle from);
void PositionRescale(GkHandle outer);
void RescaleIfSet(GkHandle outer, uint16_t id);

} // namespace palletimport
