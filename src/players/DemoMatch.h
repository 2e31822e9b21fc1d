// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/HeadlessTable.h"
#include "engine/TZZEngine.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgRegeln.h"
#include "options/TDlgTeilnehmer.h"
#include "options/TDlgWertung.h"
#include "platform/ZZRandom.h"
#include "players/TZZComputerPlayer.h"

#include <array>
#include <cstdint>

// A whole table without a window, every seat played by the computer (seat 1
// as "Taktisch", the demonstration): options, generator, headless table,
// engine and computer player wired together for the simulator, the
// benchmark and the tests.
class DemoMatch
{
public:
    DemoMatch();
    DemoMatch(const DemoMatch &) = delete;
    DemoMatch &operator=(const DemoMatch &) = delete;

    TDlgRegeln Regeln;
    TDlgWertung Wertung;
    TDlgTeilnehmer Teilnehmer;
    TDlgAllgemein Allgemein;
    ZZRandom Random;
    HeadlessTable Table;
    TZZEngine Engine;
    TZZComputerPlayer Computer;

    // Kinds 1 ("Einfach") or 2 ("Taktisch") of seats 2 ... 4 in the own set.
    void SetKinds(const std::array<int, 3> &kinds);

    struct Result {
        bool finished = false;
        int64_t turns = 0; // computer moves made
    };
    // Starts a demonstration match of that many players and plays it to its
    // end, or until maxTurns moves have been made.
    Result Play(int players, int64_t maxTurns = INT64_MAX);
    // Plays on after an unfinished Play.
    Result Continue(int64_t maxTurns);
};
