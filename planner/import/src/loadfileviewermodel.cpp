/*
 * Supplies the load file viewer with its caption, grid columns and closing question for each mode,
 * and keeps the position while the user steps through order lines. The column list depends on mode
 * and load type, and the rows must be built to the same layout. OrderLineStepper needs reset
 * before use; next and previous then move one line at a time through a reader callback that may
 * refuse the move.
 */
#include "palletimport/loadfileviewermodel.h"

#include "common/phrases.h"

#include <algorithm>

namespace palletimport {
namespace {

// Load types whose unit load counts secondary packs (its 5216), not primary packs:
// their grid hides the primary-packs column and heads the count column "packs".
bool CountsSecondaryPacks(int loadType)
{
    return loadType == 1 || (loadType >= 12 && loadType <= 15);
}

std::string Phrase(int number)
{
    return common::GetPhrase(number);
}

} // namespace

std::string ViewerCaption(ViewerMode mode)
{
    switch (mode) {
    case ViewerMode::SecondaryPack: return "View Secondary Pack";
    case ViewerMode::OrderFulfilment: return "View order fulfilment Display Pallet Loads";
    case ViewerMode::PalletLoad: break;
    }
    return "View Load File";
}

std::vector<ViewerGridColumn> ViewerGridColumns(ViewerMode mode, int loadType, bool english)
{
    // Nine leading columns and eight zero-width hidden ones make 17; secondary pack mode drops
    // index 4, the count column, and so has 16. A row's cells must follow the same order and the
    // same removal, or values land under the wrong heading.
    const bool packs = CountsSecondaryPacks(loadType);
    // Phrase 1473 is the file-missing title here, so the metric unit is written out.
    const std::string weightUnit = english ? Phrase(1474) : std::string("kg");
    std::vector<ViewerGridColumn> columns = {
        {"#", 2, false},
        {Phrase(4965) + " " + Phrase(5175), 7, false},
        {Phrase(745), 4, false},
        {Phrase(539), 5, packs && mode != ViewerMode::SecondaryPack},
        {Phrase(packs ? 3113 : 3118), 7, false},
        {Phrase(567), 11, false},
        {Phrase(english ? 3424 : 3423), 11, false},
        {Phrase(4760) + " (" + weightUnit + ")", 5, false},
        {Phrase(3416), 8, false},
    };
    if (mode == ViewerMode::SecondaryPack)
        columns.erase(columns.begin() + 4);
    for (int hidden : {2674, 3375, 3841, 2675, 2677, 2678, 7366, 2289})
        columns.push_back({Phrase(hidden), 0, true});
    return columns;
}

ViewerCloseQuestion ViewerCloseQuestionFor(ViewerMode mode)
{
    const bool pack = mode == ViewerMode::SecondaryPack;
    const int title = pack ? 5588 : mode == ViewerMode::OrderFulfilment ? 6482 : 4274;
    return {Phrase(pack ? 4814 : 4812) + "\n\n" + Phrase(4813), Phrase(title)};
}

void OrderLineStepper::reset(int count)
{
    // A negative count becomes 0. The current line is 1 even then, which is why the methods that
    // index the flags check the range first.
    m_count = std::max(count, 0);
    m_current = 1;
    m_included.assign(static_cast<size_t>(m_count), true);
    m_nextEnabled = true;
    m_previousEnabled = true;
}

bool OrderLineStepper::included(int line) const
{
    return line >= 1 && line <= m_count && m_included[static_cast<size_t>(line - 1)];
}

void OrderLineStepper::setCurrentIncluded(bool include)
{
    if (m_current >= 1 && m_current <= m_count)
        m_included[static_cast<size_t>(m_current - 1)] = include;
}

int OrderLineStepper::includedCount() const
{
    return static_cast<int>(std::count(m_included.begin(), m_included.end(), true));
}

bool OrderLineStepper::next(const LineReader& read)
{
    // At the last line the reader is not called at all. The button state is set after step,
    // because step switches both on: with 3 lines, moving from 2 to 3 leaves next off and previous
    // on.
    const bool moved = m_current < m_count && step(1, read);
    m_nextEnabled = m_current < m_count;
    return moved;
}

bool OrderLineStepper::previous(const LineReader& read)
{
    const bool moved = m_current > 1 && step(-1, read);
    m_previousEnabled = m_current > 1;
    return moved;
}

// Both buttons are off while the line is read and on again afterwards; the caller
// then switches off the one that has reached its end.
bool OrderLineStepper::step(int delta, const LineReader& read)
{
    m_nextEnabled = m_previousEnabled = false;
    const int from = m_current;
    m_current += delta;
    // The reader is given the new line, and m_current already holds it during the call. An empty
    // reader counts as success; a refused read puts the old line back.
    const bool ok = !read || read(m_current);
    if (!ok)
        m_current = from;
    m_nextEnabled = m_previousEnabled = true;
    return ok;
}

std::string OrderLineStepper::label() const
{
    return std::to_string(m_current) + " " + Phrase(1024) + " " + std::to_string(m_count);
}

} // namespace palletimport
