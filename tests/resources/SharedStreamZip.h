// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// The ZIP `zip` (one entry) with its directory entry repeated `copies` times under the names
// BITMAP/DECKEL1.png, 2, ...: thousands of names for one compressed stream.
inline QByteArray OverlappingEntries(const QByteArray &zip, int copies)
{
    // ZIP numbers are little-endian. The cast to uchar keeps bytes from 0x80 on from being
    // sign-extended into the high byte.
    auto u16 = [&](qsizetype at) { return quint16(uchar(zip[at]) | uchar(zip[at + 1]) << 8); };
    auto u32 = [&](qsizetype at) { return quint32(u16(at) | quint32(u16(at + 2)) << 16); };
    auto put16 = [](QByteArray &b, quint16 v) { b += char(v & 0xFF), b += char(v >> 8); };
    auto put32 = [&](QByteArray &b, quint32 v) { put16(b, quint16(v)), put16(b, quint16(v >> 16)); };
    const qsizetype end = zip.lastIndexOf("PK\x05\x06");
    const quint32 directory = u32(end + 16);
    const quint16 nameLength = u16(directory + 28), extraLength = u16(directory + 30);
    // The 46 fixed bytes include the offset of the local header, so each copy points at the same
    // stream. The source entry must carry no comment, since its length field would be copied
    // without its text.
    const QByteArray fixed = zip.mid(directory, 46);
    const QByteArray extra = zip.mid(directory + 46 + nameLength, extraLength);
    QByteArray entries;
    for (int i = 1; i <= copies; ++i) {
        const QByteArray name = "BITMAP/DECKEL" + QByteArray::number(i) + ".png";
        QByteArray entry = fixed;
        // One byte is enough: BITMAP/DECKEL3000.png has 21 characters.
        entry[28] = char(name.size());
        entry[29] = 0;
        entry[30] = char(extra.size() & 0xFF);
        entry[31] = char(extra.size() >> 8);
        entries += entry + name + extra;
    }
    QByteArray out = zip.left(directory) + entries + "PK\x05\x06";
    put32(out, 0);
    // The count goes in twice, for this disk and in total; 16 bits allow at most 65535 copies.
    put16(out, quint16(copies));
    put16(out, quint16(copies));
    put32(out, quint32(entries.size()));
    put32(out, directory);
    put16(out, 0);
    return out;
}
