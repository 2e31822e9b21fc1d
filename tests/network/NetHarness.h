// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "network/HeadlessNetPlayer.h"
#include "network/NetRecord.h"
#include "network/TableCheck.h"
#include "options/TDlgWertung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

// The default scoring, but a match of this many single games.
inline QString ScoringOfGames(int games)
{
    QStringList parts = TDlgWertung().ToText().split(QLatin1Char(','));
    parts[TDlgWertung::AnzSpieleOpt] = QString::number(games);
    QString &flags = parts.last();
    flags[TDlgWertung::NachEinzelspielenFlag] = QLatin1Char('1');
    return parts.join(QLatin1Char(','));
}

// A dealer and its clients in one process over real loopback sockets. The
// computer moves wait until the test fires them one by one, so between two
// moves every record has arrived and been handled, and the tables can be compared.
struct NetHarness {
    std::vector<std::unique_ptr<HeadlessNetPlayer>> machines; // [0] is the dealer
    QTimer wake;                                              // keeps the blocking event wait short
    // Runde take-overs tried and made by the person at the dealer, at a client.
    int tried[2] = {0, 0};
    int takeOvers[2] = {0, 0};

    // After a connection was lost its unread records never arrive: then quiet
    // means nothing happened for a while.
    bool countsExact = true;

    NetHarness() { wake.start(5); }

    HeadlessNetPlayer &Dealer() { return *machines[0]; }

    bool Quiet() const
    {
        int64_t written = 0, read = 0;
        bool allFinished = true;
        for (const auto &m : machines) {
            allFinished = allFinished && m->Finished();
            if (!m->Netz.Quiet())
                return false;
            written += m->Netz.RecordsWritten();
            read += m->Netz.RecordsRead();
        }
        // At the end the dealer's echo of the last move meets a closed connection.
        return !countsExact || allFinished || written == read;
    }

    // Runs the event loop until every record has been handled (false after the timeout).
    bool Pump(int timeoutMs = 10000)
    {
        QElapsedTimer t;
        t.start();
        int quietRounds = 0;
        while (t.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            // Quiet twice in a row: posted calls of the last round have run too.
            quietRounds = Quiet() ? quietRounds + 1 : 0;
            if (quietRounds >= (countsExact ? 2 : 10))
                return true;
        }
        return false;
    }

    HeadlessNetPlayer &Add(HeadlessNetPlayer::Config config)
    {
        config.autoPlay = false;
        machines.push_back(std::make_unique<HeadlessNetPlayer>(config));
        return *machines.back();
    }

    // Starts the dealer on a free port, then each client in turn, so the slotOf_
    // are taken in the order of the list.
    void Connect(const QString &host, const std::vector<HeadlessNetPlayer::Config> &clients)
    {
        ASSERT_TRUE(Dealer().Start()) << Dealer().Failure().toStdString();
        const int port = Dealer().Netz.ListeningPort();
        ASSERT_GT(port, 0);
        for (HeadlessNetPlayer::Config c : clients) {
            c.host = host;
            c.port = port;
            HeadlessNetPlayer &m = Add(c);
            ASSERT_TRUE(m.Start());
            ASSERT_TRUE(Pump()) << "client " << c.name.toStdString() << " joins";
        }
        ASSERT_TRUE(Pump());
        seats = Dealer().Engine.Players;
        for (size_t i = 1; i < machines.size(); ++i)
            for (int s = 2; s <= seats; ++s)
                if (Dealer().Teilnehmer.GetName(s) == machines[i]->Settings.name)
                    slotOf_[machines[i].get()] = s;
    }

    // The slot of a client at the dealer after the shuffle, and the match's seats.
    std::map<const HeadlessNetPlayer *, int> slotOf_;
    int seats = 0;
    int SlotOf(const HeadlessNetPlayer &client) const
    {
        const auto it = slotOf_.find(&client);
        return it == slotOf_.end() ? 0 : it->second;
    }

    // Every client's table is the dealer's, seen from the client's own seat 1.
    void ExpectSameTables()
    {
        const TZZEngine &d = Dealer().Engine;
        const int n = seats;
        for (size_t i = 1; i < machines.size(); ++i) {
            const HeadlessNetPlayer &m = *machines[i];
            if (m.Finished() && m.Engine.Phase == 0 && d.Phase != 0)
                continue; // a client that is gone
            const int r = SlotOf(m);
            ASSERT_GT(r, 0) << m.Settings.name.toStdString();
            SCOPED_TRACE(m.Settings.name.toStdString());
            ExpectSameTable(d, m.Engine, r, n);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }

    // A person: takes over another seat's Runde when it can, else the first
    // card that fits, else the draw pile.
    void PersonMove(HeadlessNetPlayer &m, bool takeOver)
    {
        const PersonMoveResult result = ::PersonMove(m.Engine, takeOver);
        tried[m.Settings.dealer ? 0 : 1] += result.tried;
        takeOvers[m.Settings.dealer ? 0 : 1] += result.tookOver;
    }

    // Plays until every machine has ended its match; the tables are compared after every move.
    // Returns the number of moves made.
    int PlayToEnd(bool takeOver = false, int maxMoves = 20000, const std::function<void(int)> &afterMove = {})
    {
        int moves = 0;
        for (; moves < maxMoves; ++moves) {
            if (!Pump()) {
                ADD_FAILURE() << "records still under way";
                return moves;
            }
            ExpectSameTables();
            if (::testing::Test::HasFatalFailure())
                return moves;
            if (afterMove)
                afterMove(moves);
            HeadlessNetPlayer *next = nullptr;
            for (auto &m : machines)
                if (!m->Finished() && (m->MovePending() || m->PersonOnTurn()))
                    next = next ? next : m.get();
            if (!next) {
                for (auto &m : machines)
                    if (!m->Finished())
                        ADD_FAILURE() << m->Settings.name.toStdString() << " stalled: phase " << m->Engine.Phase
                                      << " seat " << int(m->Engine.CurrentSeat) << " move " << m->Engine.MoveKind
                                      << " rule " << m->Engine.RuleState << " players " << m->Engine.Players
                                      << " kind1 " << m->Teilnehmer.KindOf(1);
                break;
            }
            if (next->MovePending())
                next->MakePendingMove();
            else
                PersonMove(*next, takeOver);
        }
        return moves;
    }
};
