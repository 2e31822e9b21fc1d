// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/TDlgNetz.h"

#include "engine/TZZDebugLog.h"
#include "network/NetErrors.h"
#include "platform/ZZQuitRequest.h"
#include "platform/ZZRandom.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace
{

// Runs a network session of two to four seats, either as the dealer listening for clients or as a
// client connected to one dealer. Bytes from a socket become records in a queue per connection;
// Drain takes them out from the event loop, and Handle passes each to the handler for the current
// state: greeting, names, start, then play. Outgoing records go through Distribute, which adapts
// them to each receiver. Connections are known by handle and players by slot, and slots can move
// at the start, so code that runs later keeps the handle and looks the slot up again.
QString Num(int64_t n)
{
    return QString::number(n);
}

// Closes a connection without losing what was written last (the final move
// of a match goes out right before the session ends).
void Retire(QTcpSocket *socket, bool graceful)
{
    // abort throws away unsent data and closes at once; the graceful way below lets pending data
    // go out first.
    if (!graceful) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->flush();
    socket->disconnectFromHost();
    // With nothing left to send the socket may already be unconnected here. Its disconnected
    // signal would then not come again, so the deletion is requested directly.
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        socket->deleteLater();
        return;
    }
    QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    // A peer that never takes the remaining data would keep the socket alive, so it goes after
    // five seconds at the latest. If the socket is deleted earlier, the timer call lapses with it,
    // because the socket is its context object.
    QTimer::singleShot(5000, socket, &QObject::deleteLater);
}

} // namespace

TDlgNetz::TDlgNetz(ZZRandom &random, QObject *parent) : QObject(parent), random_(random) {}

TDlgNetz::~TDlgNetz()
{
    // No events while the owner goes away.
    OnLost = nullptr;
    OnWaitEnded = nullptr;
    OnLabelsChanged = nullptr;
    OnSocketError = nullptr;
    DebugLog = nullptr;
    CloseSession();
}

// --- log, labels, waiting --------------------------------------------------------------------

bool TDlgNetz::LogShown() const
{
    return DebugLog && DebugLog->Shown();
}

void TDlgNetz::Log(const QString &line)
{
    if (LogShown())
        DebugLog->AddLine(line);
}

void TDlgNetz::Ignored(const QString &what)
{
    Log(QStringLiteral("Ungültiger Datensatz ignoriert: ") + what);
}

void TDlgNetz::SetLabels(const QString &was, const QString &wer)
{
    wasPassiert_ = was;
    werDa_ = wer;
    if (OnLabelsChanged)
        OnLabelsChanged();
}

// Ends the waiting phase once: a second call finds waiting_ false and does nothing. Both ways of
// waiting are served, the local loop of StartSession through quit and a dialog through
// OnWaitEnded.
void TDlgNetz::EndWait(bool ok)
{
    if (!waiting_)
        return;
    waiting_ = false;
    // Records that follow the start message stay queued until StartSession calls ResumeRecords, so
    // none is handled while the wait is still being wound up.
    holdRecords_ = true;
    if (waitLoop_)
        waitLoop_->quit();
    if (OnWaitEnded)
        OnWaitEnded(ok);
}

// --- sessions ----------------------------------------------------------------------------------

void TDlgNetz::Reset()
{
    slots_ = {};
    seatCount_ = 0;
    matchSeats_ = 0;
    withoutComputers_ = false;
    serverName_.clear();
    port_ = 0;
    role_ = NoRole;
    state_ = Idle;
}

// Blocks until the wait is over. The result is true only for a session that reached Running: one
// left in an earlier state is closed below, which sets role_ back to NoRole.
bool TDlgNetz::StartSession(const QString &ownName, const QString &serverName, bool withoutComputers, int seatCount,
                            int port)
{
    if (!BeginSession(ownName, serverName, withoutComputers, seatCount, port))
        return false;
    if (waiting_) {
        if (RunWaitDialog) {
            RunWaitDialog();
        } else {
            QEventLoop loop;
            // EndWait reaches this loop through waitLoop_, so the pointer must be cleared before
            // the loop object goes out of scope.
            waitLoop_ = &loop;
            loop.exec();
            waitLoop_ = nullptr;
        }
    }
    // Whichever way the dialog went away, a session is either running or gone.
    if (role_ != NoRole && state_ != Running)
        CloseSession();
    ResumeRecords();
    return role_ != NoRole;
}

// While paused, records pile up in the queues and Drain leaves them alone. Lifting the pause makes
// up for what was held back: a postponed drop first, otherwise the queued records or a pending
// close.
void TDlgNetz::PauseRecords(bool paused)
{
    if (paused_ == paused)
        return;
    paused_ = paused;
    if (paused)
        return;
    // DropLater and PostDrain only post to the event loop, so connections_ does not change during
    // this loop.
    for (const auto &[handle, c] : connections_) {
        if (c->dropWaiting) {
            c->dropWaiting = false;
            DropLater(handle);
        } else if (!c->queue.empty() || c->closing) {
            PostDrain(handle);
        }
    }
}

