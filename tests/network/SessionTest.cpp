// SPDX-License-Identifier: GPL-3.0-or-later
// Sessions against raw sockets that speak the bytes themselves: slots, the
// herald, names, the start, records cut or joined by the stream, bad input.
#include "engine/TZZDebugLog.h"
#include "network/NetRecord.h"
#include "network/RawPeer.h"
#include "network/TDlgNetz.h"
#include "platform/ZZRandom.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

// Drives one TDlgNetz, as dealer or as client, over real sockets while RawPeer plays the other end
// in the same thread. Neither side moves unless the event loop runs, so a test acts, pumps until
// the awaited state shows, and then compares records, slot states and log lines. The callbacks
// just note what came: errors keeps the messages, waitEnded counts the ends of the wait, waitOk
// holds the latest result. random and log stand before netz, so they are built first and outlive
// it. ClientSession adds the server on which the test acts as dealer.
struct Session : ::testing::Test {
    ZZRandom random;
    TZZDebugLog log;
    TDlgNetz netz{random};
    QStringList errors;
    int waitEnded = 0;
    bool waitOk = false;

    Session()
    {
        log.SetShown(true);
        netz.DebugLog = &log;
        netz.OnSocketError = [this](const QString &m) { errors << m; };
        netz.OnWaitEnded = [this](bool ok) {
            ++waitEnded;
            waitOk = ok;
        };
    }
    bool Logged(const QString &line) const { return log.Lines().contains(line); }
    // Port 0 leaves the choice of a free port to the system, so the number to connect to is known
    // only afterwards. EXPECT is used because gtest's ASSERT macros cannot stand in a function
    // that returns a value.
    int StartDealer(int seats, bool without = false)
    {
        EXPECT_TRUE(netz.BeginSession(QStringLiteral("Geber"), QString(), without, seats, 0));
        return netz.ListeningPort();
    }
    // Returns once the herald has arrived, so the connection already holds its slot and joins made
    // one after another take slots in that order. The name is sent but not waited for: callers
    // pump on the slot state. With an empty name the peer stays connected and unnamed. The caller
    // owns the peer, and destroying it closes the socket.
    std::unique_ptr<RawPeer> Join(int port, const QString &name)
    {
        auto p = std::make_unique<RawPeer>();
        p->Connect(port);
        EXPECT_TRUE(PumpUntil([&] { return p->Count() >= 1; })) << "herald for " << name.toStdString();
        if (!name.isEmpty())
            p->Send(NetRecord::MakeString(NetRecord::IchBin, 0, name, NetRecord::MaxName));
        return p;
    }
};

