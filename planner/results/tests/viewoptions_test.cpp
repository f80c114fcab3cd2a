/*
 * Drives the results window's view options through its handlers, check boxes and menu items, then
 * reads back what they left in the load's outers, the diagram table, the viewer state and the
 * pictures. Tests that depend on a certain diagram first put its id in a picture's DiagramId cell.
 * Dialogs are answered by a modal runner that a test installs and must put back, since the runner
 * outlives the test body.
 */
#include "openwindowtest.h"

#include "results/frmmis.h"
#include "results/picturebox.h"
#include "results/viewerstate.h"
#include "results/viewsetup.h"

#include "calc/frmaxels.h"

#include "common/diagrams.h"
#include "common/dialogflag.h"
#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/propertyids.h"
#include "common/viewersettings.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

namespace {

using namespace results;


class ViewOptions : public viewertest::OpenWindowTest {
protected:
    static GkHandle outer(const std::string& key) { return common::FindOuterByKey(key); }
    // Tells whether the handle holds the property at all, by a positive answer of GkGetType. Tests
    // need this where a removed property and one stored as 0 are different outcomes.
    static bool has(GkHandle h, uint16_t id)
    {
        char type[32] = {};
        return GkGetType(h, id, type, sizeof type) > 0;
    }
    // Picture n shows the DiagramId and is the current picture.
    void show(int16_t n, int32_t id)
    {
        // The cell is written before the click, so the click already finds the new diagram in the
        // table.
        diagramTable().setCell(n, DiagramTable::DiagramId, id);
        m_window->pictureClick(n);
    }
    // The new box has no key and is placed nowhere; a test that needs either adds it. Level 50
    // makes it a pallet base.
    static GkHandle newBox(int16_t level)
    {
        const GkHandle box = GkLoadNewBoxOuter(common::currentLoad());
        common::SetWordProp(box, common::PropLevel, level);
        return box;
    }
    // Finds a picture's context by its key, for example "nqContextP2" for n = 2.
    static GkHandle context(int n)
    {
        const std::string key = "nqContextP" + std::to_string(n);
        return GkLoadFindContextByString(common::currentLoad(), key.c_str(), common::PropKey);
    }
};

TEST_F(ViewOptions, WrapMarksPalletLoadsOnAPalletBaseApartAndUntickingRemovesTheirMark)
{
    // The level 50 box as first inner is what gives product 5 its base; the same tick yields wrap
    // 2 and mark 1 here, but wrap 1 and mark 0 for product 1.
    GkOuterNewInner(outer("nqProduct5"), 0, 0, 0, 0, newBox(50));
    struct Case {
        const char* name;
        int product;
        bool ticked;
        int16_t wrap;
        bool marked;
        int16_t mark;
    };
    // The order matters: each unticked row comes after the ticked row of the same product, so a
    // missing mark there proves a removal. The mark column is not compared when marked is false.
    const Case cases[] = {
        {"box product", 1, true, 1, true, 0},
        {"pallet load on a base", 5, true, 2, true, 1},
        {"unticked", 5, false, 0, false, 0},
        {"box product unticked", 1, false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(1, common::ProductDiagramId(c.product));
        // Cleared after show and before the click, so that the flag checked below can come only
        // from this click.
        m_window->setViewChanged(false);

        m_window->chk3swClick(c.ticked);

        const GkHandle product = outer("nqProduct" + std::to_string(c.product));
        EXPECT_EQ(common::GetWordProp(product, common::PropWrap), c.wrap);
        EXPECT_EQ(has(product, common::PropWrapPalletLoad), c.marked);
        if (c.marked) {
            EXPECT_EQ(common::GetWordProp(product, common::PropWrapPalletLoad), c.mark);
        }
        EXPECT_TRUE(m_window->viewChanged());
    }
    // Without its base the same product is wrapped like a box. The third row left its wrap at 0,
    // so the 1 expected below comes from the new tick.
    GkOuterDeleteInner(GkOuterGetInner(outer("nqProduct5"), 0));
    show(1, common::ProductDiagramId(5));
    m_window->chk3swClick(true);
    EXPECT_EQ(common::GetWordProp(outer("nqProduct5"), common::PropWrap), 1);
}

TEST_F(ViewOptions, TwoPicturesOfOneProductFollowItsContentBox)
{
    // Picture 2 gets the product through the table alone; picture 1 is the one clicked and so the
    // current one.
    diagramTable().setCell(2, DiagramTable::DiagramId, common::ProductDiagramId(1));
    show(1, common::ProductDiagramId(1));
    // A disabled check box ignores click(), and the checks below would then fail for the wrong
    // reason.
    ASSERT_TRUE(m_window->checkBox("chk3sContent")->isEnabled());

    m_window->checkBox("chk3sContent")->click();

    EXPECT_EQ(common::GetWordProp(outer("nqProduct1"), common::PropShowContent), 1);
    EXPECT_EQ(diagramTable().cell(1, DiagramTable::ContentShown), 1);
    EXPECT_EQ(diagramTable().cell(2, DiagramTable::ContentShown), 1);
    m_window->chk3sContentClick(false);
    EXPECT_EQ(common::GetWordProp(outer("nqProduct1"), common::PropShowContent), 0);
    EXPECT_EQ(diagramTable().cell(2, DiagramTable::ContentShown), 0);
}

TEST_F(ViewOptions, TheWindowsOwnTickingOfABoxChangesNothing)
{
    show(1, common::ProductDiagramId(1));

    // In Qt setChecked emits toggled but not clicked, so this stands for a tick made by code and
    // not by the user.
    m_window->checkBox("chk3sw")->setChecked(true);
    m_window->checkBox("chkAxle")->setChecked(true);

    // A missing wrap property and one of 0 both count as not wrapped.
    EXPECT_FALSE(has(outer("nqProduct1"), common::PropWrap) && common::GetWordProp(outer("nqProduct1"), common::PropWrap) != 0);
    EXPECT_FALSE(has(outer("nqCargoVane1"), common::PropShowAxles));
}

TEST_F(ViewOptions, LayersShowInsteadOfTheBlockOfASchematicPalletLoad)
{
    common::SetWordProp(outer("nqProduct2"), common::PropProductType, 201);
    const GkHandle block = newBox(0);
    // The box is not placed in product 2; its key, which ends in the product number, ties it to
    // that product.
    common::SetStringProp(block, common::PropKey, "nqLayerBlock2");
    show(1, common::ProductDiagramId(2));

    m_window->chk3SLClick(true);
    EXPECT_EQ(common::GetWordProp(block, common::PropShowFaces), 0);
    EXPECT_EQ(diagramTable().cell(1, DiagramTable::LayersShown), 1);
    m_window->chk3SLClick(false);
    EXPECT_EQ(common::GetWordProp(block, common::PropShowFaces), 1);
    EXPECT_EQ(diagramTable().cell(1, DiagramTable::LayersShown), 0);

    // Picture 1 now shows another product, so ticking must leave product 2's block at 1, where the
    // tick above had set it to 0.
    show(1, common::ProductDiagramId(1));
    m_window->chk3SLClick(true);
    EXPECT_EQ(common::GetWordProp(block, common::PropShowFaces), 1);
}

TEST_F(ViewOptions, AxleAndContainerContentBoxesActOnlyOnPictureTwosContainer)
{
    const GkHandle truck = outer("nqCargoVane1");
    ASSERT_EQ(diagramTable().cell(2, DiagramTable::DiagramId), 1);

    m_window->chkAxleClick(true);
    // The box and the property run opposite ways: unticked content stores PropHideContent 1,
    // ticked stores 0. Unticking the axle box instead removes its property.
    m_window->chkSCFlagClick(false);
    EXPECT_EQ(common::GetWordProp(truck, common::PropShowAxles), 1);
    EXPECT_EQ(common::GetWordProp(truck, common::PropHideContent), 1);
    m_window->chkAxleClick(false);
    m_window->chkSCFlagClick(true);
    EXPECT_FALSE(has(truck, common::PropShowAxles));
    EXPECT_EQ(common::GetWordProp(truck, common::PropHideContent), 0);

    // The steps above left no axle property and PropHideContent 0, so a write to the truck from
    // either call would show below.
    diagramTable().setCell(2, DiagramTable::DiagramId, common::ProductDiagramId(1));
    m_window->chkAxleClick(true);
    m_window->chkSCFlagClick(false);
    EXPECT_FALSE(has(truck, common::PropShowAxles));
    EXPECT_EQ(common::GetWordProp(truck, common::PropHideContent), 0);
    EXPECT_FALSE(m_window->checkBox("chkSCFlag")->isVisibleTo(m_window));
}

TEST_F(ViewOptions, ShowAllOpensEveryBoxProductWithContentAndTheCurrentContainer)
{
    // Product 1 gets something inside; product 2 stays empty and must not receive the property at
    // all.
    GkOuterNewInner(outer("nqProduct1"), 0, 0, 0, 0, newBox(0));
    // Starts hidden, so the 0 expected after item 1 is a real change.
    common::SetWordProp(outer("nqCargoVane1"), common::PropHideContent, 1);

    m_window->menuItem("mnuShowAll", 1)->trigger();
    EXPECT_EQ(common::GetWordProp(outer("nqProduct1"), common::PropShowContent), 1);
    EXPECT_FALSE(has(outer("nqProduct2"), common::PropShowContent)); // nothing inside
    EXPECT_EQ(common::GetWordProp(outer("nqCargoVane1"), common::PropHideContent), 0);

    m_window->menuItem("mnuShowAll", 2)->trigger();
    EXPECT_EQ(common::GetWordProp(outer("nqProduct1"), common::PropShowContent), 0);
    EXPECT_EQ(common::GetWordProp(outer("nqCargoVane1"), common::PropHideContent), 1);
}

TEST_F(ViewOptions, TheDimensionLabelItemSetsItsModeAndTicksOnlyItself)
{
    // Pairs of menu item and mode, which do not run in step: item 3 sets mode 2 and item 2 sets
    // mode 0.
    const std::pair<int, int16_t> items[] = {{1, 1}, {3, 2}, {2, 0}};
    for (auto [item, mode] : items) {
        SCOPED_TRACE(item);
        m_window->menuItem("mnuLabel", item)->trigger();
        EXPECT_EQ(common::viewerSettings().LoadProductChoice, mode);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(m_window->menuItem("mnuLabel", i)->isChecked(), i == item) << i;
    }
}

TEST_F(ViewOptions, PanelLabelFlipsTheNumbersOnEveryPicture)
{
    QAction* item = m_window->menuItem("mnuView", 2);
    const bool before = item->isChecked();

    m_window->mnuViewClick(2);
    const bool after = item->isChecked();

    EXPECT_NE(after, before);
    EXPECT_EQ(viewerState().ShowPanelLabel != 0, after);
    EXPECT_EQ(common::GetStringProp(context(2), common::PropPanelNumber), after ? " 2" : "");
    // A checkable QAction toggles its own tick before it emits triggered, which the direct handler
    // call above does not do; the state must flip just once either way.
    item->trigger();
    EXPECT_EQ(item->isChecked(), before);
    EXPECT_EQ(viewerState().ShowPanelLabel != 0, before);
}

TEST_F(ViewOptions, ReviewNameAndCodeShowsThePackageNameForProductsOnly)
{
    int16_t shownMode = -1;
    bool packageField = false;
    // The runner reads the form before cancelling it. The cast to a reference throws if a
    // different dialog is opened.
    const common::ModalRunner old = common::setModalRunner([&](QDialog& dialog) {
        auto& form = dynamic_cast<frmMIS&>(dialog);
        shownMode = form.mode();
        packageField = form.control("txtcPackName")->isVisibleTo(&form);
        form.cmdCancelClick();
    });
    // Pairs of diagram id and expected dialog mode. The hundreds do not decide it: 205 opens mode
    // 3, but 201 opens mode 4.
    const std::pair<int32_t, int16_t> cases[] = {{101, 3}, {102, 3}, {205, 3}, {304, 3}, {1, 4}, {201, 4}};
    for (auto [id, mode] : cases) {
        SCOPED_TRACE(id);
        // Reset so that a command that opens no dialog fails instead of passing on the previous
        // row's mode.
        shownMode = -1;
        diagramTable().setCell(m_window->currentPicture(), DiagramTable::DiagramId, id);

        m_window->menuItem("mnuView", 6)->trigger();

        EXPECT_EQ(shownMode, mode);
        EXPECT_EQ(packageField, mode == 3);
    }
    // The runner holds references to this test's locals, so it must be replaced before they go out
    // of scope.
    common::setModalRunner(old);
}

TEST_F(ViewOptions, CancelledDecimalPlacesRedrawNoPictureButTheQuickInfoPanel)
{
    // Captured by reference, so the runner gives the answer the loop has set for the current pass.
    bool ok = false;
    const common::ModalRunner old = common::setModalRunner([&](QDialog& dialog) {
        auto& form = dynamic_cast<frmMIS&>(dialog);
        EXPECT_EQ(form.mode(), 2);
        if (ok)
            form.cmdOKClick();
        else
            form.cmdCancelClick();
    });
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        ok = answer;
        // An image's cacheKey changes when its contents are altered, so comparing keys shows
        // whether a picture was drawn again without comparing pixels.
        const qint64 first = m_window->picture(1)->image().cacheKey();
        const qint64 quickInfo = m_window->picture(5)->image().cacheKey();

        m_window->menuItem("mnuView", 7)->trigger();

        EXPECT_EQ(m_window->picture(1)->image().cacheKey() != first, answer);
        EXPECT_NE(m_window->picture(5)->image().cacheKey(), quickInfo);
        EXPECT_EQ(viewerState().InputDialogMode, answer ? 2 : 0);
    }
    common::setModalRunner(old);
}

TEST_F(ViewOptions, AxleInfoAnsweredWithOkTicksTheAxleBox)
{
    common::ModalRunner old;
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        const common::ModalRunner previous = common::setModalRunner([ok](QDialog& dialog) {
            auto& form = dynamic_cast<calc::frmAxels&>(dialog);
            EXPECT_EQ(form.iMode, 3);
            (ok ? form.cmdOK : form.cmdCancel)->click();
        });
        // Only the first pass gets the runner that was there before the test; the second gets back
        // the first pass's own lambda, which must not be restored.
        if (!ok)
            old = previous;
        // Unticked before each pass, so a tick found afterwards comes from the dialog's OK.
        m_window->checkBox("chkAxle")->setChecked(false);

        m_window->menuItem("mnuView", 14)->trigger();

        EXPECT_EQ(common::DialogFlag(), ok ? -1 : 0);
        EXPECT_EQ(m_window->checkBox("chkAxle")->isChecked(), ok);
    }
    common::setModalRunner(old);
}

} // namespace
