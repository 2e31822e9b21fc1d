// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ZibLibTestSupport.h"

#include "cards/ZibLibDecks.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace
{
// Checks how a scan of .zzl files fills the deck, card and sound lists, how those lists answer
// lookups, and how names resolve to files and resources. The fixture's tests write small libraries
// into Folder, mostly with one marking string apiece, then call ScanLibraries and compare titles,
// types, file names and counts. Two of them also go past the lists, to LocateLibrary and to an
// opened container. The last test uses no fixture and checks the default folder order against
// environment variables it sets itself.
class ZibLibScan : public ::testing::Test
{
protected:
    ZibLibScan() : Drawing(TCardFacesOptions{{}, {}}), Lists(Drawing) {}

    // Includes the built-in entry, so a deck or card list never comes back empty here.
    QStringList Titles(const TZibLibrary &list) const
    {
        QStringList titles;
        for (int i = 0; i < list.EntryCount; ++i)
            titles.append(list.TitleOf(i));
        return titles;
    }

    // The order of the members matters: Folder's constructor makes it the only library folder
    // before anything else is built, and Drawing must exist before Lists receives it.
    TLibraryFolder Folder;
    TCardDrawing Drawing;
    TZibLibraries Lists;
};

// Decks and cards hold a built-in entry at index 0, with type "0" and no file, while sounds hold
// none. Found libraries therefore start at index 1 in the first two lists and at 0 in the third.
TEST_F(ZibLibScan, EmptyFolderLeavesTheBuiltInEntries)
{
    Lists.ScanLibraries();
    EXPECT_EQ(Titles(Lists.Decks), QStringList{QStringLiteral("MS Win' Kartenspiele")});
    EXPECT_EQ(Lists.Decks.TypeOf(0), QStringLiteral("0"));
    EXPECT_EQ(Lists.Decks.FileOf(0), QString());
    EXPECT_EQ(Titles(Lists.Cards), QStringList{QStringLiteral("amerikanisch")});
    EXPECT_EQ(Lists.Cards.TypeOf(0), QStringLiteral("0"));
    EXPECT_EQ(Lists.Sounds.EntryCount, 0);
}

// StringId is both the number under which the marking is stored and the list it is checked
// against: 1 decks, 2 cards, 3 sounds. Type and Title are read only for listed cases.
struct MarkingCase {
    int StringId;
    const char *Marking;
    bool Listed;
    const char *Type;
    const char *Title;
};

// A marking is key, type and title. The key and type must match exactly, case included, and the
// title is all that follows the second comma, so "Bild, mit Komma" keeps its own comma.
TEST_F(ZibLibScan, MarkingStringDecidesTheList)
{
    const QString deckTitle = QStringLiteral("Meine Deckel");
    // The code depends on the title, so the deck rows carry the placeholders CODE and lower,
    // filled in when the files are written.
    const QString code = DeckAcceptanceCode(deckTitle);
    const MarkingCase cases[] = {
        {2, "CARDSDLL,1,Deutsch", true, "1", "Deutsch"},
        {2, "CARDSDLL,0,Bild, mit Komma", true, "0", "Bild, mit Komma"},
        {2, "CARDSDLL,2,Falscher Typ", false, "", ""},
        {2, "cardsdll,1,Kleiner Schlüssel", false, "", ""},
        {2, "CARDSDLL,1", false, "", ""},
        {2, "CARDSDLL", false, "", ""},
        {2, "SOUNDDLL,WAVE,Anderer Schlüssel", false, "", ""},
        {3, "SOUNDDLL,WAVE,Wellen", true, "WAVE", "Wellen"},
        {3, "SOUNDDLL,MPEG2L3,Komprimiert", true, "MPEG2L3", "Komprimiert"},
        {3, "SOUNDDLL,MPG3,Auch komprimiert", true, "MPG3", "Auch komprimiert"},
        {3, "SOUNDDLL,wave,Klein", false, "", ""},
        {3, "SOUNDDLL,MP3,Unbekannt", false, "", ""},
        {1, "DECKELDLL,CODE,Meine Deckel", true, "CODE", "Meine Deckel"},
        {1, "DECKELDLL,0123456789ABCDEF,Meine Deckel", false, "", ""},
        {1, "DECKELDLL,lower,Meine Deckel", false, "", ""},
    };
    int n = 0;
    for (const MarkingCase &c : cases) {
        QString marking = QString::fromUtf8(c.Marking);
        marking.replace(QLatin1String("CODE"), code);
        marking.replace(QLatin1String("lower"), code.toLower());
        // Two-digit numbers keep the sorted file order equal to the table order; without the
        // padding lib10 would come before lib2.
        Folder.WriteMarked(QStringLiteral("lib%1.zzl").arg(n++, 2, 10, QLatin1Char('0')), c.StringId, marking);
    }
    Lists.ScanLibraries();
    // Slot 0 is a filler that lets StringId index the array directly.
    const TZibLibrary *lists[] = {nullptr, &Lists.Decks, &Lists.Cards, &Lists.Sounds};
    // The next expected index per list: 1 where a built-in entry comes first, 0 for sounds.
    int next[] = {0, 1, 1, 0};
    n = 0;
    for (const MarkingCase &c : cases) {
        const QString file = QStringLiteral("lib%1.zzl").arg(n++, 2, 10, QLatin1Char('0'));
        const TZibLibrary &list = *lists[c.StringId];
        SCOPED_TRACE(c.Marking);
        if (!c.Listed) {
            for (int i = 0; i < list.EntryCount; ++i)
                EXPECT_NE(list.FileOf(i), file);
            continue;
        }
        // Only listed cases advance the position. For cards, lib00 is expected at 1 and lib01 at
        // 2; for sounds, lib07 is expected at 0.
        const int at = next[c.StringId]++;
        EXPECT_EQ(list.FileOf(at), file);
        EXPECT_EQ(list.TitleOf(at), QString::fromUtf8(c.Title));
        EXPECT_EQ(list.TypeOf(at),
                  QString::fromUtf8(c.Type) == QLatin1String("CODE") ? code : QString::fromUtf8(c.Type));
    }
    // After the loop the positions equal the expected sizes, 2 decks, 3 cards and 3 sounds, so an
    // entry too many is noticed as well.
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(lists[id]->EntryCount, next[id]) << id;
}

TEST_F(ZibLibScan, SortsFileNamesWithoutRegardToCase)
{
    Folder.WriteMarked(QStringLiteral("b.zzl"), 2, QStringLiteral("CARDSDLL,0,B"));
    Folder.WriteMarked(QStringLiteral("A.zzl"), 2, QStringLiteral("CARDSDLL,0,A"));
    Folder.WriteMarked(QStringLiteral("c.ZZL"), 2, QStringLiteral("CARDSDLL,0,C"));
    // Carries a valid marking, so only its extension keeps it out of the list.
    Folder.WriteMarked(QStringLiteral("d.zip"), 2, QStringLiteral("CARDSDLL,0,D"));
    Lists.ScanLibraries();
    EXPECT_EQ(Titles(Lists.Cards), (QStringList{"amerikanisch", "A", "B", "C"}));
    // The extension matches in either case, and the entry keeps the file's own spelling.
    EXPECT_EQ(Lists.Cards.FileOf(3), QStringLiteral("c.ZZL"));
}

TEST_F(ZibLibScan, LibraryOfSeveralKindsIsInSeveralLists)
{
    TZzlWriter writer;
    writer.AddString(2, QStringLiteral("CARDSDLL,1,Alles"));
    writer.AddString(3, QStringLiteral("SOUNDDLL,WAVE,Alles"));
    Folder.Write(QStringLiteral("alles.zzl"), writer);
    Lists.ScanLibraries();
    EXPECT_EQ(Lists.Cards.IndexOfTitle(QStringLiteral("Alles")), 1);
    EXPECT_EQ(Lists.Sounds.IndexOfTitle(QStringLiteral("Alles")), 0);
    EXPECT_EQ(Lists.Sounds.EntryCount, 1);
    // The library has no string 1, so the decks stay at their built-in entry.
    EXPECT_EQ(Lists.Decks.EntryCount, 1);
}

// The limit of 21 counts the built-in entry, which leaves room for 20 of the 25 files: Karten 0 to
// Karten 19, the last at index 20. The second scan must replace the entries and counts of the
// first, not add to them.
TEST_F(ZibLibScan, KeepsAtMost21EntriesAndScansAgainWithoutDoubles)
{
    for (int i = 0; i < 25; ++i)
        Folder.WriteMarked(QStringLiteral("k%1.zzl").arg(i, 2, 10, QLatin1Char('0')), 2,
                           QStringLiteral("CARDSDLL,0,Karten %1").arg(i));
    Lists.ScanLibraries();
    Lists.ScanLibraries();
    EXPECT_EQ(Lists.Cards.EntryCount, 21);
    EXPECT_EQ(Lists.Cards.TitleOf(20), QStringLiteral("Karten 19"));
    EXPECT_EQ(Lists.Cards.TitleOf(21), QString());
    // The files past the list's limit were not opened.
    EXPECT_EQ(Lists.Cards.ScannedFiles(), 20);
    // No file is a deck, so this list never fills up and all 25 files are looked at.
    EXPECT_EQ(Lists.Decks.ScannedFiles(), 25);
}

TEST_F(ZibLibScan, LookupsStayInsideTheList)
{
    Folder.WriteMarked(QStringLiteral("de.zzl"), 2, QStringLiteral("CARDSDLL,1,Deutsch"));
    Lists.ScanLibraries();
    TZibLibCards &cards = Lists.Cards;
    EXPECT_EQ(cards.IndexOfTitle(QStringLiteral("Deutsch")), 1);
    // Titles are compared with case, and a title that is not found gives 0, the built-in entry.
    EXPECT_EQ(cards.IndexOfTitle(QStringLiteral("deutsch")), 0);
    EXPECT_EQ(cards.IndexOfTitle(QStringLiteral("Entfernt")), 0);
    EXPECT_EQ(cards.KindOf(1), 1);
    EXPECT_EQ(cards.KindOf(0), 0);
    EXPECT_EQ(cards.KindOf(2), 0);
    EXPECT_EQ(cards.KindOf(-1), 0);
    // With two entries, 2 is the first index past the end.
    for (int outside : {-1, 2, 21, 1000}) {
        EXPECT_EQ(cards.FileOf(outside), QString());
        EXPECT_EQ(cards.TitleOf(outside), QString());
        EXPECT_EQ(cards.TypeOf(outside), QString());
    }
    cards.SelectEntry(1);
    EXPECT_EQ(cards.SelectedEntry, 1);
    // Indexes outside the list leave the earlier selection in place.
    cards.SelectEntry(2);
    cards.SelectEntry(-1);
    EXPECT_EQ(cards.SelectedEntry, 1);
}

TEST_F(ZibLibScan, EarlierFolderHidesTheSameFileName)
{
    TLibraryFolder user;
    Folder.WriteMarked(QStringLiteral("same.zzl"), 2, QStringLiteral("CARDSDLL,0,Programm"));
    user.WriteMarked(QStringLiteral("same.zzl"), 2, QStringLiteral("CARDSDLL,0,Benutzer"));
    user.WriteMarked(QStringLiteral("own.zzl"), 2, QStringLiteral("CARDSDLL,1,Eigene"));
    // Must come after both folders are constructed, since each constructor sets itself as the only
    // folder.
    SetLibraryFolders({Folder.Dir.path(), user.Dir.path()});
    Lists.ScanLibraries();
    // Entries are sorted by file name across the folders, so own.zzl from the second comes before
    // same.zzl from the first.
    EXPECT_EQ(Titles(Lists.Cards), (QStringList{"amerikanisch", "Eigene", "Programm"}));
    EXPECT_EQ(LocateLibrary(QStringLiteral("same.zzl")), Folder.Path(QStringLiteral("same.zzl")));
    EXPECT_EQ(LocateLibrary(QStringLiteral("own.zzl")), user.Path(QStringLiteral("own.zzl")));
    // Names with a path in them, the empty name and ".." all locate nothing.
    for (const char *unsafe : {"../same.zzl", "/etc/passwd", "", ".."})
        EXPECT_EQ(LocateLibrary(QString::fromLatin1(unsafe)), QString()) << unsafe;
}

TEST_F(ZibLibScan, ResourceNamesIgnoreCase)
{
    TZzlWriter writer;
    writer.AddString(3, QStringLiteral("SOUNDDLL,WAVE,Klang"));
    writer.AddEntry(QStringLiteral("wave/ziehen2.WAV"), QByteArray("RIFF....WAVE"));
    writer.AddEntry(QStringLiteral("Mpeg2L3/KARO.mp3"), QByteArray("ID3"));
    writer.AddPicture(QStringLiteral("deckel1"), SolidPicture(QSize(71, 96), Qt::cyan));
    Folder.Write(QStringLiteral("klang.zzl"), writer);
    const auto container = TZzlContainer::Open(Folder.Path(QStringLiteral("klang.zzl")));
    ASSERT_TRUE(container);
    // A resource is found by its folder as type and its file name without the extension, so this
    // reads wave/ziehen2.WAV.
    EXPECT_EQ(container->Resource(QStringLiteral("WAVE"), QStringLiteral("Ziehen2")), QByteArray("RIFF....WAVE"));
    EXPECT_EQ(container->Resource(QStringLiteral("MPEG2L3"), QStringLiteral("karo")), QByteArray("ID3"));
    // KARO exists only under Mpeg2L3; the type must match too.
    EXPECT_TRUE(container->Resource(QStringLiteral("WAVE"), QStringLiteral("Karo")).isEmpty());
    EXPECT_EQ(CentreOf(container->Picture(QStringLiteral("DECKEL1"), 1.0)), QColor(Qt::cyan));
    EXPECT_EQ(container->String(3), QStringLiteral("SOUNDDLL,WAVE,Klang"));
    EXPECT_TRUE(container->String(2).isNull());
}
} // namespace

