#pragma once
// Pictures compared by the share of their pixels that differ, and against the
// golden PNGs beside the tests.

#include <QDir>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace loadedit::testing {

inline double differingShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1;
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return double(differing) / (double(a.width()) * a.height());
}

// Set GOLDEN_UPDATE=1 to write the goldens anew after a wanted change of look;
// a picture that differs goes with its difference to the artifact folder.
inline void expectLikeGolden(const QImage& image, const std::string& name, double tolerance = 0.005)
{
    const QString path = QString(LOADEDIT_GOLDEN_DIR) + "/" + QString::fromStdString(name) + ".png";
    if (std::getenv("GOLDEN_UPDATE")) {
        ASSERT_TRUE(image.save(path)) << path.toStdString();
        return;
    }
    const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull()) << path.toStdString();
    const double share = differingShare(image, golden);
    EXPECT_LT(share, tolerance) << name;
    if (share < tolerance)
        return;
    QDir().mkpath(LOADEDIT_ARTIFACT_DIR);
    const QString stem = QString(LOADEDIT_ARTIFACT_DIR) + "/" + QString::fromStdString(name);
    image.save(stem + "-actual.png");
    QImage difference(image.size(), QImage::Format_RGB32);
    difference.fill(Qt::white);
    for (int y = 0; y < std::min(image.height(), golden.height()); ++y)
        for (int x = 0; x < std::min(image.width(), golden.width()); ++x)
            if (image.pixel(x, y) != golden.pixel(x, y))
                difference.setPixel(x, y, qRgb(255, 0, 0));
    difference.save(stem + "-difference.png");
}

} // namespace loadedit::testing
