/*
 * Builds a kernel load file in memory piece by piece and writes it out on request. The constructor
 * makes one file holding one load, outer() adds boxes to that load, and place() or a direct
 * GkOuterNewInner call nests one box in another by handle. The larger builders combine these steps
 * and return handles, so a test can set further properties before it calls save(). The order of
 * placing matters, because it fixes inner numbers such as the pallet base's 0. The destructor
 * deletes the file, so handles must not be used after the builder is gone.
 */
#include "palletfilekit.h"

#include "common/propertyids.h"

#include <algorithm>

namespace importkit {

using namespace common;

PalletFile::PalletFile(int16_t loadType, int16_t units) : m_file(GkNewFile()), m_loadType(loadType)
{
    // The load is made inside m_file, so the file has to exist first. The load type is also kept
    // in m_loadType, because viewerData() picks its key by it.
    m_load = GkFileNewLoad(m_file);
    GkSetWord(m_load, PropLoadType, static_cast<uint16_t>(loadType));
    GkSetWord(m_load, PropUnits, static_cast<uint16_t>(units));
}

PalletFile::~PalletFile()
{
    GkDeleteFile(m_file);
}

GkHandle PalletFile::outer(const std::string& key, int16_t level)
{
    const GkHandle o = GkLoadNewBoxOuter(m_load);
    GkSetString(o, PropKey, key.c_str());
    // Level 0 means the property is not written at all, which differs from writing a 0.
    if (level != 0)
        GkSetWord(o, PropLevel, static_cast<uint16_t>(level));
    // A 100 cube is the default size; builders that need another size overwrite these three
    // properties through the returned handle.
    GkSetDouble(o, PropLength, 100);
    GkSetDouble(o, PropWidth, 100);
    GkSetDouble(o, PropHeight, 100);
    return o;
}

GkHandle PalletFile::place(GkHandle container, GkHandle item)
{
    return GkOuterNewInner(container, 0, 0, 0, 0, item);
}

GkHandle PalletFile::viewerData(const std::string& solutionKey, const std::string& second, const std::string& third)
{
    const GkHandle v = outer(m_loadType == 12 ? "nqViewerDP" : "nqViewerData");
    GkSetString(v, PropViewerSolution, "1");
    GkSetString(v, PropSolutionKey, solutionKey.c_str());
    if (!second.empty())
        GkSetString(v, PropSecondLoadKey, second.c_str());
    if (!third.empty())
        GkSetString(v, PropThirdLoadKey, third.c_str());
    return v;
}

// The key stays the same for load type 12 too, unlike in viewerData().
GkHandle PalletFile::legacyViewerData(const std::string& levelCodes, int16_t viewerKind)
{
    const GkHandle v = outer("nqViewerData");
    GkSetString(v, PropViewerLevelCodes, levelCodes.c_str());
    GkSetWord(v, common::PropViewerKind, static_cast<uint16_t>(viewerKind));
    return v;
}

// Writes one leading space and then 50 right-aligned fields of 5 characters, 251 in all. With
// cell8 = 12, field 8 is "   12" at offsets 36 to 40. The level must be 1 to 4, as it indexes
// rows, and cell8 may take at most 5 characters, sign included, or the padding length wraps below
// zero.
void PalletFile::levelCell8(GkHandle viewer, int level, int cell8)
{
    static constexpr uint16_t rows[4] = {PropViewerCells1, PropViewerCells2, PropViewerCells3, PropViewerCells4};
    std::string cells = " ";
    for (int c = 1; c <= 50; ++c) {
        std::string field = std::to_string(c == 8 ? cell8 : 0);
        cells += std::string(5 - field.size(), ' ') + field;
    }
    GkSetString(viewer, rows[level - 1], cells.c_str());
}

void PalletFile::instances(GkHandle viewer, const std::string& fields)
{
    GkSetString(viewer, PropViewerInstances, fields.c_str());
}

void PalletFile::instanceIndexes(GkHandle viewer, const std::string& fields)
{
    GkSetString(viewer, PropViewerInstanceIndexes, fields.c_str());
}

UnitLoad PalletFile::unitLoad(const std::string& key, bool withPalletBase, double baseWeight)
{
    UnitLoad u;
    u.outer = outer(key, 400);
    if (withPalletBase) {
        u.palletBase = outer(key + "Base", 50);
        GkSetDouble(u.palletBase, PropWeight, baseWeight);
        GkSetString(u.outer, PropLinkKey, (key + "Base").c_str());
        // Placed before the case so that the base becomes inner 0. Without a base the case takes
        // inner 0, palletBase stays 0 and no link key is set.
        place(u.outer, u.palletBase);
    }
    u.packCase = outer(key + "Case", 300);
    u.packItem = outer(key + "Item", 100);
    place(u.packCase, u.packItem);
    place(u.outer, u.packCase);
    return u;
}

UnitLoad PalletFile::patternUnitLoad(const std::string& key, int16_t kind, int16_t contentInner)
{
    UnitLoad u;
    u.outer = outer(key, 400);
    GkSetWord(u.outer, PropPatternKind, static_cast<uint16_t>(kind));
    GkSetWord(u.outer, PropContentInner, static_cast<uint16_t>(contentInner));
    // One filler outer is placed contentInner times, which pushes the content to the wanted inner
    // number: with contentInner = 2 the fillers are inners 0 and 1 and the content is inner 2.
    // With 0 the filler is created but not placed.
    const GkHandle filler = outer(key + "Filler", 0);
    for (int i = 0; i < contentInner; ++i)
        place(u.outer, filler);
    const GkHandle content = outer(key + "Content", 0);
    place(u.outer, content);
    u.packCase = outer(key + "Case", 300);
    u.packItem = outer(key + "Item", 100);
    place(u.packCase, u.packItem);
    place(content, u.packCase);
    return u;
}

// Layers with the same pattern number share one pattern outer, found by its key. Only the first
// such call builds it, so packs and packItem have no effect in later calls for that number.
GkHandle PalletFile::layer(GkHandle container, int n, int pattern, int packs, GkHandle packItem)
{
    const std::string patternKey = "nqPattern" + std::to_string(pattern);
    GkHandle patternOuter = GkLoadFindOuterByString(m_load, patternKey.c_str(), PropKey);
    if (patternOuter <= 0) {
        patternOuter = outer(patternKey, 350);
        // The step of 100 equals the default box length, so default packs stand end to end: three
        // packs start at x = 0, 100 and 200.
        for (int p = 0; p < packs; ++p)
            GkOuterNewInner(patternOuter, p * 100, 0, 0, 0, packItem);
    }
    const GkHandle l = outer("nqLayer" + std::to_string(n), 375);
    GkSetString(l, PropPatternName, patternKey.c_str());
    place(l, patternOuter);
    place(container, l);
    return l;
}

UnitLoad PalletFile::orderLine(int n, int16_t quantity)
{
    UnitLoad u = unitLoad("nqUnitLoadMP" + std::to_string(n));
    GkSetWord(u.outer, PropOrderQuantity, static_cast<uint16_t>(quantity));
    return u;
}

GkHandle PalletFile::secondaryPack(double caseWeight, double contentWeight)
{
    const GkHandle p = outer("nqSecondaryPack", 300);
    GkSetDouble(p, PropWeight, caseWeight);
    GkSetDouble(p, PropContentWeight, contentWeight);
    return p;
}

std::vector<GkHandle> PalletFile::orderPacks(int lines, const std::vector<int>& withoutArrangement,
                                             const std::vector<int>& withoutPack)
{
    const auto in = [](const std::vector<int>& list, int i) {
        return std::find(list.begin(), list.end(), i) != list.end();
    };
    GkSetWord(outer("nqInput"), PropProductCount, static_cast<uint16_t>(lines));
    const GkHandle unitLoad = outer("nqUnitLoadMP1", 400);
    GkSetWord(unitLoad, PropOrderQuantity, static_cast<uint16_t>(lines));
    const GkHandle base = outer("nqUnitLoadMP1Base", 50);
    GkSetDouble(base, PropLength, 1200);
    GkSetDouble(base, PropWidth, 800);
    GkSetDouble(base, PropHeight, 150);
    GkSetString(unitLoad, PropLinkKey, "nqUnitLoadMP1Base");
    place(unitLoad, base);
    // One entry more than there are lines, so that the line number itself is the index; entry 0
    // and skipped lines keep 0.
    std::vector<GkHandle> packs(static_cast<std::size_t>(lines) + 1, 0);
    for (int i = 1; i <= lines; ++i) {
        // This test comes first, so a line in both lists gets neither pack nor arrangement.
        if (in(withoutPack, i))
            continue;
        const std::string n = std::to_string(i);
        const GkHandle pack = outer("nqSecondaryPackMP" + n, 300);
        GkSetString(pack, PropName, ("Pack " + n).c_str());
        GkSetString(pack, PropLabel, n.c_str());
        GkSetDWord(pack, common::PropImportedColour, i % 2 ? 0x0080C0FF : 0x00FFC080); // its colour (0x00BBGGRR)
        GkSetDouble(pack, PropWeight, i);
        for (uint16_t id : {PropLength, PropNominalLength})
            GkSetDouble(pack, id, 400.0 + i);
        for (uint16_t id : {PropWidth, PropNominalWidth})
            GkSetDouble(pack, id, 300);
        for (uint16_t id : {PropHeight, PropNominalHeight})
            GkSetDouble(pack, id, 200);
        if (!in(withoutArrangement, i)) {
            const GkHandle arrangement = outer("nqADP" + n, 200);
            GkSetWord(arrangement, common::PropArrangementX, static_cast<uint16_t>(i));
            GkSetWord(arrangement, common::PropArrangementY, 2);
            GkSetWord(arrangement, common::PropArrangementZ, 1);
            GkSetShort(arrangement, PropPacksPerSecondaryPack, static_cast<int16_t>(2 * i));
            place(arrangement, outer("nqPPDP" + n, 100));
            place(pack, arrangement);
        }
        // The x position follows the line number, so a skipped line leaves its 500 wide slot
        // empty. The z of 150 is the height of the pallet base, which puts the packs on top of it.
        GkOuterNewInner(unitLoad, (i - 1) * 500, 0, 150, 0, pack);
        packs[static_cast<std::size_t>(i)] = pack;
    }
    return packs;
}

UnitLoad PalletFile::orderLineOfPack(int n, GkHandle pack)
{
    UnitLoad u;
    const std::string key = "nqUnitLoadMP" + std::to_string(n);
    u.outer = outer(key, 400);
    u.palletBase = outer(key + "Base", 50);
    GkSetDouble(u.palletBase, PropLength, 1200);
    GkSetDouble(u.palletBase, PropWidth, 800);
    GkSetDouble(u.palletBase, PropHeight, 150);
    GkSetString(u.outer, PropLinkKey, (key + "Base").c_str());
    place(u.outer, u.palletBase);
    // Makes a grid of two by two from one shared pack outer, at (0, 0), (500, 0), (0, 350) and
    // (500, 350), resting on the base at z = 150. A later change to the pack therefore shows in
    // all four places.
    for (int k = 0; k < 4; ++k)
        GkOuterNewInner(u.outer, (k % 2) * 500, (k / 2) * 350, 150, 0, pack);
    u.packCase = pack;
    return u;
}

GkHandle PalletFile::primaryPack(int16_t kind)
{
    const GkHandle p = outer("nqPrimaryPack", 100);
    GkSetWord(p, PropPackKind, static_cast<uint16_t>(kind));
    return p;
}

GkHandle PalletFile::typeTwoUnitLoad(double recess, int16_t packKind, int16_t singleItem)
{
    // Hides the member place() within this method, because the arrangement needs an x offset.
    const auto place = [](GkHandle in, GkHandle item, int32_t x = 0) { GkOuterNewInner(in, x, 0, 0, 0, item); };
    const GkHandle u = outer("nqUnitLoadSP1", 400);
    const GkHandle p = outer("nqSecondaryPackSP1", 300);
    GkSetDouble(p, PropNominalLength, 400);
    GkSetDouble(p, PropLength, 400);
    const GkHandle arrangement = outer("nqArrange1");
    const GkHandle primary = outer("nqPrimaryPack1", 100);
    GkSetDouble(primary, PropRecess, recess);
    GkSetWord(primary, PropPackKind, static_cast<uint16_t>(packKind));
    GkSetShort(primary, common::PropSingleItem, singleItem);
    place(primary, outer(""));
    place(arrangement, primary);
    // The same primary outer is placed twice, so its recess, kind and flag hold for both
    // positions.
    place(arrangement, primary, 100);
    place(arrangement, outer("nqDividerArr11"), 50);
    place(p, arrangement);
    place(u, p);
    return u;
}

GkStatus PalletFile::save(const std::string& path) const
{
    return GkFileSave(m_file, path.c_str());
}

} // namespace importkit
