#pragma once
// Copies of kernel outers between loads, shared by the object-file writers and the
// additions to the analysis: properties by class, an outer of the same shape
// class, inners by key, pallets, bins, arrangements and layers. Keys of the source
// are changed where the copies say so, so a source is copied once.

#include <cstdint>
#include <string>
#include <vector>

#include <scenecore/gk.h>

namespace palletimport {

// Lets the program paint once, without user input, so nothing can start another
// import while a copy runs; nothing without a running application.
void YieldToPainting();

// Every property of the source onto the target by its class: texts trimmed (whole,
// however long), DWord and Long both written as 32-bit unsigned with their bits,
// Double, Short and Word as they are. A source of 0 copies nothing.
void CopyAllProperties(GkHandle source, GkHandle target);

// Shape-class tests of a pack or section (sizes rounded to whole numbers where the
// test says "not 0").
bool IsConeSection(GkHandle outer);
bool IsTrapSection(GkHandle outer);
bool IsBagPack(GkHandle outer);
bool IsVTrayPack(GkHandle outer);
bool IsCutAwayPack(GkHandle outer);

// A new outer of the load in the source's shape class; composite packs (offset
// trapezoid, oval and round bottles, bags) get their sections copied and placed
// and are stacked; V-trays and cut-away cases get their per-face values. The
// caller copies the properties.
GkHandle NewOuterOfSameShape(GkHandle source, GkHandle load);

struct InnerEntry {
    std::string key; // the item's key (5005)
    int32_t x = 0, y = 0, z = 0;
    int16_t orientation = 0;
};
// One entry per inner of the outer in sequence order.
std::vector<InnerEntry> ListInners(GkHandle outer);
// For each entry in order, when the load has an outer of the entry's key: an inner
// of the outer at the entry's place holding it, next in sequence. Entries whose
// key the load lacks add nothing (and leave no gap in the sequence).
void RecreateInners(GkHandle load, GkHandle outer, const std::vector<InnerEntry>& entries);

// The class a missing item outer is made in.
enum class SectionClass {
    Box,
    TrapOrCone, // a trapezoid when the section's 1038 is not 0, else a cone
    EllipticCone,
    Cone,
    Trapezoid,
};
// For each inner of the outer whose item's key the load lacks: a new outer of the
// class with all the item's properties.
void CopyMissingItemOuters(GkHandle outer, GkHandle load, SectionClass kind = SectionClass::Box);

// A box when the pallet has no inners, else a pallet outer of the load from
// "US.PA4" in the system folder with its part outers deleted (a box when that
// file cannot be read).
GkHandle NewPalletOuterFor(GkHandle pallet, GkHandle load);
// The pallet with its properties and its parts placed as in the source.
GkHandle CopyPallet(GkHandle pallet, GkHandle load);
// The bins the build places, copied and placed in the new build of the load; the
// list of the build's inners is handed back for re-keying.
std::vector<InnerEntry> CopyBins(GkHandle build, GkHandle newBuild, GkHandle load);

// A pack's image file (3237, one plain name) kept when the images folder has it,
// copied there from the sister program's images folder when that has it; else
// the pack falls back to its colours (2382 = 0, 3236 and 3237 removed).
void SettleImageFile(GkHandle pack);

// The keys an arrangement's copied primary pack, its sections and its dividers get.
struct ArrangementKeys {
    std::string primaryPack; // the primary pack itself
    std::string sectionStem; // + the section's inner sequence
    std::string dividerStem; // + (for object files) the divider key after its first "v"
    bool dividerKeepsTail = true;
};
// The object files' keys: "nqBuild" + q + "PP" + s, "nqBuild" + q + "PPinner" + k,
// "nqBuild" + q + "Div" + the rest of the divider's key.
ArrangementKeys ObjectFileArrangementKeys(int q, int s);
// Copies the arrangement's primary packs and dividers that the load lacks,
// re-keying each source item first. The first primary pack's image file is copied
// from the sister program's images folder into the images folder when found
// there (kept when it is already in the images folder); else the pack falls back
// to its colours.
void CopyArrangementItems(GkHandle arrangement, const ArrangementKeys& keys, GkHandle load);

// The layers (level 375) of a built unit load's content, each with its pattern
// build outer shared between layers of one pattern: keyed "nqBuild" + q + "Layer" + c
// (c from 1 in inner order) and "nqBuild" + q + part, named "B" + q + part, part
// being the pattern name from its first capital "P" (the whole name without one).
void CopyLayersAndPatterns(GkHandle content, int q, GkHandle load);

// A switch stored in any numeric class is 1; a number read from any numeric class.
bool IsOne(GkHandle outer, uint16_t id);
double NumberProp(GkHandle outer, uint16_t id);

} // namespace palletimport
