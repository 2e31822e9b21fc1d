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

QString FullNameFromGecos(const QString &gecos)
{
    return gecos.section(QLatin1Char(','), 0, 0).trimmed();
}

QString OwnerName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_gecos)
        return QString();
    return FullNameFromGecos(QString::fromLocal8Bit(found->pw_gecos));
}

QString DescribeComputer(const QString &computerName, bool resolved, const QString &hostName,
                         const QStringList &addresses)
{
    const QString name = computerName.isEmpty() ? QStringLiteral("unbekannt") : computerName;
    if (!resolved)
        return name;
    QString text = hostName.isEmpty() ? name : hostName;
    for (const QString &a : addresses.mid(0, 2))
        text += QLatin1Char('\n') + a;
    return text;
}

QString ComputerDescription()
{
    const QString name = QSysInfo::machineHostName();
    if (name.isEmpty())
        return DescribeComputer(name, false, QString(), {});
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo *found = nullptr;
    if (getaddrinfo(name.toLocal8Bit().constData(), nullptr, &hints, &found) != 0 || !found)
        return DescribeComputer(name, false, QString(), {});
    const QString hostName = found->ai_canonname ? QString::fromLocal8Bit(found->ai_canonname) : name;
    // The host entry often names only a loopback address, which is of no use to
    // the other players; the interfaces' own addresses then take its place.
    QStringList addresses;
    auto add = [&](const QHostAddress &a) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !addresses.contains(a.toString()))
            addresses << a.toString();
    };
    for (const addrinfo *ai = found; ai; ai = ai->ai_next)
        add(QHostAddress(ai->ai_addr));
    freeaddrinfo(found);
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        add(a);
    return DescribeComputer(name, true, hostName, addresses);
}

} // namespace ZZSystemInfo
