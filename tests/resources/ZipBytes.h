// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// ZIP archives written byte by byte, for the tests and benchmarks of library
// directories: stored, empty entries and the end records that claim them.
#include <QByteArray>

namespace ZipBytes
{

inline QByteArray Le(quint64 value, int bytes)
{
    QByteArray out(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        out[i] = char(value >> (8 * i) & 0xFF);
    return out;
}

// One central-directory record of a stored, empty entry with a one-letter name.
inline QByteArray DirectoryRecord()
{
    return "PK\1\2" + Le(20, 2) + Le(20, 2) + Le(0, 2) + Le(0, 2) + Le(0, 4) + Le(0, 4) + Le(0, 4) + Le(0, 4) +
           Le(1, 2) + Le(0, 2) + Le(0, 2) + Le(0, 2) + Le(0, 2) + Le(0, 4) + Le(0, 4) + "e";
}

// A whole archive of `n` stored, empty entries; `directory` is where its directory starts.
inline QByteArray Archive(int n, qint64 &directory)
{
    QByteArray local, central;
    for (int i = 0; i < n; ++i) {
        const QByteArray name = "e" + QByteArray::number(i);
        const qint64 at = local.size();
        local += "PK\3\4" + Le(20, 2) + Le(0, 2) + Le(0, 2) + Le(0, 2) + Le(0x21, 2) + Le(0, 4) + Le(0, 4) +
                 Le(0, 4) + Le(name.size(), 2) + Le(0, 2) + name;
        central += "PK\1\2" + Le(20, 2) + Le(20, 2) + Le(0, 2) + Le(0, 2) + Le(0, 2) + Le(0x21, 2) + Le(0, 4) +
                   Le(0, 4) + Le(0, 4) + Le(name.size(), 2) + Le(0, 2) + Le(0, 2) + Le(0, 2) + Le(0, 2) + Le(0, 4) +
                   Le(at, 4) + name;
    }
    directory = local.size();
    return local + central;
}

inline QByteArray EndRecord(quint64 entries, quint64 size, quint64 offset, const QByteArray &comment = {})
{
    return "PK\5\6" + Le(0, 2) + Le(0, 2) + Le(entries, 2) + Le(entries, 2) + Le(size, 4) + Le(offset, 4) +
           Le(comment.size(), 2) + comment;
}

inline QByteArray Zip64End(quint64 entries, quint64 size, quint64 offset, quint64 recordAt)
{
    return "PK\6\6" + Le(44, 8) + Le(45, 2) + Le(45, 2) + Le(0, 4) + Le(0, 4) + Le(entries, 8) + Le(entries, 8) +
           Le(size, 8) + Le(offset, 8) + "PK\6\7" + Le(0, 4) + Le(recordAt, 8) + Le(1, 4) +
           EndRecord(0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
}

} // namespace ZipBytes
