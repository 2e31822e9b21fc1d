// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/ResultExtras.h"

#include <algorithm>

namespace ResultExtras
{

// Ranks the seats of a match and words its winner line. Both functions clamp the player count to 0
// ... 4, so they stay inside the five-element arrays, and read seats from index 1. A place is one
// more than the number of higher totals: 30, 50 and 50 give places 3, 1 and 1.
std::array<int, 5> Places(int players, const std::array<int, 5> &totals)
{
    std::array<int, 5> places{};
    players = std::clamp(players, 0, 4);
    for (int seat = 1; seat <= players; ++seat) {
        places[seat] = 1;
        for (int other = 1; other <= players; ++other)
            if (totals[other] > totals[seat])
                ++places[seat];
    }
    return places;
}

QString WinnerLine(int players, const std::array<int, 5> &totals, const QStringList &names)
{
    players = std::clamp(players, 0, 4);
    if (players == 0)
        return {};
    int best = totals[1];
    for (int seat = 2; seat <= players; ++seat)
        best = std::max(best, totals[seat]);
    QStringList winners;
    for (int seat = 1; seat <= players; ++seat)
        if (totals[seat] == best)
            winners << names.value(seat - 1);
    // At least one seat holds the best total, so the list is not empty. Taking the last name off
    // lets "A, B und C" be joined, and what remains tells singular from plural below.
    QString who = winners.takeLast();
    if (!winners.isEmpty())
        who = winners.join(QStringLiteral(", ")) + QStringLiteral(" und ") + who;
    const QString points = best == 1 || best == -1 ? QStringLiteral("%1 Punkt").arg(best) : QStringLiteral("%1 Punkten").arg(best);
    return QStringLiteral("%1 %2 die Partie mit %3.")
        .arg(who, winners.isEmpty() ? QStringLiteral("gewinnt") : QStringLiteral("gewinnen"), points);
}

} // namespace ResultExtras
