#include "shapes/profileview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <deque>
#include <optional>

#include "common/colours.h"
#include "common/formplacement.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "platform/placement.h"
#include "platform/screenshot.h"
#include "shapes/cylbottleeditor.h"
#include "shapes/initialparameters.h"
#include "shapes/shape.h"
#include "shapes/vtraycutaway.h"
#include "wizardsite.h"

namespace {

using shapes::shape;


int px(int twips) { return platform::ui::twipsToPixels(twips, common::FormScale().y); }
int pxX(int twips) { return platform::ui::twipsToPixels(twips, common::FormScale().x); }

class ProfileGrid : public WizardSite {
protected:
    void SetUp() override
    {
        WizardSite::SetUp();
        loadSite();
        colours = std::make_shared<ScriptedColours>();
        common::setColourDialogBackend(colours);
        common::setModalRunner([this](QDialog& d) {
            if (auto* p = dynamic_cast<shapes::InitialParameters*>(&d)) {
                if (count)
                    p->box(0)->setText(QString::number(count));
                p->ok();
            } else {
                d.reject();
            }
        });
    }
    void TearDown() override
    {
        editor.reset();
        common::setModalRunner(nullptr);
        common::setColourDialogBackend(nullptr);
        WizardSite::TearDown();
    }
    // A new shape of that type code with n sections, laid out in the editor.
    shapes::ProfileView& open(int16_t code, int n)
    {
        count = n;
        if (!editor) {
            common::pathTable().StartMode = code;
            editor = std::make_unique<shapes::CylBottleEditor>();
            editor->resize(pxX(9600), px(7200));
            editor->show();
            editor->load();
        } else {
            for (const auto& k : shapes::editorKinds())
                if (k.typeCode == code)
                    editor->SelectShapeKind(k.kind);
            editor->NewShape();
        }
        return *editor->view();
    }
    bool shows(QWidget* w) const { return w->isVisibleTo(editor.get()); }
    std::string status() const { return editor->statusPanel(1)->text().toStdString(); }
    std::unique_ptr<shapes::CylBottleEditor> editor;
    std::shared_ptr<ScriptedColours> colours;
    int count = 0;
};

TEST_F(ProfileGrid, TheLayoutOfEachKind)
{
    // The rectangular bottle of 7: rows 0-6, no X box in the top row, the grid
    // below the offsets panel with its rows moved up inside it.
    shapes::ProfileView& v = open(605, 7);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(shows(v.rowLabel(i)), i < 7) << i;
        EXPECT_EQ(shows(v.gridBox(1, i)), i < 6) << i;
    }
    EXPECT_TRUE(shows(v.control("OffsetInfo")));
    EXPECT_EQ(v.control("SectionHeightPanel")->y(), px(1380));
    EXPECT_EQ(v.gridBox(0, 0)->y(), px(4155) - px(960));
    EXPECT_EQ(v.stepBox()->count(), 16);
    EXPECT_EQ(v.stepBox()->currentText(), "1.0");
    EXPECT_EQ(v.stepBox()->itemText(0), "0.0625");
    platform::ui::saveScreenshot(*editor, "shapes-profile-rect-bottle");
    editor->fileCancel();

    // The cylinder: no Y column, the colours in its place.
    open(602, 5);
    EXPECT_FALSE(shows(v.control("SectionYPanel")));
    EXPECT_FALSE(shows(v.control("BottomYPanel")));
    EXPECT_EQ(v.control("SectionColorPanel")->x(), pxX(3315));
    EXPECT_FALSE(shows(v.control("OffsetInfo")));
    EXPECT_EQ(v.control("SectionHeightPanel")->y(), px(420));
    platform::ui::saveScreenshot(*editor, "shapes-profile-cylinder");
    editor->fileCancel();

