// SPDX-License-Identifier: GPL-3.0-or-later
// Libraries whose central directory is too large are refused from their end records, before a
// single entry is read; a scan of the library folders opens each file once and shares one budget
// of directory entries over all of them.
#include "resources/ZibLibTestSupport.h"

#include "cards/ZibLibDecks.h"

#include <QtEndian>

#include "resources/ZipBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{

using namespace ZipBytes;

qint64 BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string field;
    qint64 value = 0;
    while (io >> field >> value)
        if (field == "rchar:")
            return value;
    return -1;
}

TEST(ZipDirectoryEnd, DirectoriesPastTheCapsAreRefusedBeforeTheirEntriesAreRead)
{
    const QByteArray record = DirectoryRecord();
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const QByteArray thirtyThousand = record.repeated(30000);
    const QByteArray million = record.repeated(1000000);
    const Case cases[] = {
        {"30,000 entries", thirtyThousand + EndRecord(30000, thirtyThousand.size(), 0)},
        {"1,000,000 entries in a ZIP64 directory",
         million + Zip64End(1000000, million.size(), 0, million.size())},
        {"ten entries in 8 MiB of directory",
         QByteArray(8 << 20, '\0') + EndRecord(10, 8 << 20, 0)},
        {"an end record hidden in the comment of a small one",
         thirtyThousand + EndRecord(1, record.size(), 0, EndRecord(30000, thirtyThousand.size(), 0))},
        {"a ZIP64 locator that points past the end",
         record + "PK\6\7" + Le(0, 4) + Le(1ull << 40, 8) + Le(1, 4) + EndRecord(0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF)},
    };
    TLibraryFolder folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        folder.WriteRaw(QStringLiteral("gross.zzl"), c.bytes);
        TZzlBudget budget;
        const qint64 before = BytesReadSoFar();
        EXPECT_EQ(TZzlContainer::Open(folder.Path(QStringLiteral("gross.zzl")), &budget), nullptr);
        // Only the end of the file was read, not the directory.
        EXPECT_LT(BytesReadSoFar() - before, 256 * 1024);
    }
    // Whole archives within the caps open, with either kind of end record.
    qint64 at = 0;
    const QByteArray small = Archive(3, at);
    folder.WriteRaw(QStringLiteral("klein.zzl"), small + EndRecord(3, small.size() - at, at));
    EXPECT_NE(TZzlContainer::Open(folder.Path(QStringLiteral("klein.zzl"))), nullptr);
    folder.WriteRaw(QStringLiteral("klein64.zzl"), small + Zip64End(3, small.size() - at, at, small.size()));
    EXPECT_NE(TZzlContainer::Open(folder.Path(QStringLiteral("klein64.zzl"))), nullptr);
}

TEST(ZipDirectoryEnd, TheEndRecordsAreReadFromTheirBytes)
{
    const QByteArray record = DirectoryRecord();
    struct Case {
        const char *what;
        QByteArray bytes;
        bool found;
        qint64 entries;
    } const cases[] = {
        {"no end record", record.repeated(4), false, 0},
        {"too short", QByteArray("PK\5\6"), false, 0},
        {"plain", record + EndRecord(1, record.size(), 0), true, 1},
        {"with a comment", record + EndRecord(1, record.size(), 0, "Hallo"), true, 1},
        {"ZIP64", record + Zip64End(70000, record.size(), 0, record.size()), true, 70000},
        {"ZIP64 record missing", record + "PK\6\7" + Le(0, 4) + Le(0, 8) + Le(1, 4) + EndRecord(1, 1, 0), true,
         std::numeric_limits<qint64>::max()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray &bytes = c.bytes;
        const TZipDirectoryEnd end = ReadZipDirectoryEnd(
            [&](qint64 offset, qint64 length) { return bytes.mid(offset, length); }, bytes.size());
        EXPECT_EQ(end.Found, c.found);
        EXPECT_EQ(end.Entries, c.entries);
    }
}

class ZibLibScanCost : public ::testing::Test
{
protected:
    ZibLibScanCost() : Drawing(TCardFacesOptions{{}, {}}), Lists(Drawing) {}

    // A card library with `entries` empty entries beside its marking string.
    void WriteWide(const QString &name, int entries)
    {
        TZzlWriter writer;
        writer.AddString(2, QStringLiteral("CARDSDLL,0,%1").arg(name));
        for (int i = 1; i < entries; ++i)
            writer.AddEntry(QStringLiteral("LEER/%1.bin").arg(i), QByteArray());
        Folder.Write(name, writer);
    }

    TLibraryFolder Folder;
    TCardDrawing Drawing;
    TZibLibraries Lists;
};

TEST_F(ZibLibScanCost, EachFileIsOpenedOnceForAllThreeLists)
{
    Folder.WriteMarked(QStringLiteral("karten.zzl"), 2, QStringLiteral("CARDSDLL,1,Karten"));
    Folder.WriteMarked(QStringLiteral("klang.zzl"), 3, QStringLiteral("SOUNDDLL,WAVE,Klang"));
    Folder.WriteMarked(QStringLiteral("leer.zzl"), 4, QStringLiteral("nichts"));
    const qint64 before = BytesReadSoFar();
    Lists.ScanLibraries();
    const qint64 once = BytesReadSoFar() - before;
    EXPECT_EQ(Lists.OpenedFiles, 3);
    EXPECT_EQ(Lists.Cards.IndexOfTitle(QStringLiteral("Karten")), 1);
    EXPECT_EQ(Lists.Sounds.IndexOfTitle(QStringLiteral("Klang")), 0);
    // A list scanned alone reads the files as often as the three together.
    const qint64 alone = BytesReadSoFar();
    Lists.Decks.ScanLibraries();
    EXPECT_EQ(BytesReadSoFar() - alone, once);
}

// The scan's directory entries are shared: a library too wide for what is left is passed over,
// a small one after it is still listed.
TEST_F(ZibLibScanCost, OneBudgetOfEntriesCoversTheWholeScan)
{
    const int wide = int(TZzlBudget::ScanEntries * 2 / 5);
    for (const char *name : {"a1.zzl", "a2.zzl", "a3.zzl"})
        WriteWide(QLatin1String(name), wide);
    Folder.WriteMarked(QStringLiteral("z.zzl"), 2, QStringLiteral("CARDSDLL,0,z.zzl"));
    Lists.ScanLibraries();
    QStringList titles;
    for (int i = 1; i < Lists.Cards.EntryCount; ++i)
        titles << Lists.Cards.TitleOf(i);
    EXPECT_EQ(titles, (QStringList{"a1.zzl", "a2.zzl", "z.zzl"}));
    // A library the person chose is opened with a budget of its own.
    TZzlBudget own;
    EXPECT_NE(TZzlContainer::Open(Folder.Path(QStringLiteral("a3.zzl")), &own), nullptr);
}

} // namespace
