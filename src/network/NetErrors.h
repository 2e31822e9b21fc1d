// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractSocket>
#include <QString>

// A failure of the socket layer as a German sentence for a message box; host
// is the server name (empty for the dealer's own port).
QString SocketErrorText(QAbstractSocket::SocketError error, const QString &host, int port, const QString &detail);
