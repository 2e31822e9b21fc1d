// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFixture.h"

#include "options/ServerHistory.h"
#include "options/TDlgBeste.h"

namespace
{

// Runs the list without a window: ShowList hands the grid to a callback, and the callback's answer
// stands for the OK or Cancel button. StorePlaces seeds the section "Beste", Show opens the list
// once, and Stored reads a place back. They share the store of the base class, and each helper
// that opens the section closes it again, so ShowList can open it for itself. The beste object
// lives as long as the test, so a second Show works on what the first one left behind.
class BestList : public SettingsTest
{
protected:
    // Places count from 1 while the list counts from 0, so entries.at(0) is stored under "1". A
    // failed ASSERT_TRUE leaves only this helper, not the calling test.
    void StorePlaces(const QStringList &entries)
    {
        ASSERT_TRUE(store.OpenSection(true, QStringLiteral("Beste"), true));
        for (int k = 0; k < entries.size(); ++k)
            store.WriteStringSafe(QString::number(k + 1), entries.at(k));
        store.CloseSection();
    }
    // Two different fallback texts separate a missing section from a missing place. The section is
    // opened with false as the last argument so that looking does not create it, which would hide
    // a deletion.
    QString Stored(int place)
    {
        if (!store.OpenSection(true, QStringLiteral("Beste"), false))
            return QStringLiteral("<no list>");
        const QString text = store.ReadStringDef(QString::number(place), QStringLiteral("<none>"));
        store.CloseSection();
        return text;
    }
    // Shows the list, answering with ok, and returns the grid as shown.
    TDlgBeste::Grid Show(bool ok)
    {
        TDlgBeste::Grid shown;
        // The grid is copied inside the callback because the cells of beste are cleared by the
        // time ShowList returns.
        beste.ShowList(store, [&](const TDlgBeste::Grid &g) {
            shown = g;
            return ok;
        });
        return shown;
    }
    TDlgBeste beste;
};

} // namespace

TEST_F(BestList, AFinishedMatchEntersOnlyResultsAboveZeroAndIsStoredOnOk)
{
    beste.AddResult(QStringLiteral("Ich"), 120, 12);
    // The other three seats end with 0 points, so their results must not take a place.
    for (int s = 2; s <= 4; ++s)
        beste.AddResult(QStringLiteral("Gegner"), 0, 12);
    const TDlgBeste::Grid shown = Show(true);
    // Row 0 holds the headings, which is why place n stands in row n. The ">" marks an entry that
    // came in with this showing.
    EXPECT_EQ(shown[0][TDlgBeste::NameColumn], QStringLiteral("Teilnehmer"));
    EXPECT_EQ(shown[1][TDlgBeste::PlaceColumn], QStringLiteral("1.>"));
    EXPECT_EQ(shown[1][TDlgBeste::NameColumn], QStringLiteral("Ich"));
    EXPECT_EQ(shown[2][TDlgBeste::PlaceColumn], QStringLiteral("2."));
    EXPECT_EQ(shown[2][TDlgBeste::NameColumn], QString());
    EXPECT_EQ(shown[11][TDlgBeste::PlaceColumn], QStringLiteral("11."));
    EXPECT_EQ(Stored(1), QStringLiteral("Ich,120,12"));
    EXPECT_EQ(Stored(2), QStringLiteral("<none>"));
    // Showing uses up the waiting results. If they stayed, the second Show below would enter "Ich"
    // again.
    EXPECT_TRUE(beste.Pending().isEmpty());
    EXPECT_EQ(beste.Cells()[1][TDlgBeste::NameColumn], QString());

    // Shown again from the menu: an old entry, no marker.
    EXPECT_EQ(Show(false)[1][TDlgBeste::PlaceColumn], QStringLiteral("1."));
}

