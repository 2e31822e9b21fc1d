// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFixture.h"

#include "options/OptionText.h"
#include "options/ServerHistory.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgBeste.h"
#include "options/TDlgRegeln.h"
#include "options/TDlgTeilnehmer.h"
#include "options/TDlgWertung.h"

#include <QFileInfo>

using StoredOptions = SettingsTest;

namespace
{

// The lines of one key in a hive file, from its header to the next one.
QString KeyBlock(const QString &text, const QString &section)
{
    // The closing bracket belongs to the search text, so the product key is not confused with its
    // subkeys, nor "Teilnehmer\1" with a longer name that starts the same way.
    const QString header = QStringLiteral("[\\Software\\Hevrin\\ZibZib") +
                           (section.isEmpty() ? QString() : QLatin1Char('\\') + section) + QStringLiteral("]\n");
    const qsizetype from = text.indexOf(header);
    if (from < 0)
        return QString();
    // The search looks for a line that starts with a bracket. The + 1 in the length keeps the
    // newline in front of the next header, so a block followed by another key ends with its blank
    // line; the last key runs to the end of the text.
    const qsizetype to = text.indexOf(QLatin1String("\n["), from + 1);
    return text.mid(from, to < 0 ? -1 : to - from + 1);
}

// Every option of a table stored as a dword holding its default.
template <size_t I, size_t F>
void ExpectDefaultsStored(const QString &block, const std::array<IntOptionInfo, I> &ints,
                          const std::array<FlagOptionInfo, F> &flags)
{
    // Formats one stored line with eight hex digits padded by zeros, for example 16 as 00000010.
    // The trailing newline makes sure the whole line is matched.
    auto line = [](const char *name, int value) {
        return QStringLiteral("\"%1\"=dword:%2\n").arg(QLatin1String(name)).arg(value, 8, 16, QLatin1Char('0'));
    };
    for (const IntOptionInfo &o : ints)
        EXPECT_TRUE(block.contains(line(o.registryName, o.defaultValue))) << o.registryName;
    for (const FlagOptionInfo &o : flags)
        EXPECT_TRUE(block.contains(line(o.registryName, o.defaultValue ? 1 : 0))) << o.registryName;
}

// Extends the built-in titles with a second card library of kind 1 and two sound libraries. Title
// and kind are appended together because the two lists describe the same libraries.
LibraryTitles GermanToo()
{
    LibraryTitles libs;
    libs.cards << QStringLiteral("Altdeutsch");
    libs.cardKinds << 1;
    libs.sounds << QStringLiteral("Stimmen") << QStringLiteral("Glocken");
    return libs;
}

} // namespace

// Create is run against an empty store, so what the sets hold afterwards are the defaults. Loading
// must open its sections without the create flag, since that flag alone would already produce a
// file.
TEST_F(StoredOptions, AFreshInstallationGivesTheDefaultsAndWritesNothing)
{
    TDlgRegeln regeln;
    TDlgWertung wertung;
    TDlgTeilnehmer teilnehmer;
    TDlgAllgemein allgemein;
    regeln.Create(store);
    wertung.Create(store);
    teilnehmer.Create(store, QString());
    allgemein.Create(store, LibraryTitles{}, false);
    // Comparing the whole set as one text catches a change to any single default: the numbers come
    // first, then the flags as a run of 0 and 1.
    EXPECT_EQ(OptionSetToText(regeln.OwnSet()), QStringLiteral("5,2,1,1,0,0,0,11001110101000"));
    EXPECT_EQ(OptionSetToText(wertung.OwnSet()), QStringLiteral("1,2,3,4,20,5,6,11,12,300,1,3,2,1,60,40,20,111"));
    EXPECT_EQ(teilnehmer.OwnSet(), TDlgTeilnehmer::Defaults());
    EXPECT_TRUE(allgemein.SortHandBySuit);
    EXPECT_EQ(allgemein.CardSpeed, 16);
    EXPECT_EQ(allgemein.ComputerDelay, 5);
    EXPECT_EQ(allgemein.NetPort, 9799);
    EXPECT_EQ(allgemein.SoundLevel, 4);
    EXPECT_EQ(allgemein.SpeechSource, 0);
    EXPECT_EQ(allgemein.BackgroundColour, 0x008000u);
    EXPECT_EQ(allgemein.BackgroundPicture, QString());
    EXPECT_EQ(allgemein.CardLibraryTitle, QStringLiteral("amerikanisch"));
    EXPECT_EQ(allgemein.DeckLibraryTitle, QStringLiteral("MS Win' Kartenspiele"));
    // No sound library is installed in this case, so there is no title to choose and it stays
    // empty.
    EXPECT_EQ(allgemein.SoundLibraryTitle, QString());
    EXPECT_EQ(allgemein.BackNumber, 0);
    EXPECT_EQ(allgemein.SuitNameChoice, QStringLiteral("0000"));
    EXPECT_FALSE(QFileInfo::exists(UserFile()));
    EXPECT_FALSE(QFileInfo::exists(MachineFile()));

    // With speech available the default source changes from 0 to 1, and the first sound title in
    // the list is taken.
    TDlgAllgemein withSpeech;
    withSpeech.Create(store, GermanToo(), true);
    EXPECT_EQ(withSpeech.SpeechSource, 1);
    EXPECT_EQ(withSpeech.SoundLibraryTitle, QStringLiteral("Stimmen"));
}

