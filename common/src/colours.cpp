/*
 * Sets and reads the colours of an outer's six faces, stored as one run of six long properties for
 * the outside and a second run for the inside. The colours come from fixed schemes, the user's
 * settings file, a section template or a colour dialog. The two pack kinds are shared values that
 * choose between box and cylinder colouring, so they must be set before the pallet, case and pack
 * scheme functions run. The dialog sits behind a replaceable backend and reports a cancel through
 * a shared flag.
 */
#include "common/colours.h"

#include "common/folders.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/val.h"

#include "loadrecords/numbers.h"

#include <platform/ini.h>
#include <platform/paths.h>
#include <platform/text.h>

#include <QColor>
#include <QColorDialog>

#include <algorithm>

namespace common {
namespace {

// Both constants are the id of face A. The other faces follow by adding 1 to 5, so the six ids of
// each run must stay consecutive.
constexpr uint16_t kOutside = PropFaceColorA;
constexpr uint16_t kInside = PropInsideFaceColorA;

// The run is chosen by passing kOutside or kInside as first. Colours are unsigned here but stored
// as signed longs, and GetFaceColours casts them back.
void setFaces(GkHandle outer, uint16_t first, const FaceColours& colours)
{
    for (uint16_t face = 0; face < 6; ++face)
        SetLongProp(outer, static_cast<uint16_t>(first + face), static_cast<int32_t>(colours[face]));
}

FaceColours all(uint32_t colour)
{
    FaceColours c;
    c.fill(colour);
    return c;
}

void setOutsideWhiteBack(GkHandle outer, const FaceColours& colours)
{
    setFaces(outer, kOutside, colours);
    setFaces(outer, kInside, all(kWhite));
}

// Every inner's item outer in sequence order.
template <typename Action>
void forEachItem(GkHandle outer, Action action)
{
    const int16_t count = GkOuterGetNumInners(outer);
    for (int16_t s = 0; s < count; ++s) {
        const GkHandle item = GkInnerGetOuter(GkOuterGetInnerBySequence(outer, s));
        // An inner without an item outer is skipped, but s still counts it. The item after a gap
        // therefore keeps its own sequence number, which LoadSectionColours needs to find the
        // right section.
        if (item > 0)
            action(s, item);
    }
}

std::string settingsFile()
{
    return pathTable().UserSettingsPath;
}

// At most ten characters of the value, read as its leading number.
uint32_t schemeValue(const char* section, const char* key, uint32_t def)
{
    // The default is handed over as text, so a missing key goes through the same conversion as a
    // stored value.
    const std::string text = platform::ini::getString(settingsFile(), section, key, std::to_string(def), 11);
    return static_cast<uint32_t>(loadrecords::ClampedWholeNumber<int32_t>(Val(text)));
}

FaceColours readScheme(const char* section, const FaceColours& defaults)
{
    // The order of the keys is the face order: FaceA fills element 0 and FaceF element 5.
    static constexpr const char* keys[] = {"FaceA", "FaceB", "FaceC", "FaceD", "FaceE", "FaceF"};
    FaceColours c;
    for (std::size_t i = 0; i < 6; ++i)
        c[i] = schemeValue(section, keys[i], defaults[i]);
    return c;
}

// The case of the ending does not matter. The length test comes first because size() - 4 would
// wrap round for a shorter name.
bool endsInNsf(const std::string& name)
{
    const std::string upper = platform::text::toUpperAscii(name);
    return upper.size() >= 4 && upper.compare(upper.size() - 4, 4, ".NSF") == 0;
}

// The folder and name are joined as they stand, so the folder must already end in a separator. An
// empty folder gives false without a look at the disk.
bool templateFileExists(const std::string& folder, const std::string& name)
{
    return !folder.empty() && platform::paths::isPlainComponent(name) && fileExists(folder + name);
}

// The pack schemes: a cylinder's four sides take face B; its end F takes B when it
// is drawn from a shape template, else A.
void applyPackScheme(GkHandle outer, const char* section, const FaceColours& defaults, bool cylinder,
                     const std::string& templateFolder)
{
    const FaceColours read = readScheme(section, defaults);
    FaceColours c = read;
    if (cylinder) {
        // The end of the range is exclusive, so this fills elements 1 to 4, faces B to E. White,
        // red, blue, red, blue, white becomes white, four times red, and then the end F set below.
        std::fill(c.begin() + 1, c.begin() + 5, read[1]);
        const std::string description = GetStringProp(outer, PropDescription);
        const bool fromTemplate = endsInNsf(description) && templateFileExists(templateFolder, description);
        c[5] = fromTemplate ? schemeValue(section, "FaceB", kRed) : read[0];
    }
    setOutsideWhiteBack(outer, c);
}

// These are the schemes that SetCaseColours and SetPalletColours write, each in its box and its
// cylinder form. Change them together, or SetFaceColours will take a new default for a chosen
// colour and paint it over the parts. All six faces must match.
bool isDefaultScheme(const FaceColours& c)
{
    static const FaceColours defaults[] = {
        {kWhite, kRed, kBlue, kRed, kBlue, kWhite},
        {kWhite, kRed, kRed, kRed, kRed, kWhite},
        {kLightYellow, kMagenta, kLightBlue, kMagenta, kLightBlue, kLightYellow},
        {kLightYellow, kMagenta, kMagenta, kMagenta, kMagenta, kLightYellow},
    };
    return std::find(std::begin(defaults), std::end(defaults), c) != std::end(defaults);
}

// A wrap that cannot be attached leaves the kernel's status and no wrap behind.
void attachImageWrap(GkHandle outer, const std::string& file)
{
    LastKernelStatus() = GkOuterSetImageWrap(outer, file.c_str(), 2);
}

// Holds the replacement dialog. An empty pointer means that ChooseColourFrom uses the Qt dialog.
std::shared_ptr<ColourDialogBackend>& installedColourBackend()
{
    static std::shared_ptr<ColourDialogBackend> backend;
    return backend;
}

class QtColourDialog : public ColourDialogBackend {
public:
    std::optional<uint32_t> chooseColour(QWidget* owner, uint32_t initial) override
    {
        // Red sits in the lowest byte, then green, then blue, so 0x0000FF starts the dialog on
        // pure red.
        const QColor start(static_cast<int>(initial & 0xFF), static_cast<int>((initial >> 8) & 0xFF),
                           static_cast<int>((initial >> 16) & 0xFF));
        const QColor chosen = QColorDialog::getColor(start, owner);
        // Qt reports a cancelled dialog as an invalid colour.
        if (!chosen.isValid())
            return std::nullopt;
        // Packs in the same order as the unpacking above: red 255, green 128, blue 0 gives 255 +
        // 256 * 128 = 33023.
        return static_cast<uint32_t>(chosen.red() + 256 * chosen.green() + 65536 * chosen.blue());
    }
};

} // namespace

// The value 2 selects the cylinder colouring in SetPalletColours and ApplyPPColours, and other
// values the box colouring. Callers set it through the returned reference.
int16_t& PrimaryPackKind()
{
    static int16_t kind = 0;
    return kind;
}

// Plays the same part as PrimaryPackKind, but for SetCaseColours and ApplySPColours.
int16_t& SecondaryPackKind()
{
    static int16_t kind = 0;
    return kind;
}

void SetAllFaceColours(GkHandle outer, uint32_t colour)
{
    setFaces(outer, kOutside, all(colour));
    setFaces(outer, kInside, all(colour));
}

void SetFaceColourWhiteBack(GkHandle outer, uint32_t colour)
{
    setOutsideWhiteBack(outer, all(colour));
}
void SetFaceColourWhiteBackAlt(GkHandle outer, uint32_t colour)
{
    setOutsideWhiteBack(outer, all(colour));
}

void SetOneFaceColour(GkHandle outer, uint32_t colour, int face)
{
    // The face number is added to a property id, so a number outside 0 to 5 would write to some
    // other property.
    if (face < 0 || face > 5)
        return;
    SetLongProp(outer, static_cast<uint16_t>(kOutside + face), static_cast<int32_t>(colour));
    SetLongProp(outer, static_cast<uint16_t>(kInside + face), static_cast<int32_t>(kWhite));
}

// Changes the outside alone and leaves the inside colours as they were, unlike SetYellowFaces.
void SetGreyFaces(GkHandle outer)
{
    setFaces(outer, kOutside, all(kGrey));
}
void SetYellowFaces(GkHandle outer)
{
    SetAllFaceColours(outer, kYellow);
}

void SetDividerColour(GkHandle outer)
{
    const long colour = platform::ini::getInt(settingsFile(), "Colours", "Divider", kYellow);
    SetAllFaceColours(outer, static_cast<uint32_t>(colour));
}

// Stores the colour as a decimal number under the key that SetDividerColour reads back.
void SaveDividerColour(uint32_t colour)
{
    platform::ini::writeString(settingsFile(), "Colours", "Divider", std::to_string(colour));
}

// Works on the items of the outer and not on the outer itself. Face style 0 is also what
// GetFaceColours reports for an outer without an image.
void SetInnerFaceColours(GkHandle outer, uint32_t colour)
{
    forEachItem(outer, [colour](int16_t, GkHandle item) {
        SetFaceColourWhiteBackAlt(item, colour);
        SetWordProp(item, PropFaceStyle, 0);
    });
}

void SetPalletColours(GkHandle outer)
{
    // This colour goes to faces C and E, while B and D are always magenta. With kind 2 the four
    // sides therefore come out alike, as a cylinder needs.
    const uint32_t side = PrimaryPackKind() == 2 ? kMagenta : kLightBlue;
    setOutsideWhiteBack(outer, {kLightYellow, kMagenta, side, kMagenta, side, kLightYellow});
}

void SetCaseColours(GkHandle outer)
{
    const uint32_t side = SecondaryPackKind() == 2 ? kRed : kBlue;
    setOutsideWhiteBack(outer, {kWhite, kRed, side, kRed, side, kWhite});
}

// Looks for the shape template in the outer's own shape path, where ApplyPPColours looks in the
// system folder.
void ApplySPColours(GkHandle outer)
{
    applyPackScheme(outer, "SPColour", {kWhite, kRed, kBlue, kRed, kBlue, kWhite}, SecondaryPackKind() == 2,
                    GetStringProp(outer, PropShapePath));
}

void ApplyPPColours(GkHandle outer)
{
    applyPackScheme(outer, "PPColour", {kLightYellow, kMagenta, kLightBlue, kMagenta, kLightBlue, kLightYellow},
                    PrimaryPackKind() == 2, pathTable().SystemFolder);
}

void ApplyBDColours(GkHandle outer)
{
    setOutsideWhiteBack(outer, readScheme("BDColour", all(kWhite)));
}

// The description decides the source of the colours. A template name gives each item the colour of
// its own section, the text of phrase 6500 gives a scheme chosen by level, and anything else
// leaves the outer unchanged.
void LoadSectionColours(GkHandle outer, const std::string& shapeFolder)
{
    const std::string description = GetStringProp(outer, PropDescription).substr(0, 512);
    if (description.empty())
        return;
    if (!endsInNsf(description)) {
        if (description != GetPhrase(6500))
            return;
        const int16_t level = GetWordProp(outer, PropLevel);
        if (level == 100)
            SetPalletColours(outer);
        else if (level == 300)
            SetCaseColours(outer);
        else
            SetAllFaceColours(outer, kWhite);
        // Reads back what was just written to the outer, so the items get the same outside faces
        // whichever branch ran. Their inside faces are not touched.
        FaceAppearance own;
        GetFaceColours(outer, own);
        forEachItem(outer, [&own](int16_t, GkHandle item) { setFaces(item, kOutside, own.colours); });
        return;
    }
    if (!templateFileExists(shapeFolder, description))
        return;
    const std::string file = shapeFolder + description;
    forEachItem(outer, [&file](int16_t s, GkHandle item) {
        // Sequence numbers start at 0 and the sections at 1, so item 0 reads Section1.
        const std::string section = "Section" + std::to_string(s + 1);
        const std::string value = platform::text::trim(platform::ini::getString(file, section, "Color", ""));
        // A missing or blank entry means white, whereas a written 0 is taken as the colour 0.
        SetAllFaceColours(item, value.empty() ? kWhite
                                              : static_cast<uint32_t>(loadrecords::ClampedWholeNumber<int32_t>(Val(value))));
    });
}

void GetFaceColours(GkHandle outer, FaceAppearance& appearance)
{
    for (uint16_t face = 0; face < 6; ++face) {
        int32_t value = 0;
        // A face whose property is not found keeps the colour the caller passed in, so the caller
        // should fill in suitable defaults first.
        if (GkGetLong(outer, static_cast<uint16_t>(kOutside + face), &value) == GK_FOUND)
            appearance.colours[face] = static_cast<uint32_t>(value);
    }
    appearance.faceStyle = GetWordProp(outer, PropFaceStyle);
    appearance.imageFile = GetStringProp(outer, PropImageFile).substr(0, 511);
    // A style without an image is reported as 0, whatever the property holds.
    if (appearance.imageFile.empty())
        appearance.faceStyle = 0;
}

void SetFaceColours(GkHandle outer, const FaceAppearance& appearance)
{
    SetWordProp(outer, PropFaceStyle, appearance.faceStyle);
    if (!platform::text::trim(appearance.imageFile).empty())
        attachImageWrap(outer, platform::text::trim(appearance.imageFile));
    // An outer without inners is painted directly, with white inside faces. One with inners goes
    // on to the test below.
    if (GkOuterGetNumInners(outer) == 0) {
        setOutsideWhiteBack(outer, appearance.colours);
        return;
    }
    // A model with parts keeps its parts' own colours under a default scheme.
    if (appearance.colours == all(0) || isDefaultScheme(appearance.colours))
        return;
    // Paints the outer and its items alike, on the outside faces only.
    setFaces(outer, kOutside, appearance.colours);
    forEachItem(outer, [&appearance](int16_t, GkHandle item) { setFaces(item, kOutside, appearance.colours); });
}

// An image takes the place of the colours here, while SetFaceColours applies both. Without an
// image the inside faces get the outside colours instead of white.
void SetFaceColoursOrWrap(GkHandle outer, const FaceAppearance& appearance)
{
    SetWordProp(outer, PropFaceStyle, appearance.faceStyle);
    const std::string image = platform::text::trim(appearance.imageFile);
    if (!image.empty()) {
        attachImageWrap(outer, image);
        return;
    }
    setFaces(outer, kOutside, appearance.colours);
    setFaces(outer, kInside, appearance.colours);
}

// Hands back the backend it replaces so that a caller can put it back later. Passing an empty
// pointer returns to the Qt dialog.
std::shared_ptr<ColourDialogBackend> setColourDialogBackend(std::shared_ptr<ColourDialogBackend> backend)
{
    auto previous = installedColourBackend();
    installedColourBackend() = std::move(backend);
    return previous;
}

bool& ColourDialogCancelled()
{
    static bool cancelled = false;
    return cancelled;
}

uint32_t ChooseColourFrom(QWidget* owner, uint32_t start)
{
    static QtColourDialog qt;
    // This reference does not keep the backend alive, so it must stay installed until chooseColour
    // returns.
    ColourDialogBackend& backend = installedColourBackend() ? *installedColourBackend() : qt;
    ColourDialogCancelled() = false;
    const std::optional<uint32_t> colour = backend.chooseColour(owner, start);
    ColourDialogCancelled() = !colour;
    // A cancel returns the starting colour, which looks the same as choosing it again. Callers
    // that need to tell the two apart must read ColourDialogCancelled.
    return colour.value_or(start);
}

// Starts from colour 0, black, so a cancel returns 0.
uint32_t ChooseColour(QWidget* owner)
{
    return ChooseColourFrom(owner, 0);
}

} // namespace common
