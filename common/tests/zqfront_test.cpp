// [zqFront] as the launcher reads what its programs write: keys without regard
// to case, the defaults of missing keys, and the starter's two keys in one write.

#include "common/zqfront.h"

#include "platform/files.h"
#include "platform/ini.h"

#include "testsupport/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ZqFront, ReadsWhatThePeersWriteAndDefaultsWhatIsMissing)
{
    testsupport::ScratchFolder scratch("cv-zqfront");
    const std::string settings = (scratch.path() / "nzqu01.ini").string();
    EXPECT_EQ(common::ReadProgramLoaded(settings), "0");
    EXPECT_EQ(common::ReadConnected(settings), common::kConnectedEnd);

    ASSERT_TRUE(common::WriteHandshakeStart(settings));
    EXPECT_EQ(common::ReadProgramLoaded(settings), "1");
    EXPECT_EQ(common::ReadConnected(settings), common::kConnectedRunning);
    EXPECT_FALSE(std::filesystem::exists(settings + ".lock"));

    // The viewer spells its key in its own way; a value is read up to its digits' end.
    ASSERT_TRUE(platform::files::writeAtomic(settings, std::string_view("[ZQFRONT]\r\nprogramLoaded=0\r\nconnected=2 \r\n")));
    EXPECT_EQ(common::ReadProgramLoaded(settings), "0");
    EXPECT_EQ(common::ReadConnected(settings), common::kConnectedShowMenu);

    ASSERT_TRUE(common::DeleteZqFront(settings));
    EXPECT_TRUE(platform::ini::sectionNames(settings).empty());
}
