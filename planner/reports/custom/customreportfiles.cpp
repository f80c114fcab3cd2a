/*
 * Looks up stored template names in the template folder, flattens line breaks in setting values
 * and clears a report run's files from the temporary folder.
 */
#include "customreportfiles.h"

#include "common/pathtable.h"

#include "platform/paths.h"

#include <algorithm>

namespace reports {

std::optional<std::filesystem::path> FindTemplateFile(const std::string& name)
{
    if (!platform::paths::isPlainComponent(name))
        return std::nullopt;
    return platform::paths::findShipped(common::pathTable().WordTemplatesFolder, name);
}

std::string oneLine(std::string text)
{
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

void DeleteHandOverFiles()
{
    static const char* const kFiles[] = {"norqword.txt",  "norqword.pcx",  "norqword1.pcx", "norqword2.pcx",
                                         "norqword.jpg",  "norqword1.jpg", "norqword2.jpg", "kcr2312.doc"};
    // Takes the error of each removal, so an absent file neither throws nor stops the loop.
    std::error_code ignored;
    for (const char* name : kFiles)
        std::filesystem::remove(common::pathTable().TempFolder + name, ignored);
}

} // namespace reports