TEST_F(BestList, TheTenthPlaceNeedsMorePointsAndPushesItsHolderOut)
{
    QStringList ten;
    // k = 0 gives "P1,140,5" and k = 8 gives "P9,60,5", so the ten places are full and in falling
    // order.
    for (int k = 0; k < 10; ++k)
        ten << QStringLiteral("P%1,%2,5").arg(k + 1).arg(140 - 10 * k); // place 10: 50 points
    StorePlaces(ten);
    beste.AddResult(QStringLiteral("Gleich"), 50, 3);
    // 50 against the 50 of place 10 is not enough: nothing moves, and the spare row below the ten
    // places stays empty.
    EXPECT_EQ(Show(true)[TDlgBeste::kSpareRow][TDlgBeste::NameColumn], QString());
    EXPECT_EQ(Stored(10), QStringLiteral("P10,50,5"));

    beste.AddResult(QStringLiteral("Mehr"), 51, 3);
    const TDlgBeste::Grid shown = Show(true);
    EXPECT_EQ(shown[10][TDlgBeste::PlaceColumn], QStringLiteral("10.>"));
    // 51 beats 50, so P10 slides into the spare row. There it is still shown, but place 10 in the
    // store now belongs to the new entry.
    EXPECT_EQ(shown[TDlgBeste::kSpareRow][TDlgBeste::NameColumn], QStringLiteral("P10"));
    EXPECT_EQ(Stored(10), QStringLiteral("Mehr,51,3"));
    EXPECT_EQ(Stored(9), QStringLiteral("P9,60,5"));
}

TEST_F(BestList, EqualPointsGoBelowEverythingInsertedBefore)
{
    StorePlaces({QStringLiteral("Alt,80,4")});
    beste.AddResult(QStringLiteral("Erster"), 80, 9);
    beste.AddResult(QStringLiteral("Zweiter"), 80, 9);
    // Added last but with 81 points, it passes all three entries of 80. Those keep their order:
    // the stored one, then the two new ones as they were added.
    beste.AddResult(QStringLiteral("Vorn"), 81, 9);
    Show(true);
    EXPECT_EQ(Stored(1), QStringLiteral("Vorn,81,9"));
    EXPECT_EQ(Stored(2), QStringLiteral("Alt,80,4"));
    EXPECT_EQ(Stored(3), QStringLiteral("Erster,80,9"));
    EXPECT_EQ(Stored(4), QStringLiteral("Zweiter,80,9"));
}

TEST_F(BestList, StoredEntriesThatDoNotParseAreSkippedAndNotKeptAsStaleCopies)
{
    // Eight entries fail for different reasons: no commas, letters, a negative number, zero
    // points, a zero last number, a missing last number, a space before the number, and a number
    // too large for an int. The last two entries are good; "Müller, Hans" shows that the numbers
    // are split off from the right, so a name may contain commas.
    StorePlaces({QStringLiteral("Kaputt"), QStringLiteral("Ich,abc,3"), QStringLiteral("Ich,-5,3"),
                 QStringLiteral("Ich,0,3"), QStringLiteral("Ich,5,0"), QStringLiteral("Ich,5,"),
                 QStringLiteral("Ich, 5,3"), QStringLiteral("Ich,99999999999,3"), QStringLiteral("Gut,40,2"),
                 QStringLiteral("Müller, Hans,30,2")});
    Show(true);
    EXPECT_EQ(Stored(1), QStringLiteral("Gut,40,2"));
    EXPECT_EQ(Stored(2), QStringLiteral("Müller, Hans,30,2"));
    // "Gut" moves from place 9 to 1 and "Müller, Hans" from 10 to 2. The places no longer used
    // have to be deleted on saving, or the old copy at 9 would be read as a second entry next
    // time.
    for (int place = 3; place <= 10; ++place)
        EXPECT_EQ(Stored(place), QStringLiteral("<none>")) << place;
    EXPECT_FALSE(TDlgBeste::ParseEntry(QStringLiteral("a,b")));
    // An empty name does not make an entry invalid.
    EXPECT_EQ(TDlgBeste::ParseEntry(QStringLiteral(",7,1"))->points, 7);
}

