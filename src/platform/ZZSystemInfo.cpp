// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ZZSystemInfo.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QSysInfo>

#include <netdb.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace ZZSystemInfo
{

// Finds the owner's name in the passwd database and builds the text that describes this computer
// from its host name and IPv4 addresses. ComputerDescription without arguments passes the system's
// host name and ResolveHost to its overload, which does the filtering, so another resolver can
// take the lookup's place. ResolveHost gathers addresses unfiltered, loopback and duplicates
// included; a failed lookup yields nothing, even if interfaces have addresses.
QString FullNameFromGecos(const QString &gecos)
{
    return gecos.section(QLatin1Char(','), 0, 0).trimmed();
}

QString OwnerName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit; 16384 bytes then serve.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    // A user without an entry is no error here: the call returns 0 and leaves found null. The
    // entry's strings lie in buffer, so they are converted before it goes.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_gecos)
        return QString();
    return FullNameFromGecos(QString::fromLocal8Bit(found->pw_gecos));
}

std::optional<HostEntry> ResolveHost(const QString &hostName)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // One socket type, or each address could be listed once per type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo *found = nullptr;
    if (hostName.isEmpty() || getaddrinfo(hostName.toLocal8Bit().constData(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    HostEntry entry;
    if (found->ai_canonname)
        entry.canonicalName = QString::fromLocal8Bit(found->ai_canonname);
    for (const addrinfo *ai = found; ai; ai = ai->ai_next)
        entry.addresses << QHostAddress(ai->ai_addr).toString();
    freeaddrinfo(found);
    // The host entry often names only a loopback address, which is of no use
    // to the other players; the interfaces' own addresses follow it.
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            entry.addresses << a.toString();
    return entry;
}

QString ComputerDescription(const QString &hostName, const HostResolver &resolve)
{
    if (hostName.isEmpty())
        return QStringLiteral("unbekannt");
    const std::optional<HostEntry> entry = resolve(hostName);
    if (!entry)
        return hostName;
    QString text = hostName;
    QStringList shown;
    for (const QString &a : entry->addresses) {
        const QHostAddress address(a);
        if (shown.size() == 2)
            break;
        // A loopback address, then A, A and B leave A and B.
        if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback() || shown.contains(a))
            continue;
        shown << a;
        text += QLatin1Char('\n') + a;
    }
    return text;
}

QString ComputerDescription()
{
    return ComputerDescription(QSysInfo::machineHostName(), ResolveHost);
}

} // namespace ZZSystemInfo
