/*
 * Checks the colours that the colour functions leave on kernel objects, whether fixed, read from
 * the user's settings file or taken from a shape template. An outer carries twelve face colours,
 * six outside followed by six inside, and nearly every test compares all twelve, so that a change
 * on the wrong side shows up. The fixture points the path table at the test site and resets the
 * pack kinds; faces() then reads an object back and twelve() builds the expected value. The last
 * test replaces the colour dialog with a scripted answer.
 */
#include "common/colours.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "kernelfixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using common::FaceColours;
using Twelve = std::array<uint32_t, 12>;

class Colours : public KernelTest {
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        common::pathTable().UserSettingsPath = site() + "nzqabc.ini";
        common::pathTable().SystemFolder = site() + "system/";
        // Both pack kinds are global and some tests set the primary one to 2, which changes the
        // pallet scheme, so each test starts again from 0.
        common::PrimaryPackKind() = 0;
        common::SecondaryPackKind() = 0;
    }
    // Relies on the twelve colour properties having consecutive ids from PropFaceColorA on: index
    // 0 to 5 are the outside faces, 6 to 11 the inside.
    static Twelve faces(GkHandle outer)
    {
        Twelve t{};
        for (uint16_t i = 0; i < 12; ++i)
            t[i] = static_cast<uint32_t>(common::GetLongProp(outer, static_cast<uint16_t>(common::PropFaceColorA + i)));
        return t;
    }
    static Twelve twelve(const FaceColours& outside, const FaceColours& inside)
    {
        Twelve t{};
        std::copy(outside.begin(), outside.end(), t.begin());
        std::copy(inside.begin(), inside.end(), t.begin() + 6);
        return t;
    }
    static FaceColours same(uint32_t c) { return {c, c, c, c, c, c}; }
    // A case outer with two inners placing one item outer each.
    GkHandle caseWithItems(GkHandle& first, GkHandle& second)
    {
        const GkHandle box = newOuter();
        first = newOuter();
        second = newOuter();
        place(box, first);
        place(box, second);
        return box;
    }
};

using namespace common;

TEST_F(Colours, FixedColouringsPaintTheFacesTheyName)
{
    const FaceColours white = same(kWhite);
    const GkHandle o = newOuter();
    // The cases run in order on one outer, and each starts from what the one before left. OneFace,
    // for example, expects the blue painted by WhiteBack on the other five faces, and
    // DividerDefault must come before a divider colour is saved. Reordering them breaks the
    // expected values.
    struct Case {
        const char* name;
        std::function<void()> act;
        Twelve want;
    } cases[] =
        {
            {"All", [&] { SetAllFaceColours(o, kRed); }, twelve(same(kRed), same(kRed))},
            {"WhiteBack", [&] { SetFaceColourWhiteBack(o, kBlue); }, twelve(same(kBlue), white)},
            {"OneFace", [&] { SetOneFaceColour(o, kRed, 2); },
             twelve({kBlue, kBlue, kRed, kBlue, kBlue, kBlue}, white)},
            {"FaceSixDoesNothing", [&] { SetOneFaceColour(o, kYellow, 6); },
             twelve({kBlue, kBlue, kRed, kBlue, kBlue, kBlue}, white)},
            {"GreyKeepsInside",
             [&] {
        // Yellow goes on all twelve faces first, so that grey on the outside alone can be seen to
        // leave the inside yellow.
        SetYellowFaces(o);
        SetGreyFaces(o);
             },
             twelve(same(kGrey), same(kYellow))},
            {"Pallet", [&] { SetPalletColours(o); },
             twelve({kLightYellow, kMagenta, kLightBlue, kMagenta, kLightBlue, kLightYellow}, white)},
            {"CylinderPallet",
             [&] {
        // Pack kind 2 turns the two light blue sides magenta, so all four sides between the first
        // and the last face match. The value stays set for the cases that follow.
        PrimaryPackKind() = 2;
        SetPalletColours(o);
             },
             twelve({kLightYellow, kMagenta, kMagenta, kMagenta, kMagenta, kLightYellow}, white)},
      {"Case", [&] { SetCaseColours(o); }, twelve({kWhite, kRed, kBlue, kRed, kBlue, kWhite}, white)},
      {"DividerDefault", [&] { SetDividerColour(o); }, twelve(same(kYellow), same(kYellow))},
      {"DividerSaved",
       [&] {
        SaveDividerColour(kGrey);
        SetDividerColour(o);
       },
       twelve(same(kGrey), same(kGrey))},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        c.act();

        EXPECT_EQ(faces(o), c.want);
    }
}

