// The Select Box: its rows' figures and texts, the orientation buttons, the
// choice it leaves in the load and where it opens again.
#include "editorfixture.h"

#include <loadedit/jwdialogs.h>
#include <loadedit/recordingcontext.h>
#include <loadedit/selectboxdlg.h>

#include <platform/ini.h>
#include <platform/screenshot.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using namespace loadedit;
using loadedit::testing::columnLoad;
using loadedit::testing::EditorTest;
using loadedit::testing::FileFixture;
using loadedit::testing::FixtureProduct;

// Replaces the function that draws product pictures by one that notes what was asked for, so the
// tests can check product, orientation and size without looking at pixels.
class SelectBox : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The setter hands back the function it replaces. TearDown has to put it back, since this
        // one writes into the fixture and must not be called after it is gone.
        m_pictures = setProductPictureFunction([this](CLoadModel&, DrawContext&, const ScreenRect& r, CInnerType& t,
                                                      int orientation, bool, bool) {
            drawn.push_back({t.productNumber, orientation, r.right - r.left, r.bottom - r.top});
        });
    }
    void TearDown() override
    {
        setProductPictureFunction(m_pictures);
        EditorTest::TearDown();
    }
    // Adds a second product with three different sizes, so that each orientation has its own
    // height. Style 300 allows only the upright position; tests that need the other orientations
    // pass 000.
    FileFixture twoProducts(const char* secondStyle = "300")
    {
        FileFixture f = columnLoad();
        FixtureProduct second;
        second.code = "DRUM";
        second.style = secondStyle;
        second.length = 600, second.width = 400, second.height = 900;
        f.products.push_back(second);
        return f;
    }
    struct Drawn {
        int product, orientation, w, h;
        bool operator==(const Drawn&) const = default;
    };
    std::vector<Drawn> drawn;
    ProductPictureFunction m_pictures;
};

TEST_F(SelectBox, OpensWithTheFirstProductUnlessOneIsChosenAndKeepsTheChoice)
{
    ASSERT_TRUE(start(twoProducts()));
    EXPECT_EQ(doc().load.currentProduct, nullptr);
    {
        // The inner block destroys the first box before the second is built, so the choice can
        // only survive in the load.
        CSelectBoxDlg box(doc());
        EXPECT_EQ(box.list()->count(), 2);
        EXPECT_EQ(doc().load.currentProduct, doc().load.products[0].get());
        box.list()->setCurrentRow(1);
        EXPECT_EQ(doc().load.currentProduct, doc().load.products[1].get());
        EXPECT_EQ(doc().load.currentOrientation, 1);
    }
    CSelectBoxDlg again(doc());
    EXPECT_EQ(doc().load.currentProduct, doc().load.products[1].get());
}

TEST_F(SelectBox, TheButtonsChooseOrientationsOneFiveElevenButUprightProductsStayOne)
{
    // Pallet-load styles are set on the product: a file's pallet load without its
    // child file reads as a plain layered product.
    const struct {
        int style;
        int a, b, c;
        bool blank;
    } cases[] = {{0, 1, 5, 11, false}, {300, 1, 1, 1, true}, {400, 1, 1, 1, true}, {401, 1, 5, 11, true}};
    for (const auto& c : cases) {
        // Each pass starts from a new load, and the style is set before the box is built.
        ASSERT_TRUE(start(twoProducts("000")));
        doc().load.products[1]->style = c.style;
        doc().load.currentProduct = doc().load.products[1].get();
        CSelectBoxDlg box(doc());
        const int expected[] = {c.a, c.b, c.c};
        for (int which = 0; which < 3; ++which) {
            QTest::mouseClick(box.orientationButton(which), Qt::LeftButton);
            EXPECT_EQ(doc().load.currentOrientation, expected[which]) << c.style << " " << which;
            // The first button has its picture in each of these styles, so blank applies only from
            // the second on.
            EXPECT_EQ(OrientationButtonBlank(*doc().load.currentProduct, which), which != 0 && c.blank);
        }
        // A blank button draws its grey only.
        RecordingContext dc;
        // Forgets what was drawn earlier, so the list holds only what the next call draws.
        drawn.clear();
        DrawOrientationButton(doc().load, dc, 64, 72, 1);
        EXPECT_EQ(drawn.empty(), c.blank) << c.style;
    }
}

TEST_F(SelectBox, TheHeightUnderEachButtonIsTheSizeStandingSo)
{
    ASSERT_TRUE(start(twoProducts("000")));
    CInnerType& drum = *doc().load.products[1];
    editorSettings().DecimalSign = ',';
    // The product is 600 long, 400 wide and 900 high. The first button gives the height, the
    // second the width and the third the length, each as the size that then stands upright. In
    // centimetres 900 becomes 90.
    EXPECT_EQ(OrientationButtonHeight(doc().load, drum, 0), "900,00");
    EXPECT_EQ(OrientationButtonHeight(doc().load, drum, 1), "400,00");
    EXPECT_EQ(OrientationButtonHeight(doc().load, drum, 2), "600,00");
    doc().load.centimetreFlag = 1;
    EXPECT_EQ(OrientationButtonHeight(doc().load, drum, 0), "90,00");
}

