// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of reading and saving settings files, hostile ones included.
#include "platform/ZZRegistryHive.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

QByteArray Header()
{
    return "Windows Registry Editor Version 5.00\n\n";
}

// Up to 16 MiB of ordinary keys and values, within the caps.
QByteArray LargeFile()
{
    QByteArray text = Header();
    for (int k = 0; text.size() < ZZRegistryHive::kMaxFileBytes - 4096; ++k) {
        text += "[\\Software\\Hevrin\\ZibZib\\Teil" + QByteArray::number(k) + "]\n";
        for (int i = 0; i < 100; ++i)
            text += "\"Wert" + QByteArray::number(i) + "\"=\"" + QByteArray(200, 'x') + " \xc3\xa4\xc3\xb6\xc3\xbc\"\n";
        text += "\"Zahl\"=dword:0000002a\n\n";
    }
    return text;
}

// 16 MiB of values in one key, far past the cap.
QByteArray WideFile()
{
    QByteArray text = Header() + "[\\K]\n";
    for (int i = 0; text.size() < ZZRegistryHive::kMaxFileBytes - 64; ++i)
        text += "\"V" + QByteArray::number(i) + "\"=dword:00000001\n";
    return text;
}

// A 4 KB file whose one key line is 2,000 levels deep.
QByteArray DeepFile()
{
    QByteArray text = Header() + "[";
    while (text.size() < 4094)
        text += "\\a";
    return text + "]\n";
}

void Read(benchmark::State &state, QByteArray (*make)())
{
    const QByteArray bytes = make();
    for (auto _ : state) {
        ZZRegistryHive hive;
        benchmark::DoNotOptimize(hive.FromText(bytes));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.counters["file_bytes"] = double(bytes.size());
}

void ReadAndSave(benchmark::State &state, QByteArray (*make)())
{
    const QByteArray bytes = make();
    qsizetype saved = 0;
    for (auto _ : state) {
        ZZRegistryHive hive;
        hive.FromText(bytes);
        saved = hive.ToText().size();
    }
    state.counters["file_bytes"] = double(bytes.size());
    state.counters["saved_bytes"] = double(saved);
}

// A whole save of a file on disk: lock, reread, apply, write, rename.
void Commit(benchmark::State &state, QByteArray (*make)())
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.reg"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(make());
    f.close();
    ZZRegistryHive hive(path);
    uint32_t n = 0;
    for (auto _ : state)
        hive.Commit({{HiveChange::SetValue, QStringLiteral("\\Software\\Hevrin\\ZibZib"), QStringLiteral("N"),
                      RegValue::Dword(++n)}});
    state.counters["file_bytes"] = double(QFile(path).size());
}

} // namespace

BENCHMARK_CAPTURE(Read, large_16MiB, LargeFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, one_key_16MiB, WideFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndSave, deep_4KB, DeepFile)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Commit, large_16MiB, LargeFile)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

namespace
{

// The settings a player has: a few sections of a few values.
QByteArray SmallFile()
{
    QByteArray text = Header();
    for (int k = 0; k < 8; ++k) {
        text += "[\\Software\\Hevrin\\ZibZib\\Teil" + QByteArray::number(k) + "]\n";
        for (int i = 0; i < 20; ++i)
            text += "\"Wert" + QByteArray::number(i) + "\"=dword:00000001\n";
    }
    return text;
}

} // namespace

BENCHMARK_CAPTURE(Commit, small, SmallFile)->Unit(benchmark::kMillisecond);
