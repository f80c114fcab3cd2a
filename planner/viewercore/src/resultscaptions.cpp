/*
 * Maps menu items and controls to the phrase numbers of their captions, and picks the File menu
 * entries that depend on how the viewer was started. One constant table holds the fixed
 * assignments: ResultsCaptionTable hands it out whole, while CaptionPhrase looks up a single
 * control. FileMenuCaptionsFor works apart from the table and derives its answer from its three
 * arguments alone. Nothing here fetches phrase text or touches a window; the results are numbers
 * and flags.
 */
#include "results/resultscaptions.h"

#include <cstring>

namespace results {

namespace {

// A row holds a control name, an index and a phrase number. Single controls such as cmdCancel use
// index 0, while a group repeats its name with one row per index. The indexes may have gaps, as
// mnuFile goes from 2 to 4. A phrase number of 0 is a valid entry, as with mnuFile 6. Groups with
// the same captions have rows of their own, so a phrase changed in mnuExport5 needs the same
// change in mnuExport7 to keep them alike.
constexpr CaptionEntry kCaptions[] = {
    {"mnuBar", 0, 5}, {"mnuBar", 1, 4}, {"mnuBar", 2, 2215}, {"mnuBar", 3, 6085}, {"mnuBar", 4, 4025},
    {"mnuBar", 5, 684}, {"mnuBar", 6, 6925}, {"mnuBar", 7, 4685}, {"mnuBar", 8, 1225}, {"mnuBar", 9, 7},
    {"mnuFile", 1, 93}, {"mnuFile", 2, 90}, {"mnuFile", 4, 654}, {"mnuFile", 5, 655}, {"mnuFile", 6, 0},
    {"mnuFile", 10, 2999}, {"mnuFile", 11, 5376}, {"mnuFile", 12, 3720}, {"mnuFile", 13, 3807},
    {"mnuFile", 14, 2252}, {"mnuFile", 15, 4329}, {"mnuFile", 16, 0},
    {"mnuCustom", 0, 656},
    {"mnuPrevwOrder", 1, 3700}, {"mnuPrevwOrder", 2, 3702}, {"mnuPrnOrder", 1, 3700}, {"mnuPrnOrder", 2, 3702},
    {"mnuRCPP", 1, 3700}, {"mnuRCPP", 2, 3702}, {"mnuRCPrint", 1, 3700}, {"mnuRCPrint", 2, 3702},
    {"mnuEdit", 1, 658}, {"mnuEdit", 2, 659}, {"mnuEdit", 3, 657}, {"mnuEdit", 4, 42},
    {"mnuView", 2, 3638}, {"mnuView", 4, 660}, {"mnuView", 5, 0}, {"mnuView", 6, 2575}, {"mnuView", 7, 2568},
    {"mnuView", 8, 1269}, {"mnuView", 10, 0}, {"mnuView", 11, 4094}, {"mnuView", 12, 2640}, {"mnuView", 14, 2671},
    {"mnuView", 15, 0}, {"mnuView", 16, 1808}, {"mnuView", 17, 0}, {"mnuView", 18, 4911},
    {"mnuLabel", 1, 661}, {"mnuLabel", 2, 662}, {"mnuLabel", 3, 6280},
    {"mnuAlert", 1, 1271}, {"mnuAlert", 2, 1270},
    {"mnuBuild", 1, 2641}, {"mnuBuild", 2, 4095}, {"mnuBV", 1, 2641}, {"mnuBV", 2, 4095},
    {"mnuSides", 1, 2639}, {"mnuSides", 2, 4095},
    {"mnuRPTStyle", 1, 4912}, {"mnuRPTStyle", 2, 4913},
    {"mnuExport", 1, 3605}, {"mnuExport", 2, 1705}, {"mnuExport", 3, 670}, {"mnuExport", 4, 674},
    {"mnuSinfo", 1, 1706}, {"mnuSinfo", 2, 1707}, {"mnuSinfo", 3, 1708},
    {"mnuExport2", 1, 671}, {"mnuExport2", 2, 672}, {"mnuExport2", 3, 616}, {"mnuExport2", 4, 1712},
    {"mnuExport5", 1, 3919}, {"mnuExport5", 2, 3626}, {"mnuExport5", 3, 3625}, {"mnuExport5", 4, 3624},
    {"mnuExport5", 5, 3623}, {"mnuExport5", 6, 3622}, {"mnuExport5", 7, 3621}, {"mnuExport5", 8, 1332},
    {"mnuExport7", 1, 3919}, {"mnuExport7", 2, 3626}, {"mnuExport7", 3, 3625}, {"mnuExport7", 4, 3624},
    {"mnuExport7", 5, 3623}, {"mnuExport7", 6, 3622}, {"mnuExport7", 7, 3621}, {"mnuExport7", 8, 1332},
    {"mnuExport3", 1, 675}, {"mnuExport3", 2, 676}, {"mnuExport3", 3, 1712}, {"mnuExport3", 4, 3703},
    {"mnuExport8", 1, 861}, {"mnuExport8", 2, 3704}, {"mnuPDF", 1, 861}, {"mnuPDF", 2, 3704},
    {"mnuColour", 1, 3747}, {"mnuColour", 2, 3748},
    {"mnuImage", 1, 685}, {"mnuImage", 2, 2522}, {"mnuImage", 3, 1098},
    {"mnuWPP", 1, 6926}, {"mnuWPP", 2, 6924},
    {"mnuCatalog", 1, 6927}, {"mnuCatalog", 2, 6928}, {"mnuCatalog", 3, 6929}, {"mnuCatalog", 4, 6930},
    {"mnuCatalog", 5, 6890},
    {"mnuCatalogNew", 1, 4311}, {"mnuCatalogNew", 2, 4312}, {"mnuCatalogNew", 3, 6885},
    {"mnuDesc", 1, 6891}, {"mnuDesc", 2, 6892},
    {"mnuemail", 1, 4686}, {"mnuemail", 2, 4687}, {"mnuemail", 3, 2693}, {"mnuRCemail", 1, 4686},
    {"mnuRCemail", 2, 4687},
    {"mnuAttach", 1, 1332}, {"mnuAttach", 2, 3705},
    {"mnuhelpDesk", 1, 2686}, {"mnuhelpDesk", 2, 2685},
    {"mnuInternet", 1, 1226},
    {"mnuHelp", 1, 20}, {"mnuHelp", 2, 38}, {"mnuHelp", 3, 19}, {"mnuHelp", 4, 159}, {"mnuHelp", 5, 6257},
    {"mnuHelp", 6, 4781}, {"mnuHelp", 8, 4419},
    {"mnuRCitem", 1, 6375}, {"mnuRCitem", 2, 6372}, {"mnuRCitem", 3, 3980}, {"mnuRCitem", 4, 3758},
    {"mnuRCitem", 5, 3757}, {"mnuRCitem", 6, 3618}, {"mnuRCitem", 7, 6374}, {"mnuRCitem", 8, 6371},
    {"mnuRCitem", 9, 3954}, {"mnuRCitem", 10, 1928}, {"mnuRCitem", 11, 3949}, {"mnuRCitem", 12, 3969},
    {"mnuRCitem", 13, 3713}, {"mnuRCitem", 14, 3747}, {"mnuRCitem", 15, 2522}, {"mnuRCitem", 16, 0},
    {"mnuRCitem", 17, 129}, {"mnuRCitem", 18, 3720}, {"mnuRCitem", 19, 3807}, {"mnuRCitem", 20, 0},
    {"mnuRCitem", 21, 1898}, {"mnuRCitem", 22, 0}, {"mnuRCitem", 23, 4094}, {"mnuRCitem", 24, 0},
    {"mnuRCitem", 25, 2640}, {"mnuRCitem", 26, 0}, {"mnuRCitem", 27, 1715}, {"mnuRCitem", 28, 0},
    {"mnuRCitem", 29, 1716}, {"mnuRCitem", 30, 0}, {"mnuRCitem", 31, 4685}, {"mnuRCitem", 32, 0},
    {"mnuRCitem", 33, 42}, {"mnuRCitem", 34, 0}, {"mnuRCitem", 35, 1644}, {"mnuRCitem", 36, 0},
    {"mnuRCitem", 37, 1808},
    {"mnuSV", 1, 2639}, {"mnuSV", 2, 1709}, {"mnuSV", 3, 0}, {"mnuSV", 4, 2635}, {"mnuSV", 5, 2636},
    {"mnuSV", 6, 2637}, {"mnuSV", 7, 2638},
    {"mnuShowAll", 1, 68}, {"mnuShowAll", 2, 855},
    {"frmMVG", 0, 3845}, {"lblcView", 0, 6377}, {"cmdRot", 0, 3835}, {"cmdCP", 0, 1717}, {"cmdCPTip", 0, 1720},
    {"Fra3SS", 0, 3863}, {"CmdClose", 0, 4436}, {"cmdCancel", 0, 2}, {"Fra3Rot", 0, 3753}, {"CmdFP", 0, 3991},
    {"chk3sw", 0, 3757}, {"chk3sContent", 0, 3758}, {"chk3Oflaps", 0, 3954}, {"chkAxle", 0, 1644},
    {"chkSCFlag", 0, 994}, {"CmdSummary", 0, 1721}, {"CmdOR", 0, 1722},
    {"CmdSSTip", 2, 1723}, {"CmdSSTip", 3, 1724}, {"CmdSSTip", 5, 1725}, {"CmdSSTip", 6, 1726},
    {"CmdSSTip", 7, 1788}, {"CmdSSTip", 8, 1789},
    {"optColour", 1, 2632}, {"optColour", 2, 2631}, {"chklabel", 0, 2633}, {"chkCF", 0, 4093},
    {"cmdFO", 0, 3990}, {"chk3SL", 0, 3713},
    {"tbargMVG", 1, 1242}, {"tbargMVG", 2, 981}, {"tbargMVG", 3, 3706}, {"tbargMVG", 4, 3707},
    {"tbargMVG", 5, 982}, {"tbargMVG", 6, 3615}, {"tbargMVG", 7, 898}, {"tbargMVG", 8, 2527},
    {"tbargMVG", 9, 3012}, {"tbargMVG", 11, 984}, {"tbargMVG", 12, 985}, {"tbargMVG", 14, 988},
    {"tbargMVG", 16, 6875}, {"tbargMVG", 17, 42}, {"tbargMVG", 19, 3708}, {"tbargMVG", 20, 3709},
};

} // namespace

// The span points into the constant table, which lives as long as the program, so callers may keep
// it.
std::span<const CaptionEntry> ResultsCaptionTable()
{
    return kCaptions;
}

// Scans from the top, and the first row with both index and name equal wins, so a second row for
// the same pair would have no effect here. Names must match in case too: CmdClose is found,
// cmdClose is not. For example, mnuHelp with index 3 gives 19.
int16_t CaptionPhrase(const char* control, int16_t index)
{
    // The cheap index test comes first and spares the string compare for rows with another index.
    for (const CaptionEntry& entry : kCaptions)
        if (entry.index == index && std::strcmp(entry.control, control) == 0)
            return entry.phrase;
    // A row whose phrase is 0 gives the same answer, so callers can't tell it from a missing row
    // such as mnuHelp 7.
    return 0;
}

FileMenuCaptions FileMenuCaptionsFor(int16_t openedFromFile, int16_t viewerOnly, bool linkActive)
{
    FileMenuCaptions captions;
    // viewerOnly counts only when a file was opened: both set give 4682, an opened file alone
    // gives 90, and without one the result is 8.
    captions.exitPhrase = openedFromFile && viewerOnly ? 4682 : openedFromFile ? 90 : 8;
    // Compares with -1, the value OpenStoredSolution stores for an opened file. In that case both
    // flags come out false, even with an active link.
    captions.exportAndExitShown = openedFromFile != -1 && linkActive;
    captions.helpItem5Shown = openedFromFile != -1;
    return captions;
}

} // namespace results
