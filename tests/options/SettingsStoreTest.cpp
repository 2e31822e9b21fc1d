// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFixture.h"

#include <QFileInfo>

#include <unistd.h>

using StoreTest = SettingsTest;

// Drives TZZRegistry through its cycle of open, read or write, and close, and checks both the
// values returned and the text left in the hive files. The first argument of OpenSection picks the
// root, false for the user file and true for the machine file; the last one allows a missing key
// to be created. Reads and writes take no section name and depend on the open that came before
// them. Where two instances take part, they work on the same files, and one has to find there what
// the other saved.
TEST_F(StoreTest, ASectionThatWasNeverSavedOpensOnlyWhenCreated)
{
    EXPECT_FALSE(store.OpenSection(false, QStringLiteral("Regeln"), false));
    // The failed open leaves no section open, so the read has to hand back its default, 6.
    EXPECT_EQ(store.ReadIntegerDef(QStringLiteral("StartKarten"), 6), 6);
    store.WriteIntegerSafe(QStringLiteral("StartKarten"), 4); // nothing open: swallowed
    store.CloseSection();
    EXPECT_FALSE(QFileInfo::exists(UserFile()));

    // With the create flag the key itself is saved: the header must reach the file although no
    // value is written before closing.
    EXPECT_TRUE(store.OpenSection(false, QStringLiteral("Regeln"), true));
    store.CloseSection();
    EXPECT_TRUE(Text(UserFile()).contains(QStringLiteral("[\\Software\\Hevrin\\ZibZib\\Regeln]\n")));
    EXPECT_TRUE(store.OpenSection(false, QStringLiteral("Regeln"), false));
    EXPECT_FALSE(store.OpenSection(true, QStringLiteral("Regeln"), false)); // the other root
}

// Each value pairs a stored type with a read of the same or another type. A mismatch must give the
// caller's default and not a converted value.
TEST_F(StoreTest, ReadsFallBackToTheDefaultOnTypeErrors)
{
    QByteArray values = "\"Zahl\"=dword:fffffffe\n\"ZahlAlsText\"=\"7\"\n\"TextAlsZahl\"=dword:00000007\n"
                        "\"Leer\"=\"\"\n\"Erweitert\"=hex(2):41,00,42,00,00,00\n\"MitNull\"=hex(1):41,00,00,00,42,00\n"
                        "\"Roh\"=hex:01,00,00,00\n\"Wahr\"=dword:00000005\n\"Lang\"=\"";
    // One character more than the longest string the store accepts, so the read of "Lang" below
    // has to fall back to its default.
    values += QByteArray(TZZRegistry::kMaxStringLength + 1, 'x') + "\"\n";
    WriteSection(UserFile(), "", values);
    ASSERT_TRUE(store.OpenSection(false, QString(), false));
    const QString def = QStringLiteral("def");
    // The name is stored as "Zahl" and asked for as "zahl", so lookup ignores case. The dword
    // fffffffe is read as a signed 32-bit number, which makes it -2.
    EXPECT_EQ(store.ReadIntegerDef(QStringLiteral("zahl"), 1), -2);
    EXPECT_EQ(store.ReadIntegerDef(QStringLiteral("ZahlAlsText"), 1), 1);
    // Asked twice with opposite defaults: an answer that came from the text "7" would be the same
    // both times and fail one of the two checks.
    EXPECT_TRUE(store.ReadBoolDef(QStringLiteral("ZahlAlsText"), true));
    EXPECT_FALSE(store.ReadBoolDef(QStringLiteral("ZahlAlsText"), false));
    // Four raw bytes are as wide as a dword, but their type is binary, so they do not count as the
    // number 1.
    EXPECT_EQ(store.ReadIntegerDef(QStringLiteral("Roh"), 1), 1);
    EXPECT_EQ(store.ReadStringDef(QStringLiteral("TextAlsZahl"), def), def);
    EXPECT_EQ(store.ReadStringDef(QStringLiteral("Roh"), def), def);
    // An empty string that is present is a value of its own and must win over the default.
    EXPECT_EQ(store.ReadStringDef(QStringLiteral("Leer"), def), QString());
    // Strings in hex form are UTF-16 with the low byte first: 41,00 is A, 42,00 is B and 00,00
    // ends the text.
    EXPECT_EQ(store.ReadStringDef(QStringLiteral("Erweitert"), def), QStringLiteral("AB"));
    // The text ends at the first null character, so the B stored behind it is dropped.
    EXPECT_EQ(store.ReadStringDef(QStringLiteral("MitNull"), def), QStringLiteral("A"));
    EXPECT_EQ(store.ReadStringDef(QStringLiteral("Lang"), def), def);
    EXPECT_EQ(store.ReadStringDef(QStringLiteral("Fehlt"), def), def);
    // Any non-zero dword counts as true; here it is 5.
    EXPECT_TRUE(store.ReadBoolDef(QStringLiteral("Wahr"), false));
}