// A closing connection needs a drain even with an empty queue, because Drain is what reports the
// close, and it does not do so while records are held.
void TDlgNetz::ResumeRecords()
{
    holdRecords_ = false;
    for (const auto &[handle, c] : connections_)
        if (!c->queue.empty() || c->closing)
            PostDrain(handle);
}

// An empty serverName makes this machine the dealer, any other text makes it a client. Slot 1
// holds the own name in both roles; on a client it also holds the handle of the connection to the
// dealer, which is why seatCount_ is 1 there.
bool TDlgNetz::BeginSession(const QString &ownName, const QString &serverName, bool withoutComputers, int seatCount,
                            int port)
{
    if (role_ != NoRole) {
        if (OnSocketError)
            OnSocketError(QStringLiteral("Netzverbindung bereits aktiv!"));
        return false;
    }
    Reset();
    holdRecords_ = false;
    slots_[1].name = ownName;
    serverName_ = serverName;
    port_ = port;
    if (!serverName.isEmpty()) {
        seatCount_ = 1;
        if (!ConnectAsClient())
            return false;
    } else {
        seatCount_ = std::clamp(seatCount, 2, 4);
        withoutComputers_ = withoutComputers;
        if (!ListenAsDealer())
            return false;
    }
    waiting_ = true;
    return true;
}

// Ends the session without calling OnLost. It may be called with no session at all; then nothing
// is logged.
void TDlgNetz::CloseSession()
{
    if (server_) {
        server_->close();
        server_->deleteLater();
        server_ = nullptr;
    }
    // Every connection goes, without the close events of a lost peer.
    auto connections = std::move(connections_);
    connections_.clear();
    for (auto &[handle, c] : connections)
        if (c->socket) {
            // Cutting the signals to this object first keeps the disconnect in Retire from being
            // treated as a lost peer.
            c->socket->disconnect(this);
            Retire(c->socket, true);
        }
    // Must be read before Reset, which clears role_.
    const bool wasActive = role_ != NoRole;
    Reset();
    if (wasActive)
        Log(QStringLiteral("Verbindung geschlossen."));
}

// The effect depends on the state: a gathering dealer starts with the players present, a running
// session just ends the wait, and in every other state the button cancels like PressAbbruch.
void TDlgNetz::PressOK()
{
    if (state_ == Gathering && role_ == DealerRole) {
        DealerStart();
    } else if (state_ == Running) {
        EndWait(true);
    } else {
        CloseSession();
        EndWait(false);
    }
}

void TDlgNetz::PressAbbruch()
{
    // Closing comes first, so that whoever is woken by EndWait already finds the session gone.
    CloseSession();
    EndWait(false);
}

// True for a seat with a connection behind it. The dealer's own seat 1 has no handle and so gives
// false.
bool TDlgNetz::IsSeatConnected(int seat) const
{
    return seat >= 1 && seat <= seatCount_ && slots_[size_t(seat)].handle > 0;
}

QString TDlgNetz::SeatName(int seat) const
{
    return seat >= 1 && seat <= seatCount_ ? slots_[size_t(seat)].name : QString();
}

// With port 0 the system picks a free port, and this returns the one picked; without a server the
// result is 0.
int TDlgNetz::ListeningPort() const
{
    return server_ ? int(server_->serverPort()) : 0;
}

// Unread bytes short of a whole record do not count, since nothing can be handled from them: 235
// waiting bytes are still quiet, 236 are not.
bool TDlgNetz::Quiet() const
{
    for (const auto &[handle, c] : connections_)
        if (!c->queue.empty() || c->drainPosted || (c->socket && c->socket->bytesAvailable() >= NetRecord::kSize))
            return false;
    return true;
}

void TDlgNetz::SetPauseSpinner(int value)
{
    // The spinner counts tenths of a second: 5 gives 500 ms, and 45 is cut to 30 and gives 3000
    // ms.
    SendPauseMs = std::clamp(value, 0, 30) * 100;
}

// --- connections -------------------------------------------------------------------------------

TDlgNetz::Connection *TDlgNetz::Find(int handle)
{
    const auto it = connections_.find(handle);
    return it == connections_.end() ? nullptr : it->second.get();
}

// Handle 0 marks a slot without a connection, so it must be refused here: a search for it would
// otherwise hit the dealer's own slot 1.
int TDlgNetz::SlotOf(int handle) const
{
    if (handle <= 0)
        return 0;
    for (int s = 1; s <= seatCount_; ++s)
        if (slots_[size_t(s)].handle == handle)
            return s;
    return 0;
}

