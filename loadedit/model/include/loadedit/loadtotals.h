#pragma once
// What the placed items of a load come to: extent, count, weight, volume and
// centre of gravity; the weight of the whole load, of one product or of one
// layer; the vehicle's payload; and for a vehicle load the weight each axle and
// each floor section carries, written back into the file's records.

#include "loadedit/layer.h"

#include <statics/statics.h>

#include <array>
#include <vector>

namespace loadedit {

class CInnerType;
class CLoadModel;

// The totals of layers 1 and up into load.totals.
void ComputeLoadTotals(CLoadModel& load);

double GetLayerWeight(const CLayer::BlockList& blocks);
double GetLayerInnerTypeWeight(const CLayer::BlockList& blocks, const CInnerType* type);
// Layers 1 and up; 0 for a load of fewer than two layers.
double GetLoadWeight(const CLoadModel& load);
double GetInnerTypeWeight(const CLoadModel& load, const CInnerType* type);
// The vehicle record's maximum gross weight less its tare, as the file has them.
double GetPayloadLimit(const CLoadModel& load);

// The file measures axle positions and section boundaries from the front of a
// vehicle, the far end of the load's x, and the centre of gravity it hands back
// too; the main program stands its items from the other end of its maximum load
// length and width (else its inside ones). These are the lengths the load's x
// and y are turned round by (internal units); for other loads the space's.
struct WeighingFrame {
    int32_t length = 0, width = 0;
};
WeighingFrame GetWeighingFrame(const CLoadModel& load);

// The weighing's view of the load, in millimetres of the load's own frame: every
// single item of layers 1 and up for the axles, every block whole for the
// sections (as the axle positions and section boundaries of the load).
std::vector<statics::PlacedWeight> AxleWeighingItems(const CLoadModel& load);
std::vector<statics::PlacedWeight> SectionWeighingItems(const CLoadModel& load);

// The four axle weights from their starting values (unchanged in view mode 0 or
// without axles): the lever rule on the first two axles; two axles at one place
// share the load half and half.
void ComputeAxleWeights(const CLoadModel& load, std::array<double, 4>& axles);
// The weights over the sections A, B, C (from 0; unchanged in view mode 0 or
// without sections).
void ComputeSectionWeights(const CLoadModel& load, std::array<double, 3>& sections);

// The weight step of a recalculation in view mode 1: for a vehicle load the axle
// and section weights into their records and the load's weights; for every load
// the summary's size, weight, centre of gravity and efficiency.
void WriteLoadFigures(CLoadModel& load);

} // namespace loadedit
