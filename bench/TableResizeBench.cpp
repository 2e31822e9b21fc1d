// SPDX-License-Identifier: GPL-3.0-or-later
// The table in the middle of a match made 1920 x 1080 from its plain size:
// the time from the resize to the end of the repaint of the whole window
// (which must stay under a frame at 60 Hz, 16.7 ms), and the rendering of the
// pictures at the new size that follows a moment later. Run under Xvfb with
// QT_QPA_PLATFORM=xcb for the real window system, offscreen otherwise.
#include "TableBenchMain.h"
#include "../tests/e2e/TableScene.h"
#include "platform/ZZSettingsFiles.h"
#include "table/TDlgAllgemeinWindow.h"
#include "table/TableScaling.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

ZibZibProgram *g_program = nullptr;
const QSize kLarge{1920, 1080};

void ResizeTo(TFormMain &main, QSize size)
{
    main.resize(size);
    // The window system's answer to the new size, then one whole paint.
    while (main.size() != size)
        QApplication::processEvents();
    main.repaint();
}

void BM_ResizeTo1920x1080AndRepaint(benchmark::State &state)
{
    TFormMain &main = g_program->Main();
    const QSize plain = main.minimumSize();
    for (auto _ : state) {
        ResizeTo(main, kLarge);
        state.PauseTiming();
        ResizeTo(main, plain);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResizeTo1920x1080AndRepaint)->Unit(benchmark::kMillisecond)->Iterations(30);

// What the render timer does after the last resize: the table's own pictures,
// the back and all 32 faces at the new size, and one repaint.
void BM_RenderPicturesAt1920x1080(benchmark::State &state)
{
    TFormMain &main = g_program->Main();
    const QSize plain = main.minimumSize();
    for (auto _ : state) {
        state.PauseTiming();
        ResizeTo(main, plain);
        main.Scaler().RenderNow();
        ResizeTo(main, kLarge);
        state.ResumeTiming();
        main.Scaler().RenderNow();
        g_program->Windows().allgemein->ReloadCardPictures(false);
        main.repaint();
    }
}
BENCHMARK(BM_RenderPicturesAt1920x1080)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return RunTableBenchmarks(argc, argv, g_program, [](ZibZibProgram &program) { return PlayToFirstLocalTurn(program); });
}
