// Shape templates as the scan and the builders read them: any template file is
// listed at most once, with a name of at most 19 characters, and every builder
// makes exactly one inner per section it lists, never reading outside the file.

#include "fuzzinput.h"
#include "scratch.h"

#include "calc/shapescripts.h"

#include <common/kernelaccess.h>
#include <common/pathtable.h>

#include <scenecore/gk.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace calc;

void useFolders()
{
    const std::string folder = fuzz::scratchFolder() + "shapes/";
    std::filesystem::create_directories(folder);
    auto& p = common::pathTable();
    for (std::string* member : {&p.BagShapesFolder, &p.BottleShapesFolder, &p.RectBottleShapesFolder,
                                &p.GableShapesFolder, &p.TrayShapesFolder, &p.CaseShapesFolder, &p.OvalShapesFolder})
        *member = folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const bool ready = (useFolders(), true);
    (void)ready;
    std::filesystem::remove_all(common::pathTable().BagShapesFolder);
    std::filesystem::create_directories(common::pathTable().BagShapesFolder);
    fuzz::FuzzInput input(data, size);
    const std::string text = input.takeRest();
    fuzz::writeScratchFile("shapes/Script.nsf", text);

    ListShapeScripts();

    std::size_t listed = 0;
    for (const auto& list : shapeScriptLists()) {
        for (const ShapeScript& s : list) {
            ++listed;
            FUZZ_CHECK(s.Name.size() <= 19);
        }
    }
    // One folder stands for all seven, so the file is seen once per folder.
    FUZZ_CHECK(listed == 0 || listed == 7);
    if (listed == 0)
        return 0;
    const auto& lists = shapeScriptLists();
    const auto list = std::find_if(lists.begin(), lists.end(), [](const auto& l) { return !l.empty(); });
    ShapeScript entry = list->front();
    entry.Sections = static_cast<int16_t>(std::clamp<int>(entry.Sections, 0, 20));
    const GkHandle file = GkNewFile();
    const GkHandle load = GkFileNewLoad(file);
    common::inputFileHandles().CurrentLoad = load;
    using Builder = void (*)(GkHandle, const ShapeScript&, double, double, double);
    for (Builder build :
         {&BuildBagFromScript, &BuildBottleFromScript, &BuildRectBottleFromScript, &BuildOvalBottleFromScript}) {
        const GkHandle outer = GkLoadNewBoxOuter(load);
        build(outer, entry, 400, 300, 200);
        FUZZ_CHECK(GkOuterGetNumInners(outer) == entry.Sections);
    }
    std::array<int, 3> thickness{};
    BuildCutAwayFromScript(GkLoadNewCutAwyOuter(load), entry, 400, 300, 200, thickness);
    BuildTrayFromScript(GkLoadNewVTrayOuter(load), entry, 400, 300, 200, thickness);
    common::inputFileHandles().CurrentLoad = 0;
    GkDeleteFile(file);
    return 0;
}