int TDlgNetz::AddConnection(QTcpSocket *socket)
{
    // Handles count upward and are not given out again when a connection ends. A posted call or
    // timer for an old connection therefore finds nothing, rather than a newer peer in the same
    // slot.
    const int handle = nextHandle_++;
    auto c = std::make_unique<Connection>();
    c->handle = handle;
    c->socket = socket;
    connections_[handle] = std::move(c);
    return handle;
}

int TDlgNetz::Adopt(QTcpSocket *socket)
{
    const int handle = AddConnection(socket);
    socket->setParent(this);
    // The socket stops reading from the network once this much is waiting, so bytesAvailable can
    // reach kInputCap but not pass it; OverCap relies on that.
    socket->setReadBufferSize(kInputCap);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, [this, handle] { ReadData(handle); });
    connect(socket, &QTcpSocket::disconnected, this, [this, handle] {
        if (Connection *c = Find(handle)) {
            // closing is set before the last data is read. Records that arrived ahead of the
            // disconnect are still queued and handled, and Drain reports the close after them.
            c->closing = true;
            ReadData(handle);
            PostDrain(handle);
        }
    });
    return handle;
}

// Sets up a session on connections without sockets: records come in through FeedBytes, and Write
// drops what would go out. A dealer finds every other seat already in the state after the
// greeting, so an IchBin record can be fed straight away.
void TDlgNetz::BeginOfflineSession(const QString &ownName, bool dealer, int seatCount, bool withoutComputers)
{
    CloseSession();
    Reset();
    holdRecords_ = false;
    slots_[1].name = ownName;
    if (dealer) {
        seatCount_ = std::clamp(seatCount, 2, 4);
        withoutComputers_ = withoutComputers;
        role_ = DealerRole;
        state_ = Gathering;
        for (int s = 2; s <= seatCount_; ++s) {
            slots_[size_t(s)].handle = AddConnection(nullptr);
            slots_[size_t(s)].state = SlotHeraldSent;
        }
    } else {
        seatCount_ = 1;
        serverName_ = QStringLiteral("offline");
        slots_[1].handle = AddConnection(nullptr);
        role_ = ClientRole;
        state_ = AwaitHerald;
    }
    waiting_ = true;
}

void TDlgNetz::FeedBytes(int slot, const char *data, qsizetype size)
{
    if (slot < 1 || slot > seatCount_)
        return;
    const int handle = slots_[size_t(slot)].handle;
    Connection *c = Find(handle);
    if (!c || c->socket)
        return;
    c->partial.append(data, size);
    // Input may be split anywhere: 500 bytes give two records of 236, and the remaining 28 wait in
    // partial for the next call.
    while (c->partial.size() >= NetRecord::kSize) {
        c->queue.push_back(NetRecord::FromBytes(c->partial.constData()));
        c->partial.remove(0, NetRecord::kSize);
        ++read_;
    }
    if (OverCap(*c, c->partial.size())) {
        c->queue.clear();
        ConnectionClosed(handle);
        return;
    }
    // Handled directly rather than posted, so unless records are held or paused, their effects are
    // visible when this returns.
    Drain(handle);
}

// The queue is measured in bytes, so 10 queued records count as 2360. The second test uses >=
// because the read buffer is itself limited to kInputCap: a full buffer is the most that can be
// seen.
bool TDlgNetz::OverCap(const Connection &c, qint64 waiting) const
{
    return qint64(c.queue.size()) * NetRecord::kSize > kInputCap || waiting >= kInputCap;
}

