// SPDX-License-Identifier: GPL-3.0-or-later
// Single games per second of the headless engine: four "Taktisch" seats,
// default rules, debug log hidden. Also counts heap allocations made inside
// turns that do not end a single game (expected: none).
#include "players/AllocationCounter.h"
#include "players/DemoMatch.h"

#include <benchmark/benchmark.h>

static void SingleGames(benchmark::State &state)
{
    DemoMatch m;
    m.Table.Record = false;
    m.Random.SetSeed(1);
    m.Play(4, 0);
    int64_t games = 0, turns = 0, turnAllocations = 0;
    for (auto _ : state) {
        // One single game: moves until the next interim result.
        const int before = m.Table.InterimShown;
        while (m.Table.InterimShown == before) {
            if (!m.Table.TimerPending())
                m.Play(4, 0); // the match is over: the next one
            const long a = HeapAllocations();
            m.Continue(1);
            ++turns;
            if (m.Table.InterimShown == before)
                turnAllocations += HeapAllocations() - a;
        }
        ++games;
    }
    state.SetItemsProcessed(games);
    state.counters["turns/game"] = benchmark::Counter(double(turns) / double(games ? games : 1));
    state.counters["allocs in turns"] = benchmark::Counter(double(turnAllocations));
}
BENCHMARK(SingleGames)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