TEST(LibraryFolderOrder, ProgramFolderThenMachineDataFoldersThenTheUsersOwn)
{
    const QByteArray oldDirs = qgetenv("XDG_DATA_DIRS"), oldHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_DIRS", "/opt/zz-a/share:/opt/zz-b/share");
    qputenv("XDG_DATA_HOME", "/tmp/zz-home/share");
    const QStringList folders = DefaultLibraryFolders();
    // Restored before the first assertion, because a failing ASSERT leaves the test at once and
    // later tests would see the changed variables.
    qputenv("XDG_DATA_DIRS", oldDirs);
    qputenv("XDG_DATA_HOME", oldHome);

    ASSERT_FALSE(folders.isEmpty());
    EXPECT_EQ(folders.first(), QCoreApplication::applicationDirPath());
    const qsizetype a = folders.indexOf(QStringLiteral("/opt/zz-a/share/zibzib/libraries"));
    const qsizetype b = folders.indexOf(QStringLiteral("/opt/zz-b/share/zibzib/libraries"));
    // At least 1 means both found and placed after the program folder.
    ASSERT_GE(a, 1);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(folders.last(), QStringLiteral("/tmp/zz-home/share/zibzib/libraries"));
    EXPECT_EQ(folders.count(QStringLiteral("/tmp/zz-home/share/zibzib/libraries")), 1);
}
