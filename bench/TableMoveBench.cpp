// SPDX-License-Identifier: GPL-3.0-or-later
// One card move of 300 pixels across the real table at the default animation
// step, on whatever platform Qt runs (offscreen by default, or xcb under Xvfb
// with QT_QPA_PLATFORM=xcb). The pace must make it take 100 ... 250 ms.
#include "TableBenchMain.h"
#include "engine/TZZEngine.h"
#include "options/TDlgAllgemein.h"
#include "table/TFormMain.h"
#include "table/TZZKarteView.h"
#include "table/ZibZibProgram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <benchmark/benchmark.h>

namespace
{

ZibZibProgram *g_program = nullptr;

void BM_CardMove300Pixels(benchmark::State &state)
{
    TFormMain &main = g_program->Main();
    main.SetAnimationStep(static_cast<int>(state.range(0)));
    TZZKarte &card = main.Engine().Cards[0];
    card.Left = 100;
    card.Top = 150;
    main.CardChanged(card);
    int x = 400;
    for (auto _ : state) {
        card.MoveTo(x, 150);
        x = x == 400 ? 100 : 400;
    }
    main.Engine().GatherAndShuffle(true);
}
// 16 is the default step (general option "Tempo"), 24 the largest.
BENCHMARK(BM_CardMove300Pixels)->Arg(TDlgAllgemein().CardSpeed)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(20);

// Counts the paints of one widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A slow move (one pixel a frame, 300 frames of the animation, 2.4 s) paints
// at the display's refresh rate: 60 a second where the screen does not tell,
// whatever a paint takes.
void BM_PaintsASecondDuringASlowMove(benchmark::State &state)
{
    TFormMain &main = g_program->Main();
    main.SetAnimationStep(1);
    TZZKarte &card = main.Engine().Cards[0];
    card.Left = 100;
    card.Top = 150;
    main.CardChanged(card);
    PaintCounter counter;
    main.CardView(0)->installEventFilter(&counter);
    QElapsedTimer clock;
    int x = 400;
    for (auto _ : state) {
        clock.start();
        card.MoveTo(x, 150);
        state.counters["paints_per_s"] = counter.paints * 1000.0 / double(clock.elapsed());
        counter.paints = 0;
        x = x == 400 ? 100 : 400;
    }
    main.CardView(0)->removeEventFilter(&counter);
    main.SetAnimationStep(TDlgAllgemein().CardSpeed);
    main.Engine().GatherAndShuffle(true);
}
BENCHMARK(BM_PaintsASecondDuringASlowMove)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return RunTableBenchmarks(argc, argv, g_program);
}
