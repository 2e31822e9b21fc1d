/*
 * Opens the path once and does everything else on that one descriptor, so the file whose type is
 * checked is also the file that is read. The bytes are then collected until end of file or one
 * byte past the cap, and each way out sets the status.
 */
#include "platform/ZZRegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ZZRegularFile ZZRegularFile::Read(const QString &path, qint64 cap)
{
    ZZRegularFile result;
    // Non-blocking, so that opening a FIFO returns at once and is refused below.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.error = errno;
        result.status = errno == ENOENT || errno == ENOTDIR ? Missing : Unreadable;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.status = NotAFile;
        ::close(fd);
        return result;
    }
    // Read up to one byte past the cap: that byte tells a longer file.
    const qint64 limit = cap + 1;
    // The reported size is only a first guess, and its extra byte leaves room for the read that
    // finds the end. With a cap of 100, a 10-byte file gets 11 bytes and a 500-byte file gets 101.
    result.bytes.resize(std::min<qint64>(limit, std::max<qint64>(st.st_size, 0) + 1));
    qint64 got = 0;
    for (;;) {
        if (got == result.bytes.size()) {
            if (got >= limit)
                break;
            // Reached when the file holds more than it reported; a reported size of 0 grows from 1
            // byte to 4098.
            result.bytes.resize(std::min<qint64>(limit, got * 2 + 4096));
        }
        const ssize_t n = ::read(fd, result.bytes.data() + got, size_t(result.bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.error = errno;
            result.status = Unreadable;
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        if (n == 0)
            break;
        got += n;
    }
    result.truncated = got > cap;
    result.bytes.truncate(std::min(got, cap));
    ::close(fd);
    result.status = Ok;
    return result;
}

QString ZZRegularFile::SystemMessage() const
{
    return error ? QString::fromLocal8Bit(std::strerror(error)) : QString();
}
