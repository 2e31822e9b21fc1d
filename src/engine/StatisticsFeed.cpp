// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StatisticsFeed.h"

#include "engine/TZZEngine.h"
#include "options/TDlgTeilnehmer.h"

namespace StatisticsFeed
{

// Decides whether the running match counts and of which kind, then loads the figures, adds seat
// 1's result and saves them; when KindOf returns false the store is left untouched, though `kind`
// may already be set.
bool KindOf(const TZZEngine &engine, MatchStatistics::Kind &kind)
{
    switch (engine.GameMode) {
    case TZZEngine::Client:
    case TZZEngine::Dealer:
        kind = MatchStatistics::Network;
        return true;
    case TZZEngine::Alone:
        // In the demonstration the computer plays seat 1.
        kind = MatchStatistics::Alone;
        return engine.Teilnehmer().IsLocal(1);
    default:
        return false;
    }
}

void GameEnded(const TZZEngine &engine, MatchStatistics &statistics, TZZRegistry &store)
{
    MatchStatistics::Kind kind;
    if (!KindOf(engine, kind))
        return;
    statistics.Load(store);
    statistics.GameEnded(kind, engine.Players, engine.FirstFinisher == 1);
    statistics.Save(store);
}

void MatchEnded(const TZZEngine &engine, MatchStatistics &statistics, TZZRegistry &store)
{
    MatchStatistics::Kind kind;
    if (!KindOf(engine, kind))
        return;
    bool won = true;
    // Ties count as won: with totals 120, 120 and 90 seat 1 wins, with 121 at seat 2 it does not.
    // Seats above Players are left out.
    for (int seat = 2; seat <= engine.Players && seat <= 4; ++seat)
        won = won && engine.Totals[seat] <= engine.Totals[1];
    statistics.Load(store);
    statistics.MatchEnded(kind, engine.Players, engine.Totals[1], won);
    statistics.Save(store);
}

} // namespace StatisticsFeed
