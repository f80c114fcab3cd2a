/*
 * Runs container-loading instances from CSV files through the loader and reports whether the
 * results hold up. runBenchCommand turns the arguments into a BenchOptions, lists the class files,
 * gives the loader its log file and opens the requested outputs before the first run. runAll then
 * writes rows and digest lines as it goes and collects the outcomes, from which report prints the
 * summary and derives exit code 0 or 1. Helpers signal trouble by throwing, and the one catch in
 * runBenchCommand turns that into exit code 2.
 */
#include "benchcommand.h"

#include "benchdigest.h"
#include "benchrunner.h"
#include "loadcalc/loaderfiles.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace loadbench {
namespace {

namespace fs = std::filesystem;

// Counted over the whole command and not per run, so a loader that fails everywhere does not flood
// the error stream.
constexpr size_t kFailuresShown = 10;

const char* const usage =
    "usage: loadcalc-bench [FOLDER] [--class NAME]... [--first N] [--all]\n"
    "                      [--walls on|off|both] [--csv FILE] [--digest FILE] [--catalogue FILE]\n"
    "Runs every container-loading instance of FOLDER (one CSV file per class; default data/bench)\n"
    "through the loader, walls on and off, proves each result and prints a summary per class.\n"
    "  --class NAME      only this class (the file's name without .csv); may repeat\n"
    "  --first N         only the first N instances of each class; --all undoes it\n"
    "  --walls SETTING   on, off or both (default both)\n"
    "  --csv FILE        one row per run: counts, utilisation, time, first broken rule\n"
    "  --digest FILE     one line per run with a hash of every placement and derived figure\n"
    "  --catalogue FILE  the message catalogue for the loader's error texts\n"
    "  --help            this text\n"
    "Exit code 0 when every result is sound, 1 when one is not, 2 for a bad command line\n"
    "or an instance folder or file that cannot be read.\n";

// The defaults run the whole default folder with walls on and off. An empty classes set means no
// filter, and an empty csvPath or digestPath means that file is not written.
struct BenchOptions {
    std::string folder = "data/bench";
    std::set<std::string> classes;
    int first = 0; // 0: every instance
    bool wallsOn = true, wallsOff = true;
    std::string csvPath;
    std::string digestPath;
    std::string cataloguePath;
    bool help = false;
};

// The text must be a number from its first character to its last: "12x" stops early, "0" and "-3"
// are below 1 and a number too large for int sets error, so all of these throw.
int parseCount(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < 1)
        throw std::invalid_argument("--first needs a whole number above 0");
    return value;
}

void parseWalls(const std::string& value, BenchOptions& o)
{
    if (value != "on" && value != "off" && value != "both")
        throw std::invalid_argument("--walls takes on, off or both");
    // Each flag is cleared only by the opposite word: "on" leaves wallsOff false, "off" leaves
    // wallsOn false, and "both" sets the two again after an earlier --walls.
    o.wallsOn = value != "off";
    o.wallsOff = value != "on";
}

// Reads from left to right, so a repeated option overrides the earlier one, except --class, which
// adds to the set. --help does not stop the reading, so a bad argument after it still throws. One
// folder may be given; a second is refused as an unknown argument.
BenchOptions parseOptions(int argc, const char* const* argv)
{
    BenchOptions o;
    bool folderSeen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read a value as an
        // option. The next argument is taken as it stands, even if it begins with a dash.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--class")
            o.classes.insert(value());
        else if (arg == "--first")
            o.first = parseCount(value());
        else if (arg == "--all")
            o.first = 0;
        else if (arg == "--walls")
            parseWalls(value(), o);
        else if (arg == "--csv")
            o.csvPath = value();
        else if (arg == "--digest")
            o.digestPath = value();
        else if (arg == "--catalogue")
            o.cataloguePath = value();
        else if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg.starts_with("-") || folderSeen)
            throw std::invalid_argument("unknown argument " + arg);
        else {
            o.folder = arg;
            folderSeen = true;
        }
    }
    return o;
}

// "BR10" after "BR9": by the letters, then by the number that follows.
bool classBefore(const fs::path& a, const fs::path& b)
{
    // "BR9" gives ("BR", 9) and "BR10" gives ("BR", 10), so 9 comes first, where comparing the
    // plain text would put "BR10" first. A name without digits gets -1 and sorts ahead of numbered
    // names with the same letters.
    auto key = [](const fs::path& p) {
        const std::string stem = p.stem().string();
        const size_t digits = stem.find_first_of("0123456789");
        const std::string prefix = stem.substr(0, digits);
        const long number = digits == std::string::npos ? -1 : std::atol(stem.c_str() + digits);
        return std::make_pair(prefix, number);
    };
    return key(a) < key(b);
}

std::vector<fs::path> classFiles(const BenchOptions& o)
{
    std::error_code error;
    // The error_code form does not throw when the folder cannot be opened, so the message below
    // can name it.
    fs::directory_iterator entries(o.folder, error);
    if (error)
        throw std::runtime_error("cannot read the instance folder " + o.folder + ": " + error.message());
    std::vector<fs::path> files;
    for (const auto& entry : entries) {
        const fs::path& p = entry.path();
        if (p.extension() != ".csv")
            continue;
        if (o.classes.empty() || o.classes.count(p.stem().string()))
            files.push_back(p);
    }
    // A directory is listed in no fixed order; sorting keeps the rows, the digest lines and the
    // failures shown in the same order from one call to the next.
    std::sort(files.begin(), files.end(), classBefore);
    if (files.empty())
        throw std::runtime_error("no instance file found in " + o.folder);
    return files;
}

