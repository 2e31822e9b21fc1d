// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "players/RuleTrial.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// "zibzib-sim --analyse": the trial figures of one rule set or of a file of
// rule sets, one CSV row or JSON line each.
struct AnalyseOptions {
    QStringList rules;     // rule texts, in order
    QString rulesFile;     // read by RunAnalyse when set
    RuleTrial::Input input; // everything but the rules
    int jobs = 0;          // 0: every core
    bool json = false;
    bool header = true;
    bool help = false;

    static constexpr int64_t kMaxGames = 10000000;
    static constexpr int64_t kMaxMatchNumber = 2000000000;
    static constexpr int64_t kMaxRangeMatches = 1000000;
    static constexpr int64_t kMaxTurnBound = 1000000;
    static constexpr qint64 kMaxFileBytes = 16 << 20;
    static constexpr int kMaxRuleSets = 100000;
};

// The arguments after the program name, "--analyse" among them. On a bad
// argument returns nothing and puts a message into error.
std::optional<AnalyseOptions> ParseAnalyseOptions(const QStringList &args, QString &error);

// A file of rule sets: one rule text a line; blank lines and lines starting
// with "#" are left out. Returns false (and says why in error) on a line that
// is no rule text, on more than kMaxRuleSets sets or an overlong line.
bool ParseRuleList(const QByteArray &bytes, QStringList &rules, QString &error);

// Runs the analysis and prints it to stdout; returns the exit status
// (0, or 2 for bad arguments or an unreadable file).
int RunAnalyse(const QStringList &args);
