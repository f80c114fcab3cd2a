#pragma once
// The kernel load that the conversion of a pallet program's NL2 or M00-M99 file
// builds in the import slot from the file's records: the product outers
// "nqInputboxXY" + n with their trays of primary packs, cans and bottles, the
// problem outer "nqInput", the pallet base, the unit load placing one inner per
// placed item, and the viewer data, so the result opens like the pallet program's
// own load files. Every step works on the slot's current load and reports
// nothing; a kernel call on a missing outer has no effect.

#include "loadrecords/records.h"

#include <scenecore/gk.h>

#include <cstdint>
#include <string>
#include <vector>

namespace palletimport {

enum class ConvertedFile : uint8_t { Nl2, MFile };

// One product while a conversion runs.
struct ImportProductSide {
    int16_t ShapeKind = 0; // 0 box, 1 and 2 two further box kinds, 3 tray
    float TrayWall = 0; // in the file's length units; 0 when none
    uint32_t Colour = 0; // the product outer's face colour
};

// The records of the file being converted and what the steps derive from them.
struct ConversionRun {
    ConvertedFile file = ConvertedFile::Nl2;
    loadrecords::LoadRecords records;
    int16_t kind = 0; // the NL2 kind; 0 for an M file
    std::vector<ImportProductSide> sides;
    long trayPacks = 0; // the primary packs the trays hold so far
    // "nqInputboxXY" + (i + 1) of the import load, 0 until built: the load is new
    // to the conversion, so no other outer has these keys, and a file of many
    // products is not searched outer by outer for each.
    std::vector<GkHandle> productOuters;

    bool metric() const { return records.input.metric(); }
    // 1 for a metric file, else 25.4 (inches to mm).
    double millimetreFactor() const { return metric() ? 1.0 : 25.4; }
    int productCount() const { return static_cast<int>(records.products.size()); }
    // An M file with one product becomes a plain pallet load, every other file an
    // order fulfilment.
    bool singleProduct() const { return file == ConvertedFile::MFile && productCount() == 1; }
    const loadrecords::ProductRecord& product(int i) const { return records.products[static_cast<std::size_t>(i)]; }
    // The product outer of product number p (1 to N); 0 when none.
    GkHandle productOuter(int p) const
    {
        return p >= 1 && static_cast<std::size_t>(p) <= productOuters.size()
                   ? productOuters[static_cast<std::size_t>(p - 1)]
                   : 0;
    }
};

// Products.
// Entry (i mod 60) + 1 of the product database's colour table.
uint32_t ProductColorByIndex(int index);
void ImportProductRecords(ConversionRun& run);
void BuildProductOuter(ConversionRun& run, int index);
void BuildTrayContents(const ConversionRun& run, int nx, int ny, int nz, int code, GkHandle contents, int n);
// The index in the bottle-script list of "CAN.NSF" (code 101) or "BOT.NSF"; -1.
int FindBottleScript(int code);
void BuildBottleFromScript(GkHandle bottle, int script, double topDiameter, double bottomDiameter, double height);
void WriteImportInputOuter(const ConversionRun& run);
void SetImportLoadType(const ConversionRun& run);
void WriteProductData(ConversionRun& run);

// Pallet base and unit load.
enum class FrameKind : uint8_t { First, Second };
void BuildImportPalletBase(const ConversionRun& run);
// The style file for a pallet name: the pallet-base folder's name + ".PA4", else
// the system folder's "US.PA4" (English files) or "Uk.PA4" (metric), each by
// exact name and then without case. A name that is not one plain file name
// counts as not found.
std::string FindPalletStyleFile(const ConversionRun& run, const std::string& name);
// Fits a pallet read from a style file to L x W in the file's units; a pallet
// without a size (its file could not be read) is left as it is.
void ScalePalletToSize(const ConversionRun& run, GkHandle pallet, double length, double width);
bool BuildNl2Load(const ConversionRun& run);
// False when a placed item names no product, or the file's length scale is 0.
bool BuildImportUnitLoad(const ConversionRun& run, FrameKind frame);
void SetImportGrossWeight();
void WriteImportViewerData(bool single);

} // namespace palletimport
