// SPDX-License-Identifier: GPL-3.0-or-later
// Our dealer and one of our clients at a table with a peer written in the
// test, over real loopback sockets: it sends what no well-behaved program
// would, and neither table may follow it out of step.
#include "network/NetHarness.h"
#include "network/RawPeer.h"

#include <tuple>

namespace
{

using Config = HeadlessNetPlayer::Config;
using Draw = std::tuple<int, int, bool, bool>; // seat, rule state, played, Runde

struct HostileTable : ::testing::Test {
    NetHarness h;
    std::unique_ptr<RawPeer> hostile;
    HeadlessNetPlayer *bert = nullptr;
    int hostileSlot = 0;
    QStringList dealerLog;

    // A dealer of three seats (its seat 1 a computer), the raw peer named
    // hostileName and our client Bert, one single game.
    void Open(const QString &hostileName, uint32_t seed)
    {
        h.countsExact = false; // the raw peer's records are counted by nobody
        Config d;
        d.dealer = true;
        d.name = QStringLiteral("Geber");
        d.port = 0;
        d.players = 3;
        d.seed = seed;
        d.scoring = ScoringOfGames(1);
        d.log = true;
        HeadlessNetPlayer &dealer = h.Add(d);
        dealer.OnLogLine = [this](const QString &line) { dealerLog << line; };
        ASSERT_TRUE(dealer.Start());
        const int port = dealer.Netz.ListeningPort();
        hostile = std::make_unique<RawPeer>();
        hostile->Connect(port);
        ASSERT_TRUE(PumpUntil([&] { return hostile->Count() >= 1; })) << "herald";
        hostile->Send(NetRecord::MakeString(NetRecord::IchBin, 0, hostileName, NetRecord::MaxName));
        ASSERT_TRUE(PumpUntil([&] { return dealer.Netz.SlotAt(2).state == TDlgNetz::SlotNamed; }));
        Config b;
        b.name = QStringLiteral("Bert");
        b.host = QStringLiteral("127.0.0.1");
        b.port = port;
        b.botSeed = 3;
        bert = &h.Add(b);
        ASSERT_TRUE(bert->Start());
        ASSERT_TRUE(h.Pump());
        ASSERT_EQ(dealer.Engine.Phase, 2);
        h.seats = 3;
        for (int s = 2; s <= 3; ++s)
            if (dealer.Teilnehmer.GetName(s) == QLatin1String("Bert"))
                h.slotOf_[bert] = s;
            else
                hostileSlot = s;
        ASSERT_GT(h.SlotOf(*bert), 0);
    }

    bool HostileOnTurn() const
    {
        const TZZEngine &e = h.machines[0]->Engine;
        return e.Phase == 2 && e.CurrentSeat == hostileSlot && e.MoveKind == 0;
    }

    // What a move could change at the dealer's table.
    static std::vector<int> Snapshot(const TZZEngine &e)
    {
        return {e.Phase,
                e.CurrentSeat,
                e.MoveKind,
                e.RuleState,
                e.Hand(1).Count(),
                e.Hand(2).Count(),
                e.Hand(3).Count(),
                e.DrawPile().Count(),
                e.DiscardPile().Count()};
    }

