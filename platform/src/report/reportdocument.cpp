/*
 * Turns a finished document into plain text and collects the texts or marks of one page. The dump
 * has a heading for each page and one indented line for each primitive, in the order the page
 * holds them, so a changed position, style or paint order shows as a changed line.
 */
#include "platform/reportdocument.h"

#include <QByteArrayView>
#include <QtGlobal>

#include <sstream>

namespace platform::report {

namespace {

const char* alignName(Qt::Alignment align)
{
    // Right is tested before centre, and what is neither counts as left.
    if (align & Qt::AlignRight)
        return "R";
    if (align & Qt::AlignHCenter)
        return "C";
    return "L";
}

std::string colourName(const QColor& colour) { return colour.isValid() ? colour.name().toStdString() : "none"; }

void dumpRect(std::ostringstream& out, const QRect& r)
{
    out << r.x() << ' ' << r.y() << ' ' << r.width() << ' ' << r.height();
}

void dumpPrimitive(std::ostringstream& out, const Primitive& p)
{
    // Each kind prints only its own members: a line has end points, while text, rectangles and
    // images use the rectangle.
    switch (p.kind) {
    case Primitive::Kind::Text:
        out << "text ";
        dumpRect(out, p.rect);
        // A bold 10-point text on yellow reads: text 0 0 1440 240 L "Arial" 10 bold on #ffff00
        // "Total". The fill part is left out when there is no valid colour.
        out << ' ' << alignName(p.align) << " \"" << p.style.face.toStdString() << "\" " << p.style.points
            << (p.style.bold ? " bold" : "") << (p.style.italic ? " italic" : "");
        if (p.fill.isValid())
            out << " on " << colourName(p.fill);
        out << " \"" << p.text.toStdString() << '"';
        break;
    case Primitive::Kind::Line:
        out << "line " << p.from.x() << ' ' << p.from.y() << ' ' << p.to.x() << ' ' << p.to.y() << ' ' << p.penWidth;
        break;
    case Primitive::Kind::Rect:
        out << "rect ";
        dumpRect(out, p.rect);
        out << ' ' << colourName(p.pen) << ' ' << colourName(p.fill);
        break;
    case Primitive::Kind::Image: {
        out << "image ";
        dumpRect(out, p.rect);
        const QImage& img = p.image;
        // The view borrows the image's pixels without copying them, so it must not outlive img.
        // The checksum stands for the pixel content; a null image has none and prints 0.
        const auto bytes = QByteArrayView(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        out << ' ' << img.width() << 'x' << img.height() << " #" << (img.isNull() ? 0 : qChecksum(bytes));
        break;
    }
    case Primitive::Kind::Mark: out << "mark " << p.text.toStdString(); break;
    }
}

std::vector<QString> textsOf(const Document& doc, int pageIndex, Primitive::Kind kind)
{
    std::vector<QString> texts;
    // Page indexes start at 0, although dump numbers pages from 1. An index outside the document
    // gives an empty list.
    if (pageIndex < 0 || pageIndex >= doc.pageCount())
        return texts;
    for (const Primitive& p : doc.pages[static_cast<std::size_t>(pageIndex)].items)
        if (p.kind == kind)
            texts.push_back(p.text);
    return texts;
}

} // namespace

std::string Document::dump() const
{
    std::ostringstream out;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        out << "page " << i + 1 << '\n';
        for (const Primitive& p : pages[i].items) {
            out << "  ";
            dumpPrimitive(out, p);
            out << '\n';
        }
    }
    return out.str();
}

std::vector<QString> Document::marksOnPage(int pageIndex) const { return textsOf(*this, pageIndex, Primitive::Kind::Mark); }

std::vector<QString> Document::textsOnPage(int pageIndex) const { return textsOf(*this, pageIndex, Primitive::Kind::Text); }

} // namespace platform::report
