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
    PropShowContent = 217,
    PropLabel = 400,
    PropLevel = 450,
    PropPatternName = 460,
    PropLength = 1001,
    PropWidth = 1002,
    PropHeight = 1003,
    PropNominalLength = 1004,
    PropNominalWidth = 1005,
    PropNominalHeight = 1006,
    PropTopOffsetX = 1014,
    PropTopOffsetY = 1015,
    PropTopDiameter = 1021,
    PropBottomDiameter = 1022,
    PropTopDiameterX = 1025,
    PropBottomDiameterX = 1026,
    PropTopDiameterY = 1027,
    PropBottomDiameterY = 1028,
    PropBottomLength = 1034,
    PropBottomWidth = 1035,
    PropTopLength = 1038,
    PropTopWidth = 1039,
    PropRecess = 1040,
    PropWallHeight = 1041,
    PropShowFaceA = 1063, // A-F 1063-1068
    PropShowFaces = 1069,
    PropLabel1Place = 1101, // a context's face labels 1-3: placement codes 1101-1103, texts 1104-1106
    PropLabel2Place = 1102,
    PropLabel1Text = 1104,
    PropLabel2Text = 1105,
    PropLabelFontSize = 1107,
    PropLabel5Place = 1133, // a context's fifth label
    PropLabel5Text = 1135,
    PropCaptionText = 1136, // a context's caption
    PropCaptionPlace = 1137,
    PropFaceColorA = 2100, // A-F outside 2100-2105, inside 2106-2111
    PropInsideFaceColorA = 2106,
    PropFaceStyle = 2382,
    PropOutsideFaceColor = 2400,
    PropWeight = 3222,
    PropPanelNumber = 3225, // a context's picture number as shown on its panel
    PropShoulderOffsetX = 3226,
    PropShoulderOffsetY = 3227,
    PropWrap = 3230, // an outer drawn wrapped: 0 no, 1 wrapped, 2 wrapped with its pallet
    PropNested = 3233,
    PropSequenceStop = 3234, // an outer drawn with only its inners sequenced below this
    PropImageMode = 3236,
    PropImageFile = 3237,
    PropFlag3238 = 3238,
    PropHideContent = 3239,
    PropFlag3240 = 3240,
    PropDrawingFactor = 3242, // a context's drawing scale
    PropImageScale = 3243,
    PropWrapPalletLoad = 3245,
    PropAxleMarks = 3260, // where axles 1 and 2 are drawn on a vehicle's floor (3260, 3261)
    PropSectionMarks = 3262, // the three sections' lengths drawn on its floor (3262-3264)
    PropFloorMarkScale = 3265, // the marks' units: 1000 metric, 914 English
    PropShowAxles = 3266, // a vehicle drawn with its axles
    PropStopList = 3274, // a vehicle's delivery stops, each opened by "@"
    PropItemList = 3275,
    PropSequenceList = 3276,
    PropWizardType = 3400,
    PropProductCode = 5003, // also a unit load's id
    PropCompany = 5004,
    PropKey = 5005,
    PropStackKind = 5006,
    PropObjectRecord = 5007,
    PropPackKind = 5012,
    PropObjectType = 5013,
    PropLoadType = 5031,
    PropProblemTexts = 5033,
    PropUserText = 5034,
    PropComments = 5035,
    PropUnits = 5040,
    PropLoadDescription = 5101,
    PropProductCount = 5110,
    PropQuantity = 5120,
    PropOverhangLength = 5123, // how far a unit load may stand over its base
    PropOverhangWidth = 5124,
    PropMaxLoadWeight = 5127,
    PropControlFace = 5164,
    PropContentWeightTotal = 5204,
    PropLoadingRule = 5209,
    PropProductsPerLayer = 5213,
    PropPrimaryPacksPerUnitLoad = 5215,
    PropItemCount = 5216,
    PropPacksPerSecondaryPack = 5218,
    PropEmptyWeight = 5224,
    PropViewerCells4 = 5226,
    PropViewerCells1 = 5227,
    PropViewerCells2 = 5228,
    PropViewerCells3 = 5229,
    PropViewerLevelCodes = 5230,
    PropTrayWallHeight = 5356,
    PropSolutionKey = 5385,
    PropPatternKind = 5397,
    PropViewerSolution = 5403,
    PropUnitsMarker = 5404,
    PropLinkKey = 5410,
    PropContentInner = 5418,
    PropStartMode = 5421,
    PropViewerInstanceIndexes = 6423,
    PropLayersPerLoad = 7128,
    PropProductName = 8016,
    PropMaxLoadHeight = 8017,
    PropContentWeight = 8019,
    PropViewerInstances = 8031,
    PropViewerKind = 8034,
    PropProductDescription = 8094,
    PropShapeType = 8098,
    PropDate = 9000,
    PropLoadLength14 = 9004,
    PropLoadWidth14 = 9005,
    PropShapePath = 9026,
    PropTitle = 9035,
    PropMdaContentWeight = 9051,
    PropMdaCaseWeight = 9052,
    PropSequence = 9053,
    PropOrientCode = 9054,
    PropStackRestriction = 9055,
    PropLoadCode = 9056,
    PropSku = 9057,
    PropLocation = 9058,
    PropPriorityCode = 9059,
    PropInputCaption = 9060,
    PropOrderQuantity = 9061,
    PropColor = 9062,
    PropTypeCodes = 9063,
    PropWizardOptions = 9064,
    PropProductType = 9065,
    PropLinkFile = 9066,
    PropShowLayers = 9070,
    PropPieces = 9088,
    PropSecondLoadKey = 9100,
    PropThirdLoadKey = 9101,
    PropExported = 9146, // the outer was handed out; its builders reuse it

    // A product of a calculated load: how many of it were placed.
    PropProductPlacedCount = 5184,

    // A loaded vehicle's figures (the outer that holds a calculated load).
    PropVehicleLoadLength = 5201, // the load's extent; 5202 width, 5203 height
    PropVehicleLoadWidth = 5202,
    PropVehicleLoadHeight = 5203,
    PropVehicleEfficiency = 5206, // per cent of the space the goods fill
    PropVehicleItemCount = 5216,
    PropVehiclePlacedItems = 5220, // the items placed in it
    PropVehicleEmptyWeight = 5224,
    PropVehiclePlacedWeight = 8019,
    PropVehicleItemsWeight = 9051,
    PropVehicleGrossItems = 9052,
    PropVehicleAxlePositions = 9072, // axles 1 and 2 from the front of the load space (9072, 9073)
    PropVehicleAxleBounds = 9074, // (9074, 9075)
    PropVehicleAxlePreWeights = 9076, // what axles 1 and 2 carry empty (9076, 9077)
    PropVehicleAxleWeights = 9078, // axles 1 and 2 (9078, 9079)
    PropVehicleAxleSupports = 9080, // what axles 1 and 2 carry (9080, 9081)
    PropVehicleSectionWeights = 9082, // the three sections (9082-9084)
    PropVehicleCentreOfGravity = 9085, // x, y, z (9085-9087)
    PropVehicleCount = 9061, // on the first loaded vehicle: how many there are

    // The viewer's settings outer "nqViewerZQ" of a stored solution.
    PropViewerDisplayMode = 5355, // the export view type
    PropUserTextFont = 5377, // 5377-5380 name, size, bold, italic
    PropViewSettings = 5386, // two characters a picture, "-1" for none
    PropViewerMode = 8033, // the current container

    // Named for the results window and its stepper (to be regrouped by object).
    PropSequenceViews = 3277, // 1: the vehicle's loading sequence can be shown
};

} // namespace common
