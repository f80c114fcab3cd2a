/*
 * Parses rows of box types into instances and turns an instance into the input record of a loader.
 * readBenchFile opens the file and hands the stream to readBenchRows, which splits a row, converts
 * its cells and appends the box type to the current instance. Conversion errors gather in one ok
 * flag that the helpers can clear but not set again, so a row is judged once, after its cells are
 * read. makeInputs then changes centimetres to millimetres and rotation flags to an orientation
 * rule.
 */
#include "benchinstance.h"

#include "resultchecker.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace loadbench {
namespace {

// class, instance, container x y z, box type, x y z, six flags, copies.
constexpr size_t kColumnCount = 16;

std::vector<std::string> splitRow(const std::string& line)
{
    std::vector<std::string> cells;
    std::stringstream row(line);
    std::string cell;
    // getline yields no empty cell after a trailing comma, so fifteen values and a final comma
    // still count as fifteen columns.
    while (std::getline(row, cell, ','))
        cells.push_back(cell);
    return cells;
}

int wholeNumber(const std::string& cell, bool& ok)
{
    int value = 0;
    const char* end = cell.data() + cell.size();
    auto [ptr, ec] = std::from_chars(cell.data(), end, value);
    // The whole cell must be used up: "10x" stops at the x and an empty cell gives an error, and
    // both clear ok.
    ok = ok && ec == std::errc() && ptr == end;
    return value;
}

// The six flags pair up by the dimension that stands vertical: (xyz, yxz)
// keep z up, (zyx, yzx) put x up, (xzy, zxy) put y up.
BenchBoxType boxTypeFromRow(const std::vector<std::string>& cells, bool& ok)
{
    BenchBoxType box;
    int v[kColumnCount] = {};
    // Starts at 1 because cell 0 is the class name, so v keeps the column numbers of the row.
    for (size_t i = 1; i < kColumnCount; ++i)
        v[i] = wholeNumber(cells[i], ok);
    box.type = v[5];
    box.dims = {v[6], v[7], v[8]};
    // Either flag of a pair is enough. Flags 1,1,0,0,1,1 in columns 9 to 14 give {false, true,
    // true}: y or z may stand vertical, x may not.
    box.mayStandUp = {v[11] || v[12], v[13] || v[14], v[9] || v[10]};
    box.copies = v[15];
    // Zero copies are accepted, but a dimension has to be at least 1.
    ok = ok && box.dims[0] > 0 && box.dims[1] > 0 && box.dims[2] > 0 && box.copies >= 0;
    ok = ok && (box.mayStandUp[0] || box.mayStandUp[1] || box.mayStandUp[2]);
    return box;
}

[[noreturn]] void refuse(const std::string& path, int lineNumber, const std::string& why)
{
    throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": " + why);
}

} // namespace

std::vector<BenchInstance> readBenchFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(path + ": cannot be read");
    return readBenchRows(in, path);
}

std::vector<BenchInstance> readBenchRows(std::istream& in, const std::string& path)
{
    std::vector<BenchInstance> instances;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        // Files copied through Windows end their lines in CR LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Skipped lines still advance lineNumber, so messages match the line an editor shows.
        if (line.empty() || line[0] == '#')
            continue;
        const auto cells = splitRow(line);
        if (cells.size() != kColumnCount)
            refuse(path, lineNumber, "expected 16 columns");
        bool ok = true;
        const int number = wholeNumber(cells[1], ok);
        const std::array<int, 3> container = {wholeNumber(cells[2], ok), wholeNumber(cells[3], ok),
                                              wholeNumber(cells[4], ok)};
        const BenchBoxType box = boxTypeFromRow(cells, ok);
        if (!ok)
            refuse(path, lineNumber, "not a valid box-type row");
        // Rows are compared with the last instance alone, so the rows of an instance must be
        // adjacent. The same class and number met again further down would open a second instance.
        if (instances.empty() || instances.back().number != number || instances.back().className != cells[0])
            instances.push_back({cells[0], number, container, {}});
        else if (instances.back().container != container)
            refuse(path, lineNumber, "container differs within one instance");
        instances.back().boxTypes.push_back(box);
    }
    return instances;
}

loadcalc::LoaderRecord makeInputs(const BenchInstance& instance, bool walls)
{
    loadcalc::LoaderRecord in;
    // Centimetres to millimetres: a container length of 587 becomes 5870.
    in.TrailerLength = instance.container[0] * 10.0;
    in.TrailerWidth = instance.container[1] * 10.0;
    in.TrailerHeight = instance.container[2] * 10.0;
    in.MaxTrailerHeight = in.TrailerHeight;
    in.TrailerWeight = 0;
    // The box types below are given no weight, so a payload of 1 kg does not limit the load.
    in.MaxTrailerWeight = 1;
    in.UseOrientation = true;
    in.StackRestrictions = 0;
    in.BuildWalls = walls;
    in.BuildAllLoads = false;
    in.LoadingPriority = 1;
    in.InternalOverhang = 0;
    in.StartingHeight = 1;
    in.Pdnuma = static_cast<int32_t>(instance.boxTypes.size());
    for (const BenchBoxType& box : instance.boxTypes) {
        loadcalc::BoxTypeInput type;
        type.TypeName = "T";
        type.TypeName += std::to_string(box.type);
        type.Length = box.dims[0] * 10.0;
        type.Width = box.dims[1] * 10.0;
        type.Height = box.dims[2] * 10.0;
        // With z alone allowed the rule is 3, with y and z it is 6.
        type.Lagr[0] = loadcheck::orientationRuleFor(box.mayStandUp[0], box.mayStandUp[1], box.mayStandUp[2]);
        type.Qty = box.copies;
        in.BoxTypes.push_back(type);
    }
    return in;
}

} // namespace loadbench