// The dealer sits at seat 1, so four seats leave slots 2, 3 and 4 for clients.
TEST_F(Session, FourSeatsGiveThreeSlotsAndTheThirdNameStartsTheMatch)
{
    const int port = StartDealer(4);
    EXPECT_EQ(netz.WasPassiert(), QStringLiteral("Warte auf Mitspieler"));
    EXPECT_EQ(netz.WerDa(), QStringLiteral("Noch keiner\r\nda"));
    auto a = Join(port, QStringLiteral("Anna"));
    // Anna must be named before Bert joins, otherwise the order of the lists checked below would
    // not be fixed.
    ASSERT_TRUE(PumpUntil([&] { return netz.SlotAt(2).state == TDlgNetz::SlotNamed; }));
    EXPECT_EQ(netz.WerDa(), QStringLiteral("Geber, Anna"));
    auto b = Join(port, QStringLiteral("Bert"));
    ASSERT_TRUE(PumpUntil([&] { return netz.SlotAt(3).state == TDlgNetz::SlotNamed; }));
    EXPECT_EQ(a->At(0).RecordKind(), NetRecord::Herald);
    EXPECT_TRUE(a->At(0).IsHerald());
    EXPECT_EQ(a->At(0).ToSeat(), 0);
    // Each named client hears the list of everybody so far.
    ASSERT_TRUE(PumpUntil([&] { return a->Count() >= 3 && b->Count() >= 2; }));
    // Anna has three records by now: the herald, the list sent after her own name and the list
    // sent after Bert's. Bert came later and has two.
    EXPECT_EQ(a->At(1).RecordKind(), NetRecord::Dabei);
    EXPECT_EQ(a->At(2).Name(), QStringLiteral("Geber, Anna, Bert"));
    EXPECT_EQ(waitEnded, 0);

    // This peer gives no name yet but still occupies slot 4. The next connection therefore finds
    // no slot, although just two clients are named.
    auto c = Join(port, QString());
    auto d = std::make_unique<RawPeer>();
    d->Connect(port);
    ASSERT_TRUE(PumpUntil([&] { return d->closed; })) << "no fourth slot";
    // A refused peer is closed without even a herald, so a client can tell refusal from acceptance
    // by the first record.
    EXPECT_EQ(d->Count(), 0);
    EXPECT_TRUE(Logged(QStringLiteral("Kein Slot frei.")));
    EXPECT_EQ(netz.SlotAt(4).state, TDlgNetz::SlotHeraldSent);

    c->Send(NetRecord::MakeString(NetRecord::IchBin, 0, QStringLiteral("Cleo"), NetRecord::MaxName));
    ASSERT_TRUE(PumpUntil([&] { return waitEnded == 1; }));
    EXPECT_TRUE(waitOk);
    EXPECT_TRUE(Logged(QStringLiteral("Alle Spieler da. Los Geht's")));
    EXPECT_EQ(netz.ConnectionState(), TDlgNetz::Running);
    // LOS is the last record each client has at this point, and its first number is the count of
    // seats in the match. At(Count() - 1) is valid because all three received a herald earlier.
    for (RawPeer *p : {a.get(), b.get(), c.get()}) {
        ASSERT_TRUE(PumpUntil([&] { return p->At(p->Count() - 1).RecordKind() == NetRecord::Los; }));
        EXPECT_EQ(p->At(p->Count() - 1).Int(NetRecord::OffInt1), 4);
    }
    // The names survive the slot shuffle, each with its own connection.
    QStringList names;
    for (int s = 2; s <= 4; ++s) {
        EXPECT_TRUE(netz.IsSeatConnected(s));
        names << netz.SeatName(s);
    }
    // The start shuffles the slots, so which name sits on which seat is not fixed. Sorting
    // compares the set of names alone.
    names.sort();
    EXPECT_EQ(names, QStringList({"Anna", "Bert", "Cleo"}));
    // Seats outside the match, such as 5 and 0, must be answered quietly, with false and an empty
    // name.
    EXPECT_FALSE(netz.IsSeatConnected(5));
    EXPECT_EQ(netz.SeatName(0), QString());

    // While the match runs a newcomer is closed at once and never hears a record.
    RawPeer late;
    // The slots are full as well, but the log line checked below shows that the running match is
    // the reason given.
    late.Connect(port);
    ASSERT_TRUE(PumpUntil([&] { return late.closed; }));
    EXPECT_EQ(late.Count(), 0);
    EXPECT_TRUE(Logged(QStringLiteral("Client Abgelehnt: Spiel läuft bereits.")));
}

TEST_F(Session, TheAutomaticStartWaitsForTheNameOfEveryConnectedSlot)
{
    const int port = StartDealer(3);
    auto a = Join(port, QString()); // connected, its name still on the way
    auto b = Join(port, QStringLiteral("Bert"));
    ASSERT_TRUE(PumpUntil([&] { return netz.SlotAt(3).state == TDlgNetz::SlotNamed; }));
    // That something does not happen cannot be waited for, so the loop runs for a while to give a
    // premature start its chance.
    Settle();
    EXPECT_EQ(netz.ConnectionState(), TDlgNetz::Gathering);
    // The unnamed slot 2 keeps its place in the list as an empty entry between the commas.
    EXPECT_EQ(netz.WerDa(), QStringLiteral("Geber, , Bert"));
    a->Send(NetRecord::MakeString(NetRecord::IchBin, 0, QStringLiteral("Anna"), NetRecord::MaxName));
    ASSERT_TRUE(PumpUntil([&] { return waitEnded == 1; }));
    EXPECT_TRUE(Logged(QStringLiteral("Alle Spieler da. Los Geht's")));
    QStringList names{netz.SeatName(2), netz.SeatName(3)};
    names.sort();
    EXPECT_EQ(names, QStringList({"Anna", "Bert"}));
}

