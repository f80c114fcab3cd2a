#pragma once
// The fixed tables behind the results window's pictures: where each picture of a
// layout goes, which view choices an object offers, what the pictures show at
// start, the right-click masks by object kind, the object key of every DiagramId
// and the defaults a picture takes from its object's record (5007).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace results {

// Twips of the 640 x 480 design, scaled once by the screen mode: x scale for
// widths and lefts, y scale for heights and tops, halves to even.
struct PictureSlot {
    int32_t left = 0, top = 0, width = 0, height = 0;
};
class PictureLayoutTable {
public:
    static constexpr int kSizeClasses = 6;
    static constexpr int kSlots = 19;
    static constexpr int kLayouts = 8;

    explicit PictureLayoutTable(double scaleX = 1.0, double scaleY = 1.0);

    // Slot 1-19 with its size class's width and height; a zero slot outside.
    PictureSlot slot(int slot) const;
    // Size class 1-6 as (0, 0, width, height).
    PictureSlot sizeClass(int sizeClass) const;
    // Pictures of layout 1-8 (0 outside) and the slot of its k-th picture.
    static int pictureCount(int layout);
    static int slotOf(int layout, int picture);
    PictureSlot layoutSlot(int layout, int picture) const { return slot(slotOf(layout, picture)); }

private:
    std::array<PictureSlot, kSlots + 1> m_slots{};
    std::array<PictureSlot, kSizeClasses + 1> m_classes{};
};

// The 505 object keys: DiagramId 0 is a key no outer has, the others name the
// containers, products and open-flap diagrams. Fills the viewer's name table.
constexpr int kDiagramIndexSize = 504;
std::string DiagramKey(int32_t diagramId);
void FillViewerNames();

// Cells 1..lastCell of picture n's row, but 8 and 9, from the object record: cell
// k is the number in the 5 characters from character 5k-3. A cell whose
// characters are not all there is left alone when keepMissing, else set to 0.
void SetCellsFromObjectRecord(int picture, std::string_view record, int lastCell, bool keepMissing);

// The view list: 22 choices, each a phrase and a ViewMode.
struct ViewChoice {
    int16_t phrase = 0;
    int16_t viewMode = 0;
};
constexpr int kViewChoices = 22;
extern const std::array<ViewChoice, kViewChoices + 1> ViewChoiceTable; // from 1
// The choice of a ViewMode 1-25; 0 for a code without one (and outside).
int16_t ViewChoicePosition(int16_t viewMode);
// The positions an object's view list holds, in list order.
struct ViewChoiceList {
    std::array<int16_t, 8> positions{};
    int count = 0;
};
enum class ObjectKind { None, Container, Product, PalletLoadProduct, BoxTypeProduct, OpenFlap };
// The kind of the object a DiagramId shows, by its range and product type.
ObjectKind ObjectKindOf(int32_t diagramId);
ViewChoiceList ViewChoicesOf(ObjectKind kind);
// The index of a choice in the object's list; 0 when the list lacks it.
int16_t ViewChoiceIndex(int16_t position, ObjectKind kind);

// What pictures 1-4 show at start: DiagramId and ViewMode.
struct PictureStart {
    int32_t diagramId = 0;
    int16_t viewMode = 0;
};
std::array<PictureStart, 5> FillStartTable(); // from 1

// Right-click masks: 7 rows of name and a "0"/"1" character per menu item 1-37.
struct ViewType {
    const char* name;
    std::string mask;
};
constexpr int kRightClickItems = 37;
std::array<ViewType, 8>& ViewTypeTable(); // rows from 1
void FillViewTypeTable();

// The first picture 1..PictureCount that shows the DiagramId; 0 when none does.
int16_t mvFindDiaginView(int32_t diagramId);

// The orientation that turns an item upside down: k XOR 4.
int16_t InvertContentTable(int16_t orientation);

// The orientation code of quarter turn q (0-3) about the vertical axis from base
// orientation b: b 0-3 gives q, b 8-15 gives q + 12, b 16-19 gives 16, 19, 18
// or 17; anything else (and a quarter outside 0-3 from b 16-19) gives 0.
int16_t QuarterTurnOrientation(int16_t base, int16_t quarter);

} // namespace results
