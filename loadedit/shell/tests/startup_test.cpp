/*
 * Writes load files into a scratch folder, opens them with OpenLoadFile, and reads back the
 * messages that were shown and the load that came out. The fixture installs a scripted message box
 * before each test and afterwards puts the earlier one back and resets the editor settings,
 * because both outlive a test. The decimal sign is checked without that fixture.
 */
#include "loadedit/startup.h"

#include "filefixture.h"
#include "testsupport/scratchfolder.h"

#include <loadedit/blocklists.h>
#include <loadedit/loadmodel.h>
#include <loadedit/settings.h>
#include <platform/messagebox.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace loadedit;
using testsupport::ScratchFolder;

class OpenLoad : public ::testing::Test {
protected:
    void SetUp() override { m_before = platform::setMessageBoxBackend(m_boxes); }
    void TearDown() override
    {
        platform::setMessageBoxBackend(m_before);
        resetEditorSettingsForTests();
    }

    std::shared_ptr<platform::ScriptedMessageBox> m_boxes = std::make_shared<platform::ScriptedMessageBox>();
    std::shared_ptr<platform::MessageBoxBackend> m_before;
    ScratchFolder m_folder;
};

TEST_F(OpenLoad, ARefusedFileIsShownAsAnArchiveError)
{
    std::vector<uint8_t> cut = loadedit::testing::buildFile(loadedit::testing::FileFixture{});
    cut.resize(1000);
    m_folder.write("cut.c01", std::string(cut.begin(), cut.end()));
    CLoadModel load;

    EXPECT_FALSE(OpenLoadFile(load, m_folder.file("cut.c01")));
    EXPECT_FALSE(OpenLoadFile(load, m_folder.file("none.c01")));

    ASSERT_EQ(m_boxes->shown().size(), 2u);
    // The file cut to 1000 bytes gives one number, the absent file two. Both go through the same
    // load object, so a refusal must not prevent the next attempt.
    EXPECT_EQ(m_boxes->shown()[0].prompt, "Archive Error: 3");
    EXPECT_EQ(m_boxes->shown()[1].prompt, "Archive Error: 1 2");
    EXPECT_EQ(load.archiveErrorFlag, 1);
}

TEST_F(OpenLoad, ItemsOfProductsTheFileLacksAreReportedOnce)
{
    loadedit::testing::FileFixture f;
    // One item is of product 1 and two are of product 4, which the file lacks. Both of those are
    // dropped under a single message, which leaves one item.
    f.items = {{1, 0, 1, 0, 0, 0}, {4, 0, 1, 2000, 0, 0}, {4, 0, 1, 4000, 0, 0}};
    const std::vector<uint8_t> bytes = loadedit::testing::buildFile(f);
    m_folder.write("edtruck.c01", std::string(bytes.begin(), bytes.end()));
    CLoadModel load;

    EXPECT_TRUE(OpenLoadFile(load, m_folder.file("edtruck.c01")));

    ASSERT_EQ(m_boxes->shown().size(), 1u);
    EXPECT_EQ(m_boxes->shown()[0].prompt, "InnerType 4 Not Found.\n2 items dropped.");
    EXPECT_EQ(CountLoadItems(load), 1);
}

TEST(DecimalSign, IsOneCharacter)
{
    const char sign = ReadDecimalSign();

    EXPECT_TRUE(sign == '.' || sign == ',') << sign;
}

} // namespace
