// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ComputerPlayer.h"
#include "engine/EngineRig.h"

#include <gtest/gtest.h>

#include <vector>

struct C {
    int suit, value;
};

// An engine rig with helpers to lay out a single game card by card.
struct EngineFixture : ::testing::Test, EngineRig {
    RuleSet &Rules() { return regeln.OwnSet(); }
    void Flag(TDlgRegeln::Flag f, bool on) { regeln.OwnSet().flags[f] = on; }
    void Int(TDlgRegeln::Int o, int v) { regeln.OwnSet().ints[o] = v; }

    // A running single game of `players` seats: the hands and the top of the
    // discard pile as given, the rest on the draw pile (its order as
    // shuffled from seed 1), seat `seat` on turn past the first round. Call
    // after changing the own option sets: the match sets are frozen here.
    void Lay(int players, const std::vector<std::vector<C>> &hands, C top, int seat = 1, int ruleState = 0)
    {
        random.SetSeed(1);
        engine.GameMode = TZZEngine::Alone;
        engine.Players = players;
        engine.PrepareMatch();
        engine.ShowRundeButton();
        engine.GatherAndShuffle(true);
        for (size_t h = 0; h < hands.size(); ++h)
            for (const C &c : hands[h])
                Take(c, engine.Hand(int(h) + 1));
        Take(top, engine.DiscardPile());
        engine.Phase = 2;
        engine.GamesPlayed = 1;
        engine.TurnCounter = 10;
        engine.CurrentSeat = uint8_t(seat);
        engine.MoveKind = 0;
        engine.RuleState = ruleState;
        engine.Direction = 1;
        engine.GamePoints.fill(0);
        engine.Totals.fill(0);
        table.ClearRecords();
    }
    void Take(C c, TZZKartenStapel &to)
    {
        TZZKartenStapel &draw = engine.DrawPile();
        const int pos = draw.Find(c.suit, c.value);
        ASSERT_GT(pos, 0) << "card " << c.suit << "/" << c.value << " already laid out";
        draw.TakeTo(pos, to);
    }
    // Puts the card on top of the draw pile (it is the next one drawn).
    void NextDraw(C c) { Take(c, engine.DrawPile()); }
    // Empties the draw pile onto the discard pile, below its top card.
    void EmptyDrawPile()
    {
        TZZKartenStapel &discard = engine.DiscardPile();
        TZZKarte *top = discard.CardAt(0);
        TZZKartenStapel spare{&engine.Cards, &table, 0, 0};
        discard.TakeTo(0, spare);
        while (!engine.DrawPile().Empty())
            engine.DrawPile().TakeTo(0, discard);
        spare.TakeTo(0, discard);
        ASSERT_EQ(discard.CardAt(0), top);
    }
    bool Holds(int seat, C c) const { return engine.Hand(seat).Find(c.suit, c.value) > 0; }
    C Top() const { return {engine.DiscardPile().SuitAt(0), engine.DiscardPile().ValueAt(0)}; }
    bool Played(int sound) const
    {
        for (const HeadlessTable::Sound &s : table.Sounds)
            if (s.event == sound)
                return true;
        return false;
    }
};

// Computer seats that make no decision of their own: a fixed suit, and every
// drawn card that fits is laid.
struct FixedComputer : ComputerPlayer {
    int suit = Karo;
    int moves = 0;
    void ComputerMove() override { ++moves; }
    int ChooseSuit() override { return suit; }
    bool PlayDrawnCard() override { return true; }
};
