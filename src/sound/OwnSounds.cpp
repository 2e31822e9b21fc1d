// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/OwnSounds.h"

#include "sound/SoundLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace
{
constexpr double kTwoPi = 2 * std::numbers::pi;

std::size_t Samples(double seconds) { return std::size_t(seconds * ZZAudio::kRate); }

// The sound scaled so that its peak lies at the level.
TPcm AtPeak(TPcm sound, double peakDb)
{
    float peak = 0;
    for (const float s : sound)
        peak = std::max(peak, std::abs(s));
    if (peak > 0) {
        const float gain = ZZSoundLevels::Gain(peakDb) / peak;
        for (float &s : sound)
            s *= gain;
    }
    return sound;
}

// A card slapped on the pile: a burst of filtered noise with a fast decay and a low thump.
TPcm MakeKarte()
{
    TPcm out(Samples(0.075));
    uint32_t noise = 0x2545F491u; // a generator of its own: the game's one must not be drawn from
    float low = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / ZZAudio::kRate;
        noise = noise * 1664525u + 1013904223u;
        const float white = float(int32_t(noise) / 2147483648.0);
        low += 0.35f * (white - low);
        const double envelope = std::exp(-t / 0.012) * std::min(1.0, t / 0.0015);
        const double thump = std::sin(kTwoPi * 140 * t) * std::exp(-t / 0.02);
        out[i] = float(0.55 * envelope * low + 0.3 * thump);
    }
    return out;
}

// Two falling, slightly rough tones: clearly "no".
TPcm MakeFehler()
{
    TPcm out(Samples(0.36));
    const double tones[2] = {392.0, 262.0};
    const double starts[2] = {0.0, 0.18}, lengths[2] = {0.16, 0.18};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / ZZAudio::kRate;
        const int part = t < starts[1] ? 0 : 1;
        const double local = t - starts[part];
        if (local >= lengths[part]) {
            out[i] = 0;
            continue;
        }
        const double envelope = std::min(1.0, local / 0.005) * std::min(1.0, (lengths[part] - local) / 0.02);
        const double f = tones[part];
        const double wave = std::sin(kTwoPi * f * t) + 0.3 * std::sin(kTwoPi * 2 * f * t) +
                            0.15 * std::sin(kTwoPi * 3 * f * t);
        out[i] = float(0.32 * envelope * wave);
    }
    return out;
}

// A soft two-partial chime, as a desktop's notification sound.
TPcm MakeAlert()
{
    TPcm out(Samples(0.45));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / ZZAudio::kRate;
        const double envelope = std::min(1.0, t / 0.004) * std::exp(-t / 0.12);
        out[i] = float(0.4 * envelope * (std::sin(kTwoPi * 880 * t) + 0.5 * std::sin(kTwoPi * 1320 * t)));
    }
    return out;
}
} // namespace

namespace ZZOwnSounds
{
const TPcm &Karte()
{
    static const TPcm sound = AtPeak(MakeKarte(), ZZSoundLevels::kKartePeakDb);
    return sound;
}
const TPcm &Fehler()
{
    static const TPcm sound = AtPeak(MakeFehler(), ZZSoundLevels::kFehlerPeakDb);
    return sound;
}
const TPcm &Alert()
{
    static const TPcm sound = AtPeak(MakeAlert(), ZZSoundLevels::kAlertPeakDb);
    return sound;
}
} // namespace ZZOwnSounds
