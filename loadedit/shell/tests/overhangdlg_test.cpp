// The Overhang dialog as its command opens it: the load's values shown, a
// refused change keeping it open after the message, an accepted one closing it
// with every layer centred.
#include "editorfixture.h"

#include <loadedit/blocklists.h>
#include <loadedit/commandids.h>
#include <loadedit/jwdialogs.h>
#include <loadedit/messages.h>
#include <loadedit/overhang.h>
#include <loadedit/overhangdlg.h>

#include <platform/screenshot.h>

#include <QLineEdit>

namespace {

using namespace loadedit;
using loadedit::testing::columnLoad;
using loadedit::testing::EditorTest;
using loadedit::testing::HintRecorder;

// Keeps a view attached to the document, so that a test can read which update hints the command
// sent.
class Overhang : public EditorTest {
protected:
    void TearDown() override
    {
        // The recorder has to leave the document before the base teardown runs and before it is
        // destroyed with the fixture. A test whose start failed may have no document, hence the
        // two checks.
        if (m_app && m_app->document())
            doc().removeView(&views);
        EditorTest::TearDown();
    }
    HintRecorder views;
};

TEST_F(Overhang, ShowsTheLoadsValuesKeepsARefusalOpenAndCentresOnAcceptance)
{
    ASSERT_TRUE(start(columnLoad()));
    doc().addView(&views);
    doc().load.vehicle.setSingle(139, 2.5f);
    doc().load.vehicle.setSingle(143, -1);
    std::vector<int> results;
    // Runs while the command has the dialog open. The results are gathered here and checked once
    // the command has returned.
    onDialog = [&](QDialog& dialog) {
        auto& box = dynamic_cast<COverhangDlg&>(dialog);
        EXPECT_EQ(box.objectName(), "124");
        EXPECT_EQ(box.lengthEdit()->objectName(), "137");
        EXPECT_EQ(box.widthEdit()->objectName(), "140");
        EXPECT_EQ(box.lengthEdit()->text(), "2.5");
        EXPECT_EQ(box.widthEdit()->text(), "-1");
        platform::ui::saveScreenshot(box, "loadedit_overhang");
        // Three tries in one opening: 100000 is refused as too large, x is refused as no number,
        // and 0 by 0 is taken. Each refusal adds one prompt.
        box.lengthEdit()->setText("100000");
        box.accept();
        results.push_back(box.result());
        box.lengthEdit()->setText("x");
        box.accept();
        results.push_back(box.result());
        box.lengthEdit()->setText("0");
        box.widthEdit()->setText("0");
        box.accept();
        results.push_back(box.result());
    };
    frame().runCommand(cmd::Overhang);

    EXPECT_EQ(m_dialogs, 1);
    EXPECT_EQ(results, (std::vector<int>{QDialog::Rejected, QDialog::Rejected, QDialog::Accepted}));
    ASSERT_EQ(prompts().size(), 2u);
    EXPECT_EQ(prompts()[0], PhraseText(kOverhangTooLargePhrase) + "\n" + PhraseText(kOverhangRetryPhrase));
    EXPECT_EQ(prompts()[1], "Please enter a number.");
    // Starting at -1 shows that the zeros below come from GetOverhang.
    double l = -1, w = -1;
    GetOverhang(doc().load, l, w);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(w, 0);
    // A single hint for three tries: the refused ones tell the views nothing.
    EXPECT_EQ(views.hints, std::vector<int>{HintAllLayersStacked});
    const CLoadModel& load = doc().load;
    // Layer 0 is left out, and a layer without an extent has nothing to centre. An extent 400 long
    // on an Lv of 1000 has to start at 300.
    for (std::size_t i = 1; i < load.layers.size(); ++i) {
        BlocksExtent e;
        if (!GetBlocksExtent(load.layers[i]->blocks, e))
            continue;
        EXPECT_EQ(e.xMin, (load.Lv - (e.xMax - e.xMin)) / 2) << i;
        EXPECT_EQ(e.yMin, (load.Wv - (e.yMax - e.yMin)) / 2) << i;
    }
}

TEST_F(Overhang, CancelChangesNothing)
{
    ASSERT_TRUE(start(columnLoad()));
    doc().addView(&views);
    onDialog = [](QDialog& dialog) {
        dynamic_cast<COverhangDlg&>(dialog).lengthEdit()->setText("1");
        dialog.reject();
    };
    frame().runCommand(cmd::Overhang);
    double l = -1, w = -1;
    GetOverhang(doc().load, l, w);
    EXPECT_EQ(l, 0);
    EXPECT_TRUE(views.hints.empty());
}

} // namespace
