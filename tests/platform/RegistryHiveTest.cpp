// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ZZFileLock.h"
#include "platform/ZZRegistryHive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>

namespace
{

// Checks a registry kept as a text file: its parsing and writing in memory first, then its life on
// disk. The plain tests build text with Hive, feed it to FromText and look values up again, often
// comparing ToText before and after a round trip. The HiveFile tests commit changes to a file in a
// folder of their own and read the result through a fresh hive, so that values held only in memory
// cannot pass for saved ones. Several of them need POSIX calls, a forked child that holds a lock,
// or, for one part, the superuser.
const QString kKey = QStringLiteral("\\Software\\Hevrin\\ZibZib");

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// non-empty bytes also shows that the file exists.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function that returns void and leaves only this helper, so the calling test
// runs on after a failed open. The bytes reach the disk when f goes out of scope and closes.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The blank line after the header is part of what ToText writes, so bodies here start directly
// with a key.
QByteArray Hive(const QByteArray &body)
{
    return "Windows Registry Editor Version 5.00\n\n" + body;
}

// A missing value and one of another type both give nullopt, so comparing with an empty optional
// covers both. The type test also keeps a string's unused dword field from being taken for data.
std::optional<uint32_t> Dword(const ZZRegistryHive &h, const QString &key, const char *name)
{
    const RegValue *v = h.Value(key, QLatin1String(name));
    return v && v->type == RegDword ? std::optional<uint32_t>(v->dword) : std::nullopt;
}

} // namespace

TEST(RegistryHive, KeysAndValuesSurviveTheTextForm)
{
    ZZRegistryHive h;
    h.CreateKey(kKey + QStringLiteral("\\Leer"));
    h.SetValue(kKey + QStringLiteral("\\Regeln"), QStringLiteral("StartKarten"), RegValue::Dword(5));
    // The largest 32-bit value: it must come out as ffffffff, with no sign and no clipping.
    h.SetValue(kKey, QStringLiteral("Port"), RegValue::Dword(0xFFFFFFFFu));
    h.SetValue(kKey, QStringLiteral("Name"), RegValue::String(QStringLiteral("Ich")));
    h.SetValue(kKey, QStringLiteral("Pfad"), RegValue::String(QStringLiteral("C:\\Bilder \"Grün\"")));
    // A quoted string has to stay on one line, so this one is written as hex(1), UTF-16 with the
    // low byte first: a is 61,00, the line break 0a,00, b is 62,00, and 00,00 ends it.
    h.SetValue(kKey, QStringLiteral("Zeilen"), RegValue::String(QStringLiteral("a\nb")));
    // The empty name is the key's default value, which the text form writes as @.
    h.SetValue(kKey, QString(), RegValue::String(QString()));
    h.SetValue(kKey, QStringLiteral("Erweitert"), RegValue{RegExpandSz, 0, QStringLiteral("%HOME%"), {}});
    h.SetValue(kKey, QStringLiteral("Roh"), RegValue{RegBinary, 0, {}, QByteArray("\x01\xff", 2)});
    // A type given by its bare number has no readable notation to rely on; its raw bytes must
    // still come through the round trip.
    h.SetValue(kKey, QStringLiteral("Acht"), RegValue{11, 0, {}, QByteArray(8, '\x07')});

    const QByteArray text = h.ToText();
    EXPECT_TRUE(text.startsWith("Windows Registry Editor Version 5.00\n"));
    for (const char *line : {"[\\Software\\Hevrin\\ZibZib\\Regeln]\n\"StartKarten\"=dword:00000005\n",
                             "[\\Software\\Hevrin\\ZibZib\\Leer]\n\n", "\"Name\"=\"Ich\"\n",
                             "\"Port\"=dword:ffffffff\n", "@=\"\"\n", "\"Pfad\"=\"C:\\\\Bilder \\\"Grün\\\"\"\n",
                             "\"Roh\"=hex:01,ff\n", "\"Zeilen\"=hex(1):61,00,0a,00,62,00,00,00\n"})
        EXPECT_TRUE(text.contains(line)) << line;
    // Keys without values are implied by their subkeys.
    EXPECT_FALSE(text.contains("[\\Software\\Hevrin]\n"));

    ZZRegistryHive back;
    EXPECT_TRUE(back.FromText(text));
    // Comparing the text rather than single values also fixes the order of keys and values: a save
    // without changes gives the same bytes.
    EXPECT_EQ(back.ToText(), text);
    // This key has no section in the text, yet it exists because keys below it do.
    EXPECT_TRUE(back.KeyExists(QStringLiteral("\\Software\\Hevrin")));
    // Lookups of keys and values ignore case, here in three parts of the path at once.
    EXPECT_TRUE(back.KeyExists(QStringLiteral("\\SOFTWARE\\hevrin\\ZibZib\\leer")));
    EXPECT_EQ(back.Value(kKey, QStringLiteral("pfad"))->text, QStringLiteral("C:\\Bilder \"Grün\""));
    EXPECT_EQ(back.Value(kKey, QStringLiteral("Zeilen"))->text, QStringLiteral("a\nb"));
    EXPECT_EQ(*back.Value(kKey, QStringLiteral("Erweitert")), (RegValue{RegExpandSz, 0, QStringLiteral("%HOME%"), {}}));
    EXPECT_EQ(back.Value(kKey, QStringLiteral("Acht"))->raw, QByteArray(8, '\x07'));
}

