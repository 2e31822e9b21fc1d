// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Who and where this machine is: the owner's name and the network
// description shown to other players.
namespace ZZSystemInfo
{

// The full name of the user's passwd entry (the part before the first comma);
// empty when there is none.
QString OwnerName();
// The part of a passwd comment field before the first comma.
QString FullNameFromGecos(const QString &gecos);

// What a name lookup found: the canonical name of the host entry (shown
// nowhere: a hosts file often lists the machine as an alias of "localhost")
// and every address it knows of, in dotted decimal notation.
struct HostEntry {
    QString canonicalName;
    QStringList addresses;
};
using HostResolver = std::function<std::optional<HostEntry>(const QString &hostName)>;

// The system's lookup: the host entry's IPv4 addresses, then those of the
// machine's interfaces; nothing when the name cannot be resolved.
std::optional<HostEntry> ResolveHost(const QString &hostName);

// The machine's host name, then its first two addresses that are not
// loopback, one per line; only the name when it cannot be resolved,
// "unbekannt" without a name.
QString ComputerDescription();
QString ComputerDescription(const QString &hostName, const HostResolver &resolve);

} // namespace ZZSystemInfo
