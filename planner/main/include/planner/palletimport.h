#pragma once
// What the product models need of the import of pallet-program files: the import
// source and the pattern queries over the kernel. The import itself (planner/import)
// builds on these.

#include <cstdint>
#include <functional>
#include <string>

#include <scenecore/gk.h>

class QWidget;

namespace planner {

class MainForm;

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
// Sets up the pallet extras of a built unit load o in the load: with restack its
// layers are refreshed from their patterns and stacked first; the caps are built
// again (with the top board) only when an item of o asks for a cap; the corner
// posts when o's 3101 is 1.
void SetupPalletExtras(GkHandle palletLoad, GkHandle load, bool restack);
// Adds the product of a one-product object file (the path with or without its
// ".ZQP") as product CurrentProductIndex() + 1, through the adder the import
// installs; false without one, or when the adder added nothing.
bool AddObjectFileProduct(const std::string& path);
// True once the import has installed its adder: callers may then replace a
// product with an object file's (before that they keep the product).
bool ObjectFileProductsBuilt();
// The Database menu's pallet-load items that the import's windows serve; the
// import installs them, and without it the items do nothing.
struct PalletImportCommands {
    std::function<void(QWidget* parent)> browseObjectFiles; // the object chooser in mode 2
    std::function<void(MainForm& window)> importKcf; // a line-coded text file as the analysis
    // Items 7 to 9: a pallet-program file shown in the load-file viewer.
    std::function<void(MainForm& window)> importPalletLoad, importOrderFulfilment, importProduct;
};
void setPalletImportCommands(PalletImportCommands commands);
const PalletImportCommands& palletImportCommands();

using ObjectFileProductAdder = std::function<bool(const std::string& path)>;
void setObjectFileProductAdder(ObjectFileProductAdder adder);

} // namespace planner
