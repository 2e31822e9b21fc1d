// SPDX-License-Identifier: GPL-3.0-or-later
// Whole matches of a dealer and its clients, each an engine of its own, over
// real sockets on loopback: after every move every table is the dealer's.
#include "network/NetHarness.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

#include <functional>
#include <vector>

namespace
{

using Config = HeadlessNetPlayer::Config;

// Rule texts: seven option digits, then one flag each for ReihUm, SiebenWeitergeben,
// DameLegen, AchtWeitergeben, BubeAktiv, BubeAufBube, BubeAlleFarben, DameWeitergeben,
// GiltBeiStart, GiltInRunde1, ZiehenLegen, Allerletzte, Runde, HerzKoenig.
constexpr const char *kDefaults = "";
// Of the fourteen flags the ones set are the fifth, eleventh and thirteenth: BubeAktiv,
// ZiehenLegen and Runde. The take-over test needs the Runde flag, which the other two rule texts
// here leave at 0.
constexpr const char *kRunde = "5,2,1,1,0,0,0,00001000001010";
constexpr const char *kDrawChains = "5,2,1,1,2,0,2,01111001001101";
constexpr const char *kDirections = "5,2,1,2,0,3,0,00001000001000";

// Port 0 lets the system pick a free port, so test runs don't collide; NetHarness::Connect reads
// the real one back from the dealer and hands it to the clients. Three single games keep a match
// short but still cover the change from one game to the next.
Config DealerConfig(int players, uint32_t seed, const char *rules)
{
    Config c;
    c.dealer = true;
    c.name = QStringLiteral("Geber");
    c.port = 0;
    c.players = players;
    c.seed = seed;
    c.rules = QString::fromLatin1(rules);
    c.scoring = ScoringOfGames(3);
    return c;
}

// Host and port stay unset here because NetHarness::Connect fills them in once the dealer is
// listening. Tests that build a client without the harness must set them themselves if it is to
// connect.
Config ClientConfig(const QString &name, uint32_t botSeed, bool person = false)
{
    Config c;
    c.name = name;
    c.botSeed = botSeed;
    c.person = person;
    return c;
}

// A dealer of three seats with the clients Anna and Bert.
void JoinAnnaAndBert(NetHarness &h, uint32_t seed, const QString &bert = QStringLiteral("Bert"))
{
    h.Add(DealerConfig(3, seed, kDefaults));
    h.Connect(QStringLiteral("127.0.0.1"), {ClientConfig(QStringLiteral("Anna"), 1u), ClientConfig(bert, 2u)});
}

// Binding is the test: port 0 fits any free port, so a failure points to the address and not to a
// port in use. The probe stops listening when it goes out of scope.
bool HaveIPv6()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHostIPv6, 0);
}

