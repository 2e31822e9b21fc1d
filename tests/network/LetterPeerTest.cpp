// SPDX-License-Identifier: GPL-3.0-or-later
// Whole matches between our dealer or clients and a peer that speaks the
// protocol to the letter (LetterPeer.h), over real loopback sockets, in both
// directions and at mixed tables: after every move every table is the
// dealer's, and every match ends on every table with the same totals.
#include "network/LetterPeer.h"
#include "network/HeadlessNetPlayer.h"
#include "network/NetHarness.h"
#include "network/TableCheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using letter::LetterPeer;

// One machine of a mixed table as the harness drives it.
class Machine
{
public:
    virtual ~Machine() = default;
    virtual QString Name() const = 0;
    virtual TZZEngine &Engine() = 0;
    virtual bool Quiet() const = 0;
    virtual int64_t Written() const = 0;
    virtual int64_t Read() const = 0;
    virtual bool MovePending() const = 0;
    virtual void MakePendingMove() = 0;
    virtual bool PersonOnTurn() const = 0;
    virtual bool Finished() const = 0;
    virtual bool Aborted() const = 0;
    virtual QStringList Faults() const = 0;
};

class OurMachine : public Machine
{
public:
    explicit OurMachine(const HeadlessNetPlayer::Config &config) : player(config) {}
    QString Name() const override { return player.Settings.name; }
    TZZEngine &Engine() override { return player.Engine; }
    bool Quiet() const override { return player.Netz.Quiet(); }
    int64_t Written() const override { return player.Netz.RecordsWritten(); }
    int64_t Read() const override { return player.Netz.RecordsRead(); }
    bool MovePending() const override { return player.MovePending(); }
    void MakePendingMove() override { player.MakePendingMove(); }
    bool PersonOnTurn() const override { return player.PersonOnTurn(); }
    bool Finished() const override { return player.Finished(); }
    bool Aborted() const override { return player.Aborted(); }
    QStringList Faults() const override { return player.Table.InfoBoxes + player.Table.ErrorBoxes; }

    HeadlessNetPlayer player;
};

class LetterMachine : public Machine
{
public:
    explicit LetterMachine(const LetterPeer::Config &config) : peer(config) {}
    QString Name() const override { return peer.Settings.name; }
    TZZEngine &Engine() override { return peer.Engine; }
    bool Quiet() const override { return peer.Quiet(); }
    int64_t Written() const override { return peer.Written(); }
    int64_t Read() const override { return peer.Read(); }
    bool MovePending() const override { return peer.MovePending(); }
    void MakePendingMove() override { peer.MakePendingMove(); }
    bool PersonOnTurn() const override { return false; }
    bool Finished() const override { return peer.Finished(); }
    bool Aborted() const override { return peer.Aborted(); }
    QStringList Faults() const override { return peer.Faults(); }

    LetterPeer peer;
};

// Rule texts (see LoopbackMatchTest.cpp): the defaults with and without Runde;
// Runde with Zehn, Dame, König and As plain; Runde where every value but the
// Bube is plain; and two sets without Runde, one of draw chains and one that
// turns the direction.
constexpr const char *kDefaults = "5,2,1,1,0,0,0,11001110101000";
constexpr const char *kDefaultsWithRunde = "5,2,1,1,0,0,0,11001110101010";
constexpr const char *kRunde = "5,2,1,1,0,0,0,00001000001010";
constexpr const char *kRundeEverywhere = "6,0,0,0,0,0,0,00001000001010";
constexpr const char *kDrawChains = "5,2,1,1,2,0,2,01111001001101";
constexpr const char *kDirections = "5,2,1,2,0,3,0,00001000001000";
constexpr int kGames = 3;

struct MixedCase {
    const char *name;
    bool letterDealer;
    int seats; // seats without a client are the dealer's computer players
    // One letter per client in joining order: L a letter peer, O one of ours
    // played by its computer, P one of ours played by a person who tries to
    // take other seats' Runden over.
    const char *clients;
    const char *rules;
    bool personAtDealer; // our dealer only
    uint32_t seed;
};

void PrintTo(const MixedCase &c, std::ostream *os)
{
    *os << c.name;
}

class LoopbackMixedTable : public ::testing::TestWithParam<MixedCase>
{
protected:
    std::vector<std::unique_ptr<Machine>> machines; // [0] the dealer
    std::vector<int> slotOf;                        // the dealer's slot of each machine
    QTimer wake;
    int tried = 0, takenOver = 0;