TEST_F(Session, AConnectionThatNeverNamesItselfGivesItsSlotBack)
{
    // Set before the session begins; 300 ms keeps the test short, and the 3000 ms limit further
    // down leaves ample room on a slow machine.
    netz.NameWaitMs = 300;
    const int port = StartDealer(3);
    auto anna = Join(port, QStringLiteral("Anna"));
    auto silent = Join(port, QString());
    ASSERT_TRUE(PumpUntil([&] { return netz.SlotAt(2).state == TDlgNetz::SlotNamed; }));
    EXPECT_TRUE(netz.IsSeatConnected(3));
    ASSERT_TRUE(PumpUntil([&] { return silent->closed; }, 3000)) << "the silent one is closed";
    EXPECT_FALSE(netz.IsSeatConnected(3));
    EXPECT_EQ(netz.SlotAt(3).state, TDlgNetz::SlotFree);
    EXPECT_TRUE(netz.IsSeatConnected(2)) << "a named slot stays";
    EXPECT_FALSE(anna->closed);
    // Exactly one line: the time limit hit the silent connection and not Anna's, which was named
    // in time.
    EXPECT_EQ(log.Lines().filter(QStringLiteral("Kein Name von Socket ")).size(), 1);
    // The slot takes the next newcomer, whose name starts the match.
    auto cleo = Join(port, QStringLiteral("Cleo"));
    // Cleo can only have got slot 3, the one given back, since slot 2 is still Anna's. With both
    // slots named the match starts by itself.
    ASSERT_TRUE(PumpUntil([&] { return waitEnded == 1; }));
    EXPECT_TRUE(waitOk);
    QStringList names{netz.SeatName(2), netz.SeatName(3)};
    names.sort();
    EXPECT_EQ(names, QStringList({"Anna", "Cleo"}));
    // Once the match runs nobody is freed for want of a name.
    Settle(400);
    EXPECT_TRUE(netz.IsSeatConnected(2) && netz.IsSeatConnected(3));
}

// A client calls itself seat 1, so the record says 1 while the dealer's event says 2, the slot it
// came in on. The log keeps the record's number.
TEST_F(Session, TheDealerLogsTheSeatOfAReceivedInfoAsTheRecordGivesIt)
{
    const int port = StartDealer(2);
    auto anna = Join(port, QStringLiteral("Anna"));
    ASSERT_TRUE(PumpUntil([&] { return waitEnded == 1; }));
    // Called after the start and before the first game record is sent, as in the other tests that
    // expect game events.
    netz.ResumeRecords();
    // 0 means that no event has come yet; it is no player's seat, so the pump below can wait for
    // it to change.
    int from = 0;
    netz.OnInfo = [&](int seat, const QString &, const QString &) { from = seat; };
    anna->Send(NetRecord::MakeInfo(1, QStringLiteral("CHAT"), QStringLiteral("hallo")));
    ASSERT_TRUE(PumpUntil([&] { return from != 0; }));
    EXPECT_EQ(from, 2) << "the event names the slot";
    EXPECT_TRUE(Logged(QStringLiteral("RecvInfo: 1 CHAT hallo")));
}