TEST_F(BestList, CancelStoresNothingAndLoeschenEmptiesTheList)
{
    StorePlaces({QStringLiteral("Alt,80,4")});
    beste.AddResult(QStringLiteral("Neu"), 90, 4);
    Show(false);
    EXPECT_EQ(Stored(1), QStringLiteral("Alt,80,4"));
    EXPECT_TRUE(beste.Pending().isEmpty());

    // The cancelled showing dropped the result, so it has to be added again.
    beste.AddResult(QStringLiteral("Neu"), 90, 4);
    const bool ok = beste.ShowList(store, [&](const TDlgBeste::Grid &) {
        // The list is deleted while ShowList is still waiting for the answer. The Cancel that
        // follows must not write the section back.
        beste.Loeschen(store);
        return false;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(Stored(1), QStringLiteral("<no list>"));
    EXPECT_EQ(Show(false)[1][TDlgBeste::NameColumn], QString());
}

using ServerNames = SettingsTest;

TEST_F(ServerNames, NumericAddressesAreNotOfferedAndTheFirstNameIsChosen)
{
    // The stored names count from "0". The numeric address and the empty value are left out, and
    // the remaining two keep their order.
    WriteSection(MachineFile(), "Server", "\"0\"=\"tisch\"\n\"1\"=\"192.168.0.5\"\n\"2\"=\"\"\n\"3\"=\"keller.lan\"\n");
    ServerHistory h;
    // Fill replaces the text that was there before with the first name it offers.
    h.SetText(QStringLiteral("alt"));
    h.Fill(store);
    EXPECT_EQ(h.Entries(), (QStringList{QStringLiteral("tisch"), QStringLiteral("keller.lan")}));
    EXPECT_EQ(h.Selected(), 0);
    EXPECT_EQ(h.Text(), QStringLiteral("tisch"));

    // Joining with the second entry chosen: it moves to the front, and no
    // older value brings a name back twice.
    h.Select(1);
    h.Save(store);
    h.Fill(store);
    EXPECT_EQ(h.Entries(), (QStringList{QStringLiteral("keller.lan"), QStringLiteral("tisch")}));
    EXPECT_FALSE(Text(MachineFile()).contains(QStringLiteral("192.168.0.5")));
}

TEST_F(ServerNames, ATypedNameGoesFirstAndTheOldestDropOut)
{
    QByteArray values;
    for (int k = 0; k < 10; ++k)
        values += "\"" + QByteArray::number(k) + "\"=\"host" + QByteArray::number(k) + "\"\n";
    WriteSection(MachineFile(), "Server", values);
    ServerHistory h;
    h.Fill(store);
    h.SetText(QStringLiteral("neu"));
    // Typed text belongs to no entry, so Selected turns to -1 and Save has to go by the text.
    EXPECT_EQ(h.Selected(), -1);
    h.Save(store);
    ASSERT_TRUE(store.OpenSection(true, QStringLiteral("Server"), false));
    EXPECT_EQ(store.ReadStringDef(QStringLiteral("0"), QString()), QStringLiteral("neu"));
    // Saving shifts the old names down by one: host0 goes from "0" to "1" and host9 from "9" to
    // "10", so eleven values are stored. It is Fill that stops at ten, which makes host8 the last
    // name offered.
    EXPECT_EQ(store.ReadStringDef(QStringLiteral("10"), QString()), QStringLiteral("host9"));
    store.CloseSection();
    h.Fill(store);
    ASSERT_EQ(h.Entries().size(), 10);
    EXPECT_EQ(h.Entries().first(), QStringLiteral("neu"));
    EXPECT_EQ(h.Entries().last(), QStringLiteral("host8"));
}

TEST_F(ServerNames, WithoutAStoredHistoryTheListStaysEmpty)
{
    ServerHistory h;
    h.Fill(store);
    EXPECT_TRUE(h.Entries().isEmpty());
    EXPECT_EQ(h.Selected(), -1);
    EXPECT_EQ(h.Text(), QString());
    // A single letter in the last part is enough to make it a name and not an address.
    EXPECT_FALSE(ServerHistory::IsNumericAddress(QStringLiteral("10.0.0.x")));
    EXPECT_TRUE(ServerHistory::IsNumericAddress(QStringLiteral("10.0.0.1")));
}
