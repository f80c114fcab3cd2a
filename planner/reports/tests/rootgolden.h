#pragma once
// Golden files of outputs that name the test's own folders: the folder is
// written as "<root>" before the comparison, so the golden file is the same on
// every run. With CV_UPDATE_GOLDEN set the golden file is written first.

#include "reports_testkit/reportstest.h"

#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace reports_testkit {

inline std::string withRootShown(std::string text, const std::string& root)
{
    for (std::size_t at = text.find(root); at != std::string::npos; at = text.find(root, at))
        text.replace(at, root.size(), "<root>");
    return text;
}

inline void expectRootGolden(const std::string& file, const std::filesystem::path& root, const std::string& name)
{
    const std::string shown = withRootShown(platform::files::readText(file).value_or("<missing>"), root.string());
    const std::filesystem::path golden = sourceDir() / "planner/reports/tests/golden" / name;
    if (std::getenv("CV_UPDATE_GOLDEN")) {
        ASSERT_TRUE(platform::files::writeAtomic(golden.string(), shown)) << golden;
    }
    EXPECT_EQ(shown, platform::files::readText(golden.string()).value_or("<missing>")) << name;
}

} // namespace reports_testkit
