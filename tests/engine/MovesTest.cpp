// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineFixture.h"

namespace
{

// Drives the engine as the table does: seat 1 moves by clicks, other seats through the move fields
// or the Remote calls.
struct MovesTest : EngineFixture {
    FixedComputer computer;
    void SetUp() override { engine.SetComputerPlayer(&computer); }
    // A click on the card at position 0 of the draw pile stands for drawing, or for sitting out
    // where the rule state allows that. The pile must hold a card.
    void ClickDrawPile() { engine.KarteGeklickt(engine.DrawPile().CardAt(0)->Index()); }
    void Click(C c) { engine.KarteGeklickt(CardIndex(c.suit, c.value)); }
    void Draw()
    {
        engine.MoveKind = TZZEngine::MoveDraw;
        engine.ExecuteMove();
    }
};

TEST_F(MovesTest, ClicksOutOfTurnOnlySayNichDran)
{
    // The last argument puts seat 2 on turn, so the Herz Acht would fit but seat 1 may not lay it.
    Lay(2, {{{Herz, Acht}}, {{Pik, Zehn}}}, {Herz, Sieben}, 2);
    Click({Herz, Acht});
    engine.Aussetzen();
    engine.BtnRundeClick(true);
    EXPECT_EQ(table.Sounds, (std::vector<HeadlessTable::Sound>{{22, true}, {22, true}, {22, true}}));
    EXPECT_TRUE(Holds(1, {Herz, Acht}));
    // A refused click must leave no move pending, or the next ExecuteMove would carry it out.
    EXPECT_EQ(engine.MoveKind, 0);
    EXPECT_EQ(table.RundeCaption, QStringLiteral("&Runde"));

    // Outside a single game seat 1 is not on turn either.
    Flag(TDlgRegeln::RundeFlag, true);
    engine.EndSession();
    // Seat 1 is set by hand so that the refusal can come only from the ended game and not from the
    // number of the seat.
    engine.CurrentSeat = 1;
    // The three refusals from above would otherwise still be in the list compared below.
    table.Sounds.clear();
    engine.BtnRundeClick(true);
    EXPECT_EQ(table.Sounds, (std::vector<HeadlessTable::Sound>{{22, true}}));
    EXPECT_EQ(table.RundeTag, 0);
    EXPECT_EQ(table.RundeCaption, QStringLiteral("&Runde"));
}

TEST_F(MovesTest, DisabledCardsReportNoClick)
{
    Lay(2, {{{Herz, Acht}}, {{Pik, Zehn}}}, {Herz, Sieben}, 2);
    engine.ClickCard(CardIndex(Pik, Zehn)); // a computer's hand is not clickable
    EXPECT_TRUE(table.Sounds.empty());
    // Seat 1's own card lets the click through, and it is then answered with the one sound for
    // being out of turn. The silence before it was therefore the filter in ClickCard.
    engine.ClickCard(CardIndex(Herz, Acht));
    EXPECT_EQ(table.Sounds.size(), 1u);
}

TEST_F(MovesTest, SittingOutForTheAcht)
{
    // Both ways of sitting out end alike; only the one by the turn marker plays sound 14.
    struct Case {
        bool byTurnMarker;
        bool wantAussetzSound;
    } cases[] = {{false, false}, {true, true}};
    for (const Case &c : cases) {
        // The last two arguments are the seat on turn and the rule state: seat 1 faces an Acht
        // that it cannot answer from its hand.
        Lay(3, {{{Herz, Zehn}, {Pik, Zehn}}, {{Pik, Neun}}, {{Pik, As}}}, {Herz, Acht}, 1, 8);
        // The top of the discard pile is an Acht, which the legality test
        // accepts; it is not in the hand, so nothing happens at all.
        Click({Herz, Acht});
        EXPECT_TRUE(table.ErrorBoxes.isEmpty());
        EXPECT_TRUE(table.Sounds.empty());
        // A card that is in the hand but is no Acht gets the message, and the turn stays with seat
        // 1.
        Click({Pik, Zehn});
        EXPECT_EQ(table.ErrorBoxes, QStringList({QStringLiteral("Acht bedienen oder aussetzen.")}));
        EXPECT_EQ(engine.CurrentSeat, 1);
        // Kept for comparison, since a click on the draw pile in state 8 must not take a card from
        // it.
        const int drawCount = engine.DrawPile().Count();
        table.ClearRecords();
        if (c.byTurnMarker)
            engine.Aussetzen();
        else
            ClickDrawPile();
        EXPECT_EQ(Played(14), c.wantAussetzSound);
        EXPECT_EQ(engine.DrawPile().Count(), drawCount);
        EXPECT_EQ(engine.Hand(1).Count(), 2);
        // The Acht is used up by the seat that sat out, so seat 2 starts without an obligation.
        EXPECT_EQ(engine.RuleState, 0);
        EXPECT_EQ(engine.CurrentSeat, 2);
        engine.EndSession();
    }
}

TEST_F(MovesTest, PassingOnlyWhereNoDrawIsDue)
{
    Lay(2, {{{Herz, Zehn}, {Pik, Zehn}}, {{Pik, Neun}}}, {Herz, Acht});
    engine.Aussetzen();
    EXPECT_EQ(engine.CurrentSeat, 1) << "state 0 with cards to draw: nothing";
    EXPECT_TRUE(table.Sounds.empty());

    // State 6 lets the seat lay again but does not oblige it. The click on the draw pile then
    // gives up that right: the hand stays at two cards and the turn moves on.
    engine.RuleState = 6;
    ClickDrawPile();
    EXPECT_EQ(engine.Hand(1).Count(), 2) << "declined to lay again without drawing";
    EXPECT_EQ(engine.CurrentSeat, 2);
    EXPECT_EQ(engine.RuleState, 0);

    engine.CurrentSeat = 1;
    // An empty draw pile alone is not enough, because it is refilled from the discard pile. The
    // surplus goes to seat 2's hand until one discard is left, which the refill keeps, so nothing
    // can be drawn.
    EmptyDrawPile();
    while (engine.DiscardPile().Count() > 1)
        engine.DiscardPile().TakeTo(1, engine.Hand(2));
    engine.Aussetzen();
    EXPECT_EQ(engine.CurrentSeat, 2) << "nothing to draw: the turn passes";
    // Seat 1 still has the two cards it was dealt, so the turn passed without a draw.
    EXPECT_EQ(engine.Hand(1).Count(), 2);
}

TEST_F(MovesTest, TheRundeButton)
{
    Flag(TDlgRegeln::RundeFlag, true);
    Lay(2, {{{Herz, Zehn}, {Pik, Sieben}, {Pik, Zehn}}, {{Pik, Neun}}}, {Herz, Acht});
    // The button toggles: the first click arms the Runde and adds the exclamation mark, the second
    // takes both back. No card is laid in between.
    engine.BtnRundeClick(true);
    EXPECT_EQ(table.RundeTag, 1);
    EXPECT_EQ(table.RundeCaption, QStringLiteral("&Runde!"));
    engine.BtnRundeClick(true);
    EXPECT_EQ(table.RundeTag, 0);
    EXPECT_EQ(table.RundeCaption, QStringLiteral("&Runde"));
    engine.EndSession();

    // Both cards would be legal without the Runde, so the refusal is due to it alone. The Pik
    // Sieben matches the Herz Sieben by value, the Herz Zehn by suit, but it is the only Zehn in
    // the hand.
    struct Case {
        C card;
        const char *message;
    } cases[] = {
        {{Pik, Sieben}, "Diese Karte geht nicht bei Regel Runde!"},
        {{Herz, Zehn}, "Dafür sind mindestens zwei Karten nötig!"},
    };
    for (const Case &c : cases) {
        Lay(2, {{{Herz, Zehn}, {Pik, Sieben}, {Kreuz, Neun}}, {{Pik, Neun}}}, {Herz, Sieben});
        engine.BtnRundeClick(true);
        Click(c.card);
        EXPECT_EQ(table.ErrorBoxes, QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(table.Sounds, (std::vector<HeadlessTable::Sound>{{21, false}}));
        // The refusal also disarms the button, so the next click on a card is an ordinary lay
        // unless the button is pressed again.
        EXPECT_FALSE(engine.RundeArmed());
        // The refused card stays in the hand and seat 1 stays on turn: the click costs nothing.
        EXPECT_TRUE(Holds(1, c.card));
        EXPECT_EQ(engine.CurrentSeat, 1);
        engine.EndSession();
    }
    // The two-card message shows also when violations are quiet.
    allgemein.QuietViolations = true;
    // The Herz Zehn is again without a partner, which gives the one message that QuietViolations
    // does not suppress.
    Lay(2, {{{Herz, Zehn}, {Pik, Sieben}}, {{Pik, Neun}}}, {Herz, Sieben});
    engine.BtnRundeClick(true);
    Click({Herz, Zehn});
    EXPECT_EQ(table.ErrorBoxes.size(), 1);
}

TEST_F(MovesTest, PlayNowPrompt)
{
    struct Case {
        bool lay;
    } cases[] = {{false}, {true}};
    for (const Case &c : cases) {
        Lay(2, {{{Pik, Zehn}, {Kreuz, Zehn}}, {{Karo, Neun}}}, {Herz, Acht});
        // Fixes the next card to be drawn. The Herz Neun fits the Herz Acht, which is what makes
        // the engine ask whether to lay it at once.
        NextDraw({Herz, Neun});
        // The first value answers whether to lay the card, the second whether to call a Runde with
        // it.
        table.AskPlayAnswers = {{c.lay, false}};
        ClickDrawPile();
        EXPECT_EQ(table.AskPlayCards, std::vector<int>{CardIndex(Herz, Neun)});
        // No Runde is offered here: the rule is not switched on and the hand holds no second Neun.
        EXPECT_EQ(table.AskPlayOffers, std::vector<bool>{false});
        EXPECT_EQ(Holds(1, {Herz, Neun}), !c.lay);
        if (c.lay) {
            EXPECT_EQ(Top().value, Neun);
            EXPECT_EQ(engine.RuleState, 6) << "its effect applies";
            // The Neun that was laid lets seat 1 go on. A drawn card that is kept ends the turn
            // instead.
            EXPECT_EQ(engine.CurrentSeat, 1);
        } else {
            EXPECT_EQ(engine.CurrentSeat, 2);
        }
        engine.EndSession();
    }
}

TEST_F(MovesTest, APlayNowRundeArmsTheAnnouncement)
{
    Flag(TDlgRegeln::RundeFlag, true);
    // The Pik Zehn is the partner that the drawn Herz Zehn needs before a Runde can be offered.
    Lay(2, {{{Pik, Zehn}, {Kreuz, Acht}}, {{Karo, Neun}}}, {Herz, Acht});
    NextDraw({Herz, Zehn});
    table.AskPlayAnswers = {{true, true}};
    ClickDrawPile();
    EXPECT_EQ(table.AskPlayOffers, std::vector<bool>{true});
    // A Runde is kept as 18 plus the number of its seat, so 19 is seat 1's and 20 would be seat
    // 2's.
    EXPECT_EQ(engine.RuleState, 19);
}

TEST_F(MovesTest, SuitDialogAfterABube)
{
    // The wish becomes the rule state itself, as the number of the suit. For a Bube from the hand
    // the dialog starts on Herz, for the drawn one on Karo, and closing it keeps that start value.
    struct Case {
        bool drawn;
        int answer, wantPreselected, wantWish;
    } cases[] = {
        {false, 0, Herz, Herz}, // closed without a button keeps Herz
        {false, Pik, Herz, Pik},
        {true, 0, Karo, Karo}, // a drawn Bube had no suit chosen
    };
    for (const Case &c : cases) {
        Lay(2, {{{Herz, Bube}, {Pik, Zehn}}, {{Karo, Neun}}}, {Herz, Acht});
        // With answer 0 nothing is queued, and the dialog counts as closed without a choice.
        if (c.answer)
            table.SuitAnswers = {c.answer};
        if (c.drawn) {
            NextDraw({Kreuz, Bube});
            ClickDrawPile();
        } else {
            Click({Herz, Bube});
        }
        EXPECT_EQ(table.SuitPreselections, std::vector<int>{c.wantPreselected});
        EXPECT_EQ(engine.RuleState, c.wantWish);
        // The sound follows the wish: Karo (1) plays 3, Herz (2) plays 4 and Pik (3) plays 5.
        EXPECT_TRUE(Played(2 + c.wantWish));
        engine.EndSession();
    }
}

TEST_F(MovesTest, SiebenPenaltiesByRule)
{
    // The first two options set how many cards are drawn for a Sieben and whether the seat may lay
    // afterwards. In the second row seat 1 draws two, stays on turn and gets state 6; in the first
    // row the turn goes to seat 2.
    struct Case {
        int siebenZiehen, siebenLegen;
        bool weitergeben, ziehenLegen;
        C click;       // seat 1's click after seat 2's Sieben (draw pile when suit 0)
        int wantDrawn; // cards that reached the hand
        int wantSeat, wantRule;
    } cases[] = {
        {2, 0, true, true, {0, 0}, 2, 2, 0},         // one drawn, one by the penalty
        {2, 2, true, true, {0, 0}, 2, 1, 6},         // ... and may lay again
        {2, 0, false, true, {Pik, Sieben}, 2, 2, 0}, // whatever it clicks, it draws
        {1, 1, false, true, {0, 0}, 0, 2, 0},        // exactly one, laid at once: it fits
        {1, 1, false, false, {0, 0}, 1, 2, 0},       // exactly one, kept
    };
    for (const Case &c : cases) {
        // All four options are set in every round because each row differs from its neighbour in
        // some of them.
        Int(TDlgRegeln::SiebenZiehenOpt, c.siebenZiehen);
        Int(TDlgRegeln::SiebenLegenOpt, c.siebenLegen);
        Flag(TDlgRegeln::SiebenWeitergebenFlag, c.weitergeben);
        Flag(TDlgRegeln::ZiehenLegenFlag, c.ziehenLegen);
        Lay(2, {{{Pik, Sieben}, {Karo, Zehn}, {Kreuz, Neun}}, {{Herz, Sieben}, {Pik, As}}}, {Herz, Zehn}, 2);
        // A seat number in MoveKind means that this seat lays the card at MovePos. Seat 2 plays
        // its Sieben this way because clicks belong to seat 1.
        engine.MoveKind = 2;
        engine.MovePos = engine.Hand(2).Find(Herz, Sieben);
        engine.ExecuteMove();
        // Checked before the click: without the open Sieben and seat 1 on turn, the counts below
        // would describe an ordinary draw.
        ASSERT_EQ(engine.RuleState, 14);
        ASSERT_EQ(engine.CurrentSeat, 1);
        // The drawn card has to fit, or the fourth row could not lay it at once. There it goes
        // through the hand to the pile, so the hand stays at three.
        NextDraw({Herz, Koenig}); // fits on the Herz Sieben
        if (c.click.suit)
            Click(c.click);
        else
            ClickDrawPile();
        // Seat 1 starts with three cards, and in the third row its clicked Pik Sieben is still
        // among them.
        EXPECT_EQ(engine.Hand(1).Count(), 3 + c.wantDrawn) << c.siebenZiehen << c.siebenLegen << c.weitergeben;
        EXPECT_EQ(engine.CurrentSeat, c.wantSeat);
        if (c.wantDrawn == 0) {
            EXPECT_EQ(Top().value, Koenig);
        }
        EXPECT_EQ(engine.RuleState, c.wantRule);
        engine.EndSession();
    }
}

TEST_F(MovesTest, LastCardWithDarfNochmalStillPassesItOn)
{
    // Four seats are needed: with only two, the last card would end the game and its effect could
    // not be seen.
    Lay(4, {{{Herz, Neun}}, {{Pik, Neun}}, {{Karo, Zehn}}, {{Kreuz, Zehn}}}, {Herz, Zehn});
    Click({Herz, Neun});
    EXPECT_EQ(engine.Hand(1).Count(), 0);
    EXPECT_EQ(engine.FirstFinisher, 1);
    // Seat 1 has no card left to lay again with, so the right from the Neun goes to seat 2 along
    // with the turn.
    EXPECT_EQ(engine.CurrentSeat, 2);
    EXPECT_EQ(engine.RuleState, 6);
}

TEST_F(MovesTest, ComputerDrawnCardGoesThroughTheHook)
{
    Lay(2, {{{Pik, Zehn}}, {{Karo, Neun}, {Kreuz, Acht}}}, {Herz, Acht}, 2);
    NextDraw({Herz, Koenig});
    Draw();
    EXPECT_EQ(Top().value, Koenig);
    // Two cards, one drawn and one laid, leave two.
    EXPECT_EQ(engine.Hand(2).Count(), 2);
    // The person's prompt must stay closed when another seat draws a card that fits.
    EXPECT_TRUE(table.AskPlayCards.empty());
}

TEST_F(MovesTest, TheClientIgnoresTheEchoOfItsOwnMove)
{
    Lay(2, {{{Herz, Zehn}, {Pik, Zehn}}, {{Karo, Neun}}}, {Herz, Acht});
    // Set after the deal, so the cards are laid out as in a local game and only the moves run as a
    // client's.
    engine.GameMode = TZZEngine::Client;
    teilnehmer.SetNetworkSeat(2, true);
    Click({Herz, Zehn});
    ASSERT_EQ(table.Sends.size(), 1u);
    EXPECT_EQ(table.Sends[0].kind, HeadlessTable::Send::Karte);
    EXPECT_EQ(engine.CurrentSeat, 0) << "a client waits for the dealer's turn";
    // Gives seat 1 the turn again, so that the echo is dropped for naming the client's own seat
    // and not for coming out of turn.
    engine.OnIstDran(1, 0);
    engine.RemoteCard(1, Herz, Zehn, 0);
    engine.RemoteDraw(1, 0, false, false);
    // The click laid one of two cards. An echo that counted would take away the other or add a
    // drawn one.
    EXPECT_EQ(engine.Hand(1).Count(), 1);
    EXPECT_EQ(engine.CurrentSeat, 1);
    EXPECT_EQ(engine.MoveKind, 0);
}

TEST_F(MovesTest, RemoteMovesCountOnlyForTheRemoteSeatOnTurn)
{
    // Each card sent below would fit the Herz Acht, so a refusal cannot come from the rules of
    // play.
    Lay(3, {{{Herz, Zehn}}, {{Herz, Neun}, {Pik, Zehn}}, {{Herz, Koenig}, {Kreuz, Neun}}}, {Herz, Acht}, 2);
    engine.GameMode = TZZEngine::Dealer;
    teilnehmer.SetNetworkSeat(2, true);
    teilnehmer.SetNetworkSeat(3, true);
    engine.RemoteCard(3, Herz, Koenig, 0); // seat 3 is not on turn
    engine.RemoteDraw(3, 0, false, false);
    // Now the seat is on turn but is not a network seat, which is the second ground for refusal.
    engine.CurrentSeat = 1; // the dealer's own player
    engine.RemoteCard(1, Herz, Zehn, 0);
    engine.CurrentSeat = 2;
    // Seat and card are right this time; only the phase stands against the move.
    engine.Phase = 3; // the match is decided
    engine.RemoteCard(2, Herz, Neun, 0);
    EXPECT_TRUE(table.Sends.empty()) << "nothing is relayed";
    // One, two and two cards were dealt and none may have moved.
    EXPECT_EQ(engine.Hand(1).Count() + engine.Hand(2).Count() + engine.Hand(3).Count(), 5);
    EXPECT_EQ(Top().value, Acht);

    engine.Phase = 2;
    // The very call refused above is accepted once the phase is back at 2, and it is passed on to
    // the others.
    engine.RemoteCard(2, Herz, Neun, 0);
    EXPECT_EQ(Top().value, Neun);
    ASSERT_FALSE(table.Sends.empty());
    EXPECT_EQ(table.Sends[0].kind, HeadlessTable::Send::Karte) << "relayed";
}

TEST_F(MovesTest, RemoteMovesCarryTheWishAndTheRunde)
{
    Flag(TDlgRegeln::RundeFlag, true);
    Lay(2, {{{Herz, Zehn}}, {{Karo, Bube}, {Pik, Zehn}, {Kreuz, Zehn}, {Kreuz, Neun}}}, {Herz, Acht}, 2);
    engine.GameMode = TZZEngine::Dealer;
    teilnehmer.SetNetworkSeat(2, true);
    // The last argument carries the rule state the sender arrived at: here the wished suit, which
    // becomes the state.
    engine.RemoteCard(2, Karo, Bube, Pik);
    EXPECT_EQ(engine.RuleState, Pik);
    ASSERT_GE(table.Sends.size(), 1u);
    EXPECT_EQ(table.Sends[0].kind, HeadlessTable::Send::Karte) << "relayed to the clients";
    EXPECT_EQ(table.Sends[0].seat, 2);
    // The Bube passed the turn on, and a remote card counts only for the seat on turn.
    engine.CurrentSeat = 2;
    // The Pik Zehn serves the wish, and 20 announces a Runde for seat 2, which still holds the
    // Kreuz Zehn as its partner.
    engine.RemoteCard(2, Pik, Zehn, 20);
    EXPECT_EQ(engine.RuleState, 20);
}

TEST_F(MovesTest, ARemoteRundeStateArmsOnlyWithoutARundeOrUnderTheMoversOwn)
{
    // The rule state of a move names the Runde as its sender numbers the seats:
    // 20 under seat 1's own Runde is the Runde going on, not one of seat 2's.
    struct Case {
        // With 19 in force the announced 20 must not replace it; with 0 or seat 2's own 20, the
        // result is 20.
        int ruleState; // in force when seat 2's Zehn arrives
        int expected;
    } cases[] = {{0, 20}, {20, 20}, {19, 19}};
    for (const Case &c : cases) {
        // A card from the hand and a card laid straight from the draw take different calls and
        // must end in the same state.
        for (bool drawn : {false, true}) {
            Flag(TDlgRegeln::RundeFlag, true);
            Flag(TDlgRegeln::ZiehenLegenFlag, true);
            // The Karo Zehn on top lets either Zehn fit by value, which is also what a Runde in
            // force asks for.
            Lay(2, {{{Herz, As}, {Herz, Neun}}, {{Pik, Zehn}, {Kreuz, Zehn}, {Kreuz, Neun}}}, {Karo, Zehn}, 2,
                c.ruleState);
            engine.GameMode = TZZEngine::Client;
            teilnehmer.SetNetworkSeat(2, true);
            if (drawn) {
                // Both Zehn in seat 2's hand stay there, so the suit on top tells which card was
                // laid.
                NextDraw({Herz, Zehn});
                engine.RemoteDraw(2, 20, true, true);
            } else {
                engine.RemoteCard(2, Pik, Zehn, 20);
            }
            EXPECT_EQ(Top().suit, drawn ? Herz : Pik) << "laid";
            EXPECT_EQ(engine.RuleState, c.expected) << "in force " << c.ruleState << (drawn ? ", drawn" : "");
            engine.EndSession();
        }
    }
}

TEST_F(MovesTest, InANetworkMatchThePersonCannotTakeAnotherSeatsRundeOver)
{
    // Elsewhere the Runde would stay with its seat: the button is greyed and refuses.
    struct Case {
        // In a network match only another seat's Runde blocks the button: 20 and 22 do, while seat
        // 1's own 19 and state 0 do not. Playing alone, 20 blocks nothing.
        int gameMode;
        int ruleState;
        bool offered;
    } cases[] = {
        {TZZEngine::Alone, 20, true},   {TZZEngine::Alone, 19, true},  {TZZEngine::Dealer, 20, false},
        {TZZEngine::Dealer, 19, true},  {TZZEngine::Dealer, 0, true},  {TZZEngine::Client, 22, false},
        {TZZEngine::Client, 19, true},
    };
    for (const Case &c : cases) {
        Flag(TDlgRegeln::RundeFlag, true);
        // The Zehn of seat 1 must fit under each state tested, hence a Zehn on top; the second one
        // in the hand makes the Runde possible.
        Lay(3, {{{Herz, Zehn}, {Pik, Zehn}, {Kreuz, Neun}}, {{Karo, Neun}}, {{Kreuz, As}}}, {Karo, Zehn}, 1,
            c.ruleState);
        engine.GameMode = c.gameMode;
        // The mode was changed after the deal, so the button has to be worked out anew before it
        // is read.
        engine.ShowRuleState();
        SCOPED_TRACE(testing::Message() << "mode " << c.gameMode << ", rule state " << c.ruleState);
        EXPECT_EQ(table.RundeEnabled, c.offered);
        engine.BtnRundeClick(true);
        EXPECT_EQ(engine.RundeArmed(), c.offered);
        EXPECT_EQ(table.SoundEvents(), c.offered ? std::vector<int>{} : std::vector<int>{22});
        // The refusal concerns the announcement only: the same Zehn can still be laid as an
        // ordinary card.
        Click({Herz, Zehn});
        EXPECT_EQ(Top().value, Zehn);
        // Alone, the Zehn takes the Runde over; in a network match it follows seat 2's.
        EXPECT_EQ(engine.RuleState, c.offered ? 19 : c.ruleState);
        engine.EndSession();
    }
}

} // namespace
