#pragma once
// The kernel property ids the user-interface programs read and write by name,
// grouped by the object that carries them. One id may mean different things on
// different objects (5216 is a unit load's item count and a loaded vehicle's);
// each group names it for its object. Where a run of ids belongs together the
// first is named and its comment gives the run.

#include <cstdint>

namespace common {

enum PropertyId : uint16_t {
    // Any outer: identity, level, sizes and shape.
    PropName = 0,
    PropDescription = 1,
    PropLabel = 400,
    PropLevel = 450, // what the outer is: 100 primary pack, 300 case, 375 layer, 650 product, ...
    PropLayerMirror = 451, // a layer laid out again mirrored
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
    PropKey = 5005,
    PropObjectRecord = 5007,
    PropObjectType = 5013,
    PropShapeType = 8098,
    PropShapePath = 9026,
    PropTitle = 9035,

    // Any outer: how it is drawn.
    PropShowFaceA = 1063, // A-F 1063-1068
    PropShowFaces = 1069,
    PropFaceStyleA = 2000, // a face's style word: A-F outside 2000-2005, inside 2006-2011
    PropFaceColorA = 2100, // A-F outside 2100-2105, inside 2106-2111
    PropFaceColorB = 2101, // also where a product's own colour is read
    PropInsideFaceColorA = 2106,
    PropInsideFaceColorF = 2111, // the colour an imported unit load is painted in
    PropFaceStyle = 2382, // the default style of every face
    PropOutsideFaceColor = 2400,
    PropInsideFaceColor = 2401,
    PropWeight = 3222,
    PropShoulderOffsetX = 3226,
    PropShoulderOffsetY = 3227,
    PropWrap = 3230, // an outer drawn wrapped: 0 no, 1 wrapped, 2 wrapped with its pallet
    PropFlap = 3232, // a box drawn as an open flap
    PropNested = 3233,
    PropSequenceStop = 3234, // an outer drawn with only its inners sequenced below this
    PropImageMode = 3236,
    PropImageFile = 3237,
    PropFlag3238 = 3238,
    PropHideContent = 3239,
    PropFlag3240 = 3240, // set on what the calculation made (results, loaded vehicles)
    PropImageScale = 3243,
    PropWrapPalletLoad = 3245,

    // A view context: projection, window, labels.
    PropProjection = 200,
    PropViewOrientation = 201,
    PropViewLeft = 210,
    PropViewTop = 211,
    PropViewWidth = 212,
    PropViewHeight = 213,
    PropShowContent = 217,
    PropLabel1Place = 1101, // a context's face labels 1-3: placement codes 1101-1103, texts 1104-1106
    PropLabel2Place = 1102,
    PropLabel1Text = 1104,
    PropLabel2Text = 1105,
    PropLabelFontSize = 1107,
    PropLabel5Place = 1133, // a context's fifth label
    PropLabel5Text = 1135,
    PropCaptionText = 1136, // a context's caption
    PropCaptionPlace = 1137,
    PropPanelNumber = 3225, // a context's picture number as shown on its panel
    PropDrawingFactor = 3242, // a context's drawing scale

    // The analysis input "nqInput" and the load.
    PropProductCode = 5003, // also a unit load's id
    PropCompany = 5004,
    PropInputGroup = 5016, // the imported file's group text
    PropInputVariant = 5017, // the NL2 variant's caption
    PropLoadType = 5031,
    PropProblemTexts = 5033,
    PropUserText = 5034,
    PropComments = 5035,
    PropUnits = 5040,
    PropUnitFactor = 5041, // 25.4 when the units are English, else 1
    PropLoadDescription = 5101,
    PropProductCount = 5110,
    PropInputFirstValue = 5113, // the NL2 input record's first and second values
    PropInputSecondValue = 5114,
    PropInputFlag5161 = 5161,
    PropInputFlag5185 = 5185,
    PropInputFlag7103 = 7103,
    PropProductName = 8016,
    PropInputFlag8020 = 8020,
    PropDate = 9000,
    PropWizardType = 3400,
    PropStartMode = 5421,
    PropInputKind = 5422, // 2 for an order fulfilment, else 1

    // A product's input outer "nqInputBox"n and its product outer.
    PropStackKind = 5006,
    PropPackKind = 5012,
    PropQuantity = 5120,
    PropProductLoadCode = 5119, // a product outer's load code (the input box keeps 9056)
    PropImportedColour = 5162, // an imported pack's or order line's colour (32-bit)
    PropProductOrientCode = 5163,
    PropControlFace = 5164,
    PropProductFlags = 5165, // six flags, bit k for flag k
    PropRecordKind = 5166,
    PropProductPlacedCount = 5184, // a product of a calculated load: how many of it were placed
    PropProductDescription = 8094,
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

