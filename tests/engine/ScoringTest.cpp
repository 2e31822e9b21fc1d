// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineFixture.h"

namespace
{

// Checks how points are credited when a seat lays its last card and how a single game and a match
// end. A test sets options with SetScoring, deals fixed hands with Lay, lets Finish play the last
// card, and then reads the engine's points and phase and what the fixture's table recorded.
// Options go into the own set before Lay; the one test that edits the active set does so after it.
// Loops call EndSession after a case so that the next deal starts afresh.
struct ScoringTest : EngineFixture {
    // The enum type of the option picks the overload, so a number lands in ints and a switch in
    // flags.
    void SetScoring(TDlgWertung::Int o, int v) { wertung.OwnSet().ints[o] = v; }
    void SetScoring(TDlgWertung::Flag f, bool on) { wertung.OwnSet().flags[f] = on; }
    // Seat `seat` lays its last card (it holds exactly one).
    void Finish(int seat)
    {
        engine.CurrentSeat = uint8_t(seat);
        engine.MoveKind = seat;
        // Hand positions count from 1, so this is the seat's single card.
        engine.MovePos = 1;
        engine.ExecuteMove();
    }
};

// The others hold 38 points. The doubling needs both the flag and a Bube as last card: 2 * 38 =
// 76. Sound 24 belongs to the Bube even when the flag is off, and any Herz card fits on the open
// Herz Acht.
TEST_F(ScoringTest, TheFinisherCollectsWhatTheOthersHold)
{
    struct Case {
        C last;
        bool doubled;
        int want, wantSound;
    } cases[] = {
        {{Herz, Zehn}, true, 38, 23},
        {{Herz, Bube}, true, 76, 24},
        {{Herz, Bube}, false, 38, 24},
    };
    for (const Case &c : cases) {
        SetScoring(TDlgWertung::DoppeltBeiBubeFlag, c.doubled);
        Lay(4, {{c.last}, {{Pik, Sieben}}, {{Pik, Bube}}, {{Pik, As}, {Kreuz, Koenig}}}, {Herz, Acht});
        Finish(1);
        EXPECT_EQ(engine.GamePoints[1], c.want);
        EXPECT_TRUE(Played(c.wantSound));
        // Four seats were dealt in, so three still hold cards and the single game runs on with
        // seat 2.
        EXPECT_EQ(engine.Phase, 2) << "goes on until one seat is left";
        EXPECT_EQ(engine.CurrentSeat, 2);
        engine.EndSession();
    }
}

// Koenig counts 6, Zehn 4 and Sieben 1, so the others hold 6 + 4 + 6 + 1 = 17, and 4 + 6 + 1 = 11
// once seat 2 is out. Scheme 2 multiplies by the seats still holding cards, 3 and then 2; scheme 3
// adds 60 and then 40; scheme 0 pays the plain points.
TEST_F(ScoringTest, BonusSchemes)
{
    // Seat 1 goes out while the others hold 17 points, then seat 2 while 11 are left.
    struct Case {
        int bonus;
        int seat1First, seat1Second, seat2Second;
    } cases[] = {
        {1, 17, 17 + 11, 11}, // earlier finishers collect again
        {2, 3 * 17, 3 * 17, 2 * 11},
        {3, 60 + 17, 60 + 17, 40 + 11},
        {0, 17, 17, 11},
    };
    for (const Case &c : cases) {
        SetScoring(TDlgWertung::BonusOpt, c.bonus);
        Lay(4, {{{Herz, Zehn}}, {{Herz, Koenig}}, {{Pik, Zehn}, {Karo, Koenig}}, {{Kreuz, Sieben}}}, {Herz, Acht});
        Finish(1);
        EXPECT_EQ(engine.GamePoints[1], c.seat1First) << c.bonus;
        Finish(2);
        // Read again after seat 2 is out, because scheme 1 raises the first finisher from 17 to 28
        // while the other schemes leave that seat alone.
        EXPECT_EQ(engine.GamePoints[1], c.seat1Second) << c.bonus;
        EXPECT_EQ(engine.GamePoints[2], c.seat2Second) << c.bonus;
        engine.EndSession();
    }
    // Two players: the winner is the third from last, k = 3.
    SetScoring(TDlgWertung::BonusOpt, 2);
    // Closes the interim standing with its cancel result, so no new game starts before the total
    // is read.
    table.InterimAnswers = {false};
    Lay(2, {{{Herz, Zehn}}, {{Pik, Zehn}, {Karo, Koenig}}}, {Herz, Acht});
    Finish(1);
    // One seat is left holding 4 + 6 points, so the factor is 1 and the finished game is already
    // in the totals.
    EXPECT_EQ(engine.Totals[1], 1 * 10);
}

TEST_F(ScoringTest, AGameCanEndAtTheFirstFinisher)
{
    // With this flag off the first finisher ends the game although two seats still hold cards.
    SetScoring(TDlgWertung::BisEinerUebrigFlag, false);
    SetScoring(TDlgWertung::BonusOpt, 2);
    table.InterimAnswers = {false};
    Lay(3, {{{Herz, Zehn}}, {{Pik, Zehn}}, {{Karo, Koenig}}}, {Herz, Acht});
    Finish(1);
    EXPECT_EQ(engine.GamePoints[1], 2 * (4 + 6)) << "k = 4 - (3 - 1)";
    EXPECT_EQ(engine.Totals[1], 20);
    EXPECT_EQ(table.InterimShown, 1);
    EXPECT_EQ(table.InterimRows[1], std::make_pair(teilnehmer.GetName(1), std::optional<int>(20)));
    // A seat that plays but has won nothing shows 0, while the unused seat 4 shows an empty name
    // and no number at all.
    EXPECT_EQ(table.InterimRows[3], std::make_pair(teilnehmer.GetName(3), std::optional<int>(0)));
    EXPECT_EQ(table.InterimRows[4], std::make_pair(QString(), std::optional<int>())) << "seat 4 does not play";
    EXPECT_EQ(engine.RuleState, 0);
    EXPECT_EQ(table.TurnMarker, 0);
    EXPECT_TRUE(table.MenuEnabled[int(MenuEntry::Zwischenstand)]);
    // Closed with its cancel result: nothing follows.
    EXPECT_EQ(engine.Phase, 2);
    EXPECT_EQ(engine.GamesPlayed, 1);
}

// The finisher wins 4 + 6 = 10 points. By points, 289 + 10 = 299 stays below 300 and the match
// goes on, while 290 + 10 = 300 reaches the limit and ends it. By games, a single game is enough
// when one is asked for, whatever the points.
TEST_F(ScoringTest, TheMatchEndsByGamesOrByPoints)
{
    struct Case {
        bool byGames;
        int games, limit, totalBefore;
        bool wantOver;
    } cases[] = {
        {true, 12, 300, 0, false},   {true, 1, 300, 0, true},     {false, 12, 300, 289, false},
        {false, 12, 300, 290, true}, {false, 12, 300, 400, true},
    };
    for (const Case &c : cases) {
        SetScoring(TDlgWertung::NachEinzelspielenFlag, c.byGames);
        SetScoring(TDlgWertung::AnzSpieleOpt, c.games);
        SetScoring(TDlgWertung::AnzPunkteOpt, c.limit);
        Lay(2, {{{Herz, Zehn}}, {{Pik, Zehn}, {Karo, Koenig}}}, {Herz, Acht}); // 10 points
        // Set after the deal and before the last card, so the 10 points are added to this total.
        engine.Totals[1] = c.totalBefore;
        Finish(1);
        if (c.wantOver) {
            EXPECT_EQ(table.BestListShown, 1) << c.byGames << " " << c.totalBefore;
            EXPECT_EQ(engine.Phase, 0);
            // Four entries are offered although two seats play. The size must hold before the
            // first entry is read.
            ASSERT_EQ(table.BestListOffers.size(), 4u);
            EXPECT_EQ(table.BestListOffers[0], std::make_tuple(teilnehmer.OwnSet()[0].name, c.totalBefore + 10, 1));
        } else {
            EXPECT_EQ(engine.Phase, 2);
            EXPECT_EQ(engine.GamesPlayed, 2) << "the next single game began";
        }
        engine.EndSession();
    }
}

// Seat 1 wins with the highest total, also when it is shared, and loses with the lowest. So 10,
// 10, 10 gives the winning sound 18, and 15 between 10 and 20 gives neither.
TEST_F(ScoringTest, WinOrLoseJudgesSeatOne)
{
    struct Case {
        int seat1, seat2, seat3;
        int wantSound; // 0: neither
    } cases[] = {{10, 10, 10, 18}, {50, 10, 20, 18}, {0, 10, 20, 19}, {15, 10, 20, 0}};
    for (const Case &c : cases) {
        SetScoring(TDlgWertung::AnzSpieleOpt, 1);
        SetScoring(TDlgWertung::BisEinerUebrigFlag, false);
        SetScoring(TDlgWertung::BonusOpt, 0);
        Lay(3, {{{Herz, Zehn}, {Pik, Zehn}}, {{Herz, Koenig}}, {{Karo, Sieben}}}, {Herz, Acht}, 2);
        // The cards left over are two Zehn and a Sieben. At 0 points the finisher adds nothing, so
        // the totals set below are judged unchanged.
        wertung.ActiveSet().ints[TDlgWertung::PunkteSiebenOpt] = 0;
        wertung.ActiveSet().ints[TDlgWertung::PunkteZehnOpt] = 0;
        engine.Totals = {0, c.seat1, c.seat2, c.seat3, 0};
        Finish(2);
        for (int s : {18, 19})
            EXPECT_EQ(Played(s), s == c.wantSound) << c.seat1 << " " << s;
        engine.EndSession();
    }
}

// Seat 2 holds one card when the Sieben is laid and must still draw two, which makes three.
TEST_F(ScoringTest, TheLastSeatTakesAPendingPenaltyWithAllerletzte)
{
    Flag(TDlgRegeln::AllerletzteFlag, true);
    Lay(2, {{{Herz, Sieben}}, {{Pik, Zehn}}}, {Herz, Acht});
    table.InterimAnswers = {false};
    Finish(1);
    EXPECT_EQ(engine.Hand(2).Count(), 3);
    EXPECT_EQ(engine.CurrentSeat, 1) << "back to the finisher";
    // The drawn cards are not fixed by the deal, so the expected total is summed from the hand
    // itself.
    int held = 0;
    for (int p = 1; p <= 3; ++p)
        held += wertung.Punkte(engine.Hand(2).ValueAt(p));
    EXPECT_EQ(engine.Totals[1], held) << "counted after the penalty";
}

} // namespace
