// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/FaceCacheFile.h"

#include <cstring>

namespace
{
// Turns a list of named pictures into one byte block and back. Encode writes a fixed header, then
// for each picture a 16-bit name length, the UTF-8 name and bare pixel rows. Decode walks the same
// layout with one advancing offset, checks each length before reading, and gives up the whole list
// on the first mismatch.
constexpr char Magic[8] = {'Z', 'Z', 'F', 'A', 'C', 'E', 'S', '1'};
// Stored in native order: a machine of the other order reads 0x04030201 and Decode refuses the
// file.
constexpr quint32 ByteOrderMark = 0x01020304;
// A deck has 52 faces, a back and a few extra elements at most.
constexpr quint32 MaxPictures = 256;
constexpr int MaxNameBytes = 64;
constexpr int MaxSide = 4096;

// Written and read as raw memory, 24 bytes without padding, so changing a member changes the file
// format.
struct Header {
    char magic[8];
    quint32 byteOrder;
    quint32 width;
    quint32 height;
    quint32 count;
};

template <typename T> void Put(QByteArray &out, const T &value)
{
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

// Reads sizeof(T) bytes at `at`, when there are that many.
template <typename T> bool Take(const QByteArray &in, qsizetype &at, T &value)
{
    if (in.size() - at < qsizetype(sizeof value))
        return false;
    // Copied rather than cast, because after a name of odd length `at` may not be aligned for T.
    std::memcpy(&value, in.constData() + at, sizeof value);
    at += sizeof value;
    return true;
}
} // namespace

QByteArray FaceCacheFile::Encode(QSize device, const QList<Entry> &pictures)
{
    QByteArray out;
    const qsizetype pixels = qsizetype(device.width()) * device.height() * 4;
    Header header{};
    std::memcpy(header.magic, Magic, sizeof Magic);
    header.byteOrder = ByteOrderMark;
    header.width = quint32(device.width());
    header.height = quint32(device.height());
    QList<Entry> kept;
    for (const Entry &entry : pictures) {
        const QByteArray name = entry.first.toUtf8();
        // Pictures of another size or with an unusable name are left out silently; the header
        // counts only those kept.
        if (entry.second.size() == device && !name.isEmpty() && name.size() <= MaxNameBytes)
            kept.append(entry);
    }
    header.count = quint32(kept.size());
    out.reserve(sizeof header + kept.size() * (pixels + MaxNameBytes + 2));
    Put(out, header);
    for (const Entry &entry : kept) {
        const QByteArray name = entry.first.toUtf8();
        Put(out, quint16(name.size()));
        out.append(name);
        const QImage image = entry.second.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Row by row, taking just width * 4 bytes of each scan line.
        for (int y = 0; y < device.height(); ++y)
            out.append(reinterpret_cast<const char *>(image.constScanLine(y)), device.width() * 4);
    }
    return out;
}

QList<FaceCacheFile::Entry> FaceCacheFile::Decode(const QByteArray &bytes, QSize device)
{
    QList<Entry> pictures;
    qsizetype at = 0;
    Header header{};
    // The size limits come first and bound the arithmetic below: 4096 x 4096 x 4 is 64 MiB. Take
    // moves `at` past the header.
    if (device.width() < 1 || device.height() < 1 || device.width() > MaxSide || device.height() > MaxSide ||
        bytes.size() > MaxFileSize || !Take(bytes, at, header) || std::memcmp(header.magic, Magic, sizeof Magic) != 0 ||
        header.byteOrder != ByteOrderMark || header.width != quint32(device.width()) ||
        header.height != quint32(device.height()) || header.count > MaxPictures)
        return {};
    const qsizetype rowBytes = qsizetype(device.width()) * 4;
    const qsizetype pixels = rowBytes * device.height();
    for (quint32 k = 0; k < header.count; ++k) {
        quint16 nameBytes = 0;
        // Name and pixels are checked together, so the copies below stay within `bytes`.
        if (!Take(bytes, at, nameBytes) || nameBytes == 0 || nameBytes > MaxNameBytes ||
            bytes.size() - at < nameBytes + pixels)
            return {};
        const QString name = QString::fromUtf8(bytes.constData() + at, nameBytes);
        at += nameBytes;
        QImage image(device, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return {};
        for (int y = 0; y < device.height(); ++y)
            std::memcpy(image.scanLine(y), bytes.constData() + at + y * rowBytes, size_t(rowBytes));
        at += pixels;
        pictures.append({name, image});
    }
    // Trailing bytes mean a file of another make.
    return at == bytes.size() ? pictures : QList<Entry>{};
}
