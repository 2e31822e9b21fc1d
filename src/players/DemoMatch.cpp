// SPDX-License-Identifier: GPL-3.0-or-later
#include "players/DemoMatch.h"

// Wires a computer player to an engine without a window and plays matches by running the table's
// timers. Play sets a match up, then hands over to Continue. A match counts as finished once no
// timer is pending.
DemoMatch::DemoMatch() : Engine(Table, Regeln, Wertung, Teilnehmer, Allgemein, Random), Computer(Engine)
{
    Engine.SetComputerPlayer(&Computer);
    Engine.FormShow();
}

void DemoMatch::SetKinds(const std::array<int, 3> &kinds)
{
    // Seat 2 reads kinds[0] but sets entry 1; values other than KindEinfach become KindTaktisch.
    for (int seat = 2; seat <= 4; ++seat)
        Teilnehmer.OwnSet()[seat - 1].kind = kinds[seat - 2] == KindEinfach ? KindEinfach : KindTaktisch;
}

DemoMatch::Result DemoMatch::Play(int players, int64_t maxTurns)
{
    Engine.GameMode = TZZEngine::Alone;
    Engine.Players = players;
    Engine.PrepareMatch();
    Teilnehmer.SetDemo(true);
    Engine.StartMatch();
    return Continue(maxTurns);
}

DemoMatch::Result DemoMatch::Continue(int64_t maxTurns)
{
    Result r;
    r.turns = Table.RunTimers(Engine, maxTurns);
    r.finished = !Table.TimerPending();
    return r;
}
