#pragma once
// The English dictionary as the build stages it in the staged site's system
// folder (below CV_STAGE_DIR, else "stage"), for tests that check the texts a
// user really sees.

#include <string>

namespace testsupport {

std::string shippedDictionary();

} // namespace testsupport
