#pragma once
// Builds sister-program load files through the kernel's flat API, one short call
// per thing the file holds, so that a test reads as a description of its file.
// The file object is freed with the builder; save() writes it as a kernel file.

#include <cstdint>
#include <string>
#include <vector>

#include <scenecore/gk.h>

namespace importkit {

// A unit load as the sister program lays it out: optionally a pallet base at
// inner 0, then the case stack whose case holds the pack item at its inner 0.
struct UnitLoad {
    GkHandle outer = 0;
    GkHandle palletBase = 0;
    GkHandle packCase = 0;
    GkHandle packItem = 0;
};

class PalletFile {
public:
    explicit PalletFile(int16_t loadType, int16_t units = 0);
    ~PalletFile();
    PalletFile(const PalletFile&) = delete;
    PalletFile& operator=(const PalletFile&) = delete;

    GkHandle load() const { return m_load; }

    // A box outer with that key and, when not 0, that level.
    GkHandle outer(const std::string& key, int16_t level = 0);
    // An inner at the origin placing item in container, next in sequence.
    GkHandle place(GkHandle container, GkHandle item);

    // The viewer data in the present layout: 5403 set, the solution key, and the
    // second and third keys when not empty. Keyed "nqViewerDP" for load type 12.
    GkHandle viewerData(const std::string& solutionKey, const std::string& second = "",
                        const std::string& third = "");
    // The viewer data in the older layout: the level key codes (2-character fields,
    // "0211") and the viewer kind; levels, instances and indexes set apart.
    GkHandle legacyViewerData(const std::string& levelCodes, int16_t viewerKind);
    // Level 1 to 4's row of 50 cells with cell 8 set (the rest 0).
    void levelCell8(GkHandle viewer, int level, int cell8);
    void instances(GkHandle viewer, const std::string& fields); // 8031
    void instanceIndexes(GkHandle viewer, const std::string& fields); // 6423

    // A unit load (level 400) with its case stack, case (level 300) and pack item
    // (level 100); with a pallet base (level 50, weight baseWeight) at inner 0.
    UnitLoad unitLoad(const std::string& key, bool withPalletBase = true, double baseWeight = 25);
    // A pattern unit load of kind 3 or 4 whose content sits at inner 5418 = contentInner:
    // the inners before it place fillers.
    UnitLoad patternUnitLoad(const std::string& key, int16_t kind, int16_t contentInner);
    // A layer ("nqLayer" + n, level 375) placed in container over a pattern outer
    // ("nqPattern" + pattern, level 350) with `packs` packs of the item.
    GkHandle layer(GkHandle container, int n, int pattern, int packs, GkHandle packItem);
    // Order line n: "nqUnitLoadMP" + n with 9061 = quantity, its own case and pack.
    UnitLoad orderLine(int n, int16_t quantity);
    // "nqSecondaryPack" at level 300 with case weight (3222) and content weight (8019).
    GkHandle secondaryPack(double caseWeight, double contentWeight);
    // The numbered secondary packs of an order fulfilment as the sister program
    // stores them: "nqInput" counting `lines` order lines, and the solution unit
    // load "nqUnitLoadMP1" (order line 1, its 9061 the line count) on a pallet
    // base of 1200 by 800 by 150 placing, for line i, the pack
    // "nqSecondaryPackMP" + i (level 300, named "Pack " + i, labelled i, orange or
    // light blue, 400 + i by 300 by 200 nominal and modelled, weight i) holding its arrangement "nqADP" + i (level
    // 200, counts i by 2 by 1 along 7112 to 7114, 2 * i packs per pack) of the
    // primary pack "nqPPDP" + i (level 100). A line in `withoutArrangement` has a
    // pack that holds nothing, a line in `withoutPack` no pack at all. The packs
    // by line, [0] and lines without one 0. Give it the viewer data "nqViewerDP".
    std::vector<GkHandle> orderPacks(int lines, const std::vector<int>& withoutArrangement = {},
                                     const std::vector<int>& withoutPack = {});
    // Order line n (from 2) of such a file: "nqUnitLoadMP" + n on its own pallet
    // base placing the pack four times side by side.
    UnitLoad orderLineOfPack(int n, GkHandle pack);
    // "nqPrimaryPack" with 5012.
    GkHandle primaryPack(int16_t kind);
    // A type-2 unit load "nqUnitLoadSP1" over "nqSecondaryPackSP1" (a pack scale of
    // 1) whose arrangement "nqArrange1" places "nqPrimaryPack1" at 0 and 100 and a
    // divider "nqDividerArr11" at 50; the primary pack with its recess, pack
    // kind and single-item flag (9001), and a plain item inside.
    GkHandle typeTwoUnitLoad(double recess, int16_t packKind, int16_t singleItem);

    // Writes the file; the kernel's status (0 saved).
    GkStatus save(const std::string& path) const;

private:
    GkHandle m_file = 0;
    GkHandle m_load = 0;
    int16_t m_loadType = 0;
};

} // namespace importkit
