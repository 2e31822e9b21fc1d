// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

class TZZRegistry;

// The person's statistics: matches and single games played and won, best
// and average points of a match and the longest run of matches won, for
// each seat count and for all of them together, kept apart for matches
// alone against the computer and network matches. Stored in a section of
// their own of the user root; whatever is read there is brought into range.
class MatchStatistics
{
public:
    enum Kind { Alone, Network, kKindCount };
    // The seat counts 2 ... 4 are kept each; kAllSeats is all of them together.
    static constexpr int kAllSeats = 0;
    // Every figure stays within 0 ... kMaxFigure (a stored one too), so sums never overflow.
    static constexpr int kMaxFigure = 1000000000;
    static constexpr const char *kSection = "Statistik";

    struct Figures {
        int matches = 0;
        int matchesWon = 0;
        int games = 0;
        int gamesWon = 0;
        // The highest total of a match; meaningless while matches is 0.
        int bestPoints = 0;
        int pointsSum = 0;
        // Matches won in a row up to the last one, and the longest such run.
        int streak = 0;
        int longestStreak = 0;

        // Points a match, rounded; -1 before the first match.
        int AveragePoints() const;
        bool operator==(const Figures &) const = default;
    };

    // players: 2 ... 4 or kAllSeats; anything else gives empty figures.
    const Figures &Of(Kind kind, int players) const;

    // A single game of a match with that many seats ended; won: the person finished first.
    void GameEnded(Kind kind, int players, bool won);
    // A match ended with the person's total; won: nobody has more.
    void MatchEnded(Kind kind, int players, int points, bool won);
    void Reset() { figures_ = {}; }

    // Start of the program, and before each change (another running instance may have counted).
    void Load(TZZRegistry &store);
    void Save(TZZRegistry &store) const;
    // Reset and the stored section removed.
    void Reset(TZZRegistry &store);

    bool operator==(const MatchStatistics &) const = default;

private:
    // Index 0: all seat counts, 1 ... 3: two to four seats.
    using Columns = std::array<Figures, 4>;
    static int Column(int players);
    std::array<Columns, kKindCount> figures_{};
};
