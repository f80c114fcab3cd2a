#include "common/phrases.h"

#include "sitefixture.h"

#include "platform/dict.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

TEST(Phrases, ReadsTheBuiltEnglishDictionary)
{
    std::string dictionary = (stageDir() / "zqlang1.lan").string();
    platform::dict::resetForTests();
    ASSERT_NE(platform::dict::SetLangFile(dictionary.c_str()), 0);

    EXPECT_EQ(common::GetPhrase(1), "OK");
    EXPECT_EQ(common::GetPhrase(626), "The help file could not be found.");
    EXPECT_EQ(common::GetPhrase(15998), "***");
    EXPECT_EQ(common::GetPhrase(16001), "***");
    EXPECT_EQ(common::GetPhrase(-3), "***");
}

TEST(Phrases, WithoutDictionaryEveryPhraseIsMissing)
{
    platform::dict::resetForTests();

    EXPECT_EQ(common::GetPhrase(1), "***");
}

// Every phrase the library asks for by number reads a text from the English
// dictionary built from data/lang/english.txt.
TEST(Phrases, EveryPhraseTheLibraryUsesIsInTheEnglishDictionary)
{
    std::set<int> used;
    const std::regex call(R"(GetPhrase\((\d+)\))");
    for (const auto& entry : std::filesystem::directory_iterator(sourceDir() / "common/src")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string code = text.str();
        for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it)
            used.insert(std::stoi((*it)[1].str()));
    }
    std::string dictionary = (stageDir() / "zqlang1.lan").string();
    platform::dict::resetForTests();
    ASSERT_NE(platform::dict::SetLangFile(dictionary.c_str()), 0);

    ASSERT_FALSE(used.empty());
    for (int phrase : used) {
        SCOPED_TRACE(phrase);
        EXPECT_NE(common::GetPhrase(phrase), "***");
    }
}

} // namespace
