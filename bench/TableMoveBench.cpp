// One card move of 300 pixels across the real table at the default animation
// step, on whatever platform Qt runs (offscreen by default, or xcb under Xvfb
// with QT_QPA_PLATFORM=xcb). The pace must make it take 100 ... 250 ms.
#include "TableBenchMain.h"
#include "engine/TZZEngine.h"
#include "options/TDlgAllgemein.h"
#include "table/TFormMain.h"
#include "table/ZibZibProgram.h"

#include <QApplication>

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

} // namespace

int main(int argc, char **argv)
{
    return RunTableBenchmarks(argc, argv, g_program);
}
