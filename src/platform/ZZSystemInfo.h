#pragma once

#include <QString>
#include <QStringList>

// Who and where this machine is: the owner's name and the network
// description shown to other players.
namespace ZZSystemInfo
{

// The full name of the user's passwd entry (the part before the first comma);
// empty when there is none.
QString OwnerName();
// The part of a passwd comment field before the first comma.
QString FullNameFromGecos(const QString &gecos);

// The host name, then up to two addresses, one per line; only the computer
// name when the host name cannot be resolved, "unbekannt" without a name.
QString ComputerDescription();
// The same text from what the lookups found (resolved: the host name could be
// resolved; addresses in dotted decimal notation).
QString DescribeComputer(const QString &computerName, bool resolved, const QString &hostName,
                         const QStringList &addresses);

} // namespace ZZSystemInfo
