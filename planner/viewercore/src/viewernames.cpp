/*
 * Keeps the program-wide table from diagram ids to outer keys and resolves an id to its outer in
 * the current load. The keys are set first, normally by FillViewerNames; FindDiagramOuter then
 * searches the load anew on each call, so it follows a change of load.
 */
#include "results/viewernames.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <map>

namespace results {

namespace {

std::map<int32_t, std::string>& names()
{
    static std::map<int32_t, std::string> table;
    return table;
}

} // namespace

void setViewerName(int32_t diagramId, const std::string& key)
{
    names()[diagramId] = key;
}

std::string viewerName(int32_t diagramId)
{
    auto found = names().find(diagramId);
    return found == names().end() ? std::string() : found->second;
}

void clearViewerNames()
{
    names().clear();
}

// Id 0, an id without a name and a failed search all give 0.
GkHandle FindDiagramOuter(int32_t diagramId)
{
    if (diagramId == 0)
        return 0;
    const std::string key = viewerName(diagramId);
    if (key.empty())
        return 0;
    GkHandle outer = GkLoadFindOuterByString(common::currentLoad(), key.c_str(), common::PropKey);
    return outer > 0 ? outer : 0;
}

} // namespace results
