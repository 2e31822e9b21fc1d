// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ZZRegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool SameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A link another user owns: the only kind a member of a shared folder's group can plant for
// someone else (one's own links are made on purpose).
bool ForeignLink(const struct stat &entry)
{
    return S_ISLNK(entry.st_mode) && entry.st_uid != geteuid();
}

// Opens the path for reading under the link rule; -1 with errno, foreign set for a link that
// another user owns (or one swapped in while it was opened).
int OpenChecked(const QByteArray &name, ZZRegularFile::Links links, bool &foreign)
{
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == ZZRegularFile::AnyLink)
        return ::open(name.constData(), flags);
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0)
        return -1;
    if (ForeignLink(entry)) {
        foreign = true;
        errno = EPERM;
        return -1;
    }
    if (!S_ISLNK(entry.st_mode)) {
        // Not a link now; one put there in the meantime is not followed.
        const int fd = ::open(name.constData(), flags | O_NOFOLLOW);
        if (fd < 0 && errno == ELOOP)
            foreign = true;
        return fd;
    }
    const int fd = ::open(name.constData(), flags);
    if (fd < 0)
        return fd;
    // The link was swapped while it was followed: what was opened is not what our link names.
    struct stat again {}, named {}, opened {};
    if (::lstat(name.constData(), &again) != 0 || !SameFile(again, entry) || again.st_uid != entry.st_uid ||
        ::stat(name.constData(), &named) != 0 || ::fstat(fd, &opened) != 0 || !SameFile(named, opened)) {
        ::close(fd);
        foreign = true;
        errno = EPERM;
        return -1;
    }
    return fd;
}

} // namespace

ZZRegularFile ZZRegularFile::Read(const QString &path, qint64 cap, Links links)
{
    ZZRegularFile result;
    // Non-blocking, so that opening a FIFO returns at once and is refused below.
    const int fd = OpenChecked(QFile::encodeName(path), links, result.foreignLink);
    if (fd < 0) {
        result.error = errno;
        result.status = !result.foreignLink && (errno == ENOENT || errno == ENOTDIR) ? Missing : Unreadable;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.status = NotAFile;
        ::close(fd);
        return result;
    }
    result.mode = st.st_mode & 07777;
    // Read up to one byte past the cap: that byte tells a longer file.
    const qint64 limit = cap + 1;
    result.bytes.resize(std::min<qint64>(limit, std::max<qint64>(st.st_size, 0) + 1));
    qint64 got = 0;
    for (;;) {
        if (got == result.bytes.size()) {
            if (got >= limit)
                break;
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

ZZRegularFile::Status ZZRegularFile::Check(const QString &path, bool *foreignLink)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {}, target {};
    if (foreignLink)
        *foreignLink = false;
    if (::lstat(name.constData(), &entry) != 0)
        return Missing;
    if (ForeignLink(entry)) {
        if (foreignLink)
            *foreignLink = true;
        return Unreadable;
    }
    if (S_ISLNK(entry.st_mode) && ::stat(name.constData(), &target) != 0)
        return Missing; // a dangling link of one's own: the save creates its target
    return S_ISREG(S_ISLNK(entry.st_mode) ? target.st_mode : entry.st_mode) ? Ok : NotAFile;
}

bool ZZRegularFile::Replace(const QString &path, const QByteArray &bytes, mode_t mode, Target at, QString *error)
{
    auto fail = [&](int code) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(code));
        errno = code;
        return false;
    };
    // A link of one's own is kept and its target replaced; another user's is never followed.
    QString target = path;
    struct stat entry {};
    const QByteArray name = QFile::encodeName(path);
    if (at == ThroughOwnLink && ::lstat(name.constData(), &entry) == 0 && S_ISLNK(entry.st_mode)) {
        if (ForeignLink(entry))
            return fail(EPERM);
        const QFileInfo link(path);
        target = link.canonicalFilePath();
        if (target.isEmpty())
            target = link.symLinkTarget();
        if (target.isEmpty())
            return fail(ENOENT);
    }
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = QFile::encodeName(target) + '.';
        quint32 draw = QRandomGenerator::global()->generate();
        for (int i = 0; i < 6; ++i, draw /= 62)
            temporary += kLetters[draw % 62];
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return fail(errno);
    }
    if (fd < 0)
        return fail(EEXIST);
    qint64 done = 0;
    int code = 0;
    while (done < bytes.size() && !code) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno != EINTR)
            code = errno;
        else if (n > 0)
            done += n;
    }
    // The rights are set on the new file itself: a chmod by name could be sent down a link.
    if (!code && ::fchmod(fd, mode & 07777) != 0)
        code = errno;
    if (!code && ::fsync(fd) != 0)
        code = errno;
    if (::close(fd) != 0 && !code)
        code = errno;
    if (!code && ::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
        code = errno;
    if (code) {
        ::unlink(temporary.constData());
        return fail(code);
    }
    return true;
}
