// The preview window and the annotation editor driven in code.
#include "reports/annofrm.h"
#include "reports/annotationstate.h"
#include "reports/classicreport.h"
#include "reports/outputrecords.h"
#include "reports/pagesettings.h"
#include "reports/reportpage.h"
#include "reports/rptform.h"
#include "reports/usertextpage.h"

#include <common/nqdialogs.h>
#include <common/screenmode.h>
#include <platform/dict.h>
#include <platform/screenshot.h>
#include <reports_testkit/reportstest.h>
#include <results/viewerstate.h>
#include <testsupport/shippeddictionary.h>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using reports::AnnoFrm;
using reports::RptForm;

// The tests click the preview's and the editor's own buttons and then read the shared state behind
// them: the preview page, the annotation state and the kernel's report pages. SetUp builds a
// classic report first, because both windows work on the current report. The editor normally opens
// as a modal dialog; a runner set here calls the test's m_runner instead, so a button click
// returns with the editor already answered. Annotations are kept in a pool report as well as on
// the page, and pool() and poolItems() look into it.
class Preview : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        writeSettings("[Printing]\ndesc=0");
        buildFixture();
        results::viewerState().iPRNSEL = 1;
        results::viewerState().OutputState = results::kOutputPrint;
        // -1 says that the preview was opened from the results window, which enables export and
        // annotation.
        results::PreviewFromResults() = -1;
        reports::BuildClassicReport(1, -1); // pages 0..3
        // The dialog is cast to AnnoFrm unchecked, so m_runner may be set only where the editor is
        // the dialog that opens. Without m_runner the dialog returns at once, untouched.
        m_oldRunner = common::setModalRunner([this](QDialog& d) {
            if (m_runner)
                m_runner(static_cast<AnnoFrm&>(d));
        });
    }
    void TearDown() override
    {
        // The runner holds a pointer to this fixture, so it must be replaced before the fixture is
        // gone.
        common::setModalRunner(m_oldRunner);
        reports::setFontChooser(nullptr);
        ReportsTest::TearDown();
    }
    GkHandle pool() const { return reports::annotationState().AnnoPoolReport; }
    // The kernel gives no count here, so items of the pool's first page are asked for until the
    // handle is 0.
    int poolItems() const
    {
        int n = 0;
        while (GkRptPageGetItem(GkRptGetPage(pool(), 0), n) != 0)
            ++n;
        return n;
    }

    std::function<void(AnnoFrm&)> m_runner;
    common::ModalRunner m_oldRunner;
};

// Page 0 exists but is not shown or counted: four built pages read as 1 to 3. Five clicks forward
// go to 2 and 3, and the other three change nothing. Button 2 goes forward and button 1 back.
TEST_F(Preview, OpensOnThePageOneAndStopsAtTheLastPage)
{
    RptForm form;

    EXPECT_EQ(reports::PreviewPage(), 1);
    EXPECT_EQ(form.panelPageOf()->text(), "1 P7294 3");
    for (int i = 0; i < 5; ++i)
        form.CmdReport1(2)->click();
    EXPECT_EQ(reports::PreviewPage(), 3);
    EXPECT_EQ(form.panelPageOf()->text(), "3 P3975 3");
    form.CmdReport1(1)->click();
    EXPECT_EQ(reports::PreviewPage(), 2);
}

// All of the added 400 x 300 goes to the picture. The scroll bars move with the edges and grow in
// length. Going back to the first size must restore the first geometry, so no rounding may add up
// over resizes.
TEST_F(Preview, AGrownWindowGivesItsRoomToThePageAndKeepsTheScrollBarsAtItsEdges)
{
    RptForm form;
    form.show();
    const QSize laidOut = form.size();
    const QRect picture = form.Picture1()->geometry(), across = form.HScroll1()->geometry();
    const QRect down = form.VScroll1()->geometry();

    form.resize(laidOut + QSize(400, 300));

    EXPECT_EQ(form.Picture1()->size(), picture.size() + QSize(400, 300));
    EXPECT_EQ(form.HScroll1()->geometry().top(), across.top() + 300);
    EXPECT_EQ(form.HScroll1()->width(), across.width() + 400);
    EXPECT_EQ(form.VScroll1()->geometry().left(), down.left() + 400);
    EXPECT_EQ(form.VScroll1()->height(), down.height() + 300);
    form.resize(laidOut);
    EXPECT_EQ(form.Picture1()->geometry(), picture);
    EXPECT_EQ(form.HScroll1()->geometry(), across);
}

