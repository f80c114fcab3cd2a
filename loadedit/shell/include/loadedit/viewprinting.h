#pragma once
// The one page the views print: a title band with the load file's path, the
// load in the main view's direction and, below it, the current layer's plan,
// each with every item shown, between side margins of an eighth of the page
// height. The status bar follows the drawing.

#include "loadedit/viewpictures.h"

#include <loadedit/loaddrawing.h>

#include <functional>
#include <string>

namespace loadedit {

struct PrintBands {
    ScreenRect title, main, plan;
};
// With H the page height, m = H / 8, T = H / 5, q = T / 4: the title from 0 to
// T, the main picture from T + q to 3T - q, the plan from 3T + q to 5T - q.
PrintBands PrintPageBands(const ScreenRect& page);
// The status text while picture pass (0 or 1) is percent done.
std::string PrintProgressText(int percent, int pass);

using DrawLoadFunction = std::function<void(CLoadModel&, DrawContext&, const DrawProgress&)>;
using StatusFunction = std::function<void(const std::string&)>;
// Draws the page on dc; the load's picture rectangles are put back after, and
// the status text cleared.
void PrintLoadPage(CLoadModel& load, DrawContext& dc, const ScreenRect& page, const std::string& loadFilePath,
                   const DrawLoadFunction& draw, const StatusFunction& status);

} // namespace loadedit
