#pragma once
// The arrangement of primary packs (and dividers of board) inside a case: the
// outers of product n in the input load, found by their keys
//   "nqInputBox" n   the case (the product itself; read here)
//   "nqAZQ" n        the arrangement: its settings and one inner per placed pack
//                    or divider, positions in whole millimetres in the case's frame
//   "nqPPZQ" n       the primary pack, the item every pack inner places
//   "nqAZQDiv" n i   divider i = 1..3, while the divider type is not 0
// nqArrangeWizZQ owns them. Callers make one instance per operation. Sizes are
// millimetres but the caliper (8022) and 1004-1006, which are in the analysis'
// units. A count below 1 is taken as 1.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <scenecore/gk.h>

namespace calc {

inline constexpr int16_t kDividerTypes = 15;

// Extents along the case's x, y, z of a pack whose own length, width and height
// are l, w, h, by orientation code; all 0 for a code outside the table.
std::array<double, 3> PackExtents(double l, double w, double h, int16_t code);
// The reverse: the pack's own length, width and height from its extents.
std::array<double, 3> PackSides(double x, double y, double z, int16_t code);
// Which of the pack's own sides (0 length, 1 width, 2 height) lies along axis
// 0-2; -1 for a code outside the table.
int PackSideAlong(int axis, int16_t code);
// "3L x 2W x 1H": counts with the letter of the pack side along each axis.
std::string ArrangementText(int16_t nx, int16_t ny, int16_t nz, int16_t code);
// The object record (5007) of product n's arrangement; its code 105 + n is held
// in 16 bits, so every product number gets its own.
std::string ArrangementObjectRecord(int n);

// The arrangement's settings as the wizard holds them.
struct ArrangementSettings {
    int16_t nx = 1, ny = 1, nz = 1;
    int16_t orientation = 0; // 8059
    int16_t dividerType = 0; // 8021
    double caliper = 0; // 8022, analysis units
};

class nqArrangeWizZQ;
// The arrangement wizard: shown modally by newArrangement; none, nothing shown.
using ArrangementWizard = std::function<void(nqArrangeWizZQ& parent)>;
ArrangementWizard setArrangementWizard(ArrangementWizard wizard);

class nqArrangeWizZQ {
public:
    // 0 for product 0 or a product without case; shows the wizard.
    GkHandle newArrangement(uint8_t iSPno);
    // Rebuilds pack, dividers and inners from the stored settings and the case's
    // present size; 0 (nothing made) without case or arrangement.
    GkHandle refreshArrangement(uint8_t iSPno);
    // Product old's arrangement under product new's keys; 0 and nothing changed
    // when old has no case or arrangement or new already has either.
    GkHandle moveArrangement(uint8_t iOld, uint8_t iNew);
    void deleteArrangement(int iSPno);
    void clearArrange();
    void deletePP();
    void delDividersCA();
    // The built-in pack of kind 1-3 when none exists.
    void newPP(int16_t iShape);
    // A script pack of the pack-type list's entry; 0 when it cannot be built.
    GkHandle CreateShape(double length, double width, double height, int16_t iPType);
    // Cells, pack, case faces and dividers for the settings; the cell extents
    // come out. pack is the pack outer afterwards (0 when none could be made) and
    // kind the kind used (1 when a script gave way to a box; reloadTypes then
    // rescans the pack-type list too).
    void setDimsCAVR(const ArrangementSettings& settings, std::array<double, 3>& cells, GkHandle& pack,
                     int16_t& kind, int16_t listIndex, bool reloadTypes = true);
    // Places packs and dividers as inners of the arrangement.
    void placeArrangement(const ArrangementSettings& settings, const std::array<double, 3>& cells);

    void setProduct(uint8_t n);
    void setPPDims(double length, double width, double height);
    std::array<double, 3> getPPSize(int16_t code) const;

    uint8_t getAbyID() const { return m_product; }
    int16_t getAbyObjID() const { return static_cast<int16_t>(105 + m_product); }
    std::string getAbyName() const;
    std::string getPPbyName() const;
    std::string getADivName() const;
    std::string getSPbyName() const;
    GkHandle getAbyHnd() const;
    GkHandle getPPbyHnd() const;
    GkHandle getSPbyHnd() const;
    GkHandle getDivider(int i) const;
    double getArrX() { return caseSize(0); }
    double getArrY() { return caseSize(1); }
    double getArrZ() { return caseSize(2); }
    double getArrOX() { return caseSize(3); }
    double getArrOY() { return caseSize(4); }
    double getArrOZ() { return caseSize(5); }
    // The case's 1001-1006 onto the arrangement outer.
    void copyCaseSize();
    // The pack type of a stored arrangement: its list index and kind; a script
    // no longer listed gives way to a box (index 0, kind 1, pack deleted).
    void resolvePackType(int16_t& listIndex, int16_t& kind);
    // The stored settings, counts below 1 read as 1.
    ArrangementSettings storedSettings() const;
    // The analysis' millimetres per unit: 25.4 in inches, 1 in millimetres.
    static double unitFactor();

private:
    double caseSize(int i);
    void setCaseFaces(int16_t dividerType);
    void makeDividers(const ArrangementSettings& s, const std::array<double, 3>& cells);
    void sizeBuiltInPack(GkHandle pack, int16_t kind, const std::array<double, 3>& sides);
    void deleteInners();
    // The pack type resolved, the case size copied, inners and dividers gone.
    void clearForRebuild(int16_t& listIndex, int16_t& kind);
    GkHandle rebuild(int16_t listIndex, int16_t kind);

    uint8_t m_product = 0;
    uint8_t m_caseProduct = 0; // stays with the old product while an arrangement moves
    std::array<double, 6> m_case{};
    std::array<double, 3> m_pack{};
};

// Removes product n's arrangement when it has one and its case exists.
void ClearProductArrangement(int n);
void DeleteProductArrangement(int n);

} // namespace calc
