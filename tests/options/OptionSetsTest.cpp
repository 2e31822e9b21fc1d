// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TDlgAllgemein.h"
#include "options/TDlgRegeln.h"
#include "options/TDlgTeilnehmer.h"
#include "options/TDlgWertung.h"

#include <gtest/gtest.h>

// The text form is seven numbers, each followed by a comma, and then fourteen flags as one run of
// 0 and 1. An object nobody has changed must give the defaults both as text and through its
// getters.
TEST(RuleSet, DefaultsAndTextForm)
{
    TDlgRegeln r;
    EXPECT_EQ(r.ToText(), QStringLiteral("5,2,1,1,0,0,0,11001110101000"));
    EXPECT_EQ(r.StartKarten(), 5);
    EXPECT_FALSE(r.BeimSiegerBeginnen());
    EXPECT_TRUE(r.AchtAussetzen());
    EXPECT_TRUE(r.NeunDarfNochmal());
    EXPECT_FALSE(r.Runde());
}

TEST(RuleSet, NormaliseClampsAndResetsOutOfRange)
{
    // Two ways of repair are covered. StartKarten is moved to the nearest limit, so 9 becomes 7
    // and 1 becomes 4. SiebenZiehen and SiebenLegen fall back to 0 when out of range, so 5 and 7
    // both become 0.
    struct Case {
        int startKarten, siebenZiehen, siebenLegen;
        bool siebenWeiter;
        int wantStart, wantSieben, wantLegen;
    } cases[] = {
        {9, 2, 0, true, 7, 2, 0},
        {1, 5, 0, true, 4, 0, 0},
        {5, 2, 1, false, 5, 2, 0}, // only the drawn card needs SiebenZiehen 1
        {5, 1, 1, false, 5, 1, 1},
        {5, 1, 1, true, 5, 1, 0},  // ... and no passing on
        {5, 1, 7, false, 5, 1, 0},
    };
    for (const Case &c : cases) {
        RuleSet s = TDlgRegeln::Defaults();
        s.ints[TDlgRegeln::StartKartenOpt] = c.startKarten;
        s.ints[TDlgRegeln::SiebenZiehenOpt] = c.siebenZiehen;
        s.ints[TDlgRegeln::SiebenLegenOpt] = c.siebenLegen;
        s.flags[TDlgRegeln::SiebenWeitergebenFlag] = c.siebenWeiter;
        // Set in every case so that the last check has a combination which normalising could
        // wrongly clear.
        s.ints[TDlgRegeln::AchtRegelOpt] = 2;
        s.flags[TDlgRegeln::AchtWeitergebenFlag] = true;
        TDlgRegeln::NormaliseSet(s);
        EXPECT_EQ(s.ints[TDlgRegeln::StartKartenOpt], c.wantStart);
        EXPECT_EQ(s.ints[TDlgRegeln::SiebenZiehenOpt], c.wantSieben);
        EXPECT_EQ(s.ints[TDlgRegeln::SiebenLegenOpt], c.wantLegen);
        // The dialog's interlocks are not part of normalising.
        EXPECT_TRUE(s.flags[TDlgRegeln::AchtWeitergebenFlag]);
    }
}

TEST(RuleSet, MatchModeCopiesOnceAndTextDescribesTheMatchSet)
{
    TDlgRegeln r;
    r.SetMatchMode(true);
    // Switching on has copied the own set with 5 cards to the match set. This changes only the own
    // set, and a second copy on the next line would turn the 5 into 7.
    r.OwnSet().ints[TDlgRegeln::StartKartenOpt] = 7;
    r.SetMatchMode(true); // already active: no copy
    EXPECT_EQ(r.StartKarten(), 5);
    r.SetMatchMode(false);
    EXPECT_EQ(r.StartKarten(), 7);
    // The getters follow the mode and read 7 again, but the text is still made from the match set,
    // where the 5 remains.
    EXPECT_EQ(r.ToText().left(2), QStringLiteral("5,"));
}

