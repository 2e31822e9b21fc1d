// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

// The arithmetic of the table background: a picture that covers more than
// two thirds of the table in both directions is fitted (a band with the
// table's proportions is cut from it and stretched), any other is tiled.
namespace TableBackground
{

bool ShouldFit(QSize table, QSize picture);
// The band of the picture that is stretched over the table, centred.
QRect FitBand(QSize table, QSize picture);
// Copies of the picture from the top left corner, in rows, covering the table.
QImage Tile(const QImage &picture, QSize table);
// Top left corners of the tiles of Tile.
int TileColumns(QSize table, QSize picture);
int TileRows(QSize table, QSize picture);

} // namespace TableBackground
