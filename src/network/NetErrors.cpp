// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/NetErrors.h"

#include <array>

namespace
{

struct ErrorText {
    QAbstractSocket::SocketError error;
    const char16_t *text; // %1 host, %2 port
};

// The array size is fixed, so a new entry needs a higher count too. Each error appears once, so
// the order does not affect the result.
constexpr std::array<ErrorText, 9> kTexts = {{
    {QAbstractSocket::ConnectionRefusedError,
     u"Der Rechner %1 hat die Verbindung abgelehnt: Dort wartet kein Kartengeber an Port %2."},
    {QAbstractSocket::HostNotFoundError, u"Der Rechner %1 ist nicht bekannt. Bitte den Servernamen prüfen."},
    {QAbstractSocket::AddressInUseError,
     u"Port %2 ist schon belegt: Auf diesem Rechner wartet bereits ein anderes Programm an diesem Port."},
    {QAbstractSocket::SocketAccessError, u"Port %2 darf von diesem Programm nicht geöffnet werden."},
    {QAbstractSocket::SocketTimeoutError, u"Der Rechner %1 antwortet nicht (Zeitüberschreitung)."},
    {QAbstractSocket::NetworkError, u"Das Netzwerk ist nicht erreichbar."},
    {QAbstractSocket::RemoteHostClosedError, u"Der Rechner %1 hat die Verbindung beendet."},
    {QAbstractSocket::SocketAddressNotAvailableError, u"Die Adresse für Port %2 gibt es auf diesem Rechner nicht."},
    {QAbstractSocket::UnsupportedSocketOperationError,
     u"Diese Art von Netzwerkverbindung wird auf diesem Rechner nicht unterstützt."},
}};

} // namespace

// The placeholders are filled with replace() because QString::arg() fills the lowest number
// present: in a text with only %2, the host would land where the port belongs. AddressInUseError
// with port 9799 gives "Port 9799 ist schon belegt" and ignores the host.
QString SocketErrorText(QAbstractSocket::SocketError error, const QString &host, int port, const QString &detail)
{
    for (const ErrorText &t : kTexts)
        if (t.error == error)
            return QString::fromUtf16(t.text)
                .replace(QLatin1String("%1"), host)
                .replace(QLatin1String("%2"), QString::number(port));
    // Errors outside the table show their number and the caller's detail text, which is not used
    // otherwise.
    return QStringLiteral("Netzwerkfehler %1: %2").arg(int(error)).arg(detail);
}