// The error log of the runs goes to a folder of its own that only this user can read.
std::string privateLogPath()
{
    // mkdtemp overwrites the six X characters in place, so afterwards pattern holds the real
    // folder name. The log file itself is not made here, and runBenchCommand relies on that.
    std::string pattern = (fs::temp_directory_path() / "loadcalc-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    return pattern + "/lpm.log";
}

// Null means the output was not asked for. The streams belong to runBenchCommand and must outlive
// runAll.
struct RunOutputs {
    std::ostream* csv = nullptr;
    std::ostream* digest = nullptr;
};

// Opened before the first run, so a path that cannot be written costs no runs.
std::ofstream openOutput(const std::string& path)
{
    std::ofstream file(path);
    if (!file)
        throw std::runtime_error("cannot write " + path);
    return file;
}

// Runs each instance with walls on and then off, leaving out a setting that was not asked for.
// Output is written straight after each run, so an exception in a later one does not lose the rows
// before it.
std::vector<RunOutcome> runAll(const BenchOptions& o, const std::vector<fs::path>& files, const RunOutputs& outputs,
                               std::ostream& err)
{
    std::vector<RunOutcome> outcomes;
    size_t shown = 0;
    for (const fs::path& file : files) {
        std::vector<BenchInstance> instances = readBenchFile(file.string());
        // The size is compared first because resize would otherwise pad a shorter class with empty
        // instances.
        if (o.first > 0 && instances.size() > static_cast<size_t>(o.first))
            instances.resize(static_cast<size_t>(o.first));
        for (const BenchInstance& instance : instances) {
            for (bool walls : {true, false}) {
                if ((walls && !o.wallsOn) || (!walls && !o.wallsOff))
                    continue;
                outcomes.push_back(runInstance(instance, walls));
                // This reference holds until the next push_back, which may move the outcomes.
                const RunOutcome& r = outcomes.back();
                if (outputs.csv)
                    writeCsvRow(*outputs.csv, r);
                if (outputs.digest)
                    *outputs.digest << digestLine(r) << '\n';
                // shown carries over from run to run, so the limit of ten lines is shared by all
                // of them.
                for (size_t k = 0; k < r.failures.size() && shown < kFailuresShown; ++k, ++shown)
                    err << r.className << " " << r.instance << (walls ? " walls on: " : " walls off: ") << r.failures[k]
                        << '\n';
            }
        }
    }
    return outcomes;
}

// Linux gives ru_maxrss in kilobytes, and report divides by 1024 to print megabytes.
long peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One failure or error in any class summary, with walls on or off, makes the exit code 1.
int report(const std::vector<RunOutcome>& outcomes, std::ostream& out)
{
    printSummaryHeader(out);
    bool sound = true;
    for (bool walls : {true, false}) {
        for (const ClassSummary& s : summarise(outcomes, walls)) {
            printSummary(out, s, walls);
            sound = sound && s.failures == 0 && s.errors == 0;
        }
    }
    std::vector<double> times;
    for (const RunOutcome& r : outcomes)
        times.push_back(r.processMs);
    std::sort(times.begin(), times.end());
    // With an even number of runs this is the upper of the two middle times: for four runs, index
    // 2, the third smallest. No runs at all give 0.
    const double median = times.empty() ? 0.0 : times[times.size() / 2];
    out << outcomes.size() << " runs, median Process " << median << " ms, peak memory " << peakMemoryKb() / 1024
        << " MB\n";
    return sound ? 0 : 1;
}

} // namespace

int runBenchCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    try {
        const BenchOptions o = parseOptions(argc, argv);
        if (o.help) {
            out << usage;
            return 0;
        }
        // The class files come before the log folder, so a bad instance folder ends the command
        // without leaving a temporary folder.
        const std::vector<fs::path> files = classFiles(o);
        const std::string logPath = privateLogPath();
        loadcalc::SetFiles(logPath, o.cataloguePath);
        // Declared outside the blocks below because outputs keeps pointers to them while runAll
        // writes.
        std::ofstream csvFile, digestFile;
        RunOutputs outputs;
        if (!o.csvPath.empty()) {
            csvFile = openOutput(o.csvPath);
            writeCsvHeader(csvFile);
            outputs.csv = &csvFile;
        }
        if (!o.digestPath.empty()) {
            digestFile = openOutput(o.digestPath);
            outputs.digest = &digestFile;
        }
        const auto outcomes = runAll(o, files, outputs, err);
        // The log file's existence is the sign that something was logged, and then it is kept for
        // the user. Otherwise the folder is empty and is removed, since remove takes away an empty
        // folder.
        if (fs::exists(logPath))
            err << "errors were logged in " << logPath << '\n';
        else
            fs::remove(fs::path(logPath).parent_path());
        return report(outcomes, out);
    } catch (const std::exception& e) {
        err << "loadcalc-bench: " << e.what() << '\n';
        return 2;
    }
}

} // namespace loadbench
