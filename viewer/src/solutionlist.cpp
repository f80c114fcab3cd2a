/*
 * Decides which files count as viewable solutions and carries the last list to and from its cache
 * file. The folder's list and the cached one both go through ReadSolutionRow, which loads a file,
 * has rowOfLoad read it and deletes the kernel file again; a file that does not load gives no row.
 * The cache holds only the folder and the names, so units and product always come from the files
 * themselves.
 */
#include "viewer/solutionlist.h"

#include "results/storedsolution.h"

#include "common/folders.h"
#include "common/kernelaccess.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include <platform/files.h>
#include <platform/paths.h>
#include <platform/text.h>
#include <platform/wildcard.h>

#include <scenecore/gk.h>

namespace viewer {

namespace {

constexpr int kPhraseMetric = 36, kPhraseEnglish = 37;
constexpr std::size_t kCacheReadLimit = 1 << 20;

// Turns any result that is not positive into 0, so callers can test the handle as a truth value.
GkHandle outerByKey(GkHandle load, const char* key)
{
    const GkHandle outer = GkLoadFindOuterByString(load, key, common::PropKey);
    return outer > 0 ? outer : 0;
}

std::optional<NLFRec> rowOfLoad(GkHandle load, const std::string& name)
{
    if (load <= 0 || outerByKey(load, results::kViewerSettingsKey) == 0)
        return std::nullopt;
    NLFRec row;
    row.name = name;
    // Zero, the starting value, gives the metric phrase; any other value gives the English one.
    uint16_t units = 0;
    GkGetWord(load, common::PropUnits, &units);
    row.units = common::GetPhrase(units != 0 ? kPhraseEnglish : kPhraseMetric);
    // A load without this outer still makes a row, with product code and name left empty.
    if (const GkHandle input = outerByKey(load, "nqInput")) {
        row.ProductName = common::GetStringProp(input, common::PropProductName);
        row.ProductCode = common::GetStringProp(input, common::PropProductCode);
    }
    return row;
}

} // namespace

std::optional<NLFRec> ReadSolutionRow(const std::string& folder, const std::string& name)
{
    const GkHandle file = GkNewFile();
    std::optional<NLFRec> row;
    if (GkFileLoad(file, (folder + name).c_str()) == 0)
        row = rowOfLoad(GkFileGetLoad(file, 0), name);
    // Reached whether or not the file loaded. The row holds its own strings and so outlives the
    // kernel file.
    GkDeleteFile(file);
    return row;
}

std::vector<NLFRec> ReadSolutionFolder(const std::string& folder)
{
    std::vector<NLFRec> rows;
    for (const std::string& name : platform::wildcard::list(folder, "*.nlf"))
        if (auto row = ReadSolutionRow(folder, name))
            rows.push_back(std::move(*row));
    return rows;
}

bool FolderHoldsSolutionFiles(const std::string& folder)
{
    return platform::wildcard::count(folder, "*.nlf") > 0;
}

std::string IconViewText(const std::string& name)
{
    if (name.size() < 12)
        return name;
    // For example, container.nlf has 13 characters and becomes "container", two blanks and ".nlf";
    // box.nlf with 7 is returned unchanged above. The blanks give the icon view's word wrap a
    // place to break.
    return name.substr(0, 9) + "  " + name.substr(9);
}

SolutionListCache ParseSolutionListCache(std::string_view bytes)
{
    SolutionListCache cache;
    bool first = true;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        // A last line without LF gives npos, and substr then takes all the rest.
        const std::string line = platform::text::trim(bytes.substr(0, end));
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        if (first) {
            // Only an absolute folder: a relative one would be read against
            // whatever folder is current. A folder ending in a backslash still
            // gets its slash: here the backslash is a character of its name.
            if (!line.empty() && line.front() == '/')
                cache.folder = line.back() == '/' ? line : line + '/';
            // The first line is used up even when it gives no folder; the empty folder then makes
            // the test below drop every name.
            first = false;
        } else if (!cache.folder.empty() && platform::paths::isPlainComponent(line)) {
            cache.names.push_back(line);
        }
    }
    return cache;
}

std::string SolutionListCacheText(const std::string& folder, const std::vector<NLFRec>& rows)
{
    std::string text = folder + "\r\n";
    for (const NLFRec& row : rows)
        text += row.name + "\r\n";
    return text;
}

bool WriteSolutionListCache(const std::string& folder, const std::vector<NLFRec>& rows)
{
    return platform::files::writeAtomic(results::SolutionListCachePath(), SolutionListCacheText(folder, rows));
}

std::optional<SolutionListCache> ReadSolutionListCache()
{
    const std::string path = results::SolutionListCachePath();
    if (!common::fileExists(path))
        return std::nullopt;
    // A cache file that cannot be read counts as an empty cache, not as a missing one, so
    // Form_Load does not scan the start folder.
    return ParseSolutionListCache(platform::files::readText(path, kCacheReadLimit).value_or(std::string()));
}

std::vector<NLFRec> ReadCachedRows(const SolutionListCache& cache)
{
    std::vector<NLFRec> rows;
    for (const std::string& name : cache.names)
        if (auto row = ReadSolutionRow(cache.folder, name))
            rows.push_back(std::move(*row));
    return rows;
}

} // namespace viewer