// Choosing a zoom ends annotation mode, and a drag on the picture then leaves no trace in the
// selection or the pool. A newly opened form takes the same drag without the Annotation button,
// because it starts in that mode.
TEST_F(Preview, ZoomEntriesShowTheirOffsetAndEndAnnotationMode)
{
    RptForm form;
    const int offsets[] = {0, -20, -40, -60, -65};

    for (int entry : {4, 3, 2, 1, 0}) {
        form.MhgZoom()->setCurrentIndex(entry);
        EXPECT_EQ(form.zoomOffset(), offsets[entry]) << entry;
    }
    form.MhgZoom()->setCurrentIndex(2);
    EXPECT_FALSE(form.annotationMode());
    EXPECT_EQ(form.MhgZoom()->count(), 5);

    // A Shift-drag on the picture is ignored until the Annotation button.
    reports::annotationState().AnnoText = "ignored";
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Qt reports the buttons still held after the event, so the left button is among them on
        // the press and not on the release.
        QMouseEvent event(type, QPointF(300, 300), QPointF(300, 300), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::ShiftModifier);
        QApplication::sendEvent(form.Picture1(), &event);
    }
    EXPECT_FALSE(form.editing().placing());
    EXPECT_EQ(form.editing().selected(), 0);
    EXPECT_EQ(reports::annotationState().AnnoPoolCount, 0);

    // The same drag in annotation mode places the annotation.
    RptForm fresh;
    reports::annotationState().AnnoText = "placed";
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const QPointF at = type == QEvent::MouseButtonPress ? QPointF(300, 300) : QPointF(380, 340);
        QMouseEvent event(type, at, at, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::ShiftModifier);
        QApplication::sendEvent(fresh.Picture1(), &event);
    }
    EXPECT_NE(fresh.editing().selected(), 0);
    EXPECT_EQ(reports::annotationState().AnnoPoolCount, 1);
}

// The click runs the editor through m_runner and comes back with the text accepted. The form then
// goes to actual size, offset 0, although the zoom list still shows entry 2, and a crosshair waits
// for the placement. Pressing and releasing places the text, and it also enters the pool.
TEST_F(Preview, AnnotationButtonLeadsToAPlacementAndBackToActualSize)
{
    RptForm form;
    form.MhgZoom()->setCurrentIndex(2);
    m_runner = [](AnnoFrm& editor) {
        editor.Text1()->setPlainText("Fragile");
        editor.CmdOK()->click();
    };

    form.CmdAnno()->click();

    EXPECT_TRUE(form.annotationMode());
    EXPECT_EQ(form.zoomOffset(), 0);
    EXPECT_EQ(form.MhgZoom()->currentIndex(), 2);
    EXPECT_EQ(form.editing().pointer(), reports::EditPointer::Crosshair);
    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P3674");
    form.editing().press(reports::MouseButton::Left, true, 300, 300);
    form.editing().release(reports::MouseButton::Left, 420, 360);
    EXPECT_NE(form.editing().selected(), 0);
    EXPECT_EQ(poolItems(), 1);
}

TEST_F(Preview, ExportAndAnnotationNeedTheResultsWindow)
{
    for (int16_t from : {int16_t(0), int16_t(-1)}) {
        // Set before the form is made, so that the form is built knowing where it was opened from.
        results::PreviewFromResults() = from;
        RptForm form;
        EXPECT_EQ(form.CmdReport1(0)->isEnabled(), from == -1);
        EXPECT_EQ(form.CmdAnno()->isEnabled(), from == -1);
    }
}

// Checks both sides of the clean-up: the handle in the annotation state is 0, and the kernel no
// longer finds the temporary report by its name. A handle left standing would point at a deleted
// report.
TEST_F(Preview, ClosingDeletesThePool)
{
    RptForm form;
    form.show();
    ASSERT_NE(pool(), 0);

    form.CmdReport1(3)->click();

    EXPECT_EQ(pool(), 0);
    EXPECT_EQ(GkLoadFindReportByString(fixture().load, "nqTmpAnno", 5005), 0);
    EXPECT_FALSE(form.isVisible());
}

