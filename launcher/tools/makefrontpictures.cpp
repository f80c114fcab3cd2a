// Draws the pictures of the example installation: into its system folder the
// front menu's "products.dib" (goods of several kinds), "truck213_s1.dib" (a
// curtain-sided truck) and "truck213_s2.dib" (a container on its chassis), and
// into its program folder the site's logo "Mainlogo.BMP" that the site
// administrator shows; 24-bit BMP files at the size they are shown. Shapes
// only, no text, so no fonts or display are needed.

#include "platform/files.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QString>

#include <cstdio>

namespace {

const QColor kCarton(196, 150, 92), kCartonDark(150, 108, 60), kDrum(40, 90, 160), kPallet(170, 130, 80);

// A box in a simple oblique projection: front face, top and right side.
void drawBox(QPainter& p, double x, double y, double w, double h, double d, const QColor& colour)
{
    const double dx = d * 0.6, dy = d * 0.4;
    p.setPen(QPen(colour.darker(170), 1));
    p.setBrush(colour);
    p.drawRect(QRectF(x, y, w, h));
    p.setBrush(colour.lighter(125));
    p.drawPolygon(QPolygonF({QPointF(x, y), QPointF(x + dx, y - dy), QPointF(x + w + dx, y - dy), QPointF(x + w, y)}));
    p.setBrush(colour.darker(125));
    p.drawPolygon(QPolygonF(
        {QPointF(x + w, y), QPointF(x + w + dx, y - dy), QPointF(x + w + dx, y + h - dy), QPointF(x + w, y + h)}));
}

void drawDrum(QPainter& p, double x, double y, double w, double h, const QColor& colour)
{
    p.setPen(QPen(colour.darker(170), 1));
    p.setBrush(colour);
    p.drawRect(QRectF(x, y + w * 0.15, w, h - w * 0.3));
    p.drawEllipse(QRectF(x, y + h - w * 0.3, w, w * 0.3));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(x + 1, y + h - w * 0.3, w - 1, w * 0.15));
    p.setPen(QPen(colour.darker(170), 1));
    p.setBrush(colour.lighter(140));
    p.drawEllipse(QRectF(x, y, w, w * 0.3));
    for (double band : {0.4, 0.7})
        p.drawLine(QPointF(x, y + h * band), QPointF(x + w, y + h * band));
}

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(192, 192, 192));
    return image;
}

QImage products()
{
    QImage image = canvas(203, 153);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A pallet with a stack of cartons, a drum and a loose carton.
    drawBox(p, 10, 128, 96, 8, 40, kPallet);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col)
            drawBox(p, 10 + col * 48, 96 - row * 32, 48, 32, 40, (row + col) % 2 ? kCarton : kCartonDark);
    drawDrum(p, 138, 70, 44, 70, kDrum);
    drawBox(p, 120, 112, 34, 26, 20, kCarton.lighter(110));
    p.setPen(QPen(QColor(80, 80, 80), 2));
    p.drawLine(4, 146, 199, 146);
    return image;
}

void drawWheel(QPainter& p, double x, double y, double r)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(x, y), r, r);
    p.setBrush(QColor(170, 170, 170));
    p.drawEllipse(QPointF(x, y), r * 0.45, r * 0.45);
}

void drawCab(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour.darker(170), 1));
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({QPointF(228, 58), QPointF(262, 58), QPointF(280, 92), QPointF(280, 126),
                             QPointF(228, 126)}));
    p.setBrush(QColor(170, 210, 235));
    p.drawPolygon(QPolygonF({QPointF(240, 64), QPointF(258, 64), QPointF(272, 92), QPointF(240, 92)}));
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(20, 124, 260, 6));
}

QImage truck(bool container)
{
    QImage image = canvas(285, 153);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(80, 80, 80), 2));
    p.drawLine(2, 146, 283, 146);
    if (container) {
        // A sea container: corrugated steel with its corner castings.
        const QColor steel(178, 60, 44);
        p.setPen(QPen(steel.darker(160), 1));
        p.setBrush(steel);
        p.drawRect(QRectF(16, 40, 204, 82));
        for (double x = 24; x < 218; x += 8)
            p.drawLine(QPointF(x, 44), QPointF(x, 118));
        p.setBrush(QColor(90, 90, 90));
        for (double x : {16.0, 212.0})
            for (double y : {40.0, 114.0})
                p.drawRect(QRectF(x, y, 8, 8));
        drawCab(p, QColor(235, 235, 235));
    } else {
        // A curtain-sider with its load showing through an open bay.
        const QColor curtain(40, 110, 70);
        p.setPen(QPen(curtain.darker(160), 1));
        p.setBrush(curtain);
        p.drawRect(QRectF(16, 34, 204, 88));
        p.setBrush(QColor(230, 230, 225));
        p.drawRect(QRectF(120, 38, 96, 80));
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                drawBox(p, 124 + col * 30, 92 - row * 26, 28, 24, 0, (row + col) % 2 ? kCarton : kCartonDark);
        drawCab(p, QColor(200, 40, 40));
    }
    for (double x : {44.0, 72.0, 188.0, 256.0})
        drawWheel(p, x, 132, 13);
    return image;
}

// A site's own mark: a stack of cartons under an arch, in the site's colours.
QImage logo()
{
    QImage image = canvas(96, 96);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(8, 8, 80, 80), 0, 180 * 16);
    drawBox(p, 20, 64, 28, 20, 10, kCarton);
    drawBox(p, 48, 64, 28, 20, 10, kCartonDark);
    drawBox(p, 34, 44, 28, 20, 10, kCarton.lighter(110));
    p.setPen(QPen(QColor(0, 0, 128), 3));
    p.drawLine(8, 88, 88, 88);
    return image;
}

bool save(const QImage& image, const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP") ||
        !platform::files::writeAtomic(path.toStdString(),
                                      std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        std::fprintf(stderr, "makefrontpictures: %s could not be written\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: makefrontpictures SYSTEM-FOLDER LOGO-FILE\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + "/";
    const std::pair<const char*, QImage> pictures[] = {
        {"products.dib", products()}, {"truck213_s1.dib", truck(false)}, {"truck213_s2.dib", truck(true)}};
    for (const auto& [name, image] : pictures)
        if (!save(image, folder + name))
            return 1;
    return save(logo(), QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