TEST(RuleSet, FromTextReadsOneDigitPerIntegerAndMissingFlagsAreFalse)
{
    TDlgRegeln r;
    // Reading a text also switches to match mode, so the getters below show the set that was read.
    EXPECT_TRUE(r.FromText(QStringLiteral("7,1,2,2,1,3,0,00000000000000")));
    EXPECT_TRUE(r.MatchMode());
    EXPECT_EQ(r.StartKarten(), 7);
    EXPECT_EQ(r.SiebenZiehen(), 1);
    EXPECT_TRUE(r.AchtMussNochmal());
    EXPECT_TRUE(r.NeunRichtung());
    EXPECT_TRUE(r.DameMitKoenig());
    EXPECT_TRUE(r.AsRichtung());
    EXPECT_FALSE(r.SiebenWeitergeben());
    EXPECT_FALSE(r.GiltBeiStart());

    // Only three of the fourteen flags are given. The others become false instead of keeping their
    // earlier value or the default.
    EXPECT_TRUE(r.FromText(QStringLiteral("5,2,1,1,0,0,0,111")));
    EXPECT_TRUE(r.BubeAktiv() == false && r.SiebenWeitergeben() && r.DameLegen());
    EXPECT_FALSE(r.HerzKoenig());
}

TEST(RuleSet, FromTextConversionErrorKeepsWhatWasReadAndNormalises)
{
    TDlgRegeln r;
    // Reading stops at the "x". The 9 and the 1 before it are kept, and everything behind it,
    // flags included, stays at the defaults. Normalising still runs after the failure, which is
    // why 9 ends up as 7.
    EXPECT_FALSE(r.FromText(QStringLiteral("9,1,x,2,1,3,0,00000000000000")));
    EXPECT_EQ(r.StartKarten(), 7);      // read, then clamped
    EXPECT_EQ(r.SiebenZiehen(), 1);     // read
    EXPECT_TRUE(r.AchtAussetzen());     // kept
    EXPECT_TRUE(r.SiebenWeitergeben()); // flags kept
    EXPECT_FALSE(r.FromText(QString()));
}

TEST(Scoring, DefaultsAccessorsAndTextForm)
{
    TDlgWertung w;
    EXPECT_EQ(w.ToText(), QStringLiteral("1,2,3,4,20,5,6,11,12,300,1,3,2,1,60,40,20,111"));
    // The card values count from 1 to 8, factors and prizes from 1 to 3. An index outside gives 0.
    EXPECT_EQ(w.Punkte(0), 0);
    EXPECT_EQ(w.Punkte(9), 0);
    EXPECT_EQ(w.Punkte(5), 20);
    EXPECT_EQ(w.Faktor(0), 0);
    EXPECT_EQ(w.Faktor(1), 3);
    EXPECT_EQ(w.Praemie(4), 0);
    EXPECT_EQ(w.Praemie(3), 20);
    EXPECT_TRUE(w.NachEinzelspielen());
    EXPECT_FALSE(w.SobaldEinerRaus());
    EXPECT_TRUE(w.DoppeltBeiBube());
    EXPECT_TRUE(w.BonusAddieren());
}

TEST(Scoring, FromText)
{
    TDlgWertung w;
    // The order is eight card values, the number of games, the points limit, the kind of bonus,
    // three factors, three prizes and three flags. The 2 after 100 chooses multiplying, where the
    // default 1 chooses adding.
    EXPECT_TRUE(w.FromText(QStringLiteral("5,5,5,5,5,5,5,5,3,100,2,4,3,2,0,0,0,010")));
    for (int v = 1; v <= 8; ++v)
        EXPECT_EQ(w.Punkte(v), 5);
    EXPECT_EQ(w.AnzSpiele(), 3);
    EXPECT_EQ(w.AnzPunkte(), 100);
    EXPECT_TRUE(w.BisObergrenze());
    EXPECT_TRUE(w.BonusMalnehmen());
    EXPECT_EQ(w.Faktor(1), 4);
    EXPECT_EQ(w.Faktor(3), 2);
    EXPECT_EQ(w.Praemie(1), 0);
    EXPECT_FALSE(w.SobaldEinerRaus());
    EXPECT_FALSE(w.DoppeltBeiBube());
}

