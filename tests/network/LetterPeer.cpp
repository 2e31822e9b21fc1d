// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/LetterPeer.h"

#include <QHostAddress>

#include <algorithm>
#include <cstring>

namespace letter
{

namespace
{
// Plays one side of a network match over loopback TCP, as dealer or as client, in records of 236
// bytes. Listen or Join opens the session, and state_ then decides where Arrived hands each whole
// record: to Gather, to AtClient or to InMatch. InMatch drives the peer's own engine. What that
// engine reports comes back through Table.OnSend to SendFromEngine, and Distribute writes it out,
// turning the seat number for each receiver. A pending local move waits until MakePendingMove is
// called, so the caller sets the pace.
constexpr char kHerald[] = "Talvore' ZibZib Version 1999.1 ready";

// Offsets of the fields.
enum : int {
    // The body has no single layout: the fields overlap, and the kind of a record says which of
    // them count. A text at 13 runs over the integers at 16, 20 and 24.
    kToSeat = 4,
    kSeats = 8,
    kString = 13,
    // The keyword has its length byte at 13 and up to 20 characters at 14 to 33, so the second
    // text starts at 34.
    kInfoText = 34,
    kInt1 = 16,
    kInt2 = 20,
    kInt3 = 24,
    // These two single bytes of a Ziehen lie where a Karte has its 32-bit value.
    kPlayed = 20,
    kRunde = 21,
};

bool InRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}
} // namespace

// --- the record ----------------------------------------------------------------------------

int32_t Record::Int(int offset) const
{
    uint32_t v = 0;
    // Starts at the highest byte, since the lowest comes first in the record: 01 02 00 00 gives 2
    // after i = 1 and 2 * 256 + 1 = 513 after i = 0.
    for (int i = 3; i >= 0; --i)
        v = v << 8 | bytes[size_t(offset + i)];
    return int32_t(v);
}

void Record::SetInt(int offset, int32_t value)
{
    // Shifting as unsigned keeps negative values exact: -1 is stored as four bytes ff, and Int
    // turns them back into -1.
    auto v = uint32_t(value);
    for (int i = 0; i < 4; ++i, v >>= 8)
        bytes[size_t(offset + i)] = uint8_t(v & 0xff);
}

QByteArray Record::Text(int offset, int fieldEnd) const
{
    // The length byte comes from the other side, so the room in the field caps it: at offset 13
    // with the end at 236 no more than 222 characters are read, even if the byte says 255.
    const int length = std::min<int>(bytes[size_t(offset)], fieldEnd - offset - 1);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()) + offset + 1, length);
}

void Record::SetText(int offset, const QByteArray &text, int max)
{
    // Only max and the text's size bound the copy, so the caller must keep offset + 1 + length
    // within 236. The longest option text fits: 34 + 1 + 200 = 235.
    const int length = std::min<int>(int(text.size()), max);
    bytes[size_t(offset)] = uint8_t(length);
    std::memcpy(bytes.data() + offset + 1, text.constData(), size_t(length));
}

// --- the table -----------------------------------------------------------------------------

void LetterTable::ShowTurnMarker(int seat)
{
    // Only a flag is raised here. The move itself waits for MakePendingMove, outside the engine's
    // call that shows the marker.
    HeadlessTable::ShowTurnMarker(seat);
    // A client hears of its turn through IstDran; its computer moves after it.
    if (seat == 1 && !peer_.Settings.dealer && peer_.Engine.Phase == 2)
        peer_.botPending_ = true;
}

bool LetterTable::AskPlay(const TZZKarte &, bool, bool &runde)
{
    // The Bot decides only whether the drawn card is played; a Runde is not announced from here,
    // even when one is offered.
    runde = false;
    return peer_.Bot.PlayDrawnCard();
}

int LetterTable::ChooseSuitDialog(int)
{
    return peer_.Bot.ChooseSuit();
}

void LetterTable::ErrorBox(const QString &text)
{
    // Only a move from the network can be refused here: the peers disagree.
    peer_.Fault(QStringLiteral("refused: ") + text);
}

void LetterTable::CloseSession()
{
    HeadlessTable::CloseSession();
    // Phase 4 is what Lost sets on a client without a dealer, so a session closed in that phase or
    // a later one counts as aborted.
    peer_.aborted_ = peer_.Engine.Phase >= 4;
    peer_.CloseSession();
}

// --- the peer ------------------------------------------------------------------------------

