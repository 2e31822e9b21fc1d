#pragma once

#include <QByteArray>
#include <QString>

// Reading a file that comes from outside: only regular files (a device, FIFO or
// folder would block or never end), and never more than a cap.
struct ZZRegularFile {
    enum Status { Ok, Missing, NotAFile, Unreadable };
    Status status = Missing;
    QByteArray bytes;
    // The file holds more than the cap; bytes has its first cap bytes.
    bool truncated = false;
    // errno of the failure, for the system's own message.
    int error = 0;

    static ZZRegularFile Read(const QString &path, qint64 cap);
    // The system's message for error, empty without one.
    QString SystemMessage() const;
};
