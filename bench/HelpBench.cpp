// SPDX-License-Identifier: GPL-3.0-or-later
// What the help window costs: making it, and its first showing, which reads
// every page for the search list. Both happen at the first help request, not
// at program start. Run offscreen, after a first window has loaded the fonts.
#include "help/TZZHelpWindow.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

namespace
{

void BM_HelpWindowMade(benchmark::State &state)
{
    for (auto _ : state) {
        TZZHelpWindow help;
        benchmark::DoNotOptimize(&help);
    }
}
BENCHMARK(BM_HelpWindowMade)->Unit(benchmark::kMillisecond);

void BM_HelpWindowFirstShown(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto help = std::make_unique<TZZHelpWindow>();
        state.ResumeTiming();
        help->show();
        state.PauseTiming();
        help.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HelpWindowFirstShown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLabel fonts(QStringLiteral("Zib Zib"));
    fonts.show();
    QApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