// Makes pictures for a person to look at and checks nothing, so it is skipped when there is
// nowhere to put them.
TEST_F(Preview, ScreenshotsOfAPageWithASelectedAnnotationAndTheEditor)
{
    if (!std::getenv("SCREENSHOT_DIR"))
        GTEST_SKIP() << "SCREENSHOT_DIR is not set";
    RptForm form;
    form.show();
    reports::annotationState().AnnoText = "Keep dry - load last";
    form.editing().press(reports::MouseButton::Left, true, 420, 250);
    form.editing().release(reports::MouseButton::Left, 600, 300);
    platform::ui::saveScreenshot(form, "rptform-annotation");
    AnnoFrm editor;
    reports::annotationState().AnnoNewMode = -1;
    editor.show();
    editor.Text1()->setPlainText("Keep dry - load last");
    platform::ui::saveScreenshot(editor, "annofrm");
}

class Editor : public Preview {
protected:
    // Draws straight into the pool report and sets the count by hand, because the kernel call
    // knows nothing of the annotation state. The face is the caller's choice, so a test can tell
    // the pool's font from a newly chosen one.
    void addPoolAnnotation(const char* face)
    {
        reports::annotationState().AnnoPoolCount = 1;
        GkRptDrawAnno(pool(), "from the pool", 16, face, 16, 0, 10, 20, 100, 40, 65535, 0, 0, 60, 70);
    }
};

// With nothing in the pool the position still reads 1, not 0, and stepping back must not leave it.
// There is no old position either, so the button for it is disabled.
TEST_F(Editor, EmptyPoolShowsPositionOneAndBackDoesNothing)
{
    reports::annotationState().AnnoNewMode = -1;
    AnnoFrm editor;

    editor.CmdBack()->click();

    EXPECT_EQ(editor.lblcCount()->text(), "1");
    EXPECT_FALSE(editor.CmdPlaceOldPos()->isEnabled());
}

TEST_F(Editor, OkWithoutTextPlacesNothingAndSaysNothing)
{
    reports::annotationState().AnnoNewMode = -1;
    AnnoFrm editor;

    editor.CmdOK()->click();

    EXPECT_EQ(reports::annotationState().AnnoPlaceNew, 0);
    EXPECT_TRUE(m_box->shown().empty());
}

// A new annotation is not on the page yet, so there is nothing to delete: a box explains this, the
// editor stays open and no deletion is passed on.
TEST_F(Editor, DeleteOfANewAnnotationOnlyExplains)
{
    reports::annotationState().AnnoNewMode = -1;
    AnnoFrm editor;
    editor.show();

    editor.CmdDelete()->click();

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P3675");
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(reports::annotationState().AnnoDeleteChosen, 0);
}

// The chosen font is held in the editor until OK, so the page settings still say Arial after the
// font button. The stored size is 1.5 times the points: 12 gives 18.
TEST_F(Editor, ChosenFontReachesANewAnnotationOnlyThroughOk)
{
    reports::setFontChooser([](QWidget*, const QFont&) { return std::optional<QFont>(QFont("Courier New", 12)); });
    reports::annotationState().AnnoNewMode = -1;
    reports::pageSettings().AnnoFontName = "Arial";
    AnnoFrm editor;
    editor.Text1()->setPlainText("text");

    editor.CmdFont()->click();
    EXPECT_EQ(reports::pageSettings().AnnoFontName, "Arial");
    editor.CmdOK()->click();

    EXPECT_EQ(reports::pageSettings().AnnoFontName, "Courier New");
    EXPECT_EQ(reports::pageSettings().AnnoFontSize, 18); // 12 points at 15 twips a pixel
}

