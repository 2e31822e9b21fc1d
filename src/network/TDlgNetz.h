// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "network/NetRecord.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

class QEventLoop;
class QTcpServer;
class QTcpSocket;
class TZZDebugLog;
class ZZRandom;

// Owner of the network connections of a match: the dealer listens and gathers
// up to three players into slots, a client connects to the dealer; both then
// exchange NetRecords. Everything runs on the thread of the event loop. No
// widgets: the waiting dialog is a view that follows the labels and the two
// buttons (see TDlgNetzWindow); tools and tests use the asynchronous form.
class TDlgNetz : public QObject
{
    Q_OBJECT
public:
    enum Role { NoRole = 0, ClientRole = 1, DealerRole = 2 };
    enum State { Idle = 0, Gathering = 1, AwaitHerald = 2, Named = 4, Running = 5 };
    enum SlotState { SlotFree = 0, SlotHeraldSent = 3, SlotNamed = 4 };

    struct Slot {
        int state = SlotFree;
        int handle = 0; // 0: no connection
        QString name;
    };

    // Data waiting on one connection beyond this is a flood: the peer is dropped as lost.
    static constexpr qint64 kInputCap = 256 * 1024;
    // Data we could not send yet beyond this: the peer does not read and is dropped.
    static constexpr qint64 kOutputCap = 1024 * 1024;
    // Records handled inside a modal window opened by a record of the same
    // connection nest at most this deep; deeper ones wait for the outer loop.
    static constexpr int kMaxDrainDepth = 4;

    explicit TDlgNetz(ZZRandom &random, QObject *parent = nullptr);
    ~TDlgNetz() override;

    // --- events raised to the subscriber (each only when set)
    std::function<void(int seat)> OnLost;
    std::function<void(int seat, const QString &keyword, const QString &text)> OnInfo;
    std::function<void(int seat, const QString &name)> OnName;
    std::function<void(int players)> OnNewMatch;
    std::function<void(int seat)> OnDeal;
    std::function<void(int seat, int ruleState)> OnTurn;
    std::function<void(int seat, int suit, int value, int ruleState)> OnCard;
    std::function<void(int seat, int ruleState, bool played, bool runde)> OnDraw;

    // --- the waiting dialog's side
    // The labels or the enabled state of OK changed.
    std::function<void()> OnLabelsChanged;
    // The waiting ends: ok for the start, false for "Abbruch".
    std::function<void(bool ok)> OnWaitEnded;
    // A failure of the socket layer, as a German sentence for a message box.
    std::function<void(const QString &message)> OnSocketError;
    // Shows the waiting dialog modally and returns when OnWaitEnded fired; null:
    // a plain event loop waits instead.
    std::function<void()> RunWaitDialog;
    // A name arrived while the dealer gathers (the headless dealer starts from here).
    std::function<void()> OnNameArrived;

    // A connection that has not sent its name this long after the herald
    // gives its slot back, so nobody can hold a table by connecting alone.
    int NameWaitMs = 30000;

    // The debug log that receives the network's lines (none: no lines).
    TZZDebugLog *DebugLog = nullptr;

    // Starts a session and waits in the dialog: true when a role is still set
    // after it closed.
    bool StartSession(const QString &ownName, const QString &serverName, bool withoutComputers, int seatCount,
                      int port);
    // The same without waiting: false when it failed at once (a session is
    // active, the port cannot be opened); the end of the wait comes as OnWaitEnded.
    bool BeginSession(const QString &ownName, const QString &serverName, bool withoutComputers, int seatCount,
                      int port);
    void CloseSession();
    // For tests and the fuzzer: the same session with connections that have
    // no socket (what is written to them goes nowhere); the bytes of a slot's
    // peer arrive through FeedBytes and are handled at once.
    void BeginOfflineSession(const QString &ownName, bool dealer, int seatCount, bool withoutComputers = false);
    void FeedBytes(int slot, const char *data, qsizetype size);
    // The dialog's buttons; its close box counts as "Abbruch".
    void PressOK();
    void PressAbbruch();
    // When the wait ends the records behind the last one stay queued until the
    // caller has set up its match (StartSession does this when it returns).
    void ResumeRecords();
    // While paused (a card travels on the table) no record is handled: the
    // records wait in their queues, reading goes on within the caps, and a
    // connection that is lost or dropped meanwhile is told after the pause.
    void PauseRecords(bool paused);
    bool RecordsPaused() const { return paused_; }

