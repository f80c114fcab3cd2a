#pragma once
// The edited load: every record of the interchange file kept byte for byte, the
// products (inner types) and the layers of item blocks, the space they stand in
// and the view state the pictures are drawn with. Lengths are internal units
// (millimetres times the length scale) unless a name says otherwise.

#include "loadedit/innertype.h"
#include "loadedit/layer.h"

#include <loadrecords/records.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace loadedit {

struct ScreenRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ScreenRect&) const = default;
};

// The space, converted from the vehicle record.
struct SpaceValues {
    int32_t baseLength = 0, baseWidth = 0, baseHeight = 0; // 123, 127, 131
    int32_t overhangLength = 0, overhangWidth = 0; // 139, 143; negative: an inset
    int32_t insideLength = 0, insideWidth = 0, insideHeight = 0; // 179, 183, 187
    std::array<int32_t, 3> margins{}; // 191, 195, 199
    int32_t maxLoadHeight = 0;
    int32_t length = 0, width = 0, height = 0; // the space
    int32_t areaStartX = 0, areaEndX = 0, areaStartY = 0, areaEndY = 0; // the loading area
    int32_t areaLength = 0, areaWidth = 0;
};

struct Point3D {
    int32_t x = 0, y = 0, z = 0;
    bool operator==(const Point3D&) const = default;
};

// The figures of the placed items (layers 1 and up), worked out by every
// Recalculate: lengths internal units, z absolute (the layers' z bases added).
struct LoadTotals {
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
    int32_t extentX = 0, extentY = 0, extentZ = 0; // extentZ with the top cap's thickness while it is on
    double cgX = 0, cgY = 0, cgZ = 0; // the weight-weighted mean of the block centres
    double weight = 0; // kg
    double volume = 0; // mm^3, each block its whole extent
    int32_t itemCount = 0;
};

// The top cap: its rectangle and its bottom and top z (absolute, internal units).
struct TopCapBox {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, bottom = 0, top = 0;
    bool operator==(const TopCapBox&) const = default;
};

// Everything of a load that is plain values, so that a refused read can put the
// load back as it was made.
struct LoadFields {
    int32_t centimetreFlag = 0;
    int32_t labelLength = 4;
    int32_t archiveErrorFlag = 0;
    int32_t embedded = 0;
    std::array<int32_t, 3> zoom{1, 1, 1024}; // x and y numerators, denominator
    std::array<int32_t, 3> previousZoom{1, 1, 1024};
    double padThickness = 0; // millimetres; also the top cap's
    int32_t loadNumber = 0;
    loadrecords::LoadRecordHeader header;
    loadrecords::LoadSummary summary;
    loadrecords::InputDataRecord input;
    loadrecords::VehicleRecord vehicle;
    loadrecords::EditorStateRecord editorState;
    loadrecords::AxleRecord axles;
    loadrecords::SectionRecord sections;
    loadrecords::SpareTableRecord spare;
    int32_t axleCount = 0;
    std::array<int32_t, 4> axlePositions{}; // space length minus the file's position
    int32_t sectionCount = 0;
    std::array<int32_t, 2> sectionBoundaries{};
    std::array<int32_t, 6> sectionValues{}; // colour codes c1..c3, hatch styles h1..h3
    int32_t englishFlag = 0;
    int32_t fileKind = 0;
    int32_t loadKind = 0; // 1 DPC, 2 DPL (layered), 3 LSU, 4 LSC (a vehicle)
    int32_t vehicleType = 0; // 1 plain base, 2 none, 3 pallet pattern file
    SpaceValues space;
    double angle1 = 0, angle2 = 0; // radians
    int32_t ax = 0, ay = 0, bx = 0, by = 0;
    int32_t drawingWidth = 0, drawingHeight = 0, referenceWidth = 0;
    int32_t Lv = 0, Wv = 0, verticalExtent = 0;
    int32_t directDrawing = 0;
    // The display switches the document's commands turn, 0 or 1, all 0 when made:
    // white faces, label texts, control-face arrows, detailed drawing (toolbar
    // 2008 to 2011), the contents of child loads (32789), and the grid, axle and
    // section switches of vehicle loads (32784 to 32786).
    int32_t whiteSwitch = 0, labelTextSwitch = 0, controlFaceSwitch = 0, detailedSwitch = 0;
    int32_t childContentsSwitch = 0;
    int32_t gridSwitch = 0, axleSwitch = 0, sectionSwitch = 0;
    int32_t restrictionViolated = 0; // 1 after a restriction check that found a violation
    int32_t viewMode = 0, viewSide = 1, projection = 1;
    ScreenRect rect;
    int32_t rectWidth = 0, rectHeight = 0;
    int32_t chosenViewSide = 1, chosenProjection = 1;
    ScreenRect rectMode0, rectMode1;
    double lengthScale = 1;
    int32_t lengthScaleInt = 1;
    int32_t unread = 1;
    int32_t topCapShown = 0, topCapsAvailable = 0, topCapDimension = 50;
    int32_t cornerPostsShown = 0, cornerPostsAvailable = 0;
    int32_t cornerPostThickness = 50, cornerPostTolerance = 5;
    int32_t currentLayer = 1;
    int32_t baseHeight = 0;
    int32_t childFlag = 0;
    int32_t gridIncrement = 914;
    int32_t shownItemCount = 0; // the items the views show, in loading order
    int32_t itemRequest = 0; // the last request of that count
    // The block values (the placed items' third number) the direct drawing shows
    // of layers 1 and up, both ends included.
    int32_t visibleLow = 0, visibleHigh = 32000;
    // What the next placed items are: a product of the product list (null until
    // chosen) and an orientation code.
    CInnerType* currentProduct = nullptr;
    int32_t currentOrientation = 1;
    LoadTotals totals;
    double spaceVolume = 0; // mm^3: the inside length, width and height of the vehicle record
    double volumeEfficiency = 0; // percent of the space volume
    // The weights of the last recalculation in view mode 1 (kg): axles 1 to 4 and
    // the sections in the order the section record holds them (its offset 22 first).
    std::array<double, 4> axleWeights{};
    std::array<double, 3> sectionWeights{};
    // Corner posts at the load's corners (min x/min y, min x/max y, max x/min y,
    // max x/max y): each post's corner point and its top z.
    std::array<Point3D, 4> cornerPosts{};
    TopCapBox topCap;
    // 1 while the space, the cap and the pads are drawn: points are projected
    // absolute, whatever origin the face primitives are given.
    int32_t absoluteProjection = 0;
};

