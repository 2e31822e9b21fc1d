// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Reading a file that comes from outside: only regular files (a device, FIFO or
// folder would block or never end), and never more than a cap.
struct ZZRegularFile {
    enum Status { Ok, Missing, NotAFile, Unreadable };
    // Whether a symbolic link at the path is followed. In a folder that a group
    // shares, another member can plant a link to any file of whoever reads it
    // next; a link of one's own (a file kept elsewhere) is fine.
    enum Links { AnyLink, OwnLinksOnly };
    Status status = Missing;
    QByteArray bytes;
    // The file holds more than the cap; bytes has its first cap bytes.
    bool truncated = false;
    // Unreadable because the path is a link that another user owns.
    bool foreignLink = false;
    // The file's permission bits.
    mode_t mode = 0;
    // errno of the failure, for the system's own message.
    int error = 0;

    static ZZRegularFile Read(const QString &path, qint64 cap, Links links = AnyLink);
    // The system's message for error, empty without one.
    QString SystemMessage() const;

    // What is at the path without following a link: Missing, NotAFile (a
    // device, FIFO or folder, or a link to one), Unreadable with foreignLink,
    // or Ok (a regular file or a link of one's own to one).
    static Status Check(const QString &path, bool *foreignLink = nullptr);

    // Replaces the file at the path with the bytes in one step: written to a
    // new temporary "<path>.XXXXXX" beside it, synced, then renamed over the
    // path. The rename replaces whatever entry is there and never writes
    // through a link; a link of one's own is kept and its target replaced. mode is
    // the new file's permission bits (exactly, no umask). With AtThePath a
    // link of any owner is replaced itself. False with errno set when nothing
    // was replaced.
    enum Target { ThroughOwnLink, AtThePath };
    static bool Replace(const QString &path, const QByteArray &bytes, mode_t mode, Target at = ThroughOwnLink,
                        QString *error = nullptr);
};
