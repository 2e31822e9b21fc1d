// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

// The simulator's command line.
struct SimOptions {
    uint32_t seed = 0;
    int players = 0;
    QString rules;
    QString scoring;
    std::array<int, 3> kinds{2, 2, 2}; // seats 2 ... 4
    int level = 4;
    int64_t matches = 1;
    int64_t maxTurns = 100000;
    bool log = false;
    // --help stood where an option was expected.
    bool help = false;

    // A run must end: a million matches take minutes, a match of ten million turns seconds.
    static constexpr int64_t kMaxMatches = 1000000;
    static constexpr int64_t kMaxTurns = 10000000;
};

// Parses the arguments (without the program name). On a bad argument returns
// nothing and puts a message for stderr into error. "--help" as an option
// stops parsing and sets help; as the value of an option it is that value.
std::optional<SimOptions> ParseSimOptions(const QStringList &args, QString &error);
