// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/HeadlessTable.h"
#include "engine/TZZEngine.h"
#include "network/NetGlue.h"
#include "network/TDlgNetz.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgRegeln.h"
#include "options/TDlgTeilnehmer.h"
#include "options/TDlgWertung.h"
#include "platform/ZZRandom.h"
#include "players/TZZComputerPlayer.h"

#include <QObject>

#include <array>
#include <functional>
#include <optional>

class HeadlessNetPlayer;

// The table of a headless network participant: the engine's sends go to the
// session, the computer timer and the bot's turn are either run from the
// event loop (tools) or left pending for a test to fire one at a time.
class NetTable : public HeadlessTable
{
public:
    explicit NetTable(HeadlessNetPlayer &owner) : owner_(owner) {}

    void SendeSync(uint32_t seed) override;
    void SendeNeuePartie(int players) override;
    void SendeAusteilen(int seat) override;
    void SendeIstDran(int seat, int ruleState) override;
    void SendeKarte(int seat, int suit, int value, int ruleState) override;
    void SendeZiehen(int seat, int ruleState, bool played, bool runde) override;
    void CloseSession() override;
    void StartComputerTimer() override;
    void StopComputerTimer() override;
    void ShowTurnMarker(int seat) override;
    bool AskPlay(const TZZKarte &card, bool rundeOffered, bool &runde) override;
    int ChooseSuitDialog(int preselected) override;
    void InfoBox(const QString &text) override;
    void ErrorBox(const QString &text) override;

private:
    HeadlessNetPlayer &owner_;
};

// One machine of a network match without a window: the dealer (seat 1 played
// by a "Taktisch" computer player as in the demo, or by a test's person) or a
// client (seat 1 played by a bot with a generator of its own, or by a test's
// person). The tools zibzib-dealer and zibzib-bot and the loopback tests are
// built on it.
class HeadlessNetPlayer : public QObject
{
    Q_OBJECT
public:
    struct Config {
        bool dealer = false;
        QString name = QStringLiteral("Ich");
        QString host; // client only
        int port = 9799;
        int players = 4;         // dealer: seats of the match
        int startAtClients = -1; // dealer: start once this many clients are named (-1: only when every slot is)
        bool withoutComputers = false;
        std::array<int, 3> kinds{2, 2, 2}; // dealer: kinds of seats 2 ... 4
        QString rules, scoring;            // dealer: the text forms of the options
        std::optional<uint32_t> seed;      // dealer: seeded right before the match
        bool person = false;               // seat 1 is moved by the test rather than the computer
        int botKind = 2;                   // client: strength of the bot
        uint32_t botSeed = 1;              // client: the bot's own generator
        bool autoPlay = true;              // computer moves from the event loop
        bool log = false;
    };

    explicit HeadlessNetPlayer(const Config &config, QObject *parent = nullptr);
    ~HeadlessNetPlayer() override;

    // Opens the session; false (with Failure()) when that fails at once.
    bool Start();
    // The same session without sockets (tests, the fuzzer): the peers' bytes
    // arrive through Netz.FeedBytes.
    void StartOffline();

    // Whether a computer move (the dealer's timer or the bot's turn) waits, and makes it.
    bool MovePending() const { return timerPending_ || botPending_; }
    void MakePendingMove();
    // The person at seat 1 is on turn and no move is under way.
    bool PersonOnTurn() const;

    bool Finished() const { return finished_; }
    bool Aborted() const { return aborted_; }
    QString Failure() const { return failure_; }
    // The error messages of the session (port in use, refused, ...).
    QStringList ErrorMessages() const { return Table.ErrorBoxes; }
    // "TOTALS a b c d".
    QString TotalsLine() const;

    // Called once the match has ended (or the session failed).
    std::function<void()> OnFinished;
    // Every line of the debug log (with Config::log).
    std::function<void(const QString &)> OnLogLine;
    // The local seat's move is about to be sent (the benchmark's clock).
    std::function<void()> OnSent;
    // Every message box the program would show (information and errors).
    std::function<void(const QString &)> OnMessage;

    Config Settings;
    TDlgRegeln Regeln;
    TDlgWertung Wertung;
    TDlgTeilnehmer Teilnehmer;
    TDlgAllgemein Allgemein;
    ZZRandom Random;    // the shared generator
    ZZRandom BotRandom; // the bot's own
    NetTable Table;
    TZZEngine Engine;
    TZZComputerPlayer Computer;
    TZZComputerPlayer Bot;
    TDlgNetz Netz;
    NetGlue Glue;

private:
    friend class NetTable;
    void WaitEnded(bool ok);
    void BeginDealerMatch();
    void Fail(const QString &reason);
    void Finish();
    void Schedule();
    bool BotOnTurn() const;

    bool timerPending_ = false;
    bool botPending_ = false;
    bool scheduled_ = false;
    bool finished_ = false;
    bool aborted_ = false;
    QString failure_;
};
