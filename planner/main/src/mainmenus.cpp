/*
 * Describes the main window's menus and toolbar as static tables that pair a phrase number with an
 * action. The tables hold no window: an action receives the MainForm when it is run, so the same
 * entry works for whichever form calls it. Captions and visibility are worked out separately by
 * ItemCaption and ItemVisible, from the phrase number and the shown mode in each entry. Several
 * toolbar buttons repeat menu actions by using the same small factory functions, while others pass
 * an item number on to the form's file command handler.
 */
#include "planner/mainmenus.h"

#include "planner/entryfields.h"
#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/mainform.h"
#include "planner/palletimport.h"
#include "planner/productforms.h"
#include "planner/shapeslauncher.h"
#include "planner/vehicletab.h"

#include "calc/frmloadest.h"

#include "calc/wizardoptions.h"

#include "reports/mailexports.h"

#include "common/frmabout.h"
#include "common/help.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/ini.h"
#include "platform/process.h"

namespace planner {

namespace {

using Action = std::function<void(MainForm&)>;

// The item number is captured by value, since the action outlives this call inside the static
// tables.
Action file(int item)
{
    return [item](MainForm& w) { w.mnuFile_Click(item); };
}
// An item the import serves; it does nothing until the import installed it.
Action importCommand(std::function<void(MainForm&)> PalletImportCommands::*command)
{
    // The member pointer is resolved at each click, not when the table is built. A command
    // installed after the first call of mainMenus is therefore still found.
    return [command](MainForm& w) {
        if (const auto& run = palletImportCommands().*command)
            run(w);
    };
}

// The help-desk mail of kind 1 (help with the analysis) or 2 (a fault), with the
// input data saved into it.
Action helpDesk(int16_t kind)
{
    return [kind](MainForm& w) { reports::MailHelpDesk(kind, &w.widget(), false); };
}

Action open(const char* address)
{
    return [address](MainForm&) { platform::openDocument(address); };
}

// The shape wizard for a new case (607) or tray (606); the shape lists are read
// again afterwards so the new template can be chosen.
Action shapes(int16_t code)
{
    return [code](MainForm& w) {
        // The lists are read again only when the launch reports success.
        if (LaunchShapesProgram(common::GetPhrase(7800), "", w.widget().window(), code))
            w.ListShapeScripts();
    };
}

Action loadEstimation()
{
    return [](MainForm& w) {
        // Without products there is nothing to estimate, so the window is not even constructed.
        if (NoProductsEntered())
            return;
        calc::frmLoadEst window(problemTexts().Name, problemTexts().Code, &w.widget());
        common::runModal(window);
    };
}

Action help(int row)
{
    return [row](MainForm&) { common::ShowHelpTopic(row, 1); };
}

} // namespace

// Built once on the first call and then shared. An entry holds phrase, caption suffix, action, and
// optionally a shown mode and a submenu. Separators and the submenu parent have an empty action,
// which throws if called, so callers must test it first.
const std::vector<MenuBar>& mainMenus()
{
    static const std::vector<MenuBar> menus =
        {
            {5373, {{7708, "", shapes(607)}, {7709, "...", shapes(606)}, {4665, "", [](MainForm& w) { w.vehicleTab().NewTruck(); }}}},
            {3697, {{968, "...", [](MainForm& w) { w.InputOptionsCommand(); }}}},
            {5380,
             {{3409, "", [](MainForm& w) { CreateProductDatabaseCommand(w); }},
              {3410, "", [](MainForm& w) { OpenProductDatabase(w); }},
              {0, "", {}},
              {3446, "", [](MainForm& w) { ExportProductsToDatabase(w); }},
              {4800, "", [](MainForm& w) { ImportKpfToNewDatabase(w); }},
              {4349, "",
               [](MainForm& w) {
                   if (const auto& import = palletImportCommands().importKcf)
                       import(w);
               }},
              {0, "", {}},
              {3447, "", importCommand(&PalletImportCommands::importPalletLoad)},
              {5586, "", importCommand(&PalletImportCommands::importOrderFulfilment)},
              {4780, "", importCommand(&PalletImportCommands::importProduct)},
              {0, "", {}},
              {3448, "", [](MainForm& w) {
                   // Tested at click time like the imports, but this command takes the widget
                   // instead of the MainForm and so does not fit importCommand.
                   if (const auto& browse = palletImportCommands().browseObjectFiles)
                       browse(&w.widget());
               }}}},
            {5244,
             {{3449, "", loadEstimation()},
              {0, "", {}},
              {4289, "", [](MainForm& w) { w.vehicleTab().TruckDirectory(); }},
              {4290, "", [](MainForm& w) { w.vehicleTab().DefaultTruck(); }},
              {0, "", {}},
              {3256, "",
               [](MainForm&) {
        platform::ini::writeString(common::pathTable().UserSettingsPath, "Main-Viewer", "pncAlert", "0");
               }},
              {0, "", {}, ItemShown::WithDebugSwitch},
              {-1, "Calculate && write excel code", CalculateWithDebugScript, ItemShown::WithDebugSwitch}}},
            {4025,
             {{3413, "...", [](MainForm& w) { w.vehicleTab().mnuColour(0); }},
              {3450, "", [](MainForm& w) { w.vehicleTab().mnuColour(1); }}}},
            {684, {{3451, "", [](MainForm& w) { w.vehicleTab().mnuDSH(0); }}}},
            {1225,
             {{1226, "", open(kProductPage)},
              {1227, "", open(kNewsPage), ItemShown::Never},
              {1228, "", open(kHomePage), ItemShown::Never},
              {0, "", {}},
              {2693, "", {}, ItemShown::Always, {{2686, "", helpDesk(1)}, {2685, "", helpDesk(2)}}}}},
            {7,
             {{20, "", help(2)},
              {38, "", [](MainForm&) { common::ShowHtmlHelp(2); }},
              {159, "", help(4)},
              {5383, "", [](MainForm& w) { showFractionTable(&w.widget()); }},
              {6257, "", help(12)},
              {0, "", {}},
              {4419, "",
               [](MainForm& w) {
        common::frmAbout about(&w.widget());
        common::runModal(about);
               }}}},
                                      };
    return menus;
}

// Uses the same MenuItem type as the menus. The numbers given to file() are item numbers of
// mnuFile_Click, not positions in this list; 6 is also the item CalculateWithDebugScript runs.
const std::vector<MenuItem>& toolbarButtons()
{
    static const std::vector<MenuItem> buttons =
        {
            {6641, "", file(2)},
            {411, "", file(0)},
            {413, "", file(1)},
            {5282, "", file(4)},
            {5397, "", file(6)},
            {4411, "", file(13)},
            {5284, "", [](MainForm& w) { w.InputOptionsCommand(); }},
            {2527, "", [](MainForm& w) { w.vehicleTab().mnuDSH(0); }},
            {7700, "", shapes(607)},
            {7701, "", shapes(606)},
            {1243, "?",
             [](MainForm&) {
        common::BeepMsgBox(ToolbarHintText(), common::MB_OK, common::MB_ICONINFORMATION, common::GetPhrase(3441));
             }},
            {3410, "", [](MainForm& w) { OpenProductDatabase(w); }},
    };
    return buttons;
}

// Phrase 0 gives the separator mark, a negative number takes the literal text, and a positive one
// looks up the phrase and appends the text. The entry {968, "..."} becomes phrase 968 followed by
// three dots.
std::string ItemCaption(const MenuItem& item)
{
    if (item.phrase == 0)
        return "-";
    return item.phrase < 0 ? std::string(item.text) : common::GetPhrase(item.phrase) + item.text;
}

// The debug switch is read on each call, so a caption list built earlier does not follow a later
// change until visibility is asked for again.
bool ItemVisible(const MenuItem& item)
{
    switch (item.shown) {
    case ItemShown::Never: return false;
    case ItemShown::WithDebugSwitch: return calc::programModeFlags().ExcelDebug;
    default: return true;
    }
}

// Runs the ordinary file command 6 with DebugScript switched on for its duration. The flag is
// cleared as soon as the command returns, so work put off until later would no longer see it.
void CalculateWithDebugScript(MainForm& window)
{
    auto& flags = calc::programModeFlags();
    flags.DebugScript = true;
    // The destructor clears the flag even when the command throws, so a later normal calculation
    // does not inherit it. It sets false instead of restoring an earlier value.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{flags.DebugScript};
    window.mnuFile_Click(6);
}

} // namespace planner
