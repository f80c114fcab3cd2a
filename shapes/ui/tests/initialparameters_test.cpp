/*
 * Checks the parameters dialog against the shared shape(): its layout for each kind, the range
 * test on the section count, what OK accepts or refuses, the focus hints and Cancel. A test first
 * fills the shape through newShape, then builds the dialog and calls load(), which fills the boxes
 * from it. Box rows are 0 count, 1 height, 2 length and 3 width, which correspond to SectionCount,
 * DimZ, DimX and DimY. Refusals are recognised by the phrase sent to the status sink, by the
 * focused box and by ParamsAccepted.
 */
#include "shapes/initialparameters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/formplacement.h"
#include "common/phrases.h"
#include "platform/placement.h"
#include "platform/screenshot.h"
#include "shapes/shape.h"
#include "shapes/windowlook.h"
#include "wizardsite.h"

namespace {

using shapes::shape;

// Records status texts in place of a status bar, so that tests can look for a phrase afterwards.
class Parameters : public WizardSite {
protected:
    void SetUp() override
    {
        WizardSite::SetUp();
        loadSite();
        shapes::setStatusSink([this](const std::string& text) { status.push_back(text); });
    }
    void TearDown() override
    {
        // The sink captures this fixture, so it is removed before the fixture goes away.
        shapes::setStatusSink(nullptr);
        WizardSite::TearDown();
    }
    // A new shape of that kind as NewShape leaves it before the dialog.
    void newShape(int16_t kind, double x = 100, double y = 50, double z = 200, int16_t count = 7)
    {
        shapes::resetShape();
        auto& m = shape();
        m.ShapeKind = kind;
        m.DimX = x;
        m.DimY = y;
        m.DimZ = z;
        m.SectionCount = count;
        // Marks the shape as new; an opened shape, with 0 here, gets its count box disabled.
        m.IsNewShape = 1;
    }
    bool said(int phrase) const
    {
        // Searches everything recorded since the last clear, so a test that loops over cases must
        // clear status for each one, or an earlier phrase would satisfy a later check.
        return std::find(status.begin(), status.end(), common::GetPhrase(phrase)) != status.end();
    }
    // Types the texts (count, height, length, width) and presses OK.
    void okWith(shapes::InitialParameters& d, std::initializer_list<const char*> texts)
    {
        // Texts fill the boxes from row 0 upwards. With a shorter list the remaining boxes keep
        // what load() gave them, as for the cylinder, which passes three texts.
        int row = 0;
        for (const char* t : texts)
            d.box(row++)->setText(t);
        d.ok();
        // Lets pending events run before the caller looks at the focus.
        QApplication::processEvents();
    }
    std::vector<std::string> status;
};

// Converts with the vertical scale, so it suits tops and heights rather than horizontal positions.
int px(int twips) { return platform::ui::twipsToPixels(twips, common::FormScale().y); }

TEST_F(Parameters, EachKindHasItsCaptionRowsAndHeight)
{
    struct Kind {
        int16_t kind;
        const char* caption;
        bool countRow, widthRow;
        int buttonsTop, height;
    };
    // Kinds 5 and 6 have no count row and kind 2 has no width row. The button top and window
    // height are in twips and follow from the rows that remain.
    for (const Kind& k : {Kind{1, "Shape Parameters (Bag )", true, true, 2355, 3510},
                          Kind{2, "Shape Parameters ( Cylinder Bottle )", true, false, 1815, 2805},
                          Kind{3, "Shape Parameters ( Rectangular Bottle )", true, true, 2355, 3510},
                          Kind{4, "Shape Parameters ( Gable End )", true, true, 2355, 3510},
                          Kind{5, "Shape Parameters ( V-Tray )", false, true, 1740, 3000},
                          Kind{6, "Shape Parameters ( Cut-Away Case )", false, true, 1740, 3000},
                          Kind{7, "Shape Parameters ( Oval Bottle )", true, true, 2355, 3510}}) {
        SCOPED_TRACE(k.kind);
        newShape(k.kind);
        shapes::InitialParameters d;
        ASSERT_TRUE(d.load());
        EXPECT_EQ(d.windowTitle().toStdString(), k.caption);
        EXPECT_EQ(d.box(0)->isVisibleTo(&d), k.countRow);
        EXPECT_EQ(d.box(3)->isVisibleTo(&d), k.widthRow);
        EXPECT_EQ(d.okButton()->y(), px(k.buttonsTop));
        EXPECT_EQ(d.height(), px(k.height));
        // Height is DimZ, 200 by default in newShape, shown with four decimals.
        EXPECT_EQ(d.box(1)->text(), "200.0000");
        if (k.kind == 5 || k.kind == 6) {
            // The three rows stand at 165, 690 and 1200.
            EXPECT_EQ(d.box(1)->y(), px(165));
            EXPECT_EQ(d.box(2)->y(), px(690));
            EXPECT_EQ(d.box(3)->y(), px(1200));
        }
        if (k.kind == 5)
            platform::ui::saveScreenshot(d, "shapes-parameters-tray");
        if (k.kind == 1)
            platform::ui::saveScreenshot(d, "shapes-parameters-bag");
    }
    // No layout exists for kind 9: load() must return false and leave a message, so callers have
    // to test its result before using the dialog.
    newShape(9);
    shapes::InitialParameters unknown;
    EXPECT_FALSE(unknown.load());
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back().prompt, common::GetPhrase(4195));
}

