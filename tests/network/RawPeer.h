// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "network/NetRecord.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

#include <functional>
#include <memory>

// Runs the event loop until done (false after the timeout).
inline bool PumpUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Runs the event loop for a while.
inline void Settle(int ms = 50)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A peer written in the test: it reads and writes the records byte by byte,
// so it can send what our own program never would.
struct RawPeer {
    std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
    QByteArray in;
    bool closed = false;

    explicit RawPeer(QTcpSocket *adopted = nullptr)
    {
        if (adopted)
            socket.reset(adopted);
        QObject::connect(socket.get(), &QTcpSocket::readyRead, [this] { in += socket->readAll(); });
        QObject::connect(socket.get(), &QTcpSocket::disconnected, [this] { closed = true; });
    }
    void Connect(int port) { socket->connectToHost(QStringLiteral("127.0.0.1"), quint16(port)); }
    int Count() const { return int(in.size() / NetRecord::kSize); }
    NetRecord At(int i) const { return NetRecord::FromBytes(in.constData() + i * NetRecord::kSize); }
    void Send(const NetRecord &r) { socket->write(r.Data(), NetRecord::kSize); }
    void SendBytes(const QByteArray &bytes)
    {
        socket->write(bytes);
        socket->flush();
    }
};

