// The Layer Editor driven in code on a layered load whose layers the test lays.
#include "editorfixture.h"

#include <loadedit/jwdialogs.h>
#include <loadedit/messages.h>
#include <loadedit/recalculate.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>

#include <memory>

namespace {

using namespace loadedit;
using loadedit::testing::EditorTest;
using loadedit::testing::FileFixture;
using loadedit::testing::FixtureProduct;
using loadedit::testing::HintRecorder;

// Each test calls startLayered() first: it starts the editor, lays the layers straight into the
// model, registers the recording view and opens the dialog last. Row r of the list stands for
// layer entries - 1 - r, so with 4 entries row 0 is layer 3.
class LayerEditor : public EditorTest {
protected:
    // A layered load of products 1000 and 1004 units high; layers 1 to n - 1 of
    // one item of product 1 each, the top current.
    void startLayered(std::size_t entries)
    {
        FileFixture f;
        f.kindText = "DPL";
        f.kindChar = '2';
        FixtureProduct high;
        high.code = "HIGH";
        // Ten times this figure is the height in the model's units: 1004, four above the fixture's
        // own product at index 0.
        high.height = 100.4f;
        f.products.push_back(high);
        f.items = {{1, 0, 1, 0, 0, 0}};
        ASSERT_TRUE(start(f));
        CLoadModel& load = doc().load;
        // Drops the layers read from the file but keeps entry 0, which has no row in the list; the
        // laid layers start at 1.
        load.layers.resize(1);
        for (std::size_t i = 1; i < entries; ++i) {
            load.layers.push_back(std::make_unique<CLayer>());
            addItem(i, 0, 0);
        }
        load.currentLayer = int32_t(entries - 1);
        // 1048576 units, so the height does not stop a test that sets no lower limit.
        load.space.maxLoadHeight = 1 << 20;
        doc().addView(&views);
        dialog = std::make_unique<CLayerEditorDlg>(doc());
    }
    void addItem(std::size_t layer, int product, int32_t x)
    {
        auto b = std::make_unique<CItemBlock>();
        b->innerType = doc().load.products[std::size_t(product)].get();
        b->productNumber = product + 1;
        b->orientation = 1;
        b->x = x;
        doc().load.layers[layer]->blocks.push_back(std::move(b));
    }
    QStringList lines() const
    {
        QStringList shown;
        for (int i = 0; i < dialog->layerList()->count(); ++i)
            shown << dialog->layerList()->item(i)->text();
        return shown;
    }
    void TearDown() override
    {
        // The dialog was built on the document and has to go before the base class destroys the
        // app. The null checks cover a start that failed.
        dialog.reset();
        if (m_app && m_app->document())
            doc().removeView(&views);
        EditorTest::TearDown();
    }

