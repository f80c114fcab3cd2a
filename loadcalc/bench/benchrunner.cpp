/*
 * Runs one instance through a fresh loader, checks and measures the result, and formats outcomes
 * as table, CSV and digest lines. runInstance builds the inputs, times Process with standard
 * output silenced, then reads the error and the results back through the same interface. What it
 * gathers in a RunOutcome is the source for summarise, digestLine and writeCsvRow, none of which
 * touch the loader. The timing stays out of the hash, so digests can be compared between runs of
 * different speed.
 */
#include "benchrunner.h"

#include "benchdigest.h"
#include "loadcalc/cloader.h"
#include "resultchecker.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <ostream>
#include <streambuf>

namespace loadbench {
namespace {

// Keeps the loader's progress texts off the report while it runs.
class SilencedOutput {
public:
    // m_sink is declared before m_saved, so it is already constructed when std::cout is pointed at
    // it. The destructor puts the old buffer back before the sink dies, also when Process throws.
    SilencedOutput() : m_saved(std::cout.rdbuf(&m_sink)) {}
    ~SilencedOutput() { std::cout.rdbuf(m_saved); }
    SilencedOutput(const SilencedOutput&) = delete;
    SilencedOutput& operator=(const SilencedOutput&) = delete;

private:
    struct Sink : std::streambuf {
        // Returning something other than eof reports success; otherwise std::cout would go into a
        // failed state and stay there after the buffer is restored.
        int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
    } m_sink;
    std::streambuf* m_saved;
};

// Replaces each UTF-16 unit outside ASCII by a question mark, so a surrogate pair gives two.
std::string narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// Measures the first vehicle alone, in percent, and gives 0 when there is none. Boxes with an
// unknown orientation code add no volume.
double utilisationOf(const loadcalc::LoaderRecord& in, const loadcheck::LoadResults& results)
{
    if (results.vehicles.empty())
        return 0.0;
    double volume = 0.0;
    for (const auto& box : results.vehicles[0].boxes) {
        int32_t e[3] = {0, 0, 0};
        const auto& type = in.BoxTypes[static_cast<size_t>(std::max(box.Type, 1) - 1)];
        // Extents are tenths of a mm, so their product is divided by 1000 to get cubic mm. A box
        // of 1080 x 760 x 300 mm gives 10800 * 7600 * 3000 / 1000 = 246240000. The cast comes
        // first because that product does not fit 32 bits.
        if (loadcheck::boxExtents(type, box.Orientation, e))
            volume += static_cast<double>(e[0]) * e[1] * e[2] / 1000.0;
    }
    return volume / (in.TrailerLength * in.TrailerWidth * in.TrailerHeight) * 100.0;
}

// Quoted for CSV: doubled quotes inside.
std::string csvText(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        // Line breaks are dropped to keep a CSV record on one line.
        if (c != '\n' && c != '\r')
            out += c;
    }
    return out + "\"";
}

} // namespace

RunOutcome runInstance(const BenchInstance& instance, bool walls)
{
    RunOutcome outcome;
    outcome.className = instance.className;
    outcome.instance = instance.number;
    outcome.walls = walls;
    const loadcalc::LoaderRecord inputs = makeInputs(instance, walls);
    loadcalc::CLoader loader;
    loadcalc::ICLoader& face = loader;
    loadcheck::applyInputs(face, inputs);
    {
        SilencedOutput silence;
        const auto start = std::chrono::steady_clock::now();
        face.Process();
        const auto stop = std::chrono::steady_clock::now();
        outcome.processMs = std::chrono::duration<double, std::milli>(stop - start).count();
    }
    loadcalc::BSTR error;
    face.GetError(&error);
    outcome.errorText = narrow(error);
    const auto results = loadcheck::readResults(face, static_cast<int32_t>(inputs.BoxTypes.size()));
    outcome.failures = loadcheck::checkResults(inputs, results);
    outcome.vehicles = static_cast<int>(results.vehicles.size());
    for (const auto& type : inputs.BoxTypes)
        outcome.boxesAsked += type.Qty;
    // Counts the boxes actually read back, not the loader's own numLoadedBoxes.
    for (const auto& vehicle : results.vehicles)
        outcome.boxesLoaded += static_cast<long>(vehicle.boxes.size());
    outcome.utilisation = utilisationOf(inputs, results);
    // Hashing the error text too makes two runs with equal plans but different errors differ.
    outcome.placementHash = digestHash(placementText(results) + "error " + outcome.errorText + '\n');
    return outcome;
}

