/*
 * Holds the program-wide input state behind accessor functions: the problem texts, product count
 * and index, unit system and change flag live in function-local statics, while the product, rule
 * and shape rows sit in the shared load records. The three row arrays run in parallel, so one
 * zero-based index addresses the same product in each of them. Sizes are stored in both metric and
 * English form, and the current unit setting decides which form is read as input. Writing through
 * SetInputSize refreshes both forms together.
 */
#include "planner/inputrecords.h"

#include "planner/palletimport.h"

#include "common/pathtable.h"

#include "platform/text.h"

namespace planner {

using loadrecords::ProductRecord;

ProblemTexts& problemTexts()
{
    static ProblemTexts texts;
    return texts;
}

int16_t& ProductCount()
{
    static int16_t count = 1;
    return count;
}

int16_t& CurrentProductIndex()
{
    static int16_t index = 0;
    return index;
}

ProgramUnits& programUnits()
{
    static ProgramUnits units;
    return units;
}

// Any flag other than 1 selects metric. The choice is written to three places that must agree: the
// units object with its factor to millimetres, the path table, and the letter E or M in the input
// record.
void SetProgramUnits(int16_t flag)
{
    auto& units = programUnits();
    units.Flag = flag == 1 ? 1 : 0;
    units.LengthScale = units.english() ? kMmPerInch : 1.0;
    common::pathTable().Units = units.Flag;
    loadrecords::loadRecords().input.setText(loadrecords::InputDataRecord::kUnitsLetter, 1,
                                             units.english() ? "E" : "M");
}

ProductRecord& productRecord(int i)
{
    return loadrecords::loadRecords().products.at(static_cast<std::size_t>(i));
}
loadrecords::ProductRuleRecord& ruleRecord(int i)
{
    return loadrecords::loadRecords().rules.at(static_cast<std::size_t>(i));
}
loadrecords::ProductShapeRecord& shapeRecord(int i)
{
    return loadrecords::loadRecords().shapes.at(static_cast<std::size_t>(i));
}

// Discards the existing rows and leaves blank ones, at least one even for a count of zero.
// ProductCount is not touched here.
void ResizeProductArrays(int count)
{
    auto& records = loadrecords::loadRecords();
    const auto n = static_cast<std::size_t>(count < 1 ? 1 : count);
    records.products.assign(n, {});
    records.rules.assign(n, {});
    records.shapes.assign(n, {});
}

// Unlike ResizeProductArrays this keeps the rows that still fit. The count must not be negative,
// because it is converted to an unsigned size; after zero, any row access throws from at().
void SetProductCount(int count)
{
    ProductCount() = static_cast<int16_t>(count);
    auto& records = loadrecords::loadRecords();
    records.input.setInteger(loadrecords::InputDataRecord::kProductCount, ProductCount());
    const auto n = static_cast<std::size_t>(count);
    records.products.resize(n);
    records.rules.resize(n);
    records.shapes.resize(n);
}

namespace {

ProductSize sizeAt(const ProductRecord& record, std::size_t at)
{
    return {record.single(at), record.single(at + 4), record.single(at + 8), record.single(at + 12)};
}

void setSizeAt(ProductRecord& record, std::size_t at, const ProductSize& size)
{
    record.setSingle(at, size.Length);
    record.setSingle(at + 4, size.Width);
    record.setSingle(at + 8, size.Height);
    record.setSingle(at + 12, size.Weight);
}

} // namespace

ProductSize MetricSize(const ProductRecord& record)
{
    return sizeAt(record, ProductRecord::kMetric);
}
ProductSize EnglishSize(const ProductRecord& record)
{
    return sizeAt(record, ProductRecord::kEnglish);
}
void SetMetricSize(ProductRecord& record, const ProductSize& size)
{
    setSizeAt(record, ProductRecord::kMetric, size);
}
void SetEnglishSize(ProductRecord& record, const ProductSize& size)
{
    setSizeAt(record, ProductRecord::kEnglish, size);
}

ProductSize InputSize(const ProductRecord& record)
{
    return programUnits().english() ? EnglishSize(record) : MetricSize(record);
}

// The other unit form is derived from the one entered: a length of 10 entered in inches is also
// stored as 10 * kMmPerInch, and the weight is divided by kPoundsPerKg.
void SetInputSize(ProductRecord& record, const ProductSize& size)
{
    if (programUnits().english()) {
        SetEnglishSize(record, size);
        SetMetricSize(record,
                      {static_cast<float>(size.Length * kMmPerInch), static_cast<float>(size.Width * kMmPerInch),
                       static_cast<float>(size.Height * kMmPerInch), static_cast<float>(size.Weight / kPoundsPerKg)});
    } else {
        SetMetricSize(record, size);
        SetEnglishSize(record,
                       {static_cast<float>(size.Length / kMmPerInch), static_cast<float>(size.Width / kMmPerInch),
                        static_cast<float>(size.Height / kMmPerInch), static_cast<float>(size.Weight * kPoundsPerKg)});
    }
}

float InputTrayWall(const loadrecords::ProductShapeRecord& shape)
{
    return programUnits().english() ? shape.TrayWallEnglish : shape.TrayWallMetric;
}

int16_t recordValue(const ProductRecord& record, std::size_t at)
{
    return record.integer(at);
}

std::string recordText(const ProductRecord& record, std::size_t at, std::size_t n)
{
    return platform::text::trim(record.text(at, n));
}

bool& AnalysisChanged()
{
    static bool changed = false;
    return changed;
}

void resetInputGlobals()
{
    AnalysisChanged() = false;
    problemTexts() = {};
    userTextLines() = {};
    ProductCount() = 1;
    CurrentProductIndex() = 0;
    programUnits() = {};
    // Must come before ResizeProductArrays, since replacing the records would throw away the blank
    // first row made there.
    loadrecords::loadRecords() = {};
    ResizeProductArrays(1);
    resetImportSource();
}

} // namespace planner
