// SPDX-License-Identifier: GPL-3.0-or-later
// A dealer and a client engine joined by an in-process wire that carries the
// records with the seat numbers rotated as the protocol does (and nothing
// else): the client replays the whole match and ends with the same table and totals.
#include "engine/EngineRig.h"
#include "players/DemoMatch.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace
{

using Record = HeadlessTable::NetRecord;
using Send = HeadlessTable::Send;

using Client = EngineRig;

// The parameters are seat count, seed and rule text. Each engine's sends are queued and handed
// over later by the test loop, so neither engine is called while the other is still in the middle
// of a move.
struct NetworkReplay : ::testing::TestWithParam<std::tuple<int, uint32_t, std::string>> {
    static constexpr int kSlot = 2; // the client's seat in the dealer's numbering
    DemoMatch dealer;
    Client client;
    std::deque<Record> toClient, toDealer;
    int players = 4;

    // Rotates the seats so that the client's slot becomes its seat 1. With four players, dealer
    // seats 1, 2, 3, 4 become 4, 1, 2, 3. Numbers outside 1 to players pass unchanged, which
    // covers records without a seat and the unused seats in the totals.
    int ToClientSeat(int s) const { return s >= 1 && s <= players ? (s - kSlot + players) % players + 1 : s; }

    // What a, b and c carry depends on the kind of record; only the seat is translated, the other
    // values arrive as sent.
    void Deliver(const Record &r)
    {
        TZZEngine &e = client.engine;
        const int seat = ToClientSeat(r.seat);
        switch (r.kind) {
        // The client's own generator starts from a different seed, so its shuffles can agree with
        // the dealer's only through the seed in this record.
        case Send::Sync:
            e.OnSync(r.seed);
            break;
        case Send::NeuePartie:
            e.OnNeuePartie(r.a);
            break;
        case Send::Austeilen:
            e.OnAusteilen(seat);
            break;
        case Send::IstDran:
            e.OnIstDran(seat, r.a);
            break;
        case Send::Karte:
            e.RemoteCard(seat, r.a, r.b, r.c);
            break;
        case Send::Ziehen:
            e.RemoteDraw(seat, r.a, r.b != 0, r.c != 0);
            break;
        }
    }

    // The person at the client: the first card that fits, else the draw pile.
    void ClientMove()
    {
        TZZEngine &e = client.engine;
        const TZZKartenStapel &hand = e.Hand(1);
        for (int p = 1; p <= hand.Count(); ++p)
            if (e.CheckLegal(hand.At(p).Suit, hand.At(p).Value, false)) {
                // Returns straight after the click, because the move may change the hand that the
                // loop is walking through.
                e.KarteGeklickt(hand.At(p).Index());
                return;
            }
        // An empty pile has no card to click, so the client passes instead. CardAt counts from 0,
        // unlike At, which counts from 1.
        if (e.DrawPile().Empty())
            e.Aussetzen();
        else
            e.KarteGeklickt(e.DrawPile().CardAt(0)->Index());
    }

    // Compares hands and draw pile card by card in order, but the discard pile only by its count.
    // A failed ASSERT leaves just this helper, so the test loop has to look for fatal failures
    // itself.
    void ExpectSameTable()
    {
        const TZZEngine &d = dealer.Engine, &c = client.engine;
        for (int s = 1; s <= players; ++s) {
            const TZZKartenStapel &dh = d.Hand(s), &ch = c.Hand(ToClientSeat(s));
            ASSERT_EQ(dh.Count(), ch.Count()) << "seat " << s;
            for (int p = 1; p <= dh.Count(); ++p)
                ASSERT_EQ(dh.At(p).Index(), ch.At(p).Index());
        }
        ASSERT_EQ(d.DrawPile().Count(), c.DrawPile().Count());
        for (int p = 1; p <= d.DrawPile().Count(); ++p)
            ASSERT_EQ(d.DrawPile().At(p).Index(), c.DrawPile().At(p).Index());
        ASSERT_EQ(d.DiscardPile().Count(), c.DiscardPile().Count());
        ASSERT_EQ(d.Direction, c.Direction);
        // A Runde state contains a seat number and must be rotated like one: the dealer's 20, seat
        // 2, is the client's 19, seat 1. Other states are the same on both sides.
        if (!IsRundeState(d.RuleState))
            ASSERT_EQ(d.RuleState, c.RuleState);
        else
            ASSERT_EQ(ToClientSeat(d.RuleState - 18) + 18, c.RuleState);
    }
};

TEST_P(NetworkReplay, TheClientReplaysTheDealersMatch)
{
    const auto [count, seed, rules] = GetParam();
    players = count;
    dealer.Regeln.FromText(QString::fromStdString(rules));
    dealer.Regeln.OwnSet() = dealer.Regeln.MatchSet();
    dealer.Regeln.SetMatchMode(false);
    dealer.Table.Record = false;
    client.table.Record = false;
    // The hooks are in place before either match is prepared, so no record can be missed.
    dealer.Table.OnSend = [&](const Record &r) { toClient.push_back(r); };
    client.table.OnSend = [&](const Record &r) { toDealer.push_back(r); };

    // Dealer: seat 1 is its own computer player (demonstration), the client sits at slot 2.
    dealer.Engine.GameMode = TZZEngine::Dealer;
    dealer.Engine.Players = players;
    dealer.Engine.PrepareMatch();
    dealer.Teilnehmer.SetDemo(true);
    dealer.Teilnehmer.SetNetworkSeat(kSlot, true);
    // Client: everybody else is at another machine; the rules arrive as text.
    client.engine.FormShow();
    client.engine.GameMode = TZZEngine::Client;
    client.engine.PrepareMatch();
    for (int s = 2; s <= 4; ++s)
        client.teilnehmer.SetNetworkSeat(s, true);
    ASSERT_TRUE(client.regeln.FromText(dealer.Regeln.ToText()));
    client.engine.ShowRundeButton();
    ASSERT_TRUE(client.wertung.FromText(dealer.Wertung.ToText()));

    dealer.Random.SetSeed(seed);
    // Seeded differently on purpose: if the client relied on its own seed, the tables would soon
    // differ.
    client.random.SetSeed(~seed);
    dealer.Engine.StartMatch();

    int clientMoves = 0, dealerMoves = 0;
    // Records from the client go first, then those from the dealer, and an engine acts only when
    // both queues are empty. The step limit turns an endless exchange into a failed Phase check
    // rather than a hang.
    for (int step = 0; step < 200000; ++step) {
        if (!toDealer.empty()) {
            const Record r = toDealer.front();
            toDealer.pop_front();
            ASSERT_EQ(r.seat, 1) << "a client reports its own moves as seat 1";
            if (r.kind == Send::Karte)
                dealer.Engine.RemoteCard(kSlot, r.a, r.b, r.c);
            else if (r.kind == Send::Ziehen)
                dealer.Engine.RemoteDraw(kSlot, r.a, r.b != 0, r.c != 0);
            else
                FAIL() << "a client sends only moves";
        } else if (!toClient.empty()) {
            const Record r = toClient.front();
            toClient.pop_front();
            Deliver(r);
        } else {
            // Only with both queues empty has the client seen all the dealer did, so only then can
            // the tables be compared.
            if (dealer.Engine.Phase == 2)
                ExpectSameTable();
            if (dealer.Table.TimerPending()) {
                // One timer at a time, so that whatever the turn sends is delivered before the
                // dealer goes on.
                dealer.Table.RunTimers(dealer.Engine, 1);
                ++dealerMoves;
            } else if (client.engine.Phase == 2 && client.engine.CurrentSeat == 1) {
                ASSERT_EQ(dealer.Engine.CurrentSeat, kSlot);
                ClientMove();
                ++clientMoves;
            } else {
                // Nobody can act any more. That is either the end of the match or a stall, and the
                // Phase checks below tell them apart.
                break;
            }
        }
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(dealer.Engine.Phase, 0) << "the match ended";
    EXPECT_EQ(client.engine.Phase, 0);
    EXPECT_GT(clientMoves, 10);
    EXPECT_GT(dealerMoves, 10);
    EXPECT_EQ(client.engine.GamesPlayed, dealer.Engine.GamesPlayed);
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(client.engine.Totals[ToClientSeat(s)], dealer.Engine.Totals[s]) << "seat " << s;
    EXPECT_TRUE(client.table.SessionClosed);
}

// Named by seat count and seed, so a name stays the same from build to build.
INSTANTIATE_TEST_SUITE_P(Matches, NetworkReplay,
                         ::testing::Values(std::make_tuple(4, 11u, std::string("5,2,1,1,0,0,0,11001110101000")),
                                           std::make_tuple(3, 12u, std::string("5,2,1,1,0,0,0,11001110101000")),
                                           std::make_tuple(2, 13u, std::string("6,1,2,2,2,1,2,01101011111111")),
                                           std::make_tuple(4, 14u, std::string("4,2,1,1,1,3,0,10011110100110"))),
                         [](const auto &info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so the rule text with its commas stays out. The first match becomes
                             // seats4seed11; seat count and seed together have to be unique.
                             return "seats" + std::to_string(std::get<0>(info.param)) + "seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