// Back leaves the new annotation for the pool's entry. The font chosen there must not reach the
// copy placed on the page, which keeps the face it was first drawn with. The pool's count stays at
// 1, since the text is already in it.
TEST_F(Editor, PlaceAtOldPositionUsesThePoolAnnotationsOwnFont)
{
    reports::setFontChooser([](QWidget*, const QFont&) { return std::optional<QFont>(QFont("Courier New", 12)); });
    addPoolAnnotation("Times New Roman");
    reports::annotationState().AnnoNewMode = -1;
    reports::PreviewPage() = 2;
    const GkHandle page = GkRptGetPage(reports::reportPage().CurrentReport, 2);
    AnnoFrm editor;

    editor.CmdBack()->click();
    EXPECT_EQ(editor.lblcCount()->text(), "1");
    editor.CmdFont()->click();
    editor.CmdPlaceOldPos()->click();

    GkHandle placed = 0;
    // The loop ends at the first empty index and keeps the item before it, on the expectation that
    // a new annotation is added at the end of the page.
    for (int i = 0; GkRptPageGetItem(page, i) != 0; ++i)
        placed = GkRptPageGetItem(page, i);
    char face[80] = {};
    char text[256] = {};
    GkRptPageAnnoGetInfo(placed, text, sizeof text, nullptr, face, sizeof face, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_STREQ(text, "from the pool");
    EXPECT_STREQ(face, "Times New Roman");
    EXPECT_EQ(reports::annotationState().AnnoPoolCount, 1);
}

// The way there and back must agree: 16 / 1.5 = 10.67 points in the text box, and 10.67 x 1.5 is
// 16 again. Rounding to whole points on the way would change the size each time the editor is
// confirmed.
TEST_F(Editor, FontSizesConvertByTheScreensTwipsAPixel)
{
    common::screenLayout().TwipsPerPixelY = 15;
    reports::pageSettings().AnnoFontSize = 16;
    reports::annotationState().AnnoNewMode = -1;
    AnnoFrm editor;

    EXPECT_NEAR(editor.Text1()->font().pointSizeF(), 10.67, 0.01);
    editor.Text1()->setPlainText("x");
    editor.CmdOK()->click();
    EXPECT_EQ(reports::pageSettings().AnnoFontSize, 16);
}

// The scale is set before the editor is built, as the layout is made for it then. If the buttons
// grew without the dialog, those at the edge would fall outside.
TEST_F(Editor, AScaledScreenModeGrowsTheDialogWithItsButtons)
{
    common::screenLayout().ScaleX = 1.25f;
    common::screenLayout().ScaleY = 1.25f;
    AnnoFrm editor;

    const QRect inside(QPoint(0, 0), editor.size());
    for (const QPushButton* b : editor.findChildren<QPushButton*>())
        EXPECT_TRUE(inside.contains(b->geometry())) << b->text().toStdString();
    EXPECT_EQ(editor.minimumSize(), editor.maximumSize()) << "still of a fixed size";
}

// The captions grow with the screen mode's font; the long English ones ("Place at
// new position", "Background Colour") are drawn smaller rather than cut.
TEST_F(Editor, InAScaledScreenModeEveryEnglishCaptionFitsItsButton)
{
    // The real captions are needed here, as their length is what is tested, so the shipped
    // dictionary is loaded first.
    ASSERT_NE(platform::dict::SetLangFile(testsupport::shippedDictionary().c_str()), 0);
    common::screenLayout().ScaleX = 1.25f;
    common::screenLayout().ScaleY = 1.25f;

    AnnoFrm editor;

    for (const QPushButton* b : editor.findChildren<QPushButton*>()) {
        SCOPED_TRACE(b->text().toStdString());
        // Measured in the button's own font, so a caption passes if its font was made smaller. The
        // 8 pixels leave a margin for the frame.
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), b->width() - 8);
    }
    editor.show();
    platform::ui::saveScreenshot(editor, "annotation-editor-scaled");
}

// Pasted text can be longer than an annotation may be. Of 300 letters, 255 arrive in the
// annotation state after OK.
TEST_F(Editor, LongTextsAreKeptAt255Characters)
{
    reports::annotationState().AnnoNewMode = -1;
    AnnoFrm editor;

    editor.Text1()->setPlainText(QString(300, 'a'));
    editor.CmdOK()->click();

    EXPECT_EQ(reports::annotationState().AnnoText.size(), 255u);
}

} // namespace