LetterPeer::LetterPeer(const Config &config)
    : Settings(config), Table(*this), Engine(Table, Regeln, Wertung, Teilnehmer, Allgemein, Random), Computer(Engine),
      Bot(Engine)
{
    Engine.SetComputerPlayer(&Computer);
    // The Bot plays a client's seat 1 and has its own generator, so its choices leave Random
    // alone, which the dealer's Sync records seed.
    Bot.PlayAs(KindTaktisch, &BotRandom);
    BotRandom.SetSeed(config.botSeed);
    Table.Record = false;
    Allgemein.SoundLevel = 0;
    Teilnehmer.OwnSet()[0].name = config.name;
    // The parsed text is taken from the match set, so it is copied to the own set and match mode
    // is switched off again. Empty or refused text skips the copy.
    if (!config.rules.isEmpty() && Regeln.FromText(config.rules)) {
        Regeln.OwnSet() = Regeln.MatchSet();
        Regeln.SetMatchMode(false);
    }
    if (!config.scoring.isEmpty() && Wertung.FromText(config.scoring)) {
        Wertung.OwnSet() = Wertung.MatchSet();
        Wertung.SetMatchMode(false);
    }
    Table.OnSend = [this](const HeadlessTable::NetRecord &sent) { SendFromEngine(sent); };
    Engine.FormShow();
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] { Accept(); });
}

LetterPeer::~LetterPeer()
{
    // The callbacks are cut while the members still exist, so neither an engine send nor a closing
    // socket can reach this object during teardown.
    Table.OnSend = nullptr;
    for (Slot &slot : slots_)
        if (slot.socket)
            slot.socket->disconnect(this);
    if (dealer_)
        dealer_->disconnect(this);
}

quint16 LetterPeer::Listen()
{
    Random.SetSeed(Settings.seed);
    // Slot 1 is the dealer itself and never has a socket; clients get the slots from 2 up to
    // seatCount_.
    seatCount_ = std::clamp(Settings.seats, 2, 4);
    slots_[1].name = Settings.name;
    // Port 0 lets the system pick a free one. On failure state_ stays Idle.
    if (!server_.listen(QHostAddress::LocalHost, 0))
        return 0;
    state_ = Gathering;
    return server_.serverPort();
}

