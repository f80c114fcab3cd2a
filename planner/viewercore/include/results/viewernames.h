#pragma once
// The viewer's name table: for each diagram id the key (property 5005) of the
// outer of the current load that the results window shows for it.

#include <cstdint>
#include <string>

#include <scenecore/gk.h>

namespace results {

void setViewerName(int32_t diagramId, const std::string& key);
// "" for an id without a name.
std::string viewerName(int32_t diagramId);
void clearViewerNames();

// The outer of the current load shown for the diagram id; 0 for id 0, an id
// without a name or an outer that is missing.
GkHandle FindDiagramOuter(int32_t diagramId);

} // namespace results