TEST_F(SelectBox, AColumnLoadCountsOnlyTheLayersFloorItems)
{
    FileFixture f = columnLoad();
    f.items.clear();
    // 2 by 3 places with 4 items on each make 24 items, which are read as one block four high.
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 4; ++z)
                f.items.push_back({1, 0, 1, x * 1000, y * 1000, z * 1000});
    ASSERT_TRUE(start(f));
    ASSERT_EQ(doc().load.GetCurrentLayer()->blocks.size(), 1u);
    EXPECT_EQ(doc().load.GetCurrentLayer()->blocks[0]->countZ, 4);
    // On a column load the first two figures count the 2 x 3 = 6 places on the floor. Under kind 3
    // they count all 24 items, and under kind 0 only the last figure is left. The kind is switched
    // on the same load, so the blocks stay the same.
    EXPECT_EQ(SelectBoxCounts(doc().load, *doc().load.products[0]), (std::array<int64_t, 4>{6, 6, 24, 24}));
    doc().load.loadKind = 3;
    EXPECT_EQ(SelectBoxCounts(doc().load, *doc().load.products[0]), (std::array<int64_t, 4>{24, 24, 24, 24}));
    doc().load.loadKind = 0;
    EXPECT_EQ(SelectBoxCounts(doc().load, *doc().load.products[0]), (std::array<int64_t, 4>{0, 0, 0, 24}));
}

TEST_F(SelectBox, ARowIsFiftyPixelsWithTwelvePixelTextAndTheCurrentProductSunken)
{
    ASSERT_TRUE(start(twoProducts()));
    // Opening the box makes the first product the current one, which the sunken frame below
    // depends on.
    CSelectBoxDlg box(doc());
    RecordingContext dc;
    // Drawn straight into the recorder, so the texts, fonts and lines can be read back from its
    // log.
    DrawInnerTypeRow(doc().load, dc, 240, 50, *doc().load.products[0]);
    std::vector<std::string> texts;
    for (const RecordedPrimitive& p : dc.log)
        if (p.kind == RecordedPrimitive::Kind::Text) {
            texts.push_back(p.text);
            EXPECT_EQ(p.state.font.cellHeight, 12);
        }
    EXPECT_EQ(texts, (std::vector<std::string>{"box", "BX", "# 1", " 2/ 2    2/  2"}));
    EXPECT_EQ(drawn, (std::vector<Drawn>{{1, 1, 40, 40}}));
    // The label cell's frame: dark at its left and top for the current product.
    const RecordedPrimitive* firstFrameLine = nullptr;
    // The first line with three points is one corner of the frame, two sides drawn in one stroke.
    for (const RecordedPrimitive& p : dc.log)
        if (p.kind == RecordedPrimitive::Kind::Polyline && p.points.size() == 3) {
            firstFrameLine = &p;
            break;
        }
    ASSERT_NE(firstFrameLine, nullptr);
    EXPECT_EQ(firstFrameLine->state.pen.colour, Rgb(64, 64, 64));
    platform::ui::saveScreenshot(box, "loadedit-select-box");
}

TEST_F(SelectBox, OpensWhereItWasClosedAndAnXOfZeroLeavesItAlone)
{
    ASSERT_TRUE(start(twoProducts()));
    {
        CSelectBoxDlg box(doc());
        box.move(120, 80);
        box.close();
    }
    const std::string profile = m_folder.file("zqsetup.ini");
    // A value other than the default shows that closing the box has written its position.
    EXPECT_NE(platform::ini::getInt(profile, "Window Positions", "xTypeSel", 0), 0);
    // With x at 0 the stored y must be ignored as well, so a y of 300 would show up if it were
    // used.
    ASSERT_TRUE(platform::ini::writeString(profile, "Window Positions", "xTypeSel", "0"));
    ASSERT_TRUE(platform::ini::writeString(profile, "Window Positions", "yTypeSel", "300"));
    CSelectBoxDlg box(doc());
    EXPECT_NE(box.pos().y(), 300);
}

TEST_F(SelectBox, TheViewMenuCommandOpensTheBoxOnce)
{
    ASSERT_TRUE(start(twoProducts()));
    frame().runCommand(cmd::SelectBox);
    ASSERT_TRUE(doc().SelectBoxWindow);
    QWidget* first = doc().SelectBoxWindow;
    EXPECT_NE(qobject_cast<CSelectBoxDlg*>(first), nullptr);
    // The second command has to find the open box, so the pointer stays the same.
    frame().runCommand(cmd::SelectBox);
    EXPECT_EQ(doc().SelectBoxWindow.data(), first);
    first->close();
    // Closing only posts the deletion. It has to be carried out here, or the box would still exist
    // at the last check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(doc().SelectBoxWindow);
}

} // namespace