void LetterPeer::Join(quint16 port)
{
    seatCount_ = 1;
    slots_[1].name = Settings.name;
    dealer_ = new QTcpSocket(this);
    QObject::connect(dealer_, &QTcpSocket::readyRead, this, [this] { Arrived(dealer_); });
    QObject::connect(dealer_, &QTcpSocket::disconnected, this, [this] { Closed(dealer_); });
    // Set before connecting, because Arrived handles nothing while the state is Idle.
    state_ = AwaitingHerald;
    dealer_->connectToHost(QHostAddress::LocalHost, port);
    dealer_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

bool LetterPeer::Quiet() const
{
    // A socket that is missing or not connected counts as quiet, and so does one with part of a
    // record: 235 bytes are quiet, 236 are not. Bytes still on their way show only when Written
    // and Read are compared across the machines.
    const auto quiet = [](const QTcpSocket *s) {
        return !s || s->state() != QAbstractSocket::ConnectedState ||
               (s->bytesToWrite() == 0 && s->bytesAvailable() < Record::kSize);
    };
    if (!quiet(dealer_))
        return false;
    for (const Slot &slot : slots_)
        if (!quiet(slot.socket))
            return false;
    return true;
}

void LetterPeer::MakePendingMove()
{
    if (Table.TimerPending()) {
        Engine.TimerComputerTimer();
    } else if (botPending_) {
        // Cleared before the move, so that a turn marked during the move is not lost. The flag may
        // be out of date, hence the check that the local seat is still on turn with no move begun.
        botPending_ = false;
        if (Engine.LocalSeatOnTurn() && Engine.MoveKind == 0)
            Bot.ComputerMove();
    }
}

// --- sending ---------------------------------------------------------------------------------

void LetterPeer::Write(QTcpSocket *socket, const Record &record)
{
    // A record for a missing or closing connection is dropped and not counted, so written_ holds
    // only what was handed to a connected socket.
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    socket->write(reinterpret_cast<const char *>(record.bytes.data()), Record::kSize);
    ++written_;
}

void LetterPeer::Distribute(const Record &record)
{
    if (!Settings.dealer) {
        Write(dealer_, record);
        return;
    }
    const int n = seatCount_;
    for (int r = 2; r <= n; ++r) {
        // A seat without a socket is played by the dealer's computer and gets no records.
        if (!slots_[size_t(r)].socket)
            continue;
        Record copy = record;
        // Every receiver sees itself as seat 1, so the seat is turned by the receiver's own. With
        // n = 4 and r = 3, seat 3 becomes (3 - 3 + 4) % 4 + 1 = 1 and seat 2 becomes (2 - 3 + 4) %
        // 4 + 1 = 4. Seat 0, used by records that concern no seat, stays 0. Only this field is
        // turned, not a seat hidden in a rule state.
        const int s = record.Seat();
        if (s >= 1 && s <= n)
            copy.SetInt(0, (s - r + n) % n + 1);
        copy.SetInt(kToSeat, r);
        copy.SetInt(kSeats, n);
        Write(slots_[size_t(r)].socket, copy);
    }
}

// The dealer passes a client's record on as it came, in the sender's seat.
void LetterPeer::Relay(const Record &record, int sender)
{
    // The sender's slot replaces the seat in the record, because Distribute expects the dealer's
    // count. The sender gets its own move back too, as seat 1, and InMatch does not play it again.
    Record relay = record;
    relay.SetInt(0, sender);
    Distribute(relay);
}

void LetterPeer::SendFromEngine(const HeadlessTable::NetRecord &sent)
{
    using Send = HeadlessTable::Send;
    // A client's engine also reports deals and turns, but only its moves may go out; the rest is
    // the dealer's to announce.
    const bool dealerOnly = sent.kind != Send::Karte && sent.kind != Send::Ziehen;
    if (dealerOnly && !Settings.dealer)
        return;
    // To the letter: a client's move went out as it came, relayed before it
    // was played; the engine's own report of that seat's move is not sent again.
    if (Settings.dealer && !dealerOnly && Engine.IsRemoteSeat(sent.seat))
        return;
    Record r;
    switch (sent.kind) {
    case Send::Sync:
        r = Record(Record::Sync, 0);
        r.SetInt(kInt1, int32_t(sent.seed));
        break;
    case Send::NeuePartie:
        r = Record(Record::NeuePartie, 0);
        break;
    case Send::Austeilen:
        r = Record(Record::Austeilen, sent.seat);
        break;
    case Send::IstDran:
        r = Record(Record::IstDran, sent.seat);
        r.SetInt(kInt1, sent.a);
        break;
    case Send::Karte:
        r = Record(Record::Karte, sent.seat);
        r.SetInt(kInt1, sent.a);
        r.SetInt(kInt2, sent.b);
        r.SetInt(kInt3, sent.c);
        break;
    case Send::Ziehen:
        r = Record(Record::Ziehen, sent.seat);
        r.SetInt(kInt1, sent.a);
        r.bytes[kPlayed] = sent.b ? 1 : 0;
        r.bytes[kRunde] = sent.c ? 1 : 0;
        break;
    }
    Distribute(r);
}

// --- connections -----------------------------------------------------------------------------

int LetterPeer::SlotOf(const QTcpSocket *socket) const
{
    // Looked up for every arrival instead of being bound to the connection, because StartAsDealer
    // swaps the slots. 0 means the socket holds none.
    for (int s = 1; s <= 4; ++s)
        if (slots_[size_t(s)].socket == socket)
            return s;
    return 0;
}

void LetterPeer::Accept()
{
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        int free = 0;
        // The lowest free slot is taken, so clients are seated in joining order until
        // StartAsDealer mixes them.
        for (int s = 2; s <= seatCount_ && !free; ++s)
            if (!slots_[size_t(s)].socket)
                free = s;
        if (state_ != Gathering || !free) {
            socket->close();
            socket->deleteLater();
            continue;
        }
        // Takes the socket over from server_, which would otherwise delete it with itself.
        socket->setParent(this);
        // Without it the small records of a move wait for the peer's delayed
        // acknowledgement, which makes a match slow, not different.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        slots_[size_t(free)].socket = socket;
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Arrived(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] { Closed(socket); });
        Record herald(Record::Herald, 0);
        herald.SetText(kString, QByteArray(kHerald), 255);
        Write(socket, herald);
        // Gather accepts a name only from a slot in this state.
        slots_[size_t(free)].state = 3;
    }
}

