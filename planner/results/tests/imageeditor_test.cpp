/*
 * Checks the image menu of the results window: starting an external editor on a copy file,
 * removing a package's image and cancelling the choice of one. The window is stood in for by two
 * callbacks that record the hide flags and count the redraws. The editor is a shell script or is
 * absent altogether.
 */
#include "results/imageeditor.h"

#include "common/diagrams.h"
#include "common/dialogflag.h"
#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "reports_testkit/reportstest.h"
#include "results/viewernames.h"

#include <gtest/gtest.h>

#include <QDialog>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ImageEditorTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        fs::create_directories(root() / "a rather long temporary folder name");
        fs::create_directories(root() / "bin");
        // The spaces in the name show whether the copy's path reaches the editor as one argument.
        // It has no closing slash, unlike ExeFolder, so the path builder has to add one.
        common::pathTable().TempFolder = (root() / "a rather long temporary folder name").string();
        common::pathTable().ExeFolder = (root() / "bin").string() + "/";
        common::pathTable().UserId = "abc";
        buildFixture();
        window.setHidden = [this](int16_t flag) { hidden.push_back(flag); };
        window.redrawPictures = [this] { ++redraws; };
    }

    GkHandle package() const { return results::FindDiagramOuter(common::ProductDiagramId(1)); }

    results::ImageMenuWindow window;
    std::vector<int16_t> hidden;
    int redraws = 0;
};

TEST_F(ImageEditorTest, EditorGetsItsFourArgumentsAndTheCopyIsGoneAfterwards)
{
    const std::string log = (root() / "log").string();
    const fs::path program = root() / "bin" / "depthshot32";
    // The script logs one argument per line, then "copy" if the first names a file that is not
    // empty. That proves the copy existed while the editor ran, though it is gone afterwards.
    writeFile(program.string(),
              "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + log + "'\n[ -s \"$1\" ] && echo copy >> '" +
                  log + "'\n");
    fs::permissions(program, fs::perms::owner_all);

    const std::string copy = results::ImageEditorCopyPath();
    EXPECT_EQ(copy, (root() / "a rather long temporary folder name").string() + "/DSHabc.nlf");
    results::mnuImageClick(1, package(), window);
    EXPECT_EQ(readFile(log), copy + "\n-DSH:" + programFolder() + "\n-NoOpen\n-NoSave\ncopy\n");
    EXPECT_FALSE(fs::exists(copy));
    // The window is hidden with -1 and shown again with 0. When the editor is missing, only the 0
    // arrives.
    EXPECT_EQ(hidden, (std::vector<int16_t>{-1, 0}));
    EXPECT_EQ(redraws, 0);
}

TEST_F(ImageEditorTest, MissingEditorIsToldAndTheCopyDeleted)
{
    EXPECT_FALSE(results::StartImageEditor(window));
    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt.rfind("P647", 0), 0u);
    EXPECT_EQ(m_box->shown()[0].title, "P3845");
    EXPECT_FALSE(fs::exists(results::ImageEditorCopyPath()));
    EXPECT_EQ(hidden, (std::vector<int16_t>{0}));
}

TEST_F(ImageEditorTest, RemovingAndCancelledChoosing)
{
    const GkHandle p = package();
    common::SetWordProp(p, common::PropFaceStyle, 4);
    common::SetStringProp(p, common::PropImageFile, "CRATE.DSH");
    common::SetWordProp(p, common::PropImageMode, 2);
    results::mnuImageClick(3, p, window);
    EXPECT_EQ(common::GetWordProp(p, common::PropFaceStyle), 0);
    EXPECT_EQ(common::GetStringProp(p, common::PropImageFile), "");
    EXPECT_EQ(redraws, 1);
    // A package without an image: only the face style is set.
    results::mnuImageClick(3, p, window);
    EXPECT_EQ(common::GetWordProp(p, common::PropFaceStyle), 0);
    EXPECT_EQ(redraws, 2);

    // The earlier runner is kept and put back. Cancelling leaves the flag at -1 and causes no
    // redraw, so the count stays at 2.
    const common::ModalRunner old = common::setModalRunner([](QDialog& dialog) { dialog.reject(); });
    results::mnuImageClick(2, p, window);
    common::setModalRunner(old);
    EXPECT_EQ(common::DialogFlag(), -1);
    EXPECT_EQ(redraws, 2);
    // Item 7 has no command and must do nothing.
    results::mnuImageClick(7, p, window);
    EXPECT_EQ(redraws, 2);
}

} // namespace