// Saves sets that were never loaded, so the file shows the defaults of the constructors under
// their stored names. It pins down names, types, order and root, which existing installations
// depend on.
TEST_F(StoredOptions, EverySectionIsStoredUnderItsRegistryNamesAndTypes)
{
    TDlgRegeln regeln;
    TDlgWertung wertung;
    TDlgTeilnehmer teilnehmer;
    TDlgAllgemein allgemein;
    regeln.SaveRules(store);
    wertung.SaveScoring(store);
    teilnehmer.SetPictureFile(2, QStringLiteral("/bilder/ernst.bmp"));
    teilnehmer.SaveParticipants(store);
    // The stored names differ from the members: Delay holds CardSpeed (16, hex 10) and Animation
    // holds ComputerDelay (5). Port 9799 appears as hex 2647.
    allgemein.SaveOptions(store);
    ServerHistory servers;
    servers.SetText(QStringLiteral("tisch"));
    servers.Save(store);
    TDlgBeste beste;
    beste.AddResult(QStringLiteral("Ich"), 120, 12);
    // AddResult gets no store, so the entry reaches the file through ShowList. The callback stands
    // in for the dialog and just returns true.
    beste.ShowList(store, [](const TDlgBeste::Grid &) { return true; });

    const QString user = Text(UserFile());
    // The option tables themselves supply names and defaults, so an option added to a table is
    // checked here as well.
    ExpectDefaultsStored(KeyBlock(user, QStringLiteral("Regeln")), TDlgRegeln::kIntOptions, TDlgRegeln::kFlagOptions);
    ExpectDefaultsStored(KeyBlock(user, QStringLiteral("Wertung")), TDlgWertung::kIntOptions,
                         TDlgWertung::kFlagOptions);

    // The full block is compared, including the order Name, Typ, Bild, the empty picture and the
    // blank line that closes the key.
    EXPECT_EQ(KeyBlock(user, QStringLiteral("Teilnehmer\\1")),
              QStringLiteral("[\\Software\\Hevrin\\ZibZib\\Teilnehmer\\1]\n\"Name\"=\"Ich\"\n"
                             "\"Typ\"=dword:00000000\n\"Bild\"=\"\"\n\n"));
    EXPECT_EQ(KeyBlock(user, QStringLiteral("Teilnehmer\\2")),
              QStringLiteral("[\\Software\\Hevrin\\ZibZib\\Teilnehmer\\2]\n\"Name\"=\"Ernst D. Lebens\"\n"
                             "\"Typ\"=dword:00000002\n\"Bild\"=\"/bilder/ernst.bmp\"\n\n"));
    EXPECT_TRUE(KeyBlock(user, QStringLiteral("Teilnehmer\\4")).contains(QStringLiteral("\"Name\"=\"Mona Telang\"")));

    // The general options in the order of loading and saving.
    EXPECT_EQ(KeyBlock(user, QString()),
              QStringLiteral("[\\Software\\Hevrin\\ZibZib]\n"
                             "\"Delay\"=dword:00000010\n\"Animation\"=dword:00000005\n\"Port\"=dword:00002647\n"
                             "\"Ton\"=dword:00000004\n\"TTSQuelle\"=dword:00000000\n\"Deckel\"=dword:00000000\n"
                             "\"HgrFarbe\"=dword:00008000\n\"Chat\"=dword:00000000\n\"Blatt\"=dword:00000001\n"
                             "\"SoundOhneDialoge\"=dword:00000000\n\"Farben\"=\"0000\"\n"
                             "\"BildDLL\"=\"amerikanisch\"\n\"TonDLL\"=\"\"\n"
                             "\"DeckelDLL\"=\"MS Win' Kartenspiele\"\n\"HgrBild\"=\"\"\n\n"));

    // The server list and the best results belong to the machine root, the options above to the
    // user root.
    const QString machine = Text(MachineFile());
    EXPECT_TRUE(KeyBlock(machine, QStringLiteral("Server")).contains(QStringLiteral("\"0\"=\"tisch\"\n")));
    EXPECT_TRUE(KeyBlock(machine, QStringLiteral("Beste")).contains(QStringLiteral("\"1\"=\"Ich,120,12\"\n")));
    EXPECT_FALSE(user.contains(QStringLiteral("Beste")));
}