TEST(RegistryHive, DeletingAKeyTakesItsSubkeysAndNothingElse)
{
    ZZRegistryHive h;
    // Setting a value makes every key on the way to it, so Teilnehmer exists without a CreateKey
    // of its own.
    h.SetValue(kKey + QStringLiteral("\\Teilnehmer\\1"), QStringLiteral("Typ"), RegValue::Dword(0));
    // No backslash before Extra: this is a sibling whose path merely starts with the same letters.
    // A bare prefix comparison would count it as a subkey of kKey in HasSubkeys below.
    h.CreateKey(kKey + QStringLiteral("Extra"));
    EXPECT_TRUE(h.HasSubkeys(kKey));
    EXPECT_TRUE(h.DeleteKey(kKey + QStringLiteral("\\teilnehmer")));
    EXPECT_FALSE(h.KeyExists(kKey + QStringLiteral("\\Teilnehmer\\1")));
    EXPECT_FALSE(h.HasSubkeys(kKey));
    EXPECT_TRUE(h.KeyExists(kKey + QStringLiteral("Extra")));
    // The result tells whether there was something to delete, so a second attempt gives false.
    EXPECT_FALSE(h.DeleteKey(kKey + QStringLiteral("\\Teilnehmer")));
}

TEST(RegistryHive, ReadsTheEditorsOwnExportsInUtf16)
{
    const QString text = QStringLiteral("\uFEFFWindows Registry Editor Version 5.00\r\n\r\n"
                                        "; exported\r\n"
                                        "[HKEY_CURRENT_USER\\Software\\Hevrin\\ZibZib]\r\n"
                                        "\"Name\"=\"Jörg\"\r\n"
                                        "\"Pfad\"=hex(2):25,00,48,00,\\\r\n  4f,00,00,00\r\n"
                                        "\"Delay\"=dword:0000000A\r\n"
                                        "\"Alt\"=-\r\n");
    // Without the mark the reader has to recognise UTF-16 from the bytes themselves.
    for (bool withBom : {true, false}) {
        QByteArray bytes = withBom ? QByteArray("\xFF\xFE") : QByteArray();
        // mid(1) drops the mark that starts the text, since bytes already holds it when it is
        // wanted. Each character goes out low byte first: ö is U+00F6 and becomes F6 00.
        for (QChar c : text.mid(1)) {
            bytes += static_cast<char>(c.unicode() & 0xFF);
            bytes += static_cast<char>(c.unicode() >> 8);
        }
        ZZRegistryHive h;
        EXPECT_TRUE(h.FromText(bytes));
        EXPECT_EQ(h.Value(kKey, QStringLiteral("Name"))->text, QStringLiteral("Jörg"));
        // The backslash at the line end joins the two hex lines to 25,00,48,00,4f,00,00,00, which
        // is %, H, O and an ending zero that is not part of the text.
        EXPECT_EQ(h.Value(kKey, QStringLiteral("Pfad"))->text, QStringLiteral("%HO"));
        EXPECT_EQ(h.Value(kKey, QStringLiteral("Pfad"))->type, RegExpandSz);
        EXPECT_EQ(Dword(h, kKey, "Delay"), 10u);
        // A dash in place of data means that the value is to be absent. It is valid syntax, so
        // FromText still returned true above.
        EXPECT_EQ(h.Value(kKey, QStringLiteral("Alt")), nullptr);
    }
}