    void SetUp() override { wake.start(2); }

    bool Quiet() const
    {
        int64_t written = 0, read = 0;
        bool allFinished = true;
        for (const auto &m : machines) {
            if (!m->Quiet())
                return false;
            written += m->Written();
            read += m->Read();
            allFinished = allFinished && m->Finished();
        }
        // At the end the dealer's echo of a client's last move meets a closed connection.
        return allFinished || written == read;
    }

    bool Pump(const std::function<bool()> &until = {}, int timeoutMs = 10000)
    {
        QElapsedTimer t;
        t.start();
        int quietRounds = 0;
        while (t.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            quietRounds = Quiet() && (!until || until()) ? quietRounds + 1 : 0;
            if (quietRounds >= 2)
                return true;
        }
        return false;
    }

    void Join()
    {
        const MixedCase &mc = GetParam();
        const int clients = int(strlen(mc.clients));
        const QString scoring = ScoringOfGames(kGames);
        quint16 port = 0;
        if (mc.letterDealer) {
            LetterPeer::Config c;
            c.dealer = true;
            c.name = QStringLiteral("Geber");
            c.seats = mc.seats;
            c.startAtClients = clients;
            c.rules = QString::fromLatin1(mc.rules);
            c.scoring = scoring;
            c.seed = mc.seed;
            auto dealer = std::make_unique<LetterMachine>(c);
            port = dealer->peer.Listen();
            machines.push_back(std::move(dealer));
        } else {
            HeadlessNetPlayer::Config c;
            c.dealer = true;
            c.name = QStringLiteral("Geber");
            c.port = 0;
            c.players = mc.seats;
            c.startAtClients = clients;
            c.rules = QString::fromLatin1(mc.rules);
            c.scoring = scoring;
            c.seed = mc.seed;
            c.person = mc.personAtDealer;
            c.autoPlay = false;
            auto dealer = std::make_unique<OurMachine>(c);
            ASSERT_TRUE(dealer->player.Start()) << dealer->player.Failure().toStdString();
            port = quint16(dealer->player.Netz.ListeningPort());
            machines.push_back(std::move(dealer));
        }
        ASSERT_GT(port, 0);
        for (int i = 0; i < clients; ++i) {
            const QString name = QStringLiteral("Gast %1").arg(i + 1);
            const uint32_t botSeed = mc.seed * 7u + uint32_t(i);
            if (mc.clients[i] == 'L') {
                LetterPeer::Config c;
                c.name = name;
                c.botSeed = botSeed;
                auto client = std::make_unique<LetterMachine>(c);
                client->peer.Join(port);
                machines.push_back(std::move(client));
            } else {
                HeadlessNetPlayer::Config c;
                c.name = name;
                c.host = QStringLiteral("127.0.0.1");
                c.port = port;
                c.botSeed = botSeed;
                c.person = mc.clients[i] == 'P';
                c.autoPlay = false;
                auto client = std::make_unique<OurMachine>(c);
                ASSERT_TRUE(client->player.Start());
                machines.push_back(std::move(client));
            }
            // One at a time, so the slots are taken in the order of the list.
            Machine &joined = *machines.back();
            ASSERT_TRUE(Pump([&] { return joined.Written() > 0; })) << name.toStdString() << " joins";
        }
        ASSERT_TRUE(Pump([&] {
            for (const auto &m : machines)
                if (m->Engine().Phase != 2)
                    return false;
            return true;
        })) << "the match starts on every machine";
        TZZEngine &d = machines[0]->Engine();
        ASSERT_EQ(d.Players, mc.seats);
        slotOf.assign(machines.size(), 1);
        for (size_t i = 1; i < machines.size(); ++i) {
            slotOf[i] = 0;
            for (int s = 2; s <= mc.seats; ++s)
                if (d.Teilnehmer().GetName(s) == machines[i]->Name())
                    slotOf[i] = s;
            ASSERT_GT(slotOf[i], 0) << machines[i]->Name().toStdString() << " has a seat at the dealer";
        }
    }

    void ExpectNoFaults()
    {
        for (const auto &m : machines)
            ASSERT_TRUE(m->Faults().isEmpty())
                << m->Name().toStdString() << ": " << m->Faults().join(QStringLiteral("; ")).toStdString();
    }

