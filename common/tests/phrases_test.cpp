#include "common/phrases.h"

#include "sitefixture.h"

#include "platform/dict.h"

#include <gtest/gtest.h>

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

} // namespace