// What a damaged file still gives: the readable values, nothing invented.
TEST(RegistryHive, DamagedTextIsReadAsFarAsItIsReadable)
{
    // The expected a and b are looked up in kKey, c in its subkey Regeln; an empty optional means
    // that nothing may be found there.
    struct Case {
        const char *what;
        QByteArray bytes;
        std::optional<uint32_t> a, b, c;
    };
    const QByteArray k = "[\\Software\\Hevrin\\ZibZib]\n";
    const QByteArray l = "[\\Software\\Hevrin\\ZibZib\\Regeln]\n";
    // How much is lost depends on the kind of damage. A line that is no value at all (#+*~) ends
    // its key: B after it is dropped, since its key is no longer certain, and reading resumes at
    // the next header, so C is 3. A proper value line with bad data, such as the seven digits of
    // dword:0000001, loses only itself, and B after it is still 2.
    const Case cases[] = {
        {"cut in a dword", Hive(k + "\"A\"=dword:00000001\n\"B\"=dword:0000"), 1, {}, {}},
        {"cut in a string", Hive(k + "\"A\"=dword:00000001\n\"C\"=\"Ic"), 1, {}, {}},
        {"cut in a key", Hive(k + "\"A\"=dword:00000001\n[\\Software\\Hev"), 1, {}, {}},
        {"nine digits", Hive(k + "\"A\"=dword:000000001\n"), {}, {}, {}},
        {"a broken line ends its key",
         Hive(k + "\"A\"=dword:00000001\n#+*~\n\"B\"=dword:00000002\n" + l + "\"C\"=dword:00000003\n"),
         1,
         {},
         3},
        {"a broken key header",
         Hive("[\\Software\\Hevrin\\ZibZib\n\"A\"=dword:00000001\n" + l + "\"C\"=dword:00000003\n"),
         {},
         {},
         3},
        {"a value before any key", Hive("\"A\"=dword:00000001\n" + l + "\"C\"=dword:00000003\n"), {}, {}, 3},
        {"zeroed block",
         Hive(k + "\"A\"=dword:00000001\n" + QByteArray(300, '\0') + "\n\"B\"=dword:00000002\n"),
         1,
         {},
         {}},
        {"bad hex byte", Hive(l + "\"C\"=hex(4):03,00,0g,00\n"), {}, {}, {}},
        // A value line whose data is spoilt (a slip of a hand edit) costs only that value.
        {"a value with bad data",
         Hive(k + "\"A\"=dword:0000001\n\"C\"=\"Ic\n\"B\"=dword:00000002\n" + l + "\"C\"=dword:00000003\n"),
         {},
         2,
         3},
        {"no header", k + "\"A\"=dword:00000001\n" + l + "\"C\"=dword:00000003\n", 1, {}, 3},
        {"a spoilt header", "Windows Registry Ed\xff\xfe\n" + k + "\"A\"=dword:00000001\n", 1, {}, {}},
        {"all zero", QByteArray(4096, '\0'), {}, {}, {}},
        {"a picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), {}, {}, {}},
        {"empty", QByteArray(), {}, {}, {}},
    };
    for (const Case &c : cases) {
        ZZRegistryHive h;
        // False means damaged, not unread: the hive holds whatever could be read, which the next
        // three lines check. Empty input counts as damaged as well.
        EXPECT_FALSE(h.FromText(c.bytes)) << c.what;
        EXPECT_EQ(Dword(h, kKey, "A"), c.a) << c.what;
        EXPECT_EQ(Dword(h, kKey, "B"), c.b) << c.what;
        EXPECT_EQ(Dword(h, kKey + QStringLiteral("\\Regeln"), "C"), c.c) << c.what;
    }
}

TEST(RegistryHive, EightBitLinesThatAreNoUtf8AreWindows1252)
{
    ZZRegistryHive h;
    // The encoding is chosen line by line. In A, FC cannot start a UTF-8 character, so the line is
    // read as Windows-1252, where FC is ü and 80 is the euro sign. In B, C3 BC is valid UTF-8 for
    // ü and must not turn into two characters.
    EXPECT_TRUE(h.FromText(Hive("[\\K]\n\"A\"=\"M\xfcller \x80\"\n\"B\"=\"Gr\xc3\xbcn\"\n")));
    EXPECT_EQ(h.Value(QStringLiteral("\\K"), QStringLiteral("A"))->text, QStringLiteral("Müller €"));
    EXPECT_EQ(h.Value(QStringLiteral("\\K"), QStringLiteral("B"))->text, QStringLiteral("Grün"));
}

// Gives each test a fresh temporary folder, so that hive, lock file and damaged copy never meet
// those of another test. The folder and its contents go when the fixture is destroyed.
class HiveFile : public ::testing::Test
{
protected:
    QString Path(const char *name = "user.reg") const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

TEST_F(HiveFile, LoadingADamagedFileLeavesItAloneAndASaveKeepsACopy)
{
    // The cut falls inside B, so A is readable and B is lost. The three values A, B and C later
    // show what came from the file and what from the commit.
    const QByteArray damaged = Hive("[\\K]\n\"A\"=dword:00000001\n\"B\"=dword:00");
    WriteAll(Path(), damaged);
    ZZRegistryHive h(Path());
    // Reading only notes the damage; it neither repairs nor renames the file, as the comparison
    // with the damaged bytes shows.
    h.Reload();
    EXPECT_TRUE(h.Damaged());
    EXPECT_EQ(Dword(h, QStringLiteral("\\K"), "A"), 1u);
    EXPECT_EQ(ReadAll(Path()), damaged);

    // The save replaces the file with the readable part plus the change, so the bytes that could
    // not be read survive only in the copy made beside it.
    EXPECT_TRUE(h.Commit({{HiveChange::SetValue, QStringLiteral("\\K"), QStringLiteral("C"), RegValue::Dword(3)}}));
    EXPECT_EQ(ReadAll(Path("user.reg.damaged")), damaged);
    ZZRegistryHive again(Path());
    again.Reload();
    // What was written is well-formed text again, so the damage is not reported a second time.
    EXPECT_FALSE(again.Damaged());
    EXPECT_EQ(Dword(again, QStringLiteral("\\K"), "A"), 1u);
    EXPECT_EQ(Dword(again, QStringLiteral("\\K"), "C"), 3u);
}

TEST_F(HiveFile, ACommitReplaysOntoWhatAnotherInstanceSavedAndLeavesNoTemporaries)
{
    // Both hives load before either saves, so second knows nothing of \A in memory. Its commit has
    // to read the file again and apply its own change to that; writing out its memory would lose
    // X.
    ZZRegistryHive first(Path()), second(Path());
    first.Reload();
    second.Reload();
    EXPECT_TRUE(first.Commit({{HiveChange::SetValue, QStringLiteral("\\A"), QStringLiteral("X"), RegValue::Dword(1)}}));
    EXPECT_TRUE(
        second.Commit({{HiveChange::SetValue, QStringLiteral("\\B"), QStringLiteral("Y"), RegValue::Dword(2)}}));
    // first saved before Y was written, so it has to read the file again to see it.
    first.Reload();
    EXPECT_EQ(Dword(first, QStringLiteral("\\A"), "X"), 1u);
    EXPECT_EQ(Dword(first, QStringLiteral("\\B"), "Y"), 2u);
    // The lock file stays: removing it would let two savers lock different files.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("user.reg"), QStringLiteral("user.reg.lock")}));
}

TEST_F(HiveFile, WhatCannotBeReadIsNeverReplaced)
{
    // A folder at the file's place exists but can never be read as a file, which must not be
    // mistaken for a file that is not there yet.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("user.reg")));
    ZZRegistryHive h(Path());
    EXPECT_FALSE(h.Writable());
    EXPECT_FALSE(h.Commit({{HiveChange::CreateKey, QStringLiteral("\\A"), {}, {}}}));
    EXPECT_TRUE(QFileInfo(Path()).isDir());
}

TEST_F(HiveFile, AFolderThatCannotBeCreatedIsNotWritable)
{
    // A plain file stands where a parent folder is needed, so the folder sub cannot be made below
    // it. This holds for the superuser too, unlike a test built on permissions.
    WriteAll(Path("plain"), "x");
    ZZRegistryHive h(Path("plain") + QStringLiteral("/sub/user.reg"));
    EXPECT_FALSE(h.Writable());
    EXPECT_FALSE(h.Commit({{HiveChange::CreateKey, QStringLiteral("\\A"), {}, {}}}));
    // Missing folders alone are no obstacle, however many levels are absent, as long as they can
    // be made.
    EXPECT_TRUE(ZZRegistryHive(Path("new/deeper/user.reg")).Writable());
}

TEST_F(HiveFile, AnOversizedFileIsReadOnlyToItsLimit)
{
    QByteArray bytes = Hive("[\\K]\n\"A\"=dword:00000001\n");
    // One comment line as long as the whole limit: A lies before it and within the limit, B after
    // it and beyond. The cut itself makes the file count as damaged.
    bytes += QByteArray(ZZRegistryHive::kMaxFileBytes, ';');
    bytes += "\n\"B\"=dword:00000002\n";
    WriteAll(Path(), bytes);
    ZZRegistryHive h(Path());
    h.Reload();
    EXPECT_TRUE(h.Damaged());
    EXPECT_EQ(Dword(h, QStringLiteral("\\K"), "A"), 1u);
    EXPECT_EQ(Dword(h, QStringLiteral("\\K"), "B"), std::nullopt);
}

// Another process holds the lock (a second instance in a long save): the save returns at once,
// keeps its values in memory, and a thread of its own writes them the moment the lock is free.
TEST_F(HiveFile, ASaveNeverWaitsForAnotherProcesssLockAndLandsWhenItIsReleased)
{
    WriteAll(Path(), Hive("[\\K]\n\"A\"=dword:00000001\n"));
    // Two one-way signals: over held the child reports that it has the lock, over release the
    // parent tells it to let go. No step depends on a sleep.
    int held[2], release[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(release), 0);
    // The fork comes before the hive is made, so the child has no copy of the hive or of its
    // saving thread.
    const pid_t child = fork();
    if (child == 0) {
        ZZFileLock lock(Path() + QStringLiteral(".lock"));
        char byte = 0;
        if (!lock.Lock(0) || write(held[1], "h", 1) != 1 || read(release[0], &byte, 1) != 1)
            _exit(1);
        // _exit skips destructors, so the child does not remove the temporary folder that the
        // parent still uses. The lock goes with the process.
        _exit(0);
    }
    char byte = 0;
    // Blocks until the child has the lock; without this the first commit could get there before it
    // and succeed.
    ASSERT_EQ(read(held[0], &byte, 1), 1);

    const HiveChange b{HiveChange::SetValue, QStringLiteral("\\K"), QStringLiteral("B"), RegValue::Dword(2)};
    const HiveChange c{HiveChange::SetValue, QStringLiteral("\\K"), QStringLiteral("C"), RegValue::Dword(3)};
    ZZRegistryHive h(Path());
    h.SetLockWait(60000);
    // The child lets go only after these calls returned: they cannot have waited for it.
    EXPECT_FALSE(h.Commit({b}));
    // Commit returned false, but Pending sets this apart from a real failure: the change is queued
    // and will still be written.
    EXPECT_EQ(h.LastFailure().error, ZZRegistryHive::SaveError::Pending);
    EXPECT_FALSE(h.Commit({c}));
    EXPECT_EQ(h.LastFailure().error, ZZRegistryHive::SaveError::Pending);
    EXPECT_TRUE(h.HasUnsaved());
    // This has to be checked before the child is released, because from then on the waiting save
    // may write B at any moment.
    EXPECT_FALSE(ReadAll(Path()).contains("\"B\""));
    // The file has no B yet, so a reload must lay the unsaved changes over what it reads instead
    // of discarding them.
    h.Reload();
    EXPECT_EQ(Dword(h, QStringLiteral("\\K"), "B"), 2u) << "kept in memory";

    ASSERT_EQ(write(release[1], "r", 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    // Zero needs a normal exit with code 0, so the child did get the lock and did receive the
    // signal.
    EXPECT_EQ(status, 0);
    // The write happens on another thread; Flush waits for it, so the file may be read only after
    // this returned true.
    ASSERT_TRUE(h.Flush(10000));
    EXPECT_FALSE(h.HasUnsaved());
    ZZRegistryHive again(Path());
    again.Reload();
    EXPECT_EQ(Dword(again, QStringLiteral("\\K"), "A"), 1u);
    EXPECT_EQ(Dword(again, QStringLiteral("\\K"), "B"), 2u);
    EXPECT_EQ(Dword(again, QStringLiteral("\\K"), "C"), 3u);
    for (int fd : {held[0], held[1], release[0], release[1]})
        close(fd);
}

// Anyone who can read the lock file can take a shared flock on it; that holds nothing up.
TEST_F(HiveFile, ASharedFlockOfAnotherProcessDoesNotHoldASave)
{
    ZZRegistryHive first(Path());
    // This first save also makes the lock file that the child is about to lock.
    ASSERT_TRUE(first.Commit({{HiveChange::CreateKey, QStringLiteral("\\K"), {}, {}}}));
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t child = fork();
    if (child == 0) {
        // A group of its own, so that the sleep goes with it.
        setpgid(0, 0);
        // The shell command below writes to descriptor 3, whatever number the pipe got.
        dup2(held[1], 3);
        const QByteArray lock = QFile::encodeName(Path() + QStringLiteral(".lock"));
        // flock runs the shell only once it has the lock, so the echoed byte proves that it is
        // held. The sleep then takes the shell's place and keeps it held. execlp returns only on
        // failure, which leads to the exit below.
        execlp("flock", "flock", "-s", lock.constData(), "sh", "-c", "echo >&3; exec sleep 60", nullptr);
        _exit(127);
    }
    char byte = 0;
    ASSERT_EQ(read(held[0], &byte, 1), 1) << "flock(1) is needed";
    ZZRegistryHive h(Path());
    // The save goes through at once, with no Pending, while the other process still has its shared
    // lock.
    EXPECT_TRUE(h.Commit({{HiveChange::SetValue, QStringLiteral("\\K"), QStringLiteral("A"), RegValue::Dword(1)}}));
    EXPECT_TRUE(ReadAll(Path()).contains("\"A\"=dword:00000001"));
    // The negative number addresses the whole process group. A signal to the child alone would end
    // flock but leave the sleep running.
    kill(-child, SIGTERM);
    waitpid(child, nullptr, 0);
    close(held[0]);
    close(held[1]);
}

TEST_F(HiveFile, AFailedSaveIsWrittenWithTheNextOne)
{
    const HiveChange b{HiveChange::SetValue, QStringLiteral("\\K"), QStringLiteral("B"), RegValue::Dword(2)};
    const HiveChange c{HiveChange::SetValue, QStringLiteral("\\K"), QStringLiteral("C"), RegValue::Dword(3)};
    // The folder makes the first save fail for a reason that the test can take away again.
    ASSERT_TRUE(QDir().mkdir(Path()));
    ZZRegistryHive h(Path());
    EXPECT_FALSE(h.Commit({b}));
    EXPECT_EQ(h.LastFailure().error, ZZRegistryHive::SaveError::NotAFile);
    ASSERT_TRUE(QDir().rmdir(Path()));
    // Only c is passed, yet b must reach the file too: the failed change stayed in memory and goes
    // out with this save, after which nothing is left unsaved.
    EXPECT_TRUE(h.Commit({c}));
    EXPECT_FALSE(h.HasUnsaved());
    ZZRegistryHive again(Path());
    again.Reload();
    EXPECT_EQ(Dword(again, QStringLiteral("\\K"), "B"), 2u);
    EXPECT_EQ(Dword(again, QStringLiteral("\\K"), "C"), 3u);
}

// A sparse file of 2 GiB is read to the cap, and the copy of it holds what was read, no more.
TEST_F(HiveFile, TheDamagedCopyOfAHugeFileHoldsOnlyWhatWasRead)
{
    WriteAll(Path(), Hive("[\\K]\n\"A\"=dword:00000001\n"));
    // Extends the file with a hole that reads as zeros and takes no disk space. The LL matters: 2
    // shifted by 30 is 2147483648, one more than a 32-bit int can hold.
    ASSERT_EQ(truncate(QFile::encodeName(Path()).constData(), 2LL << 30), 0);
    ZZRegistryHive h(Path());
    // No Reload came before, so the commit reads the file itself; that is how A gets into the
    // saved result.
    EXPECT_TRUE(h.Commit({{HiveChange::SetValue, QStringLiteral("\\K"), QStringLiteral("B"), RegValue::Dword(2)}}));
    struct stat kept {};
    ASSERT_EQ(stat(QFile::encodeName(Path("user.reg.damaged")).constData(), &kept), 0);
    EXPECT_EQ(kept.st_size, ZZRegistryHive::kMaxFileBytes);
    // st_blocks counts units of 512 bytes, so this is the space really used on disk, not the
    // nominal size. The extra 1 MiB leaves room for what the file system adds.
    EXPECT_LE(kept.st_blocks * 512, ZZRegistryHive::kMaxFileBytes + (1 << 20));
    ZZRegistryHive again(Path());
    again.Reload();
    EXPECT_FALSE(again.Damaged());
    EXPECT_EQ(Dword(again, QStringLiteral("\\K"), "A"), 1u);
    EXPECT_EQ(Dword(again, QStringLiteral("\\K"), "B"), 2u);
}

// A link at the file's place is written through when it is the saver's own (a user may keep the
// file elsewhere); a link that another user planted, in a folder a group shares, is not.
TEST_F(HiveFile, OnlyOwnLinksAreReadOrWrittenThrough)
{
    const QString target = Path("elsewhere.reg");
    const QByteArray before = Hive("[\\K]\n\"A\"=dword:00000001\n");
    WriteAll(target, before);
    ASSERT_TRUE(QFile::link(target, Path()));
    const HiveChange b{HiveChange::SetValue, QStringLiteral("\\K"), QStringLiteral("B"), RegValue::Dword(2)};
    {
        ZZRegistryHive own(Path());
        EXPECT_TRUE(own.Commit({b}));
    }
    // The save went to the target; replacing the link by a regular file would have cut the user
    // off from the place chosen for it.
    EXPECT_TRUE(QFileInfo(Path()).isSymLink());
    ZZRegistryHive reread(target);
    reread.Reload();
    EXPECT_EQ(Dword(reread, QStringLiteral("\\K"), "B"), 2u);

    // Giving the link to another user takes the superuser.
    if (lchown(QFile::encodeName(Path()).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "a link of another user needs the superuser";
    // The planted link names a file only its owner may read: neither read, nor copied, nor written.
    const QByteArray secret = Hive("[\\K]\n\"Geheim\"=\"x\"\n") + QByteArray(300, '\0');
    // The zeros make this file a damaged one, so a save that got as far as reading it would leave
    // a damaged copy beside the link. The check for that copy further down relies on this.
    WriteAll(target, secret);
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    const HiveChange c{HiveChange::SetValue, QStringLiteral("\\K"), QStringLiteral("C"), RegValue::Dword(3)};
    ZZRegistryHive foreign(Path());
    foreign.Reload();
    EXPECT_EQ(foreign.Value(QStringLiteral("\\K"), QStringLiteral("Geheim")), nullptr);
    EXPECT_FALSE(foreign.Writable());
    // The reason is available before any save is tried, and the failed commit then reports the
    // same one.
    EXPECT_EQ(foreign.WhyNotWritable(), ZZRegistryHive::SaveError::ForeignLink);
    EXPECT_FALSE(foreign.Commit({c}));
    EXPECT_EQ(foreign.LastFailure().error, ZZRegistryHive::SaveError::ForeignLink);
    EXPECT_EQ(ReadAll(target), secret);
    EXPECT_TRUE(QFileInfo(Path()).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(Path("user.reg.damaged")));
    // A copy planted as a link of its own is replaced, never written through.
    ASSERT_TRUE(QFile::remove(Path()));
    // Now a regular, damaged file stands at the hive's place, so the next save is allowed and has
    // to make a copy, exactly where the foreign link is planted.
    WriteAll(Path(), Hive("[\\K]\n\"A\"=dword:0000"));
    ASSERT_TRUE(QFile::link(target, Path("user.reg.damaged")));
    ASSERT_EQ(lchown(QFile::encodeName(Path("user.reg.damaged")).constData(), 65534, 65534), 0);
    EXPECT_TRUE(foreign.Commit({c}));
    // Still the old bytes, so the copy did not pass through the planted link; the link gave way to
    // a regular file with the damaged text.
    EXPECT_EQ(ReadAll(target), secret);
    EXPECT_FALSE(QFileInfo(Path("user.reg.damaged")).isSymLink());
    EXPECT_EQ(ReadAll(Path("user.reg.damaged")), Hive("[\\K]\n\"A\"=dword:0000"));
}

// A folder shared by a group (the machine-wide one) must not be held by the
// first user who saved there; an existing file keeps its own permissions.
TEST_F(HiveFile, ANewFileIsAsWritableAsItsFolder)
{
    // With this mask a new file normally gets no group write, so the bit can appear only if the
    // save takes it from the folder. The mask belongs to the whole process and is put back at the
    // end.
    const mode_t previous = umask(022);
    const QString shared = dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(shared));
    const auto groupWrite =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup;
    ASSERT_TRUE(QFile::setPermissions(shared, groupWrite));
    const QString file = shared + QStringLiteral("/machine.reg");
    const HiveChange change{HiveChange::CreateKey, QStringLiteral("\\A"), {}, {}};
    EXPECT_TRUE(ZZRegistryHive(file).Commit({change}));
    EXPECT_TRUE(QFile::permissions(file) & QFile::WriteGroup);
    EXPECT_FALSE(QFile::permissions(file) & QFile::WriteOther);

    // From here the file is stricter than its folder. The next save must keep it so, even though
    // it writes the whole content anew.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_TRUE(ZZRegistryHive(file).Commit({change}));
    EXPECT_EQ(QFile::permissions(file) & (QFile::ReadGroup | QFile::WriteGroup), QFile::Permissions());

    // The temporary folder is open to its owner alone, so a new file in it gets no group write:
    // the folder decides, not a fixed mode.
    EXPECT_TRUE(ZZRegistryHive(Path()).Commit({change}));
    EXPECT_FALSE(QFile::permissions(Path()) & QFile::WriteGroup);
    umask(previous);
}

TEST(RegistryHive, AValueWrittenUnderAnotherCaseKeepsItsFirstName)
{
    ZZRegistryHive h;
    h.SetValue(QStringLiteral("\\Software\\Hevrin"), QStringLiteral("StartKarten"), RegValue::Dword(5));
    // Other case, same key and value: the number changes to 6, while both names keep the spelling
    // under which they were first made, and no second entry appears.
    h.SetValue(QStringLiteral("\\SOFTWARE\\hevrin"), QStringLiteral("startkarten"), RegValue::Dword(6));
    EXPECT_EQ(h.ToText(), QByteArray("Windows Registry Editor Version 5.00\n\n"
                                     "[\\Software\\Hevrin]\n\"StartKarten\"=dword:00000006\n\n"));
    EXPECT_TRUE(h.DeleteValue(QStringLiteral("\\Software\\Hevrin"), QStringLiteral("STARTKARTEN")));
    EXPECT_EQ(h.Value(QStringLiteral("\\Software\\Hevrin"), QStringLiteral("StartKarten")), nullptr);
}

// Whatever the text form cannot carry is escaped or refused, so a save read
// back saves identically.
TEST(RegistryHive, ParseSaveParseSaveIsIdenticalForAnyName)
{
    // The two halves of one surrogate pair. Each is used without its partner, which makes it a
    // character that UTF-8 cannot encode.
    const QChar high(0xD83D), low(0xDE00);
    const QString names[] = {QStringLiteral("a\nb"), QStringLiteral("a\rb"), QStringLiteral("a\x01"), QString(high),
                             QString(low) + QStringLiteral("x"), QStringLiteral("\"\\")};
    // Plain names for the third kind of entry, so that each odd text can be found again even where
    // the same string is refused as a name.
    auto textName = [](int i) { return QStringLiteral("text %1").arg(i); };
    ZZRegistryHive h;
    for (int i = 0; i < int(std::size(names)); ++i) {
        h.SetValue(QStringLiteral("\\K\\") + names[i], QStringLiteral("v"), RegValue::Dword(1));
        h.SetValue(QStringLiteral("\\K"), names[i], RegValue::String(names[i]));
        h.SetValue(QStringLiteral("\\K"), textName(i), RegValue::String(QStringLiteral("<") + names[i] + QStringLiteral(">")));
    }
    const QByteArray first = h.ToText();
    ZZRegistryHive back;
    EXPECT_TRUE(back.FromText(first));
    EXPECT_EQ(back.ToText(), first);
    // Names with a line break, control character or lone surrogate are refused; texts are kept exactly.
    for (int i = 0; i < int(std::size(names)); ++i) {
        const QString &n = names[i];
        // Quote and backslash can be escaped, so this is the one name in the list that survives as
        // key and as value name.
        const bool carried = n == QStringLiteral("\"\\");
        EXPECT_EQ(back.KeyExists(QStringLiteral("\\K\\") + n), carried) << i;
        EXPECT_EQ(back.Value(QStringLiteral("\\K"), n) != nullptr, carried) << i;
        const RegValue *text = back.Value(QStringLiteral("\\K"), textName(i));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, QStringLiteral("<") + n + QStringLiteral(">"));
    }
}

TEST(RegistryHive, LoneSurrogatesReadFromAFileSurviveTwoSaves)
{
    // A UTF-16 file with an unpaired surrogate in a text, a value name and a key.
    const QString text = QStringLiteral("Windows Registry Editor Version 5.00\n\n[\\K]\n\"A\"=\"x") + QChar(0xDC01) +
                         QStringLiteral("\"\n\"") + QChar(0xD801) + QStringLiteral("\"=\"y\"\n[\\L") + QChar(0xD802) +
                         QStringLiteral("]\n\"B\"=\"z\"\n[\\M]\n");
    QByteArray bytes("\xFF\xFE");
    for (QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    ZZRegistryHive h;
    EXPECT_FALSE(h.FromText(bytes));
    ASSERT_NE(h.Value(QStringLiteral("\\K"), QStringLiteral("A")), nullptr);
    EXPECT_EQ(h.Value(QStringLiteral("\\K"), QStringLiteral("A"))->text, QStringLiteral("x") + QChar(0xDC01));
    const QByteArray once = h.ToText();
    ZZRegistryHive back;
    // The first reading reported damage, but what it kept is written in a form that reads back
    // without any.
    EXPECT_TRUE(back.FromText(once));
    EXPECT_EQ(back.ToText(), once);
    EXPECT_EQ(back.Value(QStringLiteral("\\K"), QStringLiteral("A"))->text, QStringLiteral("x") + QChar(0xDC01));
    // The key after the spoilt one is still read.
    EXPECT_TRUE(back.KeyExists(QStringLiteral("\\M")));
}

// A hostile or damaged file costs at most the caps, and never saves back
// larger than it was (apart from the normalised formatting).
TEST(RegistryHive, HostileShapesAreCappedAndNeverSaveLarger)
{
    // Each level adds two bytes to the 39 already there, so the loop ends after 2026 levels, far
    // beyond kMaxDepth.
    QByteArray deep = Hive("[");
    while (deep.size() < 4090)
        deep += "\\a";
    deep += "]\n";
    // The names count up from 0, so the 50 values past the limit are known by name and can be
    // looked for below.
    QByteArray wide = Hive("[\\K]\n");
    for (int i = 0; i < ZZRegistryHive::kMaxValuesPerKey + 50; ++i)
        wide += "\"" + QByteArray::number(i) + "\"=dword:00000001\n";
    // Each key is exactly kMaxDepth levels deep: the number and then one a for every further
    // level. That is still allowed, so this text reads without damage. The numbers differ, so
    // every line makes a whole new branch, and writing out the implied parents would multiply the
    // size.
    QByteArray many = Hive("");
    for (int i = 0; many.size() < 4096; ++i) {
        many += "[\\" + QByteArray::number(i);
        for (int level = 1; level < ZZRegistryHive::kMaxDepth; ++level)
            many += "\\a";
        many += "]\n";
    }
    struct Case {
        const char *what;
        QByteArray bytes;
        bool clean;
    } const cases[] = {{"one key 2,000 levels deep", deep, false},
                       {"10,050 values in one key", wide, false},
                       {"keys of 64 levels", many, true}};
    for (const Case &c : cases) {
        ZZRegistryHive h;
        EXPECT_EQ(h.FromText(c.bytes), c.clean) << c.what;
        const QByteArray saved = h.ToText();
        // One blank line after each key is all the formatting adds here.
        EXPECT_LE(saved.size(), c.bytes.size() + c.bytes.count('\n')) << c.what;
    }
    ZZRegistryHive h;
    h.FromText(wide);
    // Counting from 0, this is the last value within the limit of 10,000. The first ones in the
    // file are kept and the rest dropped.
    EXPECT_NE(h.Value(QStringLiteral("\\K"), QStringLiteral("9999")), nullptr);
    EXPECT_EQ(h.Value(QStringLiteral("\\K"), QStringLiteral("10000")), nullptr);
    QString path;
    for (int level = 0; level < ZZRegistryHive::kMaxDepth; ++level)
        path += QStringLiteral("\\a");
    // The limit itself is allowed and one level more is refused, so changes made by code obey the
    // same bound as text read from a file.
    EXPECT_TRUE(h.CreateKey(path));
    EXPECT_FALSE(h.CreateKey(path + QStringLiteral("\\a")));
    EXPECT_FALSE(h.CreateKey(QStringLiteral("\\") + QString(ZZRegistryHive::kMaxKeyName + 1, QLatin1Char('n'))));
}

TEST(RegistryHive, HexDataNeverSwallowsTheNextKey)
{
    ZZRegistryHive h;
    // The backslash after 01 promises another line of hex, but a key header follows. It must be
    // read as a header: A is lost as incomplete, and B belongs to \L instead of ending up in \K.
    EXPECT_FALSE(h.FromText(Hive("[\\K]\n\"A\"=hex:01,\\\n[\\L]\n\"B\"=dword:00000002\n")));
    EXPECT_EQ(h.Value(QStringLiteral("\\K"), QStringLiteral("A")), nullptr);
    EXPECT_EQ(Dword(h, QStringLiteral("\\L"), "B"), 2u);
    EXPECT_EQ(h.Value(QStringLiteral("\\K"), QStringLiteral("B")), nullptr);
}
