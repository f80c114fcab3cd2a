#pragma once
// A one-product object file, or an import slot after a rebuild, in the keys the
// rebuild and the writers give, built through the kernel's API.

#include "common/propertyids.h"

#include <scenecore/gk.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A one-product object file in the keys its writers give: the build "nqBuild1"
// over a pallet base with three board parts, two layers of one pattern "B1P3" and
// the pack "nqBuild1SP1" with its arrangement of a primary pack and a divider.
class ObjectFile {
public:
    explicit ObjectFile(int16_t loadType = 1) : m_file(GkNewFile()), m_load(GkFileNewLoad(m_file))
    {
        GkSetWord(m_load, common::PropLoadType, static_cast<uint16_t>(loadType));
        build = box("nqBuild1", 1200, 800, 1000);
        GkSetWord(build, common::PropLoadType, static_cast<uint16_t>(loadType));
        GkSetWord(build, common::PropProductCount, 1);
        GkSetString(build, common::PropLoadDescription, "Forty cases");
        GkSetString(build, common::PropLinkFile, "p.ZQP");
        GkSetShort(build, common::PropShowFaces, 0);
    }
    ~ObjectFile() { GkDeleteFile(m_file); }
    ObjectFile(const ObjectFile&) = delete;
    ObjectFile& operator=(const ObjectFile&) = delete;

    GkHandle box(const std::string& key, double l, double w, double h, int16_t level = 0)
    {
        const GkHandle outer = GkLoadNewBoxOuter(m_load);
        GkSetString(outer, common::PropKey, key.c_str());
        GkSetDouble(outer, common::PropLength, l);
        GkSetDouble(outer, common::PropWidth, w);
        GkSetDouble(outer, common::PropHeight, h);
        if (level)
            GkSetShort(outer, common::PropLevel, level);
        return outer;
    }
    void place(GkHandle in, GkHandle item, int32_t x = 0, int32_t y = 0, int32_t z = 0, int16_t orientation = 0)
    {
        ASSERT_GT(GkOuterNewInner(in, x, y, z, orientation, item), 0);
    }

    // Pallet base with parts "PalletInner1A", "PalletInner2B" and "Board3".
    void palletBase()
    {
        base = box("nqBuild1Pb", 1200, 800, 150, 50);
        GkSetString(base, common::PropName, "EURO");
        const GkHandle a = box("PalletInner1A", 1200, 100, 22);
        const GkHandle b = box("PalletInner2B", 800, 100, 78);
        const GkHandle c = box("Board3", 1200, 100, 22);
        GkSetString(a, common::PropName, "plPalletInner");
        place(base, a);
        place(base, b, 0, 0, 22, 1);
        place(base, c, 0, 700, 0);
        place(base, a, 0, 350, 0);
        place(build, base);
    }
    void packWithArrangement()
    {
        pack = box("nqBuild1SP1", 400, 200, 300, 300);
        GkSetShort(pack, common::PropObjectType, 5);
        const GkHandle arrangement = box("nqBuild1A1", 400, 200, 300);
        const GkHandle primary = box("nqBuild100PP1", 100, 100, 300, 100);
        const GkHandle divider = box("nqBuild100Div12", 400, 2, 300);
        place(arrangement, primary);
        place(arrangement, primary, 100, 0, 0);
        place(arrangement, divider, 0, 100, 0);
        place(pack, arrangement);
    }
    // Two layers over the pattern "nqPatternP3" named "P3" holding two packs.
    void twoLayers()
    {
        const GkHandle pattern = box("nqPatternP3", 1200, 800, 300, 350);
        GkSetString(pattern, common::PropName, "P3");
        place(pattern, pack);
        place(pattern, pack, 400, 0, 0);
        for (int c = 1; c <= 2; ++c) {
            const GkHandle layer = box("nqBuild1Layer" + std::to_string(c), 1200, 800, 300, 375);
            GkSetString(layer, common::PropName, "P3");
            GkSetString(layer, common::PropPatternName, "P3");
            place(build, layer);
        }
    }
    void save(const std::filesystem::path& path) const { ASSERT_EQ(GkFileSave(m_file, path.c_str()), 0); }

    GkHandle build = 0, base = 0, pack = 0;

private:
    GkHandle m_file;
    GkHandle m_load;
};