TEST_F(StoredOptions, RulesAndScoringComeBackInANewInstanceNormalised)
{
    TDlgRegeln regeln;
    regeln.OwnSet().ints[TDlgRegeln::AsRegelOpt] = 3;
    regeln.OwnSet().flags[TDlgRegeln::RundeFlag] = true;
    regeln.SetMatchMode(true); // the own set is saved whatever set is active
    regeln.SaveRules(store);
    TDlgWertung wertung;
    wertung.OwnSet().ints[TDlgWertung::AnzSpieleOpt] = 7;
    wertung.SaveScoring(store);

    // Loading goes through a new store and new sets, so the values can only have come from the
    // files.
    TZZRegistry later;
    TDlgRegeln r;
    // Match mode is switched on beforehand to show that Create turns it off again.
    r.SetMatchMode(true);
    r.Create(later);
    EXPECT_FALSE(r.MatchMode());
    EXPECT_EQ(r.OwnSet(), regeln.OwnSet());
    TDlgWertung w;
    w.Create(later);
    EXPECT_EQ(w.AnzSpiele(), 7);

    // Stored values out of range or of the wrong type.
    WriteSection(UserFile(), "Regeln",
                 "\"StartKarten\"=dword:00000009\n\"SiebenZiehen\"=dword:00000005\n\"AchtRegel\"=\"2\"\n"
                 "\"HerzKoenig\"=dword:00000007\n\"Runde\"=\"1\"\n");
    r.Create(later);
    // Bad numbers are not all treated alike: 9 starting cards are cut to the maximum of 7, while 5
    // for SiebenZiehen turns into 0.
    EXPECT_EQ(r.StartKarten(), 7);
    EXPECT_EQ(r.SiebenZiehen(), 0);
    // The text "2" is not a number for the loader, so AchtRegel gets its default.
    EXPECT_TRUE(r.AchtAussetzen());
    // A flag takes any non-zero dword as true, here 7.
    EXPECT_TRUE(r.HerzKoenig());
    // The same object held true from the load before. The text "1" must lead to the default,
    // false, and not leave the old value standing.
    EXPECT_FALSE(r.Runde());
    WriteSection(UserFile(), "Wertung",
                 "\"PunkteBube\"=dword:00000063\n\"Bonus\"=dword:00000007\n\"AnzPunkte\"=dword:ffffffff\n"
                 "\"Faktor1\"=\"x\"\n");
    w.Create(later);
    // Hex 63 is 99, which is cut to the limit of 50.
    EXPECT_EQ(w.Punkte(5), 50);
    // Bonus 7 matches none of the three kinds, so no bonus applies at all.
    EXPECT_FALSE(w.BonusAddieren() || w.BonusMalnehmen() || w.BonusPraemie());
    // ffffffff is read as -1 and raised to the lower limit of 10.
    EXPECT_EQ(w.AnzPunkte(), 10);
    EXPECT_EQ(w.Faktor(1), 3);
}

