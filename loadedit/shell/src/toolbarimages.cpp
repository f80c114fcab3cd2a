/*
 * Paints the toolbar's pictures in code instead of loading them from a resource. The table in
 * pictures() fixes which index shows which picture; ToolbarStrip() runs it once, painting each
 * entry into its own cell of one wide image, and ToolbarImage() cuts a single cell out as an icon.
 * The drawing functions work in cell coordinates and may leave pen, brush and font changed,
 * because the strip restores the painter after each.
 */
#include "loadedit/toolbarimages.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace loadedit {
namespace {

// The 16-colour palette's members the pictures use.
const QColor kBlack(0, 0, 0), kNavy(0, 0, 128), kGreen(0, 128, 0), kRed(255, 0, 0), kYellow(255, 255, 0),
    kGrey(128, 128, 128), kSilver(192, 192, 192), kWhite(255, 255, 255), kBlue(0, 0, 255), kOlive(128, 128, 0),
    kLime(0, 255, 0), kMaroon(128, 0, 0);

// Centres the string in the whole cell, so longer strings need a smaller pixel size: the table
// passes 11 for "0" but 7 for "180".
void text(QPainter& p, const QString& s, int pixels)
{
    QFont font("Arial");
    font.setPixelSize(pixels);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kNavy);
    p.drawText(QRect(0, 0, kToolbarImageWidth, kToolbarImageHeight), Qt::AlignCenter, s);
}

void box(QPainter& p, QRect r, const QColor& fill)
{
    p.setPen(kBlack);
    p.setBrush(fill);
    // Qt draws a one-pixel outline one pixel beyond the rectangle's width and height, so {3, 1, 9,
    // 4} covers 10 by 5 pixels.
    p.drawRect(r);
}

void arrow(QPainter& p, QPoint from, QPoint to)
{
    p.setPen(QPen(kBlack, 1));
    p.drawLine(from, to);
    const QPoint d = to - from;
    // Only the direction's signs are kept, so the head has the same size for every shaft length.
    // From (0, 7) to (6, 7) they are 1 and 0, and the strokes run from the tip to (4, 5) and (4,
    // 9).
    const int sx = d.x() > 0 ? 1 : d.x() < 0 ? -1 : 0, sy = d.y() > 0 ? 1 : d.y() < 0 ? -1 : 0;
    // A small head of two strokes back from the tip.
    p.drawLine(to, to - QPoint(2 * sx + 2 * sy, 2 * sy + 2 * sx));
    p.drawLine(to, to - QPoint(2 * sx - 2 * sy, 2 * sy - 2 * sx));
}

void drawPrinter(QPainter& p)
{
    box(p, {3, 1, 9, 4}, kWhite);
    // Painted after the upper sheet, so the body covers the sheet's lower edge.
    box(p, {1, 5, 13, 6}, kSilver);
    box(p, {3, 11, 9, 3}, kWhite);
    p.setPen(kGreen);
    p.drawPoint(12, 7);
}

void drawTick(QPainter& p)
{
    p.setPen(QPen(kGreen, 2));
    p.drawLine(2, 8, 6, 12);
    p.drawLine(6, 12, 13, 2);
}

void drawGrid(QPainter& p)
{
    p.setPen(kNavy);
    // Lines fall at 1, 5, 9 and 13 in both directions, which gives three by three cells.
    for (int i = 1; i <= 13; i += 4) {
        p.drawLine(i, 1, i, 13);
        p.drawLine(1, i, 13, i);
    }
}

// A hand over coloured boxes
void drawHandOverBoxes(QPainter& p)
{
    box(p, {1, 9, 4, 4}, kRed);
    box(p, {6, 9, 4, 4}, kLime);
    box(p, {11, 9, 4, 4}, kBlue);
    p.setPen(kBlack);
    p.setBrush(kWhite);
    p.drawRoundedRect(QRect(5, 1, 6, 6), 2, 2);
    p.drawLine(8, 7, 8, 8);
}

// A green container with an arrow
void drawContainerWithArrow(QPainter& p)
{
    box(p, {1, 5, 11, 7}, kGreen);
    // The arrow has to follow the box: its tip at x = 9 lies inside the green area and would
    // otherwise be painted over.
    arrow(p, {15, 8}, {9, 8});
}

// A yellow box with an arrow
void drawBoxWithArrow(QPainter& p)
{
    box(p, {1, 5, 9, 7}, kYellow);
    arrow(p, {15, 3}, {9, 8});
}

// Arrows inwards from left and right
void drawArrowsFromSides(QPainter& p)
{
    arrow(p, {0, 7}, {6, 7});
    arrow(p, {15, 7}, {9, 7});
}

// Arrows inwards from above and below
void drawArrowsFromAboveAndBelow(QPainter& p)
{
    arrow(p, {7, 0}, {7, 5});
    arrow(p, {7, 14}, {7, 9});
}

