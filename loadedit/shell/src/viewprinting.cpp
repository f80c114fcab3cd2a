/*
 * Prints a load on one page: a title, the main picture and the plan picture, each in its own band.
 * Both pictures go through the same draw function in two passes, for which the load's view
 * rectangles and drawing flag are changed and afterwards put back.
 */
#include "loadedit/viewprinting.h"

#include "loadedit/messages.h"

#include <loadedit/blocklists.h>
#include <loadedit/recalculate.h>

#include <cstdio>

namespace loadedit {

PrintBands PrintPageBands(const ScreenRect& page)
{
    // For a page 800 high from top 0, m is 100, T is 160 and q is 40: the title takes 0 to 160,
    // the main picture 200 to 440 and the plan 520 to 760.
    const int H = page.bottom - page.top, m = H / 8, T = H / 5, q = T / 4;
    return {{page.left + m, 0, page.right - m, T},
            {page.left + m, T + q, page.right - m, 3 * T - q},
            {page.left + m, 3 * T + q, page.right - m, 5 * T - q}};
}

std::string PrintProgressText(int percent, int pass)
{
    // Each pass fills half of the scale: 60 percent shows as 30 in the first pass and as 80 in the
    // second.
    const long n = percent / 2 + (pass == 1 ? 50 : 0);
    char text[600];
    std::snprintf(text, sizeof text, "%s %ld%s %s", PhraseText(2508).c_str(), n, "%", PhraseText(2509).c_str());
    return text;
}

void PrintLoadPage(CLoadModel& load, DrawContext& dc, const ScreenRect& page, const std::string& loadFilePath,
                   const DrawLoadFunction& draw, const StatusFunction& status)
{
    const PrintBands bands = PrintPageBands(page);
    dc.save();
    dc.setFont({"Arial", dc.dpiY() * 5 / 32, 400, 0});
    dc.setTextColour(kBlack);
    dc.setOpaqueBackground(false);
    dc.drawText(bands.title, PhraseText(2049) + " " + loadFilePath, text::Centre | text::VCentre | text::SingleLine);
    const ScreenRect savedMain = load.rectMode0, savedPlan = load.rectMode1;
    const int32_t savedDirect = load.directDrawing;
    for (int pass = 0; pass < 2; ++pass) {
        const int mode = pass == 0 ? kMainPicture : kPlanPicture;
        (mode == kMainPicture ? load.rectMode0 : load.rectMode1) = pass == 0 ? bands.main : bands.plan;
        Recalculate(load, mode, 1);
        // The count is 64 bits wide and is capped before it goes into the 32-bit field.
        load.shownItemCount = int32_t(std::min<int64_t>(CountAllItems(load), INT32_MAX));
        load.itemRequest = 0;
        load.directDrawing = 1;
        draw(load, dc, [&status, pass](int percent) {
            if (status)
                status(PrintProgressText(percent, pass));
        });
        load.directDrawing = savedDirect;
    }
    load.rectMode0 = savedMain;
    load.rectMode1 = savedPlan;
    dc.restore();
    // An empty text after the last pass clears the progress message.
    if (status)
        status("");
}

} // namespace loadedit
