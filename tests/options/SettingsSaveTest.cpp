// SPDX-License-Identifier: GPL-3.0-or-later
// Saves under contention, saves that fail, and saves killed halfway.
#include "SettingsFixture.h"

#include "platform/ZZFileLock.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <chrono>
#include <functional>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Runs body in a child process; its return value is the exit status.
template <typename Body>
pid_t Spawn(Body body)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    return pid;
}

int ExitStatus(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Thousands of saves: in memory where the machine offers it, since every
// save waits for the disk (fsync) and the disk is not what is tested here.
class ShmSettingsDir
{
public:
    ShmSettingsDir()
        : dir_(QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/zz-settings-XXXXXX")
                                                                   : QString())
    {
        qputenv(ZZSettingsFiles::kDirVariable, dir_.path().toUtf8());
    }
    QString File(const char *name) const { return dir_.filePath(QLatin1String(name)); }
    QString Path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

} // namespace

using SaveTest = SettingsTest;

// Each process saves its own section 1,000 times; after each save the file
// itself (read afresh) must hold what was saved.
TEST_F(SaveTest, NoSaveIsLostWhenProcessesSaveAtOnce)
{
    constexpr int kSaves = 1000;
    const ShmSettingsDir shm;
    for (int processes : {2, 4}) {
        QFile::remove(shm.File("user.reg"));
        std::vector<pid_t> children;
        for (int p = 0; p < processes; ++p)
            children.push_back(Spawn([&, p] {
                TZZRegistry own;
                int failures = 0, lost = 0;
                own.SetSaveFailureHandler([&](const QString &) { ++failures; });
                const QString section = QStringLiteral("P%1").arg(p);
                for (int i = 1; i <= kSaves; ++i) {
                    if (!own.OpenSection(false, section, true))
                        return 100;
                    own.WriteIntegerSafe(QStringLiteral("Zahl"), i);
                    own.CloseSection();
                    // A save that met another's lock lands from the background.
                    if (!own.WaitForSaves(10000))
                        return 98;
                    ZZRegistryHive file(shm.File("user.reg"));
                    file.Reload();
                    const RegValue *v = file.Value(TZZRegistry::SectionPath(section), QStringLiteral("Zahl"));
                    lost += !v || v->dword != uint32_t(i);
                }
                return std::min(failures + lost, 99);
            }));
        for (pid_t child : children)
            EXPECT_EQ(ExitStatus(child), 0) << processes << " processes";
        TZZRegistry check;
        for (int p = 0; p < processes; ++p) {
            ASSERT_TRUE(check.OpenSection(false, QStringLiteral("P%1").arg(p), false));
            EXPECT_EQ(check.ReadIntegerDef(QStringLiteral("Zahl"), -1), kSaves);
        }
    }
}

// Another instance that takes the lock again the moment it lets go of it (20 ms held, no
// pause) must not starve a save: the waiter gets the lock at the next release.
TEST_F(SaveTest, ASaveIsNotStarvedByAnInstanceThatKeepsRetakingTheLock)
{
    const ShmSettingsDir shm;
    const QString lockFile = shm.File("user.reg.lock");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t hog = Spawn([&] {
        QElapsedTimer running;
        running.start();
        bool told = false;
        while (running.elapsed() < 3000) {
            ZZFileLock lock(lockFile);
            if (!lock.Lock(10000))
                return 1;
            if (!told && write(ready[1], "r", 1) == 1)
                told = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return 0;
    });
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    TZZRegistry own;
    own.SetLockWait(1000);
    QStringList messages;
    own.SetSaveFailureHandler([&](const QString &m) { messages << m; });
    for (int i = 1; i <= 10; ++i) {
        ASSERT_TRUE(own.OpenSection(false, QStringLiteral("Regeln"), true));
        own.WriteIntegerSafe(QStringLiteral("Zahl"), i);
        own.CloseSection();
    }
    EXPECT_TRUE(own.WaitForSaves(10000));
    EXPECT_EQ(ExitStatus(hog), 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.value(0).toStdString();
    ZZRegistryHive file(shm.File("user.reg"));
    file.Reload();
    const RegValue *v = file.Value(TZZRegistry::SectionPath(QStringLiteral("Regeln")), QStringLiteral("Zahl"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->dword, 10u);
}

TEST_F(SaveTest, AFailedSaveStaysInMemoryIsSaidOnceAndWrittenWithTheNextSave)
{
    QStringList messages;
    store.SetSaveFailureHandler([&](const QString &m) { messages << m; });
    store.SetLockWait(50);
    auto save = [&](const char *section, int value) {
        ASSERT_TRUE(store.OpenSection(false, QLatin1String(section), true));
        store.WriteIntegerSafe(QStringLiteral("Wert"), value);
        store.CloseSection();
    };
    {
        // Another instance hangs while it holds the lock.
        ZZFileLock hung(UserFile() + QStringLiteral(".lock"));
        ASSERT_TRUE(hung.Lock(0));
        // Waiting for the lock is said once it took longer than the lock wait.
        save("Regeln", 1);
        EXPECT_TRUE(messages.isEmpty());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        save("Wertung", 2);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Die Einstellungen konnten nicht in „")));
        EXPECT_TRUE(messages[0].contains(QStringLiteral("gibt die Datei nicht frei")));
        EXPECT_FALSE(QFileInfo::exists(UserFile()));
        ASSERT_TRUE(store.OpenSection(false, QStringLiteral("Regeln"), false));
        EXPECT_EQ(store.ReadIntegerDef(QStringLiteral("Wert"), 0), 1);
        store.CloseSection();
    }
    EXPECT_TRUE(store.WaitForSaves(10000));
    save("Teilnehmer\\1", 3);
    EXPECT_EQ(messages.size(), 1);
    TZZRegistry other;
    for (const auto &[section, value] : {std::pair{"Regeln", 1}, {"Wertung", 2}, {"Teilnehmer\\1", 3}}) {
        ASSERT_TRUE(other.OpenSection(false, QLatin1String(section), false)) << section;
        EXPECT_EQ(other.ReadIntegerDef(QStringLiteral("Wert"), 0), value) << section;
    }
    // Failing again after a save that worked is said again.
    ZZFileLock hung(UserFile() + QStringLiteral(".lock"));
    ASSERT_TRUE(hung.Lock(0));
    save("Regeln", 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    save("Regeln", 5);
    EXPECT_EQ(messages.size(), 2);
}

TEST_F(SaveTest, AFolderThatCannotBeWrittenIsSaidOnce)
{
    Write(dir.filePath(QStringLiteral("plain")), "x");
    TZZRegistry blocked({dir.filePath(QStringLiteral("plain/user.reg")), MachineFile()});
    QStringList messages;
    blocked.SetSaveFailureHandler([&](const QString &m) { messages << m; });
    EXPECT_FALSE(blocked.OpenSection(false, QStringLiteral("Regeln"), true));
    EXPECT_FALSE(blocked.OpenSection(false, QStringLiteral("Wertung"), true));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("der Ordner kann nicht angelegt")));
}

// A device, a FIFO or a folder at the file's place is said as what it is.
TEST_F(SaveTest, WhatIsNoRegularFileIsSaidAsSuch)
{
    struct Case {
        const char *what;
        std::function<bool(const QString &)> make;
    } const cases[] = {
        {"a link to /dev/zero", [](const QString &p) { return QFile::link(QStringLiteral("/dev/zero"), p); }},
        {"a FIFO", [](const QString &p) { return mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"a folder", [](const QString &p) { return QDir().mkdir(p); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("user.reg"));
        ASSERT_TRUE(c.make(file));
        TZZRegistry odd({file, folder.filePath(QStringLiteral("machine.reg"))});
        QStringList messages;
        odd.SetSaveFailureHandler([&](const QString &m) { messages << m; });
        EXPECT_FALSE(odd.OpenSection(false, QStringLiteral("Regeln"), true));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral(
            "dort steht keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder ein Ordner")))
            << messages[0].toStdString();
    }
}

// A file at the cap of 100,000 keys: the save keeps the program's own keys (all of them when
// the rest is someone else's, else the section it writes), drops the excess into the copy
// beside it, and saving works from then on.
TEST_F(SaveTest, AFileAtTheKeyCapIsSavedWithTheProgramsOwnKeys)
{
    struct Case {
        const char *under;
        bool otherSectionKept;
    } const cases[] = {{"\\Fremd", true}, {"\\Software\\Hevrin\\ZibZib\\Fremd", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.under);
        QByteArray text = "Windows Registry Editor Version 5.00\n\n"
                          "[\\Software\\Hevrin\\ZibZib\\Wertung]\n\"Alt\"=dword:00000005\n\n";
        for (int k = 0; k < ZZRegistryHive::kMaxKeys; ++k)
            text += QByteArray("[") + c.under + "\\K" + QByteArray::number(k) + "]\n\"V\"=dword:00000001\n\n";
        Write(UserFile(), text);
        QStringList messages;
        {
            TZZRegistry full;
            full.SetSaveFailureHandler([&](const QString &m) { messages << m; });
            ASSERT_TRUE(full.OpenSection(false, QStringLiteral("Regeln"), true));
            full.WriteIntegerSafe(QStringLiteral("Neu"), 7);
            full.CloseSection();
            ASSERT_TRUE(full.OpenSection(false, QStringLiteral("Regeln"), true));
            full.WriteIntegerSafe(QStringLiteral("Danach"), 8);
            full.CloseSection();
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.value(0).toStdString();
        QFile kept(UserFile() + QStringLiteral(".damaged"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), text);
        TZZRegistry back;
        ASSERT_TRUE(back.OpenSection(false, QStringLiteral("Regeln"), false));
        EXPECT_EQ(back.ReadIntegerDef(QStringLiteral("Neu"), 0), 7);
        EXPECT_EQ(back.ReadIntegerDef(QStringLiteral("Danach"), 0), 8);
        EXPECT_EQ(back.OpenSection(false, QStringLiteral("Wertung"), false), c.otherSectionKept);
        EXPECT_EQ(back.ReadIntegerDef(QStringLiteral("Alt"), 0), c.otherSectionKept ? 5 : 0);
        ZZRegistryHive saved(UserFile());
        saved.Reload();
        EXPECT_FALSE(saved.Damaged());
    }
}

// A save killed at any moment leaves the old or the new file, complete: four
// sections, the last one saved again and again, the kill at a random moment.
TEST_F(SaveTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFile)
{
#if defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers a save of the large file takes seconds; fewer trials still cover it.
    constexpr int kTrials = 30;
#else
    constexpr int kTrials = 200;
#endif
    QRandomGenerator random(20261218);
    const ShmSettingsDir shm;
    const QString userFile = shm.File("user.reg");
    constexpr int kKeys = 4;
    for (int valuesPerKey : {10, 5000}) {
        const QString filler(valuesPerKey > 10 ? 90 : 4, QLatin1Char('x'));
        auto save = [&](TZZRegistry &s, int key, int generation, int readyFd) {
            s.OpenSection(false, QStringLiteral("K%1").arg(key), true);
            for (int i = 0; i < valuesPerKey; ++i)
                s.WriteStringSafe(QStringLiteral("V%1").arg(i), QStringLiteral("%1 %2").arg(generation).arg(filler));
            if (readyFd >= 0 && write(readyFd, "r", 1) != 1)
                _exit(99);
            s.CloseSection();
        };
        QFile::remove(userFile);
        TZZRegistry parent;
        for (int k = 0; k < kKeys; ++k)
            save(parent, k, 0, -1);
        if (valuesPerKey > 10) {
            EXPECT_GT(QFileInfo(userFile).size(), 2'000'000);
        }
        // How long one save of the last section takes; the kills fall within 1.5 times that.
        QElapsedTimer timer;
        timer.start();
        save(parent, kKeys - 1, 0, -1);
        const qint64 saveNs = timer.nsecsElapsed();

        int generation = 0, finished = 0;
        for (int trial = 0; trial < kTrials; ++trial) {
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            const pid_t child = Spawn([&] {
                close(ready[0]);
                TZZRegistry own;
                save(own, kKeys - 1, generation + 1, ready[1]);
                return 0;
            });
            close(ready[1]);
            char byte = 0;
            ASSERT_EQ(read(ready[0], &byte, 1), 1);
            close(ready[0]);
            std::this_thread::sleep_for(std::chrono::nanoseconds(random.bounded(saveNs * 3 / 2 + 1)));
            kill(child, SIGKILL);
            finished += ExitStatus(child) == 0;

            ZZRegistryHive file(userFile);
            file.Reload();
            ASSERT_FALSE(file.Damaged()) << "trial " << trial;
            for (int k = 0; k < kKeys; ++k) {
                const QString key = TZZRegistry::SectionPath(QStringLiteral("K%1").arg(k));
                const RegValue *first = file.Value(key, QStringLiteral("V0"));
                ASSERT_NE(first, nullptr) << "trial " << trial;
                const int seen = first->text.section(QLatin1Char(' '), 0, 0).toInt();
                const bool expected = k < kKeys - 1 ? seen == 0 : (seen == generation || seen == generation + 1);
                ASSERT_TRUE(expected) << "trial " << trial << ", section " << k << ": generation " << seen;
                // A file cut short would read as damaged; first and last value tell the generation.
                for (int i : {0, valuesPerKey - 1}) {
                    const RegValue *v = file.Value(key, QStringLiteral("V%1").arg(i));
                    ASSERT_TRUE(v && v->text == QStringLiteral("%1 %2").arg(seen).arg(filler)) << "trial " << trial;
                }
                if (k == kKeys - 1)
                    generation = seen;
            }
            // What a killed save left behind is gone after the next save.
            EXPECT_LE(QDir(shm.Path()).entryList(QDir::Files).size(), 3) << "trial " << trial;
        }
        // Both outcomes happened: the kills did land inside saves.
        EXPECT_GT(finished, 0) << valuesPerKey;
        EXPECT_LT(finished, kTrials) << valuesPerKey;
        RecordProperty(QStringLiteral("finished_of_%1_with_%2_values").arg(kTrials).arg(valuesPerKey * kKeys).toStdString(), finished);
        RecordProperty(QStringLiteral("save_us_with_%1_values").arg(valuesPerKey * kKeys).toStdString(), int(saveNs / 1000));
    }
}