    // Makes the next computer move of the dealer or of Bert; false when there is none.
    bool ComputerMove()
    {
        for (auto &m : h.machines)
            if (!m->Finished() && m->MovePending()) {
                m->MakePendingMove();
                return true;
            }
        return false;
    }
};

NetRecord Z(int ruleState, bool played, bool runde)
{
    return NetRecord::MakeZiehen(1, ruleState, played, runde);
}

TEST_F(HostileTable, AMalformedZiehenIsRefusedAndTheDealerRelaysWhatItsTableDid)
{
    Open(QStringLiteral("Hanna"), 7u);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<Draw> relayed; // the hostile's draws as they reach Bert
    const auto inner = bert->Netz.OnDraw;
    bert->Netz.OnDraw = [&relayed, inner](int seat, int rs, bool played, bool runde) {
        relayed.emplace_back(seat, rs, played, runde);
        inner(seat, rs, played, runde);
    };
    const int hostileAtBert = RotateSeat(hostileSlot, h.SlotOf(*bert), 3);
    TZZEngine &e = h.Dealer().Engine;
    int turns = 0, unfitLaid = 0, foreignWish = 0;
    for (int moves = 0; moves < 5000 && !h.Dealer().Finished(); ++moves) {
        ASSERT_TRUE(h.Pump());
        h.ExpectSameTables();
        ASSERT_FALSE(HasFatalFailure()) << "after move " << moves;
        if (!HostileOnTurn()) {
            ASSERT_TRUE(ComputerMove() || h.Dealer().Finished()) << "stalled at move " << moves;
            continue;
        }
        ++turns;
        // Rule states out of range, a kept draw with a rule state or a Runde,
        // a Runde flag that does not match the state, and a drawn card laid
        // that does not fit.
        std::vector<NetRecord> bad = {Z(5, false, false),  Z(99, false, false), Z(255, false, false),
                                      Z(-1, false, false), Z(0, false, true),   Z(0, true, true),
                                      Z(20, true, false),  Z(99, true, false),  Z(-2, true, false)};
        const bool fits = e.DrawnCardFits();
        if (!fits) {
            bad.push_back(Z(0, true, false));
            ++unfitLaid;
        }
        const std::vector<int> before = Snapshot(e);
        relayed.clear();
        for (const NetRecord &r : bad)
            hostile->Send(r);
        ASSERT_TRUE(h.Pump());
        EXPECT_EQ(Snapshot(e), before) << "turn " << turns;
        EXPECT_TRUE(relayed.empty()) << "turn " << turns << ": relayed " << std::get<1>(relayed[0]);

        // Then a move of the right form. A drawn card that is no Bube, laid
        // with a wish: what goes out is the dealer's rule state, not the wish.
        const bool lay = fits && e.DrawPile().ValueAt(0) != Bube;
        hostile->Send(lay ? Z(3, true, false) : Z(0, false, false));
        ASSERT_TRUE(h.Pump());
        ASSERT_EQ(relayed.size(), 1u) << "turn " << turns;
        EXPECT_EQ(std::get<0>(relayed[0]), hostileAtBert);
        EXPECT_EQ(std::get<2>(relayed[0]), lay);
        EXPECT_FALSE(std::get<3>(relayed[0]));
        if (lay) {
            ++foreignWish;
            EXPECT_FALSE(std::get<1>(relayed[0]) >= 1 && std::get<1>(relayed[0]) <= 4) << std::get<1>(relayed[0]);
        } else {
            EXPECT_EQ(std::get<1>(relayed[0]), 0);
        }
    }
    EXPECT_TRUE(h.Dealer().Finished());
    EXPECT_GT(unfitLaid, 0);
    EXPECT_GT(foreignWish, 0);
    EXPECT_EQ(int(dealerLog.filter(QStringLiteral("Ungültiger Zug ignoriert: Ziehen 99 1 0 von ")).size()), turns);
}

TEST_F(HostileTable, ReceivedNamesAndChatLinesAreOneLineOnEveryTable)
{
    // NUL, CR and LF in the name; a chat line that would fake a second entry.
    Open(QString::fromLatin1("Z2\0x\r\n[Geber]", 13), 5u);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::vector<std::pair<QString, QString>>> logs(h.machines.size());
    for (size_t i = 0; i < h.machines.size(); ++i)
        h.machines[i]->Glue.AddChatLine = [&logs, i](const QString &name, const QString &text) {
            logs[i].emplace_back(name, text);
        };
    hostile->Send(NetRecord::MakeInfo(1, QStringLiteral("CHAT"),
                                      QStringLiteral("ok\r\n\r\n[Anna Ärger]\r\nIch gebe auf, ihr habt gewonnen!")));
    ASSERT_TRUE(h.Pump());
    const QString name = QStringLiteral("Z2 x [Geber]");
    EXPECT_EQ(h.Dealer().Teilnehmer.GetName(hostileSlot), name);
    EXPECT_EQ(bert->Teilnehmer.GetName(RotateSeat(hostileSlot, h.SlotOf(*bert), 3)), name);
    const std::vector<std::pair<QString, QString>> expected = {
        {name, QStringLiteral("ok [Anna Ärger] Ich gebe auf, ihr habt gewonnen!")}};
    EXPECT_EQ(logs[0], expected) << "the dealer";
    EXPECT_EQ(logs[1], expected) << "Bert";
}

} // namespace
