#pragma once
// The import's test installation with a pallet-base and a bottle-shapes folder,
// for converting the pallet program's record files written by the test kit.

#include "importfixture.h"

#include "recordfilekit.h"

#include "planner/inputdatafile.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include <filesystem>
#include <string>
#include <vector>

class ConversionTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        std::filesystem::create_directories(root() / "palbase");
        std::filesystem::create_directories(root() / "bottles");
        common::pathTable().PalletBaseFolder = (root() / "palbase").string() + "/";
        common::pathTable().BottleShapesFolder = (root() / "bottles").string() + "/";
    }

    std::string useRecords(const std::vector<uint8_t>& bytes, const std::string& name)
    {
        return useBytes(std::string(bytes.begin(), bytes.end()), name);
    }
    static GkHandle slotLoad() { return planner::importFileHandles().CurrentLoad; }
    static GkHandle find(const std::string& key)
    {
        const GkHandle outer = GkLoadFindOuterByString(slotLoad(), key.c_str(), common::PropKey);
        return outer > 0 ? outer : 0;
    }
    static double number(GkHandle outer, uint16_t id) { return common::GetDoubleProp(outer, id); }
    static std::string text(GkHandle outer, uint16_t id) { return common::GetStringProp(outer, id); }
    // The outer placed by the outer's inner of that sequence number, and its position.
    static GkHandle itemAt(GkHandle outer, int sequence)
    {
        return GkInnerGetOuter(GkOuterGetInnerBySequence(outer, static_cast<int16_t>(sequence)));
    }
    static std::vector<int32_t> positionAt(GkHandle outer, int sequence)
    {
        int32_t x = 0, y = 0, z = 0;
        GkInnerGetPos(GkOuterGetInnerBySequence(outer, static_cast<int16_t>(sequence)), &x, &y, &z);
        return {x, y, z};
    }
    std::string tempFile(const std::string& name) const { return (root() / "tmp" / name).string(); }
};
