// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineFixture.h"

namespace
{

// Drives whole single games through the engine: dealing, start cards, turn order, refilling the
// draw pile, aborting and closing. Tests either call Lay for known hands in a running game, or
// StartMatchAlone followed by a seeded NewGame when the deal itself matters. Option flags must be
// set before either of them, since preparing the match freezes the option sets. Results are read
// from the engine's fields and from what the headless table recorded.
struct MatchTest : EngineFixture {
    // A seed whose shuffle opens a start card of this value for the deal.
    uint32_t SeedWithStartCard(int value, int players, int cards)
    {
        // Dealing takes players * cards from the top, so the start card is the one just below:
        // with 4 seats and 5 cards, positions 32 to 13 are dealt and 12 is opened. The caller must
        // set the returned seed again, as the search has used up its draws.
        for (uint32_t s = 1; s < 100000; ++s) {
            random.SetSeed(s);
            engine.GatherAndShuffle(true);
            if (engine.DrawPile().ValueAt(32 - players * cards) == value)
                return s;
        }
        // ADD_FAILURE lets the helper go on and return a value; the ASSERT macros return without
        // one and do not compile in a non-void function.
        ADD_FAILURE() << "no seed found";
        return 0;
    }
    void StartMatchAlone(int players)
    {
        engine.GameMode = TZZEngine::Alone;
        engine.Players = players;
        engine.PrepareMatch();
    }
};

TEST_F(MatchTest, DealGoesPassByPassFromTheStartSeat)
{
    random.SetSeed(5);
    engine.GatherAndShuffle(true);
    std::vector<int> order; // top first
    for (int p = 32; p >= 1; --p)
        order.push_back(engine.DrawPile().CardAt(p)->Index());
    // Deal shuffles by itself, so the seed is set a second time to make it deal exactly the order
    // just recorded.
    random.SetSeed(5);
    engine.Deal(2, 2, 5);
    EXPECT_EQ(engine.Hand(1).Count(), 5);
    EXPECT_EQ(engine.Hand(2).Count(), 5);
    EXPECT_EQ(engine.DrawPile().Count(), 21);
    EXPECT_EQ(engine.DiscardPile().Count(), 1);
    for (int i = 0; i < 10; ++i) {
        // Seat 2 opens, so the even cards from the top go to seat 2 and the odd ones to seat 1,
        // one card per pass rather than five at a time.
        const int seat = i % 2 == 0 ? 2 : 1;
        EXPECT_GT(engine.Hand(seat).Find(SuitOfIndex(order[i]), ValueOfIndex(order[i])), 0) << i;
    }
    EXPECT_EQ(engine.DiscardPile().CardAt(0)->Index(), order[10]);
    EXPECT_FALSE(engine.DiscardPile().CardAt(0)->FaceDown);
    EXPECT_TRUE(engine.Hand(2).CardAt(0)->FaceDown);
    EXPECT_FALSE(engine.Hand(1).CardAt(0)->FaceDown);
}

TEST_F(MatchTest, TheLastCardOfTheDrawPileIsNeverDealt)
{
    random.SetSeed(5);
    engine.Deal(1, 4, 8); // 32 cards asked for
    // One card is held back to open the discard pile, so 4 * 8 = 32 wanted cards end as 31 dealt
    // and the last hand is one short.
    EXPECT_EQ(engine.Hand(1).Count() + engine.Hand(2).Count() + engine.Hand(3).Count() + engine.Hand(4).Count(), 31);
    EXPECT_EQ(engine.DrawPile().Count(), 0);
    EXPECT_EQ(engine.DiscardPile().Count(), 1);
}

TEST_F(MatchTest, NextSeatSkipsSeatsWithoutCards)
{
    // Seat 4 holds nothing in a game of three, so going up from 3 wraps to 1, and going down from
    // 1 passes over 4 to 3.
    Lay(3, {{{Herz, Acht}}, {{Herz, Neun}}, {{Herz, Zehn}}}, {Pik, Acht}, 3);
    engine.NextSeat();
    EXPECT_EQ(engine.CurrentSeat, 1);
    engine.Direction = 0;
    engine.NextSeat();
    EXPECT_EQ(engine.CurrentSeat, 3);
    // With seat 2 emptied as well, going down from 3 reaches 1, and going up from 1 reaches 3.
    engine.Hand(2).TakeTo(0, engine.DiscardPile());
    engine.NextSeat();
    EXPECT_EQ(engine.CurrentSeat, 1);
    engine.Direction = 1;
    engine.NextSeat();
    EXPECT_EQ(engine.CurrentSeat, 3);
}

TEST_F(MatchTest, AchtAsStartCard)
{
    struct Case {
        bool weitergeben, giltBeiStart;
        int wantSeat, wantRule;
    } cases[] = {
        {false, true, 3, 0}, // the seat after the start seat moves first
        {true, true, 2, 8},  // the start seat must answer
        {false, false, 2, 0},
    };
    for (const Case &c : cases) {
        Flag(TDlgRegeln::AchtWeitergebenFlag, c.weitergeben);
        Flag(TDlgRegeln::GiltBeiStartFlag, c.giltBeiStart);
        StartMatchAlone(4);
        const uint32_t seed = SeedWithStartCard(Acht, 4, 5);
        random.SetSeed(seed);
        engine.NewGame(true, 2);
        EXPECT_EQ(Top().value, Acht);
        EXPECT_EQ(engine.CurrentSeat, c.wantSeat) << c.weitergeben << c.giltBeiStart;
        EXPECT_EQ(engine.RuleState, c.wantRule);
        EXPECT_EQ(engine.TurnCounter, 1);
        EXPECT_EQ(table.TurnMarker, c.wantSeat);
        // The session is ended so that the next case prepares a fresh match with its own flags.
        engine.EndSession();
    }
}

TEST_F(MatchTest, BubeAsStartCardMeansAnyCard)
{
    for (bool gilt : {true, false}) {
        Flag(TDlgRegeln::GiltBeiStartFlag, gilt);
        StartMatchAlone(4);
        random.SetSeed(SeedWithStartCard(Bube, 4, 5));
        engine.NewGame(true, 1);
        // RuleState -1 is the state in which any card may be laid; without the start rule the Bube
        // counts as an ordinary card and the state stays 0.
        EXPECT_EQ(engine.RuleState, gilt ? -1 : 0);
        EXPECT_EQ(table.Icon, gilt ? RuleIcon::Any : RuleIcon::None);
        EXPECT_EQ(table.StatusPanels[2], gilt ? QStringLiteral(" jede Karte gilt") : QString());
        EXPECT_TRUE(table.SuitPreselections.empty()) << "the start card wishes nothing";
        engine.EndSession();
    }
}

TEST_F(MatchTest, AnArmedAnnouncementDoesNotTurnTheStartCardIntoARunde)
{
    Flag(TDlgRegeln::RundeFlag, true);
    StartMatchAlone(4);
    engine.ShowRundeButton();
    random.SetSeed(SeedWithStartCard(Zehn, 4, 5));
    // Left armed by the last card of the previous single game.
    engine.BtnRundeClick(false);
    // Without this check the test could pass merely because the click had not armed anything.
    ASSERT_TRUE(engine.RundeArmed());
    engine.NewGame(true, 1);
    EXPECT_EQ(Top().value, Zehn);
    EXPECT_EQ(engine.RuleState, 0);
    EXPECT_FALSE(engine.RundeArmed());
    EXPECT_EQ(table.RundeCaption, QStringLiteral("&Runde"));
    EXPECT_FALSE(Played(17));
}

TEST_F(MatchTest, NewGameShowsProgressAndResetsTheGame)
{
    StartMatchAlone(3);
    engine.Phase = 1;
    // These points and the reversed direction stand for leftovers of an earlier single game, which
    // NewGame has to reset.
    engine.GamePoints = {0, 5, 5, 5, 5};
    engine.Direction = 0;
    engine.NewGame(true, 3);
    EXPECT_EQ(table.StatusPanels[0], QStringLiteral("Spiel 1 von 12"));
    EXPECT_EQ(engine.Phase, 2);
    EXPECT_EQ(engine.Direction, 1);
    EXPECT_EQ(engine.GamePoints, (std::array<int32_t, 5>{0, 0, 0, 0, 0}));
    // Three seats play, so seat 4 must get no cards.
    EXPECT_EQ(engine.Hand(4).Count(), 0);
    EXPECT_EQ(engine.Hand(3).Count(), 5);
}

TEST_F(MatchTest, ASeatThatDoesNotPlayHasNoNameOnTheTable)
{
    engine.FormShow();
    EXPECT_EQ(table.SeatLabels[4], teilnehmer.GetName(4)) << "outside a match every seat is named";
    StartMatchAlone(3);
    engine.StartMatch();
    EXPECT_EQ(table.SeatLabels[3], teilnehmer.GetName(3));
    EXPECT_EQ(table.SeatLabels[4], QString());
}

TEST_F(MatchTest, OpenerOfTheNextSingleGame)
{
    struct Case {
        // With reihUm the opener follows from the games played before the move, gamesPlayed % 3 +
        // 1: 1 gives seat 2, 2 gives seat 3 and 3 gives seat 1. Otherwise the seat that finished
        // opens the next game.
        bool reihUm;
        int gamesPlayed, finisher, wantOpener;
    } cases[] = {
        {true, 1, 3, 2}, {true, 2, 1, 3}, {true, 3, 2, 1}, {false, 1, 3, 3}, {false, 4, 2, 2},
    };
    for (const Case &c : cases) {
        Flag(TDlgRegeln::ReihUmFlag, c.reihUm);
        Flag(TDlgRegeln::GiltBeiStartFlag, false); // the start card moves nobody
        // With this flag off, one seat running out of cards ends the single game, though the two
        // others still hold two each.
        wertung.OwnSet().flags[TDlgWertung::BisEinerUebrigFlag] = false;
        Lay(3, {{{Herz, Acht}, {Pik, Acht}}, {{Herz, Neun}, {Pik, Neun}}, {{Herz, Zehn}, {Pik, Zehn}}}, {Herz, Sieben},
            c.finisher);
        engine.GamesPlayed = c.gamesPlayed;
        // The hand is cut to its Herz card, which fits the Herz Sieben on the pile. Laying it from
        // position 1 empties the hand, and ExecuteMove carries on into the next single game.
        engine.Hand(c.finisher).TakeTo(0, engine.DrawPile());
        engine.MoveKind = c.finisher;
        engine.MovePos = 1;
        engine.ExecuteMove();
        EXPECT_EQ(engine.GamesPlayed, c.gamesPlayed + 1);
        EXPECT_EQ(engine.CurrentSeat, c.wantOpener) << c.reihUm << " " << c.gamesPlayed;
        engine.EndSession();
    }
}

TEST_F(MatchTest, AnEmptyDrawPileIsRefilledAtTheNextTurn)
{
    Lay(2, {{{Herz, Acht}, {Herz, Neun}}, {{Pik, Zehn}}}, {Herz, Sieben});
    EmptyDrawPile();
    // Three cards are in the hands, so the other 29 lie on the discard pile. The refill keeps its
    // top card in place and turns the remaining 28 into the draw pile.
    ASSERT_EQ(engine.DiscardPile().Count(), 29);
    engine.StartTurn(true, false);
    EXPECT_EQ(engine.DiscardPile().Count(), 1);
    EXPECT_EQ(Top().suit, Herz);
    EXPECT_EQ(Top().value, Sieben);
    EXPECT_EQ(engine.DrawPile().Count(), 28);
    EXPECT_TRUE(engine.DrawPile().CardAt(1)->FaceDown);
}

TEST_F(MatchTest, StartTurnClearsTheMoveAndStartsTheComputer)
{
    Lay(4, {{{Herz, Acht}}, {{Pik, Zehn}, {Kreuz, As}}, {{Pik, Neun}}, {{Pik, Acht}}}, {Herz, Sieben}, 1);
    // The log drops lines while hidden, so it has to be shown before the turn starts.
    table.Log.SetShown(true);
    // A leftover move and wish from the turn before; if StartTurn kept them, they would count as
    // the new seat's own.
    engine.MoveKind = 3;
    engine.RemoteWish = 2;
    engine.StartTurn(true, true);
    EXPECT_EQ(engine.CurrentSeat, 2);
    EXPECT_EQ(engine.MoveKind, 0);
    EXPECT_EQ(engine.RemoteWish, 0);
    EXPECT_EQ(engine.TurnCounter, 11);
    EXPECT_TRUE(table.TimerPending());
    EXPECT_EQ(table.StatusPanels[1], teilnehmer.GetName(2));
    EXPECT_EQ(table.Log.Lines(),
              QStringList({QString(), QStringLiteral("Spieler 2 ist dran"), QStringLiteral("er hat: Pik   Zehn   "),
                           QStringLiteral("er hat: Kreuz As     "), QStringLiteral("Es liegt: Herz  Sieben ")}));
    // The pending timer of seat 2 is stopped first, otherwise the last check would see it and not
    // tell whether seat 1's turn started one.
    table.StopComputerTimer();
    engine.CurrentSeat = 4;
    engine.StartTurn(true, true);
    EXPECT_EQ(engine.CurrentSeat, 1);
    EXPECT_FALSE(table.TimerPending()) << "the local player moves by hand";
}

TEST_F(MatchTest, TheLogStaysEmptyWhileHidden)
{
    Lay(4, {{{Herz, Acht}}, {{Pik, Zehn}}, {{Pik, Neun}}, {{Pik, Acht}}}, {Herz, Sieben});
    engine.StartTurn(true, true);
    EXPECT_TRUE(table.Log.Lines().isEmpty());
}

TEST_F(MatchTest, AbortingAsksAndEndsWithoutTheBestList)
{
    Lay(2, {{{Herz, Acht}}, {{Pik, Zehn}}}, {Herz, Sieben});
    // The answers are used in order: the first click is refused and the match goes on, the second
    // is confirmed and ends it.
    table.ConfirmAnswers = {false, true};
    engine.MenuAbbrechenClick();
    EXPECT_EQ(engine.Phase, 2);
    engine.MenuAbbrechenClick();
    EXPECT_EQ(table.Confirms.size(), 2);
    EXPECT_EQ(table.Confirms[0], QStringLiteral("Wirklich abbrechen? Diese Partie wird dann nicht gewertet."));
    EXPECT_EQ(table.Sounds.front(), (HeadlessTable::Sound{25, true}));
    EXPECT_EQ(engine.Phase, 0);
    EXPECT_EQ(engine.GameMode, 0);
    EXPECT_EQ(table.BestListShown, 0);
    // Ending the match gathers all cards from hands and discard pile back onto the draw pile.
    EXPECT_EQ(engine.DrawPile().Count(), 32);
    EXPECT_FALSE(regeln.MatchMode());
    EXPECT_FALSE(teilnehmer.MatchMode());
    EXPECT_TRUE(table.MenuEnabled[int(MenuEntry::Starten)]);

    // The two earlier questions are cleared, so an empty list shows that this click asked nothing.
    table.ClearRecords();
    engine.MenuAbbrechenClick(); // no match: nothing
    EXPECT_TRUE(table.Confirms.isEmpty());
}

TEST_F(MatchTest, AfterAnAbortedMatchNobodyIsOnTurn)
{
    Lay(2, {{{Herz, Acht}}, {{Pik, Zehn}}}, {Herz, Sieben});
    // No answer is queued here; the following assertion makes sure that the abort was nevertheless
    // confirmed.
    engine.MenuAbbrechenClick(); // during seat 1's turn
    ASSERT_EQ(engine.Phase, 0);
    table.ClearRecords();
    engine.KarteGeklickt(engine.DrawPile().CardAt(0)->Index());
    engine.Aussetzen();
    // Both the click on the draw pile and the attempt to pass are answered with sound 22, one
    // each.
    EXPECT_EQ(table.SoundEvents(), (std::vector<int>{22, 22}));
    EXPECT_EQ(engine.DrawPile().Count(), 32) << "no card is drawn outside a match";
    EXPECT_EQ(engine.MoveKind, 0);
}

TEST_F(MatchTest, ClosingTheWindowAsksOnlyWhileAGameIsDealt)
{
    engine.FormShow();
    EXPECT_TRUE(engine.FormCloseQuery());
    EXPECT_TRUE(table.Confirms.isEmpty());
    EXPECT_EQ(table.Sounds.back(), (HeadlessTable::Sound{25, true}));

    // Lay clears the table's records, so the sound 25 of the first close is gone and the last
    // check covers only the refused one.
    Lay(2, {{{Herz, Acht}}, {{Pik, Zehn}}}, {Herz, Sieben});
    table.ConfirmAnswers = {false};
    EXPECT_FALSE(engine.FormCloseQuery());
    EXPECT_FALSE(Played(25));
}

TEST_F(MatchTest, InTheDemonstrationEveryClickIsAnsweredWithNichDran)
{
    Lay(2, {{{Herz, Acht}}, {{Pik, Zehn}}}, {Herz, Sieben});
    teilnehmer.SetDemo(true);
    // Seat 1 is on turn and its Herz Acht matches the suit of the Herz Sieben, so only the
    // demonstration can be the reason for refusing. The two clicks cover laying a card and drawing
    // one.
    for (int index : {CardIndex(Herz, Acht), engine.DrawPile().CardAt(0)->Index()})
        engine.KarteGeklickt(index);
    EXPECT_EQ(table.Sounds, (std::vector<HeadlessTable::Sound>{{22, true}, {22, true}}));
    EXPECT_TRUE(Holds(1, {Herz, Acht}));
    EXPECT_EQ(engine.MoveKind, 0);
}

} // namespace
