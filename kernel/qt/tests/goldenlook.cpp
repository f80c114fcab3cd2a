/*
 * Sorts the pixels in which a drawing differs from its golden by whether the golden has an edge
 * near them, and fails the test when any clear difference lies elsewhere. Edges are sought in the
 * golden alone, so a stray mark in the drawing can't excuse itself. expectLookOffEdges first
 * brings both pictures to one format and checks their sizes, since differenceOffEdges reads the
 * drawing at the golden's coordinates.
 */
#include "goldenlook.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

EdgeTolerantDifference differenceOffEdges(const QImage& image, const QImage& golden)
{
    const auto far = [](QRgb p, QRgb q, int limit) {
        return std::abs(qRed(p) - qRed(q)) > limit || std::abs(qGreen(p) - qGreen(q)) > limit ||
            std::abs(qBlue(p) - qBlue(q)) > limit;
    };
    const int w = golden.width(), h = golden.height();
    const auto onAnEdge = [&](int x, int y) {
        for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
            for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx)
                if (far(golden.pixel(x, y), golden.pixel(nx, ny), 24))
                    return true;
        return false;
    };
    // Widens the edge by one pixel: a sharp change between columns 10 and 11 excuses columns 9 to
    // 12.
    const auto nearAnEdge = [&](int x, int y) {
        for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
            for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx)
                if (onAnEdge(nx, ny))
                    return true;
        return false;
    };
    EdgeTolerantDifference d;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = image.pixel(x, y), q = golden.pixel(x, y);
            if (p == q)
                continue;
            // Off the edges, a difference of 8 or less is counted nowhere.
            if (nearAnEdge(x, y))
                ++d.onEdge;
            else if (far(p, q, 8))
                ++d.offEdge;
        }
    return d;
}

void expectLookOffEdges(const QImage& drawn, const std::string& name)
{
    const QImage image = drawn.convertToFormat(QImage::Format_RGB32);
    const QString path = QString(SCENE_GOLDEN_DIR) + "/" + QString::fromStdString(name) + ".png";
    if (std::getenv("GOLDEN_UPDATE")) {
        ASSERT_TRUE(image.save(path));
        return;
    }
    const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull()) << path.toStdString();
    ASSERT_EQ(image.size(), golden.size()) << name;

    const EdgeTolerantDifference d = differenceOffEdges(image, golden);

    EXPECT_EQ(d.offEdge, 0) << name << ": " << d.onEdge << " pixels differ on the edges";
}