class CLoadModel : public LoadFields {
public:
    using TypeList = std::vector<std::unique_ptr<CInnerType>>;
    using LayerList = std::vector<std::unique_ptr<CLayer>>;

    CLoadModel();
    ~CLoadModel();
    CLoadModel(const CLoadModel&) = delete;
    CLoadModel& operator=(const CLoadModel&) = delete;

    // Back to a freshly made load; the document, the top-level load and the child
    // flag stay.
    void ResetToNew();

    CLayer* GetLayer(std::size_t index) const;
    CLayer* GetCurrentLayer() const;
    CLayer* GetLastLayer() const;
    // The load whose scale the lengths of this one are taken to: itself unless a child.
    const CLoadModel& topLevelLoad() const { return topLevel ? *topLevel : *this; }
    CLoadModel& topLevelLoad() { return topLevel ? *topLevel : *this; }
    InnerTypeSettings innerTypeSettings() const;
    int32_t ToInternalLength(float mm) const;
    double ToFileLength(int32_t internal) const;
    int32_t ToFileRounded(int32_t internal) const;
    // The cached pictures of the scene view (products, block copies, base) and of
    // the editing view (products and base).
    void FreeSceneSprites();
    void FreeEditViewSprites();

    CLoadModel* topLevel = nullptr; // null for the document's own load
    void* document = nullptr; // the owning document of the shell; not owned
    CInnerType* firstInnerType = nullptr;
    TypeList products; // file order
    TypeList blockCopyTypes; // one per merged block of a child load
    TypeList baseTypes; // the pallet or base
    LayerList layers; // 0 the base, 1 and up the load
    // Child loads of pallet-load products; their inner types only refer to them.
    std::vector<std::unique_ptr<CLoadModel>> childLoads;
    std::array<int32_t, 32> circleCos{}, circleSin{}; // a 32-gon, scaled by 16384
    // A report the shell shows after reading (products that blocks named but the
    // file does not have); empty when there is none.
    std::string bindingNotice;
    // The pictures the views copy to the screen: the scene (view mode 0) and the
    // editing view (view mode 1), each 2 and 4 pixels larger than its rectangle;
    // null until sized, and while the rectangle is empty. Sprites of the drawing
    // context (SceneImageOf, EditViewImageOf).
    std::unique_ptr<CachedPicture> sceneImage;
    std::unique_ptr<CachedPicture> editImage;

private:
    void freeInOrder();
};

} // namespace loadedit