    // A bag of 4, Cancel, an oval bottle of 7: all seven rows.
    open(603, 4);
    editor->fileCancel();
    EXPECT_FALSE(shows(v.control("SectionHeightPanel")));
    open(610, 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(shows(v.rowLabel(i))) << i;
        EXPECT_TRUE(shows(v.gridBox(2, i))) << i;
    }
    EXPECT_EQ(v.control("SectionColorPanel")->x(), pxX(4515));
    platform::ui::saveScreenshot(*editor, "shapes-profile-oval");
    // Save lays out again, view button 0 pressed.
    v.viewButton(5)->click();
    files().answer({0, "", (root() / "Oval2.nsf").string(), 1});
    editor->fileSaveAs();
    EXPECT_TRUE(v.viewButton(0)->isChecked());
    const QRect before = v.gridBox(0, 3)->geometry();
    for (int i = 0; i < 3; ++i) {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(editor.get(), &activate);
    }
    EXPECT_EQ(v.gridBox(0, 3)->geometry(), before);
}

TEST_F(ProfileGrid, TheExampleSitesBagOpensEditsAndSavesAs)
{
    shapes::ProfileView& v = open(606, 0);
    editor->fileCancel();
    files().answer({0, "", common::pathTable().BagShapesFolder + "Sack.nsf", 1});
    editor->fileOpen();
    EXPECT_EQ(shape().ShapeKind, 1);
    EXPECT_EQ(common::pathTable().StartMode, 603);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(shows(v.gridBox(0, i)), i < 3) << i;
    // 20 %, 60 %, 20 % of the model's 200 mm.
    EXPECT_EQ(v.gridBox(0, 0)->text(), "40.0000");
    EXPECT_EQ(v.gridBox(0, 1)->text(), "160.0000");
    EXPECT_EQ(v.gridBox(0, 2)->text(), "200.0000");
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    v.boxEntered(0, 0);
    v.gridBox(0, 0)->setText("50");
    v.boxLeft(0, 0);
    colours->answers = {0x00FF00u};
    v.pickSectionColour(1);
    files().answer({0, "", (root() / "Sack2.nsf").string(), 1});
    editor->fileSaveAs();
    const std::string saved = common::pathTable().BagShapesFolder + "Sack2.nsf";
    EXPECT_EQ(shape().ShapeFile, saved);
    editor->fileCancel();
    files().answer({0, "", saved, 1});
    editor->fileOpen();
    EXPECT_EQ(v.gridBox(0, 0)->text(), "50.0000");
    EXPECT_EQ(shape().Sections[2].Color, 0x00FF00u);
    EXPECT_EQ(shape().TemplateName, "Sack 20-60-20");
}

TEST(GridPhrases, RefusalsAndHelpByBoxKindAndResult)
{
    struct Case {
        int column; // 0 height, 1 X, 2 Y, 3 X at bottom, 4 Y at bottom
        int16_t kind;
        double r;
        int row, n;
        int phrase;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 3, 7835},    {1, 1, 0, 0, 3, 7833},    {1, 4, -1, 0, 3, 7856},   {1, 1, -4, 0, 3, 7868},
        {1, 2, 0, 0, 3, 7836},    {1, 2, -1, 0, 3, 7836},   {1, 2, -6, 0, 3, 7868},   {1, 3, 0.00005, 0, 3, 7833},
        {1, 3, -1, 2, 3, 7836},   {1, 3, -1, 1, 3, 7856},   {1, 7, 0, 0, 3, 0},       {1, 7, -1, 0, 3, 0},
        {1, 7, -6, 0, 3, 7868},   {2, 1, 0, 0, 3, 7833},    {2, 3, -1, 0, 3, 7857},   {2, 4, -2, 0, 3, 7865},
        {2, 1, -3, 0, 3, 7867},   {2, 2, -1, 0, 3, 7836},   {2, 7, -1, 0, 3, 0},      {2, 7, -2, 0, 3, 7865},
        {3, 1, 0, -1, 3, 7833},   {3, 7, -6, -1, 3, 7856},  {3, 2, 0, -1, 3, 7836},   {3, 2, -1, -1, 3, 7836},
        {4, 2, 0, -1, 3, 7833},   {4, 1, -3, -1, 3, 7857},  {4, 7, -1, -1, 3, 7857},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shapes::RefusalPhrase(c.column, c.kind, c.r, c.row, c.n), c.phrase)
            << c.column << " " << c.kind << " " << c.r << " " << c.row;
    struct Help {
        int column;
        int16_t kind;
        int phrase;
    };
    for (const Help& h : {Help{0, 7, 7844}, Help{1, 1, 7846}, Help{1, 2, 7845}, Help{1, 7, 0}, Help{2, 4, 7847},
                          Help{3, 2, 7848}, Help{3, 3, 7849}, Help{4, 1, 7850}})
        EXPECT_EQ(shapes::GridHelpPhrase(h.column, h.kind), h.phrase) << h.column << " " << h.kind;
}

