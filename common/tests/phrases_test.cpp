/*
 * Checks phrase lookup against the built English dictionary and scans the library's own sources
 * for phrase numbers that it lacks. The open dictionary is global, so each test resets it before
 * opening one or reading without one. A lookup that finds nothing returns "***", which is what the
 * scan looks for.
 */
#include "common/phrases.h"

#include "sitefixture.h"

#include "platform/dict.h"

#include "testsupport/shippeddictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

TEST(Phrases, ReadsTheBuiltEnglishDictionary)
{
    std::string dictionary = testsupport::shippedDictionary();
    platform::dict::resetForTests();
    ASSERT_NE(platform::dict::SetLangFile(dictionary.c_str()), 0);

    EXPECT_EQ(common::GetPhrase(1), "OK");
    EXPECT_EQ(common::GetPhrase(626), "The help file could not be found.");
    // Numbers without a text, negative ones included, give the marker instead of an error.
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
    // Only files directly in this folder are read, not those in subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(sourceDir() / "common/src")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string code = text.str();
        // The windows ask for their texts through PhraseText, the rest through GetPhrase.
        for (const std::string call : {"GetPhrase(", "PhraseText("})
            for (std::size_t at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
                std::size_t digits = at + call.size();
                std::size_t end = code.find_first_not_of("0123456789", digits);
                // Only a literal number closed at once by a bracket counts: "GetPhrase(1746)" adds
                // 1746, while a call with a variable or an expression is passed over.
                if (end != digits && end != std::string::npos && code[end] == ')')
                    used.insert(std::stoi(code.substr(digits, end - digits)));
            }
    }
    std::string dictionary = testsupport::shippedDictionary();
    platform::dict::resetForTests();
    ASSERT_NE(platform::dict::SetLangFile(dictionary.c_str()), 0);

    // An empty set would make the loop below pass without checking anything.
    ASSERT_FALSE(used.empty());
    for (int phrase : used) {
        SCOPED_TRACE(phrase);
        EXPECT_NE(common::GetPhrase(phrase), "***");
    }
}

} // namespace
