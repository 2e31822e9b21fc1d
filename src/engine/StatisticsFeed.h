// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/MatchStatistics.h"

class TZZEngine;
class TZZRegistry;

// What the end of a single game and the end of a match add to the person's
// statistics (seat 1), read from the engine when the table is told of them:
// the interim result and the best list of a finished match. The
// demonstration counts nothing. Each change rereads the stored figures
// first, so two running instances add up rather than overwrite each other.
namespace StatisticsFeed
{

// The kind of the running match; false when it does not count (the demonstration, no match).
bool KindOf(const TZZEngine &engine, MatchStatistics::Kind &kind);
// Won: the person laid the last card first.
void GameEnded(const TZZEngine &engine, MatchStatistics &statistics, TZZRegistry &store);
// Won: no seat of the match has a higher total (equal highest totals win together).
void MatchEnded(const TZZEngine &engine, MatchStatistics &statistics, TZZRegistry &store);

} // namespace StatisticsFeed