TEST_F(ProfileGrid, EditingTheGrid)
{
    shapes::ProfileView& v = open(603, 4);
    // A height without a number is refused as 0 and keeps its marker.
    v.boxEntered(0, 1);
    EXPECT_EQ(status(), common::GetPhrase(7844));
    v.gridBox(0, 1)->setText("abc");
    v.boxLeft(0, 1);
    EXPECT_EQ(status(), common::GetPhrase(7835));
    // A second box is neither marked nor checked.
    const double x2 = shape().Sections[3].X;
    v.boxEntered(1, 2);
    v.gridBox(1, 2)->setText("1");
    v.boxLeft(1, 2);
    EXPECT_EQ(shape().Sections[3].X, x2);
    // Corrected: accepted, shown with four decimals, rebuilt.
    const int rebuilds = v.rebuilds();
    v.gridBox(0, 1)->setText(QString::number(shape().Sections[2].Height + 2));
    v.boxLeft(0, 1);
    EXPECT_EQ(v.rebuilds(), rebuilds + 1);
    v.boxEntered(2, 0);
    v.gridBox(2, 0)->setText("2");
    v.boxLeft(2, 0);
    EXPECT_EQ(v.gridBox(2, 0)->text(), "2.0000");
    EXPECT_EQ(shape().Sections[1].Y, 2);
    // The name takes any text of up to 15 characters.
    v.nameBox()->setText("");
    v.nameLeft();
    EXPECT_EQ(shape().TemplateName, "");
    v.nameBox()->setText("A name far too long for it");
    v.nameLeft();
    EXPECT_EQ(shape().TemplateName, "A name far too ");
    // Up in the top used row wraps to row 0, Down in row 0 to the top.
    QApplication::setActiveWindow(editor.get());
    v.arrowKey(0, 3, true);
    EXPECT_EQ(QApplication::focusWidget(), v.gridBox(0, 0));
    v.arrowKey(0, 0, false);
    EXPECT_EQ(QApplication::focusWidget(), v.gridBox(0, 3));
    // A refused box at Cancel leaves no marker for the next shape.
    v.boxEntered(0, 2);
    v.gridBox(0, 2)->setText("0");
    v.boxLeft(0, 2);
    editor->fileCancel();
    open(603, 4);
    // The new shape's layout leaves the focus, and with it the marker, in XatBottom.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    EXPECT_EQ(v.markedBox(), nullptr);
    v.boxEntered(2, 1);
    v.gridBox(2, 1)->setText("3");
    v.boxLeft(2, 1);
    EXPECT_EQ(shape().Sections[2].Y, 3);

    // The rectangular bottle's X column skips its hidden top box.
    editor->fileCancel();
    open(605, 5);
    QApplication::setActiveWindow(editor.get());
    v.gridBox(1, 3)->setFocus();
    v.arrowKey(1, 3, true);
    EXPECT_EQ(QApplication::focusWidget(), v.gridBox(1, 3));
}

