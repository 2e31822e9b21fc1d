// SPDX-License-Identifier: GPL-3.0-or-later
// How long the window stops answering while the cards of a deal travel: a
// precise 1 ms timer stamps every pass of the event loop while a four-seat
// match alone is dealt on the real table, and the longest time between two
// stamps is reported (counter longest_gap_ms), beside the deal's duration
// (deal_s). The animation step is the argument; 1 is the slowest "Tempo".
// Offscreen by default, or xcb under Xvfb with QT_QPA_PLATFORM=xcb.
#include "TableBenchMain.h"
#include "engine/TZZEngine.h"
#include "options/TDlgAllgemein.h"
#include "table/TFormMain.h"
#include "table/ZibZibProgram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{

ZibZibProgram *g_program = nullptr;

void BM_LongestEventLoopGapDuringADeal(benchmark::State &state)
{
    TFormMain &main = g_program->Main();
    TZZEngine &engine = main.Engine();
    g_program->Allgemein().CardSpeed = static_cast<int>(state.range(0));
    double longestMs = 0, dealS = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        // The loop last ran when the clock started.
        qint64 lastNs = 0, longestNs = 0;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(1);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestNs = std::max(longestNs, now - lastNs);
            lastNs = now;
        });
        QEventLoop loop;
        qint64 dealNs = 0;
        QTimer::singleShot(0, &main, [&] {
            engine.GameMode = TZZEngine::Alone;
            engine.Players = 4;
            engine.PrepareMatch();
            const qint64 start = clock.nsecsElapsed();
            // Seat 1 opens and is the person: the match waits for a click once dealt.
            engine.StartMatch();
            dealNs = clock.nsecsElapsed() - start;
            engine.Phase = 4;
            engine.EndMatch();
            loop.quit();
        });
        clock.start();
        probe.start();
        loop.exec();
        // The pass that ends the deal counts too.
        QApplication::processEvents();
        probe.stop();
        longestMs = double(longestNs) / 1e6;
        dealS = double(dealNs) / 1e9;
    }
    state.counters["longest_gap_ms"] = longestMs;
    state.counters["deal_s"] = dealS;
}
BENCHMARK(BM_LongestEventLoopGapDuringADeal)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return RunTableBenchmarks(argc, argv, g_program);
}
