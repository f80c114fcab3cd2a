// Pictures of the editor's windows for review (written when SCREENSHOT_DIR is
// set): the main frame after start, the Layer Editor, the Check Restrictions
// list in its three colours, the statistics of each layout and the About box.
#include "editorfixture.h"

#include <loadedit/jwdialogs.h>
#include <loadedit/messages.h>

#include <platform/screenshot.h>
#include <platform/text.h>

#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

namespace {

using namespace loadedit;
using loadedit::testing::columnLoad;
using loadedit::testing::EditorTest;
using loadedit::testing::FileFixture;

using Screenshots = EditorTest;

TEST_F(Screenshots, TheMainFrameAndItsDialogs)
{
    // A copy of the usual load whose kind is changed before start() reads it.
    FileFixture f = columnLoad();
    f.kindText = "DPL";
    f.kindChar = '2';
    ASSERT_TRUE(start(f));
    frame().resize(1200, 800);
    frame().tileWindows(false);
    platform::ui::saveScreenshot(frame(), "loadedit-main-frame");

    CLayerEditorDlg layers(doc());
    platform::ui::saveScreenshot(layers, "loadedit-layer-editor");

    CheckRestrictionsDialog check(doc());
    // The load's own findings are replaced by one line for each leading letter, so the picture
    // shows all three whatever the load contains.
    check.lines()->clear();
    for (const char* line : {"VThe load is higher than the vehicle allows.", "WSome items are not supported.",
                             "INo restrictions were violated."})
        check.lines()->addItem(line);
    check.lines()->sortItems();
    platform::ui::saveScreenshot(check, "loadedit-check-restrictions");

    // The fields are set before the dialog is built from the document. Only kind 4 gets axles and
    // sections; the other passes set both counts to 0.
    for (int kind : {1, 2, 4}) {
        doc().load.loadKind = kind;
        doc().load.axleCount = kind == 4 ? 2 : 0;
        doc().load.sectionCount = kind == 4 ? 3 : 0;
        LoadStatisticsDialog statistics(doc());
        EXPECT_GT(statistics.grid()->columnCount(), 10);
        platform::ui::saveScreenshot(statistics, "loadedit-statistics-" + std::to_string(kind));
    }

    // The checks in the handler prove nothing if the dialog does not open, so the count is
    // compared afterwards.
    int shown = 0;
    onDialog = [&shown](QDialog& d) {
        ++shown;
        // The line is kept in code page 1252 and the label's text is read as UTF-8, so one side is
        // converted before comparing.
        EXPECT_EQ(d.findChild<QLabel*>("126")->text().toStdString(),
                  platform::text::cp1252ToUtf8(AboutSecondLine()));
        platform::ui::saveScreenshot(d, "loadedit-about");
    };
    frame().runCommand(cmd::About);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(AboutSecondLine(), "Release 1");
}

} // namespace
