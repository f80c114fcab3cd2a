#pragma once
// The rows of the solution-list dialog and its cache, without a window: which
// files of a folder are viewable stored solutions (each read whole through the
// kernel), what a row shows, and the cache of the last list that brings the
// same list back after the results window closes.
//
// Names and folders keep their letter case as they stand on disk: a lower-cased
// path names another file, or none, on a file system that tells case apart.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

// One listed solution; name is the file name with its extension and the row's key.
struct NLFRec {
    std::string name;
    std::string units; // phrase 36 (metric) or 37 (English)
    std::string ProductCode;
    std::string ProductName;
};

// The row of folder + name when the file loads through the kernel and its first
// load holds the viewer settings outer; nothing otherwise. The kernel file is
// let go in every case.
std::optional<NLFRec> ReadSolutionRow(const std::string& folder, const std::string& name);

// The rows of every "*.nlf" file of the folder (any letter case), in the order
// the folder listing gives them, files that are no viewable solution left out.
std::vector<NLFRec> ReadSolutionFolder(const std::string& folder);
// True when the folder holds a file matching "*.nlf", viewable or not.
bool FolderHoldsSolutionFiles(const std::string& folder);

// The text a row shows in the icon view: a name of 12 characters or more is
// split after its ninth character by two blanks.
std::string IconViewText(const std::string& name);

// The cache: the folder on line 1, one listed name a line after it, CRLF.
struct SolutionListCache {
    std::string folder; // with a trailing '/'
    std::vector<std::string> names; // each one plain path component
};
// Any bytes give a folder and names; a line that is not one plain path component
// (a "..", a path, an empty line) is dropped, so no cached name reaches outside
// the cached folder. A first line that is no absolute folder gives no folder
// and no names.
SolutionListCache ParseSolutionListCache(std::string_view bytes);
std::string SolutionListCacheText(const std::string& folder, const std::vector<NLFRec>& rows);
// Written through the atomic writer at results::SolutionListCachePath(); false
// when it could not be written.
bool WriteSolutionListCache(const std::string& folder, const std::vector<NLFRec>& rows);
// Nothing when there is no cache file.
std::optional<SolutionListCache> ReadSolutionListCache();
// The rows of the cached names that still load, in the cache's order.
std::vector<NLFRec> ReadCachedRows(const SolutionListCache& cache);

} // namespace viewer
