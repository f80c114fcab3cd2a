#pragma once
// The shape being edited: one instance for the whole run, read and written by
// every window of the wizard. Lengths are millimetres; colours are 32-bit RGB
// values with red in the low byte (they become QColor only at the Qt boundary).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "scenecore/gk.h"

class QWidget;

namespace shapes {

constexpr int kMaxSections = 12; // rows 1..12 above the base row 0
constexpr uint32_t kWhite = 16777215;

// The shape kinds: kind, type code (the program mode), the [Paths] key of its
// folder in the site's set-up file, and the section count of a new shape.
struct ShapeKindInfo {
    int16_t kind;
    int16_t typeCode;
    const char* folderKey;
    int16_t newSections;
};
// Kinds 1..7; kind 0 (no shape yet) has no row.
const std::array<ShapeKindInfo, 7>& shapeKinds();
std::optional<ShapeKindInfo> kindInfo(int16_t kind);
std::optional<ShapeKindInfo> kindForTypeCode(int16_t typeCode);

// One row of the profile: row i is the boundary at Height above the base; the
// section i is the solid between rows i - 1 and i and has row i's colour.
struct ShapeSection {
    double Height = 0;
    double X = 0; // along the length (the cylinder bottle: the diameter)
    double Y = 0; // along the width (the cylinder bottle: equal to X)
    uint32_t Color = 0;
};

struct ShapeModel {
    int16_t ShapeKind = 0;
    int16_t SectionCount = 0;
    std::array<ShapeSection, kMaxSections + 1> Sections{};
    double DimX = 0, DimY = 0, DimZ = 0;
    double NeckX = 0, NeckY = 0;
    double ShoulderX = 0, ShoulderY = 0;
    uint32_t OverallColor = 0;
    std::string TemplateName;
    std::string ShapeFile;
    std::string LastShapeFile;
    int16_t IsNewShape = 0;
    int16_t ParamsAccepted = 0;
    int16_t ThickLength = 0, ThickWidth = 0, ThickHeight = 0;
    std::array<double, 6> FaceHeights{};
    std::array<double, 5> FaceWidths{};
    int16_t CurrentFace = 0;
    std::array<uint32_t, 6> FaceColors{};
    int16_t StatusPhrase = 0, PrevStatusPhrase = 0;
    bool StatusLocked = false;
    bool ColorCancelled = false;
    // The preview's kernel objects (0 when not made).
    GkHandle PreviewFile = 0, PreviewLoad = 0, OuterLoad = 0, MainOuter = 0, PreviewContext = 0;
    std::array<GkHandle, kMaxSections + 1> SectionOuters{};
    double ScaleX = 0, ScaleY = 0, ScaleZ = 0;
};

ShapeModel& shape();
// Back to the all-zero state of a fresh start (tests; nothing else resets it).
void resetShape();

// Edits of the section table. Each returns the value when stored, else a code:
// 0 refused (bad row, kind without this edit, X below Y, cylinder over 2 x DimX),
// -1 over the limit (2 x DimX for X, 4 x DimY for Y), -2 neck against shoulder,
// -3 shoulder against the row below (or the offset shoulder no longer fits,
// stored), -4 shoulder longer than the row below, -6 the offset shoulder no
// longer fits along the length (stored). SetSectionHeight gives 0 when refused.
double SetSectionHeight(int16_t row, double height);
double SetSectionX(int16_t row, double value);
double SetSectionY(int16_t row, double value);
void SetSectionColor(int16_t row, uint32_t colour);
// The overall box grown from row 0 to enclose every row of the profile.
void FitDimensionsToProfile();

// The section editor's status text. The window installs where the text goes;
// without one it goes nowhere. The sink it replaces comes back.
std::function<void(const std::string&)> setStatusSink(std::function<void(const std::string&)> sink);
void ShowStatusPhrase(int16_t phrase); // -1: back to the previous phrase
void ShowStatusError(int16_t phrase); // locks the text until the lock is cleared
void RefreshStatusPhrase();

// The colour dialog (the common library's backend): the chosen colour, or 0 with
// ColorCancelled set when cancelled.
uint32_t PickColor(QWidget* form);

} // namespace shapes
