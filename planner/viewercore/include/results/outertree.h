#pragma once
// Small operations of the viewer module on the current load's outer tree (an
// outer, its inners and the outers they place) and on texts. Inners are taken by
// sequence number. Each kernel call's answer is left in common::LastKernelStatus;
// none of them reports an error: a missing outer or inner is passed over.

#include <cstdint>
#include <span>
#include <string>

#include <scenecore/gk.h>

namespace results {

// The index of the cell before picture n's 50 cells in the diagram table.
int32_t DiagramRow(int16_t picture);

// Deletes every inner of the outer, last first; the outers they place stay.
void DeleteAllInners(GkHandle outer);
// Deletes the outers the inners place, last inner first.
void DeleteInnerOuters(GkHandle outer);
// The same, but the outer placed by the first inner stays.
void DeleteInnerOutersKeepFirst(GkHandle outer);
// The placed outers, then the outer itself.
void DeleteOuterTree(GkHandle outer);
// The temporary outers and the four contexts of picture n.
void ClearDiagramTempOuters(int16_t picture);

// -1 for a stacked load (5006 is 2 or 3), else 0.
int16_t IsStackedSolution(GkHandle outer);
// The outer itself, or for a stacked load the outer its content inner places.
GkHandle LoadUnitOuter(GkHandle outer);
// -1 when the outer placed by the first inner is a pallet base (level 50).
int16_t HasPalletBase(GkHandle outer);
// The face colour of a pallet load's cases.
int32_t PalletLoadBoxColour(GkHandle productOuter);
// 1-based place of the outer's key among the existing "nqProduct1" to
// "nqProduct200" (compared without case); 0 when it names none of them.
int16_t ProductOrdinal(GkHandle outer);
// The picture of the first existing product from k (0 counts as 1) to 200, else 0.
int32_t FirstExistingProductDiagram(int16_t start);
// The content view's orientation for the focus outer's first content item.
int16_t ContentViewOrientation(GkHandle context);
// Position of the id in the window's diagram ids, or -1.
int32_t FindDiagramIndex(int32_t diagramId, std::span<const int32_t> diagramIds);

// Trims text; when that took k blanks off, text gets them back at its end and
// padded at its start, else both are the trimmed text.
void AlignTrimmedText(std::string& text, std::string& padded);
std::string StripTrailingAmp(const std::string& text);
// The text after the last "\\", "/" or ":".
std::string PathFileName(const std::string& path);
// Highlights the control face (5164: 1-3 names face style 2000-2002; 0 none): on
// adds 768, and 1 more for variant 0; off takes the highlight off again.
void ToggleFaceHighlight(GkHandle outer, bool on, int16_t variant);
// name, or name(1), name(2), ... : the first that is no folder in parent.
std::string UniqueFolderName(const std::string& parent, const std::string& name);
// The larger value, rounded to a whole number with halves to even.
double MaxOf(double a, double b);

} // namespace results
