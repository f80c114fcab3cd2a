/*
 * Runs the face editor for a tray (606) and a case (607) and checks that its boxes, the global
 * shape() record and the kernel's outer agree after edits. The fixture's open() resets the record,
 * fills it and loads a new editor from it, so one test can go through several shapes. Edits call
 * the editor's own handlers in the order a user would cause them; the results are then read from
 * the boxes, the record or the kernel. Other tests cover the thickness dialog, the pixels of the
 * face picture and the settings the view buttons give the drawing context.
 */
#include "shapes/vtraycutaway.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <deque>
#include <filesystem>
#include <optional>

#include "calc/shapescripts.h"
#include "common/colours.h"
#include "common/formplacement.h"
#include "common/numbers.h"
#include "loadrecords/numbers.h"
#include "platform/placement.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "platform/screenshot.h"
#include "shapes/shape.h"
#include "shapes/thickness.h"
#include "wizardsite.h"

namespace {

using shapes::shape;


// The editor works on the one global shape() record, so an old editor has to be gone before that
// record is reset. Both open() and TearDown() keep this order.
class FaceEditor : public WizardSite {
protected:
    void SetUp() override
    {
        WizardSite::SetUp();
        loadSite();
        colours = std::make_shared<ScriptedColours>();
        common::setColourDialogBackend(colours);
    }
    void TearDown() override
    {
        editor.reset();
        // The record holds the only handle the fixture has to the preview file, so the file is
        // deleted before the base TearDown resets the record. A handle of 0 means there is none.
        if (shape().PreviewFile)
            GkDeleteFile(shape().PreviewFile);
        common::setColourDialogBackend(nullptr);
        WizardSite::TearDown();
    }
    // A new tray (606) or case (607) of that size, its face editor loaded.
    void open(int16_t code, double x = 200, double y = 200, double z = 200)
    {
        editor.reset();
        if (shape().PreviewFile)
            GkDeleteFile(shape().PreviewFile);
        shapes::resetShape();
        auto& m = shape();
        common::pathTable().StartMode = code;
        m.ShapeKind = code == 606 ? 5 : 6;
        m.DimX = x;
        m.DimY = y;
        m.DimZ = z;
        m.ThickLength = m.ThickWidth = m.ThickHeight = 1;
        m.IsNewShape = 1;
        m.ParamsAccepted = 1;
        m.TemplateName = code == 606 ? "New V-Tray" : "New Cut-Away Case";
        editor = std::make_unique<shapes::VTrayCutAway>();
        editor->load();
    }
    // Types text into a box as the user does: enter, type, leave.
    void typeHeight(int i, const char* text)
    {
        // setText moves no focus, so the enter and leave handlers are called by hand around it.
        editor->heightEntered(i);
        editor->heightBox(i)->setText(text);
        editor->heightLeft(i);
    }
    void typeWidth(int i, const char* text)
    {
        editor->widthEntered(i);
        editor->widthBox(i)->setText(text);
        editor->widthLeft(i);
    }
    std::string status() const { return editor->statusPanel(1)->text().toStdString(); }
    std::string text(QLineEdit* box) const { return box->text().toStdString(); }
    std::unique_ptr<shapes::VTrayCutAway> editor;
    // Shared with the dialog backend, so a test can fill in answers after SetUp has installed it.
    std::shared_ptr<ScriptedColours> colours;
};

TEST_F(FaceEditor, TheTrayAndTheCaseLayouts)
{
    open(606);
    // isVisibleTo asks whether the button would show together with the editor, so the check holds
    // even while the editor window itself is not on the screen. A tray uses faces 1 to 4 of the
    // six.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(editor->faceButton(k)->isVisibleTo(editor.get()), k >= 1 && k <= 4) << k;
    EXPECT_TRUE(editor->faceButton(1)->isChecked());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(text(editor->widthBox(i)), "40.000");
    EXPECT_EQ(text(editor->heightBox(0)), "200.000");
    EXPECT_FALSE(editor->action("OptionCloseCutAwy")->isVisible());
    EXPECT_EQ(shape().CurrentFace, 1);
    // Starts at -1 so that a read that sets nothing cannot pass for the expected 0.
    int16_t faceA = -1;
    GkGetShort(shape().MainOuter, common::PropShowFaceA, &faceA);
    EXPECT_EQ(faceA, 0);
    platform::ui::saveScreenshot(*editor, "shapes-face-editor-tray");

    open(607);
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(editor->faceButton(k)->isVisibleTo(editor.get())) << k;
    for (int i = 2; i < 6; ++i)
        EXPECT_FALSE(editor->heightBox(i)->isVisibleTo(editor.get()));
    for (const char* name : {"BotHeight", "TopHeight", "LeftWidth", "RightWidth"})
        EXPECT_TRUE(editor->label(name)->isVisibleTo(editor.get())) << name;
    EXPECT_EQ(editor->action("OptionCloseCutAwy")->text().toStdString(), common::GetPhrase(7884));
    const auto scale = common::FormScale();
    EXPECT_EQ(editor->findChild<QWidget*>("HeightArrayPanel")->x(), platform::ui::twipsToPixels(1260, scale.x));
    EXPECT_EQ(editor->findChild<QWidget*>("picViewPanel")->height(), platform::ui::twipsToPixels(6900, scale.y));
    // The case's faces start closed: 30 % and 50 %.
    EXPECT_EQ(text(editor->heightBox(0)), "60.000");
    EXPECT_EQ(text(editor->widthBox(0)), "100.000");
    platform::ui::saveScreenshot(*editor, "shapes-face-editor-case");
}

TEST_F(FaceEditor, TheValueBoxesAsTheUserTypesThem)
{
    struct Step {
        int16_t code;
        bool height;
        int box;
        const char* typed;
        int error; // 0: accepted
        // A tray's five widths share the face's 200. Box 0 at 60 takes the extra 20 from box 1,
        // which drops from 40 to 20 while box 2 stays at 40. At 80 box 1 is used up, so 81 is
        // refused. An inner box takes from both sides: box 2 at 50 takes 5 from box 1 and 5 from
        // box 3.
        std::vector<std::pair<int, const char*>> widths; // boxes shown after it
    };
    // Each line runs on a fresh 200 x 200 x 200 shape.
    const Step steps[] = {
        {606, false, 0, "60", 0, {{1, "20.000"}, {2, "40.000"}}},
        {606, false, 0, "80", 0, {{1, "0.000"}}},
        {606, false, 0, "81", 7874, {{0, "81.000"}, {1, "40.000"}}},
        {606, false, 2, "50", 0, {{1, "35.000"}, {3, "35.000"}, {2, "50.000"}}},
        {606, false, 4, "30", 0, {{3, "50.000"}}},
        {606, false, 3, "-5", 7874, {}},
        {606, true, 2, "0", 7872, {}},
        {606, true, 2, "200.5", 7872, {}},
        {606, true, 2, ".0001", 0, {}},
        {606, true, 2, "200.0004", 0, {}}, // below 0.001 mm: only reformatted
        {607, true, 1, "150", 7882, {}},
        {607, true, 1, "140", 0, {}},
        {607, true, 0, "-5", 7882, {}},
        {607, false, 0, "101", 7874, {}},
        {607, false, 1, "-1", 7874, {}},
        {607, false, 1, "80", 0, {}}, // 40 % + 50 % fits
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.code << (s.height ? " height " : " width ") << s.box << " " << s.typed);
        open(s.code);
        // Copies, not references, since the edit works on the record they are compared with.
        const auto before = shape().FaceHeights;
        const auto widthsBefore = shape().FaceWidths;
        s.height ? typeHeight(s.box, s.typed) : typeWidth(s.box, s.typed);
        QLineEdit* box = s.height ? editor->heightBox(s.box) : editor->widthBox(s.box);
        if (s.error) {
            EXPECT_EQ(status(), common::GetPhrase(s.error));
            EXPECT_EQ(editor->markedBox(), box);
            // A refused value stays visible in its box, as 81.000 does in the third step, but the
            // record keeps what it had.
            EXPECT_EQ(shape().FaceHeights, before);
            EXPECT_EQ(shape().FaceWidths, widthsBefore);
            // Another box is neither marked nor tested while this one is refused.
            const int o = s.height && s.box == 0 ? 1 : 0;
            QLineEdit* other = editor->heightBox(o);
            editor->heightEntered(o);
            other->setText("1");
            editor->heightLeft(o);
            EXPECT_EQ(editor->markedBox(), box);
            EXPECT_EQ(shape().FaceHeights, before);
        } else {
            EXPECT_EQ(editor->markedBox(), nullptr);
            // The box shows the typed number with three decimals, so 200.0004 becomes 200.000.
            EXPECT_EQ(box->text().toStdString(), common::FormatHashDecimals(loadrecords::Val(s.typed), 3));
        }
        for (const auto& [i, shown] : s.widths)
            EXPECT_EQ(text(editor->widthBox(i)), shown) << i;
        // What the window shows is what the kernel holds.
        double k[6] = {};
        if (s.code == 606)
            GkVTrayOuterGetFaceWidth(shape().MainOuter, 1, &k[0], &k[1], &k[2], &k[3], &k[4]);
        else
            GkCutAwyOuterGetFaceWidth(shape().MainOuter, 1, &k[0], &k[1]);
        // This runs after refused steps too, so it also proves that a refused value never reached
        // the kernel.
        for (int i = 0; i < (s.code == 606 ? 5 : 2); ++i)
            EXPECT_NEAR(k[i], shape().FaceWidths[i], 1e-9) << i;
    }
}