TEST_F(StoredOptions, ParticipantsTakeTheOwnerNameAndTheKindLimits)
{
    TDlgTeilnehmer t;
    t.Create(store, QStringLiteral("Anna"));
    EXPECT_EQ(t.GetName(1), QStringLiteral("Anna"));
    for (int s = 2; s <= 4; ++s)
        EXPECT_TRUE(t.IsTaktisch(s));
    EXPECT_EQ(t.GetName(4), QStringLiteral("Mona Telang"));

    // Each row gives seat, stored kind and the kind expected after loading. Seat 2 keeps 1 and 2
    // and turns the other values tried into 2; seat 1 is forced to 0 whatever is stored.
    struct Case {
        int seat, stored, loaded;
    } cases[] = {{2, 3, 2}, {2, 0, 2}, {2, -1, 2}, {2, 7, 2}, {2, 1, 1}, {3, 2, 2}, {1, 2, 0}, {1, 1, 0}};
    for (const Case &c : cases) {
        // The kind is written as an eight-digit dword: 2 becomes 00000002 and -1 becomes ffffffff.
        WriteSection(UserFile(),
                     c.seat == 1   ? "Teilnehmer\\1"
                     : c.seat == 2 ? "Teilnehmer\\2"
                                   : "Teilnehmer\\3",
                     "\"Typ\"=dword:" + QByteArray::number(uint32_t(c.stored), 16).rightJustified(8, '0') +
                         "\n\"Name\"=\"\"\n");
        t.Create(store, QString());
        EXPECT_EQ(t.KindOf(c.seat), c.loaded) << c.seat << " " << c.stored;
        // Seats count from 1, the array of defaults from 0.
        EXPECT_EQ(t.GetName(c.seat), TDlgTeilnehmer::Defaults()[c.seat - 1].name); // empty name: default
    }

    // A stored "Ich" gives way to the owner name at every start; another name stays.
    WriteSection(UserFile(), "Teilnehmer\\1", "\"Name\"=\"Ich\"\n\"Bild\"=\"ich.bmp\"\n");
    t.Create(store, QStringLiteral("Anna"));
    EXPECT_EQ(t.GetName(1), QStringLiteral("Anna"));
    // Replacing the name leaves the stored picture alone.
    EXPECT_EQ(t.PictureFile(1), QStringLiteral("ich.bmp"));
    WriteSection(UserFile(), "Teilnehmer\\1", "\"Name\"=\"Bert\"\n\"Typ\"=\"0\"\n");
    t.Create(store, QStringLiteral("Anna"));
    EXPECT_EQ(t.GetName(1), QStringLiteral("Bert"));
    // The set still held "ich.bmp" from the previous load; with no Bild value stored it has to be
    // cleared.
    EXPECT_EQ(t.PictureFile(1), QString());
}

TEST_F(StoredOptions, AnOwnerPictureInTheCurrentFolderBecomesSeatOnesPicture)
{
    // The current folder belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    Write(dir.filePath(QStringLiteral("Anna.bmp")), "BM");
    TDlgTeilnehmer t;
    t.Create(store, QStringLiteral("Anna"));
    // The picture is looked up as owner name plus ".bmp" and kept as that relative name, without
    // the folder.
    EXPECT_EQ(t.PictureFile(1), QStringLiteral("Anna.bmp"));
    // There is no Bert.bmp, so the picture found for Anna must not linger in the reused object.
    t.Create(store, QStringLiteral("Bert"));
    EXPECT_EQ(t.PictureFile(1), QString());
    // The owner's full name is outside text: one with a slash never names a path.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Kurs")));
    Write(dir.filePath(QStringLiteral("Kurs/Anna.bmp")), "BM");
    // The file Kurs/Anna.bmp does exist, so an empty picture can only come from rejecting the
    // slash. The name itself is still accepted.
    t.Create(store, QStringLiteral("Kurs/Anna"));
    EXPECT_EQ(t.GetName(1), QStringLiteral("Kurs/Anna"));
    EXPECT_EQ(t.PictureFile(1), QString());
    QDir::setCurrent(before);
}

