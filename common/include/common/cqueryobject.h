#pragma once
// What a picture of the results window or an outer of the current load shows: a
// container, a product, an open flap, and which kind of product. No state of its
// own: every answer comes from a DiagramId or from the outer's properties.

#include <cstdint>
#include <functional>
#include <string>

#include <scenecore/gk.h>

namespace common {

class cQueryObject {
public:
    // The outer a picture shows: the results window's table of object names.
    using DiagramOuterLookup = std::function<GkHandle(int32_t diagramId)>;
    explicit cQueryObject(DiagramOuterLookup findDiagramOuter);

    static bool IsContainerType(int32_t id);
    static bool IsProduct(int32_t id);
    static bool IsOpenFlap(int32_t id);

    bool IsBoxType(int32_t id) const;
    bool IsPalletLoadType(int32_t id) const;
    bool IsSchPalletLoad(int32_t id) const;
    bool IsImportLoadType(int32_t id) const;
    bool IsSlaveLoadType(int32_t id) const;
    bool IsImageSuitable(int32_t id) const;
    int16_t getPrdType(int32_t id) const;
    std::string getPrdDesc(int32_t id) const;

    static bool IsBoxTypeByHnd(GkHandle outer);
    static bool IsPrdCylByHnd(GkHandle outer);
    static int16_t getPrdTypeByHnd(GkHandle outer);
    static std::string getPrdDescByHnd(GkHandle outer);
    // The DiagramId the results window wrote into characters 37-41 of the
    // outer's object record; 0 when the record is shorter.
    static int32_t RecordedDiagramId(GkHandle outer);
    // These four go by that DiagramId.
    bool IsContainerByHnd(GkHandle outer) const;
    bool IsPalletLoadByHnd(GkHandle outer) const;
    bool IsSlaveLoadByHnd(GkHandle outer) const;
    bool IsProductByHnd(GkHandle outer) const;

    // The type index 1 to 13 of a product kind, and its phrase.
    static int16_t typeIndexOfKind(int16_t kind);
    static std::string typePhrase(int16_t typeIndex);

private:
    int16_t kindOf(int32_t id) const;
    DiagramOuterLookup m_findDiagramOuter;
};

} // namespace common
