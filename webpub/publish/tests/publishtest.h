#pragma once
// The catalogue tests of the publishing road, with what a requester leaves for
// user u01.

#include "cataloguetest.h"

#include <cstdint>
#include <string>

namespace webpubtest {

class PublishTest : public CatalogueTest {
protected:
    // The fixture's solution with its cartons in rows saved as the temporary
    // folder's "wppmvg.nlf" and one page picture a container made as the
    // publisher makes them (its height given), the shared web folder "shared/";
    // the solution's path.
    std::string writeRequestFiles(int32_t& pictureHeight);
};

} // namespace webpubtest