    HintRecorder views;
    std::unique_ptr<CLayerEditorDlg> dialog;
};

TEST_F(LayerEditor, TheListShowsTheLayersTopFirstAndChoosesTheCurrentOne)
{
    startLayered(4);

    EXPECT_EQ(lines(), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(dialog->layerList()->currentRow(), 0);
    EXPECT_TRUE(dialog->thicknessBox()->isHidden());
    EXPECT_TRUE(dialog->thicknessLabel()->isHidden());
    EXPECT_EQ(dialog->windowTitle(), PhraseQString(2142));
    EXPECT_EQ(dialog->button(113)->text(), PhraseQString(2146));

    dialog->layerList()->setCurrentRow(1);

    EXPECT_EQ(doc().load.currentLayer, 2);
    EXPECT_EQ(dialog->layerList()->currentItem()->text(), "2");
    EXPECT_EQ(views.hints, std::vector<int>{HintLayerMoved});
}

// Layer 1 and the top both get a 1004 item beside the 1000 one. Leaving the top is allowed, but
// leaving layer 1 is refused with a beep, and the list goes back to its row.
TEST_F(LayerEditor, OnlyTheTopLayerMayBeLeftUneven)
{
    startLayered(3);
    addItem(2, 1, 2000); // the top: tops 1000 and 1004
    addItem(1, 1, 2000);
    Recalculate(doc().load, 1, 1);

    dialog->layerList()->setCurrentRow(1); // from the top to layer 1
    EXPECT_EQ(doc().load.currentLayer, 1);
    EXPECT_EQ(m_boxes->beeps(), 0);

    dialog->layerList()->setCurrentRow(0);

    EXPECT_EQ(m_boxes->beeps(), 1);
    EXPECT_EQ(doc().load.currentLayer, 1);
    EXPECT_EQ(dialog->layerList()->currentRow(), 1);
}

// Three layers of 1000 stand 3000 high and a copy would make 4000. A limit of 3000 refuses it and
// sends the views no hint; a limit of exactly 4000 lets it through.
TEST_F(LayerEditor, CopyOnTheTopOfAFullStackShowsWhyAndLeavesTheList)
{
    startLayered(4);
    doc().load.space.maxLoadHeight = 3000;

    dialog->button(114)->click();

    EXPECT_EQ(frame().statusBar()->currentMessage(), PhraseQString(2036));
    EXPECT_EQ(m_boxes->beeps(), 1);
    EXPECT_EQ(lines(), (QStringList{"3", "2", "1"}));
    EXPECT_TRUE(views.hints.empty());

    doc().load.space.maxLoadHeight = 4000;
    dialog->button(114)->click();
    EXPECT_EQ(lines(), (QStringList{"4", "3", "2", "1"}));
    EXPECT_EQ(doc().load.currentLayer, 4);
}

TEST_F(LayerEditor, UpOnTheTopAndDownOnTheFirstChangeNothingElse)
{
    startLayered(4);
    // The address tells a moved layer from one that stayed; the numbers in the list would read the
    // same after a swap.
    const CLayer* top = doc().load.layers[3].get();

    dialog->button(116)->click();
    EXPECT_EQ(doc().load.layers[3].get(), top);
    EXPECT_EQ(doc().load.currentLayer, 3);
    dialog->layerList()->setCurrentRow(2);
    const CLayer* first = doc().load.layers[1].get();
    dialog->button(117)->click();

    EXPECT_EQ(doc().load.layers[1].get(), first);
    EXPECT_EQ(doc().load.currentLayer, 1);
    EXPECT_EQ(lines(), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(dialog->layerList()->currentRow(), 2);
}

TEST_F(LayerEditor, EveryHandlerEndsWithTheLayerHint)
{
    startLayered(4);
    const int buttons[] = {118, 120, 119, 122, 117, 116, 113, 123};

    for (int id : buttons)
        dialog->button(id)->click();
    dialog->padBox()->click();

    // Eight buttons and the pad box: nine hints, one for each click, and no other kind among them.
    EXPECT_EQ(views.hints, std::vector<int>(std::size(buttons) + 1, HintLayerMoved));
    EXPECT_EQ(doc().load.GetCurrentLayer()->LayerPad, 1);
}

// The thickness 10 shows as 0.39 with the English flag, as 10 / 25.4 = 0.394. The decimal sign is
// a global setting, so it is still a comma when the metric value is shown; TearDown resets it.
TEST_F(LayerEditor, ThePadThicknessIsShownInTheUnitsWithTheRegionalSign)
{
    startLayered(2);
    doc().load.padThickness = 10;
    doc().load.englishFlag = 1;

    dialog->Refresh();
    EXPECT_EQ(dialog->thicknessBox()->text(), "0.39");
    editorSettings().DecimalSign = ',';
    dialog->Refresh();
    EXPECT_EQ(dialog->thicknessBox()->text(), "0,39");
    doc().load.englishFlag = 0;
    dialog->Refresh();
    EXPECT_EQ(dialog->thicknessBox()->text(), "10,00");
}

TEST_F(LayerEditor, TheCommandRunsItForLayeredLoadsOnly)
{
    startLayered(3);
    bool shown = false;
    onDialog = [&](QDialog& d) { shown = d.objectName() == "115"; };

    EXPECT_TRUE(doc().isEnabled(cmd::LayerEditor));
    frame().runCommand(cmd::LayerEditor);
    EXPECT_TRUE(shown);

    doc().load.loadKind = 1;
    // The kind was set straight in the model, so the states of the commands have to be brought up
    // to date by hand.
    frame().updateCommandStates();
    EXPECT_FALSE(frame().action(cmd::LayerEditor)->isEnabled());
}

} // namespace
