#pragma once
// Small hand-written KCF files: one valid container problem of one product
// ("ORDER7.KCF", metric, a 12 m box) that a test changes line by line, and the
// import's state pointed at a file written from it.

#include "importfixture.h"

#include <map>
#include <string>
#include <vector>

namespace kcftest {

// The valid file's lines by record code, in the file's order.
std::vector<std::pair<std::string, std::string>> validLines();
// The valid file with some lines replaced (by code; an empty text drops the
// line), others appended, and CR LF line ends unless told.
std::string kcfText(const std::map<std::string, std::string>& replaced = {},
                    const std::vector<std::string>& appended = {}, const std::string& lineEnd = "\r\n");
// A product's two lines (product k, its 3kkk1 and 3kkk2 fields after the code).
std::string productLines(int k, const std::string& first, const std::string& second,
                         const std::string& lineEnd = "\r\n");

} // namespace kcftest

class KcfTest : public ImportTest {
protected:
    void SetUp() override;
    // Writes the text as Loads/<name> and makes it the chosen KCF file.
    std::string choose(const std::string& text, const std::string& name = "ORDER7.KCF");
    // The problem list the last read showed, or empty.
    std::string shownProblems() const;
};
