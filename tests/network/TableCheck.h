// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the network tests compare between two machines, and the person who
// plays seat 1 in them; both without the network layer, so that a peer written
// apart from it is judged by the same measure.

#include "engine/TZZEngine.h"

#include <gtest/gtest.h>

// The dealer's seat s as the client in slot r of n seats numbers it.
inline int SeenFromSlot(int s, int r, int n)
{
    return s >= 1 && s <= n ? (s - r + n) % n + 1 : s;
}

// The client's engine holds a seat's Runde (19 ... 22) under its own number for that seat.
inline int RuleSeenFromSlot(int ruleState, int r, int n)
{
    return ruleState >= 19 && ruleState <= 22 ? 18 + SeenFromSlot(ruleState - 18, r, n) : ruleState;
}

// Everything the match decides on the client's table (the client in slot r of
// n seats) is the dealer's.
inline void ExpectSameTable(const TZZEngine &d, const TZZEngine &c, int r, int n)
{
    ASSERT_EQ(c.Phase, d.Phase);
    for (int s = 1; s <= n; ++s) {
        const TZZKartenStapel &dh = d.Hand(s), &ch = c.Hand(SeenFromSlot(s, r, n));
        ASSERT_EQ(dh.Count(), ch.Count()) << "hand of seat " << s;
        for (int p = 1; p <= dh.Count(); ++p) {
            ASSERT_EQ(dh.At(p).Index(), ch.At(p).Index()) << "hand of seat " << s;
        }
    }
    ASSERT_EQ(d.DrawPile().Count(), c.DrawPile().Count());
    for (int p = 1; p <= d.DrawPile().Count(); ++p) {
        ASSERT_EQ(d.DrawPile().At(p).Index(), c.DrawPile().At(p).Index()) << "draw pile";
    }
    ASSERT_EQ(d.DiscardPile().Count(), c.DiscardPile().Count());
    if (!d.DiscardPile().Empty()) {
        ASSERT_EQ(d.DiscardPile().CardAt(0)->Index(), c.DiscardPile().CardAt(0)->Index()) << "top card";
    }
    ASSERT_EQ(d.Direction, c.Direction);
    ASSERT_EQ(RuleSeenFromSlot(d.RuleState, r, n), c.RuleState) << "rule state";
    if (d.Phase == 2) {
        ASSERT_EQ(SeenFromSlot(d.CurrentSeat, r, n), c.CurrentSeat) << "seat on turn";
    }
    for (int s = 1; s <= n; ++s) {
        ASSERT_EQ(d.Totals[s], c.Totals[SeenFromSlot(s, r, n)]) << "total of seat " << s;
    }
    ASSERT_EQ(d.GamesPlayed, c.GamesPlayed);
}

// A person at seat 1: with takeOver, announces a Runde with a card that fits
// while another seat's Runde is in force; otherwise the first card that fits,
// else the draw pile. Says whether it tried to take a Runde over and whether
// the Runde is its own afterwards.
struct PersonMoveResult {
    bool tried = false;
    bool tookOver = false;
};

inline PersonMoveResult PersonMove(TZZEngine &e, bool takeOver)
{
    PersonMoveResult result;
    const TZZKartenStapel &hand = e.Hand(1);
    const bool othersRunde = IsRundeState(e.RuleState) && e.RuleState != 19;
    int fits = -1;
    for (int p = 1; p <= hand.Count() && fits < 0; ++p)
        if (e.CheckLegal(hand.At(p).Suit, hand.At(p).Value, false))
            fits = hand.At(p).Index();
    if (fits >= 0 && takeOver && othersRunde && e.BtnRundeVisible) {
        result.tried = true;
        e.BtnRundeClick(true);
        e.KarteGeklickt(fits);
        result.tookOver = e.RuleState == 19;
        return result;
    }
    if (fits >= 0)
        e.KarteGeklickt(fits);
    else if (e.DrawPile().Empty() || e.RuleState == 8 || e.RuleState == 6)
        e.Aussetzen();
    else
        e.KarteGeklickt(e.DrawPile().CardAt(0)->Index());
    return result;
}