TEST_F(FaceEditor, MatchFaceCloseCutAwayColoursAndName)
{
    open(606);
    editor->selectFace(2);
    for (int i = 0; i < 6; ++i)
        typeHeight(i, std::to_string(20 * (i + 1)).c_str()); // 10 % ... 60 %
    // Carries face 2 over to the opposite face 4 in mirrored order and makes that face current.
    // Height 5 of face 2 was 120 of 200, so height 0 of face 4 becomes 60 %.
    editor->matchFace();
    EXPECT_EQ(shape().CurrentFace, 4);
    EXPECT_TRUE(editor->faceButton(4)->isChecked());
    EXPECT_FALSE(editor->faceButton(2)->isChecked());
    double h[6] = {};
    GkVTrayOuterGetFaceHeight(shape().MainOuter, 4, &h[0], &h[1], &h[2], &h[3], &h[4], &h[5]);
    for (int i = 0; i < 6; ++i) {
        // The kernel holds percentages of the shape's height while the boxes show lengths: 60 % of
        // 200 is shown as 120.000.
        EXPECT_NEAR(h[i], 60 - 10 * i, 1e-9);
        EXPECT_EQ(text(editor->heightBox(i)), common::FormatHashDecimals(120 - 20 * i, 3));
    }

    // Colours: the face, the group; a cancelled dialog changes nothing.
    colours->answers = {0x0000FFu, std::nullopt, 0x00FF00u};
    editor->pickFaceColour();
    uint32_t c = 0;
    // A face's colour property is the first one plus the face number, and matchFace left face 4
    // current.
    GkGetDWord(shape().MainOuter, common::PropFaceColorA + 4, &c);
    EXPECT_EQ(c, 0x0000FFu);
    editor->pickGroupColour();
    // Face 0 is still white: the first answer coloured face 4 alone, and the second was a cancel.
    EXPECT_EQ(shape().FaceColors[0], shapes::kWhite);
    editor->pickGroupColour();
    for (int f = 0; f < 6; ++f) {
        GkGetDWord(shape().MainOuter, static_cast<uint16_t>(common::PropFaceColorA + f), &c);
        EXPECT_EQ(c, 0x00FF00u) << f;
    }
    editor->nameBox()->setText("Fruit tray");
    editor->nameLeft();
    EXPECT_EQ(shape().TemplateName, "Fruit tray");

    open(607);
    // Both values are moved off their starting points so that the return to 30 % and 50 % can be
    // seen.
    typeHeight(0, "10");
    typeWidth(1, "20");
    editor->closeCutAway();
    EXPECT_EQ(text(editor->heightBox(0)), "60.000");
    EXPECT_EQ(text(editor->heightBox(1)), "60.000");
    EXPECT_EQ(text(editor->widthBox(0)), "100.000");
    // The two widths of 100 fill the face's 200, so the cut-away is closed.
    EXPECT_EQ(text(editor->widthBox(1)), "100.000");
}

