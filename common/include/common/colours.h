#pragma once
// Face colours of kernel outers: fixed colourings, the user's colour schemes in the
// settings file, the section colours of a shape template and the colour dialog.
// Colours are 32-bit RGB values, red + 256 x green + 65536 x blue. Faces 0-5 are
// A-F outside (2100-2105); each has an inside twin six ids on (2106-2111).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <scenecore/gk.h>

class QWidget;

namespace common {

constexpr uint32_t kWhite = 16777215;
constexpr uint32_t kRed = 255;
constexpr uint32_t kBlue = 16711680;
constexpr uint32_t kYellow = 65535;
constexpr uint32_t kGrey = 8421504;
constexpr uint32_t kLightYellow = 8454143;
constexpr uint32_t kMagenta = 16711935;
constexpr uint32_t kLightBlue = 16744576;

using FaceColours = std::array<uint32_t, 6>; // A to F

// The kind of primary pack the arrangement wizard works on and the kind of the
// secondary pack (the case); kind 2 is the cylinder, whose four sides share a colour.
int16_t& PrimaryPackKind();
int16_t& SecondaryPackKind();

void SetAllFaceColours(GkHandle outer, uint32_t colour);
void SetFaceColourWhiteBack(GkHandle outer, uint32_t colour);
void SetFaceColourWhiteBackAlt(GkHandle outer, uint32_t colour);
// Faces 0-5 only; any other number changes nothing.
void SetOneFaceColour(GkHandle outer, uint32_t colour, int face);
void SetGreyFaces(GkHandle outer);
void SetYellowFaces(GkHandle outer);
void SetDividerColour(GkHandle outer);
void SaveDividerColour(uint32_t colour);
void SetInnerFaceColours(GkHandle outer, uint32_t colour);
void SetPalletColours(GkHandle outer);
void SetCaseColours(GkHandle outer);
void ApplySPColours(GkHandle outer);
void ApplyPPColours(GkHandle outer);
void ApplyBDColours(GkHandle outer);
// The inners take the colours of the outer's shape template sections.
void LoadSectionColours(GkHandle outer, const std::string& shapeFolder);

struct FaceAppearance {
    int16_t faceStyle = 0; // 0 painted by the colours, 4 from the image wrap
    std::string imageFile;
    FaceColours colours{};
};
// Colours the outer lacks keep what appearance held.
void GetFaceColours(GkHandle outer, FaceAppearance& appearance);
void SetFaceColours(GkHandle outer, const FaceAppearance& appearance);
void SetFaceColoursOrWrap(GkHandle outer, const FaceAppearance& appearance);

// The colour dialog behind a replaceable backend, so tests never wait in it.
class ColourDialogBackend {
public:
    virtual ~ColourDialogBackend() = default;
    // The chosen colour, or nothing when the user cancelled.
    virtual std::optional<uint32_t> chooseColour(QWidget* owner, uint32_t initial) = 0;
};
std::shared_ptr<ColourDialogBackend> setColourDialogBackend(std::shared_ptr<ColourDialogBackend> backend);

// Set when the last colour dialog was cancelled: 0 is also black, so callers test this.
bool& ColourDialogCancelled();
// The chosen colour; 0 with ColourDialogCancelled set when cancelled.
uint32_t ChooseColour(QWidget* owner);
// The dialog opened on a start colour, which a cancel gives back.
uint32_t ChooseColourFrom(QWidget* owner, uint32_t start);

} // namespace common
