// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineFixture.h"

namespace
{

// Tests the rules at two levels: whether a card may be laid, and which rule state a laid card or a
// draw leaves behind. Cards are moved for the seat on turn without clicks, so any seat can act.
struct RulesTest : EngineFixture {
    // Lays the card from the current seat's hand, as any mover does.
    void LayCard(C c)
    {
        // The seat's own number marks the move as a lay by that seat, where MoveDraw would mark a
        // draw.
        engine.MoveKind = engine.CurrentSeat;
        engine.MovePos = engine.Hand(engine.CurrentSeat).Find(c.suit, c.value);
        // Stops before a move with a card the seat does not hold. The assertion leaves only this
        // helper; the calling test goes on and is marked as failed.
        ASSERT_GT(engine.MovePos, 0);
        engine.MoveSuit = uint8_t(c.suit);
        engine.MoveValue = uint8_t(c.value);
        engine.ExecuteMove();
    }
    void Draw()
    {
        engine.MoveKind = TZZEngine::MoveDraw;
        engine.ExecuteMove();
    }
    std::vector<std::vector<C>> FourHands()
    {
        // Each seat has a Sieben, so a chain can run round the table, and seats 2 to 4 have a Dame
        // each. Three cards per hand make the sums below read as three plus the cards drawn.
        return {{{Herz, Sieben}, {Herz, Acht}, {Kreuz, Zehn}},
                {{Pik, Sieben}, {Pik, Dame}, {Kreuz, Neun}},
                {{Karo, Sieben}, {Karo, Dame}, {Kreuz, Acht}},
                {{Kreuz, Sieben}, {Herz, Dame}, {Pik, As}}};
    }
};

TEST_F(RulesTest, CheckLegalDecidesByTheFirstRuleThatApplies)
{
    // A card may break more than one rule, and the row names the one that must be reported. In
    // state 2 a Pik Bube on a Bube misses the wished Herz too, but the answer is about the Bube.
    // Sound 20 belongs to a missed suit or value, 21 to the other refusals.
    struct Case {
        int ruleState;
        C top, card;
        bool legal;
        int sound;
        const char *text;
    } cases[] = {
        {0, {Herz, Acht}, {Herz, Zehn}, true, 0, ""},
        {0, {Herz, Acht}, {Pik, Acht}, true, 0, ""},
        {0, {Herz, Acht}, {Pik, Zehn}, false, 20, "Farbe oder Wert bedienen oder ziehen."},
        {-1, {Herz, Acht}, {Pik, Zehn}, true, 0, ""},
        {14, {Herz, Sieben}, {Herz, Zehn}, false, 21, "Sieben bedienen oder ziehen."},
        {14, {Herz, Sieben}, {Pik, Sieben}, true, 0, ""},
        {10, {Herz, Dame}, {Herz, Zehn}, false, 21, "Ziehen"},
        {10, {Herz, Dame}, {Pik, Dame}, true, 0, ""},
        {9, {Herz, Koenig}, {Herz, Zehn}, false, 21, "Ziehen"},
        {8, {Herz, Acht}, {Herz, Zehn}, false, 21, "Acht bedienen oder aussetzen."},
        {8, {Herz, Acht}, {Pik, Acht}, true, 0, ""},
        {5, {Herz, Dame}, {Kreuz, Koenig}, true, 0, ""},
        {5, {Herz, Dame}, {Herz, Sieben}, false, 21, "Dame mit König bedienen oder ziehen."},
        {2, {Karo, Bube}, {Herz, Zehn}, true, 0, ""},
        {2, {Karo, Bube}, {Karo, Zehn}, false, 20, "Herz bedienen."},
        {4, {Karo, Bube}, {Pik, Neun}, false, 20, "Kreuz bedienen."},
        {2, {Karo, Bube}, {Pik, Bube}, false, 21, "Bube auf Bube geht nicht."},
        {0, {Herz, Zehn}, {Pik, Bube}, true, 0, ""}, // fits on any card
        {-1, {Herz, Bube}, {Pik, Bube}, false, 21, "Bube auf Bube geht nicht."},
        {19, {Herz, Zehn}, {Pik, Zehn}, true, 0, ""},
        {19, {Herz, Zehn}, {Herz, Neun}, false, 21, " Kartenwert bedienen oder ziehen."},
    };
    for (const Case &c : cases) {
        // The fourth argument puts seat 1 on turn and the fifth sets the rule state, so no earlier
        // card has to be played to reach it.
        Lay(4, {{c.card}}, c.top, 1, c.ruleState);
        EXPECT_EQ(engine.CheckLegal(c.card.suit, c.card.value, true), c.legal) << c.ruleState << " " << c.text;
        if (c.legal) {
            EXPECT_TRUE(table.Sounds.empty());
            EXPECT_TRUE(table.ErrorBoxes.isEmpty());
        } else {
            EXPECT_EQ(table.Sounds, (std::vector<HeadlessTable::Sound>{{c.sound, false}})) << c.text;
            EXPECT_EQ(table.ErrorBoxes, QStringList({QString::fromUtf8(c.text)}));
        }
        // The call above was allowed to speak; what it recorded must go before the silent one is
        // judged.
        table.ClearRecords();
        engine.CheckLegal(c.card.suit, c.card.value, false);
        EXPECT_TRUE(table.Sounds.empty() && table.ErrorBoxes.isEmpty()) << "a silent test tells nothing";
        engine.EndSession();
    }
}

TEST_F(RulesTest, BubeOptionsOnTheWish)
{
    // BubeAufBubeFlag forbids when it is set, as the first two rows show. With BubeAlleFarbenFlag
    // off, the Pik Bube must match the top card: it fails on the Karo Zehn and fits the Pik Zehn,
    // although Herz is wished.
    struct Case {
        bool alleFarben, aufBube;
        C top, card;
        bool legal;
    } cases[] = {
        {true, false, {Karo, Bube}, {Pik, Bube}, true},
        {true, true, {Karo, Bube}, {Pik, Bube}, false},
        {false, false, {Karo, Zehn}, {Pik, Bube}, false},
        {false, false, {Pik, Zehn}, {Pik, Bube}, true},
    };
    for (const Case &c : cases) {
        Flag(TDlgRegeln::BubeAlleFarbenFlag, c.alleFarben);
        Flag(TDlgRegeln::BubeAufBubeFlag, c.aufBube);
        // Rule state 2 is the wish for Herz, which none of these cards serves by its suit.
        Lay(4, {{c.card}}, c.top, 1, 2);
        EXPECT_EQ(engine.CheckLegal(c.card.suit, c.card.value, false), c.legal) << c.alleFarben << c.aufBube;
        engine.EndSession();
    }
}

// The computer judges its whole hand with LegalCards: it must agree with
// Judge for every card, top card (or none), rule state and the options the
// rules read.
TEST_F(RulesTest, LegalCardsAgreesWithJudge)
{
    // Each bit is one option, so eight rounds cover every combination: 5 sets SiebenLegen and
    // BubeAufBube and leaves BubeAlleFarben off.
    for (int options = 0; options < 8; ++options) {
        Int(TDlgRegeln::SiebenLegenOpt, options & 1 ? 1 : 0);
        Flag(TDlgRegeln::BubeAlleFarbenFlag, (options & 2) != 0);
        Flag(TDlgRegeln::BubeAufBubeFlag, (options & 4) != 0);
        for (int topIndex = -1; topIndex < CardTable::size(); ++topIndex) {
            // The deal needs a real card on top, so for -1 it is laid with card 0, which is then
            // moved back to the draw pile to leave the discard pile empty.
            const int shown = topIndex < 0 ? 0 : topIndex;
            Lay(4, {}, {SuitOfIndex(shown), ValueOfIndex(shown)});
            if (topIndex < 0)
                engine.DiscardPile().TakeTo(0, engine.DrawPile());
            // The states used in these tests lie between -1 and 22; the loop goes one further at
            // each end, so that both methods must also agree just outside.
            for (int state = -2; state <= 23; ++state) {
                engine.RuleState = state;
                // Bit n stands for the card with index n, so the indices have to stay below 32.
                // Judge returns null for a legal card and a reason otherwise, and only that
                // distinction is compared.
                const uint32_t legal = engine.LegalCards();
                for (int card = 0; card < CardTable::size(); ++card)
                    ASSERT_EQ((legal >> card & 1) != 0, engine.Judge(SuitOfIndex(card), ValueOfIndex(card)) == nullptr)
                        << "options " << options << " top " << topIndex << " state " << state << " card " << card;
            }
            engine.EndSession();
        }
    }
}

TEST_F(RulesTest, QuietViolationsOnlyPlayTheSound)
{
    allgemein.QuietViolations = true;
    Lay(4, {{{Pik, Zehn}}}, {Herz, Acht});
    // The verdict and the sound stay the same as without the option; only the box is left out.
    EXPECT_FALSE(engine.CheckLegal(Pik, Zehn, true));
    EXPECT_EQ(table.Sounds, (std::vector<HeadlessTable::Sound>{{20, false}}));
    EXPECT_TRUE(table.ErrorBoxes.isEmpty());
}

TEST_F(RulesTest, SiebenPassedOnDrawsTwoPerSieben)
{
    // The second Sieben has its own sound, 8, at level 4; at level 3 it repeats the 7 of the
    // first.
    for (int level : {4, 3}) {
        allgemein.SoundLevel = level;
        Lay(4, FourHands(), {Herz, Zehn});
        LayCard({Herz, Sieben});
        EXPECT_EQ(engine.RuleState, 14);
        EXPECT_TRUE(Played(7));
        // Leaves only the sounds of the second Sieben, so that their positions can be checked.
        table.ClearRecords();
        LayCard({Pik, Sieben});
        // The state counts the chain: 14 after one Sieben, 15 after two.
        EXPECT_EQ(engine.RuleState, 15);
        ASSERT_GE(table.Sounds.size(), 2u);
        EXPECT_EQ(table.Sounds[0], (HeadlessTable::Sound{2, true})) << "the card sound comes first";
        EXPECT_EQ(table.Sounds[1], (HeadlessTable::Sound{level == 4 ? 8 : 7, true}));
        EXPECT_EQ(engine.CurrentSeat, 3);
        Draw();
        // Seat 3 pays for both: two cards for each of two Sieben make four, on top of its three.
        EXPECT_EQ(engine.Hand(3).Count(), 3 + 4);
        // Paying ends the chain, so seat 4 is free to lay.
        EXPECT_EQ(engine.RuleState, 0);
        EXPECT_EQ(engine.CurrentSeat, 4);
        engine.EndSession();
    }
}

TEST_F(RulesTest, SiebenZiehenOneThreePassedOn)
{
    // One card for each Sieben instead of two: state 16 stands for three of them and costs seat 4
    // three cards.
    Int(TDlgRegeln::SiebenZiehenOpt, 1);
    Lay(4, FourHands(), {Herz, Zehn});
    LayCard({Herz, Sieben});
    LayCard({Pik, Sieben});
    LayCard({Karo, Sieben});
    EXPECT_EQ(engine.RuleState, 16);
    Draw();
    EXPECT_EQ(engine.Hand(4).Count(), 3 + 3);
}

TEST_F(RulesTest, DameDrawChainAndHerzKoenig)
{
    Int(TDlgRegeln::DameRegelOpt, 2);
    Flag(TDlgRegeln::DameWeitergebenFlag, true);
    // Seat 2 begins because seat 1 has no Dame, and the Pik Dame fits the Kreuz Dame by value.
    Lay(4, FourHands(), {Kreuz, Dame}, 2);
    LayCard({Pik, Dame});
    EXPECT_EQ(engine.RuleState, 10);
    LayCard({Karo, Dame});
    // Each Dame raises the state by one and the debt by three, so 11 means six cards for seat 4.
    EXPECT_EQ(engine.RuleState, 11);
    Draw();
    EXPECT_EQ(engine.Hand(4).Count(), 3 + 6);
    engine.EndSession();

    Flag(TDlgRegeln::HerzKoenigFlag, true);
    Lay(4, {{{Herz, Koenig}, {Pik, Koenig}, {Herz, As}}, {{Pik, Acht}, {Kreuz, Acht}}}, {Herz, Zehn});
    // With the flag on, the value Koenig no longer counts as plain, although only the Herz card
    // has an effect, as the last lines show.
    EXPECT_FALSE(engine.IsPlainValue(Koenig));
    LayCard({Herz, Koenig});
    EXPECT_EQ(engine.RuleState, 9);
    // The lay is turned into the penalty: the Pik Acht stays in the hand, three cards join the
    // two, and the state is settled.
    LayCard({Pik, Acht}); // whatever it chooses, it draws
    EXPECT_EQ(engine.Hand(2).Count(), 2 + 3);
    EXPECT_EQ(engine.RuleState, 0);
    // Back to seat 1, whose Pik Koenig fits the Herz Koenig still on top.
    engine.CurrentSeat = 1;
    LayCard({Pik, Koenig});
    EXPECT_EQ(engine.RuleState, 0);
}

TEST_F(RulesTest, ADameThatCannotBePassedOnDrawsThree)
{
    for (bool legen : {false, true}) {
        Int(TDlgRegeln::DameRegelOpt, 2);
        // Without passing on, the Karo Dame is no answer to the Pik Dame, though it would have
        // lengthened the chain in the test before.
        Flag(TDlgRegeln::DameWeitergebenFlag, false);
        Flag(TDlgRegeln::DameLegenFlag, legen);
        Lay(4, FourHands(), {Kreuz, Dame}, 2);
        LayCard({Pik, Dame});
        ASSERT_EQ(engine.RuleState, 10);
        LayCard({Karo, Dame}); // whatever it chooses, it draws
        // Three drawn cards join the three held, because the Dame was not laid.
        EXPECT_EQ(engine.Hand(3).Count(), 3 + 3) << legen;
        EXPECT_TRUE(Holds(3, {Karo, Dame}));
        EXPECT_EQ(engine.RuleState, legen ? 6 : 0);
        EXPECT_EQ(engine.CurrentSeat, legen ? 3 : 4) << "with DameLegen it may lay again";
        engine.EndSession();
    }
}

TEST_F(RulesTest, DameMitKoenig)
{
    Int(TDlgRegeln::DameRegelOpt, 1);
    // The Kreuz Koenig answers the Dame although it shares no suit with it; the Herz Sieben does
    // share it and is still refused.
    Lay(4, {{{Herz, Dame}, {Pik, Zehn}}, {{Kreuz, Koenig}, {Herz, Sieben}}}, {Herz, Zehn});
    LayCard({Herz, Dame});
    EXPECT_EQ(engine.RuleState, 5);
    EXPECT_TRUE(Played(16));
    EXPECT_TRUE(engine.CheckLegal(Kreuz, Koenig, false));
    EXPECT_FALSE(engine.CheckLegal(Herz, Sieben, false));
    Draw();
    EXPECT_EQ(engine.Hand(2).Count(), 3) << "answered by drawing one card";
    // Unlike the penalty for a Sieben, this draw leaves the state as it was, so seat 1 has to
    // answer the same Dame next.
    EXPECT_EQ(engine.RuleState, 5) << "a draw clears no obligation";
    EXPECT_EQ(engine.CurrentSeat, 1);
}

TEST_F(RulesTest, EffectsDoNotApplyInTheFirstRound)
{
    // With three seats, turns 1 to 3 make up the first round. The Neun and the Acht laid in it
    // leave state 0, and the Sieben on turn 4 is the first to count.
    Flag(TDlgRegeln::GiltInRunde1Flag, true);
    Lay(3, {{{Herz, Neun}, {Herz, Acht}}, {{Herz, Sieben}, {Pik, Acht}}, {{Karo, Acht}}}, {Herz, Zehn});
    struct Step {
        int turn;
        C card;
        int wantRule;
    } steps[] = {{1, {Herz, Neun}, 0}, {3, {Herz, Acht}, 0}, {4, {Herz, Sieben}, 14}};
    for (const Step &s : steps) {
        // Set by hand, because no real moves are made that would advance it.
        engine.TurnCounter = s.turn;
        for (int seat = 1; seat <= 3; ++seat)
            if (Holds(seat, s.card)) {
                engine.CurrentSeat = uint8_t(seat);
                TZZKartenStapel &hand = engine.Hand(seat);
                // The card is put on the pile directly, so that ApplyCardEffect alone decides the
                // state and is not run a second time by a move.
                hand.TakeTo(hand.Find(s.card.suit, s.card.value), engine.DiscardPile());
            }
        engine.ApplyCardEffect();
        EXPECT_EQ(engine.RuleState, s.wantRule) << s.turn;
    }
}

TEST_F(RulesTest, WithTwoSeatsLeftTheLastCardHasNoEffect)
{
    for (bool allerletzte : {false, true}) {
        Flag(TDlgRegeln::AllerletzteFlag, allerletzte);
        Lay(2, {{{Herz, Neun}, {Herz, Sieben}}, {{Pik, Zehn}}}, {Herz, Zehn});
        // Seat 1 keeps the Herz Sieben, so both seats still hold cards and the Neun has its usual
        // effect.
        engine.Hand(1).TakeTo(engine.Hand(1).Find(Herz, Neun), engine.DiscardPile());
        engine.ApplyCardEffect();
        EXPECT_EQ(engine.RuleState, 6) << "two seats hold cards";
        // Now seat 1 is empty and only seat 2 holds cards. The Sieben then counts only with
        // AllerletzteFlag.
        engine.Hand(1).TakeTo(0, engine.DiscardPile());
        // Removes the 6 left by the Neun, so that a 0 below means no effect of the Sieben.
        engine.RuleState = 0;
        engine.ApplyCardEffect();
        EXPECT_EQ(engine.RuleState, allerletzte ? 14 : 0);
        // Another Neun with one seat left: it sets no new right and also removes the old one, even
        // where AllerletzteFlag let the Sieben count.
        Take({Kreuz, Neun}, engine.DiscardPile());
        engine.RuleState = 6;
        engine.ApplyCardEffect();
        EXPECT_EQ(engine.RuleState, 0) << "a Neun clears";
        engine.EndSession();
    }
}

TEST_F(RulesTest, RundeOfSeatOne)
{
    Flag(TDlgRegeln::RundeFlag, true);
    table.Log.SetShown(true);
    Lay(3, {{{Herz, Zehn}, {Pik, Zehn}, {Kreuz, Zehn}}, {{Herz, Acht}, {Karo, Zehn}}, {{Herz, Koenig}}}, {Herz, Neun});
    // Arming has to come before the lay; the Zehn then turns the announcement into a rule state.
    engine.BtnRundeClick(true);
    engine.PlayCard(Herz, Zehn);
    EXPECT_EQ(engine.RuleState, 19);
    // Position 1, because the sound of the card itself comes before the announcement.
    EXPECT_EQ(table.Sounds[1], (HeadlessTable::Sound{17, true}));
    EXPECT_TRUE(table.Log.Lines().contains(QStringLiteral("Runde gesetzt für 1")));
    EXPECT_EQ(engine.CurrentSeat, 2);
    // The Herz Acht shares the suit of the top card, but a Runde asks for the value alone.
    EXPECT_FALSE(engine.CheckLegal(Herz, Acht, false));
    EXPECT_TRUE(engine.CheckLegal(Karo, Zehn, false));
    EXPECT_EQ(table.Icon, RuleIcon::Runde);
    EXPECT_EQ(table.StatusPanels[2], QStringLiteral("  Kartenwert bedienen"));
    EXPECT_TRUE(table.Log.Lines().contains(QStringLiteral("Runde! ")));
    RulesTest::LayCard({Karo, Zehn});
    EXPECT_EQ(engine.RuleState, 19) << "another seat's card does not end it";
    Draw();
    EXPECT_EQ(engine.RuleState, 19) << "draws do not end it";
    ASSERT_EQ(engine.CurrentSeat, 1);
    // Seat 1's next Zehn ends the Runde, even though it still holds the Kreuz Zehn.
    engine.PlayCard(Pik, Zehn);
    EXPECT_EQ(engine.RuleState, 0);
    EXPECT_TRUE(table.Log.Lines().contains(QStringLiteral("Runde erledigt für 1")));
}

TEST_F(RulesTest, APlainBubeEndsTheRundeOfItsSeat)
{
    // Without its effect the Bube brings no wish, so only what it does to the state already in
    // force is seen.
    Flag(TDlgRegeln::BubeAktivFlag, false);
    Lay(2, {{{Pik, Bube}, {Pik, Acht}}, {{Pik, Zehn}}}, {Herz, Zehn}, 1, 19);
    // Put on the pile directly; ApplyCardEffect is then run three times on this same card with
    // different states.
    engine.Hand(1).TakeTo(engine.Hand(1).Find(Pik, Bube), engine.DiscardPile());
    ASSERT_EQ(Top().value, Bube);
    engine.ApplyCardEffect();
    EXPECT_EQ(engine.RuleState, 0);
    // Seat 1 is still the one on turn, so 20 is a Runde that is not its own.
    engine.RuleState = 20;
    engine.ApplyCardEffect();
    EXPECT_EQ(engine.RuleState, 20) << "another seat's Runde stays";
    engine.RuleState = 6;
    engine.ApplyCardEffect();
    EXPECT_EQ(engine.RuleState, 0);
}

TEST_F(RulesTest, PenaltyEndsShortWhenNothingIsLeftToDraw)
{
    // State 15 stands for two Sieben, a debt of more cards than will be left.
    Lay(2, {{{Herz, Acht}}, {{Pik, Zehn}}}, {Herz, Sieben}, 2, 15);
    // Must come before the discards are sorted out, since the one card put back below would be
    // cleared away too.
    EmptyDrawPile();
    // Leave exactly one card to draw: the refill keeps the top of the discard pile.
    engine.DiscardPile().TakeTo(1, engine.DrawPile());
    // The surplus goes to seat 1, whose hand is not checked, so that the refill finds nothing to
    // add.
    while (engine.DiscardPile().Count() > 1)
        engine.DiscardPile().TakeTo(1, engine.Hand(1));
    engine.PenaltyDraw(true);
    // One card held and one drawn. The rest of the debt lapses, and the state is cleared as after
    // a full payment.
    EXPECT_EQ(engine.Hand(2).Count(), 2);
    EXPECT_EQ(engine.RuleState, 0);
}

TEST_F(RulesTest, RuleIndicator)
{
    // The library kind changes the suit icons, Karo to Schell and Pik to Laub, and the word for
    // the Dame, but not the suit names in the panel. A wish is shown by its suit, and the states
    // of a chain or a Runde share one text each.
    struct Case {
        int ruleState, libraryKind;
        RuleIcon icon;
        const char *panel;
    } cases[] = {
        {0, 0, RuleIcon::None, ""},
        {1, 0, RuleIcon::Karo, " Karo bedienen"},
        {1, 1, RuleIcon::Schell, " Karo bedienen"},
        {3, 1, RuleIcon::Laub, " Pik bedienen"},
        {4, 0, RuleIcon::Kreuz, " Kreuz bedienen"},
        {5, 1, RuleIcon::Dame, " Ober mit König bedienen"},
        {6, 0, RuleIcon::Darf, " darf nochmal"},
        {7, 0, RuleIcon::Muss, " muß nochmal"},
        {8, 0, RuleIcon::Aussetz, " Acht bedienen"},
        {9, 0, RuleIcon::Ziehen, " Ziehen"},
        {12, 0, RuleIcon::Dame, " Ziehen"},
        {16, 0, RuleIcon::Ziehen, " Ziehen"},
        {22, 0, RuleIcon::Runde, "  Kartenwert bedienen"},
        {-1, 0, RuleIcon::Any, " jede Karte gilt"},
    };
    for (const Case &c : cases) {
        allgemein.SetCardLibraryKind(c.libraryKind);
        // Set directly without a deal, since the display depends on the state and the options and
        // not on the cards.
        engine.RuleState = c.ruleState;
        engine.ShowRuleState();
        EXPECT_EQ(table.Icon, c.icon) << c.ruleState;
        EXPECT_EQ(table.StatusPanels[2], QString::fromUtf8(c.panel)) << c.ruleState;
    }
    // A suit renamed in the general options shows at once.
    allgemein.CurrentSuitName(2, QStringLiteral("Rot"));
    // State 2 is the wish for the suit just renamed. The name is looked up when the state is
    // shown, so no new deal is needed.
    engine.RuleState = 2;
    engine.ShowRuleState();
    EXPECT_EQ(table.StatusPanels[2], QStringLiteral(" Rot bedienen"));
}

} // namespace
