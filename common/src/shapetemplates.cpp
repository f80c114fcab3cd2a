/*
 * Resolves shape names in two ways: to template files in the shape folders of pathTable(), and to
 * positions in the in-memory shapeTable(). The file side reads the name from an object's
 * PropDescription and passes it to templateIn, either folder by folder or for one fixed folder.
 * The index side ignores case and returns -1 when nothing matches. An empty folder entry never
 * matches, so the paths must be read before the file side can find anything.
 */
#include "common/shapetemplates.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include <platform/ini.h>
#include <platform/paths.h>
#include <platform/text.h>

#include <filesystem>

namespace common {
namespace {

// Both index searches begin here, so a name held only in entries 0 to 2 is not found.
constexpr int kFirstTemplateEntry = 3;

std::optional<std::filesystem::path> templateIn(const std::string& folder, const std::string& name)
{
    if (folder.empty() || !platform::paths::isPlainComponent(name))
        return std::nullopt;
    auto found = platform::paths::findShipped(folder, name);
    if (found && !std::filesystem::is_regular_file(*found))
        return std::nullopt;
    return found;
}

bool templateHasType(GkHandle outer, const std::string& folder, long type)
{
    if (outer == 0)
        return false;
    const auto file = templateIn(folder, GetStringProp(outer, PropDescription));
    // The default of -1 keeps a template without a Type entry from matching 5 or 6.
    return file && platform::ini::getInt(*file, "Object", "Type", -1) == type;
}

} // namespace

std::string FindShapeFolder(GkHandle outer)
{
    const std::string name = GetStringProp(outer, PropDescription);
    const PathTable& p = pathTable();
    // The order decides between equal names: the first folder holding a matching file wins.
    for (const std::string* folder :
         {&p.BagShapesFolder, &p.BottleShapesFolder, &p.RectBottleShapesFolder, &p.GableShapesFolder,
          &p.TrayShapesFolder, &p.CaseShapesFolder, &p.OvalShapesFolder}) {
        if (templateIn(*folder, name))
            return *folder;
    }
    return {};
}

bool IsDisplayCaseShape(GkHandle outer)
{
    return templateHasType(outer, pathTable().CaseShapesFolder, 6);
}
bool IsVariableTrayShape(GkHandle outer)
{
    return templateHasType(outer, pathTable().TrayShapesFolder, 5);
}

bool ShapeTemplateExists(GkHandle outer)
{
    const std::string name = GetStringProp(outer, PropDescription);
    return !name.empty() && !FindShapeFolder(outer).empty();
}

ShapeTable& shapeTable()
{
    static ShapeTable table;
    return table;
}

int16_t FindShapeIndex(const std::string& name)
{
    const auto& entries = shapeTable().entries;
    for (std::size_t i = kFirstTemplateEntry; i < entries.size(); ++i) {
        if (platform::text::equalsNoCase(entries[i].name, name))
            return static_cast<int16_t>(i);
    }
    return -1;
}

int16_t FindShapeFileIndex(const std::string& name)
{
    const auto& entries = shapeTable().entries;
    for (std::size_t i = kFirstTemplateEntry; i < entries.size(); ++i) {
        if (platform::text::equalsNoCase(entries[i].fileName, name))
            return static_cast<int16_t>(i);
    }
    // File names take precedence over the entries' own names, which are tried only now.
    return FindShapeIndex(name);
}

int16_t FindShapeInKindList(int16_t kind, const std::string& name)
{
    // Bags and gable ends share list 1; the others follow in kind order.
    static constexpr int listOfKind[] = {1, 2, 3, 1, 4, 5, 6};
    if (kind < 11 || kind > 17)
        return -1;
    // Kinds 11 and 14 both reach kindLists[0], while kind 17 reaches kindLists[5].
    const auto& list = shapeTable().kindLists[listOfKind[kind - 11] - 1];
    const std::string wanted = platform::text::toLowerAscii(name);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (platform::text::toLowerAscii(list[i]) == wanted)
            return static_cast<int16_t>(i);
    }
    return -1;
}

} // namespace common
