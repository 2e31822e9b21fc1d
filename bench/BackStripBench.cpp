// SPDX-License-Identifier: GPL-3.0-or-later
// The card-back chooser's strip for hostile deck libraries: 999 backs of one 4096 x 4096
// picture, once as 999 entries of their own and once as 999 names for one compressed stream.

#include "cards/CardDrawing.h"
#include "cards/ZibLibDecks.h"
#include "resources/ZibLibrary.h"
#include "resources/SharedStreamZip.h"
#include "resources/ZzlContainer.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

// A single colour compresses very well, so the file stays small while each decode still yields
// 4096 x 4096 x 4 bytes = 64 MiB of pixels.
QByteArray HugePng()
{
    QImage image(4096, 4096, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The acceptance code is worked out from the same title that follows it, so the two agree whatever
// the title is.
QString Marking()
{
    const QString title = QStringLiteral("Riesen");
    return QStringLiteral("DECKELDLL,%1,%2").arg(DeckAcceptanceCode(title), title);
}

struct Libraries {
    Libraries()
    {
        const QByteArray png = HugePng();
        TZzlWriter own;
        own.AddString(1, Marking());
        for (int n = 1; n <= 999; ++n)
            own.AddEntry(QStringLiteral("BITMAP/DECKEL%1.png").arg(n), png);
        own.Commit(dir.filePath(QStringLiteral("eigene.zzl")), nullptr);
        // eins.tmp is only a stepping stone: a finished archive with one entry, whose bytes are
        // read back below and turned into an archive of 999 names.
        TZzlWriter one;
        one.AddEntry(QStringLiteral("BITMAP/DECKEL1.png"), png);
        one.Commit(dir.filePath(QStringLiteral("eins.tmp")), nullptr);
        QFile in(dir.filePath(QStringLiteral("eins.tmp")));
        in.open(QIODevice::ReadOnly);
        QFile out(dir.filePath(QStringLiteral("geteilt.zzl")));
        out.open(QIODevice::WriteOnly);
        out.write(OverlappingEntries(in.readAll(), 999));
        SetLibraryFolders({dir.path()});
    }
    // Owns the folder and deletes it with all files in it, so it has to live as long as the
    // benchmarks read from there.
    QTemporaryDir dir;
};

void Strip(benchmark::State &state, const char *file)
{
    // Built on the first call and kept for the later ones, so both captures share the files and
    // the compressing of 999 entries stays out of the timed loop.
    static Libraries libraries;
    TCardDrawing drawing;
    TZibLibDecks decks(drawing);
    qsizetype backs = 0;
    for (auto _ : state)
        backs = decks.BackStrip(QLatin1String(file)).size();
    // The length of the last strip, so that a run which listed fewer backs can't pass for a faster
    // one.
    state.counters["backs"] = double(backs);
}

} // namespace

BENCHMARK_CAPTURE(Strip, entries_of_their_own, "eigene.zzl")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Strip, one_shared_stream, "geteilt.zzl")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Has to come before the application object, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
