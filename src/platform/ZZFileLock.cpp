// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ZZFileLock.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

int SetLock(int fd, bool wait)
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0; // to the end and beyond
    int r;
    do {
        r = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &whole);
    } while (r != 0 && errno == EINTR && wait);
    return r;
}

// A blocking lock cannot be given a deadline, so a helper thread does the
// wait; when the deadline passes first, the thread lets go of whatever it gets.
struct Waiter {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool granted = false;
    bool abandoned = false;
};

bool WaitForLock(int fd, int timeoutMs)
{
    auto waiter = std::make_shared<Waiter>();
    // The duplicate shares the open file description, so its lock is ours.
    const int waitFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (waitFd < 0)
        return false;
    std::thread([waiter, waitFd] {
        const int r = SetLock(waitFd, true);
        std::lock_guard<std::mutex> guard(waiter->mutex);
        waiter->finished = true;
        waiter->granted = r == 0;
        if (waiter->abandoned && r == 0) {
            struct flock whole {};
            whole.l_type = F_UNLCK;
            whole.l_whence = SEEK_SET;
            ::fcntl(waitFd, F_OFD_SETLK, &whole);
        }
        ::close(waitFd);
        waiter->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> guard(waiter->mutex);
    if (!waiter->done.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return waiter->finished; })) {
        waiter->abandoned = true;
        return false;
    }
    return waiter->granted;
}

} // namespace

ZZFileLock::ZZFileLock(const QString &path, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    // Never through a symbolic link: in a folder shared by a group it could
    // point at any file of the user who saves.
    const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    fd_ = ::open(name.constData(), flags | O_CREAT | O_EXCL, 0600);
    if (fd_ >= 0) {
        created_ = true;
        // On the open file, not by name: no umask, and no link put there in between.
        ::fchmod(fd_, mode & 0666);
        return;
    }
    fd_ = ::open(name.constData(), flags);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    // A FIFO or device put there would not lock anything.
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        error_ = EINVAL;
        return;
    }
    // One left readable by those who may not write it (by an earlier version) is made private to
    // the writers where it is ours to change.
    if (st.st_uid == geteuid() && (st.st_mode & S_IROTH) && !(st.st_mode & S_IWOTH))
        ::fchmod(fd_, st.st_mode & 07770);
}

ZZFileLock::~ZZFileLock()
{
    if (fd_ >= 0)
        ::close(fd_); // releases the lock
}

bool ZZFileLock::Lock(int timeoutMs)
{
    if (fd_ < 0)
        return false;
    if (!locked_) {
        if (SetLock(fd_, false) == 0)
            locked_ = true;
        else if ((errno == EAGAIN || errno == EACCES) && timeoutMs > 0)
            locked_ = WaitForLock(fd_, timeoutMs);
    }
    return locked_;
}

bool ZZFileLock::Wait()
{
    if (fd_ < 0)
        return false;
    if (!locked_)
        locked_ = SetLock(fd_, true) == 0;
    return locked_;
}