    void ExpectSameTables()
    {
        const TZZEngine &d = machines[0]->Engine();
        for (size_t i = 1; i < machines.size(); ++i) {
            SCOPED_TRACE(machines[i]->Name().toStdString());
            ExpectSameTable(d, machines[i]->Engine(), slotOf[i], GetParam().seats);
            if (HasFatalFailure())
                return;
        }
    }

    // Plays until every machine has ended its match, comparing every table
    // after every move. Returns the number of moves.
    int PlayToEnd(int maxMoves)
    {
        int moves = 0;
        for (; moves < maxMoves; ++moves) {
            if (!Pump()) {
                ADD_FAILURE() << "records still under way after move " << moves;
                return moves;
            }
            ExpectNoFaults();
            ExpectSameTables();
            if (HasFatalFailure()) {
                ADD_FAILURE() << "after move " << moves;
                return moves;
            }
            Machine *next = nullptr;
            for (const auto &m : machines)
                if (!next && !m->Finished() && (m->MovePending() || m->PersonOnTurn()))
                    next = m.get();
            if (!next)
                break;
            if (next->MovePending()) {
                next->MakePendingMove();
            } else {
                const PersonMoveResult result = PersonMove(next->Engine(), true);
                tried += result.tried;
                takenOver += result.tookOver;
            }
        }
        return moves;
    }
};

TEST_P(LoopbackMixedTable, EveryTableStaysInStepAndEndsWithTheSameTotals)
{
    const MixedCase &mc = GetParam();
    Join();
    ASSERT_FALSE(HasFatalFailure());
    const int moves = PlayToEnd(4000);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(moves, 20);
    const TZZEngine &d = machines[0]->Engine();
    for (size_t i = 0; i < machines.size(); ++i) {
        Machine &m = *machines[i];
        SCOPED_TRACE(m.Name().toStdString());
        EXPECT_TRUE(m.Finished()) << "after " << moves << " moves";
        EXPECT_FALSE(m.Aborted());
        EXPECT_EQ(m.Engine().Phase, 0);
        EXPECT_EQ(m.Engine().GamesPlayed, kGames);
        for (int s = 1; s <= mc.seats; ++s)
            EXPECT_EQ(m.Engine().Totals[SeenFromSlot(s, slotOf[i], mc.seats)], d.Totals[s]) << "total of seat " << s;
    }
    // In a network match nobody takes another seat's Runde over: no other
    // table could follow (they keep the Runde where it was).
    EXPECT_EQ(takenOver, 0) << "of " << tried << " tries";
}

INSTANTIATE_TEST_SUITE_P(
    LetterPeer, LoopbackMixedTable,
    ::testing::Values(
        // our dealer, letter clients
        MixedCase{"OurDealer_2Seats_Runde", false, 2, "L", kRundeEverywhere, false, 501u},
        MixedCase{"OurDealer_3Seats_RundeWithAComputer", false, 3, "L", kRunde, false, 502u},
        MixedCase{"OurDealer_4Seats_Runde", false, 4, "LLL", kRundeEverywhere, false, 503u},
        MixedCase{"OurDealerPerson_3Seats_Runde", false, 3, "LL", kRunde, true, 504u},
        MixedCase{"OurDealer_4Seats_NoRundeWithAComputer", false, 4, "LL", kDefaults, false, 505u},
        // letter dealer, our clients
        MixedCase{"LetterDealer_2Seats_Runde", true, 2, "O", kRunde, false, 5001u},
        MixedCase{"LetterDealer_3Seats_Runde", true, 3, "OO", kRundeEverywhere, false, 5002u},
        MixedCase{"LetterDealer_4Seats_RundeWithAComputer", true, 4, "OO", kDefaultsWithRunde, false, 5003u},
        MixedCase{"LetterDealer_4Seats_RundeWithPersons", true, 4, "PPO", kRundeEverywhere, false, 5004u},
        MixedCase{"LetterDealer_3Seats_NoRunde", true, 3, "OO", kDirections, false, 5005u},
        // mixed tables
        MixedCase{"OurDealerPerson_4Seats_MixedClients_Runde", false, 4, "LOP", kRundeEverywhere, true, 601u},
        MixedCase{"LetterDealer_4Seats_MixedClients_Runde", true, 4, "LPO", kRunde, false, 602u},
        MixedCase{"LetterDealer_3Seats_MixedClients_NoRunde", true, 3, "LO", kDrawChains, false, 603u}),
    [](const ::testing::TestParamInfo<MixedCase> &info) { return std::string(info.param.name); });

} // namespace
