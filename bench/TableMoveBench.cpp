// One card move of 300 pixels across the real table at the default animation
// step, on whatever platform Qt runs (offscreen by default, or xcb under Xvfb
// with QT_QPA_PLATFORM=xcb). The pace must make it take 100 ... 250 ms.
#include "engine/TZZEngine.h"
#include "options/TDlgAllgemein.h"
#include "platform/ZZSettingsFiles.h"
#include "table/TDlgInfo.h"
#include "table/TFormMain.h"
#include "table/ZibZibProgram.h"

#include <QApplication>
#include <QTemporaryDir>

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv(ZZSettingsFiles::kDirVariable, settings.path().toUtf8());
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zibzib-bench"));
    ZibZibProgram program({QStringLiteral("zibzib")});
    program.Start();
    program.Windows().info->accept();
    QApplication::processEvents();
    g_program = &program;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_program = nullptr;
    return 0;
}
