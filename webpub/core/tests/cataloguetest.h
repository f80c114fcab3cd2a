#pragma once
// The base of the catalogue tests: the report tests' installation (a dictionary
// answering "P<n>" for phrase n) with a catalogue folder "Cat/" and its
// "catalogue/" sub-folder, today fixed at "03/14/2026", and golden files of
// this folder (CV_UPDATE_GOLDEN writes them from the test's output first).

#include "reports_testkit/reportstest.h"

#include <string>

namespace webpubtest {

class CatalogueTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string catalogueFolder() const { return root().string() + "/Cat/"; }
    std::string registerFile() const { return catalogueFolder() + "name.map"; }
    std::string value(const char* section, const char* key) const;
    void expectGolden(const std::string& actual, const std::string& name) const;
};

} // namespace webpubtest
