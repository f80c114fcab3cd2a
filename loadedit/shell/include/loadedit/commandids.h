#pragma once
// The editor's command ids and the view update hints: every menu entry, toolbar
// button and plan-view button is a command id; every change to what is shown
// ends with one hint to all views of the document.

namespace loadedit {

namespace cmd {
constexpr int Print = 57607, PrintPreview = 57609, PrintSetup = 57606, SaveAndUpdate = 32769, Exit = 57665;
constexpr int TopCap = 32772, CornerPosts = 32773, ClearLayer = 32774, LayerEditor = 32775;
constexpr int ColumnsToMin = 32770, ColumnsToMax = 32771, Overhang = 32783;
constexpr int CentreAlong = 4018, CentreAcross = 4019, CentreBoth = 4020;
constexpr int LayerToMinX = 4014, LayerToMaxX = 4015, LayerToMaxY = 4016, LayerToMinY = 4017;
constexpr int StatusBar = 59393, CheckRestrictions = 32777, Statistics = 32779, AutoUpdate = 32778;
constexpr int VehicleGrid = 32784, VehicleAxles = 32785, VehicleSections = 32786, ChildContents = 32789;
constexpr int SelectBox = 32780, Cascade = 57650, Tile = 57652, HelpIndex = 57666, About = 57664;
constexpr int ViewFirst = 2000, ViewLast = 2007, SwitchFirst = 2008, SwitchLast = 2011;
constexpr int Refresh = 2012, Next = 2014, Previous = 2015, InsertChild = 32788, ContextHelp = 57669;
constexpr int Help = 57670, FileOpen = 57601, RecentFirst = 57616;
} // namespace cmd

// What changed, for the views to redraw (or, for Idle, to leave alone).
enum UpdateHint : int {
    HintViewDirection = 1,
    HintWhite = 2,
    HintLabelText = 3,
    HintControlFace = 4,
    HintDetailed = 5, // also the child-contents switch
    HintAllLayersStacked = 6,
    HintRefresh = 7,
    HintCurrentLayer = 8,
    HintLayerMoved = 9,
    HintColumns = 10,
    HintCornerPosts = 11,
    HintTopCap = 12,
    HintVehicleOption = 14,
    HintIdle = 3000,
};

} // namespace loadedit
