// SPDX-License-Identifier: GPL-3.0-or-later
// The scan of the library folders at start with hostile libraries beside the shipped ones: one
// library of 1,000,000 empty entries, and 20 of 100,000 each (whole archives, local headers
// and all). Counters: peak resident memory.
//
//   build/bench/zz_library_scan_bench [ZZ_SHIPPED=folder of the shipped libraries]
#include "cards/CardDrawing.h"
#include "cards/ZibLibDecks.h"
#include "resources/ZibLibrary.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "../tests/resources/ZipBytes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace
{

using namespace ZipBytes;

// A ZIP of `n` stored, empty entries, with ZIP64 end records where the count needs them.
void WriteArchive(const QString &path, int n)
{
    qint64 directory = 0;
    const QByteArray entries = Archive(n, directory);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(entries + Zip64End(n, entries.size() - directory, directory, entries.size()));
}

long PeakKb()
{
    FILE *f = std::fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    while (f && std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::atol(line + 6);
    if (f)
        std::fclose(f);
    return kb;
}

void CopyShipped(const QString &to)
{
    const QString from = qEnvironmentVariable("ZZ_SHIPPED");
    for (const QString &name : QDir(from).entryList({QStringLiteral("*.zzl")}, QDir::Files))
        QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
}

// A sparse file of 1 MB whose end record claims `entries` entries in 115 KB of directory.
void WriteClaim(const QString &path, int entries)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.resize(1 << 20);
    f.seek((1 << 20) - 22);
    f.write("PK\5\6" + Le(0, 2) + Le(0, 2) + Le(entries, 2) + Le(entries, 2) + Le(entries * 46, 4) + Le(0, 4) +
            Le(0, 2));
}

// `files` libraries of `entries` entries, then `claims` files that only claim entries.
void Scan(benchmark::State &state, int files, int entries, int claims = 0)
{
    QTemporaryDir dir;
    CopyShipped(dir.path());
    for (int i = 0; i < files; ++i)
        WriteArchive(dir.filePath(QStringLiteral("gross%1.zzl").arg(i, 3, 10, QLatin1Char('0'))), entries);
    for (int i = 0; i < claims; ++i)
        WriteClaim(dir.filePath(QStringLiteral("viel%1.zzl").arg(i, 4, 10, QLatin1Char('0'))), entries);
    SetLibraryFolders({dir.path()});
    TCardDrawing drawing;
    int listed = 0;
    // The peak from here on: the archives above were made in memory.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const long before = PeakKb();
    for (auto _ : state) {
        TZibLibraries lists(drawing);
        lists.ScanLibraries();
        listed = lists.Decks.EntryCount + lists.Cards.EntryCount + lists.Sounds.EntryCount;
    }
    SetLibraryFolders({});
    state.counters["listed"] = listed;
    state.counters["peak_growth_MB"] = (PeakKb() - before) / 1024.0;
}

} // namespace

BENCHMARK_CAPTURE(Scan, shipped_only, 0, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scan, one_of_1000000_entries, 1, 1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Scan, twenty_of_100000_entries, 20, 100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Scan, one_of_2499_then_1000_claiming_2499, 1, 2499, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