    int SeatCount() const { return seatCount_; }
    bool IsSeatConnected(int seat) const;
    QString SeatName(int seat) const;
    int Role() const { return role_; }
    int ConnectionState() const { return state_; }
    const Slot &SlotAt(int slot) const { return slots_[size_t(slot)]; }
    bool WithoutComputers() const { return withoutComputers_; }
    // The port the dealer listens on (the one asked for, or the one chosen for port 0).
    int ListeningPort() const;

    QString WasPassiert() const { return wasPassiert_; }
    QString WerDa() const { return werDa_; }
    bool OkEnabled() const { return role_ == DealerRole; }

    // --- sending
    void SendeInfo(int seat, const QString &keyword, const QString &text);
    void SendeSpieler(int seat, const QString &name);
    void SendeNeuePartie();
    void SendeAusteilen(int seat);
    void SendeIstDran(int seat, int ruleState);
    void SendeKarte(int seat, int suit, int value, int ruleState);
    void SendeZiehen(int seat, int ruleState, bool played, bool runde);
    void SendeSync();

    // The pause after some sends, in milliseconds (the spinner's value × 100).
    int SendPauseMs = 0;
    void SetPauseSpinner(int value);

    // Records written and taken in (for the tests' quiet check and the benchmark).
    int64_t RecordsWritten() const { return written_; }
    int64_t RecordsRead() const { return read_; }
    // No record of this session waits to be handled.
    bool Quiet() const;

private:
    struct Connection {
        int handle = 0;
        QPointer<QTcpSocket> socket;
        std::deque<NetRecord> queue;
        bool drainPosted = false;
        int drainDepth = 0; // handlings of this connection under way (modal windows nest them)
        bool closing = false;
        bool dropWaiting = false; // dropped during a pause: told when it ends
        QByteArray partial; // the start of a record that has not arrived whole (socketless connections)
    };

    void Reset();
    void SetLabels(const QString &was, const QString &wer);
    void EndWait(bool ok);
    void Log(const QString &line);
    bool LogShown() const;
    void Pause();

    bool ConnectAsClient();
    bool ListenAsDealer();
    void Accept();
    void FreeUnnamed(int handle);
    Connection *Find(int handle);
    int Adopt(QTcpSocket *socket);
    void ReadData(int handle);
    bool OverCap(const Connection &c, qint64 waiting) const;
    int AddConnection(QTcpSocket *socket);
    void PostDrain(int handle);
    void Drain(int handle);
    void ConnectionClosed(int handle);
    void CloseConnection(int handle);
    void DropLater(int handle);
    void ReportConnectError(int handle);
    int SlotOf(int handle) const;

    void Write(int handle, const NetRecord &record);
    void Distribute(const NetRecord &record);

    void Handle(int handle, const NetRecord &record);
    void HandleName(int slot, const NetRecord &record);
    void HandleHerald(const NetRecord &record);
    void HandleNamed(const NetRecord &record);
    void HandleRunning(int slot, const NetRecord &record);
    void DealerStart();
    QString NameList() const;
    bool ValidSeat(int seat) const { return seat >= 1 && seat <= matchSeats_; }
    void Ignored(const QString &what);

    ZZRandom &random_;
    int role_ = NoRole;
    int state_ = Idle;
    std::array<Slot, 5> slots_{}; // index 0 unused
    int seatCount_ = 0;
    // The seats of the match as a client learns them (LOS, NeuePartie).
    int matchSeats_ = 0;
    bool withoutComputers_ = false;
    QString serverName_;
    int port_ = 0;
    QString wasPassiert_, werDa_;
    bool waiting_ = false;
    bool holdRecords_ = false;
    bool paused_ = false;
    QEventLoop *waitLoop_ = nullptr;

    QTcpServer *server_ = nullptr;
    std::map<int, std::unique_ptr<Connection>> connections_;
    int nextHandle_ = 1;
    int64_t written_ = 0, read_ = 0;
};