// The third slot is emptied before the start. OK then has to close the gap, so that Anna and Cleo
// end up on seats 2 and 3 of a match of three.
TEST_F(Session, WithoutComputersTheEmptySlotsGoAndTheRestMovesDown)
{
    const int port = StartDealer(4, true);
    auto a = Join(port, QStringLiteral("Anna"));
    auto b = Join(port, QString());
    auto c = Join(port, QString());
    ASSERT_TRUE(PumpUntil([&] { return netz.SlotAt(2).state == TDlgNetz::SlotNamed; }));
    // abort() drops the connection at once without a farewell, and the dealer must notice that
    // through its own socket.
    b->socket->abort(); // slot 3 leaves before the start
    ASSERT_TRUE(PumpUntil([&] { return !netz.IsSeatConnected(3); }));
    EXPECT_TRUE(Logged(QStringLiteral("Verbindung von 3 beendet.")));
    c->Send(NetRecord::MakeString(NetRecord::IchBin, 0, QStringLiteral("Cleo"), NetRecord::MaxName));
    ASSERT_TRUE(PumpUntil([&] { return netz.SlotAt(4).state == TDlgNetz::SlotNamed; }));
    EXPECT_EQ(netz.ConnectionState(), TDlgNetz::Gathering) << "slot 3 is free again: no automatic start";
    // The start runs inside this call, so the seat count can be read straight away. The LOS
    // records still need the event loop to reach the clients.
    netz.PressOK();
    EXPECT_EQ(netz.SeatCount(), 3);
    EXPECT_TRUE(netz.IsSeatConnected(2));
    EXPECT_TRUE(netz.IsSeatConnected(3));
    for (RawPeer *p : {a.get(), c.get()}) {
        ASSERT_TRUE(PumpUntil([&] { return p->At(p->Count() - 1).RecordKind() == NetRecord::Los; }));
        // LOS carries the reduced count, 3 and not the 4 asked for, because clients check and
        // number seats by it.
        EXPECT_EQ(p->At(p->Count() - 1).Int(NetRecord::OffInt1), 3);
        EXPECT_FALSE(p->closed);
    }
}

TEST_F(Session, TheDealerRotatesTheSeatAndNoOtherFieldForEachRecipient)
{
    const int port = StartDealer(4);
    auto a = Join(port, QStringLiteral("Anna"));
    ASSERT_TRUE(PumpUntil([&] { return netz.SlotAt(2).state == TDlgNetz::SlotNamed; }));
    auto b = Join(port, QStringLiteral("Bert"));
    ASSERT_TRUE(PumpUntil([&] { return netz.SlotAt(3).state == TDlgNetz::SlotNamed; }));
    auto c = Join(port, QStringLiteral("Cleo"));
    ASSERT_TRUE(PumpUntil([&] { return waitEnded == 1; }));
    // Indexed by slot number, so entries 0 and 1 stay null. The start has shuffled the slots, and
    // the names are the one way to find out which peer sits where.
    std::array<RawPeer *, 5> bySlot{};
    for (RawPeer *p : {a.get(), b.get(), c.get()})
        for (int s = 2; s <= 4; ++s)
            if (netz.SlotAt(s).name == QString::fromLatin1(p == a.get() ? "Anna" : p == b.get() ? "Bert" : "Cleo"))
                bySlot[size_t(s)] = p;
    // The record at this index is the first one to arrive after the count was taken.
    std::array<int, 5> before{};
    for (int s = 2; s <= 4; ++s)
        before[size_t(s)] = bySlot[size_t(s)]->Count();
    netz.SendeKarte(1, 2, 3, 19);
    for (int s = 2; s <= 4; ++s) {
        RawPeer *p = bySlot[size_t(s)];
        ASSERT_TRUE(PumpUntil([&] { return p->Count() > before[size_t(s)]; }));
        const NetRecord r = p->At(before[size_t(s)]);
        // A client counts itself as seat 1, so the dealer's seat 1 is (1 - s + 4) % 4 + 1 for slot
        // s: slot 2 sees 4, slot 3 sees 3, slot 4 sees 2.
        const int expected = s == 2 ? 4 : s == 3 ? 3 : 2;
        EXPECT_EQ(r.Seat(), expected) << "slot " << s;
        EXPECT_EQ(r.ToSeat(), s);
        EXPECT_EQ(r.Seats(), 4);
        EXPECT_EQ(r.Int(NetRecord::OffInt3), 19) << "a Runde state travels as its sender has it, to slot " << s;
    }
    EXPECT_TRUE(Logged(QStringLiteral("SendeKarte: 1 2 3 19")));

    // A client's move counts as its slot's, whatever seat it names; its rule
    // state is taken as it came.
    int cardSeat = 0, cardRule = 0;
    netz.OnCard = [&](int seat, int, int, int rs) {
        cardSeat = seat;
        cardRule = rs;
    };
    netz.ResumeRecords();
    // Seat 3 in slot 3's own numbering would be the dealer's seat 1, since (1 - 3 + 4) % 4 + 1 is
    // 3. The event must still say 3, the slot the record came from, and 19 must arrive unchanged.
    bySlot[3]->Send(NetRecord::MakeInts(NetRecord::Karte, 3, 1, 1, 19));
    ASSERT_TRUE(PumpUntil([&] { return cardSeat != 0; }));
    EXPECT_EQ(cardSeat, 3);
    EXPECT_EQ(cardRule, 19);
}

