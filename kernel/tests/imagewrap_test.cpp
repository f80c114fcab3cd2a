// Image wraps: attaching one from its file in the image-wrap folder, the
// names and files that cannot be attached, and detaching by the properties.

#include "fixtures.h"

#include "core/imagewrap.h"
#include "core/model.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives each test a box outer and an image-wrap folder holding one good file, cases.dsh.
class ImageWraps : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = GkNewFile();
        m_outer = GkLoadNewBoxOuter(GkFileNewLoad(m_file));
        // Names images for faces A and C only. The line ends are CRLF here and LF in the files the
        // tests write, so both have to be read.
        write("cases.dsh", "[DSH]\r\nVersion=1\r\nFaceA=top.png\r\nFaceC=end.jpg\r\n");
        ASSERT_EQ(IwSetDSHDir(m_dir.path().c_str()), GK_OK);
    }
    void TearDown() override
    {
        // The folder setting belongs to no kernel file and would outlive the test, so it is reset
        // while m_dir still exists.
        IwSetDSHDir(nullptr);
        GkDeleteFile(m_file);
    }

    void write(const std::string& name, const std::string& text)
    {
        gktest::writeBytes(m_dir.file(name), std::vector<uint8_t>(text.begin(), text.end()));
    }

    // A missing property and an empty one both give "".
    std::string imageFile() const
    {
        char buffer[256] = "";
        return GkGetString(m_outer, 3237, buffer, sizeof buffer) > 0 ? buffer : "";
    }

    // -1 stands for no property; the mode attached in these tests is 2.
    int16_t imageMode() const
    {
        int16_t mode = 0;
        return GkGetShort(m_outer, 3236, &mode) == GK_FOUND ? mode : -1;
    }

    std::optional<gk::ImageWrap> wrap() const { return gk::imageWrapOf(*gk::lookup<gk::COuter>(m_outer)); }

    gktest::TempDir m_dir;
    GkHandle m_file = 0, m_outer = 0;
};

TEST_F(ImageWraps, AWrapIsAttachedFromItsFileInTheFolder)
{
    ASSERT_EQ(GkOuterSetImageWrap(m_outer, "cases.dsh", 2), GK_OK);

    EXPECT_EQ(imageMode(), 2);
    EXPECT_EQ(imageFile(), "cases.dsh");
    ASSERT_TRUE(wrap());
    // The file lists bare names and the wrap holds full paths in the folder, indexed from face A
    // at 0. The images themselves are never created, so attaching must not depend on their being
    // there.
    EXPECT_EQ(wrap()->faceImages[0], m_dir.file("top.png"));
    EXPECT_EQ(wrap()->faceImages[2], m_dir.file("end.jpg"));
    EXPECT_EQ(wrap()->faceImages[1], ""); // face B stays coloured
}

TEST_F(ImageWraps, ANameInAnotherCaseFindsTheFileAndKeepsTheNameAsGiven)
{
    ASSERT_EQ(GkOuterSetImageWrap(m_outer, "CASES.DSH", 2), GK_OK);

    // The property keeps the caller's spelling, although the file on disk is cases.dsh.
    EXPECT_EQ(imageFile(), "CASES.DSH");
    ASSERT_TRUE(wrap());
    EXPECT_EQ(wrap()->faceImages[0], m_dir.file("top.png"));
}

TEST_F(ImageWraps, NamesAndFilesThatCannotBeAttachedGiveMinusSevenAndClearTheWrap)
{
    write("old.dsh", "[DSH]\nVersion=2\nFaceA=a.png\n");
    write("nofaces.dsh", "[DSH]\nVersion=1\n");
    write("nosection.dsh", "[Other]\nVersion=1\nFaceA=a.png\n");
    // The wrap's own name is fine here; one face image outside the folder is enough to refuse it
    // all.
    write("escape.dsh", "[DSH]\nVersion=1\nFaceA=../../etc/passwd\n");
    struct Row {
        const char* name;
        const char* file;
    };
    // The first row names no existing file, the next seven are not plain file names, and the last
    // four are files whose content is refused.
    const Row rows[] = {
        {"missing file", "missing.dsh"},
        {"empty name", ""},
        {"null name", nullptr},
        {"parent folder", "../cases.dsh"},
        {"sub folder", "sub/cases.dsh"},
        {"absolute path", "/etc/passwd"},
        {"backslash", "..\\cases.dsh"},
        {"drive", "C:cases.dsh"},
        {"another version", "old.dsh"},
        {"no faces", "nofaces.dsh"},
        {"no DSH section", "nosection.dsh"},
        {"face image outside the folder", "escape.dsh"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Attached afresh for each row; otherwise only the first row would have a wrap to clear.
        ASSERT_EQ(GkOuterSetImageWrap(m_outer, "cases.dsh", 2), GK_OK);

        EXPECT_EQ(GkOuterSetImageWrap(m_outer, row.file, 2), GK_NO_IMAGE_WRAP);

        EXPECT_EQ(imageMode(), -1);
        EXPECT_EQ(imageFile(), "");
        EXPECT_FALSE(wrap());
    }
}

TEST_F(ImageWraps, WithoutAFolderNothingIsAttached)
{
    IwSetDSHDir("");

    EXPECT_EQ(GkOuterSetImageWrap(m_outer, "cases.dsh", 2), GK_NO_IMAGE_WRAP);
}

TEST_F(ImageWraps, AnotherModeChangesNothing)
{
    ASSERT_EQ(GkOuterSetImageWrap(m_outer, "cases.dsh", 2), GK_OK);

    // The mode is judged before the file: a missing file with mode 3 gives GK_OUT_OF_RANGE, and
    // the old wrap stays, whereas with mode 2 it would be cleared.
    EXPECT_EQ(GkOuterSetImageWrap(m_outer, "missing.dsh", 3), GK_OUT_OF_RANGE);

    EXPECT_EQ(imageFile(), "cases.dsh");
}

TEST_F(ImageWraps, RemovingThePropertiesDetachesAtOnce)
{
    ASSERT_EQ(GkOuterSetImageWrap(m_outer, "cases.dsh", 2), GK_OK);

    // These two properties, mode and file name, are what attaching sets, so taking them away is
    // enough and no separate detach call is needed.
    GkRemoveProp(m_outer, 3236);
    GkRemoveProp(m_outer, 3237);

    EXPECT_FALSE(wrap());
}

TEST_F(ImageWraps, AFileChangedOnDiskIsReadAgainWhenAttachedAgain)
{
    ASSERT_EQ(GkOuterSetImageWrap(m_outer, "cases.dsh", 2), GK_OK);
    // Rewriting the file alone has no effect; the second attach reads it anew, and face F, index
    // 5, gets its image.
    write("cases.dsh", "[DSH]\nVersion=1\nFaceF=bottom.png\n");
    EXPECT_EQ(wrap()->faceImages[5], ""); // drawing keeps what was attached

    ASSERT_EQ(GkOuterSetImageWrap(m_outer, "cases.dsh", 2), GK_OK);

    EXPECT_EQ(wrap()->faceImages[5], m_dir.file("bottom.png"));
}

} // namespace