void LetterPeer::Arrived(QTcpSocket *socket)
{
    // One signal may bring several records or only part of one; an incomplete rest stays buffered.
    // The state is checked each time round, since a record can end the session.
    while (state_ != Idle && socket->bytesAvailable() >= Record::kSize) {
        // Found anew for each record: the previous one may have started the match and moved this
        // socket to another slot.
        const int slot = Settings.dealer ? SlotOf(socket) : 1;
        if (slot == 0)
            return; // no slot: left for the next arrival
        Record record;
        socket->read(reinterpret_cast<char *>(record.bytes.data()), Record::kSize);
        ++read_;
        if (Settings.dealer) {
            if (state_ == Gathering)
                Gather(slot, record);
            else if (state_ == Running)
                InMatch(slot, record);
        } else {
            AtClient(record);
        }
    }
}

void LetterPeer::Closed(QTcpSocket *socket)
{
    const int slot = Settings.dealer ? SlotOf(socket) : (socket == dealer_ ? 1 : 0);
    if (slot == 0)
        return;
    // Emptied before Lost runs, so that Distribute skips it. While gathering, this frees the seat
    // for another client.
    if (Settings.dealer)
        slots_[size_t(slot)] = Slot{};
    if (state_ == Running)
        Lost(slot);
}

void LetterPeer::Lost(int seat)
{
    TZZEngine &e = Engine;
    // The dealer's computer takes the seat over. It stops being a network seat, the others get the
    // name in brackets, "Gast 1" as "[Gast 1]", and if the seat was on turn the timer is started,
    // because no record will come to move it.
    if (Settings.dealer && e.Phase == 2) {
        Fault(QStringLiteral("lost seat %1").arg(seat));
        const QString bracketed = QLatin1Char('[') + Teilnehmer.GetName(seat) + QLatin1Char(']');
        Teilnehmer.SetNetworkSeat(seat, false);
        Teilnehmer.SetName(seat, bracketed);
        Record name(Record::Spieler, seat);
        name.SetText(kString, bracketed.toLatin1(), 40);
        Distribute(name);
        e.ShowNames();
        if (seat == e.CurrentSeat && e.MoveKind == 0)
            Table.StartComputerTimer();
    } else if (!Settings.dealer && e.Phase <= 2) {
        Fault(QStringLiteral("lost the dealer"));
        // Set before EndMatch, so that a session closed from there is marked as aborted.
        e.Phase = 4;
        e.EndMatch();
    }
}

void LetterPeer::CloseSession()
{
    // Must come before the sockets are disconnected: a disconnected signal raised meanwhile then
    // finds no running match and does not count as a lost seat.
    state_ = Idle;
    finished_ = true;
    botPending_ = false;
    server_.close();
    for (Slot &slot : slots_) {
        if (slot.socket)
            slot.socket->disconnectFromHost();
        slot = Slot{};
    }
    if (dealer_)
        dealer_->disconnectFromHost();
}

// --- gathering ---------------------------------------------------------------------------------

void LetterPeer::Gather(int slot, const Record &record)
{
    Slot &s = slots_[size_t(slot)];
    // A second IchBin from the same client is ignored, as its slot is already in state 4.
    if (record.KindByte() != Record::IchBin || s.state != 3)
        return;
    s.state = 4;
    s.name = QString::fromLatin1(record.Text(kString, Record::kSize));
    QStringList names{slots_[1].name};
    int named = 0;
    bool everySlot = true;
    for (int r = 2; r <= seatCount_; ++r) {
        const Slot &other = slots_[size_t(r)];
        if (other.socket)
            names << other.name;
        everySlot = everySlot && other.socket;
        named += other.state == 4;
    }
    Record dabei(Record::Dabei, 0);
    dabei.SetText(kString, names.join(QStringLiteral(", ")).toLatin1(), 150);
    for (int r = 2; r <= seatCount_; ++r)
        if (slots_[size_t(r)].state == 4)
            Write(slots_[size_t(r)].socket, dabei);
    // The dealer's person presses OK once everybody expected is there.
    if (everySlot || named >= Settings.startAtClients)
        StartAsDealer();
}