TEST_F(StoredOptions, ConfirmingParticipantsFillsEmptyNamesAndIsRefusedDuringAMatch)
{
    TDlgTeilnehmer t;
    t.Create(store, QString());
    // A copy is edited, as a dialog would do; the own set changes only when Confirm accepts it.
    // Index 0 is seat 1.
    TDlgTeilnehmer::SeatSet edited = t.OwnSet();
    edited[0].name.clear();
    edited[1].kind = KindEinfach;
    edited[2].name.clear();
    edited[3].kind = KindNetzwerk;
    EXPECT_TRUE(t.Confirm(store, edited));
    // Seat 1 may be left without a name, whereas the emptied seat 3 gets its default name back.
    EXPECT_EQ(t.GetName(1), QString());
    EXPECT_TRUE(t.IsEinfach(2));
    EXPECT_EQ(t.GetName(3), QStringLiteral("Lotte Rie"));
    // The network kind is not kept for seat 4, which ends up tactical.
    EXPECT_TRUE(t.IsTaktisch(4));
    // Reads the store directly to show that the filled-in name was saved, not the empty one that
    // was entered.
    ASSERT_TRUE(store.OpenSection(false, QStringLiteral("Teilnehmer\\3"), false));
    EXPECT_EQ(store.ReadStringDef(QStringLiteral("Name"), QString()), QStringLiteral("Lotte Rie"));
    store.CloseSection();

    // Taken before the refused call, so the last check can show that a refusal writes nothing.
    const QString saved = Text(UserFile());
    t.SetMatchMode(true);
    edited[1].name = QStringLiteral("Gast");
    EXPECT_FALSE(t.Confirm(store, edited));
    t.SetMatchMode(false);
    EXPECT_EQ(t.GetName(2), QStringLiteral("Ernst D. Lebens"));
    EXPECT_EQ(Text(UserFile()), saved);
}

TEST_F(StoredOptions, GeneralOptionsKeepDelayAndAnimationApartAndLoadBadValuesSafely)
{
    // The first row uses 8 and 12 so that swapping the two delays would show. Beyond the controls,
    // 99 and 50 are cut to 24 and 20, but port 70000 (hex 11170) goes back to 9799 instead of the
    // nearest valid port. Below them, -3 and -1 rise to 0, and port 0 again gives 9799.
    struct Case {
        const char *what;
        QByteArray values;
        int cardSpeed, computerDelay, port, soundLevel, speech;
    } cases[] = {
        {"as stored",
         "\"Delay\"=dword:00000008\n\"Animation\"=dword:0000000c\n\"Port\"=dword:00001388\n"
         "\"Ton\"=dword:00000000\n\"TTSQuelle\"=dword:00000001\n",
         8, 12, 5000, 0, 1},
        {"beyond the controls",
         "\"Delay\"=dword:00000063\n\"Animation\"=dword:00000032\n\"Port\"=dword:00011170\n"
         "\"Ton\"=dword:00000009\n\"TTSQuelle\"=dword:00000005\n",
         24, 20, 9799, 4, 1},
        {"below the controls",
         "\"Delay\"=dword:fffffffd\n\"Animation\"=dword:ffffffff\n\"Port\"=dword:00000000\n"
         "\"Ton\"=dword:ffffffff\n\"TTSQuelle\"=dword:ffffffff\n",
         0, 0, 9799, 0, 0},
        {"wrong types", "\"Delay\"=\"8\"\n\"Animation\"=\"1\"\n\"Port\"=\"abc\"\n\"Ton\"=hex:01\n\"Blatt\"=\"0\"\n", 16,
         5, 9799, 4, 0},
    };
    for (const Case &c : cases) {
        WriteSection(UserFile(), "", c.values);
        TDlgAllgemein a;
        a.Create(store, LibraryTitles{}, false);
        EXPECT_EQ(a.CardSpeed, c.cardSpeed) << c.what;
        EXPECT_EQ(a.ComputerDelay, c.computerDelay) << c.what;
        EXPECT_EQ(a.NetPort, c.port) << c.what;
        EXPECT_EQ(a.SoundLevel, c.soundLevel) << c.what;
        // Speech is reported as unavailable in these loads, yet a stored source of 1 is kept: the
        // argument affects the default, not the stored value.
        EXPECT_EQ(a.SpeechSource, c.speech) << c.what;
        // In the last row Blatt is the text "0"; having the wrong type, it must not switch the
        // sorting off.
        EXPECT_TRUE(a.SortHandBySuit) << c.what;
    }
}

