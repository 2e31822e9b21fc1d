// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableBackground.h"

#include <QPainter>

namespace TableBackground
{

// Whole-number limits, both exclusive: a 400 x 300 picture is fitted on tables up to 599 x 449 and
// tiled from a width of 600 or a height of 450.
bool ShouldFit(QSize table, QSize picture)
{
    return table.height() < (3 * picture.height()) / 2 && table.width() < (3 * picture.width()) / 2;
}

QRect FitBand(QSize table, QSize picture)
{
    const int w = picture.width();
    const int h = picture.height();
    // Empty sizes leave here with the whole picture, before a height is used as a divisor.
    if (table.isEmpty() || w <= 0 || h <= 0)
        return QRect(0, 0, w, h);
    // Aspect ratios in thousandths.
    const int a = table.width() * 1000 / table.height();
    const int b = w * 1000 / h;
    // A 632 x 418 table gives a = 1511, an 800 x 600 picture b = 1333: the band keeps the full
    // width and is 529 high, starting at y = 35.
    if (a > b) {
        const int band = w * 1000 / a;
        return QRect(0, (h - band) / 2, w, band);
    }
    const int band = h * a / 1000;
    return QRect((w - band) / 2, 0, band, h);
}

int TileColumns(QSize table, QSize picture)
{
    // The extra column covers the remainder; when the width divides evenly it falls outside the
    // table.
    return picture.width() <= 0 ? 0 : table.width() / picture.width() + 1;
}

int TileRows(QSize table, QSize picture)
{
    return picture.height() <= 0 ? 0 : table.height() / picture.height() + 1;
}

QImage Tile(const QImage &picture, QSize table)
{
    QImage out(table, QImage::Format_RGB32);
    out.fill(Qt::black);
    if (picture.isNull())
        return out;
    QPainter painter(&out);
    const QSize size = picture.size();
    for (int row = 0; row < TileRows(table, size); ++row)
        for (int column = 0; column < TileColumns(table, size); ++column)
            painter.drawImage(column * size.width(), row * size.height(), picture);
    return out;
}

} // namespace TableBackground