// Returns before the connection stands. A failure arrives later through errorOccurred, while the
// caller is already waiting.
bool TDlgNetz::ConnectAsClient()
{
    auto *socket = new QTcpSocket(this);
    const int handle = Adopt(socket);
    connect(socket, &QTcpSocket::connected, this,
            [socket] { socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
    // Only errors before the connection stands are reported here; the end of an established one
    // comes through the disconnected signal in Adopt.
    connect(socket, &QTcpSocket::errorOccurred, this, [this, handle](QAbstractSocket::SocketError) {
        Connection *c = Find(handle);
        if (c && c->socket && c->socket->state() != QAbstractSocket::ConnectedState && !c->closing)
            ReportConnectError(handle);
    });
    slots_[1].handle = handle;
    role_ = ClientRole;
    state_ = AwaitHerald;
    SetLabels(QStringLiteral("Verbinde mit %1").arg(serverName_), QStringLiteral("Warte ..."));
    Log(QStringLiteral("Verbindung mit ") + serverName_);
    // Host names, IPv4 and IPv6 addresses alike; every address of a name is tried in turn.
    socket->connectToHost(serverName_, quint16(std::clamp(port_, 0, 65535)));
    return true;
}

void TDlgNetz::ReportConnectError(int handle)
{
    Connection *c = Find(handle);
    if (!c || !c->socket)
        return;
    // The text has to be built while the socket is still there; CloseConnection below gives it up
    // for deletion.
    const QString message = SocketErrorText(c->socket->error(), serverName_, port_, c->socket->errorString());
    Log(QStringLiteral("Socket-Fehler: ") + message);
    // The attempt is over: the connection goes, the dialog keeps waiting for "Abbruch".
    c->closing = true;
    // This also empties slot 1, own name included. role_ stays ClientRole, so the session still
    // counts as active until a button closes it.
    CloseConnection(handle);
    if (OnSocketError)
        OnSocketError(message);
}

bool TDlgNetz::ListenAsDealer()
{
    server_ = new QTcpServer(this);
    connect(server_, &QTcpServer::newConnection, this, &TDlgNetz::Accept);
    const auto port = quint16(std::clamp(port_, 0, 65535));
    // Any is dual-stack (IPv6 and IPv4); a machine without IPv6 falls back to IPv4.
    bool ok = server_->listen(QHostAddress::Any, port);
    // A port already in use is reported at once; only other failures get the second try with IPv4.
    if (!ok && server_->serverError() != QAbstractSocket::AddressInUseError)
        ok = server_->listen(QHostAddress::AnyIPv4, port);
    if (!ok) {
        const QString message = SocketErrorText(server_->serverError(), QString(), port_, server_->errorString());
        server_->deleteLater();
        server_ = nullptr;
        Reset();
        Log(QStringLiteral("Socket-Fehler: ") + message);
        if (OnSocketError)
            OnSocketError(message);
        return false;
    }
    role_ = DealerRole;
    state_ = Gathering;
    SetLabels(QStringLiteral("Warte auf Mitspieler"), QStringLiteral("Noch keiner\r\nda"));
    Log(QStringLiteral("Listen gestartet"));
    return true;
}

// Gives each new connection the lowest free slot from 2 up and greets it. Connections are refused
// once the match runs or when no slot is free.
void TDlgNetz::Accept()
{
    // One signal can stand for several waiting connections, hence the loop.
    while (server_ && server_->hasPendingConnections()) {
        QTcpSocket *socket = server_->nextPendingConnection();
        if (state_ == Running) {
            Log(QStringLiteral("Client Abgelehnt: Spiel läuft bereits."));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        int slot = 0;
        for (int s = 2; s <= seatCount_ && slot == 0; ++s)
            if (slots_[size_t(s)].handle == 0)
                slot = s;
        if (slot == 0) {
            Log(QStringLiteral("Kein Slot frei."));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        const int handle = Adopt(socket);
        slots_[size_t(slot)].handle = handle;
        Log(QStringLiteral("Client akzeptiert: Socket ") + Num(handle));
        // The herald has to be the first record on the connection: a client that receives anything
        // else first closes its session.
        Write(handle, NetRecord::MakeHerald());
        Log(QStringLiteral("Herald geschrieben: ") + QString::fromLatin1(NetRecord::kHerald));
        slots_[size_t(slot)].state = SlotHeraldSent;
        // The timer keeps the handle, not the slot: by the time it fires the slot may belong to
        // someone else.
        QTimer::singleShot(std::max(NameWaitMs, 0), this, [this, handle] { FreeUnnamed(handle); });
    }
}

// Does nothing if the match has started, the connection is gone or the name has arrived. Otherwise
// the slot becomes free and Accept can give it to the next caller.
void TDlgNetz::FreeUnnamed(int handle)
{
    const int slot = SlotOf(handle);
    if (state_ != Gathering || slot == 0 || slots_[size_t(slot)].state != SlotHeraldSent)
        return;
    Log(QStringLiteral("Kein Name von Socket %1 nach %2 ms: Slot %3 ist wieder frei.")
            .arg(handle)
            .arg(NameWaitMs)
            .arg(slot));
    CloseConnection(handle);
}

// Moves whole records from the socket to the queue. An incomplete one stays in the socket's buffer
// until the rest has come.
void TDlgNetz::ReadData(int handle)
{
    Connection *c = Find(handle);
    if (!c || !c->socket)
        return;
    QTcpSocket &socket = *c->socket;
    char buffer[NetRecord::kSize];
    while (socket.bytesAvailable() >= NetRecord::kSize) {
        if (socket.read(buffer, NetRecord::kSize) != NetRecord::kSize)
            break;
        c->queue.push_back(NetRecord::FromBytes(buffer));
        ++read_;
    }
    // A flood that the handling cannot keep up with: the peer counts as lost.
    if (OverCap(*c, socket.bytesAvailable())) {
        Log(QStringLiteral("Zu viele Daten von Socket ") + Num(handle));
        DropLater(handle);
        return;
    }
    if (!c->queue.empty() || c->closing)
        PostDrain(handle);
}

void TDlgNetz::PostDrain(int handle)
{
    Connection *c = Find(handle);
    if (!c || c->drainPosted)
        return;
    // At most one drain per connection is waiting at a time; Drain clears the flag, after which
    // new records can post another.
    c->drainPosted = true;
    // Records are handled from the event loop rather than inside the socket's
    // notification, so a modal window opened by one record still sees the next.
    QMetaObject::invokeMethod(
        this, [this, handle] { Drain(handle); }, Qt::QueuedConnection);
}

// Handles queued records in order of arrival. It can run inside itself, because handling a record
// may run the event loop, for instance through Pause; drainDepth counts these levels.
void TDlgNetz::Drain(int handle)
{
    if (Connection *c = Find(handle)) {
        c->drainPosted = false;
        // An outer handling of this connection goes on with the queue when it is back.
        if (c->drainDepth >= kMaxDrainDepth)
            return;
    }
    for (;;) {
        // Looked up again in every round, because handling the previous record may have closed the
        // connection.
        Connection *c = Find(handle);
        if (!c || c->queue.empty() || holdRecords_ || paused_)
            break;
        const NetRecord record = c->queue.front();
        // Taken out before it is handled, so a nested Drain goes on with the next record instead
        // of repeating this one.
        c->queue.pop_front();
        ++c->drainDepth;
        Handle(handle, record);
        if ((c = Find(handle)))
            --c->drainDepth;
    }
    Connection *c = Find(handle);
    // The close is reported only by the outermost level and after the last record, so a final move
    // sent just before the disconnect still counts.
    if (c && c->closing && c->queue.empty() && c->drainDepth == 0 && !holdRecords_ && !paused_)
        ConnectionClosed(handle);
}

// Drops the connection at once, unsent data included, and frees its slot. No event is raised;
// ConnectionClosed adds those.
void TDlgNetz::CloseConnection(int handle)
{
    const auto it = connections_.find(handle);
    if (it == connections_.end())
        return;
    std::unique_ptr<Connection> c = std::move(it->second);
    connections_.erase(it);
    if (c->socket) {
        c->socket->disconnect(this);
        Retire(c->socket, false);
    }
    const int slot = SlotOf(handle);
    if (slot > 0)
        slots_[size_t(slot)] = Slot{};
}

void TDlgNetz::ConnectionClosed(int handle)
{
    // Read first, because CloseConnection clears the slot that OnLost needs.
    const int slot = SlotOf(handle);
    Log(QStringLiteral("Close kam von ") + Num(slot));
    CloseConnection(handle);
    if (slot == 0)
        return;
    Log(QStringLiteral("Verbindung von ") + Num(slot) + QStringLiteral(" beendet."));
    if (state_ == Running) {
        if (OnLost)
            OnLost(slot);
    } else if (role_ == ClientRole && OnSocketError) {
        // Before the start the dealer closed (or refused) us: the dialog waits for "Abbruch".
        OnSocketError(QStringLiteral("Der Kartengeber %1 hat die Verbindung beendet.").arg(serverName_));
    }
}

// The drop is posted because callers such as Distribute are still looping over the slots. The
// queue is discarded at once when the call runs, but during a pause the close itself waits for
// PauseRecords.
void TDlgNetz::DropLater(int handle)
{
    QMetaObject::invokeMethod(
        this,
        [this, handle] {
            if (Connection *c = Find(handle)) {
                c->queue.clear();
                if (paused_)
                    c->dropWaiting = true;
                else
                    ConnectionClosed(handle);
            }
        },
        Qt::QueuedConnection);
}

// --- writing -----------------------------------------------------------------------------------

void TDlgNetz::Write(int handle, const NetRecord &record)
{
    Connection *c = Find(handle);
    if (!c || !c->socket || c->closing)
        return;
    c->socket->write(record.Data(), NetRecord::kSize);
    ++written_;
    // Unsent data grows when a peer stops reading. Setting closing makes later writes to it do
    // nothing until the posted drop removes it.
    if (c->socket->bytesToWrite() > kOutputCap) {
        Log(QStringLiteral("Socket ") + Num(handle) + QStringLiteral(" nimmt keine Daten mehr an."));
        c->closing = true;
        DropLater(handle);
    }
}

// A client sends its record unchanged to the dealer. The dealer makes one copy per connected slot,
// since the seat as that player sees it and the receiver's own slot differ from copy to copy.
void TDlgNetz::Distribute(const NetRecord &record)
{
    if (role_ == ClientRole) {
        Write(slots_[1].handle, record);
        return;
    }
    if (role_ != DealerRole)
        return;
    for (int slot = 2; slot <= seatCount_; ++slot) {
        if (slots_[size_t(slot)].handle <= 0)
            continue;
        NetRecord copy = record;
        copy.SetSeat(RotateSeat(record.Seat(), slot, seatCount_));
        copy.SetInt(NetRecord::OffToSeat, slot);
        copy.SetInt(NetRecord::OffSeats, seatCount_);
        Write(slots_[size_t(slot)].handle, copy);
    }
}

// Waits in slices of 20 ms and lets events run after each: 50 ms become 20, 20 and 10. Because
// events run here, even with a pause of 0, other records may be handled before the calling Sende
// method returns.
void TDlgNetz::Pause()
{
    int rest = std::max(SendPauseMs, 0);
    while (rest >= 20 && !ZZQuitRequest::Requested()) {
        QThread::msleep(20);
        rest -= 20;
        QCoreApplication::processEvents();
    }
    if (rest > 0 && !ZZQuitRequest::Requested())
        QThread::msleep(ulong(rest));
    QCoreApplication::processEvents();
}

void TDlgNetz::SendeInfo(int seat, const QString &keyword, const QString &text)
{
    Log(QStringLiteral("SendeInfo: ") + Num(seat) + QLatin1Char(' ') + keyword + QLatin1Char(' ') + text);
    Distribute(NetRecord::MakeInfo(seat, keyword, text));
    Pause();
}

void TDlgNetz::SendeSpieler(int seat, const QString &name)
{
    if (role_ != DealerRole)
        return;
    Log(QStringLiteral("SendeSpieler: ") + Num(seat) + QLatin1Char(' ') + name);
    Distribute(NetRecord::MakeString(NetRecord::Spieler, seat, name, NetRecord::MaxName));
    Pause();
}

void TDlgNetz::SendeNeuePartie()
{
    if (role_ != DealerRole)
        return;
    Log(QStringLiteral("SendeNeuePartie:"));
    // The number of seats is not passed here: Distribute writes it into OffSeats, where the
    // receiver reads it.
    Distribute(NetRecord::MakeInts(NetRecord::NeuePartie, 0));
    Pause();
}

void TDlgNetz::SendeAusteilen(int seat)
{
    if (role_ != DealerRole)
        return;
    Log(QStringLiteral("SendeAusteilen: ") + Num(seat));
    Distribute(NetRecord::MakeInts(NetRecord::Austeilen, seat));
    Pause();
}

void TDlgNetz::SendeIstDran(int seat, int ruleState)
{
    if (role_ != DealerRole)
        return;
    if (LogShown())
        Log(QStringLiteral("SendeIstDran: ") + Num(seat) + QLatin1Char(' ') + Num(ruleState));
    Distribute(NetRecord::MakeInts(NetRecord::IstDran, seat, ruleState));
}

void TDlgNetz::SendeKarte(int seat, int suit, int value, int ruleState)
{
    if (LogShown())
        Log(QStringLiteral("SendeKarte: %1 %2 %3 %4").arg(seat).arg(suit).arg(value).arg(ruleState));
    Distribute(NetRecord::MakeInts(NetRecord::Karte, seat, suit, value, ruleState));
}

void TDlgNetz::SendeZiehen(int seat, int ruleState, bool played, bool runde)
{
    if (LogShown())
        Log(QStringLiteral("SendeZiehen: %1 %2").arg(seat).arg(ruleState) +
            (played ? QStringLiteral(" NEIN") : QStringLiteral(" JA")));
    Distribute(NetRecord::MakeZiehen(seat, ruleState, played, runde));
}

void TDlgNetz::SendeSync()
{
    if (role_ != DealerRole)
        return;
    const uint32_t seed = random_.Seed();
    if (LogShown())
        Log(QStringLiteral("SendeSync: ") + QString::number(seed));
    // The unsigned seed travels as the same 32 bits in a signed field: 4294967295 goes out as -1
    // and is turned back on arrival.
    Distribute(NetRecord::MakeInts(NetRecord::Sync, 0, int32_t(seed)));
}

// --- receiving ---------------------------------------------------------------------------------

void TDlgNetz::Handle(int handle, const NetRecord &record)
{
    // Looked up for each record, as DealerStart can move a connection to another slot.
    const int slot = SlotOf(handle);
    if (slot == 0) {
        Log(QStringLiteral("Client unbekannt: ") + Num(handle));
        return;
    }
    if (LogShown())
        Log(QStringLiteral("Daten für ") + Num(slot) + QStringLiteral(" auszuwerten."));
    switch (state_) {
    case Gathering:
        HandleName(slot, record);
        break;
    case AwaitHerald:
        HandleHerald(record);
        break;
    case Named:
        HandleNamed(record);
        break;
    case Running:
        HandleRunning(slot, record);
        break;
    default:
        break;
    }
}

QString TDlgNetz::NameList() const
{
    QStringList names{slots_[1].name};
    for (int s = 2; s <= seatCount_; ++s)
        if (slots_[size_t(s)].handle > 0)
            names << slots_[size_t(s)].name;
    return names.join(QStringLiteral(", "));
}

// Accepts one name per connection: the slot must still be in the state after the greeting, so a
// second IchBin is ignored.
void TDlgNetz::HandleName(int slot, const NetRecord &record)
{
    if (record.RecordKind() != NetRecord::IchBin || slots_[size_t(slot)].state != SlotHeraldSent)
        return;
    Slot &s = slots_[size_t(slot)];
    s.state = SlotNamed;
    s.name = record.Name();
    Log(QStringLiteral("Name angekommen: ") + s.name);
    const QString list = NameList();
    SetLabels(wasPassiert_, list);
    Log(QStringLiteral("Melde Spieler: ") + list);
    // Distribute would also write to players who have not given a name yet, so the list goes out
    // slot by slot.
    for (int b = 2; b <= seatCount_; ++b) {
        if (slots_[size_t(b)].state != SlotNamed)
            continue;
        NetRecord dabei = NetRecord::MakeString(NetRecord::Dabei, 0, list, NetRecord::MaxList);
        dabei.SetInt(NetRecord::OffToSeat, b);
        dabei.SetInt(NetRecord::OffSeats, seatCount_);
        Write(slots_[size_t(b)].handle, dabei);
    }
    if (OnNameArrived)
        OnNameArrived();
    // The callback may have started the match or closed the session; going on would start it a
    // second time or without a session.
    if (state_ != Gathering)
        return;
    // A slot that is connected but not yet named waits too: started without
    // its name, that player would stay nameless on every table.
    for (int b = 2; b <= seatCount_; ++b)
        if (slots_[size_t(b)].handle == 0 || slots_[size_t(b)].state != SlotNamed)
            return;
    Log(QStringLiteral("Alle Spieler da. Los Geht's"));
    DealerStart();
}

// Fixes the seats, tells the clients and ends the wait. The order matters: empty slots are closed
// up before Los goes out, since it carries the final number of seats.
void TDlgNetz::DealerStart()
{
    if (withoutComputers_) {
        // Going from the top down means the slots above b are already filled. With slots 2 and 4
        // taken and 3 empty, slot 4 moves to 3 and the count drops from 4 to 3.
        for (int b = seatCount_; b >= 2; --b) {
            if (slots_[size_t(b)].handle != 0)
                continue;
            for (int m = b; m < seatCount_; ++m)
                slots_[size_t(m)] = slots_[size_t(m + 1)];
            slots_[size_t(seatCount_)] = Slot{};
            --seatCount_;
        }
    }
    state_ = Running;
    Distribute(NetRecord::MakeInts(NetRecord::Los, 0, seatCount_));
    // Mixes the seating of the other players; with two seats there is nothing to mix. Whole slots
    // are swapped, so name and handle stay together. With 4 seats, 8 rounds over slots 3 and 4
    // make 16 draws.
    if (seatCount_ > 2)
        for (int i = 0; i < 2 * seatCount_; ++i)
            for (int b = 3; b <= seatCount_; ++b)
                if (random_.Draw(6) >= 2)
                    std::swap(slots_[size_t(b)], slots_[2]);
    EndWait(true);
}

void TDlgNetz::HandleHerald(const NetRecord &record)
{
    if (record.IsHerald()) {
        SetLabels(wasPassiert_, QStringLiteral("Hat geklappt.\r\nWarte auf Spielstart ..."));
        Write(slots_[1].handle, NetRecord::MakeString(NetRecord::IchBin, 0, slots_[1].name, NetRecord::MaxName));
        Log(QStringLiteral("Client schreibt ICHBIN ") + slots_[1].name.left(NetRecord::MaxName));
        state_ = Named;
        return;
    }
    // The wait is not ended here, so the message set below stays on show until a button is
    // pressed. The labels come after the closing because they describe its result.
    CloseSession();
    SetLabels(wasPassiert_, QStringLiteral("Server nicht erkannt.\r\nVerbindung beendet."));
    Log(QStringLiteral("Verbindung beendet."));
}

void TDlgNetz::HandleNamed(const NetRecord &record)
{
    if (record.RecordKind() == NetRecord::Dabei) {
        Log(QStringLiteral("Anzeige DABEI"));
        // Name reads up to the end of the record, so it also holds the longer list of up to 150
        // characters.
        SetLabels(wasPassiert_, QStringLiteral("Mit dabei:\r\n%1\r\n\r\nWarte auf Spielstart ...").arg(record.Name()));
    } else if (record.RecordKind() == NetRecord::Los) {
        const int players = record.Int(NetRecord::OffInt1);
        // A bad count leaves the state as it is, and a later valid Los can still start the match.
        if (players < 2 || players > 4) {
            Ignored(QStringLiteral("LOS mit ") + Num(players) + QStringLiteral(" Spielern"));
            return;
        }
        matchSeats_ = players;
        Log(QStringLiteral("Verbindung steht"));
        state_ = Running;
        // From here on records are held until StartSession resumes them, so those sent right
        // behind Los are not lost.
        EndWait(true);
    }
}

void TDlgNetz::HandleRunning(int slot, const NetRecord &record)
{
    if (LogShown())
        Log(QStringLiteral("Übermittlung für Client ") + Num(slot));
    const bool dealer = role_ == DealerRole;
    const uint8_t kind = record.RecordKind();
    // A client's records carry its own view: the dealer takes the slot as its seat.
    const int seat = dealer ? slot : record.Seat();
    // From a client the dealer accepts only cards, draws and messages; deals, turns and seeds come
    // from the dealer alone.
    if (dealer && kind != NetRecord::Karte && kind != NetRecord::Ziehen && kind != NetRecord::Info)
        return;
    // These three kinds are let through because they may carry seat 0; Info gets its own seat
    // check further down.
    if (!dealer && kind != NetRecord::Info && kind != NetRecord::NeuePartie && kind != NetRecord::Sync &&
        !ValidSeat(seat)) {
        // Kinds above Ziehen, such as a late Dabei, are dropped without a log line.
        if (kind <= NetRecord::Ziehen)
            Ignored(QStringLiteral("Art ") + Num(kind) + QStringLiteral(" für Platz ") + Num(seat));
        return;
    }
    switch (kind) {
    case NetRecord::Info: {
        const QString keyword = record.Keyword();
        // Clients can pass only chat to the dealer; any other keyword is dropped.
        if (dealer && keyword != QLatin1String("CHAT"))
            return;
        if (seat != 0 && !dealer && !ValidSeat(seat)) {
            Ignored(QStringLiteral("Info für Platz ") + Num(seat));
            return;
        }
        const QString text = record.InfoText();
        Log(QStringLiteral("RecvInfo: ") + Num(record.Seat()) + QLatin1Char(' ') + keyword + QLatin1Char(' ') + text);
        if (OnInfo)
            OnInfo(seat, keyword, text);
        break;
    }
    case NetRecord::Spieler: {
        const QString name = record.Name();
        Log(QStringLiteral("RecvSpieler: ") + Num(seat) + QLatin1Char(' ') + name);
        if (OnName)
            OnName(seat, name);
        break;
    }
    case NetRecord::NeuePartie: {
        const int players = record.Seats();
        if (players < 2 || players > 4) {
            Ignored(QStringLiteral("NeuePartie mit ") + Num(players) + QStringLiteral(" Spielern"));
            return;
        }
        // Set before the callback, so that the new number of seats already applies while it runs.
        matchSeats_ = players;
        Log(QStringLiteral("RecvNeuePartie: ") + Num(players));
        if (OnNewMatch)
            OnNewMatch(players);
        break;
    }
    case NetRecord::Austeilen:
        Log(QStringLiteral("RecvAusteilen: ") + Num(seat));
        if (OnDeal)
            OnDeal(seat);
        break;
    case NetRecord::IstDran: {
        const int ruleState = record.Int(NetRecord::OffInt1);
        // Both ends of the range are allowed: -1 and 22 pass, -2 and 23 are dropped before the
        // turn is reported.
        if (ruleState < -1 || ruleState > 22) {
            Ignored(QStringLiteral("IstDran mit Regel ") + Num(ruleState));
            return;
        }
        if (LogShown())
            Log(QStringLiteral("RecvIstDran: ") + Num(seat) + QLatin1Char(' ') + Num(ruleState));
        if (OnTurn)
            OnTurn(seat, ruleState);
        break;
    }
    case NetRecord::Karte: {
        const int suit = record.Int(NetRecord::OffInt1), value = record.Int(NetRecord::OffInt2);
        // Suit 1 to 4 and value 1 to 8 give 32 possible cards; anything else is dropped and OnCard
        // is not called.
        if (suit < 1 || suit > 4 || value < 1 || value > 8) {
            Ignored(QStringLiteral("Karte %1 %2").arg(suit).arg(value));
            return;
        }
        const int ruleState = record.Int(NetRecord::OffInt3);
        if (LogShown())
            Log(QStringLiteral("RecvKarte: %1 %2 %3 %4").arg(seat).arg(suit).arg(value).arg(ruleState));
        if (OnCard)
            OnCard(seat, suit, value, ruleState);
        break;
    }
    case NetRecord::Ziehen: {
        const int ruleState = record.Int(NetRecord::OffInt1);
        const bool played = record.Played();
        if (LogShown())
            Log(QStringLiteral("RecvZiehen: %1 %2").arg(seat).arg(ruleState) +
                (played ? QStringLiteral(" NEIN") : QStringLiteral(" JA")));
        if (OnDraw)
            OnDraw(seat, ruleState, played, record.RundeFlag());
        break;
    }
    case NetRecord::Sync: {
        const auto seed = uint32_t(record.Int(NetRecord::OffInt1));
        if (LogShown())
            Log(QStringLiteral("RecvSync: ") + QString::number(seed));
        // Records of one connection are handled in order, so what the dealer sends after the seed
        // meets a generator already set to it.
        random_.SetSeed(seed);
        break;
    }
    default:
        break;
    }
}