TEST_F(FaceEditor, SaveAsLandsInTheKindsFolderAndClosingFreesTheOuter)
{
    std::string caption;
    shapes::setEditorCaptionSink([&caption](const std::string& text) { caption = text; });
    open(607);
    const std::string elsewhere = (root() / "elsewhere/").string();
    std::filesystem::create_directories(elsewhere);
    files().answer({0, "", elsewhere + "Display2.nsf", 1});
    editor->saveAs();
    const std::string target = common::pathTable().CaseShapesFolder + "Display2.nsf";
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(elsewhere + "Display2.nsf"));
    EXPECT_EQ(shape().ShapeFile, target);
    EXPECT_EQ(caption, target + " - " + common::GetPhrase(7881));
    EXPECT_TRUE(editor->action("FileSave")->isVisible());
    // The sink refers to the local caption, so it is taken out before the test ends.
    shapes::setEditorCaptionSink(nullptr);
    // The main program's scan lists the case it saved.
    calc::ListShapeScripts();
    const auto& cases = calc::shapeScriptLists()[calc::ShapeListOfType(6)];
    EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [](const calc::ShapeScript& s) {
        return s.FileName == "Display2.nsf" && s.Type == 6;
    }));

    // Keeps the handle, because closing sets MainOuter to 0 and the freed outer is still to be
    // asked for its load.
    const GkHandle outer = shape().MainOuter;
    ASSERT_GT(outer, 0);
    editor->close();
    EXPECT_EQ(shape().MainOuter, 0);
    EXPECT_LE(GkOuterGetLoad(outer), 0);
}

