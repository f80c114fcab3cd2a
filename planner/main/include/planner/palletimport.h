#pragma once
// What the product models need of the import of pallet-program files: the import
// source and the pattern queries over the kernel. The import itself (planner/import)
// builds on these.

#include <cstdint>
#include <string>

#include <scenecore/gk.h>

namespace planner {

// The pallet-program file being imported, one record for the program. Paths keep
// the case of the file as chosen, since the file system is case-sensitive.
struct ImportSourceRecord {
    std::string Path; // full path of the source, or of its converted kernel file
    std::string Name; // the file name without folder
    std::string ObjectFileName; // the one-product object file to be written
    std::string ObjectFilePath;
    int16_t LoadType = 0; // 5031 of the source's load; kept when a load lacks it
    int16_t Units = 0; // 5040: 0 metric, 1 English
    int16_t Count = 0; // order lines, or 1
    double LengthFactor = 1;
    double MillimetreFactor = 1;
    double WeightFactor = 1;
};
ImportSourceRecord& ImportSource();
void resetImportSource();

// The outer placed by the outer's inner whose sequence number is its 5418; 0 when
// there is no such inner.
GkHandle GetContentInnerOuter(GkHandle outer);
// The outer holding a pallet load's pattern content: GetContentInnerOuter for a
// pattern of kind 3 or 4, else the outer itself.
GkHandle GetPatternContentOuter(GkHandle outer);
// The pattern kind is 3, respectively 4: 5397 of the outer that the outer's
// trimmed link key (5410) names in the outer's own load, or, when it names none,
// the outer's own 5397.
bool IsPatternKind3(GkHandle outer);
bool IsPatternKind4(GkHandle outer);
// True when no inner of the outer's pattern content places a layer (level 375).
bool HasNoLayerInners(GkHandle outer);
// Rebuilds the caps, top board and corner posts of a pallet load in the load as
// its properties ask; with restack the load's inners are stacked first.
void SetupPalletExtras(GkHandle palletLoad, GkHandle load, bool restack);
// Adds the product of a one-product object file as the newest product; false
// while the import is not built.
bool AddObjectFileProduct(const std::string& path);
// False while AddObjectFileProduct is not built (the import of pallet-program
// files comes with its own issue): callers then keep the product they would replace.
bool ObjectFileProductsBuilt();

} // namespace planner
