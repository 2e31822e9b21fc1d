// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of the settings store in a folder a group shares: memory kept for large files, what a
// save costs the calling thread while another process holds the lock, what a save writes beside a
// sparse file, and what it says for a file that is no regular file. One line a figure.
//
//   build/bench/zz_settings_figures [memory|sparse|lock|full|device]...
#include "options/TZZRegistry.h"
#include "platform/ZZFileLock.h"
#include "platform/ZZRegistryHive.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// `field` includes its colon. For "VmRSS:" n is 6, so the number is read from line + 7, behind the
// tab; atol skips the blanks and stops before " kB". Returns -1 when the file can't be opened or
// has no such field.
long StatusKb(const char *field)
{
    FILE *f = std::fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    const size_t n = std::strlen(field);
    while (f && std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0)
            kb = std::atol(line + n + 1);
    if (f)
        std::fclose(f);
    return kb;
}

// The file is flushed and closed when `f` goes out of scope, so a reader started after the call
// sees all the bytes.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// The keys are numbered and so all differ: 2 keys under \A give [\A\K0] and [\A\K1], each with one
// value V.
QByteArray OneValueKeys(int keys, const char *under)
{
    QByteArray text = "Windows Registry Editor Version 5.00\n\n";
    for (int k = 0; k < keys; ++k)
        text += QByteArray("[") + under + "\\K" + QByteArray::number(k) + "]\n\"V\"=dword:00000001\n\n";
    return text;
}

// Resident memory the hive keeps for a file, against the file's size.
void Memory(const char *what, const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.reg"));
    WriteFile(path, bytes);
    // Taken while `bytes` already exists, so the text made by the caller doesn't count as growth.
    const long before = StatusKb("VmRSS:");
    ZZRegistryHive hive(path);
    hive.Reload();
    const long after = StatusKb("VmRSS:");
    // Bytes past the hive's cap don't count as read, so the factor below relates to the cap for a
    // larger file.
    const qint64 kept = std::min<qint64>(bytes.size(), ZZRegistryHive::kMaxFileBytes);
    // The growth is in units of 1,024 bytes: 51,200 prints as 50.0 MB, and against 5,000,000 bytes
    // read as 10.5 x.
    std::printf("memory %s: file %.1f MB, read %.1f MB, resident growth %.1f MB (%.1f x the bytes read)\n", what,
                bytes.size() / 1e6, kept / 1e6, (after - before) / 1024.0, (after - before) * 1024.0 / kept);
}

// The variable has to be set before the store is made. It stays set until the next call replaces
// it. The caller owns the store and deletes it before its temporary folder goes.
TZZRegistry *StoreIn(const QString &folder)
{
    qputenv(ZZSettingsFiles::kDirVariable, folder.toUtf8());
    return new TZZRegistry;
}

// "Löschen" of a server with a 2 GB sparse machine file of one valid key.
void Sparse()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("machine.reg"));
    WriteFile(file, "Windows Registry Editor Version 5.00\n\n[\\Software\\Hevrin\\ZibZib\\Server]\n\"A\"=\"x\"\n");
    // Lengthens the file with a hole that reads as zero bytes and takes up hardly any disk space.
    // The LL matters: 2 << 30 doesn't fit an int.
    truncate(QFile::encodeName(file).constData(), 2LL << 30);
    TZZRegistry *store = StoreIn(dir.path());
    QElapsedTimer timer;
    timer.start();
    // The first argument selects the machine file; the user file's figures below pass false.
    store->OpenSection(true, QStringLiteral("Server"), true);
    store->WriteStringSafe(QStringLiteral("B"), QStringLiteral("y"));
    store->CloseSection();
    // Read before the delete, so the destructor's work isn't counted as the save's.
    const qint64 ms = timer.elapsed();
    delete store;
    // Zeroed, so that the line shows 0.0 MB when there is no .damaged file.
    struct stat st {};
    stat(QFile::encodeName(file + QStringLiteral(".damaged")).constData(), &st);
    // st_blocks counts units of 512 bytes, so the second size is what the file really occupies and
    // a hole shows as the difference.
    std::printf("sparse 2 GiB machine file: save took %lld ms on the calling thread, .damaged %.1f MB (%.1f MB on disk)\n",
                qlonglong(ms), st.st_size / 1e6, st.st_blocks * 512 / 1e6);
}

