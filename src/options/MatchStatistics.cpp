// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/MatchStatistics.h"

#include "options/TZZRegistry.h"

#include <QString>

#include <algorithm>

namespace
{

using Figures = MatchStatistics::Figures;

// Ties the name a figure is stored under to its member, so that Load, Save and Normalise loop over
// one table; a figure left out of it would be neither stored nor brought into range.
struct FieldInfo {
    const char *name;
    int Figures::*field;
};
constexpr FieldInfo kFields[] = {
    {"Partien", &Figures::matches},        {"PartienGewonnen", &Figures::matchesWon},
    {"Spiele", &Figures::games},           {"SpieleGewonnen", &Figures::gamesWon},
    {"BestePunkte", &Figures::bestPoints}, {"PunkteSumme", &Figures::pointsSum},
    {"Serie", &Figures::streak},           {"LaengsteSerie", &Figures::longestStreak},
};
// Value names: kind, seat count, field ("Allein3Partien", "NetzGesamtSpiele").
const char *const kKindNames[MatchStatistics::kKindCount] = {"Allein", "Netz"};
// Indexed by the result of Column: 0 is the total, 1 to 3 are two to four seats.
const char *const kColumnNames[4] = {"Gesamt", "2", "3", "4"};

QString ValueName(int kind, int column, const FieldInfo &field)
{
    return QLatin1String(kKindNames[kind]) + QLatin1String(kColumnNames[column]) + QLatin1String(field.name);
}

int Bounded(int value)
{
    return std::clamp(value, 0, MatchStatistics::kMaxFigure);
}

// The sum is formed in long long and capped before it is narrowed to int: 999999999 + 5 gives
// 1000000000, and a full figure stays there.
int Added(int figure, int amount)
{
    return Bounded(int(std::min<long long>(MatchStatistics::kMaxFigure, (long long)figure + amount)));
}

// Figures that cannot be together (more won than played, a run longer than
// the wins) are brought back to what they could be.
void Normalise(Figures &f)
{
    for (const FieldInfo &field : kFields)
        f.*field.field = Bounded(f.*field.field);
    // The order matters, as each limit must be corrected before it is used: matches 5, won 9,
    // longest run 7 and run 8 become 5, 5, 5 and 5.
    f.matchesWon = std::min(f.matchesWon, f.matches);
    f.gamesWon = std::min(f.gamesWon, f.games);
    f.longestStreak = std::min(f.longestStreak, f.matchesWon);
    f.streak = std::min(f.streak, f.longestStreak);
    // No match counts below 0 points, so the best one cannot exceed the sum.
    f.bestPoints = std::min(f.bestPoints, f.pointsSum);
    if (f.matches == 0)
        f.bestPoints = f.pointsSum = 0;
}

} // namespace

int MatchStatistics::Figures::AveragePoints() const
{
    if (matches <= 0)
        return -1;
    // Half the divisor is added to round to the nearest, halves up: 10 points in 4 matches give 12
    // / 4 = 3.
    return int(((long long)pointsSum + matches / 2) / matches);
}

int MatchStatistics::Column(int players)
{
    if (players == kAllSeats)
        return 0;
    return players >= 2 && players <= 4 ? players - 1 : -1;
}

const MatchStatistics::Figures &MatchStatistics::Of(Kind kind, int players) const
{
    // Static, because the caller gets a reference that must outlive this call.
    static const Figures none;
    const int column = Column(players);
    if (kind < 0 || kind >= kKindCount || column < 0)
        return none;
    return figures_[kind][column];
}

void MatchStatistics::GameEnded(Kind kind, int players, bool won)
{
    const int column = Column(players);
    // Column 0 is refused too: a finished game has a definite seat count, and the loop below adds
    // the total itself.
    if (kind < 0 || kind >= kKindCount || column <= 0)
        return;
    for (int c : {0, column}) {
        Figures &f = figures_[kind][c];
        f.games = Added(f.games, 1);
        if (won)
            f.gamesWon = Added(f.gamesWon, 1);
    }
}

void MatchStatistics::MatchEnded(Kind kind, int players, int points, bool won)
{
    const int column = Column(players);
    if (kind < 0 || kind >= kKindCount || column <= 0)
        return;
    points = Bounded(points);
    // The total keeps its own run across seat counts: a win with two seats and then one with three
    // make it 2, while each seat count has 1.
    for (int c : {0, column}) {
        Figures &f = figures_[kind][c];
        // Must come before matches is raised, since 0 there marks the first match, whose points
        // are taken as they are.
        f.bestPoints = f.matches == 0 ? points : std::max(f.bestPoints, points);
        f.matches = Added(f.matches, 1);
        f.pointsSum = Added(f.pointsSum, points);
        if (won) {
            f.matchesWon = Added(f.matchesWon, 1);
            f.streak = Added(f.streak, 1);
            f.longestStreak = std::max(f.longestStreak, f.streak);
        } else {
            f.streak = 0;
        }
    }
}

void MatchStatistics::Load(TZZRegistry &store)
{
    // Cleared first, so a section that does not open leaves zeros; counts not yet saved are lost.
    Reset();
    if (!store.OpenSection(false, QLatin1String(kSection), false))
        return;
    for (int kind = 0; kind < kKindCount; ++kind)
        for (int column = 0; column < 4; ++column) {
            Figures &f = figures_[kind][column];
            for (const FieldInfo &field : kFields)
                f.*field.field = store.ReadIntegerDef(ValueName(kind, column, field), 0);
            // Only after the whole column is read, as the figures limit one another.
            Normalise(f);
        }
    store.CloseSection();
}

void MatchStatistics::Save(TZZRegistry &store) const
{
    if (!store.OpenSection(false, QLatin1String(kSection), true))
        return;
    for (int kind = 0; kind < kKindCount; ++kind)
        for (int column = 0; column < 4; ++column)
            for (const FieldInfo &field : kFields)
                store.WriteIntegerSafe(ValueName(kind, column, field), figures_[kind][column].*field.field);
    store.CloseSection();
}

void MatchStatistics::Reset(TZZRegistry &store)
{
    Reset();
    store.DeleteSection(false, QLatin1String(kSection));
}
