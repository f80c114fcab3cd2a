#pragma once
// What a report run produces: pages, each a display list of primitives placed
// in twips on the sheet (0, 0 is the paper's top-left corner). The renderers
// paint these lists; the dump gives one line per primitive so that checks can
// compare whole runs as text.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <string>
#include <vector>

namespace platform::report {

// Letter portrait in twips, the page every designer is laid out on.
constexpr int kLetterWidth = 12240;
constexpr int kLetterHeight = 15840;
constexpr int kTwipsPerInch = 1440;

struct TextStyle {
    QString face = "Arial";
    double points = 10.0;
    bool bold = false;
    bool italic = false;
    QColor colour = Qt::black;
};

// A text box can show the page number or the page count; both are known only
// once the whole document is laid out.
enum class PageField { None, PageNumber, PageCount };

struct Primitive {
    enum class Kind { Text, Line, Rect, Image, Mark };
    Kind kind = Kind::Text;
    QRect rect; // text, rectangle and image box
    QPoint from, to; // a line's ends
    QString text; // a text run's line, or a mark's report name
    TextStyle style;
    Qt::Alignment align = Qt::AlignLeft;
    QColor pen = Qt::black;
    QColor fill; // invalid: transparent
    int penWidth = 15;
    QImage image;
    PageField field = PageField::None;
};

struct Page {
    std::vector<Primitive> items;
};

struct Document {
    QSize pageSize { kLetterWidth, kLetterHeight };
    std::vector<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // One line per primitive, pages introduced by "page n"; identical for
    // identical runs (images by size and checksum).
    std::string dump() const;
    // The marks of a page: the reports whose output starts on it, in order.
    std::vector<QString> marksOnPage(int pageIndex) const;
    // Every text run of a page, in display-list order.
    std::vector<QString> textsOnPage(int pageIndex) const;
};

} // namespace platform::report