// Another process holds the lock file for 3 s: a shared flock, as anyone who may read the file
// can take one, or the program's own lock (a second instance in a long save).
void Lock(bool own)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("user.reg.lock"));
    WriteFile(lock, QByteArray());
    // The child sends one byte through this pipe once it holds the lock. The parent blocks until
    // then, so the save can't start before the lock is taken.
    int ready[2];
    if (pipe(ready) != 0)
        return;
    // Forked before the store is made, so the child has no copy of it.
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        if (own) {
            ZZFileLock held(lock);
            if (held.Lock(0) && write(ready[1], "r", 1) == 1)
                sleep(3);
            // _exit runs no destructor, so the lock goes with the process. It also leaves alone
            // the child's copy of buffered output, which would otherwise be printed twice.
            _exit(0);
        }
        // The shell command below writes to descriptor 3, so the pipe must have that number. flock
        // starts the shell only once it has the lock, and the echo is the ready byte.
        dup2(ready[1], 3);
        execlp("flock", "flock", "-s", QFile::encodeName(lock).constData(), "sh", "-c", "echo >&3; sleep 3", nullptr);
        // Reached only if flock can't be started; the pipe then closes without a byte.
        _exit(127);
    }
    // With this end still open, the read below would wait forever for a child that ended without a
    // byte.
    close(ready[1]);
    char byte;
    if (read(ready[0], &byte, 1) != 1)
        return;
    TZZRegistry *store = StoreIn(dir.path());
    QString message;
    store->SetSaveFailureHandler([&](const QString &m) { message = m; });
    QElapsedTimer timer;
    timer.start();
    store->OpenSection(false, QStringLiteral("Regeln"), true);
    store->WriteIntegerSafe(QStringLiteral("A"), 1);
    store->CloseSection();
    // What the three calls cost this thread. The value may reach the disk later, so the loop below
    // watches the file itself.
    const qint64 ms = timer.elapsed();
    bool written = false;
    // The file doesn't exist at first, which gives size 0, so any size above that means a save has
    // arrived. Looks once a millisecond and gives up after 15 s.
    while (!written && timer.elapsed() < 15000) {
        written = QFile(dir.filePath(QStringLiteral("user.reg"))).size() > 0;
        if (!written)
            usleep(1000);
    }
    std::printf("lock held 3 s by another process (%s): the calling thread waited %lld ms, the value %s after %lld ms%s%s\n",
                own ? "the program's own lock" : "flock -s", qlonglong(ms), written ? "was written" : "was not written",
                qlonglong(timer.elapsed()), message.isEmpty() ? "" : ", message: ", message.toUtf8().constData());
    // Collects the child, which has then let go of the lock file, before the folder is removed.
    waitpid(child, nullptr, 0);
    delete store;
}

// A file at the key cap, then a save of the program's own section.
void Full(const char *under)
{
    QTemporaryDir dir;
    // The file already lists as many keys as the cap names, and the section saved below isn't
    // among them.
    WriteFile(dir.filePath(QStringLiteral("user.reg")), OneValueKeys(ZZRegistryHive::kMaxKeys, under));
    TZZRegistry *store = StoreIn(dir.path());
    QString message;
    store->SetSaveFailureHandler([&](const QString &m) { message = m; });
    store->OpenSection(false, QStringLiteral("Regeln"), true);
    store->WriteIntegerSafe(QStringLiteral("A"), 7);
    store->CloseSection();
    delete store;
    // A second hive reads the file afresh after the store is gone, so the value found comes from
    // the disk and not from the store's memory.
    ZZRegistryHive back(dir.filePath(QStringLiteral("user.reg")));
    back.Reload();
    const RegValue *v = back.Value(TZZRegistry::SectionPath(QStringLiteral("Regeln")), QStringLiteral("A"));
    std::printf("100,000 keys under %s, save of a section: %s%s%s\n", under,
                v && v->dword == 7 ? "saved and read back" : "not saved",
                message.isEmpty() ? "" : ", message: ", message.toUtf8().constData());
}

// Neither target behaves like a file: /dev/zero never comes to an end, and a plain open of a FIFO
// for reading waits for a writer. With `fifo` set, `target` isn't used.
void Device(const char *what, const QString &target, bool fifo)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("user.reg"));
    if (fifo)
        mkfifo(QFile::encodeName(file).constData(), 0600);
    else
        QFile::link(target, file);
    TZZRegistry *store = StoreIn(dir.path());
    QString message;
    store->SetSaveFailureHandler([&](const QString &m) { message = m; });
    store->OpenSection(false, QStringLiteral("Regeln"), true);
    store->WriteIntegerSafe(QStringLiteral("A"), 1);
    store->CloseSection();
    // Deleted before printing, so a message that comes only while the store closes is shown too.
    delete store;
    std::printf("%s as the settings file: %s\n", what, message.toUtf8().constData());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Without arguments every figure is wanted. "full lock" runs those two, in the order below and
    // not in that of the command line.
    auto wanted = [&](const char *name) {
        if (argc < 2)
            return true;
        for (int i = 1; i < argc; ++i)
            if (std::strcmp(argv[i], name) == 0)
                return true;
        return false;
    };
    if (wanted("memory")) {
        Memory("100,000 one-value keys", OneValueKeys(100000, "\\Software\\Hevrin\\ZibZib"));
        QByteArray large = OneValueKeys(100000, "\\Software\\Hevrin\\ZibZib");
        // Pads the roughly 5 MB of keys to exactly 100,000,000 bytes with one long line of
        // semicolons, a comment in this format, so the file grows but the number of keys doesn't.
        large += QByteArray(100'000'000 - large.size(), ';');
        Memory("100 MB", large);
    }
    if (wanted("sparse"))
        Sparse();
    if (wanted("lock")) {
        Lock(false);
        Lock(true);
    }
    if (wanted("full")) {
        // Once with the keys in a foreign branch, once in the branch of the program's own
        // settings.
        Full("\\Fremd");
        Full("\\Software\\Hevrin\\ZibZib");
    }
    if (wanted("device")) {
        Device("/dev/zero", QStringLiteral("/dev/zero"), false);
        Device("a FIFO", QString(), true);
    }
    return 0;
}
