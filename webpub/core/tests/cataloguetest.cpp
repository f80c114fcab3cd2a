/*
 * Prepares and clears the shared state of the catalogue tests: folders, a fixed date, the
 * publisher records and the page entries. Since that state outlives a single test, it is reset on
 * both sides of each one.
 */
#include "cataloguetest.h"

#include "webpub/pageregister.h"
#include "webpub/records.h"

#include "platform/files.h"
#include "platform/ini.h"

#include <cstdlib>
#include <filesystem>

namespace webpubtest {

void CatalogueTest::SetUp()
{
    ReportsTest::SetUp();
    std::filesystem::create_directories(catalogueFolder() + "catalogue");
    webpub::setTodayText([] { return std::string("03/14/2026"); });
    webpub::resetPublisherRecords();
    webpub::pageEntries().clear();
}

void CatalogueTest::TearDown()
{
    // The date source and the records are global, so they are put back before the base fixture is
    // torn down.
    webpub::setTodayText({});
    webpub::resetPublisherRecords();
    ReportsTest::TearDown();
}

std::string CatalogueTest::value(const char* section, const char* key) const
{
    return platform::ini::findValue(registerFile(), section, key).value_or("<none>");
}

void CatalogueTest::expectGolden(const std::string& actual, const std::string& name) const
{
    const std::filesystem::path path = reports_testkit::sourceDir() / "webpub/core/tests/golden" / name;
    // The comparison still runs after an update and reads back the file just written.
    if (std::getenv("CV_UPDATE_GOLDEN")) {
        ASSERT_TRUE(platform::files::writeAtomic(path, actual)) << path;
    }
    EXPECT_EQ(actual, platform::files::readText(path).value_or("<missing>")) << name;
}

} // namespace webpubtest
