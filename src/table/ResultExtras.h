// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <array>

// What a player reads beside the totals: the places by total (equal totals
// share a place) and the winner line at the end of a match. Seats 1 ... 4,
// index 0 unused, like the engine's totals.
namespace ResultExtras
{

// Place of every seat 1 ... players by its total, highest first; 0 for seats that do not play.
std::array<int, 5> Places(int players, const std::array<int, 5> &totals);
// "Lotte Rie gewinnt die Partie mit 399 Punkten."; several with the highest
// total win together; empty without a seat that plays.
QString WinnerLine(int players, const std::array<int, 5> &totals, const QStringList &names);

} // namespace ResultExtras
