#pragma once
// The analysis being edited, as the global records every window, the calculation
// and the record files read: the problem texts, the product count and index, the
// unit flag and length scale, and the user texts. The product, rule and shape
// records themselves are the arrays of loadrecords::loadRecords().

#include <array>
#include <cstdint>
#include <string>

#include "common/units.h"
#include "common/usertext.h"
#include "loadrecords/records.h"

namespace planner {

inline constexpr int kMaxProducts = 200;
using common::kMmPerInch;
using common::kPoundsPerKg;

struct ProblemTexts {
    std::string Name; // 50 characters
    std::string Code; // 25
    std::string Date; // 10, the regional short date
    std::array<std::string, 4> Customer; // 40, 40, 20 and 20
};
ProblemTexts& problemTexts();

// Six lines of 70 characters: the problem's description from the user's settings.
using common::userTextLines;

// 1 to 200 while products exist; equal to the count of the input record.
int16_t& ProductCount();
// 0-based: the product being built or edited.
int16_t& CurrentProductIndex();

// Set by every edit of the open analysis' products, vehicle, options and texts;
// cleared when an analysis is opened or made new and when it is saved. Routes
// without a user (the batch file) never set it.
bool& AnalysisChanged();

// 0 metric (mm, kg), 1 English (in, lb); every stated length times the scale
// gives millimetres.
struct ProgramUnits {
    int16_t Flag = 0;
    double LengthScale = 1;
    bool english() const { return Flag == 1; }
};
ProgramUnits& programUnits();
// Sets the flag, the scale, the path table's units and the input record's letter.
void SetProgramUnits(int16_t flag);

// Product i of the records (0-based); the arrays must hold it.
loadrecords::ProductRecord& productRecord(int i);
loadrecords::ProductRuleRecord& ruleRecord(int i);
loadrecords::ProductShapeRecord& shapeRecord(int i);
// The three product arrays resized together to count cleared elements.
void ResizeProductArrays(int count);
// The product count, in the global and in the input record, with the three product
// arrays resized to it and what they hold below it kept.
void SetProductCount(int count);

// The size fields of a product record in one unit set.
struct ProductSize {
    float Length = 0, Width = 0, Height = 0, Weight = 0;
};
ProductSize MetricSize(const loadrecords::ProductRecord& record);
ProductSize EnglishSize(const loadrecords::ProductRecord& record);
void SetMetricSize(loadrecords::ProductRecord& record, const ProductSize& size);
void SetEnglishSize(loadrecords::ProductRecord& record, const ProductSize& size);
// The set the input's units name.
ProductSize InputSize(const loadrecords::ProductRecord& record);
// Stores size in the input's set and derives the other one.
void SetInputSize(loadrecords::ProductRecord& record, const ProductSize& size);
// The tray wall height of the shape record in the input's units.
float InputTrayWall(const loadrecords::ProductShapeRecord& shape);

// The 16-bit field at a product record's offset, and a fixed text of it trimmed.
int16_t recordValue(const loadrecords::ProductRecord& record, std::size_t at);
std::string recordText(const loadrecords::ProductRecord& record, std::size_t at, std::size_t n);

// Puts every record of this file back to its start state (for tests).
void resetInputGlobals();

} // namespace planner