TEST_F(Colours, UserSchemesComeFromTheSettingsFileWithTheirDefaults)
{
    writeFile(pathTable().UserSettingsPath,
              "[SPColour]\r\nFaceA=1\r\nFaceB=2\r\nFaceC=not a number\r\n[BDColour]\r\nFaceD=4\r\n");
    const GkHandle o = newOuter();

    ApplySPColours(o);
    // FaceC holds text that is no number and becomes 0, not the default. Only the absent keys
    // FaceD to FaceF fall back to red, blue and white.
    EXPECT_EQ(faces(o), twelve({1, 2, 0, kRed, kBlue, kWhite}, same(kWhite)));

    ApplyBDColours(o);
    // The defaults of this scheme are all white, so only FaceD=4 stands out.
    EXPECT_EQ(faces(o), twelve({kWhite, kWhite, kWhite, 4, kWhite, kWhite}, same(kWhite)));

    ApplyPPColours(o);
    // The settings file has no section for this scheme, which leaves the pallet colours.
    EXPECT_EQ(faces(o), twelve({kLightYellow, kMagenta, kLightBlue, kMagenta, kLightBlue, kLightYellow}, same(kWhite)));
}

// A stored colour beyond 32 bits is held at the range's end, never cast undefined.
TEST_F(Colours, StoredColoursBeyondTheirRangeAreHeldAtItsEnd)
{
    writeFile(pathTable().UserSettingsPath, "[SPColour]\r\nFaceA=9999999999\r\n");
    const std::string folder = site() + "Cases/";
    std::filesystem::create_directories(folder);
    writeFile(folder + "huge.nsf", "[Section1]\r\nColor=99999999999\r\n");
    const GkHandle o = newOuter(), box = newOuter(), inner = newOuter();
    GkSetString(box, PropDescription, "huge.nsf");
    place(box, inner);

    ApplySPColours(o);
    LoadSectionColours(box, folder);

    // 9999999999 and 99999999999 both exceed what 32 bits can hold, and both come back as
    // 0x7FFFFFFF, that is 2147483647, the largest signed 32-bit number. The settings file and the
    // shape template are separate ways in, so each is checked.
    EXPECT_EQ(faces(o)[0], 0x7FFFFFFFu);
    EXPECT_EQ(faces(inner)[0], 0x7FFFFFFFu);
}

TEST_F(Colours, CylinderSchemeTakesFaceBForTheSidesAndAOrBForTheEnd)
{
    writeFile(pathTable().UserSettingsPath, "[PPColour]\r\nFaceA=10\r\nFaceB=20\r\n");
    writeFile(pathTable().SystemFolder + "can.NSF", "");
    PrimaryPackKind() = 2;
    const GkHandle plain = newOuter();
    // Differs from the plain outer only in its description, which names the template file written
    // above. That alone turns the last face from FaceA (10) to FaceB (20).
    const GkHandle shaped = newOuter();
    GkSetString(shaped, PropDescription, "can.NSF");

    ApplyPPColours(plain);
    ApplyPPColours(shaped);

    EXPECT_EQ(faces(plain), twelve({10, 20, 20, 20, 20, 10}, same(kWhite)));
    EXPECT_EQ(faces(shaped), twelve({10, 20, 20, 20, 20, 20}, same(kWhite)));
}