// A dealer of our own making for a client session.
struct ClientSession : Session {
    // The accepted socket is a child of this server but is owned by dealer. As dealer is declared
    // later it is destroyed first; the other way round the server would delete the socket while
    // dealer still points to it.
    QTcpServer server;
    std::unique_ptr<RawPeer> dealer;

    // BeginSession returns before the connection stands, so the two texts are compared before the
    // loop runs. Afterwards the server's end of the connection is handed to dealer, which then
    // owns it.
    void Connect()
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        ASSERT_TRUE(
            netz.BeginSession(QStringLiteral("Anna"), QStringLiteral("127.0.0.1"), false, 1, server.serverPort()));
        EXPECT_EQ(netz.WasPassiert(), QStringLiteral("Verbinde mit 127.0.0.1"));
        EXPECT_EQ(netz.WerDa(), QStringLiteral("Warte ..."));
        ASSERT_TRUE(PumpUntil([&] { return server.hasPendingConnections(); }));
        dealer = std::make_unique<RawPeer>(server.nextPendingConnection());
    }
    // Brings the client into a running match by sending herald and LOS back to back, without
    // reading its name in between. players travels in LOS and sets the range of seats the client
    // accepts afterwards.
    void StartRunning(int players = 3)
    {
        Connect();
        dealer->Send(NetRecord::MakeHerald());
        NetRecord los = NetRecord::MakeInts(NetRecord::Los, 0, players);
        dealer->Send(los);
        ASSERT_TRUE(PumpUntil([&] { return waitEnded == 1; }));
        netz.ResumeRecords();
    }
};

TEST_F(ClientSession, ARecordCutInTwoWaitsForItsSecondHalfAndTwoInOneGoInOrder)
{
    Connect();
    const NetRecord herald = NetRecord::MakeHerald();
    const QByteArray bytes(herald.Data(), NetRecord::kSize);
    // TCP keeps no record borders, so a part of a record must stay in the buffer: no change of
    // state and no answer until the rest is there.
    dealer->SendBytes(bytes.left(100));
    Settle();
    EXPECT_EQ(netz.ConnectionState(), TDlgNetz::AwaitHerald);
    EXPECT_EQ(dealer->Count(), 0);
    dealer->SendBytes(bytes.mid(100));
    // The completed herald is answered with exactly one record, the name.
    ASSERT_TRUE(PumpUntil([&] { return dealer->Count() == 1; }));
    EXPECT_EQ(netz.ConnectionState(), TDlgNetz::Named);
    EXPECT_EQ(dealer->At(0).RecordKind(), NetRecord::IchBin);
    EXPECT_EQ(dealer->At(0).Name(), QStringLiteral("Anna"));
    EXPECT_EQ(netz.WerDa(), QStringLiteral("Hat geklappt.\r\nWarte auf Spielstart ..."));

    const NetRecord dabei =
        NetRecord::MakeString(NetRecord::Dabei, 0, QStringLiteral("Geber, <b>Anna</b>"), NetRecord::MaxList);
    const NetRecord los = NetRecord::MakeInts(NetRecord::Los, 0, 3);
    // Both records leave in a single write, so the client may find them in one read and must take
    // them apart itself, in order.
    dealer->SendBytes(QByteArray(dabei.Data(), NetRecord::kSize) + QByteArray(los.Data(), NetRecord::kSize));
    ASSERT_TRUE(PumpUntil([&] { return waitEnded == 1; }));
    EXPECT_TRUE(waitOk);
    EXPECT_EQ(netz.ConnectionState(), TDlgNetz::Running);
    // The list is shown as it came, with the tags in Anna's entry left as plain characters.
    EXPECT_EQ(netz.WerDa(), QStringLiteral("Mit dabei:\r\nGeber, <b>Anna</b>\r\n\r\nWarte auf Spielstart ..."));
    // indexOf gives -1 for a missing line, so the first check proves that the list was shown at
    // all and the second that the start was handled after it.
    const int dabeiAt = int(log.Lines().indexOf(QStringLiteral("Anzeige DABEI")));
    EXPECT_GE(dabeiAt, 0);
    EXPECT_GT(log.Lines().indexOf(QStringLiteral("Verbindung steht")), dabeiAt);
}

