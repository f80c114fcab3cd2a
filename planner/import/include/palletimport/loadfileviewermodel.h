#pragma once
// The load-file viewer's state and rules without its window: the captions of its
// three modes, the columns of its pack grid, the question asked on closing, the
// exported flag, and the stepping through the order lines of an order-fulfilment
// file with one include flag per line. The window binds its controls to this.

#include <functional>
#include <string>
#include <vector>

namespace palletimport {

// The viewer's modes (its iMode): a pallet load, a secondary pack, or the pallet
// loads of an order-fulfilment file one order line at a time.
enum class ViewerMode : int { PalletLoad = 1, SecondaryPack = 2, OrderFulfilment = 3 };

std::string ViewerCaption(ViewerMode mode);

// One column of the viewer's grid of secondary packs; widthW is the width in capital
// W letters of the form's font (0 for a hidden column, which is never read).
struct ViewerGridColumn {
    std::string header;
    int widthW = 0;
    bool hidden = false;
};

// The grid's columns: nine visible and eight hidden for a pallet load; for a pack
// the same without the count column (eight visible). loadType is the import's
// (12 for an order-fulfilment file); english when the analysis is in inches.
std::vector<ViewerGridColumn> ViewerGridColumns(ViewerMode mode, int loadType, bool english);

// The question asked when the viewer closes with nothing exported (Yes, No, Cancel).
struct ViewerCloseQuestion {
    std::string text;
    std::string title;
};
ViewerCloseQuestion ViewerCloseQuestionFor(ViewerMode mode);

// The order lines of an order-fulfilment file: the count, the current line (from
// 1), an include flag per line, and the enabled state of the two step buttons.
class OrderLineStepper {
public:
    // A file of count lines was read: line 1 current, every line included, both
    // step buttons enabled.
    void reset(int count);

    int count() const { return m_count; }
    int current() const { return m_current; }
    bool included(int line) const;
    // The include box of the current line.
    void setCurrentIncluded(bool include);
    int includedCount() const;

    // The step buttons: reading the line is the window's (it rebuilds, writes and
    // draws it); a step that cannot be made only updates the buttons. A line that
    // cannot be read leaves the previous line current. True when the line moved.
    using LineReader = std::function<bool(int line)>;
    bool next(const LineReader& read);
    bool previous(const LineReader& read);
    bool nextEnabled() const { return m_nextEnabled; }
    bool previousEnabled() const { return m_previousEnabled; }

    // "2 of 3": the current line, phrase "of" and the count.
    std::string label() const;

private:
    bool step(int delta, const LineReader& read);

    int m_count = 0;
    int m_current = 1;
    std::vector<bool> m_included;
    bool m_nextEnabled = true;
    bool m_previousEnabled = true;
};

} // namespace palletimport