    // A unit load (pallet load): limits, pattern, caps, corner posts, top board.
    PropCapOn = 3001, // a first cap asked for; 3004 its height, 3005 its overhang
    PropCapHeight = 3004,
    PropCapOverhang = 3005,
    PropSecondCapOn = 3051,
    PropCornerPostKind = 3100,
    PropCornerPostsOn = 3101, // corner posts asked for (32-bit 1)
    PropCornerPostWeight = 3103,
    PropCornerPostSize3104 = 3104, // both scaled with the pack
    PropCornerPostSize3105 = 3105,
    PropUnitLoadWord3246 = 3246, // 3246-3248 copied when 3248 is above 0, with 3249, 3250, 8068, 8069, 8090
    PropUnitLoadWord3247 = 3247,
    PropUnitLoadWord3248 = 3248,
    PropUnitLoadWord3249 = 3249,
    PropUnitLoadLong3250 = 3250,
    PropTopBoardOn = 3267, // a top board asked for; 3268 its kind (32-bit), 3269 and 3271 its sizes
    PropTopBoardKind = 3268,
    PropTopBoardSize3269 = 3269,
    PropTopBoardSize3271 = 3271,
    PropOverhangLength = 5123, // how far a unit load may stand over its base
    PropOverhangWidth = 5124,
    PropMaxLoadWeight = 5127,
    PropContentWeightTotal = 5204,
    PropUnitLoadLength = 5201, // the load's extent on its base (5201-5203)
    PropUnitLoadWidth = 5202,
    PropUnitLoadHeight = 5203,
    PropUnitLoadFigure5205 = 5205, // with 5206, copied unconverted
    PropUnitLoadEfficiency = 5206,
    PropLoadingRule = 5209,
    PropLayersPerUnitLoad = 5210,
    PropProductsPerLayer = 5213,
    PropPrimaryPacksPerUnitLoad = 5215,
    PropItemCount = 5216,
    PropPacksPerSecondaryPack = 5218,
    PropEmptyWeight = 5224,
    PropLayerBoxKind = 5384, // 7: the layers are inverted-trapezoid containers
    PropPatternKind = 5397,
    PropLinkKey = 5410,
    PropContentInner = 5418,
    PropPatternLength = 5419, // a kind-3 pattern's length and width (5419, 5420)
    PropPatternWidth = 5420,
    PropLayersPerLoad = 7128,
    PropMaxLoadHeight = 8017,
    PropContentWeight = 8019,
    PropUnitLoadWord8068 = 8068, // with 8069, 8090: see PropUnitLoadWord3246
    PropUnitLoadWord8069 = 8069,
    PropUnitLoadWord8090 = 8090,
    PropLoadLength14 = 9004,
    PropLoadWidth14 = 9005,
    PropStatedHeight = 9008,
    PropSingleItem = 9001, // a primary pack that is one item

    // Arrangements and the packs they build.
    PropPackType = 5011,
    PropPackImageFile = 5235,
    PropPackColor = 5236,
    PropBuildName = 5238,
    PropTrayWallHeight = 5356,
    PropArrangementX = 7112, // packs along x, y, z (7112-7114)
    PropArrangementY = 7113,
    PropArrangementZ = 7114,
    PropDividerType = 8021,
    PropDividerCaliper = 8022,
    PropArrangeString = 8045,
    PropArrangeType = 8059,
    PropArrangeName = 8060,

    // A vehicle (the space outer and the loaded vehicle that holds a calculated load).
    PropAxleMarks = 3260, // where axles 1 and 2 are drawn on a vehicle's floor (3260, 3261)
    PropSectionMarks = 3262, // the three sections' lengths drawn on its floor (3262-3264)
    PropFloorMarkScale = 3265, // the marks' units: 1000 metric, 914 English
    PropShowAxles = 3266, // a vehicle drawn with its axles
    PropStopList = 3274, // a vehicle's delivery stops, each opened by "@"
    PropItemList = 3275,
    PropSequenceList = 3276,
    PropSequenceViews = 3277, // 1: the vehicle's loading sequence can be shown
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
    PropVehicleCount = 9061, // on the first loaded vehicle: how many there are
    PropColorShifted = 9021, // 1 while the colours are shifted
    PropColorMode = 9067, // the first vehicle's colour choice, labels and control faces
    PropShowLabels = 9068,
    PropShowControlFace = 9069,
    PropVehicleAxlePositions = 9072, // axles 1 and 2 from the front of the load space (9072, 9073)
    PropVehicleAxleBounds = 9074, // (9074, 9075)
    PropVehicleAxlePreWeights = 9076, // what axles 1 and 2 carry empty (9076, 9077)
    PropVehicleAxleWeights = 9078, // axles 1 and 2 (9078, 9079)
    PropVehicleAxleSupports = 9080, // what axles 1 and 2 carry (9080, 9081)
    PropVehicleSectionWeights = 9082, // the three sections (9082-9084)
    PropVehicleCentreOfGravity = 9085, // x, y, z (9085-9087)

    // The viewer's settings outer "nqViewerZQ" of a stored solution.
    PropViewerCells4 = 5226,
    PropViewerCells1 = 5227,
    PropViewerCells2 = 5228,
    PropViewerCells3 = 5229,
    PropViewerLevelCodes = 5230,
    PropViewerDisplayMode = 5355, // the export view type
    PropUserTextFont = 5377, // 5377-5380 name, size, bold, italic
    PropSolutionKey = 5385,
    PropViewSettings = 5386, // two characters a picture, "-1" for none
    PropViewerSolution = 5403,
    PropUnitsMarker = 5404,
    PropViewerInstanceIndexes = 6423,
    PropViewerInstances = 8031,
    PropViewerMode = 8033, // the current container
    PropViewerKind = 8034,
    PropViewerLevels = 8063, // four digits, one a level
};

} // namespace common
