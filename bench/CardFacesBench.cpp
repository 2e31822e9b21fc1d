// SPDX-License-Identifier: GPL-3.0-or-later
// What the 52 faces cost at start: rendered from the SVG deck (first start), read from the disk
// cache (every later start) and read from a library container.

#include "cards/CardDrawing.h"
#include "cards/CardFaces.h"
#include "resources/ZibLibrary.h"
#include "resources/ZzlContainer.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
// The benchmark's argument is the device pixel ratio: Arg(2) asks for pictures at 2.0.
qreal RatioOf(const benchmark::State &state)
{
    return static_cast<qreal>(state.range(0));
}

// DoNotOptimize keeps the compiler from dropping the calls, whose results nobody uses.
void AllFaces(TCardFaces &faces, qreal ratio)
{
    for (int id = 1; id <= 52; ++id)
        benchmark::DoNotOptimize(faces.Bitmap(id, ratio));
}

void BM_FacesRenderedFromSvg(benchmark::State &state)
{
    for (auto _ : state) {
        // A new object in each pass, so that no face kept by the previous one is reused; its
        // construction is timed too. The empty second option names no cache folder.
        TCardFaces faces(TCardFacesOptions{DefaultDeckFolders(), {}});
        if (!faces.IsAvailable()) {
            // SkipWithError only marks the run as failed and doesn't leave the loop, hence the
            // return.
            state.SkipWithError("no installed SVG deck");
            return;
        }
        AllFaces(faces, RatioOf(state));
    }
}
BENCHMARK(BM_FacesRenderedFromSvg)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FacesFromDiskCache(benchmark::State &state)
{
    QTemporaryDir cache;
    {
        // Fills the cache at the ratio that is measured afterwards. The block ends the object's
        // life before the timing, so only the files in the folder carry over.
        TCardFaces warm(TCardFacesOptions{DefaultDeckFolders(), cache.path()});
        AllFaces(warm, RatioOf(state));
    }
    for (auto _ : state) {
        TCardFaces faces(TCardFacesOptions{DefaultDeckFolders(), cache.path()});
        AllFaces(faces, RatioOf(state));
    }
}
BENCHMARK(BM_FacesFromDiskCache)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FacesFromContainer(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.zzl"));
    {
        // The faces and the writer are gone before the loop starts; only the finished file is left
        // to measure.
        TCardFaces faces(TCardFacesOptions{DefaultDeckFolders(), {}});
        TZzlWriter writer;
        writer.AddString(2, QStringLiteral("CARDSDLL,0,Bench"));
        for (int id = 1; id <= 52; ++id) {
            writer.AddPicture(QString::number(id), faces.Bitmap(id, 1.0));
            // Each face goes in twice, card 7 as "7" and "7@2x", so one container serves both
            // arguments.
            writer.AddPicture(QStringLiteral("%1@2x").arg(id), faces.Bitmap(id, 2.0));
        }
        if (!writer.Commit(file, nullptr)) {
            state.SkipWithError("cannot write the container");
            return;
        }
    }
    for (auto _ : state) {
        // Opening is part of the measured cost, as at a program start. The pictures are asked for
        // by the plain name, and only the ratio tells the two sizes apart.
        const auto container = TZzlContainer::Open(file);
        for (int id = 1; id <= 52; ++id)
            benchmark::DoNotOptimize(container->Picture(QString::number(id), RatioOf(state), {71, 96}));
    }
}
BENCHMARK(BM_FacesFromContainer)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    // A platform set by the caller wins. The default must be in place before the application
    // object is made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