TEST_F(FaceEditor, ThicknessCounts)
{
    open(606);
    auto& m = shape();
    m.ThickLength = 2;
    m.ThickWidth = 1;
    m.ThickHeight = 3;
    {
        // Each block makes a new dialog, whose boxes start from what the block before left in the
        // record.
        shapes::Thickness d;
        EXPECT_EQ(d.box(0)->text(), "2");
        EXPECT_EQ(d.box(1)->text(), "1");
        EXPECT_EQ(d.box(2)->text(), "3");
        d.ok();
        EXPECT_EQ(m.ThickLength, 2);
        EXPECT_EQ(m.ThickHeight, 3);
    }
    {
        shapes::Thickness d;
        d.box(0)->setText("");
        d.box(1)->setText("99999");
        d.ok();
        // An empty box counts as 0 and 99999 is cut to 32767, the largest 16-bit signed value. The
        // untouched box keeps its 3.
        EXPECT_EQ(m.ThickLength, 0);
        EXPECT_EQ(m.ThickWidth, 32767);
        EXPECT_EQ(m.ThickHeight, 3);
    }
    {
        shapes::Thickness d;
        for (int i = 0; i < 3; ++i)
            d.box(i)->setText("7");
        // Rejecting drops the three typed sevens, so the values of the block before remain.
        d.reject();
        EXPECT_EQ(m.ThickLength, 0);
        EXPECT_EQ(m.ThickWidth, 32767);
        EXPECT_EQ(m.ThickHeight, 3);
    }
}

// Pixels of the face picture, by the picture's own scale.
struct Scale {
    // wp and hp are the drawing area in pixels; u and v are the pixels for one percent of the
    // face's height and width.
    double wp, hp, u, v;
};
Scale scaleOf(const QImage& image, double faceWidth, double faceHeight, double reference)
{
    // The picture keeps a margin of 15 pixels on each side, hence the 15 added to the positions
    // sampled below.
    const double wp = image.width() - 30, hp = image.height() - 30;
    // Faces are scaled against one reference length and so keep their proportions. With a
    // reference of 400, a face 100 wide takes a quarter of wp, and its v is wp / 400.
    return {wp, hp, faceHeight / reference * hp / 100, faceWidth / reference * wp / 100};
}
const QRgb kGreen = qRgb(0, 225, 0), kBlack = qRgb(0, 0, 0);
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int rounded(double v) { return static_cast<int>(std::nearbyint(v)); }

