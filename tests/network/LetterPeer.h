// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A dealer and a client of network matches written from the protocol's text
// alone: records of its own coding, sockets, sessions and handling of every
// record, none of it from src/network. Only the game itself (the engine, the
// options, the computer players) is the program's, as any program that deals
// this game has its own rules engine. The loopback tests match it against ours
// to show that either side can deal to the other.

#include "engine/HeadlessTable.h"
#include "engine/TZZEngine.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgRegeln.h"
#include "options/TDlgTeilnehmer.h"
#include "options/TDlgWertung.h"
#include "platform/ZZRandom.h"
#include "players/TZZComputerPlayer.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <array>
#include <cstdint>

namespace letter
{

// One record of 236 bytes: Seat, ToSeat, Seats (32-bit little-endian) at 0, 4
// and 8, Kind at 12, the body from 13 on.
struct Record {
    static constexpr int kSize = 236;
    enum Kind : uint8_t {
        Info,
        Spieler,
        NeuePartie,
        Austeilen,
        IstDran,
        Karte,
        Ziehen,
        Sync,
        Dabei,
        IchBin,
        Herald,
        Los
    };

    std::array<uint8_t, kSize> bytes{};

    Record() = default;
    Record(uint8_t kind, int32_t seat)
    {
        bytes[12] = kind;
        SetInt(0, seat);
    }
    int32_t Int(int offset) const;
    void SetInt(int offset, int32_t value);
    // A length byte at offset and its text, read only up to fieldEnd (exclusive).
    QByteArray Text(int offset, int fieldEnd) const;
    // Cut to max characters.
    void SetText(int offset, const QByteArray &text, int max);

    uint8_t KindByte() const { return bytes[12]; }
    int32_t Seat() const { return Int(0); }
};

// The peer's table: the engine's sends become records, its seat 1 is a computer
// player (the dealer's by the demonstration seat, a client's with a generator of
// its own), and anything the engine would show a person is a fault here.
class LetterPeer;
class LetterTable : public HeadlessTable
{
public:
    explicit LetterTable(LetterPeer &peer) : peer_(peer) {}
    void ShowTurnMarker(int seat) override;
    bool AskPlay(const TZZKarte &card, bool rundeOffered, bool &runde) override;
    int ChooseSuitDialog(int preselected) override;
    void ErrorBox(const QString &text) override;
    void CloseSession() override;

private:
    LetterPeer &peer_;
};

class LetterPeer : public QObject
{
public:
    struct Config {
        bool dealer = false;
        QString name;
        int seats = 4;          // dealer: the seats of the match
        int startAtClients = 1; // dealer: starts once this many clients have named themselves
        QString rules, scoring; // dealer: the text forms of the options
        uint32_t seed = 1;      // dealer
        uint32_t botSeed = 1;   // client: the generator of its seat 1
    };

    explicit LetterPeer(const Config &config);
    ~LetterPeer() override;

    // Dealer: listens on 127.0.0.1 at a free port (0 when that fails).
    quint16 Listen();
    // Client: connects to a dealer on 127.0.0.1.
    void Join(quint16 port);

    bool MovePending() const { return Table.TimerPending() || botPending_; }
    void MakePendingMove();
    bool Finished() const { return finished_; }
    bool Aborted() const { return aborted_; }
    // Every record written has left the socket and every whole record that
    // arrived has been handled.
    bool Quiet() const;
    int64_t Written() const { return written_; }
    int64_t Read() const { return read_; }
    // What the peer met that the protocol does not allow (empty when nothing).
    const QStringList &Faults() const { return faults_; }

    Config Settings;
    TDlgRegeln Regeln;
    TDlgWertung Wertung;
    TDlgTeilnehmer Teilnehmer;
    TDlgAllgemein Allgemein;
    ZZRandom Random;
    ZZRandom BotRandom;
    LetterTable Table;
    TZZEngine Engine;
    TZZComputerPlayer Computer;
    TZZComputerPlayer Bot;

private:
    friend class LetterTable;
    struct Slot {
        int state = 0; // 0 free, 3 herald sent, 4 named
        QTcpSocket *socket = nullptr;
        QString name;
    };
    enum State { Idle = 0, Gathering = 1, AwaitingHerald = 2, Named = 4, Running = 5 };

    void Fault(const QString &what) { faults_.append(what); }
    void Write(QTcpSocket *socket, const Record &record);
    void Distribute(const Record &record);
    void SendFromEngine(const HeadlessTable::NetRecord &sent);
    void Relay(const Record &record, int sender);
    void Accept();
    void Arrived(QTcpSocket *socket);
    void Closed(QTcpSocket *socket);
    int SlotOf(const QTcpSocket *socket) const;
    void Gather(int slot, const Record &record);
    void StartAsDealer();
    void AtClient(const Record &record);
    void InMatch(int sender, const Record &record);
    void TakeCard(int seat, int suit, int value, int ruleState);
    void TakeDraw(int seat, int ruleState, bool played, bool runde);
    void Lost(int seat);
    void CloseSession();

    QTcpServer server_;
    QTcpSocket *dealer_ = nullptr; // a client's connection
    std::array<Slot, 5> slots_;
    int seatCount_ = 0;
    State state_ = Idle;
    bool botPending_ = false;
    bool finished_ = false;
    bool aborted_ = false;
    int64_t written_ = 0, read_ = 0;
    QStringList faults_;
};

} // namespace letter
