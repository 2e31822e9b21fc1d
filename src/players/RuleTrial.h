// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/TDlgRegeln.h"
#include "options/TDlgWertung.h"

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

// Trial games of a rule set, every seat played by the computer, to see what
// the rules do before anyone plays them: game lengths, games that never end,
// how often each card's effect takes place, who wins. The rules dialog and
// "zibzib-sim --analyse" both show what this computes.
//
// The games are those of whole matches, each match with a generator of its
// own seeded from the rule text and the match's number, so the same input
// gives the same figures on any machine and with any number of threads; the
// program's shared generator is never touched.
namespace RuleTrial
{

// Index of the effect counts: card values 1 ... 8 (Zehn never has one), 0 the
// "Runde" announced.
constexpr int kRundeEffect = 0;
constexpr int kEffectCount = 9;

struct Input {
    RuleSet rules = TDlgRegeln::Defaults();
    ScoringSet scoring = TDlgWertung::Defaults();
    int players = 4;
    // Kinds of seats 2 ... 4: 1 "Einfach", 2 "Taktisch"; seat 1 plays "Taktisch", as in the demo.
    std::array<int, 3> kinds{2, 2, 2};
    // The first this many single games of the matches 0, 1, 2, ...
    int games = 2000;
    // With matchEnd > matchBegin: every single game of the matches matchBegin ... matchEnd - 1
    // instead, so that a study can be split into runs whose rows are concatenated.
    int64_t matchBegin = 0;
    int64_t matchEnd = 0;
    // A single game that has not ended after this many turns counts as not ending; its match stops.
    int turnBound = 5000;
    // Milliseconds the computer takes for a turn at the table (ComputerPaceMs).
    int paceMs = 0;
};

struct Result {
    QString ruleText;
    int players = 0;
    std::array<int, 3> kinds{};
    int64_t matchBegin = 0;
    int64_t matches = 0;      // matches played (in part when the game count ran out)
    int64_t matchesEnded = 0; // of them, those that came to their end
    int64_t games = 0;
    int64_t unfinished = 0;
    bool cancelled = false;
    // Turns of the single games that ended.
    int turnsMedian = 0;
    int turnsP90 = 0;
    double turnsMean = 0;
    // Over the matches that came to their end.
    double gamesPerMatch = 0;
    double turnsPerMatch = 0;
    double gameSeconds = 0;  // median game at the computer's pace
    double matchSeconds = 0; // average match at the computer's pace
    std::array<double, kEffectCount> effectsPerGame{};
    int largestPenalty = 0;
    // Wins (first out) among the single games that ended: by seat 1 ... 4 (index 0 unused),
    // by the seat that moved first, by kind (index 1 "Einfach", 2 "Taktisch").
    std::array<int64_t, 5> winsBySeat{};
    int64_t winsByOpener = 0;
    std::array<int64_t, 3> winsByKind{};
    std::array<int, 3> seatsOfKind{};
    // Game lengths: histogram[i] games of histogramStep * i ... histogramStep * (i + 1) - 1 turns.
    int histogramStep = 1;
    std::vector<int64_t> histogram;

    int64_t finished() const { return games - unfinished; }
};

// Milliseconds the table takes for one computer turn: the computer's delay
// (tenths of a second, 0 = at once) and one card move at the animation step.
int ComputerPaceMs(int computerDelay, int cardSpeed);

// The generator's seed for match number `match` of a rule text.
uint32_t MatchSeed(const QString &ruleText, int64_t match);

// Plays the trial on `jobs` threads (1 ... 64). `gamesDone`, when given, counts
// the single games played so far; `cancel`, when set, stops the run early
// (the result then says cancelled).
Result Run(const Input &input, int jobs, std::atomic<int64_t> *gamesDone = nullptr,
           const std::atomic<bool> *cancel = nullptr);

// The result as one CSV row (Header: the column names) and as one JSON line.
QString CsvHeader();
QString CsvRow(const Result &r);
QString JsonLine(const Result &r);

// "Mit diesen Regeln endeten 3 von 2.000 Spielen nicht.", empty when all ended.
QString UnfinishedWarning(const Result &r);
// Numbers as the dialogs show them: "2.000", "3,5".
QString GermanNumber(double value, int decimals = 0);

} // namespace RuleTrial
