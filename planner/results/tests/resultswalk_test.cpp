// What a new user met walking through the results window: each case drives the
// window as the user did and looks at what it then shows.

#include "openwindowtest.h"

#include "results/picturebox.h"
#include "results/viewerstate.h"
#include "results/viewertables.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"

#include "platform/dict.h"
#include "testsupport/shippeddictionary.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QImage>
#include <QListWidget>
#include <QSpinBox>
#include <QToolBar>

#include <string>

namespace {

using namespace results;

class ResultsWalk : public viewertest::OpenWindowTest {
protected:
    static int differingPixels(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return a.width() * a.height() + b.width() * b.height();
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        return differing;
    }
    void drawSecondPictureIn(int16_t viewMode)
    {
        diagramTable().setCell(2, DiagramTable::ViewMode, viewMode);
        m_window->DrawPicture(2);
    }
};

// Side views 3 and 4 look at the vehicle from behind its far walls, so they show
// those walls' near sides open; a corner view afterwards must see the load
// through the near walls again, as it did before, and so must a turned picture.
TEST_F(ResultsWalk, ACornerViewAfterAnySideViewSeesTheLoadAsBefore)
{
    loadFirstContainerInRows(40);
    m_window->pictureClick(2);
    drawSecondPictureIn(1);
    const QImage before = m_window->picture(2)->image();

    for (int16_t side = 22; side <= 25; ++side) {
        SCOPED_TRACE(side);
        drawSecondPictureIn(side);
        drawSecondPictureIn(1);
        EXPECT_EQ(differingPixels(m_window->picture(2)->image(), before), 0);
    }

    drawSecondPictureIn(25);
    m_window->Opt3RotClick(1); // quarter turn 0 draws the corner view anew
    EXPECT_EQ(differingPixels(m_window->picture(2)->image(), before), 0);
}

// The step panel stands where the view panel stands; what it does not cover
// with its buttons must not show the view list behind it.
TEST_F(ResultsWalk, TheStepPanelHidesTheViewPanelBehindIt)
{
    m_window->pictureClick(2);
    m_window->CmdFormatClick(); // the view panel in place of the quick information
    ASSERT_TRUE(m_window->viewPanel(1)->isVisible());

    m_window->StartBuildUpStepper(3);
    const QRect area(m_window->viewPanel(2)->mapTo(m_window, QPoint(0, 0)), m_window->viewPanel(2)->size());
    const QImage overList = m_window->grab(area).toImage();
    m_window->viewPanel(1)->hide();
    const QImage alone = m_window->grab(area).toImage();

    EXPECT_EQ(differingPixels(overList, alone), 0);
}

// Outside the standard pictures the spinners and the view list only say so; they
// must not go on naming an object or a view that no picture shows.
TEST_F(ResultsWalk, OutsideTheStandardPicturesTheListsKeepNamingWhatIsShown)
{
    m_window->ShowBuildUpViews();
    ASSERT_GE(m_window->containerSpinner()->maximum(), 2);
    ASSERT_GE(m_window->productSpinner()->maximum(), 2);
    const int buildUpRow = m_window->viewList()->currentRow();

    m_window->containerSpinner()->setValue(2);
    m_window->productSpinner()->setValue(2);
    m_window->viewList()->setCurrentRow(0);

    ASSERT_EQ(m_box->shown().size(), 3u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P1738");
    EXPECT_EQ(m_window->containerSpinner()->value(), viewerState().CurrentContainer);
    EXPECT_EQ(m_window->productSpinner()->value(), viewerState().CurrentProduct);
    EXPECT_EQ(m_window->viewList()->currentRow(), buildUpRow);
    EXPECT_EQ(diagramTable().cell(m_window->currentPicture(), DiagramTable::ViewMode), 3);
}

// The right-click menu stays open to the stepped picture; choosing another view
// there must end the stepping, whose buttons would step nothing any more.
TEST_F(ResultsWalk, AnotherViewOfTheSteppedPictureEndsTheStepping)
{
    for (int item : {1, 2, 7}) { // corner view, the four sides, top view
        SCOPED_TRACE(item);
        m_window->pictureClick(2);
        m_window->StartBuildUpStepper(3);
        ASSERT_FALSE(m_window->toolbar()->isEnabled());

        m_window->mnuRCitemClick(item);

        EXPECT_FALSE(m_window->viewPanel(2)->isVisibleTo(m_window));
        EXPECT_TRUE(m_window->toolbar()->isEnabled());
        EXPECT_TRUE(m_window->picture(1)->isEnabled());
        EXPECT_NE(diagramTable().cell(2, DiagramTable::ViewMode), 3);
    }
}

// The window with the English dictionary, as a user reads it.
class ResultsWalkInEnglish : public ResultsWalk {
protected:
    void beforeOpen() override
    {
        platform::dict::resetForTests();
        ASSERT_NE(platform::dict::SetLangFile(testsupport::shippedDictionary().c_str()), 0);
    }
};

// The status bar's first panel tells what the control in hand does; the longest
// of these texts must be readable there in the window's own size.
TEST_F(ResultsWalkInEnglish, TheLongestHelpTextFitsTheStatusBar)
{
    m_window->show();
    QApplication::processEvents();
    QLabel* panel = m_window->statusPanel(1);

    m_window->formatButton()->setFocus();
    m_window->CmdFormatClick(); // the view panel shown: the button offers the quick information
    m_window->formatButton()->clearFocus();
    m_window->formatButton()->setFocus();
    QApplication::processEvents();

    const QString text = panel->text();
    EXPECT_EQ(text.toStdString(), "Show the quick information in place of the view panels");
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(text), panel->contentsRect().width());
}

// A solution file named with capitals, in a folder named so too.
class ResultsWalkOnAFile : public ResultsWalk {
protected:
    void beforeOpen() override { common::pathTable().LoadFilePath = "/home/Anna/Loads/Example.NLF"; }
};

// The caption names the solution file; on a file system that tells names apart
// by their case a lower-cased path names another file, or none.
TEST_F(ResultsWalkOnAFile, TheCaptionNamesTheSolutionFileAsItIsSpelt)
{
    EXPECT_TRUE(m_window->windowTitle().endsWith(" - /home/Anna/Loads/Example.NLF"))
        << m_window->windowTitle().toStdString();
}

} // namespace
