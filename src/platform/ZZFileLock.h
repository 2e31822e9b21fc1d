// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <sys/types.h>

// An exclusive lock on a lock file shared by all instances: a write lock on the
// whole file, owned by its open file description (fcntl's F_OFD_SETLK), so that
// the kernel queues the waiters and releases the lock of a process that dies
// and no lock goes stale. A write lock needs the file open for writing: whoever
// may only read the lock file cannot hold it, and flock(2) locks of any kind
// (`flock -s` by another user) do not touch it.
class ZZFileLock
{
public:
    // Opens (creating it when missing, with the permission bits `mode`) the
    // lock file; locks nothing yet. Never through a link.
    explicit ZZFileLock(const QString &path, mode_t mode = 0600);
    ~ZZFileLock();
    ZZFileLock(const ZZFileLock &) = delete;
    ZZFileLock &operator=(const ZZFileLock &) = delete;

    // Waits until the lock is granted, at most timeoutMs (0: only tries);
    // false when the file could not be opened or the time ran out.
    bool Lock(int timeoutMs);
    // Waits as long as it takes; false only when the file could not be opened.
    bool Wait();
    bool Locked() const { return locked_; }
    // The lock file was created by this object.
    bool Created() const { return created_; }
    // errno of the failure to open it.
    int Error() const { return error_; }

private:
    int fd_ = -1;
    bool locked_ = false;
    bool created_ = false;
    int error_ = 0;
};
