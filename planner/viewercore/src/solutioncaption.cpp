/*
 * Builds a caption from phrase 3845, a dash and the path.
 */
#include "results/solutioncaption.h"

#include "common/phrases.h"

namespace results {

std::string SolutionCaption(const std::string& path)
{
    return common::GetPhrase(3845) + " - " + path;
}

} // namespace results