void LetterPeer::StartAsDealer()
{
    state_ = Running;
    // Los goes first, because a client that has sent its name ignores every other record until it
    // arrives.
    Record los(Record::Los, 0);
    los.SetInt(kInt1, seatCount_);
    Distribute(los);
    // Whole slots are swapped, socket and name together, and from here on the slot number is the
    // seat. Slot 1 never moves, and two seats leave nothing to mix. Empty slots take part too, so
    // a computer player can land on any seat from 2. The draws come from the seeded Random, so a
    // seed repeats its seating.
    if (seatCount_ > 2)
        for (int round = 0; round < 2 * seatCount_; ++round)
            for (int b = 3; b <= seatCount_; ++b)
                if (Random.Draw(6) >= 2)
                    std::swap(slots_[size_t(b)], slots_[2]);

    TZZEngine &e = Engine;
    e.GameMode = TZZEngine::Dealer;
    e.Players = seatCount_;
    e.PrepareMatch();
    // Lets the computer play the dealer's own seat 1.
    Teilnehmer.SetDemo(true);
    for (int s = 2; s <= e.Players; ++s)
        if (slots_[size_t(s)].socket) {
            Teilnehmer.SetNetworkSeat(s, true);
            Teilnehmer.SetName(s, slots_[size_t(s)].name);
        }
    for (int s = 1; s <= e.Players; ++s) {
        Record name(Record::Spieler, s);
        name.SetText(kString, Teilnehmer.GetName(s).toLatin1(), 40);
        Distribute(name);
    }
    // Each client's engine plays by these texts, so they must be written before StartMatch causes
    // the first records of play.
    const std::pair<const char *, QString> options[] = {{"WERTUNG", Wertung.ToText()}, {"REGELN", Regeln.ToText()}};
    for (const auto &[keyword, text] : options) {
        Record info(Record::Info, 0);
        info.SetText(kString, QByteArray(keyword), 20);
        info.SetText(kInfoText, text.toLatin1(), 200);
        Distribute(info);
    }
    e.ShowNames();
    e.StartMatch();
}

// --- the client before the match -----------------------------------------------------------------

void LetterPeer::AtClient(const Record &record)
{
    switch (state_) {
    case AwaitingHerald:
        // Both the text and its length byte must match; the herald has 36 characters.
        if (record.Text(kString, Record::kSize) == QByteArray(kHerald) && record.bytes[kString] == 36) {
            Record ichBin(Record::IchBin, 0);
            ichBin.SetText(kString, Settings.name.toLatin1(), 40);
            Write(dealer_, ichBin);
            state_ = Named;
        } else {
            Fault(QStringLiteral("no herald"));
            CloseSession();
        }
        break;
    case Named:
        if (record.KindByte() == Record::Los) {
            state_ = Running;
            Engine.GameMode = TZZEngine::Client;
            Engine.PrepareMatch();
            // All three are marked, since the number of seats comes only later, with NeuePartie.
            for (int s = 2; s <= 4; ++s)
                Teilnehmer.SetNetworkSeat(s, true);
        }
        break;
    case Running:
        // A client trusts the seat in the record, already turned to its own count; the dealer goes
        // by the slot of the socket instead.
        InMatch(record.Seat(), record);
        break;
    default:
        break;
    }
}

// --- the running match -------------------------------------------------------------------------