TEST(SectionCounts, RoundedFirstThenTestedAgainstTheKindsRange)
{
    struct Case {
        int16_t kind;
        const char* text;
        bool accepted;
    };
    // Rounding comes before the range test: for kind 7, 9.4 becomes 9 and passes, while 9.5 is
    // refused; for kind 4, 1.4 becomes 1 and fails, while 1.6 becomes 2 and passes. Surrounding
    // blanks and exponents are read as part of a number, so "1e1" is 10, but an empty text or
    // trailing letters are refused.
    for (const Case& c : {Case{3, "2", false}, Case{3, "10", false}, Case{3, "3", true}, Case{3, "9", true},
                          Case{7, "9.4", true}, Case{7, "9.5", false}, Case{1, "1", false}, Case{1, "13", false},
                          Case{1, "2", true}, Case{1, "12", true}, Case{1, "12.6", false}, Case{2, "12.5", true},
                          Case{4, "1.4", false}, Case{4, "1.6", true}, Case{1, "", false}, Case{1, "5a", false},
                          Case{1, " 5 ", true}, Case{1, "1e1", true}}) {
        // Starts at -1 so that an accepted text whose count was never written fails the check for
        // at least 2.
        int16_t count = -1;
        EXPECT_EQ(shapes::SectionCountAccepted(c.kind, c.text, &count), c.accepted) << c.kind << " " << c.text;
        if (c.accepted) {
            EXPECT_GE(count, 2);
        }
    }
}

TEST_F(Parameters, OkTakesTheValuesOrRefusesWithTheBoxsError)
{
    // Length below width: 7833, the focus back in the length box.
    newShape(1);
    {
        shapes::InitialParameters d;
        ASSERT_TRUE(d.load());
        d.show();
        // The application reports a focus widget only for an active window, so the dialog is
        // activated before the focus is checked.
        QApplication::setActiveWindow(&d);
        // Length 40 is below width 50, so DimX must keep its old 100. The second try, with 50 and
        // 50, shows that equal sizes are accepted.
        okWith(d, {"3", "200", "40", "50"});
        EXPECT_TRUE(said(7833));
        EXPECT_EQ(QApplication::focusWidget(), d.box(2));
        EXPECT_EQ(shape().ParamsAccepted, 0);
        EXPECT_EQ(shape().DimX, 100);
        okWith(d, {"3", "200", "50", "50"});
        EXPECT_EQ(shape().ParamsAccepted, 1);
        EXPECT_EQ(shape().StatusLocked, false);
        EXPECT_EQ(shape().SectionCount, 3);
        EXPECT_EQ(shape().DimX, 50);
        EXPECT_EQ(shape().DimY, 50);
    }
    // The count refused (rounded first), a size not above 0.
    struct Case {
        int16_t kind;
        std::initializer_list<const char*> texts;
        int error;
        int focusRow;
    };
    // Every row has one bad value, and focusRow names its box. In the last row the count text is
    // empty, but kind 5 has no count row, so the zero width is what gets refused.
    const Case refusals[] = {
        {1, {"12.6", "200", "100", "50"}, 7830, 0},
        {4, {"1.4", "200", "100", "50"}, 7830, 0},
        {3, {"2", "200", "100", "50"}, 7859, 0},
        {1, {"5", "0", "100", "50"}, 7831, 1},
        {1, {"5", "200", "abc", "50"}, 7831, 2},
        {1, {"5", "200", "100", "-1"}, 7831, 3},
        {5, {"", "200", "200", "0"}, 7831, 3},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << *c.texts.begin());
        newShape(c.kind);
        status.clear();
        shapes::InitialParameters d;
        ASSERT_TRUE(d.load());
        d.show();
        QApplication::setActiveWindow(&d);
        // Focus starts on the button, so finding it in a box afterwards proves that the refusal
        // moved it there.
        d.okButton()->setFocus();
        okWith(d, c.texts);
        EXPECT_TRUE(said(c.error));
        EXPECT_EQ(QApplication::focusWidget(), d.box(c.focusRow));
        EXPECT_EQ(shape().ParamsAccepted, 0);
    }
    // The cylinder copies its one size into the width.
    newShape(2);
    shapes::InitialParameters d;
    ASSERT_TRUE(d.load());
    // Only count, height and length are typed; the 80 must turn up in DimY although kind 2 has no
    // width row.
    okWith(d, {"4", "250", "80"});
    EXPECT_EQ(shape().ParamsAccepted, 1);
    EXPECT_EQ(shape().DimY, 80);
    EXPECT_EQ(shape().SectionCount, 4);
}

