// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the rate conversion: one second of mono input at the common rates of sounds (speech
// and MP3 libraries at 22,050 Hz, old WAV files at 8,000, studio files at 48,000 and 192,000).
#include "sound/SoundPcm.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>

static void BM_ResampleOneSecond(benchmark::State &state)
{
    const int rate = int(state.range(0));
    std::vector<int16_t> input(static_cast<std::size_t>(rate));
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = int16_t(12000 * std::sin(2 * std::numbers::pi * 440 * double(i) / rate));
    TPcm out;
    out.reserve(std::size_t(ZZAudio::kRate) + 64);
    for (auto _ : state) {
        TResampler resampler(rate, 1);
        out.clear();
        // In the blocks the MP3 decoder hands over.
        for (std::size_t at = 0; at < input.size(); at += 4096)
            resampler.Push(input.data() + at, std::min<std::size_t>(4096, input.size() - at), out);
        resampler.Flush(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * rate);
}
BENCHMARK(BM_ResampleOneSecond)->Arg(8000)->Arg(22050)->Arg(48000)->Arg(192000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