TEST_F(Colours, DefaultSchemesAndBlackLeaveAModelWithPartsAlone)
{
    // The flag tells whether the colours are expected to reach a box that has items placed in it.
    struct Case {
        const char* name;
        FaceColours colours;
        bool changes;
    } cases[] = {
        {"CaseScheme", {kWhite, kRed, kBlue, kRed, kBlue, kWhite}, false},
        {"CylinderPackScheme", {kLightYellow, kMagenta, kMagenta, kMagenta, kMagenta, kLightYellow}, false},
        {"AllBlack", same(0), false},
        {"OwnColours", {1, 2, 3, 4, 5, 6}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GkHandle first = 0, second = 0;
        const GkHandle box = caseWithItems(first, second);
        // Grey on all twelve faces of the box and the item makes any write visible. A default
        // scheme or all black must leave both grey, while 1 to 6 go to the outside of both and the
        // inside stays grey.
        SetAllFaceColours(box, kGrey);
        SetAllFaceColours(second, kGrey);

        SetFaceColours(box, {0, "", c.colours});

        const Twelve want = c.changes ? twelve(c.colours, same(kGrey)) : twelve(same(kGrey), same(kGrey));
        EXPECT_EQ(faces(box), want);
        EXPECT_EQ(faces(second), want);
    }
    // The same case scheme that was ignored above is applied to an outer without parts, so the
    // exception depends on the parts and not on the colours alone.
    const GkHandle single = newOuter();
    SetFaceColours(single, {0, "", {kWhite, kRed, kBlue, kRed, kBlue, kWhite}});
    EXPECT_EQ(faces(single), twelve({kWhite, kRed, kBlue, kRed, kBlue, kWhite}, same(kWhite)));
}

TEST_F(Colours, ReadBackGivesColoursStyleAndImage)
{
    const GkHandle o = newOuter();
    SetFaceColourWhiteBack(o, kRed);
    // The style is stored as 4 but reads back as 0 until an image file is named; without an image
    // the style has nothing to show.
    GkSetShort(o, PropFaceStyle, 4);
    FaceAppearance read;

    GetFaceColours(o, read);
    EXPECT_EQ(read.colours, same(kRed));
    EXPECT_EQ(read.faceStyle, 0); // no image file

    GkSetString(o, PropImageFile, "crate.dsh");
    GetFaceColours(o, read);
    EXPECT_EQ(read.faceStyle, 4);
    EXPECT_EQ(read.imageFile, "crate.dsh");

    // With style 0 the six colours go to the inside as well, unlike SetFaceColours, which leaves
    // the inside as it was.
    SetFaceColoursOrWrap(o, {0, "", {1, 2, 3, 4, 5, 6}});
    EXPECT_EQ(faces(o), twelve({1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}));

    // A wrap that cannot be attached (no image-wrap folder) leaves the colours.
    SetFaceColoursOrWrap(o, {4, " crate.dsh ", {7, 7, 7, 7, 7, 7}});
    EXPECT_EQ(LastKernelStatus(), -7);
    EXPECT_EQ(faces(o), twelve({1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}));
    // After the failed attachment the image name is empty although the style reads 4.
    EXPECT_EQ(GetStringProp(o, PropImageFile), "");
    EXPECT_EQ(GetWordProp(o, PropFaceStyle), 4);
}

TEST_F(Colours, SectionColoursOfTheShapeTemplateGoToTheInners)
{
    const std::string folder = site() + "Cases/";
    std::filesystem::create_directories(folder);
    // Sections are matched to the inners in the order of placement. Section2 has a blank colour,
    // which gives white and not black or the former colour.
    writeFile(folder + "three.nsf",
              "[Section1]\r\nColor=255\r\n[Section2]\r\nColor= \r\n[Section3]\r\nColor=65535\r\n");
    const GkHandle box = newOuter();
    GkSetString(box, PropDescription, "three.nsf");
    GkHandle inners[3];
    // Painting each inner grey beforehand shows that the white of the second one was really
    // written.
    for (GkHandle& inner : inners) {
        inner = newOuter();
        SetAllFaceColours(inner, kGrey);
        place(box, inner);
    }

    LoadSectionColours(box, folder);

    EXPECT_EQ(faces(inners[0]), twelve(same(kRed), same(kRed)));
    EXPECT_EQ(faces(inners[1]), twelve(same(kWhite), same(kWhite)));
    EXPECT_EQ(faces(inners[2]), twelve(same(kYellow), same(kYellow)));

    // Without a template file of that name nothing is painted, so the fresh grey must still be
    // there.
    GkSetString(box, PropDescription, "missing.nsf");
    SetAllFaceColours(inners[0], kGrey);
    LoadSectionColours(box, folder);
    EXPECT_EQ(faces(inners[0]), twelve(same(kGrey), same(kGrey)));
}

TEST_F(Colours, BuiltInShapeIsColouredByItsLevelAndPassesItOn)
{
    // The dictionary has to be open before GetPhrase is used, since the description must equal
    // phrase 6500 for the box to count as a built-in shape.
    openEnglishDictionary();
    const GkHandle box = newOuter();
    GkSetString(box, PropDescription, GetPhrase(6500).c_str());
    GkSetShort(box, PropLevel, 300);
    const GkHandle item = newOuter();
    SetAllFaceColours(item, kGrey);
    place(box, item);

    LoadSectionColours(box, site());

    EXPECT_EQ(faces(box), twelve({kWhite, kRed, kBlue, kRed, kBlue, kWhite}, same(kWhite)));
    // The item takes the six outside colours from the box and keeps its own grey inside. Unlike
    // SetFaceColours, this path does apply the case scheme to a box with parts.
    EXPECT_EQ(faces(item), twelve({kWhite, kRed, kBlue, kRed, kBlue, kWhite}, same(kGrey)));
}

// Answers the colour dialog at once with a fixed value, so no window is needed; std::nullopt plays
// the user who cancels.
class ScriptedColour : public ColourDialogBackend {
public:
    explicit ScriptedColour(std::optional<uint32_t> answer) : m_answer(answer) {}
    std::optional<uint32_t> chooseColour(QWidget*, uint32_t) override { return m_answer; }
    std::optional<uint32_t> m_answer;
};

TEST_F(Colours, CancelledColourDialogSetsTheFlagAndGivesBlack)
{
    setColourDialogBackend(std::make_shared<ScriptedColour>(kBlue));
    EXPECT_EQ(ChooseColour(nullptr), kBlue);
    EXPECT_FALSE(ColourDialogCancelled());

    setColourDialogBackend(std::make_shared<ScriptedColour>(std::nullopt));
    // A cancelled dialog returns 0, which is also a colour a user can choose. Only the flag tells
    // the two apart, so callers have to ask ColourDialogCancelled().
    EXPECT_EQ(ChooseColour(nullptr), 0u);
    EXPECT_TRUE(ColourDialogCancelled());
    setColourDialogBackend(nullptr);
}

} // namespace
