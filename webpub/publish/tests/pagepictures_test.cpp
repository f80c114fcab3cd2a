/*
 * Saves variants of a two-container solution and takes them through the making of a page picture.
 * The order matters: open the solution, build the diagram name table, set CurrentContainer, set up
 * the picture, then save it. These steps pass their results on through shared state (the open
 * kernel file, the viewer state and the publish job), so the tests free the file and put PageMode
 * back to 0 when done.
 */
#include "webpub/pagepictures.h"

#include "cataloguetest.h"

#include "reports/outputrecords.h"
#include "results/storedsolution.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include "platform/files.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

class PagePictures : public webpubtest::CatalogueTest {
protected:
    // The fixture's solution of two containers saved; viewer decides whether it
    // keeps its viewer outer, loadType is written into the load.
    std::string save(const std::string& name, bool viewer = true, int16_t loadType = 201,
                     const std::string& viewSettings = "")
    {
        buildFixture();
        common::SetWordProp(fixture().load, common::PropLoadType, loadType);
        // Looked up before the save because both changes below work on this outer. With viewer
        // false it is deleted after the settings were written, so viewSettings has an effect only
        // together with viewer true.
        const GkHandle settings = GkLoadFindOuterByString(fixture().load, "nqViewerZQ", common::PropKey);
        if (!viewSettings.empty())
            common::SetStringProp(settings, common::PropViewSettings, viewSettings);
        if (!viewer)
            GkLoadDeleteOuter(settings);
        const std::string path = root().string() + "/" + name;
        EXPECT_EQ(GkFileSave(fixture().file, path.c_str()), 0);
        return path;
    }
    // Reads from the current load, so it tells the angle of the container that SetupPagePicture
    // handled last.
    static int16_t orientation()
    {
        const GkHandle c = GkLoadFindContextByString(common::currentLoad(), "nqContextP2", common::PropKey);
        return common::GetWordProp(c, common::PropViewOrientation);
    }
};

TEST_F(PagePictures, LoadFilesAreClassifiedAndAnUnreadableOneLeavesNothingOpen)
{
    struct Case {
        const char* name;
        std::string path;
        int16_t kind;
    };
    // The entries are evaluated from top to bottom, and each save builds the fixture anew, so one
    // case's load type or deleted outer does not reach the next. The text file is only named here
    // and written below, before the loop reads it.
    const Case cases[] = {
        {"stored solution", save("solution.nlf"), webpub::kStoredSolution},
        {"display pallet file", save("pallet.nlf", false, 12), webpub::kDisplayPalletFile},
        {"other kernel file", save("other.nlf", false, 200), webpub::kKernelFile},
        {"text file", root().string() + "/text.nlf", webpub::kUnreadableLoadFile},
    };
    writeFile(root().string() + "/text.nlf", "not a kernel file");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        EXPECT_EQ(webpub::ClassifyLoadFile(c.path), c.kind);

        // A readable file of whatever kind stays open after it was classified, hence the release
        // at the end of each pass; the unreadable one must leave the handle at 0.
        EXPECT_EQ(common::inputFileHandles().KernelFile > 0, c.kind != webpub::kUnreadableLoadFile);
        results::FreeInputKernelFile();
    }
    // The display pallet file can be classified but is refused as a source of pages, and the
    // refusal must close what it opened.
    EXPECT_FALSE(webpub::OpenSolutionForPages(cases[1].path));
    EXPECT_EQ(common::inputFileHandles().KernelFile, 0);
}

TEST_F(PagePictures, OnlyTheFirstContainersPictureTakesTheStoredAngle)
{
    const std::string path = save("angle.nlf", true, 201, "-1 5-1-1");
    ASSERT_TRUE(webpub::OpenSolutionForPages(path));
    webpub::BuildDiagramNameTable();
    EXPECT_EQ(results::FindDiagramOuter(0), 0);

    // Both containers are set up from the same open file and the same stored settings: container 1
    // must come out at 5, container 2 at 0.
    for (const auto& [container, angle] : {std::pair<int16_t, int16_t>{1, 5}, {2, 0}}) {
        SCOPED_TRACE(container);
        results::viewerState().CurrentContainer = container;

        ASSERT_TRUE(webpub::SetupPagePicture());

        EXPECT_EQ(orientation(), angle);
        EXPECT_EQ(results::viewerState().iPRNSEL, 10);
    }
    results::FreeInputKernelFile();
}

TEST_F(PagePictures, DimensionLabelsFollowTheViewerSetting)
{
    const std::string path = save("labels.nlf");
    // The solution is saved once; only the setting changes between the passes. It is written
    // before the file is opened and the picture set up, so each pass works with its own value.
    for (const auto& [setting, labelled] : {std::pair{"1", true}, {"0", false}}) {
        SCOPED_TRACE(setting);
        writeSettings(std::string("[Main-Viewer]\nShowDimLabel=") + setting + "\n");
        ASSERT_TRUE(webpub::OpenSolutionForPages(path));
        webpub::BuildDiagramNameTable();
        results::viewerState().CurrentContainer = 1;

        ASSERT_TRUE(webpub::SetupPagePicture());

        const GkHandle c = GkLoadFindContextByString(common::currentLoad(), "nqContextP2", common::PropKey);
        EXPECT_EQ(!common::GetStringProp(c, common::PropLabel1Text).empty(), labelled);
        results::FreeInputKernelFile();
    }
}

TEST_F(PagePictures, ThePagePictureIsAJpegSevenHundredFortyEightWideAndNotBlank)
{
    // A page width other than 748, to show that the page picture keeps its own width whatever this
    // setting says.
    writeSettings("[Export]\nPageWidth=1200\n");
    ASSERT_TRUE(webpub::OpenSolutionForPages(save("page.nlf")));
    webpub::BuildDiagramNameTable();
    results::viewerState().CurrentContainer = 1;
    ASSERT_TRUE(webpub::SetupPagePicture());
    reports::publishJob().PageMode = -1;
    const std::string picture = root().string() + "/share1_1.jpg";
    int32_t height = 0;

    ASSERT_TRUE(webpub::SavePagePicture(picture, height));

    QImage image(QString::fromStdString(picture));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 748);
    EXPECT_EQ(image.height(), height);
    QImage white(image.size(), image.format());
    // A white image of the same size and format, so that the comparison can differ only in the
    // pixels: one drawn pixel is enough.
    white.fill(Qt::white);
    EXPECT_NE(image, white);
    // The folder "gone" was not created, so the file cannot be written and the call must report
    // it.
    EXPECT_FALSE(webpub::SavePagePicture(root().string() + "/gone/x.jpg", height));
    reports::publishJob().PageMode = 0;
    results::FreeInputKernelFile();
}

} // namespace