TEST_F(ClientSession, AMachineThatDoesNotSendTheHeraldIsLeft)
{
    Connect();
    // The record has the herald's kind but not the expected text, which shows that the client does
    // not go by the kind alone.
    dealer->Send(
        NetRecord::MakeString(NetRecord::Herald, 0, QStringLiteral("Talvore' ZibZib Version 1998.0 ready"), 255));
    ASSERT_TRUE(PumpUntil([&] { return netz.Role() == TDlgNetz::NoRole; }));
    EXPECT_EQ(netz.WerDa(), QStringLiteral("Server nicht erkannt.\r\nVerbindung beendet."));
    EXPECT_TRUE(Logged(QStringLiteral("Verbindung beendet.")));
    ASSERT_TRUE(PumpUntil([&] { return dealer->closed; }));
    EXPECT_EQ(dealer->Count(), 0) << "nothing is sent";
}

TEST_F(ClientSession, RecordsWithNumbersOutOfRangeAreIgnoredAndLogged)
{
    StartRunning(3);
    // One counter for six handlers: a bad record that gets through to any of them raises it.
    int events = 0;
    netz.OnCard = [&](int, int, int, int) { ++events; };
    netz.OnDraw = [&](int, int, bool, bool) { ++events; };
    netz.OnName = [&](int, const QString &) { ++events; };
    netz.OnDeal = [&](int) { ++events; };
    netz.OnTurn = [&](int, int) { ++events; };
    netz.OnNewMatch = [&](int) { ++events; };
    // Valid as made, then spoilt in the one field that gives the number of seats.
    NetRecord bigSeats = NetRecord::MakeInts(NetRecord::NeuePartie, 0);
    bigSeats.SetInt(NetRecord::OffSeats, 9);
    const NetRecord bad[] = {
        NetRecord::MakeInts(NetRecord::Karte, 4, 1, 1, 0),  // seat beyond the match's three
        NetRecord::MakeInts(NetRecord::Karte, 2, 5, 1, 0),  // no suit 5
        NetRecord::MakeInts(NetRecord::Karte, 2, 1, 0, 0),  // no value 0
        NetRecord::MakeInts(NetRecord::Karte, -1, 1, 1, 0), // negative seat
        NetRecord::MakeString(NetRecord::Spieler, 0, QStringLiteral("x"), 40),
        NetRecord::MakeInts(NetRecord::Austeilen, 7),
        NetRecord::MakeInts(NetRecord::IstDran, 2, 1000),
        NetRecord::MakeZiehen(9, 0, true, false),
        bigSeats,
    };
    // The bad records go out first and the good one last. The stream keeps the order, so once the
    // good one causes an event the others have been dealt with.
    for (const NetRecord &r : bad)
        dealer->Send(r);
    NetRecord good = NetRecord::MakeZiehen(2, 0, false, false);
    // MakeZiehen takes a bool for this field, so a value other than 0 and 1 has to be written into
    // the byte directly.
    good.SetByte(NetRecord::OffPlayed, 7);
    bool played = false;
    // Replacing the handler here misses nothing, as the loop has not run since the bad records
    // were sent. It still counts, so the bad draw for seat 9 would show as well.
    netz.OnDraw = [&](int, int, bool p, bool) {
        played = p;
        ++events;
    };
    dealer->Send(good);
    ASSERT_TRUE(PumpUntil([&] { return events > 0; }));
    EXPECT_EQ(events, 1) << "only the last, valid record reached the program";
    EXPECT_TRUE(played) << "a Played byte of 7 counts as 1";
    int ignored = 0;
    for (const QString &line : log.Lines())
        ignored += line.startsWith(QStringLiteral("Ungültiger Datensatz ignoriert: ")) ? 1 : 0;
    // One log line for each bad record, nine in all: none vanishes silently and none is reported
    // twice.
    EXPECT_EQ(ignored, int(std::size(bad)));
}

