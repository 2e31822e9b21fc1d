#include "platform/ZZFileLock.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// A blocking flock cannot be given a deadline, so a helper thread does the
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
        int r;
        do {
            r = ::flock(waitFd, LOCK_EX);
        } while (r != 0 && errno == EINTR);
        std::lock_guard<std::mutex> guard(waiter->mutex);
        waiter->finished = true;
        waiter->granted = r == 0;
        if (waiter->abandoned && r == 0)
            ::flock(waitFd, LOCK_UN);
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

ZZFileLock::ZZFileLock(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // Never through a symbolic link: in a folder shared by a group it could
    // point at any file of the user who saves.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | flags, 0666);
    if (fd_ >= 0) {
        created_ = true;
        return;
    }
    // An existing one; a lock needs no write access to it.
    fd_ = ::open(name.constData(), O_RDONLY | flags);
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
    }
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
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
            locked_ = true;
        else if (errno == EWOULDBLOCK)
            locked_ = WaitForLock(fd_, timeoutMs);
    }
    return locked_;
}
