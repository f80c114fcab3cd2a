#pragma once
// The analysis as properties of the current load: "nqInput" with the problem's
// texts and options, and "nqInputBox<n>" per product (its kernel model, whose
// shape the product builders make). These copy the outers to and from the global
// records; every kernel status goes to common::LastKernelStatus().

#include <cstdint>
#include <string>

#include <scenecore/gk.h>

namespace planner {

void WriteInputOuter();
// A missing outer leaves empty texts, today's date and the count and wizard type
// as they were. A count above 200 deletes the models above 200.
void ReadInputOuter();
void WriteProductOuters();
// Creates an empty box outer for every product number that has none.
void ReadProductOuters();

int16_t ProductRecordKind(int16_t kind);
int16_t KindCodeToProductType(int16_t kind);
int32_t ProductPieces(GkHandle productOuter);

// The stated size (1004-1006, the input's units) and the modelled size (1001-1003,
// the same times the length scale) of an outer.
void WriteStatedSize(GkHandle outer, double length, double width, double height);

// Today's date in the regional short-date format.
std::string TodaysDate();

} // namespace planner