TEST_F(ClientSession, AFloodThatTheHandlingCannotKeepUpWithDropsThePeerAsLost)
{
    StartRunning(2);
    int lost = 0, lines = 0;
    netz.OnLost = [&](int seat) { lost = seat; };
    // Each line is handled with the event loop running inside, as a relay's
    // send pause or a modal window does: meanwhile the flood keeps coming.
    netz.OnInfo = [&](int, const QString &, const QString &) {
        ++lines;
        QCoreApplication::processEvents();
    };
    const NetRecord chat = NetRecord::MakeInfo(2, QStringLiteral("CHAT"), QString(200, QLatin1Char('f')));
    QByteArray flood;
    // About eight times what the client's input cap allows, so the backlog can pass the cap even
    // while records are being handled.
    for (int i = 0; i < 8 * int(TDlgNetz::kInputCap / NetRecord::kSize); ++i)
        flood += QByteArray(chat.Data(), NetRecord::kSize);
    dealer->SendBytes(flood);
    ASSERT_TRUE(PumpUntil([&] { return lost != 0; }, 20000)) << lines << " lines handled";
    // From the client's side the dealer is seat 1.
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(netz.IsSeatConnected(1));
    // The connection was given up in the middle of the flood and not after its last record.
    EXPECT_LT(lines, int(flood.size() / NetRecord::kSize));
}

// A peer that takes nothing in must not make the dealer hold its records
// without end: past the output cap it is dropped as lost.
TEST_F(Session, APeerThatTakesNoMoreRecordsIsDroppedAsLost)
{
    const int port = StartDealer(2);
    auto a = Join(port, QStringLiteral("Anna"));
    ASSERT_TRUE(PumpUntil([&] { return waitEnded == 1; }));
    int lost = 0;
    netz.OnLost = [&](int seat) { lost = seat; };
    // Without the event loop nothing leaves the socket's own buffer.
    const int records = int(TDlgNetz::kOutputCap / NetRecord::kSize) + 2;
    for (int i = 0; i < records; ++i)
        netz.SendeKarte(1, 1, 1, 0);
    // SendeKarte returns normally even beyond the cap, and OnLost comes only when the event loop
    // runs again. Code that is still sending thus does not see a seat vanish under it.
    EXPECT_EQ(lost, 0) << "dropped later, not inside the send";
    ASSERT_TRUE(PumpUntil([&] { return lost != 0; }));
    EXPECT_EQ(lost, 2);
    EXPECT_FALSE(netz.IsSeatConnected(2));
    // Said once, although more than one record may have gone over the cap.
    EXPECT_TRUE(log.Lines().filter(QStringLiteral("nimmt keine Daten mehr an.")).size() == 1);
}

TEST_F(Session, APortInUseIsToldInGermanAndNoSessionStarts)
{
    QTcpServer other;
    // The system picks a free port and this server keeps it, so the clash is certain whatever else
    // runs on the machine.
    ASSERT_TRUE(other.listen(QHostAddress::Any, 0));
    EXPECT_FALSE(netz.BeginSession(QStringLiteral("Geber"), QString(), false, 4, other.serverPort()));
    EXPECT_EQ(netz.Role(), TDlgNetz::NoRole);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Port %1 ist schon belegt").arg(other.serverPort())))
        << errors[0].toStdString();
    EXPECT_FALSE(netz.BeginSession(QStringLiteral("Geber"), QString(), false, 4, other.serverPort())) << "and again";
}

