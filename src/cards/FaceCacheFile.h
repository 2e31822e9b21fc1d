// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

// The rendered pictures of one SVG deck at one device size, kept as one file:
// a header, then per picture its element name and its pixels as they lie in
// memory (premultiplied ARGB, this machine's byte order). Reading is one read
// and one copy per picture; nothing is decoded.
namespace FaceCacheFile
{
using Entry = QPair<QString, QImage>;

// Anything larger is no cache file of ours.
inline constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

QByteArray Encode(QSize device, const QList<Entry> &pictures);
// The pictures of a file made by Encode for this device size; nothing for
// any other file (another size, another byte order, cut off or damaged).
QList<Entry> Decode(const QByteArray &bytes, QSize device);
} // namespace FaceCacheFile