TEST_F(StoredOptions, SuitNameChoiceFollowsTheChosenCardLibrary)
{
    // The choice has one digit for each suit, counted from suit 1. A short text is filled up with
    // zeros, so "1" becomes "1000". A digit without a matching name becomes 0, as in "x9A1", which
    // leaves "0001". How many names a suit has depends on the card library: 2 for suit 2 is valid
    // with Altdeutsch but not with amerikanisch.
    struct Case {
        const char *farben, *bild;
        const char *choice, *karo, *herz, *kreuz;
        int kind;
    } cases[] = {
        {"1", "amerikanisch", "1000", "Eckstein", "Herz", "Kreuz", 0},
        {"0201", "amerikanisch", "0001", "Karo", "Herz", "Treff", 0}, // French Herz has one name
        {"x9A1", "amerikanisch", "0001", "Karo", "Herz", "Treff", 0},
        {"", "Altdeutsch", "0000", "Schell", "Herz", "Eichel", 1},
        {"0202", "Altdeutsch", "0202", "Schell", "Rot", "Eckern", 1},
        {"1111", "fehlt", "1011", "Eckstein", "Herz", "Treff", 0}, // unknown title: the first library
    };
    for (const Case &c : cases) {
        // Starting with a QByteArray makes the plus signs join text; two plain C strings could not
        // be added.
        WriteSection(UserFile(), "",
                     QByteArray("\"Farben\"=\"") + c.farben + "\"\n\"BildDLL\"=\"" + c.bild +
                         "\"\n\"TonDLL\"=\"Glocken\"\n\"DeckelDLL\"=\"fehlt\"\n");
        TDlgAllgemein a;
        a.Create(store, GermanToo(), false);
        EXPECT_EQ(a.SuitNameChoice, QLatin1String(c.choice)) << c.farben;
        EXPECT_EQ(a.CardLibraryKind(), c.kind) << c.farben;
        EXPECT_EQ(a.CurrentSuitName(1), QString::fromUtf8(c.karo)) << c.farben;
        EXPECT_EQ(a.CurrentSuitName(2), QString::fromUtf8(c.herz)) << c.farben;
        EXPECT_EQ(a.CurrentSuitName(4), QString::fromUtf8(c.kreuz)) << c.farben;
        EXPECT_EQ(a.SoundLibraryTitle, QStringLiteral("Glocken"));
        // The stored deck title "fehlt" matches no library, so the default title is used.
        EXPECT_EQ(a.DeckLibraryTitle, QStringLiteral("MS Win' Kartenspiele"));
    }
    TDlgAllgemein a;
    // The name lists need the libraries but no loading, so no store is involved.
    a.SetLibraries(GermanToo());
    EXPECT_EQ(a.SuitNameList(1, 3), QStringLiteral("Laub,Grün"));
    EXPECT_EQ(a.SuitNameList(0, 3), QStringLiteral("Pik,Schippen"));
    // Library kinds and suits outside the known range, on either side, give an empty text.
    EXPECT_EQ(a.SuitNameList(2, 3), QString());
    EXPECT_EQ(a.SuitNameList(-1, 1), QString());
    EXPECT_EQ(a.SuitNameList(1, 0), QString());
}

TEST_F(StoredOptions, SetBackgroundPictureTakesOnlyExistingFilesAndSavesAtOnce)
{
    TDlgAllgemein a;
    // Changed in memory only. Loading it back as 9 at the end shows that setting the picture saves
    // the other general options too.
    a.ComputerDelay = 9;
    // A missing file is refused before anything changes: the picture stays empty and no hive file
    // appears.
    EXPECT_FALSE(a.SetBackgroundPicture(store, dir.filePath(QStringLiteral("fehlt.bmp"))));
    EXPECT_EQ(a.BackgroundPicture, QString());
    EXPECT_FALSE(QFileInfo::exists(UserFile()));

    const QString picture = dir.filePath(QStringLiteral("zibzib.bmp"));
    Write(picture, "BM");
    EXPECT_TRUE(a.SetBackgroundPicture(store, picture));
    EXPECT_EQ(a.BackgroundPicture, picture);
    TDlgAllgemein b;
    b.Create(store, LibraryTitles{}, false);
    EXPECT_EQ(b.BackgroundPicture, picture);
    EXPECT_EQ(b.ComputerDelay, 9);
}