TEST_F(Session, ARefusedConnectionIsToldAndTheDialogWaitsForAbbruch)
{
    // Listening and closing again yields a port number on which nobody answers, so the connection
    // is refused at once and does not run into a timeout.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const int port = probe.serverPort();
    probe.close();
    ASSERT_TRUE(netz.BeginSession(QStringLiteral("Anna"), QStringLiteral("127.0.0.1"), false, 1, port));
    ASSERT_TRUE(PumpUntil([&] { return !errors.isEmpty(); }));
    EXPECT_TRUE(errors[0].contains(QStringLiteral("abgelehnt"))) << errors[0].toStdString();
    // The failure ends neither the session nor the wait. The role stays, which is why the next
    // BeginSession is turned down as already active, until PressAbbruch clears it.
    EXPECT_EQ(netz.Role(), TDlgNetz::ClientRole);
    EXPECT_EQ(waitEnded, 0);
    EXPECT_FALSE(netz.BeginSession(QStringLiteral("Anna"), QStringLiteral("127.0.0.1"), false, 1, port));
    EXPECT_EQ(errors.last(), QStringLiteral("Netzverbindung bereits aktiv!"));
    netz.PressAbbruch();
    EXPECT_EQ(waitEnded, 1);
    EXPECT_FALSE(waitOk);
    EXPECT_EQ(netz.Role(), TDlgNetz::NoRole);
    EXPECT_TRUE(Logged(QStringLiteral("Verbindung geschlossen.")));
}

// A dealer that closes on us before LOS (no free slot, a match already
// running, or it just went away) is said once; the dialog then waits for "Abbruch".
TEST_F(ClientSession, ADealerThatClosesBeforeTheStartIsToldAndTheDialogWaitsForAbbruch)
{
    // Listens once for both rounds. Connect() is not used because it would call listen again on a
    // server that is already listening.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "after the name" : "before the herald");
        // Both rounds share the fixture, so what the first one noted has to go before the second.
        errors.clear();
        waitEnded = 0;
        ASSERT_TRUE(
            netz.BeginSession(QStringLiteral("Anna"), QStringLiteral("127.0.0.1"), false, 1, server.serverPort()));
        ASSERT_TRUE(PumpUntil([&] { return server.hasPendingConnections(); }));
        dealer = std::make_unique<RawPeer>(server.nextPendingConnection());
        if (named) {
            dealer->Send(NetRecord::MakeHerald());
            // The name must have arrived before the dealer closes, or this round would test the
            // same moment as the first.
            ASSERT_TRUE(PumpUntil([&] { return dealer->Count() == 1; }));
            EXPECT_EQ(netz.ConnectionState(), TDlgNetz::Named);
        }
        dealer->socket->disconnectFromHost();
        ASSERT_TRUE(PumpUntil([&] { return !errors.isEmpty(); }));
        // Leaves time for a second message; comparing the whole list then proves that there was
        // just one.
        Settle();
        EXPECT_EQ(errors, QStringList{QStringLiteral("Der Kartengeber 127.0.0.1 hat die Verbindung beendet.")});
        EXPECT_EQ(netz.Role(), TDlgNetz::ClientRole);
        EXPECT_EQ(waitEnded, 0);
        netz.PressAbbruch();
        EXPECT_EQ(waitEnded, 1);
        EXPECT_FALSE(waitOk);
        // Without this return to no role the second round could not begin its session.
        EXPECT_EQ(netz.Role(), TDlgNetz::NoRole);
    }
}

// One spinner step is 100 ms, so 5 gives 500, while 99 would give 9900 and is held at 3000. Nobody
// has joined, so the pause does not depend on a client being there.
TEST_F(Session, TheSendPauseFollowsTheSpinnerAfterNamesButNotAfterMoves)
{
    StartDealer(2);
    netz.SetPauseSpinner(5);
    EXPECT_EQ(netz.SendPauseMs, 500);
    QElapsedTimer t;
    t.start();
    netz.SendeSpieler(1, QStringLiteral("Geber"));
    // The pause is spent inside the call. 480 allows for a timer that is a little short of 500.
    EXPECT_GE(t.elapsed(), 480);
    t.restart();
    netz.SendeKarte(1, 1, 1, 0);
    // Far enough below 500 to prove that no pause was made, with room for a slow machine.
    EXPECT_LT(t.elapsed(), 400);
    netz.SetPauseSpinner(99);
    EXPECT_EQ(netz.SendPauseMs, 3000);
    EXPECT_TRUE(Logged(QStringLiteral("SendeSpieler: 1 Geber")));
}

} // namespace
