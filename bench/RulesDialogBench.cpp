// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the rules dialog: made and first shown, with and without the trial
// runner that shows its "Ausprobieren" button (the trial code runs only when
// the button is pressed). Offscreen, after a first window has loaded the fonts.
#include "options/TDlgAllgemein.h"
#include "options/TDlgRegeln.h"
#include "options/TDlgRegelnWindow.h"
#include "options/TZZRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

void BM_RulesDialogOpened(benchmark::State &state)
{
    QTemporaryDir dir;
    ZZSettingsFiles files{dir.filePath("user.reg"), dir.filePath("machine.reg")};
    TZZRegistry store(files);
    TDlgAllgemein names;
    TDlgRegeln regeln;
    for (auto _ : state) {
        TDlgRegelnWindow window(regeln, names, store);
        if (state.range(0))
            window.SetTrialRunner([](QWidget *, const RuleSet &) { return std::nullopt; });
        window.WriteControls(regeln.ActiveSet());
        window.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RulesDialogOpened)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