TEST_F(ProfileGrid, OffsetsStepAndColours)
{
    shapes::ProfileView& v = open(605, 5);
    // A negative step: 7870, and the neck moves the other way.
    v.stepBox()->setEditText("-0.5");
    EXPECT_EQ(status(), common::GetPhrase(7870));
    const double neck = shape().NeckX;
    v.spin(0, true);
    EXPECT_DOUBLE_EQ(shape().NeckX, neck - 0.5);
    // The spins put no limit on the neck; the preview then holds it inside the
    // shoulder's top, where the model keeps it.
    v.stepBox()->setEditText("100");
    for (int i = 0; i < 3; ++i)
        v.spin(0, true);
    const auto& rows = shape().Sections;
    const int n = shape().SectionCount;
    EXPECT_DOUBLE_EQ(shape().NeckX, shape().ShoulderX + (rows[n - 1].X - rows[n].Y) / 2);
    // A shoulder move past the section below: nothing moves.
    const double shoulder = shape().ShoulderX, held = shape().NeckX;
    v.spin(2, true);
    EXPECT_DOUBLE_EQ(shape().ShoulderX, shoulder);
    EXPECT_DOUBLE_EQ(shape().NeckX, held);
    v.stepBox()->setEditText("1.0");
    v.spin(2, true);
    EXPECT_DOUBLE_EQ(shape().ShoulderX, shoulder + 1);

    // The overall colour changes no section until the group bar.
    colours->answers = {0x0000FFu, std::nullopt};
    v.pickOverallColour();
    EXPECT_EQ(shape().OverallColor, 0x0000FFu);
    EXPECT_NE(shape().Sections[1].Color, 0x0000FFu);
    v.spreadGroupColour();
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(shape().Sections[i].Color, 0x0000FFu) << i;
    // A cancelled section colour still rebuilds.
    const int rebuilds = v.rebuilds();
    v.pickSectionColour(2);
    EXPECT_EQ(v.rebuilds(), rebuilds + 1);
    EXPECT_EQ(shape().Sections[3].Color, 0x0000FFu);
}

TEST_F(ProfileGrid, ThePreview)
{
    // Nothing is rebuilt or drawn while the window loads.
    shapes::CylBottleEditor fresh;
    fresh.view()->setLoading(true);
    fresh.RegenerateShape();
    fresh.Repaint();
    EXPECT_EQ(fresh.view()->rebuilds(), 0);
    EXPECT_TRUE(fresh.view()->viewPicture().isNull());

    int16_t projection = -1, orientation = -1;
    shapes::setViewContextObserver([&](GkHandle context) {
        projection = orientation = -1;
        GkGetShort(context, common::PropProjection, &projection);
        GkGetShort(context, common::PropViewOrientation, &orientation);
    });
    const int16_t expected[10][2] = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 3}, {2, 2}, {2, 1}, {0, 0}, {0, 4}};
    for (int16_t code : {603, 602, 605, 604, 610}) {
        SCOPED_TRACE(code);
        if (editor)
            editor->fileCancel();
        shapes::ProfileView& v = open(code, 5);
        // The shape lies inside the drawing area's margins.
        const QImage& picture = v.viewPicture();
        ASSERT_FALSE(picture.isNull());
        int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != qRgb(255, 255, 255)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0);
        EXPECT_GE(left, 14);
        EXPECT_GE(top, 14);
        EXPECT_LE(right, picture.width() - 14);
        EXPECT_LE(bottom, picture.height() - 14);
        for (int k = 0; k < 10; ++k) {
            v.viewButton(k)->click();
            EXPECT_EQ(projection, expected[k][0]) << k;
            EXPECT_EQ(orientation, expected[k][1]) << k;
        }
        // A resized picture takes effect at the next repaint.
        const QSize old = v.picView()->size();
        v.picView()->resize(old.width() / 2, old.height() / 2);
        EXPECT_EQ(v.viewPicture().size(), old);
        v.Repaint();
        EXPECT_EQ(v.viewPicture().size(), v.picView()->size());
    }
    shapes::setViewContextObserver(nullptr);
}

} // namespace