TEST_F(StoreTest, WritesAreTypedAndTheEmptySectionIsTheProductKey)
{
    ASSERT_TRUE(store.OpenSection(false, QString(), true));
    store.WriteBoolSafe(QStringLiteral("Blatt"), true);
    store.WriteIntegerSafe(QStringLiteral("Port"), -1);
    // The value is C:\a "b". In the file each backslash is doubled and each quote gets a backslash
    // in front, and the read further down must undo both.
    store.WriteStringSafe(QStringLiteral("HgrBild"), QStringLiteral("C:\\a \"b\""));
    store.CloseSection();
    // One contiguous block is compared, so the order of the values counts as well as their form:
    // true becomes 00000001 and -1 becomes ffffffff.
    EXPECT_TRUE(Text(UserFile())
                    .contains(QStringLiteral("[\\Software\\Hevrin\\ZibZib]\n"
                                             "\"Blatt\"=dword:00000001\n"
                                             "\"Port\"=dword:ffffffff\n"
                                             "\"HgrBild\"=\"C:\\\\a \\\"b\\\"\"\n")));
    EXPECT_TRUE(store.OpenSection(false, QString(), false));
    EXPECT_EQ(store.ReadIntegerDef(QStringLiteral("Port"), 0), -1);
    EXPECT_EQ(store.ReadStringDef(QStringLiteral("HgrBild"), QString()), QStringLiteral("C:\\a \"b\""));
}

TEST_F(StoreTest, ASecondInstanceSeesTheFirstOnesSaveAndNeitherOverwritesTheOther)
{
    TZZRegistry other;
    ASSERT_TRUE(store.OpenSection(false, QStringLiteral("Regeln"), true));
    store.WriteIntegerSafe(QStringLiteral("StartKarten"), 6);
    // The other instance saves its own section while this one is still open.
    ASSERT_TRUE(other.OpenSection(false, QStringLiteral("Wertung"), true));
    other.WriteIntegerSafe(QStringLiteral("Bonus"), 2);
    other.CloseSection();
    // This close comes after the other instance has saved. Writing back a picture of the file
    // taken at opening time would lose Bonus, so the save must keep what was added in between.
    store.CloseSection();

    // The other instance last touched the file before StartKarten was saved, so finding 6 shows
    // that opening picks up the current content.
    ASSERT_TRUE(other.OpenSection(false, QStringLiteral("Regeln"), false));
    EXPECT_EQ(other.ReadIntegerDef(QStringLiteral("StartKarten"), 0), 6);
    ASSERT_TRUE(store.OpenSection(false, QStringLiteral("Wertung"), false));
    EXPECT_EQ(store.ReadIntegerDef(QStringLiteral("Bonus"), 0), 2);
}

TEST_F(StoreTest, DeleteSectionRemovesSubkeysAndValues)
{
    // A backslash in the section name makes a nested key; the parent gets no values of its own.
    ASSERT_TRUE(store.OpenSection(false, QStringLiteral("Teilnehmer\\2"), true));
    store.WriteStringSafe(QStringLiteral("Name"), QStringLiteral("Gast"));
    store.CloseSection();
    EXPECT_TRUE(store.DeleteSection(false, QStringLiteral("Teilnehmer")));
    EXPECT_FALSE(store.OpenSection(false, QStringLiteral("Teilnehmer\\2"), false));
    // Deleting a key that is already gone reports false.
    EXPECT_FALSE(store.DeleteSection(false, QStringLiteral("Teilnehmer")));
    EXPECT_FALSE(Text(UserFile()).contains(QStringLiteral("Teilnehmer")));
}

TEST_F(StoreTest, DeleteAllSettingsKeepsAVendorKeyThatHoldsSomethingElse)
{
    // Machine root: the vendor key has another product; user root: only ours.
    WriteSection(MachineFile(), "Beste", "\"1\"=\"Ich,120,12\"\n[\\Software\\Hevrin\\Anderes]\n");
    WriteSection(UserFile(), "Regeln", "\"StartKarten\"=dword:00000006\n");
    store.DeleteAllSettings();
    const QString machine = Text(MachineFile()), user = Text(UserFile());
    EXPECT_FALSE(machine.contains(QStringLiteral("ZibZib")));
    EXPECT_TRUE(machine.contains(QStringLiteral("[\\Software\\Hevrin\\Anderes]")));
    // The vendor key held nothing but this product here, so it goes too, while its parent
    // \Software stays.
    EXPECT_FALSE(user.contains(QStringLiteral("Hevrin")));
    EXPECT_TRUE(user.contains(QStringLiteral("[\\Software]")));

    // The next save writes its own section only.
    ASSERT_TRUE(store.OpenSection(false, QStringLiteral("Wertung"), true));
    store.WriteIntegerSafe(QStringLiteral("Bonus"), 1);
    store.CloseSection();
    // Regeln was deleted from disk, and saving Wertung must not bring it back from anything the
    // store still remembers.
    EXPECT_FALSE(store.OpenSection(false, QStringLiteral("Regeln"), false));
    EXPECT_TRUE(Text(UserFile()).contains(QStringLiteral("\\ZibZib\\Wertung]\n\"Bonus\"=dword:00000001")));
    EXPECT_FALSE(Text(UserFile()).contains(QStringLiteral("Regeln")));
}

