// Writes a set of the kit's sister-program files into the folder named on the
// command line: the seeds of the import's fuzz target, chosen to reach the
// viewer data in both layouts, the level strings, the load choice and the pack
// items.
#include "palletfilekit.h"

#include "common/propertyids.h"

#include <cstdio>
#include <string>

using importkit::PalletFile;
using namespace common;

// Builds six pallet files in memory and saves them under fixed names in the folder given as the
// only argument. Each file lives in its own block, so its outers cannot mix with the next one's.
// The number passed to PalletFile is the load type, and the calls after it add the viewer data and
// outers that the type needs. A wrong argument count returns 2 before anything is written, while a
// failed save is counted and the rest are still tried, which ends in 1.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    int failures = 0;
    // The save status is compared with 0 first, so a failed file adds exactly 1 whatever its code
    // is.
    const auto save = [&](const PalletFile& f, const char* name) { failures += f.save(folder + name) != 0; };

    {
        PalletFile f(1);
        f.viewerData("nqUnitLoadSP1", "nqUnitLoadSP2", "nqUnitLoadSP3");
        f.unitLoad("nqUnitLoadSP1");
        GkSetDWord(f.unitLoad("nqUnitLoadSP2").outer, PropItemCount, 40);
        f.unitLoad("nqUnitLoadSP3", false);
        f.secondaryPack(0.5, 12);
        save(f, "present-choice.NLF");
    }
    {
        PalletFile f(21);
        f.viewerData("nqUnitLoadSP1");
        const auto u = f.unitLoad("nqUnitLoadSP1");
        GkSetDouble(u.packItem, PropRecess, 5);
        GkSetDouble(u.packItem, PropTopDiameter, 60);
        GkSetDouble(u.packItem, PropBottomDiameter, 80);
        GkSetWord(u.packItem, PropShapeType, 7);
        f.primaryPack(101);
        save(f, "recessed-arrangement.NLF");
    }
    {
        PalletFile f(3);
        f.viewerData("nqUnitLoadSP1");
        const auto u = f.patternUnitLoad("nqUnitLoadSP1", 3, 1);
        const GkHandle link = f.outer("nqPattern9", 350);
        GkSetWord(link, PropPatternKind, 4);
        // The link works by key alone, so this string must equal the key given to the outer above.
        GkSetString(u.outer, PropLinkKey, "nqPattern9");
        const GkHandle content = GkInnerGetOuter(GkOuterGetInnerBySequence(u.outer, 1));
        f.layer(content, 1, 1, 4, u.packItem);
        f.layer(content, 2, 1, 4, u.packItem);
        save(f, "pattern-kinds.NLF");
    }
    {
        PalletFile f(1);
        // Level codes are two digits wide: "0211" is code 2 at level 1 and code 11 at level 2.
        const GkHandle v = f.legacyViewerData("0211", 3);
        f.levelCell8(v, 1, 2);
        f.levelCell8(v, 2, 11);
        f.unitLoad("nqUnitLoadSP1");
        for (const char* key : {"nqFlapX", "nqFlapY", "nqOpenFlaps", "nqFlapBox", "nqFlapArrange"})
            f.outer(key);
        save(f, "older-pallet-flaps.NLF");
    }
    {
        PalletFile f(2);
        const GkHandle v = f.legacyViewerData("0103020322", 6);
        // The numbers read as 3, 5, 7, 2, 4, 6. Indexes 2 and 3 pick 5 and 7, the numbers of the
        // two unit loads below.
        f.instances(v, "030507020406");
        f.instanceIndexes(v, "01020304");
        for (int level = 1; level <= 4; ++level)
            f.levelCell8(v, level, level == 3 ? 2 : 3);
        f.outer("nqPalletLayer5");
        f.unitLoad("nqUnitLoadSP5");
        f.unitLoad("nqUnitLoadSP7");
        save(f, "older-arrangement.NLF");
    }
    {
        PalletFile f(12, 1);
        f.viewerData("");
        for (int n = 1; n <= 3; ++n)
            f.orderLine(n, static_cast<int16_t>(n));
        save(f, "order-fulfilment.NLF");
    }
    return failures == 0 ? 0 : 1;
}
