#pragma once
// The kernel property ids the user-interface programs read and write by name.

#include <cstdint>

namespace common {

enum PropertyId : uint16_t {
    PropName = 0,
    PropDescription = 1,
    PropProjection = 200,
    PropViewOrientation = 201,
    PropViewLeft = 210,
    PropViewTop = 211,
    PropViewWidth = 212,
    PropViewHeight = 213,
    PropLevel = 450,
    PropHeight = 1003,
    PropNominalLength = 1004,
    PropNominalWidth = 1005,
    PropNominalHeight = 1006,
    PropWallHeight = 1041,
    PropFaceColorA = 2100,          // A-F outside 2100-2105, inside 2106-2111
    PropInsideFaceColorA = 2106,
    PropFaceStyle = 2382,
    PropWeight = 3222,
    PropImageMode = 3236,
    PropImageFile = 3237,
    PropFlag3238 = 3238,
    PropFlag3240 = 3240,
    PropImageScale = 3243,
    PropItemList = 3275,
    PropSequenceList = 3276,
    PropProductCode = 5003,
    PropKey = 5005,
    PropObjectRecord = 5007,
    PropLoadType = 5031,
    PropUnits = 5040,
    PropProductsPerLayer = 5213,
    PropItemCount = 5216,
    PropStartMode = 5421,
    PropLayersPerLoad = 7128,
    PropProductName = 8016,
    PropProductDescription = 8094,
    PropShapePath = 9026,
    PropTitle = 9035,
    PropInputCaption = 9060,
    PropProductType = 9065,
    PropLinkFile = 9066,
};

} // namespace common
