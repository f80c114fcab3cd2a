#pragma once
// The blocks of a report page that are not product tables: the axle block, the
// views of the current container in the page layout iPRNSEL with a picture's
// four side views, and the six user-text lines.

#include <cstdint>
#include <string>

namespace reports {

// Nine lines of axle positions, supports, section boundaries and weights of the
// current container below the title; y is left below the last line.
void DrawAxleReportBlock(int32_t x, int32_t& y);
// The contexts key & "a" .. "d" in the four quarters of the rectangle.
void DrawSideViewQuadrants(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& key);
// The view area at (x, y) by OutputState and the layout iPRNSEL; another layout
// number is told to the user and draws nothing. Sets RptViewBlockHeight.
void DrawViewsByLayout(int32_t& x, int32_t& y);
// The six user-text lines in the user's font (or font 0); y moves down by 112.
void DrawUserTextLines(int32_t& x, int32_t& y);

} // namespace reports
