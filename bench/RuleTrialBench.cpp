// SPDX-License-Identifier: GPL-3.0-or-later
// Wall time of the rules dialog's "Ausprobieren": 2,000 trial games of the
// default rules at four "Taktisch" seats, on 1, 2 and 4 threads (each run
// starts its threads afresh, as the dialog does).
#include "players/RuleTrial.h"

#include <benchmark/benchmark.h>

static void TrialGames(benchmark::State &state)
{
    RuleTrial::Input in;
    int64_t games = 0;
    for (auto _ : state) {
        const RuleTrial::Result r = RuleTrial::Run(in, int(state.range(0)));
        games += r.games;
        benchmark::DoNotOptimize(r.turnsMedian);
    }
    state.SetItemsProcessed(games);
}
BENCHMARK(TrialGames)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
