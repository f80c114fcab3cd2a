/*
 * Holds one load and carries out the editor's commands on it. A table gives each command id the
 * places that offer it, its tests for enabled and checked, and its handler; ids that come in
 * ranges share a handler that receives the id. Typically a handler changes the load and then calls
 * updateAllViews with a hint, from which each view decides what to redraw, and the host brings its
 * command states up to date. Saving and exiting finish by asking the host to end the program.
 */
#include "loadedit/jwdoc.h"

#include "loadedit/editorhost.h"
#include "loadedit/jwdialogs.h"
#include "loadedit/messages.h"
#include "loadedit/waitcursor.h"
#include "loadedit/startup.h"
#include "loadedit/viewpictures.h"

#include <loadedit/blocklists.h>
#include <loadedit/layerops.h>
#include <loadedit/layersplit.h>
#include <loadedit/loadfile.h>
#include <loadedit/recalculate.h>
#include <loadedit/restrictions.h>

#include <platform/messagebox.h>
#include <platform/text.h>

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace loadedit {
namespace {

CJwDoc*& currentDocument()
{
    static CJwDoc* document = nullptr;
    return document;
}

void beep()
{
    platform::messageBoxBackend().beep(platform::MB_ICONNONE);
}

std::string fileNameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// The load kinds told apart here are 1 for columns, 2 for layers and 4 for a vehicle. These tests
// are plain functions so that table rows can point to them.
bool kindIs(const CJwDoc& d, int kind) { return d.load.loadKind == kind; }
bool columnLoad(const CJwDoc& d) { return kindIs(d, 1); }
bool layeredLoad(const CJwDoc& d) { return kindIs(d, 2); }
bool vehicleLoad(const CJwDoc& d) { return kindIs(d, 4); }
bool vehicleWithAxles(const CJwDoc& d) { return kindIs(d, 4) && d.load.axleCount > 0; }
bool vehicleWithSections(const CJwDoc& d) { return kindIs(d, 4) && d.load.sectionCount > 0; }
bool topCapAvailable(const CJwDoc& d) { return d.load.topCapsAvailable == 1; }
bool topCapOn(const CJwDoc& d) { return d.load.topCapShown == 1; }
bool cornerPostsAvailable(const CJwDoc& d) { return d.load.cornerPostsAvailable == 1; }
bool cornerPostsOn(const CJwDoc& d) { return d.load.cornerPostsShown == 1; }
bool hasProducts(const CJwDoc& d) { return d.load.input.productCount() != 0; }
// A switch is on only at exactly 1. The toggles follow the same rule, so any other value is turned
// into 1.
bool autoUpdateOn(const CJwDoc& d) { return d.AutoUpdate == 1; }
bool gridOn(const CJwDoc& d) { return d.load.gridSwitch == 1; }
bool axlesOn(const CJwDoc& d) { return d.load.axleSwitch == 1; }
bool sectionsOn(const CJwDoc& d) { return d.load.sectionSwitch == 1; }
bool childContentsOn(const CJwDoc& d) { return d.load.childContentsSwitch == 1; }
// Offered where the toolbar keeps its button, for child-load files (kind 3).
bool childLoadFile(const CJwDoc& d) { return d.load.fileKind == 3; }

// Handlers that take their id.
template <void (CJwDoc::*Handler)(int), int Id>
void withId(CJwDoc& d)
{
    (d.*Handler)(Id);
}

constexpr unsigned kMenu = OfferedInMenu, kBar = OfferedInToolbar, kPlan = OfferedInPlanView;

std::vector<CommandRow> makeCommands()
{
    using D = CJwDoc;
    // Each row holds the id, the places, the enabled test, the checked test and the handler. No
    // enabled test means always enabled, and no checked test means never checked. Without a
    // handler the id goes to runWithId, and if that does not know it either, as with Print,
    // runCommand returns false and the caller has to deal with it.
    std::vector<CommandRow> rows = {
        {cmd::Print, kMenu | kBar, nullptr, nullptr, nullptr},
        {cmd::PrintPreview, kMenu, nullptr, nullptr, nullptr},
        {cmd::PrintSetup, kMenu, nullptr, nullptr, nullptr},
        {cmd::SaveAndUpdate, kMenu, nullptr, nullptr, &D::SaveAndUpdate},
        {cmd::Exit, kMenu, nullptr, nullptr, &D::ExitEditor},
        {cmd::TopCap, kMenu, topCapAvailable, topCapOn, &D::ToggleTopCap},
        {cmd::CornerPosts, kMenu, cornerPostsAvailable, cornerPostsOn, &D::ToggleCornerPosts},
        {cmd::ClearLayer, kMenu, nullptr, nullptr, nullptr},
        {cmd::LayerEditor, kMenu, layeredLoad, nullptr, &D::OpenLayerEditor},
        {cmd::ColumnsToMin, kMenu, columnLoad, nullptr, &D::ColumnsToOneTier},
        {cmd::ColumnsToMax, kMenu, columnLoad, nullptr, &D::ColumnsToFullHeight},
        {cmd::Overhang, kMenu, nullptr, nullptr, &D::OpenOverhang},
        {cmd::StatusBar, kMenu, nullptr, nullptr, nullptr},
        {cmd::CheckRestrictions, kMenu | kBar, nullptr, nullptr, &D::OpenCheckRestrictions},
        {cmd::Statistics, kMenu | kBar, nullptr, nullptr, &D::OpenStatistics},
        {cmd::AutoUpdate, kMenu, nullptr, autoUpdateOn, &D::ToggleAutoUpdate},
        {cmd::VehicleGrid, kMenu, vehicleLoad, gridOn, nullptr},
        {cmd::VehicleAxles, kMenu, vehicleWithAxles, axlesOn, nullptr},
        {cmd::VehicleSections, kMenu, vehicleWithSections, sectionsOn, nullptr},
        {cmd::ChildContents, kMenu, nullptr, childContentsOn, &D::ToggleChildContents},
        {cmd::SelectBox, kMenu | kBar, hasProducts, nullptr, &D::OpenSelectBox},
        {cmd::Cascade, kMenu, nullptr, nullptr, &D::Cascade},
        {cmd::Tile, kMenu, nullptr, nullptr, &D::Tile},
        {cmd::HelpIndex, kMenu, nullptr, nullptr, nullptr},
        {cmd::About, kMenu, nullptr, nullptr, &D::About},
        {cmd::Refresh, kPlan, nullptr, nullptr, &D::RefreshViews},
        {cmd::Next, kPlan, nullptr, nullptr, &D::NextLayer},
        {cmd::Previous, kPlan, nullptr, nullptr, &D::PreviousLayer},
        {cmd::InsertChild, kBar, childLoadFile, nullptr, &D::InsertChildLoad},
        {cmd::ContextHelp, kBar, nullptr, nullptr, nullptr},
    };
    // The ids of a range must be consecutive, and their order must match the tables inside the
    // handlers.
    for (int id = cmd::LayerToMinX; id <= cmd::LayerToMinY; ++id)
        rows.push_back({id, kMenu, nullptr, nullptr, nullptr});
    for (int id = cmd::CentreAlong; id <= cmd::CentreBoth; ++id)
        rows.push_back({id, kMenu | kBar, nullptr, nullptr, nullptr});
    // One loop covers both the view directions and the display switches, so the two id ranges have
    // to follow each other without a foreign id between them.
    for (int id = cmd::ViewFirst; id <= cmd::SwitchLast; ++id)
        rows.push_back({id, kBar, nullptr, nullptr, nullptr});
    return rows;
}

// The handlers that take the command's id.
bool runWithId(CJwDoc& d, int id)
{
    // A new range needs both its rows in makeCommands and a branch here. With rows alone the
    // command would be offered but runCommand would return false.
    if (id >= cmd::ViewFirst && id <= cmd::ViewLast)
        d.ViewDirection(id);
    else if (id >= cmd::SwitchFirst && id <= cmd::SwitchLast)
        d.DisplaySwitch(id);
    else if (id >= cmd::LayerToMinX && id <= cmd::LayerToMinY)
        d.AlignLayer(id);
    else if (id >= cmd::CentreAlong && id <= cmd::CentreBoth)
        d.CentreAll(id);
    else if (id >= cmd::VehicleGrid && id <= cmd::VehicleSections)
        d.VehicleOption(id);
    else
        return false;
    return true;
}

} // namespace

const std::vector<CommandRow>& DocumentCommands()
{
    // Built on first use and never changed afterwards, so the row pointers given out by
    // FindCommand stay valid.
    static const std::vector<CommandRow> rows = makeCommands();
    return rows;
}

const CommandRow* FindCommand(int id)
{
    for (const CommandRow& row : DocumentCommands())
        if (row.id == id)
            return &row;
    return nullptr;
}

CJwDoc* CurrentDocument()
{
    return currentDocument();
}

int DetermineFileKind(const std::string& loadFilePath)
{
    // The kind is the position in this list counted from 1, so the order must not change: kind 3,
    // ".LFU", is tested elsewhere. "a.lfc" is found at index 4 and gives 5.
    static constexpr std::array<const char*, 9> kinds = {".LSP", ".LSC", ".LFU", ".LFP", ".LFC",
                                                        ".PL6", ".NL2", ".P", ".C"};
    const std::size_t dot = loadFilePath.rfind('.');
    if (dot == std::string::npos)
        return 0;
    // Runs from the last dot to the end of the path and must match a whole entry: ".P" does not
    // match ".PL6". A dot in a folder name, as in "a.b/c", gives ".B/C" and so kind 0.
    const std::string extension = platform::text::toUpperAscii(loadFilePath.substr(dot));
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (extension == kinds[i])
            return int(i + 1);
    return 0;
}

int LoadNumberOfPath(const std::string& loadFilePath)
{
    if (loadFilePath.size() < 2)
        return 0;
    const char tens = loadFilePath[loadFilePath.size() - 2], ones = loadFilePath.back();
    // Without the casts a character above 127 could reach isdigit as a negative number, for which
    // its behaviour is undefined.
    if (!std::isdigit(static_cast<unsigned char>(tens)) || !std::isdigit(static_cast<unsigned char>(ones)))
        return 0;
    // The last two digits of the path as a number from 0 to 99: "edtruck.c07" gives 7. The result
    // 0 can therefore mean either "00" or no number.
    return (tens - '0') * 10 + (ones - '0');
}

bool ExitDeletesLoadFile(const std::string& loadFilePath, const std::string& setupFilePath)
{
    const std::string name = platform::text::toUpperAscii(fileNameOf(loadFilePath));
    // The length is tested first, which makes positions 9 and 10 valid. "edtruck.c07" matches in
    // any letter case; "edtruck.c7" is too short.
    const bool handedOver = name.size() == 11 && name.compare(0, 9, "EDTRUCK.C") == 0 &&
                            std::isdigit(static_cast<unsigned char>(name[9])) &&
                            std::isdigit(static_cast<unsigned char>(name[10]));
    // The setup path is compared as it was given, with its letter case and without removing a
    // folder.
    return handedOver && setupFilePath != "ttt.c01" && name != "TTT.C01";
}

CJwDoc::CJwDoc(EditorHost& host)
    : m_host(host)
    , m_pictures(std::make_unique<ImagePictures>())
{
    // The load and the static pointer both keep this address, so the document must not be moved to
    // another one.
    load.document = this;
    currentDocument() = this;
}

CJwDoc::~CJwDoc()
{
    // The Select Box holds a reference to this document and must not outlive it.
    if (SelectBoxWindow)
        delete SelectBoxWindow.data();
    // A document made later may already have taken this place; its entry is then left alone.
    if (currentDocument() == this)
        currentDocument() = nullptr;
}

void CJwDoc::setPictures(std::unique_ptr<ViewPictures> pictures)
{
    m_pictures = std::move(pictures);
}

bool CJwDoc::Serialize(const std::string& path)
{
    if (!OpenLoadFile(load, path))
        return false;
    // The editing view's state, with the weights the statistics and checks read.
    Recalculate(load, 1, 1);
    // Must be set before the toolbar is dealt with, because kind 3 decides whether it is reset.
    // That kind is also the one for which inserting a child load is enabled.
    load.fileKind = DetermineFileKind(path);
    m_host.setFrameCaption();
    if (load.fileKind != 3)
        m_host.resetToolbar();
    return true;
}

void CJwDoc::addView(DocumentView* view)
{
    // Views are not owned here. A view has to remove itself before it is destroyed, or the next
    // update would call it.
    m_views.push_back(view);
}

void CJwDoc::removeView(DocumentView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CJwDoc::updateAllViews(int hint)
{
    // The loop runs over a copy, so that a view added or removed during an update does not upset
    // it. A view removed on the way is still called in this round, so it must not be destroyed
    // before the round ends.
    const std::vector<DocumentView*> views = m_views;
    for (DocumentView* view : views)
        view->OnUpdate(hint);
    // The idle hint comes again and again without any change of the load, so the command states
    // are left as they are.
    if (hint != HintIdle)
        m_host.commandStatesChanged();
}

bool CJwDoc::isEnabled(int id) const
{
    const CommandRow* row = FindCommand(id);
    // An unknown id counts as disabled.
    return row && (!row->enabled || row->enabled(*this));
}

bool CJwDoc::isChecked(int id) const
{
    const CommandRow* row = FindCommand(id);
    return row && row->checked && row->checked(*this);
}

bool CJwDoc::runCommand(int id)
{
    // The enabled test is not consulted here. Handlers that depend on the kind of load or on its
    // products check that themselves.
    const CommandRow* row = FindCommand(id);
    if (!row)
        return false;
    if (row->handler) {
        (this->*row->handler)();
        return true;
    }
    return runWithId(*this, id);
}

void CJwDoc::SaveAndUpdate()
{
    // Run first so that the violation flag read below belongs to the load as it is now.
    CheckRestrictions(load);
    const int64_t items = CountLoadItems(load);
    // At most one question is asked. A violated restriction comes first, and an empty load is
    // asked about only when there is no violation.
    if (load.restrictionViolated == 1) {
        if (AskPhraseYesNo(2052, 2053, 2054) != platform::IDYES)
            return;
    } else if (items == 0 && AskPhraseYesNo(2055, 2054) != platform::IDYES) {
        return;
    }
    // The number goes into the load before the file is written; a path ending in "07" gives 7.
    load.loadNumber = LoadNumberOfPath(m_host.loadFilePath());
    std::string error;
    int phrase = 0;
    // A phrase number takes precedence over the plain error text. After a failure the editor stays
    // open and the load still counts as modified.
    if (!SaveLoadFile(load, m_host.loadFilePath(), &error, &phrase)) {
        if (phrase != 0)
            ShowPhraseMessage(phrase);
        else
            ShowPlainMessage(error);
        return;
    }
    SetModifiedFlag(false);
    m_host.endProgram();
}

void CJwDoc::ExitEditor()
{
    const platform::MessageRequest ask{PhraseText(2056), platform::MB_OKCANCEL, platform::MB_ICONCRITICAL,
                                       PhraseText(2070)};
    if (platform::messageBoxBackend().show(ask) != platform::IDOK)
        return;
    if (ExitDeletesLoadFile(m_host.loadFilePath(), m_host.setupFilePath())) {
        std::error_code failed;
        // A file that is already gone is no error, so the exit goes on. If the removal does fail,
        // the error is shown and the editor stays open.
        std::filesystem::remove(m_host.loadFilePath(), failed);
        if (failed) {
            ArchiveError error;
            error.cause = ArchiveError::kGeneric;
            error.fileError = true;
            error.systemError = failed.value();
            ShowFileError(error);
            return;
        }
    }
    SetModifiedFlag(false);
    m_host.endProgram();
}

void CJwDoc::ToggleAutoUpdate()
{
    WaitCursor wait;
    AutoUpdate = AutoUpdate == 1 ? 0 : 1;
    // Switching on refreshes the views at once, because they may have skipped drawing while it was
    // off. Switching off draws nothing, and only the check mark has to follow.
    if (AutoUpdate == 1)
        updateAllViews(HintRefresh);
    else
        m_host.commandStatesChanged();
}

void CJwDoc::Cascade()
{
    m_host.cascadeWindows();
}

void CJwDoc::Tile()
{
    m_host.tileWindows(load.loadKind == 4);
}

void CJwDoc::About()
{
    ShowAboutDialog();
}

void CJwDoc::ViewDirection(int id)
{
    // (projection, side) by command 2000 to 2007.
    static constexpr std::array<std::array<int32_t, 2>, 8> kViews{
        {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {4, 1}, {2, 1}, {4, 3}, {2, 3}}};
    if (id < cmd::ViewFirst || id > cmd::ViewLast)
        return;
    WaitCursor wait;
    // The id's distance from the first one picks the pair: 2004 is the fifth entry and gives
    // projection 4, side 1. The range test above keeps the index inside the table.
    load.chosenProjection = kViews[std::size_t(id - cmd::ViewFirst)][0];
    load.chosenViewSide = kViews[std::size_t(id - cmd::ViewFirst)][1];
    updateAllViews(HintViewDirection);
}

void CJwDoc::DisplaySwitch(int id)
{
    // The order must match the switch ids, and the hints from HintWhite on must run in the same
    // order. The third id turns controlFaceSwitch and sends HintWhite + 2.
    int32_t* switches[] = {&load.whiteSwitch, &load.labelTextSwitch, &load.controlFaceSwitch, &load.detailedSwitch};
    if (id < cmd::SwitchFirst || id > cmd::SwitchLast)
        return;
    WaitCursor wait;
    int32_t& value = *switches[id - cmd::SwitchFirst];
    value = value == 1 ? 0 : 1;
    updateAllViews(HintWhite + (id - cmd::SwitchFirst));
}

void CJwDoc::RefreshViews()
{
    updateAllViews(HintRefresh);
}

void CJwDoc::NextLayer()
{
    WaitCursor wait;
    if (load.loadKind == 2) {
        // The last layer is size - 1 and PreviousLayer stops at 1, so with four entries the user
        // moves between 1 and 3 and never steps down to entry 0. The signed 64-bit comparison also
        // holds for an empty list, where it leads to the beep.
        if (int64_t(load.currentLayer) + 1 < int64_t(load.layers.size())) {
            ++load.currentLayer;
            updateAllViews(HintCurrentLayer);
        } else {
            beep();
        }
    } else if (load.loadKind == 1) {
        // A column load has no layers to step through; here the same command raises its columns to
        // full height, and PreviousLayer lowers them.
        ColumnsToMax(load);
        updateAllViews(HintColumns);
    }
}

void CJwDoc::PreviousLayer()
{
    WaitCursor wait;
    if (load.loadKind == 2) {
        if (load.currentLayer > 1) {
            --load.currentLayer;
            updateAllViews(HintCurrentLayer);
        } else {
            beep();
        }
    } else if (load.loadKind == 1) {
        ColumnsToMin(load);
        updateAllViews(HintColumns);
    }
}

void CJwDoc::ColumnsToOneTier()
{
    // Needed although the menu disables the command for other kinds, because runCommand calls the
    // handler without asking.
    if (load.loadKind != 1)
        return;
    WaitCursor wait;
    ColumnsToMin(load);
    updateAllViews(HintColumns);
}

void CJwDoc::ColumnsToFullHeight()
{
    if (load.loadKind != 1)
        return;
    WaitCursor wait;
    ColumnsToMax(load);
    updateAllViews(HintColumns);
}

void CJwDoc::ToggleTopCap()
{
    WaitCursor wait;
    load.topCapShown = load.topCapShown == 1 ? 0 : 1;
    updateAllViews(HintTopCap);
}

void CJwDoc::ToggleCornerPosts()
{
    WaitCursor wait;
    load.cornerPostsShown = load.cornerPostsShown == 1 ? 0 : 1;
    updateAllViews(HintCornerPosts);
}

void CJwDoc::OpenLayerEditor()
{
    ShowLayerEditor(*this);
}

void CJwDoc::AlignLayer(int id)
{
    // The order follows the command ids, in which the Y moves run from maximum to minimum, unlike
    // the X moves.
    static constexpr std::array<void (*)(CLoadModel&, CLayer&), 4> kMoves{LayerToMinX, LayerToMaxX, LayerToMaxY,
                                                                            LayerToMinY};
    // Without a current layer the command does nothing and no view is updated.
    CLayer* layer = load.GetCurrentLayer();
    if (id < cmd::LayerToMinX || id > cmd::LayerToMinY || !layer)
        return;
    kMoves[std::size_t(id - cmd::LayerToMinX)](load, *layer);
    updateAllViews(HintLayerMoved);
}

void CJwDoc::CentreAll(int id)
{
    // Along, across and both, in the order of the ids. Unlike AlignLayer this moves all layers, so
    // it sends a different hint.
    static constexpr std::array<void (*)(CLoadModel&), 3> kCentrings{CentreAllLayersAlong, CentreAllLayersAcross,
                                                                      CentreAllLayers};
    if (id < cmd::CentreAlong || id > cmd::CentreBoth)
        return;
    WaitCursor wait;
    kCentrings[std::size_t(id - cmd::CentreAlong)](load);
    updateAllViews(HintAllLayersStacked);
}

void CJwDoc::VehicleOption(int id)
{
    // Grid, axles and sections, in the order of their ids. One hint serves all three, so a view
    // has to read the switches to see which changed.
    int32_t* switches[] = {&load.gridSwitch, &load.axleSwitch, &load.sectionSwitch};
    if (id < cmd::VehicleGrid || id > cmd::VehicleSections)
        return;
    int32_t& value = *switches[id - cmd::VehicleGrid];
    value = value == 1 ? 0 : 1;
    updateAllViews(HintVehicleOption);
}

void CJwDoc::ToggleChildContents()
{
    WaitCursor wait;
    load.childContentsSwitch = load.childContentsSwitch == 1 ? 0 : 1;
    // There is no separate hint for child contents; the views treat the change like one of detail.
    updateAllViews(HintDetailed);
}

void CJwDoc::OpenSelectBox()
{
    // Products are checked here as well, since the handler can be reached while the command is
    // disabled.
    if (load.input.productCount() == 0) {
        ShowPhraseMessage(2423);
        return;
    }
    // There is at most one Select Box for a document. An existing one is shown again, even if
    // hidden, and brought to the front.
    if (SelectBoxWindow) {
        SelectBoxWindow->show();
        SelectBoxWindow->raise();
        SelectBoxWindow->activateWindow();
        return;
    }
    SelectBoxWindow = MakeSelectBox(*this);
}

void CJwDoc::OpenOverhang()
{
    ShowOverhangDialog(*this);
}

void CJwDoc::InsertChildLoad()
{
    InsertChildLoadCommand(*this);
}

void CJwDoc::OpenStatistics()
{
    ShowLoadStatistics(*this);
}

void CJwDoc::OpenCheckRestrictions()
{
    ShowCheckRestrictions(*this);
}

} // namespace loadedit
