// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ZZPictures.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
struct Prerendered {
    const char *name;
    QSize size;
    qreal ratio;
};
// The window's icon and the start-up picture's, at 1x and 2x.
const Prerendered kPrerendered[] = {
    {"icon", {64, 64}, 1.0},
    {"icon", {57, 57}, 1.0},
    {"icon", {57, 57}, 2.0},
};

int LargestChannelDifference(const QImage &a, const QImage &b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

// The PNG files stand in for their SVG: they must show the same picture. With
// ZZ_WRITE_PRERENDERED=<folder> they are written there afresh instead
// (data/pictures/prerendered after a change of the SVG).
TEST(PrerenderedPictures, EqualTheirSvg)
{
    const QString writeTo = qEnvironmentVariable("ZZ_WRITE_PRERENDERED");
    for (const Prerendered &p : kPrerendered) {
        const QString name = QLatin1String(p.name);
        const QImage svg = ZZPictures::RenderFromSvg(name, p.size, p.ratio);
        ASSERT_FALSE(svg.isNull()) << p.name;
        const QString path = ZZPictures::PrerenderedPath(name, p.size, p.ratio);
        if (!writeTo.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(writeTo));
            ASSERT_TRUE(svg.save(writeTo + QLatin1Char('/') + path.section(QLatin1Char('/'), -1), "PNG"));
            continue;
        }
        const QImage png = ZZPictures::Image(name, p.size, p.ratio);
        QImage file(path);
        ASSERT_FALSE(file.isNull()) << path.toStdString();
        ASSERT_EQ(png.size(), svg.size()) << path.toStdString();
        EXPECT_EQ(png.devicePixelRatio(), p.ratio);
        // Only the rounding of half-transparent edge pixels through PNG may differ.
        EXPECT_LE(LargestChannelDifference(png, svg), 2) << path.toStdString();
    }
}
} // namespace