// The field what also becomes the suffix of the test's name, so it must be unique and made of
// letters, digits or underscores. The field players is the number of seats asked for, and with
// withoutComputers the match shrinks to the dealer and its clients.
struct MatchCase {
    const char *what;
    int players;
    int clients;
    const char *rules;
    bool withoutComputers;
    const char *host;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of MatchCase;
// without it a failure would print the struct as raw bytes.
void PrintTo(const MatchCase &c, std::ostream *os)
{
    *os << c.what;
}

class LoopbackMatch : public ::testing::TestWithParam<MatchCase>
{
};

// Connects the machines, compares seats and names, plays to the end and then compares the totals.
// The comparison after each move happens inside PlayToEnd, so a table that drifts is reported at
// the move where it went wrong.
TEST_P(LoopbackMatch, EveryTableFollowsTheDealerToTheEnd)
{
    const MatchCase &mc = GetParam();
    if (QString::fromLatin1(mc.host) == QLatin1String("::1") && !HaveIPv6())
        GTEST_SKIP() << "no IPv6 on this machine";
    NetHarness h;
    // The seed follows from the table sizes, so a case repeats the same way: 4 players with 3
    // clients give 1000 + 43 = 1043. Cases of equal size share a seed and differ in their rules or
    // host.
    Config d = DealerConfig(mc.players, 1000u + uint32_t(mc.players * 10 + mc.clients), mc.rules);
    d.withoutComputers = mc.withoutComputers;
    d.startAtClients = mc.clients;
    h.Add(d);
    std::vector<Config> clients;
    for (int i = 0; i < mc.clients; ++i)
        clients.push_back(ClientConfig(QStringLiteral("Gast %1").arg(i + 1), 77u + uint32_t(i)));
    h.Connect(QString::fromLatin1(mc.host), clients);
    // An ASSERT inside Connect leaves only Connect, so the failure has to be asked for here, or
    // the test would go on with machines that never joined.
    ASSERT_FALSE(HasFatalFailure());

    // With 4 players and 2 clients this is 3 when computers are left out and 4 when a computer
    // fills the last seat.
    const int expectedSeats = mc.withoutComputers ? mc.clients + 1 : mc.players;
    EXPECT_EQ(h.Dealer().Netz.SeatCount(), expectedSeats);
    EXPECT_EQ(h.Dealer().Engine.Players, expectedSeats);
    for (size_t i = 1; i < h.machines.size(); ++i) {
        EXPECT_EQ(h.machines[i]->Engine.Players, expectedSeats);
        EXPECT_EQ(h.machines[i]->Engine.GameMode, TZZEngine::Client);
        // The names as the dealer numbers them, seen from the client.
        const int r = h.SlotOf(*h.machines[i]);
        // SlotOf gives 0 for a client whose name was not found at the dealer, and rotating by 0
        // would compare the wrong seats.
        ASSERT_GT(r, 0);
        // A client sees itself at seat 1, so the dealer's numbers are turned by its slot. For slot
        // 2 of 4 the dealer's seat 2 is the client's seat 1, and the dealer's seat 1 is the
        // client's seat 4.
        for (int s = 1; s <= expectedSeats; ++s)
            EXPECT_EQ(h.machines[i]->Teilnehmer.GetName(RotateSeat(s, r, expectedSeats)),
                      h.Dealer().Teilnehmer.GetName(s));
    }

    const int moves = h.PlayToEnd();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(moves, 20);
    // Ending a match must also reset it: the phase goes back to 0 and the network role is given
    // up, while the count of games played stays readable.
    for (const auto &m : h.machines) {
        EXPECT_TRUE(m->Finished()) << m->Settings.name.toStdString();
        EXPECT_FALSE(m->Aborted());
        EXPECT_EQ(m->Engine.Phase, 0);
        EXPECT_EQ(m->Engine.GamesPlayed, 3);
        EXPECT_EQ(m->Netz.Role(), TDlgNetz::NoRole);
    }
    // The best list got every seat's total on every machine.
    for (size_t i = 1; i < h.machines.size(); ++i) {
        // The slot comes from the map the harness filled in Connect, so it is still known although
        // the sessions have ended by now.
        const int r = h.SlotOf(*h.machines[i]);
        for (int s = 1; s <= expectedSeats; ++s)
            EXPECT_EQ(h.machines[i]->Engine.Totals[RotateSeat(s, r, expectedSeats)], h.Dealer().Engine.Totals[s]);
    }
}

// The case with localhost goes through name resolution instead of a literal address. The last two
// cases leave one of the four seats without a client, once filled by a computer and once dropped.
INSTANTIATE_TEST_SUITE_P(Matches, LoopbackMatch,
                         ::testing::Values(MatchCase{"two", 2, 1, kDefaults, false, "127.0.0.1"},
                                           MatchCase{"three", 3, 2, kRunde, false, "127.0.0.1"},
                                           MatchCase{"four", 4, 3, kDrawChains, false, "127.0.0.1"},
                                           MatchCase{"fourIPv6", 4, 3, kDirections, false, "::1"},
                                           MatchCase{"threeOfFourWithComputer", 4, 2, kRunde, false, "localhost"},
                                           MatchCase{"withoutComputers", 4, 2, kDirections, true, "127.0.0.1"}),
                         [](const ::testing::TestParamInfo<MatchCase> &info) { return std::string(info.param.what); });

// Zero take-overs would prove nothing if nobody had tried, so the attempts are counted as well,
// apart for the dealer (index 0) and the clients (index 1). Whether a chance arises depends on the
// cards: another seed or fewer games may leave a count of attempts at 0.
TEST(LoopbackRunde, PersonsCannotTakeAnotherSeatsRundeOverAndEveryTableStaysAlike)
{
    NetHarness h;
    Config d = DealerConfig(3, 4242u, kRunde);
    d.person = true;
    d.scoring = ScoringOfGames(6);
    h.Add(d);
    h.Connect(QStringLiteral("127.0.0.1"),
              {ClientConfig(QStringLiteral("Anna"), 5u, true), ClientConfig(QStringLiteral("Bert"), 6u)});
    ASSERT_FALSE(HasFatalFailure());
    h.PlayToEnd(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(h.tried[0], 0) << "the person at the dealer tried to take a Runde over";
    EXPECT_GT(h.tried[1], 0) << "the person at a client tried to take a Runde over";
    EXPECT_EQ(h.takeOvers[0] + h.takeOvers[1], 0);
    for (const auto &m : h.machines)
        EXPECT_TRUE(m->Finished());
}

// Anna's machine is removed in the middle of the match, and the names are read at once on both
// remaining machines. The rest of the match then has to run with two machines for three seats.
TEST(LoopbackLost, ALostClientIsTakenOverAndTheMatchGoesOn)
{
    NetHarness h;
    JoinAnnaAndBert(h, 99u);
    ASSERT_FALSE(HasFatalFailure());
    HeadlessNetPlayer &anna = *h.machines[1];
    const int annaSeat = h.SlotOf(anna);
    bool lost = false;
    QString nameAtDealer, nameAtBert;
    // Both start with the opposite of what is expected, so the checks fail if the callback never
    // gets to set them.
    bool annaWasNetwork = false, annaIsNetwork = true;
    // PlayToEnd calls this after comparing the tables and before it looks for the next machine to
    // move, so a machine may be erased here. At move 15 fifteen moves have been made.
    h.PlayToEnd(false, 20000, [&](int move) {
        if (move == 15 && !lost) {
            lost = true;
            // Records on their way to Anna will never be read, so written and read counts may stay
            // apart for good. Pump then asks for ten quiet rounds in a row instead of matching
            // counts.
            h.countsExact = false;
            annaWasNetwork = h.Dealer().Teilnehmer.IsNetwork(annaSeat);
            anna.Netz.CloseSession(); // her machine goes away
            anna.Engine.GameMode = TZZEngine::NoMatch;
            // Bert is bound before the erase: the reference is to the player and not to its place
            // in the list, so it outlives the shift. The reference anna must not be used after the
            // erase, which destroys her player.
            HeadlessNetPlayer &bert = *h.machines[2];
            h.machines.erase(h.machines.begin() + 1);
            ASSERT_TRUE(h.Pump());
            nameAtDealer = h.Dealer().Teilnehmer.GetName(annaSeat);
            annaIsNetwork = h.Dealer().Teilnehmer.IsNetwork(annaSeat);
            nameAtBert = bert.Teilnehmer.GetName(RotateSeat(annaSeat, h.SlotOf(bert), 3));
        }
    });
    // The ASSERT in the callback leaves only the callback, so its failure is picked up here.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(lost);
    const HeadlessNetPlayer &dealer = h.Dealer();
    ASSERT_EQ(dealer.Table.InfoBoxes.size(), 1u);
    EXPECT_EQ(dealer.Table.InfoBoxes[0], QStringLiteral("Teilnehmer Anna verloren."));
    EXPECT_EQ(nameAtDealer, QStringLiteral("[Anna]"));
    EXPECT_EQ(nameAtBert, QStringLiteral("[Anna]"));
    EXPECT_TRUE(annaWasNetwork);
    EXPECT_FALSE(annaIsNetwork) << "the computer plays her seat";
    // The other client saw the new name and played on to the end.
    HeadlessNetPlayer &bert = *h.machines[1];
    // Since Anna's entry was erased, index 1 is Bert.
    EXPECT_TRUE(bert.Finished());
    EXPECT_FALSE(bert.Aborted());
    EXPECT_EQ(bert.Engine.GamesPlayed, dealer.Engine.GamesPlayed);
    EXPECT_TRUE(dealer.Finished());
    EXPECT_FALSE(dealer.Aborted());
}

TEST(LoopbackLost, ALostDealerEndsEveryClientsMatchAsAborted)
{
    NetHarness h;
    JoinAnnaAndBert(h, 98u);
    ASSERT_FALSE(HasFatalFailure());
    // The limit of 12 moves stops play with the match still running. PlayToEnd returns right after
    // the twelfth move without pumping again, so its records may still be under way when the
    // dealer closes.
    h.PlayToEnd(false, 12);
    ASSERT_FALSE(HasFatalFailure());
    h.countsExact = false;
    h.Dealer().Netz.CloseSession();
    h.Dealer().Engine.GameMode = TZZEngine::NoMatch;
    ASSERT_TRUE(h.Pump());
    for (size_t i = 1; i < h.machines.size(); ++i) {
        const HeadlessNetPlayer &c = *h.machines[i];
        EXPECT_TRUE(c.Finished());
        EXPECT_TRUE(c.Aborted());
        ASSERT_EQ(c.Table.InfoBoxes.size(), 1u);
        EXPECT_EQ(c.Table.InfoBoxes[0], QStringLiteral("Verbindung zum Server verloren."));
        EXPECT_TRUE(c.Table.BestListOffers.empty()) << "an aborted match is not offered to the best list";
        EXPECT_EQ(c.Engine.Phase, 0);
    }
}

// A dealer that says LOS and then goes before it deals: the client has set up
// its match and nothing more will come, so it must not wait for ever.
TEST(LoopbackLost, ADealerLostBeforeTheFirstDealEndsTheClientsMatch)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    Config c = ClientConfig(QStringLiteral("Anna"), 1u);
    c.host = QStringLiteral("127.0.0.1");
    c.port = server.serverPort();
    HeadlessNetPlayer anna(c);
    ASSERT_TRUE(anna.Start()) << anna.Failure().toStdString();
    // The wait is bounded to ten seconds, so a client that hangs fails the test instead of
    // blocking it. The condition is asked once more at the end, so one met in the last round still
    // counts.
    const auto pumpUntil = [](const std::function<bool()> &done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    };
    ASSERT_TRUE(pumpUntil([&] { return server.hasPendingConnections(); }));
    // The socket is also a child of the server. Declared after it, the pointer deletes the socket
    // first, which takes it off the server's list of children, so it is not deleted twice.
    std::unique_ptr<QTcpSocket> dealer(server.nextPendingConnection());
    dealer->write(NetRecord::MakeHerald().Data(), NetRecord::kSize);
    // The client's answer to the herald must be a whole record before LOS goes out, since TCP may
    // deliver it in pieces.
    ASSERT_TRUE(pumpUntil([&] { return dealer->bytesAvailable() >= NetRecord::kSize; })) << "ICHBIN";
    dealer->write(NetRecord::MakeInts(NetRecord::Los, 0, 2).Data(), NetRecord::kSize);
    ASSERT_TRUE(pumpUntil([&] { return anna.Engine.GameMode == TZZEngine::Client; })) << "match set up";
    EXPECT_EQ(anna.Engine.GamesPlayed, 0);
    dealer->disconnectFromHost();

    ASSERT_TRUE(pumpUntil([&] { return anna.Finished(); })) << "the client still waits for a deal";
    EXPECT_EQ(anna.Table.InfoBoxes, QStringList{QStringLiteral("Verbindung zum Server verloren.")});
    EXPECT_TRUE(anna.Aborted());
    EXPECT_EQ(anna.Failure(), QString());
    EXPECT_EQ(anna.Engine.GameMode, TZZEngine::NoMatch);
    EXPECT_EQ(anna.Engine.Phase, 0);
    EXPECT_EQ(anna.Netz.Role(), TDlgNetz::NoRole);
}

// The dealer's connection closes while a client looks at the interim result
// of the first single game (its window's loop handles the close); the OK on it
// afterwards must not deal a game of a match that has ended.
TEST(LoopbackLost, ADealerLostDuringTheInterimResultLeavesNoGameBehind)
{
    NetHarness h;
    JoinAnnaAndBert(h, 97u);
    ASSERT_FALSE(HasFatalFailure());
    HeadlessNetPlayer &anna = *h.machines[1];
    bool lost = false;
    // OnLost is called from within the callback, so the client's own code for the end of a game is
    // still running and goes on with a match that has ended as soon as the callback returns.
    anna.Table.OnInterimResult = [&] {
        if (lost)
            return;
        lost = true;
        h.countsExact = false;
        anna.Netz.OnLost(1);
        EXPECT_EQ(anna.Engine.GameMode, TZZEngine::NoMatch);
    };
    // The player is moved here instead of being destroyed, so the reference anna stays valid for
    // the checks at the end.
    std::unique_ptr<HeadlessNetPlayer> gone; // her table stays as it was left
    // Anna can't be taken off the list in her own callback, because the harness may be walking the
    // list and her code is still running. It is done at the next move, once, and the emptied entry
    // is erased at once because the harness follows every pointer in the list.
    h.PlayToEnd(false, 20000, [&](int) {
        if (lost && !gone) {
            gone = std::move(h.machines[1]);
            h.machines.erase(h.machines.begin() + 1);
        }
    });
    ASSERT_TRUE(lost);
    EXPECT_EQ(anna.Table.InfoBoxes, QStringList{QStringLiteral("Verbindung zum Server verloren.")});
    EXPECT_TRUE(anna.Aborted());
    EXPECT_EQ(anna.Engine.Phase, 0);
    EXPECT_EQ(anna.Engine.GameMode, TZZEngine::NoMatch);
    // The first game was counted before the loss; a second deal would make this 2 and fill her
    // hand.
    EXPECT_EQ(anna.Engine.GamesPlayed, 1);
    EXPECT_TRUE(anna.Engine.Hand(1).Empty()) << "no game was dealt after the match";
    // The dealer plays her seat by computer to the end.
    EXPECT_TRUE(h.Dealer().Finished());
    EXPECT_FALSE(h.Dealer().Aborted());
}

// All three logs must equal the same list, so an author also sees the line once on the own
// machine. Bert's name holds markup, which has to arrive as plain characters.
TEST(LoopbackChat, ALineReachesEveryOtherPlayerOnceUnderItsAuthorsName)
{
    NetHarness h;
    JoinAnnaAndBert(h, 5u, QStringLiteral("<b>Bert</b>"));
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::vector<std::pair<QString, QString>>> logs(h.machines.size());
    // The index is captured by value, because the loop variable is gone by the time a line
    // arrives.
    for (size_t i = 0; i < h.machines.size(); ++i)
        h.machines[i]->Glue.AddChatLine = [&logs, i](const QString &name, const QString &text) {
            logs[i].emplace_back(name, text);
        };
    // 200 characters are the most the text field of a record holds, so this line must arrive
    // uncut.
    const QString line200 = QString(200, QLatin1Char('x'));
    h.machines[1]->Glue.SendChatLine(QStringLiteral("Hallo, ich bin Anna – schön!"));
    // Pumping after each line fixes the order; otherwise lines from different machines could
    // arrive in a different order on each.
    ASSERT_TRUE(h.Pump());
    h.machines[2]->Glue.SendChatLine(line200);
    ASSERT_TRUE(h.Pump());
    h.Dealer().Glue.SendChatLine(QStringLiteral("Gut Blatt"));
    ASSERT_TRUE(h.Pump());
    using Line = std::pair<QString, QString>;
    const std::vector<Line> expected = {{QStringLiteral("Anna"), QStringLiteral("Hallo, ich bin Anna – schön!")},
                                        {QStringLiteral("<b>Bert</b>"), line200},
                                        {QStringLiteral("Geber"), QStringLiteral("Gut Blatt")}};
    for (size_t i = 0; i < h.machines.size(); ++i)
        EXPECT_EQ(logs[i], expected) << "machine " << i;
}

// A client fed by a dealer that sends Austeilen whenever it likes: a deal is
// taken before the first single game and between two, never into a running
// one nor after the match is decided.
TEST(HostileDealer, AusteilenIsTakenOnlyWhereADealCanCome)
{
    Config c = ClientConfig(QStringLiteral("Anna"), 3, true);
    c.autoPlay = false;
    HeadlessNetPlayer m(c);
    m.StartOffline();
    TZZEngine &e = m.Engine;
    // The copies are joined into one block, so the client gets them in a single call with no event
    // loop in between. The rounds afterwards let posted calls run.
    const auto feed = [&](const NetRecord &r, int times = 1) {
        QByteArray bytes;
        for (int k = 0; k < times; ++k)
            bytes += QByteArray(r.Data(), NetRecord::kSize);
        m.Netz.FeedBytes(1, bytes.constData(), bytes.size());
        for (int k = 0; k < 3; ++k)
            QCoreApplication::processEvents();
    };
    // The order matters: the herald opens the session, LOS sets up the match and NeuePartie with
    // two seats brings the engine to phase 1, where a first deal can come.
    feed(NetRecord::MakeHerald());
    feed(NetRecord::MakeInts(NetRecord::Los, 0, 2));
    NetRecord neu = NetRecord::MakeInts(NetRecord::NeuePartie, 0);
    neu.SetInt(NetRecord::OffSeats, 2);
    feed(neu);
    ASSERT_EQ(e.Phase, 1);
    const NetRecord deal = NetRecord::MakeInts(NetRecord::Austeilen, 2);
    // Lists the cards of both seats in order, with seats and positions counted from 1. Any change
    // in this list shows that cards were dealt.
    const auto hands = [&] {
        std::vector<int> cards;
        for (int s = 1; s <= 2; ++s)
            for (int p = 1; p <= e.Hand(s).Count(); ++p)
                cards.push_back(e.Hand(s).At(p).Index());
        return cards;
    };

    struct Case {
        const char *when;
        std::function<void()> arrange;
        bool dealt; // fifty records, one deal at most
    };
    // The cases share one engine and build on each other, so their order must stay: the first deal
    // starts the game that runs in the second case, and the third ends that game by hand.
    const Case cases[] = {
        {"before the first single game", [] {}, true},
        {"while the single game runs", [] {}, false},
        {"between two single games",
         [&] {
             // Seat 1 went out, the other holds cards: the single game is over.
             e.Hand(1).Clear();
             e.FirstFinisher = 1;
         },
         true},
        {"once the match is decided", [&] { e.Phase = 3; }, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.when);
        k.arrange();
        const std::vector<int> before = hands();
        const int games = e.GamesPlayed;
        // Where a deal is allowed the first of the fifty starts a game and the other 49 meet it
        // running, so the count rises by one: from 0 to 1 in the first case, from 1 to 2 in the
        // third.
        feed(deal, 50);
        EXPECT_EQ(e.GamesPlayed, games + (k.dealt ? 1 : 0));
        EXPECT_EQ(hands() != before, k.dealt);
        EXPECT_TRUE(m.Netz.Quiet());
    }
}

} // namespace
