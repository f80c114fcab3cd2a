#pragma once
// The starting profile of a new sectioned shape (bag, bottles, gable end).

namespace shapes {

// Fills rows 0..N of the section table of a new shape from its kind's height
// rule and factor table (N = SectionCount). Writes nothing for an opened shape,
// for the tray and the case, or for a count outside its kind's range (2..12;
// 3..9 for the rectangular and the oval bottle). Rows above N are kept.
void BuildDefaultProfile();

} // namespace shapes