TEST_F(Parameters, FocusHintsErrorsAndLook)
{
    // A height below 1 shows that the text has no leading zero: 0.5 becomes ".5000".
    newShape(1, 100, 50, 0.5);
    shapes::InitialParameters d;
    ASSERT_TRUE(d.load());
    EXPECT_EQ(d.box(1)->text(), ".5000");
    struct Event {
        int row;
        const char* text;
        int hint, error; // 0: none
    };
    // Focus alone triggers the check of a box's present text: entering row 0 with "13" gives both
    // the hint 7839 and the error 7830, without OK being pressed.
    for (const Event& e : {Event{0, "5", 7839, 0}, Event{0, "13", 7839, 7830}, Event{1, "200", 7840, 0},
                           Event{1, "0", 7840, 7831}, Event{3, "50", 7843, 0}, Event{2, "-3", 0, 7831}}) {
        SCOPED_TRACE(e.row);
        // Lock and recorded texts are reset so that what is found afterwards comes from this row
        // alone.
        shape().StatusLocked = false;
        status.clear();
        d.box(e.row)->setText(e.text);
        d.boxGotFocus(e.row);
        EXPECT_TRUE(shapes::hasFocusLook(d.panel(e.row)));
        if (e.hint) {
            EXPECT_TRUE(said(e.hint));
        }
        EXPECT_EQ(e.error != 0 && said(e.error), e.error != 0);
        d.boxLostFocus(e.row);
        EXPECT_FALSE(shapes::hasFocusLook(d.panel(e.row)));
    }
    // Leaving a good size reformats it.
    d.box(3)->setText("12.5xyz");
    d.boxLostFocus(3);
    EXPECT_EQ(d.box(3)->text(), "12.5000");
}

TEST_F(Parameters, AnOpenedShapesCountIsLockedAndCancelKeepsEverything)
{
    newShape(3, 100, 50, 200, 5);
    shape().IsNewShape = 0;
    // Set to 1 beforehand, so the 0 found after Cancel must have been written by the dialog.
    shape().ParamsAccepted = 1;
    shapes::InitialParameters d;
    ASSERT_TRUE(d.load());
    EXPECT_FALSE(d.box(0)->isEnabled());
    // The count box is disabled, and the height text is fully selected after load, so typing
    // replaces it.
    EXPECT_EQ(d.box(1)->selectedText(), d.box(1)->text());
    // Setting text from code works on the disabled count box too, so all four values differ from
    // the shape's when Cancel has to discard them.
    for (int row = 0; row < 4; ++row)
        d.box(row)->setText("9");
    d.cancel();
    EXPECT_EQ(shape().ParamsAccepted, 0);
    EXPECT_EQ(shape().SectionCount, 5);
    EXPECT_EQ(shape().DimX, 100);
    EXPECT_EQ(shape().DimY, 50);
    EXPECT_EQ(shape().DimZ, 200);
}

} // namespace
