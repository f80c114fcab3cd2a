// The image chooser: the list of image-wrap files, previews on clones only, and
// what OK and Cancel leave on the outer and in the dialog flag.

#include "common/imagechooser.h"

#include "common/dialogflag.h"
#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "kernelfixture.h"

#include <platform/screenshot.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <map>

namespace {

using common::frmAddDSH;

// Each test starts with one keyed outer of known size and face colours, plus a folder of sample
// wraps. The tests drive the chooser through choose() and compare look() before and after.
class ImageChooser : public KernelTest {
protected:
    void SetUp() override
    {
        // This has to come first, because site() and the load that newOuter() fills are set up by
        // the base fixtures.
        KernelTest::SetUp();
        openEnglishDictionary();
        m_images = site() + "images/";
        std::filesystem::create_directories(m_images);
        common::pathTable().ImagesFolder = m_images;
        // The kernel gets the folder separately from the path table, since wraps are handed to it
        // by bare file name, as in the direct GkOuterSetImageWrap call further down.
        IwSetDSHDir(m_images.c_str());
        QImage face(8, 8, QImage::Format_RGB32);
        face.fill(Qt::darkGreen);
        face.save(QString::fromStdString(m_images + "crate.png"));
        // The names differ in case in both stem and extension to exercise the listing. Version=7
        // makes broken.dsh the wrap the kernel refuses, and notes.txt must not be listed at all.
        writeFile(m_images + "Crate.dsh", "[DSH]\r\nVersion=1\r\nFaceA=crate.png\r\nFaceC=crate.png\r\n");
        writeFile(m_images + "barrel.DSH", "[DSH]\r\nVersion=1\r\nFaceB=crate.png\r\n");
        writeFile(m_images + "broken.dsh", "[DSH]\r\nVersion=7\r\n");
        writeFile(m_images + "notes.txt", "not an image wrap");

        m_outer = newOuter("nqInputBox1");
        common::SetDoubleProp(m_outer, common::PropLength, 400);
        common::SetDoubleProp(m_outer, common::PropWidth, 300);
        common::SetDoubleProp(m_outer, common::PropHeight, 200);
        // The six face colours have consecutive property ids, so offsets 0 to 5 from
        // PropFaceColorA reach them all.
        for (uint16_t face = 0; face < 6; ++face)
            common::SetLongProp(m_outer, static_cast<uint16_t>(common::PropFaceColorA + face), 255);
    }
    void TearDown() override
    {
        // The runner and the wrap folder are set through free functions and would outlive this
        // test object, so both are cleared before the base fixture goes.
        common::setModalRunner(nullptr);
        IwSetDSHDir(nullptr);
        KernelTest::TearDown();
    }
    // Opens the chooser on the outer; act plays the user.
    void choose(std::function<void(frmAddDSH&)> act)
    {
        // The runner takes the place of the modal loop: the test acts on the shown window and then
        // returns. The cast holds because ShowImageWrapChooser runs a frmAddDSH. Capturing act by
        // value keeps the stored runner usable after choose() returns.
        common::setModalRunner([act](QDialog& dialog) {
            dialog.show();
            act(static_cast<frmAddDSH&>(dialog));
        });
        common::ShowImageWrapChooser(m_outer);
    }
    static void click(frmAddDSH& chooser, const char* name)
    {
        const auto found = chooser.lstImages->findItems(name, Qt::MatchExactly);
        // A failed ASSERT leaves only click(), not the calling test. It also guards the front()
        // calls below against an empty result.
        ASSERT_EQ(found.size(), 1) << name;
        chooser.lstImages->setCurrentItem(found.front());
        // Selecting an item from code does not emit itemClicked, so the signal is sent by hand to
        // trigger the preview.
        emit chooser.lstImages->itemClicked(found.front());
    }
    // Every property of the outer with its text, as a stand-in for its dump.
    std::map<uint16_t, std::string> look() const
    {
        std::map<uint16_t, std::string> props;
        uint16_t id = 0;
        // Position 0 ends the walk. GkGetNextPosition returns the following position and writes
        // the id of the property just passed.
        for (int32_t at = GkGetStartPosition(m_outer); at != 0;) {
            at = GkGetNextPosition(m_outer, at, &id);
            // Both readers are tried on each property without asking its type, so text and value
            // start from fixed defaults to keep two snapshots comparable.
            char text[512] = "";
            int32_t value = 0;
            GkGetString(m_outer, id, text, sizeof text);
            GkGetLong(m_outer, id, &value);
            props[id] = std::string(text) + "|" + std::to_string(value);
        }
        return props;
    }