TEST_F(FaceEditor, FacePictures)
{
    // A 200-cube tray face at full height and even widths.
    open(606);
    const QImage& tray = editor->facePicture();
    Scale s = scaleOf(tray, 200, 200, 200);
    const int middle = rounded(15 + s.hp / 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tray.pixel(rounded(15 + s.v * 20 * i), middle), kGreen) << i;
    // 10 % lies midway between the uprights at 0 and 20 %, so only the edge can colour this pixel.
    EXPECT_EQ(tray.pixel(rounded(15 + s.v * 10), 15), kBlack);               // the top edge
    EXPECT_EQ(tray.pixel(rounded(15 + s.v * 10), rounded(s.hp + 15)), kBlack); // the bottom edge

    // 400 x 100 x 200: face 1 fills the width and half the height, face 2 a quarter.
    open(606, 400, 100, 200);
    // The picture is fetched again because open() has replaced the editor that drew the last one.
    s = scaleOf(editor->facePicture(), 400, 200, 400);
    EXPECT_EQ(editor->facePicture().pixel(rounded(15 + s.wp), rounded(15 + s.hp * 3 / 4)), kGreen);
    // The top edge lies at half the height, so the face stands on the bottom of the picture.
    EXPECT_EQ(editor->facePicture().pixel(rounded(15 + s.wp / 2), rounded(15 + s.hp / 2)), kBlack);
    editor->selectFace(2);
    s = scaleOf(editor->facePicture(), 100, 200, 400);
    EXPECT_EQ(editor->facePicture().pixel(rounded(15 + s.wp / 4), rounded(15 + s.hp * 3 / 4)), kGreen);
    // No green three pixels further right: the face really ends at a quarter of the width.
    EXPECT_NE(editor->facePicture().pixel(rounded(15 + s.wp / 4) + 3, rounded(15 + s.hp * 3 / 4)), kGreen);

    // A case at 30 % and 50 %: one vertical green line in the middle.
    open(607);
    const QImage& face = editor->facePicture();
    s = scaleOf(face, 200, 200, 200);
    const int y = rounded(15 + s.u * 50);
    EXPECT_EQ(face.pixel(rounded(15 + s.v * 50), y), kGreen);
    // White on both sides shows that the two halves meet in a single line with no gap between
    // them.
    for (int dx : {-3, 3})
        EXPECT_EQ(face.pixel(rounded(15 + s.v * 50) + dx, y), qRgb(255, 255, 255)) << dx;
}

TEST_F(FaceEditor, TheViewButtonsSetTheContext)
{
    struct Seen {
        int16_t projection = -1, orientation = -1;
        std::string label1, label2;
    };
    Seen seen;
    shapes::setViewContextObserver([&seen](GkHandle context) {
        // Cleared at each call, so values from the view before cannot pass for this one's.
        seen = Seen{};
        GkGetShort(context, common::PropProjection, &seen.projection);
        GkGetShort(context, common::PropViewOrientation, &seen.orientation);
        char text[8] = {};
        GkGetString(context, common::PropLabel1Text, text, sizeof text);
        seen.label1 = text;
        text[0] = 0;
        GkGetString(context, common::PropLabel2Text, text, sizeof text);
        seen.label2 = text;
    });
    open(606);
    // Labels go with the orientation, not the projection: buttons 3 and 5 both have orientation 3
    // and show E and B.
    const int16_t expected[10][2] = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 3}, {2, 2}, {2, 1}, {0, 0}, {0, 4}};
    const char* labels[10][2] = {{"B", "C"}, {"C", "D"}, {"D", "E"}, {"E", "B"}, {"B", "C"},
                                 {"E", "B"}, {"D", "E"}, {"C", "D"}, {"B", "C"}, {"D", "C"}};
    for (int k = 0; k < 10; ++k) {
        editor->viewButton(k)->click();
        EXPECT_EQ(seen.projection, expected[k][0]) << k;
        EXPECT_EQ(seen.orientation, expected[k][1]) << k;
        EXPECT_EQ(seen.label1, labels[k][0]) << k;
        EXPECT_EQ(seen.label2, labels[k][1]) << k;
        if (k == 0 || k == 4 || k == 8 || k == 9)
            platform::ui::saveScreenshot(*editor->picView(), "shapes-tray-view-" + std::to_string(k));
    }
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // switched off first.
    for (QToolButton* b : editor->findChildren<QToolButton*>())
        b->setAutoExclusive(false);
    editor->viewButton(9)->setChecked(false);
    // setChecked sends no click, so the repaint is asked for here. With no view chosen the context
    // gets no settings, and the starting values remain.
    editor->Repaint();
    EXPECT_EQ(seen.projection, -1);
    EXPECT_EQ(seen.orientation, -1);
    EXPECT_EQ(seen.label1, "");
    EXPECT_EQ(seen.label2, "");
    shapes::setViewContextObserver(nullptr);
}

} // namespace