std::vector<ClassSummary> summarise(const std::vector<RunOutcome>& outcomes, bool walls)
{
    std::vector<ClassSummary> summaries;
    for (const RunOutcome& o : outcomes) {
        if (o.walls != walls)
            continue;
        auto it = std::find_if(summaries.begin(), summaries.end(),
                               [&](const ClassSummary& s) { return s.className == o.className; });
        if (it == summaries.end()) {
            // Minimum and maximum start at the first outcome's value; a minimum started at 0 would
            // stay there. The means start at 0 and hold sums until the last loop.
            summaries.push_back({o.className, 0, 0.0, o.utilisation, o.utilisation, 0.0, 0.0, 0, 0});
            it = summaries.end() - 1;
        }
        ClassSummary& s = *it;
        ++s.runs;
        s.meanUtilisation += o.utilisation;
        s.minUtilisation = std::min(s.minUtilisation, o.utilisation);
        s.maxUtilisation = std::max(s.maxUtilisation, o.utilisation);
        s.meanMs += o.processMs;
        s.maxMs = std::max(s.maxMs, o.processMs);
        s.failures += o.failures.empty() ? 0 : 1;
        s.errors += o.errorText.empty() ? 0 : 1;
    }
    for (ClassSummary& s : summaries) {
        // runs is at least 1 here, because a summary is created only for an outcome that is then
        // counted.
        s.meanUtilisation /= s.runs;
        s.meanMs /= s.runs;
    }
    return summaries;
}

void printSummaryHeader(std::ostream& out)
{
    out << "class walls  runs  mean%   min%   max%   mean ms   max ms  failures errors\n";
}

void printSummary(std::ostream& out, const ClassSummary& s, bool walls)
{
    char line[160];
    std::snprintf(line, sizeof line, "%-5s %-5s %5d %6.2f %6.2f %6.2f %9.2f %8.2f %9d %6d\n", s.className.c_str(),
                  walls ? "on" : "off", s.runs, s.meanUtilisation, s.minUtilisation, s.maxUtilisation, s.meanMs,
                  s.maxMs, s.failures, s.errors);
    out << line;
}

std::string digestLine(const RunOutcome& o)
{
    char hash[17];
    // Leading zeros keep the hash at the sixteen digits that readDigestFile requires; the array
    // has one more place for the terminator.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(o.placementHash));
    return o.className + ' ' + std::to_string(o.instance) + (o.walls ? " on" : " off") +
        " vehicles=" + std::to_string(o.vehicles) + " boxes=" + std::to_string(o.boxesLoaded) + " hash=" + hash;
}

void writeCsvHeader(std::ostream& out)
{
    out << "class,instance,walls,vehicles,boxes_asked,boxes_loaded,utilisation,process_ms,failures,error,"
           "first_failure\n";
}

void writeCsvRow(std::ostream& out, const RunOutcome& o)
{
    char figures[64];
    std::snprintf(figures, sizeof figures, "%.4f,%.3f", o.utilisation, o.processMs);
    // The row carries the number of failures but the text of the first one alone.
    out << o.className << ',' << o.instance << ',' << (o.walls ? "on" : "off") << ',' << o.vehicles << ','
        << o.boxesAsked << ',' << o.boxesLoaded << ',' << figures << ',' << o.failures.size() << ','
        << csvText(o.errorText) << ',' << csvText(o.failures.empty() ? std::string() : o.failures.front()) << '\n';
}

} // namespace loadbench