    std::string m_images;
    GkHandle m_outer = 0;
};

TEST_F(ImageChooser, ListsTheImageWrapsUpperCasedAndSorted)
{
    // broken.dsh is listed too, because listing goes by file name and does not check the contents.
    // A missing folder gives an empty list.
    EXPECT_EQ(common::ImageWrapNames(m_images),
              (std::vector<std::string>{"BARREL.DSH", "BROKEN.DSH", "CRATE.DSH"}));
    EXPECT_TRUE(common::ImageWrapNames(site() + "none/").empty());
}

TEST_F(ImageChooser, CancelAfterSeveralPreviewsLeavesTheOuterAsItWas)
{
    const auto before = look();

    choose([](frmAddDSH& chooser) {
        // Going to a second wrap and back checks that successive previews leave no trace on the
        // real outer.
        click(chooser, "CRATE.DSH");
        click(chooser, "BARREL.DSH");
        click(chooser, "CRATE.DSH");
        platform::ui::saveScreenshot(chooser, "frmAddDSH");
        chooser.cmdCancel->click();
    });

    EXPECT_EQ(look(), before);
    EXPECT_EQ(common::DialogFlag(), -1);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ImageChooser, OkWithoutASelectionRestoresTheSavedLookAndAnswersMinusOne)
{
    const auto before = look();

    // With nothing selected, OK ends like Cancel: the look is unchanged and the flag is -1, not 0.
    choose([](frmAddDSH& chooser) { chooser.cmdOK->click(); });

    EXPECT_EQ(look(), before);
    EXPECT_EQ(common::DialogFlag(), -1);
}

TEST_F(ImageChooser, OkAttachesTheSelectedImageWithFacesFromTheWrap)
{
    choose([](frmAddDSH& chooser) {
        click(chooser, "CRATE.DSH");
        chooser.cmdOK->click();
    });

    EXPECT_EQ(common::DialogFlag(), 0);
    EXPECT_EQ(common::GetWordProp(m_outer, common::PropFaceStyle), 4);
    // The stored name is the upper-cased list entry, not the Crate.dsh spelling on disk.
    EXPECT_EQ(common::GetStringProp(m_outer, common::PropImageFile), "CRATE.DSH");
}

TEST_F(ImageChooser, AnImageTheKernelRefusesIsToldAtPreviewAndStillConfirmedByOk)
{
    choose([](frmAddDSH& chooser) {
        click(chooser, "BROKEN.DSH");
        chooser.cmdOK->click();
    });

    // One message in total means the preview reports the refusal and OK does not repeat it.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, common::MB_ICONCRITICAL);
    EXPECT_EQ(common::DialogFlag(), 0);
    // The face style still becomes 4 although no image file was attached, so style 4 alone does
    // not prove that an image is present.
    EXPECT_EQ(common::GetWordProp(m_outer, common::PropFaceStyle), 4);
    EXPECT_EQ(common::GetStringProp(m_outer, common::PropImageFile), "");
}

TEST_F(ImageChooser, ARestoredLookTakesAnAttachedImageOffAgain)
{
    common::FaceAppearance plain;
    // The snapshot must be taken before the image goes on, since it is what SetImageColours later
    // restores.
    common::GetFaceColours(m_outer, plain);
    ASSERT_EQ(GkOuterSetImageWrap(m_outer, "CRATE.DSH", 2), GK_OK);
    common::SetWordProp(m_outer, common::PropFaceStyle, 4);

    common::SetImageColours(m_outer, plain);

    EXPECT_EQ(common::GetStringProp(m_outer, common::PropImageFile), "");
    EXPECT_EQ(common::GetWordProp(m_outer, common::PropFaceStyle), 0);
}

TEST_F(ImageChooser, WithoutAnOuterNothingIsShownAndTheFlagIsMinusOne)
{
    bool shown = false;
    common::setModalRunner([&shown](QDialog&) { shown = true; });
    // Starting from 0 proves that the -1 below was written by the call itself.
    common::DialogFlag() = 0;

    common::ShowImageWrapChooser(0);

    EXPECT_FALSE(shown);
    EXPECT_EQ(common::DialogFlag(), -1);
}

} // namespace