// Arrows inwards from all sides
void drawArrowsFromAllSides(QPainter& p)
{
    arrow(p, {0, 7}, {5, 7});
    arrow(p, {15, 7}, {10, 7});
    arrow(p, {7, 0}, {7, 4});
    arrow(p, {7, 14}, {7, 10});
}

// A brush over colour bands
void drawBrushOverBands(QPainter& p)
{
    p.fillRect(QRect(1, 9, 14, 2), kRed);
    p.fillRect(QRect(1, 11, 14, 2), kYellow);
    p.fillRect(QRect(1, 13, 14, 2), kBlue);
    p.setPen(QPen(kMaroon, 2));
    p.drawLine(12, 1, 6, 7);
    // Drawn last so that it covers the lower end of the thick handle line.
    box(p, {3, 6, 3, 2}, kSilver);
}

// A box with a curved arrow
void drawBoxWithCurvedArrow(QPainter& p)
{
    box(p, {1, 6, 8, 8}, kYellow);
    QPainterPath curve;
    curve.moveTo(4, 5);
    // The control point lies above the cell, but the curve only goes halfway towards it: its
    // highest point is y = 0.25 * 5 + 0.5 * -1 + 0.25 * 5 = 2.
    curve.quadTo(8, -1, 13, 5);
    p.setPen(kBlack);
    // The box left a yellow brush behind, with which drawPath would fill the area under the curve.
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    arrow(p, {12, 3}, {13, 6});
}

void drawHatchedBox(QPainter& p)
{
    p.setPen(kBlack);
    p.setBrush(QBrush(kOlive, Qt::BDiagPattern));
    p.drawRect(2, 2, 11, 10);
}

void drawTwoBoxes(QPainter& p)
{
    box(p, {1, 6, 6, 7}, kYellow);
    box(p, {8, 2, 6, 11}, kYellow);
}

// An arrow with a question mark
void drawArrowWithQuestionMark(QPainter& p)
{
    p.setPen(kBlack);
    p.setBrush(kBlack);
    p.drawPolygon(QPolygon({QPoint(1, 1), QPoint(1, 11), QPoint(4, 8), QPoint(7, 13), QPoint(8, 12),
                            QPoint(6, 7), QPoint(9, 7)}));
    QFont font("Arial");
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kNavy);
    p.drawText(QRect(8, 0, 8, 10), Qt::AlignCenter, "?");
}

using Painter = std::function<void(QPainter&)>;

// The strip's pictures in their order.
const std::array<Painter, kToolbarImages>& pictures()
{
    // The position in this list is the index given to ToolbarImage(), so inserting or moving an
    // entry changes the pictures of existing buttons. The list must also be as long as
    // kToolbarImages: a missing entry would be an empty function, and calling it throws.
    static const std::array<Painter, kToolbarImages> all{
        drawPrinter,
        drawTick,
        drawGrid,
        [](QPainter& p) { text(p, "0", 11); },
        [](QPainter& p) { text(p, "90", 9); },
        [](QPainter& p) { text(p, "180", 7); },
        [](QPainter& p) { text(p, "270", 7); },
        [](QPainter& p) { text(p, "1", 11); },
        [](QPainter& p) { text(p, "2", 11); },
        [](QPainter& p) { text(p, "3", 11); },
        [](QPainter& p) { text(p, "4", 11); },
        drawHandOverBoxes,
        drawContainerWithArrow,
        drawBoxWithArrow,
        drawArrowsFromSides,
        drawArrowsFromAboveAndBelow,
        drawArrowsFromAllSides,
        drawBrushOverBands,
        drawBoxWithCurvedArrow,
        drawHatchedBox,
        drawTwoBoxes,
        [](QPainter& p) { text(p, "?", 12); },
        drawArrowWithQuestionMark,
        [](QPainter&) {}, // empty
    };
    return all;
}

} // namespace

const QImage& ToolbarStrip()
{
    // Built on the first call and kept for the rest of the program; later calls return the same
    // image.
    static const QImage strip = [] {
        QImage image(kToolbarImageWidth * kToolbarImages, kToolbarImageHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        for (int i = 0; i < kToolbarImages; ++i) {
            // Without this pair the translations would add up from cell to cell, and the clip of
            // one picture would cut off the next.
            p.save();
            p.translate(i * kToolbarImageWidth, 0);
            // Set after the translation, so the rectangle is in cell coordinates. It keeps strokes
            // at the edge out of the neighbouring picture.
            p.setClipRect(0, 0, kToolbarImageWidth, kToolbarImageHeight);
            pictures()[std::size_t(i)](p);
            p.restore();
        }
        return image;
    }();
    return strip;
}

QIcon ToolbarImage(int index)
{
    // An index outside the strip gets the last picture, the empty one, rather than a copy from
    // beyond the image.
    if (index < 0 || index >= kToolbarImages)
        index = kToolbarImages - 1;
    return QIcon(QPixmap::fromImage(
        ToolbarStrip().copy(index * kToolbarImageWidth, 0, kToolbarImageWidth, kToolbarImageHeight)));
}

} // namespace loadedit