TEST(Scoring, NormaliseAndBadText)
{
    TDlgWertung w;
    // Numbers out of range are no reading error, so the result is true and each one is brought to
    // its limit: 99 to 50, -4 to 0, 0 games to 1, 5 points to 10, the factors 0 and 11 to 1 and
    // 10, and the prize 2000 to 1000. The bonus kind is the exception and falls back to none.
    EXPECT_TRUE(w.FromText(QStringLiteral("99,-4,3,4,20,5,6,11,0,5,7,0,11,1,2000,40,20,111")));
    EXPECT_EQ(w.Punkte(1), 50);
    EXPECT_EQ(w.Punkte(2), 0);
    EXPECT_EQ(w.AnzSpiele(), 1);
    EXPECT_EQ(w.AnzPunkte(), 10);
    EXPECT_FALSE(w.BonusAddieren() || w.BonusMalnehmen() || w.BonusPraemie()); // 7 -> ohne Bonus
    EXPECT_EQ(w.Faktor(1), 1);
    EXPECT_EQ(w.Faktor(2), 10);
    EXPECT_EQ(w.Praemie(1), 1000);

    TDlgWertung bad;
    // The empty third number ends the reading: the two 7s are kept and the third value stays at
    // its default of 3.
    EXPECT_FALSE(bad.FromText(QStringLiteral("7,7,,4")));
    EXPECT_EQ(bad.Punkte(1), 7);
    EXPECT_EQ(bad.Punkte(2), 7);
    EXPECT_EQ(bad.Punkte(3), 3);
    EXPECT_FALSE(bad.FromText(QStringLiteral("1,2,3"))); // missing ","
}

TEST(Seats, DefaultsAndMatchSet)
{
    TDlgTeilnehmer t;
    EXPECT_EQ(t.GetName(1), QStringLiteral("Ich"));
    EXPECT_EQ(t.GetName(3), QStringLiteral("Lotte Rie"));
    // Seats count from 1 to 4. Seat 0 has an empty name, and seat 5 is not local.
    EXPECT_EQ(t.GetName(0), QString());
    EXPECT_FALSE(t.IsLocal(5));
    EXPECT_TRUE(t.IsTaktisch(2));

    t.SetMatchMode(true);
    // A local seat cannot be handed to the network, so this call changes nothing.
    t.SetNetworkSeat(1, true);
    EXPECT_TRUE(t.IsLocal(1));
    t.SetNetworkSeat(3, true);
    EXPECT_TRUE(t.IsNetwork(3));
    // Taking the network away leaves the seat to a Taktisch player, not empty.
    t.SetNetworkSeat(3, false);
    EXPECT_TRUE(t.IsTaktisch(3));
    t.SetDemo(true);
    EXPECT_FALSE(t.IsLocal(1));
    EXPECT_TRUE(t.IsTaktisch(1));
    t.SetName(2, QStringLiteral("Gast"));
    t.SetMatchMode(true); // no second copy
    EXPECT_EQ(t.GetName(2), QStringLiteral("Gast"));
    t.SetMatchMode(false);
    // The demo and the name "Gast" changed only the match copy, so the own set comes back as it
    // was.
    EXPECT_TRUE(t.IsLocal(1));
    EXPECT_EQ(t.GetName(2), QStringLiteral("Ernst D. Lebens"));
    t.SetNetworkSeat(2, true); // outside a match: nothing
    EXPECT_TRUE(t.IsTaktisch(2));
}

TEST(GeneralOptions, SubstituteNames)
{
    TDlgAllgemein a;
    // The name for #D# follows the card library kind, Dame here and Ober for kind 1, while #K# is
    // König in both.
    EXPECT_EQ(a.SubstituteNames(QStringLiteral("#D# mit #K# bedienen"), false),
              QStringLiteral("Dame mit König bedienen"));
    a.SetCardLibraryKind(1);
    EXPECT_EQ(a.SubstituteNames(QStringLiteral("#D# mit #K# bedienen"), false),
              QStringLiteral("Ober mit König bedienen"));
    a.CurrentSuitName(3, QStringLiteral("Grün"));
    // With true the result is in capitals, and umlauts and ß are spelled out: Grün becomes GRUEN.
    // The check with "Straße, Öl" below shows that this also applies to text without placeholders.
    EXPECT_EQ(a.SubstituteNames(QStringLiteral("#PI#"), true), QStringLiteral("GRUEN"));
    a.CurrentSuitName(1, QStringLiteral("Eckstein"));
    EXPECT_EQ(a.SubstituteNames(QStringLiteral("#KA# bedienen, #KA#!"), false),
              QStringLiteral("Eckstein bedienen, Eckstein!"));
    EXPECT_EQ(a.CurrentSuitName(1), QStringLiteral("Eckstein"));
    EXPECT_EQ(a.SubstituteNames(QStringLiteral("Straße, Öl"), true), QStringLiteral("STRASSE, OEL"));
    EXPECT_EQ(TDlgAllgemein::SuitNameListForKind(1, 1), QStringLiteral("Schell,Schellen"));
    EXPECT_EQ(TDlgAllgemein::SuitNameListForKind(0, 5), QString());
}