void LetterPeer::InMatch(int sender, const Record &record)
{
    TZZEngine &e = Engine;
    const bool dealer = Settings.dealer;
    const uint8_t kind = record.KindByte();
    if (dealer && kind != Record::Karte && kind != Record::Ziehen && kind != Record::Info)
        return;
    const bool move = kind == Record::Karte || kind == Record::Ziehen;
    // The dealer drops a move out of turn silently and does not relay it.
    if (move && dealer && (e.Phase != 2 || sender != e.CurrentSeat))
        return;
    // Names come before the match says how many seats it has.
    const int seats = kind == Record::Spieler ? 4 : e.Players;
    // Kinds above Ziehen, and Info and NeuePartie, concern no seat and may carry 0.
    if (!dealer && kind <= Record::Ziehen && kind != Record::Info && kind != Record::NeuePartie &&
        !InRange(sender, 1, seats)) {
        Fault(QStringLiteral("kind %1 names seat %2").arg(kind).arg(sender));
        return;
    }
    // Seat 1 is excepted: it is the echo of the client's own move, which can arrive when the turn
    // has already passed on.
    if (!dealer && move && sender != 1 && sender != e.CurrentSeat) {
        Fault(QStringLiteral("a move of seat %1 while seat %2 is on turn").arg(sender).arg(e.CurrentSeat));
        return;
    }
    switch (kind) {
    case Record::Info: {
        const QByteArray keyword = record.Text(kString, kInfoText - 1);
        const QString text = QString::fromLatin1(record.Text(kInfoText, Record::kSize - 1));
        if (keyword == "CHAT") {
            if (dealer)
                Relay(record, sender);
        } else if (!dealer && keyword == "WERTUNG") {
            if (!Wertung.FromText(text))
                Fault(QStringLiteral("WERTUNG ") + text);
        } else if (!dealer && keyword == "REGELN") {
            if (!Regeln.FromText(text))
                Fault(QStringLiteral("REGELN ") + text);
            e.ShowRundeButton();
        }
        break;
    }
    case Record::Spieler:
        Teilnehmer.SetName(sender, QString::fromLatin1(record.Text(kString, Record::kSize)));
        e.ShowNames();
        break;
    case Record::NeuePartie:
        // Checked before use, so a bad number leaves Players as it was and starts nothing.
        if (!InRange(record.Int(kSeats), 2, 4)) {
            Fault(QStringLiteral("NeuePartie for %1").arg(record.Int(kSeats)));
            break;
        }
        e.Players = record.Int(kSeats);
        e.StartMatch();
        break;
    case Record::Austeilen:
        e.NewGame(false, sender);
        break;
    case Record::IstDran: {
        const int ruleState = record.Int(kInt1);
        e.CurrentSeat = uint8_t(sender);
        // Distribute does not turn rule states, so a Runde would name its owner in the dealer's
        // count: 18 + 3 = 21 there is 18 + 1 = 19 for the client in seat 3. The client therefore
        // keeps the state its own engine reached.
        if (!IsRundeState(ruleState))
            e.RuleState = ruleState;
        e.StartTurn(false, false);
        break;
    }
    case Record::Karte: {
        const int suit = record.Int(kInt1), value = record.Int(kInt2), ruleState = record.Int(kInt3);
        // Comes before the relay, so an impossible card reaches no other table.
        if (!InRange(suit, 1, 4) || !InRange(value, 1, 8)) {
            Fault(QStringLiteral("Karte %1 %2").arg(suit).arg(value));
            break;
        }
        // Relayed before it is played, because playing makes the engine send what follows, such as
        // the next IstDran, and the clients need the card first.
        if (dealer)
            Relay(record, sender);
        if (dealer || sender != 1)
            TakeCard(sender, suit, value, ruleState);
        break;
    }
    case Record::Ziehen: {
        const int ruleState = record.Int(kInt1);
        const bool played = record.bytes[kPlayed] != 0, runde = record.bytes[kRunde] != 0;
        if (dealer)
            Relay(record, sender);
        // A client's own engine has already carried out its draw, so the echo is skipped.
        if (dealer || sender != 1)
            TakeDraw(sender, ruleState, played, runde);
        break;
    }
    case Record::Sync:
        // No record carries dealt cards; the shared seed is what lets each engine deal the same
        // ones.
        Random.SetSeed(uint32_t(record.Int(kInt1)));
        break;
    default:
        break;
    }
}

// The move of another machine, as the engine takes it: the wished suit, the
// Runde announcement when no Runde is in force or the mover's own is, then the
// card as if clicked, or the draw.
void LetterPeer::TakeCard(int seat, int suit, int value, int ruleState)
{
    TZZEngine &e = Engine;
    if (InRange(ruleState, 1, 4))
        e.RemoteWish = uint8_t(ruleState);
    // The incoming state tells only that a Runde was announced; whose it is comes from seat, in
    // this table's count. For seat 2 its own Runde is 18 + 2 = 20.
    if (IsRundeState(ruleState) && (!IsRundeState(e.RuleState) || e.RuleState == 18 + seat))
        e.ArmRunde();
    if (e.Hand(seat).Find(suit, value) < 0)
        Fault(QStringLiteral("Karte %1 %2 is not in the hand of seat %3").arg(suit).arg(value).arg(seat));
    e.PlayCard(suit, value);
}

void LetterPeer::TakeDraw(int seat, int ruleState, bool played, bool runde)
{
    TZZEngine &e = Engine;
    e.MoveKind = TZZEngine::MoveDraw;
    // The answers are stored before ExecuteMove, which carries out the draw and needs to know
    // whether the drawn card is played, with which wish and whether with a Runde.
    e.RemotePlayDrawn = played;
    if (InRange(ruleState, 1, 4))
        e.RemoteWish = uint8_t(ruleState);
    if (runde && (!IsRundeState(e.RuleState) || e.RuleState == 18 + seat))
        e.RemoteRunde = true;
    e.ExecuteMove();
}

} // namespace letter
