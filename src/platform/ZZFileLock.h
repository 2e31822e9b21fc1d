#pragma once

#include <QString>

// An exclusive lock on a lock file shared by all instances (flock): the kernel
// queues the waiters and releases the lock of a process that dies, so no lock
// goes stale and no save waits for a crashed one.
class ZZFileLock
{
public:
    // Opens (creating it when missing) the lock file; locks nothing yet.
    explicit ZZFileLock(const QString &path);
    ~ZZFileLock();
    ZZFileLock(const ZZFileLock &) = delete;
    ZZFileLock &operator=(const ZZFileLock &) = delete;

    // Waits until the lock is granted, at most timeoutMs; false when the file
    // could not be opened or the time ran out.
    bool Lock(int timeoutMs);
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