TEST_F(StoreTest, AMachineRootThatCannotBeWrittenMakesSavesSilentNoOps)
{
    // The machine root's folder would have to be created below a plain file.
    Write(dir.filePath(QStringLiteral("plain")), "x");
    TZZRegistry blocked({UserFile(), dir.filePath(QStringLiteral("plain/machine.reg"))});
    // Creating fails at the open already, so the write and close that follow have no section to
    // act on and must pass quietly.
    EXPECT_FALSE(blocked.OpenSection(true, QStringLiteral("Beste"), true));
    blocked.WriteStringSafe(QStringLiteral("1"), QStringLiteral("Ich,1,1"));
    blocked.CloseSection();
    EXPECT_FALSE(blocked.DeleteSection(true, QStringLiteral("Beste")));
    EXPECT_TRUE(blocked.OpenSection(false, QStringLiteral("Regeln"), true)); // the user root still works
}

TEST_F(StoreTest, AReadOnlyRootStillLoads)
{
    // File rights bind only other users; the read-only root binds the superuser too.
    enum Way { ReadOnlyRoot, FileRights };
    for (Way way : {ReadOnlyRoot, FileRights}) {
        // The superuser may write in spite of file permissions, so this pass would prove nothing
        // there.
        if (way == FileRights && geteuid() == 0)
            continue;
        QFile::remove(MachineFile());
        WriteSection(MachineFile(), "Server", "\"0\"=\"tisch\"\n");
        const QByteArray before = Text(MachineFile()).toUtf8();
        if (way == FileRights) {
            ASSERT_TRUE(QFile::setPermissions(MachineFile(), QFile::ReadOwner));
        }
        TZZRegistry reader({UserFile(), MachineFile(), way == ReadOnlyRoot});
        // The key exists, yet asking for create also asks for write access, and that is refused.
        EXPECT_FALSE(reader.OpenSection(true, QStringLiteral("Server"), true)) << way;
        // The same key without the create flag opens for reading.
        ASSERT_TRUE(reader.OpenSection(true, QStringLiteral("Server"), false)) << way;
        EXPECT_EQ(reader.ReadStringDef(QStringLiteral("0"), QString()), QStringLiteral("tisch"));
        // A write into a section opened on a read-only root is dropped. The reopened section below
        // must still say "tisch" and the file must match byte for byte.
        reader.WriteStringSafe(QStringLiteral("0"), QStringLiteral("anders"));
        reader.CloseSection();
        EXPECT_FALSE(reader.DeleteSection(true, QStringLiteral("Server"))) << way;
        ASSERT_TRUE(reader.OpenSection(true, QStringLiteral("Server"), false)) << way;
        EXPECT_EQ(reader.ReadStringDef(QStringLiteral("0"), QString()), QStringLiteral("tisch")) << way;
        reader.CloseSection();
        EXPECT_EQ(Text(MachineFile()).toUtf8(), before) << way;
        // Gives the write right back so that no later step meets a protected file.
        QFile::setPermissions(MachineFile(), QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(StoreTest, ADamagedFileGivesItsReadableValuesAndSurvivesLoading)
{
    // The text breaks off within the last dword, after three of its eight digits and without a
    // closing newline.
    const QByteArray damaged = "Windows Registry Editor Version 5.00\n\n[\\Software\\Hevrin\\ZibZib\\Regeln]\n"
                               "\"StartKarten\"=dword:00000006\n\"AchtRegel\"=dword:000";
    Write(UserFile(), damaged);
    ASSERT_TRUE(store.OpenSection(false, QStringLiteral("Regeln"), false));
    // The whole line before the break still counts: 6 is the stored number, 5 would be the
    // default. The cut value yields its default instead.
    EXPECT_EQ(store.ReadIntegerDef(QStringLiteral("StartKarten"), 5), 6);
    EXPECT_EQ(store.ReadIntegerDef(QStringLiteral("AchtRegel"), 1), 1);
    store.CloseSection();
    // Raw bytes are compared because loading and closing must not repair or rewrite the damaged
    // file.
    QFile f(UserFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), damaged);
}
