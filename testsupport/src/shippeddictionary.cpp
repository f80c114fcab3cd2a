/*
 * Builds the path of the staged dictionary without checking that it exists; an empty CV_STAGE_DIR
 * counts as unset.
 */
#include "testsupport/shippeddictionary.h"

#include <cstdlib>
#include <filesystem>

namespace testsupport {

std::string shippedDictionary()
{
    const char* stage = std::getenv("CV_STAGE_DIR");
    return (std::filesystem::path(stage && *stage ? stage : "stage") / "share/cargovane/site/system/zqlang1.lan")
        .string();
}

} // namespace testsupport
